#pragma once
// Points on circles, ellipses and arcs; polyline bulges as arcs; circles
// through three points; ellipse axes from points, radii or conjugate radii.

#include <cstdint>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxgeometry.h"

namespace kv::cad {

// An arc: centre, radius, start and end angle in degrees, counter-clockwise.
struct TkxArc {
  TFPoint Center;
  double Radius;
  double StartAngle;
  double EndAngle;
};
static_assert(sizeof(TkxArc) == 48);

// P turned about the origin in XY by Angle degrees; Z kept.
TFPoint RotateFPointXY(const TFPoint& P, double Angle);
// The point at P's XY distance from C in the direction Angle (radians);
// unless Absolute, Angle is added to the direction from C to P.
TFPoint RotateFPointAroundCenter(const TFPoint& P, const TFPoint& C, bool Absolute, double Angle);
TFPoint GetPointOnCircle(const TFPoint& C, double R, double Angle);
TPoint GetTPointOnCircle(const TPoint& C, double R, double Angle);
// T the parametric angle in degrees, (Cos, Sin) the major axis' direction.
TFPoint GetPointOnEllipse(const TFPoint& C, double R1, double R2, double Cos, double Sin, double T);
// The parametric angle of P on the ellipse, in degrees in [0, 360).
double GetEllipseParamAngle(const TFPoint& C, const TFPoint& Major, const TFPoint& P, bool Relative, double Ratio);
TFPoint GetUnitVector(const TFPoint& P1, const TFPoint& P2);
// The centre of the arc from P1 to P2 with bulge B. A bulge of 0 (a straight
// segment) gives the midpoint.
TFPoint GetBulgeCenter(const TFPoint& P1, const TFPoint& P2, double B);
// The counter-clockwise arc of the segment; for a negative bulge it runs from
// P2 to P1. A bulge of 0 gives a zero radius at the midpoint.
void GetBulgeArc(const TFPoint& P1, const TFPoint& P2, double B, bool Normalize, TkxArc& Arc);
// False for collinear points, outputs untouched.
bool GetCircleBy3Points(const TFPoint& P0, const TFPoint& P1, const TFPoint& P2, double& R, TFPoint& C);
bool GetEllipseAxes(const TFPoint& C, const TFPoint& P1, const TFPoint& P2, TFPoint& Major, double& Ratio);
bool GetEllipseAxesByRadii(double RX, double RY, TFPoint& Major, double& Ratio);
// The axis end points of an ellipse given by its centre and the end points
// of two conjugate radii; false, outputs untouched, for a degenerate input.
bool ConjugateDiametersToAxes(const TFPoint& C, const TFPoint& P1, const TFPoint& P2, TFPoint& AxisX,
                              TFPoint& AxisY);

}  // namespace kv::cad
