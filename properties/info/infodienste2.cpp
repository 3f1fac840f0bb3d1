#include "properties/info/infodienste2.h"

namespace kv::properties {

Infobearbeitung& infobearbeitung() {
  static Infobearbeitung d;
  return d;
}

}  // namespace kv::properties
