// TEMPORARY (see layers/ebenenloeschen_vorlaeufig.h).
#include "layers/ebenenloeschen_vorlaeufig.h"

#include "core/attribute.h"
#include "core/global.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"

namespace kv::layers::vorlaeufig {

using namespace kv::core;

void markierteloeschen() {
  const int32_t n = Objektanzahl;
  int32_t ziel = 1;
  int32_t entfernt = 0;
  for (int32_t i = 1; i <= Eintraganzahl; ++i) {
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
  Objektanzahl -= entfernt;
  Eintraganzahl -= entfernt;
  global::Markierungaktiv = 0;
  edit::markierungaufheben();
}

void unterebenemarkieren(uint8_t folie) {
  for (int32_t i = 1; i <= Objektanzahl; ++i) Markiert[i] = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (imzeichnungsstand(i) && Objektart[i] != artGruppenende && holeebene(i) == global::aktuellesPlanteil &&
        holeunterebene(i) == folie)
      Markiert[i] = 1;
}

}  // namespace kv::layers::vorlaeufig
