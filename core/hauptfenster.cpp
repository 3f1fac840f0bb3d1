#include "core/hauptfenster.h"

namespace kv::core {

Hauptfensterdienste& hauptfenster() {
  static Hauptfensterdienste d;
  return d;
}

}  // namespace kv::core
