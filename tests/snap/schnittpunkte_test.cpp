// Construction-line clipping and the intersection search: tolerances, skipped
// pairs, and giving up when the mouse moves on or the search runs too long.
#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "fangtest.h"
#include "snap/fangen.h"
#include "snap/hilfslinien.h"
#include "snap/schnittpunkte.h"

using namespace kv;
using namespace kv::global;
using kv::test::bogen;
using kv::test::linie;
using kv::test::polygon;

namespace {

class Schnitt : public ::testing::Test {
 protected:
  void SetUp() override { test::fangeinstellungen(); }
  // The intersection search alone at the world point (x, y).
  bool suchen(double x, double y, double& px, double& py) {
    double sx = -1, sy = -1;
    snap::fangpunktsuchen(int32_t(x), int32_t(y), sx, sy);
    px = sx;
    py = sy;
    return Fangpunktgefunden == 1;
  }
};

TEST_F(Schnitt, HilfslinieWirdAnDieZeichenflaecheGeschnitten) {
  const int32_t g = linie(-5000, 100, -4000, 100, 65);
  double x1, y1, x2, y2;
  core::holelinie(g, x1, y1, x2, y2);
  Hilfslinieverlaengert = 0;
  snap::hilfslinieclippen(g, x1, y1, x2, y2);
  EXPECT_EQ(Hilfslinie, 1);
  EXPECT_EQ(Hilfsgerade, 1);
  EXPECT_EQ(Hilfslinieverlaengert, 1);
  EXPECT_NEAR(std::min(x1, x2), 0, 1e-9);
  EXPECT_NEAR(std::max(x1, x2), 800, 1e-9);
  EXPECT_NEAR(y1, 100, 1e-9);

  // With the clipping switched off the stored points stay, but it is still a construction line.
  Hilfslinienclipsperre = 1;
  core::holelinie(g, x1, y1, x2, y2);
  snap::hilfslinieclippen(g, x1, y1, x2, y2);
  EXPECT_EQ(x1, -5000);
  EXPECT_EQ(Hilfsgerade, 1);
  Hilfslinienclipsperre = 0;

  // Style 55 is a guide line of its own length.
  const int32_t h = linie(-5000, 100, -4000, 100, 55);
  core::holelinie(h, x1, y1, x2, y2);
  snap::hilfslinieclippen(h, x1, y1, x2, y2);
  EXPECT_EQ(Hilfslinie, 1);
  EXPECT_EQ(Hilfsgerade, 0);
  EXPECT_EQ(x1, -5000);

  // Zoomed and scrolled: the border is that of the visible drawing area.
  Zoomfaktor = 2;
  Bildursprungx = 100;
  core::holelinie(g, x1, y1, x2, y2);
  snap::hilfslinieclippen(g, x1, y1, x2, y2);
  EXPECT_NEAR(std::min(x1, x2), 100, 1e-9);
  EXPECT_NEAR(std::max(x1, x2), 1700, 1e-9);
}

TEST_F(Schnitt, ToleranzenDerPaare) {
  // Two lines that would cross 0.5 units beyond the end of one: taken (1 unit tolerance).
  Fangschnittlinielinie = 1;
  linie(0, 0, 100, 0);
  linie(100.5, -50, 100.5, 50);
  double px, py;
  ASSERT_TRUE(suchen(99, 2, px, py));
  EXPECT_NEAR(px, 100.5, 1e-9);

  // A line and a circle crossing just beyond the line's end: not taken.
  test::fangeinstellungen();
  Fangschnittliniekreis = 1;
  bogen(0, 0, 100, 100);
  linie(0, 0, 99.5, 0);
  EXPECT_FALSE(suchen(98, 2, px, py));

  // Parallel lines give no point.
  test::fangeinstellungen();
  Fangschnittlinielinie = 1;
  linie(0, 0, 100, 0);
  linie(0, 3, 100, 3);
  EXPECT_FALSE(suchen(50, 1, px, py));
}

// An arc and a horizontal or vertical line, drawn in either order: the
// crossing lies on the line. (The point computed from the chord's slope may
// miss the flat line's box, which has no height or width, by a rounding.)
TEST_F(Schnitt, BogenUndAchsparalleleLinieInBeiderleiFolge) {
  struct Fall {
    bool liniezuerst, senkrecht;
  } faelle[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.liniezuerst) + std::to_string(f.senkrecht));
    int gefunden = 0;
    const int n = 60;
    for (int k = 0; k < n; ++k) {
      test::fangeinstellungen();
      Fangschnittliniekreis = 1;
      const double r = 40 + (k * 37) % 60 + 0.37 * (k % 3);
      const double a = -r * (0.1 + 0.013 * k);  // the line's offset from the centre
      const double b = std::sqrt(r * r - a * a);
      const double mx = 300, my = 300;
      auto liniezeichnen = [&] {
        if (f.senkrecht)
          linie(mx + a, my - 2 * r, mx + a, my + 2 * r);
        else
          linie(mx - 2 * r, my + a, mx + 2 * r, my + a);
      };
      if (f.liniezuerst) liniezeichnen();
      bogen(mx, my, r, r);
      if (!f.liniezuerst) liniezeichnen();
      const double sx = f.senkrecht ? mx + a : mx + b, sy = f.senkrecht ? my + b : my + a;
      double px, py;
      if (suchen(std::round(sx), std::round(sy), px, py) && std::fabs(px - sx) < 0.05 && std::fabs(py - sy) < 0.05 &&
          (f.senkrecht ? px == sx : py == sy))
        ++gefunden;
    }
    EXPECT_EQ(gefunden, n);
  }
}

TEST_F(Schnitt, UebersprungenePaare) {
  Fangschnittkreiskreis = 1;
  // Concentric circles: never searched (they do not meet anyway, but the pair is skipped before its walk).
  bogen(0, 0, 100, 100);
  bogen(0, 0, 105, 105);
  double px, py;
  EXPECT_FALSE(suchen(102, 0, px, py));

  // A small circle inside the box of a larger unrotated ellipse that it crosses: skipped.
  test::fangeinstellungen();
  Fangschnittkreiskreis = 1;
  bogen(0, 0, 200, 50);
  bogen(180, 25, 8, 8);
  EXPECT_FALSE(suchen(186, 19, px, py));
  // The same ellipse turned: searched and found.
  test::fangeinstellungen();
  Fangschnittkreiskreis = 1;
  bogen(0, 0, 200, 50, 0, 360, 0.0001f);
  bogen(180, 25, 8, 8);
  ASSERT_TRUE(suchen(186, 19, px, py));
  EXPECT_NEAR(px, 185.17, 0.05);
  EXPECT_NEAR(py, 18.9, 0.05);
}

TEST_F(Schnitt, PolygonkantenNurMitPolygonInDerNaehe) {
  // No polygon near: the polygon search finds nothing, even with line-line on.
  Fangschnittlinielinie = 1;
  linie(0, 0, 100, 0);
  linie(50, -50, 50, 50);
  polygon({{{1000, 1000}}, {{1100, 1000}}});
  Fangradiuswelt = 10;
  Fangabstand = snap::Nichtgefunden;
  double px = -1, py = -1;
  snap::schnittpunktepolygone(52, 2, px, py);
  EXPECT_EQ(Fangabstand, snap::Nichtgefunden);

  // Two filled polygons crossing: found with polygon-polygon on.
  test::fangeinstellungen();
  Fangschnittpolygonpolygon = 1;
  polygon({{{0, 0}}, {{100, 0}}, {{100, 100}}}, -1);
  polygon({{{50, -50}}, {{50, 50}}, {{-50, 50}}}, -1);
  ASSERT_TRUE(suchen(52, 2, px, py));
  EXPECT_NEAR(px, 50, 1e-9);
  EXPECT_NEAR(py, 0, 1e-9);
}

TEST_F(Schnitt, GibtAufWennDieMausWeiterzieht) {
  Fangschnittlinielinie = 1;
  linie(0, 0, 100, 0);
  linie(50, -50, 50, 50);
  double px, py;
  ASSERT_TRUE(suchen(52, 2, px, py));

  // The mouse has moved on by more than the capture radius since the search began.
  test::Testzeitschritt = 6;
  snap::fangumgebung().mausposition = [n = 0]() mutable {
    return ++n == 1 ? std::array<int32_t, 2>{0, 0} : std::array<int32_t, 2>{50, 0};
  };
  EXPECT_FALSE(suchen(52, 2, px, py));

  // A mouse that stands still: the search is bounded in time all the same.
  snap::fangumgebung().mausposition = [] { return std::array<int32_t, 2>{0, 0}; };
  test::Testzeitschritt = snap::Schnittsuchehoechstdauer + 1;
  EXPECT_FALSE(suchen(52, 2, px, py));
}

TEST_F(Schnitt, BogenNahePruefungEntferntKandidaten) {
  Fangschnittkreiskreis = 1;
  Fangendpunkte = 1;  // keeps the candidate pass running
  const int32_t k = bogen(0, 0, 100, 100);
  bogen(500, 500, 10, 10);
  double px, py;
  suchen(50, 0, px, py);  // 50 units from the ring: beyond the radius
  EXPECT_EQ(core::holesnapkandidat(k), 0);
  EXPECT_TRUE(snap::punktnahebogen(95, 0, 0, 0, 100, 100));
  EXPECT_FALSE(snap::punktnahebogen(1, 0, 0, 0, 1, 1));  // an arc below 2 pixels
}

}  // namespace
