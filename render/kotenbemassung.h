#pragma once
// Level dimensions (types 12, 13): the signed level of a point relative to a
// reference point, a reference line and the level mark, a triangle or a
// cross-hair in a circle (type 13 filled).
#include <cstdint>

#include "platform/canvas.h"

namespace kv::render {

// P1 the reference (zero) point, P2 the measured point, P3 the start of the
// reference line, P4 the point of the mark (target pixels). The foot of the
// mark on the reference line goes to Fangpunktx/Fangpunkty.
void kotenbemassungzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                            double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe,
                            double massstab, double zoom);

}  // namespace kv::render
