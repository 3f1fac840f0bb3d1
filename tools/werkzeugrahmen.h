#pragma once
// What every tool unit shares: the click stages, the rubber-band anchor, the
// scale of the active layer, and the protocol by which a figure is finished
// (one undo step, stamps, drawing, grouping). A unit is a set of plain
// routines over the global state; its entries are handed to the main window
// as a Einheiteneintraege value and called by the input dispatch with pixels
// of the drawing area.
#include <array>
#include <cstdint>
#include <functional>
#include "core/sichttransformation.h"

namespace kv::platform {
class Canvas;
}

namespace kv::tools {

// The entries of one unit: click and move per click stage (1..5 at 0..4),
// cancel and clear. An empty entry does nothing.
struct Einheiteneintraege {
  std::array<std::function<void(int32_t X, int32_t Y)>, 5> klick;
  std::array<std::function<void(int32_t X, int32_t Y)>, 5> bewegung;
  std::function<void()> abbruch;
  std::function<void()> clr;
};

// The scale denominator of the active layer, or Massstab when the layer has
// none; recomputed by massstabberechnen, which the early entries call first.
inline double aktuellerMassstab = 1;
double massstabberechnen();

// A real length typed in the display unit as drawing-area pixels
// (value ÷ Einheitenfaktor ÷ aktuellerMassstab ÷ Zoomfaktor); 0 when any
// factor is 0 or the result is not finite.
double laengeinpixel(double wert);

// The anchor: the point at which the figure now on the screen was drawn.
// Erase tests use ankergesetzt (either coordinate not −1); a rubber band
// draws only while ankersichtbar (either coordinate ≥ 0).
bool ankergesetzt();
bool ankersichtbar();
void ankerloeschen();
void ankersetzen(double x, double y);

// The flag of click stage `stufe` (1..5).
uint8_t& klickstufe(int stufe);
// The first stage whose flag is 1 (1..5); 0 when none is.
int aktuellestufe();
// From stage `stufe` to the next: its flag 0, the next 1, the drawing area's
// pen to XOR, width 1, brush clear, anchor forgotten.
void stufeweiter(int stufe);
// Back to the start: Klick1 1, the later stages 0.
void stufenzuruecksetzen();

// The drawing area's canvas set up for rubber bands (XOR pen, width 1, the
// rubber-band colour, brush clear); nullptr without a main window.
platform::Canvas* gummibandleinwand();

// The finishing protocol of a figure. figurbeginnen: stages back to the
// start, the pen to copy mode, one undo step. objektfertig: stamps of the
// new entry (creation = the current step, saved = 0) and its drawing, with
// `letztes` for the figure's last object. figurgruppieren: the marked new
// objects become one group (evaluation, empty name for the next group,
// Importmarkieren, grouping, unmarking). figurabschliessen: releases the
// cursor.
void figurbeginnen();
void objektfertig(int32_t eintrag, bool letztes);
void figurgruppieren();
void figurabschliessen();
// A new area-like entry n finished on its own: its stamps, then drawn, or
// with `neuzeichnen` the whole drawing repainted (it was placed behind or in
// front of the others, the selection frame is hidden).
void eintragfertig(int32_t n, bool neuzeichnen);
// Whether the last adder call created an entry (its count grew past `vorher`).
bool angelegt(int32_t vorher);

// Keeps Zeichenstift and Zeichenlinienstil and puts them back when it ends
// (tools that give an object fixed attributes).
class Stiftsicherung {
 public:
  Stiftsicherung();
  ~Stiftsicherung();
  Stiftsicherung(const Stiftsicherung&) = delete;
  Stiftsicherung& operator=(const Stiftsicherung&) = delete;

 private:
  int8_t stift_;
  int16_t stil_;
};

// The point (px, py) in world millimetres.
using core::weltx;
using core::welty;

}  // namespace kv::tools
