#pragma once
// Angle arithmetic of the CAD library. Angles are degrees unless a routine
// says radians; arcs run counter-clockwise from their start to their end.

#include <cstdint>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxgeometry.h"

namespace kv::cad {

inline double DegreeToRadian(double A) { return double(A * DegToRad); }
inline double RadianToDegree(double A) { return double(A * RadToDeg); }
// X - M * trunc(X / M): the sign of X is kept.
double FloatMod(double X, double M);
// Both angles into [0, 360); equal angles make a full circle (End = Start + 360).
void NormalizeArcAngles(double& Start, double& End);
bool IsSameAngle(double A1, double A2);
// Whether A (already in [0, 360]) lies on the arc from Start to End.
bool IsAngleInRange(double A, double Start, double End);
double GetArcMiddleAngle(double Start, double End);
// Direction of (DX, DY) in degrees, 0 <= result < 360.
double GetAngleXY(double DX, double DY);
// Unit 0 degrees, 1 radians; SignX and SignY mirror an axis when -1.
inline double GetAngleOfVector(const TFPoint& P1, const TFPoint& P2, int Unit, double Eps, int SignX, int SignY) {
  return AngleOfVector(P1, P2, Unit, Eps, SignX, SignY);
}
double ArcSinClamped(double X);
// Cosine of the angle between two XY vectors, 1 for a (near) zero vector.
double GetCosAngle2D(const TFPoint& U, const TFPoint& V);
bool IsAcuteAngle(const TFPoint& P1, const TFPoint& P2, const TFPoint& C);
// The angle at P0 between P0P1 and P0P2 in degrees.
double GetAngleByCosineLaw(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2);
double GetAngleAtVertex(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2, TFPointProc Transform);
double GetArcLength(double A1, double A2, double R);
double GetCircleLength(double R);
double GetCircleArea(double R);

}  // namespace kv::cad
