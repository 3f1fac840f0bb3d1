#pragma once
// A drawing tool awaiting its first point with snapping on, a capture radius
// of 10 and every kind of snap point off: the start of the snap tests and of
// the tool tests that snap, which turn on what they look at.
#include <cstdint>

#include "core/global.h"

namespace kv::test {

inline void ersterpunktfangen(uint16_t code = 1) {
  using namespace kv::global;
  Funktionscode = code;
  Klick1 = 1;
  Klick2 = Klick3 = Klick4 = Klick5 = 0;
  Fangenaktiv = 1;
  Fangradius = 10;
  Fangendpunkte = Fangmittelpunkte = Fangquadrantenpunkte = Fangkanten = 0;
  Fangschnittlinielinie = Fangschnittliniekreis = Fangschnittkreiskreis = 0;
  Fangschnittliniepolygon = Fangschnittpolygonpolygon = 0;
}

}  // namespace kv::test
