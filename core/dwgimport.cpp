#include "core/dwgimport.h"

namespace kv::files {

bool TDWG2007Dialog::inviewport(double x, double y) const {
  if (Importrahmen[0] <= x && x <= Importrahmen[2] && Importrahmen[1] <= y && y <= Importrahmen[3]) return true;
  return global::Cliprahmenignorieren != 0;
}

}  // namespace kv::files
