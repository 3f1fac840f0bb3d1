#pragma once
// The area a dimension covers on the drawing area, mostly its value text:
// the text is built as the renderer shows it, measured in its rotated font and
// placed as the renderer places it. The routines expect the dimension loaded
// by holebemassung (current-dimension settings, Eingabetext); points are
// world coordinates, the results go to the selection frame (grenzenerweitern)
// or, for the pick test, to the point buffer.
#include <cstdint>
#include <string>

#include "platform/logfont.h"

namespace kv::global {

// The canvas of the main window's drawing area, which measures the value
// texts; installed by the main window (none: the deterministic measure).
inline platform::Canvas* Zeichenflaechenleinwand = nullptr;

}  // namespace kv::global

namespace kv::core {

// Value text of a linear dimension as measured: Eingabetext, or the length of
// the dimension line in display units with its prefixes; then the unit and
// the upper tolerance.
std::string bemassungsmesstext(uint8_t art, double x1, double y1, double x2, double y2);
// Value text of a level ("+1.25", "±0.00" ... with Vortext2) and, in
// `nachtext`, the text measured apart (unit and Nachtext2).
std::string kotenmesstext(double x1, double y1, double x2, double y2, std::string& nachtext);
// Value text of an angle dimension (type 10): " 90 " with "º" and "~".
std::string winkelmesstext(double x1, double y1, double x2, double y2, double x3, double y3);

// Types 1 to 6 and 14: the dimension line with its overshoot, the extension
// lines and the text box.
void bemassunggrenzenerweitern(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                               double x4, double y4);
// Types 12 and 13: the level mark, its reference line and the text box.
void kotenbemassunggrenzenerweitern(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                                    double x4, double y4);
// Type 10: the legs, the arc and the text box.
void winkelbemassunggrenzenerweitern(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                     double y4);
// The text box as a closed polygon of five points into Punktx/Punkty
// (Punktanzahl 5); levels (12, 13) give the box of their level text.
void bemassungstextrahmen(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                          double y4);

// Extends the selection frame by dimension entry i, by its type (reads the
// entry with holebemassung).
void bemassungsgrenzenerweitern(int32_t i);

}  // namespace kv::core
