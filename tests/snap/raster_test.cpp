// The constraint stages of the snap search: ruler raster, angle grid and the
// masonry lengths of the wall tool.
#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/steuerelemente.h"
#include "fangtest.h"
#include "snap/fangen.h"
#include "snap/raster.h"

using namespace kv;
using namespace kv::global;

namespace {

class Raster : public ::testing::Test {
 protected:
  void SetUp() override { test::fangeinstellungenbeizoom1(); }
  void TearDown() override { core::hauptfenster().elemente = nullptr; }
  std::array<double, 2> fang(int32_t x, int32_t y) {
    double px, py;
    snap::fangpunktsuchen(x, y, px, py);
    return {px, py};
  }
};

TEST_F(Raster, RasterlinienBeidseitsDesUrsprungs) {
  EXPECT_EQ(snap::rasterlinie(17, 10, 3), 13);
  EXPECT_EQ(snap::rasterlinie(19, 10, 3), 23);
  EXPECT_EQ(snap::rasterlinie(-4, 10, 3), -7);
  EXPECT_EQ(snap::rasterlinie(-9, 10, 3), -7);
  EXPECT_EQ(snap::winkelrunden(16.7, 15), 15);
  EXPECT_EQ(snap::winkelrunden(23, 15), 30);
  EXPECT_EQ(snap::winkelrunden(23, 0), 23);  // no step: the angle stays
}

TEST_F(Raster, LinealrasterOhneObjektfang) {
  Fangendpunkte = 0;  // all modes off and the grid off: no object snapping
  Linealanzeige = 1;
  Linealteilung = 25;  // the raster step becomes 2.5 pixels
  Bezugspunktx = Bezugspunkty = 0;
  auto p = fang(11, 13);
  EXPECT_DOUBLE_EQ(p[0], 10);
  EXPECT_DOUBLE_EQ(p[1], 12.5);
  EXPECT_EQ(Fangabstand, 0);
  EXPECT_EQ(Fangpunktgefunden, 0);
  Linealanzeige = 0;
  p = fang(11, 13);
  EXPECT_EQ(p[0], 11);
}

TEST_F(Raster, Winkelraster) {
  Fangendpunkte = 1;
  Winkelraster = 1;
  Winkelschritt = 15;
  Klick1 = 0;
  Klick2 = 1;
  Eingabepunktx = Eingabepunkty = 0;  // the entered point at pixel (0, 0)
  Bezugspunktx = Bezugspunkty = -100000;
  auto p = fang(100, -30);  // direction 16.7 degrees, nothing snapped
  EXPECT_NEAR(p[0], 100.85, 0.01);
  EXPECT_NEAR(p[1], -27.02, 0.01);

  // A snapped point stays unless "auch bei gefangenen Punkten" is on.
  kv::test::linie(100, -30, 200, -30);
  p = fang(101, -29);
  EXPECT_EQ(p[0], 100);
  EXPECT_EQ(p[1], -30);
  Winkelrasterimmer = 1;
  p = fang(101, -29);
  EXPECT_NEAR(p[0], 100.85, 0.01);

  // The first point of a figure: no angle grid.
  Klick1 = 1;
  Klick2 = 0;
  p = fang(50, -40);
  EXPECT_EQ(p[0], 50);
  EXPECT_EQ(p[1], -40);

  // A rotated coordinate system turns the steps with it.
  Klick1 = 0;
  Klick2 = 1;
  Koordinatenwinkel = 10;
  p = fang(100, -30);  // 16.7 - 10 rounds to 0: the direction becomes 10 degrees
  const double m = std::hypot(100, 30);
  EXPECT_NEAR(p[0], m * std::cos(10 * M_PI / 180), 0.01);
  EXPECT_NEAR(p[1], -m * std::sin(10 * M_PI / 180), 0.01);
}

TEST_F(Raster, WinkelrasterVomLetztenKlickUndLaengenraster) {
  Winkelraster = 1;
  Winkelschritt = 15;
  // Arcs at their third click: from the previous click point, whatever the entered point.
  Funktionscode = 5;
  Klick1 = 0;
  Klick3 = 1;
  Letzterklickpunktx = 0;
  Letzterklickpunkty = 0;
  Eingabepunktx = Eingabepunkty = 500;
  auto p = fang(100, -30);
  EXPECT_NEAR(p[0], 100.85, 0.01);
  EXPECT_NEAR(p[1], -27.02, 0.01);

  // The length grid rounds the distance to the grid's x spacing.
  Funktionscode = 1;
  Klick3 = 0;
  Klick2 = 1;
  Eingabepunktx = Eingabepunkty = 0;
  Laengenraster = 1;
  Rasterabstandx = 25;
  p = fang(100, -30);  // 104.4 becomes 100 along 15 degrees
  EXPECT_NEAR(std::hypot(p[0], p[1]), 100, 1e-9);
  EXPECT_NEAR(std::atan2(-p[1], p[0]) * 180 / M_PI, 15, 1e-4);
}

TEST_F(Raster, Mauerlaengen) {
  core::Steuerelemente el;
  core::hauptfenster().elemente = [&el] { return &el; };
  Funktionscode = 701;
  Klick1 = 0;
  Klick2 = 1;
  Massstab = 1;
  Planteilmassstab[1] = 0;
  Eingabepunktx = Eingabepunkty = 0;
  Fangenaktiv = 0;
  const double x = 380 * std::cos(3 * M_PI / 180), y = -380 * std::sin(3 * M_PI / 180);
  struct {
    int32_t richtmas;
    double laenge;
  } faelle[] = {{0, 365}, {1, 385}, {2, 375}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.richtmas);
    el("Richtmas").ItemIndex = f.richtmas;
    const auto p = fang(int32_t(std::lround(x)), int32_t(std::lround(y)));
    EXPECT_NEAR(std::hypot(p[0], p[1]), f.laenge, 1e-9);
    EXPECT_NEAR(std::atan2(-p[1], p[0]) * 180 / M_PI, 5, 1e-6);
  }
  el("Richtmas").ItemIndex = 3;  // "ohne": the point stays
  const auto p = fang(100, -7);
  EXPECT_EQ(p[0], 100);
  EXPECT_EQ(p[1], -7);
}

}  // namespace
