#pragma once
// The colour panel of the main window: the line and area swatches
// ("Primaerfarbe", "Sekundaerfarbe"), the swap button, the 45-cell palette box
// with its load and save buttons, "2farbig", the guide-line and wall
// background swatches and "Farbe auswählen". A changed colour goes to the
// marked objects as one undo step.
#include <cstdint>
#include <functional>

#include "app/fenster.h"

namespace kv::commands {

// Runs `zuweisungen` on the marked objects under tool code 901 when objects
// are marked or a single object is selected: the first assignment takes the
// undo copy, Objektbearbeitung = 1 keeps the rest of the command in that step.
// Afterwards Objektbearbeitung is 0, the tool code is back and the drawing is
// repainted. Nothing happens without a selection.
void farbenanwenden(const std::function<void()>& zuweisungen);

// Swatch handlers.
void PrimaerfarbeClick();
void SekundaerfarbeClick();
void PrimaerfarbeMouseDown(app::Maustaste taste);
void SekundaerfarbeMouseDown(app::Maustaste taste);
void SpeedButton3Click();  // swap

// Palette box: the row of pixel y (1..45; 0 for a click below the last row).
int32_t palettenzeile(int32_t y);
void PaintBox2MouseDown(app::Maustaste taste, int32_t x, int32_t y);
// Paints the two palette columns onto `c` (30 pixels each, rows 13 apart).
void palettezeichnen(platform::Canvas& c);

// Repaints the palette box; installed by the window that shows it.
std::function<void()>& paletteneuzeichnen();

// Palette files ("Farbpalette laden", "Farbpalette speichern").
void SpeedButton1Click();
void SpeedButton2Click();

// Enables the swatches by the active tool group and repaints the palette.
void refreshpalette();

void CheckBox31Click();            // "2farbig"
void hlfarbenpanelMouseDown();     // guide-line colour
void HFpanelClick();               // wall background colour
void Farbesuchen1Click();          // "Farbe aus&wählen": tool 130

// Registers the handlers above by component name.
void farbbefehleinstallieren();

}  // namespace kv::commands
