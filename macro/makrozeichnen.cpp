#include "macro/makrozeichnen.h"

#include <cmath>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "macro/ausfuehren.h"
#include "macro/makrozustand.h"

namespace kv::macro {

using namespace kv::global;

namespace {

constexpr double Grad = M_PI / 180.0;

// Display units per world mm at the command scale; an unset factor or scale
// (0) counts as 1 so that no point becomes infinite.
double umrechnung() {
  const double f = Einheitenfaktor != 0 ? Einheitenfaktor : 1.0;
  const double s = Befehlsmassstab != 0 ? Befehlsmassstab : 1.0;
  return f * s;
}

// Cosine and sine of the rotated coordinate system, kept while its angle
// stays the same (a macro draws many points under one angle).
void drehung(double& c, double& s) {
  static float winkel = 0;
  static double cw = 1, sw = 0;
  if (Koordinatenwinkel != winkel) {
    winkel = Koordinatenwinkel;
    const double w = double(winkel) * Grad;
    cw = std::cos(w);
    sw = std::sin(w);
  }
  c = cw;
  s = sw;
}

}  // namespace

void makrozuwelt(double x, double y, double& weltx, double& welty) {
  const double u = umrechnung();
  double a = x / u;   // from the reference point, world x
  double b = -y / u;  // world y runs downward
  if (Koordinatenwinkel != 0) {
    double c, s;
    drehung(c, s);
    const double a2 = a * c + b * s;
    b = b * c - a * s;
    a = a2;
  }
  weltx = Bezugspunktx + a;
  welty = Bezugspunkty + b;
}

void weltzumakro(double weltx, double welty, double& x, double& y) {
  const double u = umrechnung();
  double a = weltx - Bezugspunktx;
  double b = welty - Bezugspunkty;
  if (Koordinatenwinkel != 0) {
    double c, s;
    drehung(c, s);
    const double a2 = a * c - b * s;
    b = a * s + b * c;
    a = a2;
  }
  x = a * u;
  y = -b * u;
}

void makroversatzzuwelt(double dx, double dy, double& weltdx, double& weltdy) {
  double x, y;
  makrozuwelt(dx, dy, x, y);
  weltdx = x - Bezugspunktx;
  weltdy = y - Bezugspunkty;
}

double makrolaengezuwelt(double laenge) { return laenge / umrechnung(); }
double weltlaengezumakro(double mm) { return mm * umrechnung(); }


void makromoveto(double x, double y) {
  auto& z = makrozustand();
  makrozuwelt(x, y, z.zielx, z.ziely);
  z.aktuellx = z.pfadanfangx = z.zielx;
  z.aktuelly = z.pfadanfangy = z.ziely;
}

int32_t makrolinie(double x1, double y1, double x2, double y2, uint8_t attribut1, uint8_t attribut2) {
  const auto& z = makrozustand();
  makroundoschritt();
  const int32_t vorher = core::Objektanzahl;
  // The adder takes pixels; the record gets the exact world points.
  core::linieanlegen(Zeichenfarbe, z.zweitlinienfarbe, 0, 0, 0, 0, z.zweifarbig ? 1 : 0);
  if (core::Objektanzahl == vorher) return 0;
  const int32_t i = core::Objektanzahl;
  auto& s = core::liniensatz(i);
  s.x1 = x1;
  s.y1 = y1;
  s.x2 = x2;
  s.y2 = y2;
  s.attribut1 = attribut1;
  s.attribut2 = attribut2;
  makroobjektfertig(i);
  return i;
}

void makrolineto(double x, double y) {
  auto& z = makrozustand();
  makrozuwelt(x, y, z.zielx, z.ziely);
  makrolinie(z.aktuellx, z.aktuelly, z.zielx, z.ziely);
  z.aktuellx = z.zielx;
  z.aktuelly = z.ziely;
}

}  // namespace kv::macro
