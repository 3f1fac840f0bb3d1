/*
 * Fits one cubic per interval so that value, slope and curvature agree at the inner knots;
 * splinekoeffizienten must fill the records before splinewert can evaluate them.
 */
#include "render/kubischerspline.h"

#include <cmath>
#include <cstddef>

namespace kv::render {

void splinekoeffizienten(const std::vector<long double>& werte, std::vector<Splinekoeffizient>& koeffizienten) {
  const std::vector<long double>& y = werte;
  const size_t r = y.size() < 2 ? 0 : y.size() - 1;  // segments
  koeffizienten.assign(r, Splinekoeffizient{});
  if (r == 0) return;

  // c of the interior knots 1 .. r-1 (half the second derivative) from the
  // tridiagonal system 1, 4, 1; the ends are natural (second derivative 0).
  std::vector<long double> z(r, 0.0L);  // z[r-1] stays 0
  if (r >= 2) {
    std::vector<long double> q(r, 0.0L);
    long double p = 4;
    // z[i] belongs to knot i + 1. For the values 0, 1, 0 this gives 3 * (0 - 2 + 0) / 4 = -1.5,
    // and the loops below have nothing left to do.
    z[0] = 3 * (y[0] - 2 * y[1] + y[2]) / 4;
    for (size_t i = 1; i + 2 <= r; ++i) {
      q[i] = 1 / p;
      p = 4 - q[i];
      z[i] = (3 * (y[i] - 2 * y[i + 1] + y[i + 2]) - z[i - 1]) / p;
    }
    for (size_t i = r - 2; i-- > 0;) z[i] -= q[i + 1] * z[i + 1];
  }

  for (size_t i = 0; i < r; ++i) {
    Splinekoeffizient& k = koeffizienten[i];
    // cvor is c at the segment's left knot, 0 at the natural start.
    const long double cvor = i == 0 ? 0.0L : z[i - 1];
    k.c = z[i];
    k.a = y[i + 1];
    k.d = (k.c - cvor) / 3;
    k.b = (2 * k.c + cvor) / 3 + (y[i + 1] - y[i]);
  }
}

long double splinewert(const std::vector<Splinekoeffizient>& koeffizienten, long double x) {
  if (koeffizienten.empty()) return 0;
  const long double letzter = static_cast<long double>(koeffizienten.size() - 1);
  long double ganz = std::trunc(x);
  // Clamped before the cast, since converting NaN or a negative number to size_t is undefined.
  if (!(ganz >= 0)) ganz = 0;  // also NaN
  if (ganz > letzter) ganz = letzter;
  const size_t i = static_cast<size_t>(ganz);
  const Splinekoeffizient& k = koeffizienten[i];
  const long double t = x - ganz - 1;
  return ((k.d * t + k.c) * t + k.b) * t + k.a;
}

}  // namespace kv::render
