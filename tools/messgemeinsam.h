#pragma once
// Inside the measuring unit: what its clicks and its rubber bands share.
// World points are drawing units (y growing downwards), pixel points are
// drawing-area pixels; directions in degrees step by (cos a, −sin a).
#include <cstdint>
#include "core/sichttransformation.h"

namespace kv::tools::messen {

// A world coordinate as a drawing-area pixel coordinate (fractions kept).
using core::pixelx;
using core::pixely;
// The nearest whole pixel, ties to even, held inside the 32-bit range.
int32_t ganz(double v);
// The unit step of direction `grad`: (cos, −sin).
void richtung(double grad, double& ex, double& ey);
// The ends B1..B4 of the radial lines of an arc-length dimension: from the
// picked arc (Bogenmitte, Bogenradius) out to Bogenradius2 at the arc's
// start and end directions (Messwinkel1, Messwinkel2, turned by Messwinkel3).
void bogenmasspunkte();

// Rubber-band drawing on the drawing area (XOR): a line between pixel points,
// a line between world points, the cursor cross at a pixel point.
void linie(double x1, double y1, double x2, double y2);
void weltlinie(double x1, double y1, double x2, double y2);
void kreuz(double px, double py);
// An arc about the world centre (mx, my) of world radius r in Objektfarbe.
void bogen(double mx, double my, double r, float start, float ende, float drehung);

// The point of stage 2, 3 or 4 as drawing-area pixels: a point the last move
// of the stage left in world units (and nothing has snapped since) goes back
// to the pixel point it came from; any other value is taken as pixels.
void alspixel(int stufe, double& x, double& y);

// The constructions of stages 2 to 4 for the world point (x, y): they set
// the unit's construction values (feet, offsets, distance, dimension points)
// and move the point onto the construction. `neu` is false when the figure
// on the screen is recomputed from its anchor to erase it.
void stufe2rechnen(double& x, double& y);
void stufe3rechnen(double& x, double& y, bool neu);
void stufe4rechnen(double x, double y);

// The value-text placement figure for the pixel point (x, y); leader tools
// leave the foot on the shoulder in Hilfspunkt2x/y.
void stufe5figur(double x, double y);

}  // namespace kv::tools::messen
