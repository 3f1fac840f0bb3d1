/*
 * Translates hatch definitions between TMBSchraffur, the 26-line ".ksc" text and the legacy INI
 * text, and decides which path a hatch name stands for. Loading turns the name into a relative
 * path, resolves it with readPath, reads the bytes and parses them; saving goes the opposite way
 * and ends in dateiersetzen. Both parsers work on a copy and assign it at the end. Schraffurfehler
 * is shared state: it is set when there is something to tell the user, but stays as it was when a
 * file is simply absent. The folder variables must be set before names are built, and the hooks
 * installed before the renderer can reach these functions.
 */
#include "properties/hatches/schraffurdateien.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "core/global.h"
#include "core/schraffurnamen.h"
#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"
#include "properties/textdateien.h"

namespace kv::properties {

namespace fs = std::filesystem;
using global::Schraffurkennung;
using global::Schraffurpfad;
using global::Zeichnungsschraffurpfad;
using render::Schraffurfamilie;
using render::Schraffurlinie;

namespace {

// Hatch files are a few hundred bytes; anything far larger is no hatch file.
constexpr size_t Hoechstgroesse = 64 * 1024;

// An empty search text counts as not contained, whereas find alone would report a hit at position
// 0. Otherwise an empty Schraffurkennung would make every name look like one of this
// installation's own.
bool enthaelt(const std::string& text, const std::string& teil) {
  return !teil.empty() && text.find(teil) != std::string::npos;
}

std::string getrimmt(std::string_view s) {
  size_t a = 0, e = s.size();
  while (a < e && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (e > a && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(a, e - a));
}

// The items of a ";"-terminated list; a last item without ";" counts too.
std::vector<std::string> listenstuecke(std::string_view text) {
  std::vector<std::string> stuecke;
  size_t a = 0;
  // The loop stops as soon as `a` reaches the end, so "0;45;" gives two items and no empty third
  // one. An empty item in the middle, as in "0;;45", is kept so that the items after it do not
  // move up.
  while (a < text.size()) {
    const size_t p = text.find(';', a);
    if (p == std::string_view::npos) {
      stuecke.push_back(getrimmt(text.substr(a)));
      break;
    }
    stuecke.push_back(getrimmt(text.substr(a, p - a)));
    a = p + 1;
  }
  return stuecke;
}

// Integers: every value 0 first; an item that is no integer stays 0.
template <class T>
void ganzzahlen(std::string_view text, T* werte, int anzahl, int schritt = 1) {
  // `schritt` is the distance between two targets in elements. With anzahl 5, "7;x;9" gives 7, 0,
  // 9, 0, 0; items beyond `anzahl` are ignored.
  for (int i = 0; i < anzahl; ++i) werte[i * schritt] = 0;
  const auto stuecke = listenstuecke(text);
  for (int i = 0; i < anzahl && i < static_cast<int>(stuecke.size()); ++i) {
    int32_t v;
    if (!stuecke[size_t(i)].empty() && core::ganzzahlversuchen(stuecke[size_t(i)], v))
      werte[i * schritt] = static_cast<T>(v);
  }
}

// A number with "," or "." as separator; an empty text is 0.
bool zahllesen(const std::string& text, double& wert) {
  if (text.empty()) {
    wert = 0;
    return true;
  }
  std::string t = text;
  // With the comma replaced, "1,50" and "1.50" both give 1.5, whatever separator was in use when
  // the file was written.
  std::replace(t.begin(), t.end(), ',', '.');
  long double v;
  if (!core::zahlversuchen(t, v, '.')) return false;
  // The range is tested while the value is still a long double, because converting one that does
  // not fit into a double is undefined.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<double>::max()) return false;
  wert = static_cast<double>(v);
  return true;
}

// Spacings: the values after the last item keep theirs.
bool zahlen(std::string_view text, double* werte, int anzahl, int schritt) {
  // An empty item sets 0, but a missing one leaves its target alone: "2;;4" writes 2, 0, 4 and
  // keeps the last two of five. On failure the items before the bad one are already written, so
  // callers pass scratch values and not the definition itself.
  const auto stuecke = listenstuecke(text);
  for (int i = 0; i < anzahl && i < static_cast<int>(stuecke.size()); ++i)
    if (!zahllesen(stuecke[size_t(i)], werte[i * schritt])) return false;
  return true;
}

// Five values of a family's lines, read into a plain array and back.
struct Linienwerte {
  int32_t aktiv[5], art[5], stift[5];
  double abstand[5];
};

// Starts from the family's present values, which is what lets a spacing missing from a file
// survive the way through `zahlen` and back.
Linienwerte linienwerte(const Schraffurfamilie& f) {
  Linienwerte w{};
  for (int j = 0; j < 5; ++j) {
    const Schraffurlinie& l = f.linien[size_t(j + 1)];
    w.aktiv[j] = l.aktiv;
    w.abstand[j] = l.abstand;
    w.art[j] = l.art;
    w.stift[j] = l.stift;
  }
  return w;
}

// The casts keep only the low eight bits, so the values 0 to 255 come through unchanged.
void linienwertesetzen(Schraffurfamilie& f, const Linienwerte& w) {
  for (int j = 0; j < 5; ++j) {
    Schraffurlinie& l = f.linien[size_t(j + 1)];
    l.aktiv = static_cast<uint8_t>(w.aktiv[j]);
    l.abstand = w.abstand[j];
    l.art = static_cast<uint8_t>(w.art[j]);
    l.stift = static_cast<uint8_t>(w.stift[j]);
  }
}

std::string ganzzahlliste(const int32_t* werte, int anzahl) {
  std::string s;
  for (int i = 0; i < anzahl; ++i) s += std::to_string(werte[i]) + ';';
  return s;
}

// The spacings may contain a decimal comma, so the items need ";" between them: "1,50;5,00;" can
// still be split without doubt.
std::string zahlenliste(const double* werte, int anzahl) {
  std::string s;
  for (int i = 0; i < anzahl; ++i) s += core::zahlfest(werte[i], 7, 2) + ';';
  return s;
}

// An absent, empty or unopenable file returns false without a message; only an oversized one sets
// Schraffurfehler. The size is checked before reading, so a huge file is never pulled into memory.
bool dateilesen(const std::string& pfad, std::string& inhalt) {
  std::error_code ec;
  const auto groesse = fs::file_size(pfad, ec);
  if (ec || groesse == 0) return false;
  if (groesse > Hoechstgroesse) {
    Schraffurfehler = "Die Schraffurdatei \"" + pfad + "\" ist zu groß und wird nicht gelesen.";
    return false;
  }
  // Binary mode hands over the bytes unchanged, which the comparison of "schraffur.ini" with its
  // copy in schraffurdateienvorbereiten depends on.
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) return false;
  std::ostringstream puffer;
  puffer << ein.rdbuf();
  inhalt = puffer.str();
  return true;
}

// A name that keeps its "()" is still kept inside the hatch folder.
std::string ohneordner(std::string name) {
  // Only the name part may be passed in. The folder is put in front afterwards, as its own slashes
  // would be replaced here too.
  for (char& c : name)
    if (c == '/' || c == '\\') c = '-';
  return name;
}

// Compares the text of the path, so it must be spelled the way userFolder() spells it. An empty
// user folder has to be excluded, because every path begins with an empty text.
bool imbenutzerordner(const std::string& pfad) {
  const std::string& b = platform::userData().userFolder();
  return !b.empty() && pfad.compare(0, b.size(), b) == 0;
}

}  // namespace

// The own code must be tested first, since such names contain "()" as well. With the code
// ABCDEFGH, "Holz()ABCDEFGH" and "Holz" lead to the same file in the standard folder, while
// "Holz()12345678" leads to the folder for drawings.
std::string schraffurdateiname(const std::string& name) {
  if (enthaelt(name, Schraffurkennung)) return Schraffurpfad + ohneordner(name + ".KSC");
  if (enthaelt(name, "()")) return Zeichnungsschraffurpfad + ohneordner(name + ".KSC");
  return Schraffurpfad + ohneordner(name + "()" + Schraffurkennung + ".KSC");
}

// Saving always goes to the standard folder, even for a name with a foreign code that
// schraffurdateiname would look up in the folder for drawings. The cleaned name stays in
// `schraffur`, without "()" and code.
std::string schraffurspeichername(TMBSchraffur& schraffur) {
  if (enthaelt(schraffur.bezeichnung, "()")) return Schraffurpfad + ohneordner(schraffur.bezeichnung + ".KSC");
  core::clrschraffurbezeichnung(schraffur.bezeichnung);
  return Schraffurpfad + ohneordner(schraffur.bezeichnung + "()" + Schraffurkennung + ".KSC");
}

// Differs from schraffurdateiname for foreign codes: the path is always in the standard folder, so
// a hatch in the folder for drawings is not touched.
std::string schraffurloeschname(const std::string& name) {
  if (enthaelt(name, "()")) return Schraffurpfad + ohneordner(name + ".KSC");
  return Schraffurpfad + ohneordner(name + "()" + Schraffurkennung + ".KSC");
}

// The line count is fixed by 1 + 1 + 6 * 4 = 26, and ksclesen finds each line by its position, so
// the order here and there must change together. Spacings lose what lies beyond two decimals:
// 1.234 comes back as 1.23.
std::string kscschreiben(const TMBSchraffur& schraffur) {
  const std::string zeilenende = "\r\n";
  std::string s = std::to_string(schraffur.masstab) + zeilenende;
  int32_t richtungen[6];
  // The direction is set as an unsigned number, so a -45 read from a file is held as 4294967251;
  // the cast makes it "-45" again in the text.
  for (int f = 0; f < 6; ++f) richtungen[f] = static_cast<int32_t>(schraffur.familien[size_t(f + 1)].richtung);
  s += ganzzahlliste(richtungen, 6) + zeilenende;
  for (int f = 1; f <= 6; ++f) {
    const Linienwerte w = linienwerte(schraffur.familien[size_t(f)]);
    s += ganzzahlliste(w.aktiv, 5) + zeilenende;
    s += zahlenliste(w.abstand, 5) + zeilenende;
    s += ganzzahlliste(w.art, 5) + zeilenende;
    s += ganzzahlliste(w.stift, 5) + zeilenende;
  }
  return s;
}

bool ksclesen(std::string_view inhalt, TMBSchraffur& schraffur, std::string& fehler) {
  std::vector<std::string_view> zeilen;
  size_t a = 0;
  std::string_view z;
  while (zeilen.size() < 26 && naechstezeile(inhalt, a, z)) zeilen.push_back(z);
  // Reading stops at 26 lines, so whatever follows them is ignored and only a shortage is an
  // error.
  if (zeilen.size() < 26) {
    fehler = "Die Schraffurdatei ist unvollständig (" + std::to_string(zeilen.size()) + " von 26 Zeilen).";
    return false;
  }

  // The copy also supplies what the file does not: an unreadable masstab or missing spacings at
  // the end of a list keep the values of the definition passed in.
  TMBSchraffur neu = schraffur;
  int32_t masstab;
  if (core::ganzzahlversuchen(getrimmt(zeilen[0]), masstab)) neu.masstab = static_cast<uint8_t>(masstab);
  int32_t richtungen[6];
  ganzzahlen(zeilen[1], richtungen, 6);
  for (int f = 0; f < 6; ++f) neu.familien[size_t(f + 1)].richtung = static_cast<uint32_t>(richtungen[f]);
  for (int f = 1; f <= 6; ++f) {
    Linienwerte w = linienwerte(neu.familien[size_t(f)]);
    // Two lines come before the families and each family has four: family 1 takes the indexes 2 to
    // 5, family 6 takes 22 to 25, the last of the 26.
    const size_t z = 2 + 4 * size_t(f - 1);
    ganzzahlen(zeilen[z], w.aktiv, 5);
    if (!zahlen(zeilen[z + 1], w.abstand, 5, 1)) {
      fehler = "Die Schraffurdatei enthält in Zeile " + std::to_string(z + 2) + " einen ungültigen Linienabstand.";
      return false;
    }
    ganzzahlen(zeilen[z + 2], w.art, 5);
    ganzzahlen(zeilen[z + 3], w.stift, 5);
    linienwertesetzen(neu.familien[size_t(f)], w);
  }
  schraffur = std::move(neu);
  return true;
}

bool schraffuraussinilesen(const platform::IniDocument& ini, const std::string& name, TMBSchraffur& schraffur,
                           std::string& fehler) {
  if (name.empty()) return false;
  std::string abschnitt = "Windows-Standard 1";
  for (const std::string& k : ini.keys("Schraffur-Namen"))
    if (k == name) {
      abschnitt = name;
      break;
    }
  // The default is used only when value() returns false; a text that was found goes to the list
  // functions as it is, even if it is empty.
  const auto lesen = [&](const std::string& schluessel, const std::string& vorgabe) {
    std::string wert;
    return ini.value(abschnitt, schluessel, wert) ? wert : vorgabe;
  };

  TMBSchraffur neu = schraffur;
  // The name becomes that of the section really read, so a hatch that was not listed comes back
  // called "Windows-Standard 1".
  neu.bezeichnung = abschnitt;
  int32_t masstab;
  // Unlike ksclesen, an unreadable value gives 0 here and does not keep the old one.
  neu.masstab = core::ganzzahlversuchen(getrimmt(lesen("Masstab", "0")), masstab) ? static_cast<uint8_t>(masstab) : 0;
  int32_t richtungen[6];
  ganzzahlen(lesen("Richtung", "0;45;90;135;30;60"), richtungen, 6);
  for (int f = 0; f < 6; ++f) neu.familien[size_t(f + 1)].richtung = static_cast<uint32_t>(richtungen[f]);
  for (int n = 1; n <= 6; ++n) {
    const std::string nr = std::to_string(n);
    Linienwerte w = linienwerte(neu.familien[size_t(n)]);
    ganzzahlen(lesen("Aktiv" + nr, "0;0;0;0;0"), w.aktiv, 5);
    if (!zahlen(lesen("Abstand" + nr, "1,50;5,00;5,00;5,00;5,00;"), w.abstand, 5, 1)) {
      fehler = "Die Schraffur \"" + abschnitt + "\" der Datei schraffur.ini enthält einen ungültigen Linienabstand.";
      return false;
    }
    ganzzahlen(lesen("Art" + nr, "0;0;0;0;0;"), w.art, 5);
    ganzzahlen(lesen("Stiftdicke" + nr, "1;0;0;0;0;"), w.stift, 5);
    linienwertesetzen(neu.familien[size_t(n)], w);
  }
  schraffur = std::move(neu);
  return true;
}

// ksclesen knows nothing of the name, and its copy carries the old one over, so `bezeichnung` is
// set only after the content was accepted.
bool schraffurdateiladen(TMBSchraffur& schraffur, const std::string& name) {
  const std::string pfad = platform::userData().readPath(schraffurdateiname(name));
  if (pfad.empty()) return false;
  std::string inhalt;
  if (!dateilesen(pfad, inhalt)) return false;
  std::string fehler;
  if (!ksclesen(inhalt, schraffur, fehler)) {
    Schraffurfehler = fehler + " (" + pfad + ")";
    return false;
  }
  schraffur.bezeichnung = name;
  return true;
}

bool schraffurdateispeichern(TMBSchraffur& schraffur) {
  // This comes first because it may clean `bezeichnung`, which the error message below quotes.
  // `grund` takes the reason from whichever of the two following steps fails.
  const std::string name = schraffurspeichername(schraffur);
  std::string grund;
  const std::string pfad = platform::userData().writePath(name, &grund);
  if (pfad.empty() || !dateiersetzen(pfad, kscschreiben(schraffur), &grund)) {
    Schraffurfehler = "Die Schraffur \"" + schraffur.bezeichnung + "\" konnte nicht gespeichert werden.";
    if (!grund.empty()) Schraffurfehler += " " + grund;
    return false;
  }
  return true;
}

// A hatch without a file is no error, and a failed removal is not reported to the caller either.
void schraffurdateiloeschen(const std::string& name) {
  const std::string pfad = platform::userData().readPath(schraffurloeschname(name));
  if (pfad.empty()) return;
  std::error_code ec;
  fs::remove(pfad, ec);
}

bool schraffurausiniladen(TMBSchraffur& schraffur, const std::string& name) {
  if (schraffur.inidatei.empty() || name.empty()) return false;
  const std::string pfad = platform::userData().readPath(schraffur.inidatei);
  if (pfad.empty()) return false;
  std::string inhalt;
  if (!dateilesen(pfad, inhalt)) return false;
  std::string fehler;
  if (!schraffuraussinilesen(platform::IniDocument(inhalt), name, schraffur, fehler)) {
    Schraffurfehler = fehler;
    return false;
  }
  return true;
}

void schraffurdateieneinrichten() {
  // The renderer declares these hooks and this module fills them, so a changed parameter list has
  // to be changed on both sides.
  render::schraffurdateilesen = schraffurdateiladen;
  render::schraffurdateischreiben = schraffurdateispeichern;
  render::schraffurdateiloeschen = schraffurdateiloeschen;
  render::schraffuriniladen = schraffurausiniladen;
}

void schraffurordnervorgeben() {
  // The closing slash is required, because file names are appended to the folder without a
  // separator.
  Schraffurpfad = "Schraffuren/Standard/";
  Zeichnungsschraffurpfad = "Schraffuren/Zeichnung/";
}

std::vector<std::string> schraffurdateienlisten() {
  std::vector<std::string> namen;
  for (std::string& n : platform::userData().listFiles(Schraffurpfad, "*.ksc"))
    if (n.find("()") != std::string::npos) namen.push_back(std::move(n));
  return namen;
}

// The 14 characters are 2 for "()", 8 for the code and 4 for the extension: "Holz()ABCDEFGH.ksc"
// has 18 and leaves "Holz". A name of exactly 14 also gives an empty text.
std::string schraffurlistenname(const std::string& dateiname) {
  return dateiname.size() > 14 ? dateiname.substr(0, dateiname.size() - 14) : std::string();
}

std::string schraffuranzeigename(const std::string& name) {
  // A name without "()" carries no code, so cutting would take letters of the name itself.
  // Otherwise 2 + 8 characters go, as there is no extension here.
  if (name.find("()") == std::string::npos) return name;
  return name.size() > 10 ? name.substr(0, name.size() - 10) : std::string();
}

void schraffurdateienvorbereiten(TMBSchraffur& ziel, const std::function<bool(const std::string&)>& fragen) {
  auto& daten = platform::userData();
  std::error_code ec;

  // The legacy hatch store, converted once.
  const std::string ini = daten.readPath("schraffur.ini");
  // A shipped file that cannot be renamed counts as converted once the
  // user's folder holds its copy as "schraffur.old".
  bool umgewandelt = false;
  // An INI file in the user's own folder needs no such check, as it can be renamed after the
  // conversion. The bytes are compared so that a changed shipped file leads to the question again.
  if (!ini.empty() && !imbenutzerordner(ini)) {
    const std::string kopie = daten.readPath("schraffur.old");
    std::string a, b;
    umgewandelt = !kopie.empty() && imbenutzerordner(kopie) && dateilesen(ini, a) && dateilesen(kopie, b) && a == b;
  }
  if (!ini.empty() && !umgewandelt && fragen && fragen("Soll die vorhanden Schraffur.ini konvertiert werden?")) {
    std::string inhalt;
    if (dateilesen(ini, inhalt)) {
      const platform::IniDocument dokument(inhalt);
      // `ziel` is only borrowed: its INI path is switched for the loop and put back afterwards,
      // while its values remain those of the last hatch loaded.
      const std::string vorher = ziel.inidatei;
      ziel.setzeinidatei(ini);
      for (const std::string& name : dokument.keys("Schraffur-Namen"))
        if (ziel.ausiniladen(name)) ziel.speichern();
      ziel.setzeinidatei(vorher);
    }
    // The old file keeps its content as "schraffur.old"; where the shipped
    // folder cannot be changed the copy goes to the user's folder.
    const fs::path alt = fs::path(ini).parent_path() / "schraffur.old";
    fs::remove(alt, ec);
    // rename sets `ec` anew, so the test below speaks of the rename alone and not of the removal
    // before it, which fails harmlessly.
    fs::rename(ini, alt, ec);
    if (ec) {
      // whole or not at all, as every copy the program makes
      const std::string kopie = daten.writePath("schraffur.old");
      std::string alttext;
      if (!kopie.empty() && dateilesen(ini, alttext)) (void)dateiersetzen(kopie, alttext);
    }
  }
  daten.writeFolder(Zeichnungsschraffurpfad);

  // Files without a code get this installation's; tiny files go.
  const std::string eigen = daten.writeFolder(Schraffurpfad);
  for (const std::string& datei : daten.listFiles(Schraffurpfad, "*.ksc")) {
    const std::string pfad = daten.readPath(Schraffurpfad + datei);
    if (pfad.empty()) continue;
    const bool vomnutzer = imbenutzerordner(pfad);
    const auto groesse = fs::file_size(pfad, ec);
    // Only the user's own tiny files are deleted; shipped ones are passed over. If the size cannot
    // be read, the file goes on to the naming step.
    if (!ec && groesse < 10) {
      if (vomnutzer) fs::remove(pfad, ec);
      continue;
    }
    if (enthaelt(datei, Schraffurkennung) || datei.find("()") != std::string::npos) continue;
    if (eigen.empty() || datei.size() < 4) continue;
    // Four characters for the extension are cut, so "Holz.ksc" becomes "Holz()ABCDEFGH.KSC".
    const std::string neu = eigen + ohneordner(datei.substr(0, datei.size() - 4) + "()" + Schraffurkennung + ".KSC");
    if (vomnutzer) {
      // A user's own file takes the place of one that already has the coded name, whereas in the
      // branch for shipped files the existing one wins.
      fs::remove(neu, ec);
      fs::rename(pfad, neu, ec);
    } else if (!fs::exists(neu, ec)) {
      // A shipped hatch: the user's copy under the coded name, made once, so
      // that later edits of it are kept; whole or not at all.
      std::string inhalt;
      if (dateilesen(pfad, inhalt) && dateiersetzen(neu, inhalt))
        fs::permissions(neu, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    }
  }
}

}  // namespace kv::properties
