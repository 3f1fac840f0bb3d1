#pragma once
// The tool unit of open figures: lines, polylines, rectangles, regular
// polygons, circles, arcs, ellipses, Bézier curves and splines. Pixels of the
// drawing area in, objects of the store out (one undo step per figure).
#include <cstdint>

#include "tools/werkzeugrahmen.h"

namespace kv::tools {

// Clicks at stage 1..4 (the point of the stage is already snapped).
void zeichnen_klick1(int32_t X, int32_t Y);
void zeichnen_klick2(int32_t X, int32_t Y);
void zeichnen_klick3(int32_t X, int32_t Y);
void zeichnen_klick4(int32_t X, int32_t Y);
// Mouse moves at stage 1..4.
void zeichnen_bewegung1(int32_t X, int32_t Y);
void zeichnen_bewegung2(int32_t X, int32_t Y);
void zeichnen_bewegung3(int32_t X, int32_t Y);
void zeichnen_bewegung4(int32_t X, int32_t Y);
// The XOR figure of stage 1..4 at the current points; a second call erases it.
void zeichnen_gummiband1();
void zeichnen_gummiband2();
void zeichnen_gummiband3();
void zeichnen_gummiband4();
void zeichnen_abbruch();
void zeichnen_clr();

// The unit's entries for the main window's routing table.
Einheiteneintraege zeichnen_eintraege();

}  // namespace kv::tools

namespace kv::tools {

// The corner where the offset lines of two consecutive segments of a multiple
// polyline meet: the offset line through (ax, ay)-(bx, by) against the one
// through (cx, cy)-(dx, dy), where (bx, by) and (cx, cy) are the offsets of
// the shared vertex. Parallel offset lines (collinear segments) meet at
// (bx, by).
void mehrfachecke(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                  double& x, double& y);

}  // namespace kv::tools
