// The pictures the SVG image draws of small documents stay the same pixel
// for pixel, at two sizes (the flattening and the line widths follow the
// scale): outlines, fills, dashes, texts and clipping as always drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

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

// The pixels of the picture in a 320 x 240 canvas, the drawing placed in R
// (its size the zoom, its corner the view's origin).
std::vector<uint32_t> bildpunkte(TkxSVGImage& Bild, const kv::platform::Rect& R) {
  kv::platform::Image ziel(320, 240);
  kv::platform::RasterCanvas c(ziel);
  Bild.Draw(c, R);
  std::vector<uint32_t> p;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) p.push_back(ziel.pixel(x, y) & 0xFFFFFF);
  return p;
}

// The outlines keep their points as 2D items; drawn from them the picture is
// the one their points as 3D items give, pixel for pixel: thin and wide
// strokes with their caps and joins, dots, closed outlines of few points,
// dashes, fills that read an outline's points, transforms and use copies,
// at two zooms and two view origins.
TEST(SvgAbdruck, FlacheUmrisseZeichnenWieRaeumliche) {
  const std::string kanten = svgabdruecke::svg(
      "<path d='M20 20 L20 20' stroke='black' stroke-width='6' stroke-linecap='round'/>"
      "<path d='M30 20 l0 0 l0 0' stroke='red'/>"
      "<path d='M40 40 h30 v30 h-30 z' fill='none' stroke='navy' stroke-width='8'/>"
      "<path d='M40 90 h10 v10 h10 v10 h10 v-10' stroke='green' stroke-width='5' stroke-linecap='square' "
      "stroke-linejoin='bevel' fill='none'/>"
      "<path d='M100 40 C120 0 160 80 180 40 S150 120 120 100 z' fill='#fc0' stroke='black' "
      "stroke-dasharray='6 3'/>"
      "<path d='M100 150 q20 -30 40 0 t40 0' stroke='purple' stroke-dasharray='1 4' stroke-width='2' fill='none'/>"
      "<g transform='translate(10 150) scale(0.5) rotate(20)'><path d='M0 0 a30 20 0 1 1 60 0 l-60 0' "
      "fill='blue' fill-opacity='0.5' stroke='red' stroke-width='3' stroke-linejoin='round'/></g>"
      "<defs><path id='p' d='M0 0 l10 10 l10 -10 m5 0 h0'/></defs>"
      "<use href='#p' x='150' y='170' stroke='black' stroke-width='2' stroke-linecap='round'/>");
  for (const std::string& dokument : {kanten, svgabdruecke::zufallspfade(300)}) {
    for (const kv::platform::Rect r : {kv::platform::Rect{0, 0, 320, 240}, kv::platform::Rect{-61, 37, 259, 277},
                                       kv::platform::Rect{-150, -90, 1130, 870},
                                       kv::platform::Rect{-833, -412, 447, 548}}) {
      SCOPED_TRACE(r.left);
      TkxSVGImage bild;
      bild.ProgressEnabled = false;
      std::istringstream in(dokument);
      bild.LoadFromStream(in);
      const std::vector<uint32_t> flach = bildpunkte(bild, r);
      ASSERT_GT(svgabdruecke::umrisseIn3D(bild), 8);
      EXPECT_TRUE(flach == bildpunkte(bild, r));
      EXPECT_TRUE(std::any_of(flach.begin(), flach.end(), [&](uint32_t p) { return p != flach.front(); }));
    }
  }
}

}  // namespace c11s_svgabdruck
