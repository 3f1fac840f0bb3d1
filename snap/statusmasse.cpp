#include "snap/statusmasse.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "core/bemassung.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/trigonometrie.h"
#include "snap/koordinateneingabe.h"
#include "snap/wertetexte.h"
#include "core/sichttransformation.h"

namespace kv::snap {

using namespace kv::global;

namespace {

constexpr size_t Anzeigelaenge = 20;

std::string& groessentext(int n) { return n == 1 ? Statusfeld3 : n == 2 ? Statusfeld4 : Statusfeld5; }

// The first `anzahl` characters (not bytes) of a UTF-8 text.
std::string gekuerzt(const std::string& text) {
  size_t zeichen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      if (zeichen == Anzeigelaenge) return text.substr(0, i);
      ++zeichen;
    }
  }
  return text;
}

void setzen(std::string& ziel, const std::string& text) { ziel = gekuerzt(text); }

bool unter(uint16_t code, std::initializer_list<int> codes) {
  for (int c : codes)
    if (c == code) return true;
  return false;
}

bool messcode() { return Funktionscode >= 300 && Funktionscode <= 399; }

// The scale of the active layer, else the drawing's.
double massstab() {
  const double s = Planteilmassstab[aktuellesPlanteil];
  return s == 0 ? Massstab : s;
}

// Display length of a pixel distance.
double len(double pixel) { return core::weltlaenge(pixel) * massstab() * Einheitenfaktor; }

std::string einheit() { return " " + Einheitentext; }

// Fixed notation with `stellen` decimals and a point; no minus before zero.
std::string festtext(double wert, int stellen) {
  if (!std::isfinite(wert)) wert = 0;
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.*f", stellen, wert + 0.0);
  std::string t = puffer;
  if (t.size() > 40) t = "0";  // beyond any drawing
  if (t[0] == '-' && t.find_first_not_of("-0.") == std::string::npos) t.erase(0, 1);
  return t;
}

double abst(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

float richtung(double x1, double y1, double x2, double y2) {
  float w = 0;
  core::winkelberechnen(x1, y1, x2, y2, w);
  return w;
}

// The current point of the running tool in drawing-area pixels by the first
// set stage flag; `welt` is set when the point is held in drawing units
// (the measuring tools' stage-2 point).
struct Stufenpunkt {
  double x = 0, y = 0;
  bool welt = false;
};
Stufenpunkt stufenpunkt(bool polar) {
  const bool mess = messcode();
  if (Klick1 == 1) return mess ? Stufenpunkt{Messpunktx, Messpunkty} : Stufenpunkt{Punkt1x, Punkt1y};
  if (Klick2 == 1) return mess ? Stufenpunkt{Anfangspunktx, Anfangspunkty, true} : Stufenpunkt{Punkt2x, Punkt2y};
  if (Klick3 == 1) return mess ? Stufenpunkt{Messpunkt3x, Messpunkt3y} : Stufenpunkt{Punkt3x, Punkt3y};
  if (Klick4 == 1) return mess ? Stufenpunkt{Messpunkt4x, Messpunkt4y} : Stufenpunkt{Punkt4x, Punkt4y};
  if (Klick5 == 1 && mess && !polar) return {Messpunkt5x, Messpunkt5y};
  return {};
}

// The point in drawing units.
void weltpunkt(const Stufenpunkt& p, double& x, double& y) {
  if (p.welt) {
    x = p.x;
    y = p.y;
  } else {
    x = core::weltx(p.x);
    y = core::welty(p.y);
  }
}

// Turns (x, y) back about (ox, oy) by the coordinate angle.
void zurueckdrehen(double ox, double oy, double& x, double& y) {
  if (Koordinatenwinkel == 0) return;
  const double s = core::sinusgrad(-Koordinatenwinkel), c = core::cosinusgrad(-Koordinatenwinkel);
  const double dx = x - ox, dy = y - oy;
  x = ox + dx * c + dy * s;
  y = oy + dy * c - dx * s;
}

// Distance and angle of a point Q from the origin R (world): the distance
// in world units, the angle in pixels, where the rotated system turns.
void polarwerte(const Stufenpunkt& p, double ux, double uy, double& d, float& w) {
  double wx, wy;
  weltpunkt(p, wx, wy);
  d = abst(ux, uy, wx, wy) * massstab() * Einheitenfaktor;
  core::winkelberechnengedreht(core::pixellaenge(ux), core::pixellaenge(uy), core::pixellaenge(wx),
                               core::pixellaenge(wy), w);
}

// The pixel point of the snapped construction point.
double fangpixelx() { return core::pixelx(Fangpunktx); }
double fangpixely() { return core::pixely(Fangpunkty); }

// The radius of the circle and arc tools.
double radius() {
  double r = Funktionscode == 206 ? Abstand * massstab() * Einheitenfaktor : len(Abstand);
  if (Funktionscode == 26 || Funktionscode == 52) r *= 2;
  return r;
}

// The end angle of an arc as shown.
double endwinkel() {
  if (Winkel2 < 0) return Winkel2 + 360.0;
  if (Winkel2 > 360) return Winkel2 - 360.0;
  return Winkel2;
}

bool bogencode() { return unter(Funktionscode, {5, 6, 11, 12, 19, 21}); }

}  // namespace

std::string laengenzahl(double wert) {
  if (Masseinheit >= 5 && Dezimalanzeige != 1) {
    std::string text;
    core::laengebruchtext(text, festrunden(wert * 10000.0));
    return text;
  }
  if (Masszahlformat > 3) return "";
  return festtext(wert, Masszahlformat);
}

std::string winkelzahl(double wert) { return Masszahlformat > 3 ? std::string() : festtext(wert, Masszahlformat); }

void koordinatentextkartesisch() {
  Masszahlformat = Nachkommastellen == 4 ? 2 : Nachkommastellen;
  double wx, wy;
  weltpunkt(stufenpunkt(false), wx, wy);
  zurueckdrehen(Bezugspunktx, Bezugspunkty, wx, wy);
  const double f = massstab() * Einheitenfaktor;
  const double x = (wx - Bezugspunktx) * f, y = -(wy - Bezugspunkty) * f;
  setzen(Koordinatentextx, "X: " + laengenzahl(x) + " " + Einheitentext);
  setzen(Koordinatentexty, "Y: " + laengenzahl(y) + " " + Einheitentext);
}

void koordinatentextpolar() {
  Masszahlformat = Nachkommastellen == 4 ? 2 : Nachkommastellen;
  double d;
  float w;
  polarwerte(stufenpunkt(true), Bezugspunktx, Bezugspunkty, d, w);
  setzen(Koordinatentextx, "Abstand: " + laengenzahl(d) + " " + Einheitentext);
  setzen(Koordinatentexty, "Winkel: " + winkelzahl(w) + "°");
}

void groessenangabenklick1() {
  if (Funktionscode != 600) return;
  float w = 0;
  core::winkelberechnengedreht((Rahmenlinks + Rahmenrechts) / 2, (Rahmenunten + Rahmenoben) / 2,
                               core::weltlaenge(Punkt1x), core::weltlaenge(Punkt1y), w);
  setzen(groessentext(1), "Winkel: " + winkelzahl(w) + "°");
}

void groessenangabenklick2() {
  const uint16_t c = Funktionscode;
  std::string t1, t2, t3;
  const double s = massstab() * Einheitenfaktor;
  if (c == 306) {
    t1 = "Abstand: " + winkelzahl(Abstand) + " " + "mm";
    Koordinatentextx.clear();
    Koordinatentexty.clear();
  } else if (unter(c, {1, 7, 8, 9, 29, 33, 42, 44, 45, 49, 50, 135, 209, 210, 301, 317, 318, 701}) ||
             (c >= 800 && c <= 804)) {
    double l;
    float w;
    if (unter(c, {301, 317, 318})) {
      l = abst(Messpunktx, Messpunkty, Anfangspunktx, Anfangspunkty) * s;
      w = richtung(Messpunktx, Messpunkty, Anfangspunktx, Anfangspunkty);
      if (w > 180 && w < 360) w -= 360;
    } else {
      l = len(abst(Punkt1x, Punkt1y, Punkt2x, Punkt2y));
      if (c == 42) l *= 2;
      w = richtung(Punkt1x, Punkt1y, Punkt2x, Punkt2y);
    }
    if (c == 29 || c == 33)
      t1 = "R1: " + laengenzahl(l);
    else if (c != 135)
      t1 = "Länge: " + laengenzahl(l) + einheit();
    t2 = "Winkel: " + winkelzahl(w) + "°";
    if (c == 135) {
      if (core::Steuerelemente* el = core::hauptfensterelemente()) {
        Winkelaktualisierung = 1;
        (*el)("FSpinEdit4").Text = winkelzahl(w > 180 ? w - 360.0 : double(w));
        Winkelaktualisierung = 0;
      }
    }
  } else if (unter(c, {3, 16, 43, 47, 51, 700})) {
    double wd, ht;
    if (Koordinatenwinkel != 0) {
      wd = len(abst(Punkt2x, Punkt2y, Punkt3x, Punkt3y));
      ht = len(abst(Punkt2x, Punkt2y, Punkt4x, Punkt4y));
    } else {
      wd = len(std::fabs(Punkt2x - Punkt1x));
      ht = len(std::fabs(Punkt2y - Punkt1y));
    }
    if (unter(c, {43, 47, 51})) wd *= 2, ht *= 2;
    if (c == 700) {
      t1 = "L: " + laengenzahl(wd);
      t2 = "B: " + laengenzahl(ht);
    } else {
      t1 = "Breite: " + laengenzahl(wd) + einheit();
      t2 = "Höhe: " + laengenzahl(ht) + einheit();
    }
  } else if ((c >= 110 && c <= 112) || (c >= 114 && c <= 118)) {
    const double lx = core::pixelx(Rahmenlinks), rx = core::pixelx(Rahmenrechts);
    const double by = core::pixely(Rahmenunten), ty = core::pixely(Rahmenoben);
    double f = 1;
    if (unter(c, {110, 111, 117}))
      f = Rahmenrechts == Rahmenlinks ? 0 : (rx - Punkt2x) / (rx - lx);
    else if (unter(c, {112, 114, 118}))
      f = Rahmenrechts == Rahmenlinks ? 0 : (Punkt2x - lx) / (rx - lx);
    else if (c == 115)
      f = Rahmenoben == Rahmenunten ? 0 : (ty - Punkt2y) / (ty - by);
    else if (c == 116)
      f = Rahmenoben == Rahmenunten ? 0 : (Punkt2y - by) / (ty - by);
    t1 = "Breite: " + laengenzahl(len(std::fabs(Punkt3x - Punkt1x))) + einheit();
    t2 = "Höhe: " + laengenzahl(len(std::fabs(Punkt3y - Punkt1y))) + einheit();
    t3 = "Größe: " + winkelzahl(f * 100) + "%";
  } else if (c == 119) {
    t1 = "dx: " + laengenzahl(len(Punkt3x - Punkt1x)) + einheit();
    t2 = "dy: " + laengenzahl(-len(Punkt3y - Punkt1y)) + einheit();
  } else if (unter(c, {2, 5, 11, 17, 19, 20, 23, 24, 26, 36, 37, 46, 48, 52, 206, 404, 810})) {
    t1 = (c == 26 || c == 52 ? "Durchmesser: " : "Radius: ") + laengenzahl(radius()) + einheit();
  } else if (unter(c, {4, 6, 12, 18, 21, 22, 28, 32})) {
    t1 = "X-" + std::string("Radius: ") + laengenzahl(len(Deltax)) + einheit();
    t2 = "Y-" + std::string("Radius: ") + laengenzahl(len(Deltay)) + einheit();
  } else if (unter(c, {200, 201, 204, 211, 805, 808})) {
    const double d = len(abst(Punkt2x, Punkt2y, fangpixelx(), fangpixely()));
    t1 = (unter(c, {200, 211, 808}) ? "Länge: " : "Abstand: ") + laengenzahl(d) + einheit();
  } else if (c == 300 || c == 304) {
    t1 = "Abstand: " + laengenzahl(Abstand * s) + einheit();
  } else if (c == 202) {
    const double fx = core::pixellaenge(Fangpunktx), fy = core::pixellaenge(Fangpunkty);
    t1 = "Länge: " + laengenzahl(len(abst(Punkt2x, Punkt2y, fx, fy))) + einheit();
    t2 = "Winkel: " + winkelzahl(richtung(fx, fy, Punkt2x, Punkt2y)) + "°";
  }
  if (unter(c, {209, 803, 804})) t2.clear();
  if (unter(c, {802, 803, 804}) && Hilfslinienflag == 1) t1.clear();
  setzen(groessentext(1), t1);
  setzen(groessentext(2), t2);
  setzen(groessentext(3), t3);
}

void groessenangabenklick3() {
  const uint16_t c = Funktionscode;
  std::string t1, t2, t3;
  if (unter(c, {5, 6, 11, 12, 19, 20, 21, 22})) {
    t1 = "Anfangswinkel: " + winkelzahl(Winkel1) + "°";
  } else if (unter(c, {44, 45, 49, 50})) {
    t1 = "Länge: " + laengenzahl(len(abst(Punkt2x, Punkt2y, Punkt3x, Punkt3y))) + einheit();
    t2 = "Winkel: " + winkelzahl(richtung(Punkt2x, Punkt2y, Punkt3x, Punkt3y)) + "°";
  } else if (c == 805 || c == 807) {
    t1 = "Länge: " + laengenzahl(len(abst(Punkt3x, Punkt3y, Punkt4x, Punkt4y))) + einheit();
  } else if (unter(c, {301, 311, 312, 317, 318})) {
    t1 = "Abstand: " + winkelzahl(Abstand) + " " + "mm";
    Koordinatentextx.clear();
    Koordinatentexty.clear();
  } else if (unter(c, {23, 24, 29, 33, 46, 48})) {
    t1 = " Radius 1: " + laengenzahl(len(Abstand)) + einheit();
    t2 = " Radius 2: " + laengenzahl(len(Abstand2)) + einheit();
    if (c == 24) t3 = "Anfangswinkel: " + winkelzahl(Winkel1) + "°";
  }
  setzen(groessentext(1), t1);
  setzen(groessentext(2), t2);
  setzen(groessentext(3), t3);
}

void groessenangabenklick4() {
  const uint16_t c = Funktionscode;
  std::string t1, t2;
  if (unter(c, {5, 6, 11, 12, 19, 20, 21, 22, 24})) {
    t1 = "Anfangswinkel: " + winkelzahl(Winkel1) + "°";
    t2 = "Endwinkel: " + winkelzahl(endwinkel()) + "°";
  } else if (c == 212) {
    t1 = "Länge: " + laengenzahl(len(abst(Punkt3x, Punkt3y, Punkt4x, Punkt4y))) + einheit();
  }
  setzen(groessentext(1), t1);
  setzen(groessentext(2), t2);
}

void koordinatenfelderaktualisieren(core::Steuerelemente& el) {
  Masszahlformat = Einheitentext == "mm" ? 1 : (Einheitentext == "cm" || Einheitentext == "in") ? 2 : 3;
  const Stufenpunkt p = stufenpunkt(false);
  int gruppe = Klick1 == 1 ? 0 : Klick2 == 1 ? 1 : Klick3 == 1 ? 2 : -1;
  const bool relativ = gruppe >= 0 && el(Punktgruppen[gruppe].relativ).Checked;
  const bool polar = gruppe >= 0 && el(Punktgruppen[gruppe].polar).Checked;
  const uint16_t c = Funktionscode;
  std::string& t1 = Koordinatentextx;
  std::string& t2 = Koordinatentexty;
  t1.clear();
  t2.clear();
  if (Klick2 == 1 && unter(c, {2, 810, 404, 5, 11, 17, 19, 206})) {
    t1 = laengenzahl(radius());
  } else if (bogencode() && Klick3 == 1) {
    t1 = winkelzahl(Winkel1);
  } else if (bogencode() && Klick4 == 1) {
    t1 = winkelzahl(Winkel1);
    t2 = winkelzahl(Winkel2 > 360 ? Winkel2 - 360.0 : double(Winkel2));
  } else if (Klick2 == 1 && (c == 3 || c == 16) && relativ && Koordinatenwinkel != 0) {
    t1 = laengenzahl(len(abst(Punkt2x, Punkt2y, Punkt3x, Punkt3y)));
    t2 = laengenzahl(len(abst(Punkt2x, Punkt2y, Punkt4x, Punkt4y)));
  } else if (Klick2 == 1 && unter(c, {4, 6, 12, 18, 21})) {
    t1 = laengenzahl(len(Deltax));
    t2 = laengenzahl(len(Deltay));
  } else if (Klick2 == 1 && unter(c, {200, 201, 805})) {
    t1 = laengenzahl(len(abst(Punkt2x, Punkt2y, fangpixelx(), fangpixely())));
  } else if (polar) {
    double ux = Bezugspunktx, uy = Bezugspunkty;
    if (relativ) relativursprung(ux, uy);
    double d;
    float w;
    polarwerte(p, ux, uy, d, w);
    t1 = laengenzahl(d);
    t2 = winkelzahl(w);
  } else {
    double wx, wy;
    weltpunkt(p, wx, wy);
    double ox = Bezugspunktx, oy = Bezugspunkty;
    if (relativ) relativursprung(ox, oy);
    zurueckdrehen(ox, oy, wx, wy);
    const double s = massstab() * Einheitenfaktor;
    t1 = laengenzahl((wx - ox) * s);
    t2 = laengenzahl(-(wy - oy) * s);
  }
  t1 = gekuerzt(t1);
  t2 = gekuerzt(t2);

  auto frei = [](const char* feld) { return !(feldhatfokus && feldhatfokus(feld)); };
  auto schreiben = [&](int g) {
    const Punktgruppe& pg = Punktgruppen[g];
    if (frei(pg.xfeld) && frei(pg.yfeld)) {
      el(pg.xfeld).Text = t1;
      el(pg.yfeld).Text = t2;
    }
  };
  if (Klick1 == 1) {
    schreiben(0);
  } else if (Klick2 == 1) {
    schreiben(1);
  } else if (Klick3 == 1 || Klick4 == 1 || Klick5 == 1) {
    if (bogencode()) {
      if (Klick3 == 1 && frei("x3eingabe")) el("x3eingabe").Text = t1;
      if (Klick4 == 1 && frei("y3eingabe")) el("y3eingabe").Text = t2;
    } else {
      schreiben(2);
    }
  }
}

void koordinatenfelderaktualisieren() {
  if (core::Steuerelemente* el = core::hauptfensterelemente()) koordinatenfelderaktualisieren(*el);
}

}  // namespace kv::snap
