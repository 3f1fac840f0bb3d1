#pragma once
// What the clicks and the rubber bands of the area unit share: the points
// fixed by the clicks so far (a rubber band must be erased with exactly the
// figure it was drawn with, whatever else writes Punkt1x..Punkt4y between
// two moves) and the fixed radius of "Vollkreis" by "Radius".
#include <array>

#include "tools/flaechenumriss.h"

namespace kv::tools {

struct Flaechenzustand {
  std::array<Pkt, 5> fest{};  // [1..3]: the points of the clicks 1..3
  double festradius = 0;      // the circle of stage 1 (code 56), pixels
  // The clicked corners of a polygon or spline area; the point buffer holds
  // the same, but any drawing of a point-list object reuses the buffer.
  Punktliste klickpunkte;
};
Flaechenzustand& flaechenzustand();

// The figure of stage 1..4 for the moving point `p` (the cursor or the
// anchor), drawn in XOR on the drawing area when there is one; the values the
// next click uses are left in the exchange area.
void flaechenfigur(int stufe, Pkt p);

// The fixed radius of code 56 from the "Radius:" field, in pixels; 0 when the
// field holds no usable length.
double flaechenfestradius();

}  // namespace kv::tools
