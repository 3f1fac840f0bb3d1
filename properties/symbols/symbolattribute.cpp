/*
 * Reads and writes the ten label and value pairs of a symbol, and the ten labels of a mask, as INI
 * files. Reading checks the name, looks the file up without regard to case, loads its bytes, tests
 * them as INI text and then takes each key with a default. Writing collects the keys in a list and
 * reads the file again before changing it, so edits start from what is on disk at that moment.
 * Nothing is kept between calls. Folder and file name are simply joined, so a folder must end in a
 * separator.
 */
#include "properties/symbols/symbolattribute.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/inifile.h"
#include "platform/sicherdatei.h"
#include "platform/system.h"

namespace kv::properties {

namespace {

// Mask files share this one section whatever the mask is called, while an attribute file uses the
// attribute name as its section.
constexpr const char* Maskenabschnitt = "Eingabemaske";
// The position counts: entry k stands in for the key "e" with number k + 1, so "M" at index 2 is
// the fallback for "e3".
constexpr const char* Altschluessel[5] = {"N", "B", "M", "G", "P"};
// Attribute and mask files are small; a larger one is not read.
constexpr std::uintmax_t Hoechstgroesse = 1u << 20;

// Fields count from 0 in the code and from 1 in the file: ('l', 0) gives "l1" and ('e', 9) gives
// "e10".
std::string schluessel(char art, int n) { return std::string(1, art) + std::to_string(n + 1); }

std::string wert(const platform::IniDocument& ini, const std::string& abschnitt, const std::string& s,
                 const std::string& vorgabe) {
  std::string w;
  return ini.value(abschnitt, s, w) ? w : vorgabe;
}

// Cuts behind the last separator of either kind, so "a/b\c" gives "c". A path that ends in a
// separator gives an empty name, which dateinamegueltig refuses.
std::string dateiname(const std::string& pfad) {
  const size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

std::string klein(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The file `name` of the folder, found without regard to case; empty when
// there is none.
std::string finden(const std::string& ordner, const std::string& name) {
  // The calls with an error code report failure without throwing. The exact spelling is tried
  // first, so it wins where a folder holds two names that differ only in case.
  std::error_code ec;
  const std::string genau = ordner + name;
  if (std::filesystem::is_regular_file(genau, ec)) return genau;
  return platform::findFileNoCase(ordner, name);
}

// "fehlt" and "fehler" are kept apart because a missing file gives silent defaults and may be
// created, while an unreadable one gives a message and blocks writing.
enum class Lesen { fehlt, gelesen, fehler };

Lesen dateilesen(const std::string& datei, std::string& inhalt) {
  std::error_code ec;
  if (datei.empty() || !std::filesystem::exists(datei, ec)) return Lesen::fehlt;
  // The size is tested before the content is loaded. The limit is 1048576 bytes, and a file of
  // just that size is still read.
  const auto groesse = std::filesystem::file_size(datei, ec);
  if (ec || groesse > Hoechstgroesse) return Lesen::fehler;
  std::ifstream ein(datei, std::ios::binary);
  if (!ein) return Lesen::fehler;
  inhalt.assign(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
  return ein.bad() ? Lesen::fehler : Lesen::gelesen;
}

void meldungsetzen(std::string* meldung, const std::string& datei) {
  if (meldung)
    *meldung = "Die Datei \"" + datei + "\" ist beschädigt oder nicht lesbar. Es gelten die Vorgabewerte.";
}

// A file name may name the file only: no folders, nothing that leaves the folder.
bool dateinamegueltig(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The cast matters for names with umlauts: where char is signed, bytes from 128 up would be
  // negative, so below 32, and the name would be refused.
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32;
  });
}

struct Eintrag {
  std::string abschnitt, schluessel, wert;
};

// Sets the keys in the file in one write: its bytes read, changed in memory
// (lines not touched keep their bytes) and written safely, so that a failed
// write leaves the older file whole. A file that cannot be read, or that
// reads as damaged, is not written over: what the dialog showed of it were
// defaults, not its values.
bool eintraegeschreiben(const std::string& datei, const std::vector<Eintrag>& eintraege, std::string* fehler) {
  std::string alt;
  const Lesen gelesen = dateilesen(datei, alt);
  if (gelesen == Lesen::fehler || (gelesen == Lesen::gelesen && !initextlesbar(alt))) {
    if (fehler)
      *fehler = "Die Datei \"" + datei + "\" ist beschädigt oder nicht lesbar und wird nicht überschrieben.";
    return false;
  }
  // For a missing file `alt` is still empty, so the keys go into an empty document and the file is
  // created below.
  platform::IniDocument ini(alt);
  for (const Eintrag& e : eintraege)
    if (!ini.setValue(e.abschnitt, e.schluessel, e.wert)) {
      // Leaving here drops the keys set so far as well, since they exist only in memory.
      if (fehler) *fehler = "Der Schlüssel \"" + e.schluessel + "\" kann nicht in \"" + datei + "\" stehen.";
      return false;
    }
  const std::string neu = ini.fileBytes();
  // Equal bytes need no write. The test for "gelesen" keeps a missing file from being taken for an
  // unchanged one.
  if (gelesen == Lesen::gelesen && neu == alt) return true;
  return platform::dateisicherschreiben(datei, neu, fehler);
}

}  // namespace

std::string symbolattributname(const std::string& symbolinfoname) { return dateiname(symbolinfoname); }

Feldtexte standardbeschriftungen() {
  return {"Bezeichnung", "Beschreibung", "Material", "Gewicht", "Preis", "", "", "", "", ""};
}

bool initextlesbar(std::string_view b) {
  // in every encoding the settings file reads (UTF-16 too); a form not
  // known there is not text
  const platform::IniDocument ini(b);
  if (!ini.lesbar()) return false;
  const std::string text = ini.text();
  const std::string_view t = text;
  for (size_t a = 0; a < t.size();) {
    const size_t e = t.find('\n', a);
    std::string_view z = t.substr(a, e - a);
    a = e + 1;
    // Control bytes are looked for in the whole line before trimming; only the tab is allowed.
    for (char c : z)
      if (static_cast<unsigned char>(c) < 32 && c != '\t') return false;
    while (!z.empty() && (z.front() == ' ' || z.front() == '\t')) z.remove_prefix(1);
    while (!z.empty() && (z.back() == ' ' || z.back() == '\t')) z.remove_suffix(1);
    // "l1=Preis" and "l1=" pass; "=Preis", "Preis" and "[Preis" do not.
    const bool gut = z.empty() || z.front() == ';' || (z.front() == '[' && z.back() == ']') ||
                     (z.find('=') != std::string_view::npos && z.front() != '=');
    if (!gut) return false;
  }
  return true;
}

Symbolattribute symbolattributeauslesen(std::string_view bytes, const std::string& name, std::string* meldung,
                                        const std::string& maskenvorgabe) {
  Symbolattribute a;
  // Set before the test, so that damaged bytes also give the caller's mask name and not the one
  // built into the struct.
  a.maske = maskenvorgabe;
  if (!initextlesbar(bytes)) {
    meldungsetzen(meldung, name + ".ini");
    return a;
  }
  const platform::IniDocument ini(bytes);
  std::array<std::string, 5> alt;
  for (int k = 0; k < 5; ++k) alt[size_t(k)] = wert(ini, name, Altschluessel[k], "");
  const Feldtexte standard = standardbeschriftungen();
  for (int n = 0; n < Symbolfelder; ++n)
    a.beschriftungen[size_t(n)] = wert(ini, name, schluessel('l', n), standard[size_t(n)]);
  // With "M=Stahl" and no "e3", field 2 gets "Stahl"; an "e3" in the file wins over it. Fields 5
  // to 9 have no older key and fall back to empty.
  for (int n = 0; n < Symbolfelder; ++n)
    a.werte[size_t(n)] = wert(ini, name, schluessel('e', n), n < 5 ? alt[size_t(n)] : std::string());
  a.maske = wert(ini, name, "Mask", maskenvorgabe);
  return a;
}

Feldtexte maskeauslesen(std::string_view bytes, std::string* meldung) {
  Feldtexte l;
  if (!initextlesbar(bytes)) {
    if (meldung) *meldung = "Die Eingabemaske ist beschädigt oder nicht lesbar. Ihre Felder bleiben leer.";
    return l;
  }
  const platform::IniDocument ini(bytes);
  for (int n = 0; n < Symbolfelder; ++n) l[size_t(n)] = wert(ini, Maskenabschnitt, schluessel('l', n), "");
  return l;
}

Symbolattribute symbolattributelesen(const std::string& ordner, const std::string& name, std::string* meldung,
                                     const std::string& maskenvorgabe, bool* vorhanden) {
  Symbolattribute vorgabe;
  vorgabe.maske = maskenvorgabe;
  if (vorhanden) *vorhanden = false;
  if (!dateinamegueltig(name)) return vorgabe;
  const std::string datei = finden(ordner, name + ".ini");
  std::string inhalt;
  switch (dateilesen(datei, inhalt)) {
    case Lesen::fehlt: return vorgabe;
    case Lesen::fehler: meldungsetzen(meldung, datei); return vorgabe;
    case Lesen::gelesen: break;
  }
  if (vorhanden) *vorhanden = true;
  Symbolattribute a = symbolattributeauslesen(inhalt, name, meldung, maskenvorgabe);
  // The parser knows only the name, so its message is replaced by one with the path found. Since
  // any text counts as its message, the caller must pass an empty string.
  if (meldung && !meldung->empty()) meldungsetzen(meldung, datei);
  return a;
}

Feldtexte maskelesen(const std::string& ordner, const std::string& maske, std::string* meldung) {
  if (!maskennamegueltig(maske)) return {};
  const std::string datei = finden(ordner, "MASK_" + maske + ".ini");
  std::string inhalt;
  switch (dateilesen(datei, inhalt)) {
    case Lesen::fehlt: return {};
    case Lesen::fehler:
      if (meldung) *meldung = "Die Eingabemaske \"" + maske + "\" ist beschädigt oder nicht lesbar. Ihre Felder bleiben leer.";
      return {};
    case Lesen::gelesen: break;
  }
  // A message string of its own, so that older text in `meldung` is not taken for damage in this
  // mask.
  std::string m;
  Feldtexte l = maskeauslesen(inhalt, &m);
  if (!m.empty() && meldung)
    *meldung = "Die Eingabemaske \"" + maske + "\" ist beschädigt oder nicht lesbar. Ihre Felder bleiben leer.";
  return l;
}

bool maskennamegueltig(const std::string& maske) { return dateinamegueltig(maske); }

std::vector<std::string> maskenliste(const std::string& ordner) {
  std::vector<std::string> liste;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string n = it->path().filename().string();
    // Nine is the length of "MASK_" plus ".ini", which also keeps both substr calls in range.
    // "MASK_Rohr.ini" has 13 characters and gives the four from position 5, "Rohr".
    if (n.size() < 9 || klein(n.substr(0, 5)) != "mask_" || klein(n.substr(n.size() - 4)) != ".ini") continue;
    liste.push_back(n.substr(5, n.size() - 9));
  }
  // unique removes neighbours only, so sorting must come first. Doubles arise where "MASK_A.ini"
  // and "mask_A.ini" stand side by side.
  std::sort(liste.begin(), liste.end());
  liste.erase(std::unique(liste.begin(), liste.end()), liste.end());
  return liste;
}

bool maskeschreiben(const std::string& ordner, const std::string& maske, const Feldtexte& beschriftungen,
                    std::string* fehler) {
  if (!maskennamegueltig(maske)) {
    if (fehler) *fehler = "Der Name \"" + maske + "\" kann kein Name einer Eingabemaske sein.";
    return false;
  }
  // An existing file is changed under the spelling it has; a new file is named only when none is
  // found in any case.
  std::string datei = finden(ordner, "MASK_" + maske + ".ini");
  if (datei.empty()) datei = ordner + "MASK_" + maske + ".ini";
  std::vector<Eintrag> eintraege;
  for (int n = 0; n < Symbolfelder; ++n)
    eintraege.push_back({Maskenabschnitt, schluessel('l', n), beschriftungen[size_t(n)]});
  return eintraegeschreiben(datei, eintraege, fehler);
}

bool symbolattributeschreiben(const std::string& ordner, const std::string& name, const Feldtexte& beschriftungen,
                              const Feldtexte* werte, const std::string* maske, std::string* fehler) {
  if (!dateinamegueltig(name)) {
    if (fehler) *fehler = "\"" + name + "\" kann kein Dateiname sein.";
    return false;
  }
  std::string datei = finden(ordner, name + ".ini");
  if (datei.empty()) datei = ordner + name + ".ini";
  std::vector<Eintrag> eintraege;
  for (int n = 0; n < Symbolfelder; ++n) eintraege.push_back({name, schluessel('l', n), beschriftungen[size_t(n)]});
  // A null `werte` or `maske` adds no keys to the list, so whatever the file holds for them stays.
  if (werte)
    for (int n = 0; n < Symbolfelder; ++n) eintraege.push_back({name, schluessel('e', n), (*werte)[size_t(n)]});
  if (maske) eintraege.push_back({name, "Mask", *maske});
  return eintraegeschreiben(datei, eintraege, fehler);
}

}  // namespace kv::properties
