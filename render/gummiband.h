#pragma once
// Rubber bands: the figures a tool shows between clicks are drawn straight
// onto the drawing area's canvas in XOR, so that drawing one a second time at
// the same points erases it.
#include <cstdint>

#include "platform/graphics.h"

namespace kv::platform {
class Canvas;
}

namespace kv::render {

// The XOR colour of a colour mode (Fadenkreuzfarbmodus, Klickpunktfarbmodus,
// Zeichenfarbmodus): 0 cyan, 1 magenta, 2 yellow, any other value white.
platform::Color xorfarbe(uint8_t modus);

// Sets the canvas up for rubber bands: solid pen of width 1 in XOR mode in the
// colour of Zeichenfarbmodus, brush clear.
void gummibandstift(platform::Canvas& c);

// The drawing area's canvas set up by gummibandstift; nullptr without a
// main window.
platform::Canvas* gummibandflaeche();

}  // namespace kv::render
