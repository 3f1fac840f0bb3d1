#pragma once
// Dimensions measured around a centre: the angle of type 10 (two legs and an
// arc), the arc length (type 11) and the angle of type 14, which types 11 and
// 14 draw alike: a dimension arc with terminators and extension lines, the
// value centred on the bisector.
#include <cstdint>

#include "platform/canvas.h"

namespace kv::render {

// Type 10: the vertex is the manual text position (Masstextpositionx/y),
// P2 and P3 lie on the legs as seen from P1, x4 is the leg length in pixels.
void winkelbemassungzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                             double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe, double zoom);
// Type 11: P1 and P3 are the ends of the measured arc, P2 and P4 lie on the
// dimension arc; the centre is where the lines P1-P2 and P3-P4 cross.
void bogenlaengenbemassungzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2,
                                   double y2, double x3, double y3, double x4, double y4, uint8_t stift,
                                   int32_t farbe, double massstab, double zoom);
// Type 14: vertex P1, P2 and P3 on the legs, P4 on the dimension arc.
void winkelbemassungzeichnen2(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                              double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe,
                              double zoom);

}  // namespace kv::render
