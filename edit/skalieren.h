#pragma once
// Scaling the marked entries in place. Neither routine opens an undo step,
// redraws or changes the marks; the caller records the undo state first
// (undokopieanlegen) and evaluates the selection afterwards.
#include <cstdint>
#include <functional>

namespace kv::edit {

// True for a factor the scaling accepts: finite and not 0.
bool skalierfaktorgueltig(double f);

// Multiplies the coordinates of every marked entry by fx (x) and fy (y),
// that is, scales about the world origin; unequal factors distort, negative
// ones mirror. A rotated true ellipse scaled unequally becomes a spline.
// Factors that skalierfaktorgueltig refuses leave the drawing unchanged.
void objekteskalieren(double fx, double fy);

// Gives the marked entries the new layer scale `neuermassstab`: each keeps
// its real-world size by the factor (its layer's scale) / neuermassstab,
// applied about the active sheet's corner (Blattx, Blatty). A scale that is
// not a positive finite number changes nothing.
void ebeneskalieren(double neuermassstab);

// Breaks the lines of text entry i anew for its frame width after an
// unequal scaling: its lines go through the text-line buffer, are laid out
// for the frame width in pixels with a font of the text's height in pixels
// and come back with their new count.
void textneuumbrechenstandard(int32_t i);
// Replaces textneuumbrechenstandard where set (tests watch the calls with it).
inline std::function<void(int32_t i)> textneuumbrechen;

}  // namespace kv::edit
