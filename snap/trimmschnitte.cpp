#include "snap/trimmschnitte.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "snap/fangen.h"
#include "snap/hilfslinien.h"

namespace kv::snap {

using namespace kv::global;

namespace {

// An arc walk stops here whatever its stored angles say.
constexpr int32_t Hoechstschritte = 40000;

struct Strecke {
  double x1, y1, x2, y2;
};

// The up to two points of the line routines: a second point only when it
// differs from the first in whole units.
void speichern(double x, double y) {
  if (Schnittpunktanzahl == 0) {
    Hilfspunkt1x = x;
    Hilfspunkt1y = y;
    Schnittpunktanzahl = 1;
  } else if (Schnittpunktanzahl == 1) {
    if (std::nearbyint(x) != std::nearbyint(Hilfspunkt1x) || std::nearbyint(y) != std::nearbyint(Hilfspunkt1y)) {
      Hilfspunkt2x = x;
      Hilfspunkt2y = y;
      Schnittpunktanzahl = 2;
    }
  }
}

bool linielesen(int32_t i, Strecke& s) {
  if (i < 1 || i > core::Objektanzahl) return false;
  const uint8_t art = core::holeobjektart(i);
  if (art != core::artLinie && art != core::artWandlinie && art != core::artWandumriss) return false;
  return liniegeclippt(i, s.x1, s.y1, s.x2, s.y2);
}

bool bogenlesen(int32_t i, double& mx, double& my, float& phi) {
  if (i < 1 || i > core::Objektanzahl || core::holeobjektart(i) != core::artBogen) return false;
  const int32_t index = core::Objektindex[i];
  if (index <= 0 || index > core::Bogenliste.kapazitaet() || !core::Bogenliste[index]) return false;
  core::holebogen(i, mx, my, Deltax, Deltay, Winkel1, Winkel2, phi);
  return true;
}

// The intersection of the infinite line with the chord (a, b), or false.
bool schnitt(const Strecke& l, double ax, double ay, double bx, double by, double& x, double& y) {
  core::schnittpunktberechnen(l.x1, l.y1, l.x2, l.y2, ax, ay, bx, by, Fangpunktx, Fangpunkty);
  x = Fangpunktx;
  y = Fangpunkty;
  return x != 0 && y != 0;
}

bool inbereich(double v, double a, double b, double rand = 0) {
  return v >= std::min(a, b) - rand && v <= std::max(a, b) + rand;
}

// The arc walked in whole degrees from Winkel1 until the angle reaches or
// passes Winkel2.
void bogenablaufen(double mx, double my, float phi, std::vector<double>& xs, std::vector<double>& ys) {
  xs.clear();
  ys.clear();
  double a = Winkel1;
  double x, y;
  bogenpunkt(mx, my, Deltax, Deltay, phi, a, x, y);
  xs.push_back(x);
  ys.push_back(y);
  int32_t n = 0;
  do {
    a += 1;
    bogenpunkt(mx, my, Deltax, Deltay, phi, a, x, y);
    xs.push_back(x);
    ys.push_back(y);
  } while (a < Winkel2 && ++n < Hoechstschritte);
}

// A static one-pixel canvas for the curve routine's compute-only mode.
platform::Canvas& rechenleinwand() {
  static platform::Image bild(1, 1);
  static platform::RasterCanvas leinwand(bild);
  return leinwand;
}

}  // namespace

void trimmpausesetzen(void (*pause)(int32_t)) { Trimmpause = pause; }

void schnittpunktliniebogen(int32_t linie, int32_t bogen) {
  Schnittpunktanzahl = 0;
  Strecke l;
  double mx, my;
  float phi;
  if (!linielesen(linie, l) || !bogenlesen(bogen, mx, my, phi)) return;
  if (Funktionscode == 106 || Funktionscode == 203) {
    Winkel1 = 0;
    Winkel2 = 360;
  }
  const double schritt = std::fabs(double(Winkel2) - Winkel1) >= 10 ? 1 : 0.1;
  double a = Winkel1;
  double px, py;
  bogenpunkt(mx, my, Deltax, Deltay, phi, a, px, py);
  int32_t n = 0;
  do {
    a += schritt;
    double qx, qy;
    bogenpunkt(mx, my, Deltax, Deltay, phi, a, qx, qy);
    const double L = std::hypot(qx - px, qy - py);
    double sx, sy;
    if (schnitt(l, px, py, qx, qy, sx, sy) && inbereich(sx, px, qx, L) && inbereich(sy, py, qy, L)) speichern(sx, sy);
    px = qx;
    py = qy;
  } while (a < Winkel2 && ++n < Hoechstschritte);
}

void schnittpunktliniekurve(int32_t linie, int32_t kurve) {
  Schnittpunktanzahl = 0;
  Strecke l;
  if (!linielesen(linie, l) || kurve < 1 || kurve > core::Objektanzahl) return;
  const uint8_t art = core::holeobjektart(kurve);
  std::vector<double> xs, ys;
  if (art == core::artPolygon) {
    // The polygon's own points; they may be far more than the curve buffer holds.
    const int32_t n = core::holepolygonpunkte2(kurve);
    xs.assign(core::Punktx2.begin() + 1, core::Punktx2.begin() + 1 + n);
    ys.assign(core::Punkty2.begin() + 1, core::Punkty2.begin() + 1 + n);
    Polygonpunktanzahl = n + 1;
  } else if (art == core::artSpline || art == core::artBezier) {
    int32_t n = 0;
    uint8_t definition = 0;
    if (art == core::artSpline) {
      n = core::holepunkteundfarbe(kurve);
      definition = core::holesplinedefinition(kurve);
    } else {
      double x[4], y[4];
      core::holebezier(kurve, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
      for (int k = 0; k < 4; ++k) {
        core::Punktx[size_t(k + 1)] = x[k];
        core::Punkty[size_t(k + 1)] = y[k];
      }
      n = 4;
    }
    if (n < 2) return;
    const uint8_t test = Treffertestmodus;
    Treffertestmodus = 1;
    Polygonpunktanzahl = 0;
    render::kurvezeichnen(rechenleinwand(), n, 3, 0, 0, 0, "", 0, 0, 0, definition);
    Treffertestmodus = test;
    const int32_t m = std::clamp(Polygonpunktanzahl - 1, 0, int32_t(Polygonx.size()) - 1);
    xs.assign(Polygonx.begin() + 1, Polygonx.begin() + 1 + m);
    ys.assign(Polygony.begin() + 1, Polygony.begin() + 1 + m);
  } else {
    return;
  }
  for (size_t k = 0; k + 1 < xs.size(); ++k) {
    double sx, sy;
    if (schnitt(l, xs[k], ys[k], xs[k + 1], ys[k + 1], sx, sy) && inbereich(sx, xs[k], xs[k + 1]) &&
        inbereich(sy, ys[k], ys[k + 1]))
      speichern(sx, sy);
  }
}

void schnittpunktebogenbogen(int32_t bogen1, int32_t bogen2) {
  Schnittpunktanzahl = 0;
  double m1x, m1y, m2x, m2y;
  float phi1, phi2;
  if (!bogenlesen(bogen1, m1x, m1y, phi1)) return;
  const double h1 = std::max(Deltax, Deltay);
  std::vector<double> x1, y1, x2, y2;
  bogenablaufen(m1x, m1y, phi1, x1, y1);
  if (!bogenlesen(bogen2, m2x, m2y, phi2)) return;
  const double h2 = std::max(Deltax, Deltay);
  if (m1x + h1 < m2x - h2 || m2x + h2 < m1x - h1 || m1y + h1 < m2y - h2 || m2y + h2 < m1y - h1) {
    if (Trimmpause) Trimmpause(10);
    return;
  }
  bogenablaufen(m2x, m2y, phi2, x2, y2);
  for (size_t k = 0; k + 1 < x1.size(); ++k) {
    for (size_t m = 0; m + 1 < x2.size(); ++m) {
      core::schnittpunktberechnen(x1[k], y1[k], x1[k + 1], y1[k + 1], x2[m], y2[m], x2[m + 1], y2[m + 1], Fangpunktx,
                                  Fangpunkty);
      const double sx = Fangpunktx, sy = Fangpunkty;
      if (!inbereich(sx, x1[k], x1[k + 1]) || !inbereich(sy, y1[k], y1[k + 1]) || !inbereich(sx, x2[m], x2[m + 1]) ||
          !inbereich(sy, y2[m], y2[m + 1]))
        continue;
      // A crossing at a common chord point is met by both chords that end
      // there: it counts once, as in the line searches.
      speichern(sx, sy);
    }
  }
}

}  // namespace kv::snap
