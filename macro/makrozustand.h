#pragma once
// The macro machine's drawing state: the path (current point, path start,
// target point, world mm), the settings of the figure and text commands that
// are not the program's own current drawing state (pen, line style and colours
// live in kv::global), and the helpers that every command adding objects
// shares (undo step of the run, stamping, drawing at once, group marks).
#include <cstdint>
#include <string>

namespace kv::macro {

struct Makrozustand {
  // Path, world mm.
  double aktuellx = 0, aktuelly = 0;    // current point
  double pfadanfangx = 0, pfadanfangy = 0;  // point of the last MOVETO / RMOVETO
  double zielx = 0, ziely = 0;          // the last converted point
  // Line set: second line colour of two-colour objects.
  int32_t zweitlinienfarbe = 0;
  bool zweifarbig = false;
  // Fill set.
  int16_t makrolinienstil = 1;  // the filled figures use it negated
  std::string schraffur;        // hatch name, empty = none
  int32_t randfarbe = 0;
  bool mitrand = false;
  uint8_t transparenz = 0;  // 0 = opaque
  // Markers of POINT / RPOINT.
  int8_t punktsymbol = 0;
  int8_t punktgroesse = 0;
  // Texts.
  std::string schriftart = "Arial";
  float texthoehe = 3.5f;
  float textwinkel = 0;
  uint8_t textstil = 0;  // 0..127
  // Macro dialogs.
  int32_t dialogfarbe = 0;
};
Makrozustand& makrozustand();

// Reset at the start of every run: macro line style 1, no hatch,
// transparency 0, border colour = Zeichenfarbe, font "Arial", text height
// 3.5, angle 0, style 0. The with-border flag keeps its value.
void makrozustandzuruecksetzen();
// What the editor's run button sets before it starts the run: no second line
// colour, the marker settings of the main window (size from the slider
// TrackBar7, symbol from the picture of ToolButton37 minus 31), the button
// face colour as dialog colour, and no open macro group.
void makrozustandstartknopf();

// Opens the run's undo step unless it is open already (Undoschrittoffen).
void makroundoschritt();
// Stamps entry i with the current undo step, draws it at once and marks it
// while Makrogruppeoffen is set.
void makroobjektfertig(int32_t i);
// Every entry added since `vorher` (Objektanzahl before the adder) finished.
void makroneueobjekte(int32_t vorher);

// Rewrites the paper variables paperleft, paperright, papertop and
// paperbottom from the active sheet's frame, the reference point, the display
// unit and the command scale; with `arbeitsflaeche` also workb and workh.
void papiervariablensetzen(bool arbeitsflaeche);

// The format character of a text style: "0".."9", then "A" for 10 onward.
char textstilzeichen(uint8_t stil);

}  // namespace kv::macro
