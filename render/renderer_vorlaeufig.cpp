// Defaults for element renderers whose own file is not part of the build.
// They are weak: the definition in the element renderer's file replaces them.
#include "render/renderer.h"

#define KV_VORLAEUFIG __attribute__((weak))

namespace kv::render {

KV_VORLAEUFIG void linienzeichnen(platform::Canvas&, int8_t, double, double, double, double, int16_t, int32_t) {}
KV_VORLAEUFIG void linienendenzeichnen(platform::Canvas&, int8_t, double, double, double, double, uint8_t, uint8_t,
                                       int32_t) {}
KV_VORLAEUFIG void bogenzeichnen(platform::Canvas&, int16_t, double, double, double, double, float, float, float,
                                 int16_t, int32_t, const std::string&, uint8_t, int32_t, uint8_t) {}
KV_VORLAEUFIG void kurvezeichnen(platform::Canvas&, int32_t, int32_t, int16_t, int16_t, int32_t, const std::string&,
                                 uint8_t, int32_t, uint8_t, uint8_t) {}
KV_VORLAEUFIG void splinezeichnen(platform::Canvas&, int32_t, int32_t, int16_t, int16_t, int32_t,
                                  const std::string&, uint8_t, int32_t, uint8_t, uint8_t) {}
KV_VORLAEUFIG void bezierzeichnen(platform::Canvas&, int16_t, double, double, double, double, double, double, double,
                                  double, int16_t, int32_t, const std::string&, uint8_t, int32_t, uint8_t) {}
KV_VORLAEUFIG void flaecheschraffieren(platform::Canvas&, uint16_t, int16_t, int16_t, int32_t, const std::string&,
                                       uint8_t, int32_t, uint8_t) {}
KV_VORLAEUFIG void verlauflinear(platform::Canvas&, uint16_t, int32_t, int32_t) {}
KV_VORLAEUFIG void verlaufrechteck(platform::Canvas&, uint16_t, int32_t, int32_t) {}
KV_VORLAEUFIG void verlaufpolygon(platform::Canvas&, uint16_t, int32_t, int32_t) {}
KV_VORLAEUFIG void verlaufspline(platform::Canvas&, uint16_t, int32_t, int32_t) {}
KV_VORLAEUFIG void verlaufradial(platform::Canvas&, uint16_t, int32_t, int32_t) {}
KV_VORLAEUFIG void verlaufzweipolygone(platform::Canvas&, uint16_t, uint16_t, int32_t, int32_t) {}
KV_VORLAEUFIG void verlauftransparentzeichnen(platform::Canvas&, uint8_t, uint16_t, uint16_t, int32_t, int32_t,
                                              uint8_t) {}
KV_VORLAEUFIG void textzeichnen(platform::Canvas&, uint8_t, double, double, double, double, double, double, double,
                                double, double, double, double, uint8_t, const std::string&, float, float, int32_t,
                                int32_t, uint8_t) {}
KV_VORLAEUFIG void bemassungzeichnen(platform::Canvas&, uint8_t, double, double, double, double, double, double,
                                     double, double, uint8_t, int32_t, double, double) {}
KV_VORLAEUFIG void masspfeilzeichnen(platform::Canvas&, uint8_t, double, double, double, double, double, double,
                                     double, double, uint8_t, int32_t, double, double) {}
KV_VORLAEUFIG void winkelbemassungzeichnen(platform::Canvas&, uint8_t, double, double, double, double, double,
                                           double, double, double, uint8_t, int32_t, double) {}
KV_VORLAEUFIG void bogenlaengenbemassungzeichnen(platform::Canvas&, uint8_t, double, double, double, double, double,
                                                 double, double, double, uint8_t, int32_t, double, double) {}
KV_VORLAEUFIG void kotenbemassungzeichnen(platform::Canvas&, uint8_t, double, double, double, double, double,
                                          double, double, double, uint8_t, int32_t, double, double) {}
KV_VORLAEUFIG void winkelbemassungzeichnen2(platform::Canvas&, uint8_t, double, double, double, double, double,
                                            double, double, double, uint8_t, int32_t, double) {}

// Placed pictures belong to the printing work; until then the test below and
// a plain parallelogram blit (no mask, no marking colours).
KV_VORLAEUFIG bool bildaussen(int32_t links, int32_t oben, int32_t rechts, int32_t unten, double x1, double y1,
                              double x2, double y2, double x3, double y3, double x4, double y4) {
  return (x1 < links && x2 < links && x3 < links && x4 < links) ||
         (x1 > rechts && x2 > rechts && x3 > rechts && x4 > rechts) ||
         (y1 < oben && y2 < oben && y3 < oben && y4 < oben) || (y1 > unten && y2 > unten && y3 > unten && y4 > unten);
}
KV_VORLAEUFIG void bitmapplatzieren(platform::Canvas&, int32_t, double, double, double, double, double, double,
                                    platform::Image&, uint8_t, int32_t) {}

}  // namespace kv::render
