#pragma once
// Selection by a fence: the polygon in Punktx/Punkty 1..Punktanzahl
// (drawing-area pixels) marks every object whose defining points all lie
// inside it (even-odd rule, whole pixels); a group is marked only whole.
#include <cstdint>

namespace kv::edit {

// x1, y1, x2, y2: the first two fence vertices as the pointer tool passes
// them; the selection does not depend on them.
void polygonmarkieren(double x1, double y1, double x2, double y2);

}  // namespace kv::edit
