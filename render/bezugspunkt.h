#pragma once
// The reference-point symbol: the origin of the user's coordinates as a
// cross with a circle and the two axes as arrows turned by the coordinate
// angle. The main window draws it on its drawing area, the module dialogs on
// their control graphic.
#include "platform/canvas.h"

namespace kv::render {

// Draws the symbol centred on the pixel (px, py) with its x axis at `winkel`
// degrees, black in copy mode; afterwards the pen is in XOR mode, width 1,
// with a clear brush. A centre farther than a million pixels off draws
// nothing (no view yet, or a point far outside).
void bezugspunktsymbol(platform::Canvas& c, double px, double py, float winkel);

}  // namespace kv::render
