#pragma once
// Hatch files: one ".ksc" file per hatch definition in the standard hatch
// folder (Schraffurpfad) or, for hatches made on other installations and
// brought along with drawings, in Zeichnungsschraffurpfad; the legacy hatch
// store "schraffur.ini" of older versions, converted once at start-up.
//
// A hatch made here is named by its name, "()" and the installation's
// 8-character hatch code Schraffurkennung; its file is that name plus ".KSC".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/inifile.h"
#include "render/schraffur.h"

namespace kv::properties {

using render::TMBSchraffur;

// The last reason a hatch file could not be read or written (German).
inline std::string Schraffurfehler;

// Name (relative to the program folder) of the file `TMBSchraffur::laden`
// reads for a hatch name: Schraffurpfad + name + ".KSC" when the name holds
// this installation's code; Zeichnungsschraffurpfad + name + ".KSC" when it
// holds another "()"; else Schraffurpfad + name + "()" + code + ".KSC".
std::string schraffurdateiname(const std::string& name);

// Name of the file `TMBSchraffur::speichern` writes. A name without "()" is
// cleaned first (clrschraffurbezeichnung), and so is `bezeichnung`.
std::string schraffurspeichername(TMBSchraffur& schraffur);

// Name of the file `TMBSchraffur::loeschen` deletes for a hatch name.
std::string schraffurloeschname(const std::string& name);

// The bytes of a ".ksc" file: 26 lines ending in CR LF (masstab; the six
// directions; per family the flags, the spacings with two decimals and the
// user's decimal separator, the styles and the pens, each value followed by
// ";").
std::string kscschreiben(const TMBSchraffur& schraffur);

// Reads the bytes of a ".ksc" file into the definition (its name is not
// touched). Spacings take "," or "." as separator. A file that is cut short
// or holds a spacing that is no number leaves the definition as it was,
// returns false and says why in `fehler`.
bool ksclesen(std::string_view inhalt, TMBSchraffur& schraffur, std::string& fehler);

// Reads one hatch from the legacy INI file's content: the name must be listed
// in "Schraffur-Namen", else "Windows-Standard 1" is read; missing keys give
// their defaults. False (definition unchanged) on a spacing that is no number.
bool schraffuraussinilesen(const platform::IniDocument& ini, const std::string& name, TMBSchraffur& schraffur,
                           std::string& fehler);

// The file operations behind TMBSchraffur (installed as the renderer's hooks
// by schraffurdateieneinrichten).
bool schraffurdateiladen(TMBSchraffur& schraffur, const std::string& name);
bool schraffurdateispeichern(TMBSchraffur& schraffur);
void schraffurdateiloeschen(const std::string& name);
bool schraffurausiniladen(TMBSchraffur& schraffur, const std::string& name);
void schraffurdateieneinrichten();
// The hatch folders the program starts with: the standard folder and the
// folder of the hatches drawings bring ("Schraffuren/Standard/",
// "Schraffuren/Zeichnung/", under the program's and the user's folder).
void schraffurordnervorgeben();

// The ".ksc" files of the standard hatch folder that carry "()" (the user's
// and the shipped ones), sorted without regard to case.
std::vector<std::string> schraffurdateienlisten();

// The name a hatch list shows for a file name: without its last 14
// characters ("()", the code and ".ksc"); empty when it is shorter.
std::string schraffurlistenname(const std::string& dateiname);
// The name shown for a full hatch name: without its last 10 characters when
// it holds "()".
std::string schraffuranzeigename(const std::string& name);

// The main window's hatch initialisation at its first showing: converts a
// legacy "schraffur.ini" (when `fragen` answers yes to "Soll die vorhanden
// Schraffur.ini konvertiert werden?") into `ziel` and ".ksc" files and
// renames it "schraffur.old"; gives every file of the standard folder without
// "()" this installation's code and deletes files under 10 bytes.
void schraffurdateienvorbereiten(TMBSchraffur& ziel, const std::function<bool(const std::string&)>& fragen);

}  // namespace kv::properties
