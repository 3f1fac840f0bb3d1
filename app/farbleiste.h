#pragma once
// What the painted and clicked boxes of the colour column, the gradient panel
// and the pointer panel's pickers need from the command units, and what the
// window offers them back. The command units fill their half at start-up;
// the Qt window (app/farbleiste_form.h) fills its half while it exists.
#include <cstdint>
#include <functional>
#include <string>

#include "app/fenster.h"

namespace kv::platform {
class Canvas;
}

namespace kv::app {

struct Farbleistendienste {
  // filled by the command units
  std::function<void(platform::Canvas&)> palettezeichnen;          // paint the palette box "PaintBox2"
  std::function<void(Maustaste, int32_t, int32_t)> paletteklick;   // mouse down on the palette box
  std::function<void()> verlaufzeichnen;                           // paint the gradient preview
  // mouse down at (x, y) on a picker picture ("Image15", "Image16", "Image17")
  std::function<void(const std::string&, int32_t, int32_t)> bildklick;
  // a tile of the hatch (true) or texture list dropped at pixel (x, y) of the drawing area
  std::function<void(bool schraffur, int32_t x, int32_t y)> kachelablegen;
  // filled by the window
  std::function<void()> paletteneuzeichnen;
  // the window's gradient preview box "verlaufpaintbox"; false while there is none
  std::function<bool(platform::Canvas*&, int32_t& breite, int32_t& hoehe)> verlaufsbox;
};
Farbleistendienste& farbleistendienste();

// The hint of a pivot picker while the mouse is at (x, y) over it: the
// frame's points choose the pivot, the two dots at the right the origin
// (upper) or the reference point (lower). `bild` is "Image15" (rotate) or
// "Image16" (scale).
std::string pickerhinweis(const std::string& bild, int32_t x, int32_t y);

}  // namespace kv::app
