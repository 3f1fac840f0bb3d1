#pragma once
// The snap tool bar, the hidden "Fangen" menu (shortcuts of the drawing
// aids), the leftovers of the Options menu and the hidden "Test" menu with
// the restart of the program.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv::commands {

// A snap button and the snap mode it switches.
struct Fangschalter {
  const char* knopf;
  uint8_t* schalter;
};
const std::vector<Fangschalter>& fangschalter();

// Snap buttons: invert the mode, set the button from it. False for a name
// that is no snap button.
bool fangknopf(const std::string& knopf);
// The snap buttons' down states into the snap modes, and their enabled state
// from the snapping switch and the three scopes (start-up).
void fangknoepfeuebernehmen();
// "Fangen ein/aus" (F3).
void fangeneinaus();
// The angle-grid button: the grid goes off whenever the two would both be on,
// or both are off.
void winkelrasterknopf();
// "Winkelraster" (Ctrl+W): the angle grid alone, without a repaint.
void winkelrasterumschalten();
// "Fadenkreuz" (F6).
void fadenkreuztaste();
// "Bildschirmrefresh" (F5).
void bildschirmrefresh();
// "Schneller Refresh" / "Langsamer Refresh".
void refreshmodus(bool schnell);
// "Nächstes Objekt suchen" (F9): the next entry of the last pick's hit list.
void naechstesobjekt();

// "Reset" (Alt+Backspace): saves a changed drawing, closes the main window as
// "Beenden" does (its close question writes the settings unless
// Einstellungenschreiben is 0, and ends the program) and then starts the
// program's own file again with the single argument "RESET". A save that was
// cancelled or failed, or a close that was refused, keeps the program and
// starts nothing. The start goes through `neustartstarter` (default: the
// program file directly, never a shell); false when it could not be started.
// `konfigurationswechsel` (the About box's restore and reset) changes the
// settings file when the close goes on, in place of writing the settings
// (TFenster::Konfigurationswechsel); a restart that stops never runs it.
void neustart(std::function<bool()> konfigurationswechsel = {});
std::function<bool(const std::string& programm, const std::vector<std::string>& argumente)>& neustartstarter();

void fangbefehleregistrieren();

}  // namespace kv::commands
