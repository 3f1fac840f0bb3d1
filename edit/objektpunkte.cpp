#include "edit/objektpunkte.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/texte.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "render/kurvenrenderer.h"
#include "snap/hilfslinien.h"

namespace kv::edit {

using namespace kv::core;
using namespace kv::global;

namespace {

constexpr double Grad = std::numbers::pi / 180.0;
constexpr int32_t Kurvenpunktgrenze = 1000;

}  // namespace

void sichtbarelinie(int32_t i, double& x1, double& y1, double& x2, double& y2) {
  holelinie(i, x1, y1, x2, y2);
  snap::hilfslinieclippen(i, x1, y1, x2, y2);
}

void bildlage(int32_t i, double& x1, double& y1, double& x2, double& y2, double& x3, double& y3) {
  if (Objektart[i] == artMetafile)
    holemetafilelage(i, x1, y1, x2, y2, x3, y3);
  else
    holebitmaplage(i, x1, y1, x2, y2, x3, y3);
}

bool satzvorhanden(int32_t i) {
  const int32_t slot = Objektindex[i];
  switch (Objektart[i]) {
    case artLinie:
    case artWandlinie:
    case artWandumriss: return slot >= 1 && slot <= Linienliste.kapazitaet() && Linienliste[slot];
    case artBogen: return slot >= 1 && slot <= Bogenliste.kapazitaet() && Bogenliste[slot];
    case artPolygon:
    case artSpline:
    case artVerlauf: return slot >= 1 && slot <= Polygonliste.kapazitaet() && Polygonliste[slot];
    case artBezier: return slot >= 1 && slot <= Bezierliste.kapazitaet() && Bezierliste[slot];
    case artBemassung: return slot >= 1 && slot <= Massliste.kapazitaet() && Massliste[slot];
    case artText:
    case artKommentar: return slot >= 1 && slot <= Textliste.kapazitaet() && Textliste[slot];
    case artBitmap:
    case artFuellung: return slot >= 1 && slot <= Bitmapliste.kapazitaet() && Bitmapliste[slot];
    case artMetafile: return slot >= 1 && slot <= Metafileliste.kapazitaet() && Metafileliste[slot];
    case artGruppenanfang: return slot >= 1 && slot <= Gruppenliste.kapazitaet() && Gruppenliste[slot];
    default: return false;
  }
}

double bogenschritt(double rx, double ry) {
  const double l = (std::fabs(rx) + std::fabs(ry)) * std::numbers::pi;
  if (!(l >= 1)) return 18;
  return std::clamp(360.0 / (l / 5), 1.0, 18.0);
}

void bogenpunkt(double cx, double cy, double rx, double ry, double drehung, double a, double& x, double& y) {
  const double u = rx * std::cos(a * Grad);
  const double v = -ry * std::sin(a * Grad);
  const double c = std::cos(drehung * Grad), s = std::sin(drehung * Grad);
  x = cx + c * u + s * v;
  y = cy + c * v - s * u;
}

void bogenabtasten(int32_t i, bool mindestenseiner, bool mitmitte, const Punktziel& ziel) {
  double cx, cy, rx, ry;
  float a1, a2, a3;
  holebogen(i, cx, cy, rx, ry, a1, a2, a3);
  // An end below the start runs over 0 degrees, as the store counts an arc
  // whose end it is given below its start.
  double ende = a2;
  if (std::isfinite(double(a1)) && ende < a1) ende = a1 + 360 - std::fmod(double(a1) - ende, 360.0);
  // At most 360 / 1 steps of a sweep of 360 degrees; a damaged sweep stays bounded.
  ende = std::min<double>(ende, double(a1) + 720);

  // The angles within the sweep where the arc reaches furthest along x or y,
  // in the order of the walk: the frame the sample spans is the arc's own,
  // not that of its chords.
  std::array<double, 4> aussen;
  aussen.fill(std::numeric_limits<double>::infinity());
  size_t aussenanzahl = 0;
  if (std::isfinite(double(a1)) && std::isfinite(ende) && ende - a1 <= 720) {
    const double c = std::cos(a3 * Grad), s = std::sin(a3 * Grad);
    const double x0 = std::atan2(-s * ry, c * rx) / Grad, y0 = std::atan2(c * ry, s * rx) / Grad;
    for (double w : {x0, x0 + 180, y0, y0 + 180}) {
      w = a1 + std::fmod(std::fmod(w - a1, 360.0) + 360.0, 360.0);
      if (w > a1 && w < ende) aussen[aussenanzahl++] = w;
    }
    std::sort(aussen.begin(), aussen.end());
  }
  size_t naechstes = 0;
  double x, y;
  auto punkt = [&](double a) {
    for (; naechstes < aussenanzahl && aussen[naechstes] < a; ++naechstes) {
      bogenpunkt(cx, cy, rx, ry, a3, aussen[naechstes], x, y);
      ziel(x, y);
    }
    bogenpunkt(cx, cy, rx, ry, a3, a, x, y);
    ziel(x, y);
  };

  bogenpunkt(cx, cy, rx, ry, a3, a1, x, y);
  ziel(x, y);
  const double s = bogenschritt(rx, ry);
  double a = a1;
  if (mindestenseiner && std::fabs(ende - a1) > 1) {
    do {
      a += s;
      punkt(a);
    } while (ende - s > a);
  } else {
    while (a < ende - s) {
      a += s;
      punkt(a);
    }
  }
  punkt(ende);
  if (mitmitte && holelinienart(i) < 0) ziel(cx, cy);
}

int32_t kurvepunkteberechnen(int32_t n, uint8_t kurvenart) {
  if (n < 1) {
    Polygonpunktanzahl = 0;
    return 0;
  }
  n = std::min(n, Kurvenpunktgrenze);
  const uint8_t vorher = Nurberechnen;
  Nurberechnen = 1;
  Punktx[size_t(n + 1)] = Punktx[size_t(n)];
  Punkty[size_t(n + 1)] = Punkty[size_t(n)];
  const int32_t segmente = render::kurvensegmente(n, 1);
  const int32_t c = render::kurvenpunkteberechnen(n, 3, segmente, kurvenart);
  Nurberechnen = vorher;
  Polygonpunktanzahl = c + 1;
  return c;
}

int32_t kurveberechnen(int32_t i) {
  if (Objektart[i] == artBezier) {
    holebezier(i, Punktx[1], Punkty[1], Punktx[2], Punkty[2], Punktx[3], Punkty[3], Punktx[4], Punkty[4]);
    return kurvepunkteberechnen(4, 0);
  }
  if (Objektart[i] == artSpline) {
    const int32_t n = holepunkteundfarbe(i);
    if (n < 1) return 0;
    return kurvepunkteberechnen(n, holesplinedefinition(i));
  }
  return 0;
}

void winkelbogenpunkte(uint8_t art, const double* x, const double* y, const Punktziel& ziel) {
  double cx, cy, r;
  float a1 = 0, a2 = 0;
  if (art == 11) {
    schnittpunktberechnen(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], cx, cy);
    r = std::hypot(x[3] - cx, y[3] - cy);
    winkelberechnengedreht(cx, cy, x[0], y[0], a1);
    winkelberechnengedreht(cx, cy, x[2], y[2], a2);
  } else {
    cx = x[0];
    cy = y[0];
    r = std::hypot(x[3] - cx, y[3] - cy);
    winkelberechnengedreht(cx, cy, x[1], y[1], a1);
    winkelberechnengedreht(cx, cy, x[2], y[2], a2);
  }
  double ende = a2;
  if (ende < a1) ende += 360;
  // 1-degree steps, at least one; the last is the first angle at or beyond ende - 1.
  double a = a1;
  do {
    a += 1;
    ziel(cx + r * std::cos(a * Grad), cy - r * std::sin(a * Grad));
  } while (a < ende - 1);
}

void bemassungsausdehnung(uint8_t art, const double* x, const double* y, bool fenster, const Punktziel& ziel) {
  switch (art) {
    case 7:
      ziel((x[0] + x[1]) / 2, (y[0] + y[1]) / 2);
      ziel(x[2], y[2]);
      ziel(x[3], y[3]);
      return;
    case 8:
    case 9:
      ziel(x[1], y[1]);
      ziel(x[2], y[2]);
      ziel(x[3], y[3]);
      return;
    case 10:
      ziel(x[1], y[1]);
      ziel(x[2], y[2]);
      return;
    case 11:
      winkelbogenpunkte(11, x, y, ziel);
      for (int k = 0; k < 4; ++k) ziel(x[k], y[k]);
      return;
    case 12:
    case 13:
      ziel(x[2], y[2]);
      ziel(x[3], y[2]);
      return;
    case 14:
      if (fenster) {
        winkelbogenpunkte(14, x, y, ziel);
        ziel(x[0], y[0]);
        return;
      }
      [[fallthrough]];
    default:
      ziel(x[0], y[0]);
      ziel(x[1], y[1]);
      return;
  }
}

}  // namespace kv::edit
