// Temporary stand-in of the selection filter until the selection unit
// brings the full one: a live entry of the drawing that is not fixed.
#include "core/global.h"
#include "core/objektspeicher.h"
#include "edit/auswahlfilter.h"

namespace kv::edit {

bool objektwaehlbar(int32_t i, int32_t /*t*/) {
  using namespace kv::core;
  if (i < 1 || i > Objektanzahl) return false;
  if (!imzeichnungsstand(i)) return false;
  return Eintragsbyte[i] != 1;
}

}  // namespace kv::edit
