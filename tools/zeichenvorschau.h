#pragma once
// The rubber bands of the open-figure unit between its clicks (stages 2 to 4):
// what they draw and the measures they leave for the next click.
#include <cstdint>

namespace kv::tools {

// Puts the rubber band of the circle through three points (the geometry
// routines' output hooks) onto the drawing area's rubber-band canvas, for
// every hook that nobody has installed yet.
void gummibanddiensteeinrichten();

// The corner of a parallel line of a multiple polyline where the segments
// (ax, ay)-(bx, by) and (bx, by)-(cx, cy) meet, the parallels lying d pixels
// to the left of the direction of travel: the crossing of the two offset
// lines; where the two segments run the same way (collinear points, or a
// segment of zero length) the offset of the shared point (bx, by) instead.
void mehrfachecke(double ax, double ay, double bx, double by, double cx, double cy, double d, double& x, double& y);

// The offset of a parallel line: d pixels to the left of the screen
// direction of (x1, y1)-(x2, y2), as (dx, dy).
void mehrfachversatz(double x1, double y1, double x2, double y2, double d, double& dx, double& dy);

}  // namespace kv::tools
