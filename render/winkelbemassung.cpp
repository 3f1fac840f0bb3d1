/*
 * Draws angle and arc-length dimensions: value text, tolerances, dimension arc, terminators and
 * extension lines. One routine serves the arc length and the angle measured on a free arc, telling
 * them apart by `art`; the simpler angle form draws two legs, an arc and a text along one leg.
 * Angles are in degrees, and the second is lifted by 360 where needed so that it is not below the
 * first. The text comes first because its pixel width decides how wide the gap in the arc must be.
 * Formats, pen styles and texts are read from shared global settings, and Massversatz is reset at
 * the end.
 */
#include "render/winkelbemassung.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "core/bemassung.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "render/bemassungsrenderer.h"
#include "render/renderer.h"

namespace kv::render {

using namespace kv::global;
using namespace mass;
using platform::Point;

namespace {

constexpr double WinkelPi = std::numbers::pi;

// The value of an angle in degrees (counterclockwise from the first leg).
std::string winkeltext(double a1, double a2, uint8_t stellen) {
  // An entered text replaces the measured value and is returned as it is, without number
  // formatting.
  if (!Eingabetext.empty()) return Eingabetext;
  std::string text = zahltext(festkomma(a2 - a1), stellen, false);
  trennzeichenanpassen(text);
  return text;
}

void winkelbogenlinie(platform::Canvas& c, uint8_t stift, Vektor m, double r, double von, double bis, int32_t farbe) {
  bogenzeichnen(c, int16_t(stift), m.x, m.y, r, r, float(von), float(bis), 0.0f, Masslinienstil2, farbe, "", 0, 0,
                0);
}

// Both ends are rounded to pixels first, so lines sharing a point also meet on the same pixel.
void linie(platform::Canvas& c, uint8_t stift, Vektor a, Vektor b, int32_t farbe) {
  const Point p = punkt(a), q = punkt(b);
  linienzeichnen(c, int8_t(stift), p.x, p.y, q.x, q.y, Masslinienstil2, farbe);
}

// Types 11 and 14.
void bogenbemassungzeichnen(platform::Canvas& c, uint8_t art, double x1, double y1, double x2, double y2,
                            double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe, double massstab,
                            double z) {
  farbe = blinkfarbe(farbe);
  const Masspixel mp = masspixel(stift, z);
  // For an arc length p1-p2 and p3-p4 are two radial lines whose intersection is the centre, and
  // p1 gives the measured radius. For an angle p1 is the vertex, with p2 and p3 on the legs. In
  // both cases p4 fixes the radius of the dimension arc.
  const bool bogen = art == core::bemBogenlaenge;
  const Vektor p1{x1, y1}, p2{x2, y2}, p3{x3, y3}, p4{x4, y4};

  Vektor mitte;
  double a1, a2, messradius = 0;
  if (bogen) {
    core::schnittpunktberechnen(x1, y1, x2, y2, x3, y3, x4, y4, mitte.x, mitte.y);
    if (mitte.x == 0 && mitte.y == 0) mitte = (p1 + p3) * 0.5;  // parallel radial lines
    a1 = richtungswinkel(mitte, p1);
    a2 = richtungswinkel(mitte, p3);
    messradius = abstand(mitte, p1);
  } else {
    mitte = p1;
    a1 = richtungswinkel(p1, p2);
    a2 = richtungswinkel(p1, p3);
  }
  // Keeps the difference from going negative: 350 and 20 become 350 and 380, an angle of 30 with
  // its middle at 365.
  if (a2 < a1) a2 += 360;
  const double rf = abstand(mitte, p4);
  // Text and arc use the rounded radius, the terminators further down the unrounded one.
  const double r = std::nearbyint(rf);
  double beta = (a1 + a2) / 2;
  // The text runs at right angles to the radius through the middle of the arc. At the bottom, beta
  // = 270, this gives 540 - 360 = 180, which would stand on its head, so it is turned to 360.
  double tau = beta + 270;
  if (tau > 360) tau -= 360;
  const bool gedreht = tau > 90 && tau < 270;
  if (gedreht) tau += 180;
  const Vektor radial = richtung(beta), entlang = richtung(tau);

  // value text
  const uint8_t stellen = Masszahlformat == 4 ? 2 : Masszahlformat;
  std::string text, nachtext;
  if (bogen) {
    // Arc length from angle and radius: 90 degrees at radius 100 give 157.08 before z, unit factor
    // and scale are applied.
    if (Eingabetext.empty())
      text = zahltext(festkomma((a2 - a1) * (2 * WinkelPi * messradius * z / 360) * Einheitenfaktor * massstab), stellen,
                      true);
    else
      text = Eingabetext;
    text = praefixe(text, false, false, true);
    nachtext = nachtextbilden();
  } else {
    text = winkelzusatz(praefixe(winkeltext(a1, a2, stellen), false, false, false));
  }

  const uint8_t lage = Masszahlposition2;
  const double vz = gedreht ? -1 : 1;  // towards the outside of the arc
  int32_t w = 0, h = 0;
  Point s;
  {
    Masstextgruppe g(c, Masstexthoehe2, z, tau);
    w = g.breite(text);
    h = g.hoehe(text);
    // Radius of the text's upper edge. With r = 100 and h = 20 it is 110 for a text centred on the
    // arc, 98 for position 2 and 122 otherwise; for a turned text, whose upper edge faces the
    // centre, 90, 102 and 78.
    double rho;
    if (lage == 1)
      rho = r + vz * 0.5 * h;
    else if (lage == 2)
      rho = r - vz * 0.1 * h;
    else
      rho = r + vz * 1.1 * h;
    const Point e = punkt(mitte + rho * radial);
    s = punkt(vektor(e) - (w / 2.0) * entlang);
    g.ausgeben(s, text, masstextfarbe(c, farbe, false, art));
  }

  // Stays 0 without tolerances, so the trailing text and the gap in the arc need no special case.
  int32_t wt = 0;
  if (!Toleranzoben.empty() || !Toleranzunten.empty()) {
    toleranzregel();
    Masstextgruppe g(c, Toleranztexthoehe2, z, tau);
    const int32_t ht = g.hoehe(Toleranzoben.empty() ? Toleranzunten : Toleranzoben);
    const bool hoch = toleranzhochgestellt();
    double oben, unten;
    if (lage == 1 || lage == 2) {
      oben = hoch ? r + vz * 0.9 * ht : r + vz * 0.5 * h;
      unten = r;
    } else {
      oben = hoch ? r + vz * (0.7 * h + 0.9 * ht) : r + vz * 1.1 * h;
      unten = r + vz * 0.7 * h;
    }
    // Tolerances begin where the value text ends, half its width from the middle.
    const auto anfang = [&](double rho) {
      return punkt(vektor(punkt(mitte + rho * radial)) + (w / 2.0) * entlang);
    };
    const int32_t tf = masstextfarbe(c, farbe, false, art);
    if (!Toleranzoben.empty()) g.ausgeben(anfang(oben), Toleranzoben, tf);
    if (!Toleranzunten.empty()) g.ausgeben(anfang(unten), Toleranzunten, tf);
    wt = std::max(g.breite(Toleranzoben), g.breite(Toleranzunten));
  }

  if (bogen && nachtextzeigen(nachtext)) {
    Masstextgruppe g(c, Masstexthoehe2, z, tau);
    if (g.lesbar()) g.ausgeben(punkt(vektor(s) + double(w + wt) * entlang), nachtext, farbe);
  }

  // dimension arc, split around a text that sits on it
  c.setPenColor(platform::Color(farbe));
  c.setBrushColor(platform::Color(farbe));
  c.setPenWidth(mp.wM);
  if (a2 > 360 && a2 - 360 > beta) beta += 360;
  // Short stroke that prolongs the arc beyond its end along the tangent: -90 points backwards at
  // a1, +90 forwards at a2.
  const auto ueberstand = [&](double winkel, double seite) {
    const Vektor b = mitte + r * richtung(winkel);
    linie(c, Hilfsstift2, b, b + double(mp.UM) * richtung(winkel + seite), farbe);
  };
  if (lage == 1 && a1 < beta && beta < a2) {
    // Pixels per degree on the arc, at least 1 so that a tiny radius does not blow up the gap.
    // With r = 573 this is 10, and a text 100 px wide gets 0.6 * 100 / 10 = 6 degrees on either
    // side.
    const double p = std::max(1.0, r * 2 * WinkelPi / 360);
    const double gamma = std::max(0.0, 0.6 * w / p);
    const double gammat = std::max(0.0, 0.6 * wt / p);
    // Upright text runs towards smaller angles, so the tolerances after it widen the gap on that
    // side; turned text runs the other way.
    Winkel5 = float(beta - gamma - (gedreht ? 0 : gammat));
    Winkel6 = float(beta + gamma + (gedreht ? gammat : 0));
    Winkel4 = float(gammat);
    ueberstand(a1, -90);
    // a gap wider than the arc leaves that piece out
    if (Winkel5 > a1) winkelbogenlinie(c, stift, mitte, r, a1, Winkel5, farbe);
    if (a2 > Winkel6) winkelbogenlinie(c, stift, mitte, r, Winkel6, a2, farbe);
  } else {
    if (a1 > a2) a2 += 360;
    ueberstand(a1, -90);
    winkelbogenlinie(c, stift, mitte, r, a1, a2, farbe);
  }
  ueberstand(a2, 90);

  // terminators on the ends of the arc, lying along it
  begrenzungsstiftsetzen(c, farbe, mp.wB);
  c.setBrushStyle(platform::BrushStyle::Solid);
  const Vektor t1 = mitte + rf * richtung(a1), t2 = mitte + rf * richtung(a2);
  const Point k1 = punkt(t1), k2 = punkt(t2);
  // Both angles are tangents that point into the arc from its ends.
  massbegrenzungzeichnen(c, Masspfeilart2, Pfeilgefuellt, mp.A, float(a1 + 90), k1.x, k1.y);
  massbegrenzungzeichnen(c, Masspfeilart2, Pfeilgefuellt, mp.A, float(a2 + 270), k2.x, k2.y);

  // extension lines
  c.setPenWidth(mp.wH);
  if (bogen) {
    const Vektor paare[2][2] = {{p2, p1}, {p4, p3}};
    for (const auto& paar : paare) {
      const Vektor aufbogen = paar[0], gemessen = paar[1];
      // Without a distance between the two points there is no direction and no line to draw.
      if (punkt(aufbogen) == punkt(gemessen)) continue;
      const Vektor e = richtung(richtungswinkel(gemessen, aufbogen));
      // A negative LH takes the line all the way to the measured point; otherwise it ends LH
      // pixels short of the arc point. With UH = 5 and LH = 20 the line is 25 px long.
      const Vektor ende = mp.LH < 0 ? gemessen : aufbogen - double(mp.LH) * e;
      linie(c, Hilfsstift2, aufbogen + double(mp.UH) * e, ende, farbe);
    }
  } else {
    for (const Vektor& t : {t1, t2}) {
      const Vektor e = richtung(richtungswinkel(mitte, t));
      linie(c, Massstift2, t + double(mp.UH) * e, t - double(mp.LH) * e, farbe);
    }
  }
  // Cleared so that the offset does not carry over into the next dimension.
  Massversatz = 0;
}

}  // namespace

// The points 1 to 3 supply only the directions of the legs; the vertex comes from the global text
// position. x4 is the leg length in pixels, and the arc is drawn at half of it.
void winkelbemassungzeichnen(platform::Canvas& c, uint8_t art, double x1, double y1, double x2, double y2, double x3,
                             double y3, double x4, double /*y4*/, uint8_t stift, int32_t farbe, double z) {
  farbe = blinkfarbe(farbe);
  c.setPenColor(platform::Color(farbe));
  c.setBrushColor(platform::Color(farbe));
  c.setPenWidth(stiftbreitegerundet(stift, z));
  const Vektor v{Masstextpositionx, Masstextpositiony};  // the vertex
  const double laenge = runden(x4);
  double a1 = richtungswinkel({x1, y1}, {x2, y2});
  double a2 = richtungswinkel({x1, y1}, {x3, y3});
  if (a2 < a1) a2 += 360;

  // legs and arc
  linie(c, Massstift2, vektor(punkt(v)), v + laenge * richtung(a1), farbe);
  linie(c, Massstift2, vektor(punkt(v)), v + laenge * richtung(a2), farbe);
  winkelbogenlinie(c, stift, v, laenge / 2, a1, a2, farbe);

  // value text along the first leg
  const std::string text =
      winkelzusatz(praefixe(winkeltext(a1, a2, Masszahlformat), false, false, false));
  // Moves the text to the second leg when only that one is horizontal. This must come after the
  // arc and the value text, which need a1 as the smaller angle.
  if (Waagerechtemasszahl == 1 && (a2 == 0 || a2 == 180 || a2 == 360 || a2 == 540) && a1 != 0 && a1 != 180)
    std::swap(a1, a2);
  const bool gedreht = (a1 >= 90 && a1 <= 270) || a1 >= 450;
  Masstextgruppe g(c, Masstexthoehe2, z, gedreht ? a1 + 180 : a1);
  const int32_t w = g.breite(text), h = g.hoehe(text);
  // Starts at 0.6 of the leg, just outside the arc at 0.5.
  Point k = punkt(v + std::nearbyint(0.6 * laenge) * richtung(a1));
  Point start = k;
  // Puts the text on the inner side of the angle. A turned text runs back towards the vertex, so
  // its start lies its own width further out; the shift by h is needed where the inner side is
  // above the text's base leg.
  if (gedreht) {
    if (a2 < a1) k = punkt(vektor(k) + double(h) * richtung(a1 - 90));
    start = punkt(vektor(k) + double(w) * richtung(a1));
  } else if (a2 > a1) {
    start = punkt(vektor(k) + double(h) * richtung(a1 + 90));
  }
  g.ausgeben(start, text, masstextfarbe(c, farbe, false, art));
  Massversatz = 0;
}

void bogenlaengenbemassungzeichnen(platform::Canvas& c, uint8_t art, double x1, double y1, double x2, double y2,
                                   double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe,
                                   double massstab, double zoom) {
  bogenbemassungzeichnen(c, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe, massstab, zoom);
}

// The scale enters only into arc lengths, so an angle is passed 1.0.
void winkelbemassungzeichnen2(platform::Canvas& c, uint8_t art, double x1, double y1, double x2, double y2,
                              double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe,
                              double zoom) {
  bogenbemassungzeichnen(c, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe, 1.0, zoom);
}

}  // namespace kv::render
