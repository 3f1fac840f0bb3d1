#pragma once
// What the function start, the command states and the core commands of the
// main window need beyond app/fenster.h and core/fenster_dienste.h: a few
// shared values, the print dialog's options, the slots of the tool
// memories and hooks for services of other units.
#include <array>
#include <cstdint>
#include <functional>
#include <string>


namespace kv::app {

// Slots of Letzteswerkzeug: the tool code each tool group's button starts with.
enum Werkzeuggruppe : int {
  wgLinien = 0,        // 1
  wgHilfslinien = 1,   // 802
  wgFlaechen = 2,      // 9
  wgKonstruktion = 3,  // 200
  wgBearbeiten = 4,    // 101
  wgMessen = 5,        // 301
  wgPfeiloptionen = 6, // 132
  wgVerlaeufe = 7,     // 400
  wgBitmap = 8,        // 450
  wgText = 9,          // 500
  wgWaende = 10,       // 701
  wgFreihand = 11,     // 40
};

// The print dialog "PrintDialog1": the options the print command sets before
// showing it. The dialog (fensterdienste().druckdialog) reads them; `bereich`,
// `von`, `bis` of the hook carry the preset range in and the chosen one out
// (0 all pages, 1 selection, 2 pages from..to).
struct Druckdialogeinstellung {
  bool Indatei = false;       // print to file
  bool Auswahl = false;       // selection range offered
  bool Seitenzahlen = false;  // page-number range offered
  bool Warnung = false;       // warning when no printer is installed
  int32_t MinPage = 1, MaxPage = 1;
};
inline Druckdialogeinstellung PrintDialog1;

class TFenster;
// Saves before the drawing is replaced or closed: under its name when that is
// possible, else through the save-as dialog. False when nothing was written
// (the dialog cancelled, the disk full, no right to write); Speichernabgebrochen
// is then 1 and the drawing must stay.
bool vorherspeichern(TFenster& f);

// Services of other units the commands call; each does nothing until its unit
// installs it.
struct Befehlsdienste {
  // Fill the distance, chamfer and fillet option panels.
  std::function<void()> initabstandpanel;
  std::function<void()> initabstandpanel2;
  std::function<void()> initfasenpanel;
  std::function<void()> initabrundenpanel;
  // A cell of the project data form's table StringGrid1 (column, row).
  std::function<void(int32_t spalte, int32_t zeile, const std::string& text)> projektdatenzelle;
  // Refills the layer manager's grid (TEbenenmanager.lesedaten).
  std::function<void()> ebenenmanagerlesedaten;
  // The automatic save of the function start; empty: TFenster::autosave.
  std::function<void()> autosave;
};
Befehlsdienste& befehlsdienste();

// The context help of a menu handler: while the help button is down, shows
// the topic, releases the help mode and returns true (the handler then does
// nothing else).
bool kontexthilfe(int32_t thema);

// |tick count| of the window's clock (app::tickzahl, app/fenster_leben.h).
int32_t befehlstickzahl();

// The pixel frame of the marked bounds Rahmenlinks..Rahmenoben:
// round(bound / Zoomfaktor) widened by 10 pixels.
std::array<int32_t, 4> markierungspixelrahmen();

// The index of the line-style change box ComboBox13 for a line style; -1 none.
int32_t linienstilindex(int32_t stil);

// The size code of the line ends for a position of TrackBar5 (-2..2).
uint8_t linienendengroesse(int32_t position);

// The question of bring to front / send to back with partly marked groups.
extern const char* const Teilgruppenfrage;

}  // namespace kv::app
