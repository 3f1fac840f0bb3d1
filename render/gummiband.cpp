/*
 * Prepares the canvas for figures that vanish when drawn twice: gummibandflaeche asks the main
 * window for its canvas and hands it to gummibandstift, which takes its colour from xorfarbe.
 */
#include "render/gummiband.h"

#include "core/global.h"
#include "core/hauptfenster.h"
#include "platform/canvas.h"

namespace kv::render {

platform::Color xorfarbe(uint8_t modus) {
  switch (modus) {
    case 0: return platform::rgb(0, 255, 255);
    case 1: return platform::rgb(255, 0, 255);
    case 2: return platform::rgb(255, 255, 0);
    default: return platform::rgb(255, 255, 255);
  }
}

void gummibandstift(platform::Canvas& c) {
  platform::Pen p = c.pen();
  p.color = xorfarbe(global::Zeichenfarbmodus);
  p.style = platform::PenStyle::Solid;
  p.width = 1;
  p.mode = platform::PenMode::Xor;
  c.setPen(p);
  c.setBrushStyle(platform::BrushStyle::Clear);
}

platform::Canvas* gummibandflaeche() {
  const auto& flaeche = core::hauptfenster().zeichenflaeche;
  // An unset callback and a callback returning null both end as nullptr.
  platform::Canvas* c = flaeche ? flaeche() : nullptr;
  if (c) gummibandstift(*c);
  return c;
}

}  // namespace kv::render
