// Stand-in until the snapping unit's construction-line clipping is in:
// sets the two line flags from the line style and leaves the points as they are.
#include "snap/hilfslinien.h"

#include "core/attribute.h"
#include "core/objektspeicher.h"

namespace kv::snap {

void hilfslinieclippen(int32_t i, double& /*x1*/, double& /*y1*/, double& /*x2*/, double& /*y2*/) {
  Hilfslinie = 0;
  Hilfsgerade = 0;
  if (i < 1 || i > core::Eintraganzahl) return;
  const uint8_t art = core::Objektart[i];
  if (art != core::artLinie && art != core::artWandlinie && art != core::artWandumriss) return;
  const int16_t stil = core::holelinienart(i);
  Hilfslinie = stil >= 50 && stil <= 69 ? 1 : 0;
  Hilfsgerade = stil >= 60 && stil <= 69 ? 1 : 0;
}

}  // namespace kv::snap
