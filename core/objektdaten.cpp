#include "core/objektdaten.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/sichttransformation.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"

namespace kv::core {

using namespace kv::core;
using namespace kv::global;

namespace {

template <class T>
void satzfreigeben(Satztabelle<T>& tabelle, int32_t slot) {
  if (slot < 1 || slot > tabelle.kapazitaet() || tabelle[slot] == nullptr) return;
  delete tabelle.entnehmen(slot);
}

// Saved Markierungaktiv of markierungsichern.
uint8_t Markierungaktivkopie = 0;

}  // namespace

void objektdatenfreigeben(int32_t i) {
  int32_t slot = Objektindex[i];
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss:
      undolinienslotfrei(slot);  // the position lists of undo forget it
      satzfreigeben(Linienliste, slot);
      break;
    case artBogen:
      satzfreigeben(Bogenliste, slot);
      break;
    case artPolygon:
    case artSpline:
    case artVerlauf:
      satzfreigeben(Polygonliste, slot);
      break;
    case artBezier:
      satzfreigeben(Bezierliste, slot);
      break;
    case artGruppenanfang:
      satzfreigeben(Gruppenliste, slot);
      break;
    case artText:
    case artKommentar:
      satzfreigeben(Textliste, slot);
      break;
    case artBitmap:
    case artFuellung:
      satzfreigeben(Bitmapliste, slot);
      break;
    case artMetafile:
      satzfreigeben(Metafileliste, slot);  // with its metafile bytes
      break;
    case artBemassung:
      satzfreigeben(Massliste, slot);
      break;
    default:
      break;  // group end and unknown kinds have no record
  }
}

void zeichnungleeren() {
  undolagenleeren();
  for (int32_t i = 1; i <= Eintraganzahl; ++i) {
    objektdatenfreigeben(i);
    Markiert[i] = 0;
    Markiertkopie[i] = 0;
    Rahmenmarkiert[i] = 0;
    Eintragsbyte[i] = 0;
  }
  Objektanzahl = 0;
  Eintraganzahl = 0;
  Markierungaktiv = 0;
  Vektorbyte = 0;
  // The single object with its handles was an entry of the drawing that went:
  // a layer activated next (an open's) would offer to move it.
  Einzelobjektaktiv = 0;
  aktuellesObjekt = 0;
  objektpunktanzahl = 0;
  Punktmarkensichtbar = 0;
}

namespace {

int32_t pixelgerundet(double v) {
  if (!std::isfinite(v)) return 0;
  return int32_t(std::nearbyint(std::clamp(v, -2.0e9, 2.0e9)));  // halves to even
}

// Steps shared by the loud and the quiet unmarking: point markers away, no
// current object, no marks, commands off.
void markenloeschen(bool zweitesbehalten) {
  if (Punktmarkensichtbar == 1) {
    dienstaufrufen(punktmarkenloeschen);
    Einzelobjektaktiv = 0;
    Punktmarkensichtbar = 0;
  }
  aktuellesObjekt = 0;
  if (!zweitesbehalten) zweitesObjekt = 0;
  // The whole capacity: marks may stand above the entry count (a block being inserted).
  std::fill(Markiert.begin(), Markiert.end(), uint8_t(0));
  std::fill(Rahmenmarkiert.begin(), Rahmenmarkiert.end(), uint8_t(0));
  Markierungaktiv = 0;
  Griffpunkteaktiv = 0;
  if (Dvgimport == 0 && Beschaeftigt == 0 && Zeichnensperre == 0 && Mbaimport == 0 && Gruppengrenzenlauf == 0)
    dienstaufrufen(bereichsbefehledeaktivieren);
  Punktmarkensichtbar = 0;
  Einzelobjektaktiv = 0;
  Rahmenvorschauverschieben = 0;
  Rahmenvorschaudrehen = 0;
  Rahmenvorschauspiegeln = 0;
  objektpunktanzahl = 0;
  Sicherungsfunktionscode = -1;
}

}  // namespace

void markierungaufheben() {
  const bool warmarkiert = Markierungaktiv == 1;
  if (warmarkiert) {
    dienstaufrufen(markierungauswertendienst);
    if (Gruppengrenzenlauf == 0 && zoomgueltig()) {
      std::array<int32_t, 4> r = {pixelgerundet(pixellaenge(Rahmenlinks)) - 10,
                                  pixelgerundet(pixellaenge(Rahmenunten)) - 10,
                                  pixelgerundet(pixellaenge(Rahmenrechts)) + 10,
                                  pixelgerundet(pixellaenge(Rahmenoben)) + 10};
      if (Rahmenanzeige == 1 && Teilverschieben == 1) {
        auto umfassen = [&](double l, double u, double re, double o) {
          if (!(l <= re) || !(u <= o)) return;  // empty bounds
          r[0] = std::min(r[0], pixelgerundet(pixellaenge(l)) - 10);
          r[1] = std::min(r[1], pixelgerundet(pixellaenge(u)) - 10);
          r[2] = std::max(r[2], pixelgerundet(pixellaenge(re)) + 10);
          r[3] = std::max(r[3], pixelgerundet(pixellaenge(o)) + 10);
        };
        umfassen(Zweitrahmenlinks, Zweitrahmenunten, Zweitrahmenrechts, Zweitrahmenoben);
        umfassen(AufgezogenerRahmen[0], AufgezogenerRahmen[1], AufgezogenerRahmen[2], AufgezogenerRahmen[3]);
      }
      Auswahlrahmen = r;
    }
    Rahmensichtbar = 1;
  }
  markenloeschen(false);
  const uint16_t code = Funktionscode;
  const bool zeichnendeswerkzeug =
      code == 1 || code == 3 || code == 8 || code == 36 || (code >= 700 && code <= 750);
  if (warmarkiert && Wandverschmelzung == 0 && Zeichnensperre == 0 && Dvgimport == 0 && Gruppengrenzenlauf == 0 &&
      Markierfarbmodus < 3 && !zeichnendeswerkzeug) {
    if (auswahlbereichneuzeichnen)
      auswahlbereichneuzeichnen();
    else
      dienstaufrufen(hauptfenster().figurzeichnen);
  }
  Bereichsfunktionen = 0;
  Palettenwahl1 = 0;
  Palettenwahl2 = 0;
}

void markierungzuruecksetzen() { markenloeschen(Funktionscode == 101); }

void markierungsichern() {
  for (int32_t i = 1; i <= Eintraganzahl; ++i) Markiertkopie[i] = Markiert[i];
  Markierungaktivkopie = Markierungaktiv;
}

void markierungwiederherstellen() {
  for (int32_t i = 1; i <= Eintraganzahl; ++i) Markiert[i] = Markiertkopie[i];
  Markierungaktiv = Markierungaktivkopie;
  Undowerkzeugcode = -1;
}

}  // namespace kv::core
