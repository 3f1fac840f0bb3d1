/*
 * Holds the single hook table, built empty on the first call.
 */
#include "properties/info/infodienste2.h"

namespace kv::properties {

Infobearbeitung2& infobearbeitung2() {
  static Infobearbeitung2 d;
  return d;
}

}  // namespace kv::properties
