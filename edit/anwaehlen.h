#pragma once
// Pick by click: the object under the cursor within the pick radius
// Fangradius, the topmost and nearest first; and the two primitive hit tests.
#include <cstdint>

namespace kv::edit {

// Picks at the drawing-area pixel (x, y): walks the drawing from the top,
// asks the selection filter, tests each entry's geometry and keeps the
// nearest hit (an edge nearer than r / 2 beats an area, an area beats
// farther edges, ties keep the upper entry). Then toggles the hit's mark and
// marks its enclosing group, or activates the layer of an out-of-scope hit,
// or grabs the value text of a dimension. `ergebnis` is the picked entry,
// 0 for none; Trefferliste keeps the entries hit.
void objektanwaehlen(int32_t x, int32_t y, int32_t& ergebnis);

// Whether a click at the plane pixel (x, y) (pixel + origin / Zoomfaktor)
// hits entry `eintrag`; no filter, no marking.
bool objekttreffertest(int32_t x, int32_t y, int32_t eintrag);

// Point to segment in one pixel frame: true when (x, y) lies within
// Fangradius of the segment; Trefferabstand is the distance then (2 r after
// a miss).
bool streckegetroffen(int32_t x, int32_t y, double x1, double y1, double x2, double y2);

// Whether the drawing-area pixel (x, y) lies inside the polygon of the first
// n points of Punktx/Punkty (world units), by the even-odd rule on the
// points rounded to pixels.
bool punktinpolygon(int32_t n, int32_t x, int32_t y);

}  // namespace kv::edit
