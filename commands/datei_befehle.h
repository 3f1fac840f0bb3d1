#pragma once
// The File menu's own commands and the file buttons of the main tool bar:
// closing the drawing, the DWG export through the converter, a new
// title-block layer, the drawing options, and the one-line input dialog
// "Dateneingabe" that several commands ask with.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::commands {

// The one-line input dialog: the caller sets caption, question and the start
// of the answer (and a maximum length, 0 = none), shows it and reads
// `Antwort`; an empty answer means nothing was entered.
struct TDateneingabe {
  std::string Caption = "Dateneingabe";
  std::string Frage;
  std::string Antwort;
  int32_t Maxlaenge = 0;
  // "&OK": the answer is kept, cut to Maxlaenge characters when that is set.
  void OKClick();
};

// Dialogs and services the commands show through hooks (forms or tests).
struct Dateibefehlshaken {
  // Shows the input dialog modally (the Qt form); without it the answer stays as set.
  std::function<void(TDateneingabe&)> dateneingabe;
  // The drawing options "projektoptionen" in their drawing mode; true on OK.
  std::function<bool()> projektoptionen;
};
Dateibefehlshaken& dateibefehlshaken();

// "Zeichnung sch&ließen": asks to save a changed drawing (Yes saves, Cancel
// or a cancelled save ends), then an empty drawing with today's date in the
// drawing information.
void zeichnungschliessenbefehl();
// "DWG/D&XF...": the drawing as a VAZ file next to it (or as
// "DWGExport/Neue_Zeichnung.vaz" in the program folder while unnamed),
// handed to the DWG converter, which is not waited for.
void dwgexportieren();
// The VAZ name of the DWG export for a drawing name.
std::string dwgvazname(const std::string& zeichnung);
// "Neues Schrift&feld...": a new title-block layer in the first free layer slot.
void neuesschriftfeld();
// "&Zeichnungsoptionen..."; the reference size of the measure panel stays the
// same in millimetres across a change of the display unit.
void zeichnungsoptionen();
// "Speichern" button: the save command when it is enabled, else save as.
void speichernknopf();

void dateibefehleregistrieren();

}  // namespace kv::commands
