/*
 * Turns polyline vertices into the points that are drawn and measured. Loaded sets the pattern
 * scale, has BuildPoints make the points, adds the thickness copies and takes the box last. For
 * vertex polylines, FillPoints writes Points together with PartList, which has one entry per
 * vertex: the number of points it gave, -1 for a skipped vertex, or 4 for a face. In conversion
 * mode, lines and arcs are also made as separate entities, held in Segments beside the vertices.
 * Point polylines bypass the building and keep the points they were given.
 */
#include "cad/entities/kinds/kxpolylines.h"

#include <climits>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cad/entities/base/kxarcs.h"
#include "cad/entities/base/kxflatten.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxwidthoutline.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF_ABSTRACT(TkxCADBasePolyline, TkxDXFPenLine)
KX_CLASS_DEF(TkxDXFPolyline, TkxCADBasePolyline)
KX_CLASS_DEF(TkxDXFLWPolyline, TkxDXFPolyline)
KX_CLASS_DEF(TkxCADPointPolyline, TkxDXFLWPolyline)
KX_CLASS_DEF_NAMED(TkxDWGPolyline, TkxDXFPolyline, "POLYLINE")

bool KindsPointsDiffer(const TFPoint& A, const TFPoint& B) {
  // One coordinate further apart than the tolerance is enough; FillPoints uses this to recognise
  // segments without length.
  return std::fabs(A.X - B.X) > 1e-9 || std::fabs(A.Y - B.Y) > 1e-9 || std::fabs(A.Z - B.Z) > 1e-9;
}

// ---- base polyline ----

TkxCADBasePolyline::~TkxCADBasePolyline() = default;

void TkxCADBasePolyline::UpdateBox() {
  SetBadRect(Box);
  // In one pass over the list.
  const int32_t n = Points.GetCount();
  if (const TF2DPoint* q = Points.Get2DList()) {
    // Without points the box stays as SetBadRect left it, which EnumPoints tests before trusting
    // it.
    if (n == 0) return;
    TFlatSides sides(Box);
#if defined(__SSE2__)
    // X and Y side by side: the packed minimum and maximum keep a side as
    // the comparison of TFlatSides does.
    __m128d low = _mm_set_pd(sides.Bottom, sides.Left), high = _mm_set_pd(sides.Top, sides.Right);
    for (int32_t i = 0; i < n; ++i) {
      // Reads X and Y in one load, so Y has to follow X directly in TF2DPoint; the unaligned load
      // asks nothing of the list's address.
      const __m128d p = _mm_loadu_pd(&q[i].X);
      // The running side has to be the second operand: SSE returns that one when either is NaN, so
      // a NaN coordinate leaves the side alone. Swapped, it would replace the side.
      low = _mm_min_pd(p, low);
      high = _mm_max_pd(p, high);
    }
    sides.Left = _mm_cvtsd_f64(low);
    sides.Bottom = _mm_cvtsd_f64(_mm_unpackhi_pd(low, low));
    sides.Right = _mm_cvtsd_f64(high);
    sides.Top = _mm_cvtsd_f64(_mm_unpackhi_pd(high, high));
#else
    for (int32_t i = 0; i < n; ++i) sides.Expand(q[i]);
#endif
    sides.Store(Box);
  } else if (const TFPoint* p = Points.Get3DList())
    for (int32_t i = 0; i < n; ++i) ExpandFRect(Box, p[i]);
}

bool TkxCADBasePolyline::EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const {
  // Up to 8 points are reported themselves, with true as the answer; longer lists and invalid
  // boxes take the inherited way and answer false.
  if (AllCorners && Box.Right >= Box.Left && Points.GetCount() < 9) {
    for (int32_t i = 0; i < Points.GetCount(); ++i) Proc(Points.GetPoint(i));
    return true;
  }
  TkxDXFPenLine::EnumPoints(AllCorners, Proc);
  return false;
}

void TkxCADBasePolyline::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenLine::AssignEntity(Source);
  if (auto* s = dynamic_cast<const TkxCADBasePolyline*>(Source)) PolyFlags = s->PolyFlags;
}

void TkxCADBasePolyline::Loaded(TkxDXFConverter* AConverter) {
  SetConverter(AConverter);
  SetBadRect(Box);
  ensureLayer(AConverter);
  setFlag(pfDashed, false);
  TkxLines* lines = GetLines();
  const double saved = lines ? float(lines->GetScale()) : 1.0;
  // The pattern belongs to the line type or the layer, so other entities may use it too. Its scale
  // goes back when this object leaves scope, even if building throws.
  struct Restore {
    TkxLines* L;
    double S;
    ~Restore() {
      if (L) L->SetScale(S);
    }
  } restore{lines, saved};
  // The three scales multiply: drawing 2, pattern 1 and entity 0.5 give 1.
  if (lines) lines->SetScale((AConverter ? AConverter->GetLineTypeScale() : 1.0) * saved * GetLineTypeScale());
  // The order matters: dashes are cut inside BuildPoints with the scale just set, the thickness
  // step then copies the finished points, and the box has to cover those copies as well.
  BuildPoints();
  AddThicknessPoints();
  UpdateBox();
}

void TkxCADBasePolyline::AddThicknessPoints() {
  // Meshes are left out; IsPolygonMesh compares the point count with rows times columns, which
  // doubled points would no longer meet.
  if (!HasThickness() || IsPolygonMesh()) return;
  TFPoint v{0, 0, GetThickness()};
  if (HasExtrusion()) PointOCSToWCS(v, GetExtrusion());
  // The count is taken before the loop because the loop appends. Point i gets its partner at i +
  // n: with thickness 5 and no extrusion, (1, 2, 0) is joined by (1, 2, 5).
  const int32_t n = Points.GetCount();
  for (int32_t i = 0; i < n; ++i) {
    const TFPoint p = Points.GetPoint(i);
    Points.Add({p.X + v.X, p.Y + v.Y, p.Z + v.Z});
  }
}

// Replaces the points by dashed ones, only for entities with thickness and a pattern that is not
// solid. Parts is read, not changed, so it keeps the counts from before the dashes.
void TkxCADBasePolyline::ApplyLineTypeDashes(const TkxIntegerList* Parts) {
  TkxLines* lines = GetLines();
  if (!HasThickness() || !lines || lines->IsSolid()) return;
  // MaxPatternRepeats is shared beyond this call; the limit is cut to an eighth for this one and
  // restored on every way out.
  struct Restore {
    int32_t Saved = MaxPatternRepeats;
    ~Restore() { MaxPatternRepeats = Saved; }
  } restore;
  MaxPatternRepeats = restore.Saved / 8;
  const bool closed = GetClosed() || GetClosedN();
  TFPointList out;
  if (Parts)
    lines->GetDashedPolylineSegments(Points, *Parts, closed, out);
  else
    lines->GetDashedPolyline(Points, &out, closed);
  Points.Clear();
  Points.AppendList(out);
  // Loaded clears this flag before each build, so it describes the current points.
  setFlag(pfDashed, true);
}

void TkxCADBasePolyline::MapPointsToWCS() {
  if (!HasExtrusion()) return;
  const TFPoint n = GetExtrusion();
  for (int32_t i = 0; i < Points.GetCount(); ++i) {
    TFPoint p = Points.GetPoint(i);
    PointOCSToWCS(p, n);
    Points.SetPoint(i, p);
  }
}

// ---- polyline ----

TkxDXFPolyline::~TkxDXFPolyline() {
  // The polyline owns both lists, the vertices and the converted segments.
  freeSegments();
  for (auto* v : Vertices) delete v;
}

void TkxDXFPolyline::freeSegments() {
  if (!Segments) return;
  for (auto* s : *Segments) delete s;
  Segments.reset();
}

const std::vector<TkxDXFEntity*>& TkxDXFPolyline::GetCurrentEntityList() const {
  static const std::vector<TkxDXFEntity*> none;
  // Callers see the vertices without a converter or during VertexAccess, otherwise the converted
  // segments, of which there are none until a conversion has made some. An index from one state
  // therefore need not fit the other.
  if (!Converter || Converter->VertexAccess) return Vertices;
  return Segments ? *Segments : none;
}

TkxDXFEntity* TkxDXFPolyline::GetEntity(int32_t Index) const {
  const auto& l = GetCurrentEntityList();
  return Index >= 0 && Index < int32_t(l.size()) ? l[Index] : nullptr;
}

void TkxDXFPolyline::SetEntity(int32_t Index, TkxDXFEntity* Entity) {
  // The shared empty list can come back here too; its size of 0 makes the range test fail, so it
  // is not written to. A replaced entry is not deleted.
  auto& l = const_cast<std::vector<TkxDXFEntity*>&>(GetCurrentEntityList());
  if (Index >= 0 && Index < int32_t(l.size())) l[Index] = Entity;
}

// Searches the vertices whatever list GetEntity currently shows; extracting, inserting and
// clearing work on them as well.
int32_t TkxDXFPolyline::IndexOfEntity(const TkxDXFEntity* Entity) const {
  for (size_t i = 0; i < Vertices.size(); ++i)
    if (Vertices[i] == Entity) return int32_t(i);
  return -1;
}

TkxDXFEntity* TkxDXFPolyline::ExtractEntity(int32_t Index) {
  if (Index < 0 || Index >= int32_t(Vertices.size())) return nullptr;
  // Ownership passes to the caller with the returned pointer.
  TkxDXFEntity* e = Vertices[Index];
  Vertices.erase(Vertices.begin() + Index);
  return e;
}

bool TkxDXFPolyline::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  // Only the exact vertex class is let in, because the code that walks the list casts its entries
  // without a check. After false the caller still owns the entity; after true the polyline does.
  if (!Entity || &Entity->GetClass() != &TkxDXFVertex::ClassInfo) return false;
  // An index out of range, such as -1, appends.
  if (Index < 0 || Index > int32_t(Vertices.size())) Index = int32_t(Vertices.size());
  Vertices.insert(Vertices.begin() + Index, Entity);
  return true;
}

// Without FreeChildren the vertices are only forgotten, and whoever else holds them has to delete
// them.
void TkxDXFPolyline::Clear(bool FreeChildren) {
  if (FreeChildren)
    for (auto* v : Vertices) delete v;
  Vertices.clear();
}

bool TkxDWGPolyline::InsertEntity(int32_t Index, TkxDXFEntity* Entity) {
  if (!TkxDXFPolyline::InsertEntity(Index, Entity)) return false;
  auto* v = static_cast<TkxDXFVertex*>(Entity);
  // The elevation is copied at insertion, so changing it later does not move vertices already in
  // the list.
  if (v->Point.Z == 0) v->Point.Z = GetElevation();
  return true;
}

bool TkxDXFPolyline::HasExtrusion() const {
  // The vertices of these kinds are used as they stand: a stored vector is ignored here, and
  // FillPoints then maps nothing.
  if (PolyFlags & (pf3D | pfMesh)) return false;
  return TkxCADBasePolyline::HasExtrusion();
}

bool TkxDXFPolyline::IsPolygonMesh() const {
  // Multiplied in 64 bits so that large counts cannot overflow; 3 by 4 needs exactly 12 points.
  return MCount > 1 && NCount > 1 && int64_t(MCount) * NCount == Points.GetCount();
}

bool TkxDXFPolyline::IsPolyFaceMesh() const {
  // The flags have to equal pfPolyface with no other bit set. FaceList holds four numbers per
  // face, so a single face already passes the size test.
  return FaceList && PolyFlags == pfPolyface && ((MCount > 1 && NCount > 0) || FaceList->size() > 1);
}

bool TkxDXFPolyline::HasWidths() const {
  if (ConstantWidth != 0 || StartWidth != 0 || EndWidth != 0) return true;
  for (auto* e : Vertices) {
    auto* v = static_cast<TkxDXFVertex*>(e);
    if (v->StartWidth != 0 || v->EndWidth != 0) return true;
  }
  return false;
}

void TkxDXFPolyline::UpdateBox() {
  TkxCADBasePolyline::UpdateBox();
  // The outline of a wide polyline can reach beyond its centre points, so it widens the box.
  if (WidthOutline)
    for (int32_t i = 0; i < WidthOutline->GetCount(); ++i) ExpandFRect(Box, WidthOutline->GetPoint(i));
}

TFPointList& TkxDXFPolyline::EnsureWidthOutline() {
  if (!WidthOutline) WidthOutline = std::make_unique<TFPointList>();
  return *WidthOutline;
}

void TkxDXFPolyline::BuildPoints() {
  TkxCADBasePolyline::BuildPoints();
  // Faces and segments of an earlier build go first, because FillPoints appends to both.
  FaceList.reset();
  freeSegments();
  if (Vertices.empty()) return;
  FillPoints();
  ApplyLineTypeDashes(&PartList);
  BuildWidthOutline();
}

void TkxDXFPolyline::BuildWidthOutline() {
  WidthOutline.reset();
  if (!HasWidths()) return;
  TkxCreatorSegments creator(this, nullptr, nullptr);
  creator.Build(false);
}

void TkxDXFPolyline::AddFace(const TkxDXFVertex* V) {
  if (!FaceList) FaceList = std::make_unique<std::vector<int32_t>>();
  // A face adds four vertex indexes but no points: two faces make 8 entries here and 4, 4 in
  // PartList.
  FaceList->insert(FaceList->end(), {V->GetFaceIndex1(), V->GetFaceIndex2(), V->GetFaceIndex3(), V->GetFaceIndex4()});
  PartList.Add(4);
}

// Takes ownership of the segment. Callers fill in the geometry afterwards, so that nothing copied
// from the polyline can replace it.
void TkxDXFPolyline::addSegment(TkxDXFEntity* Segment) {
  if (Converter) Converter->DoCreateEntity(Segment);
  Segment->AssignEntity(this);
  Segment->SetLayer(GetLayer());
  Segment->SetVisible(GetVisible());
  if (!Segments) Segments = std::make_unique<std::vector<TkxDXFEntity*>>();
  Segments->push_back(Segment);
}

void TkxDXFPolyline::AddBulgeArc(const TFPoint& P, const TFPoint& Q, double Bulge, int32_t N, bool Ext,
                                 const TFPoint& E) {
  TkxGeneratorShapeEdge gen;
  gen.SetNumberOfPartsInCircle(N);
  TkxArc arc{};
  // The short way needs a list that keeps points in the order added and accepts duplicates, and
  // points that need no mapping. Otherwise the arc is collected apart and mapped point by point.
  if (!Ext && !Points.GetSorted() && Points.GetDuplicates() == TkxBaseList::dupAccept) {
    // In the plane of the drawing the points go straight into the list:
    // a polyline of many arcs makes a great many.
    const int32_t vorher = Points.GetCount();
    gen.SetOutputList(&Points);
    gen.AddBulgeArc(P, Q, arc, Bulge);
    // Points may already hold earlier segments, so only the growth is counted.
    PartList.Add(Points.GetCount() - vorher);
  } else {
    TFPointList arcPoints;
    gen.SetOutputList(&arcPoints);
    gen.AddBulgeArc(P, Q, arc, Bulge);
    for (int32_t i = 0; i < arcPoints.GetCount(); ++i) {
      TFPoint p = arcPoints.GetPoint(i);
      if (Ext) PointOCSToWCS(p, E);
      Points.Add(p);
    }
    PartList.Add(arcPoints.GetCount());
  }
  if (Converter && Converter->ConversionMode == 1) {
    auto* a = new TkxDXFArc();
    addSegment(a);
    // The centre goes in as the generator gave it, unmapped, unlike the ends in
    // AddLineSegmentEntity.
    a->SetPoint(arc.Center);
    a->SetRadius(arc.Radius);
    a->SetStartAngle(arc.StartAngle);
    a->SetEndAngle(arc.EndAngle);
    a->FinishLoading(Converter);
  }
}

void TkxDXFPolyline::AddLineSegmentEntity(const TFPoint& P, const TFPoint& Q) {
  auto* l = new TkxDXFLine();
  addSegment(l);
  TFPoint a = P, b = Q;
  if (HasExtrusion()) {
    PointOCSToWCS(a, GetExtrusion());
    PointOCSToWCS(b, GetExtrusion());
  }
  // The ends are already in world coordinates; keeping the extrusion taken from the polyline would
  // describe them as still unmapped.
  l->SetExtrusion(DefaultExtrusion);
  l->SetPoint(a);
  l->Point1 = b;
  l->FinishLoading(Converter);
}

void TkxDXFPolyline::FillPoints() {
  PartList.Clear();
  const int32_t count = int32_t(Vertices.size());
  // With 3 rows and 4 columns, 12 vertices make a mesh. Its points are taken over directly,
  // without extrusion or bulges.
  const bool mesh = int64_t(MCount) * NCount == count;
  const bool ext = HasExtrusion();
  const TFPoint e = GetExtrusion();
  auto vertex = [&](int32_t i) { return static_cast<const TkxDXFVertex*>(Vertices[i]); };
  auto mapped = [&](TFPoint p) {
    if (ext) PointOCSToWCS(p, e);
    return p;
  };
  if (mesh) {
    for (int32_t i = 0; i < count; ++i) {
      const TkxDXFVertex* v = vertex(i);
      if (v->Flags & 16)
        PartList.Add(-1);
      else if (v->Flags == 128)
        AddFace(v);
      else {
        Points.Add(v->Point);
        PartList.Add(1);
      }
    }
    return;
  }
  int32_t n = GetCirclePartsCount();
  // A positive count set on the converter overrides the polyline's own.
  if (Converter && Converter->NumberOfPartsInCircle > 0) n = Converter->NumberOfPartsInCircle;
  const bool conversion = Converter && Converter->ConversionMode == 1;
  // Room for the points at once: a long polyline of arcs makes many, and
  // growing the list point by point moves them again and again.
  int64_t punkte = Points.GetCount();
  for (int32_t i = 0; i < count; ++i) {
    const TkxDXFVertex* v = vertex(i);
    // An estimate of n + 1 points per arc: 100 bulged vertices with n = 72 reserve 7300. It is
    // summed in 64 bits, and a total beyond the 32-bit range skips the reservation.
    if (!(v->Flags & 16) && v->Flags != 128) punkte += v->Bulge != 0 && n > 0 ? int64_t(n) + 1 : 1;
  }
  if (punkte > Points.GetCapacity() && punkte <= INT32_MAX) Points.SetCapacity(int32_t(punkte));
  for (int32_t i = 0; i < count; ++i) {
    const TkxDXFVertex* v = vertex(i);
    if (v->Flags & 16) {
      PartList.Add(-1);
      continue;
    }
    if (v->Flags == 128) {
      AddFace(v);
      continue;
    }
    const TFPoint p = v->Point;
    TFPoint q;
    // Each vertex stands for the segment that starts at it. In an open polyline the last one
    // starts none and gives just its point; in a closed one its segment runs back to vertex 0.
    if (i == count - 1) {
      if (!GetClosed() && !GetClosedN()) {
        Points.Add(mapped(p));
        PartList.Add(1);
        continue;
      }
      q = vertex(0)->Point;
    } else {
      q = vertex(i + 1)->Point;
    }
    // A segment without length, as when a closed polyline repeats its first vertex at the end,
    // gives one point and no entity; its bulge is ignored.
    if (!KindsPointsDiffer(p, q)) {
      Points.Add(mapped(p));
      PartList.Add(1);
    } else if (v->Bulge != 0) {
      AddBulgeArc(p, q, v->Bulge, n, ext, e);
    } else {
      if (conversion) AddLineSegmentEntity(p, q);
      // Only the start is added, as the end comes with the next vertex. (0,0), (4,0), (4,3) give
      // three points and PartList 1, 1, 1, open or closed; in conversion mode there are two lines
      // when open and three when closed.
      Points.Add(mapped(p));
      PartList.Add(1);
    }
  }
}

void TkxDXFPolyline::AssignEntity(const TkxDXFEntity* Source) {
  TkxCADBasePolyline::AssignEntity(Source);
  auto* s = dynamic_cast<const TkxDXFPolyline*>(Source);
  if (!s) return;
  WidthOutline.reset();
  for (auto* v : Vertices) delete v;
  Vertices.clear();
  // Vertices are copied one by one, so each polyline deletes its own. Points and PartList are not
  // taken over here; BuildPoints derives them from the vertices.
  for (auto* sv : s->Vertices) {
    auto* v = new TkxDXFVertex();
    v->AssignEntity(sv);
    Vertices.push_back(v);
  }
  MCount = s->MCount;
  NCount = s->NCount;
  StartWidth = s->StartWidth;
  EndWidth = s->EndWidth;
  ConstantWidth = s->ConstantWidth;
}

// ---- polyline of its own points ----

TkxCADPointPolyline::TkxCADPointPolyline() { takeLineWeight(); }

// Moves the weight out of the shared record into the polyline's own field. Resetting the record's
// weight lets the record be dropped when nothing else in it differs from the defaults.
void TkxCADPointPolyline::takeLineWeight() {
  if (!Extra) return;
  OwnLineWeight = Extra->LineWeight;
  Extra->LineWeight = lwByLayer;
  dropExtraWhenDefault();
}

void TkxCADPointPolyline::SetPoints(const TFPoint* P, int32_t N) {
  // Outlines in the plane keep their points as 2D items.
  Points.AssignPointsFlat(P, N);
}

void TkxCADPointPolyline::SetPoints(const TF2DPoint* P, int32_t N) { Points.AssignPoints2D(P, N); }

void TkxCADPointPolyline::BuildPoints() {
  // The points are kept: they are what the polyline is.
}

void TkxCADPointPolyline::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPolyline::AssignEntity(Source);
  // The pen's record came with the source's weight: the weight moves here.
  if (auto* p = kx_cast<TkxDXFPenLine>(Source)) {
    takeLineWeight();
    // Asked through the getter because a source of this same class keeps its weight outside the
    // record.
    OwnLineWeight = p->GetLineWeight();
  }
  auto* s = dynamic_cast<const TkxCADBasePolyline*>(Source);
  if (!s) return;
  // Takes the source's finished points, so arcs arrive already divided. The vertices copied by the
  // base call are then deleted, as the points alone define this shape.
  Points.AssignPointsFlat(s->GetPoints());
  PartList.Clear(true);
  for (auto* v : Vertices) delete v;
  Vertices.clear();
  // The points changed outside Loaded, so the box has to be brought up to date here.
  UpdateBox();
}

}  // namespace kv::cad
