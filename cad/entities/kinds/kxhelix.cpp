/*
 * Turns the stored values of a helix into a run of fit points and leaves the drawing of the curve
 * to the spline it derives from. Loaded first calls BuildFitPoints, then the spline's own loading,
 * which needs the points in place. The property methods show the helix values instead of the
 * spline data, and a changed value reaches the points at the next BuildFitPoints.
 */
#include "cad/entities/kinds/kxhelix.h"

#include <algorithm>
#include <cmath>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxresolve.h"

namespace kv::cad {

KX_CLASS_DEF(TkxCADHelix, TkxDXFSpline)
KX_CLASS_DEF(TkxDXFSurface, TkxDXFProxy)

namespace kxhelix {

// Takes out and frees every owned item of exactly that class.
void DropPropertiesOf(TkxListAutoDeleted& L, const TkxClass& Class) {
  // Backwards, so that taking an item out does not shift those still to be looked at. The class
  // must match exactly: a property of a derived class stays.
  for (int32_t i = L.GetCount(); i-- > 0;)
    if (TkxObject* o = L.GetItem(i); o && &o->GetClass() == &Class) L.Extract(i);
}

}  // namespace kxhelix

void TkxCADHelix::BuildFitPoints() {
  ControlPoints.Clear();
  FitPoints.Clear();
  Knots.Clear();
  // A count of points per turn times the turns; no turns gives no points
  // (the steps below would divide by zero), and a count beyond what a list
  // can hold is refused rather than looped over.
  const double steps = std::ceil(Turns * kxHelixPointsPerTurn);
  if (!std::isfinite(steps) || steps < 1 || steps > 1e6) return;
  // 2.5 turns give 40 steps and, as the loop includes both ends, 41 points.
  const int32_t n = int32_t(steps);
  const TFPoint base = Point;
  const double dx = StartPoint.X - base.X, dy = StartPoint.Y - base.Y;
  double r = std::sqrt(dx * dx + dy * dy);
  double a = std::atan2(dy, dx);
  double z = StartPoint.Z;
  // The radius runs evenly from the start point's distance to Radius, so unequal values give a
  // conical spiral.
  const double dr = (Radius - r) / n;
  const double dz = Turns * TurnHeight / n;
  double da = Turns * 2 * M_PI / n;
  if (Clockwise) da = -da;
  for (int32_t i = 0; i <= n; ++i) {
    FitPoints.Add({base.X + r * std::cos(a), base.Y + r * std::sin(a), z});
    a += da;
    r += dr;
    z += dz;
  }
}

void TkxCADHelix::Loaded(TkxDXFConverter* AConverter) {
  BuildFitPoints();
  TkxDXFSpline::Loaded(AConverter);
}

void TkxCADHelix::AssignEntity(const TkxDXFEntity* Source) {
  // A source that is no helix still hands over its spline part; the helix values then stay as they
  // were.
  TkxDXFSpline::AssignEntity(Source);
  auto* s = kx_cast<TkxCADHelix>(Source);
  if (!s) return;
  StartPoint = s->StartPoint;
  Radius = s->Radius;
  Turns = s->Turns;
  TurnHeight = s->TurnHeight;
  Clockwise = s->Clockwise;
}

std::unique_ptr<TkxListAutoDeleted> TkxCADHelix::CreatePropertyList() const {
  auto l = TkxDXFSpline::CreatePropertyList();
  for (const TkxClass* c : {&TkxDegree::ClassInfo, &TkxControlPoints::ClassInfo, &TkxFitPoints::ClassInfo,
                            &TkxKnots::ClassInfo, &TkxWeights::ClassInfo, &TkxStartTangentVector::ClassInfo,
                            &TkxEndTangentVector::ClassInfo})
    kxhelix::DropPropertiesOf(*l, *c);
  auto start = std::make_unique<TkxStart>();
  start->SetPoint(StartPoint);
  l->Add(std::move(start));
  l->Add(std::make_unique<TkxRadius>(Radius));
  l->Add(std::make_unique<TkxTurns>(Turns));
  l->Add(std::make_unique<TkxTurnHeight>(TurnHeight));
  l->Add(std::make_unique<TkxClockwise>(Clockwise != 0));
  return l;
}

bool TkxCADHelix::ApplyProperty(TkxObject& Prop) {
  if (TkxDXFSpline::ApplyProperty(Prop)) return true;
  if (auto* p = kx_cast<TkxStart>(&Prop)) {
    p->MergeInto(StartPoint, StartPoint);
    return true;
  }
  if (auto* d = kx_cast<TkxRadius>(&Prop)) {
    Radius = d->Value;
    return true;
  }
  if (auto* d = kx_cast<TkxTurns>(&Prop)) {
    Turns = d->Value;
    return true;
  }
  if (auto* d = kx_cast<TkxTurnHeight>(&Prop)) {
    TurnHeight = d->Value;
    return true;
  }
  if (auto* b = kx_cast<TkxClockwise>(&Prop)) {
    Clockwise = b->Value ? 1 : 0;
    return true;
  }
  return false;
}


}  // namespace kv::cad
