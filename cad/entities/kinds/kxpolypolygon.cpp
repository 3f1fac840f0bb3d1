/*
 * Holds filled areas as lists of 2D loops, adds gradient data to them, and turns a clip boundary
 * into the outline of a wipeout. A loop is either a list the area owns or another entity's list
 * read in place, and TkxLoopPoints reads both point by point. Loading an area keeps a fixed order:
 * boundaries are built, own loops closed, the box measured, and pattern lines made last. The
 * wipeout keeps a frame and clip points, from which BuildPoints derives the outline through
 * FramePoint.
 */
#include "cad/entities/kinds/kxpolypolygon.h"

#include <cmath>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxCADPolyPolygon, TkxDXFPenLine)
KX_CLASS_DEF(TkxCADGradientPolygon, TkxCADPolyPolygon)
KX_CLASS_DEF(TkxCADWipeout, TkxCADBasePolyline)

// ---- poly-polygon ----

TkxCADPolyPolygon::~TkxCADPolyPolygon() = default;

std::unique_ptr<TkxListAutoDeleted> TkxCADPolyPolygon::CreatePropertyList() const {
  auto l = TkxDXFPenLine::CreatePropertyList();
  l->Add(std::make_unique<TkxHatchName>(GetPatternName()));
  l->Add(std::make_unique<TkxSolidFill>(GetSolidFill()));
  return l;
}

TF2DPointList* TkxCADPolyPolygon::AddPolygon(std::unique_ptr<TF2DPointList> L) {
  Polygons.push_back(std::move(L));
  return Polygons.back().get();
}

TF2DPointList* TkxCADPolyPolygon::AddPolygon() { return AddPolygon(std::make_unique<TF2DPointList>()); }

// Counts the points in advance by the same skipping rule the iterator follows, since iteration
// ends by count alone and the two must agree. Points (0,0), (0,0), (4,0), (4,3) give 1 for the
// first, nothing for its repeat, 2 and 3 for the others, and 4 with the closing point.
TkxLoopPoints::TkxLoopPoints(const TFPointList* AShared) : Shared(AShared) {
  const int32_t n = Shared ? Shared->GetCount() : 0;
  if (n == 0) return;
  TF2DPoint last = at(0);
  Count = 1;
  if (const TF2DPoint* f = Shared->Get2DList()) {
    Flat = f;
    FlatCount = n;
    for (int32_t i = 1; i < n; ++i) {
      if (samePlace(f[i], last)) continue;
      last = f[i];
      ++Count;
    }
  } else {
    for (int32_t i = 1; i < n; ++i) {
      const TF2DPoint p = at(i);
      if (samePlace(p, last)) continue;
      last = p;
      ++Count;
    }
  }
  const TF2DPoint first = at(0);
  Closing = !samePlace(first, last);
  Count += Closing;
}

TkxLoopPoints::Iterator TkxLoopPoints::begin() const {
  Iterator i;
  i.Loop = this;
  i.Left = Count;
  if (Count > 0) {
    i.Current = at(0);
    i.Next = 1;
  }
  return i;
}

// Reached only while points are still due, so an own list needs no test of Next against its end.
// Own lists are read as they stand, repeated points included.
TkxLoopPoints::Iterator& TkxLoopPoints::Iterator::step() {
  if (Loop->Own) {
    Current = Loop->at(Next++);
    return *this;
  }
  const int32_t n = Loop->Shared->GetCount();
  while (Next < n && samePlace(Loop->at(Next), Current)) ++Next;
  // Past the list's end only the first point is left, closing the loop.
  Current = Loop->at(Next < n ? Next++ : 0);
  return *this;
}

void TkxCADPolyPolygon::AddSharedLoop(const TFPointList* List) {
  if (!List) return;
  // Pads Shared with nulls for own loops added before, so the new loop has the same index in both
  // vectors: after two own loops Shared becomes null, null, List. Own loops added later leave it
  // shorter, which GetLoop allows for.
  Shared.resize(Polygons.size() + 1, nullptr);
  Polygons.emplace_back();
  Shared.back() = List;
}

void TkxCADPolyPolygon::ClosePolygons() {
  for (auto& l : Polygons) {
    // Shared loops have null here and are left out: TkxLoopPoints closes them while reading, and
    // their lists belong to other entities.
    if (!l || l->GetCount() == 0) continue;
    const TF2DPoint f = l->GetFirst(), z = l->GetLast();
    if (std::fabs(f.X - z.X) > 1e-9 || std::fabs(f.Y - z.Y) > 1e-9) l->Add(f);
  }
}

void TkxCADPolyPolygon::Loaded(TkxDXFConverter* AConverter) {
  UpdateMatrix();
  ensureLayer(AConverter);
  loadedWithoutOCS(AConverter);  // the areas flatten their own paths
  // Comes before closing and measuring, so that loops an override adds here are closed and enter
  // the box.
  BuildBoundaries(AConverter);
  ClosePolygons();
  Box = EmptyFRect;
  for (int32_t k = 0; k < GetPolygonCount(); ++k) {
    const std::size_t i = std::size_t(k);
    const TFPointList* shared = Polygons[i] || i >= Shared.size() ? nullptr : Shared[i];
    const TF2DPoint* f = shared ? shared->Get2DList() : nullptr;
    if (!f || shared->GetCount() == 0) {
      for (const TF2DPoint p : GetLoop(k)) ExpandFRect(Box, F2DPointToFPoint(p));
      continue;
    }
    // A shared flat list in one pass over its items: the points the loop
    // reads are its first and every one not in the place of the one read
    // before it (the first again closing it adds nothing to the box). Each
    // side is taken as ExpandFRect takes it; Z is 0 for all.
    const int32_t n = shared->GetCount();
    TF2DPoint cur = f[0];
    TFlatSides sides(Box);
    for (int32_t j = 0; j < n; ++j) {
      const TF2DPoint p = f[j];
      if (j > 0 && TkxLoopPoints::samePlace(p, cur)) continue;
      cur = p;
      sides.Expand(p);
    }
    sides.Store(Box);
  }
  if (Box.Bottom != EmptyFRect.Bottom) {
    if (Box.Right < Box.Left) std::swap(Box.Left, Box.Right);
    if (Box.Top < Box.Bottom) std::swap(Box.Top, Box.Bottom);
    BuildPatternLines();
  }
}

void TkxCADPolyPolygon::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenLine::AssignEntity(Source);
  auto* s = kx_cast<TkxCADPolyPolygon>(Source);
  // Copying onto itself has to stop here, since ClearPolygons would destroy the loops about to be
  // read.
  if (!s || s == this) return;
  ClearPolygons();
  for (int32_t k = 0; k < s->GetPolygonCount(); ++k) {
    const TkxLoopPoints l = s->GetLoop(k);
    if (l.GetCount() == 0) continue;
    if (const TF2DPointList* own = l.GetOwn()) {
      Polygons.push_back(TkxBaseList::CreateCopy<TF2DPointList>(*own));
      continue;
    }
    // The list a shared loop reads belongs to the source's block, not to
    // the copy's: the copy holds the points.
    auto copy = std::make_unique<TF2DPointList>();
    copy->SetCapacity(l.GetCount());
    // The iterator supplies the closing point as well, so the copied list is already closed.
    for (const TF2DPoint p : l) copy->Add(p);
    Polygons.push_back(std::move(copy));
  }
}

// ---- gradient polygon ----

TkxCADGradientPolygon::TkxCADGradientPolygon() {
  GradientColors[0] = MakeColorCAD(1, 0xFF0000);  // blue, 0x00BBGGRR
  GradientColors[1] = MakeColorCAD(1, 0xFFFFFF);
}

TkxCADGradientPolygon::~TkxCADGradientPolygon() = default;

void TkxCADGradientPolygon::AssignEntity(const TkxDXFEntity* Source) {
  TkxCADPolyPolygon::AssignEntity(Source);
  auto* s = kx_cast<TkxCADGradientPolygon>(Source);
  if (!s || s == this) return;
  GradientColors[0] = s->GradientColors[0];
  GradientColors[1] = s->GradientColors[1];
  GradientType = s->GradientType;
  GradientAngle = s->GradientAngle;
  GradientCentered = s->GradientCentered;
}

std::string TkxCADGradientPolygon::GetPatternName() const {
  return GradientType != 0 ? "GRADIENT" : TkxCADPolyPolygon::GetPatternName();
}

TkxColorCAD TkxCADGradientPolygon::GetGradientColor(int32_t Index) const {
  if (Index == 0 || Index == 1) return GradientColors[Index];
  return MakeColorCAD(0, clForeground);
}

int32_t TkxCADGradientPolygon::GetGradientColorRGB(int32_t Index) const {
  return ColorCADToRGB(GetGradientColor(Index), nullptr);
}

void TkxCADGradientPolygon::SetGradientColor(int32_t Index, const TkxColorCAD& C) {
  if (Index == 0 || Index == 1) GradientColors[Index] = C;
}

void TkxCADGradientPolygon::SetGradientName(std::string_view Name) {
  while (!Name.empty() && Name.back() == '\0') Name.remove_suffix(1);
  if (Name.empty()) {
    GradientType = 0;
    return;
  }
  std::string up(Name);
  for (char& c : up)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  // Stands for a name that is not in the list; a match replaces it with its place counted from 1,
  // so the third name gives 3.
  GradientType = 10;
  for (std::size_t i = 0; i < GradientNames.size(); ++i)
    if (up == GradientNames[i]) {
      GradientType = uint8_t(i + 1);
      break;
    }
}

// ---- wipeout ----

TkxCADWipeout::TkxCADWipeout() { PolyFlags = 7; }

TkxCADWipeout::~TkxCADWipeout() = default;

std::unique_ptr<TkxListAutoDeleted> TkxCADWipeout::CreatePropertyList() const {
  auto l = TkxCADBasePolyline::CreatePropertyList();
  l->Add(std::make_unique<TkxWidth>(GetWidth()));
  l->Add(std::make_unique<TkxHeight>(GetHeight()));
  return l;
}

// Width and height both go through ScaleVectors, which scales the two axes together: on a 10 by 5
// frame a width of 20 also makes the height 10.
bool TkxCADWipeout::ApplyProperty(TkxObject& Prop) {
  if (TkxCADBasePolyline::ApplyProperty(Prop)) return true;
  if (auto* w = kx_cast<TkxWidth>(&Prop)) {
    SetWidth(w->Value);
    return true;
  }
  if (auto* h = kx_cast<TkxHeight>(&Prop)) {
    SetHeight(h->Value);
    return true;
  }
  return false;
}

void TkxCADWipeout::AssignEntity(const TkxDXFEntity* Source) {
  TkxCADBasePolyline::AssignEntity(Source);
  auto* s = kx_cast<TkxCADWipeout>(Source);
  if (!s || s == this) return;
  ClipType = s->ClipType;
  ClipEnabled = s->ClipEnabled;
  UVector = s->UVector;
  VVector = s->VVector;
  Size = s->Size;
  ClipPoints = s->ClipPoints;
}

int32_t TkxCADWipeout::AddClipPoint(double X, double Y) {
  ClipPoints.push_back({X, Y});
  return int32_t(ClipPoints.size()) - 1;
}

TFPoint TkxCADWipeout::FramePoint(double A, double B) const {
  // A runs along VVector and B along UVector, the reverse of the usual X, Y order. With the
  // insertion point at (10, 20) and unit axes, FramePoint(3, 5) is (15, 23).
  return {Point.X + B * UVector.X + A * VVector.X, Point.Y + B * UVector.Y + A * VVector.Y,
          Point.Z + B * UVector.Z + A * VVector.Z};
}

TFPoint TkxCADWipeout::GetUCorner() const { return FramePoint(0, Size.X); }
TFPoint TkxCADWipeout::GetVCorner() const { return FramePoint(Size.Y, 0); }
TFPoint TkxCADWipeout::GetOppositeCorner() const { return FramePoint(Size.Y, Size.X); }

// An axis vector spans one pixel, so the width is its length times the pixel count: a UVector of
// (0.5, 0) and a Size.X of 200 give 100. Z does not enter, and ScaleVectors leaves it alone too.
double TkxCADWipeout::GetWidth() const { return std::hypot(UVector.X, UVector.Y) * Size.X; }
double TkxCADWipeout::GetHeight() const { return std::hypot(VVector.X, VVector.Y) * Size.Y; }

// A frame without width or height has no proportion to keep: left alone.
void TkxCADWipeout::SetWidth(double W) {
  const double w = GetWidth();
  if (w != 0 && std::isfinite(w)) ScaleVectors(W / w);
}

void TkxCADWipeout::SetHeight(double H) {
  const double h = GetHeight();
  if (h != 0 && std::isfinite(h)) ScaleVectors(H / h);
}

void TkxCADWipeout::ScaleVectors(double F) {
  // A factor of 0 would collapse both vectors for good, as no later width could be scaled from
  // them. The sign is dropped below, so a negative size does not mirror the frame.
  if (F == 0) return;
  const double f = std::fabs(F);
  UVector.X *= f;
  UVector.Y *= f;
  VVector.X *= f;
  VVector.Y *= f;
}

void TkxCADWipeout::BuildPoints() {
  Points.Clear();
  // Clip coordinates count from pixel centres with Y running against VVector, hence the half
  // pixels and the subtraction from Size.Y. In a 1 by 1 frame (-0.5, -0.5) lands on the V corner
  // and (0.5, 0.5) on the U corner.
  auto m = [this](double X, double Y) { return FramePoint(Size.Y - 0.5 - Y, X + 0.5); };
  if (ClipType == 1) {
    // This type gives two opposite corners, spread into four points below; points after the second
    // are ignored. The first corner is not repeated, because GetClosed is true for a wipeout.
    if (ClipPoints.size() < 2) return;
    const TF2DPoint c0 = ClipPoints[0], c1 = ClipPoints[1];
    Points.Add(m(c0.X, c0.Y));
    Points.Add(m(c1.X, c0.Y));
    Points.Add(m(c1.X, c1.Y));
    Points.Add(m(c0.X, c1.Y));
    return;
  }
  Points.SetCapacity(int32_t(ClipPoints.size()));
  for (const TF2DPoint& c : ClipPoints) Points.Add(m(c.X, c.Y));
}

}  // namespace kv::cad
