#include "render/linearbemassung.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "render/bemassungsrenderer.h"
#include "render/renderer.h"

namespace kv::render {

using namespace kv::global;
using namespace mass;
using platform::Point;

namespace {

void linearzeichnen(platform::Canvas& c, uint8_t art, double x1, double y1, double x2, double y2, double x3,
                    double y3, double x4, double y4, uint8_t stift, int32_t farbe, double massstab, double z) {
  farbe = blinkfarbe(farbe);
  const Masspixel mp = masspixel(stift, z);
  const float A = mp.A;
  const bool radius = art == core::bemRadius;
  const bool pfeile = Masspfeilart2 == 0;
  const bool ohnelinie = Ohnemasslinie2 == 1;
  const bool manuell = Masstextpositionx != 0 || Masstextpositiony != 0;
  const uint8_t lage = Masszahlposition2;

  Vektor q1{x1, y1}, q2{x2, y2};
  Point p1 = punkt(x1, y1), p2 = punkt(x2, y2);
  const Point p3 = punkt(x3, y3), p4 = punkt(x4, y4);

  const double theta0 = richtungswinkel(q1, q2);
  const double lr = std::nearbyint(abstand(vektor(p1), vektor(p2)));
  const Vektor m = (vektor(p1) + vektor(p2)) * 0.5;
  double phi = (theta0 > 91 && theta0 < 271) ? theta0 + 180 : theta0;
  if (phi >= 360) phi -= 360;
  const Vektor u = richtung(phi), n = richtung(phi + 90);
  const bool radiusgedreht = radius && theta0 > 90 && theta0 < 271;

  // 1. colours
  c.setPenColor(platform::Color(farbe));
  c.setBrushColor(platform::Color(farbe));

  // 2. with a manual text the plain dimension line and its overshoots first
  if (manuell) {
    c.setPenWidth(mp.wM);
    if (!ohnelinie) {
      strich(c, p1, p2);
      if (Massueberstand2 > 0 && !radius) {
        strich(c, punkt(vektor(p1) + mp.UM * richtung(theta0 + 180)), p1);
        strich(c, punkt(vektor(p2) + mp.UM * richtung(theta0)), p2);
      }
    }
  }

  // 3. terminator pen (for the radius its colour stays for the plain lines)
  begrenzungsstiftsetzen(c, farbe, mp.wB);

  // 4. extension lines, away from the measured points
  if (!radius) {
    c.setPenWidth(mp.wH);
    c.setPenColor(platform::Color(farbe));
    const std::pair<Point, Point> enden[2] = {{p1, p3}, {p2, p4}};
    for (const auto& [e, q] : enden) {
      const Vektor ev = vektor(e);
      const Vektor r = e == q ? richtung(theta0 - 90) : richtung(richtungswinkel(ev, vektor(q)) + 180);
      const Point s = punkt(ev + mp.UH * r);
      const Point ende = mp.LH >= 0 ? punkt(ev - mp.LH * r) : q;
      if (ohnelinie) continue;
      if (Masslinienstil2 > 1)
        linienzeichnen(c, int8_t(Hilfsstift2), s.x, s.y, ende.x, ende.y, Masslinienstil2, farbe);
      else
        strich(c, s, ende);
    }
  }

  // 5. value text
  c.setBrushStyle(platform::BrushStyle::Clear);
  std::string text;
  if (Eingabetext.empty()) {
    zentimeterumstellen();
    const double faktor = z * massstab * Einheitenfaktor;
    const double linie = abstand(q1, q2) * faktor;
    int64_t wert = festkomma(abstand({x3, y3}, {x4, y4}) * faktor);
    if (double(wert) * 0.999 > linie * 10000) wert = festkomma(linie);  // a projection shows the line
    text = zahltext(wert, Masszahlformat, true);
  } else {
    text = Eingabetext;
    if (Masszahlformat <= 3) text = core::zahlfest(zahlaustext(text), 15, Masszahlformat, '.');
  }
  trennzeichenanpassen(text);
  text = praefixe(text, radius, art == core::bemDurchmesser, true);
  const std::string nachtext = nachtextbilden();

  int32_t w = 0, h = 0, ws = 0;
  bool aussen = false;
  Point t;
  {
    Masstextgruppe g(c, Masstexthoehe2, z, phi);
    w = g.breite(text);
    h = g.hoehe(text);
    ws = g.breite(nachtext);
    if (Platzmangelrechts2 == 1) aussen = pfeile ? w >= lr - 3 * A : w >= lr - 1.5 * A;
    Vektor s;
    if (!aussen)
      s = m - u * (w / 2.0);
    else if (radiusgedreht)
      s = m - u * ((lr + 2 * A + 2 * w) / 2);
    else if (lage == 1)
      s = m + u * ((lr + (pfeile ? 4 : 2) * A + 3 * mp.wM) / 2);
    else
      s = m + u * ((lr + 3 * mp.wM) / 2);
    const Vektor sr = vektor(punkt(s));
    if (manuell)
      t = punkt(Masstextpositionx, Masstextpositiony);
    else if (lage == 1)
      t = punkt(sr + n * (0.5 * h));
    else if (lage == 2)
      t = punkt(sr - n * (0.1 * h));
    else
      t = punkt(sr + n * (1.1 * h));
    if (g.lesbar()) g.ausgeben(t, text, masstextfarbe(c, farbe, true, art));
  }

  // 6. tolerances
  int32_t wt = 0;
  if (!Toleranzoben.empty() || !Toleranzunten.empty()) {
    toleranzregel();
    Masstextgruppe g(c, Toleranztexthoehe2, z, phi);
    const int32_t ht = g.hoehe(Toleranzoben.empty() ? Toleranzunten : Toleranzoben);
    Vektor b;
    if (manuell)
      b = Vektor{Masstextpositionx, Masstextpositiony} + u * w;
    else if (!aussen)
      b = m + u * (w / 2.0);
    else if (radiusgedreht)
      b = m - u * ((lr + 2 * A) / 2);
    else if (lage == 1)
      b = m + u * ((lr + (pfeile ? 4 : 2) * A + 3 * mp.wM) / 2) + u * w;
    else
      b = m + u * ((lr + 3 * mp.wM) / 2) + u * w;
    b = vektor(punkt(b));
    const bool hoch = toleranzhochgestellt();
    Vektor oben, unten;
    if (manuell) {
      oben = hoch ? b + n * (0.1 * ht) : b;
      unten = b - n * (0.5 * h);
    } else if (lage == 1) {
      oben = hoch ? b + n * (0.8 * ht) : b + n * (0.5 * h);
      unten = b;
    } else if (lage == 2) {
      oben = hoch ? b - n * (0.6 * h) + n * (0.75 * ht) : b - n * (0.1 * h);
      unten = b - n * (0.7 * h);
    } else {
      oben = hoch ? b + n * (0.7 * h) + n * (0.75 * ht) : b + n * (1.1 * h);
      unten = b + n * (0.6 * h);
    }
    const int32_t tf = masstextfarbe(c, farbe, false, art);
    if (!Toleranzoben.empty()) g.ausgeben(punkt(oben), Toleranzoben, tf);
    if (!Toleranzunten.empty()) g.ausgeben(punkt(unten), Toleranzunten, tf);
    wt = std::max(g.breite(Toleranzoben), g.breite(Toleranzunten));
  }

  // 7. after-text behind value and tolerances
  if (nachtextzeigen(nachtext)) {
    Masstextgruppe g(c, Masstexthoehe2, z, phi);
    if (g.lesbar()) g.ausgeben(punkt(vektor(t) + u * w + u * wt), nachtext, farbe);
  }

  // 8. dimension line, split around a text that sits on it
  c.setPenWidth(mp.wM);
  if (lage != 1 || aussen || manuell) {
    if (!ohnelinie && !(radius && aussen)) masslinie(c, Massstift2, p1, p2, farbe);
  } else {
    if (theta0 > 90 && theta0 < 271) {
      std::swap(p1, p2);
      std::swap(q1, q2);
    }
    const Vektor u2 = richtung(richtungswinkel(q1, q2));
    const double g = 1 / z;
    const Point a = punkt(m - u2 * ((g + w) / 2));
    const Point b = punkt(m + u2 * ((g + 2.0 * ws + w) / 2 + wt));
    if (!ohnelinie) {
      masslinie(c, Massstift2, p1, a, farbe);
      masslinie(c, Massstift2, p2, b, farbe);
    }
  }

  // 9. overshoots and terminators
  const double theta = richtungswinkel(q1, q2);
  const double ueberstand = (aussen && pfeile) ? 2.0 * A : mp.UM;
  double beta = theta;
  if ((Massueberstand2 > -1 && !radius) || (aussen && radius)) {
    beta = theta + 180;
    if (!ohnelinie) {
      if (radius) {
        masslinie(c, Massstift2, punkt(vektor(p2) + 2.0 * A * richtung(theta)), p2, farbe);
      } else {
        masslinie(c, Massstift2, punkt(vektor(p1) + ueberstand * richtung(theta + 180)), p1, farbe);
        masslinie(c, Massstift2, punkt(vektor(p2) + ueberstand * richtung(theta)), p2, farbe);
      }
    }
  }
  begrenzungsstiftsetzen(c, farbe, mp.wB);
  if (aussen && pfeile) beta += 180;
  if (radius) {
    massbegrenzungzeichnen(c, Masspfeilart2, Pfeilgefuellt, A, float(aussen ? beta : beta + 180), p2.x, p2.y);
  } else if (!ohnelinie) {
    massbegrenzungzeichnen(c, Masspfeilart2, Pfeilgefuellt, A, float(beta + 180), p1.x, p1.y);
    massbegrenzungzeichnen(c, Masspfeilart2, Pfeilgefuellt, A, float(beta), p2.x, p2.y);
  }
}

}  // namespace

void bemassungzeichnen(platform::Canvas& leinwand, uint8_t art, double x1, double y1, double x2, double y2,
                       double x3, double y3, double x4, double y4, uint8_t stift, int32_t farbe, double massstab,
                       double zoom) {
  const auto einheit = Masseinheit;
  const double faktor = Einheitenfaktor;
  try {
    linearzeichnen(leinwand, art, x1, y1, x2, y2, x3, y3, x4, y4, stift, farbe, massstab, zoom);
  } catch (...) {
    // the dimension stays unfinished
  }
  Masseinheit = einheit;
  Einheitenfaktor = faktor;
  Massversatz = 0;
}

}  // namespace kv::render
