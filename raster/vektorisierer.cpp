#include "raster/vektorisierer.h"

namespace kv::raster {

void bitmapanalysieren() {}

}  // namespace kv::raster
