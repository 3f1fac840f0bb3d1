#pragma once
// Dimension arrows (types 7, 8, 9): a leader from the arrow tip to a knee,
// a second line from the knee to the end point, and the value text there.
#include <cstdint>

#include "platform/canvas.h"

namespace kv::render {

// P1, P2: the measured points (the value is their distance; the tip is their
// midpoint for type 7, P2 for types 8 and 9); P3 the knee, P4 the end point
// (target pixels). `stift` gives the line width (its width in mm / zoom).
void masspfeilzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                       double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe, double massstab,
                       double zoom);

}  // namespace kv::render
