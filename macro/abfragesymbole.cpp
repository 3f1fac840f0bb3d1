/*
 * Turns a file name and a placing mode given in a macro into a path and into a scaled, turned
 * selection. A caller takes the operands off the stack with platzierungnehmen, reads the file with
 * symboleinlesen, matches its scale with symbolmassstabangleichen and then applies
 * platzierunganwenden. These steps pass no objects to each other: they work on the marked objects
 * and the global box Rahmenlinks to Rahmenoben, so their order matters.
 */
#include "macro/abfragesymbole.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "edit/auswerten.h"
#include "edit/drehen.h"
#include "edit/skalieren.h"
#include "files/symboldatei.h"
#include "macro/ausfuehren.h"
#include "macro/makrozeichnen.h"
#include "macro/maschine.h"
#include "macro/unterstuetzung.h"
#include "render/linienrenderer.h"
#include "core/sichttransformation.h"

namespace kv::macro {

using namespace kv::global;

namespace {

bool trenner(char c) { return c == '/' || c == '\\'; }

std::string erstertreffer(const std::string& ordner, const std::string& name) {
  std::vector<std::string> liste;
  GetAllFiles(pfadverbinden(ordner, name), liste);
  return liste.empty() ? std::string() : liste.front();
}

}  // namespace

bool makrodateinamezulaessig(const std::string& name) {
  if (name.empty() || trenner(name.front())) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  size_t anfang = 0;
  // Walks the components between separators, so "a/../b" is refused while "a..b" passes. The bound
  // includes name.size() for an empty last component, as in "a/"; compare accepts that position
  // but would throw beyond it.
  while (anfang <= name.size()) {
    size_t ende = anfang;
    while (ende < name.size() && !trenner(name[ende])) ++ende;
    if (name.compare(anfang, ende - anfang, "..") == 0) return false;
    anfang = ende + 1;
  }
  return name.find('\0') == std::string::npos;
}

std::string pfadverbinden(const std::string& ordner, const std::string& name) {
  if (ordner.empty()) return name;
  return trenner(ordner.back()) ? ordner + name : ordner + "/" + name;
}

std::string symboldateisuchen(const std::string& name) {
  if (!makrodateinamezulaessig(name)) return {};
  std::string datei = erstertreffer(Makropfad.empty() ? Programmpfad : Makropfad, name);
  if (datei.empty()) datei = erstertreffer(pfadverbinden(Programmpfad, "Symbole/"), name);
  return datei;
}

std::string profildateisuchen(const std::string& name) {
  if (!makrodateinamezulaessig(name)) return {};
  std::string datei;
  if (!Makropfad.empty()) datei = erstertreffer(Makropfad, name);
  if (datei.empty()) datei = erstertreffer(Programmpfad, name);
  return datei;
}

std::string mitendung(const std::string& name, const std::string& endung) {
  // The ending must be given in upper case and counts wherever it occurs: "teil.kxs" stays as it
  // is, "teil" becomes "teil.KXS".
  return grossbuchstaben(name).find(endung) == std::string::npos ? name + endung : name;
}

int32_t platzierungsoperanden(int32_t modus) {
  int32_t n = 0;
  if (modus == 2 || modus == 3 || modus == 5) n += 1;
  if (modus == 1 || modus == 3 || modus == 4 || modus == 5) n += 2;
  return n;
}

bool platzierungnehmen(Platzierung& p) {
  // Checks angle and sizes together, so a short stack loses none of them.
  if (!genugoperanden(platzierungsoperanden(p.modus))) return false;
  if (p.modus == 2 || p.modus == 3 || p.modus == 5) {
    p.winkel = zahloperand(1, 0) + double(Koordinatenwinkel);
    // The angle has to go first: only then do the top two entries hold width and height.
    nimm(1);
  }
  if (p.modus == 1 || p.modus == 3 || p.modus == 4 || p.modus == 5) {
    p.breite = makrolaengezuwelt(zahloperand(2, 0));
    p.hoehe = makrolaengezuwelt(zahloperand(2, 1));
    nimm(2);
  }
  return true;
}

void symboleinlesen(const std::string& datei) {
  core::markierungaufheben();
  // busy while reading only: the drawing area refuses clicks while the flag
  // is set, and MOVESYMBOL waits for the placing click
  struct Beschaeftigung {
    // The former value is kept and put back by the destructor, also when reading throws.
    uint8_t vorher = Beschaeftigt;
    Beschaeftigung() { Beschaeftigt = 1; }
    ~Beschaeftigung() { Beschaeftigt = vorher; }
  } beschaeftigung;
  core::Tinfo.OpenDialog2.FileName = datei;
  files::symbolladen();
}

void symbolmassstabangleichen() {
  edit::markierungauswerten();
  Befehlsmassstab = befehlsmassstabberechnen();
  // A zero scale on either side skips the step, as it would divide by zero or shrink everything to
  // nothing. A stored scale of 100 under a command scale of 50 gives the factor 2.
  if (Importmassstab != Befehlsmassstab && Befehlsmassstab != 0 && Importmassstab != 0) {
    const double f = Importmassstab / Befehlsmassstab;
    edit::objekteskalieren(f, f);
    edit::markierungauswerten();
  }
  Symbolgeladen = 0;
}

void platzierunganwenden(const Platzierung& p) {
  if (p.breite > 0 && p.hoehe > 0) {
    const double kastenbreite = std::fabs(Rahmenrechts - Rahmenlinks);
    const double kastenhoehe = std::fabs(Rahmenoben - Rahmenunten);
    // an empty or flat box cannot be fitted
    if (kastenbreite > 0 && kastenhoehe > 0) {
      // A box of 40 x 20 asked to be 80 x 60 gives fx = 2 and fy = 3: stretching yields 80 x 60,
      // keeping proportions uses 2 and yields 80 x 40.
      const double fx = p.breite / kastenbreite, fy = p.hoehe / kastenhoehe;
      if (p.modus == 4 || p.modus == 5) {
        edit::objekteskalieren(fx, fy);
      } else {
        const double f = std::min(fx, fy);
        edit::objekteskalieren(f, f);
      }
      edit::markierungauswerten();
    }
  }
  // Turning comes after fitting because width and height refer to the box of the unturned objects.
  if (p.winkel != 0) {
    edit::objektedrehen(0, 0, 0, p.winkel);
    edit::markierungauswerten();
  }
}

void auswahlrahmensetzen() {
  Auswahlrahmen = {render::pixelrunden(core::pixellaenge(Rahmenlinks)) - 10,
                   render::pixelrunden(core::pixellaenge(Rahmenunten)) - 10,
                   render::pixelrunden(core::pixellaenge(Rahmenrechts)) + 10,
                   render::pixelrunden(core::pixellaenge(Rahmenoben)) + 10};
}

}  // namespace kv::macro
