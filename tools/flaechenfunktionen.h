#pragma once
// The tool unit of closed, filled figures: polygon, rectangle, circle,
// circular and elliptical arc, ellipse, ring, ring segment, Bézier and
// spline area, regular polygon, circular segment, star, parallelogram and
// cone. Pixels of the drawing area in, one filled area per figure out (one
// undo step each).
#include <cstdint>

#include "tools/werkzeugrahmen.h"

namespace kv::tools {

// Clicks at stage 1..4 (the point of the stage is already snapped).
void flaeche_klick1(int32_t X, int32_t Y);
void flaeche_klick2(int32_t X, int32_t Y);
void flaeche_klick3(int32_t X, int32_t Y);
void flaeche_klick4(int32_t X, int32_t Y);
// Mouse moves at stage 1..4: snap, erase the old rubber band, draw the new one.
void flaeche_bewegung1(int32_t X, int32_t Y);
void flaeche_bewegung2(int32_t X, int32_t Y);
void flaeche_bewegung3(int32_t X, int32_t Y);
void flaeche_bewegung4(int32_t X, int32_t Y);
// The XOR figure of stage 1..4 at the anchor; a second call erases it.
void flaeche_gummiband1();
void flaeche_gummiband2();
void flaeche_gummiband3();
void flaeche_gummiband4();
// Right button, Esc (polygon, spline), "Abbrechen" and the cancel of the
// running function: erases the rubber band, ends a pending polygon or spline
// area (unless Abbruchlaeuft) and returns to stage 1.
void flaeche_abbruch();
// Erases the rubber band of the current stage and forgets the anchor.
void flaeche_clr();

// The unit's entries for the main window's routing table.
Einheiteneintraege flaeche_eintraege();

}  // namespace kv::tools
