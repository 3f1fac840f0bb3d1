#pragma once
// Shared pieces of the open-figure unit's rubber bands: the XOR drawing on
// the drawing area and the figures of each click stage. Every figure takes
// the current point of its stage as (x, y) and leaves that point's variable
// alone, so that the erase routines (which pass the anchor) never disturb the
// point a click is about to use.
#include <cstdint>

namespace kv::tools::vorschau {

// ---- drawing in XOR on the rubber-band canvas (nothing without one, and
// nothing for coordinates that are not finite) ----
void strecke(double x1, double y1, double x2, double y2);
// The open path through the points (x[i], y[i]), i < n.
void pfad(const double* x, const double* y, int32_t n);
// The canvas's ellipse on the box centre ± radii.
void ellipse(double mx, double my, double rx, double ry);
// An arc or ellipse through the arc renderer (Gummibandaktiv must be 1).
void bogen(double mx, double my, double rx, double ry, float start, float ende, float drehung);
// The curve through the buffer points 1..n with the spline kind Splineart.
void kurve(int32_t n);
// The cubic Bézier curve (x1, y1) .. (x4, y4).
void bezier(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
// The 11 × 11 pixel diagonal cross marking a fixed point.
void diagonalkreuz(double x, double y);
// The size of the drawing area in pixels.
void flaechengroesse(double& breite, double& hoehe);

// ---- geometry ----
// dir(a): the screen direction (cos a, −sin a).
void richtung(float a, double& dx, double& dy);
// The corners of the rectangle with diagonal (ax, ay)-(bx, by) whose sides
// follow the rotated axes K and K − 90: (ex, ey) on the rotated vertical
// through a, (fx, fy) on the rotated horizontal through a.
void gedrehteecken(double ax, double ay, double bx, double by, double& ex, double& ey, double& fx, double& fy);

// ---- the figures of the stages (straight ones in zeichenvorschau_linien,
// round ones in zeichenvorschau_rund) ----
void figur2(double x, double y);
void figur3(double x, double y);
void figur4(double x, double y);

// Straight figures; true when the code is one of them.
bool linienfigur2(uint16_t code, double x, double y);
bool linienfigur3(uint16_t code, double x, double y);
// Round figures, polygons and curves.
bool rundefigur2(uint16_t code, double x, double y);
bool rundefigur3(uint16_t code, double x, double y);
bool rundefigur4(uint16_t code, double x, double y);

}  // namespace kv::tools::vorschau
