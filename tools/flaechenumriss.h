#pragma once
// The geometry of the area tools: the clicked points (drawing-area pixels,
// y downwards) become the point list of a polygon area, or the centre, radii
// and angles of an arc area. Angles are degrees, counterclockwise on the
// screen. K is the angle of the user's rotated coordinate system
// (Koordinatenwinkel). The same routines serve the rubber bands.
#include <cstdint>
#include <vector>

namespace kv::tools {

struct Pkt {
  double x = 0, y = 0;
  bool operator==(const Pkt&) const = default;
};

using Punktliste = std::vector<Pkt>;

// The point at angle `a` and radius `r` about `c`: (cx + r·cos a, cy − r·sin a).
Pkt punktaufkreis(Pkt c, double r, float a);

// The rotated x direction (cos K, −sin K) and y direction (sin K, cos K).
Pkt achsex();
Pkt achsey();

// Regular polygon with n corners; `definition` is the option "Definition über":
// 0 circumcircle (P2 a corner), 1 incircle (P2 the middle of a side),
// 2 height (n odd: P1 a corner, P2 the middle of the opposite side; n even:
// P1 and P2 opposite corners). n + 1 points. Leaves the centre radius in
// `radius` and the first and last corner angle in `anfang`/`ende` when given.
Punktliste vieleckpunkte(Pkt p1, Pkt p2, int definition, int n, double* radius = nullptr, float* anfang = nullptr,
                         float* ende = nullptr);

// Star with n prongs about p1: radius |p2 − p1| at the even points, |p3 − p1|
// at the odd ones, starting in the (rotated) direction of p2; 2n + 1 points.
Punktliste sternpunkte(Pkt p1, Pkt p2, Pkt p3, int n);

// Ring about p1 between the radius |p2 − p1| and |p3 − p1| rounded to whole
// pixels: both circles joined at their seam, 723 points.
Punktliste ringpunkte(Pkt p1, Pkt p2, Pkt p3);

// Ring segment about p1 between the radii |p2 − p1| and |p3 − p1| (rounded),
// from the (rotated) direction of p3 to that of p4, counterclockwise.
Punktliste ringsegmentpunkte(Pkt p1, Pkt p2, Pkt p3, Pkt p4);

// The circle through three points: false when they lie on one line or two
// of them coincide (no circle).
bool kreisdurchdrei(Pkt a, Pkt b, Pkt c, Pkt& mitte, double& radius);

// Circular segment: chord p1–p2, p3 on the arc. Empty when there is no circle.
Punktliste kreissegmentpunkte(Pkt p1, Pkt p2, Pkt p3);

// Rectangle by two corners (along the rotated axes): p1, q3, p2, q4, p1.
// The two other corners go to q3, q4 when given.
Punktliste rechteckpunkte(Pkt p1, Pkt p2, Pkt* q3 = nullptr, Pkt* q4 = nullptr);
// Rectangle by centre p1 and corner p2.
Punktliste rechteckmittepunkte(Pkt p1, Pkt p2, Pkt* c3 = nullptr, Pkt* c4 = nullptr);

// The second point of a parallelogram or cone moved onto the nearest of the
// four directions of the rotated coordinate system through p1.
Pkt achsefangen(Pkt p1, Pkt p2);

// Parallelogram p1, p2, p3, p1 + p3 − p2; cone p1, p2, p3 and p3 mirrored
// about the perpendicular bisector of p1p2 (left in `p4` when given).
Punktliste parallelogrammpunkte(Pkt p1, Pkt p2, Pkt p3);
Punktliste konuspunkte(Pkt p1, Pkt p2, Pkt p3, Pkt* p4 = nullptr);

// The corner Q3 of the rectangle by corners: the rotated y line through p1
// meets the rotated x line through p2.
Pkt ecke3(Pkt p1, Pkt p2);

// The two radii of the ellipse about p1 whose enclosing box has the corner
// p2 (along the rotated axes).
void ellipsenradien(Pkt p1, Pkt p2, double& rx, double& ry);

// An arc record's geometry in pixels.
struct Bogenwerte {
  Pkt mitte;
  double rx = 0, ry = 0;
  float anfang = 0, ende = 360, drehung = 0;
};

// The arc geometry of an area tool code from the points p1..p4 (what the
// code uses of them); `radius` is the fixed radius of code 56. False when the
// points give no arc (coincident points, no circle through three points).
bool bogenwerteberechnen(uint16_t code, Pkt p1, Pkt p2, Pkt p3, Pkt p4, double radius, Bogenwerte& b);

// Whether the points are all finite and enclose an area.
bool flaechegueltig(const Punktliste& punkte);
bool bogengueltig(const Bogenwerte& b);

// The point list into the point buffer (Punktx/Punkty from 1, Punktanzahl).
void punkteinpuffer(const Punktliste& punkte);

}  // namespace kv::tools
