// The constraint stages of the snap search: ruler raster, angle grid and the
// masonry lengths of the wall tool.
#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/sichttransformation.h"
#include "core/steuerelemente.h"
#include "fangtest.h"
#include "snap/fangen.h"
#include "snap/raster.h"

using namespace kv;
using namespace kv::global;

namespace {

// In every shared view: mouse and results in pixels of the view, the grid and
// the reference point in world units, the entered point in pixels from the
// world origin.
class Raster : public ::testing::TestWithParam<test::Testansicht> {
 protected:
  test::Fanggrundstand grundstand;
  test::Globalsicherung sicherung;
  void SetUp() override {
    sicherung.sichern(Linealteilung, Winkelschritt, Letzterklickpunktx, Letzterklickpunkty, Rasterabstandx,
                      Rasterabstandy, Massstab);
    test::fangeinstellungen(GetParam());
  }
  // The entered point at the pixel (x, y) of the view.
  static void eingabepunkt(double x, double y) {
    Eingabepunktx = x + core::ursprungpixelx();
    Eingabepunkty = y + core::ursprungpixely();
  }
  void TearDown() override { core::hauptfenster().elemente = nullptr; }
  std::array<double, 2> fang(int32_t x, int32_t y) {
    double px, py;
    snap::fangpunktsuchen(x, y, px, py);
    return {px, py};
  }
};

TEST_P(Raster, RasterlinienBeidseitsDesUrsprungs) {
  EXPECT_EQ(snap::rasterlinie(17, 10, 3), 13);
  EXPECT_EQ(snap::rasterlinie(19, 10, 3), 23);
  EXPECT_EQ(snap::rasterlinie(-4, 10, 3), -7);
  EXPECT_EQ(snap::rasterlinie(-9, 10, 3), -7);
  EXPECT_EQ(snap::winkelrunden(16.7, 15), 15);
  EXPECT_EQ(snap::winkelrunden(23, 15), 30);
  EXPECT_EQ(snap::winkelrunden(23, 0), 23);  // no step: the angle stays
}

TEST_P(Raster, LinealrasterOhneObjektfang) {
  Fangendpunkte = 0;  // all modes off and the grid off: no object snapping
  Linealanzeige = 1;
  Linealteilung = 25;  // the raster step becomes 2.5 pixels
  Bezugspunktx = core::weltx(0);  // the ruler's origin at pixel (0, 0)
  Bezugspunkty = core::welty(0);
  auto p = fang(11, 13);
  EXPECT_DOUBLE_EQ(p[0], 10);
  EXPECT_DOUBLE_EQ(p[1], 12.5);
  EXPECT_EQ(Fangabstand, 0);
  EXPECT_EQ(Fangpunktgefunden, 0);
  Linealanzeige = 0;
  p = fang(11, 13);
  EXPECT_NEAR(p[0], 11, 1e-9);
}

TEST_P(Raster, Winkelraster) {
  Fangendpunkte = 1;
  Winkelraster = 1;
  Winkelschritt = 15;
  Klick1 = 0;
  Klick2 = 1;
  eingabepunkt(0, 0);
  Bezugspunktx = Bezugspunkty = -100000;
  auto p = fang(100, -30);  // direction 16.7 degrees, nothing snapped
  EXPECT_NEAR(p[0], 100.85, 0.01);
  EXPECT_NEAR(p[1], -27.02, 0.01);

  // A snapped point stays unless "auch bei gefangenen Punkten" is on.
  kv::test::linie(100, -30, 200, -30);
  p = fang(101, -29);
  EXPECT_NEAR(p[0], 100, 1e-9);
  EXPECT_NEAR(p[1], -30, 1e-9);
  Winkelrasterimmer = 1;
  p = fang(101, -29);
  EXPECT_NEAR(p[0], 100.85, 0.01);

  // The first point of a figure: no angle grid.
  Klick1 = 1;
  Klick2 = 0;
  p = fang(50, -40);
  EXPECT_NEAR(p[0], 50, 1e-9);
  EXPECT_NEAR(p[1], -40, 1e-9);

  // A rotated coordinate system turns the steps with it.
  Klick1 = 0;
  Klick2 = 1;
  Koordinatenwinkel = 10;
  p = fang(100, -30);  // 16.7 - 10 rounds to 0: the direction becomes 10 degrees
  const double m = std::hypot(100, 30);
  EXPECT_NEAR(p[0], m * std::cos(10 * M_PI / 180), 0.01);
  EXPECT_NEAR(p[1], -m * std::sin(10 * M_PI / 180), 0.01);
}

TEST_P(Raster, WinkelrasterVomLetztenKlickUndLaengenraster) {
  Winkelraster = 1;
  Winkelschritt = 15;
  // Arcs at their third click: from the previous click point, whatever the entered point.
  Funktionscode = 5;
  Klick1 = 0;
  Klick3 = 1;
  Letzterklickpunktx = 0;
  Letzterklickpunkty = 0;
  eingabepunkt(500, 500);
  auto p = fang(100, -30);
  EXPECT_NEAR(p[0], 100.85, 0.01);
  EXPECT_NEAR(p[1], -27.02, 0.01);

  // The length grid rounds the distance to the grid's x spacing.
  Funktionscode = 1;
  Klick3 = 0;
  Klick2 = 1;
  eingabepunkt(0, 0);
  Laengenraster = 1;
  Rasterabstandx = core::weltlaenge(25);
  p = fang(100, -30);  // 104.4 becomes 100 along 15 degrees
  EXPECT_NEAR(std::hypot(p[0], p[1]), 100, 1e-9);
  EXPECT_NEAR(std::atan2(-p[1], p[0]) * 180 / M_PI, 15, 1e-4);
}

TEST_P(Raster, Mauerlaengen) {
  core::Steuerelemente el;
  core::hauptfenster().elemente = [&el] { return &el; };
  Funktionscode = 701;
  Klick1 = 0;
  Klick2 = 1;
  Massstab = 1;
  Planteilmassstab[1] = 0;
  eingabepunkt(0, 0);
  Fangenaktiv = 0;
  // 380 world units from the entered point at 3 degrees; the lengths step by
  // 125 units (less 10 outside, more 10 inside) and the angle by 5 degrees
  const double x = core::pixellaenge(380 * std::cos(3 * M_PI / 180));
  const double y = core::pixellaenge(-380 * std::sin(3 * M_PI / 180));
  struct {
    int32_t richtmas;
    double laenge;
  } faelle[] = {{0, 365}, {1, 385}, {2, 375}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.richtmas);
    el("Richtmas").ItemIndex = f.richtmas;
    const auto p = fang(int32_t(std::lround(x)), int32_t(std::lround(y)));
    EXPECT_NEAR(core::weltlaenge(std::hypot(p[0], p[1])), f.laenge, 1e-9 * f.laenge);
    EXPECT_NEAR(std::atan2(-p[1], p[0]) * 180 / M_PI, 5, 1e-6);
  }
  el("Richtmas").ItemIndex = 3;  // "ohne": the point stays
  const auto p = fang(100, -7);
  EXPECT_NEAR(p[0], 100, 1e-9);
  EXPECT_NEAR(p[1], -7, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Raster, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

}  // namespace
