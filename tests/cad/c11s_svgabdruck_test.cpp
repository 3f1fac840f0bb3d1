// The pictures the SVG image draws of small documents stay the same pixel
// for pixel, at two sizes (the flattening and the line widths follow the
// scale): outlines, fills, dashes, texts and clipping as always drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "cad/readers/svg/svgimage.h"
#include "platform/rastercanvas.h"
#include "svgabdruecke.h"

namespace c11s_svgabdruck {

using namespace kv::cad;

TEST(SvgAbdruck, DasGezeichneteBildBleibtGleich) {
  for (const auto& f : svgabdruecke::Faelle()) {
    SCOPED_TRACE(f.Name);
    std::string abdruck;
    for (const int groesse : {96, 400}) {
      TkxSVGImage bild;
      bild.ProgressEnabled = false;
      std::istringstream in(f.Inhalt);
      bild.LoadFromStream(in);
      kv::platform::Image ziel(groesse, groesse);
      kv::platform::RasterCanvas c(ziel);
      bild.Draw(c, kv::platform::Rect{0, 0, groesse, groesse});
      uint64_t h = 1469598103934665603ull;
      for (int y = 0; y < groesse; ++y)
        for (int x = 0; x < groesse; ++x) h = (h ^ (ziel.pixel(x, y) & 0xFFFFFF)) * 1099511628211ull;
      char text[24];
      std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
      abdruck += (abdruck.empty() ? "" : " ") + std::string(text);
    }
    EXPECT_EQ(abdruck, f.Bild);
  }
}

}  // namespace c11s_svgabdruck
