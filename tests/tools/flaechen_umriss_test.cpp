// The outlines of the area figures in drawing-area pixels.
#include "tools/flaechenumriss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/global.h"
#include "flaechen_umgebung.h"

namespace kv::tools {
namespace {

using namespace kv::global;

constexpr double Grad = 3.14159265358979323846 / 180;

double abstand(Pkt a, Pkt b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Direction angle of b seen from a, counterclockwise on the screen, 0..360.
double richtung(Pkt a, Pkt b) {
  double w = std::atan2(-(b.y - a.y), b.x - a.x) / Grad;
  return w < 0 ? w + 360 : w;
}

void punktgleich(Pkt ist, Pkt soll, double toleranz = 1e-6) {
  EXPECT_NEAR(ist.x, soll.x, toleranz);
  EXPECT_NEAR(ist.y, soll.y, toleranz);
}

TEST(Flaechenumriss, RegelmaessigeVieleckeNachDefinition) {
  test::Flaechenumgebung u;
  // "Außenkreis": n corners around P1, the first at P2, closed.
  Punktliste p = vieleckpunkte({50, 50}, {80, 50}, 0, 3);
  ASSERT_EQ(p.size(), 4u);
  punktgleich(p[0], {80, 50});
  punktgleich(p[3], p[0], 1e-4);
  for (const Pkt& q : p) EXPECT_NEAR(abstand(q, {50, 50}), 30, 1e-9);

  // "Innenkreis": P2 is the middle of a side.
  p = vieleckpunkte({0, 0}, {0, -40}, 1, 6);
  ASSERT_EQ(p.size(), 7u);
  punktgleich({(p[5].x + p[0].x) / 2, (p[5].y + p[0].y) / 2}, {0, -40}, 1e-4);

  // "Höhe", n even: P1 and P2 are opposite corners, the centre between them.
  p = vieleckpunkte({0, 0}, {100, 0}, 2, 4);
  ASSERT_EQ(p.size(), 5u);
  punktgleich(p[0], {100, 0}, 1e-9);
  punktgleich(p[2], {0, 0}, 1e-4);
  for (const Pkt& q : p) EXPECT_NEAR(abstand(q, {50, 0}), 50, 1e-9);

  // "Höhe", n odd: P1 a corner, the centre on P1P2 at R = H / (1 + cos 36°).
  const double r = 100 / (1 + std::cos(36 * Grad));
  double radius = 0;
  p = vieleckpunkte({0, 0}, {100, 0}, 2, 5, &radius);
  EXPECT_NEAR(radius, r, 1e-9);
  ASSERT_EQ(p.size(), 6u);
  bool p1ecke = false;
  for (const Pkt& q : p) {
    EXPECT_NEAR(abstand(q, {r, 0}), r, 1e-9);
    p1ecke = p1ecke || abstand(q, {0, 0}) < 1e-4;
  }
  EXPECT_TRUE(p1ecke);
  // P2 is the middle of the side opposite P1 (corners 0 and 4 of the list)
  punktgleich({(p[0].x + p[4].x) / 2, (p[0].y + p[4].y) / 2}, {100, 0}, 1e-4);
}

TEST(Flaechenumriss, SternRingUndRingsegment) {
  test::Flaechenumgebung u;
  // Star with 5 prongs: 11 points alternating between the two radii.
  Punktliste p = sternpunkte({100, 100}, {150, 100}, {100, 80}, 5);
  ASSERT_EQ(p.size(), 11u);
  for (size_t k = 0; k < 10; ++k) EXPECT_NEAR(abstand(p[k], {100, 100}), k % 2 == 0 ? 50 : 20, 1e-9) << k;
  punktgleich(p[10], p[0], 0);
  // Equal radii: a regular decagon.
  p = sternpunkte({100, 100}, {150, 100}, {100, 50}, 5);
  for (size_t k = 0; k < 10; ++k) EXPECT_NEAR(abstand(p[k], p[k + 1]), 2 * 50 * std::sin(18 * Grad), 1e-4);

  // Ring: always 723 points; the second radius in whole pixels, the first exact.
  p = ringpunkte({100, 100}, {110.5, 100}, {100, 120.4});
  ASSERT_EQ(p.size(), 723u);
  punktgleich(p[0], {100, 110.5});
  punktgleich(p[361], {100, 120}, 1e-9);
  EXPECT_NEAR(abstand(p[180], {100, 100}), 10.5, 1e-9);
  EXPECT_NEAR(abstand(p[500], {100, 100}), 20, 1e-9);
  punktgleich(p[722], p[0], 0);

  // Ring segment from 90 to 180 degrees in whole steps: the outer arc with
  // its exact end once more, the inner arc back down to 91, the start, the
  // first point again.
  const Pkt c{200, 200};
  p = ringsegmentpunkte(c, {260, 200}, {200, 170.2}, {150, 200});
  ASSERT_EQ(p.size(), 92u + 91u + 1u);
  for (size_t k = 0; k <= 90; ++k) {
    EXPECT_NEAR(richtung(c, p[k]), 90 + double(k), 1e-4) << k;
    EXPECT_NEAR(abstand(c, p[k]), 60, 1e-9) << k;
  }
  punktgleich(p[91], p[90], 0);
  for (size_t k = 92; k < 182; ++k) {
    EXPECT_NEAR(richtung(c, p[k]), 180 - double(k - 92), 1e-4) << k;
    EXPECT_NEAR(abstand(c, p[k]), 30, 1e-9) << k;
  }
  EXPECT_NEAR(richtung(c, p[182]), 90, 1e-4);
  punktgleich(p[183], p[0], 0);
}

TEST(Flaechenumriss, KreissegmentUndKreisDurchDreiPunkte) {
  test::Flaechenumgebung u;
  // A half circle: chord (0,0)–(100,0), arc through (50,-50).
  Punktliste p = kreissegmentpunkte({0, 0}, {100, 0}, {50, -50});
  ASSERT_GE(p.size(), 180u);
  for (const Pkt& q : p) EXPECT_NEAR(abstand(q, {50, 0}), 50, 1e-6);
  punktgleich(p[p.size() - 2], {0, 0}, 1e-6);  // the arc ends at the other chord end
  // An arc of less than one degree: its two ends and the closing point.
  const Pkt m{0, 0};
  p = kreissegmentpunkte(punktaufkreis(m, 1000, 10), punktaufkreis(m, 1000, 10.8f), punktaufkreis(m, 1000, 10.4f));
  EXPECT_EQ(p.size(), 3u);

  // No circle through points on one line or through a point twice.
  Pkt mitte;
  double r = 0;
  EXPECT_FALSE(kreisdurchdrei({0, 0}, {10, 10}, {20, 20}, mitte, r));
  EXPECT_FALSE(kreisdurchdrei({0, 0}, {10, 5}, {0, 0}, mitte, r));
  EXPECT_FALSE(kreisdurchdrei({0, 0}, {10, 0}, {20, 0}, mitte, r));
  EXPECT_TRUE(kreissegmentpunkte({0, 0}, {10, 10}, {20, 20}).empty());
  ASSERT_TRUE(kreisdurchdrei({0, 0}, {10, 10}, {20, 0}, mitte, r));
  punktgleich(mitte, {10, 0});
  EXPECT_NEAR(r, 10, 1e-12);
}

TEST(Flaechenumriss, RechteckeParallelogrammUndKonus) {
  test::Flaechenumgebung u;
  // Rectangle by centre, unrotated.
  Punktliste p = rechteckmittepunkte({10, 10}, {14, 13});
  const Punktliste soll{{14, 13}, {14, 7}, {6, 7}, {6, 13}, {14, 13}};
  EXPECT_EQ(p, soll);
  EXPECT_EQ(rechteckpunkte({0, 0}, {20, 10}), (Punktliste{{0, 0}, {20, 0}, {20, 10}, {0, 10}, {0, 0}}));

  // Rotated coordinate system: the sides run along the rotated axes.
  Koordinatenwinkel = 30;
  for (const Punktliste& r : {rechteckpunkte({100, 100}, {160, 90}), rechteckmittepunkte({100, 100}, {160, 90})}) {
    ASSERT_EQ(r.size(), 5u);
    const Pkt x = achsex();
    const Pkt a{r[1].x - r[0].x, r[1].y - r[0].y}, b{r[2].x - r[1].x, r[2].y - r[1].y};
    EXPECT_NEAR(a.x * b.x + a.y * b.y, 0, 1e-9);  // right angle
    // the first side along the rotated x or y axis
    EXPECT_NEAR(std::min(std::fabs(a.x * x.y - a.y * x.x), std::fabs(a.x * x.x + a.y * x.y)), 0, 1e-9);
    punktgleich(r[2], {160, 90}, 1e-9);
  }
  // By centre: P1 is the centre of the rectangle.
  p = rechteckmittepunkte({100, 100}, {160, 90});
  punktgleich({(p[0].x + p[2].x) / 2, (p[0].y + p[2].y) / 2}, {100, 100}, 1e-9);
  Koordinatenwinkel = 0;

  // Axis snap of the second point: 44 degrees to the horizontal, 45 to the vertical.
  const Pkt p1{100, 100};
  const Pkt w44 = achsefangen(p1, punktaufkreis(p1, 50, 44));
  EXPECT_NEAR(w44.y, 100, 1e-9);
  EXPECT_NEAR(w44.x, 100 + 50 * std::cos(44 * Grad), 1e-9);
  const Pkt w45 = achsefangen(p1, punktaufkreis(p1, 50, 45));
  EXPECT_NEAR(w45.x, 100, 1e-9);
  // Rotated by -300 (= 60): the nearest of 60, 150, 240, 330.
  Koordinatenwinkel = -300;
  EXPECT_NEAR(richtung(p1, achsefangen(p1, punktaufkreis(p1, 50, 70))), 60, 1e-6);
  EXPECT_NEAR(richtung(p1, achsefangen(p1, punktaufkreis(p1, 50, 110))), 150, 1e-6);
  EXPECT_NEAR(richtung(p1, achsefangen(p1, punktaufkreis(p1, 50, 350))), 330, 1e-6);
  Koordinatenwinkel = 0;

  EXPECT_EQ(parallelogrammpunkte({0, 0}, {40, 0}, {50, 20}), (Punktliste{{0, 0}, {40, 0}, {50, 20}, {10, 20}, {0, 0}}));
  // The cone is symmetric about the perpendicular bisector of the base.
  Pkt p4;
  p = konuspunkte({0, 0}, {40, 0}, {30, 20}, &p4);
  punktgleich(p4, {10, 20}, 1e-9);
  p = konuspunkte({0, 0}, {0, 40}, {10, 30}, &p4);
  punktgleich(p4, {10, 10}, 1e-9);
}

struct Bogenfall {
  uint16_t code;
  float k;
  Pkt p1, p2, p3, p4;
  Pkt mitte;
  double rx, ry;
  float anfang, ende, drehung;
};

TEST(Flaechenumriss, BogenwerteDerKreiseEllipsenUndBoegen) {
  test::Flaechenumgebung u;
  const Bogenfall faelle[] = {
      {17, 0, {100, 100}, {130, 140}, {}, {}, {100, 100}, 50, 50, 0, 360, 0},
      {17, 20, {100, 100}, {130, 140}, {}, {}, {100, 100}, 50, 50, 0, 360, 20},
      {52, 20, {100, 100}, {140, 130}, {}, {}, {120, 115}, 25, 25, 0, 360, 0},
      {18, 0, {100, 100}, {140, 80}, {}, {}, {100, 100}, 40, 20, 0, 360, 0},
      {18, 90, {100, 100}, {140, 80}, {}, {}, {100, 100}, 20, 40, 0, 360, 90},
      {32, 0, {100, 100}, {140, 80}, {}, {}, {120, 90}, 20, 10, 0, 360, 0},
      // arcs: start direction from P3, end direction from P4
      {19, 0, {100, 100}, {110, 100}, {100, 50}, {50, 100}, {100, 100}, 10, 10, 90, 180, 0},
      {19, 0, {100, 100}, {110, 100}, {50, 100}, {100, 50}, {100, 100}, 10, 10, 180, 450, 0},
      {20, 0, {100, 100}, {110, 100}, {100, 50}, {50, 100}, {100, 100}, 10, 10, -180, 90, 0},
      {21, 0, {100, 100}, {120, 90}, {150, 100}, {100, 150}, {100, 100}, 20, 10, 0, 270, 0},
      {22, 0, {100, 100}, {120, 90}, {150, 100}, {100, 150}, {100, 100}, 20, 10, -90, 0, 0},
      {31, 0, {0, 0}, {10, -10}, {20, 0}, {}, {10, 0}, 10, 10, 0, 180, 0},
      {30, 0, {0, 0}, {10, 20}, {20, 0}, {}, {10, 7.5}, 12.5, 12.5, 0, 360, 0},
  };
  for (const Bogenfall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "code " << f.code << " K " << f.k);
    Koordinatenwinkel = f.k;
    Funktionscode = f.code;
    Bogenwerte b;
    ASSERT_TRUE(bogenwerteberechnen(f.code, f.p1, f.p2, f.p3, f.p4, 0, b));
    punktgleich(b.mitte, f.mitte, 1e-9);
    EXPECT_NEAR(b.rx, f.rx, 1e-9);
    EXPECT_NEAR(b.ry, f.ry, 1e-9);
    EXPECT_NEAR(b.anfang, f.anfang, 1e-3);
    EXPECT_NEAR(b.ende, f.ende, 1e-3);
    EXPECT_FLOAT_EQ(b.drehung, f.drehung);
  }
  Koordinatenwinkel = 0;
  // Nothing to make: a zero radius, an ellipse on one line, three points on one line.
  Bogenwerte b;
  Funktionscode = 18;
  EXPECT_FALSE(bogenwerteberechnen(18, {10, 10}, {40, 10}, {}, {}, 0, b));
  EXPECT_FALSE(bogenwerteberechnen(17, {10, 10}, {10, 10}, {}, {}, 0, b));
  EXPECT_FALSE(bogenwerteberechnen(30, {0, 0}, {10, 10}, {20, 20}, {}, 0, b));
  EXPECT_FALSE(bogenwerteberechnen(56, {0, 0}, {}, {}, {}, std::numeric_limits<double>::quiet_NaN(), b));
  EXPECT_FALSE(flaechegueltig({{0, 0}, {10, 0}, {20, 0}, {0, 0}}));
  EXPECT_FALSE(flaechegueltig({{0, 0}, {10, 0}, {std::numeric_limits<double>::quiet_NaN(), 5}, {0, 0}}));
  EXPECT_TRUE(flaechegueltig({{0, 0}, {10, 0}, {10, 5}, {0, 0}}));
}

}  // namespace
}  // namespace kv::tools
