#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "render/kubischerspline.h"

using namespace kv::render;

namespace {

using Werte = std::vector<long double>;

std::vector<Splinekoeffizient> koeffizienten(const Werte& y) {
  std::vector<Splinekoeffizient> k{Splinekoeffizient{9, 9, 9, 9}};  // stale content must go
  splinekoeffizienten(y, k);
  return k;
}

// First and second derivative of segment i at t.
long double ableitung1(const Splinekoeffizient& k, long double t) { return (3 * k.d * t + 2 * k.c) * t + k.b; }
long double ableitung2(const Splinekoeffizient& k, long double t) { return 6 * k.d * t + 2 * k.c; }

// Reference: the natural spline through (i, y_i) written with the second
// derivatives M_i, solved by plain Gaussian elimination of the full system.
long double referenzwert(const Werte& y, long double x) {
  const size_t m = y.size() - 1;
  std::vector<std::vector<long double>> a(m + 1, std::vector<long double>(m + 2, 0.0L));
  a[0][0] = 1;
  a[m][m] = 1;
  for (size_t i = 1; i < m; ++i) {
    a[i][i - 1] = 1;
    a[i][i] = 4;
    a[i][i + 1] = 1;
    a[i][m + 1] = 6 * (y[i - 1] - 2 * y[i] + y[i + 1]);
  }
  for (size_t s = 0; s <= m; ++s)
    for (size_t z = s + 1; z <= m; ++z) {
      long double f = a[z][s] / a[s][s];
      for (size_t k = s; k <= m + 1; ++k) a[z][k] -= f * a[s][k];
    }
  std::vector<long double> M(m + 1);
  for (size_t z = m + 1; z-- > 0;) {
    long double summe = a[z][m + 1];
    for (size_t k = z + 1; k <= m; ++k) summe -= a[z][k] * M[k];
    M[z] = summe / a[z][z];
  }
  size_t i = std::min<size_t>(size_t(x), m - 1);
  long double u = i + 1 - x, v = x - i;  // weights of the left and right knot
  return M[i] * u * u * u / 6 + M[i + 1] * v * v * v / 6 + (y[i] - M[i] / 6) * u + (y[i + 1] - M[i + 1] / 6) * v;
}

TEST(KubischerSpline, HandComputedCoefficients) {
  // 0, 1, 0, 1: 4 c0 + c1 = -6, c0 + 4 c1 = 6 gives c = -2, 2, 0.
  auto k = koeffizienten({0, 1, 0, 1});
  ASSERT_EQ(k.size(), 3u);
  const long double erwartet[3][4] = {
      {1, -1.0L / 3, -2, -2.0L / 3},
      {0, -1.0L / 3, 2, 4.0L / 3},
      {1, 5.0L / 3, 0, -2.0L / 3},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(double(k[i].a), double(erwartet[i][0]), 1e-15);
    EXPECT_NEAR(double(k[i].b), double(erwartet[i][1]), 1e-15);
    EXPECT_NEAR(double(k[i].c), double(erwartet[i][2]), 1e-15);
    EXPECT_NEAR(double(k[i].d), double(erwartet[i][3]), 1e-15);
  }
  // x = 1.5 is segment 1 at t = -0.5: ((4/3 * -0.5 + 2) * -0.5 - 1/3) * -0.5 = 0.5
  EXPECT_NEAR(double(splinewert(k, 1.5L)), 0.5, 1e-15);
  EXPECT_NEAR(double(splinewert(k, 0.5L)), double(referenzwert({0, 1, 0, 1}, 0.5L)), 1e-15);
}

TEST(KubischerSpline, StraightLineStaysStraight) {
  for (size_t n : {2u, 3u, 4u, 7u}) {
    SCOPED_TRACE(n);
    Werte y;
    for (size_t i = 0; i < n; ++i) y.push_back(2.5L * i - 4);
    auto k = koeffizienten(y);
    ASSERT_EQ(k.size(), n - 1);
    for (const auto& s : k) {
      EXPECT_NEAR(double(s.c), 0.0, 1e-15);
      EXPECT_NEAR(double(s.d), 0.0, 1e-15);
      EXPECT_NEAR(double(s.b), 2.5, 1e-15);
    }
    for (long double x = 0; x < n - 1; x += 0.25L) EXPECT_NEAR(double(splinewert(k, x)), double(2.5L * x - 4), 1e-14);
  }
}

// Interpolation, continuity of value, slope and curvature at every inner knot,
// natural ends, and agreement with the independent reference, for random
// values of several lengths (three values included).
TEST(KubischerSpline, NaturalSplineProperties) {
  std::mt19937 zufall(7);
  std::uniform_real_distribution<double> verteilung(-100, 100);
  for (size_t n : {3u, 4u, 5u, 9u, 40u}) {
    SCOPED_TRACE(n);
    Werte y(n);
    for (auto& w : y) w = verteilung(zufall);
    auto k = koeffizienten(y);
    ASSERT_EQ(k.size(), n - 1);
    const size_t r = n - 1;
    for (size_t i = 0; i < r; ++i) {
      SCOPED_TRACE(i);
      const auto& s = k[i];
      EXPECT_NEAR(double(-s.d + s.c - s.b + s.a), double(y[i]), 1e-11);  // t = -1
      EXPECT_EQ(s.a, y[i + 1]);                                          // t = 0
      EXPECT_NEAR(double(splinewert(k, i)), double(y[i]), 1e-11);
      if (i + 1 < r) {
        EXPECT_NEAR(double(ableitung1(s, 0)), double(ableitung1(k[i + 1], -1)), 1e-10);
        EXPECT_NEAR(double(ableitung2(s, 0)), double(ableitung2(k[i + 1], -1)), 1e-10);
      }
    }
    EXPECT_NEAR(double(ableitung2(k[0], -1)), 0.0, 1e-11);
    EXPECT_NEAR(double(ableitung2(k[r - 1], 0)), 0.0, 1e-11);
    for (long double x = 0; x < r; x += 0.125L)
      EXPECT_NEAR(double(splinewert(k, x)), double(referenzwert(y, x)), 1e-9) << double(x);
  }
}

TEST(KubischerSpline, ShortInputsAndEnds) {
  // No value or one value: no segment, and evaluating does not read anything.
  EXPECT_TRUE(koeffizienten({}).empty());
  EXPECT_TRUE(koeffizienten({5}).empty());
  EXPECT_EQ(splinewert({}, 0.5L), 0.0L);

  // Three values are a true natural spline: the second segment is not flat.
  auto drei = koeffizienten({0, 3, 0});
  ASSERT_EQ(drei.size(), 2u);
  EXPECT_NEAR(double(splinewert(drei, 1.5L)), double(referenzwert({0, 3, 0}, 1.5L)), 1e-15);
  EXPECT_NEAR(double(splinewert(drei, 1.5L)), double(splinewert(drei, 0.5L)), 1e-15);  // symmetric

  // The last knot and anything beyond stay on the last segment.
  auto k = koeffizienten({1, 4, 2, 8});
  EXPECT_EQ(splinewert(k, 3.0L), 8.0L);
  EXPECT_NEAR(double(splinewert(k, 2.0L)), 2.0, 1e-15);
  EXPECT_NEAR(double(splinewert(k, -0.0L)), 1.0, 1e-15);
}

}  // namespace
