#pragma once
// Drawing from macros: macro coordinates (display units at the command
// scale, measured from the reference point, y upward, turned by the rotated
// coordinate system) to world millimetres and back, and the current point of
// the path commands. MOVETO and LINETO of the interpreter's fast path and the
// path and figure commands share these.
#include <cstdint>
#include "core/sichttransformation.h"

namespace kv::macro {

// Macro point -> world mm, and back.
void makrozuwelt(double x, double y, double& weltx, double& welty);
void weltzumakro(double weltx, double welty, double& x, double& y);
// Macro length -> mm, and back.
double makrolaengezuwelt(double laenge);
double weltlaengezumakro(double mm);
// A macro displacement -> world displacement (turned, not shifted).
void makroversatzzuwelt(double dx, double dy, double& weltdx, double& weltdy);

// World mm -> drawing-area pixels, as the object store's adders take them.
using core::pixelx;
using core::pixely;

// MOVETO: the current point (and the path start) become (x, y).
void makromoveto(double x, double y);
// LINETO: a line from the current point to (x, y) with the drawing state's
// pen, line style and colours, in the run's undo step, drawn at once and
// marked while Makrogruppeoffen is set; (x, y) becomes the current point.
void makrolineto(double x, double y);
// A line of the line set between two world points, in the run's undo step,
// with the two marker bytes (0 for a plain line); returns its entry (0 when
// the store could not grow).
int32_t makrolinie(double x1, double y1, double x2, double y2, uint8_t attribut1 = 0, uint8_t attribut2 = 0);

}  // namespace kv::macro
