// Cutting a hole into a polygon. The polygon keeps its single point list:
// from a vertex V a bridge runs to the first hole corner, once around the
// hole and back over the bridge to V, then on along the old outline.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "edit/objektsuche.h"
#include "platform/canvas.h"
#include "tools/werkzeug_intern.h"
#include "tools/werkzeugfunktionen.h"

namespace kv::tools::werkzeug {

using namespace kv::global;

namespace {

constexpr int32_t Hoechstzahl = 359;

struct Punkt {
  double x = 0, y = 0;
};

// Twice the signed area of a closed point list.
double umlauf(const std::vector<Punkt>& p) {
  double s = 0;
  for (size_t k = 0; k < p.size(); ++k) {
    const Punkt& a = p[k];
    const Punkt& b = p[(k + 1) % p.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return s;
}

}  // namespace

bool lochbeginnen(int32_t X, int32_t Y) {
  Lochpunktanzahl = 0;
  // The vertex nearest to the click within the catch radius, as the other
  // tools take an object: at most zooms no pixel falls on a corner exactly.
  const double wx = weltx(Punkt1x), wy = welty(Punkt1y);
  const double fang = double(std::clamp<int>(Fangradius, 1, 20)) * core::zoomteiler();
  auto naechsteecke = [&](int32_t p) {
    if (p <= 0 || core::holeobjektart(p) != core::artPolygon) return 0;
    const int32_t n = core::holepolygonpunkte(p);
    int32_t ecke = 0;
    double naechster = fang * fang;
    for (int32_t k = 1; k <= n; ++k) {
      const double dx = core::Punktx[size_t(k)] - wx, dy = core::Punkty[size_t(k)] - wy;
      const double d = dx * dx + dy * dy;
      if (d <= naechster && (ecke == 0 || d < naechster)) {
        ecke = k;
        naechster = d;
      }
    }
    return ecke;
  };
  // The polygon that holds the click, else the one whose edge passes by it
  // (a click just outside the corner).
  int32_t i = 0;
  edit::polygonanwaehlen(0, i, double(X), double(Y));
  int32_t ecke = naechsteecke(i);
  if (ecke == 0) {
    edit::liniesuchen(X, Y, i, 1);
    ecke = naechsteecke(i);
  }
  if (ecke == 0) return false;
  aktuellesObjekt = i;
  Lochecke = ecke;
  Lochpunktanzahl = 1;
  // the bridge starts at the vertex itself
  Lochpunktx[1] = core::pixelx(core::Punktx[size_t(ecke)]);
  Lochpunkty[1] = core::pixely(core::Punkty[size_t(ecke)]);
  return true;
}

void lochpunkt(double px, double py) {
  if (Lochpunktanzahl < 1 || Lochpunktanzahl >= Hoechstzahl) return;  // further points are refused
  // a click on the previous point adds nothing
  if (Lochpunktx[size_t(Lochpunktanzahl)] == px && Lochpunkty[size_t(Lochpunktanzahl)] == py) return;
  ++Lochpunktanzahl;
  Lochpunktx[size_t(Lochpunktanzahl)] = px;
  Lochpunkty[size_t(Lochpunktanzahl)] = py;
}

void lochgummiband() {
  if (Lochpunktanzahl < 1 || !ankersichtbar()) return;
  platform::Canvas* c = gummibandleinwand();
  if (!c) return;
  std::vector<platform::Point> p;
  for (int32_t k = 1; k <= Lochpunktanzahl; ++k)
    p.push_back({int32_t(std::lround(Lochpunktx[size_t(k)])), int32_t(std::lround(Lochpunkty[size_t(k)]))});
  p.push_back({int32_t(std::lround(Ankerx)), int32_t(std::lround(Ankery))});
  c->polyline(p.data(), int32_t(p.size()));
}

// The caller has taken the rubber band off the screen.
void lochabschliessen() {
  int32_t poly = aktuellesObjekt;
  const int32_t anzahl = Lochpunktanzahl;
  Lochpunktanzahl = 0;
  // at least a bridge to one hole corner; a polygon only while it is one
  if (anzahl >= 2 && poly > 0 && poly <= core::Objektanzahl && core::holeobjektart(poly) == core::artPolygon) {
    // the ring V, H2 .. Hn, H2, V in world coordinates
    std::vector<Punkt> ring;
    for (int32_t k = 1; k <= anzahl; ++k) ring.push_back({weltx(Lochpunktx[size_t(k)]), welty(Lochpunkty[size_t(k)])});
    if (!(ring.back().x == ring[1].x && ring.back().y == ring[1].y)) ring.push_back(ring[1]);
    ring.push_back(ring[0]);

    poly = core::undokopieanlegen(poly, true);  // opening the step may renumber the polygon
    const int32_t n = poly > 0 ? core::holepolygonpunkte(poly) : 0;
    std::vector<Punkt> p(1);  // 1-based
    for (int32_t k = 1; k <= n; ++k) p.push_back({core::Punktx[size_t(k)], core::Punkty[size_t(k)]});
    int32_t k = Lochecke;
    if (k >= 1 && k <= n) {
      // the ring leaves and meets the vertex exactly, not its pixel
      ring.front() = ring.back() = p[size_t(k)];
      // the hole runs against the outline, so that a filled polygon shows it open
      const std::vector<Punkt> umriss(p.begin() + 1, p.end());
      const std::vector<Punkt> loch(ring.begin(), ring.end() - 2);
      if ((umlauf(umriss) > 0) == (umlauf(loch) > 0)) {
        for (size_t a = 1, b = ring.size() - 2; a < b; ++a, --b) std::swap(ring[a], ring[b]);
      }
      auto doppelt = [&p](int32_t j) {
        for (size_t m = 1; m < p.size(); ++m)
          if (int32_t(m) != j && p[m].x == p[size_t(j)].x && p[m].y == p[size_t(j)].y) return true;
        return false;
      };
      auto mitte = [](const Punkt& a, const Punkt& b) { return Punkt{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
      // keeps the new bridge off the bridges of holes cut here before
      if (k > 1 && doppelt(k - 1)) {
        p.insert(p.begin() + k, mitte(p[size_t(k - 1)], p[size_t(k)]));
        ++k;
      }
      if (k < int32_t(p.size()) - 1 && doppelt(k + 1)) p.insert(p.begin() + k + 1, mitte(p[size_t(k)], p[size_t(k + 1)]));

      std::vector<Punkt> neu(p.begin() + 1, p.begin() + k + 1);
      neu.insert(neu.end(), ring.begin() + 1, ring.end());
      neu.insert(neu.end(), p.begin() + k + 1, p.end());
      if (neu.size() < core::Punktx.size()) {
        for (size_t m = 0; m < neu.size(); ++m) {
          core::Punktx[m + 1] = neu[m].x;
          core::Punkty[m + 1] = neu[m].y;
        }
        core::setzepolygonpunkte(poly, int32_t(neu.size()));
      }
    }
    core::setzemarkierung(poly, 0);
    const auto& f = core::hauptfenster().figurzeichnen;
    if (f) f();
  }
  Ankerx = Ankery = -1;
  Punkt1x = Punkt1y = 0;
  core::Punktanzahl = 0;
  stufenzuruecksetzen();
  const auto& clip = core::hauptfenster().cursorclip;
  if (clip) clip(0);
}

}  // namespace kv::tools::werkzeug
