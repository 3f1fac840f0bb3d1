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
