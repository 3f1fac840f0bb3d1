#include "tools/verlaeufe_unit.h"

#include <algorithm>
#include <cmath>

#include "core/geometrie.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/steuerelemente.h"
#include "core/trigonometrie.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "snap/fangen.h"
#include "snap/koordinateneingabe.h"
#include "tools/flaechenfuellung.h"
#include "tools/zeichenfunktionen_intern.h"
#include "tools/zeichenvorschau_intern.h"

namespace kv::tools {

using namespace kv::global;

namespace {

// Offsets of the first and second point from the foot point of the linear
// gradient's third point, and the inner radius of the radial gradient.
double versatz1x = 0, versatz1y = 0, versatz2x = 0, versatz2y = 0;
double innenradius = 0;

const core::Steuerelement* verlaufelement(const char* name) {
  const core::Steuerelemente* el = core::hauptfensterelemente();
  return el ? el->finden(name) : nullptr;
}

void verlaufcursorclip(uint8_t wert) {
  if (const auto& f = core::hauptfenster().cursorclip) f(wert);
}

void verlaufkreuz(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  if (const auto& f = core::hauptfenster().fadenkreuzzeichnen) f(std::nearbyint(x), std::nearbyint(y));
}

bool vielpunktcode(uint16_t code) { return code == 402 || code == 403 || code == 407; }

// The corner count of the n-corner gradient from "FSpinEdit19", 3..99.
void verlaufeckenzahlnehmen() {
  const double n = zeichnen::feldwert("FSpinEdit19", Eckenzahl);
  if (!std::isfinite(n)) return;
  Eckenzahl = int32_t(std::lround(std::clamp(n, 3.0, 99.0)));
}

int32_t eckenzahl() { return std::clamp<int32_t>(Eckenzahl, 3, 99); }

// Appends a point to the buffer at `anzahl` + 1; a full buffer takes no more.
bool anhaengen(uint16_t& anzahl, double x, double y) {
  if (anzahl >= core::Punktlistenmaximum) return false;
  ++anzahl;
  core::Punktx[anzahl] = x;
  core::Punkty[anzahl] = y;
  return true;
}

void verlaufsetzen(int32_t k, double x, double y) {
  core::Punktx[size_t(k)] = x;
  core::Punkty[size_t(k)] = y;
}

// ---- figures ----

void rechteck(double x1, double y1, double x2, double y2) {
  vorschau::strecke(x1, y1, x2, y1);
  vorschau::strecke(x2, y1, x2, y2);
  vorschau::strecke(x2, y2, x1, y2);
  vorschau::strecke(x1, y2, x1, y1);
}

void kreis(double mx, double my, double r) { vorschau::ellipse(mx, my, r, r); }

// The buffer points von..bis joined in order.
void kette(int32_t von, int32_t bis) {
  for (int32_t k = von; k < bis; ++k)
    vorschau::strecke(core::Punktx[size_t(k)], core::Punkty[size_t(k)], core::Punktx[size_t(k + 1)],
                      core::Punkty[size_t(k + 1)]);
}

// The curve through the buffer points and (x, y), as the gradient renderer
// draws its outline; lines while there are fewer than two points.
void kurvenband(double x, double y) {
  const int32_t n = core::Punktanzahl;
  if (n < 1) return;
  if (n < 2 || n >= core::Punktlistenmaximum) {
    vorschau::strecke(core::Punktx[size_t(n)], core::Punkty[size_t(n)], x, y);
    return;
  }
  // the cursor rides behind the last point without being counted
  verlaufsetzen(n + 1, x, y);
  Gummibandaktiv = 1;
  const uint8_t art = Splineart;
  Splineart = 0;
  vorschau::kurve(n + 1);
  Splineart = art;
}

// Direction corners of the regular n-gon about (mx, my) whose first corner is
// (x, y): corner k at angle a0 + k·360/n.
void ecke(double mx, double my, double r, float a0, int32_t k, int32_t n, double& x, double& y) {
  const float a = a0 + float(k) * 360.0f / float(n);
  x = mx + r * core::cosinusgrad(a);
  y = my - r * core::sinusgrad(a);
}

void band2(double x, double y) {
  switch (Funktionscode) {
    case 400: vorschau::strecke(Punkt1x, Punkt1y, x, y); break;
    case 401: rechteck(Punkt1x, Punkt1y, x, y); break;
    case 402:
    case 407: {
      const int32_t n = core::Punktanzahl;
      if (n < 1) break;
      kette(1, n);
      vorschau::strecke(core::Punktx[size_t(n)], core::Punkty[size_t(n)], x, y);
      break;
    }
    case 403: kurvenband(x, y); break;
    case 404:
    case 405:
      Abstand = std::hypot(x - Punkt1x, y - Punkt1y);
      kreis(Punkt1x, Punkt1y, Abstand);
      break;
    case 406: {
      const double r = std::hypot(x - Punkt1x, y - Punkt1y);
      Abstand = r;
      float a0 = 0;
      core::winkelberechnen(Punkt1x, Punkt1y, x, y, a0);
      const int32_t n = eckenzahl();
      double ax = x, ay = y;
      for (int32_t k = 1; k <= n; ++k) {
        double bx, by;
        ecke(Punkt1x, Punkt1y, r, a0, k, n, bx, by);
        vorschau::strecke(ax, ay, bx, by);
        ax = bx;
        ay = by;
      }
      break;
    }
    default: break;
  }
}

// The three lines that close a polygon's band over the cursor.
void schlusslinien(double x, double y) {
  const int32_t n = core::Punktanzahl;
  if (n < 1) return;
  const double x1 = core::Punktx[1], y1 = core::Punkty[1];
  const double xn = core::Punktx[size_t(n)], yn = core::Punkty[size_t(n)];
  vorschau::strecke(x1, y1, x, y);
  vorschau::strecke(x, y, xn, yn);
  vorschau::strecke(xn, yn, x1, y1);
}

// The foot of the perpendicular from (x, y) onto the line P1P2.
void fusspunkt(double x, double y, double& fx, double& fy) {
  fx = x;
  fy = y;
  core::lotfusspunkt(Punkt1x, Punkt1y, Punkt2x, Punkt2y, x, y, fx, fy);
}

void band3(double x, double y) {
  switch (Funktionscode) {
    case 400: {
      double fx, fy;
      fusspunkt(x, y, fx, fy);
      const double hx = x - fx, hy = y - fy;
      vorschau::strecke(Punkt1x, Punkt1y, Punkt2x, Punkt2y);
      vorschau::strecke(Punkt2x, Punkt2y, Punkt2x + hx, Punkt2y + hy);
      vorschau::strecke(Punkt2x + hx, Punkt2y + hy, Punkt1x + hx, Punkt1y + hy);
      vorschau::strecke(Punkt1x + hx, Punkt1y + hy, Punkt1x, Punkt1y);
      break;
    }
    case 401:
      rechteck(Punkt1x, Punkt1y, Punkt2x, Punkt2y);
      vorschau::strecke(Punkt1x, Punkt1y, x, y);
      break;
    case 402:
      kette(1, core::Punktanzahl);
      schlusslinien(x, y);
      break;
    case 403:
      kurvenband(Punkt2x, Punkt2y);
      schlusslinien(x, y);
      break;
    case 405:
      kreis(Punkt1x, Punkt1y, Abstand);
      vorschau::strecke(Punkt1x, Punkt1y, x, y);
      break;
    case 407: {
      const int32_t n = core::Punktanzahl, m = core::Punktanzahl2;
      if (n < 1) break;
      kette(1, n);
      if (n > 1) vorschau::strecke(core::Punktx[size_t(n)], core::Punkty[size_t(n)], core::Punktx[1], core::Punkty[1]);
      if (m <= n) {
        vorschau::strecke(core::Punktx[1], core::Punkty[1], x, y);
      } else {
        vorschau::strecke(core::Punktx[1], core::Punkty[1], core::Punktx[size_t(n + 1)], core::Punkty[size_t(n + 1)]);
        kette(n + 1, m);
        vorschau::strecke(core::Punktx[size_t(m)], core::Punkty[size_t(m)], x, y);
      }
      break;
    }
    default: break;
  }
}

void band4(double x, double y) {
  switch (Funktionscode) {
    case 401:
      rechteck(Punkt1x, Punkt1y, Punkt2x, Punkt2y);
      rechteck(Punkt3x, Punkt3y, x, y);
      vorschau::strecke(Punkt1x, Punkt1y, Punkt3x, Punkt3y);
      vorschau::strecke(Punkt2x, Punkt2y, x, y);
      break;
    case 405:
      innenradius = std::hypot(x - Punkt3x, y - Punkt3y);
      kreis(Punkt1x, Punkt1y, Abstand);
      kreis(Punkt3x, Punkt3y, innenradius);
      vorschau::strecke(Punkt1x, Punkt1y, Punkt3x, Punkt3y);
      break;
    default: break;
  }
}

void band(int stufe, double x, double y) {
  switch (stufe) {
    case 2: band2(x, y); break;
    case 3: band3(x, y); break;
    case 4: band4(x, y); break;
    default: break;
  }
}

void verlaufgummiband(int stufe) {
  if (!ankersichtbar()) return;
  const double ax = Ankerx, ay = Ankery;
  verlaufkreuz(ax, ay);
  band(stufe, ax, ay);
}

double& verlaufstufenx(int stufe) { return stufe == 2 ? Punkt2x : stufe == 3 ? Punkt3x : Punkt4x; }
double& verlaufstufeny(int stufe) { return stufe == 2 ? Punkt2y : stufe == 3 ? Punkt3y : Punkt4y; }

void verlaufbewegung(int stufe, int32_t X, int32_t Y) {
  if (stufe == 2) massstabberechnen();
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, verlaufstufenx(stufe), verlaufstufeny(stufe));
  const double x = verlaufstufenx(stufe), y = verlaufstufeny(stufe);
  if (ankergesetzt()) verlaufgummiband(stufe);
  // a band for a point with both coordinates negative could not be erased
  // again (the anchor would read "nothing drawn"), so none is drawn
  if (x >= 0 || y >= 0) {
    verlaufkreuz(x, y);
    band(stufe, x, y);
    ankersetzen(x, y);
  } else {
    ankerloeschen();
  }
  if (const auto& k = core::hauptfenster().koordinaten) k();
}

// The band of the stage the tool is at (only that one can be on the screen).
void verlaufbandloeschen() {
  switch (aktuellestufe()) {
    case 1: verlauf_gummiband1(); break;
    case 2: verlauf_gummiband2(); break;
    case 3: verlauf_gummiband3(); break;
    case 4: verlauf_gummiband4(); break;
    default: break;
  }
}

// ---- creating ----

// The last click: the outline is in the point buffer (the two-polygon
// gradient: Punktanzahl2 in all, the first Punktanzahl of them the first
// polygon). One undo step; the entry takes the panel's transparency.
void anlegen(uint8_t art) {
  const core::Steuerelement* hinten = verlaufelement("SpeedButton72");
  const bool vorn = hinten && hinten->Down;
  figurbeginnen();
  const int32_t vorher = core::Objektanzahl;
  if (vorn) core::Objektanzahl = 0;
  const int32_t davor = core::Objektanzahl;
  core::verlaufanlegen(art, Zeichenfarbe, Zweitfarbe, VerlaufHLS, Farbkreisgegenuhrzeigersinn);
  const bool neu = core::Objektanzahl > davor;
  int32_t n = 0;
  if (vorn) {
    core::Objektanzahl = vorher + (neu ? 1 : 0);
    n = neu ? 1 : 0;
  } else {
    n = neu ? core::Objektanzahl : 0;
  }
  core::Punktanzahl = 0;
  core::Punktanzahl2 = 0;
  Gummibandaktiv = 0;
  if (n > 0) {
    const core::Steuerelement* regler = verlaufelement("TrackBar3");
    core::setzetransparenz(n, transparenzbyte(regler ? regler->Position : 0));
    eintragfertig(n, vorn);
  }
  ankerloeschen();
  figurabschliessen();
  stufenzuruecksetzen();
}

void linear() {
  // the far side passes through P3: offsets from the foot point of P3
  double fx, fy;
  fusspunkt(Punkt3x, Punkt3y, fx, fy);
  versatz1x = Punkt1x - fx;
  versatz1y = Punkt1y - fy;
  versatz2x = Punkt2x - fx;
  versatz2y = Punkt2y - fy;
  verlaufsetzen(1, Punkt1x, Punkt1y);
  verlaufsetzen(2, Punkt2x, Punkt2y);
  verlaufsetzen(3, Punkt3x + versatz2x, Punkt3y + versatz2y);
  verlaufsetzen(4, Punkt3x + versatz1x, Punkt3y + versatz1y);
  verlaufsetzen(5, Punkt1x, Punkt1y);
  core::Punktanzahl = 5;
  anlegen(1);
}

void rechteckig() {
  verlaufsetzen(1, Punkt1x, Punkt1y);
  verlaufsetzen(2, Punkt2x, Punkt1y);
  verlaufsetzen(3, Punkt2x, Punkt2y);
  verlaufsetzen(4, Punkt1x, Punkt2y);
  verlaufsetzen(5, Punkt3x, Punkt3y);
  verlaufsetzen(6, Punkt4x, Punkt3y);
  verlaufsetzen(7, Punkt4x, Punkt4y);
  verlaufsetzen(8, Punkt3x, Punkt4y);
  core::Punktanzahl = 8;
  anlegen(2);
}

void neck() {
  const int32_t n = eckenzahl();
  const double r = std::hypot(Punkt2x - Punkt1x, Punkt2y - Punkt1y);
  float a0 = 0;
  core::winkelberechnen(Punkt1x, Punkt1y, Punkt2x, Punkt2y, a0);
  verlaufsetzen(1, Punkt2x, Punkt2y);
  for (int32_t k = 1; k <= n; ++k) {
    double x, y;
    ecke(Punkt1x, Punkt1y, r, a0, k, n, x, y);
    verlaufsetzen(k + 1, x, y);
  }
  verlaufsetzen(n + 2, Punkt1x, Punkt1y);
  core::Punktanzahl = uint16_t(n + 2);
  anlegen(3);
}

// 36 points on the circle about (mx, my), starting straight below the centre.
void ring(int32_t ab, double mx, double my, double r) {
  for (int32_t k = 0; k < 36; ++k) {
    const auto a = float(k * 10);
    verlaufsetzen(ab + k, mx + r * core::sinusgrad(a), my + r * core::cosinusgrad(a));
  }
}

void kreisfoermig() {
  ring(1, Punkt1x, Punkt1y, Abstand);
  verlaufsetzen(37, Punkt1x, Punkt1y);
  core::Punktanzahl = 37;
  anlegen(5);
}

void radial() {
  ring(1, Punkt1x, Punkt1y, Abstand);
  ring(37, Punkt3x, Punkt3y, innenradius);
  core::Punktanzahl = 72;
  anlegen(6);
}

}  // namespace

// ---- entries ----

void verlauf_klick1(int32_t, int32_t) {
  massstabberechnen();
  verlaufeckenzahlnehmen();
  Punktfest[1] = 0;
  if (ankergesetzt()) verlauf_gummiband1();
  stufeweiter(1);
  Gummibandaktiv = 0;
  verlaufcursorclip(1);
  if (vielpunktcode(Funktionscode)) {
    core::Punktanzahl = 1;
    verlaufsetzen(1, Punkt1x, Punkt1y);
    core::Punktanzahl2 = 0;
  }
  Vorpunktx = Punkt1x;
  Vorpunkty = Punkt1y;
}

void verlauf_klick2(int32_t, int32_t) {
  // a second click on the very first point means nothing
  if (Punkt2x == Punkt1x && Punkt2y == Punkt1y) return;
  massstabberechnen();
  Punktfest[2] = 0;
  if (ankergesetzt()) verlauf_gummiband2();
  ankerloeschen();
  const uint16_t code = Funktionscode;
  // the radius of the band for the clicked point (also for a typed point,
  // which no band showed)
  if (code == 404 || code == 405) Abstand = std::hypot(Punkt2x - Punkt1x, Punkt2y - Punkt1y);
  switch (code) {
    case 402:
    case 403:
    case 407:
      anhaengen(core::Punktanzahl, Punkt2x, Punkt2y);
      Punkt1x = Punkt2x;
      Punkt1y = Punkt2y;
      break;
    case 406: neck(); break;
    case 404: kreisfoermig(); break;
    case 400:
    case 401:
    case 405: stufeweiter(2); break;
    default: break;
  }
  Vorpunktx = Punkt1x;
  Vorpunkty = Punkt1y;
}

void verlauf_klick3(int32_t, int32_t) {
  massstabberechnen();
  Punktfest[3] = 0;
  if (ankergesetzt()) verlauf_gummiband3();
  ankerloeschen();
  switch (Funktionscode) {
    case 407:
      // the second polygon's points go behind the first one's
      anhaengen(core::Punktanzahl2, Punkt3x, Punkt3y);
      break;
    case 400: linear(); break;
    case 402:
    case 403:
      anhaengen(core::Punktanzahl, Punkt3x, Punkt3y);
      anlegen(Funktionscode == 402 ? 3 : 4);
      break;
    case 401:
    case 405: stufeweiter(3); break;
    default: break;
  }
}

void verlauf_klick4(int32_t, int32_t) {
  Punktfest[4] = 0;
  if (ankergesetzt()) verlauf_gummiband4();
  ankerloeschen();
  if (Funktionscode == 401) {
    rechteckig();
  } else if (Funktionscode == 405) {
    innenradius = std::hypot(Punkt4x - Punkt3x, Punkt4y - Punkt3y);
    radial();
  }
}

void verlauf_bewegung1(int32_t X, int32_t Y) {
  const auto& h = core::hauptfenster();
  massstabberechnen();
  if (Punktfixiert != 1) snap::fangpunktsuchen(X, Y, Punkt1x, Punkt1y);
  // the status line shows the point of this move, the one just snapped
  if (h.koordinaten) h.koordinaten();
  if (ankergesetzt()) verlauf_gummiband1();
  if (Cursorbegrenzung == 0) verlaufcursorclip(1);
  int32_t cx = 0, cy = 0;
  if (h.cursorposition && h.cursorposition(cx, cy)) {
    if (cx <= Cursorrahmen[0] || cy <= Cursorrahmen[1] || cx >= Cursorrahmen[2] - 1 || cy >= Cursorrahmen[3] - 1) {
      ankerloeschen();
      verlaufcursorclip(0);
      return;
    }
  }
  ankersetzen(Punkt1x, Punkt1y);
  verlauf_gummiband1();
}

void verlauf_bewegung2(int32_t X, int32_t Y) { verlaufbewegung(2, X, Y); }
void verlauf_bewegung3(int32_t X, int32_t Y) { verlaufbewegung(3, X, Y); }
void verlauf_bewegung4(int32_t X, int32_t Y) { verlaufbewegung(4, X, Y); }

void verlauf_gummiband1() {
  if (ankersichtbar()) verlaufkreuz(Ankerx, Ankery);
}
void verlauf_gummiband2() { verlaufgummiband(2); }
void verlauf_gummiband3() { verlaufgummiband(3); }
void verlauf_gummiband4() { verlaufgummiband(4); }

void verlauf_abbruch() {
  const uint16_t code = Funktionscode;
  const int stufe = aktuellestufe();
  // A right click ends a point list; a cancel from outside (a dialog, a new
  // drawing) drops the figure instead.
  if (Abbruchlaeuft != 1) {
    if (vielpunktcode(code) && stufe == 2) {
      verlauf_gummiband2();
      ankerloeschen();
      core::Punktanzahl2 = core::Punktanzahl;
      stufeweiter(2);
      return;
    }
    if (code == 407 && stufe == 3) {
      verlauf_gummiband3();
      ankerloeschen();
      anhaengen(core::Punktanzahl2, Punkt3x, Punkt3y);
      anlegen(7);
      return;
    }
  }
  verlaufbandloeschen();
  stufenzuruecksetzen();
  ankerloeschen();
  Gummibandaktiv = 0;
  verlaufcursorclip(0);
  core::Punktanzahl = 0;
  core::Punktanzahl2 = 0;
  if (code == 402 || code == 403) {
    if (const auto& f = core::hauptfenster().figurzeichnen) f();
  }
  const core::Steuerelement* panel = verlaufelement("Koordinateneingabe");
  if (panel && panel->Visible) {
    Punktfest.fill(0);
    snap::koordinateneingabeeinrichten();
  }
}

void verlauf_clr() {
  verlaufbandloeschen();
  ankerloeschen();
}

Einheiteneintraege verlauf_eintraege() {
  Einheiteneintraege e;
  e.klick[0] = verlauf_klick1;
  e.klick[1] = verlauf_klick2;
  e.klick[2] = verlauf_klick3;
  e.klick[3] = verlauf_klick4;
  e.bewegung[0] = verlauf_bewegung1;
  e.bewegung[1] = verlauf_bewegung2;
  e.bewegung[2] = verlauf_bewegung3;
  e.bewegung[3] = verlauf_bewegung4;
  e.abbruch = verlauf_abbruch;
  e.clr = verlauf_clr;
  return e;
}

}  // namespace kv::tools
