#pragma once
// Checks of the openings and walls of the tributary-area system: which sides
// of an opening's box coincide with the slab's box or touch a neighbour's,
// whether a wall lies in an opening, and the drawing order slab – openings –
// rest.
#include <cstdint>

namespace kv::tributary {

// A box in calculation coordinates.
struct Kasten {
  double minx = 0, miny = 0, maxx = 0, maxy = 0;
};
// Sides of an opening's box: minimum x, maximum x, minimum y, maximum y.
struct Seiten {
  bool links = false, rechts = false, unten = false, oben = false;
};

// Sets the sides of `box` that coincide exactly with the same side of the
// box of the last live polygon on (ebene, folie) other than `eintrag`.
void pruefeplatte(int32_t eintrag, uint8_t ebene, uint8_t folie, const Kasten& box, Seiten& s);
// Sets the sides of `box` that touch exactly the opposite side of another
// live polygon's box on (ebene, folie).
void pruefenachbarn(int32_t eintrag, uint8_t ebene, uint8_t folie, const Kasten& box, Seiten& s);
// True when the wall (world units) lies in an opening: its start, or (unless
// it has zero length) its end or midpoint, with its four neighbours at 1.0.
bool checkloecher(double x1, double y1, double x2, double y2);
// Sends the openings and then the slab to the back of the display list.
void Loechernachhinten();

// The box of a polygon entry in calculation coordinates.
Kasten polygonkasten(int32_t eintrag);

}  // namespace kv::tributary
