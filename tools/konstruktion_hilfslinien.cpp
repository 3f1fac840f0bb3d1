// The constructed guide lines (codes 803..812): perpendicular and angled
// guide lines, parallels, middle lines, bisector and concentric round guide
// lines. They run as the constructions on lines and arcs; here are the
// guide attributes and the steps where infinite guide lines take fewer
// clicks than the constructions.
#include <algorithm>
#include <cmath>

#include "core/clipping.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/objektsuche.h"
#include "snap/hilfslinien.h"
#include "tools/konstruktion_intern.h"
#include "tools/konstruktionsfunktionen.h"
#include "tools/zeichenfunktionen_hilfslinien.h"
#include "core/sichttransformation.h"

namespace kv::tools::konstruktion {

using namespace kv::global;

uint16_t bauweise(uint16_t code) {
  switch (code) {
    case 803: return 200;
    case 804: return 209;
    case 805: return 201;
    case 806: return 210;
    case 807: return 208;
    case 808: return 211;
    case 809: return 212;
    case 811: return 206;
    case 812: return 213;
    default: return 0;
  }
}

bool hilfslinieanlegen(Punkt a, Punkt b, int16_t stil, bool& schrittoffen, bool letzte) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) return false;
  if (!(core::weltlaenge(std::hypot(b.x - a.x, b.y - a.y)) > 1e-9)) return false;
  if (!schrittoffen) {
    core::undoschrittanlegen();
    schrittoffen = true;
  }
  Stiftsicherung sicherung;
  Zeichenstift = 0;
  Zeichenlinienstil = stil;
  const int32_t vorher = core::Objektanzahl;
  core::linieanlegen(Hilfslinienfarbe, 0, a.x, a.y, b.x, b.y, 0);
  if (!angelegt(vorher)) return false;
  objektfertig(core::Objektanzahl, letzte);
  return true;
}

int16_t hilfslinienstil() {
  // the perpendicular and the middle lines follow a switch to infinite
  // guide lines made while they were under way
  const uint16_t c = zustand().hilfscode;
  return hilfsstil((c == 803 || c == 806 || c == 808) && Hilfsgeraden == 1);
}

namespace {

Punkt bezuga() { return {Bezugslinie[0], Bezugslinie[1]}; }
Punkt bezugb() { return {Bezugslinie[2], Bezugslinie[3]}; }

// The line through a and b (pixels) to the borders of the drawing area.
void verlaengern(Punkt& a, Punkt& b) {
  int32_t breite = 0, hoehe = 0;
  const auto& groesse = core::hauptfenster().zeichenflaechengroesse;
  if (groesse && groesse(breite, hoehe)) core::geradeverlaengern(a.x, a.y, 0, 0, breite, hoehe, b.x, b.y);
}

// One infinite guide line in its own undo step.
void einzelgerade(Punkt a, Punkt b) {
  bool offen = false;
  hilfslinieanlegen(a, b, hilfsstil(true), offen, true);
}

}  // namespace

bool hilfsgeradenmodus() {
  const Zustand& z = zustand();
  return z.hilfs && (z.hilfscode == 803 || z.hilfscode == 804) && Hilfsgeraden == 1;
}

void hilfsband1() {
  const Zustand& z = zustand();
  if (z.gerade) linie(z.g3, z.g4);
}

void hilfsbewegung1(int32_t X, int32_t Y) {
  Zustand& z = zustand();
  z.gerade = false;
  Messpunktx = weltx(Punkt1x);
  Messpunkty = welty(Punkt1y);
  aktuellesObjekt = 0;
  int32_t i = 0;
  edit::liniesuchen(X, Y, i, 1);
  if (i == 0) return;
  std::array<double, 4> l{};
  core::holelinie(i, l[0], l[1], l[2], l[3]);
  snap::hilfslinieclippen(i, l[0], l[1], l[2], l[3]);
  if (l[0] == l[2] && l[1] == l[3]) return;  // no direction
  Bezugslinie = l;
  const Punkt F = fuss({Messpunktx, Messpunkty});
  z.F1 = F;
  const double a1 = winkel(bezuga(), bezugb());
  const double dreh = z.hilfscode == 803 ? 90.0 : double(Hilfslinienwinkel);
  z.g3 = pixel(F);
  z.g4 = z.g3 + richtung(a1 + dreh) * 100;
  if (!std::isfinite(z.g3.x) || !std::isfinite(z.g3.y)) return;
  verlaengern(z.g3, z.g4);
  z.gerade = true;
  linie(z.g3, z.g4);
}

void hilfsklick1() {
  Zustand& z = zustand();
  if (z.gerade) einzelgerade(z.g3, z.g4);
  z.gerade = false;
}

bool hilfsklick2(Punkt A, int32_t X, int32_t Y) {
  Zustand& z = zustand();
  if (!z.hilfs) return false;
  switch (z.hilfscode) {
    case 805:
    case 807: {
      Punkt A2 = A;
      if (z.hilfscode == 807) {
        double d = 0;
        if (!festerabstand(208, d)) return true;
        const Punkt F = fuss(A);
        const Punkt u = core::pixellaenge(std::hypot(A.x - F.x, A.y - F.y)) > 1e-9
                            ? richtung(winkel(F, A))
                            : richtung(double(winkel(bezuga(), bezugb())) + 90);
        A2 = F + u * d;
      }
      if (Hilfsgeraden == 1) {
        const Punkt F = fuss(A2);
        einzelgerade(pixel(A2 + (bezuga() - F)), pixel(A2 + (bezugb() - F)));
        return true;
      }
      // on to the third click: the segment from A2 along the reference
      z.b = winkel(bezuga(), bezugb());
      z.S = A2;
      Anfangspunktx = A2.x;
      Anfangspunkty = A2.y;
      Klick1 = 0;
      Klick3 = 1;
      return true;
    }
    case 806: {
      if (Hilfsgeraden != 1) return false;
      const Punkt p = pixel(A);
      if (p.x == z.p1.x && p.y == z.p1.y) return true;  // no segment to divide
      // the count and ratio as the preview showed them
      stufe2werte(A);
      const Punkt d = richtung(double(winkel(z.p1, p)) + 90) * 100;
      bool offen = false;
      for (int32_t i = 1; i <= z.n; ++i) {
        const Punkt m = z.p1 + (p - z.p1) * (z.verhaeltnis * i / 100);
        hilfslinieanlegen(m, m + d, hilfsstil(true), offen, i == z.n);
      }
      return true;
    }
    case 809: {
      if (Hilfsgeraden != 1) return false;
      klick2linien(A, X, Y);
      if (Klick3 != 1) return true;  // no second line, or none crossing the first
      blinkenbeenden();
      const Punkt p3 = pixel(z.S);
      einzelgerade(p3, p3 + richtung(z.b) * 1000);
      stufenzuruecksetzen();
      return true;
    }
    default:
      return false;
  }
}

bool hilfsklick3(Punkt q) {
  const Zustand& z = zustand();
  if (!z.hilfs || (z.hilfscode != 805 && z.hilfscode != 807)) return false;
  bool offen = false;
  hilfslinieanlegen(pixel(z.S), halbierendenpunkt(3, q), hilfsstil(false), offen, true);
  return true;
}

}  // namespace kv::tools::konstruktion
