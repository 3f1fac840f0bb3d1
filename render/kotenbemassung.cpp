/*
 * Turns a stored or measured level into signed text and paints it beside a triangle or cross-hair
 * mark. kotenbemassungzeichnen works out the mark in pixels, lets kotentext build the string, then
 * draws the mark, the value, the tolerances and the trailing text, each text placed by the widths
 * of those before it. Settings and texts come from globals, so they must be set for this dimension
 * before the call.
 */
#include "render/kotenbemassung.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/bemassung.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "render/bemassungsrenderer.h"
#include "render/renderer.h"

namespace kv::render {

using namespace kv::global;
using namespace mass;
using platform::Point;

namespace {

// int64_t ends near 9.22e18 and converting a larger double is undefined, hence the clamp to 9e18.
// NaN would pass through the clamp, so non-finite sums give 0 first.
int64_t festkommasumme(double a, double b) {
  const double s = a + b;
  if (!std::isfinite(s)) return 0;
  return int64_t(std::nearbyint(std::clamp(s, -9e18, 9e18)));
}

// One leading sign is dropped before parsing, so "-0.00" and "+0" count as zero; text that fails
// both attempts does not.
bool istnull(const std::string& text) {
  std::string t = text;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.erase(0, 1);
  long double wert = 0;
  return (core::zahlversuchen(t, wert) || core::zahlversuchen(t, wert, '.')) && wert == 0;
}

// The level text: signed, relative to the reference value.
std::string kotentext(double x1, double y1, double x2, double y2, double z, double massstab) {
  std::string text;
  bool vorzeichengeschnitten = false;
  if (Masszahlformat == 4) {  // architect's notation, prepared by holebemassung
    text = Eingabetext;
    if (istnull(text)) text = "±0.00";
  } else if (!Eingabetext.empty()) {  // a stored value
    std::string t = Eingabetext;
    // A positive value without a plus gets one, so that the cuts below find a sign: "3.5" becomes
    // "+3.5", then '+' and "3.5". An unsigned zero gets none and is settled by y1 and y2 further
    // down.
    if (t.find('+') == std::string::npos && zahlaustext(t) > 0) t = "+" + t;
    char vorzeichen = 0;
    if (auto p = t.find('+'); p != std::string::npos) {
      vorzeichen = '+';
      t.erase(0, p + 1);
    }
    if (auto p = t.find('-'); p != std::string::npos) {  // a "-" after a "+" wins
      vorzeichen = '-';
      t.erase(0, p + 1);
    }
    int64_t n = festkomma(zahlaustext(t));
    const double bezug = Bezugsgroesse2 * Einheitenfaktor;
    const bool mitbezug = bezug != 0 && Bezugsgroessenmodus == 0;
    // n counts ten-thousandths, so the reference is scaled by 10000 before the sum: a reference of
    // 2 and an entry of -0.5 give 20000 - 5000 = 15000, that is 1.5.
    if (mitbezug) n = festkommasumme(bezug * 10000, vorzeichen == '-' ? -double(n) : double(n));
    text = zahltext(n, Masszahlformat, false);
    // Without the reference added, the value is shown with its own sign
    // (also when it is entered as it stands against a reference).
    if (!mitbezug) {
      if (vorzeichen != 0) {
        text = (n == 0 ? std::string("±") : std::string(1, vorzeichen)) + text;
      } else if (y1 < y2) {
        if (n > 0 && text.find('-') == std::string::npos) text = "-" + text;
      } else if (y1 == y2) {
        static const char* const null[5] = {"±0", "±0.0", "±0.00", "±0.000", "±0.00"};
        text = null[std::min<int>(Masszahlformat, 4)];
      } else {
        text = "+" + text;
      }
    }
    vorzeichengeschnitten = vorzeichen != 0;
  } else {  // measured
    zentimeterumstellen();
    const double bezug = Bezugsgroesse2 * Einheitenfaktor;
    const double v = std::hypot(x2 - x1, y2 - y1) * z * massstab * Einheitenfaktor;
    // Pixel y grows downwards, so y1 < y2 means that P2 lies lower and the distance is subtracted:
    // with a reference of 3 and a distance of 1.25 the level is 1.75, otherwise 4.25.
    const int64_t n = y1 < y2 ? festkomma(bezug - v) : festkomma(bezug + v);
    text = zahltext(n, Masszahlformat, true);
    if (bezug == 0) {
      if (y1 < y2) {
        if (n > 0) text = "-" + text;
      } else if (y1 == y2) {
        text = "±0.00";
      } else {
        text = "+" + text;
      }
    }
  }
  // Text whose sign was cut off above skips this step. Vortext2 goes in front only afterwards, so
  // its own characters stay as they are.
  if (!vorzeichengeschnitten) trennzeichenanpassen(text);
  if (!Vortext2.empty()) text = Vortext2 + " " + text;
  return text;
}

}  // namespace

void kotenbemassungzeichnen(platform::Canvas& c, uint8_t art, double x1, double y1, double x2, double y2, double x3,
                            double y3, double x4, double y4, uint8_t stift, int32_t farbe, double massstab,
                            double z) {
  farbe = blinkfarbe(farbe);
  const Masspixel mp = masspixel(stift, z);
  const bool kreuz = Kotendarstellung == 1;
  const bool gefuellt = art == core::bemKote2;

  // the mark's foot on the reference line, its direction and size
  Vektor f;
  // The reference line is horizontal, given by P3 and a second point 100 pixels to its right: P3
  // (10, 50) and P4 (80, 20) put the foot at (80, 50).
  core::lotfusspunkt(x3, y3, x3 + 100, y3, x4, y4, f.x, f.y);
  Fangpunktx = f.x;
  Fangpunkty = f.y;
  const double sigma = richtungswinkel(f, {x4, y4}) <= 180 ? 90 : 270;
  // p is half the triangle's side or the circle's radius. The factor 2/3 is undone by the arms,
  // which reach 1.5 radii: a size of 6 gives a radius of 2 and arms of 3, before the division by z
  // turns them into pixels.
  double p = Massymbolgroesse == 0 ? (kreuz ? 3 : 2) : Massymbolgroesse / 2;
  if (kreuz) p = p * 2 / 3;
  const double pz = p / z;

  const std::string text = kotentext(x1, y1, x2, y2, z, massstab);
  const std::string nachtext = nachtextbilden();
  const int32_t textfarbe = masstextfarbe(c, farbe, false, art);

  c.setPenColor(platform::Color(farbe));
  c.setBrushColor(platform::Color(farbe));
  c.setPenWidth(mp.wM);

  const Point fi = punkt(f);
  // A height of sqrt(3) * pz over a half base of pz makes the triangle equilateral: pz 4 gives
  // sides of 8 pixels and a height of about 6.9, apart from rounding.
  const Point basis = punkt(f + std::sqrt(3.0) * pz * richtung(sigma));
  const Point k1 = punkt(vektor(basis) + pz * richtung(sigma + 90));
  const Point k2 = punkt(vektor(basis) + pz * richtung(sigma - 90));

  if (!kreuz) {
    // reference line and triangle, apex on the line
    const Point p3 = punkt(x3, y3);
    linienzeichnen(c, int8_t(Massstift2), p3.x, p3.y, fi.x, fi.y, Masslinienstil2, farbe);
    if (c.pen().width != mp.wB) c.setPenWidth(mp.wB);
    if (gefuellt) {
      c.setBrushStyle(platform::BrushStyle::Solid);
      const Point ecken[3] = {k1, k2, fi};
      c.polygon(ecken, 3);
    } else {
      const Point umriss[4] = {fi, k1, k2, fi};
      c.polyline(umriss, 4);
    }
  } else {
    // cross-hair in a circle; type 13 fills the upper right and lower left quarter
    const int32_t arm = runden(1.5 * pz);
    strich(c, {fi.x, fi.y - arm}, {fi.x, fi.y + arm});
    strich(c, {runden(fi.x - 1.5 * pz), fi.y}, {runden(fi.x + 1.5 * pz), fi.y});
    // A solid brush would let the ellipse paint over the arms just drawn.
    c.setBrushStyle(platform::BrushStyle::Clear);
    c.ellipse(runden(fi.x - pz), runden(fi.y - pz), runden(fi.x + pz), runden(fi.y + pz));
    if (gefuellt) {
      c.setBrushStyle(platform::BrushStyle::Solid);
      c.setBrushColor(platform::Color(farbe));
      c.setPenWidth(mp.wB);
      // the quarters as sectors: the same pixels as rings of radius 1, 2, ... up
      // to round(radius + 0.5) drawn with this pen, without their gaps
      const int32_t r = std::min(runden(pz + 0.5), 500000000);
      if (r >= 1) {
        c.pie(fi.x - r, fi.y - r, fi.x + r + 1, fi.y + r + 1, fi.x + r, fi.y, fi.x, fi.y - r);
        c.pie(fi.x - r, fi.y - r, fi.x + r + 1, fi.y + r + 1, fi.x - r, fi.y, fi.x, fi.y + r);
      }
      c.setPenWidth(mp.wM);
    }
  }

  // value text beside the mark, above or below as the mark points
  Point t;
  // These outlive the block, which ends this text group before the next one opens on the same
  // canvas; tolerances and trailing text are placed by them.
  int32_t w = 0, h = 0;
  {
    Masstextgruppe g(c, Masstexthoehe2, z, 0);
    w = g.breite(text);
    h = g.hoehe(text);
    if (Masstextpositionx != 0 || Masstextpositiony != 0)
      t = punkt(Masstextpositionx, Masstextpositiony);
    else if (y4 > y3)
      t = kreuz ? punkt(fi.x, fi.y + 0.1 * h) : punkt(k2.x, k2.y + 0.1 * h);
    else
      t = punkt(k1.x, k1.y - 1.1 * h);
    g.ausgeben(t, text, textfarbe);
  }

  int32_t wt = 0;
  if (!Toleranzoben.empty() || !Toleranzunten.empty()) {
    toleranzregel();
    Masstextgruppe g(c, Toleranztexthoehe2, z, 0);
    // One height serves both tolerances. With h 20 and ht 10 a raised upper one sits at t.y + 1
    // and the lower one at t.y + 9.
    const int32_t ht = g.hoehe(Toleranzoben.empty() ? Toleranzunten : Toleranzoben);
    if (!Toleranzoben.empty())
      g.ausgeben({t.x + w, toleranzhochgestellt() ? runden(t.y + 0.5 * h - 0.9 * ht) : t.y}, Toleranzoben,
                 textfarbe);
    if (!Toleranzunten.empty()) g.ausgeben({t.x + w, runden(t.y + 0.5 * h - 0.1 * ht)}, Toleranzunten, textfarbe);
    wt = std::max(g.breite(Toleranzoben), g.breite(Toleranzunten));
  }

  // wt is still 0 without tolerances, so this text then follows the value directly.
  if (nachtextzeigen(nachtext)) {
    Masstextgruppe g(c, Masstexthoehe2, z, 0);
    if (g.lesbar()) g.ausgeben({t.x + w + wt, t.y}, nachtext, farbe);
  }
  Massversatz = 0;
}

}  // namespace kv::render
