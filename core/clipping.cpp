#include "core/clipping.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/attribute.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"

namespace kv::core {

namespace {

// Stands for infinity in the polygon clipping.
constexpr double Unendlich = 17523.6;

double runden(double wert, double teile) { return std::nearbyint(wert * teile) / teile; }

// Scale denominator of entry i's layer (i = 0: the active layer).
double ebenenmassstab(int32_t i, uint8_t& ebene) {
  ebene = i != 0 ? holeebene(i) : global::aktuellesPlanteil;
  double s = ebene < global::Planteilmassstab.size() ? global::Planteilmassstab[ebene] : 0.0;
  if (s == 0) s = global::Massstab;
  return s;
}

// (scale * unit factor)^2 of entry i; the tributary-area module measures in m.
double flaechenfaktor(int32_t i) {
  uint8_t ebene;
  const double s = ebenenmassstab(i, ebene);
  if (global::LESystemaktiv == 1) global::Einheitenfaktor = 0.001;
  const double f = s * global::Einheitenfaktor;
  return f * f;
}

double trapez(double x1, double y1, double x2, double y2, double faktor) {
  return std::fabs(x2 - x1) * (y1 + y2) / 2 * faktor;
}

// Number of buffer points that a routine may read.
int32_t pufferanzahl(int32_t n) { return std::clamp(n, 0, Punktpuffergroesse); }

}  // namespace

uint8_t bereichscode(double x, double y, double links, double oben, double rechts, double unten) {
  uint8_t c = 0;
  if (x < links) c |= 1;
  if (x > rechts) c |= 2;
  if (y < oben) c |= 4;
  if (y > unten) c |= 8;
  return c;
}

bool streckeclippen(double& x1, double& y1, double links, double oben, double rechts, double unten, double& x2,
                    double& y2) {
  uint8_t c1 = bereichscode(x1, y1, links, oben, rechts, unten);
  uint8_t c2 = bereichscode(x2, y2, links, oben, rechts, unten);
  // Each pass clears a bit; rounding can bring one back, so the passes are bounded.
  for (int durchgang = 0; durchgang < 32; ++durchgang) {
    if (c1 == 0 && c2 == 0) return true;
    if ((c1 & c2) != 0) return false;
    const uint8_t c = c1 != 0 ? c1 : c2;
    double x, y;
    if (c & 8) {
      y = unten;
      x = x1 + (x2 - x1) * (unten - y1) / (y2 - y1);
    } else if (c & 4) {
      y = oben;
      x = x1 + (x2 - x1) * (oben - y1) / (y2 - y1);
    } else if (c & 2) {
      x = rechts;
      y = y1 + (y2 - y1) * (rechts - x1) / (x2 - x1);
    } else {
      x = links;
      y = y1 + (y2 - y1) * (links - x1) / (x2 - x1);
    }
    if (c == c1) {
      x1 = x;
      y1 = y;
      c1 = bereichscode(x1, y1, links, oben, rechts, unten);
    } else {
      x2 = x;
      y2 = y;
      c2 = bereichscode(x2, y2, links, oben, rechts, unten);
    }
  }
  return false;
}

void geradeverlaengern(double& x1, double& y1, double links, double oben, double rechts, double unten, double& x2,
                       double& y2) {
  // the crossings are taken with the line as given, not with the points already replaced
  const double ax = x1, ay = y1, bx = x2, by = y2;
  int treffer = 0;
  auto uebernehmen = [&](double x, double y) {
    if (treffer == 0) {
      x1 = x;
      y1 = y;
    } else {
      x2 = x;
      y2 = y;
    }
    ++treffer;
  };
  double x = 0, y = 0;
  schnittpunktberechnen(ax, ay, bx, by, links, oben, rechts, oben, x, y);
  if (links < x && x < rechts) uebernehmen(x, y);
  schnittpunktberechnen(ax, ay, bx, by, links, unten, rechts, unten, x, y);
  if (links < x && x < rechts) uebernehmen(x, y);
  schnittpunktberechnen(ax, ay, bx, by, links, oben, links, unten, x, y);
  if (oben < y && y < unten) uebernehmen(x, y);
  schnittpunktberechnen(ax, ay, bx, by, rechts, oben, rechts, unten, x, y);
  if (oben < y && y < unten) uebernehmen(x, y);
}

void punktlisteclippen(int32_t n, int32_t& m, double links, double oben, double rechts, double unten) {
  n = pufferanzahl(n);
  std::vector<double> ergx, ergy;
  ergx.reserve(static_cast<size_t>(n) * 2 + 4);
  ergy.reserve(static_cast<size_t>(n) * 2 + 4);
  // The clipped polygon must fit the buffer with its closing point; points
  // beyond are dropped.
  auto clippunktanfuegen = [&](double x, double y) {
    if (static_cast<int32_t>(ergx.size()) >= Punktlistenmaximum) return;
    ergx.push_back(x);
    ergy.push_back(y);
  };

  for (int32_t k = 1; k < n; ++k) {
    const double x = Punktx[k], y = Punkty[k];
    const double dx = Punktx[k + 1] - x;
    const double dy = Punkty[k + 1] - y;
    double xein, xaus, yein, yaus;
    if (dx > 0 || (dx == 0 && x > rechts)) {
      xein = links;
      xaus = rechts;
    } else {
      xein = rechts;
      xaus = links;
    }
    if (dy > 0 || (dy == 0 && y > unten)) {
      yein = oben;
      yaus = unten;
    } else {
      yein = unten;
      yaus = oben;
    }
    double txaus, tyaus;
    if (dx != 0)
      txaus = (xaus - x) / dx;
    else
      txaus = (links <= x && x <= rechts) ? Unendlich : -Unendlich;
    if (dy != 0)
      tyaus = (yaus - y) / dy;
    else
      tyaus = (oben <= y && y <= unten) ? Unendlich : -Unendlich;
    double taus1, taus2;
    if (txaus < tyaus) {
      taus1 = txaus;
      taus2 = tyaus;
    } else {
      taus1 = tyaus;
      taus2 = txaus;
    }
    if (!(taus2 > 0)) continue;

    const double txein = dx != 0 ? (xein - x) / dx : -Unendlich;
    const double tyein = dy != 0 ? (yein - y) / dy : -Unendlich;
    const double tein2 = txein < tyein ? tyein : txein;
    if (taus1 < tein2) {
      // the edge misses the rectangle: turning vertex
      if (0 < taus1 && taus1 <= 1) {
        if (txein < tyein)
          clippunktanfuegen(xaus, yein);
        else
          clippunktanfuegen(xein, yaus);
      }
    } else if (0 < taus1 && tein2 <= 1) {
      if (0 < tein2) {
        if (txein > tyein)
          clippunktanfuegen(xein, y + txein * dy);
        else
          clippunktanfuegen(x + tyein * dx, yein);
      }
      if (taus1 < 1) {
        if (txaus < tyaus)
          clippunktanfuegen(xaus, y + txaus * dy);
        else
          clippunktanfuegen(x + tyaus * dx, yaus);
      } else {
        clippunktanfuegen(Punktx[k + 1], Punkty[k + 1]);
      }
    }
    if (0 < taus2 && taus2 <= 1) clippunktanfuegen(xaus, yaus);
  }

  m = static_cast<int32_t>(ergx.size());
  for (int32_t k = 1; k <= m; ++k) {
    Punktx[k] = ergx[k - 1];
    Punkty[k] = ergy[k - 1];
  }
  Punktx[m + 1] = Punktx[1];
  Punkty[m + 1] = Punkty[1];
  Punktanzahl = static_cast<uint16_t>(m + 1);
}

bool gdibereichpruefen(int32_t a, int32_t b, int32_t c, int32_t d) {
  auto passt = [](int32_t v) { return -32768 < v && v < 32767; };
  return passt(a) && passt(b) && passt(c) && passt(d);
}

double kantenflaeche(int32_t i, double x1, double y1, double x2, double y2) {
  return trapez(x1, y1, x2, y2, flaechenfaktor(i));
}

double polygonflaeche(int32_t i, int32_t n) {
  n = pufferanzahl(n);
  if (n == 0) return 0;
  // an open list is closed for the computation
  bool geschlossen = Punktx[n] == Punktx[1] && Punkty[n] == Punkty[1];
  int32_t letzter = n;
  if (!geschlossen) {
    if (n < Punktpuffergroesse) {
      Punktx[n + 1] = Punktx[1];
      Punkty[n + 1] = Punkty[1];
    }
    letzter = n + 1;
  }
  auto px = [&](int32_t k) { return k <= n ? Punktx[k] : Punktx[1]; };
  auto py = [&](int32_t k) { return k <= n ? Punkty[k] : Punkty[1]; };

  const double faktor = flaechenfaktor(i);
  double summe = 0;
  for (int32_t k = 1; k < letzter; ++k) {
    const double xa = px(k), xb = px(k + 1);
    if (xa > xb)
      summe += trapez(xa, py(k), xb, py(k + 1), faktor);
    else if (xa < xb)
      summe -= trapez(xa, py(k), xb, py(k + 1), faktor);
  }
  if (global::LESystemaktiv == 1) return runden(std::fabs(summe), 100);
  if (global::Flaecheungerundet == 1) return summe;
  return runden(std::fabs(summe), 1000);
}

double polygonumfang(int32_t i, int32_t n, bool schliessen) {
  const double s = ebenenmassstab(i, global::Objektplanteil);
  n = pufferanzahl(n);
  if (n == 0) return 0;
  int32_t letzter = n;
  if (schliessen && (Punktx[n] != Punktx[1] || Punkty[n] != Punkty[1])) {
    if (n < Punktpuffergroesse) {
      Punktx[n + 1] = Punktx[1];
      Punkty[n + 1] = Punkty[1];
    }
    letzter = n + 1;
  }
  auto px = [&](int32_t k) { return k <= n ? Punktx[k] : Punktx[1]; };
  auto py = [&](int32_t k) { return k <= n ? Punkty[k] : Punkty[1]; };
  double summe = 0;
  for (int32_t k = 1; k < letzter; ++k) summe += std::hypot(px(k + 1) - px(k), py(k + 1) - py(k));
  return runden(std::fabs(summe * global::Einheitenfaktor * s), 1000);
}

void flaechenfaktorberechnen(double sollflaeche, double& faktor) {
  global::Flaecheungerundet = 1;
  const double flaeche = polygonflaeche(global::aktuellesObjekt, Punktanzahl);
  global::Flaecheungerundet = 0;
  const double f = std::sqrt(sollflaeche / std::fabs(flaeche));
  faktor = std::isfinite(f) ? f : 1.0;
}

}  // namespace kv::core
