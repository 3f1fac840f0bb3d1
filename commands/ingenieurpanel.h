#pragma once
// The engineering panel "Ing1panel": nine buttons that place labels and
// symbols by running stored macros from the engineering folder, nine that
// open the structural-analysis modules as modal dialogs, and the import of
// glued-laminated-timber beams. The modules and the beam import are other
// programs' parts: they reach this panel through the hook table below, and a
// module that is not installed is reported instead of opened.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kv::global {
inline std::string Ingpfad{};  // the engineering folder, with a trailing separator
}  // namespace kv::global

namespace kv::commands {

// The floor-plan dialog's set-up for one of its two modes.
struct Grundrissvorgaben {
  std::string caption, Label1, Label2;
  // SpeedButton17 "Koordinaten für Gebäudegrundriss eingeben", SpeedButton18
  // "Scheibe definieren", SpeedButton19 and SpeedButton21 "Wände definieren"
  std::array<bool, 4> sichtbar{};  // 17, 18, 19, 21
  std::array<bool, 4> aktiv{};
  int32_t knopftop = -1;           // top of the visible buttons; -1 keeps theirs
  int32_t GroupBox1hoehe = 129;    // GroupBox3 stands 8 pixels below GroupBox1
  std::string Button1;             // caption of the export button
};
// "Grundrisseingabe H-Last-Programm" (false) or "Grundrisseingabe Deckenscheibe-Holz" (true).
Grundrissvorgaben grundrissvorgaben(bool deckenscheibe);

// The modules' modal dialogs and the beam import; empty while not installed.
struct Ingenieurdienste {
  std::function<void()> FEDialog;  // finite-element slab
  std::function<void(const Grundrissvorgaben&)> GEDialog;  // floor plan, both modes
  std::function<void()> AKDialog;  // bracing core
  std::function<void()> DQDialog;  // thin-walled cross-sections
  std::function<void()> SWDialog;  // plane frame
  std::function<void()> FKDialog;  // area properties
  std::function<void()> BQDialog;  // concrete cross-sections
  std::function<void()> LEDialog;  // tributary areas
  std::function<void()> BSimportieren;        // TBSimport "Importieren": read a beam file into the form
  std::function<void()> BSzeichnungerzeugen;  // TBSimport "Zeichnung erzeugen": draw the beam
};
Ingenieurdienste& ingenieurdienste();

// The saved (layer, sub-layer) pair of each module while its dialog is open.
enum Ingenieurmodul { imFE, imGE, imAK, imDQ, imSW, imFK, imBQ, imLE, imAnzahl };
struct Ebenenpaar {
  uint8_t planteil = 0, folie = 0;
};
inline std::array<Ebenenpaar, imAnzahl> Ingenieurebenen{};

// Runs a macro file quietly (without the "Makro läuft..." panel) as a run
// from outside the editor; any failure ends it silently.
void ing_execute(const std::string& datei);

// The file of a label button (97..105) relative to Ingpfad; empty for others.
std::string ingenieurmakro(int knopf);

// The click of SpeedButton97 .. SpeedButton115.
void ingenieurknopfClick(int knopf);

}  // namespace kv::commands
