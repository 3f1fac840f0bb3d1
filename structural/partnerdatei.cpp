#include "structural/partnerdatei.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "core/global/dateien.h"
#include "core/zahlformat.h"
#include "platform/codepage.h"
#include "platform/system.h"
#include "structural/statikdaten.h"

namespace kv::structural {

std::string kommapunkt(const std::string& text) {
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
  namespace fs = std::filesystem;
  const fs::path ziel(datei);
  const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");
  const std::string zwischen = (ordner / ("." + ziel.filename().string() + ".tmp" + std::to_string(getpid()))).string();
  const std::string bytes = platform::fromUtf8(inhalt_);
  auto misslungen = [&](const std::string& grund) {
    std::error_code ec;
    fs::remove(zwischen, ec);
    fehler = "Die Datei „" + datei + "“ kann nicht geschrieben werden";
    if (!grund.empty()) fehler += ": " + grund;
    fehler += ".";
    return false;
  };
  std::FILE* f = std::fopen(zwischen.c_str(), "wb");
  if (!f) return misslungen(std::strerror(errno));
  const bool geschrieben = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  const int fehlernummer = errno;
  const bool geschlossen = std::fclose(f) == 0;
  if (!geschrieben || !geschlossen) return misslungen(std::strerror(geschrieben ? errno : fehlernummer));
  std::error_code ec;
  fs::rename(zwischen, ziel, ec);
  if (ec) return misslungen(ec.message());
  return true;
}

std::string partnerordner() {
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
  const bool hatendung = punkt != std::string::npos && (schraeg == std::string::npos || punkt > schraeg);
  const std::string alt = hatendung ? name.substr(punkt) : std::string();
  if (alt == "." + endung) return name;
  return (hatendung ? name.substr(0, punkt) : name) + "." + endung;
}

}  // namespace kv::structural
