// The printed sheet border: outer edge, filing margin and fold marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/global.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"
#include "render/blattrand.h"
#include "render/drucken.h"

using namespace kv::render;
using namespace kv::global;

namespace {

// Fold marks of the lines after the outer edge and the inner frame: vertical
// ticks by x, horizontal ticks by y (each position once, top/left tick only).
struct Marken {
  std::vector<double> senkrecht, waagerecht;
};
Marken marken(const std::vector<Randlinie>& l) {
  Marken m;
  for (size_t i = 8; i < l.size(); i += 2) {
    if (l[i].x1 == l[i].x2)
      m.senkrecht.push_back(l[i].x1);
    else
      m.waagerecht.push_back(l[i].y1);
  }
  return m;
}

TEST(Blattrand, FoldMarksBySheetSize) {
  struct Fall {
    double breite, hoehe;
    std::vector<double> senkrecht, waagerecht;
  };
  const Fall faelle[] = {
      {420, 297, {125, 230}, {}},                    // A3 landscape
      {841, 594, {210, 400, 651, 525.5}, {297, 0}},  // A1 landscape: short side too
      {594, 420, {210, 402}, {123}},                  // A2 landscape
      {297, 420, {}, {125, 230}},                     // A3 portrait: horizontal ticks
      {1189, 841, {210, 400, 590, 780, 999, 889.5}, {544, 247}},
      {210, 297, {}, {}},                             // A4: nothing to fold
      {500, 500, {}, {}},                             // square: no marks
      {1400, 300, {}, {}},                            // longer than any rule
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.breite) + " x " + std::to_string(f.hoehe));
    const Marken m = marken(blattrandlinien(f.breite, f.hoehe, int32_t(f.breite), int32_t(f.hoehe), false, 0, 0));
    EXPECT_EQ(m.senkrecht, f.senkrecht);
    EXPECT_EQ(m.waagerecht, f.waagerecht);
  }
  // 430 mm takes the marks of the next larger sheets
  EXPECT_EQ(faltpositionen(430), (std::vector<double>{210, 402}));
  EXPECT_EQ(faltpositionen(429.9), (std::vector<double>{125, 230}));
}

TEST(Blattrand, TicksRunFromTheEdgeFiveMillimetresIn) {
  const auto l = blattrandlinien(420, 297, 420, 297, false, 0.5, 0);
  ASSERT_GE(l.size(), 10u);
  // first fold tick: from the top edge (half a pen in) to 5 mm, then from the bottom
  EXPECT_DOUBLE_EQ(l[8].x1, 125);
  EXPECT_DOUBLE_EQ(l[8].y1, 0.5);
  EXPECT_DOUBLE_EQ(l[8].y2, 5);
  EXPECT_DOUBLE_EQ(l[9].y1, 296.5);
  EXPECT_DOUBLE_EQ(l[9].y2, 292);
  // the outer edge lies half a pen inside the sheet
  EXPECT_DOUBLE_EQ(l[0].x1, 0.5);
  EXPECT_DOUBLE_EQ(l[1].x1, 419.5);
  EXPECT_DOUBLE_EQ(l[2].y1, 296.5);
}

TEST(Blattrand, FilingMarginLeftOrTop) {
  struct Fall {
    int32_t breite, hoehe;
    bool immerlinks, links;
  };
  const Fall faelle[] = {
      {210, 297, false, true},  {210, 297, true, true},   // A4 portrait: left
      {297, 210, false, false}, {297, 210, true, true},   // A4 landscape: top, or left when asked
      {420, 297, false, true},  {420, 297, true, true},   // larger landscape: left
      {297, 420, false, false}, {297, 420, true, false},  // larger portrait: top
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.breite) + " x " + std::to_string(f.hoehe) + (f.immerlinks ? " immer links" : ""));
    const auto l = blattrandlinien(f.breite, f.hoehe, f.breite, f.hoehe, f.immerlinks, 0, 0);
    // the inner frame's top line
    EXPECT_DOUBLE_EQ(l[4].x1, f.links ? 20 : 5);
    EXPECT_DOUBLE_EQ(l[4].y1, f.links ? 5 : 20);
    EXPECT_DOUBLE_EQ(l[5].x1, f.breite - 5);
    EXPECT_DOUBLE_EQ(l[6].y1, f.hoehe - 5);
  }
}

TEST(Blattrand, PortraitShortSideFoldsByThePaperHeight) {
  const auto l = blattrandlinien(420, 594, 420, 594, false, 0, 0);
  EXPECT_EQ(marken(l).senkrecht, (std::vector<double>{123}));
  EXPECT_EQ(marken(blattrandlinien(420, 594, 420, 594, false, 0, 400)).senkrecht, (std::vector<double>{103}));
}

class Blattranddruck : public ::testing::Test {
 protected:
  void SetUp() override {
    Druckfaktor = 1;  // one millimetre a pixel
    Seitenversatzx = Seitenversatzy = 0;
    Druckrandx = Druckrandy = 0;
    Seitenzeilen = Seitenspalten = 1;
    Zeichnungsbreite = 420;
    Zeichnungshoehe = 297;
    Blattbreite = 420;
    Blatthoehe = 297;
    Heftrandlinks = 0;
    for (int y = 0; y < bild.height(); ++y)
      for (int x = 0; x < bild.width(); ++x) bild.setPixel(x, y, 0xFFFFFF);
  }
  void TearDown() override {
    Blattrandanzeige = 0;
    Druckfaktor = 0;
  }
  bool schwarz(int x, int y) const { return bild.pixel(x, y) == 0; }
  kv::platform::Image bild{430, 310};
  kv::platform::RasterCanvas leinwand{bild, kv::platform::CanvasRole::Printer};
};

TEST_F(Blattranddruck, DrawsOnlyWhenTheBorderIsShown) {
  Blattrandanzeige = 0;
  druckblattrandzeichnen(leinwand);
  for (int y = 0; y < bild.height(); ++y)
    for (int x = 0; x < bild.width(); ++x) ASSERT_FALSE(schwarz(x, y));

  Blattrandanzeige = 1;
  druckblattrandzeichnen(leinwand);
  EXPECT_TRUE(schwarz(0, 100));    // outer edge
  EXPECT_TRUE(schwarz(200, 0));
  EXPECT_TRUE(schwarz(420, 100));   // W - m with a pen below one pixel
  EXPECT_TRUE(schwarz(20, 100));   // filing margin at the left
  EXPECT_TRUE(schwarz(200, 5));
  EXPECT_TRUE(schwarz(125, 3));    // fold ticks
  EXPECT_TRUE(schwarz(230, 294));
  EXPECT_FALSE(schwarz(125, 10));
  EXPECT_FALSE(schwarz(100, 100));
}

TEST_F(Blattranddruck, FollowsThePageOffsetAndThePrinterMargin) {
  Blattrandanzeige = 1;
  Seitenversatzx = 100;  // the second page column starts 100 pixels in
  Druckrandx = 10;       // and the printable area 10 mm from the paper's edge
  druckblattrandzeichnen(leinwand);
  EXPECT_TRUE(schwarz(125 - 110, 3));
  EXPECT_TRUE(schwarz(230 - 110, 3));
  EXPECT_TRUE(schwarz(420 - 110, 100));
  EXPECT_FALSE(schwarz(125, 3));
}

}  // namespace
