// The constructions on a picked arc, circle or ellipse: the tangent from a
// point (202), the tangent to two circles (203), the tangential arc between
// two circles (205) and the concentric arc through a point (206) or at a
// fixed distance (213).
#include <algorithm>
#include <cmath>
#include <string>

#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/objektsuche.h"
#include "platform/canvas.h"
#include "render/renderer.h"
#include "tools/konstruktion_intern.h"
#include "tools/konstruktionsfunktionen.h"
#include "core/sichttransformation.h"

namespace kv::tools::konstruktion {

using namespace kv::global;

namespace {

double laenge(Punkt v) { return std::hypot(v.x, v.y); }

struct Kreis {
  Punkt C;
  double r1 = 0, r2 = 0;
  float w1 = 0, w2 = 0, w3 = 0;
};

bool bogenlesen(int32_t X, int32_t Y, int32_t& i, Kreis& k) {
  i = 0;
  edit::bogenanwaehlen(X, Y, i, 1);
  if (i == 0) return false;
  core::holebogen(i, k.C.x, k.C.y, k.r1, k.r2, k.w1, k.w2, k.w3);
  return true;
}

// A circle's two radii are one (within rounding).
bool rund(double r1, double r2) { return std::fabs(r1 - r2) <= 1e-9 * std::max(std::fabs(r1), std::fabs(r2)); }

// The tangent point from P on the circle (C, r) nearer to M; false for a
// point inside or on the circle.
bool tangentenpunkt(Punkt C, double r, Punkt P, Punkt M, Punkt& T) {
  const double abstand = laenge(C - P);
  r = std::fabs(r);
  if (!(abstand > r)) return false;
  const double o = std::sqrt(abstand * abstand - r * r);
  const double beta = std::asin(r / abstand) * 180 / M_PI;
  const double sigma = winkel(P, C);
  const Punkt t1 = P + richtung(sigma + beta) * o;
  const Punkt t2 = P + richtung(sigma - beta) * o;
  T = laenge(t1 - M) < laenge(t2 - M) ? t1 : t2;
  return true;
}

// The concentric radii through the world point A: both radii change by the
// same amount, the second not below 0.
void konzentrisch(Punkt A, double& ra, double& rb) {
  const Zustand& z = zustand();
  ra = laenge(z.C - A);
  double delta = z.r1c - ra;
  if (z.r2c - delta < 0) {
    delta = z.r2c;
    ra = z.r1c - z.r2c;
  }
  rb = z.r2c - delta;
}

// An arc about the world centre with world radii, as a band through the
// renderer in the pen colour.
void bogenband(Punkt C, double ra, double rb, float w1, float w2, float w3) {
  platform::Canvas* c = gummibandleinwand();
  if (!c || !core::zoomgueltig()) return;
  const uint8_t vorher = Gummibandaktiv;
  Gummibandaktiv = 1;
  const Punkt m = pixel(C);
  render::bogenzeichnen(*c, 0, m.x, m.y, core::pixellaenge(ra), core::pixellaenge(rb), w1, w2, w3, 1, Zeichenfarbe,
                        std::string(), 0, 0, 0);
  Gummibandaktiv = vorher;
  gummibandleinwand();  // what follows keeps the rubber-band pen
}

// One arc in the drawing attributes, in its own undo step; nothing for a
// radius that is not positive.
void bogenerzeugen(Punkt C, double ra, double rb, float w1, float w2, float w3) {
  if (!(ra > 0) || !(rb > 0) || !core::zoomgueltig()) return;
  core::undoschrittanlegen();
  const int32_t vorher = core::Objektanzahl;
  const Punkt m = pixel(C);
  core::bogenanlegen(Zeichenfarbe, 0, m.x, m.y, core::pixellaenge(ra), core::pixellaenge(rb), w1, w2, w3, 0);
  if (angelegt(vorher)) objektfertig(core::Objektanzahl, true);
}

// The common tangent of the first picked circle (C1, ρ1) and the second
// (C2, ρ2); M and A are the two picks. False when there is none.
bool tangentezweier(Punkt C1, double p1, Punkt C2, double p2, Punkt M, Punkt A, Punkt& von, Punkt& bis) {
  const double d = laenge(C2 - C1);
  if (!(d > 0) || std::fabs(p1 - p2) > d) return false;
  const double alpha = winkel(C1, C2);
  const Punkt E1 = C1 + richtung(alpha) * p1;
  const Punkt E2 = C2 + richtung(alpha + 180) * p2;
  const double summe = std::fabs(p1) + std::fabs(p2);
  if (summe > 0) {
    const double g = laenge(E2 - E1) / summe;
    const Punkt X = E1 + richtung(alpha) * (p1 * g);
    Punkt T1, T2;
    // circles that overlap or touch have no inner tangent: X lies inside
    if (tangentenpunkt(C1, p1, X, M, T1) && tangentenpunkt(C2, p2, X, A, T2)) {
      const double t = std::fabs(double(winkel(X, T1)) - double(winkel(X, T2)));
      if ((t > -1 && t < 1) || (t > 179 && t < 181) || (t > 359 && t < 361)) {
        von = T1;
        bis = T2;
        return true;
      }
    }
  }
  const bool ersterkleiner = p1 <= p2;
  const Punkt Ca = ersterkleiner ? C1 : C2, Cb = ersterkleiner ? C2 : C1;
  const double ra = ersterkleiner ? p1 : p2, rb = ersterkleiner ? p2 : p1;
  const double a = winkel(Ca, Cb);
  const double delta = std::asin(std::fabs(rb - ra) / d) * 180 / M_PI;
  Punkt kandidat[2][2];
  const double seiten[2] = {a + 90 + delta, a - 90 - delta};
  for (int k = 0; k < 2; ++k) {
    kandidat[k][0] = Ca + richtung(seiten[k]) * ra;
    kandidat[k][1] = Cb + richtung(seiten[k]) * rb;
  }
  // the touching point on the first picked circle nearer to the second pick
  const int amersten = ersterkleiner ? 0 : 1;
  const int k = laenge(kandidat[0][amersten] - A) < laenge(kandidat[1][amersten] - A) ? 0 : 1;
  von = kandidat[k][0];
  bis = kandidat[k][1];
  return true;
}

}  // namespace

bool kreiscode(uint16_t code) {
  return code == 202 || code == 203 || code == 205 || code == 206 || code == 213;
}

bool bogenwaehlen(int32_t X, int32_t Y) {
  int32_t i = 0;
  Kreis k;
  if (!bogenlesen(X, Y, i, k)) return false;
  if (k.r1 == 0 || k.r2 == 0) return false;
  const uint16_t code = Funktionscode;
  if (code == 202 && std::fabs(k.r2 - k.r1) > 0.1) return false;  // an ellipse
  Zustand& z = zustand();
  z.C = k.C;
  z.r1 = z.r1c = k.r1;
  z.r2 = z.r2c = k.r2;
  z.w1 = k.w1;
  z.w2 = k.w2;
  z.w3 = k.w3;
  if (code == 203 || code == 205) {
    aktuellesObjekt = i;
    Blinkende = 0;
    if (konstruktionsdienste().blinken) konstruktionsdienste().blinken(true);
  }
  return true;
}

void kreisfangpunkt(Punkt A, Punkt& f) {
  const Zustand& z = zustand();
  if (Funktionscode == 202) {
    Punkt T;
    if (tangentenpunkt(z.C, z.r1, A, {Messpunktx, Messpunkty}, T)) f = T;
  }
  if (Funktionscode == 206 || Funktionscode == 213) Abstand = laenge(A - z.C);
}

void band2kreise(Punkt A) {
  const Zustand& z = zustand();
  switch (Funktionscode) {
    case 202: {
      Punkt T;
      if (tangentenpunkt(z.C, z.r1, A, {Messpunktx, Messpunkty}, T)) linie(pixel(A), pixel(T));
      break;
    }
    case 206:
    case 213: {
      double ra = 0, rb = 0;
      konzentrisch(A, ra, rb);
      bogenband(z.C, ra, rb, z.w1, z.w2, z.w3);
      break;
    }
    default:
      break;  // 203, 205: the cross only
  }
}

void klick2kreise(Punkt A, int32_t X, int32_t Y) {
  const Zustand& z = zustand();
  const Punkt M{Messpunktx, Messpunkty};
  bool offen = false;
  switch (Funktionscode) {
    case 202: {
      Punkt T;
      if (tangentenpunkt(z.C, z.r1, A, M, T)) linieerzeugen(pixel(A), pixel(T), offen, true);
      break;
    }
    case 203:
    case 205: {
      blinkenbeenden();
      // the second pick counts where the cursor was, not where it snapped
      A = welt({double(X), double(Y)});
      Anfangspunktx = A.x;
      Anfangspunkty = A.y;
      int32_t i = 0;
      Kreis k2;
      if (!bogenlesen(X, Y, i, k2) || i == aktuellesObjekt) break;
      if (!rund(z.r1, z.r2) || !rund(k2.r1, k2.r2)) break;
      zweitesObjekt = i;
      if (Funktionscode == 203) {
        Punkt von, bis;
        if (tangentezweier(z.C, z.r1, k2.C, k2.r1, M, A, von, bis)) linieerzeugen(pixel(von), pixel(bis), offen, true);
        break;
      }
      const double d = laenge(k2.C - z.C);
      if (!(d > 0) || std::fabs(z.r1 - k2.r1) > d) break;
      const double alpha = winkel(z.C, k2.C);
      const Punkt P1 = z.C + richtung(alpha) * z.r1;
      const Punkt P2 = k2.C + richtung(alpha + 180) * k2.r1;
      const Punkt Mc = (P1 + P2) * 0.5;
      const double rho = laenge(P1 - Mc);
      const float s = winkel(Mc, P1);
      float e = winkel(Mc, P2);
      if (e < s) e += 360;
      bogenerzeugen(Mc, rho, rho, s, e, 0);
      break;
    }
    case 206: {
      double ra = 0, rb = 0;
      konzentrisch(A, ra, rb);
      bogenerzeugen(z.C, ra, rb, z.w1, z.w2, z.w3);
      break;
    }
    case 213: {
      double d = 0;
      if (!festerabstand(213, d)) break;
      const bool aussen = laenge(A - z.C) >= z.r1;
      const double ra = aussen ? z.r1c + d : z.r1c - d;
      const double rb = aussen ? z.r2c + d : z.r2c - d;
      bogenerzeugen(z.C, ra, rb, z.w1, z.w2, z.w3);
      break;
    }
    default:
      break;
  }
}

}  // namespace kv::tools::konstruktion
