#pragma once
// The sheet border of a printed page: the sheet's outer edge, the inner frame
// with its filing margin, and the fold marks down to A4.
#include <cstdint>
#include <vector>

#include "platform/canvas.h"

namespace kv::render {

// A line of the border in millimetres of the sheet.
struct Randlinie {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The border's lines for a sheet area of breite x hoehe mm (the printed
// area), the active sheet's size (for the small-sheet rule), the "always
// left" switch, the pen's half width in mm, and for the short-side fold marks
// of a portrait area the paper height in mm to use instead of the width
// (0: the width). Outer edge first (4 lines), then the inner frame (4), then
// the fold marks.
std::vector<Randlinie> blattrandlinien(double breite, double hoehe, int32_t blattbreite, int32_t blatthoehe,
                                       bool heftrandlinks, double halbstift, double faltbreite);

// Fold mark positions along the long side L (mm from the left or top edge).
std::vector<double> faltpositionen(double lang);

// Draws the border on the printer canvas of the running job (after a page's
// objects); nothing unless Blattrandanzeige is 1.
void druckblattrandzeichnen(platform::Canvas& leinwand);

}  // namespace kv::render
