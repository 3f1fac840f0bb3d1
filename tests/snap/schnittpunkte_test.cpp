// Construction-line clipping and the intersection search: tolerances, skipped
// pairs, and giving up when the mouse moves on or the search runs too long.
#include <gtest/gtest.h>

#include <cmath>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "fangtest.h"
#include "snap/fangen.h"
#include "snap/hilfslinien.h"
#include "snap/schnittpunkte.h"

using namespace kv;
using namespace kv::global;
// The figures are world geometry, made in the standard view.
namespace welt = kv::test::welt;

namespace {

class Schnitt : public ::testing::Test {
 protected:
  test::Fanggrundstand grundstand;
  test::Globalsicherung sicherung;
  void SetUp() override {
    sicherung.sichern(Hilfslinie, Hilfsgerade, Hilfslinieverlaengert, Fangradiuswelt, Fangabstand,
                      test::Testzeitschritt);
    test::fangeinstellungen();
  }
  // The intersection search alone with the mouse at the pixel of the world
  // point (x, y); the point found in world units.
  bool suchen(double x, double y, double& px, double& py) {
    double sx = -1, sy = -1;
    snap::fangpunktsuchen(int32_t(std::lround(core::pixelx(x))), int32_t(std::lround(core::pixely(y))), sx, sy);
    px = core::weltx(sx);
    py = core::welty(sy);
    return Fangpunktgefunden == 1;
  }
};

TEST_F(Schnitt, HilfslinieWirdAnDieZeichenflaecheGeschnitten) {
  // a guide line far left of the view, at the height of its pixel row 100
  const double hoehe = core::welty(100);
  const int32_t g = welt::linie(-5000, hoehe, -4000, hoehe, 65);
  double x1, y1, x2, y2;
  core::holelinie(g, x1, y1, x2, y2);
  Hilfslinieverlaengert = 0;
  snap::hilfslinieclippen(g, x1, y1, x2, y2);
  EXPECT_EQ(Hilfslinie, 1);
  EXPECT_EQ(Hilfsgerade, 1);
  EXPECT_EQ(Hilfslinieverlaengert, 1);
  EXPECT_NEAR(std::min(x1, x2), core::weltx(0), 1e-9);
  EXPECT_NEAR(std::max(x1, x2), core::weltx(800), 1e-9);
  EXPECT_NEAR(y1, hoehe, 1e-9);

  // With the clipping switched off the stored points stay, but it is still a construction line.
  Hilfslinienclipsperre = 1;
  core::holelinie(g, x1, y1, x2, y2);
  snap::hilfslinieclippen(g, x1, y1, x2, y2);
  EXPECT_EQ(x1, -5000);
  EXPECT_EQ(Hilfsgerade, 1);
  Hilfslinienclipsperre = 0;

  // Style 55 is a guide line of its own length.
  const int32_t h = welt::linie(-5000, hoehe, -4000, hoehe, 55);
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
  welt::linie(0, 0, 100, 0);
  welt::linie(100.5, -50, 100.5, 50);
  double px, py;
  ASSERT_TRUE(suchen(99, 2, px, py));
  EXPECT_NEAR(px, 100.5, 1e-9);

  // A line and a circle crossing just beyond the line's end: not taken.
  test::fangeinstellungen();
  Fangschnittliniekreis = 1;
  welt::bogen(0, 0, 100, 100);
  welt::linie(0, 0, 99.5, 0);
  EXPECT_FALSE(suchen(98, 2, px, py));

  // Parallel lines give no point.
  test::fangeinstellungen();
  Fangschnittlinielinie = 1;
  welt::linie(0, 0, 100, 0);
  welt::linie(0, 3, 100, 3);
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
      int32_t l = 0;
      auto liniezeichnen = [&] {
        if (f.senkrecht)
          l = welt::linie(mx + a, my - 2 * r, mx + a, my + 2 * r);
        else
          l = welt::linie(mx - 2 * r, my + a, mx + 2 * r, my + a);
      };
      if (f.liniezuerst) liniezeichnen();
      welt::bogen(mx, my, r, r);
      if (!f.liniezuerst) liniezeichnen();
      const double sx = f.senkrecht ? mx + a : mx + b, sy = f.senkrecht ? my + b : my + a;
      // exactly on the line: the pixel found is the pixel of the line's own coordinate
      double lx, ly, lx2, ly2;
      core::holelinie(l, lx, ly, lx2, ly2);
      double qx = -1, qy = -1;
      snap::fangpunktsuchen(int32_t(std::lround(core::pixelx(std::round(sx)))),
                            int32_t(std::lround(core::pixely(std::round(sy)))), qx, qy);
      if (Fangpunktgefunden == 1 && std::fabs(core::weltx(qx) - sx) < 0.05 && std::fabs(core::welty(qy) - sy) < 0.05 &&
          (f.senkrecht ? qx == core::pixelx(lx) : qy == core::pixely(ly)))
        ++gefunden;
    }
    EXPECT_EQ(gefunden, n);
  }
}

TEST_F(Schnitt, UebersprungenePaare) {
  Fangschnittkreiskreis = 1;
  // Concentric circles: never searched (they do not meet anyway, but the pair is skipped before its walk).
  welt::bogen(0, 0, 100, 100);
  welt::bogen(0, 0, 105, 105);
  double px, py;
  EXPECT_FALSE(suchen(102, 0, px, py));

  // A small circle inside the box of a larger unrotated ellipse that it crosses: skipped.
  test::fangeinstellungen();
  Fangschnittkreiskreis = 1;
  welt::bogen(0, 0, 200, 50);
  welt::bogen(180, 25, 8, 8);
  EXPECT_FALSE(suchen(186, 19, px, py));
  // The same ellipse turned: searched and found.
  test::fangeinstellungen();
  Fangschnittkreiskreis = 1;
  welt::bogen(0, 0, 200, 50, 0, 360, 0.0001f);
  welt::bogen(180, 25, 8, 8);
  ASSERT_TRUE(suchen(186, 19, px, py));
  EXPECT_NEAR(px, 185.17, 0.05);
  EXPECT_NEAR(py, 18.9, 0.05);
}

TEST_F(Schnitt, PolygonkantenNurMitPolygonInDerNaehe) {
  // No polygon near: the polygon search finds nothing, even with line-line on.
  Fangschnittlinielinie = 1;
  welt::linie(0, 0, 100, 0);
  welt::linie(50, -50, 50, 50);
  welt::polygon({{{1000, 1000}}, {{1100, 1000}}});
  Fangradiuswelt = 10;
  Fangabstand = snap::Nichtgefunden;
  double px = -1, py = -1;
  snap::schnittpunktepolygone(52, 2, px, py);
  EXPECT_EQ(Fangabstand, snap::Nichtgefunden);

  // Two filled polygons crossing: found with polygon-polygon on.
  test::fangeinstellungen();
  Fangschnittpolygonpolygon = 1;
  welt::polygon({{{0, 0}}, {{100, 0}}, {{100, 100}}}, -1);
  welt::polygon({{{50, -50}}, {{50, 50}}, {{-50, 50}}}, -1);
  ASSERT_TRUE(suchen(52, 2, px, py));
  EXPECT_NEAR(px, 50, 1e-9);
  EXPECT_NEAR(py, 0, 1e-9);
}

// The polygon search runs whenever the store holds a polygon, wherever it
// stands in the store (first, last, among many lines, or undone), at any
// zoom and view origin; a store without one gives the line-line points alone.
TEST_F(Schnitt, PolygonkantenWoImmerDasPolygonImSpeicherSteht) {
  struct Fall {
    const char* name;
    int vorher, nachher;  // lines before and after the polygon in the store
    bool polygon;         // the crossing polygon is there at all
    double zoom, ox, oy;
  };
  const Fall faelle[] = {
      {"Polygon allein", 0, 0, true, 1, 0, 0},
      {"Polygon als letzter Eintrag", 300, 0, true, 1, 0, 0},
      {"Polygon vorn, Linien dahinter", 0, 300, true, 0.5, -40, 25},
      {"Polygon zwischen Linien, vergroessert", 150, 150, true, 0.25, 30, -10},
      {"Polygon zwischen Linien, verkleinert", 150, 150, true, 4, -300, -200},
      {"kein Polygon", 300, 0, false, 1, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::fangeinstellungen();
    Fangschnittliniepolygon = 1;
    // lines far from the cursor fill the store around the polygon (made in
    // world units in the standard view, then the view changes)
    auto fuellen = [](int anzahl) {
      for (int k = 0; k < anzahl; ++k) welt::linie(5000 + 3.0 * k, 5000, 5010 + 3.0 * k, 5020);
    };
    fuellen(f.vorher);
    welt::linie(50, -50, 50, 50);
    if (f.polygon) welt::polygon({{{0, 0}}, {{100, 0}}, {{100, 100}}}, -1);
    fuellen(f.nachher);
    Zoomfaktor = f.zoom;
    Bildursprungx = f.ox;
    Bildursprungy = f.oy;
    // the cursor 2 pixels right and 2 below the crossing at (50, 0)
    double px = -1, py = -1;
    const bool gefunden = suchen(50 + 2 * f.zoom, 2 * f.zoom, px, py);
    ASSERT_EQ(gefunden, f.polygon);
    if (gefunden) {
      EXPECT_NEAR(px, 50, 1e-6);
      EXPECT_NEAR(py, 0, 1e-6);
    }
  }

  // A polygon that undo took out of the drawing gives nothing, and one that
  // redo brought back gives its point again.
  test::fangeinstellungen();
  Fangschnittliniepolygon = 1;
  welt::linie(50, -50, 50, 50);
  core::undoschrittanlegen();
  const int32_t p = welt::polygon({{{0, 0}}, {{100, 0}}, {{100, 100}}}, -1);
  ASSERT_EQ(core::holeobjektart(p), core::artPolygon);
  double px = -1, py = -1;
  ASSERT_TRUE(suchen(52, 2, px, py));
  core::undoausfuehren();
  EXPECT_FALSE(suchen(52, 2, px, py));
  core::redoausfuehren();
  ASSERT_TRUE(suchen(52, 2, px, py));
  EXPECT_NEAR(px, 50, 1e-9);
  EXPECT_NEAR(py, 0, 1e-9);
}

TEST_F(Schnitt, GibtAufWennDieMausWeiterzieht) {
  Fangschnittlinielinie = 1;
  welt::linie(0, 0, 100, 0);
  welt::linie(50, -50, 50, 50);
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
  const int32_t k = welt::bogen(0, 0, 100, 100);
  welt::bogen(500, 500, 10, 10);
  double px, py;
  suchen(50, 0, px, py);  // 50 units from the ring: beyond the radius
  EXPECT_EQ(core::holesnapkandidat(k), 0);
  EXPECT_TRUE(snap::punktnahebogen(95, 0, 0, 0, 100, 100));
  EXPECT_FALSE(snap::punktnahebogen(1, 0, 0, 0, 1, 1));  // an arc below 2 pixels
}

}  // namespace
