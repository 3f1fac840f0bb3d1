// Control flow: subroutines, conditions, loop exit and included macro files.
// Counted loops and DEF run on the interpreter's fast path; their bodies are
// registered here as well so that the executor knows every control word.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/global.h"
#include "macro/ausfuehren.h"
#include "macro/befehlsfamilien.h"
#include "macro/makrofehler.h"
#include "macro/makrolauf.h"
#include "macro/maschine.h"
#include "macro/steuerung.h"
#include "platform/codepage.h"

namespace kv::macro {

namespace {

namespace fs = std::filesystem;

bool wortgleich(const std::string& item, std::string_view gross) {
  if (item.size() != gross.size()) return false;
  for (size_t i = 0; i < item.size(); ++i) {
    char c = item[i];
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (c != gross[i]) return false;
  }
  return true;
}

int32_t suchende() { return std::min<int32_t>(Programmlaenge, int32_t(Programm.size())); }

void unterprogrammnameanzeigen() { systemvariablesetzen(Zeile_subroutine, Unterprogrammnamen[0]); }

void befehl_call(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string name = operand(1, 0);
  // the name stack: the new name becomes entry 0
  const int32_t belegt = std::min<int32_t>(Unterprogrammtiefe, int32_t(Unterprogrammnamen.size()) - 1);
  for (int32_t i = belegt; i > 0; --i) Unterprogrammnamen[size_t(i)] = std::move(Unterprogrammnamen[size_t(i - 1)]);
  Unterprogrammnamen[0] = name;
  Unterprogrammtiefe = belegt + 1;
  unterprogrammnameanzeigen();
  nimm(1);

  const std::string schluessel = kleinbuchstaben(name) + "#";
  int32_t ziel = -1;
  for (int32_t i = 1; i <= Labelanzahl; ++i)
    if (Labelnamen[size_t(i)] == schluessel) {
      ziel = Labelpositionen[size_t(i)];
      break;
    }
  if (ziel < 0) {
    const int32_t ende = suchende();
    for (int32_t i = 0; i < ende; ++i)
      if (kleinbuchstaben(Programm[size_t(i)]) == schluessel) {
        ziel = i;
        break;
      }
    if (ziel < 0) {
      psfehler(2, name);
      return;
    }
    if (Labelanzahl < Steuerstapelgroesse) {  // a full cache searches again next time
      ++Labelanzahl;
      Labelnamen[size_t(Labelanzahl)] = schluessel;
      Labelpositionen[size_t(Labelanzahl)] = ziel;
    }
  }
  if (Aufruftiefe >= Steuerstapelgroesse) {
    psfehler(21, name);
    return;
  }
  ++Aufruftiefe;
  Aufrufstapel[size_t(Aufruftiefe)] = Programmzeiger;
  Programmzeiger = ziel;
}

void befehl_return(const std::string&) {
  if (Aufruftiefe < 1) {
    psfehler(3, "RETURN");
    return;
  }
  if (Unterprogrammnamen[1].empty()) {
    Unterprogrammnamen[0].clear();
    Unterprogrammtiefe = 0;
    systemvariablesetzen(Zeile_subroutine, "no");
  } else {
    const int32_t belegt = std::min<int32_t>(Unterprogrammtiefe, int32_t(Unterprogrammnamen.size()));
    for (int32_t i = 0; i + 1 < belegt; ++i) Unterprogrammnamen[size_t(i)] = std::move(Unterprogrammnamen[size_t(i + 1)]);
    if (belegt > 0) Unterprogrammnamen[size_t(belegt - 1)].clear();
    Unterprogrammtiefe = std::max(0, Unterprogrammtiefe - 1);
    unterprogrammnameanzeigen();
  }
  Programmzeiger = Aufrufstapel[size_t(Aufruftiefe)];
  --Aufruftiefe;
}

// The forward scan of IF (with the ELSE rule) and of ELSE (without).
void ifsprung(bool elseregel) {
  IFzielebene = IFebene;
  ++IFebene;
  const int32_t ende = suchende();
  for (int32_t i = Programmzeiger + 1; i < ende; ++i) {
    const std::string& item = Programm[size_t(i)];
    if (wortgleich(item, "ENDIF")) --IFebene;
    if (elseregel && IFebene == IFzielebene + 1 && wortgleich(item, "ELSE")) --IFebene;
    if (wortgleich(item, "IF")) ++IFebene;
    if (IFebene == IFzielebene) {
      Programmzeiger = i;
      return;
    }
  }
}

void befehl_if(const std::string&) {
  if (!genugoperanden(1)) return;
  const bool bedingung = wahr(operand(1, 0));
  nimm(1);
  if (!bedingung) ifsprung(true);
}

void befehl_else(const std::string&) { ifsprung(false); }

void befehl_endif(const std::string&) {}

void befehl_exit(const std::string&) {
  if (!genugoperanden(1)) return;
  if (Schleifentiefe < 1) {
    psfehler(10, "EXIT");
    return;
  }
  const bool bedingung = wahr(operand(1, 0));
  nimm(1);
  if (!bedingung) return;
  Schleifenrahmen& r = Schleifenstapel[size_t(Schleifentiefe)];
  r.durchlauf = r.anzahl;
  int32_t tiefe = 0;
  const int32_t ende = suchende();
  for (int32_t i = Programmzeiger + 1; i < ende; ++i) {
    const std::string& item = Programm[size_t(i)];
    if (item == "{") {
      ++tiefe;
    } else if (item == "}") {
      if (tiefe > 0) {
        --tiefe;
      } else {
        Programmzeiger = i - 1;
        return;
      }
    }
  }
}

bool istutf8(const std::string& t) {
  size_t i = 0;
  while (i < t.size()) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const int folge = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (folge < 0) return false;
    for (int k = 1; k <= folge; ++k)
      if (i + size_t(k) >= t.size() || (static_cast<unsigned char>(t[i + size_t(k)]) & 0xC0) != 0x80) return false;
    i += size_t(folge) + 1;
  }
  return true;
}

bool liegtin(const fs::path& datei, const std::string& ordnertext) {
  if (ordnertext.empty()) return false;
  std::error_code f;
  const fs::path ordner = fs::weakly_canonical(fs::path(ordnertext), f);
  if (f || ordner.empty()) return false;
  auto o = ordner.begin(), d = datei.begin();
  for (; o != ordner.end(); ++o, ++d) {
    if (o->empty()) continue;  // the trailing separator
    if (d == datei.end() || *o != *d) return false;
  }
  return true;
}

void befehl_include(const std::string&) {
  if (!genugoperanden(1)) return;
  const std::string name = operand(1, 0);
  nimm(1);
  std::string pfad = einbindungspfad(name);
  if (pfad.empty()) {
    psfehler(23, global::Makropfad + name);
    return;
  }
  std::string endung = fs::path(pfad).extension().string();
  if (grossbuchstaben(endung) != ".MAK") {
    psfehler(24, pfad);
    return;
  }
  std::vector<std::string> zeilen;
  if (!makrodateilesen(pfad, zeilen)) {
    psfehler(23, pfad);
    return;
  }
  Programm.insert(Programm.end(), std::make_move_iterator(zeilen.begin()), std::make_move_iterator(zeilen.end()));
  Programmlaenge += int32_t(zeilen.size());
}

void befehl_def_wort(const std::string&) { befehl_def(); }
void befehl_auf_wort(const std::string&) { befehl_schleifenanfang(); }
void befehl_zu_wort(const std::string&) { befehl_schleifenende(); }

}  // namespace

std::string einbindungspfad(const std::string& name) {
  if (name.empty() || name.find('\0') != std::string::npos) return {};
  std::error_code f;
  std::string relativ = name;
  for (char& c : relativ)
    if (c == '\\') c = '/';  // macros written with backslashes
  const fs::path roh = fs::path(global::Makropfad + relativ);
  const fs::path pfad = fs::weakly_canonical(roh, f);
  if (f) return {};
  // only files in the macro folder or the program folder (and below)
  if (!liegtin(pfad, global::Makropfad) && !liegtin(pfad, global::Programmpfad)) return {};
  if (!fs::is_regular_file(pfad, f)) return {};
  return pfad.string();
}

bool makrodateilesen(const std::string& pfad, std::vector<std::string>& zeilen) {
  std::error_code f;
  const auto groesse = fs::file_size(pfad, f);
  if (f || groesse > Makrodateigrenze) return false;
  std::ifstream ein(pfad, std::ios::binary);
  if (!ein) return false;
  std::ostringstream puffer;
  puffer << ein.rdbuf();
  std::string inhalt = puffer.str();
  if (!istutf8(inhalt)) inhalt = platform::toUtf8(inhalt);
  zeilen.clear();
  size_t anfang = 0;
  while (anfang < inhalt.size()) {
    size_t ende = inhalt.find('\n', anfang);
    if (ende == std::string::npos) ende = inhalt.size();
    std::string zeile = inhalt.substr(anfang, ende - anfang);
    if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
    zeilen.push_back(std::move(zeile));
    anfang = ende + 1;
  }
  return true;
}

void steuerbefehleinstallieren() {
  befehlregistrieren("CALL", befehl_call);
  befehlregistrieren("RETURN", befehl_return);
  befehlregistrieren("IF", befehl_if);
  befehlregistrieren("ELSE", befehl_else);
  befehlregistrieren("ENDIF", befehl_endif);
  befehlregistrieren("EXIT", befehl_exit);
  befehlregistrieren("INCLUDE", befehl_include);
  befehlregistrieren("DEF", befehl_def_wort);
  befehlregistrieren("{", befehl_auf_wort);
  befehlregistrieren("}", befehl_zu_wort);
}

}  // namespace kv::macro
