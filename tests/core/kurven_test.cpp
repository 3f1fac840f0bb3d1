#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/auswahl.h"
#include "core/objektdaten.h"
#include "core/sichttransformation.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

class Kurven : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnung(2, 5, 3);
    Zeichenfarbe = 0;
    Funktionscode = 0;
    Dateizugriff = 0;
    Punktanzahl = 0;
  }
  void TearDown() override {
    kv::core::zeichnungleeren();
    Funktionscode = 0;
    Dateizugriff = 0;
  }

  // The point list in pixels of the view, as the adders take it.
  static void punkte(std::initializer_list<std::pair<double, double>> liste) {
    Punktanzahl = 0;
    for (auto [x, y] : liste) {
      ++Punktanzahl;
      Punktx[Punktanzahl] = x;
      Punkty[Punktanzahl] = y;
    }
  }
  // The same from world points, through the view.
  static void weltpunkte(std::initializer_list<std::pair<double, double>> liste) {
    Punktanzahl = 0;
    for (auto [x, y] : liste) {
      ++Punktanzahl;
      Punktx[Punktanzahl] = pixelx(x);
      Punkty[Punktanzahl] = pixely(y);
    }
  }
};

TEST_F(Kurven, ArcAngleNormalisation) {
  struct Fall {
    float s, e, s2, e2;
  };
  const Fall faelle[] = {
      {30, 30, 0, 360},   {350, 10, 350, 370}, {400, 500, 40, 140},
      {10, 800, 10, 80},  {-30, 40, -30, 40},  {0, 360, 0, 360},
      {720, 720, 0, 360}, {370, 20, 10, 20},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.s << " .. " << f.e);
    bogenanlegen(1, 0, 10, 10, 5, 5, f.s, f.e, 0, 0);
    double mx, my, rx, ry;
    float s, e, d;
    holebogen(Objektanzahl, mx, my, rx, ry, s, e, d);
    EXPECT_FLOAT_EQ(s, f.s2);
    EXPECT_FLOAT_EQ(e, f.e2);
    // setzebogen normalises the same way; setzebogenwinkel does not
    setzebogen(Objektanzahl, 1, 2, -3, 4, f.s, f.e, 15);
    holebogen(Objektanzahl, mx, my, rx, ry, s, e, d);
    EXPECT_FLOAT_EQ(s, f.s2);
    EXPECT_FLOAT_EQ(e, f.e2);
    EXPECT_EQ(rx, 3.0);
    EXPECT_FLOAT_EQ(d, 15);
    setzebogenwinkel(Objektanzahl, f.s, f.e, 20);
    holebogen(Objektanzahl, mx, my, rx, ry, s, e, d);
    EXPECT_FLOAT_EQ(s, f.s);
    EXPECT_FLOAT_EQ(e, f.e);
    EXPECT_FLOAT_EQ(holebogendrehung(Objektanzahl), 20);
  }
}

// A whole turn from any start, its end a float step off start + 360 (as
// turns, scales and mirrors of a circle leave it), stays a whole turn through
// the adders and setzebogen: end − start is 360 exactly afterwards, the start
// moves by less than a float step. An arc just short of or beyond a turn by
// more than the rounding of its angles keeps its own sweep.
TEST_F(Kurven, WholeTurnStaysWhole) {
  auto schritt = [](float w) { return double(std::nextafter(std::fabs(w), INFINITY)) - std::fabs(w); };
  struct Fall {
    float s, e;
    bool ganz;
    float s2;  // the start after normalising, up to a float step of the end
  };
  const Fall faelle[] = {
      {331.162323f, 691.162354f, true, 331.162323f},  // the end one step beyond start + 360
      {208.837677f, 568.837646f, true, 208.837677f},  // one step short of it
      {28.837646f, 388.837677f, true, 28.837646f},
      {511.162323f, 871.162292f, true, 151.162323f},  // both a turn further
      {-200.5f, 159.500015f, true, -200.5f},          // a negative start stays
      {-20.3f, 339.700012f, true, -20.3f},
      {10, 730.000061f, true, 10},                    // two turns and a step
      {0, 360, true, 0},
      {331.162323f, 331.2f, false, 331.162323f},      // a short arc stays short
      {331.162323f, 691.2f, false, 331.162323f},      // a turn and a bit: the bit
      {331.162323f, 691.0f, false, 331.162323f},      // just short of a turn
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << std::setprecision(9) << f.s << " .. " << f.e);
    for (int weg = 0; weg < 3; ++weg) {
      if (weg == 0) bogenanlegen(1, 0, 10, 10, 5, 3, f.s, f.e, 30, 0);
      if (weg == 1) bogenanlegenerweitert(1, 0, 10, 10, 5, 3, f.s, f.e, 30, 0, 0, 0, 0, "", 0, 0, 0);
      if (weg == 2) setzebogen(Objektanzahl, 1, 2, 3, 4, f.s, f.e, 30);
      double mx, my, rx, ry;
      float s, e, d;
      holebogen(Objektanzahl, mx, my, rx, ry, s, e, d);
      EXPECT_LE(std::fabs(double(s) - f.s2), schritt(e)) << weg;
      const double bogen = double(e) - double(s);
      if (f.ganz) {
        EXPECT_EQ(bogen, 360.0) << weg;
        EXPECT_TRUE(ganzeumdrehung(s, e)) << weg;
      } else {
        EXPECT_NEAR(bogen, double(f.e) - double(f.s) - (f.e - f.s > 360 ? 360 : 0), 1e-3) << weg;
        EXPECT_FALSE(ganzeumdrehung(s, e)) << weg;
      }
    }
  }
  // a whole turn held exactly is its own: held again, nothing moves
  float s = 331.162323f, e = 691.162354f;
  umdrehunghalten(s, e);
  const float s1 = s, e1 = e;
  umdrehunghalten(s, e);
  EXPECT_EQ(s, s1);
  EXPECT_EQ(e, e1);
  EXPECT_EQ(double(e) - double(s), 360.0);
}

TEST_F(Kurven, ArcAdderConvertsAndTakesCurrentSettings) {
  Zoomfaktor = 2;
  Bildursprungx = 100;
  Bildursprungy = -50;
  Zeichenlinienstil = -2;  // a filled arc keeps its style
  bogenanlegen(7, 9, 10, 20, -3, 4, 0, 90, 30, 1);
  ASSERT_EQ(Objektanzahl, 1);
  EXPECT_EQ(Objektart[1], artBogen);
  EXPECT_EQ(Objektindex[1], 1);
  const tbogendaten& b = bogensatz(1);
  EXPECT_EQ(b.mx, 120.0);
  EXPECT_EQ(b.my, -10.0);
  EXPECT_EQ(b.rx, 6.0);  // radii only scaled, as absolute values
  EXPECT_EQ(b.ry, 8.0);
  EXPECT_EQ(b.linienart, -2);
  EXPECT_EQ(Zeichenlinienstil, -2);
  EXPECT_EQ(b.stift, 3);
  EXPECT_EQ(b.farbe, 7);
  EXPECT_EQ(b.farbe2, 9);
  EXPECT_EQ(b.zweifarbig, 1);
  EXPECT_EQ(b.folie, 5);
  EXPECT_EQ(b.planteil, 2);
  EXPECT_TRUE(b.schraffur.empty());
}

TEST_F(Kurven, ArcWithZeroRadiusAddsNothing) {
  bogenanlegen(1, 0, 0, 0, 0, 5, 0, 360, 0, 0);
  bogenanlegen(1, 0, 0, 0, 5, 0, 0, 360, 0, 0);
  bogenanlegenerweitert(1, 0, 0, 0, 0, 0, 0, 360, 0, 0, 3, 50, 10, "Beton", 0, 0, 0);
  EXPECT_EQ(Objektanzahl, 0);
}

TEST_F(Kurven, ExtendedArcTakesTextureOnlyWhenGiven) {
  bogenanlegenerweitert(1, 1, 0, 0, 5, 5, 0, 360, 0, 77, 4, 50, 12, "Ziegel", 45, 128, 0);
  const tbogendaten& a = bogensatz(1);
  EXPECT_EQ(a.mitrand, 1);
  EXPECT_EQ(a.farbe2, 77);
  EXPECT_EQ(a.textur, 4);
  EXPECT_EQ(a.texturskalierung, 50);
  EXPECT_EQ(a.texturdrehung, 12);
  EXPECT_EQ(a.schraffur, "Ziegel");
  EXPECT_FLOAT_EQ(a.schraffurdrehung, 45);
  EXPECT_EQ(a.transparenz, 128);
  bogenanlegenerweitert(1, 0, 0, 0, 5, 5, 0, 360, 0, 0, -1, 0, 7, "", 0, 0, 0);
  const tbogendaten& b = bogensatz(2);
  EXPECT_EQ(b.textur, 0);
  EXPECT_EQ(b.texturskalierung, 0);
  EXPECT_EQ(b.texturdrehung, 7);
}

TEST_F(Kurven, ArcSlotSearchStartsAtThePreviousArc) {
  for (int k = 0; k < 3; ++k) bogenanlegen(1, 0, 0, 0, 5, 5, 0, 360, 0, 0);
  // free slot 1; an arc added after two arcs searches from the slot of the one before the last
  delete Bogenliste.entnehmen(Objektindex[1]);
  Objektart[1] = artGruppenende;
  Objektindex[1] = 0;
  bogenanlegen(1, 0, 0, 0, 5, 5, 0, 360, 0, 0);
  EXPECT_EQ(Objektindex[4], 4);
  leerenbogenanlegen();  // searches from the slot of entry 3
  EXPECT_EQ(Objektart[5], artBogen);
  EXPECT_EQ(Objektindex[5], 5);
  EXPECT_EQ(bogensatz(5).rx, 0.0);
}

TEST_F(Kurven, FilledPolygonIsClosedOutlineStaysOpen) {
  struct Fall {
    int16_t stil;
    bool geschlossen;
    uint16_t anzahl;
  };
  const Fall faelle[] = {{-1, false, 5}, {0, false, 5}, {1, false, 4}, {-1, true, 4}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.stil);
    Zeichenlinienstil = f.stil;
    if (f.geschlossen)
      weltpunkte({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
    else
      weltpunkte({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    polygonanlegen(5, 0);
    EXPECT_EQ(Punktanzahl, 0);
    const Tpolygondaten& p = polygonsatz(Objektanzahl);
    EXPECT_EQ(Objektart[Objektanzahl], artPolygon);
    ASSERT_EQ(p.anzahl, f.anzahl);
    EXPECT_EQ(p.punktex.size(), size_t(f.anzahl) + 1);
    EXPECT_EQ(p.punktex[f.anzahl - 1], 0.0);
    EXPECT_EQ(p.punktey[f.anzahl - 1], f.geschlossen || f.anzahl == 5 ? 0.0 : 10.0);
    EXPECT_EQ(p.linienart, f.stil);  // not raised
    EXPECT_EQ(Zeichenlinienstil, f.stil);
  }
}

TEST_F(Kurven, PolygonIdentification) {
  struct Fall {
    uint8_t datei;
    uint16_t werkzeug;
    bool spline;
    int32_t kennwert;
    uint8_t kennbyte;
  };
  Objektkennwert = 4711;
  Objektkennbyte = 3;
  const Fall faelle[] = {
      {0, 0, false, 0, 0},         {1, 0, false, 4711, 3},     {0, 701, false, 4711, 3},
      {0, 702, false, 4711, 3},    {0, 701, true, 0, 0},       {1, 0, true, 4711, 3},
      {0, 40, false, 555999, 0},   {0, 41, true, 555999, 0},   {0, 42, false, 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << int(f.datei) << " " << f.werkzeug << " " << f.spline);
    Dateizugriff = f.datei;
    Funktionscode = f.werkzeug;
    punkte({{0, 0}, {1, 1}, {2, 0}});
    if (f.spline)
      splineanlegen(1, 0);
    else
      polygonanlegen(1, 0);
    const Tpolygondaten& p = polygonsatz(Objektanzahl);
    EXPECT_EQ(p.kennwert, f.kennwert);
    EXPECT_EQ(p.kennbyte, f.kennbyte);
  }
}

TEST_F(Kurven, SplineDropsDoubledEndPoint) {
  weltpunkte({{0, 0}, {5, 5}, {10, 0}, {10, 0}});
  splineanlegen(1, 0);
  EXPECT_EQ(Objektart[1], artSpline);
  EXPECT_EQ(polygonsatz(1).anzahl, 3);
  EXPECT_EQ(polygonsatz(1).splinedefinition, 0);

  Zoomfaktor = 2;
  Bildursprungx = Bildursprungy = 0;
  punkte({{0, 0}, {5, 5}, {10, 0}});
  splineanlegenerweitert(1, 1, 1, 99, -1, 0, 5, "Sand", 30, 10, 1);
  const Tpolygondaten& e = polygonsatz(2);
  EXPECT_EQ(e.anzahl, 3);
  EXPECT_EQ(e.punktex[2], 20.0);  // converted at zoom 2, origin 0
  EXPECT_EQ(e.splinedefinition, 1);
  EXPECT_EQ(e.farbe2, 99);
  EXPECT_EQ(e.textur, 0);
  EXPECT_EQ(e.texturdrehung, 5);
  EXPECT_EQ(e.transparenz, 10);
  EXPECT_EQ(e.zweifarbig, 1);

  punkte({{0, 0}, {5, 5}, {10, 0}, {10, 0}});
  splinekopieanlegen(1, 1, "Kies", 15, 1, 42, 0);
  const Tpolygondaten& k = polygonsatz(3);
  EXPECT_EQ(k.anzahl, 3);
  EXPECT_EQ(k.punktex[2], 10.0);  // world coordinates as given
  EXPECT_EQ(k.schraffur, "Kies");
  EXPECT_EQ(k.farbe2, 42);
  EXPECT_EQ(k.transparenz, 0);
}

TEST_F(Kurven, PointGettersAndSetter) {
  weltpunkte({{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {13, 14}, {15, 16}, {17, 18}, {19, 20}});
  polygonanlegen(33, 0);
  polygonmarkersetzen(1, 22, 4);
  polygonsatz(1).kennwert = 12;
  polygonsatz(1).kennbyte = 1;
  Punktx.fill(0);
  EXPECT_EQ(holepolygonpunkte(1), 10);
  EXPECT_EQ(Punktx[10], 19.0);
  EXPECT_EQ(Punkty[1], 2.0);
  EXPECT_EQ(Objektattribut1, 22);
  EXPECT_EQ(Objektattribut2, 4);
  EXPECT_EQ(Objektkennwert, 12);
  EXPECT_EQ(Objektkennbyte, 1);
  Objektfarbe = 0;
  EXPECT_EQ(holepunkteundfarbe(1), 10);
  EXPECT_EQ(Objektfarbe, 33);
  Objektfarbe = 0;
  EXPECT_EQ(holepolygonpunkte2(1), 10);
  EXPECT_EQ(Punktx2[3], 5.0);
  EXPECT_EQ(Objektfarbe, 33);

  Punktx[1] = 100;
  Punktx[3] = 300;
  setzepolygonpunkte(1, 3);
  EXPECT_EQ(polygonsatz(1).anzahl, 3);
  EXPECT_EQ(polygonsatz(1).punktex.size(), 4u);
  EXPECT_EQ(polygonsatz(1).punktex[2], 300.0);
  EXPECT_EQ(holezweitepunktanzahl(1), 0);

  // an entry whose record is gone reads no points and takes none
  delete Polygonliste.entnehmen(Objektindex[1]);
  EXPECT_EQ(holepolygonpunkte(1), 0);
  setzepolygonpunkte(1, 2);
  EXPECT_EQ(holezweitepunktanzahl(1), 0);
}

TEST_F(Kurven, FullPointListFitsTheBufferWhenClosed) {
  // a full buffer is cut to the longest list, so that the closed polygon can be read back
  Punktanzahl = 40000;  // more than the buffer holds
  for (int32_t k = 1; k <= Punktpuffergroesse; ++k) {
    Punktx[k] = pixelx(k);
    Punkty[k] = pixely(k % 2);
  }
  Zeichenlinienstil = -1;
  polygonanlegen(1, 0);
  EXPECT_EQ(polygonsatz(1).anzahl, Punktpuffergroesse);
  EXPECT_EQ(holepolygonpunkte(1), Punktpuffergroesse);
  EXPECT_EQ(Punktx[Punktpuffergroesse], 1.0);  // the closing point
}

TEST_F(Kurven, SplineDefinitionOnlyForSplines) {
  punkte({{0, 0}, {1, 1}});
  splineanlegen(1, 0);
  punkte({{0, 0}, {1, 1}});
  polygonanlegen(1, 0);
  setzesplinedefinition(1, 1);
  setzesplinedefinition(2, 1);
  EXPECT_EQ(holesplinedefinition(1), 1);
  EXPECT_EQ(holesplinedefinition(2), 0);
  EXPECT_EQ(polygonsatz(2).splinedefinition, 0);
}

TEST_F(Kurven, BezierAdderAndControlPoints) {
  Bildursprungx = 10;
  Bildursprungy = 20;
  Zeichenlinienstil = 4;
  bezieranlegen(5, 6, 1, 2, 3, 4, 5, 6, 7, 8, 1);
  EXPECT_EQ(Objektart[1], artBezier);
  const Tbezierdaten& b = beziersatz(1);
  const double zoom = kv::test::Standardansicht().zoom;
  EXPECT_EQ(b.x1, 10 + 1 * zoom);
  EXPECT_EQ(b.y4, 20 + 8 * zoom);
  EXPECT_EQ(b.linienart, 4);
  EXPECT_EQ(b.farbe2, 6);
  EXPECT_EQ(b.planteil, 2);
  setzebezier(1, 1, 2, 3, 4, 5, 6, 7, 8);
  double p[8];
  holebezier(1, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(p[k], k + 1.0);
}

TEST_F(Kurven, PointInPolygon) {
  punkte({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  struct Fall {
    double x, y;
    bool innen;
  };
  const Fall faelle[] = {
      {5, 5, true},      {15, 5, false},     {-1, 5, false},  {5, 10.5, false},
      {10.05, 9.95, true},  // within 0.1 of a vertex
      {10.05, 5, false},    // beside an edge, not near a vertex
      {0, 5, true},         // on the left edge: only the right edge lies beyond it
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.x << ", " << f.y);
    EXPECT_EQ(punktinpolygonwelt(4, f.x, f.y), f.innen);
  }
  EXPECT_FALSE(punktinpolygonwelt(0, 5, 5));
  EXPECT_FALSE(punktinpolygonwelt(-3, 5, 5));
  // a concave outline (U shape): the notch is outside
  punkte({{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}});
  EXPECT_FALSE(punktinpolygonwelt(8, 15, 20));
  EXPECT_TRUE(punktinpolygonwelt(8, 5, 20));
  EXPECT_TRUE(punktinpolygonwelt(8, 25, 20));
}

TEST_F(Kurven, LineGetterReadsPolygonSegment) {
  weltpunkte({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  polygonanlegen(1, 0);
  Objektattribut1 = 99;
  kv::core::Polygonsegment = 3;
  double x1, y1, x2, y2;
  holelinie(1, x1, y1, x2, y2);
  EXPECT_EQ(x1, 10.0);
  EXPECT_EQ(y1, 10.0);
  EXPECT_EQ(x2, 0.0);
  EXPECT_EQ(y2, 10.0);
  EXPECT_EQ(Objektattribut1, 99);  // untouched
  kv::core::Polygonsegment = 4;  // no point 5: nothing
  holelinie(1, x1, y1, x2, y2);
  EXPECT_EQ(x1, 0.0);
  EXPECT_EQ(x2, 0.0);
  setzemarker(1, 21, 2);
  EXPECT_EQ(polygonsatz(1).attribut1, 21);
  EXPECT_EQ(polygonsatz(1).attribut2, 2);
}

}  // namespace
