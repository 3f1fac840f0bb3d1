#pragma once
// Inside the construction unit: the values one construction keeps between
// its clicks, and the geometry and drawing helpers its files share. World
// points are drawing units, pixel points drawing-area pixels; both have y
// growing downwards, and direction a steps by (cos a, −sin a).
#include <array>
#include <cstdint>

namespace kv::tools::konstruktion {

struct Punkt {
  double x = 0, y = 0;
};
inline Punkt operator+(Punkt a, Punkt b) { return {a.x + b.x, a.y + b.y}; }
inline Punkt operator-(Punkt a, Punkt b) { return {a.x - b.x, a.y - b.y}; }
inline Punkt operator*(Punkt a, double f) { return {a.x * f, a.y * f}; }

struct Zustand {
  Punkt F1;            // construction point of the first click (world)
  float a1 = 0;        // reference direction Ra → Rb
  Punkt p1;            // first point of the middle lines (pixels)
  int32_t n = 1;       // middle lines: count, ratio (per cent), spacing (pixels)
  double verhaeltnis = 50;
  Punkt schritt;
  std::array<double, 4> erstelinie{};  // bisector: the first line (world)
  int32_t erstessegment = 0;
  Punkt S;             // bisector: crossing of both lines (world) and direction
  float b = 0;
  Punkt A0;            // start of the stage-3/4 line (pixels)
  Punkt C;             // the picked arc: centre (world), radii, their copies,
  double r1 = 0, r2 = 0, r1c = 0, r2c = 0;  // start, end and rotation
  float w1 = 0, w2 = 0, w3 = 0;
  bool hilfs = false;  // a guide-line code runs as its construction
  uint16_t hilfscode = 0;
  bool gerade = false;  // 803/804 infinite: a line under the cursor, its preview
  Punkt g3, g4;         // from g3 to g4 (pixels)
};
Zustand& zustand();

// Whether the code takes a picked line as its reference at the first click.
bool liniencode(uint16_t code);

Punkt welt(Punkt pixel);
Punkt pixel(Punkt welt);
// Unit step of direction `grad`.
Punkt richtung(double grad);
// ang(A → B) in degrees, 0 ≤ ang < 360; 0 for equal points.
float winkel(Punkt a, Punkt b);
// Foot of q on the reference line (Bezugslinie).
Punkt fuss(Punkt q);
// Crossing of the lines a1-a2 and b1-b2; false when they are parallel.
bool schnitt(Punkt a1, Punkt a2, Punkt b1, Punkt b2, Punkt& s);

// XOR drawing on the drawing area: a line between pixel points, the cursor
// cross at a pixel point.
void linie(Punkt a, Punkt b);
void kreuz(Punkt p);

// The first line of a figure opens the undo step: a line between pixel
// points in the drawing attributes, stamped and drawn. Nothing for a line of
// no length. True when an entry was added.
bool linieerzeugen(Punkt a, Punkt b, bool& schrittoffen, bool letzte);

// The constructions on lines (codes 200, 201, 204, 208..212).
// The stage-2 point (world) moved onto the construction.
Punkt stufe2zwang(Punkt A);
// The stage-2 band for the constrained world point A.
void band2(Punkt A);
// The construction's parameters that the move reads from the panels (after
// the old band was erased, before the new one is drawn).
void stufe2werte(Punkt A);
// The second click's operation for the constrained world point A; X, Y is
// the raw cursor (second pick of the bisector).
void klick2linien(Punkt A, int32_t X, int32_t Y);
// Bisector: the point of stage 3 or 4 for the cursor pixel q.
Punkt halbierendenpunkt(int stufe, Punkt q);
void band34(int stufe, Punkt q);
// The constructions on circles and arcs (codes 202, 203, 205, 206, 213).
bool kreiscode(uint16_t code);
// The first click's pick of the arc under (X, Y); false when there is none
// or the construction cannot take it.
bool bogenwaehlen(int32_t X, int32_t Y);
void band2kreise(Punkt A);
// The preview's construction point for the world point A (the tangent
// point of 202; A itself otherwise); sets Abstand for the concentric arcs.
void kreisfangpunkt(Punkt A, Punkt& f);
void klick2kreise(Punkt A, int32_t X, int32_t Y);

// The guide lines (codes 803..812) run as the constructions above with the
// guide attributes. The construction code a guide code runs as, 0 for none.
uint16_t bauweise(uint16_t code);
// A line between pixel points with the guide attributes and style `stil`,
// opening the undo step with the first line. True when an entry was added.
bool hilfslinieanlegen(Punkt a, Punkt b, int16_t stil, bool& schrittoffen, bool letzte);
// The style of a guide line the running construction creates.
int16_t hilfslinienstil();
// Stage 1 of 803/804 with infinite guide lines: the preview through the foot
// of the cursor on the line under it, and the click that creates it.
bool hilfsgeradenmodus();
void hilfsbewegung1(int32_t X, int32_t Y);
void hilfsband1();
void hilfsklick1();
// The second click of 805, 806, 807 and 809 where it differs from the
// construction; false when the construction's own click applies.
bool hilfsklick2(Punkt A, int32_t X, int32_t Y);
// The third click of 805/807 with guide segments; false for other codes.
bool hilfsklick3(Punkt q);

// The blinking of the picked object ends: drawn normally, timer stopped.
void blinkenbeenden();

}  // namespace kv::tools::konstruktion
