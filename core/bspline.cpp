#include "core/bspline.h"

#include <algorithm>
#include <cmath>

#include "core/kurven.h"

namespace kv::core {

namespace {

bool ordnunggueltig(int32_t k) { return k >= 1 && k <= Splinehoechstordnung; }

int32_t ganzteil(long double u) { return static_cast<int32_t>(std::trunc(u)); }

}  // namespace

void knotenvektorbilden(int32_t a, int32_t k, long double u) {
  if (!ordnunggueltig(k)) return;
  const int32_t s = ganzteil(u);
  int32_t e = u > k ? s - k + 1 : 1;
  const int32_t grenze = std::min(2 * k, a - s);
  for (int32_t i = 0; i < 2 * k; ++i) {
    if (i < k - s) {
      Knotenfenster[i] = 0;
    } else {
      Knotenfenster[i] = e;
      if (i <= grenze) ++e;
    }
  }
}

void splinebasisberechnen(int32_t a, int32_t k, double u) {
  if (!ordnunggueltig(k)) return;
  const auto& t = Knotenfenster;
  auto& n = Splinebasis;
  const long double w = u;
  std::fill(n.begin(), n.begin() + k + 1, 0.0L);
  int32_t j = std::min(k - 1, a - ganzteil(w));
  // a parameter beyond the last control point has no span: all functions 0
  if (j < 0) return;
  n[j] = 1;
  for (int32_t ordnung = 2; ordnung <= k; ++ordnung) {
    if (j > 0) --j;
    for (int32_t i = j; i <= k - 2; ++i) {
      const long double d1 = t[i + ordnung - 1] - t[i];
      n[i] = d1 != 0 ? (w - t[i]) / d1 * n[i] : 0.0L;
      const long double d2 = t[i + ordnung] - t[i + 1];
      if (d2 != 0) n[i] += (t[i + ordnung] - w) / d2 * n[i + 1];
    }
    const long double d = t[k + ordnung - 2] - t[k - 1];
    n[k - 1] = d != 0 ? (w - t[k - 1]) / d * n[k - 1] : 0.0L;
  }
}

void splinepunktberechnen(int32_t a, int32_t k, double u, double& x, double& y) {
  x = 0;
  y = 0;
  if (!ordnunggueltig(k)) return;
  const int32_t s = ganzteil(u);
  const int32_t e = std::min(a, s + k - 1);
  for (int32_t i = std::max(s, 0); i <= e && i + 1 <= Punktpuffergroesse; ++i) {
    x = static_cast<double>(x + Splinebasis[i - s] * Punktx[i + 1]);
    y = static_cast<double>(y + Splinebasis[i - s] * Punkty[i + 1]);
  }
}

}  // namespace kv::core
