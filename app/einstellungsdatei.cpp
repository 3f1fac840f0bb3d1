/*
 * Finds the settings file, turns number lists into INI text and back, takes over the autosave
 * options and deletes leftover files. The file name is put together afresh on each call, while the
 * results of the command-line scan and of the folder's write test are kept in file-level variables
 * for later calls. The list readers share one splitter and differ in what a bad entry does: one
 * passes over it, the others let the conversion's exception through.
 */
#include "app/einstellungsdatei.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "app/kommandozeile.h"
#include "app/speicheroptionen.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/system.h"

namespace kv::app {

namespace fs = std::filesystem;

namespace {

bool Befehlszeilegeprueft = false;
// Folder last tested for writing, and the result.
std::string Gepruefterordner;
bool Ordnerbeschreibbar = false;

// An empty folder stays empty: with a slash added, a relative name would turn into one under the
// root "/".
std::string mitschraegstrich(std::string ordner) {
  if (!ordner.empty() && ordner.back() != '/') ordner += '/';
  return ordner;
}

std::string kleinbuchstaben(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The program's path without the extension of its file name.
std::string programmohneendung() {
  fs::path p(programmdatei());
  // Only the last extension goes: "plan.v2.exe" becomes "plan.v2".
  if (p.has_filename() && p.has_extension() && p.filename() != p.extension()) p.replace_extension();
  return p.string();
}

// The pieces of an INI list: the text before each ";". A last value without
// ";" is taken when it is longer than one character.
std::vector<std::string> listenstuecke(const std::string& text) {
  std::vector<std::string> stuecke;
  size_t a = 0;
  // After a separator a is at most text.size(), so the unsigned difference cannot wrap. "5;12"
  // gives "5" and "12"; "5;3" and "5;;" give only "5", as a single remaining character ends the
  // loop.
  while (text.size() - a > 1) {
    size_t p = text.find(';', a);
    if (p == std::string::npos) {
      stuecke.push_back(text.substr(a));
      break;
    }
    stuecke.push_back(text.substr(a, p - a));
    a = p + 1;
  }
  return stuecke;
}

}  // namespace

std::string benutzername() {
  try {
    return benutzernamequelle ? benutzernamequelle() : platform::userName();
  } catch (...) {
    // A failing query counts as no name, so the settings file name then goes without its "_" part.
    return {};
  }
}

std::string inidateiname() {
  if (!Befehlszeilegeprueft) {
    Befehlszeilegeprueft = true;
    const int n = ParamCount();
    for (int i = 1; i < n; ++i)
      if (kleinbuchstaben(ParamStr(i)) == "-i") global::Inipfad = ParamStr(i + 1);
  }
  const std::string basis = programmohneendung();
  const std::string name = benutzername();
  const std::string datei = fs::path(basis).filename().string() + (name.empty() ? "" : "_" + name) + ".ini";
  if (!global::Inipfad.empty()) return mitschraegstrich(global::Inipfad) + datei;
  const std::string ordner = mitschraegstrich(fs::path(basis).parent_path().string());
  // The test runs again only when the folder has changed. The check for empty is needed because an
  // empty program folder equals the initial value and would otherwise count as tested and not
  // writable.
  if (ordner != Gepruefterordner || Gepruefterordner.empty()) {
    Gepruefterordner = ordner;
    Ordnerbeschreibbar = platform::folderWritable(ordner);
  }
  if (!Ordnerbeschreibbar) {
    const std::string konfig = platform::configFolder();
    if (!konfig.empty()) return mitschraegstrich(konfig) + datei;
  }
  return ordner + datei;
}

// Inipfad is cleared too, so the next call knows only a folder that the command line names.
void inidateinamezuruecksetzen() {
  Befehlszeilegeprueft = false;
  Gepruefterordner.clear();
  global::Inipfad.clear();
}

std::string zahlenzuiniliste(std::span<const double> werte, int anzahl) {
  std::string s;
  // The negative count is cut off before the cast; as a size_t it would be huge and min would pick
  // the whole array.
  const size_t n = std::min(werte.size(), size_t(std::max(anzahl, 0)));
  for (size_t i = 0; i < n; ++i) s += core::zahlfest(werte[i], 7, 2) + ';';
  return s;
}

std::string ganzzahlenzuiniliste(std::span<const int32_t> werte, int anzahl) {
  std::string s;
  const size_t n = std::min(werte.size(), size_t(std::max(anzahl, 0)));
  for (size_t i = 0; i < n; ++i) s += std::to_string(werte[i]) + ';';
  return s;
}

// Elements beyond the last entry keep their values, and when an entry raises, those before it are
// already stored.
bool inilistezuzahlen(const std::string& text, std::span<double> werte) {
  size_t i = 0;
  for (const std::string& s : listenstuecke(text)) {
    if (i >= werte.size()) break;
    werte[i++] = s.empty() ? 0 : initextzuzahl(s);
  }
  return true;
}

bool inilistezuganzzahlen(const std::string& text, std::span<int32_t> werte, int anzahl) {
  const size_t n = std::min(werte.size(), size_t(std::max(anzahl, 0)));
  // Only the first n elements are cleared, but reading goes on to the end of the array: with four
  // elements and anzahl 2, "7;x;9;" gives 7, 0, 9 and leaves the fourth as it was.
  std::fill(werte.begin(), werte.begin() + n, 0);
  size_t i = 0;
  for (const std::string& s : listenstuecke(text)) {
    if (i >= werte.size()) break;
    int32_t v;
    if (!s.empty() && core::ganzzahlversuchen(s, v)) werte[i] = v;
    ++i;
  }
  return true;
}

bool inilistezulangzahlen(const std::string& text, std::span<int32_t> werte) {
  size_t i = 0;
  for (const std::string& s : listenstuecke(text)) {
    if (i >= werte.size()) break;
    werte[i++] = core::standardganzzahl(s);
  }
  return true;
}

bool inilistezubytes(const std::string& text, std::span<uint8_t> werte) {
  size_t i = 0;
  for (const std::string& s : listenstuecke(text)) {
    if (i >= werte.size()) break;
    // The cast keeps the low eight bits: 300 is stored as 44.
    werte[i++] = uint8_t(core::standardganzzahl(s));
  }
  return true;
}

bool inilistezuschaltern(const std::string& text, std::span<uint8_t> werte) {
  size_t i = 0;
  for (const std::string& s : listenstuecke(text)) {
    if (i >= werte.size()) break;
    werte[i++] = core::standardganzzahl(s) == 1 ? 1 : 0;
  }
  return true;
}

double initextzuzahl(const std::string& text) {
  std::string t = text;
  const char trenner = core::dezimaltrennzeichen();
  const char fremd = trenner == ',' ? '.' : ',';
  if (auto p = t.find(fremd); p != std::string::npos) t[p] = trenner;
  if (t.empty()) t = '0';
  return core::standardzahl(t);
}

bool iniversionpruefen(const std::string& dateiname, const std::string& abschnitt, const std::string& schluessel,
                       const std::string& erwartet) {
  platform::IniFile ini(dateiname);
  return ini.ReadString(abschnitt, schluessel, "keine Version") == erwartet;
}

void speicheroptionenladen() {
  TSpeicherOptionen optionen;
  if (speicheroptionenlesen(optionen)) {
    global::Autosaveaktiv = optionen.Automatischspeichern ? 1 : 0;
    global::Autosaveintervall = optionen.Alle;
    const int32_t tick = int32_t(platform::tickCount());
    // The tick can be negative after the cast, and abs of the smallest int32_t has no int32_t
    // result, so that one value becomes the largest.
    global::Autosavestart = tick == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max()
                                                                         : std::abs(tick);
  } else {
    platform::messageBox("Ein interner Fehler ist aufgetreten: INI-Datei-Name nicht gesetzt!",
                         platform::MsgIcon::Error, platform::MsgButtons::OK);
    core::dienstaufrufen(anwendungbeenden);
  }
}

void sicherungsdateienloeschen() {
  const std::string basis = programmohneendung();
  std::error_code ec;
  // With the error_code a missing or locked file raises nothing. Both files are sought beside the
  // program, wherever the settings file lies.
  fs::remove(basis + ".bkp", ec);
  fs::remove(basis + "_1.png", ec);
}

}  // namespace kv::app
