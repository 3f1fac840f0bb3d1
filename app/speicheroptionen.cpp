#include "app/speicheroptionen.h"

#include <algorithm>

#include "app/einstellungsdatei.h"
#include "platform/inifile.h"

namespace kv::app {

bool speicheroptionenlesen(TSpeicherOptionen& o) {
  const std::string datei = inidateiname();
  if (datei.empty()) return false;
  platform::IniFile ini(datei);
  const std::string s = "Speichern";
  o.Automatischspeichern = ini.ReadBool(s, "Automatisch speichern", true);
  // the interval in milliseconds, held to the dialog's 1 to 60 minutes (0 would save at every tick)
  o.Alle = std::clamp(ini.ReadInteger(s, "Alle", 600000), 60000, 3600000);
  o.Sicherheitskopie = ini.ReadBool(s, "Sicherheitskopie anlegen", true);
  o.Autosaveloeschen = ini.ReadBool(s, "Autosave loeschen", false);
  o.Programmende = ini.ReadString(s, "bei Programmende", "1");
  o.DXFSplinemodus = ini.ReadString(s, "DXFSplinemodus", "1");
  o.DXFSchraffur = ini.ReadBool(s, "DXFSchraffur", true);
  o.DXFHilfslinien = ini.ReadBool(s, "DXFHilfslinien", true);
  o.DXFunsichtbar = ini.ReadBool(s, "DXFunsichtbar", true);
  o.Autosaveverzeichnis = ini.ReadBool(s, "Autosaveverzeichnis", false);
  o.Autosavepfad = ini.ReadString(s, "Autosavepfad", "");
  o.Bogen360 = ini.ReadBool(s, "Bogen360", false);
  return true;
}

}  // namespace kv::app
