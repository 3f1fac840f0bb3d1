#include "raster/bitmaprahmen.h"

namespace kv::raster {

Bitmapstatusdienste& bitmapstatus() {
  static Bitmapstatusdienste d;
  return d;
}

}  // namespace kv::raster
