#pragma once
// Intersection points for the trim tools: the points where a line (taken as
// the unlimited straight line through its two points) meets an arc, circle or
// ellipse or a curve, and where two arcs meet, without a capture radius. The
// results go to Schnittpunktanzahl and Hilfspunkt1x/-y, Hilfspunkt2x/-y
// (world units); nothing is reported, the callers read the count.
#include <cstdint>

namespace kv::snap {

// Line entry `linie` with arc entry `bogen`; at most two points. Under the
// tools 106 and 203 the arc counts as the full ellipse. Leaves the arc's
// angles and radii in Winkel1, Winkel2, Deltax, Deltay.
void schnittpunktliniebogen(int32_t linie, int32_t bogen);
// Line entry `linie` with a polygon, spline or Bézier curve; at most two points.
void schnittpunktliniekurve(int32_t linie, int32_t kurve);
// Two arcs, walked in steps of a degree; every crossing of two chords counts,
// the first two are kept.
void schnittpunktebogenbogen(int32_t bogen1, int32_t bogen2);

// The wait of schnittpunktebogenbogen when the two arcs lie apart (the main
// window's pause, which lets window messages through, installed at start); a
// hook so that tests and windowless use need not wait. Empty: no wait.
inline void (*Trimmpause)(int32_t millisekunden) = nullptr;
void trimmpausesetzen(void (*pause)(int32_t millisekunden));

}  // namespace kv::snap
