#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/dwgimport.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// Every test starts with the tool state and the view the routines read.
class GeometrieTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Funktionscode = 0;
    Deltax = 0;
    Deltay = 0;
    Koordinatenwinkel = 0;
    Bezugspunktx = 0;
    Bezugspunkty = 0;
    Zoomfaktor = 1;
    Bildursprungx = 0;
    Bildursprungy = 0;
    Tastaturklick = 0;
    Gummibandaktiv = 0;
    Makrozeichenblock = 0;
    CheckBox30.Checked = false;
  }
  void TearDown() override {
    gummibandellipse = nullptr;
    gummibandbogen = nullptr;
    gummibandpolylinie = nullptr;
    Funktionscode = 0;
    Koordinatenwinkel = 0;
    Deltax = 0;
    Deltay = 0;
    CheckBox30.Checked = false;
  }
  static float winkel(double x1, double y1, double x2, double y2) {
    float w = -1;
    winkelberechnen(x1, y1, x2, y2, w);
    return w;
  }
};

// Empties the store (records disposed first) with view 1:1 at the origin.
void leererSpeicher() {
  for (int32_t s = 1; s <= Linienliste.kapazitaet(); ++s) delete Linienliste.entnehmen(s);
  for (int32_t s = 1; s <= Bogenliste.kapazitaet(); ++s) delete Bogenliste.entnehmen(s);
  objektspeicherzuruecksetzen();
  Zeichenlinienstil = 1;
  Zeichenstift = 1;
  aktuellesPlanteil = 1;
  aktuelleFolie = 1;
}

}  // namespace

TEST_F(GeometrieTest, DirectionAngles) {
  struct Fall {
    double x, y;
    float erwartet;
  };
  // y grows downwards: (0, -10) is straight up on the screen
  const Fall faelle[] = {
      {10, 0, 0},     {0, -10, 90},    {-10, 0, 180},  {0, 10, 270},   {10, -10, 45},
      {10, 10, 315},  {-10, -10, 135}, {-10, 10, 225}, {0, 0, 0},      {-1e-9, 0, 180},
  };
  for (const Fall& f : faelle) EXPECT_FLOAT_EQ(winkel(0, 0, f.x, f.y), f.erwartet) << f.x << ", " << f.y;
  EXPECT_NEAR(winkel(0, 0, 2, -1), 26.565051f, 1e-4);
  EXPECT_NEAR(winkel(0, 0, -2, 1), 206.565051f, 1e-4);
  // slightly below the x axis: 360 minus a tiny angle would round to 360
  const float w = winkel(0, 0, 1e9, 1e-3);
  EXPECT_GE(w, 0.0f);
  EXPECT_LT(w, 360.0f);
}

TEST_F(GeometrieTest, DirectionAngleOnTheEllipseOfTheEllipseTools) {
  Deltax = 20;
  Deltay = 10;
  for (uint16_t code : {6, 12, 21, 22}) {
    Funktionscode = code;
    EXPECT_FLOAT_EQ(winkel(0, 0, 10, -5), 45) << code;
  }
  // the trim tools scale only in the turned variant
  Funktionscode = 105;
  EXPECT_NEAR(winkel(0, 0, 10, -5), 26.565051f, 1e-4);
  float w = 0;
  winkelberechnengedreht(0, 0, 10, -5, w);
  EXPECT_FLOAT_EQ(w, 45);
  // a radius of 0 switches the scaling off
  Funktionscode = 6;
  Deltay = 0;
  EXPECT_NEAR(winkel(0, 0, 10, -5), 26.565051f, 1e-4);
}

TEST_F(GeometrieTest, TurnedDirectionAngle) {
  float w = -1;
  winkelberechnengedreht(3, 4, 13, 4, w);
  EXPECT_FLOAT_EQ(w, 0);  // no rotation: as winkelberechnen

  Koordinatenwinkel = 90;
  winkelberechnengedreht(0, 0, 10, 0, w);
  EXPECT_NEAR(w, 270, 1e-4);

  // turned about the user origin in pixel-scale units (100, 50) / 2
  Koordinatenwinkel = 30;
  Bezugspunktx = 100;
  Bezugspunkty = 50;
  Zoomfaktor = 2;
  winkelberechnengedreht(50, 25, 60, 25, w);
  EXPECT_NEAR(w, 330, 1e-4);
  winkelberechnengedreht(60, 25, 50, 25, w);
  EXPECT_NEAR(w, 150, 1e-4);
}

TEST_F(GeometrieTest, IntersectionOfTwoLines) {
  struct Fall {
    double a[4], b[4];
    double x, y;
  };
  const Fall faelle[] = {
      {{0, 0, 10, 10}, {0, 10, 10, 0}, 5, 5},
      // shared end points first, even for collinear or parallel lines
      {{0, 0, 5, 0}, {5, 0, 10, 0}, 5, 0},            // P2 = P3
      {{5, 5, 10, 0}, {0, 0, 5, 5}, 5, 5},            // P1 = P4
      {{0, 0, 10, 0}, {10, 0, 0, 0}, 10, 0},          // P2 = P3 before P1 = P4
      {{0, 0, 1, 1}, {1 + 5e-8, 1, 5, 0}, 1, 1},      // within the tolerance
      {{2, 2, 0, 0}, {2, 2, 0, 5}, 2, 2},             // P1 = P3
      // vertical against horizontal
      {{3, -5, 3, 5}, {-10, 2, 10, 2}, 3, 2},
      {{-10, 2, 10, 2}, {3, -5, 3, 5}, 3, 2},
      // one vertical line
      {{2, 0, 2, 1}, {0, 0, 4, 8}, 2, 4},
      {{0, 0, 4, 8}, {2, 0, 2, 1}, 2, 4},
      {{0, 1, 4, 3}, {0, 4, 4, 0}, 2, 2},
      // parallel and both vertical give (0, 0)
      {{0, 0, 10, 10}, {0, 5, 10, 15}, 0, 0},
      {{1, 0, 1, 10}, {2, 0, 2, 10}, 0, 0},
      // range: x down to -1e8, y only down to -1e7
      {{-1, 0, 1, 0}, {-2e7, -1, -2e7, 1}, -2e7, 0},
      {{0, -1, 0, 1}, {-1, -2e7, 1, -2e7}, 0, 0},
      {{0, 0, 1, 1}, {0, 2, 1, 2.5}, 4, 4},
      {{0, 0, 1, 0}, {-5e7, 1, -5e7 + 1, 2}, -50000001, 0},
      {{0, 0, 1, 1}, {0, -3e7, 1, -3e7 + 0.5}, 0, 0},  // at (-6e7, -6e7): y out of range
      {{0, 0, 1, 0}, {-2e8, 1, -2e8 + 1, 2}, 0, 0},    // x out of range
  };
  for (const Fall& f : faelle) {
    double x = 99, y = 99;
    schnittpunktberechnen(f.a[0], f.a[1], f.a[2], f.a[3], f.b[0], f.b[1], f.b[2], f.b[3], x, y);
    EXPECT_DOUBLE_EQ(x, f.x) << f.a[0] << " " << f.a[1] << " " << f.a[2] << " " << f.a[3];
    EXPECT_DOUBLE_EQ(y, f.y) << f.a[0] << " " << f.a[1] << " " << f.a[2] << " " << f.a[3];
  }
}

TEST_F(GeometrieTest, FootOfThePerpendicular) {
  struct Fall {
    double l[4], px, py, x, y;
  };
  const Fall faelle[] = {
      {{0, 0, 10, 10}, 10, 0, 5, 5},
      {{0, 0, 4, 2}, 0, 5, 2, 1},
      {{3, 0, 3, 10}, 7, 4, 3, 4},    // vertical
      {{0, 2, 10, 2}, 4, 9, 4, 2},    // horizontal
      {{1, 2, 1, 2}, 5, 6, 5, 2},     // two coincident points: (px, y1)
      {{0, 0, 10, 10}, 3, 3, 3, 3},   // point on the line
  };
  for (const Fall& f : faelle) {
    double x = 99, y = 99;
    lotfusspunkt(f.l[0], f.l[1], f.l[2], f.l[3], f.px, f.py, x, y);
    EXPECT_NEAR(x, f.x, 1e-12);
    EXPECT_NEAR(y, f.y, 1e-12);
  }
}

TEST_F(GeometrieTest, TangentPoints) {
  // circle about (0, 0) with radius 5 seen from (10, 0): the tangent points
  // are (2.5, +-4.33), at 30 degrees either side of the direction 180
  const double h = std::sqrt(18.75);
  struct Fall {
    double mx, my;  // reference point
    double x, y;
  };
  for (const Fall& f : {Fall{0, 10, 2.5, h}, Fall{0, -10, 2.5, -h}, Fall{2.5, -h, 2.5, -h}}) {
    Messpunktx = f.mx;
    Messpunkty = f.my;
    double x = 0, y = 0;
    tangentenpunktberechnen(0, 0, 5, 10, 0, x, y);
    EXPECT_NEAR(x, f.x, 1e-5);
    EXPECT_NEAR(y, f.y, 1e-5);
    EXPECT_NEAR(Punkt3x, 2.5, 1e-5);
    EXPECT_NEAR(Punkt3y, h, 1e-5);
    EXPECT_NEAR(Punkt4x, 2.5, 1e-5);
    EXPECT_NEAR(Punkt4y, -h, 1e-5);
    EXPECT_FLOAT_EQ(Winkel3, 180);
  }
}

TEST_F(GeometrieTest, NoTangentFromInsideOrOnTheCircle) {
  Punkt3x = 123;
  Winkel3 = 7;
  for (double px : {3.0, 5.0, 0.0}) {
    double x = -1, y = -2;
    tangentenpunktberechnen(0, 0, 5, px, 0, x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -2);
  }
  EXPECT_EQ(Punkt3x, 123);
  EXPECT_EQ(Winkel3, 7);
}

TEST_F(GeometrieTest, TangentPointsTouchTheCircleUnderADrawingRotation) {
  Koordinatenwinkel = 30;
  Messpunktx = 0;
  Messpunkty = 0;
  const double cx = 20, cy = 30, r = 5, px = 32, py = 21;
  double x = 0, y = 0;
  tangentenpunktberechnen(cx, cy, r, px, py, x, y);
  for (auto [tx, ty] : {std::pair{Punkt3x, Punkt3y}, std::pair{Punkt4x, Punkt4y}}) {
    EXPECT_NEAR(std::hypot(tx - cx, ty - cy), r, 1e-5);
    EXPECT_NEAR((tx - cx) * (tx - px) + (ty - cy) * (ty - py), 0, 1e-4);  // radius perpendicular to tangent
  }
  float gedreht;
  winkelberechnengedreht(px, py, cx, cy, gedreht);
  EXPECT_FLOAT_EQ(Winkel3, gedreht);
}

TEST_F(GeometrieTest, ArcAnglesThroughThreePoints) {
  Kreismittex = 0;
  Kreismittey = 0;
  struct Fall {
    double p[6];
    float w1, w2, w3;
  };
  const Fall faelle[] = {
      {{10, 0, 0, -10, -10, 0}, 0, 90, 180},    // in order
      {{0, -10, -10, 0, 10, 0}, 90, 180, 360},  // end below start
      {{0, 10, 10, 0, 0, -10}, 270, 360, 450},  // passes 0
      {{-10, 0, 0, -10, 10, 0}, 0, 90, 180},    // clockwise: start and end swapped
  };
  for (const Fall& f : faelle) {
    bogenwinkeldurchdreipunkte(f.p[0], f.p[1], f.p[2], f.p[3], f.p[4], f.p[5]);
    EXPECT_FLOAT_EQ(Winkel1, f.w1);
    EXPECT_FLOAT_EQ(Winkel2, f.w2);
    EXPECT_FLOAT_EQ(Winkel3, f.w3);
  }
}

TEST_F(GeometrieTest, CircleThroughThreePointsDrawsTheFullCircle) {
  std::vector<std::vector<int32_t>> ellipsen;
  gummibandellipse = [&](int32_t l, int32_t o, int32_t r, int32_t u) { ellipsen.push_back({l, o, r, u}); };
  for (uint16_t code : {15, 30, 814}) {
    ellipsen.clear();
    Funktionscode = code;
    kreisdurchdreipunkte(110, 100, 100, 90, 90, 100);
    EXPECT_DOUBLE_EQ(Kreismittex, 100);
    EXPECT_DOUBLE_EQ(Kreismittey, 100);
    EXPECT_DOUBLE_EQ(Abstand, 10);
    EXPECT_DOUBLE_EQ(Punkt4x, 105);  // midpoint of P1P2
    EXPECT_DOUBLE_EQ(Punkt4y, 95);
    EXPECT_EQ(Gummibandaktiv, 0);
    ASSERT_EQ(ellipsen.size(), 1u);
    EXPECT_EQ(ellipsen[0], (std::vector<int32_t>{90, 90, 110, 110}));
  }
  // the box is rounded, halves to even: radius 2.5 about (0, 0)
  ellipsen.clear();
  kreisdurchdreipunkte(2.5, 0, 0, -2.5, -2.5, 0);
  ASSERT_EQ(ellipsen.size(), 1u);
  EXPECT_EQ(ellipsen[0], (std::vector<int32_t>{-2, -2, 2, 2}));

  // a typed point computes without drawing
  Tastaturklick = 1;
  kreisdurchdreipunkte(110, 100, 100, 90, 90, 100);
  EXPECT_EQ(ellipsen.size(), 1u);
}

TEST_F(GeometrieTest, CircleThroughThreePointsDrawsTheArcRubberBand) {
  std::vector<std::vector<Pixelpunkt>> boegen, linien;
  gummibandbogen = [&](const std::vector<Pixelpunkt>& p) { boegen.push_back(p); };
  gummibandpolylinie = [&](const std::vector<Pixelpunkt>& p) { linien.push_back(p); };
  struct Fall {
    uint16_t code;
    std::vector<Pixelpunkt> linie;
  };
  const Fall faelle[] = {
      {13, {}},
      {31, {{110, 100}, {100, 100}, {90, 100}}},  // sector: the two radii
      {38, {{110, 100}, {90, 100}}},              // segment: the chord
  };
  for (const Fall& f : faelle) {
    boegen.clear();
    linien.clear();
    Gummibandaktiv = 0;
    Funktionscode = f.code;
    kreisdurchdreipunkte(110, 100, 100, 90, 90, 100);
    EXPECT_EQ(Gummibandaktiv, 1);
    EXPECT_FLOAT_EQ(Winkel1, 0);
    EXPECT_FLOAT_EQ(Winkel3, 180);
    ASSERT_EQ(boegen.size(), 1u);
    EXPECT_EQ(boegen[0].front(), (Pixelpunkt{110, 100}));
    EXPECT_EQ(boegen[0].back(), (Pixelpunkt{90, 100}));
    for (const Pixelpunkt& p : boegen[0]) {
      EXPECT_NEAR(std::hypot(p.x - 100.0, p.y - 100.0), 10, 0.75);
      EXPECT_LE(p.y, 100);  // the upper half, through (100, 90)
    }
    if (f.linie.empty())
      EXPECT_TRUE(linien.empty());
    else
      EXPECT_EQ(linien, std::vector<std::vector<Pixelpunkt>>{f.linie});
  }
  // equal angles: the end is raised to a full turn
  Funktionscode = 13;
  kreisdurchdreipunkte(110, 100, 100, 90, 110, 100);
  EXPECT_FLOAT_EQ(Winkel3 - Winkel1, 360);
}

TEST_F(GeometrieTest, CircleThroughThreePointsDegenerateCases) {
  int zeichnungen = 0;
  gummibandellipse = [&](int32_t, int32_t, int32_t, int32_t) { ++zeichnungen; };
  gummibandbogen = [&](const std::vector<Pixelpunkt>&) { ++zeichnungen; };
  Kreismittex = -7;
  Kreismittey = -7;
  for (uint16_t code : {15, 13}) {
    Funktionscode = code;
    kreisdurchdreipunkte(5, 0, 5, 10, 5, 20);   // one vertical line
    kreisdurchdreipunkte(0, 5, 10, 5, 20, 5);   // one horizontal line
  }
  EXPECT_EQ(zeichnungen, 0);
  EXPECT_EQ(Kreismittex, -7);
  EXPECT_EQ(Kreismittey, -7);

  // collinear on a slanted line: the equal slopes are nudged, a finite circle
  Funktionscode = 15;
  kreisdurchdreipunkte(0, 0, 1, 1, 2, 2);
  EXPECT_NEAR(Kreismittex, 20, 1e-9);
  EXPECT_NEAR(Kreismittey, -17, 1e-9);
}

TEST_F(GeometrieTest, CentreIsExactWhenAChordIsHorizontal) {
  struct Fall {
    double p[6];
    double mx, my;
  };
  const Fall faelle[] = {
      {{0, 0, 10, 0, 0, 10}, 5, 5},   // P1P2 horizontal
      {{0, 0, 0, 10, 10, 10}, 5, 5},  // P2P3 horizontal
      {{0, 0, 1, 0, 0, 1}, 0.5, 0.5},
      {{3, 7, 1, 7, 2.6, 6.2}, 2, 7},  // circle about (2, 7) with radius 1
  };
  Funktionscode = 15;
  for (const Fall& f : faelle) {
    kreisdurchdreipunkte(f.p[0], f.p[1], f.p[2], f.p[3], f.p[4], f.p[5]);
    const double r1 = std::hypot(f.p[0] - Kreismittex, f.p[1] - Kreismittey);
    const double r2 = std::hypot(f.p[2] - Kreismittex, f.p[3] - Kreismittey);
    const double r3 = std::hypot(f.p[4] - Kreismittex, f.p[5] - Kreismittey);
    EXPECT_NEAR(r1, r2, 1e-12);
    EXPECT_NEAR(r1, r3, 1e-12);
    EXPECT_NEAR(Kreismittex, f.mx, 1e-12);
    EXPECT_NEAR(Kreismittey, f.my, 1e-12);
  }
}

TEST_F(GeometrieTest, RubberBandArcPolyline) {
  // radius 10: a chord every 1080 / (20 pi) = 17.2 degrees
  const auto punkte = gummibandbogenpunkte(100, 100, 10, 0, 90);
  EXPECT_EQ(punkte.front(), (Pixelpunkt{110, 100}));
  EXPECT_EQ(punkte.back(), (Pixelpunkt{100, 90}));
  EXPECT_EQ(punkte.size(), 7u);  // start, 17.2 .. 68.8, end
  for (size_t k = 1; k + 1 < punkte.size(); ++k) EXPECT_FALSE(punkte[k] == punkte[k - 1]);

  // an arc of at most one degree is a single chord
  EXPECT_EQ(gummibandbogenpunkte(0, 0, 1000, 10, 11).size(), 2u);
  // halves round to even: 0.5 -> 0, 1.5 -> 2
  EXPECT_EQ(gummibandbogenpunkte(0.5, 1.5, 0, 0, 0.5).front(), (Pixelpunkt{0, 2}));
}

TEST_F(GeometrieTest, NewArcThroughThreePoints) {
  leererSpeicher();
  Zeichenfarbe = 0x00FF00;
  Zoomfaktor = 2;
  Bildursprungx = 10;
  Bildursprungy = 20;
  struct Fall {
    uint16_t code;
    double p[6];
    double radius;
    float start, ende;
  };
  const Fall faelle[] = {
      {13, {110, 100, 100, 90, 90, 100}, 10, 0, 180},
      {13, {100, 110, 110, 100, 100, 90}, 10, 270, 450},  // through 0
      {102, {110, 100, 100, 90, 90, 100}, 4, 0, 180},     // fillet: its own radius
  };
  Abrundungsradius = 4;
  for (const Fall& f : faelle) {
    Funktionscode = f.code;
    const int32_t vorher = Objektanzahl;
    bogendurchdreipunkteanlegen(f.p[0], f.p[1], f.p[2], f.p[3], f.p[4], f.p[5]);
    ASSERT_EQ(Objektanzahl, vorher + 1);
    ASSERT_EQ(Objektart[Objektanzahl], artBogen);
    const tbogendaten& b = bogensatz(Objektanzahl);
    EXPECT_NEAR(b.mx, 100, 1e-9);
    EXPECT_NEAR(b.my, 100, 1e-9);
    EXPECT_NEAR(b.rx, f.radius, 1e-9);
    EXPECT_NEAR(b.ry, f.radius, 1e-9);
    EXPECT_FLOAT_EQ(b.startwinkel, f.start);
    EXPECT_FLOAT_EQ(b.endwinkel, f.ende);
    EXPECT_EQ(b.drehung, 0);
    EXPECT_EQ(b.farbe, 0x00FF00);
    EXPECT_NEAR(Abstand, f.radius, 1e-9);
  }
  // collinear on an axis: nothing
  const int32_t vorher = Objektanzahl;
  bogendurchdreipunkteanlegen(0, 5, 10, 5, 20, 5);
  EXPECT_EQ(Objektanzahl, vorher);
  leererSpeicher();
}

TEST_F(GeometrieTest, NegativeFilletIsTheMirroredComplementaryArc) {
  leererSpeicher();
  Funktionscode = 102;
  Abrundungsradius = 10;
  CheckBox30.Checked = true;
  // quarter arc about (0, 0) from (10, 0) through 45 degrees to (0, -10)
  const double h = std::sqrt(50.0);
  bogendurchdreipunkteanlegen(10, 0, h, -h, 0, -10);
  ASSERT_EQ(Objektanzahl, 1);
  const tbogendaten& b = bogensatz(1);
  // the other 270 degrees, mirrored about the chord x - y = 10
  EXPECT_NEAR(b.mx, 10, 1e-9);
  EXPECT_NEAR(b.my, -10, 1e-9);
  EXPECT_NEAR(b.rx, 10, 1e-9);
  EXPECT_NEAR(b.startwinkel, 270, 1e-4);
  EXPECT_NEAR(b.endwinkel, 540, 1e-4);
  EXPECT_EQ(Markiert[1], 0);
  leererSpeicher();
}

TEST_F(GeometrieTest, ImportedArcPassesSweepAndViewportTests) {
  leererSpeicher();
  // The import's clip test: a rectangle, or everything with Cliprahmenignorieren.
  std::array<double, 4> importrahmen = {-1e6, -1e6, 1e6, 1e6};
  kv::core::importfensterpruefen = [&importrahmen](double x, double y) {
    const auto& r = importrahmen;
    return (r[0] <= x && x <= r[2] && r[1] <= y && y <= r[3]) || Cliprahmenignorieren != 0;
  };
  Cliprahmenignorieren = 0;
  const double h = std::sqrt(50.0);
  struct Fall {
    double p[6];
    bool angelegt;
  };
  const double s179 = std::sin(179 * M_PI / 180), c179 = std::cos(179 * M_PI / 180);
  const Fall faelle[] = {
      {{10, 0, h, -h, 0, -10}, true},                          // 90 degrees
      {{10, 0, 0, -10, 10 * c179, -10 * s179}, true},          // 179 degrees
      {{10, 0, 0, -10, -10, 0}, false},                        // exactly 180
      {{10, 0, 0, -10, -h, h}, false},                         // 225
      {{10, 0, h, h, 0, -10}, false},                          // 270 from (0, -10) to (10, 0)
  };
  for (const Fall& f : faelle) {
    const int32_t vorher = Objektanzahl;
    bogendurchdreipunktedwg(f.p[0], f.p[1], f.p[2], f.p[3], f.p[4], f.p[5]);
    EXPECT_EQ(Objektanzahl, vorher + (f.angelegt ? 1 : 0)) << f.p[4] << ", " << f.p[5];
  }

  // start (50, 40), end (45, 35) and middle (48.5, 36.5) in pixels of zoom 2 and origin (10, 20)
  Zoomfaktor = 2;
  Bildursprungx = 10;
  Bildursprungy = 20;
  struct Rahmen {
    std::array<double, 4> r;
    uint8_t ignorieren;
    bool angelegt;
  };
  for (const Rahmen& r : {Rahmen{{44.9, 34.9, 50.1, 40.1}, 0, true}, Rahmen{{44.9, 34.9, 49.9, 40.1}, 0, false},
                          Rahmen{{45.1, 34.9, 50.1, 40.1}, 0, false}, Rahmen{{44.9, 34.9, 50.1, 39.9}, 0, false},
                          Rahmen{{44.9, 35.1, 50.1, 40.1}, 0, false}, Rahmen{{44.9, 34.9, 49.9, 40.1}, 1, true}}) {
    importrahmen = r.r;
    Cliprahmenignorieren = r.ignorieren;
    const int32_t vorher = Objektanzahl;
    bogendurchdreipunktedwg(110, 100, 100 + h, 100 - h, 100, 90);
    EXPECT_EQ(Objektanzahl, vorher + (r.angelegt ? 1 : 0)) << r.r[0] << " " << r.r[2] << " " << r.r[3];
  }
  Cliprahmenignorieren = 0;
  kv::core::importfensterpruefen = nullptr;
  leererSpeicher();
}
