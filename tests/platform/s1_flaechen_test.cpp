// Solid fills written a whole span at a time: every pixel of the span gets the
// colour, nothing beside it changes, at every width and offset.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/image.h"
#include "platform/rastercanvas.h"

namespace s1_flaechen {

using kv::platform::Image;

TEST(RasterFlaechen, SolidSpansOfEveryWidthFillExactlyTheirPixels) {
  struct Fall {
    uint32_t farbe;  // 0x00BBGGRR
  };
  const uint32_t grund = 0x00123456;
  for (const Fall f : {Fall{0x00FFFFFF}, Fall{0x00000000}, Fall{0x00808080}, Fall{0x000000FF}, Fall{0x00A1B2C3}}) {
    for (int32_t links = 0; links < 5; ++links) {
      for (int32_t breite = 1; breite <= 40; ++breite) {
        Image bild(53, 6);
        for (int32_t y = 0; y < bild.height(); ++y)
          for (int32_t x = 0; x < bild.width(); ++x) bild.setPixel(x, y, grund);
        {
          kv::platform::RasterCanvas c(bild);
          kv::platform::Brush b;
          b.color = f.farbe;
          c.setBrush(b);
          c.fillRect({links, 2, links + breite, 4}, b);
        }
        for (int32_t y = 0; y < bild.height(); ++y)
          for (int32_t x = 0; x < bild.width(); ++x) {
            const bool innen = y >= 2 && y < 4 && x >= links && x < links + breite;
            ASSERT_EQ(bild.pixel(x, y), innen ? f.farbe : grund)
                << std::hex << f.farbe << std::dec << " left " << links << " width " << breite << " at " << x << ","
                << y;
          }
      }
    }
  }
}

}  // namespace s1_flaechen
