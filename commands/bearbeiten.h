#pragma once
// The main window's commands of scrolling and rulers, layers, sub-layers and
// sheets, keyboard coordinate input, selection, the Edit menu, the drawing
// area's pop-up menus and the undo controls. Each handler works on the main
// window of the moment (app::Fenster) and runs without a window; the sheet
// dialog is reached through the hook of Bearbeitungsdialoge, which the unit
// that owns that dialog fills. An empty hook opens nothing.
#include <cstdint>
#include <functional>
#include <string>

namespace kv::commands {

struct Bearbeitungsdialoge {
  // The drawing options in their sheet mode, modal: `name` holds the sheet
  // name field's text before and after; true after OK.
  std::function<bool(std::string& name)> blattoptionen;
};
Bearbeitungsdialoge& bearbeitungsdialoge();

// ---- keyboard coordinate input --------------------------------------------
// "Numerische Eingabe" (ToolButton83) and the hidden "Tastatureingabe
// an/aus" (F2): the coordinate-entry panel shown or hidden.
void ToolButton83Click();
void Tastatureingabanaus1Click();
// The Enter command "Tastatur": OK of the coordinate panel, the execute
// button of an open transform panel, the exit of a focused option field.
void Tastatur1Click();
// The panel's "Abbrechen".
void BitBtn2Click();

// ---- status line --------------------------------------------------------------
// Status panels "Aktuelles Blatt" and "Aktueller Maßstab".
void Panel24Click();
void Panel1Click();

// ---- layers, sub-layers, sheets --------------------------------------------
void AktuellenPlanteilverschieben1Click();
void N52Click();
void Sichtbarkeitwechseln2Click();
void Sichtbarkeitwechseln1Click();
void AktuelleEbeneschtzen1Click();
void AktuelleUnterebeneschtzen1Click();
// The view-mode buttons: layers (74..76 give 0..2), sub-layers (77..79).
void anzeigemodussetzen(uint8_t modus);
void folienmodussetzen(uint8_t modus);
void NeuesBlatt1Click();
void AktuellesBlattbearbeiten1Click();
void AktuellesBlattlschen1Click();
void SpeedButton63Click();
void SpeedButton64Click();
void Edit2Change();
void Edit2Exit();

// ---- selection --------------------------------------------------------------
void Auswahlaufheben1Click();
void AktiverPlanteil1Click();
void AktiveEbene2Click();
// The three selection-scope buttons copy their Down state into the switches.
void auswahlbereichknopf(const std::string& knopf);

// ---- Edit menu ----------------------------------------------------------------
// "D&uplizieren": the marked objects, or in the vertex-editing tool (606) the
// vertex being edited.
void Duplizieren1Click();
// "S&piegeln" > "&Mit Kopie" (602) / "&Ohne Kopie" (601).
void spiegelnstarten(bool mitkopie);
void VerschiebenteilmarkierterObjekte1Click();
void Fixieren1Click();

// ---- pop-up menus and undo ----------------------------------------------------
void Lschen2Click();
void Bitmapexportieren1Click();
void ToolButton21Click();  // undo one step
void ToolButton22Click();  // redo one step
// TrackBar2: position 1 keeps 100 undo steps, 2 keeps 50, 3 keeps 10.
void TrackBar2Change();

// The installs of the areas above (called by bearbeitungsbefehleinstallieren).
void tastaturbefehleinstallieren();
void ebenenbefehleinstallieren();
void auswahlbefehleinstallieren();
void bearbeitenbefehleinstallieren();
void kontextbefehleinstallieren();

}  // namespace kv::commands
