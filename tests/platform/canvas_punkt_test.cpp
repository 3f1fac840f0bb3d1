// A wide pen drawn along no length leaves a dot of its caps, as the marker
// glyphs and wide points rely on.
#include <gtest/gtest.h>

#include "canvas_testbild.h"

using namespace kv::platform;
using namespace kvtest;

namespace {

Pixels schwarze(const Image& img) {
  Pixels out;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == clBlack) out.insert({x, y});
  return out;
}

}  // namespace

TEST(CanvasPunkt, ZeroLengthLineWithWidePenLeavesItsCaps) {
  struct Fall {
    const char* name;
    int32_t breite;
    bool geometrisch;
    LineCap kappe;
    int minimum, maximum;  // number of black pixels
    int halbe;             // the dot stays within this distance of its point
  } faelle[] = {
      {"duenn", 1, false, LineCap::Round, 0, 0, 0},
      {"rund kosmetisch", 6, false, LineCap::Round, 20, 40, 3},
      {"rund geometrisch", 10, true, LineCap::Round, 60, 100, 5},
      {"eckig", 6, true, LineCap::Square, 30, 49, 3},
      {"flach", 6, true, LineCap::Flat, 0, 0, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    for (int art = 0; art < 2; ++art) {  // lineTo and a two-point polyline
      Image img = filled(32, 32, clWhite);
      RasterCanvas c(img);
      Pen p;
      p.width = f.breite;
      p.geometric = f.geometrisch;
      p.cap = f.kappe;
      c.setPen(p);
      if (art == 0) {
        c.moveTo(16, 16);
        c.lineTo(16, 16);
      } else {
        const Point pts[2] = {{16, 16}, {16, 16}};
        c.polyline(pts, 2);
      }
      Pixels punkt = schwarze(img);
      EXPECT_GE(int(punkt.size()), f.minimum);
      EXPECT_LE(int(punkt.size()), f.maximum);
      for (auto [x, y] : punkt) {
        EXPECT_LE(std::abs(x - 16), f.halbe);
        EXPECT_LE(std::abs(y - 16), f.halbe);
      }
    }
  }
}

TEST(CanvasPunkt, DotDrawnTwiceInXorRestoresThePicture) {
  Image img = noise(24, 24);
  const Image vorher = img;
  RasterCanvas c(img);
  Pen p;
  p.width = 7;
  p.mode = PenMode::Xor;
  p.color = clWhite;
  c.setPen(p);
  for (int mal = 0; mal < 2; ++mal) {
    c.moveTo(12, 12);
    c.lineTo(12, 12);
    if (mal == 0) EXPECT_FALSE(differing(img, vorher).empty());
  }
  EXPECT_TRUE(differing(img, vorher).empty());
}
