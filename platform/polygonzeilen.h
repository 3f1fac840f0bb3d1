#pragma once
// The row walk behind scanPolygons (the edge rule of region.h), as a template
// so that the raster canvas fills a wide pen's outline without a call through
// std::function per span. Both take the same rows and spans: the crossing of
// each edge with a row is computed by the same expression.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/region.h"

namespace kv::platform::polygonzeilen {

inline int32_t ganzzahlgehalten(double v) {
  if (v <= double(INT32_MIN)) return INT32_MIN;
  if (v >= double(INT32_MAX)) return INT32_MAX;
  return int32_t(v);
}

struct Kante {
  double x0, y0, x1, y1;  // y0 < y1
  int dir;                // +1 downwards in the original order, -1 upwards
  int32_t firstRow, endRow;
  double dx, dy;  // x1 - x0, y1 - y0

  double steigung;  // dx / dy

  // Where the edge crosses row y.
  double bei(int32_t y) const { return x0 + (double(y) - y0) * dx / dy; }
  // ceil(bei(y)) held to 32 bits: from a multiplication where that lies
  // clearly between two whole numbers (its error is far below the margin),
  // else from bei itself.
  int32_t ersteSpalte(int32_t y) const {
    const double t = double(y) - y0, u = t * steigung, n = x0 + u;
    const double c = std::ceil(n);
    const double rand = 1e-12 * (std::fabs(x0) + std::fabs(u)) + 1e-200;
    if (n + rand <= c && n - rand > c - 1) return ganzzahlgehalten(c);
    return ganzzahlgehalten(std::ceil(bei(y)));
  }
};

// The lists keep their memory for the next call on this thread (a wide pen
// fills one small outline per segment); a call from inside `span` takes
// lists of its own.
struct Listen {
  std::vector<Kante> edges;
  std::vector<const Kante*> active;
  std::vector<std::pair<double, int>> xs;
  bool belegt = false;
};
inline Listen& vorrat() {
  static thread_local Listen l;
  return l;
}

// Calls span(y, x0, x1) for x0 <= x < x1 in increasing y, rows in
// [clipTop, clipBottom) only.
template <class Span>
void zeilen(const std::vector<std::vector<PointF>>& polygons, FillMode mode, int32_t clipTop, int32_t clipBottom,
            Span&& span) {
  std::optional<Listen> eigene;
  Listen& l = vorrat().belegt ? eigene.emplace() : vorrat();
  struct Belegung {
    Listen& l;
    bool vorher;
    ~Belegung() { l.belegt = vorher; }
  } belegung{l, l.belegt};
  l.belegt = true;
  std::vector<Kante>& edges = l.edges;
  std::vector<const Kante*>& active = l.active;
  std::vector<std::pair<double, int>>& xs = l.xs;
  edges.clear();
  active.clear();
  xs.clear();
  for (const auto& poly : polygons) {
    const size_t n = poly.size();
    if (n < 3) continue;
    for (size_t k = 0; k < n; ++k) {
      const PointF p = poly[k], q = poly[k + 1 == n ? 0 : k + 1];
      if (!(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(q.x) && std::isfinite(q.y))) return;
      if (p.y == q.y) continue;
      Kante e;
      if (p.y < q.y) e = {p.x, p.y, q.x, q.y, 1, 0, 0, 0, 0, 0};
      else e = {q.x, q.y, p.x, p.y, -1, 0, 0, 0, 0, 0};
      e.dx = e.x1 - e.x0;
      e.dy = e.y1 - e.y0;
      e.steigung = e.dx / e.dy;
      // rows y with y0 <= y < y1
      double f = std::ceil(e.y0), g = std::ceil(e.y1);
      f = std::max(f, double(clipTop));
      g = std::min(g, double(clipBottom));
      if (f >= g) continue;
      e.firstRow = int32_t(f);
      e.endRow = int32_t(g);
      edges.push_back(e);
    }
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Kante& a, const Kante& b) { return a.firstRow < b.firstRow; });
  int32_t lastRow = INT32_MIN;
  for (const Kante& e : edges) lastRow = std::max(lastRow, e.endRow);
  size_t next = 0;
  int32_t ersteEnde = INT32_MAX;  // the first row an active edge no longer covers
  for (int32_t y = edges[0].firstRow; y < lastRow; ++y) {
    while (next < edges.size() && edges[next].firstRow <= y) {
      active.push_back(&edges[next]);
      ersteEnde = std::min(ersteEnde, edges[next].endRow);
      ++next;
    }
    if (ersteEnde <= y) {
      active.erase(std::remove_if(active.begin(), active.end(), [y](const Kante* e) { return e->endRow <= y; }),
                   active.end());
      ersteEnde = INT32_MAX;
      for (const Kante* e : active) ersteEnde = std::min(ersteEnde, e->endRow);
    }
    if (active.empty()) {
      if (next >= edges.size()) break;
      y = edges[next].firstRow - 1;
      continue;
    }
    if (active.size() == 2) {
      // One edge on each side (the rows of a wide pen's outline, most rows
      // of any polygon): the row is inside between them under either rule.
      // (the whole columns of the left and the right crossing: ceil keeps their order)
      const int32_t a = active[0]->ersteSpalte(y), b = active[1]->ersteSpalte(y);
      const int32_t x0 = std::min(a, b), x1 = std::max(a, b);
      if (x0 < x1) span(y, x0, x1);
      continue;
    }
    xs.clear();
    for (const Kante* e : active) xs.push_back({e->bei(y), e->dir});
    std::sort(xs.begin(), xs.end());
    int wind = 0;
    for (size_t k = 0; k + 1 < xs.size(); ++k) {
      wind += mode == FillMode::Alternate ? 1 : xs[k].second;
      const bool inside = mode == FillMode::Alternate ? (wind & 1) != 0 : wind != 0;
      if (!inside) continue;
      const int32_t x0 = ganzzahlgehalten(std::ceil(xs[k].first));
      const int32_t x1 = ganzzahlgehalten(std::ceil(xs[k + 1].first));
      if (x0 < x1) span(y, x0, x1);
    }
  }
}

}  // namespace kv::platform::polygonzeilen
