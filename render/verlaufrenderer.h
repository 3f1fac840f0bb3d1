#pragma once
// Colour gradients: flat-coloured bands whose outline moves step by step from
// a start to an end outline while the colour steps from the start to the end
// colour, in RGB or (Verlaufsflag1) in hue, lightness and saturation, the
// hue optionally the other way round the colour circle (Verlaufsflag2).
// The painters take the point buffer Punktx/Punkty in target pixels and
// store each band's colour in Objektfarbe.
#include <cstdint>

#include "platform/canvas.h"

namespace kv::render {

// Type 1: axis P1 -> P2, band width P3 - P2.
void verlauflinear(platform::Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2);
// Type 2: outer quadrilateral P1..P4 to inner P5..P8.
void verlaufrechteck(platform::Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2);
// Types 3 and 5: outline P1..Pn-1 shrinking to the centre Pn (moves the points).
void verlaufpolygon(platform::Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2);
// Type 4: as type 3, each band a closed curve through the outline.
void verlaufspline(platform::Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2);
// Type 6: outer ring to inner ring, 121 points each (n = 242) or 36 each.
void verlaufradial(platform::Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2);
// Type 7: first polygon P1..Pp to the second P(p+1)..P(n-1); both resampled
// to p q + 1 points, which replace the point buffer.
void verlaufzweipolygone(platform::Canvas& leinwand, uint16_t n, uint16_t p, int32_t farbe1, int32_t farbe2);
// Any type painted into the work bitmap and blended into the target with
// weight t / 256; white pixels of the gradient stay out.
void verlauftransparentzeichnen(platform::Canvas& leinwand, uint8_t art, uint16_t n, uint16_t p, int32_t farbe1,
                                int32_t farbe2, uint8_t transparenz);

// Hue 0..360 (0 blue, 120 red, 240 green), lightness and saturation 0..255.
void rgbzuhls(uint8_t r, uint8_t g, uint8_t b, uint16_t& farbton, uint8_t& helligkeit, uint8_t& saettigung);
void hlszurgb(uint16_t farbton, uint8_t helligkeit, uint8_t saettigung, uint8_t& r, uint8_t& g, uint8_t& b);

}  // namespace kv::render
