// The entries of the modify tools: the stage-1 cross, the picks of the two
// clicks, the blinking of the first pick, the multiple line trim, cancel and
// clear. The operations themselves are in werkzeug_linien.cpp and
// werkzeug_kreise.cpp.
#include "tools/werkzeugfunktionen.h"

#include <algorithm>
#include <cmath>

#include "core/auswahl.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/objektsuche.h"
#include "platform/canvas.h"
#include "snap/fangen.h"
#include "tools/werkzeug_intern.h"
#include "tools/zeichenfunktionen_intern.h"  // feldwert
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;

Werkzeugdienste& werkzeugdienste() {
  static Werkzeugdienste d;
  return d;
}

namespace werkzeug {

uint16_t Segment1 = 0, Segment2 = 0;

void objektneu(int32_t i) {
  const auto& f = core::hauptfenster().objektzeichnen;
  if (f && i > 0 && i <= core::Objektanzahl) f(i, 0);
}

void objektweg(int32_t i) {
  const uint8_t vorher = Blinkphase;
  Blinkphase = 1;
  objektneu(i);
  Blinkphase = vorher;
}

}  // namespace werkzeug

using namespace werkzeug;

namespace {

// Keeps the active layer and sub-layer for the length of a click.
struct Ebenensicherung {
  uint8_t planteil = aktuellesPlanteil, folie = aktuelleFolie;
  ~Ebenensicherung() {
    aktuellesPlanteil = planteil;
    aktuelleFolie = folie;
  }
};

void stift(platform::PenMode modus) {
  if (platform::Canvas* c = gummibandleinwand()) c->setPenMode(modus);
}

void cursorclip(uint8_t wert) {
  const auto& f = core::hauptfenster().cursorclip;
  if (f) f(wert);
}

void werkzeugkreuz(double x, double y) {
  const auto& f = core::hauptfenster().fadenkreuzzeichnen;
  if (f) f(x, y);
}

void werkzeugkoordinatenzeigen() {
  const auto& f = core::hauptfenster().koordinaten;
  if (f) f();
}

void blinkenstarten() {
  Blinkende = 0;
  if (werkzeugdienste().blinken) werkzeugdienste().blinken(true);
}

// A typed point of the coordinate-entry panel stands in for the cursor.
void getippt(double px, double py, int32_t& X, int32_t& Y) {
  if (Tastaturklick != 1) return;
  X = int32_t(std::lround(px));
  Y = int32_t(std::lround(py));
}

int32_t liniean(int32_t X, int32_t Y, uint8_t modus) {
  int32_t i = 0;
  edit::liniesuchen(X, Y, i, modus);
  return i;
}

int32_t bogenan(int32_t X, int32_t Y, uint8_t modus) {
  int32_t i = 0;
  edit::bogenanwaehlen(X, Y, i, modus);
  return i;
}

// The blink timer shows the collected lines through the main window's list.
void listeanzeigen() {
  Gruppenliste2.clear();
  for (int k = 1; k <= Trimmanzahl; ++k) Gruppenliste2.push_back({Trimmliste[size_t(k)].nummer});
  Gruppenliste2aktiv = Trimmanzahl > 0 ? 1 : 0;
}

// The collected lines drawn normally again and the list emptied.
void listeleeren() {
  if (Trimmanzahl > 0) Blinkende = 1;
  for (int k = 1; k <= Trimmanzahl; ++k) objektneu(int32_t(Trimmliste[size_t(k)].nummer));
  Trimmanzahl = 0;
  listeanzeigen();
}

// A left click while several lines are collected: the line under the
// cursor joins the list, or leaves it when it is in it already.
void sammeln(int32_t X, int32_t Y) {
  const int32_t i = liniean(X, Y, 0);
  if (i == 0) return;
  int gefunden = 0;
  for (int k = 1; k <= Trimmanzahl; ++k)
    if (int32_t(Trimmliste[size_t(k)].nummer) == i) gefunden = k;
  if (gefunden > 0) {
    for (int k = gefunden; k < Trimmanzahl; ++k) Trimmliste[size_t(k)] = Trimmliste[size_t(k + 1)];
    --Trimmanzahl;
    objektneu(i);  // it may have been caught in the blink phase
  } else {
    if (Trimmanzahl + 1 >= int(Trimmliste.size())) return;  // the list is full
    ++Trimmanzahl;
    Trimmliste[Trimmanzahl] = {double(i), Messpunktx, Messpunkty, Zoomfaktor};
  }
  listeanzeigen();
  if (Trimmanzahl > 0) {
    aktuellesObjekt = int32_t(Trimmliste[Trimmanzahl].nummer);
    blinkenstarten();
  } else {
    aktuellesObjekt = 0;
    Blinkende = 1;
  }
}

// The right click that ends the collecting: every listed line is cut or
// extended to the line under the cursor. The lines are found again by their
// pick points, since the undo copy renumbers the entries.
void mehrfachtrimmen(int32_t X, int32_t Y) {
  Blinkende = 1;
  const int anzahl = Trimmanzahl;
  // Without a cutting line nothing changes, and no undo step is used.
  if (liniean(X, Y, 1) == 0) {
    listeleeren();
    return;
  }
  for (int k = 1; k <= anzahl; ++k) {
    const int32_t i = int32_t(Trimmliste[size_t(k)].nummer);
    if (i > 0 && i <= core::Objektanzahl) core::setzemarkierung(i, 1);
  }
  core::undokopieanlegen();
  core::markierungzuruecksetzen();
  // the copy renumbered the entries: the cutting line is found afresh
  const int32_t schnitt = liniean(X, Y, 1);
  Segment2 = core::Polygonsegment;

  const uint8_t toleranzaktiv = Suchtoleranzaktiv;
  const double toleranz = Suchtoleranz;
  for (int k = 1; k <= anzahl; ++k) {
    const Trimmeintrag e = Trimmliste[size_t(k)];
    if (!(Zoomfaktor > 0) || !(e.zoom > 0)) continue;
    const double px = std::nearbyint(core::pixelx(e.x));
    const double py = std::nearbyint(core::pixely(e.y));
    // the capture distance as it was when the line was picked
    Suchtoleranzaktiv = 1;
    Suchtoleranz = e.zoom;
    const int32_t i = liniean(int32_t(px), int32_t(py), 0);
    Suchtoleranzaktiv = toleranzaktiv;
    Suchtoleranz = toleranz;
    objektneu(i);
    if (schnitt == 0 || i == 0 || i == schnitt) continue;
    objektweg(i);
    aktuellesObjekt = i;
    zweitesObjekt = schnitt;
    Segment1 = 0;
    Messpunktx = weltx(px);
    Messpunkty = welty(py);
    linientrimmen();
    objektneu(i);
  }
  Trimmanzahl = 0;
  listeanzeigen();
}

// The fillet radius and the chamfer length of the tool panel, typed in the
// display unit at the active layer's scale: limited to 0.01 .. 10,000 real
// units and kept in drawing units.
void laengenuebernehmen() {
  const double f = massstabberechnen() * Einheitenfaktor;
  if (!(f > 0) || !std::isfinite(f)) return;
  auto nehmen = [f](const char* feld, double& ziel) {
    const double w = zeichnen::feldwert(feld, std::nan(""));
    if (std::isfinite(w)) ziel = std::clamp(w, 0.01 * f, 10000 * f) / f;
  };
  nehmen("FSpinEdit9", Abrundungsradius);
  nehmen("FSpinEdit8", Fasenlaenge);
}

// The second click of the line codes 101, 102 and 103.
void linienklick2(int32_t X, int32_t Y) {
  const uint16_t code = Funktionscode;
  uint8_t modus = 1;
  if (code == 101) modus = Trimmvariante == 1 ? 0 : 1;
  if (code == 102) modus = Abrundvariante == 2 ? 0 : 1;
  if (code == 103) modus = Fasenvariante == 2 ? 0 : 1;
  if (code == 102 || code == 103) laengenuebernehmen();
  zweitesObjekt = liniean(X, Y, modus);
  Segment2 = core::Polygonsegment;
  Blinkende = 1;
  const int32_t erste = aktuellesObjekt;
  if (code == 101) objektneu(erste);
  if (zweitesObjekt == 0 || zweitesObjekt == erste) return;

  const uint8_t variante = code == 101 ? uint8_t(Trimmvariante == 1 ? 2 : 1)
                           : code == 102 ? Abrundvariante
                                         : Fasenvariante;
  if (variante > 0) objektweg(erste);
  if (variante == 2) objektweg(zweitesObjekt);
  if (code == 101) linientrimmen();
  if (code == 102) linienabrunden();
  if (code == 103) linienbefasen();
  // the new arc or chamfer line was drawn when it was added
  objektneu(aktuellesObjekt);
  if (code != 101 || variante == 2) objektneu(zweitesObjekt);
}

void kreisklick2(int32_t X, int32_t Y) {
  const uint16_t code = Funktionscode;
  const int32_t erste = aktuellesObjekt;
  switch (code) {
    case 104:
    case 137: {
      Blinkende = 1;
      int32_t i = 0;
      if (code == 104)
        edit::bogenanwaehlen(X, Y, i, 1);
      else
        edit::kurveanwaehlen(X, Y, i, 1);
      zweitesObjekt = i;
      if (i == 0 || i == erste) {
        objektneu(erste);
        return;
      }
      objektweg(erste);
      if (code == 104)
        linieankreistrimmen();
      else
        linieankurvetrimmen();
      objektneu(aktuellesObjekt);
      return;
    }
    case 105: {
      Blinkende = 1;
      zweitesObjekt = bogenan(X, Y, 0);
      if (zweitesObjekt == 0 || zweitesObjekt == erste) {
        objektneu(erste);
        return;
      }
      objektweg(erste);
      objektweg(zweitesObjekt);
      kreisetrimmen();
      objektneu(aktuellesObjekt);
      objektneu(zweitesObjekt);
      return;
    }
    case 106: {
      zweitesObjekt = liniean(X, Y, 1);
      Segment2 = core::Polygonsegment;
      Blinkende = 1;
      if (zweitesObjekt == 0 || zweitesObjekt == erste) {
        objektneu(erste);
        return;
      }
      objektweg(erste);
      bogenanlinietrimmen();
      objektneu(aktuellesObjekt);
      return;
    }
    default:
      return;
  }
}

}  // namespace

void werkzeug_gummiband1() {
  if (!ankersichtbar()) return;
  werkzeugkreuz(Ankerx, Ankery);
}

void werkzeug_gummiband2() {
  if (!ankersichtbar()) return;
  werkzeugkreuz(Ankerx, Ankery);
  if (Funktionscode == 144) lochgummiband();
}

void werkzeug_bewegung1(int32_t X, int32_t Y) {
  stift(platform::PenMode::Xor);
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Punkt1x, Punkt1y);
  werkzeug_gummiband1();
  const auto& h = core::hauptfenster();
  if (Cursorbegrenzung != 1) cursorclip(1);
  bool innen = true;  // without a screen position the cross is shown
  int32_t cx = 0, cy = 0;
  if (h.cursorposition && h.cursorposition(cx, cy)) {
    Cursorposition = {cx, cy};
    innen = Cursorrahmen[0] < cx && cx < Cursorrahmen[2] - 1 && Cursorrahmen[1] < cy && cy < Cursorrahmen[3] - 1;
  }
  if (innen) {
    werkzeugkreuz(Punkt1x, Punkt1y);
    ankersetzen(Punkt1x, Punkt1y);
  } else {
    ankerloeschen();
    cursorclip(0);
  }
  werkzeugkoordinatenzeigen();
}

void werkzeug_bewegung2(int32_t X, int32_t Y) {
  stift(platform::PenMode::Xor);
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Punkt2x, Punkt2y);
  Anfangspunktx = weltx(Punkt2x);
  Anfangspunkty = welty(Punkt2y);
  werkzeug_gummiband2();
  werkzeugkreuz(Punkt2x, Punkt2y);
  werkzeugkoordinatenzeigen();
  ankersetzen(Punkt2x, Punkt2y);
  if (Funktionscode == 144) lochgummiband();
}

void werkzeug_klick1(int32_t X, int32_t Y) {
  getippt(Punkt1x, Punkt1y, X, Y);
  werkzeug_gummiband1();
  Ebenensicherung ebenen;
  const uint16_t code = Funktionscode;
  Messpunktx = weltx(Punkt1x);
  Messpunkty = welty(Punkt1y);

  if (code == 101 && Mehrfachtrimmen == 1) {
    // collecting stays at stage 1
    ankerloeschen();
    stift(platform::PenMode::Xor);
    sammeln(X, Y);
    return;
  }

  aktuellesObjekt = 0;
  zweitesObjekt = 0;
  Segment1 = Segment2 = 0;
  stufeweiter(1);
  int32_t i = 0;
  switch (code) {
    case 123:
    case 125:
    case 128:
    case 129:
      stufenzuruecksetzen();
      if (code == 123)
        linieteilen(X, Y);
      else if (code == 125)
        bogenzuvollkreis(X, Y);
      else if (code == 128)
        formschliessenklick(X, Y);
      else
        formoeffnenklick(X, Y);
      return;
    case 126:
      i = liniean(X, Y, 0);
      aktuellesObjekt = i;
      if (i == 0) stufenzuruecksetzen();
      return;
    case 127:
      i = bogenan(X, Y, 0);
      break;
    case 144:
      if (!lochbeginnen(X, Y)) stufenzuruecksetzen();
      return;
    case 101:
    case 104:
    case 137:
      i = liniean(X, Y, 0);
      break;
    case 102:
      i = liniean(X, Y, Abrundvariante == 0 ? 1 : 0);
      break;
    case 103:
      i = liniean(X, Y, Fasenvariante == 0 ? 1 : 0);
      break;
    case 105:
    case 106:
      i = bogenan(X, Y, 0);
      break;
    default:
      break;
  }
  Segment1 = core::Polygonsegment;
  aktuellesObjekt = i;
  if (i == 0) {
    stufenzuruecksetzen();
    return;
  }
  blinkenstarten();
  cursorclip(1);
}

void werkzeug_klick2(int32_t X, int32_t Y) {
  Ebenensicherung ebenen;
  const uint16_t code = Funktionscode;
  // the cross of the stage must not stay behind on the screen
  stift(platform::PenMode::Xor);
  werkzeug_gummiband2();
  ankerloeschen();
  if (code != 144) stufenzuruecksetzen();
  stift(platform::PenMode::Copy);
  // The first pick must still be part of the drawing (an undo or redo between
  // the clicks starts the tool again; this holds whatever else came between).
  const bool vielelinien = code == 101 && Mehrfachtrimmen == 1;
  if (code != 144 && !vielelinien &&
      (aktuellesObjekt < 1 || aktuellesObjekt > core::Objektanzahl || !core::imzeichnungsstand(aktuellesObjekt))) {
    aktuellesObjekt = 0;
    Blinkende = 1;
    ankerloeschen();
    stift(platform::PenMode::Xor);
    cursorclip(0);
    return;
  }
  if (code == 144) {
    lochpunkt(Punkt2x, Punkt2y);
  } else if (code == 126 || code == 127) {
    getippt(Punkt2x, Punkt2y, X, Y);
    Anfangspunktx = weltx(Punkt2x);
    Anfangspunkty = welty(Punkt2y);
    if (code == 126)
      linienteilstueck(X, Y);
    else
      kreisteilstueck(X, Y);
  } else if (vielelinien) {
    if (Trimmanzahl > 0) mehrfachtrimmen(X, Y);
  } else {
    getippt(Punkt2x, Punkt2y, X, Y);
    // the second pick point is the cursor itself, not the snapped point
    Anfangspunktx = weltx(X);
    Anfangspunkty = welty(Y);
    if (code >= 101 && code <= 103)
      linienklick2(X, Y);
    else
      kreisklick2(X, Y);
  }
  ankerloeschen();
  stift(platform::PenMode::Xor);
  if (aktuellestufe() == 1) cursorclip(0);
  Blinkende = 1;
}

void werkzeug_clr() {
  if (klickstufe(1) == 1) werkzeug_gummiband1();
  if (klickstufe(2) == 1) werkzeug_gummiband2();
  ankerloeschen();
}

void werkzeug_abbruch() {
  stift(platform::PenMode::Xor);
  // the right button ends the hole outline; a cancel from outside (a dialog,
  // another drawing) drops it
  if (Funktionscode == 144 && klickstufe(2) == 1 && Abbruchlaeuft == 0) {
    werkzeug_gummiband2();
    ankerloeschen();
    lochabschliessen();
    stift(platform::PenMode::Xor);
    return;
  }
  werkzeug_clr();
  // Collected lines are dropped at once: a cancel from outside leaves
  // nothing blinking and no half-finished cycle behind.
  listeleeren();
  stufenzuruecksetzen();
  cursorclip(0);
  Blinkende = 1;
  ankerloeschen();
  Trimmanzahl = 0;
}

Einheiteneintraege werkzeug_eintraege() {
  Einheiteneintraege e;
  e.klick[0] = werkzeug_klick1;
  e.klick[1] = werkzeug_klick2;
  e.bewegung[0] = werkzeug_bewegung1;
  e.bewegung[1] = werkzeug_bewegung2;
  e.abbruch = werkzeug_abbruch;
  e.clr = werkzeug_clr;
  return e;
}

}  // namespace kv::tools
