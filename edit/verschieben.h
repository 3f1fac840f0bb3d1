#pragma once
// Moving and stretching the marked entries in place. None of these opens an
// undo step, redraws or changes the marks: the caller records the undo state
// first (undokopieanlegen, or undoschrittanlegen for entries it has just
// made), moves, then evaluates the selection and repaints.
#include <cstdint>

namespace kv::edit {

// A vector that is not finite moves nothing in any of these routines.

// Moves every marked entry by (dx, dy) world units. While Bereichsfunktionen
// is 1 the live entries of the active layer (Unterebeneverschieben 0) or of
// the active sub-layer (Unterebeneverschieben 1) move as well, marked or
// not. Lines and arcs of a guide-line style (50..69) stay unless
// Hilfslinienverschiebbar is 1. The dragged frame AufgezogenerRahmen moves along.
void objekteverschieben(double dx, double dy);

// The same for the marked entries von..bis only, without the layer block
// rule and without moving the dragged frame (the multiple copies move the
// copies they have just appended).
void bereichverschieben(int32_t von, int32_t bis, double dx, double dy);

// Moves every marked entry whole by (dx, dy), guide lines included and
// without the layer block rule: the readers place what they have just added
// (the user's settings for interactive moves must not leave parts behind).
void eingelesenesverschieben(double dx, double dy);

// Stretches: of the selectable entries marked or caught by the frame
// (Rahmenmarkiert), lines, wall lines and point lists move only their points
// that lie strictly inside AufgezogenerRahmen; every other kind moves whole.
// The frame moves along.
void teilmarkierteverschieben(double dx, double dy);

// Moves entry i whole by (dx, dy), whether marked or not. With
// `hilfslinienpruefen` lines and arcs of a guide-line style stay unless
// Hilfslinienverschiebbar is 1.
void eintragverschieben(int32_t i, double dx, double dy, bool hilfslinienpruefen);

// Places the value text of dimension entry i at (x, y); other kinds are left alone.
void setzemasstextposition(int32_t i, double x, double y);

}  // namespace kv::edit
