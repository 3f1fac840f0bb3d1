/*
 * Turns circles, arcs and ellipses into point lists and exposes their measures as editable
 * properties. Loaded in the circle does the flattening for all three: it asks the virtual
 * GetArcParams for radii, rotation and angles, then samples the curve evenly. The arc and the
 * ellipse prepare their state and pass control up to it. Setters and ApplyProperty change only the
 * stored values, so the points follow at the next Loaded. Points are sampled in the entity's own
 * plane, and BuildPoints maps them to world coordinates.
 */
#include "cad/entities/kinds/kxcircles.h"

#include <cmath>

#include "cad/entities/base/kxarcs.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {

KX_CLASS_DEF(TkxDXFCircle, TkxCADBasePolyline)
KX_CLASS_DEF(TkxDXFArc, TkxDXFCircle)
KX_CLASS_DEF(TkxDXFEllipse, TkxDXFArc)

void TkxDXFCircle::GetArcParams(double& RX, double& RY, double& C, double& S, double& End, double& Start) const {
  RX = RY = Radius;
  C = 1;
  S = 0;
  End = 360;
  Start = 0;
}

void TkxDXFCircle::AssignEntity(const TkxDXFEntity* Source) {
  TkxCADBasePolyline::AssignEntity(Source);
  if (auto* s = dynamic_cast<const TkxDXFCircle*>(Source)) Radius = s->Radius;
}

void TkxDXFCircle::Loaded(TkxDXFConverter* AConverter) {
  Points.Clear();
  SetClosed(true);
  setFlag(pfContinuous, true);
  // The call is virtual, so an arc or ellipse supplies its own values here. Angles arrive in
  // degrees and are converted to radians for the sampling.
  double rx, ry, c, s, end, start;
  GetArcParams(rx, ry, c, s, end, start);
  start = start * M_PI / 180;
  end = end * M_PI / 180;
  int32_t n = AConverter ? AConverter->NumberOfPartsInCircle : 0;
  // Without a converter, or with a count of zero or less, the entity's own count is used, because
  // n divides the sweep below.
  if (n <= 0) n = GetCirclePartsCount();
  // Room for every point at once: grown one point at a time, the list
  // would be moved again and again.
  if (Points.GetCapacity() < n + 1) Points.SetCapacity(n + 1);
  // n segments need n + 1 points, both ends included; on a full circle the last point falls on the
  // first. The count is per curve, not per 360 degrees: a 90 degree arc with n = 6 gets a point
  // every 15 degrees.
  for (int32_t k = 0; k <= n; ++k) {
    const double t = start + k * (end - start) / n;
    const double ct = std::cos(t), st = std::sin(t);
    Points.Add({rx * ct * c - ry * st * s + Point.X, rx * ct * s + ry * st * c + Point.Y, Point.Z});
  }
  TkxCADBasePolyline::Loaded(AConverter);
}

void TkxDXFCircle::BuildPoints() {
  // The points are made by Loaded; only dashes and the OCS mapping here.
  ApplyLineTypeDashes(nullptr);
  // Mapping comes after the dashes, which are therefore worked out on points in the entity's own
  // plane.
  MapPointsToWCS();
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFCircle::CreatePropertyList() const {
  auto l = TkxCADBasePolyline::CreatePropertyList();
  l->Add(std::make_unique<TkxRadius>(Radius));
  l->Add(std::make_unique<TkxCircleLength>(2 * M_PI * Radius));
  l->Add(std::make_unique<TkxArea>(M_PI * Radius * Radius));
  return l;
}

bool TkxDXFCircle::ApplyProperty(TkxObject& Prop) {
  if (auto* r = kx_cast<TkxRadius>(&Prop)) {
    // A radius that SetRadius ignores still counts as handled. Length and area are not taken here;
    // they go on to the base class.
    SetRadius(r->Value);
    return true;
  }
  return TkxCADBasePolyline::ApplyProperty(Prop);
}

// ---- arc ----

TFPoint TkxDXFArc::GetPointAtAngle(double Degrees) const {
  const double a = Degrees * M_PI / 180;
  TFPoint p{Point.X + Radius * std::cos(a), Point.Y + Radius * std::sin(a), Point.Z};
  if (HasExtrusion()) PointOCSToWCS(p, GetExtrusion());
  return p;
}
TFPoint TkxDXFArc::GetStartPoint() const { return GetPointAtAngle(StartAngle); }
TFPoint TkxDXFArc::GetEndPoint() const { return GetPointAtAngle(EndAngle); }

void TkxDXFArc::GetArcParams(double& RX, double& RY, double& C, double& S, double& End, double& Start) const {
  TkxDXFCircle::GetArcParams(RX, RY, C, S, End, Start);
  Start = StartAngle;
  End = EndAngle;
  // Brings the end past the start so that sampling runs forward. From 350 to 10 the start becomes
  // -10, a sweep of 20. From 100 to 50 the start stays, since 100 / 360 rounds to 0, and the end
  // becomes 410, a sweep of 310.
  if (End < Start) {
    Start -= 360 * std::nearbyint(Start / 360);
    if (End < Start) End += 360;
  }
}

// Distance from the middle of the chord to the middle of the arc. With radius 5 from 0 to 180
// degrees the chord's middle is the centre and the result is 5. From 350 to 10 the start counts as
// -10, so the middle angle is 0 and not 180.
double TkxDXFArc::GetArcHeight() const {
  double start = StartAngle, end = EndAngle;
  if (start > end) start -= 360 * std::nearbyint(start / 360);
  const double e2 = end < start ? end + 360 : end;
  double mid = (start + e2) / 2;
  if (mid > 360) mid -= 360;
  const TFPoint c = Point;
  const TFPoint s = GetPointOnCircle(c, Radius, StartAngle);
  const TFPoint e = GetPointOnCircle(c, Radius, EndAngle);
  const TFPoint m = GetPointOnCircle(c, Radius, mid);
  const TFPoint half{(s.X + e.X) / 2, (s.Y + e.Y) / 2, (s.Z + e.Z) / 2};
  return std::sqrt(DistanceFPointSqr(half, m));
}

double TkxDXFArc::GetArcLength() const {
  double sweep = EndAngle - StartAngle;
  if (sweep < 0) sweep += 360;
  return sweep * Radius * M_PI / 180;
}

bool TkxDXFArc::GetClosed() const { return std::fabs(std::fmod(std::fabs(EndAngle - StartAngle), 360.0)) < 1e-9; }

void TkxDXFArc::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFCircle::AssignEntity(Source);
  if (auto* s = dynamic_cast<const TkxDXFArc*>(Source)) {
    StartAngle = s->StartAngle;
    EndAngle = s->EndAngle;
  }
}

void TkxDXFArc::Loaded(TkxDXFConverter* AConverter) {
  SetClosed(false);
  TkxDXFCircle::Loaded(AConverter);
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFArc::CreatePropertyList() const {
  // Starts from the polyline's list and not the circle's, which would add the circumference. The
  // type check keeps these entries out of an ellipse's list, because the ellipse calls this method
  // too.
  auto l = TkxCADBasePolyline::CreatePropertyList();
  if (GetEntType() == ceArc) {
    l->Add(std::make_unique<TkxRadius>(Radius));
    l->Add(std::make_unique<TkxArea>(M_PI * Radius * Radius));
    l->Add(std::make_unique<TkxHeight>(GetArcHeight()));
    l->Add(std::make_unique<TkxEndAngle>(EndAngle));
    l->Add(std::make_unique<TkxStartAngle>(StartAngle));
    l->Add(std::make_unique<TkxLength>(GetArcLength()));
  }
  return l;
}

bool TkxDXFArc::ApplyProperty(TkxObject& Prop) {
  if (auto* a = kx_cast<TkxEndAngle>(&Prop)) {
    EndAngle = a->Value;
    return true;
  }
  if (auto* a = kx_cast<TkxStartAngle>(&Prop)) {
    StartAngle = a->Value;
    return true;
  }
  return TkxDXFCircle::ApplyProperty(Prop);
}

// ---- ellipse ----

void TkxDXFEllipse::GetArcParams(double& RX, double& RY, double& C, double& S, double& End, double& Start) const {
  TkxDXFArc::GetArcParams(RX, RY, C, S, End, Start);
  // Limits the sweep to one turn: from 30 to 400 the end becomes 390.
  if (StartAngle < EndAngle && EndAngle >= 360) {
    Start = StartAngle;
    End = std::min(EndAngle, Start + 360);
  }
  RY = RX * Ratio;
  // A vanishing major axis gets a fixed direction, which avoids dividing by zero. Otherwise an
  // axis of (3, 4) has radius 5 and gives cosine 0.6 and sine 0.8; a ratio of 0.5 makes RY 2.5.
  if (Radius <= 1e-10) {
    C = 0;
    S = 1;
  } else {
    C = MajorAxis.X / Radius;
    S = MajorAxis.Y / Radius;
  }
}

std::unique_ptr<TkxListAutoDeleted> TkxDXFEllipse::CreatePropertyList() const {
  auto l = TkxDXFArc::CreatePropertyList();
  l->Add(std::make_unique<TkxRadPt>(MajorAxis));
  l->Add(std::make_unique<TkxRatio>(Ratio));
  return l;
}

bool TkxDXFEllipse::ApplyProperty(TkxObject& Prop) {
  if (auto* r = kx_cast<TkxRatio>(&Prop)) {
    Ratio = r->Value;
    return true;
  }
  if (auto* p = kx_cast<TkxRadPt>(&Prop)) {
    p->MergeInto(MajorAxis, MajorAxis);
    return true;
  }
  return TkxDXFArc::ApplyProperty(Prop);
}

void TkxDXFEllipse::AssignEntity(const TkxDXFEntity* Source) {
  TkxDXFArc::AssignEntity(Source);
  if (auto* s = dynamic_cast<const TkxDXFEllipse*>(Source)) {
    Rotation = s->Rotation;
    // Travels with the axis, so the copy knows whether its coordinates still have to be mapped.
    InWorldCoordinates = s->InWorldCoordinates;
    MajorAxis = s->MajorAxis;
    Ratio = s->Ratio;
  }
}

void TkxDXFEllipse::Loaded(TkxDXFConverter* AConverter) {
  if (InWorldCoordinates && HasExtrusion()) {
    // Cleared so that loading again does not map the centre and axis a second time.
    InWorldCoordinates = false;
    PointWCSToOCS(Point, GetExtrusion());
    PointWCSToOCS(MajorAxis, GetExtrusion());
  }
  // Radius and rotation come from the mapped axis, so this follows the mapping, and it precedes
  // the base Loaded, which samples with this radius.
  Radius = std::sqrt(MajorAxis.X * MajorAxis.X + MajorAxis.Y * MajorAxis.Y);
  Rotation = std::atan2(MajorAxis.Y, MajorAxis.X);
  TkxDXFArc::Loaded(AConverter);
}

}  // namespace kv::cad
