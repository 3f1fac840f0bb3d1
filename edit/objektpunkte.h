#pragma once
// Points by which the selection routines see an object: the arc sample, the
// flattened curves, the extent points of dimensions. World units unless a
// routine says otherwise.
#include <cstdint>
#include <functional>

namespace kv::edit {

using Punktziel = std::function<void(double x, double y)>;

// Entry i has its record (a damaged drawing may leave a slot empty).
bool satzvorhanden(int32_t i);

// The line of a line or wall entry as shown: guide lines clipped to the view.
void sichtbarelinie(int32_t i, double& x1, double& y1, double& x2, double& y2);
// The three placement corners of a bitmap, fill or metafile entry.
void bildlage(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3);

// The angle step of an arc sample: about one point every 5 units of length,
// 1..18 degrees.
double bogenschritt(double rx, double ry);
// The point at angle a (degrees) of the arc about (cx, cy) with the radii rx,
// ry turned by `drehung` degrees.
void bogenpunkt(double cx, double cy, double rx, double ry, double drehung, double a, double& x, double& y);
// The sample of arc entry i: its start point, points every bogenschritt
// degrees (`mindestenseiner`: at least one when the span exceeds a degree),
// its end point, and its centre when the arc is filled and `mitmitte` is set;
// between them, in the order of the walk, the points where the arc reaches
// furthest left, right, up and down, so that the sample spans the arc's true
// extent. An end angle below the start runs over 0 degrees.
void bogenabtasten(int32_t i, bool mindestenseiner, bool mitmitte, const Punktziel& ziel);

// Flattens the curve through (kurvenart 1) or controlled by (kurvenart 0)
// the points Punktx/Punkty 1..n (n is cut to 1000) into Polygonx/Polygony
// without drawing; returns the number of points c (Polygonpunktanzahl = c + 1).
int32_t kurvepunkteberechnen(int32_t n, uint8_t kurvenart);
// The flattened curve of a Bézier curve (kind 4) or spline (kind 5) entry, in
// world units, into Polygonx/Polygony; returns the count (0 for other kinds).
int32_t kurveberechnen(int32_t i);

// The extent points of a dimension of type `art` with the points P1..P4 as
// the window and fence selections see them. `fenster` chooses the window
// rule's extent for type 14 (an arc) over P1 and P2.
void bemassungsausdehnung(uint8_t art, const double* x, const double* y, bool fenster, const Punktziel& ziel);

// Arc of a type-11 angle dimension (centre at the crossing of P1P2 and P3P4)
// and of a type-14 arc dimension (centre P1) in 1-degree steps.
void winkelbogenpunkte(uint8_t art, const double* x, const double* y, const Punktziel& ziel);

}  // namespace kv::edit
