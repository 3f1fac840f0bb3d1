#pragma once
// The save options of the settings file (section "Speichern").
#include <cstdint>
#include <string>

namespace kv::app {

struct TSpeicherOptionen {
  bool Automatischspeichern = true;  // "Automatisch speichern"
  int32_t Alle = 600000;             // autosave interval in milliseconds
  bool Sicherheitskopie = true;      // "Sicherheitskopie anlegen"
  bool Autosaveloeschen = false;     // "Autosave loeschen"
  std::string Programmende = "1";    // "bei Programmende"
  std::string DXFSplinemodus = "1";
  bool DXFSchraffur = true;
  bool DXFHilfslinien = true;
  bool DXFunsichtbar = true;
  bool Autosaveverzeichnis = false;
  std::string Autosavepfad;
  bool Bogen360 = false;
};

// Reads the save options from the settings file; false (nothing read) when
// there is no settings file name.
bool speicheroptionenlesen(TSpeicherOptionen& optionen);

}  // namespace kv::app
