#include "edit/markieren.h"

#include "core/attribute.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/objektdaten.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

bool klammer(uint8_t art) { return art == artGruppenanfang || art == artGruppenende; }

// Lines and arcs of the guide-line styles 50..70.
bool markierhilfslinie(int32_t i) {
  int16_t stil;
  if (Objektart[i] == artLinie && Linienliste[Objektindex[i]])
    stil = liniensatz(i).linienart;
  else if (Objektart[i] == artBogen && Bogenliste[Objektindex[i]])
    stil = bogensatz(i).linienart;
  else
    return false;
  return stil >= 50 && stil <= 70;
}

bool unterebenegezeigt(uint8_t ebene, uint8_t folie, uint8_t sichtbar) {
  if (sichtbar == 0) return true;
  if (folie >= Folienmodus.size()) return false;
  if (folie == Planteilfolie[ebene]) return true;
  if (Folienmodus[ebene] == 1) return true;
  return Folienmodus[ebene] == 2 && Folienauswahl[ebene][folie] == 1;
}

// Marks the live entries 1..n for which `passt` holds; a group whose start
// passes is marked whole: its brackets and its live members for which
// `mitglied` holds. `gefunden` runs for every passing entry.
template <class Passt, class Mitglied, class Gefunden>
void gruppenweisemarkieren(int32_t n, Passt passt, Mitglied mitglied, Gefunden gefunden) {
  int32_t i = 1;
  while (i <= n) {
    if (!imzeichnungsstand(i) || !passt(i)) {
      ++i;
      continue;
    }
    gefunden();
    if (Objektart[i] != artGruppenanfang) {
      if (!klammer(Objektart[i])) setzemarkierung(i, 1);
      ++i;
      continue;
    }
    // The group reaches to its live end: undo copies and retired entries
    // between the live ones may hold brackets that cross them.
    int32_t tiefe = 0;
    int32_t j = i;
    for (; j <= n; ++j) {
      if (!imzeichnungsstand(j)) continue;
      const uint8_t art = Objektart[j];
      if (art == artGruppenanfang) ++tiefe;
      if (art == artGruppenende) --tiefe;
      if (klammer(art) || mitglied(j)) setzemarkierung(j, 1);
      if (tiefe == 0) break;
    }
    i = j + 1;
  }
}

}  // namespace

void allesmarkieren() {
  const int32_t n = Objektanzahl;
  int32_t von = 1;
  if (Zeichnensperre == 1) {
    if (Importanfang >= n) return;
    von = Importanfang + 1;
  } else {
    if (n <= 0) return;
    if (Ladevorgang == 0) {
      markierungaufheben();
      dienstaufrufen(rahmenloeschen);
    }
  }
  for (int32_t i = von; i <= n; ++i)
    if (imzeichnungsstand(i)) setzemarkierung(i, 1);
  Markierungaktiv = 1;
}

void ebenemarkieren(uint8_t ebene, uint8_t sichtbar) {
  const int32_t n = Objektanzahl;
  if (n < 1 || ebene >= Planteilfolie.size()) return;
  dienstaufrufen(rahmenloeschen);
  // A group counts as a whole, judged by the sub-layer of its start.
  gruppenweisemarkieren(
      n, [&](int32_t k) { return holeebene(k) == ebene && unterebenegezeigt(ebene, holeunterebene(k), sichtbar); },
      [&](int32_t k) { return holeebene(k) == ebene; }, [] {});
  Markierungaktiv = 1;
  if (Hilfslinienaufebenen == 0 && Massstabwechsel == 0)
    for (int32_t k = 1; k <= n; ++k)
      if (Markiert[k] != 0 && markierhilfslinie(k)) setzemarkierung(k, 0);
}

void unterebenemarkieren(uint8_t folie) {
  Markierungaktiv = 0;
  const int32_t n = Objektanzahl;
  if (n < 1) return;
  if (Systemexportaktiv != 1) {
    markierungaufheben();
    dienstaufrufen(rahmenloeschen);
  }
  const uint8_t ebene = aktuellesPlanteil;
  auto darauf = [&](int32_t k) { return holeebene(k) == ebene && holeunterebene(k) == folie; };
  gruppenweisemarkieren(n, darauf, darauf, [] { Markierungaktiv = 1; });
  if (Hilfslinienausnehmen == 1)
    for (int32_t k = 1; k <= n; ++k) {
      if (Markiert[k] == 0) continue;
      const uint8_t art = Objektart[k];
      if ((art == artLinie || art == artBogen) && isthilfslinie(k)) setzemarkierung(k, 0);
    }
}

}  // namespace kv::edit
