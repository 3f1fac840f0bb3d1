#pragma once
// Marker glyphs of zero-length lines and the decorations at the ends of lines
// and open polylines (arrowheads, ticks, dots), both chosen by the two
// attribute bytes of a line record.
#include <cstdint>

#include "platform/canvas.h"

namespace kv::render {

// Decorations at the start (anfangsbyte) and at the end (endbyte) of the
// segment; each byte is a size class (0, 32, 64, 96, 128) plus a type 1..19.
// A start byte other than 0 sets the size class of both ends.
void linienendenzeichnen(platform::Canvas& leinwand, int8_t stift, double x1, double y1, double x2, double y2,
                         uint8_t anfangsbyte, uint8_t endbyte, int32_t farbe);

// The marker glyph `form` (21..35) of size class `groesse` (21..29) at the
// pixel (x, y), drawn with the pen as it is set; k is the line width in pixels.
void markerzeichnen(platform::Canvas& leinwand, int32_t x, int32_t y, int32_t k, uint8_t groesse, uint8_t form);

}  // namespace kv::render
