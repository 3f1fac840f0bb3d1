#pragma once
// Cutting out a frame: "Rahmen heraustrennen" > "&Kopieren" and "&Ausschneiden".
// The window is (x1, y1, x2, y2) in world units with x1 < x2 and y1 < y2.
namespace kv::edit {

// New, marked pieces of what lies inside the window: lines, polygons,
// curves and arcs clipped to it (all but lines become polygons), marked
// bitmaps, fills, metafiles, dimensions and texts copied whole. Everything
// else is unmarked.
void rahmenkopieren(double x1, double y1, double x2, double y2);

// Cuts the drawing along the window: an object reaching into it falls apart
// into the piece inside (marked) and the pieces in the four strips around it
// up to the edges of the drawing plane; the object itself is retired into
// the current undo step.
void rahmenausschneiden(double x1, double y1, double x2, double y2);

}  // namespace kv::edit
