#pragma once
// Selection by a dragged frame. Left to right (window): what lies wholly
// inside is marked, what lies partly inside gets Rahmenmarkiert. Right to
// left (crossing): the window selection first, then whatever the frame
// touches, a touched group member marking its outermost group. The corners
// are drawing-area pixels in any order. The routines only mark; the caller
// evaluates the selection and repaints.
#include <cstdint>

namespace kv::edit {

void fenstermarkieren(double x1, double y1, double x2, double y2);
void kreuzendmarkieren(double x1, double y1, double x2, double y2);
// The window rule for dimensions alone (the dimension-sum tool).
void bemassungenimfenstermarkieren(double x1, double y1, double x2, double y2);

// The matching group end of the group start at entry `anfang` (live brackets
// counted), or 0 when the list ends first.
int32_t gruppenende(int32_t anfang);
// The first live member after the group start `anfang` (neither bracket)
// that passes the selection filter, or 0.
int32_t waehlbaresmitglied(int32_t anfang);

}  // namespace kv::edit
