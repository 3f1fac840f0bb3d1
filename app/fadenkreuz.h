#pragma once
// The program's own cursor cross on the drawing area, with the rubber figure
// of a macro waiting for a click, and the click marker of the coordinate
// entry. Both are drawn in XOR mode: drawn twice at the same place they
// restore the picture.
#include <cstdint>
#include <functional>

#include "app/auswahlrahmen.h"
#include "core/global.h"
#include "platform/graphics.h"
#include "render/gummiband.h"

namespace kv::app {

using render::xorfarbe;

// Draws all marked objects in XOR displaced by (dx, dy) pixels: the preview
// of the drawing tools, installed by them. Until then nothing is drawn.
inline std::function<void(double dx, double dy)> verschiebevorschau;

// The cross at the pixel (x, y) of the drawing area, and while a macro waits
// for a click (tool code 39) the macro's figure. While Bewegungssperre is set
// nothing is drawn and the rubber-band anchor is forgotten. Leaves the pen in
// XOR mode, width 1, in the colour of Zeichenfarbmodus, brush clear.
void fadenkreuzzeichnen(Zeichenbereich& bereich, double x, double y);

// The 9 x 9 diagonal cross at the coordinate-entry point (Klickpunktanzeige).
// With the back buffer it is drawn there and the buffer is copied onto the
// screen (the anchor is then forgotten).
void klickpunktzeichnen(Zeichenbereich& bereich);

}  // namespace kv::app
