#pragma once
// The settings file's name, the value lists inside INI and style files
// (values each followed by ";"), the save options taken when a drawing is
// started, and the clean-up of leftover files at program end.
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace kv::app {

// The settings file: the program's path without extension, "_" and the user
// name (when there is one), ".ini". It lies beside the program, or in the
// user's configuration folder when the program's folder cannot be written,
// or in the folder named after "-i" on the command line (the last "-i" wins;
// the command line is looked at on the first call only).
std::string inidateiname();
// Forgets the first call (the command line is looked at again).
void inidateinamezuruecksetzen();

// The user's login name; empty when there is none.
std::string benutzername();
// Where benutzername asks (unset: the system).
inline std::function<std::string()> benutzernamequelle;

// Lists of the first `anzahl` values: numbers fixed with two decimals and the
// user's separator ("1,50;2,00;"), integers plainly ("5;3;0;").
std::string zahlenzuiniliste(std::span<const double> werte, int anzahl);
std::string ganzzahlenzuiniliste(std::span<const int32_t> werte, int anzahl);

// List readers; values go into the array from index 0, never past its end.
// Numbers: an empty entry is 0; a malformed one raises core::Konvertierungsfehler.
bool inilistezuzahlen(const std::string& text, std::span<double> werte);
// Clears the first `anzahl` entries; entries that are empty or no integer stay 0.
bool inilistezuganzzahlen(const std::string& text, std::span<int32_t> werte, int anzahl);
// Entries that are no integer (empty ones too) raise core::Konvertierungsfehler.
bool inilistezulangzahlen(const std::string& text, std::span<int32_t> werte);
bool inilistezubytes(const std::string& text, std::span<uint8_t> werte);
// 1 for an entry equal to 1, 0 for any other integer.
bool inilistezuschaltern(const std::string& text, std::span<uint8_t> werte);

// A number with either separator; empty is 0; raises core::Konvertierungsfehler.
double initextzuzahl(const std::string& text);

// True when the value of section/key equals `erwartet` exactly ("keine
// Version" stands for a missing file, section or key).
bool iniversionpruefen(const std::string& dateiname, const std::string& abschnitt, const std::string& schluessel,
                       const std::string& erwartet);

// Takes the autosave switch and interval from the save options and starts the
// autosave interval now; without a settings file an error box, then the
// program ends.
void speicheroptionenladen();
// Tells the application to terminate (installed by the main window).
inline std::function<void()> anwendungbeenden;

// Deletes the program's leftover ".bkp" file and its "_1.png" picture.
void sicherungsdateienloeschen();

}  // namespace kv::app
