#pragma once
// The wall tool unit: codes 700 (room), 701 (single wall), 702 (wall chain),
// 703 (wall opening), 704 (door), 705 (window) and 706 (insulation). Two
// clicks make a wall group "Mauerlinien" (a chain goes on from every click),
// after which the join computation rebuilds the outlines of the active
// layer. Tool points are pixels of the drawing area; real lengths (wall
// thickness, door and window width) are millimetres of the building and
// become drawing units by dividing by the scale of the active layer.
#include <cstdint>

#include "tools/werkzeugrahmen.h"

namespace kv::walls {

// Clicks at stage 1 and 2 (the point of the stage is already snapped).
void wand_klick1(int32_t X, int32_t Y);
void wand_klick2(int32_t X, int32_t Y);
// Moves at stage 1 (cross-hair) and 2 (the figure a click would create).
void wand_bewegung1(int32_t X, int32_t Y);
void wand_bewegung2(int32_t X, int32_t Y);
// The XOR figure of stage 1 / 2 at the anchor once more (erases it).
void wand_gummiband1();
void wand_gummiband2();
// Right button at stage 2 or 3, Esc under 702: back to stage 1; a chain ends.
void wand_abbruch();
// Erases the figure of the current stage and forgets the anchor.
void wand_clr();

// The unit's entries for the main window's routing table.
tools::Einheiteneintraege wand_eintraege();

// "Bezugspunkt" and "Mauerseite wechseln": under 701 and 702 sets
// Mauerseite and, at stage 2, shows the wall's band on the new side at once.
// False (nothing changed) under the other codes.
bool mauerseitesetzen(uint8_t seite);

// What the unit keeps between the clicks.
struct Wandzustand {
  double h = 0;              // half the wall thickness, pixels
  double tuerbreite = 0;     // door width, pixels
  double fensterbreite = 0;  // window width, pixels
  // The wall picked by the first click of 703..705 (world): face A, face A
  // moved across the wall, the thickness T and the unit normal c out of
  // the wall on face A's side.
  double a1x = 0, a1y = 0, a2x = 0, a2y = 0;
  double b1x = 0, b1y = 0, b2x = 0, b2y = 0;
  double dicke = 0, cx = 0, cy = 0;
  int32_t eintrag = 0;  // the picked outline line (face A)
  int32_t segmente = 0;  // segments of the running wall chain
};
Wandzustand& wandzustand();

// The two faces and the axis of a wall from P1 to P2 (pixels) of half
// thickness h on side `seite` (Mauerseite). False when P1 = P2.
struct Wandseiten {
  double a1x, a1y, a2x, a2y;
  double b1x, b1y, b2x, b2y;
  double c1x, c1y, c2x, c2y;
};
bool wandseitenberechnen(double p1x, double p1y, double p2x, double p2y, double h, uint8_t seite, Wandseiten& w);

// The three rectangles of a room from the clicks P1, P2 (pixels): inner
// face, outer face and axis, each as left, top, right, bottom.
struct Raumrechtecke {
  double ix1, iy1, ix2, iy2;
  double ox1, oy1, ox2, oy2;
  double cx1, cy1, cx2, cy2;
};
Raumrechtecke raumrechteckeberechnen(double p1x, double p1y, double p2x, double p2y, double h, uint8_t seite);

// The length fields of the architecture panel in millimetres. An unreadable
// field (also an empty one, or a length that is not positive) gives the
// default and shows it; without the panel the value kept so far is used.
double wandstaerkelesen();
double tuerbreitelesen();
double fensterbreitelesen();
// Millimetres of the building as pixels at the current scale and zoom.
double mminpixel(double mm);

}  // namespace kv::walls
