#pragma once
// The colour-gradient tools (codes 400..407): linear, rectangular, polygonal,
// spline, circular, radial, n-corner and two-polygon gradients. Each collects
// its points by clicks, shows an XOR rubber band while the mouse moves and
// hands the outline in the point buffer to the gradient adder with the
// colours, colour model and transparency of the gradient panel.
#include <cstdint>

#include "tools/werkzeugrahmen.h"

namespace kv::tools {

// The unit's entries for the main window's routing table.
Einheiteneintraege verlauf_eintraege();

void verlauf_klick1(int32_t X, int32_t Y);
void verlauf_klick2(int32_t X, int32_t Y);
void verlauf_klick3(int32_t X, int32_t Y);
void verlauf_klick4(int32_t X, int32_t Y);
void verlauf_bewegung1(int32_t X, int32_t Y);
void verlauf_bewegung2(int32_t X, int32_t Y);
void verlauf_bewegung3(int32_t X, int32_t Y);
void verlauf_bewegung4(int32_t X, int32_t Y);
// The band of a stage at the anchor (stage 1: the cross-hair); drawing it
// twice erases it; nothing while the anchor is (−1, −1).
void verlauf_gummiband1();
void verlauf_gummiband2();
void verlauf_gummiband3();
void verlauf_gummiband4();
void verlauf_abbruch();
void verlauf_clr();

}  // namespace kv::tools
