/*
 * Turns the edge lists that bound a filled area into point polygons and, for hatches, covers those
 * polygons with pattern lines. BuildBoundaries samples the edges, orderPath chains them end to end
 * and splits off what does not connect, and emitPath writes the chain out as points.
 * BuildPatternLines reads the resulting Polygons, so it has to run after them. Elevation and
 * extrusion are combined by UpdateMatrix into Matrix, which the box and iteration methods apply on
 * top of the untransformed polygons; it must be refreshed when either value changes. Boundaries
 * holds raw pointers that the polygon itself deletes.
 */
#include "cad/entities/kinds/kxhatch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cad/entities/base/kxarcs.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"

namespace kv::cad {

KX_CLASS_DEF(TkxCADCurvePolygon, TkxCADGradientPolygon)
KX_CLASS_DEF(TkxCADHatch, TkxCADCurvePolygon)
KX_CLASS_DEF(TkxCADMPolygon, TkxCADHatch)

namespace {

// Ends of two edges closer than this join.
constexpr double kxhatchJoin2 = 0.005 * 0.005;

double kxhatchDist2(const TF2DPoint& A, const TF2DPoint& B) { return DistanceF2DPointSqr(A, B); }

}  // namespace

// ---- curve polygon ----

TkxCADCurvePolygon::~TkxCADCurvePolygon() {
  for (TkxObject* o : Boundaries) delete o;
}

std::unique_ptr<TkxListAutoDeleted> TkxCADCurvePolygon::CreatePropertyList() const {
  auto l = TkxCADGradientPolygon::CreatePropertyList();
  l->Add(std::make_unique<TkxElevation>(Elevation));
  l->Add(std::make_unique<TkxExtrusion>(Extrusion));
  l->Add(std::make_unique<TkxOffset>(GetOffset()));
  return l;
}

// The wrapper is made on first use and stays owned by this object; the returned vector only
// borrows it. It is handed the address of the live Boundaries list, hence the const_cast in a
// const method.
std::unique_ptr<std::vector<TkxObject*>> TkxCADCurvePolygon::CreateChildList() const {
  if (!BoundaryData) BoundaryData = std::make_unique<TkxBoundaryData>();
  BoundaryData->SetBoundaries(const_cast<std::vector<TkxObject*>*>(&Boundaries));
  auto l = std::make_unique<std::vector<TkxObject*>>();
  l->push_back(BoundaryData.get());
  return l;
}

void TkxCADCurvePolygon::AssignEntity(const TkxDXFEntity* Source) {
  TkxCADGradientPolygon::AssignEntity(Source);
  auto* s = kx_cast<TkxCADCurvePolygon>(Source);
  // Self-assignment has to stop here, because clearing the boundaries would destroy the source as
  // well.
  if (!s || s == this) return;
  ClearBoundaries();
  for (const TkxObject* o : s->Boundaries) {
    if (auto* p = kx_cast<Tkx2DBoundaryList>(o)) {
      auto* n = new Tkx2DBoundaryList(p->Flags);
      n->Assign(*p);
      Boundaries.push_back(n);
    } else if (auto* c = kx_cast<Tkx2DCurveList>(o)) {
      // A plain curve list has no flags to carry over, so its copy becomes a boundary list with
      // flags 0.
      auto* n = new Tkx2DBoundaryList(0);
      n->Assign(c->Curves);
      Boundaries.push_back(n);
    }
  }
  Elevation = s->Elevation;
  Extrusion = s->Extrusion;
  Matrix = s->Matrix;
}

bool TkxCADCurvePolygon::EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const {
  return EnumBoxCorners(Box, AllCorners, Proc);
}

bool TkxCADCurvePolygon::HasTransform() const {
  // The comparison is exact: only extrusion (0, 0, 1) with zero elevation counts as untransformed.
  return Extrusion.X != 0 || Extrusion.Y != 0 || Extrusion.Z != 1 || Elevation.X != 0 || Elevation.Y != 0 ||
         Elevation.Z != 0;
}

// The left factor applies first, so the elevation shifts the outline in its own axes and the
// extrusion then rotates the shifted result. Swapping the factors would move it along world axes
// instead.
void TkxCADCurvePolygon::UpdateMatrix() {
  if (HasTransform())
    Matrix = MultiplyMatrices(MakeTranslateMatrix(Elevation), MakeExtrusionRotationMatrix(Extrusion, 0));
  else
    Matrix = IdentityMatrix;
}

void TkxCADCurvePolygon::ClearBoundaries() {
  for (TkxObject* o : Boundaries) delete o;
  Boundaries.clear();
}

TFRect TkxCADCurvePolygon::GetBoxForConverter(const TkxDXFConverter* AConverter, const TFRect& Stored) const {
  TFRect r = Stored;
  // The stored box is in the outline's own axes. Conversion mode 1 gets it unchanged, while other
  // modes and a null converter get it through Matrix; a bad box is returned as it is.
  if ((!AConverter || AConverter->ConversionMode != 1) && HasTransform() && !IsBadRect(r)) TransformRect(r, Matrix);
  return r;
}

TFMatrix TkxCADCurvePolygon::GetIterateMatrix(const TFMatrix& Outer) const {
  return HasTransform() ? MultiplyMatrices(Matrix, Outer) : Outer;
}

bool TkxCADCurvePolygon::PassesClipBox(const TFMatrix& M, const TFRect& Clip) const {
  TFRect b = Box;
  // A bad box on either side fails the test, so an entity without a valid box does not pass.
  if (IsBadRect(b) || IsBadRect(Clip)) return false;
  TransformRect(b, M);
  return CompareFRects(Clip, b) != -1;
}

int32_t TkxCADCurvePolygon::Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc,
                                    const TkxIterateProc& FinishProc) {
  TkxIterateState* st = AConverter ? AConverter->IterateState : nullptr;
  if (!st || !HasTransform()) return TkxCADGradientPolygon::Iterate(AConverter, Proc, FinishProc);
  struct Restore {
    TkxIterateState* S;
    TkxIterateState Saved;
    ~Restore() { *S = Saved; }
  } restore{st, *st};
  // The own matrix goes in front of the outer one, so points pass through it first. The guard
  // above writes the whole saved state back on every exit, exceptions included, so siblings do not
  // inherit this transform.
  st->Matrix = MultiplyMatrices(Matrix, st->Matrix);
  // The scale factors of the old matrix no longer hold.
  st->XScale = st->YScale = st->Rotation = 0;
  st->IsRotated = IsRotatedMatrix(st->Matrix) ? 1 : 0;
  return TkxCADGradientPolygon::Iterate(AConverter, Proc, FinishProc);
}

bool TkxCADCurvePolygon::PassesIterateFilter(TkxDXFConverter* AConverter) const {
  // Clipping applies only in conversion mode 1 with ClipByBox set; otherwise the entity passes
  // untested.
  if (!AConverter || AConverter->ConversionMode != 1 || !AConverter->ClipByBox) return true;
  const TkxIterateState* st = AConverter->IterateState;
  return PassesClipBox(st ? st->Matrix : IdentityMatrix, AConverter->ClipBox);
}

Tkx2DBoundaryList* TkxCADCurvePolygon::AddBoundary(int32_t Flags) {
  auto* p = new Tkx2DBoundaryList(Flags);
  Boundaries.push_back(p);
  return p;
}

Tkx2DBoundaryList* TkxCADCurvePolygon::GetLastBoundary() const {
  return Boundaries.empty() ? nullptr : kx_cast<Tkx2DBoundaryList>(Boundaries.back());
}

void TkxCADCurvePolygon::BuildBoundaries(TkxDXFConverter* AConverter) {
  ClearPolygons();
  // The slot is taken by reference because a plain curve list is replaced in place by a boundary
  // list, which the second loop relies on for its static_cast.
  for (TkxObject*& o : Boundaries) {
    if (!o) continue;
    Tkx2DBoundaryList* path = kx_cast<Tkx2DBoundaryList>(o);
    if (!path) {
      if (auto* c = kx_cast<Tkx2DCurveList>(o)) {
        path = new Tkx2DBoundaryList(0);
        path->Assign(c->Curves);
      }
      delete o;
      o = path;
      if (!path) continue;
    }
    auto& cs = path->Curves;
    // Null edges must go before sampling and ordering, which dereference every entry.
    cs.erase(std::remove(cs.begin(), cs.end(), nullptr), cs.end());
    for (Tkx2DCurve* c : cs) c->BuildPoints();
  }
  // Paths split off while ordering are inserted right after their path and
  // are walked in turn.
  for (std::size_t i = 0; i < Boundaries.size() && Boundaries[i]; ++i) {
    // Held as a pointer to the list, not a reference to the slot: orderPath may insert into
    // Boundaries and move the slots, but the list itself stays put.
    auto* path = static_cast<Tkx2DBoundaryList*>(Boundaries[i]);
    if (path->GetCount() == 0) continue;
    const int32_t f = path->Flags;
    // Bit 128 skips a path outright. Otherwise a low byte above 31 skips it under solid fill
    // unless bit 4 is set: 32 is skipped, 36 is kept.
    if ((f & 128) || ((f & 0xFF) > 31 && !(f & 4) && GetSolidFill())) continue;
    TF2DPointList* out = AddPolygon();
    orderPath(i);
    emitPath(*path, *out);
  }
}

namespace {

// The edge after From with an end nearest P and closer than the join
// distance; the first in list order wins ties.
bool kxhatchNearestEdge(const std::vector<Tkx2DCurve*>& C, std::size_t From, const TF2DPoint& P, std::size_t& Best,
                        bool& StartNearer) {
  double best = std::numeric_limits<double>::infinity();
  bool found = false;
  for (std::size_t j = From; j < C.size(); ++j) {
    // Distances are squared, as is the join limit, so no root is needed. Both ends are tried
    // because an edge may be stored against the direction of the chain.
    const double ds = kxhatchDist2(P, C[j]->GetStartPoint()), de = kxhatchDist2(P, C[j]->GetEndPoint());
    const double d = std::min(ds, de);
    if (d < kxhatchJoin2 && d < best) {
      best = d;
      Best = j;
      StartNearer = ds <= de;
      found = true;
      // Nothing later can be nearer than an exact join.
      if (d == 0) break;
    }
  }
  return found;
}

}  // namespace

// Keeps edges 0..q as one connected chain and looks for the next among the rest. With A
// (0,0)-(1,0), B (5,5)-(6,5), C (1,1)-(1,0), the chain end (1,0) meets the end of C, which is
// swapped to index 1 and leaves (1,1) as the new end. B meets neither that nor the front (0,0), so
// it moves to a new path. Edges are only reordered here; emitPath settles their direction.
void TkxCADCurvePolygon::orderPath(std::size_t PathIndex) {
  auto* path = static_cast<Tkx2DBoundaryList*>(Boundaries[PathIndex]);
  auto& c = path->Curves;
  const std::size_t n = c.size();
  if (n < 2) return;
  TF2DPoint chainEnd = c[0]->GetEndPoint();
  for (std::size_t q = 0; q + 1 < n; ++q) {
    std::size_t j = 0;
    bool startNearer = false;
    if (kxhatchNearestEdge(c, q + 1, chainEnd, j, startNearer)) {
      std::swap(c[q + 1], c[j]);
      chainEnd = startNearer ? c[q + 1]->GetEndPoint() : c[q + 1]->GetStartPoint();
      continue;
    }
    // The chain's end finds no edge: grow it at the front.
    TF2DPoint front = c[0]->GetStartPoint();
    while (q + 1 < n && kxhatchNearestEdge(c, q + 1, front, j, startNearer)) {
      Tkx2DCurve* e = c[j];
      // Erasing and inserting shifts the chain by one without disturbing its order, which a swap
      // would do; q then grows to cover the added edge.
      c.erase(c.begin() + std::ptrdiff_t(j));
      c.insert(c.begin(), e);
      ++q;
      front = startNearer ? e->GetEndPoint() : e->GetStartPoint();
    }
    if (q + 1 < n) {
      auto* rest = new Tkx2DBoundaryList(path->Flags);
      rest->Curves.assign(c.begin() + std::ptrdiff_t(q + 1), c.end());
      c.resize(q + 1);
      // The remainder inherits the flags, so the walk in BuildBoundaries applies the same skip
      // test when it reaches it next.
      Boundaries.insert(Boundaries.begin() + std::ptrdiff_t(PathIndex + 1), rest);
    }
    return;
  }
}

void TkxCADCurvePolygon::emitPath(Tkx2DBoundaryList& Path, TF2DPointList& Out) {
  auto& c = Path.Curves;
  TF2DPoint last{0, 0};
  for (std::size_t k = 0; k < c.size(); ++k) {
    Tkx2DCurve* e = c[k];
    bool forward = true;
    if (k == 0) {
      // The first edge runs forward, unless only its start meets the next
      // edge (an edge put in front of the chain by its end).
      if (c.size() > 1) {
        const TF2DPoint s1 = c[1]->GetStartPoint(), e1 = c[1]->GetEndPoint();
        const TF2DPoint s0 = e->GetStartPoint(), e0 = e->GetEndPoint();
        const double endJoin = std::min(kxhatchDist2(e0, s1), kxhatchDist2(e0, e1));
        const double startJoin = std::min(kxhatchDist2(s0, s1), kxhatchDist2(s0, e1));
        // For (1,0)-(0,0) followed by (1,0)-(2,0), only the start joins, so the edge is read
        // backwards and the output runs (0,0), (1,0), (2,0).
        forward = !(endJoin >= kxhatchJoin2 && startJoin < kxhatchJoin2);
      }
    } else {
      // Later edges start from whichever end is nearer the last point reached; a tie reads
      // backwards.
      forward = kxhatchDist2(last, e->GetEndPoint()) > kxhatchDist2(last, e->GetStartPoint());
    }
    const int32_t n = e->GetPointCount();
    for (int32_t i = 0; i < n; ++i) {
      const TF2DPoint p = e->GetPoint(forward ? i : n - 1 - i);
      // Drops the repeated point where edges meet. The 1e-9 tolerance is far below the join
      // distance, so a joined gap of 0.003 keeps both points.
      if (Out.GetCount() == 0 || std::fabs(p.X - Out.GetLast().X) > 1e-9 || std::fabs(p.Y - Out.GetLast().Y) > 1e-9)
        Out.Add(p);
      last = p;
    }
    // The stored edge is turned to match the chain, and its sampled points are released once they
    // are in Out.
    if (!forward) e->Reverse(false);
    e->ClearPoints();
  }
}

// ---- hatch ----

TkxCADHatch::~TkxCADHatch() = default;

std::unique_ptr<TkxListAutoDeleted> TkxCADHatch::CreatePropertyList() const {
  auto l = TkxCADCurvePolygon::CreatePropertyList();
  l->Add(std::make_unique<TkxAngle>(PatternAngle));
  l->Add(std::make_unique<TkxPatternScale>(PatternScale));
  return l;
}

bool TkxCADHatch::ApplyProperty(TkxObject& Prop) {
  if (auto* n = kx_cast<TkxName>(&Prop)) {
    PatternName = n->Value;
    return true;
  }
  if (auto* a = kx_cast<TkxAngle>(&Prop)) {
    // Going through the setter turns the existing pattern lines too; writing the field alone would
    // leave them at the old angle.
    SetPatternAngle(a->Value);
    return true;
  }
  if (auto* s = kx_cast<TkxPatternScale>(&Prop)) {
    SetPatternScale(s->Value);
    return true;
  }
  return TkxCADCurvePolygon::ApplyProperty(Prop);
}

void TkxCADHatch::AssignEntity(const TkxDXFEntity* Source) {
  TkxCADCurvePolygon::AssignEntity(Source);
  auto* s = kx_cast<TkxCADHatch>(Source);
  if (!s || s == this) return;
  SetLineType(s->GetOwnLineType());
  PatternLines.clear();
  PatternLines.reserve(s->PatternLines.size());
  for (const auto& l : s->PatternLines)
    if (l) PatternLines.push_back(l->Clone());
  PatternName = s->PatternName;
  HatchFlags = s->HatchFlags;
  PatternAngle = s->PatternAngle;
  PatternScale = s->PatternScale;
  // Generated lines are not copied, so BuildPatternLines has to run again for the new definitions.
  PatternOutput.Clear(true);
}

// Angle, base point and offset turn together about the origin, which keeps the spacing between
// lines. Changes up to 1e-6 are ignored and reported as false.
bool TkxCADHatch::RotatePattern(double Delta) {
  if (std::fabs(Delta) <= 1e-6) return false;
  for (auto& l : PatternLines) {
    l->Angle += Delta;
    l->BasePoint = RotateFPointXY(l->BasePoint, Delta);
    l->Offset = RotateFPointXY(l->Offset, Delta);
  }
  return true;
}

bool TkxCADHatch::ScalePattern(double Factor) {
  if (std::fabs(Factor - 1) <= 1e-6) return false;
  for (auto& l : PatternLines) {
    l->BasePoint = {l->BasePoint.X * Factor, l->BasePoint.Y * Factor, 0};
    l->Offset = {l->Offset.X * Factor, l->Offset.Y * Factor, 0};
    // Dash lengths scale with the spacing; angles need no change.
    if (l->HasDashes && l->Dashes)
      for (int32_t i = 0; i < l->Dashes->GetCount(); ++i) l->Dashes->SetItem(i, l->Dashes->GetItem(i) * Factor);
  }
  return true;
}

std::string TkxCADHatch::GetPatternName() const {
  return PatternName.empty() ? TkxCADCurvePolygon::GetPatternName() : PatternName;
}

void TkxCADHatch::BuildPatternLines() {
  // A pattern built again keeps the room of the previous one.
  PatternOutput.Clear(false);
  if (GetHatchStyle() != hsPattern) return;
  std::vector<const TF2DPointList*> loops;
  loops.reserve(Polygons.size());
  // The loops only borrow the polygons, which must stay unchanged until generation ends.
  for (const auto& p : Polygons) loops.push_back(p.get());
  try {
    GenerateHatchPattern(PatternLines, loops, Box, PatternOutput);
  } catch (const EkxLimitMemoryUsesException&) {
    // Far too fine for its area: the hatch shows no pattern lines.
    PatternOutput.Clear(true);
  }
}

void TkxCADHatch::SetHatchStyle(uint8_t K) {
  if (K == GetHatchStyle()) return;
  SetHatchStyleRaw(K);
  // Switching to hsPattern keeps the current lines, so a default pattern becomes the starting
  // point for an edited one; other styles replace them.
  SetDefaultPattern(K, ZeroFPoint);
}

void TkxCADHatch::SetPatternAngle(double A) {
  if (GetHatchStyle() != hsPattern) SetHatchStyle(hsPattern);
  // Lines already stand at the recorded angle, so only the difference is applied: going from 30 to
  // 45 turns them by 15.
  RotatePattern(A - PatternAngle);
  PatternAngle = A;
}

void TkxCADHatch::SetPatternScale(double S) {
  if (S < 1e-6) return;
  if (GetHatchStyle() != hsPattern) SetHatchStyle(hsPattern);
  // The factor is relative to the recorded scale: going from 2 to 3 multiplies by 1.5. A recorded
  // scale near zero cannot be divided by, so S itself is used.
  ScalePattern(PatternScale <= 1e-6 ? S : S / PatternScale);
  PatternScale = S;
}

TkxHatchPatternLine* TkxCADHatch::AddPatternLine(const TFPoint& Base, double A, double Angle) {
  auto l = std::make_unique<TkxHatchPatternLine>();
  l->Angle = Angle;
  l->BasePoint = Base;
  l->Offset = {1, A, 0};
  PatternLines.push_back(std::move(l));
  // The pointer is borrowed and survives growth of the vector, since each line is allocated
  // separately.
  return PatternLines.back().get();
}

void TkxCADHatch::SetDefaultPattern(uint8_t K, const TFPoint& Base) {
  if (K == hsPattern) return;
  ClearPatternLines();
  switch (K) {
    case 2: AddPatternLine(Base, 1, 0); break;
    case 3: AddPatternLine(Base, 1, 90); break;
    case 4: AddPatternLine(Base, 1, -45); break;
    // The sign of A follows the slope: offset (1, -1) is square to a line at 45 degrees, as (1, 1)
    // is to one at -45. The opposite sign would run along the line and give no spacing.
    case 5: AddPatternLine(Base, -1, 45); break;
    case 6:
      AddPatternLine(Base, 1, 0);
      AddPatternLine(Base, 1, 90);
      break;
    case 7:
      AddPatternLine(Base, -1, 45);
      AddPatternLine(Base, 1, -45);
      break;
    default: break;
  }
}

// ---- MPOLYGON ----

TkxCADMPolygon::TkxCADMPolygon() {
  Flags = uint8_t(Flags | 1);
  FillColor = Color;
}

TkxCADMPolygon::~TkxCADMPolygon() = default;

void TkxCADMPolygon::AssignEntity(const TkxDXFEntity* Source) {
  TkxCADHatch::AssignEntity(Source);
  auto* s = kx_cast<TkxCADMPolygon>(Source);
  // A source that is a hatch but not an MPOLYGON leaves the offset and fill colour as they were.
  if (!s || s == this) return;
  Offset = s->Offset;
  FillColor = s->FillColor;
}

void TkxCADMPolygon::UpdateMatrix() {
  TkxCADCurvePolygon::UpdateMatrix();
  // The base call rebuilds Matrix from scratch, so repeated updates do not add the offset up. As
  // the left factor it shifts the outline before elevation and extrusion.
  Matrix = MultiplyMatrices(MakeTranslateMatrixXYZ(Offset.X, Offset.Y, 0), Matrix);
}

}  // namespace kv::cad
