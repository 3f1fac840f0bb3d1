/*
 * Cuts a polygon into axis-parallel rectangles: its own x and y values span a grid, each cell is
 * tested against the outline by scanning pixel rows, and the cells kept are merged. The test works
 * with coordinates rounded to whole pixels, while the returned cells keep the unrounded values.
 * The outline is rounded once and shared by all cell tests of a decomposition. A separate check
 * for user input tells whether an entered point lies on the plate.
 */
#include "structural/fe_zerlegung.h"

#include <algorithm>
#include <cmath>

namespace kv::structural {

namespace {

struct FEGanzpunkt {
  double x, y;
};

// The pixels of row `zeile` whose centres lie inside the outline under the
// non-zero winding rule, as half-open spans [von, bis) of pixel numbers.
void fezeilenspannen(const std::vector<FEGanzpunkt>& umriss, long zeile, std::vector<std::pair<long, long>>& spannen) {
  spannen.clear();
  // Corners have whole-number y values, so a row centre at .5 never meets a corner, and horizontal
  // edges can be skipped.
  const double y = double(zeile) + 0.5;
  struct Kreuzung {
    double x;
    int richtung;
  };
  std::vector<Kreuzung> kreuzungen;
  const size_t n = umriss.size();
  for (size_t i = 0; i < n; ++i) {
    const FEGanzpunkt a = umriss[i], b = umriss[(i + 1) % n];
    if (a.y == b.y) continue;
    const bool aufwaerts = a.y < b.y;
    const double ylo = aufwaerts ? a.y : b.y, yhi = aufwaerts ? b.y : a.y;
    if (y < ylo || y >= yhi) continue;
    // An edge from (0,0) to (4,2) meets row 0, whose centre is y = 0.5, at x = 0 + 0.5 * 4 / 2 =
    // 1.
    const double x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
    kreuzungen.push_back({x, aufwaerts ? 1 : -1});
  }
  std::sort(kreuzungen.begin(), kreuzungen.end(), [](const Kreuzung& p, const Kreuzung& q) { return p.x < q.x; });
  int wicklung = 0;
  for (size_t i = 0; i < kreuzungen.size(); ++i) {
    const int vorher = wicklung;
    wicklung += kreuzungen[i].richtung;
    if (vorher == 0 && wicklung != 0) {
      // from this crossing to the one where the winding returns to 0
      size_t j = i + 1;
      int w = wicklung;
      for (; j < kreuzungen.size(); ++j) {
        w += kreuzungen[j].richtung;
        if (w == 0) break;
      }
      if (j >= kreuzungen.size()) break;
      // pixel p is inside when its centre p + 0.5 lies in [x_i, x_j)
      const long von = long(std::ceil(kreuzungen[i].x - 0.5));
      // Crossings at 1 and 3.5 give von = 1 and bis = 3, so pixels 1 and 2; the centre of pixel 3
      // lies on the end and is left out.
      const long bis = long(std::ceil(kreuzungen[j].x - 0.5));
      if (bis > von) spannen.emplace_back(von, bis);
      wicklung = 0;
      i = j;
    }
  }
}

std::vector<FEGanzpunkt> feganzumriss(const std::vector<FEPunkt>& punkte) {
  std::vector<FEGanzpunkt> umriss;
  for (const FEPunkt& p : punkte) umriss.push_back({std::nearbyint(p.x), std::nearbyint(p.y)});
  // the repeated last point is no corner of its own
  if (umriss.size() > 1 && umriss.front().x == umriss.back().x && umriss.front().y == umriss.back().y)
    umriss.pop_back();
  return umriss;
}

bool fezelleinnen_ganz(const std::vector<FEGanzpunkt>& umriss, const FEZelle& zelle) {
  // Minimum and maximum are needed because y1 is the larger y of a cell. A cell whose height
  // rounds to 0 has no rows and counts as outside.
  const long xa = long(std::nearbyint(std::min(zelle.x1, zelle.x2)));
  const long xb = long(std::nearbyint(std::max(zelle.x1, zelle.x2)));
  const long ya = long(std::nearbyint(std::min(zelle.y1, zelle.y2)));
  const long yb = long(std::nearbyint(std::max(zelle.y1, zelle.y2)));
  std::vector<std::pair<long, long>> spannen;
  for (long zeile = ya; zeile < yb; ++zeile) {
    fezeilenspannen(umriss, zeile, spannen);
    for (const auto& s : spannen)
      if (s.first < xb && s.second > xa) return true;
  }
  return false;
}

}  // namespace

bool fezelleinnen(const std::vector<FEPunkt>& umriss, const FEZelle& zelle) {
  return fezelleinnen_ganz(feganzumriss(umriss), zelle);
}

std::vector<FEZelle> fezerlegen(const std::vector<FEPunkt>& punkte, bool innen, double toleranz) {
  FEWertliste werte;
  for (const FEPunkt& p : punkte) werte.hinzufuegen(p.x, p.y, toleranz);
  const std::vector<FEGanzpunkt> umriss = feganzumriss(punkte);
  std::vector<FEZelle> zellen;
  for (size_t i = 0; i + 1 < werte.x.size(); ++i)
    for (size_t j = 0; j + 1 < werte.y.size(); ++j) {
      // An L with corners (0,0), (20,0), (20,10), (10,10), (10,20), (0,20) gives four cells. Three
      // lie inside and merge to x 0 to 20, y 10 to 0 and x 0 to 10, y 20 to 10; the fourth is the
      // only one outside.
      const FEZelle z{werte.x[i], werte.y[j], werte.x[i + 1], werte.y[j + 1]};
      if (fezelleinnen_ganz(umriss, z) == innen) zellen.push_back(z);
    }
  // merge along x, then along y
  for (size_t p = 0; p + 1 < zellen.size(); ++p)
    for (size_t o = p + 1; o < zellen.size();) {
      // Exact comparison works because neighbours copy the same list value. The cells are ordered
      // by x, so a right neighbour comes later, and o stays put after an erase to test the next
      // cell against the widened one.
      if (zellen[o].y1 == zellen[p].y1 && zellen[o].y2 == zellen[p].y2 && zellen[o].x1 == zellen[p].x2) {
        zellen[p].x2 = zellen[o].x2;
        zellen.erase(zellen.begin() + long(o));
      } else {
        ++o;
      }
    }
  for (size_t p = 0; p + 1 < zellen.size(); ++p)
    for (size_t o = p + 1; o < zellen.size();) {
      if (zellen[o].x1 == zellen[p].x1 && zellen[o].x2 == zellen[p].x2 && zellen[o].y1 == zellen[p].y2) {
        zellen[p].y2 = zellen[o].y2;
        zellen.erase(zellen.begin() + long(o));
      } else {
        ++o;
      }
    }
  return zellen;
}

bool feaufplatte_eingabe(const FEBox& platte, const std::vector<FEBox>& aussparungen, int eingabemodus, double x,
                         double y, double zoomfaktor, double ursprungx, double ursprungy) {
  const double wx = x * zoomfaktor + ursprungx, wy = y * zoomfaktor + ursprungy;
  // The negated form also rejects a coordinate that is not a number.
  if (!(wx >= platte.links && wx <= platte.rechts && wy >= platte.unten && wy <= platte.oben)) return false;
  if (eingabemodus > 4)
    for (const FEBox& a : aussparungen)
      if (wx > a.links && wx < a.rechts && wy > a.unten && wy < a.oben) return false;
  return true;
}

}  // namespace kv::structural
