/*
 * Shifts the snap result Px, Py, in drawing-area pixels, onto rulers, grid nodes, angle steps or
 * wall lengths. Fangabstand is the shared measure of how good the current hit is: linealraster
 * sets it to 0, rasterknoten lowers it when it finds something nearer, and winkelraster reads it
 * to decide whether it may move the point. The last two methods reshape the Px, Py they are given
 * around an earlier point, so a position must already be there when they run.
 */
#include "snap/raster.h"

#include <cmath>

#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/trigonometrie.h"
#include "snap/fangen.h"
#include "core/sichttransformation.h"

namespace kv::snap {

using namespace kv::global;

namespace {

double ganz(double v) { return std::trunc(v); }

bool rastereiner(uint16_t code, std::initializer_list<uint16_t> liste) {
  for (uint16_t c : liste)
    if (c == code) return true;
  return false;
}

// The point at angle a (degrees) and distance m from (bx, by); y grows downwards.
void richtungspunkt(double bx, double by, double a, double m, double& x, double& y) {
  x = bx + m * core::cosinusgrad(float(a));
  y = by - m * core::sinusgrad(float(a));
}

// The entered point in drawing-area pixels.
void eingabepixel(double& x, double& y) {
  x = Eingabepunktx - core::ursprungpixelx();
  y = Eingabepunkty - core::ursprungpixely();
}

// Direction from b to p, turned into the user's coordinate system, rounded to
// the angle step and turned back.
double gerasterterwinkel(double bx, double by, double px, double py) {
  // Subtracting k makes the steps count from the turned axes: with k = 10, step 45 and w = 50, 40
  // rounds to 45 and the result is 55.
  float w = 0;
  core::winkelberechnen(bx, by, px, py, w);
  const double k = Koordinatenwinkel;
  return winkelrunden(w - k, Winkelschritt) + k;
}

// The main window's choice "Mauer-Nennmaß": 0 "Außen", 1 "Innen", 2 "Anbau", 3 "ohne".
int32_t mauernennmass() {
  const core::Steuerelemente* el = core::hauptfensterelemente();
  const core::Steuerelement* r = el ? el->finden("Richtmas") : nullptr;
  // Without a window or control the answer is 3, which mauerlaengen treats as no length step.
  return r ? r->ItemIndex : 3;
}

}  // namespace

double rasterlinie(double v, double g, double o) {
  // ganz cuts toward zero, so the half step is added away from o on each side: g = 10, o = 3, v =
  // -4 gives -1.2, cut to -1, hence -7.
  if (v > o) return o + g * ganz((v - o + g / 2) / g);
  return o + g * ganz((v - o - g / 2) / g);
}

double winkelrunden(double a, double s) {
  if (!(s > 0)) return a;
  return s * ganz((a + s / 2) / s);
}

void linealraster(int32_t X, int32_t Y, double& Px, double& Py) {
  Px = X;
  Py = Y;
  const uint16_t code = Funktionscode;
  if (Linealanzeige == 1 && Fangenaktiv == 1 && !rastereiner(code, {100, 101, 102, 103, 104, 105, 107}) &&
      core::zoomgueltig()) {
    double d = Linealteilung;
    // Divides down to at most 10 pixels, e.g. 250 to 25 to 2.5; the limit of 64 ends the loop for
    // an infinite value, which the next test rejects.
    for (int n = 0; d > 10 && n < 64; ++n) d /= 10;
    if (d > 0 && std::isfinite(d)) {
      const double ox = core::pixelx(Bezugspunktx);
      const double oy = core::pixely(Bezugspunkty);
      Px = rasterlinie(X, d, ox);
      Py = rasterlinie(Y, d, oy);
    }
  }
  Fangabstand = 0;
}

void rasterknoten(int32_t X, int32_t Y, double& Px, double& Py) {
  const double gx = core::pixellaenge(Rasterabstandx), gy = core::pixellaenge(Rasterabstandy);
  if (gx > 1 && gy > 1 && std::isfinite(gx) && std::isfinite(gy)) {
    const double ox = core::pixelx(Bezugspunktvorgabex);
    const double oy = core::pixely(Bezugspunktvorgabey);
    double nx, ny;
    const float w = Rasterwinkel;
    if (w == 0) {
      nx = rasterlinie(X, gx, ox);
      ny = rasterlinie(Y, gy, oy);
    } else {
      // Turns the mouse about the grid origin into the grid's own axes, rounds there and turns
      // back. With w = 90 and gx = 15, a mouse 20 above the origin becomes u = 20, rounds to 15
      // and returns as 15 above.
      const double s = core::sinusgrad(-w), c = core::cosinusgrad(-w);
      const double u = ox + (Y - oy) * s + (X - ox) * c;
      const double v = oy + (Y - oy) * c - (X - ox) * s;
      const double u2 = rasterlinie(u, gx, ox), v2 = rasterlinie(v, gy, oy);
      const double s2 = core::sinusgrad(w), c2 = core::cosinusgrad(w);
      nx = ox + (v2 - oy) * s2 + (u2 - ox) * c2;
      ny = oy + (v2 - oy) * c2 - (u2 - ox) * s2;
    }
    const double d = std::hypot(nx - X, ny - Y);
    if (d < Fangabstand) {
      Fangabstand = d;
      Px = nx;
      Py = ny;
    }
  }
  double ex, ey;
  eingabepixel(ex, ey);
  const double d = std::hypot(ex - X, ey - Y);
  // Competes with the node just taken, since Fangabstand may have shrunk, and must also lie within
  // Fangradius, a limit the node does not have.
  if (d < Fangabstand && d <= Fangradius) {
    Fangabstand = d;
    Px = ex;
    Py = ey;
  }
}

void winkelraster(double& Px, double& Py) {
  const uint16_t code = Funktionscode;
  const bool messen = code >= 300 && code <= 399 && !(code == 317 && Klick2 == 1);
  if (messen || rastereiner(code, {100, 107, 119, 200, 209}) || !core::zoomgueltig()) return;
  // At these click stages the last clicked point is the centre, the length stays as it is, and
  // Fangabstand is not consulted.
  if (rastereiner(code, {5, 6, 19, 21}) && (Klick3 == 1 || Klick4 == 1)) {
    if (Winkelraster != 1) return;
    const double bx = Letzterklickpunktx, by = Letzterklickpunkty;
    const double a = gerasterterwinkel(bx, by, Px, Py);
    const double m = std::hypot(Px - bx, Py - by);
    richtungspunkt(bx, by, a, m, Px, Py);
    return;
  }
  if (Winkelraster != 1 || Klick1 == 1) return;
  // An object hit at a nonzero distance outranks the angle grid unless Winkelrasterimmer is set.
  if (Fangabstand != Nichtgefunden && Fangabstand != 0 && Winkelrasterimmer == 0) return;
  if (Rasteraktiv == 1 && Winkelrasterimmer == 0 && Orthogonalmodus == 0) return;
  // Must be decided before richtungspunkt overwrites Px, Py, because the comparison is exact.
  Kantenschnitt = (Fangkanten == 1 && Px == Kantentrefferx && Py == Kantentreffery) ? 1 : 0;
  double bx, by;
  eingabepixel(bx, by);
  const double a = gerasterterwinkel(bx, by, Px, Py);
  double m = std::hypot(Px - bx, Py - by);
  if (Laengenraster == 1 && Orthogonalmodus == 0) {
    const double g = core::pixellaenge(Rasterabstandx);
    if (g > 0 && std::isfinite(g)) m = g * ganz((m + g / 2) / g);
  }
  richtungspunkt(bx, by, a, m, Px, Py);
  if (Kantenschnitt == 1) {
    // Moves the point along the rounded direction onto the edge; if either coordinate stays 0, the
    // angle point is kept.
    double sx = 0, sy = 0;
    core::schnittpunktberechnen(bx, by, Px, Py, Kantenlinie[0], Kantenlinie[1], Kantenlinie[2], Kantenlinie[3], sx,
                                sy);
    if (sx != 0 && sy != 0) {
      Px = sx;
      Py = sy;
    }
  }
}

void mauerlaengen(double& Px, double& Py) {
  if (Funktionscode != 701 || Klick2 != 1 || !core::zoomgueltig()) return;
  const int32_t art = mauernennmass();
  if (art < 0 || art > 2) return;
  double s = Planteilmassstab[aktuellesPlanteil];
  if (s == 0) s = Massstab;
  if (!(s > 0)) return;
  double bx, by;
  eingabepixel(bx, by);
  float w = 0;
  core::winkelberechnen(bx, by, Px, Py, w);
  const double a = 5 * std::nearbyint(double(w) / 5);
  double m = std::hypot(Px - bx, Py - by);
  const double u = core::pixellaenge(125) / s;
  // Cuts down to whole modules instead of rounding: at one pixel per unit and s = 1, 300 becomes
  // 250, then 240 for art 0, 260 for art 1 and 250 for art 2.
  m = u * ganz(m / u);
  if (art == 0) m -= core::pixellaenge(10) / s;
  if (art == 1) m += core::pixellaenge(10) / s;
  richtungspunkt(bx, by, a, m, Px, Py);
}

}  // namespace kv::snap
