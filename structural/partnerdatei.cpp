/*
 * Formats numbers and texts for partner files, builds their names and hands the finished text to
 * the safe writer. Both ways of writing meet in partnertextschreiben, which converts to the
 * Windows code page just before the text goes to disk, so the text has to stay UTF-8 until then.
 */
#include "structural/partnerdatei.h"

#include <filesystem>
#include <fstream>

#include "core/global/dateien.h"
#include "core/zahlformat.h"
#include "platform/codepage.h"
#include "platform/sicherdatei.h"
#include "platform/system.h"
#include "structural/statikdaten.h"

namespace kv::structural {

std::string kommapunkt(const std::string& text) {
  // Only the first comma changes: "1,5" becomes "1.5", but "1,2,3" becomes "1.2,3".
  const size_t k = text.find(',');
  if (k == std::string::npos) return text;
  return text.substr(0, k) + "." + text.substr(k + 1);
}

std::string zahltext(double wert) { return core::zahlallgemein(wert, 15, 0, '.'); }

std::string anzeigezahl(double wert) { return core::zahlallgemein(wert, 15, 0); }

std::string inanfuehrung(const std::string& text) { return "\"" + text + "\""; }

bool Partnerdatei::schreiben(const std::string& datei, std::string& fehler) const {
  return partnertextschreiben(datei, inhalt_, fehler);
}

bool partnertextschreiben(const std::string& datei, const std::string& inhalt_, std::string& fehler) {
  return platform::dateisicherschreiben(datei, platform::fromUtf8(inhalt_), &fehler);
}

std::string partnerordner() {
  // With the error code, a folder that cannot be examined counts as absent instead of throwing,
  // and the program folder is used.
  std::error_code ec;
  const std::string pfad = platform::fromWindowsPath(global::Statikpfad);
  if (!pfad.empty() && std::filesystem::is_directory(pfad, ec)) return pfad;
  return platform::fromWindowsPath(global::Programmpfad);
}

std::string partnervorschlag(const std::string& position, const std::string& bemerkung, const std::string& endung) {
  std::string ordner = partnerordner();
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
  return ordner + position + "-" + bemerkung + "." + endung;
}

std::string endungerzwingen(const std::string& name, const std::string& endung) {
  const size_t schraeg = name.find_last_of('/');
  const size_t punkt = name.find_last_of('.');
  // A dot counts only after the last slash: "/a.b/plan" has no extension and becomes
  // "/a.b/plan.h17", while "/a/plan.txt" becomes "/a/plan.h17".
  const bool hatendung = punkt != std::string::npos && (schraeg == std::string::npos || punkt > schraeg);
  const std::string alt = hatendung ? name.substr(punkt) : std::string();
  if (alt == "." + endung) return name;
  return (hatendung ? name.substr(0, punkt) : name) + "." + endung;
}

}  // namespace kv::structural
