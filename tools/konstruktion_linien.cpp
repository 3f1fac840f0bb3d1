// The constructions on a reference line: perpendicular (200), line at an
// angle (209), parallel through a point (201) and at a fixed distance (208),
// parallelogram (204), middle lines (210, 211) and the bisector of two lines
// (212): the constraint of the stage-2 point, the bands and the new lines.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/clipping.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/auswahl.h"
#include "core/linien.h"
#include "core/steuerelemente.h"
#include "edit/objektsuche.h"
#include "snap/hilfslinien.h"
#include "tools/konstruktion_intern.h"
#include "tools/konstruktionsfunktionen.h"
#include "core/sichttransformation.h"

namespace kv::tools::konstruktion {

using namespace kv::global;

namespace {

Punkt linienbezuga() { return {Bezugslinie[0], Bezugslinie[1]}; }
Punkt linienbezugb() { return {Bezugslinie[2], Bezugslinie[3]}; }

// The direction of the line at an angle: the reference direction turned by
// the set angle.
Punkt winkelrichtung() { return richtung(double(zustand().a1) + Konstruktionswinkel); }

int32_t anzahllesen() {
  const core::Steuerelemente* el = core::hauptfensterelemente();
  const core::Steuerelement* f = el ? el->finden(zustand().hilfs ? "hlanzahl" : "lanzahl") : nullptr;
  if (!f) return 1;
  try {
    const double v = std::stod(f->Text);
    return std::isfinite(v) ? int32_t(std::clamp(std::nearbyint(v), 1.0, 99.0)) : 1;
  } catch (...) {
    return 1;
  }
}

// The count and the ratio of the middle lines from the panels; with more
// than one line the ratio divides the segment evenly and becomes the panel's.
void mittelwerte() {
  Zustand& z = zustand();
  z.n = anzahllesen();
  if (z.n < 2) {
    z.verhaeltnis = Konstruktionsteilung;
  } else {
    z.verhaeltnis = 100.0 / (z.n + 1);
    Konstruktionsteilung = z.verhaeltnis;
  }
}

// The i-th division point of P1 → p (pixels).
Punkt teilpunkt(Punkt p, int32_t i) {
  const Zustand& z = zustand();
  return z.p1 + (p - z.p1) * (z.verhaeltnis * i / 100);
}

// The line through p along d, to the borders of the drawing area.
void gerade(Punkt p, Punkt d) {
  Punkt a = p, b = p + d * 100;
  int32_t breite = 0, hoehe = 0;
  const auto& groesse = core::hauptfenster().zeichenflaechengroesse;
  if (groesse && groesse(breite, hoehe)) core::geradeverlaengern(a.x, a.y, 0, 0, breite, hoehe, b.x, b.y);
  linie(a, b);
}

// The parallel's offsets: the reference's ends seen from the foot of A.
void versatz(Punkt A, Punkt& d1, Punkt& d2) {
  const Punkt F = fuss(A);
  d1 = linienbezuga() - F;
  d2 = linienbezugb() - F;
}

}  // namespace

Punkt stufe2zwang(Punkt A) {
  const Zustand& z = zustand();
  switch (Funktionscode) {
    case 200:
    case 211: {
      const Punkt H = fuss(A);
      Hilfspunkt1x = H.x;
      Hilfspunkt1y = H.y;
      return A - (H - z.F1);
    }
    case 209: {
      const Punkt d = winkelrichtung();
      Punkt H;
      if (schnitt(linienbezuga(), linienbezugb(), A, A + d * 100, H)) {
        Hilfspunkt1x = H.x;
        Hilfspunkt1y = H.y;
        return A - (H - z.F1);
      }
      // the construction runs along the reference: A goes straight onto it
      const Punkt v = A - z.F1;
      return z.F1 + d * (v.x * d.x + v.y * d.y);
    }
    default:
      return A;
  }
}

void stufe2werte(Punkt A) {
  const uint16_t code = Funktionscode;
  if (code == 210) mittelwerte();
  // the construction point of the preview, for the status line and typed lengths
  Punkt f = A;
  if (code == 200 || code == 201 || code == 208 || code == 211) f = fuss(A);
  if (code == 209) f = zustand().F1;
  if (kreiscode(code)) {
    kreisfangpunkt(A, f);
  }
  Fangpunktx = f.x;
  Fangpunkty = f.y;
}

void band2(Punkt A) {
  const Zustand& z = zustand();
  const Punkt p = pixel(A);
  kreuz(p);
  switch (Funktionscode) {
    case 200:
      linie(p, pixel(fuss(A)));
      break;
    case 209:
      linie(p, pixel(z.F1));
      break;
    case 201:
    case 208: {
      Punkt d1, d2;
      versatz(A, d1, d2);
      linie(pixel(A + d1), pixel(A + d2));
      break;
    }
    case 204: {
      const Punkt e = linienbezugb() - linienbezuga();
      const Punkt eckpunkte[] = {pixel(linienbezuga()), p, pixel(A + e), pixel(linienbezugb())};
      for (int k = 0; k < 3; ++k) linie(eckpunkte[k], eckpunkte[k + 1]);
      break;
    }
    case 210: {
      linie(z.p1, p);
      const Punkt d = richtung(double(winkel(z.p1, p)) + 90);
      for (int32_t i = 1; i <= z.n; ++i) gerade(teilpunkt(p, i), d);
      break;
    }
    case 211: {
      const Punkt f = pixel(fuss(A));
      for (int32_t i = 0; i < z.n; ++i) linie(p + z.schritt * i, f + z.schritt * i);
      break;
    }
    case 212:
      break;  // the cross only
    default:
      band2kreise(A);
      break;
  }
}

void klick2linien(Punkt A, int32_t X, int32_t Y) {
  Zustand& z = zustand();
  bool offen = false;
  const Punkt p = pixel(A);
  switch (Funktionscode) {
    case 200:
    case 209:
      linieerzeugen(p, pixel(z.F1), offen, true);
      break;
    case 201: {
      Punkt d1, d2;
      versatz(A, d1, d2);
      linieerzeugen(pixel(A + d1), pixel(A + d2), offen, true);
      break;
    }
    case 208: {
      double d = 0;
      if (!festerabstand(208, d)) break;
      Punkt d1, d2;
      versatz(A, d1, d2);
      const Punkt F = fuss(A);
      // on the cursor's side; a cursor on the line takes the left side
      const Punkt u = core::pixellaenge(std::hypot(A.x - F.x, A.y - F.y)) > 1e-9
                          ? richtung(winkel(F, A))
                          : richtung(double(z.a1) + 90);
      const Punkt A2 = F + u * d;
      linieerzeugen(pixel(A2 + d1), pixel(A2 + d2), offen, true);
      break;
    }
    case 204: {
      const Punkt e = linienbezugb() - linienbezuga();
      linieerzeugen(pixel(linienbezuga()), p, offen, false);
      linieerzeugen(p, pixel(A + e), offen, false);
      linieerzeugen(pixel(A + e), pixel(linienbezugb()), offen, true);
      break;
    }
    case 210: {
      if (p.x == z.p1.x && p.y == z.p1.y) break;  // no segment to divide
      mittelwerte();
      const Punkt m1 = teilpunkt(p, 1);
      z.schritt = z.n >= 2 ? teilpunkt(p, 2) - m1 : Punkt{};
      z.F1 = welt(m1);
      const Punkt w1 = welt(z.p1), w2 = welt(p);
      Bezugslinie = {w1.x, w1.y, w2.x, w2.y};
      Funktionscode = 211;
      Klick1 = 0;
      Klick2 = 1;
      break;
    }
    case 211: {
      const Punkt f = pixel(z.F1);
      for (int32_t i = 0; i < z.n; ++i)
        linieerzeugen(p + z.schritt * i, f + z.schritt * i, offen, i == z.n - 1);
      Funktionscode = 210;
      break;
    }
    case 212: {
      std::array<double, 4> l2{};
      int32_t i = 0;
      edit::liniesuchen(X, Y, i, 1);
      const int32_t segment = core::Polygonsegment;
      Punkt S;
      const auto& l1 = z.erstelinie;
      bool gut = i != 0 && !(i == aktuellesObjekt && segment == z.erstessegment);
      if (gut) {
        core::holelinie(i, l2[0], l2[1], l2[2], l2[3]);
        snap::hilfslinieclippen(i, l2[0], l2[1], l2[2], l2[3]);
        gut = schnitt({l1[0], l1[1]}, {l1[2], l1[3]}, {l2[0], l2[1]}, {l2[2], l2[3]}, S);
      }
      if (!gut) {
        blinkenbeenden();
        break;
      }
      zweitesObjekt = i;
      const Punkt M{Messpunktx, Messpunkty};
      Punkt H1, H2;
      core::lotfusspunkt(l1[0], l1[1], l1[2], l1[3], M.x, M.y, H1.x, H1.y);
      core::lotfusspunkt(l2[0], l2[1], l2[2], l2[3], A.x, A.y, H2.x, H2.y);
      const float w1 = winkel(S, H1);
      float w2 = winkel(S, H2);
      if (w1 > 180 && w2 < 180) w2 += 360;
      z.S = S;
      z.b = (w1 + w2) / 2;
      Klick1 = 0;
      Klick3 = 1;
      break;
    }
    default:
      klick2kreise(A, X, Y);
      break;
  }
}

Punkt halbierendenpunkt(int stufe, Punkt q) {
  const Zustand& z = zustand();
  const Punkt von = stufe == 3 ? pixel(z.S) : z.A0;
  const double rho = std::hypot(q.x - von.x, q.y - von.y);
  const double c = winkel(von, q);
  const double abw = std::fabs(c - double(z.b));
  const double r = abw > 90 && abw < 270 ? double(z.b) + 180 : double(z.b);
  return von + richtung(r) * rho;
}

void band34(int stufe, Punkt q) {
  const Punkt p = halbierendenpunkt(stufe, q);
  kreuz(p);
  linie(stufe == 3 ? pixel(zustand().S) : zustand().A0, p);
}

}  // namespace kv::tools::konstruktion
