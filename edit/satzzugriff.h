#pragma once
// Record access shared by the transform routines: the record of an entry,
// or null when its slot is empty or out of range (a damaged entry is
// skipped rather than followed).
#include <algorithm>
#include <cstdint>

#include "core/bemassung.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"

namespace kv::edit {

template <class T>
T* satzvon(const core::Satztabelle<T>& tabelle, int32_t i) {
  const int32_t slot = core::Objektindex[i];
  if (slot < 1 || slot > tabelle.kapazitaet()) return nullptr;
  return tabelle[slot];
}

// Calls f(x, y) with every stored point of a point list (both outlines of a
// gradient over two polygons included).
template <class F>
void punktlistepunkte(core::Tpolygondaten& s, F&& f) {
  const size_t n = std::min(s.punktex.size(), s.punktey.size());
  for (size_t k = 0; k < n; ++k) f(s.punktex[k], s.punktey[k]);
}

// Calls f(x, y) with the three placement corners of a bitmap, fill or metafile record.
template <class S, class F>
void dreieckepunkte(S& s, F&& f) {
  f(s.x1, s.y1);
  f(s.x2, s.y2);
  f(s.x3, s.y3);
}

template <class F>
void bezierpunkte(core::Tbezierdaten& s, F&& f) {
  f(s.x1, s.y1);
  f(s.x2, s.y2);
  f(s.x3, s.y3);
  f(s.x4, s.y4);
}

// Calls f(i) in order for every entry i of 1..n for which `gewaehlt(i)`
// holds. The choice is made for a block of entries at a time without a
// jump, so that marks spread at random cost no mispredicted branch per
// entry; `voraus(i)` gets the chosen entry a few places ahead of f's, to
// ask for its record early. `gewaehlt` must not depend on what f changes.
template <class Wahl, class Voraus, class F>
void gewaehltedurchlaufen(int32_t n, Wahl&& gewaehlt, Voraus&& voraus, F&& f) {
  constexpr int32_t Block = 2048, Abstand = 8;
  int32_t auswahl[Block];
  for (int32_t anfang = 1; anfang <= n; anfang += Block) {
    const int32_t ende = std::min(n, anfang + (Block - 1));
    int32_t m = 0;
    for (int32_t i = anfang; i <= ende; ++i) {
      auswahl[m] = i;
      m += int32_t(bool(gewaehlt(i)));
    }
    for (int32_t j = 0; j < m; ++j) {
      if (j + Abstand < m) voraus(auswahl[j + Abstand]);
      f(auswahl[j]);
    }
  }
}

// Asks for entry i's line record (kinds 1, 11 and 12) ahead of its use, to
// write it when `schreiben`: a large selection reads records spread over
// the memory.
template <bool schreiben = false>
inline void liniensatzvorholen(int32_t i, int32_t kapazitaet) {
  const uint8_t art = core::Objektart[i];
  if (art != core::artLinie && art != core::artWandlinie && art != core::artWandumriss) return;
  const int32_t slot = core::Objektindex[i];
  if (slot >= 1 && slot <= kapazitaet) __builtin_prefetch(core::Linienliste[slot], schreiben ? 1 : 0);
}

// Guide lines and construction lines: line style 50..69 of a line or arc.
inline bool hilfslinienstil(int16_t stil) { return stil >= 50 && stil <= 69; }

}  // namespace kv::edit
