#pragma once
// Linear dimensions: distance (types 1, 2), horizontal (3), vertical (4),
// diameter (5) and radius (6), with extension lines, the dimension line, its
// terminators, the value text, the tolerances and the after-text.
#include <cstdint>

#include "platform/canvas.h"

namespace kv::render {

// P1, P2: the ends of the dimension line; P3, P4: the measured points that
// belong to them (target pixels). `stift` is the dimension pen, `massstab`
// the drawing scale, `zoom` drawing units per pixel. An error ends the
// dimension silently; the unit settings are restored in any case.
void bemassungzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                       double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe, double massstab,
                       double zoom);

}  // namespace kv::render
