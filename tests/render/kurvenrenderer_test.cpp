/*
 * Draws curves on a 64 by 64 picture and checks both the coloured pixels and the polyline that the
 * calculation leaves behind. Data goes through global arrays counted from 1: a test fills Punktx
 * and Punkty, calls the renderer, then reads Polygonx and Polygony up to Polygonpunktanzahl. The
 * drawing modes are globals as well, so a test that draws twice calls SetUp in between for a white
 * picture and default modes, and copies whatever it still needs first. The segment count and the
 * point calculation are also called directly, without drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/bspline.h"
#include "core/global.h"
#include "core/kurven.h"
#include "platform/rastercanvas.h"
#include "render/kurvenrenderer.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "zeichenbild.h"
#include "testfarben.h"

using namespace kv::global;
using namespace kv::render;
using kv::core::Punktx;
using kv::core::Punkty;
using kv::platform::Color;
using kv::platform::Point;

namespace {

using kv::test::Weiss;
using kv::test::Schwarz;
using kv::test::Rot;
using kv::test::Blau;

using kv::test::abstand;
using kv::test::Pixelmenge;
struct Punkt {
  double x, y;
};

class Kurvenrenderer : public kv::test::Zeichenbild<kv::platform::RasterCanvas> {
 protected:
  // Also called by hand inside tests. Modes a test has changed are back at these defaults
  // afterwards and must be set again before the next curve.
  void SetUp() override {
    Zeichenbild::SetUp();
    Treffertestmodus = 0;
    Kurvensegmentmodus = 1;
    Kurvenvollaufloesung = 0;
    DWGexportaktiv = DWGexportmodus = Exportkurvenmodus = 0;
    Funktionscode = 0;
    // A value no computed curve leaves, so a test can tell "nothing computed" from a short
    // polyline.
    Polygonpunktanzahl = -1;
  }

  // Index 0 of the global arrays stays unused: p[0] goes to Punktx[1]. Entries behind the last
  // point keep their old values.
  void punkte(const std::vector<Punkt>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
      Punktx[i + 1] = p[i].x;
      Punkty[i + 1] = p[i].y;
    }
  }
  // Fixes the order at 3. A kurvenart of 1 sends the curve through the points, 0 takes them as
  // control points.
  void kurve(const std::vector<Punkt>& p, uint8_t kurvenart, int16_t stil = 1, int32_t farbe = 0) {
    punkte(p);
    kurvezeichnen(leinwand, int32_t(p.size()), 3, 1, stil, farbe, "", 0, 0, 0, kurvenart);
  }
  // The polyline left by the last call.
  std::vector<Punkt> polylinie() const {
    // Polygonpunktanzahl is one more than the number of points, hence the "<": a value of 6 gives
    // five points, and the -1 from SetUp gives an empty list.
    std::vector<Punkt> p;
    for (int32_t i = 1; i < Polygonpunktanzahl; ++i) p.push_back({Polygonx[size_t(i)], Polygony[size_t(i)]});
    return p;
  }
  bool unberuehrt() const { return farbig(Weiss).size() == 64u * 64u; }
};

// Measures to the vertices only, so it suits finely divided polylines; between two distant
// vertices it reports too much. An empty list gives 1e9, which fails every upper bound used here.
double abstand(const std::vector<Punkt>& linie, double x, double y) {
  double d = 1e9;
  for (const Punkt& p : linie) d = std::min(d, std::hypot(p.x - x, p.y - y));
  return d;
}
// Distance of (x, y) to the polyline's segments.
double streckenabstand(const std::vector<Punkt>& linie, double x, double y) {
  double d = 1e9;
  for (size_t i = 0; i + 1 < linie.size(); ++i) {
    const double ax = linie[i].x, ay = linie[i].y, dx = linie[i + 1].x - ax, dy = linie[i + 1].y - ay;
    const double l2 = dx * dx + dy * dy;
    // Position of the foot point along the segment, held to 0..1 so that the ends count beyond it.
    // For (0,0)-(10,0) and the point (13,4), 1.3 becomes 1 and the distance is 5. Two equal
    // vertices have length 0 and would divide by zero, so they take t = 0.
    const double t = l2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / l2, 0.0, 1.0) : 0.0;
    d = std::min(d, std::hypot(ax + t * dx - x, ay + t * dy - y));
  }
  return d;
}

TEST_F(Kurvenrenderer, BezierLaeuftDurchSeineEndpunkte) {
  bezierzeichnen(leinwand, 1, 8, 50, 20, 8, 44, 8, 56, 50, 1, Schwarz, "", 0, 0, 0);
  const auto linie = polylinie();
  ASSERT_GE(linie.size(), 8u);
  EXPECT_DOUBLE_EQ(linie.front().x, 8);
  EXPECT_DOUBLE_EQ(linie.front().y, 50);
  EXPECT_DOUBLE_EQ(linie.back().x, 56);
  EXPECT_DOUBLE_EQ(linie.back().y, 50);
  const Pixelmenge p = farbig(Schwarz);
  EXPECT_EQ(p.count({8, 50}), 1u);
  // A line does not paint its last pixel, so the end point itself may stay white and a neighbour
  // has to do.
  EXPECT_LE(abstand(p, 56, 50), 1.0);
  // inside the hull of the control points; as a quadratic B-spline of the
  // points it touches the middle of the two handles
  for (auto [x, y] : p) {
    EXPECT_GE(x, 8);
    EXPECT_LE(x, 56);
    EXPECT_GE(y, 8);
    EXPECT_LE(y, 50);
  }
  EXPECT_EQ(p.count({32, 8}), 1u);
  EXPECT_EQ(p.count({20, 8}), 0u);
}

TEST_F(Kurvenrenderer, GeradeBezierkurveIstDieGerade) {
  bezierzeichnen(leinwand, 1, 10, 10, 20, 20, 30, 30, 50, 50, 1, Schwarz, "", 0, 0, 0);
  const Pixelmenge p = farbig(Schwarz);
  // From x = 10 to 49 there are 40 columns, since the end pixel is left out; one may be missing
  // through rounding.
  ASSERT_GE(p.size(), 39u);
  for (auto [x, y] : p) EXPECT_LE(std::abs(x - y), 1) << x << "," << y;
  EXPECT_EQ(p.count({10, 10}), 1u);
  EXPECT_EQ(p.count({49, 49}), 1u);
}

TEST_F(Kurvenrenderer, DurchlaufeneSplineGehtDurchAllePunkte) {
  const std::vector<Punkt> gegeben = {{8, 32}, {24, 12}, {40, 52}, {56, 32}};
  // The control polygon is about 94 long, so this gives about 94 segments where mode 1 would give
  // about 11. Chords that coarse could pass an inner point by more than the 0.1 allowed below.
  Kurvenvollaufloesung = 1;  // a segment per pixel of the control polygon
  kurve(gegeben, 1);
  const auto linie = polylinie();
  const Pixelmenge p = farbig(Schwarz);
  for (const Punkt& g : gegeben) {
    EXPECT_LT(streckenabstand(linie, g.x, g.y), 0.1) << g.x << "," << g.y;
    EXPECT_LE(abstand(p, g.x, g.y), 1.5) << g.x << "," << g.y;
  }
  // by control points the curve only heads for the inner points
  SetUp();
  // SetUp has just switched full resolution off, and both curves must be divided equally finely to
  // be comparable.
  Kurvenvollaufloesung = 1;
  kurve(gegeben, 0);
  const auto bspline = polylinie();
  EXPECT_GT(streckenabstand(bspline, 24, 12), 4.0);
  EXPECT_GT(streckenabstand(bspline, 40, 52), 4.0);
  EXPECT_DOUBLE_EQ(bspline.front().x, 8);
  EXPECT_DOUBLE_EQ(bspline.back().x, 56);
}

TEST_F(Kurvenrenderer, DurchlaufeneSplineAusZweiPunktenIstDieStrecke) {
  kurve({{10, 40}, {50, 40}}, 1);
  const auto linie = polylinie();
  // With no inner point there is nothing to bend, so just the two given points remain, without
  // intermediate ones.
  ASSERT_EQ(linie.size(), 2u);
  const Pixelmenge p = farbig(Schwarz);
  // Columns 10 to 49; the pixel at 50 is the unpainted end.
  EXPECT_EQ(p.size(), 40u);
  for (auto [x, y] : p) EXPECT_EQ(y, 40);
}

TEST_F(Kurvenrenderer, SegmentanzahlNachEinstellung) {
  struct Fall {
    const char* name;
    int32_t n;
    double laenge;  // of the control polygon
    uint8_t modus, voll, gummiband, dwg, exportmodus;
    uint16_t funktion;
    int16_t stil;
    int32_t segmente;
  };
  // The lower limit 2n is applied after the upper limit 1000: 600 points in mode 2 give 6000 / 4 =
  // 1500, cut to 1000, then raised to 1200. Mode 0 takes n, and the dashed styles take 1024
  // whatever the length. The rubber band replaces the mode's divisor by 8, or by 40 with function
  // 25. The DWG export counts per gap between points: 9 gaps give 90 or 270.
  const Fall faelle[] = {
      {"600 Punkte, Modus 1", 600, 6000, 1, 0, 0, 0, 0, 0, 1, 1200},
      {"600 Punkte, Modus 2", 600, 6000, 2, 0, 0, 0, 0, 0, 1, 1200},
      {"600 Punkte, Modus 3", 600, 6000, 3, 0, 0, 0, 0, 0, 1, 1200},
      {"600 Punkte, Modus 0", 600, 6000, 0, 0, 0, 0, 0, 0, 1, 600},
      {"gestrichelt", 600, 6000, 1, 0, 0, 0, 0, 0, 2, 1024},
      {"gestrichelt Modus 0", 5, 40, 0, 0, 0, 0, 0, 0, 5, 1024},
      {"Modus 1: Laenge / 8", 4, 800, 1, 0, 0, 0, 0, 0, 1, 100},
      {"Modus 2: Laenge / 4", 4, 800, 2, 0, 0, 0, 0, 0, 1, 200},
      {"Modus 3: Laenge / 40", 4, 1600, 3, 0, 0, 0, 0, 0, 1, 40},
      {"volle Aufloesung", 4, 800, 1, 1, 0, 0, 0, 0, 1, 800},
      {"Gummiband", 4, 800, 2, 0, 1, 0, 0, 0, 1, 100},
      {"Gummiband Splinewerkzeug", 4, 4000, 2, 0, 1, 0, 0, 25, 1, 100},
      {"Gummiband Splinewerkzeug, Untergrenze", 60, 4000, 2, 0, 1, 0, 0, 25, 1, 120},
      {"Obergrenze vor Untergrenze", 4, 40000, 2, 0, 0, 0, 0, 0, 1, 1000},
      {"kurz: Untergrenze 2n", 10, 40, 1, 0, 0, 0, 0, 0, 1, 20},
      {"DWG-Export, Exportkurvenmodus 1", 10, 400, 1, 0, 0, 1, 1, 0, 1, 90},
      {"DWG-Export, Exportkurvenmodus 0", 10, 400, 0, 0, 0, 1, 0, 0, 1, 270},
      {"DWG-Export, Obergrenze", 100, 400, 1, 0, 0, 1, 0, 0, 1, 1000},
  };
  for (const Fall& f : faelle) {
    SetUp();
    Kurvensegmentmodus = f.modus;
    Kurvenvollaufloesung = f.voll;
    Gummibandaktiv = f.gummiband;
    DWGexportaktiv = f.dwg;
    Exportkurvenmodus = f.exportmodus;
    Funktionscode = f.funktion;
    // Equal steps on a horizontal line make the control polygon exactly as long as the case says:
    // 800 over four points is three steps of 266.67.
    const double schritt = f.laenge / (f.n - 1);
    for (int32_t i = 1; i <= f.n; ++i) {
      Punktx[size_t(i)] = (i - 1) * schritt;
      Punkty[size_t(i)] = 5;
    }
    EXPECT_EQ(kurvensegmente(f.n, f.stil), f.segmente) << f.name;
  }
}

TEST_F(Kurvenrenderer, SegmentanzahlBestimmtDiePunkteDerKurve) {
  // mode 0, four points: u = 0, 0.75, 1.5, 2.25 (3 is the end): point 1
  // (computed once), three inner points and point 4
  Kurvensegmentmodus = 0;
  bezierzeichnen(leinwand, 1, 8, 50, 20, 8, 44, 8, 56, 50, 1, Schwarz, "", 0, 0, 0);
  // Five points, and the count stands one past the last of them.
  EXPECT_EQ(Polygonpunktanzahl, 6);
  // through the points: t = 0.75, 1.5, 2.25 between point 1 and point 4
  SetUp();
  Kurvensegmentmodus = 0;
  kurve({{8, 50}, {20, 8}, {44, 8}, {56, 50}}, 1);
  EXPECT_EQ(Polygonpunktanzahl, 6);
}

// Curves of the same number of points, order and segment count, drawn one
// after another with other points (the bands of a curve gradient, a page
// drawn again in strips) and between curves of other kinds: each follows its
// own points exactly as the B-spline evaluated at each parameter gives them,
// and leaves the knot window and basis values of its last parameter.
TEST_F(Kurvenrenderer, KurvenGleicherArtFolgenJeweilsIhrenPunkten) {
  namespace core = kv::core;
  struct Art {
    int32_t n, ordnung, segmente;
  };
  // orders 1 to 7, a high order (computed point by point), a segment count
  // that ends before the last parameter, more kinds than are kept
  const Art arten[] = {{4, 3, 8},  {4, 3, 9},   {6, 1, 12}, {7, 5, 40},    {4, 3, 8},   {12, 7, 1000},
                       {9, 4, 3},  {6, 3, 250}, {4, 3, 8},  {4, 2, 8},  {300, 240, 999}, {6, 3, 250}, {12, 7, 1000}};
  using Punkte = std::vector<std::pair<double, double>>;
  // The set number k shifts and bends the points, so that two curves of the same kind never share
  // them and a result kept from an earlier curve would show.
  const auto stuetzpunkte = [](int32_t n, int32_t k) {
    std::vector<Punkt> p;
    for (int32_t i = 0; i < n; ++i)
      p.push_back({10 + 3.7 * i + 1.3 * k + 0.01 * (i * i % 7), 50 - 11.0 * std::sin(0.9 * i + k) + 0.5 * k});
    return p;
  };
  for (int32_t k = 0; k < 3; ++k)
    for (const Art& a : arten) {
      SCOPED_TRACE(std::to_string(a.n) + " Punkte, Ordnung " + std::to_string(a.ordnung) + ", " +
                   std::to_string(a.segmente) + " Segmente, Satz " + std::to_string(k));
      // as expected: each parameter evaluated on its own
      punkte(stuetzpunkte(a.n, k));
      Punkte erwartet{{Punktx[1], Punkty[1]}};
      const int32_t bereich = a.n - a.ordnung + 2;
      for (int32_t i = 0; i <= a.segmente; ++i) {
        // The results are compared exactly below, so the order of operations and the narrowing to
        // double matter; a differently rounded u would change the last digits of a point.
        const long double u = static_cast<long double>(bereich) * i / a.segmente;
        // For 4 points of order 3 in 8 segments u is 3i/8, and i = 8 reaches 3 and stops. For 7
        // points of order 5 the range is 4, below 6, so the last parameter is evaluated too.
        if (!(u < a.n - 1)) break;
        double x, y;
        // These calls work on shared state in the core: the knot window for u must stand before
        // the basis values, and those before the point.
        core::knotenvektorbilden(a.n, a.ordnung, u);
        core::splinebasisberechnen(a.n, a.ordnung, static_cast<double>(u));
        core::splinepunktberechnen(a.n, a.ordnung, static_cast<double>(u), x, y);
        // A point at exactly (0, 0) counts as none, and a repeat of the previous point is dropped.
        // The final point added after the loop is not filtered this way.
        if ((x == 0 && y == 0) || (x == erwartet.back().first && y == erwartet.back().second)) continue;
        erwartet.push_back({x, y});
      }
      erwartet.push_back({Punktx[size_t(a.n)], Punkty[size_t(a.n)]});
      const auto fenster = core::Knotenfenster;
      const auto basis = core::Splinebasis;
      // Overwritten after copying, so that the values left by the loop above cannot satisfy the
      // checks at the end.
      core::Knotenfenster.fill(-1);
      core::Splinebasis.fill(-1);

      const int32_t c = kurvenpunkteberechnen(a.n, a.ordnung, a.segmente, 0);
      Punkte gerechnet;
      for (int32_t i = 1; i <= c; ++i) gerechnet.push_back({Polygonx[size_t(i)], Polygony[size_t(i)]});
      EXPECT_EQ(gerechnet, erwartet);
      // Only the part that belongs to the order is compared: for order 3, six knots and four basis
      // values. What lies behind may still hold the -1.
      EXPECT_TRUE(std::equal(fenster.begin(), fenster.begin() + 2 * a.ordnung, core::Knotenfenster.begin()));
      EXPECT_TRUE(std::equal(basis.begin(), basis.begin() + a.ordnung + 1, core::Splinebasis.begin()));
    }
}

TEST_F(Kurvenrenderer, KurzeKurveNurImTreffertest) {
  // The whole control polygon is only about 0.87 long, less than a pixel.
  const std::vector<Punkt> winzig = {{10, 10}, {10.3, 10.2}, {10.5, 10.4}, {10.6, 10.6}};
  kurve(winzig, 0);
  EXPECT_TRUE(unberuehrt());
  EXPECT_EQ(Polygonpunktanzahl, -1);  // nothing computed

  SetUp();
  Treffertestmodus = 1;
  kurve(winzig, 0);
  EXPECT_TRUE(unberuehrt());
  const auto linie = polylinie();
  ASSERT_GE(linie.size(), 2u);
  EXPECT_DOUBLE_EQ(linie.front().x, 10);
  EXPECT_DOUBLE_EQ(linie.back().y, 10.6);
}

TEST_F(Kurvenrenderer, TreffertestRechnetNurUndMaltNichts) {
  const std::vector<Punkt> gegeben = {{8, 32}, {24, 12}, {40, 52}, {56, 32}};
  Linienstildaten[2][1] = 3;
  Linienstildaten[2][2] = 3;
  Linienstilperiode[2].anzahl = 2;
  for (uint8_t art : {0, 1}) {
    for (int16_t stil : {1, 2, 103, -1}) {
      SetUp();
      // Set again after SetUp, so that style 2 has its pattern of two entries of 3 whatever SetUp
      // leaves in the tables.
      Linienstildaten[2][1] = 3;
      Linienstildaten[2][2] = 3;
      Linienstilperiode[2].anzahl = 2;
      kurve(gegeben, art, stil, Rot);
      ASSERT_FALSE(unberuehrt()) << stil;
      // Taken before the next SetUp, which resets the point count.
      const auto gemalt = polylinie();

      SetUp();
      Linienstildaten[2][1] = 3;
      Linienstildaten[2][2] = 3;
      Linienstilperiode[2].anzahl = 2;
      Treffertestmodus = 1;
      fuellschalter = 1;
      Objektfuellfarbe = Blau;
      kurve(gegeben, art, stil, Rot);
      EXPECT_TRUE(unberuehrt()) << stil;
      // Drawing a dashed curve uses up this switch; a hit test must leave it for the real drawing.
      EXPECT_EQ(fuellschalter, 1);
      const auto gerechnet = polylinie();
      ASSERT_EQ(gerechnet.size(), gemalt.size()) << stil;
      for (size_t i = 0; i < gemalt.size(); ++i) {
        EXPECT_DOUBLE_EQ(gerechnet[i].x, gemalt[i].x);
        EXPECT_DOUBLE_EQ(gerechnet[i].y, gemalt[i].y);
      }
      if (stil < 0) {  // the closed outline waits in the point buffer
        // The outline has replaced the given points in Punktx and Punkty, with the first point
        // repeated at c + 1 to close it.
        const size_t c = gerechnet.size();
        EXPECT_DOUBLE_EQ(Punktx[c], gerechnet.back().x);
        EXPECT_DOUBLE_EQ(Punktx[c + 1], gerechnet.front().x);
        EXPECT_DOUBLE_EQ(Punkty[c + 1], gerechnet.front().y);
      }
    }
  }
}

TEST_F(Kurvenrenderer, GestrichelteKurveMitZweitfarbe) {
  auto muster = [] {
    Linienstildaten[3][1] = 5;
    Linienstildaten[3][2] = 5;
    Linienstilperiode[3].anzahl = 2;
  };
  const std::vector<Punkt> gegeben = {{4, 32}, {32, 4}, {60, 32}};
  muster();
  kurve(gegeben, 0, 1, Schwarz);
  const size_t voll = farbig(Schwarz).size();
  SetUp();
  muster();
  kurve(gegeben, 0, 3, Schwarz);
  const size_t gestrichelt = farbig(Schwarz).size();
  // Dashes and gaps are equally long, so about half of the full curve's pixels are expected; the
  // bounds leave room for rounding at the dash ends.
  EXPECT_GT(gestrichelt, voll / 3);
  EXPECT_LT(gestrichelt, voll);
  const Pixelmenge striche = farbig(Schwarz);
  // the gaps show the second colour
  SetUp();
  muster();
  fuellschalter = 1;
  Objektfuellfarbe = Rot;
  kurve(gegeben, 0, 3, Schwarz);
  EXPECT_GT(farbig(Rot).size(), voll / 4);
  // The second colour may fill only the gaps: the dashes stay pixel for pixel where they were.
  EXPECT_EQ(farbig(Schwarz), striche);
  // The switch holds for one curve only.
  EXPECT_EQ(fuellschalter, 0);
}

TEST_F(Kurvenrenderer, GefuellteKurve) {
  // a closed loop by control points, filled in its colour
  kurve({{32, 8}, {56, 32}, {32, 56}, {8, 32}, {32, 8}}, 0, -1, Rot);
  EXPECT_EQ(bild.pixel(32, 32), Rot);
  EXPECT_EQ(bild.pixel(2, 2), Weiss);
  EXPECT_EQ(bild.pixel(32, 4), Weiss);
  // Polygonpunktanzahl stands one past the last point, so c is the number of outline points and c
  // + 1 the closing one.
  const size_t c = size_t(Polygonpunktanzahl - 1);
  EXPECT_DOUBLE_EQ(Punktx[c + 1], Punktx[1]);
  EXPECT_DOUBLE_EQ(Punkty[c + 1], Punkty[1]);
}

TEST_F(Kurvenrenderer, StilNullZeichnetDieKurve) {
  kurve({{8, 32}, {32, 8}, {56, 32}}, 0, 0, Schwarz);
  EXPECT_FALSE(unberuehrt());
}

TEST_F(Kurvenrenderer, SymbolelementeLaengsDerKurve) {
  const std::vector<Punkt> gegeben = {{4, 50}, {32, 4}, {60, 50}};
  kurve(gegeben, 0, 103, Rot);
  const auto linie = polylinie();
  const Pixelmenge p = farbig(Rot);
  ASSERT_GT(p.size(), 40u);
  // Checked in both directions: no symbol lies away from the curve here, and the next line samples
  // every 50th vertex so that no stretch of it stays bare.
  for (auto [x, y] : p) EXPECT_LE(abstand(linie, x, y), 4.0) << x << "," << y;
  for (size_t i = 0; i < linie.size(); i += 50) EXPECT_LE(abstand(p, linie[i].x, linie[i].y), 4.0) << i;
}

TEST_F(Kurvenrenderer, HoechstensTausendPunkte) {
  for (int32_t i = 1; i <= 1500; ++i) {
    // Point 1000 lies at x = 50 and all later ones at 60. If one of them were used, the curve
    // would end at 60 and colour the pixel at 55.
    Punktx[size_t(i)] = 10 + (i <= 1000 ? i * 0.04 : 50);
    Punkty[size_t(i)] = 20;
  }
  kurvezeichnen(leinwand, 1500, 3, 1, 1, Schwarz, "", 0, 0, 0, 0);
  const auto linie = polylinie();
  // 1000 points call for at least 2000 segments by the lower limit 2n, which stays below this
  // bound.
  EXPECT_LE(linie.size(), 2048u);
  EXPECT_DOUBLE_EQ(linie.back().x, 50);
  EXPECT_EQ(farbig(Schwarz).count({55, 20}), 0u);
  EXPECT_DOUBLE_EQ(Punktx[1001], Punktx[1000]);  // point n + 1 repeats point n
}

TEST_F(Kurvenrenderer, BeschaedigteWerteHaltenDieKurveNichtAuf) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (uint8_t art : {0, 1})
    for (int16_t stil : {1, 2, 103, -1}) {
      // NaN fails every comparison and 1e300 fits no pixel coordinate, so limits and conversions
      // are put to the test in each style.
      kurve({{nan, 5}, {1e300, -1e300}, {3, nan}, {4, 4}}, art, stil);
      // Valid points again, so that the next calls differ from a normal curve only in their order
      // or count.
      punkte({{1, 1}, {2, 2}, {3, 3}});
      kurvezeichnen(leinwand, 3, 0, 1, stil, 0, "", 0, 0, 0, art);     // order 0
      kurvezeichnen(leinwand, 3, 5000, 1, stil, 0, "", 0, 0, 0, art);  // order too large
      kurvezeichnen(leinwand, 0, 3, 1, stil, 0, "", 0, 0, 0, art);
      kurvezeichnen(leinwand, -7, 3, 1, stil, 0, "", 0, 0, 0, art);
    }
  // Nothing is compared: the test passes if every call returns.
  SUCCEED();
}

}  // namespace
