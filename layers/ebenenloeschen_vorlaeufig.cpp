// TEMPORARY (see layers/ebenenloeschen_vorlaeufig.h).
#include "layers/ebenenloeschen_vorlaeufig.h"

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/gruppieren.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/texte.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"

namespace kv::layers::vorlaeufig {

using namespace kv::core;

// Closes the gaps with a read index i and a write index ziel that never overtakes it. With five
// entries, four of them counted in Objektanzahl, and marks on 2 and 3, entry 4 moves to 2 and 5 to
// 3; places 4 and 5 are cleared and the counts become 2 and 3.
void markierteloeschen() {
  const int32_t n = Objektanzahl;
  int32_t ziel = 1;
  int32_t entfernt = 0;
  for (int32_t i = 1; i <= Eintraganzahl; ++i) {
    // Entries beyond Objektanzahl are kept whatever their mark and only move up.
    if (i <= n && Markiert[i] == 1) {
      edit::objektdatenfreigeben(i);
      ++entfernt;
      continue;
    }
    if (ziel != i) {
      Objektart[ziel] = Objektart[i];
      Objektindex[ziel] = Objektindex[i];
      Markiert[ziel] = Markiert[i];
      Markiertkopie[ziel] = Markiertkopie[i];
      Eintragsbyte[ziel] = Eintragsbyte[i];
      Erstellstufe[ziel] = Erstellstufe[i];
      Sicherungsstufe[ziel] = Sicherungsstufe[i];
    }
    ++ziel;
  }
  for (int32_t i = ziel; i <= Eintraganzahl; ++i) {
    Objektart[i] = 0;
    Objektindex[i] = 0;
    Markiert[i] = 0;
    Erstellstufe[i] = 0;
    Sicherungsstufe[i] = 0;
  }
  // Each removed entry lay within Objektanzahl, so both counts fall by the same number.
  Objektanzahl -= entfernt;
  Eintraganzahl -= entfernt;
  global::Markierungaktiv = 0;
  edit::markierungaufheben();
}

namespace {

template <class T>
bool kopieren(Satztabelle<T>& tabelle, void (*erweitern)(), int32_t i) {
  // Without a record there is nothing to copy and the caller gets false. Otherwise the new record
  // is handed to eintraganlegen, whose result 0 counts as failure.
  const T* satz = tabelle[Objektindex[i]];
  if (!satz) return false;
  return eintraganlegen(tabelle, erweitern, 1, Objektart[i], new T(*satz)) != 0;
}

bool eintragkopieren(int32_t i) {
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss:
      return kopieren(Linienliste, linientabelleerweitern, i);
    case artBogen:
      return kopieren(Bogenliste, boegentabelleerweitern, i);
    case artPolygon:
    case artSpline:
    case artVerlauf:
      return kopieren(Polygonliste, punktlistentabelleerweitern, i);
    case artBezier:
      return kopieren(Bezierliste, beziertabelleerweitern, i);
    case artGruppenanfang:
      return kopieren(Gruppenliste, gruppentabelleerweitern, i);
    case artText:
    case artKommentar:
      return kopieren(Textliste, textetabelleerweitern, i);
    case artBitmap:
    case artFuellung:
      return kopieren(Bitmapliste, bitmaptabelleerweitern, i);
    case artMetafile:
      return kopieren(Metafileliste, metafiletabelleerweitern, i);
    case artBemassung:
      return bemassungkopieren(i);
    case artGruppenende: {
      // gruppenendeanfuegen is called without using a result, so success is read from the changed
      // count.
      const int32_t vorher = Objektanzahl;
      edit::gruppenendeanfuegen();
      return Objektanzahl != vorher;
    }
    default:
      return false;
  }
}

}  // namespace

void markierteduplizieren() {
  // The count is fixed before the loop: the copies are appended behind it carrying marks, and a
  // moving limit would copy them again without end.
  const int32_t n = Objektanzahl;
  for (int32_t i = 1; i <= n; ++i) {
    if (Markiert[i] != 1) continue;
    Markiert[i] = 0;
    if (!imzeichnungsstand(i) || !eintragkopieren(i)) continue;
    // The copy is taken to be the last entry, so eintragkopieren must append exactly one on
    // success.
    const int32_t k = Objektanzahl;
    Erstellstufe[k] = Undoschritt;
    Sicherungsstufe[k] = 0;
    Markiert[k] = 1;
  }
}

void unterebenemarkieren(uint8_t folie) {
  for (int32_t i = 1; i <= Objektanzahl; ++i) Markiert[i] = 0;
  // Group ends are left out, so the marks made here never include them.
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (imzeichnungsstand(i) && Objektart[i] != artGruppenende && holeebene(i) == global::aktuellesPlanteil &&
        holeunterebene(i) == folie)
      Markiert[i] = 1;
}

}  // namespace kv::layers::vorlaeufig
