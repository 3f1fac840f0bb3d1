// Rubber bands of the straight-line figures: lines, multiple lines,
// polylines, guide lines, line crosses, rectangles, parallelograms, cones.
#include <cmath>
#include <cstddef>

#include "core/clipping.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "edit/drehen.h"
#include "tools/werkzeugrahmen.h"
#include "tools/zeichenvorschau.h"
#include "tools/zeichenvorschau_intern.h"
#include "core/sichttransformation.h"

namespace kv::tools::vorschau {

using namespace kv::global;

namespace {

// The closed path through the four corners.
void viereck(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy) {
  const double x[5] = {ax, bx, cx, dx, ax};
  const double y[5] = {ay, by, cy, dy, ay};
  pfad(x, y, 5);
}

// The segment P1→(x, y) kept to an axis in a rotated coordinate system: the
// foot of the perpendicular from (x, y) on the axis through P1 that the code
// asks for (the nearest one for the line, parallelogram and cone).
void achsenstrecke(uint16_t code, double x, double y) {
  const float k = Koordinatenwinkel;
  float m;
  if (code == 800) {
    m = k;
  } else if (code == 801) {
    m = k + 90.0f;
  } else {
    float a = 0;
    core::winkelberechnen(Punkt1x, Punkt1y, x, y, a);
    if (a < k) a += 360.0f;
    // halfway between two axes the one at the larger angle
    const double j = std::floor((double(a) - double(k)) / 90.0 + 0.5);
    m = float(double(k) + 90.0 * j);
  }
  double dx, dy;
  richtung(m, dx, dy);
  double fx, fy;
  core::lotfusspunkt(Punkt1x, Punkt1y, Punkt1x + 100 * dx, Punkt1y + 100 * dy, x, y, fx, fy);
  strecke(Punkt1x, Punkt1y, fx, fy);
}

double mehrfachpixel(int i) {
  const double d = core::pixellaenge(Mehrfachabstand[size_t(i)] / aktuellerMassstab);
  return std::isfinite(d) ? d : 0;
}

// Multiple parallel lines from P1 to (x, y).
void mehrfachlinie(double x, double y) {
  if (Mehrfachdarstellen[0] == 1) strecke(Punkt1x, Punkt1y, x, y);
  for (int i = 1; i <= 5; ++i) {
    if (Mehrfachdarstellen[size_t(i)] != 1) continue;
    double vx, vy;
    mehrfachversatz(Punkt1x, Punkt1y, x, y, mehrfachpixel(i), vx, vy);
    Punkt3x = Punkt1x + vx;
    Punkt3y = Punkt1y + vy;
    Punkt4x = x + vx;
    Punkt4y = y + vy;
    strecke(Punkt3x, Punkt3y, Punkt4x, Punkt4y);
  }
}

// The polyline through the buffer's fixed points 1..n and (x, y), which is
// kept as point n + 1; with parallels for the multiple polyline.
void polylinie(double x, double y) {
  const int32_t n = core::Punktanzahl;
  if (n <= 0 || size_t(n) + 2 >= core::Punktx.size()) return;
  auto& X = core::Punktx;
  auto& Y = core::Punkty;
  X[size_t(n + 1)] = x;
  Y[size_t(n + 1)] = y;
  const bool geschlossen = Mehrfachgeschlossen == 1 && n > 1;
  const bool mehrfach = Mehrfachlinienmodus == 1;

  if (!mehrfach || Mehrfachdarstellen[0] == 1) {
    for (int32_t k = 1; k <= n; ++k) strecke(X[size_t(k)], Y[size_t(k)], X[size_t(k + 1)], Y[size_t(k + 1)]);
    if (geschlossen) strecke(X[size_t(n + 1)], Y[size_t(n + 1)], X[1], Y[1]);
  }
  if (!mehrfach) return;

  for (int i = 1; i <= 5; ++i) {
    if (Mehrfachdarstellen[size_t(i)] != 1) continue;
    const double d = mehrfachpixel(i);
    double schlussx = 0, schlussy = 0;  // start of the closing parallel
    for (int32_t k = 1; k <= n; ++k) {
      const size_t a = size_t(k), b = size_t(k + 1);
      double vx, vy;
      mehrfachversatz(X[a], Y[a], X[b], Y[b], d, vx, vy);
      double p3x = X[a] + vx, p3y = Y[a] + vy, p4x = X[b] + vx, p4y = Y[b] + vy;
      if (k > 1) {
        mehrfachecke(X[a - 1], Y[a - 1], X[a], Y[a], X[b], Y[b], d, p3x, p3y);
      } else if (geschlossen) {
        mehrfachecke(X[size_t(n + 1)], Y[size_t(n + 1)], X[1], Y[1], X[2], Y[2], d, p3x, p3y);
        Mehrfachanfangx[size_t(i)] = p3x;
        Mehrfachanfangy[size_t(i)] = p3y;
      }
      if (k < n) {
        mehrfachecke(X[a], Y[a], X[b], Y[b], X[b + 1], Y[b + 1], d, p4x, p4y);
      } else if (geschlossen) {
        mehrfachecke(X[a], Y[a], X[b], Y[b], X[1], Y[1], d, p4x, p4y);
        schlussx = p4x;
        schlussy = p4y;
      }
      strecke(p3x, p3y, p4x, p4y);
      if (k == n && geschlossen)
        strecke(Mehrfachanfangx[size_t(i)], Mehrfachanfangy[size_t(i)], schlussx, schlussy);
      Punkt3x = p3x;
      Punkt3y = p3y;
      Punkt4x = p4x;
      Punkt4y = p4y;
    }
  }
}

// The straight line through P1 and (x, y) across the drawing area.
void hilfsgerade(double x, double y) {
  float a = 0;
  core::winkelberechnen(Punkt1x, Punkt1y, x, y, a);
  double dx, dy;
  richtung(a, dx, dy);
  Punkt3x = Punkt1x + 2000 * dx;
  Punkt3y = Punkt1y + 2000 * dy;
  Punkt4x = Punkt1x - 2000 * dx;
  Punkt4y = Punkt1y - 2000 * dy;
  double x1 = Punkt3x, y1 = Punkt3y, x2 = Punkt4x, y2 = Punkt4y;
  if (!std::isfinite(x1 + y1 + x2 + y2)) return;
  double b, h;
  flaechengroesse(b, h);
  if (core::streckeclippen(x1, y1, 0, 0, b, h, x2, y2)) strecke(x1, y1, x2, y2);
}

void linienkreuz(uint16_t code, double x, double y) {
  const bool diagonale = code == 53 || code == 816;
  if (Koordinatenwinkel == 0) {
    if (!diagonale) {
      Punkt3x = 2 * Punkt1x - x;
      Punkt3y = 2 * Punkt1y - y;
      strecke(x, Punkt1y, Punkt3x, Punkt1y);
      strecke(Punkt1x, y, Punkt1x, Punkt3y);
      return;
    }
    Punkt3x = (Punkt1x + x) / 2;
    Punkt3y = (Punkt1y + y) / 2;
    if (code == 816 && Hilfsgeraden == 1) {
      double b, h;
      flaechengroesse(b, h);
      strecke(0, Punkt3y, b, Punkt3y);
      strecke(Punkt3x, 0, Punkt3x, h);
    } else {
      strecke(Punkt1x, Punkt3y, x, Punkt3y);
      strecke(Punkt3x, Punkt1y, Punkt3x, y);
    }
    return;
  }
  // rotated: arms always finite, about the centre of the cross
  double cx = Punkt1x, cy = Punkt1y;
  if (diagonale) {
    cx = (Punkt1x + x) / 2;
    cy = (Punkt1y + y) / 2;
  }
  gedrehteecken(cx, cy, x, y, Punkt3x, Punkt3y, Punkt4x, Punkt4y);
  strecke(Punkt3x, Punkt3y, 2 * cx - Punkt3x, 2 * cy - Punkt3y);
  strecke(Punkt4x, Punkt4y, 2 * cx - Punkt4x, 2 * cy - Punkt4y);
}

void rechteck(uint16_t code, double x, double y) {
  const double ax = Punkt1x, ay = Punkt1y;
  if (code == 3) {
    if (Koordinatenwinkel == 0) {
      viereck(ax, ay, x, ay, x, y, ax, y);
    } else {
      gedrehteecken(ax, ay, x, y, Punkt3x, Punkt3y, Punkt4x, Punkt4y);
      viereck(ax, ay, Punkt3x, Punkt3y, x, y, Punkt4x, Punkt4y);
    }
    return;
  }
  // 47: P1 the centre, (x, y) a corner
  const double gx = 2 * ax - x, gy = 2 * ay - y;
  if (Koordinatenwinkel == 0) {
    viereck(x, y, x, gy, gx, gy, gx, y);
    return;
  }
  double e3x, e3y, e4x, e4y;
  gedrehteecken(ax, ay, x, y, e3x, e3y, e4x, e4y);
  double s4x = x, s4y = y, s3x = x, s3y = y;
  edit::punktspiegeln(s4x, s4y, ax, ay, e4x, e4y);
  edit::punktspiegeln(s3x, s3y, ax, ay, e3x, e3y);
  Punkt3x = s3x;
  Punkt3y = s3y;
  Punkt4x = s4x;
  Punkt4y = s4y;
  viereck(gx, gy, s3x, s3y, x, y, s4x, s4y);
}

}  // namespace

bool linienfigur2(uint16_t code, double x, double y) {
  switch (code) {
    case 1:
      if (Mehrfachlinienmodus == 1)
        mehrfachlinie(x, y);
      else
        strecke(Punkt1x, Punkt1y, x, y);
      return true;
    case 7:
    case 44:
    case 45:
    case 800:
    case 801:
      // without rotation the move has already kept the point to the axis
      if (Koordinatenwinkel == 0)
        strecke(Punkt1x, Punkt1y, x, y);
      else
        achsenstrecke(code, x, y);
      return true;
    case 42:
      Punkt3x = 2 * Punkt1x - x;
      Punkt3y = 2 * Punkt1y - y;
      strecke(x, y, Punkt3x, Punkt3y);
      return true;
    case 10:
    case 135:
      strecke(Punkt1x, Punkt1y, x, y);
      return true;
    case 802:
      if (Hilfsgeraden == 1)
        hilfsgerade(x, y);
      else
        strecke(Punkt1x, Punkt1y, x, y);
      return true;
    case 8:
      polylinie(x, y);
      return true;
    case 43:
    case 53:
    case 815:
    case 816:
      linienkreuz(code, x, y);
      return true;
    case 3:
    case 47:
      rechteck(code, x, y);
      return true;
    default:
      return false;
  }
}

bool linienfigur3(uint16_t code, double x, double y) {
  if (code == 44) {
    viereck(Punkt1x, Punkt1y, Punkt2x, Punkt2y, x, y, Punkt1x + x - Punkt2x, Punkt1y + y - Punkt2y);
    return true;
  }
  if (code == 45) {
    core::winkelberechnen(Punkt1x, Punkt1y, Punkt2x, Punkt2y, Winkel1);
    const double mx = (Punkt1x + Punkt2x) / 2, my = (Punkt1y + Punkt2y) / 2;
    double dx, dy;
    richtung(Winkel1 + 90.0f, dx, dy);
    double sx = x, sy = y;
    edit::punktspiegeln(sx, sy, mx, my, mx + 100 * dx, my + 100 * dy);
    Punkt4x = sx;
    Punkt4y = sy;
    viereck(Punkt1x, Punkt1y, Punkt2x, Punkt2y, x, y, sx, sy);
    return true;
  }
  return false;
}

}  // namespace kv::tools::vorschau
