/*
 * Implements polyline vertices, the base for entities placed by one point, and the point entity
 * with its display figure. A vertex carries its own data and an optional face record, and
 * exchanges values with property lists. A point gets its figure in Loaded from the drawing's point
 * mode and size; GetBox and EnumPoints then answer from the figure's box, or from the bare point
 * and its thickness when there is no figure. Position, extrusion and thickness must therefore be
 * set before Loaded runs, and a later change needs another load.
 */
#include "cad/entities/kinds/kxvertex.h"

#include <cmath>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFVertex, TkxDXFEntity)
KX_CLASS_DEF(TkxDXFCustomVertex, TkxDXFPenLine)
KX_CLASS_DEF(TkxDXFPoint, TkxDXFCustomVertex)

TkxDXFVertex::~TkxDXFVertex() = default;

// The record is made on first write, so setting one index gives the other three the value 0 and
// makes HasFaceRecord true. Reading an index of a vertex without a record gives 0 and makes none.
std::array<int32_t, 4>& TkxDXFVertex::EnsureFaceRecord() {
  if (!Face) Face = std::make_unique<std::array<int32_t, 4>>(std::array<int32_t, 4>{0, 0, 0, 0});
  return *Face;
}

void TkxDXFVertex::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFEntity::AssignEntity(Source);
  auto* s = dynamic_cast<const TkxDXFVertex*>(Source);
  if (!s) return;
  Point = s->Point;
  // The copy gets a record of its own, and loses an old one when the source has none.
  if (s->Face)
    Face = std::make_unique<std::array<int32_t, 4>>(*s->Face);
  else
    Face.reset();
  Bulge = s->Bulge;
  EndWidth = s->EndWidth;
  Flags = s->Flags;
  StartWidth = s->StartWidth;
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFVertex::CreatePropertyList() const {
  auto l = TkxDXFEntity::CreatePropertyList();
  l->Add(std::make_unique<TkxHandle>(Handle));
  l->Add(std::make_unique<TkxBasePoint>(Point));
  l->Add(std::make_unique<TkxBulge>(Bulge));
  l->Add(std::make_unique<TkxStartWidth>(StartWidth));
  l->Add(std::make_unique<TkxEndWidth>(EndWidth));
  return l;
}

bool TkxDXFVertex::ApplyProperty(TkxObject& Prop) {
  if (auto* p = kx_cast<TkxBasePoint>(&Prop)) {
    p->MergeInto(Point, Point);
    return true;
  }
  if (auto* b = kx_cast<TkxBulge>(&Prop)) {
    Bulge = b->Value;
    return true;
  }
  if (auto* w = kx_cast<TkxStartWidth>(&Prop)) {
    StartWidth = w->Value;
    return true;
  }
  if (auto* w = kx_cast<TkxEndWidth>(&Prop)) {
    EndWidth = w->Value;
    return true;
  }
  // Properties not taken above, the handle among them, are left to the base class.
  return TkxDXFEntity::ApplyProperty(Prop);
}

void TkxDXFCustomVertex::GetBox(TFRect& Box) const {
  // Goes through the virtual getter, so a kind that keeps its point elsewhere still gets the right
  // box, which has no extent.
  TFPoint p = GetPoint();
  Box = {p.X, p.Y, p.Z, p.X, p.Y, p.Z};
}

void TkxDXFCustomVertex::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFPenLine::AssignEntity(Source);
  if (auto* s = dynamic_cast<const TkxDXFCustomVertex*>(Source)) SetPoint(s->GetPoint());
}

TkxDXFPoint::~TkxDXFPoint() = default;

namespace {
// The thickness runs along the extrusion: with T = 5 the default extrusion adds 5 to Z, while a
// normal of (1, 0, 0) adds 5 to X.
TFPoint raisedByThickness(const TFPoint& P, double T, const TFPoint& N) {
  TFPoint v{0, 0, T};
  if (IsNonDefaultExtrusion(N)) PointOCSToWCS(v, N);
  return {P.X + v.X, P.Y + v.Y, P.Z + v.Z};
}
}  // namespace

void TkxDXFPoint::GetBox(TFRect& Box) const {
  // The figure's box already holds the raised copies, so thickness is not added again.
  if (Figure) {
    Box = Figure->Box;
    return;
  }
  TkxDXFCustomVertex::GetBox(Box);
  ExpandFRect(Box, raisedByThickness(Point, GetThickness(), Extrusion));
}

bool TkxDXFPoint::EnumPoints(bool, const std::function<void(const TFPoint&)>& Proc) const {
  // Two opposite corners are enough to span the figure; the single runs are not listed.
  if (Figure) {
    Proc({Figure->Box.Left, Figure->Box.Top, Figure->Box.Z1});
    Proc({Figure->Box.Right, Figure->Box.Bottom, Figure->Box.Z2});
    return true;
  }
  Proc(Point);
  Proc(raisedByThickness(Point, GetThickness(), Extrusion));
  return true;
}

void TkxDXFPoint::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFCustomVertex::AssignEntity(Source);
  if (auto* s = dynamic_cast<const TkxDXFPoint*>(Source)) {
    Extrusion = s->Extrusion;
    Point = s->Point;
    SetThickness(s->GetThickness());
  }
  // The figure was built for the old position and settings. Until Loaded runs again the point
  // counts as a plain dot.
  Figure.reset();
}

// X and Y are offsets in the plane of the extrusion. Only the offset is turned; Point is added
// afterwards as it stands. Figure must exist, because its box grows with each call.
void TkxDXFPoint::AddShapePoint(double X, double Y, std::vector<TFPoint>& Run) {
  TFPoint p{X, Y, 0};
  if (IsNonDefaultExtrusion(Extrusion)) PointOCSToWCS(p, Extrusion);
  p = {p.X + Point.X, p.Y + Point.Y, p.Z + Point.Z};
  ExpandFRect(Figure->Box, p);
  Run.push_back(p);
}

void TkxDXFCustomVertex::Loaded(TkxDXFConverter* AConverter) {
  // The placement point is not mapped here: the kinds placed by one point
  // (points, inserts, texts) know in which system they store it.
  loadedWithoutOCS(AConverter);
}

void TkxDXFPoint::Loaded(TkxDXFConverter* AConverter) {
  TkxDXFCustomVertex::Loaded(AConverter);
  int32_t mode = 0;
  double size = 0;
  int32_t n = GetCirclePartsCount();
  if (AConverter) {
    mode = AConverter->GetPointDisplayMode() & 0xFF;
    size = AConverter->GetHeadVarStruct().PointSize;
    if (AConverter->NumberOfPartsInCircle > 0) n = AConverter->NumberOfPartsInCircle;
  }
  // Points on this layer stay plain dots whatever the drawing's point mode says.
  if (Layer && Layer->GetName() == "DEFPOINTS") mode = 0;
  if (std::fabs(size) < 1e-6) size = 1;
  // Modes 0 and 1 have no figure; null is what tells GetBox and the callers of GetFigure so.
  if (mode <= 1) {
    Figure.reset();
    return;
  }
  Figure = std::make_unique<TkxPointFigure>();
  std::vector<std::vector<TFPoint>> runs;
  auto run = [&](std::initializer_list<TF2DPoint> offsets) {
    runs.emplace_back();
    for (const auto& o : offsets) AddShapePoint(o.X, o.Y, runs.back());
  };
  // The diagonal arms get the same length as the upright ones: for size 1 the ends lie at 0.707,
  // at distance 1 from the point.
  const double a = size * 0.7071067811865476;
  // The low three bits choose the mark, and 32 and 64 add a circle and a square around it. Mode 34
  // is a plus in a circle, mode 98 a plus with both.
  switch (mode & 7) {
    case 0: run({{0, 0}}); break;
    case 2:
      run({{0, size}, {0, -size}});
      run({{size, 0}, {-size, 0}});
      break;
    case 3:
      run({{a, a}, {-a, -a}});
      run({{a, -a}, {-a, a}});
      break;
    case 4: run({{0, 0}, {0, size / 2}}); break;
    default: break;
  }
  if (mode & 32) {
    runs.emplace_back();
    const double r = size / 2;
    // One point more than the parts closes the open run: n = 4 gives 0, 90, 180, 270 and 360
    // degrees.
    for (int32_t k = 0; k <= n; ++k) {
      const double t = (k == n) ? 2 * M_PI : 2 * M_PI * k / n;
      AddShapePoint(r * std::cos(t), r * std::sin(t), runs.back());
    }
  }
  if (mode & 64) {
    const double h = size / 2;
    run({{-h, h}, {h, h}, {h, -h}, {-h, -h}, {-h, h}});
  }
  if (std::fabs(GetThickness()) > 1e-6) {
    TFPoint v{0, 0, GetThickness()};
    if (IsNonDefaultExtrusion(Extrusion)) PointOCSToWCS(v, Extrusion);
    // The count is fixed before the loop, since the loop appends to the same list and would
    // otherwise raise its own copies without end.
    const size_t present = runs.size();
    for (size_t i = 0; i < present; ++i) {
      std::vector<TFPoint> up;
      for (const auto& p : runs[i]) {
        up.push_back({p.X + v.X, p.Y + v.Y, p.Z + v.Z});
        ExpandFRect(Figure->Box, up.back());
      }
      runs.push_back(std::move(up));
    }
  }
  // The runs are flattened: a plus gives the counts 2, 2 and four points, and with thickness 2, 2,
  // 2, 2 and eight points. A reader has to step through Points by these counts.
  for (auto& r : runs) {
    Figure->RunCounts.push_back(int32_t(r.size()));
    Figure->Points.insert(Figure->Points.end(), r.begin(), r.end());
  }
}

}  // namespace kv::cad
