#pragma once
// The module's files: a tributary-area file (".a11") is a drawing file that
// holds only the active layer, the "LE-System" layer while the module works,
// with the wall-head length and the loads g and q. Opening one replaces the
// drawing. The four files opened or saved last are kept in the per-user
// settings file, section "QSDateien", keys "Datei1".."Datei4".
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace kv::tributary {

// What the window offers; every hook may be empty.
struct LEDateidienste {
  std::function<std::string()> inidatei;  // the per-user settings file; empty: none
  // "Soll die geöffnete Datei gesichert werden?": 1 yes, 0 no, -1 cancel
  std::function<int32_t(const std::string& frage)> frage;
  std::function<void()> projektdaten;  // the partner project-data dialog, modal
  // The save dialog "Speichern als Lasteinzugsdatei" in `ordner` with the
  // proposed name; the chosen name, empty when cancelled.
  std::function<std::string(const std::string& ordner, const std::string& vorschlag)> speichernunter;
  // The open dialog "Lasteinzugsdatei öffnen"; the chosen name or empty.
  std::function<std::string(const std::string& ordner, const std::string& name)> oeffnen;
  std::function<void()> dialogneuaufbauen;  // the dialog rebuilt from the drawing
  std::function<void()> listegeaendert;     // the recent-file menu entries changed
  std::string vorschlag;                    // position "-" remark of the project data
};
LEDateidienste& ledateidienste();

// The recent tributary files, entry 0 the most recent; empty = free.
std::array<std::string, 4>& LEDateiliste();
// Puts a file at the top of the list (names compared with A..Z in lower case).
void ringspeicher(const std::string& datei);
// Fills the list from the settings file (entries whose files are gone are
// dropped); false without a settings file.
bool readhistory();
// Writes the list to the settings file; false without one.
bool writehistory();

// The name with its extension made ".a11" exactly.
std::string a11name(const std::string& datei);

// Writes the active layer as a tributary-area file; false when the writer
// failed.
bool lesystemspeichern(const std::string& datei);
// Replaces the drawing by a tributary-area file; false when it could not be read.
bool lesystemladen(const std::string& datei);

// The commands: "Neue Datei", "Datei öffnen", "Datei sichern", "Speichern
// als Datei für Lasteinzugsflächen (*.a11)", a recent file by its place 1..4.
void neuedatei();
void dateioeffnen();
void dateisichern();
// "Speichern als Datei für Lasteinzugsflächen (*.a11)" shows the project data
// first; "Datei sichern" has shown them already.
void speichernalsa11(bool projektdatenzeigen = true);
void zuletztgeoeffnet(int32_t platz);
// "Programm beenden": with unsaved changes the save question; true when the
// dialog may close ("Ja" saves and keeps it open, "Abbrechen" keeps it open).
bool programmbeenden();
// Template import: a drawing of the program or of a predecessor (KXZ, ZEI,
// DAZ, FVG, ZOR, BAK) replaces the drawing through the main window's open
// dialog, and the dialog is rebuilt from what was read.
void vorlageimportieren();

}  // namespace kv::tributary
