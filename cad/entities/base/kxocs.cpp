/*
 * Derives three perpendicular axes from an extrusion vector and builds point conversions, block
 * placement and view matrices on them. Points are treated as row vectors, so in a matrix product
 * the left factor acts first. The sums are formed in long double and rounded to double only at the
 * end.
 */
#include "cad/entities/base/kxocs.h"

#include <cmath>

#include "cad/entities/base/kxangles.h"

namespace kv::cad {

using ld = long double;

void GetOCSAxes(const TFPoint& N, TFPoint& AX, TFPoint& AY, TFPoint& AZ) {
  AZ = NormalizeVector(N);
  // When N is within 1/64 of the Z axis in both X and Y, its cross product with Z would be nearly
  // zero, so Y is used instead. N = (0, 0, 1) gives the world axes; N = (0, 0, -1) gives AX = (-1,
  // 0, 0) and AY = (0, 1, 0).
  if (std::fabs(AZ.X) >= 1.0 / 64 || std::fabs(AZ.Y) >= 1.0 / 64)
    AX = NormalizeVector(CrossProduct(ZAxisFPoint, N));
  else
    AX = NormalizeVector(CrossProduct(YAxisFPoint, N));
  AY = NormalizeVector(CrossProduct(N, AX));
}

void PointWCSToOCS(TFPoint& P, const TFPoint& N) {
  TFPoint ax, ay, az;
  GetOCSAxes(N, ax, ay, az);
  const TFPoint p = P;
  // Each OCS coordinate is the dot product of the point with one axis.
  P = {double((ld)p.X * ax.X + (ld)p.Y * ax.Y + (ld)p.Z * ax.Z),
       double((ld)p.X * ay.X + (ld)p.Y * ay.Y + (ld)p.Z * ay.Z),
       double((ld)p.X * az.X + (ld)p.Y * az.Y + (ld)p.Z * az.Z)};
}

void PointOCSToWCS(TFPoint& P, const TFPoint& N) {
  TFPoint ax, ay, az;
  GetOCSAxes(N, ax, ay, az);
  const TFPoint p = P;
  // The transpose of the sums in PointWCSToOCS, which undoes them because the axes are
  // perpendicular unit vectors.
  P = {double((ld)p.X * ax.X + (ld)p.Y * ay.X + (ld)p.Z * az.X),
       double((ld)p.X * ax.Y + (ld)p.Y * ay.Y + (ld)p.Z * az.Y),
       double((ld)p.X * ax.Z + (ld)p.Y * ay.Z + (ld)p.Z * az.Z)};
}

void CopyPointOCSToWCS(const TFPoint& P, const TFPoint& N, TFPoint& Q) {
  Q = P;
  PointOCSToWCS(Q, N);
}

bool IsNonDefaultExtrusion(const TFPoint& N) { return N.X != 0 || N.Y != 0 || N.Z != 1; }

TFMatrix MakeExtrusionMatrix(const TFPoint& N) {
  TFPoint ax, ay, az;
  GetOCSAxes(N, ax, ay, az);
  return {{{ax.X, ax.Y, ax.Z}, {ay.X, ay.Y, ay.Z}, {az.X, az.Y, az.Z}, {0, 0, 0}}};
}

TFMatrix MakeExtrusionRotationMatrix(const TFPoint& N, double Angle) {
  // The turn stands on the left because it has to happen in the OCS, before the change to world
  // axes.
  return MultiplyMatrices(MakeRotateMatrixZ(Angle), MakeExtrusionMatrix(N));
}

TFMatrix MakeInsertMatrix(const TFPoint& P, const TFPoint& Scale, const TFPoint& N, const TFPoint& Offset,
                          double Angle, const TFMatrix& Base) {
  // At the origin, unscaled, unturned and in the plane (every shape of an
  // imported picture): the products with unit matrices give the base back
  // exactly, unless it holds a negative zero (which they make positive) or a
  // value that is not finite; those take the products as always.
  if (P.X == 0 && P.Y == 0 && P.Z == 0 && Offset.X == 0 && Offset.Y == 0 && Offset.Z == 0 && Scale.X == 1 &&
      Scale.Y == 1 && Scale.Z == 1 && N.X == 0 && N.Y == 0 && N.Z == 1 && Angle == 0) {
    bool gleich = true;
    for (const auto& zeile : Base.M)
      for (const double v : zeile) gleich = gleich && std::isfinite(v) && !(v == 0 && std::signbit(v));
    if (gleich) return Base;
  }
  TFMatrix m = MultiplyMatrices(Base, MakeTranslateMatrix(Offset));
  m = ScaleMatrix(m, Scale);
  m = MultiplyMatrices(m, MakeExtrusionRotationMatrix(N, Angle));
  // P is given in the OCS, but m already yields world coordinates here, so the insertion point is
  // converted before it is added as the last move.
  TFPoint p = P;
  PointOCSToWCS(p, N);
  return MultiplyMatrices(m, MakeTranslateMatrix(p));
}

TFPoint RotateVectorAboutAxis(const TFPoint& V, const TFPoint& Axis, double Angle) {
  // Angles below 1e-6 radians in size, and below a zero axis, return V unchanged.
  if (std::fabs(Angle) < 1e-6) return V;
  ld u = Axis.X, v = Axis.Y, w = Axis.Z;
  const ld s = u * u + v * v + w * w;
  if (s == 0) return V;
  if (s != 1) {
    const ld l = std::sqrt(s);
    u /= l;
    v /= l;
    w /= l;
  }
  // Rodrigues' rotation formula, which needs the unit axis made above. V = (1, 0, 0) about (0, 0,
  // 1) by a quarter turn has c = 0, si = 1, t = 1 and gives (0, 1, 0).
  const ld c = std::cos((ld)Angle), si = std::sin((ld)Angle), t = 1 - c;
  const ld x = V.X, y = V.Y, z = V.Z;
  return {double(x * (c + u * u * t) + y * (u * v * t - w * si) + z * (u * w * t + v * si)),
          double(x * (u * v * t + w * si) + y * (c + v * v * t) + z * (v * w * t - u * si)),
          double(x * (u * w * t - v * si) + y * (v * w * t + u * si) + z * (c + w * w * t))};
}

TFMatrix MakeViewDirectionMatrix(const TFPoint& Dir, double Twist) {
  TFPoint ax, ay, az;
  GetOCSAxes(Dir, ax, ay, az);
  // round the circle first, so that a huge angle keeps its sense; no number turns nothing
  const double winkel = std::isfinite(Twist) ? -DegreeToRadian(std::fmod(Twist, 360.0)) : 0.0;
  // The axes turn against the twist: 450 degrees becomes 90 and then a turn by minus a quarter
  // circle. The viewing axis az is the turning axis and stays as it is.
  ax = RotateVectorAboutAxis(ax, az, winkel);
  ay = RotateVectorAboutAxis(ay, az, winkel);
  const TFMatrix m{{{ax.X, ax.Y, ax.Z}, {ay.X, ay.Y, ay.Z}, {az.X, az.Y, az.Z}, {0, 0, 0}}};
  // With the axes as rows the matrix maps view to world; transposing it gives the opposite
  // direction.
  return TransposeMatrix(m);
}

}  // namespace kv::cad
