/*
 * Holds the one shared set of callbacks between command units and window, created on first use,
 * and names what a click on a pivot picker chooses.
 */
#include "app/farbleiste.h"

#include <vector>

namespace kv::app {

Farbleistendienste& farbleistendienste() {
  static Farbleistendienste d;
  return d;
}

std::string pickerhinweis(const std::string& bild, int32_t x, int32_t y) {
  const bool drehen = bild != "Image16";
  if (x <= 24) return drehen ? "Drehpunkt festlegen" : "Skalierpunkt festlegen";
  // Right of x 24 only y decides: 13 still means the origin, 14 the reference point.
  if (y > 13) return drehen ? "Drehen um den Referenzpunkt" : "Skalieren um den Referenzpunkt";
  return drehen ? "Drehen um den Nullpunkt" : "Skalieren um den Nullpunkt";
}

}  // namespace kv::app
