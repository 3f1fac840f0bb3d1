// SVG path data: the scanner of numbers and commands, and the loader that
// turns the command records into point lists per subpath.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/readers/svg/svgpath.h"

namespace c11s_svgpfade {

using namespace kv::cad;

TsvgPathRecords lesen(const char* d) {
  TsvgPathRecords r;
  ParseSVGPathData(d, r);
  return r;
}

std::vector<TsvgSubpath> laden(const char* d, int Kreisteile = 8) {
  std::vector<TsvgSubpath> out;
  TsvgFlattening f;
  f.CircleParts = Kreisteile;
  f.SplineParts = 4;
  LoadSVGPath(lesen(d), f, out);
  return out;
}

TEST(SvgPfadScanner, ZahlenUndBefehle) {
  const struct {
    const char* Daten;
    std::vector<float> Saetze;
  } faelle[] = {
      {"M10 10 20 20 30 10", {2, 10, 10, 4, 20, 20, 4, 30, 10}},
      {"m1 2 3 4", {3, 1, 2, 5, 3, 4}},
      {"M0,0L10-5", {2, 0, 0, 4, 10, -5}},
      {"M0 0 L 1.5.5 2", {2, 0, 0, 4, 1.5f, 0.5f}},
      {"M0 0 L+5 5", {2, 0, 0, 4, 0, 5}},
      {"M1e-3 .5e1", {2, 0.001f, 5}},
      {"M1e+2 0", {2, 100, 0}},
      {"M0 0 h10 v-10 H3 V4 z", {2, 0, 0, 13, 10, 15, -10, 12, 3, 14, 4, 1}},
      {"5 5 M1 1", {2, 1, 1}},
      {"M0 0 C1 2 3 4 5 6 7", {2, 0, 0, 6, 1, 2, 3, 4, 5, 6}},
      {"M0 0 A10 20 30 1 0 40 50", {2, 0, 0, 10, 1, 30, 40, 50, 10, 20}},
      {"M0 0 a5 5 0 0 1 10 0 5 5 0 1,1 -10 0", {2, 0, 0, 11, 2, 0, 10, 0, 5, 5, 11, 3, 0, -10, 0, 5, 5}},
      {"M0 0 Q1 1 2 0 T4 0 S5 5 6 0", {2, 0, 0, 8, 1, 1, 2, 0, 18, 4, 0, 16, 5, 5, 6, 0}},
      {"M0 0 x 1 1", {2, 0, 0, 4, 0, 1}},
      // Where a plain decimal ends: a point without digits on either side,
      // an exponent letter at the very end, and more digits than a plain
      // reading holds.
      {"M-.5 1.", {2, -0.5f, 1}},
      {"M1e", {2, 1, 0}},
      {"M-", {}},
      {"M00000000000000000001 2.25", {2, 1, 2.25f}},
      {"M12.5e1-3", {2, 125, -3}},
  };
  for (const auto& f : faelle) EXPECT_EQ(lesen(f.Daten), f.Saetze) << f.Daten;
}

void erwartePunkte(const TsvgSubpath& s, const std::vector<TFPoint>& p, const char* was) {
  ASSERT_EQ(s.Points.size(), p.size()) << was;
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_NEAR(s.Points[i].X, p[i].X, 1e-5) << was << " Punkt " << i;
    EXPECT_NEAR(s.Points[i].Y, p[i].Y, 1e-5) << was << " Punkt " << i;
  }
}

TEST(SvgPfadLader, GeradeUndTeilpfade) {
  auto a = laden("M10 10 20 20 30 10");
  ASSERT_EQ(a.size(), 1u);
  erwartePunkte(a[0], {{10, 10, 0}, {20, 20, 0}, {30, 10, 0}}, "zwei Strecken");
  EXPECT_FALSE(a[0].Closed);

  auto b = laden("M0 0 h10 v10 z");
  ASSERT_EQ(b.size(), 1u);
  EXPECT_TRUE(b[0].Closed);
  erwartePunkte(b[0], {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, "h v z");

  auto c = laden("M0 0 Z M5 5 L6 6");
  ASSERT_EQ(c.size(), 1u);
  erwartePunkte(c[0], {{5, 5, 0}, {6, 6, 0}}, "leerer Teilpfad");

  // After a close the current point is the subpath's start again.
  auto d = laden("M0 0 h10 v10 z m5 5 h1");
  ASSERT_EQ(d.size(), 2u);
  erwartePunkte(d[1], {{5, 5, 0}, {6, 5, 0}}, "m nach z");
  auto z = laden("M20 0 h10 v10 z l1 1");
  ASSERT_EQ(z.size(), 2u);
  erwartePunkte(z[1], {{20, 0, 0}, {21, 1, 0}}, "l nach z");

  auto e = laden("m1 1 l2 0 l0 2");
  ASSERT_EQ(e.size(), 1u);
  erwartePunkte(e[0], {{1, 1, 0}, {3, 1, 0}, {3, 3, 0}}, "relativ");
}

TEST(SvgPfadLader, KurvenLaufenVonPunktZuPunkt) {
  for (const char* d : {"M0 0 C0 10 10 10 10 0", "M0 0 c0 10 10 10 10 0", "M0 0 Q5 10 10 0", "M0 0 q5 10 10 0",
                        "M0 0 Q5 10 10 0 T20 0", "M0 0 C0 10 10 10 10 0 S20 -10 20 0",
                        "M0 0 s10 10 10 0"}) {
    auto s = laden(d);
    ASSERT_EQ(s.size(), 1u) << d;
    ASSERT_GE(s[0].Points.size(), 3u) << d;
    EXPECT_NEAR(s[0].Points.front().X, 0, 1e-6) << d;
    EXPECT_NEAR(s[0].Points.front().Y, 0, 1e-6) << d;
    const TFPoint z = s[0].Points.back();
    EXPECT_TRUE(std::fabs(z.X - 10) < 1e-5 || std::fabs(z.X - 20) < 1e-5) << d;
    EXPECT_NEAR(z.Y, 0, 1e-5) << d;
    // A curve bulges away from the straight line.
    double hoch = 0;
    for (const TFPoint& p : s[0].Points) hoch = std::max(hoch, std::fabs(p.Y));
    EXPECT_GT(hoch, 2) << d;
  }
  // A smooth quadratic without a control point before it is a straight line.
  auto t = laden("M0 0 T10 0");
  ASSERT_EQ(t.size(), 1u);
  erwartePunkte(t[0], {{0, 0, 0}, {10, 0, 0}}, "T allein");
}

TEST(SvgPfadLader, BoegenMitFlaggenUndRadien) {
  const struct {
    const char* Daten;
    double MitteY;  // the Y of the arc's middle point
  } faelle[] = {
      {"M0 0 A5 5 0 0 1 10 0", -5},   // sweep: through negative Y (clockwise in a Y-down view)
      {"M0 0 A5 5 0 0 0 10 0", 5},
      {"M0 0 A1 1 0 0 1 10 0", -5},   // radius too small: centre at the chord's middle
      {"M0 0 a1 1 0 1 0 10 0", 5},
      {"M0 0 A10 10 0 0 1 10 0", -1.3397459621556},
      {"M0 0 A10 10 0 1 1 10 0", -18.660254037844},
  };
  for (const auto& f : faelle) {
    auto s = laden(f.Daten, 16);
    ASSERT_EQ(s.size(), 1u) << f.Daten;
    const auto& p = s[0].Points;
    ASSERT_GE(p.size(), 5u) << f.Daten;
    EXPECT_NEAR(p.front().X, 0, 1e-5) << f.Daten;
    EXPECT_NEAR(p.back().X, 10, 1e-5) << f.Daten;
    EXPECT_NEAR(p.back().Y, 0, 1e-5) << f.Daten;
    double extrem = 0;
    for (const TFPoint& q : p)
      if (std::fabs(q.Y) > std::fabs(extrem)) extrem = q.Y;
    EXPECT_NEAR(extrem, f.MitteY, 0.2) << f.Daten;
  }
  auto null = laden("M0 0 A0 5 0 0 1 10 0");
  ASSERT_EQ(null.size(), 1u);
  erwartePunkte(null[0], {{0, 0, 0}, {10, 0, 0}}, "Radius 0");
}

// Each piece of a subpath starts where the one before ended: that point is
// not placed twice, nor any other point equal to the one before it; a point
// met again later (a loop back to the start) stays. The drawing tells
// outlines of two points (a dot, one stroke), of three to eight (a closed
// figure needs three) and of nine or more (thinned to the pixel) apart: a
// subpath keeps the class its placed points gave it, its last point
// repeated up to two, three or nine points.
TEST(SvgPfadLader, WiederholtePunkteFallenWegPunkteBleiben) {
  const struct {
    const char* Daten;
    std::vector<std::vector<TFPoint>> Teilpfade;  // the points apart from the repeats at the end
    std::vector<size_t> Anzahlen;                 // the points of each subpath
  } faelle[] = {
      {"M5 5 L5 5", {{{5, 5, 0}}}, {2}},
      {"M5 5 l0 0 z", {{{5, 5, 0}}}, {2}},
      {"M5 5 l0 0 l0 0 z", {{{5, 5, 0}}}, {3}},
      {"M5 5 L5 5 L5 5 l0 0 h0 v0", {{{5, 5, 0}}}, {9}},
      {"M5 5 C5 5 5 5 5 5", {{{5, 5, 0}}}, {3}},
      {"M5 5 Q5 5 5 5 T5 5", {{{5, 5, 0}}}, {9}},
      {"M5 5 A0 3 0 0 1 5 5", {{{5, 5, 0}}}, {2}},
      {"M5 5 A3 3 0 0 1 5 5", {{{5, 5, 0}}}, {2}},
      {"M5 5 L9 9 z", {{{5, 5, 0}, {9, 9, 0}}}, {2}},
      {"M5 5 L9 9 l0 0 z", {{{5, 5, 0}, {9, 9, 0}}}, {3}},
      {"M5 5 L5 5 L6 6 L6 6", {{{5, 5, 0}, {6, 6, 0}}}, {3}},
      {"M5 5 L9 9 h0 L5 5", {{{5, 5, 0}, {9, 9, 0}, {5, 5, 0}}}, {3}},
      {"M0 0 L10 0 L0 0 L10 0", {{{0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {10, 0, 0}}}, {4}},
      {"M0 0 h10 v10 h-10 v-10 z", {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}}, {5}},
      {"M0 0 h1 v1 h1 v1 h1 v1", {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {3, 2, 0}, {3, 3, 0}}}, {9}},
      {"M0 0 h1 v1 h1 v1 h1 v1 h1 v1 h1",
       {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 2, 0}, {3, 2, 0}, {3, 3, 0}, {4, 3, 0}, {4, 4, 0}, {5, 4, 0}}},
       {10}},
      // A repeat across subpaths is no repeat: each subpath keeps its start.
      {"M0 0 L10 0 M10 0 L20 0", {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {20, 0, 0}}}, {2, 2}},
      {"M0 0 L10 0 z l0 0", {{{0, 0, 0}, {10, 0, 0}}, {{0, 0, 0}}}, {2, 2}},
  };
  for (const auto& f : faelle) {
    const auto s = laden(f.Daten);
    ASSERT_EQ(s.size(), f.Teilpfade.size()) << f.Daten;
    for (size_t k = 0; k < s.size(); ++k) {
      std::vector<TFPoint> erwartet = f.Teilpfade[k];
      erwartet.resize(f.Anzahlen[k], erwartet.back());
      erwartePunkte(s[k], erwartet, f.Daten);
    }
  }
  // Curves and arcs between lines, in every direction of travel: no point
  // equals the one before it, and the pieces still meet where they did.
  for (const char* d : {"M0 0 C0 10 10 10 10 0 L20 0 Q25 10 30 0 L40 0", "M0 0 A5 5 0 0 1 10 0 L20 0 a5 5 0 0 0 10 0",
                        "M0 0 a5 3 30 1 1 10 0 A5 5 0 0 0 0 0 z", "M0 0 q5 10 10 0 t10 0 s10 10 10 0 c5 5 5 5 10 0"}) {
    for (const int teile : {4, 16}) {
      const auto s = laden(d, teile);
      ASSERT_EQ(s.size(), 1u) << d;
      const auto& p = s[0].Points;
      EXPECT_GE(p.size(), 9u) << d;
      for (size_t i = 1; i < p.size(); ++i)
        EXPECT_FALSE(p[i].X == p[i - 1].X && p[i].Y == p[i - 1].Y) << d << " Punkt " << i;
      EXPECT_NEAR(p.front().X, 0, 1e-9) << d;
    }
  }
}

// The loader's limit counts the points it keeps: a path of many pieces that
// stay on one point fits a small limit.
TEST(SvgPfadLader, DieGrenzeZaehltDieBehaltenenPunkte) {
  std::string d = "M3 4";
  for (int i = 0; i < 5000; ++i) d += " l0 0 L3 4 h0";
  d += " L9 9";
  for (const int64_t grenze : {int64_t(9), int64_t(100)}) {
    TsvgFlattening f;
    f.MaxPoints = grenze;
    std::vector<TsvgSubpath> out;
    LoadSVGPath(lesen(d.c_str()), f, out);
    EXPECT_FALSE(f.Truncated) << grenze;
    ASSERT_EQ(out.size(), 1u);
    std::vector<TFPoint> erwartet(9, TFPoint{9, 9, 0});
    erwartet[0] = {3, 4, 0};
    erwartePunkte(out[0], erwartet, "viele Nullstrecken");
  }
  // Past the limit the loader still stops.
  std::string lang = "M0 0";
  for (int i = 0; i < 50; ++i) lang += " l1 0";
  TsvgFlattening f;
  f.MaxPoints = 10;
  std::vector<TsvgSubpath> out;
  LoadSVGPath(lesen(lang.c_str()), f, out);
  EXPECT_TRUE(f.Truncated);
}

TEST(SvgPfadLader, FeindlicheDatenBleibenBegrenzt) {
  std::string d = "M0 0";
  for (int i = 0; i < 2000; ++i) d += " A1e30 1e-30 1e300 1 1 -1e38 1e38 L1e38 -1e38 z z m nan inf";
  std::vector<TsvgSubpath> out;
  LoadSVGPath(lesen(d.c_str()), {}, out);
  EXPECT_LE(out.size(), 4001u);
  for (const auto& s : out) EXPECT_LE(s.Points.size(), 300u);
}

}  // namespace c11s_svgpfade
