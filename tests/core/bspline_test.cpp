#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "core/bspline.h"
#include "core/kurven.h"

using namespace kv::core;

namespace {

void steuerpunkte(const std::vector<std::pair<double, double>>& p) {
  for (size_t k = 0; k < p.size(); ++k) {
    Punktx[k + 1] = p[k].first;
    Punkty[k + 1] = p[k].second;
  }
}

std::pair<double, double> kurvenpunkt(int32_t a, int32_t k, double u) {
  knotenvektorbilden(a, k, u);
  splinebasisberechnen(a, k, u);
  double x = -1, y = -1;
  splinepunktberechnen(a, k, u, x, y);
  return {x, y};
}

// Textbook Cox-de Boor over the whole clamped knot vector of a + 1 control
// points and order k: knots t(g - k) for g = 0 .. a + k.
double referenzbasis(int32_t j, int32_t k, double u, const std::vector<double>& t, double ende) {
  if (k == 1) {
    if (u == ende) return t[j] < ende && t[j + 1] == ende ? 1 : 0;  // the last span holds the end
    return t[j] <= u && u < t[j + 1] ? 1 : 0;
  }
  double n = 0;
  if (t[j + k - 1] != t[j]) n += (u - t[j]) / (t[j + k - 1] - t[j]) * referenzbasis(j, k - 1, u, t, ende);
  if (t[j + k] != t[j + 1]) n += (t[j + k] - u) / (t[j + k] - t[j + 1]) * referenzbasis(j + 1, k - 1, u, t, ende);
  return n;
}

std::pair<double, double> referenzpunkt(int32_t a, int32_t k, double u) {
  const double ende = a - k + 2;
  std::vector<double> t;
  for (int32_t g = 0; g <= a + k; ++g) t.push_back(g - k < 0 ? 0 : std::min<double>(g - k + 1, ende));
  double x = 0, y = 0;
  for (int32_t j = 0; j <= a; ++j) {
    const double n = referenzbasis(j, k, u, t, ende);
    x += n * Punktx[j + 1];
    y += n * Punkty[j + 1];
  }
  return {x, y};
}

// A Bézier object's four control points, the last doubled.
const std::vector<std::pair<double, double>> Bezierpunkte = {{0, 0}, {10, 20}, {30, 20}, {40, 0}, {40, 0}};

}  // namespace

TEST(BSpline, KnotWindow) {
  struct Fall {
    double u;
    std::array<int32_t, 6> fenster;
  };
  // A = 4, K = 3: knot sequence 0 0 0 1 2 3 3 3
  const Fall faelle[] = {{0, {0, 0, 0, 1, 2, 3}},
                         {0.5, {0, 0, 0, 1, 2, 3}},
                         {1.5, {0, 0, 1, 2, 3, 3}},
                         {2.5, {0, 1, 2, 3, 3, 3}},
                         {3, {1, 2, 3, 3, 3, 3}}};
  for (const Fall& f : faelle) {
    Knotenfenster.fill(-9);
    knotenvektorbilden(4, 3, f.u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Knotenfenster[i], f.fenster[i]) << "u " << f.u << " i " << i;
    EXPECT_EQ(Knotenfenster[6], -9);  // only 2K entries are written
  }
  // u above K: the window starts at Int(u) - K + 1; A = 10, K = 3, u = 5.5
  knotenvektorbilden(10, 3, 5.5);
  EXPECT_EQ(std::vector<int32_t>(Knotenfenster.begin(), Knotenfenster.begin() + 6),
            (std::vector<int32_t>{3, 4, 5, 6, 7, 8}));
}

TEST(BSpline, BezierObjectRunsFromFirstToLastControlPoint) {
  steuerpunkte(Bezierpunkte);
  EXPECT_EQ(kurvenpunkt(4, 3, 0), std::make_pair(0.0, 0.0));
  EXPECT_EQ(kurvenpunkt(4, 3, 3), std::make_pair(40.0, 0.0));
  // u = 1.5: basis 1/8, 3/4, 1/8 on points 2, 3, 4
  const auto p = kurvenpunkt(4, 3, 1.5);
  EXPECT_NEAR(p.first, 28.75, 1e-12);
  EXPECT_NEAR(p.second, 17.5, 1e-12);
  EXPECT_NEAR(static_cast<double>(Splinebasis[0]), 0.125, 1e-15);
  EXPECT_NEAR(static_cast<double>(Splinebasis[1]), 0.75, 1e-15);
  EXPECT_NEAR(static_cast<double>(Splinebasis[2]), 0.125, 1e-15);
}

TEST(BSpline, BasisIsAPartitionOfUnity) {
  for (auto [a, k] : {std::pair{4, 3}, std::pair{7, 4}, std::pair{9, 2}, std::pair{6, 6}, std::pair{6, 5}}) {
    const int32_t ende = a - k + 2;
    for (double u = 0.25; u < ende; u += 0.5) {
      knotenvektorbilden(a, k, u);
      splinebasisberechnen(a, k, u);
      long double summe = 0;
      for (int m = 0; m <= k; ++m) {
        EXPECT_GE(Splinebasis[m], -1e-15L) << a << " " << k << " " << u;
        summe += Splinebasis[m];
      }
      EXPECT_NEAR(static_cast<double>(summe), 1.0, 1e-14) << a << " " << k << " " << u;
      EXPECT_TRUE(std::isfinite(static_cast<double>(summe)));
    }
  }
}

TEST(BSpline, MatchesTheTextbookRecursion) {
  steuerpunkte({{0, 0}, {3, 9}, {7, -2}, {12, 5}, {15, 15}, {21, 4}, {25, 8}, {30, 0}, {33, 3}, {36, 9}});
  // spline order 3, a freehand stroke as one curve of high order (single
  // inner knot), a freehand arc (two inner knots), and orders 2 and 4
  for (auto [a, k] : {std::pair{9, 3}, std::pair{9, 9}, std::pair{9, 8}, std::pair{9, 2}, std::pair{9, 4}}) {
    const int32_t ende = a - k + 2;
    for (int schritt = 0; schritt <= 8 * ende; ++schritt) {
      const double u = schritt / 8.0;
      const auto p = kurvenpunkt(a, k, u);
      const auto r = referenzpunkt(a, k, u);
      EXPECT_NEAR(p.first, r.first, 1e-9) << "A " << a << " K " << k << " u " << u;
      EXPECT_NEAR(p.second, r.second, 1e-9) << "A " << a << " K " << k << " u " << u;
    }
    EXPECT_NEAR(kurvenpunkt(a, k, ende).first, Punktx[a + 1], 1e-12);
  }
}

TEST(BSpline, OrderOutsideTheTablesGivesTheOrigin) {
  steuerpunkte(Bezierpunkte);
  Knotenfenster.fill(-9);
  for (int32_t k : {0, -3, 1025}) {
    EXPECT_EQ(kurvenpunkt(4, k, 0.5), std::make_pair(0.0, 0.0)) << k;
    EXPECT_EQ(Knotenfenster[0], -9);
  }
  // the largest order fits
  for (int32_t i = 1; i <= 1025; ++i) Punktx[i] = Punkty[i] = 1;
  const auto p = kurvenpunkt(1024, 1024, 1.0);
  EXPECT_NEAR(p.first, 1, 1e-9);
}
