#pragma once
// Value texts of the measuring tools: lengths, angles and arc lengths in the
// display unit with the dimension style's prefixes, and the extent of a value
// text on the drawing area. Values travel as fixed-point numbers (display
// units times 10000); roundings go to the nearest value, ties to even.
#include <cstdint>
#include <string>

#include "core/global/wertetexte.h"

namespace kv::snap {

// Rounds to the nearest integer, ties to even; values beyond the 64-bit range
// are held at its ends, NaN gives 0.
int64_t festrunden(double wert);

// The number text of a fixed-point value: rounded to Masszahlformat decimals
// (0 to 3, other formats keep four), the user's decimal separator, no
// trailing zeros; imperial units (Masseinheit 5 and above, Dezimalanzeige
// not 1) through laengebruchtext unless `nurdezimal`.
std::string dezimalform(int64_t wert, bool nurdezimal = false);

// Length between two world points in display units at the drawing scale; the
// dimension type (2 to 9) chooses the prefixes "R", "D", "Ø", then "M" and
// "~"; the unit text follows after a blank when Einheitanzeigen is 1.
void streckentextbilden(std::string& text, uint8_t art, double x1, double y1, double x2, double y2);

// Angle from the direction S->A to S->C (Messwinkel1..3 as side results).
void winkeltextbilden(std::string& text, double sx, double sy, double ax, double ay, double cx, double cy);

// Arc length between the radial lines A-B and C-D about their intersection
// (the radius goes to Abstand).
void bogenlaengetextbilden(std::string& text, double ax, double ay, double bx, double by, double cx, double cy,
                           double dx, double dy);

// Textbreite and Texthoehe of Eingabetext in the dimension font at the
// current zoom, measured on the drawing area's canvas (without one: the
// font's height and an estimate of the width).
void textausdehnungmessen();

}  // namespace kv::snap
