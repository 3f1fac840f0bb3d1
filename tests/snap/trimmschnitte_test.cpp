// Intersection points of the trim tools.
#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/sichttransformation.h"
#include "fangtest.h"
#include "snap/trimmschnitte.h"

using namespace kv;
using namespace kv::global;
// The figures are world geometry, made in the standard view.
namespace welt = kv::test::welt;

namespace {

class Trimmen : public ::testing::Test {
 protected:
  test::Fanggrundstand grundstand;
  test::Globalsicherung sicherung;
  void SetUp() override {
    sicherung.sichern(Hilfspunkt1x, Hilfspunkt1y, Hilfspunkt2x, Hilfspunkt2y);
    test::fangeinstellungen();
    Funktionscode = 104;
    Hilfspunkt1x = Hilfspunkt1y = Hilfspunkt2x = Hilfspunkt2y = -1;
  }
  void TearDown() override { snap::trimmpausesetzen(nullptr); }
};

TEST_F(Trimmen, LinieUndKreis) {
  const int32_t k = welt::bogen(100, 100, 50, 50);
  // A line that misses the circle.
  snap::schnittpunktliniebogen(welt::linie(0, 0, 10, 200 - 300), k);
  EXPECT_EQ(Schnittpunktanzahl, 0);
  // A line through the centre: two points on opposite sides; the crossing
  // found on two neighbouring chords is stored once.
  snap::schnittpunktliniebogen(welt::linie(0, 100, 10, 100), k);
  ASSERT_EQ(Schnittpunktanzahl, 2);
  EXPECT_NEAR(Hilfspunkt1x, 150, 1e-6);
  EXPECT_NEAR(Hilfspunkt1y, 100, 1e-6);
  // the chord before it, extended within its length, meets the line first
  EXPECT_NEAR(Hilfspunkt2x, 50, 0.05);
  EXPECT_NEAR(Hilfspunkt2y, 100, 1e-6);
  // The line is unlimited: a short stub far away still meets the circle.
  snap::schnittpunktliniebogen(welt::linie(100, 300, 100, 290), k);
  EXPECT_EQ(Schnittpunktanzahl, 2);
  // An intersection with y exactly 0 is ignored (the geometry's "none").
  const int32_t k0 = welt::bogen(100, 0, 50, 50);
  snap::schnittpunktliniebogen(welt::linie(0, 0, 10, 0), k0);
  EXPECT_EQ(Schnittpunktanzahl, 0);
}

TEST_F(Trimmen, KurzerBogenUndGanzeEllipse) {
  // A short arc (below 10 degrees) is walked finely and still finds its point.
  const int32_t b = welt::bogen(0, 0, 100, 100, 40, 45);
  const double w = 42.5 * M_PI / 180;
  snap::schnittpunktliniebogen(welt::linie(0, 0, 10 * std::cos(w), -10 * std::sin(w)), b);
  ASSERT_GE(Schnittpunktanzahl, 1);
  EXPECT_NEAR(std::hypot(Hilfspunkt1x, Hilfspunkt1y), 100, 0.05);

  // Tool 106: an arc from 30 to 60 degrees is searched as the whole ellipse.
  const int32_t c = welt::bogen(100, 100, 50, 50, 30, 60);
  const int32_t l = welt::linie(0, 100, 10, 100);
  snap::schnittpunktliniebogen(l, c);
  EXPECT_EQ(Schnittpunktanzahl, 0);
  Funktionscode = 106;
  snap::schnittpunktliniebogen(l, c);
  EXPECT_EQ(Schnittpunktanzahl, 2);
  EXPECT_EQ(Winkel1, 0);
  EXPECT_EQ(Winkel2, 360);
}

TEST_F(Trimmen, LinieUndKurve) {
  const int32_t p = welt::polygon({{{10, 10}}, {{110, 10}}, {{110, 110}}, {{10, 110}}});
  snap::schnittpunktliniekurve(welt::linie(0, 60, 5, 60), p);
  ASSERT_EQ(Schnittpunktanzahl, 1);  // the open polygon has no closing edge on the left
  EXPECT_NEAR(Hilfspunkt1x, 110, 1e-9);
  EXPECT_NEAR(Hilfspunkt1y, 60, 1e-9);

  // A polygon with more points than the curve buffer holds.
  core::Punktanzahl = 0;
  for (int k = 0; k < 5000; ++k) {
    ++core::Punktanzahl;
    core::Punktx[core::Punktanzahl] = core::pixelx(10 + k);
    core::Punkty[core::Punktanzahl] = core::pixely((k % 2) ? 20 : 40);
  }
  core::polygonanlegen(0, 0);
  core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  snap::schnittpunktliniekurve(welt::linie(0, 30, 5, 30), core::Objektanzahl);
  EXPECT_EQ(Schnittpunktanzahl, 2);

  // A Bézier curve from (0, 50) to (100, 50) bulging upwards: met once, on
  // the curve as the renderer draws it.
  core::bezieranlegen(0, 0, core::pixelx(0), core::pixely(50), core::pixelx(0), core::pixely(10), core::pixelx(100),
                      core::pixely(10), core::pixelx(100), core::pixely(50), 0);
  core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
  snap::schnittpunktliniekurve(welt::linie(50, 0, 50, 10), core::Objektanzahl);
  ASSERT_EQ(Schnittpunktanzahl, 1);
  EXPECT_NEAR(Hilfspunkt1x, 50, 1e-9);
  EXPECT_GT(Hilfspunkt1y, 10);
  EXPECT_LT(Hilfspunkt1y, 40);
}

TEST_F(Trimmen, ZweiKreise) {
  static int gewartet = 0;
  gewartet = 0;
  snap::trimmpausesetzen([](int32_t ms) { gewartet += ms; });
  snap::schnittpunktebogenbogen(welt::bogen(0, 0, 100, 100), welt::bogen(120, 5, 100, 100));
  ASSERT_GE(Schnittpunktanzahl, 2);
  for (auto [x, y] : {std::pair{Hilfspunkt1x, Hilfspunkt1y}, std::pair{Hilfspunkt2x, Hilfspunkt2y}}) {
    EXPECT_NEAR(std::hypot(x, y), 100, 0.1);
    EXPECT_NEAR(std::hypot(x - 120, y - 5), 100, 0.1);
  }
  EXPECT_EQ(gewartet, 0);
  // Far apart: no points, after the pause.
  snap::schnittpunktebogenbogen(welt::bogen(0, 0, 10, 10), welt::bogen(500, 0, 10, 10));
  EXPECT_EQ(Schnittpunktanzahl, 0);
  EXPECT_EQ(gewartet, 10);
}

}  // namespace
