#pragma once
// Intersection snapping: intersection points of pairs of objects near the
// cursor (lines, arcs, circles, ellipses, polygon edges), in drawing units
// inside the capture box Fangbox. The searches are quadratic in the nearby
// objects; they give up when the mouse has moved on by more than the capture
// radius, or when they run too long.
#include <cstdint>

namespace kv::snap {

// Intersections line-line (Fangschnittlinielinie), line-arc
// (Fangschnittliniekreis) and arc-arc (Fangschnittkreiskreis) near the cursor
// point (cx, cy), world units. A point is taken when it is strictly nearer
// than Fangabstand (here in world units) and strictly inside Fangradiuswelt;
// then Fangabstand := its distance and Px, Py := it in drawing-area pixels.
void schnittpunktelinienkreise(double cx, double cy, double& Px, double& Py);
// Intersections of lines with polygon edges and of polygon edges with each
// other (Fangschnittlinielinie, Fangschnittliniepolygon,
// Fangschnittpolygonpolygon); same acceptance.
void schnittpunktepolygone(double cx, double cy, double& Px, double& Py);
// The cursor (world) lies near the ring of the arc with centre (mx, my) and
// radii rx, ry, within the capture radius; false for arcs below 2 pixels.
bool punktnahebogen(double cx, double cy, double mx, double my, double rx, double ry);
// The box pre-test of a segment against Fangbox.
bool linieinfangbox(double ax, double ay, double bx, double by);
bool sehneinfangbox(double ax, double ay, double bx, double by);

// The longest an intersection search may run, in milliseconds, whether or not
// the mouse moves.
constexpr uint32_t Schnittsuchehoechstdauer = 250;

}  // namespace kv::snap
