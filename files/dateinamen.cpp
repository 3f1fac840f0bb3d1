/*
 * Builds file names by string work alone, without touching the disk; the names for saving cut the
 * extension by the length endunggross finds, while the autosave name counts on four characters.
 */
#include "files/dateinamen.h"

namespace kv::files {

std::string endunggross(const std::string& datei) {
  const size_t schnitt = datei.find_last_of("/\\");
  const size_t punkt = datei.rfind('.');
  // A dot before the last separator belongs to a folder: "a.b/plan" has no extension.
  if (punkt == std::string::npos || (schnitt != std::string::npos && punkt < schnitt)) return {};
  std::string e = datei.substr(punkt);
  for (char& c : e)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return e;
}

std::string dateivorschlag(const std::string& bisher, const std::string& zeichnung, const std::string& endung) {
  const std::string& name = bisher.empty() ? zeichnung : bisher;
  if (name.empty()) return "Neue Zeichnung" + endung;
  // Only the file part's extension is replaced: a dot in a folder name
  // does not cut the name.
  const std::string e = endunggross(name);
  return name.substr(0, name.size() - e.size()) + endung;
}

std::string zeichnungsname(const std::string& datei) {
  const std::string e = endunggross(datei);
  if (e == ".KXZ") return datei;
  return datei.substr(0, datei.size() - e.size()) + ".KXZ";
}

std::string autosavename(const std::string& datei, const std::string& verzeichnis) {
  // Cuts four characters without looking at them, so the name must already end in ".KXZ".
  std::string name = (datei.size() >= 4 ? datei.substr(0, datei.size() - 4) : std::string()) + "_autosave" + ".KXZ";
  if (!verzeichnis.empty()) {
    const char letztes = verzeichnis.back();
    const size_t schnitt = name.find_last_of("/\\");
    // Just the file part moves: "/a/plan.KXZ" with "/tmp" gives "/tmp/plan_autosave.KXZ".
    name = verzeichnis + (letztes == '/' || letztes == '\\' ? "" : "/") +
           (schnitt == std::string::npos ? name : name.substr(schnitt + 1));
  }
  return name;
}

}  // namespace kv::files
