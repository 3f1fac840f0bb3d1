/*
 * Draws a dimension arrow in target pixels: value text with its additions first, then leader and
 * second line, then the head. The text must come first because the widths measured while writing
 * it decide where the second line is interrupted. Sizes, texts, pens and styles come from globals,
 * which must hold this dimension's values before the call; lengths among them are divided by z to
 * give pixels.
 */
#include "render/masspfeile.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/bemassung.h"
#include "core/global.h"
#include "render/bemassungsrenderer.h"
#include "render/renderer.h"

namespace kv::render {

using namespace kv::global;
using namespace mass;
using platform::Point;

namespace {

// The arrowhead of a dimension arrow: like the terminator of dimension lines,
// but an unfilled arrow stays open (two strokes).
void pfeilspitzezeichnen(platform::Canvas& c, float a, double delta, Point t) {
  const Vektor tv = vektor(t);
  switch (Masspfeilart2) {
    case 0: {
      // For size 20 the base centre lies 20 px from the tip along delta and the corners 5 px to
      // either side, so the head is 10 px wide.
      const Point basis = punkt(tv + double(a) * richtung(delta));
      const Point d1 = punkt(a / 4.0 * richtung(delta + 90));
      const Point d2 = punkt(a / 4.0 * richtung(delta - 90));
      const Point e1{basis.x + d1.x, basis.y + d1.y};
      const Point e2{basis.x + d2.x, basis.y + d2.y};
      if (Pfeilgefuellt == 1) {
        c.setBrushStyle(platform::BrushStyle::Solid);
        const Point ecken[3] = {e1, t, e2};
        c.polygon(ecken, 3);
      } else {
        const Point striche[3] = {e1, t, e2};
        c.polyline(striche, 3);
      }
      break;
    }
    case 1: {
      // A slash of length a, centred on the tip at 45 degrees to the leader.
      const Vektor d = a / 2.0 * richtung(delta - 135);
      strich(c, punkt(tv + d), punkt(tv - d));
      break;
    }
    case 2:
      c.setBrushStyle(Pfeilgefuellt == 1 ? platform::BrushStyle::Solid : platform::BrushStyle::Clear);
      c.ellipse(runden(t.x - a / 2.0), runden(t.y - a / 2.0), runden(t.x + a / 2.0), runden(t.y + a / 2.0));
      break;
    default:
      break;
  }
}

}  // namespace

void masspfeilzeichnen(platform::Canvas& c, uint8_t art, double x1, double y1, double x2, double y2, double x3,
                       double y3, double x4, double y4, uint8_t stift, int32_t farbe, double massstab, double z) {
  farbe = blinkfarbe(farbe);
  c.setBrushStyle(platform::BrushStyle::Clear);
  const int32_t wa = stiftbreitegerundet(stift, z);
  const float a = float(Pfeilgroesse2 / z);
  const int32_t rueck = runden(Masslaenge2 / z);
  const Point p1 = punkt(x1, y1), p2 = punkt(x2, y2), p3 = punkt(x3, y3), p4 = punkt(x4, y4);
  Point t = art == core::bemPfeilStrecke ? punkt((vektor(p1) + vektor(p2)) * 0.5) : p2;

  // value text
  std::string text;
  if (Eingabetext.empty()) {
    zentimeterumstellen();
    // Measured from the unrounded coordinates, so pixel rounding does not enter the value: 200 px
    // at z 0.5, scale 50 and factor 0.1 give 500.
    text = zahltext(festkomma(abstand({x1, y1}, {x2, y2}) * z * massstab * Einheitenfaktor), Masszahlformat, true);
  } else {
    text = Eingabetext;
  }
  text = praefixe(text, art == core::bemPfeilRadius, art == core::bemPfeilDurchmesser, true);
  const std::string nachtext = nachtextbilden();
  const uint8_t lage = Masszahlposition2;
  const bool mittig = lage == 1 || lage == 2;

  int32_t w = 0, h = 0, ws = 0;
  Point tp;
  {
    Masstextgruppe g(c, Masstexthoehe2, z, 0);
    w = g.breite(text);
    h = g.hoehe(text);
    ws = g.breite(nachtext);
    // The text lies over the second line: it ends at P4 when the line runs right, otherwise it
    // starts there.
    tp.x = p3.x < p4.x ? p4.x - w : p4.x;
    // With h = 20 the top edge is 10 px above the knee when centred, else 22 px, leaving 2 px
    // below the text.
    tp.y = runden(p3.y - (mittig ? 0.5 : 1.1) * h);
    g.ausgeben(tp, text, masstextfarbe(c, farbe, false, art));
    // This second measurement places the tolerances and the gap; tp.x keeps the first.
    w = g.breite(text);
  }

  // tolerances behind the value
  int32_t wt = 0;
  if (!Toleranzoben.empty() || !Toleranzunten.empty()) {
    toleranzregel();
    Masstextgruppe g(c, Toleranztexthoehe2, z, 0);
    const int32_t ht = g.hoehe(Toleranzoben.empty() ? Toleranzunten : Toleranzoben);
    const bool hoch = toleranzhochgestellt();
    double oben, unten;
    if (!mittig) {
      // With h = 20 and ht = 10, raised tolerances start 23 and 14 px above the knee.
      oben = hoch ? p3.y - 0.7 * h - 0.9 * ht : p3.y - 1.1 * h;
      unten = p3.y - 0.7 * h;
    } else {
      oben = hoch ? p3.y - 0.9 * ht : p3.y - 0.7 * h;
      unten = p3.y;
    }
    const int32_t tf = masstextfarbe(c, farbe, false, art);
    if (!Toleranzoben.empty()) g.ausgeben({tp.x + w, runden(oben)}, Toleranzoben, tf);
    if (!Toleranzunten.empty()) g.ausgeben({tp.x + w, runden(unten)}, Toleranzunten, tf);
    wt = std::max(g.breite(Toleranzoben), g.breite(Toleranzunten));
  }

  if (nachtextzeigen(nachtext)) {
    Masstextgruppe g(c, Masstexthoehe2, z, 0);
    if (g.lesbar()) g.ausgeben({tp.x + w + wt, tp.y}, nachtext, farbe);
  }

  // leader and second line
  c.setPenColor(platform::Color(farbe));
  c.setBrushColor(platform::Color(farbe));
  c.setPenWidth(wa);
  const double delta = richtungswinkel(vektor(t), vektor(p3));
  // delta is taken before this shift, so a setback longer than the leader cannot reverse the head.
  t = punkt(vektor(t) + double(rueck) * richtung(delta));
  const auto linie = [&](Point von, Point bis) {
    linienzeichnen(c, int8_t(Massstift2), von.x, von.y, bis.x, bis.y, Masslinienstil2, farbe);
  };
  linie(t, p3);
  if (lage == 1) {
    if (p3.x < p4.x) {
      // Knee at 100, P4 at 300 and w = 40 give l = 260, so the line stops there. Text wider than
      // the line leaves nothing to draw.
      const int32_t l = p4.x - w, r = p4.x + wt;
      if (r < p3.x || p4.x < l) {
        linie(p3, p4);
      } else {
        if (p3.x < l && l < p4.x) linie(p3, {l, p3.y});
        if (p3.x < r && r < p4.x) linie({r, p3.y}, {p4.x, p3.y});
      }
    } else if (p4.x < p3.x) {
      // Running left, the trailing text extends towards the knee too, so ws widens the gap here
      // but not above.
      const int32_t l = p4.x, r = p4.x + ws + w + wt;
      if (r < p4.x || p3.x < l) {
        linie(p3, p4);
      } else {
        if (p4.x < l && l < p3.x) linie({l, p3.y}, p4);
        if (p4.x < r && r < p3.x) linie({r, p3.y}, p3);
      }
    }
  } else {
    linie(p3, p4);
  }

  // arrowhead at the tip, with the leader's pen
  pfeilspitzezeichnen(c, a, delta, t);
  Massversatz = 0;
}

}  // namespace kv::render
