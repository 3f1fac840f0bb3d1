// Construction-line clipping and the intersection search: tolerances, skipped
// pairs, and giving up when the mouse moves on or the search runs too long
// (with a test's clock and mouse, and with those the program's start installs).
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "fangtest.h"
#include "platform/cursor.h"
#include "snap/fangen.h"
#include "snap/hilfslinien.h"
#include "snap/schnittpunkte.h"
#include "tests/eigenerprozess.h"
#include "tests/platform/qtanwendung.h"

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
  snap::Schnittabbruch abbruch;
  snap::schnittpunktepolygone(52, 2, px, py, abbruch);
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

// The time bound holds for the whole search of a mouse move, not for each
// of its two searches or for each pair: with a clock that moves 40 ms a
// reading, the crossing at the cursor, which each drawing reaches only late
// (the polygon search after a long line search; the last chords of two
// small rings; the last edges of two outlines that zigzag across each other
// in the capture box), is not taken. With the clock standing it is.
TEST_F(Schnitt, ZeitgrenzeGiltFuerDieGanzeSuche) {
  struct Fall {
    const char* name;
    void (*zeichnen)(double cx, double cy, double u);  // around the cursor (cx, cy); u: a pixel in world units
  };
  const Fall faelle[] = {
      {"viele Linien, dann ein Polygon",
       [](double cx, double cy, double u) {
         Fangschnittlinielinie = 1;
         // the polygon first, drawn as lines; the line through the cursor crosses it there
         welt::polygon({{{cx - 50 * u, cy}}, {{cx + 50 * u, cy}}, {{cx + 50 * u, cy + 30 * u}}}, 1);
         welt::linie(cx, cy - 50 * u, cx, cy + 50 * u);
         // 400 lines crossing each other 1 to 3 pixels from the cursor
         for (int k = 0; k < 400; ++k) {
           const double w = 0.1 + 3.0 * k / 400, a = (1 + (k % 7) / 3.0) * u;
           const double mx = cx + a * std::cos(1.7 * k), my = cy + a * std::sin(1.7 * k);
           welt::linie(mx - 60 * u * std::cos(w), my - 60 * u * std::sin(w), mx + 60 * u * std::cos(w),
                       my + 60 * u * std::sin(w));
         }
       }},
      {"zwei kleine Kreise",
       [](double cx, double cy, double u) {
         Fangschnittkreiskreis = 1;
         // rings of 3 pixels whose every chord lies in the capture box; the
         // first ring reaches the crossing at the cursor near its end angle
         const double r = 3 * u, d = 3 * u, h = std::sqrt(r * r - d * d / 4);
         welt::bogen(cx - d / 2, cy - h, r, r);
         welt::bogen(cx + d / 2, cy - h, r, r);
       }},
      {"zwei gezackte Flaechen",
       [](double cx, double cy, double u) {
         Fangschnittpolygonpolygon = 1;
         // 2000 steep edges each, across each other; their last edges cross at the cursor
         for (int v = 0; v < 2; ++v) {
           std::vector<std::array<double, 2>> punkte;
           for (int k = 0; k < 2000; ++k) {
             const double t = -8 + 16.0 * k / 2000 + 0.37, q = (k & 1) ? 8 : -8;
             punkte.push_back(v == 0 ? std::array<double, 2>{t, q} : std::array<double, 2>{q, t});
           }
           punkte.push_back(v == 0 ? std::array<double, 2>{-5, 0} : std::array<double, 2>{0, -5});
           punkte.push_back(v == 0 ? std::array<double, 2>{5, 0} : std::array<double, 2>{0, 5});
           for (auto& p : punkte) p = {core::pixelx(cx + p[0] * u), core::pixely(cy + p[1] * u)};
           test::polygon(punkte, -1);
         }
       }},
  };
  for (const Fall& f : faelle) {
    for (const uint32_t schritt : {0u, 40u}) {
      SCOPED_TRACE(std::string(f.name) + ", die Uhr " + std::to_string(schritt) + " ms je Ablesung");
      test::fangeinstellungen();
      // the cursor on a pixel
      const double cx = core::weltx(300), cy = core::welty(200), u = core::weltlaenge(1);
      f.zeichnen(cx, cy, u);
      test::Testzeitschritt = schritt;
      double px = 0, py = 0;
      const bool amcursor = suchen(cx, cy, px, py) && std::hypot(px - cx, py - cy) < 1e-3 * u;
      EXPECT_EQ(amcursor, schritt == 0);
    }
  }
}

// With the mouse and clock the program's start installs: while the search
// runs over lines that all cross in the capture box, the pointer moves on by
// more than the capture radius, and the search ends at once, long before
// the time bound. (The pointer is moved by a second thread, as the user's
// hand moves it while the window is busy; on a busy machine the move may come
// only after the bound, so a few rounds are allowed.)
TEST_F(Schnitt, GibtAufWennDieMausWeiterziehtMitDenHakenDesProgramms) {
  testhilfe::ineigenemprozess([this] {
    testhilfe::qtAnwendung();
    snap::fangeninstallieren();
    Fangschnittlinielinie = 1;
    const double cx = core::weltx(300), cy = core::welty(200), u = core::weltlaenge(1);
    for (int k = 0; k < 8000; ++k) {
      const double w = 3.0 * k / 8000, a = (k % 5) * 0.4 * u;
      const double mx = cx + a * std::cos(1.3 * k), my = cy + a * std::sin(1.3 * k);
      welt::linie(mx - 100 * u * std::cos(w), my - 100 * u * std::sin(w), mx + 100 * u * std::cos(w),
                  my + 100 * u * std::sin(w));
    }
    const std::array<int32_t, 2> start{400, 300}, weiter{400 + Fangradius + 5, 300};
    using Uhr = std::chrono::steady_clock;
    bool aufgegeben = false;
    double spaeter = 0;  // ms from the move to the search's end, in the last round
    for (int runde = 0; runde < 10 && !aufgegeben; ++runde) {
      platform::setCursorPos(start[0], start[1]);
      ASSERT_EQ(platform::cursorPos(), start);
      std::atomic<bool> los{false};
      Uhr::time_point bewegt;
      std::thread hand([&] {
        while (!los) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        bewegt = Uhr::now();
        platform::setCursorPos(weiter[0], weiter[1]);
      });
      los = true;
      double px, py;
      suchen(cx, cy, px, py);
      const Uhr::time_point ende = Uhr::now();
      hand.join();
      spaeter = std::chrono::duration<double, std::milli>(ende - bewegt).count();
      aufgegeben = Fangcursorstart == start && Fangcursor == weiter && spaeter < snap::Schnittsuchehoechstdauer / 2.0;
    }
    EXPECT_TRUE(aufgegeben) << "die Suche endete " << spaeter << " ms nach der Bewegung, die Maus zuletzt bei "
                            << Fangcursor[0] << ", " << Fangcursor[1];
  });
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
