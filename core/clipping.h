#pragma once
// Clipping of segments, lines and polygons to an axis-parallel rectangle
// (left, top, right, bottom = min x, min y, max x, max y, as a rule target
// pixels), the 16-bit range test of the window system, and the area and
// perimeter of the polygon in the point buffer in display units.
#include <cstdint>

namespace kv::core {

// Outcode of a point: 1 x < left, 2 x > right, 4 y < top, 8 y > bottom
// (a point on the border is inside).
uint8_t bereichscode(double x, double y, double links, double oben, double rechts, double unten);

// Cohen-Sutherland: true when part of the segment is visible; its end points
// are then moved onto the rectangle. An invisible segment gives false.
bool streckeclippen(double& x1, double& y1, double links, double oben, double rechts, double unten, double& x2,
                    double& y2);

// Replaces the two points by the crossings of the infinite line through them
// with the rectangle's border (crossings at a corner do not count); with
// fewer than two crossings the remaining points stay.
void geradeverlaengern(double& x1, double& y1, double links, double oben, double rechts, double unten, double& x2,
                       double& y2);

// Clips the closed polygon of the first n buffer points (the last repeats
// the first) to the rectangle (Liang-Barsky with turning vertices). The
// buffer then holds the clipped polygon, closed; Punktanzahl = m + 1 and m
// is its number of distinct points (0 when it misses the rectangle).
void punktlisteclippen(int32_t n, int32_t& m, double links, double oben, double rechts, double unten);

// True when -32768 < v < 32767 for all four values.
bool gdibereichpruefen(int32_t a, int32_t b, int32_t c, int32_t d);

// Area of the polygon of the first n buffer points (closed for the
// computation when open) in square display units, at the drawing scale of
// entry i's layer (i = 0: the active layer). Rounded to 1/1000 (1/100 in
// the tributary-area module, LESystemaktiv); with Flaecheungerundet the
// signed sum without rounding (positive when clockwise on the screen).
double polygonflaeche(int32_t i, int32_t n);
// Trapezoid under one edge: |x2 - x1| * (y1 + y2) / 2 in square display units.
double kantenflaeche(int32_t i, double x1, double y1, double x2, double y2);
// Perimeter of the first n buffer points in display units (closed first when
// `schliessen`), rounded to 1/1000.
double polygonumfang(int32_t i, int32_t n, bool schliessen);
// Factor that scales the polygon in the buffer (Punktanzahl points, entry
// aktuellesObjekt) to the wanted area; 1 when it cannot be computed.
void flaechenfaktorberechnen(double sollflaeche, double& faktor);

}  // namespace kv::core
