// World points that a tool already has keep every bit on their way through
// it: dragging one handle of an object rewrites the object, and the points
// the user did not touch must come back as they were, not divided by the
// zoom and multiplied back (x / z * z misses x for about one random value
// in twelve). The dragged point lands exactly on the world point of the
// pixel it was dropped on. Driven through the drawing area's mouse dispatch
// at the shared views, with random world points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/fenster_maus.h"
#include "app/werkzeugeinheiten.h"
#include "app/zoom.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "snap/fangen.h"
#include "tests/commands/befehlstest.h"
#include "tests/globalsicherung.h"
#include "tests/testansichten.h"
#include "tests/testzeichnung.h"

namespace kv {
namespace {

using namespace kv::global;

struct Weltpunkt {
  double x, y;
};

enum class Art { linie, polygon };

struct Griffall {
  const char* name;
  Art art;
  int gezogen;  // the handle dragged, counted from 0
  int32_t dx, dy;  // how far, in pixels
};

const Griffall Griffaelle[] = {
    {"line, first end", Art::linie, 0, 23, -17},
    {"line, second end", Art::linie, 1, -31, 12},
    {"open polygon, inner point", Art::polygon, 4, 19, 27},
    {"open polygon, last point", Art::polygon, 8, -14, -22},
};

class Griffweltpunkte : public testhilfe::Befehlstest, public ::testing::WithParamInterface<test::Testansicht> {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    stand_.sichern(Fangenaktiv, Rasteraktiv, Winkelraster, Laengenraster, Linealanzeige, Polygonanzeige,
                   Koordinatenwinkel, Klick1, Klick2, Klick3, Klick4, Klick5, Bereit, Beschaeftigt, Punktfixiert,
                   Tastaturklick, Bewegungssperre, Dateizugriff, Makrobefehlaktiv, Kontextmenuklick, Uebersichtklick,
                   Markierungaktiv, Einzelobjektaktiv, Bereichsfunktionen, Umschalttaste, Strgtaste, Alttaste,
                   Planteilschutz, Folienschutz, Funktionscode, Messfunktionscode, Eingabepunktx, Eingabepunkty);
    app::werkzeugeinheiteninstallieren();
    f.zeichenflaecheanbinden(nullptr, 400, 300);
    test::zeigerauswahleinstellungen(stand_);
    Fangenaktiv = 0;
    Rasteraktiv = 0;
    Winkelraster = 0;
    Laengenraster = 0;
    Linealanzeige = 0;
    Polygonanzeige = 1;
    Koordinatenwinkel = 0;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = Klick5 = 0;
    Bereit = 1;
    Beschaeftigt = Punktfixiert = Tastaturklick = 0;
    Bewegungssperre = Dateizugriff = Makrobefehlaktiv = 0;
    Kontextmenuklick = Uebersichtklick = 0;
    Markierungaktiv = Einzelobjektaktiv = Bereichsfunktionen = 0;
    Umschalttaste = Strgtaste = Alttaste = 0;
    Planteilschutz.fill(0);
    for (auto& z : Folienschutz) z.fill(0);
    breite_ = Zeichnungsbreite;
    hoehe_ = Zeichnungshoehe;
    Zeichnungsbreite = Zeichnungshoehe = 100000;  // room to zoom either way at every view
    // the double-click poll after a press reads a clock that moves on and a
    // button that is up
    maus_ = app::mausdienste();
    app::mausdienste().tickzahl = [this] { return uhr_ += 50; };
    app::mausdienste().tastenzustand = [](int) -> int16_t { return 0; };
    sicht.setzen(GetParam());
  }
  void TearDown() override {
    Zeichnungsbreite = breite_;
    Zeichnungshoehe = hoehe_;
    app::mausdienste() = maus_;
    for (int u = 0; u < app::Werkzeugeinheitenanzahl; ++u)
      app::werkzeugeintraege(app::Werkzeugeinheit(u)) = app::Werkzeugeintraege{};
    Funktionscode = 0;
    sicht.sicht.reset();
    Befehlstest::TearDown();
  }

  // n random world points around the middle of the area, each at least
  // 40 pixels from its neighbours, with every bit of the mantissa in use: a
  // point off the pixel grid, so that it is no pixel converted once.
  std::vector<Weltpunkt> zufallspunkte(int n) {
    const test::Testansicht& a = GetParam();
    std::uniform_real_distribution<double> rest(0.0, 1.0);
    std::vector<Weltpunkt> p;
    for (int k = 0; k < n; ++k) {
      const double winkel = 2 * M_PI * k / n;
      const double radius = 100 + 10 * rest(zufall);
      p.push_back({a.weltx(200 + radius * std::cos(winkel)) + rest(zufall) * a.zoom / 3,
                   a.welty(150 - radius * std::sin(winkel)) + rest(zufall) * a.zoom / 3});
    }
    return p;
  }

  // The object in the drawing with exactly the given world points.
  static int32_t anlegen(Art art, const std::vector<Weltpunkt>& p) {
    if (art == Art::linie) {
      core::linieanlegen(0, 0, 0, 0, 10, 10, 0);
      core::setzelinie(core::Objektanzahl, p[0].x, p[0].y, p[1].x, p[1].y);
    } else {
      core::Punktanzahl = 3;
      for (int k = 1; k <= 3; ++k) core::Punktx[size_t(k)] = core::Punkty[size_t(k)] = 10 * k;
      core::polygonanlegen(0, 0);
      for (size_t k = 0; k < p.size(); ++k) {
        core::Punktx[k + 1] = p[k].x;
        core::Punkty[k + 1] = p[k].y;
      }
      core::setzepolygonpunkte(core::Objektanzahl, int32_t(p.size()));
    }
    core::Erstellstufe[size_t(core::Objektanzahl)] = 1;
    return core::Objektanzahl;
  }

  static std::vector<Weltpunkt> punktevon(int32_t i) {
    if (core::holeobjektart(i) == core::artLinie) {
      double x1, y1, x2, y2;
      core::holelinie(i, x1, y1, x2, y2);
      return {{x1, y1}, {x2, y2}};
    }
    const int32_t n = core::holepolygonpunkte(i);
    std::vector<Weltpunkt> p;
    for (int32_t k = 1; k <= n; ++k) p.push_back({core::Punktx[size_t(k)], core::Punkty[size_t(k)]});
    return p;
  }

  // The pixel of the area a world point shows on in the view of the moment,
  // rounded, and the world point of a pixel, worked out here on their own.
  struct Pixel {
    int32_t x, y;
  };
  static Pixel pixelvon(Weltpunkt w) {
    return {int32_t(std::lround((w.x - Bildursprungx) / Zoomfaktor)),
            int32_t(std::lround((w.y - Bildursprungy) / Zoomfaktor))};
  }
  static Weltpunkt weltvon(Pixel p) { return {p.x * Zoomfaktor + Bildursprungx, p.y * Zoomfaktor + Bildursprungy}; }

  void druecken(Pixel p) {
    f.ZeichenflaecheMouseMove(0, p.x, p.y);
    f.ZeichenflaecheMouseDown(app::Maustaste::mbLeft, app::ssLeft, p.x, p.y);
  }
  void ziehen(Pixel p) { f.ZeichenflaecheMouseMove(app::ssLeft, p.x, p.y); }
  void loslassen(Pixel p) { f.ZeichenflaecheMouseUp(app::Maustaste::mbLeft, 0, p.x, p.y); }
  void klick(Pixel p) {
    druecken(p);
    loslassen(p);
  }

  std::mt19937_64 zufall{72};
  test::Globalsicherung stand_;  // the pointer, snap and run state set here and by the tools
  test::Ansichtshalter sicht;
  int32_t breite_ = 0, hoehe_ = 0;
  app::Mausdienste maus_;
  uint32_t uhr_ = 1000;
};

TEST_P(Griffweltpunkte, DraggingOneHandleLeavesTheOtherPointsBitForBit) {
  const test::Testansicht& a = GetParam();
  for (const Griffall& fall : Griffaelle) {
    SCOPED_TRACE(fall.name);
    for (int lauf = 0; lauf < 4; ++lauf) {
      SCOPED_TRACE(lauf);
      test::leerezeichnungimschritt1();
      sicht.setzen(a);
      std::vector<Weltpunkt> p = zufallspunkte(fall.art == Art::linie ? 2 : 9);
      const int32_t i = anlegen(fall.art, p);

      // The pointer picks the object by a point on its first edge.
      Funktionscode = 100;
      f.startparameter();
      const Weltpunkt mitte{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
      klick(pixelvon(mitte));
      ASSERT_EQ(Einzelobjektaktiv, 1) << "the click shows the object's handles";
      ASSERT_EQ(aktuellesObjekt, i);

      // Zoomed in and out again between picking and dragging: the handles
      // follow the view, the points stay where they are.
      if (lauf % 2 == 1) {
        app::ansichtvergroessern(f.zoom);
        app::ansichtverkleinern(f.zoom);
        ASSERT_NEAR(Zoomfaktor, a.zoom, a.zoom * 1e-6);
        // the origin back where the case has it (the zoom keeps it on the plane)
        Bildursprungx = a.ursprungx;
        Bildursprungy = a.ursprungy;
      }

      const int k = fall.gezogen;
      const Pixel von = pixelvon(p[size_t(k)]);
      const Pixel nach{von.x + fall.dx, von.y + fall.dy};
      druecken(von);
      ASSERT_EQ(Funktionscode, 606) << "the press takes the handle";
      ziehen({von.x + fall.dx / 2, von.y + fall.dy / 2});
      ziehen(nach);
      loslassen(nach);
      ASSERT_EQ(Funktionscode, 100);

      const std::vector<Weltpunkt> q = punktevon(i);
      ASSERT_EQ(q.size(), p.size());
      for (size_t j = 0; j < p.size(); ++j) {
        const bool gezogen = int(j) == k;
        const Weltpunkt soll = gezogen ? weltvon(nach) : p[j];
        EXPECT_EQ(q[j].x, soll.x) << "point " << j << (gezogen ? " (dragged)" : "");
        EXPECT_EQ(q[j].y, soll.y) << "point " << j << (gezogen ? " (dragged)" : "");
      }
      Funktionscode = 0;
      Einzelobjektaktiv = Markierungaktiv = 0;
    }
  }
}

// The dimension of a picked line measures the line's own end points: the
// tool has them in world units and hands them on as they are.
TEST_P(Griffweltpunkte, ADimensionOfALineTakesItsEndPointsBitForBit) {
  const test::Testansicht& a = GetParam();
  for (int lauf = 0; lauf < 12; ++lauf) {
    SCOPED_TRACE(lauf);
    test::leerezeichnungimschritt1();
    sicht.setzen(a);
    std::vector<Weltpunkt> p = zufallspunkte(2);
    p[1].y = p[0].y + (p[1].y - p[0].y) / 8;  // flat enough for a dimension above it
    const int32_t l = anlegen(Art::linie, p);
    const int32_t vorher = core::Objektanzahl;
    Funktionscode = Messfunktionscode = 307;
    f.startparameter();
    const Weltpunkt mitte{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
    const Pixel m = pixelvon(mitte);
    klick(m);
    klick({m.x + 10, m.y - 60});
    klick({m.x + 50, m.y - 50});
    ASSERT_EQ(core::Objektanzahl, vorher + 1) << "one dimension of line " << l;
    ASSERT_EQ(core::holeobjektart(core::Objektanzahl), core::artBemassung);
    double x1, y1, x2, y2, x3, y3, x4, y4;
    uint8_t art = 0;
    core::holebemassung(core::Objektanzahl, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, art);
    const bool vorwaerts = x1 == p[0].x;
    const Weltpunkt erster = vorwaerts ? p[0] : p[1], zweiter = vorwaerts ? p[1] : p[0];
    EXPECT_EQ(x1, erster.x);
    EXPECT_EQ(y1, erster.y);
    EXPECT_EQ(x2, zweiter.x);
    EXPECT_EQ(y2, zweiter.y);
    Funktionscode = 0;
  }
}

// Closing the drawing takes its last entered point along: the snap offers
// that point as a fixed point of the view, and in the empty drawing that
// follows there is nothing at its place to catch the cursor.
TEST_P(Griffweltpunkte, ClosingTheDrawingLeavesNoEnteredPointToSnapTo) {
  stand_.sichern(Fangendpunkte, Fangmittelpunkte, Fangquadrantenpunkte, Fangschnittlinielinie, Fangschnittliniekreis,
                 Fangschnittkreiskreis, Fangschnittliniepolygon, Fangschnittpolygonpolygon, Fangkanten, Fangradius,
                 Fangpunktgefunden, Fangabstand, Fangradiuswelt, Geaendert, Autosaveloeschen, Autosaveaktiv,
                 Autosaveintervall, Autosavestart, Bezugspunktx, Bezugspunkty, Bezugspunktvorgabex,
                 Bezugspunktvorgabey, Blattx, Blatty, Blattanzahl, aktuellesBlatt, Rasterwinkel, Planteilfolie,
                 Planteileinheit);
  const test::Testansicht& a = GetParam();
  test::leerezeichnungimschritt1();
  sicht.setzen(a);
  std::vector<Weltpunkt> p = zufallspunkte(2);
  p[1].y = p[0].y + (p[1].y - p[0].y) / 8;
  anlegen(Art::linie, p);
  // a dimension of the line: its clicks enter points
  Funktionscode = Messfunktionscode = 307;
  f.startparameter();
  const Pixel m = pixelvon({(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2});
  klick(m);
  klick({m.x + 10, m.y - 60});
  klick({m.x + 50, m.y - 50});
  // the point entered last, held as world coordinate / zoom
  const Weltpunkt zuletzt{Eingabepunktx * Zoomfaktor, Eingabepunkty * Zoomfaktor};

  // end points on, nothing else: the entered point is the one thing there
  Fangenaktiv = 1;
  Fangendpunkte = 1;
  Fangmittelpunkte = Fangquadrantenpunkte = Fangschnittlinielinie = Fangschnittliniekreis = 0;
  Fangschnittkreiskreis = Fangschnittliniepolygon = Fangschnittpolygonpolygon = Fangkanten = 0;
  Fangradius = 5;
  const auto suchen = [&](Pixel q) {
    double px = 0, py = 0;
    snap::fangpunktsuchen(q.x + 2, q.y - 1, px, py);
    return Fangpunktgefunden;
  };
  ASSERT_EQ(suchen(pixelvon(zuletzt)), 1) << "the entered point catches the cursor while its drawing is open";

  Geaendert = 0;
  Autosaveloeschen = 0;
  ausfuehren("PlanSchlieen1");
  ASSERT_EQ(core::Objektanzahl, 0);
  Funktionscode = Messfunktionscode = 307;
  f.startparameter();
  EXPECT_EQ(suchen(pixelvon(zuletzt)), 0) << "the closed drawing's entered point at " << zuletzt.x << "/"
                                          << zuletzt.y;
  Funktionscode = 0;
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Griffweltpunkte, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

}  // namespace
}  // namespace kv
