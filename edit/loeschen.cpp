/*
 * Takes entries out of the parallel entry arrays and closes the gaps so the order of the rest is
 * kept. Both routines free an entry's record before anything is moved over its slot. They also
 * shift the entries above Objektanzahl and lower both counts by the same amount, so a block up
 * there keeps its size.
 */
#include "edit/loeschen.h"

#include "core/global.h"
#include "core/gruppieren.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

void markierteloeschen() {
  Symbolgeladen = 0;
  Beschaeftigt = 1;
  struct Frei {
    ~Frei() { Beschaeftigt = 0; }
  } frei;
  const int32_t n = Objektanzahl;
  const int32_t alle = Eintraganzahl;
  if (Markierungaktiv == 1 && n > 0 && alle >= n) {
    // Must run before the pass, since afterwards a bracket could have lost its partner.
    klammermarkenangleichen();
    // One compaction pass: the kept entries 1..N close up in order, the
    // entries above N (a block being inserted) follow them.
    int32_t ziel = 0;
    for (int32_t i = 1; i <= alle; ++i) {
      if (i <= n && Markiert[i] == 1) {
        objektdatenfreigeben(i);
        Objektindex[i] = 0;
        continue;
      }
      ++ziel;
      if (ziel != i) core::eintragumziehen(i, ziel);
    }
    // With Objektanzahl 4, Eintraganzahl 5 and entries 2 and 3 marked, 4 moves to 2 and 5 to 3;
    // entfernt is 2, leaving counts of 2 and 3.
    const int32_t entfernt = alle - ziel;
    for (int32_t i = ziel + 1; i <= alle; ++i) core::eintragleeren(i);
    Objektanzahl = n - entfernt;
    Eintraganzahl = alle - entfernt;
  }
  Markierungaktiv = 0;
  Rahmenlinks = 1000000;
  Rahmenunten = 1000000;
  Rahmenrechts = -1000000;
  Rahmenoben = -1000000;
  Beschaeftigt = 0;
  markierungaufheben();
}

void eintragloeschen(int32_t e) {
  const int32_t n = Objektanzahl;
  if (e < 1 || n < 1 || e > n) return;
  objektdatenfreigeben(e);
  const int32_t alle = Eintraganzahl;
  for (int32_t j = e; j < alle; ++j) core::eintragumziehen(j + 1, j);
  core::eintragleeren(alle);
  --Objektanzahl;
  --Eintraganzahl;
}

}  // namespace kv::edit
