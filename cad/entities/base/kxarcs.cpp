/*
 * Computes points on circles and ellipses and recovers centres, radii, angles and axes from points
 * that define a curve. The bulge functions build on the direction angles of kxgeometry and on
 * NormalizeArcAngles, the ellipse functions on a major axis vector relative to the centre plus a
 * length ratio. Angles are degrees in most parameters, but RotateFPointAroundCenter takes radians.
 * Functions returning bool write their outputs only once the input has passed the degeneracy
 * tests.
 */
#include "cad/entities/base/kxarcs.h"

#include <cmath>

#include "cad/entities/base/kxangles.h"

namespace kv::cad {

using ld = long double;

TFPoint RotateFPointXY(const TFPoint& P, double Angle) {
  const ld a = Angle * DegToRad;
  const ld c = std::cos(a), s = std::sin(a);
  return {double(P.X * c - P.Y * s), double(P.X * s + P.Y * c), P.Z};
}

TFPoint RotateFPointAroundCenter(const TFPoint& P, const TFPoint& C, bool Absolute, double Angle) {
  const ld q = DistanceFPoint2DSqr(P, C);
  // The limit applies to the squared distance; a point practically on the centre has no direction
  // to turn from and stays put.
  if (q <= 1e-9) return P;
  ld richtung = Angle;
  if (!Absolute) richtung += GetAngleOfVector(C, P, 1, 1e-9, 1, 1);
  const ld r = std::sqrt(q);
  return {double(C.X + r * std::cos(richtung)), double(C.Y + r * std::sin(richtung)), P.Z};
}

TFPoint GetPointOnCircle(const TFPoint& C, double R, double Angle) {
  const ld a = Angle * DegToRad;
  return {double(C.X + R * std::cos(a)), double(C.Y + R * std::sin(a)), C.Z};
}

TPoint GetTPointOnCircle(const TPoint& C, double R, double Angle) {
  const ld a = Angle * DegToRad;
  auto ganz = [](ld v) -> int32_t {
    // The negated comparison also catches NaN, so a value that does not fit never reaches the
    // integer conversion; it is clamped to the limit of its sign.
    if (!(std::fabs(v) < 2147483647.0L)) return v < 0 ? -2147483647 : 2147483647;
    return int32_t(std::nearbyint(v));
  };
  return {ganz(C.X + R * std::cos(a)), ganz(C.Y + R * std::sin(a))};
}

TFPoint GetPointOnEllipse(const TFPoint& C, double R1, double R2, double Cos, double Sin, double T) {
  const ld t = T * DegToRad;
  // a lies along the major axis and b across it; the return line turns this pair into the drawing
  // by the axis direction.
  const ld a = R1 * std::cos(t), b = R2 * std::sin(t);
  return {double(C.X + a * Cos - b * Sin), double(C.Y + a * Sin + b * Cos), C.Z};
}

double GetEllipseParamAngle(const TFPoint& C, const TFPoint& Major, const TFPoint& P, bool Relative, double Ratio) {
  const ld l2 = (ld)Major.X * Major.X + (ld)Major.Y * Major.Y;
  if (l2 <= 1e-9 || IsZeroEps(Ratio, 0)) return 90;
  ld x = P.X, y = P.Y;
  if (Relative) {
    x -= C.X;
    y -= C.Y;
  }
  const ld l = std::sqrt(l2);
  const ld ux = Major.X / l, uy = Major.Y / l;
  // Both coordinates are measured along the ellipse's own axes and divided by the semi-axis
  // lengths, which turns the ellipse into a circle of radius 1024. GetAngleXY has an absolute
  // limit for a vertical direction, so the result must not depend on the size of the ellipse. With
  // Major (10, 0), Ratio 0.5 and P (0, 5), the pair is (0, 1024) and the angle 90.
  const ld lx = (ux * x + uy * y) * 1024 / l;
  const ld ly = (ux * y - uy * x) * 1024 / (Ratio * l);
  return GetAngleXY(double(lx), double(ly));
}

TFPoint GetUnitVector(const TFPoint& P1, const TFPoint& P2) {
  const ld dx = (ld)P2.X - P1.X, dy = (ld)P2.Y - P1.Y, dz = (ld)P2.Z - P1.Z;
  const ld q = dx * dx + dy * dy + dz * dz;
  if (!(q > 0)) return ZeroFPoint;
  const ld l = std::sqrt(q);
  return {double(dx / l), double(dy / l), double(dz / l)};
}

TFPoint GetBulgeCenter(const TFPoint& P1, const TFPoint& P2, double B) {
  const TFPoint m = MidPoint2D(P1, P2);
  if (B == 0) return {m.X, m.Y, P1.Z};
  // u is the centre's offset from the midpoint in half chords, square to the chord. From (0, 0) to
  // (2, 0), bulge 1 gives u = 0 and a half circle about (1, 0); bulge 0.5 gives u = 0.75 and the
  // centre (1, 0.75).
  const ld u = (1 - (ld)B * B) / (2 * (ld)B);
  return {double(m.X + u * (P1.Y - m.Y)), double(m.Y - u * (P1.X - m.X)), P1.Z};
}

void GetBulgeArc(const TFPoint& P1, const TFPoint& P2, double B, bool Normalize, TkxArc& Arc) {
  const TFPoint m = MidPoint2D(P1, P2);
  if (B == 0) {
    Arc = {{m.X, m.Y, P1.Z}, 0, 0, 0};
    return;
  }
  const ld hx = (ld)P1.X - m.X, hy = (ld)P1.Y - m.Y;
  // This is the top of the arc, B half chords away from the midpoint; its distance from the centre
  // is the radius. For (0, 0) to (2, 0) with bulge 0.5 it is (1, -0.5), 1.25 from the centre (1,
  // 0.75).
  const ld qx = m.X - B * hy, qy = m.Y + B * hx;
  const ld u = (1 - (ld)B * B) / (2 * (ld)B);
  const TFPoint c{double(m.X + u * hy), double(m.Y - u * hx), P1.Z};
  const ld rx = qx - c.X, ry = qy - c.Y;
  ld s = GetAngleOfVector(c, P1, 1, 0, 1, 1);
  ld e = GetAngleOfVector(c, P2, 1, 0, 1, 1);
  // The angle the arc starts from in its counter-clockwise sense must be the smaller one, so it
  // drops a full turn when the arc crosses 0. Without Normalize the start can therefore stay
  // negative.
  if (B > 0 && s > e) s -= 2 * (ld)Pi;
  if (B < 0 && s < e) e -= 2 * (ld)Pi;
  double start = double(e * RadToDeg), ende = double(s * RadToDeg);
  if (start > ende) std::swap(start, ende);
  if (Normalize) NormalizeArcAngles(start, ende);
  Arc = {c, double(std::sqrt(rx * rx + ry * ry)), start, ende};
}

bool GetCircleBy3Points(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2, double& R, TFPoint& C) {
  const ld ax = (ld)P1.X - P0.X, ay = (ld)P1.Y - P0.Y;
  const ld dx = (ld)P2.X - P0.X, dy = (ld)P2.Y - P0.Y;
  // The centre solves two linear equations, one for equal distance to P0 and P1 and one for P0 and
  // P2; den is their determinant and vanishes for collinear points. For (0, 0), (2, 0) and (0, 2),
  // den is 8, t and v are 4, and the centre is (1, 1).
  const ld den = 2 * (((ld)P2.Y - P1.Y) * ax - ((ld)P2.X - P1.X) * ay);
  if (IsNearZero(double(den))) return false;
  const ld t = ax * ((ld)P1.X + P0.X) + ay * ((ld)P1.Y + P0.Y);
  const ld v = dx * ((ld)P2.X + P0.X) + dy * ((ld)P2.Y + P0.Y);
  C = {double((t * dy - v * ay) / den), double((v * ax - t * dx) / den), P0.Z};
  R = DistanceFPoint(P0, C, 1e-9);
  return true;
}

bool GetEllipseAxes(const TFPoint& C, const TFPoint& P1, const TFPoint& P2, TFPoint& Major, double& Ratio) {
  const double d1 = DistanceFPoint(C, P1, 1e-9), d2 = DistanceFPoint(C, P2, 1e-9);
  if (d1 <= 1e-9 || d2 <= 1e-9) return false;
  // The longer radius becomes the major axis, which keeps Ratio at 1 or below: radii 3 and 5 give
  // Major (0, 5, 0) and 0.6.
  if (d1 > d2) {
    Ratio = d2 / d1;
    Major = SubtractFPoints(P1, C);
  } else {
    Ratio = d1 / d2;
    Major = SubtractFPoints(P2, C);
  }
  return true;
}

bool GetEllipseAxesByRadii(double RX, double RY, TFPoint& Major, double& Ratio) {
  return GetEllipseAxes(ZeroFPoint, {RX, 0, 0}, {0, RY, 0}, Major, Ratio);
}

bool ConjugateDiametersToAxes(const TFPoint& C, const TFPoint& P1, const TFPoint& P2, TFPoint& AxisX,
                              TFPoint& AxisY) {
  auto nahNull = [](ld x) { return IsNearZero(double(x)); };
  const ld ux = (ld)P1.X - C.X, uy = (ld)P1.Y - C.Y;
  const ld vx = (ld)P2.X - C.X, vy = (ld)P2.Y - C.Y;
  // This follows Rytz's construction: the first radius is turned by 90 degrees, and (mx, my) is
  // the midpoint between its end and the end of the second radius.
  const ld mx = (vx + uy) / 2, my = (vy - ux) / 2;
  if (nahNull(mx)) return false;
  const ld f = std::atan(my / mx);
  if (nahNull(std::cos(f))) return false;
  const ld r1 = mx / std::cos(f);
  if (nahNull(vx - mx)) return false;
  const ld g = std::atan((my - vy) / (vx - mx));
  // (o, l) is where the line through that midpoint and the second end point meets the circle about
  // the midpoint through the ellipse's centre. One axis runs through this point.
  const ld o = mx + std::cos(g) * r1;
  if (nahNull(o)) return false;
  const ld l = my - std::sin(g) * r1;
  const double rot = double(std::atan(l / o) * RadToDeg);
  const ld sg = std::sin(g);
  if (nahNull(sg)) return false;
  // The distances from the second end point to the two intersections with the circle are the
  // semi-axis lengths; they are laid on X and Y and then turned into place.
  const TFPoint x = RotateFPointXY({double(((my + r1 * sg) - vy) / sg), 0, 0}, rot);
  const TFPoint y = RotateFPointXY({0, double((vy - l) / sg), 0}, rot);
  AxisX = AddFPoints(C, x);
  AxisY = AddFPoints(C, y);
  return true;
}

}  // namespace kv::cad
