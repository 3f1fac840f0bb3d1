/*
 * Reduces angles to one turn, tests and halves arcs, and measures directions and enclosed angles
 * of plane vectors. FloatMod does the reduction for the normalising and comparing functions; the
 * acute-angle test rests on the vector cosine, the vertex angle on the cosine law. Degenerate
 * vectors get a fixed answer instead of a division by zero. No function keeps state between calls.
 */
#include "cad/entities/base/kxangles.h"

#include <cmath>

namespace kv::cad {

using ld = long double;

double FloatMod(double X, double M) { return double(X - (ld)M * std::trunc((ld)X / M)); }

// A start of -725 becomes -365, then -5 because FloatMod keeps the sign, and 355 by the second
// addition.
void NormalizeArcAngles(double& Start, double& End) {
  if (Start < 0) Start += 360;
  if (End < 0) End += 360;
  Start = FloatMod(Start, 360);
  End = FloatMod(End, 360);
  // angles of more than a full turn below 0 are still negative here
  if (Start < 0) Start += 360;
  if (End < 0) End += 360;
  // A full circle ends at 360 or above: 90 and 450 both reduce to 90, and the end becomes 450
  // again.
  if (Start == End) End = Start + 360;
}

bool IsSameAngle(double A1, double A2) { return FloatMod(std::fabs(A2 - A1), 360) < 1e-9; }

bool IsAngleInRange(double A, double Start, double End) {
  if (SameValueEps(Start, End, 1e-9)) return SameValueEps(A, Start, 1e-9);
  if (Start < End) return Start <= A && A <= End;
  // This arc passes through 0: from 350 to 10, both 355 and 5 are inside and 180 is not.
  if (Start > End) return (Start <= A && A <= 360) || (0 <= A && A <= End);
  return SameValueEps(A, Start, 1e-9) || SameValueEps(A, End, 1e-9);
}

double GetArcMiddleAngle(double Start, double End) {
  // 350 to 10 becomes -10 to 10 with middle 0; 100 to 20 keeps its start, the end rises to 380 and
  // the middle is 240.
  if (Start > End) Start -= 360 * std::nearbyint(Start / 360);
  const double e = End >= Start ? End : End + 360;
  const double m = (Start + e) / 2;
  return m > 360 ? m - 360 : m;
}

double GetAngleXY(double DX, double DY) {
  if (std::fabs(DX) < 1e-9) return DY >= 0 ? 90 : 270;
  const ld a = std::atan(std::fabs((ld)DY) / std::fabs((ld)DX)) * RadToDeg;
  ld r;
  if (DX >= 0 && DY >= 0)
    r = a;
  else if (DX >= 0)
    r = 360 - a;
  else if (DY >= 0)
    r = 180 - a;
  else
    r = 180 + a;
  if (r >= 360) r = 0;
  return double(r);
}

double ArcSinClamped(double X) {
  if (X >= 1) return Pi / 2;
  if (X <= -1) return -Pi / 2;
  return std::asin(X);
}

double GetCosAngle2D(const TFPoint& U, const TFPoint& V) {
  const ld q = ((ld)U.X * U.X + (ld)U.Y * U.Y) * ((ld)V.X * V.X + (ld)V.Y * V.Y);
  if (q <= 1e-9) return 1;
  ld c = ((ld)U.X * V.X + (ld)U.Y * V.Y) / std::sqrt(q);
  // Rounding can push the quotient of parallel vectors just past 1, outside the range of a cosine.
  if (c > 1) c = 1;
  if (c < -1) c = -1;
  return double(c);
}

bool IsAcuteAngle(const TFPoint& P1, const TFPoint& P2, const TFPoint& C) {
  return GetCosAngle2D(SubtractFPoint2D(P1, C), SubtractFPoint2D(P2, C)) > 0;
}

double GetAngleByCosineLaw(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2) {
  const ld a = DistanceFPoint2DSqr(P0, P1), b = DistanceFPoint2DSqr(P0, P2), c = DistanceFPoint2DSqr(P1, P2);
  const ld n = 2 * std::sqrt(a * b);
  if (n <= 1e-9) return 90;
  // a, b and c are squared lengths: sides 3, 4 and 5 give (9 + 16 - 25) / 24 = 0, hence 90
  // degrees.
  const ld q = (a + b - c) / n;
  if (q >= 1) return 0;
  if (q <= -1) return 180;
  return double(std::acos(q) * RadToDeg);
}

double GetAngleAtVertex(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2, TFPointProc Transform) {
  if (!Transform) Transform = &CopyFPointProc;
  return GetAngleByCosineLaw(Transform(P0), Transform(P1), Transform(P2));
}

double GetArcLength(double A1, double A2, double R) { return double(std::fabs((ld)A2 - A1) * R * DegToRad); }
double GetCircleLength(double R) { return double(2 * (ld)Pi * R); }
double GetCircleArea(double R) { return double((ld)Pi * R * R); }

}  // namespace kv::cad
