#pragma once
// Small canvas steps the renderers share: a pen colour or width set only
// when it differs from the canvas's, and one straight stroke between two
// pixel points.
#include <cstdint>

#include "platform/canvas.h"

namespace kv::render {

inline void stiftfarbesetzen(platform::Canvas& leinwand, platform::Color farbe) {
  if (leinwand.pen().color != farbe) leinwand.setPenColor(farbe);
}

inline void stiftbreitesetzen(platform::Canvas& leinwand, int32_t breite) {
  if (leinwand.pen().width != breite) leinwand.setPenWidth(breite);
}

inline void strecke(platform::Canvas& leinwand, platform::Point a, platform::Point b) {
  const platform::Point p[2] = {a, b};
  leinwand.polyline(p, 2);
}

}  // namespace kv::render
