// The entries of the open-figure unit: which click of which tool advances,
// which finishes its figure, and the stage-1 move, cancel and clear that all
// its tools share.
#include "tools/zeichenfunktionen.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "snap/fangen.h"
#include "snap/koordinateneingabe.h"
#include "tools/zeichenfunktionen_hilfslinien.h"
#include "tools/zeichenfunktionen_intern.h"

namespace kv::tools {

using namespace kv::global;
using namespace kv::tools::zeichnen;

namespace {

// The tools built here. Guide lines, markers, the rotation of the coordinate
// system and the macro's point requests share the start of each click and
// go on in zeichenfunktionen_hilfslinien.
bool eigenerCode(uint16_t code) {
  switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
    case 10: case 11: case 12: case 14: case 15:
    case 25: case 26: case 28: case 36:
    case 42: case 43: case 44: case 45: case 46: case 47: case 53: case 55:
      return true;
    default:
      return false;
  }
}

void freigeben() {
  if (const auto& f = core::hauptfenster().cursorclip) f(0);
}

// The band of the stage the tool is at. Only that band can be on the screen:
// a later flag left over from an interrupted figure belongs to no band.
void bandloeschen() {
  switch (aktuellestufe()) {
    case 1: zeichnen_gummiband1(); break;
    case 2: zeichnen_gummiband2(); break;
    case 3: zeichnen_gummiband3(); break;
    case 4: zeichnen_gummiband4(); break;
    default: break;
  }
}

// What every click does before its tool acts (stage `stufe`). A click is
// carried out also while the coordinate-entry panel is open: the panel
// follows the stage it leads to, and a relative input starts at the click.
void klickbeginn(int stufe, void (*band)()) {
  if (stufe <= 3) massstabberechnen();
  freigeben();
  Punktfest[size_t(stufe)] = 0;
  if (ankergesetzt()) band();
}

// The corner or spike count from its field, taken to a whole number in 3..99.
void eckenzahlnehmen() {
  const double n = feldwert("FSpinEdit16", Eckenzahl);
  if (!std::isfinite(n)) return;
  Eckenzahl = uint8_t(std::lround(std::clamp(n, 3.0, 99.0)));
}

void betraege() {
  Abstand = std::fabs(Abstand);
  Deltax = std::fabs(Deltax);
  Deltay = std::fabs(Deltay);
}

void vorpunkt() {
  Vorpunktx = Punkt1x;
  Vorpunkty = Punkt1y;
}

}  // namespace

void zeichnen_klick1(int32_t X, int32_t Y) {
  const uint16_t code = Funktionscode;
  if (hilfscode(code)) {
    klickbeginn(1, zeichnen_gummiband1);
    hilfsklick1(X, Y);
    vorpunkt();
    return;
  }
  if (!eigenerCode(code)) return;
  klickbeginn(1, zeichnen_gummiband1);
  switch (code) {
    case 55:
      festerkreisklick1();
      break;
    case 8:
    case 25:
      core::Punktanzahl = 1;
      core::Punktx[1] = Punkt1x;
      core::Punkty[1] = Punkt1y;
      stufeweiter(1);
      break;
    case 36:
    case 46:
      eckenzahlnehmen();
      stufeweiter(1);
      break;
    default:
      stufeweiter(1);
      break;
  }
  vorpunkt();
}

void zeichnen_klick2(int32_t X, int32_t Y) {
  const uint16_t code = Funktionscode;
  if (!(eigenerCode(code) || hilfscode(code)) || code == 55) return;
  // A second click on the point before changes nothing.
  if (Punkt2x == Punkt1x && Punkt2y == Punkt1y) return;
  if (hilfscode(code)) {
    // the rotation's second click is never taken by the coordinate-entry panel
    klickbeginn(2, zeichnen_gummiband2);
    hilfsklick2(X, Y);
    vorpunkt();
    return;
  }
  klickbeginn(2, zeichnen_gummiband2);
  switch (code) {
    case 1: Mehrfachlinienmodus == 1 ? mehrfachlinieklick2() : linienklick2(); break;
    case 7:
    case 42: linienklick2(); break;
    case 43:
    case 53: linienkreuzklick2(); break;
    case 8: polygonzugklick2(); break;
    case 25: splineklick(); break;
    case 3:
    case 47: rechteckklick2(); break;
    case 36: vieleckklick2(); break;
    case 44:
    case 45:
      achsenpunkt2();
      stufeweiter(2);
      break;
    case 2: kreisklick2(); break;
    case 4: ellipseklick2(); break;
    case 26: durchmesserklick2(); break;
    case 28: rechteckellipseklick2(); break;
    case 46:
    case 14:
    case 15:
    case 5:
    case 11:
    case 6:
    case 12:
      betraege();
      stufeweiter(2);
      break;
    case 10:
      stufeweiter(2);
      Gummibandaktiv = 1;
      break;
    default: break;
  }
  vorpunkt();
}

void zeichnen_klick3(int32_t X, int32_t Y) {
  const uint16_t code = Funktionscode;
  if (hilfscode(code)) {
    klickbeginn(3, zeichnen_gummiband3);
    hilfsklick3(X, Y);
    return;
  }
  if (!eigenerCode(code)) return;
  klickbeginn(3, zeichnen_gummiband3);
  switch (code) {
    case 44: parallelogrammklick3(); break;
    case 45: konusklick3(); break;
    case 46: sternklick3(); break;
    case 14:
    case 15: dreipunktklick3(); break;
    case 5:
    case 11:
    case 6:
    case 12:
    case 10:
      stufeweiter(3);
      Gummibandaktiv = 1;
      break;
    default: break;
  }
}

void zeichnen_klick4(int32_t, int32_t) {
  const uint16_t code = Funktionscode;
  if (!eigenerCode(code)) return;
  klickbeginn(4, zeichnen_gummiband4);
  switch (code) {
    case 5:
    case 11:
    case 6:
    case 12: bogenklick4(); break;
    case 10: bezierklick4(); break;
    default: break;
  }
}

void zeichnen_bewegung1(int32_t X, int32_t Y) {
  const auto& h = core::hauptfenster();
  massstabberechnen();
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Punkt1x, Punkt1y);
  // the status line shows the point of this move, the one just snapped
  if (h.koordinaten) h.koordinaten();
  if (Funktionscode == 55) {
    // The circle of the typed radius follows the cursor.
    Abstand = laengeinpixel(std::clamp(feldwert("FSpinEdit22", 1), 1e-7, 1e9));
    Deltax = Deltay = Abstand;
  }
  if (ankergesetzt()) zeichnen_gummiband1();
  if (Cursorbegrenzung == 0 && h.cursorclip) h.cursorclip(1);
  int32_t cx = 0, cy = 0;
  if (h.cursorposition && h.cursorposition(cx, cy)) {
    const bool amrand = cx <= Cursorrahmen[0] || cy <= Cursorrahmen[1] || cx >= Cursorrahmen[2] - 1 ||
                        cy >= Cursorrahmen[3] - 1;
    const bool feld = h.hatfokus && (h.hatfokus("x1eingabe") || h.hatfokus("y1eingabe"));
    if (amrand && !feld) {
      ankerloeschen();
      freigeben();
      return;
    }
  }
  // The stage-1 figure (cross-hair and what the tool adds) at point 1.
  ankersetzen(Punkt1x, Punkt1y);
  zeichnen_gummiband1();
}

void zeichnen_abbruch() {
  bandloeschen();
  if (Abbruchlaeuft != 1) {
    if (Funktionscode == 25 && Klick2 == 1) splinebeenden();
    if (Funktionscode == 8 && Klick2 == 1) Mehrfachlinienmodus == 1 ? mehrfachpolygonzugbeenden() : polygonzugbeenden();
  }
  stufenzuruecksetzen();
  Gummibandaktiv = 0;
  ankerloeschen();
  freigeben();
  core::Steuerelemente* el = core::hauptfensterelemente();
  const core::Steuerelement* panel = el ? el->finden("Koordinateneingabe") : nullptr;
  if (panel && panel->Visible) {
    for (size_t i = 1; i < Punktfest.size(); ++i) Punktfest[i] = 0;
    snap::koordinateneingabeeinrichten();
  }
  // A macro waiting for a point hears that none will come.
  if (Funktionscode == 39 && Abbruchlaeuft == 0) makrocursorabbruch(2);
}

void zeichnen_clr() {
  bandloeschen();
  ankerloeschen();
}

Einheiteneintraege zeichnen_eintraege() {
  Einheiteneintraege e;
  e.klick = {zeichnen_klick1, zeichnen_klick2, zeichnen_klick3, zeichnen_klick4};
  e.bewegung = {zeichnen_bewegung1, zeichnen_bewegung2, zeichnen_bewegung3, zeichnen_bewegung4};
  e.abbruch = zeichnen_abbruch;
  e.clr = zeichnen_clr;
  return e;
}

}  // namespace kv::tools
