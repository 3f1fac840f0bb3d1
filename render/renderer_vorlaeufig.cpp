// The window test of placed pictures (bitmaps, fills, turned metafiles) and a
// placement that draws nothing, until the placed-picture renderer is written;
// it replaces this file.
#include "render/renderer.h"

namespace kv::render {

bool bildaussen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  return (x1 < links && x2 < links && x3 < links && x4 < links) ||
         (x1 > rechts && x2 > rechts && x3 > rechts && x4 > rechts) ||
         (y1 < oben && y2 < oben && y3 < oben && y4 < oben) || (y1 > unten && y2 > unten && y3 > unten && y4 > unten);
}

void bitmapplatzieren(platform::Canvas&, int32_t, double, double, double, double, double, double, platform::Image&,
                      uint8_t, int32_t) {}

}  // namespace kv::render
