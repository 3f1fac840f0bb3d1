#pragma once
// Rotating and mirroring the marked entries in place. Like the other
// transforms they neither open an undo step nor redraw nor change the marks.
// Angles are degrees, counterclockwise on the screen (world y grows downwards).
#include <cstdint>

namespace kv::edit {

// Rotates every marked entry about (cx, cy) by `winkel` (brought into
// -360..360 first). With schraffurmitdrehen = 1 hatch angles turn along.
// An axis-aligned bitmap turned by a multiple of 90 degrees has its pixels
// turned and stays axis-aligned. A non-finite angle or centre changes nothing.
void objektedrehen(uint8_t schraffurmitdrehen, double cx, double cy, double winkel);

// The same for the marked entries von..bis only, without the point markers
// (the rotating multiple copy turns the copies it has just appended).
void objektedrehenbereich(int32_t von, int32_t bis, uint8_t schraffurmitdrehen, double cx, double cy,
                          double winkel);

// Reflects every marked entry about the line through (x1, y1) and (x2, y2);
// texts stay readable, dimensions keep their reading order.
void objektespiegeln(double x1, double y1, double x2, double y2);

// Replaces (x, y) by its mirror image about the line through (x1, y1) and
// (x2, y2) (a vertical line through x1 when both points coincide).
void punktspiegeln(double& x, double& y, double x1, double y1, double x2, double y2);

// Start and end angle (degrees) of an arc after mirroring: the arc runs the
// other way round, kept within 0..720.
void bogenwinkelgespiegelt(float& start, float& ende);

}  // namespace kv::edit
