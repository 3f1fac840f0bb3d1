#pragma once
// What the drawing area's mouse handlers need beyond app/fenster.h: the
// clock and button state of the double-click poll, services of later units
// and the small pure rules of freehand tracing and the sheet-edge cursor.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/cursor.h"

namespace kv::app {

struct Mausdienste {
  // Clock of the double-click poll in ms; empty: platform::tickCount.
  std::function<uint32_t()> tickzahl;
  // Asynchronous state of a key or button (0x8000 while down); empty: platform::asyncKeyState.
  std::function<int16_t(int taste)> tastenzustand;
  // Sets the mouse to its own position so that a new cursor shows at once;
  // empty: through platform::cursorPos / setCursorPos.
  std::function<void()> cursorauffrischen;
  // Name of the hatch dialog's current hatch (freehand areas with a hatch fill).
  std::function<std::string()> aktuelleschraffur;
  // A macro waits for a click in its pick mode (an object is to be chosen).
  std::function<bool()> makropickmodus;
};
Mausdienste& mausdienste();

// The cursor last given to the drawing area by the move handler.
inline platform::CursorId Zeichenflaechencursorstand = platform::crDefault;

// Resource cursors that start-up loads into these slots.
constexpr platform::CursorId Zoomfenstercursor = 9;  // "CURSOR_5"
constexpr platform::CursorId Blattrandcursor = 6;    // "CURSOR_3"

// Freehand: whether the stroke from (x1, y1) over (x2, y2) to (x3, y3) turns
// by more than 3 degrees at (x2, y2), so that (x2, y2) stays a vertex.
bool freihandknick(double x1, double y1, double x2, double y2, double x3, double y3);

// Whether the pixel (x, y) lies in one of the edge bands of the sheet
// rectangle L, T, R, B (pixels; all bounds exclusive).
bool blattrandband(int32_t x, int32_t y, int32_t L, int32_t T, int32_t R, int32_t B);

}  // namespace kv::app
