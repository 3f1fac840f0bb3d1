/*
 * Finds the pen by a linear scan; the strict comparison keeps the lower number when two pens are
 * equally near.
 */
#include "files/stiftsuche.h"

#include <cmath>

#include "core/global/stifte.h"

namespace kv::files {

uint8_t naechsterstift(double breite) {
  if (breite == 0.0) return 0;
  double bester = 10000.0;
  uint8_t stift = 1;
  for (int p = 1; p <= 24; ++p) {
    const double d = std::fabs(global::Stiftbreite[p] - breite);
    if (d < bester) {
      bester = d;
      stift = uint8_t(p);
    }
  }
  return stift;
}

}  // namespace kv::files
