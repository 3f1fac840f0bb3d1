#include "core/objektdaten.h"

#include "core/bemassung.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"

namespace kv::edit {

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
}

void markierungaufheben() {
  if (Punktmarkensichtbar == 1) {
    dienstaufrufen(punktmarkenloeschen);
    Punktmarkensichtbar = 0;
    objektpunktanzahl = 0;
  }
  bool warmarkiert = Markierungaktiv != 0;
  for (int32_t i = 1; i <= Eintraganzahl; ++i) {
    if (Markiert[i] | Rahmenmarkiert[i]) {
      warmarkiert = true;
      Markiert[i] = 0;
      Rahmenmarkiert[i] = 0;
    }
  }
  Markierungaktiv = 0;
  aktuellesObjekt = 0;
  if (!warmarkiert) return;
  Undowerkzeugcode = -1;
  bool ohneneuzeichnen = Funktionscode == 1 || Funktionscode == 3 || Funktionscode == 8 || Funktionscode == 36 ||
                         (Funktionscode >= 700 && Funktionscode <= 750);
  if (!ohneneuzeichnen) dienstaufrufen(auswahlbereichneuzeichnen);
  dienstaufrufen(bereichsbefehledeaktivieren);
}

void markierungsichern() {
  for (int32_t i = 1; i <= Eintraganzahl; ++i) Markiertkopie[i] = Markiert[i];
  Markierungaktivkopie = Markierungaktiv;
}

void markierungwiederherstellen() {
  for (int32_t i = 1; i <= Eintraganzahl; ++i) Markiert[i] = Markiertkopie[i];
  Markierungaktiv = Markierungaktivkopie;
  Undowerkzeugcode = -1;
}

}  // namespace kv::edit
