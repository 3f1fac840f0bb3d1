/*
 * Holds entities that stand for others: a proxy that owns child entities, flat lists that pack
 * polylines or filled polygons into bare coordinates, and an OLE frame that keeps its data. The
 * flat kinds share one storage, Coords for the X, Y pairs and Parts for the counts that divide
 * them. Appending writes both in step, and FillDrawGroup later walks Parts to turn the runs of
 * points back into drawable entities. CanAppend has to be asked first, as the append methods do
 * not test limits or colour themselves.
 */
#include "cad/entities/kinds/kxproxy.h"

#include <algorithm>
#include <cmath>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxpictures.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/model/kxresolve.h"
#include "cad/entities/model/kxtables.h"
#include "platform/graphics.h"
#include "platform/image.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFProxy, TkxDXFPenLine)
KX_CLASS_DEF(TkxFlatEntity, TkxDXFObjectEntityColor)
KX_CLASS_DEF(TkxFlatPoly, TkxFlatEntity)
KX_CLASS_DEF(TkxFlatHatch, TkxFlatEntity)
KX_CLASS_DEF(TkxDXFOle2Frame, TkxDXFCustomVertex)

// ---- proxy ----

TkxDXFProxy::~TkxDXFProxy() { Clear(true); }

TkxDXFEntity* TkxDXFProxy::GetEntity(int32_t Index) const {
  if (Index < 0 || Index >= int32_t(Children.size())) return nullptr;
  return Children[std::size_t(Index)];
}

// The result is that of Proc for the proxy itself; the children's results are not used. FinishProc
// also runs when a callback throws, and its normal call stands outside the try so that an
// exception from it does not make it run twice.
int32_t TkxDXFProxy::Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                             const TkxIterateProc& FinishProc) {
  int32_t r = 0;
  try {
    if (Proc) r = Proc(this);
    // Indices keep the walk safe should a callback change the children.
    for (std::size_t i = 0; i < Children.size(); ++i)
      if (TkxDXFEntity* e = Children[i]) e->Iterate(AConverter, Proc, FinishProc);
  } catch (...) {
    if (FinishProc) FinishProc(this);
    throw;
  }
  if (FinishProc) FinishProc(this);
  return r;
}

void TkxDXFProxy::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFPenLine::Loaded(AConverter);
  Box = EmptyFRect;
  for (TkxDXFEntity* e : Children) {
    if (!e || !e->GetVisible()) continue;
    TFRect b;
    e->GetBox(b);
    UnionFRect(Box, b);
  }
}

void TkxDXFProxy::SetEntity(int32_t Index, TkxDXFEntity* Entity) {
  if (Index < 0 || Index >= int32_t(Children.size())) return;
  Children[std::size_t(Index)] = Entity;
}

bool TkxDXFProxy::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  // An index equal to the count appends. On false the entity is not taken and remains the
  // caller's; once inserted, Clear(true) deletes it.
  if (Index < 0 || Index > int32_t(Children.size())) return false;
  Children.insert(Children.begin() + Index, Entity);
  return true;
}

TkxDXFEntity* TkxDXFProxy::ExtractEntity(int32_t Index) {
  if (Index < 0 || Index >= int32_t(Children.size())) return nullptr;
  TkxDXFEntity* e = Children[std::size_t(Index)];
  Children.erase(Children.begin() + Index);
  return e;
}

int32_t TkxDXFProxy::IndexOfEntity(const TkxDXFEntity* Entity) const {
  const auto it = std::find(Children.begin(), Children.end(), Entity);
  return it == Children.end() ? -1 : int32_t(it - Children.begin());
}

void TkxDXFProxy::Clear(bool FreeChildren) {
  TkxDXFPenLine::Clear(FreeChildren);
  std::vector<TkxDXFEntity*> children;
  // The list is emptied before the deletions, so code reached from a child's destructor finds no
  // pointers to children already deleted.
  children.swap(Children);
  if (FreeChildren)
    for (TkxDXFEntity* e : children) delete e;
}

int32_t TkxDXFProxy::AddChildData(std::vector<uint8_t> Block) {
  ChildData.push_back(std::move(Block));
  return int32_t(ChildData.size()) - 1;
}

// ---- flat entities ----

TkxFlatEntity::~TkxFlatEntity() = default;

void TkxFlatEntity::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFObjectEntityColor::AssignEntity(Source);
  auto* s = kx_cast<TkxFlatEntity>(Source);
  if (!s || s == this) return;
  Box = s->Box;
  Coords.Assign(s->Coords);
  Parts.Assign(s->Parts);
}

TFPoint TkxFlatEntity::GetPoint(int32_t Index) const {
  if (Index < 0 || Index >= GetPointCount()) return ZeroFPoint;
  const float* c = Coords.GetList() + std::size_t(Index) * 2;
  return {double(c[0]), double(c[1]), 0};
}

// Coordinates are kept as singles, X before Y, which GetPoint relies on. Large values lose digits:
// 16777217 comes back as 16777216.
void TkxFlatEntity::appendPoint(double X, double Y) {
  Coords.Add(ClampToSingle(X));
  Coords.Add(ClampToSingle(Y));
}

void TkxFlatPoly::AssignEntity(const TkxDXFEntity* Source) {
  TkxFlatEntity::AssignEntity(Source);
  if (auto* s = kx_cast<TkxFlatPoly>(Source)) LineWeight = s->LineWeight;
}

bool TkxFlatPoly::CanAppend(const TkxCADBasePolyline& Polyline) const {
  // The sum is taken in 64 bits so it cannot wrap. Staying below MaxPoints leaves room for the one
  // point that closing may add.
  if (int64_t(GetPointCount()) + Polyline.GetPointCount() >= MaxPoints) return false;
  if (GetPointCount() == 0) return true;
  return Polyline.GetColorRGB() == GetColorRGB() && Polyline.GetLineWeight() == LineWeight;
}

void TkxFlatPoly::AppendPolyline(const TkxCADBasePolyline& Polyline) {
  if (GetPointCount() == 0) {
    SetColorCAD(Polyline.GetColorCAD());
    LineWeight = Polyline.GetLineWeight();
    Layer = Polyline.GetLayer();
  }
  TFRect b;
  Polyline.GetBox(b);
  UnionFRect(Box, b);
  const TFPointList& pts = Polyline.GetPoints();
  const int32_t n = pts.GetCount();
  for (int32_t i = 0; i < n; ++i) {
    const TFPoint p = pts.GetPoint(i);
    appendPoint(p.X, p.Y);
  }
  const bool closed = Polyline.GetClosed() && n > 0;
  if (closed) appendPoint(pts.GetPoint(0).X, pts.GetPoint(0).Y);
  // The part counts have to add up to the number of stored points, so the repeated first point is
  // counted: a closed triangle stores 4 points and a part of 4.
  Parts.Add(n + (closed ? 1 : 0));
}

void TkxFlatPoly::AppendPoints(const std::vector<TFPoint>& Points, bool Closed) {
  if (Points.empty()) return;
  for (const TFPoint& p : Points) {
    appendPoint(p.X, p.Y);
    if (Box.Left > Box.Right) {
      Box = {p.X, p.Y, p.Z, p.X, p.Y, p.Z};
    } else {
      Box.Left = std::min(Box.Left, p.X);
      Box.Right = std::max(Box.Right, p.X);
      Box.Top = std::max(Box.Top, p.Y);
      Box.Bottom = std::min(Box.Bottom, p.Y);
      Box.Z1 = std::min(Box.Z1, p.Z);
      Box.Z2 = std::max(Box.Z2, p.Z);
    }
  }
  if (Closed) appendPoint(Points[0].X, Points[0].Y);
  Parts.Add(int32_t(Points.size()) + (Closed ? 1 : 0));
}

bool TkxFlatPoly::FillDrawGroup(TkxDXFConverter* AConverter) {
  if (!DrawGroup) return false;
  // The group is built once; polylines appended after that do not enter it while it holds
  // entities.
  if (DrawGroup->GetEntityCount() > 0) return true;
  DrawGroup->Reserve(std::size_t(Parts.GetCount()));
  const int32_t total = GetPointCount();
  int32_t start = 0;
  for (int32_t k = 0; k < Parts.GetCount(); ++k) {
    // The current part begins at point start. Parts of 2 and 4 make a line from points 0 and 1,
    // then a polyline from points 2 to 5.
    const int32_t n = Parts.GetItem(k);
    // A damaged part list never reads past the coordinates.
    if (n < 0 || n > total - start) break;
    TkxDXFPenLine* made = nullptr;
    if (n == 2) {
      auto* l = new TkxDXFLine();
      l->Point = GetPoint(start);
      l->Point1 = GetPoint(start + 1);
      made = l;
    } else if (n >= 3) {
      auto* p = new TkxDXFLWPolyline();
      for (int32_t i = 0; i < n; ++i) {
        auto* v = new TkxDXFVertex();
        v->Point = GetPoint(start + i);
        v->FinishLoading(AConverter);
        p->AddEntity(v);
      }
      made = p;
    }
    // Advanced before the skip, so that after a part of one point, which makes no entity, the next
    // part still begins at its own points.
    start += n;
    if (!made) continue;
    made->AssignEntity(this);
    // The weight is the flat poly's own field, which the common properties
    // do not carry.
    made->SetLineWeight(LineWeight);
    made->FinishLoading(AConverter);
    DrawGroup->AddEntity(made);
  }
  return DrawGroup->GetEntityCount() > 0;
}

bool TkxFlatHatch::CanAppend(const TkxCADPolyPolygon& Polygon) const {
  if (int64_t(Parts.GetCount()) + Polygon.GetPolygonCount() >= MaxPartItems + 1) return false;
  // An empty flat hatch takes the colour of its first polygon; refusing it
  // would make a reader start new flat hatches without end.
  return Parts.GetCount() == 0 || Polygon.GetColorRGB() == GetColorRGB();
}

void TkxFlatHatch::AppendPolygon(const TkxCADPolyPolygon& Polygon) {
  if (Parts.GetCount() == 0) SetColorCAD(Polygon.GetColorCAD());
  int32_t loops = 0;
  for (int32_t k = 0; k < Polygon.GetPolygonCount(); ++k)
    if (Polygon.GetLoop(k).GetCount() > 0) ++loops;
  // A record without loops would end the list for drawing and hide every
  // polygon appended after it; an empty polygon draws nothing anyway.
  if (loops == 0) return;
  // A record is the number of loops, the point count of each, and their total. A square closed
  // with 5 points and a triangle closed with 4 give 2, 5, 4, 9.
  Parts.Add(loops);
  TFRect b;
  Polygon.GetBox(b);
  UnionFRect(Box, b);
  int32_t added = 0;
  for (int32_t k = 0; k < Polygon.GetPolygonCount(); ++k) {
    const TkxLoopPoints l = Polygon.GetLoop(k);
    // Has to leave out the same loops as the count above, or the record would hold more counts
    // than it states.
    if (l.GetCount() == 0) continue;
    Parts.Add(l.GetCount());
    for (const TF2DPoint p : l) appendPoint(p.X, p.Y);
    added += l.GetCount();
  }
  Parts.Add(added);
}

bool TkxFlatHatch::FillDrawGroup(TkxDXFConverter* AConverter) {
  if (!DrawGroup) return false;
  if (DrawGroup->GetEntityCount() > 0) return true;
  const int32_t items = Parts.GetCount();
  const int32_t total = GetPointCount();
  int32_t k = 0, start = 0;
  while (k < items) {
    const int32_t loops = Parts.GetItem(k++);
    // A record with no loops ends the list; a damaged one as well.
    if (loops <= 0 || loops > items - k) break;
    auto* m = new TkxCADMPolygon();
    bool damaged = false;
    for (int32_t b = 0; b < loops; ++b) {
      const int32_t n = Parts.GetItem(k++);
      if (n < 0 || n > total - start) {
        damaged = true;
        break;
      }
      Tkx2DBoundaryList* path = m->AddBoundary(1);
      for (int32_t i = 0; i < n; ++i) {
        // The last point joins back to the first, which closes an open loop; in a loop already
        // closed this adds a line of no length.
        const TFPoint a = GetPoint(start + i), e = GetPoint(start + (i + 1 < n ? i + 1 : 0));
        auto* line = new Tkx2DLine();
        line->StartPoint = {a.X, a.Y};
        line->EndPoint = {e.X, e.Y};
        path->AddCurve(line);
      }
      start += n;
    }
    if (damaged) {
      // The unfinished polygon is not in the group yet and has to be deleted here; polygons made
      // before it stay.
      delete m;
      break;
    }
    if (k < items) ++k;  // the polygon's total
    // Comes before the settings below, so they stand whatever is copied.
    m->AssignEntity(this);
    m->SetExtrusion({0, 0, 1});
    m->SetElevation({0, 0, 0});
    m->SetPatternName("SOLID");
    m->SetFillColor(GetColorCAD());
    m->SetSolidFill(true);
    m->SetHatchStyle(0);
    m->FinishLoading(AConverter);
    DrawGroup->AddEntity(m);
  }
  return DrawGroup->GetEntityCount() > 0;
}

// ---- OLE frame ----

TkxDXFOle2Frame::~TkxDXFOle2Frame() { ReleaseOle(); }

void TkxDXFOle2Frame::GetBox(TFRect& B) const {
  B = EmptyFRect;
  ExpandFRect(B, GetPoint());
  ExpandFRect(B, Point1);
}

// Loading, copying and destruction all come through here, so an object made from earlier data does
// not outlive it.
void TkxDXFOle2Frame::ReleaseOle() {
  OleObject.reset();
  Storage = nullptr;
  LockBytes = nullptr;
}

bool TkxDXFOle2Frame::HasCompoundSignature() const {
  static constexpr unsigned char sig[4] = {0xD0, 0xCF, 0x11, 0xE0};
  // The length is tested first, so short data is not read past its end. The bytes are compared
  // unsigned, as 0xD0 in a signed char is negative and would not match.
  return OleData.size() >= 4 && std::equal(sig, sig + 4, reinterpret_cast<const unsigned char*>(OleData.data()));
}

void TkxDXFOle2Frame::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFCustomVertex::Loaded(AConverter);
  ReleaseOle();
  // Loading the object needs the platform's OLE services, of which there are
  // none: the data is kept for writing and the frame draws nothing.
}

void TkxDXFOle2Frame::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFCustomVertex::AssignEntity(Source);
  auto* s = kx_cast<TkxDXFOle2Frame>(Source);
  if (!s || s == this) return;
  DrawAspect = s->DrawAspect;
  OleData = s->OleData;
  ObjectType = s->ObjectType;
  Point1 = s->Point1;
  TileMode = s->TileMode;
  ReleaseOle();
}

// Picks the object's own extent when it is positive and below the pixel limit, else the rectangle.
// If A * B exceeds the limit, the rectangle gives way to a size whose longer side is 4096, where A
// goes with the height and B with the width: A 20000 and B 10000, when over the limit, give 2048
// by 4096.
void TkxDXFOle2Frame::BitmapSize(int32_t RectWidth, int32_t RectHeight, double A, double B, bool HasExtent,
                                 int32_t ExtentWidth, int32_t ExtentHeight, int32_t& Width, int32_t& Height) {
  if (HasExtent && ExtentWidth > 0 && ExtentHeight > 0 && int64_t(ExtentWidth) * ExtentHeight < MaxBitmapPixels) {
    Width = ExtentWidth;
    Height = ExtentHeight;
    return;
  }
  Width = RectWidth;
  Height = RectHeight;
  if (A * B > double(MaxBitmapPixels) && A > 0 && B > 0) {
    if (B < A) {
      Width = int32_t(std::floor(4096.0 * B / A));
      Height = 4096;
    } else {
      Width = 4096;
      Height = int32_t(std::floor(4096.0 * A / B));
    }
  }
}

bool TkxDXFOle2Frame::DrawToBitmap(int32_t RectWidth, int32_t RectHeight, platform::Image& Bitmap, double A,
                                   double B) {
  if (!OleObject) return false;
  int32_t ew = 0, eh = 0, w = 0, h = 0;
  const bool extent = GetPictureSizeInPixels(OleObject.get(), DrawAspect, ew, eh);
  // A very long shape can come out as 0 here: with A over 4096 times B the width is floored to 0,
  // which the clamp below lifts to 1.
  BitmapSize(RectWidth, RectHeight, A, B, extent, ew, eh, w, h);
  // Bounded like the object's own extent.
  w = std::clamp(w, 1, 4096 * 4);
  h = std::clamp(h, 1, 4096 * 4);
  // Each side may be up to 16384 after the clamp, so the area needs its own test before the bitmap
  // is sized.
  if (int64_t(w) * h > MaxBitmapPixels) return false;
  Bitmap.resize(w, h);
  const platform::Color c = platform::colorToRGB(platform::clWindow);
  // Filled first, so whatever the object leaves unpainted shows the window colour.
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) Bitmap.setPixel(x, y, c);
  return OleObject->Draw(DrawAspect, Bitmap);
}

}  // namespace kv::cad
