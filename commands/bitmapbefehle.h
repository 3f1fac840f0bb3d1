#pragma once
// The bitmap commands of the main window: the menu "B&itmaps", the submenu
// "Farben bearbeiten" of the Edit menu and the bitmap panel's tool buttons
// and alpha track bar.
#include <cstdint>
#include <string>

namespace kv::commands {

// The items enabled only while exactly one bitmap or fill is marked.
extern const char* const Bitmapmenuepunkte[9];

// The selection evaluation's switches: on, the nine items and "Farben
// bearbeiten" are enabled and markierteBitmap is the marked bitmap; off, the
// nine items are disabled ("Farben bearbeiten" stays as it is, because the
// colour changes act on other marked objects too) and there is no marked bitmap.
void bitmapfunktionen_aktiv();
void bitmapfunktionen_inaktiv();

// "In &Vektoren umwandeln": the status line and gauge around the analysis.
void Vektorisieren1Click();

// A button of the bitmap panel: component, help topic, tool code and whether
// the alpha track bar's panel shows with it.
struct Bitmapknopf {
  const char* name;
  int32_t tag;
  uint16_t code;
  bool maske;
};
extern const Bitmapknopf Bitmapknoepfe[8];
// Help test, the track bar's panel, the tool started with its code.
void bitmapknopfklick(const Bitmapknopf& k);

// The alpha track bar's hint for a position 0..20 ("Alphatransparenz 35%").
std::string alphatrackbarhinweis(int32_t position);
void alphatrackbarChange();

}  // namespace kv::commands
