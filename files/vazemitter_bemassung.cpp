// Dimensions in the VAZ export: broken into line, arc and one-line text
// records, laid out as the renderer lays them out. Points are millimetres
// relative to the sheet corner; text sizes come from the drawing area's text
// measure (or the deterministic one without a canvas).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "core/bemassung.h"
#include "core/bemassungstext.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "files/vazemitter.h"
#include "render/bemassungsrenderer.h"
#include "core/schrift.h"
#include "core/trigonometrie.h"

namespace kv::files {

using namespace kv::global;
using render::mass::Vektor;

namespace {

constexpr double bogenjegrad = std::numbers::pi / 180.0;

// Screen direction of an angle in degrees: (cos, -sin).
Vektor richtung(double w) { return render::mass::richtung(w); }
double richtungvon(Vektor a, Vektor b) { return render::mass::richtungswinkel(a, b); }
double masstrecke(Vektor a, Vektor b) { return render::mass::abstand(a, b); }

// (sin t, cos t) of an angle converted to radians in single precision;
// `viertel` quarter turns are added to the single-precision value.
Vektor sinkos(double grad, int viertel = 0) {
  float t = float(grad * bogenjegrad);
  if (viertel != 0) t = float(double(t) + viertel * (std::numbers::pi / 2));
  return {std::sin(double(t)), std::cos(double(t))};
}

struct Textmass {
  double b = 0, h = 0;  // millimetres
};

// Measures a text in the dimension font of `hoehe` (1/100 mm) at `winkel`
// degrees; width and height divided by 100.
Textmass messen(const std::string& text, int32_t hoehe, double winkelgrad, uint8_t stil = 0) {
  const uint8_t beschaeftigt = Beschaeftigt;
  core::logfontfuellen(hoehe, 0, int32_t(std::nearbyint(winkelgrad * 10)), (stil & 1) ? 1 : 0,
                         (stil & 2) ? 1 : 0, (stil & 4) ? 1 : 0, 0, Massschriftart2);
  Beschaeftigt = beschaeftigt;
  const platform::LogFont schrift = Schriftdaten;
  platform::Canvas* leinwand = Zeichenflaechenleinwand;
  Textmass m;
  m.b = core::textmessung().breite(leinwand, schrift, text) / 100.0;
  if (leinwand) {
    const platform::FontHandle neu = platform::createFontIndirect(schrift);
    const platform::FontHandle alt = leinwand->selectFont(neu);
    m.h = leinwand->textHeight(text) / 100.0;
    leinwand->selectFont(alt);
    platform::deleteFont(neu);
  } else {
    m.h = hoehe / 100.0;
  }
  return m;
}

int32_t schrifthoehe(double mm, double faktor) {
  return std::max<int32_t>(1, int32_t(std::nearbyint(faktor * mm * 100)));
}
Textmass massmessen(const std::string& t, double winkelgrad) {
  return messen(t, schrifthoehe(Masstexthoehe2, 1.57), winkelgrad);
}
Textmass toleranzmessen(const std::string& t, double winkelgrad) {
  return messen(t, 100 * int32_t(std::nearbyint(1.57 * Toleranztexthoehe2)), winkelgrad);
}

void linie(uint8_t stift, Vektor a, Vektor b) {
  mbamasslinieschreiben(static_cast<int8_t>(Masslinienstil2), stift, a.x, a.y, b.x, b.y);
}
void begrenzungslinie(Vektor a, Vektor b) { mbamasslinieschreiben(0, Pfeilstift2, a.x, a.y, b.x, b.y); }
void punktschreiben(Vektor e, double t, int32_t farbe) {
  mbabogenschreiben(0, Pfeilstift2, e.x, e.y, t / 2, t / 2, 0, 360, 0, 0, "", farbe, 0);
}
void text(const std::string& t, Vektor p, double hoehe, double winkelgrad) {
  mbatextschreiben(t, Massschriftart2, p.x, p.y, hoehe, winkelgrad);
}

// Terminator of the distance family at e for the angle theta.
void pfeilschreiben(Vektor e, double theta, double t) {
  const Vektor a = e + t * sinkos(theta);
  const Vektor ap = a + (t / 4) * sinkos(theta, 1);
  const Vektor am = a + (t / 4) * sinkos(theta, 3);
  begrenzungslinie(ap, e);
  begrenzungslinie(e, am);
  begrenzungslinie(ap, am);
}
void schraegstrichschreiben(Vektor e, double w1, double t) {
  const Vektor d = (t / 2) * sinkos(w1 - 45);
  begrenzungslinie(e + d, e - d);
}

// The value of a length with the decimals of the number format.
std::string laengentext(double laenge) {
  if (!Eingabetext.empty()) return Eingabetext;
  return render::mass::zahltext(render::mass::festkomma(laenge * Einheitenfaktor * Massstab), Masszahlformat, true);
}

// Keeps the unit settings that the centimetre formats change.
struct Einheitensicherung {
  uint8_t einheit = Masseinheit, format = Masszahlformat;
  double faktor = Einheitenfaktor;
  std::string oben = Toleranzoben;
  ~Einheitensicherung() {
    Masseinheit = einheit;
    Masszahlformat = format;
    Einheitenfaktor = faktor;
    Toleranzoben = oben;
  }
};

// Tolerance texts beside a number at `p` (text direction t, up direction n);
// returns the width of the upper one.
double toleranzenschreiben(Vektor p, Vektor t, Vektor n, double th, double winkelgrad) {
  if (Toleranzoben.empty() && Toleranzunten.empty()) return 0;
  render::mass::toleranzregel();
  const Textmass mo = toleranzmessen(Toleranzoben, winkelgrad);
  const Textmass mu = toleranzmessen(Toleranzunten, winkelgrad);
  const double ht = Toleranzoben.empty() ? mu.h : mo.h;
  const bool hoch = render::mass::toleranzhochgestellt();
  (void)t;
  const Vektor oben = hoch ? p + n * (0.75 * ht - 0.4 * th) : p;
  const Vektor unten = p - n * (0.5 * th);
  if (!Toleranzoben.empty()) text(Toleranzoben, oben, Toleranztexthoehe2, winkelgrad);
  if (!Toleranzunten.empty()) text(Toleranzunten, unten, Toleranztexthoehe2, winkelgrad);
  return mo.b;
}

// Signs in front of a distance's number, each put in front in this order:
// "R", "D", "Ø", "~", "M", the text before ("~ØD" for a diameter with all).
std::string streckenpraefixe(std::string t, bool radius, bool durchmesser) {
  if (radius && ZeichenR == 1) t = "R" + t;
  if (durchmesser && ZeichenD == 1) t = "D" + t;
  if (durchmesser && ZeichenDurchmesser == 1) t = "Ø" + t;
  if (Zeichentilde == 1) t = "~" + t;
  if (ZeichenM == 1) t = "M" + t;
  if (!Vortext2.empty()) t = Vortext2 + " " + t;
  return t;
}

}  // namespace

// ------------------------------------------------------------ distances

void mbastreckenbemassungschreiben(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                                   double x4, double y4, int32_t farbe) {
  Einheitensicherung sicherung;
  const uint8_t stift = static_cast<uint8_t>(Objektstift);
  const bool radius = art == core::bemRadius;
  const bool manuell = Masstextpositionx != 0 || Masstextpositiony != 0;
  const double T = Pfeilgroesse2;
  Vektor p1{x1, y1}, p2{x2, y2};
  const Vektor p3{x3, y3}, p4{x4, y4};

  double w1 = richtungvon(p1, p2);
  const double wlinie = w1;
  double s = masstrecke(p1, p2);
  if (0.999 * s > masstrecke(p3, p4)) s = masstrecke(p3, p4);
  const Vektor m = (p1 + p2) * 0.5;

  // text direction, never upside down
  double wt = w1;
  if (wt > 91 && wt < 271) wt += 180;
  if (wt >= 360) wt -= 360;
  const double textwinkel = std::nearbyint(wt * 10) / 10;
  const Vektor t = richtung(textwinkel), n = richtung(textwinkel + 90);

  // texts
  std::string zahl;
  if (Eingabetext.empty()) {
    render::mass::zentimeterumstellen();
    zahl = laengentext(masstrecke(p3, p4));
  } else {
    zahl = Eingabetext;
  }
  zahl = streckenpraefixe(zahl, radius, art == core::bemDurchmesser);
  const std::string nach = render::mass::nachtextbilden();
  const Textmass mz = massmessen(zahl, textwinkel);
  const double tw = mz.b, th = mz.h;
  const double suffixbreite = massmessen(nach, textwinkel).b;
  const bool pfeile = Masspfeilart2 == 0;
  const bool aussen = Platzmangelrechts2 == 1 && Massversatz == 0 && (pfeile ? tw >= s - 3 * T : tw >= s - 1.5 * T);
  double tolbreite = 0;
  {
    std::string o = Toleranzoben;
    if (Toleranzunten.empty() && Toleranzplusminus == 1 && !o.empty()) o = "±" + o;
    tolbreite = o.empty() ? 0 : toleranzmessen(o, textwinkel).b;
  }

  auto texte = [&] {
    Vektor ref;
    if (!aussen)
      ref = m - t * (tw / 2 - Massversatz);
    else if (radius && wlinie > 90 && wlinie < 271)
      ref = m - t * ((4 * T + s + 2 * tw) / 2);
    else
      ref = m + t * ((4 * T + s) / 2);
    const double quer = Masszahlposition2 == 1 ? 0.5 : Masszahlposition2 == 2 ? -0.1 : 1.1;
    ref = ref + n * (quer * th);
    if (manuell) ref = {Masstextpositionx, Masstextpositiony};
    text(zahl, ref, Masstexthoehe2, textwinkel);
    const Vektor tolstart = (!aussen && !manuell) ? m + t * (0.65 * tw + Massversatz) + n * (quer * th)
                                                  : ref + t * tw;
    const double wo = toleranzenschreiben(tolstart, t, n, th, textwinkel);
    if (render::mass::nachtextzeigen(nach)) text(nach, ref + t * (1.1 * tw + 1.1 * wo), Masstexthoehe2, textwinkel);
  };

  auto linien = [&] {
    // dimension line, split around a number on it
    Vektor e1 = p1, e2 = p2;
    if (!manuell && Masszahlposition2 == 1 && !aussen) {
      if (wlinie > 90 && wlinie < 271) std::swap(e1, e2);
      linie(stift, e1, m - t * ((tw + 1) / 2 - Massversatz));
      linie(stift, m + t * ((tw + 1) / 2 + Massversatz + suffixbreite + tolbreite), e2);
    } else if (!(radius && aussen && !manuell)) {
      linie(stift, e1, e2);
    }
    w1 = richtungvon(e1, e2);
    // overshoots
    const Vektor r = richtung(w1);
    if (Massueberstand2 > 0 && !radius) {
      linie(stift, e1 - r * Massueberstand2, e1);
      linie(stift, e2 + r * Massueberstand2, e2);
    }
    // terminators, turned as the renderer turns them: inwards unless the
    // number sits outside
    double beta = w1;
    if ((Massueberstand2 > -1 && !radius) || (radius && aussen)) beta += 180;
    if (aussen && pfeile) beta += 180;
    switch (Masspfeilart2) {
      case 0:  // body direction + 90 is the angle of the arrow
        if (radius) {
          pfeilschreiben(e2, (aussen ? beta : beta + 180) + 90, T);
        } else {
          pfeilschreiben(e1, beta + 180 + 90, T);
          pfeilschreiben(e2, beta + 90, T);
        }
        break;
      case 1:
        if (!radius) schraegstrichschreiben(e1, beta, T);
        schraegstrichschreiben(e2, beta, T);
        break;
      case 2:
        punktschreiben(e2, T, farbe);
        if (!radius) punktschreiben(e1, T, farbe);
        break;
      default:
        break;
    }
    // extension lines, each end with its own measured point
    if (!radius) {
      const std::pair<Vektor, Vektor> enden[2] = {{p1, p3}, {p2, p4}};
      for (const auto& [e, q] : enden) {
        Vektor v;
        if (e.x == q.x && e.y == q.y)
          v = richtung(wlinie - 90);
        else
          v = richtung(richtungvon(q, e));
        const Vektor a = e + v * Hilfsueberstand2;
        const Vektor b = Hilfslaenge2 < 0 ? q : e - v * Hilfslaenge2;
        linie(stift, a, b);
      }
    }
  };

  if (manuell) {
    linien();
    texte();
  } else {
    texte();
    linien();
  }
}

// ------------------------------------------------------------ angle, type 10

void mbawinkelbemassungschreiben(uint8_t, double x1, double y1, double x2, double y2, double x3, double y3,
                                 double x4, double, int32_t farbe) {
  Einheitensicherung sicherung;
  const uint8_t stift = static_cast<uint8_t>(Objektstift);
  const Vektor c{Masstextpositionx, Masstextpositiony};
  const double r = x4;
  double w1 = richtungvon({x1, y1}, {x2, y2});
  double w2 = richtungvon({x1, y1}, {x3, y3});

  int64_t v = int64_t(std::nearbyint(std::fabs(w2 - w1) * 10000));
  if (v > 1800000 && w2 < w1) {
    w2 += 360;
    v = int64_t(std::nearbyint(std::fabs(w1 - w2) * 10000));
  }

  linie(stift, c, c + richtung(w1) * r);
  linie(stift, c, c + richtung(w2) * r);

  double w3 = w2;
  if (w3 < w1) w3 += 360;
  double start = w1, ende = w3;
  if (w3 - w1 > 180) std::swap(start, ende);
  if (ende < start) ende += 360;
  mbabogenschreiben(static_cast<int8_t>(Masslinienstil2), stift, c.x, c.y, r / 2, r / 2, start, ende, 0, 0, "",
                    farbe, 0);

  std::string zahl = Eingabetext;
  if (zahl.empty()) {
    zahl = render::mass::zahltext(v, Masszahlformat == 4 ? 2 : Masszahlformat, false);
    if (Gradzeichen == 1) zahl += "º";
  }
  if (Zeichentilde == 1) zahl = "~" + zahl;

  if ((w2 == 0 || w2 == 180 || w2 == 360 || w2 == 540) && w1 != 0 && w1 != 180 && Waagerechtemasszahl == 1)
    std::swap(w1, w2);
  const bool gedreht = (w1 >= 90 && w1 <= 270) || w1 >= 540;
  const double zehntel = std::nearbyint((gedreht ? w1 + 180 : w1) * 10);
  const double textwinkel = zehntel / 10;
  const Textmass mz = massmessen(zahl, textwinkel);

  Vektor b = c + richtung(w1) * (0.6 * r);
  if (gedreht)
    b = b + richtung(w1) * mz.b;
  else if (w2 > w1)
    b = b + richtung(w1 + 90) * mz.h;
  text(zahl, b, Masstexthoehe2, textwinkel);
  Massversatz = 0;
}

// ------------------------------------------------------- angle, type 14

void mbamasspfeilschreiben(double x, double y, double a, double groesse) {
  const uint8_t stift = static_cast<uint8_t>(Objektstift);
  const Vektor e{x, y};
  switch (Masspfeilart2) {
    case 0: {
      const double theta = a + 90;
      const Vektor p = e + groesse * sinkos(theta);
      const Vektor pp = p + (groesse / 4) * sinkos(theta, 1);
      const Vektor pm = p + (groesse / 4) * sinkos(theta, -1);
      mbamasslinieschreiben(0, stift, pp.x, pp.y, e.x, e.y);
      mbamasslinieschreiben(0, stift, e.x, e.y, pm.x, pm.y);
      mbamasslinieschreiben(0, stift, pp.x, pp.y, pm.x, pm.y);
      break;
    }
    case 1: {
      const Vektor d = (groesse / 2) * sinkos(a - 45);
      mbamasslinieschreiben(0, stift, e.x + d.x, e.y + d.y, e.x - d.x, e.y - d.y);
      break;
    }
    case 2:
      mbabogenschreiben(0, stift, x, y, groesse / 2, groesse / 2, 0, 360, 0, 0, "", Objektfarbe, 0);
      break;
    default:
      break;
  }
}

namespace {

// Number of the angle types 14 and of levels: the user's decimal separator.
std::string winkelzahl(int64_t n) {
  std::string t = render::mass::zahltext(n, Masszahlformat == 4 ? 2 : Masszahlformat, false);
  render::mass::trennzeichenanpassen(t);
  return t;
}

// Extension line of a leg: from the arc end e towards and past the leg point q.
void schenkelhilfslinie(uint8_t stift, Vektor e, Vektor q, double richtungsgrad) {
  const Vektor v = (e.x == q.x && e.y == q.y) ? richtung(richtungsgrad) : richtung(richtungvon(q, e));
  const Vektor a = e + v * Hilfsueberstand2;
  const Vektor b = Hilfslaenge2 < 0 ? q : e - v * Hilfslaenge2;
  linie(stift, a, b);
}

}  // namespace

void mbawinkelbemassung2schreiben(uint8_t, double x1, double y1, double x2, double y2, double x3, double y3,
                                  double x4, double y4, uint8_t stift, int32_t farbe) {
  Einheitensicherung sicherung;
  const Vektor p1{x1, y1};
  const double w1 = richtungvon(p1, {x2, y2});
  double w2 = richtungvon(p1, {x3, y3});
  if (w2 < w1) w2 += 360;
  const double r = double(float(masstrecke(p1, {x4, y4})));

  std::string zahl = Eingabetext;
  if (zahl.empty()) zahl = winkelzahl(int64_t(std::nearbyint((w2 - w1) * 10000)));
  if (Zeichentilde == 1) zahl = "~" + zahl;
  if (!Vortext2.empty()) zahl = Vortext2 + " " + zahl;
  zahl = render::mass::winkelzusatz(zahl);

  const double w3 = Massversatz != 0 ? Massversatz : (w1 + w2) / 2;
  double richtungsgrad = w3 + 270;
  if (richtungsgrad > 360) richtungsgrad -= 360;
  const bool gedreht = richtungsgrad > 90 && richtungsgrad < 270;
  if (gedreht) richtungsgrad += 180;
  double zehntel = std::nearbyint(richtungsgrad * 10);
  if (zehntel > 3600) zehntel -= 3600;
  const double textwinkel = zehntel / 10;

  const Textmass m = messen(zahl, schrifthoehe(Masstexthoehe2, 1.38), textwinkel, Masstextstil);
  const double tw = std::nearbyint(m.b), th = std::nearbyint(m.h);

  const Vektor c{std::nearbyint(x1), std::nearbyint(y1)};
  const double R = std::nearbyint(r);
  double d;
  switch (Masszahlposition2) {
    case 1: d = gedreht ? R - 0.5 * th : R + 0.5 * th; break;
    case 2: d = gedreht ? R + 0.1 * th : R - 0.1 * th; break;
    default: d = gedreht ? R - 1.1 * th : R + 1.1 * th; break;
  }
  Vektor q = c + d * sinkos(w3 + 90);
  q = {std::nearbyint(q.x), std::nearbyint(q.y)};
  const Vektor entlang = (tw / 2) * sinkos(w3);
  Vektor ref = gedreht ? q + entlang : q - entlang;
  ref = {std::nearbyint(ref.x), std::nearbyint(ref.y)};

  text(zahl, ref, Masstexthoehe2, textwinkel);
  const Vektor t = richtung(textwinkel), n = richtung(textwinkel + 90);
  toleranzenschreiben(ref + t * tw, t, n, th, textwinkel);

  // the arc, split around a number on it
  const int8_t stil = static_cast<int8_t>(Masslinienstil2);
  if (Masszahlposition2 == 1 && r > 0) {
    const double luecke = ((tw + 1) / 2) / r / bogenjegrad;
    if (w3 - luecke > w1) mbabogenschreiben(stil, stift, x1, y1, r, r, w1, w3 - luecke, 0, 0, "", farbe, 0);
    if (w3 + luecke < w2) mbabogenschreiben(stil, stift, x1, y1, r, r, w3 + luecke, w2, 0, 0, "", farbe, 0);
  } else {
    mbabogenschreiben(stil, stift, x1, y1, r, r, w1, w2, 0, 0, "", farbe, 0);
  }

  const Vektor e1 = p1 + r * sinkos(w1 + 90);
  const Vektor e2 = p1 + r * sinkos(w2 + 90);
  mbamasspfeilschreiben(e1.x, e1.y, w1 + 90, Pfeilgroesse2);
  mbamasspfeilschreiben(e2.x, e2.y, w2 + 270, Pfeilgroesse2);
  schenkelhilfslinie(stift, e1, {x2, y2}, w1);
  schenkelhilfslinie(stift, e2, {x3, y3}, w2);
}

// ------------------------------------------------------------ arc length

void mbabogenlaengenbemassungschreiben(uint8_t, double x1, double y1, double x2, double y2, double x3, double y3,
                                       double x4, double y4, uint8_t stift, int32_t farbe) {
  Einheitensicherung sicherung;
  Vektor mitte;
  core::schnittpunktberechnen(x1, y1, x2, y2, x3, y3, x4, y4, mitte.x, mitte.y);
  if (mitte.x == 0 && mitte.y == 0) mitte = (Vektor{x1, y1} + Vektor{x3, y3}) * 0.5;  // parallel radial lines
  const double a1 = richtungvon(mitte, {x1, y1});
  double a2 = richtungvon(mitte, {x3, y3});
  if (a2 < a1) a2 += 360;
  const double messradius = masstrecke(mitte, {x1, y1});
  const double r = masstrecke(mitte, {x4, y4});

  std::string zahl;
  if (Eingabetext.empty()) {
    render::mass::zentimeterumstellen();
    zahl = laengentext(messradius * 2 * std::numbers::pi * (a2 - a1) / 360);
  } else {
    zahl = Eingabetext;
  }
  zahl = render::mass::praefixe(zahl, false, false, true);
  const std::string nach = render::mass::nachtextbilden();

  // the number on the bisector, never upside down
  const double beta = (a1 + a2) / 2;
  double richtungsgrad = beta + 270;
  if (richtungsgrad > 360) richtungsgrad -= 360;
  const bool gedreht = richtungsgrad > 90 && richtungsgrad < 270;
  if (gedreht) richtungsgrad += 180;
  const double textwinkel = std::nearbyint(richtungsgrad * 10) / 10;
  const Textmass m = massmessen(zahl, textwinkel);
  const Vektor t = richtung(textwinkel), n = richtung(textwinkel + 90);
  const Vektor q = mitte + richtung(beta) * (gedreht ? r - 1.1 * m.h : r + 1.1 * m.h);
  const Vektor ref = gedreht ? q + t * (m.b / 2) : q - t * (m.b / 2);
  text(zahl, ref, Masstexthoehe2, textwinkel);
  const double wo = toleranzenschreiben(ref + t * m.b, t, n, m.h, textwinkel);
  if (render::mass::nachtextzeigen(nach)) text(nach, ref + t * (1.1 * m.b + 1.1 * wo), Masstexthoehe2, textwinkel);

  mbabogenschreiben(static_cast<int8_t>(Masslinienstil2), stift, mitte.x, mitte.y, r, r, a1, a2, 0, 0, "", farbe, 0);
  const Vektor e1 = mitte + richtung(a1) * r, e2 = mitte + richtung(a2) * r;
  if (Masspfeilart2 == 2) {
    punktschreiben(e1, Pfeilgroesse2, farbe);
    punktschreiben(e2, Pfeilgroesse2, farbe);
  }
  linie(stift, {x1, y1}, e1);
  linie(stift, {x3, y3}, e2);
}

// ------------------------------------------------------------ levels

void mbakotenschreiben(uint8_t, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                       double y4, uint8_t stift, int32_t farbe) {
  Einheitensicherung sicherung;
  std::string nach;
  const std::string zahl = core::kotenmesstext(x1, y1, x2, y2, nach);

  Vektor f;
  core::lotfusspunkt(x3, y3, x3 + 100, y3, x4, y4, f.x, f.y);
  linie(stift, {x3, y3}, f);

  const double sigma = richtungvon(f, {x4, y4}) <= 180 ? 90 : 270;
  const bool kreuz = Kotendarstellung == 1;
  double h = Massymbolgroesse == 0 ? (kreuz ? 3 : 2) : Massymbolgroesse / 2;
  if (kreuz) h = h * 2 / 3;

  const Vektor mitte = f + richtung(sigma) * (std::sqrt(3.0) * h);
  const Vektor ke = mitte + richtung(sigma + 90) * h;
  const Vektor kh = mitte + richtung(sigma - 90) * h;
  if (!kreuz) {
    begrenzungslinie(f, ke);
    begrenzungslinie(ke, kh);
    begrenzungslinie(kh, f);
  } else {
    begrenzungslinie(f - Vektor{1.5 * h, 0}, f + Vektor{1.5 * h, 0});
    begrenzungslinie(f - Vektor{0, 1.5 * h}, f + Vektor{0, 1.5 * h});
    mbabogenschreiben(0, Pfeilstift2, f.x, f.y, h, h, 0, 360, 0, 0, "", farbe, 0);
  }

  const Textmass m = massmessen(zahl, 0);
  const Vektor ref = sigma == 90 ? Vektor{kh.x, kh.y + 0.1 * m.h} : Vektor{ke.x, ke.y - 1.1 * m.h};
  text(zahl, ref, Masstexthoehe2, 0);
  const double wo = toleranzenschreiben(ref + Vektor{m.b, 0}, {1, 0}, {0, -1}, m.h, 0);
  if (render::mass::nachtextzeigen(nach)) text(nach, ref + Vektor{m.b + wo, 0}, Masstexthoehe2, 0);
}

// ------------------------------------------------------------ dimension arrows

void mbamasspfeilbemassungschreiben(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3,
                                    double x4, double y4, int32_t farbe) {
  Einheitensicherung sicherung;
  const Vektor p3{x3, y3}, p4{x4, y4};
  Vektor spitze{x2, y2};
  if (art == core::bemPfeilStrecke) spitze = {std::nearbyint((x1 + x2) / 2), std::nearbyint((y1 + y2) / 2)};

  std::string zahl;
  if (Eingabetext.empty()) {
    render::mass::zentimeterumstellen();
    zahl = laengentext(masstrecke({x1, y1}, {x2, y2}));
  } else {
    zahl = Eingabetext;
  }
  zahl = render::mass::praefixe(zahl, art == core::bemPfeilRadius, art == core::bemPfeilDurchmesser, true);
  const std::string nach = render::mass::nachtextbilden();
  const bool mittig = Masszahlposition2 == 1 || Masszahlposition2 == 2;

  // texts at the end point, as the renderer places them
  const Textmass m = massmessen(zahl, 0);
  const Vektor ref{p3.x < p4.x ? p4.x - m.b : p4.x, p3.y - (mittig ? 0.5 : 1.1) * m.h};
  text(zahl, ref, Masstexthoehe2, 0);
  const double wo = toleranzenschreiben(ref + Vektor{m.b, 0}, {1, 0}, {0, -1}, m.h, 0);
  const double ws = massmessen(nach, 0).b;
  if (render::mass::nachtextzeigen(nach)) text(nach, ref + Vektor{m.b + wo, 0}, Masstexthoehe2, 0);

  // leader to the tip and the line to the end point, split around a number on it
  const uint8_t stift = Massstift2;
  linie(stift, spitze, p3);
  if (Masszahlposition2 == 1 && p3.x != p4.x) {
    const double l = p3.x < p4.x ? p4.x - m.b : p4.x;
    const double r = p3.x < p4.x ? p4.x + wo : p4.x + ws + m.b + wo;
    const double a = std::min(p3.x, p4.x), b = std::max(p3.x, p4.x);
    if (r < a || b < l) {
      linie(stift, p3, p4);
    } else {
      if (a < l) linie(stift, {a, p3.y}, {l, p3.y});
      if (r < b) linie(stift, {r, p3.y}, {b, p3.y});
    }
  } else {
    linie(stift, p3, p4);
  }

  // terminator at the tip
  const double delta = richtungvon(spitze, p3);
  const double T = Pfeilgroesse2;
  switch (Masspfeilart2) {
    case 0: {
      const Vektor a = spitze + richtung(delta) * T;
      begrenzungslinie(a + richtung(delta + 90) * (T / 4), spitze);
      begrenzungslinie(spitze, a + richtung(delta - 90) * (T / 4));
      break;
    }
    case 1:
      schraegstrichschreiben(spitze, delta, T);
      break;
    case 2:
      punktschreiben(spitze, T, farbe);
      break;
    default:
      break;
  }
  Massversatz = 0;
}

// ------------------------------------------------------------ dispatch

void mbabemassungschreiben(uint8_t art, double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                           double y4, uint8_t stift, int32_t farbe) {
  if (art <= 6)
    mbastreckenbemassungschreiben(art, x1, y1, x2, y2, x3, y3, x4, y4, farbe);
  else if (art <= 9)
    mbamasspfeilbemassungschreiben(art, x1, y1, x2, y2, x3, y3, x4, y4, farbe);
  else if (art == 10)
    mbawinkelbemassungschreiben(art, x1, y1, x2, y2, x3, y3, x4, y4, farbe);
  else if (art == 11)
    mbabogenlaengenbemassungschreiben(art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe);
  else if (art <= 13)
    mbakotenschreiben(art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe);
  else if (art == 14)
    mbawinkelbemassung2schreiben(art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe);
}

}  // namespace kv::files
