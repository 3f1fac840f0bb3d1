/*
 * Draws arcs, circles, ellipses and sectors by stepping the parameter angle of an ellipse and
 * turning the points into canvas lines, symbol elements or polygons. bogenzeichnen sets pen and
 * brush, builds the Ellipsenbahn that yields the curve points, estimates the perimeter and hands
 * both to the routine for the style. That routine uses the perimeter to convert a wanted chord
 * length in pixels into an angle step. Dashes come from a Strichlauf, which is asked before a
 * chord is drawn and fed the chord's length afterwards. Pen widths, dash tables, zoom and the
 * two-colour switch are read from globals.
 */
#include "render/bogenrenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/bemassungstext.h"
#include "core/global.h"
#include "core/kurven.h"
#include "render/freihand.h"
#include "render/fuellung.h"
#include "render/linienrenderer.h"
#include "core/trigonometrie.h"
#include "render/stiftsetzen.h"

namespace kv::render {

using platform::Color;
using platform::Point;
using platform::PointF;
using namespace kv::global;

namespace {

constexpr double Pi = 3.14159265358979323846;
// 4194304 elements; spread over 360 degrees that is a step of about 0.000086 degrees.
constexpr double Symbolelementgrenze = 1 << 22;

// This and the next two helpers compare with the canvas state first, so a run of arcs in one style
// does not set the same value again and again.
inline void stiftstilsetzen(platform::Canvas& leinwand, platform::PenStyle stil) {
  if (leinwand.pen().style != stil) leinwand.setPenStyle(stil);
}
inline void stiftmodussetzen(platform::Canvas& leinwand, platform::PenMode modus) {
  if (leinwand.pen().mode != modus) leinwand.setPenMode(modus);
}
inline void pinselstilsetzen(platform::Canvas& leinwand, platform::BrushStyle stil) {
  if (leinwand.brush().style != stil) leinwand.setBrushStyle(stil);
}

inline Point gerundet(double x, double y) { return Point{pixelrunden(x), pixelrunden(y)}; }

// Width of the drawing area (the macro fast path needs it below 16384).
int32_t zeichenflaechenbreite() { return Zeichenflaechenleinwand ? Zeichenflaechenleinwand->width() : 0; }

// Step of the chord walk of solid arcs: a chord about every 3 pixels.
double sehnenschritt(double umfang) {
  // 1080 / umfang is 3 pixels expressed in degrees: a perimeter of 540 gives 2 degrees. The limits
  // below keep the step between 0.1 and 20 degrees, so very small circles still get at least 18
  // chords and very large ones get chords longer than 3 pixels.
  double schritt = umfang < 1 ? 360.0 : 1080.0 / umfang;
  schritt = std::max(schritt, 0.1);
  if (Makrozeichenblock == 1) schritt = std::max(schritt, 1.0);
  return std::min(schritt, 20.0);
}

// The solid polyline of the arc with the current pen. The walk never samples
// beyond the end angle; the end point is always the last point.
void bogenlinie(platform::Canvas& leinwand, const Ellipsenbahn& bahn, float start, float ende, double umfang) {
  const double schritt = sehnenschritt(umfang);
  std::vector<Point> punkte;
  punkte.reserve(64);
  punkte.push_back(bahn.pixel(start));
  // Spans of one degree or less, and an end before the start, add no points between the two ends.
  if (std::fabs(double(start) - double(ende)) > 1) {
    double phi = start;
    do {
      phi += schritt;
      // With start 0, end 45 and a step of 20 the walk samples 20 and 40 and stops; the end point
      // 45 is added after the loop. Neighbouring samples that round to the same pixel are dropped.
      if (phi < ende) {
        const Point p = bahn.pixel(phi);
        if (!(p == punkte.back())) punkte.push_back(p);
      }
    } while (phi < ende - schritt);
  }
  const Point ziel = bahn.pixel(ende);
  // An arc that shrinks to one pixel still gets its point twice, so polyline receives at least two
  // points.
  if (!(ziel == punkte.back()) || punkte.size() == 1) punkte.push_back(ziel);
  leinwand.polyline(punkte.data(), int32_t(punkte.size()));
}

// Changes pen and brush for the mark. bogenzeichnen sets colour, width and brush again afterwards,
// but the pen style stays solid.
void mittelpunktmarkieren(platform::Canvas& leinwand, double mx, double my, Color farbe) {
  stiftfarbesetzen(leinwand, farbe);
  stiftbreitesetzen(leinwand, 1);
  stiftstilsetzen(leinwand, platform::PenStyle::Solid);
  pinselstilsetzen(leinwand, platform::BrushStyle::Clear);
  auto strich = [&](double x1, double y1, double x2, double y2) {
    const Point p[2] = {gerundet(x1, y1), gerundet(x2, y2)};
    leinwand.polyline(p, 2);
  };
  switch (Mittelpunktmarkierung) {
    case 1:  // "Punkt"
      strich(mx, my, mx + 1, my + 1);
      break;
    case 2:  // "Plus"
      strich(mx, my - 3, mx, my + 4);
      strich(mx + 3, my, mx - 4, my);
      break;
    case 3:  // "Kreuz"
      strich(mx - 3, my - 3, mx + 4, my + 4);
      strich(mx + 3, my - 3, mx - 4, my + 4);
      break;
    default:
      break;
  }
}

// Styles 1 and 50..69.
void vollbogen(platform::Canvas& leinwand, const Ellipsenbahn& bahn, float start, float ende, float drehung,
               int16_t linienart, Color farbe, double umfang) {
  const bool hilfslinie = linienart >= 50 && linienart <= 69;
  if (hilfslinie) {
    // Only the last digit counts, so 53 and 63 are both dotted.
    switch (linienart % 10) {
      case 1: stiftstilsetzen(leinwand, platform::PenStyle::Solid); break;
      case 2: stiftstilsetzen(leinwand, platform::PenStyle::Dash); break;
      case 3: stiftstilsetzen(leinwand, platform::PenStyle::Dot); break;
      case 4: stiftstilsetzen(leinwand, platform::PenStyle::DashDot); break;
      case 5: stiftstilsetzen(leinwand, platform::PenStyle::DashDotDot); break;
      default: break;  // the current pen style stays
    }
    pinselstilsetzen(leinwand, platform::BrushStyle::Clear);
    stiftmodussetzen(leinwand, platform::PenMode::Copy);
  }

  // The box of canvas.ellipse is parallel to the axes and closed, so only a whole, unrotated
  // ellipse can take this path; everything else is walked as a polyline.
  if (Makrozeichenblock == 1 && drehung == 0 && linienart == 1 && start == 0 && ende == 360 &&
      zeichenflaechenbreite() < 16384) {
    stiftstilsetzen(leinwand, platform::PenStyle::Solid);
    stiftfarbesetzen(leinwand, farbe);
    pinselstilsetzen(leinwand, platform::BrushStyle::Clear);
    stiftmodussetzen(leinwand, platform::PenMode::Copy);
    // The half pixel moves the whole box right and down before rounding; the filled ellipse in
    // gefuelltbogen is rounded without it.
    leinwand.ellipse(pixelrunden(bahn.mx - bahn.rx + 0.5), pixelrunden(bahn.my - bahn.ry + 0.5),
                     pixelrunden(bahn.mx + bahn.rx + 0.5), pixelrunden(bahn.my + bahn.ry + 0.5));
    return;
  }

  bogenlinie(leinwand, bahn, start, ende, umfang);

  // The dash style chosen above must not carry over into what is drawn next with this canvas.
  if (hilfslinie) {
    leinwand.setBrushStyle(platform::BrushStyle::Solid);
    stiftstilsetzen(leinwand, platform::PenStyle::Solid);
  }
}

// Styles 2..9 and 70..90.
void strichbogen(platform::Canvas& leinwand, const Ellipsenbahn& bahn, float start, float ende, int16_t linienart,
                 Color farbe, int32_t breite, double umfang) {
  if (fuellschalter == 1) {  // two colours: the second one underneath, solid
    stiftfarbesetzen(leinwand, Color(uint32_t(Objektfuellfarbe)));
    bogenlinie(leinwand, bahn, start, ende, umfang);
    stiftfarbesetzen(leinwand, farbe);
    // The switch holds for one arc only; whoever wants two colours again has to set it again.
    fuellschalter = 0;
  }

  const int32_t l = std::max(breite, 1);
  // One chord is as long as the pen is wide: width 4 on a perimeter of 720 gives steps of 2
  // degrees. The lower limit of 0.01 degrees bounds the walk at about 36000 steps for a full turn.
  const double schritt = std::max(umfang < 1 ? 360.0 : 360.0 * l / umfang, 0.01);
  Strichlauf lauf(strichmusternummer(linienart), l);

  PointF vorher = bahn.punkt(start);
  Point p = gerundet(vorher.x, vorher.y);
  leinwand.moveTo(p.x, p.y);
  double phi = start;
  do {
    phi += schritt;
    if (phi >= ende) break;  // the end point follows below
    const PointF q = bahn.punkt(phi);
    const double sehne = std::hypot(q.x - vorher.x, q.y - vorher.y);
    vorher = q;
    const Point z = gerundet(q.x, q.y);
    // The state is asked before this chord is added to the walk, so a chord that crosses the end
    // of a dash is still drawn whole. The length comes from the unrounded points, because rounded
    // ones would distort the dash lengths.
    if (lauf.stiftunten()) {
      if (!(z == p)) leinwand.lineTo(z.x, z.y);
    } else {
      leinwand.moveTo(z.x, z.y);
    }
    p = z;
    lauf.weiter(sehne);
  } while (phi < ende - schritt);
  // The last chord is drawn even if the pattern is in a gap, so the line visibly reaches its end
  // point.
  const Point z = bahn.pixel(ende);
  leinwand.lineTo(z.x, z.y);
}

// Styles 12..31 and 91..124: one element on each chord of about 2Q.
void symbolbogen(platform::Canvas& leinwand, const Ellipsenbahn& bahn, float start, float ende, int16_t stift,
                 int16_t typ, int32_t farbe, int32_t breite, double umfang) {
  const float q = symbolhalbgroessebogen(typ, breite);
  // A chord of 2q pixels in degrees: q = 4 on a perimeter of 1440 gives 2 degrees, or 8 pixels.
  double schritt = umfang < 1 ? 360.0 : 720.0 * q / umfang;
  // Written as a negation so that a NaN step leaves here too; an infinite perimeter gives a step
  // of 0 and also ends here.
  if (!(schritt > 0)) return;
  // A damaged or absurdly large radius must not stall the repaint: at most
  // Symbolelementgrenze elements, spread over the arc.
  const double spanne = double(ende) - double(start);
  if (spanne / schritt > Symbolelementgrenze) schritt = spanne / Symbolelementgrenze;

  // Elements wholly outside a raster target are walked over, not drawn.
  platform::Rect sichtbar{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  // A canvas without an image keeps the full integer range, so the test in the loop holds nothing
  // back there.
  if (leinwand.image()) {
    const double rand = 5.0 * q + breite + 2;
    const platform::Rect z = zielpixel(leinwand);
    sichtbar = platform::Rect{pixelrunden(-rand), pixelrunden(z.top - rand), pixelrunden(z.right + rand),
                              pixelrunden(z.bottom + rand)};
  }

  Symbolschablone schablone;
  double phi = start;
  int32_t e = 1;
  while (phi < ende) {
    const uint16_t f = symbolflags(typ, e);
    // Flag 0x8000 ends a pattern shorter than 12 elements. If element 1 itself carries it, nothing
    // is drawn but the angle still advances; restarting in that case would loop forever.
    if ((f & 0x8000) && e != 1) {  // the pattern starts again on the same chord
      e = 1;
      continue;
    }
    const PointF a = bahn.punkt(phi);
    // the margin of `sichtbar` also covers the sideways shift of the centre
    if (!(f & 0x8000) && sichtbar.contains(pixelrunden(a.x), pixelrunden(a.y))) {
      const PointF b = bahn.punkt(phi + schritt);
      // With the extra 90 degrees, sine and cosine of winkel become cos and -sin of the chord's
      // angle. For a chord angle of 0 the centre lands at a.x + q, halfway along a chord of 2q.
      const float winkel = bildschirmwinkel(a.x, a.y, b.x, b.y) + 90.0f;
      Point c = gerundet(a.x + q * core::sinusgrad(winkel), a.y + q * core::cosinusgrad(winkel));
      symbolschabloneberechnen(schablone, typ, winkel, q);
      c = symbolzentrum(schablone, typ, stift, c);
      // The following element wraps from 12 to 1, but element 1 gets 0 as its predecessor, also
      // when the pattern repeats.
      const uint16_t n = symbolflags(typ, e % 12 + 1);
      const uint16_t vor = e == 1 ? 0 : symbolflags(typ, e - 1);
      symbolelementzeichnen(leinwand, schablone, c, f, n, vor, farbe);
    }
    const double weiter = phi + schritt;
    if (!(weiter > phi)) break;  // the step vanishes against the angle
    phi = weiter;
    e = e % 12 + 1;
  }
}

// Negative styles: the outline as a polygon, filled directly or through the
// fill renderer.
void gefuelltbogen(platform::Canvas& leinwand, const Ellipsenbahn& bahn, float start, float ende, float drehung,
                   int16_t stift, int16_t linienart, int32_t farbe, const std::string& schraffur, uint8_t mitrand,
                   int32_t randfarbe, uint8_t transparenz, double umfang) {
  double schritt = umfang < 1 ? 360.0 : 360.0 / umfang;
  // At least one degree per step keeps a whole ellipse to 362 points, counting the end and the
  // closing point.
  schritt = std::min(std::max(schritt, 1.0), 20.0);
  // Only the span counts: 90 to 450 is a whole ellipse too. Any other span is closed through the
  // centre and becomes a sector.
  const bool teilbogen = double(ende) - double(start) != 360.0;

  std::vector<PointF> umriss;
  umriss.reserve(400);
  const PointF mitte{bahn.mx, bahn.my};
  if (teilbogen) umriss.push_back(mitte);
  umriss.push_back(bahn.punkt(start));
  const PointF erster = umriss.back();
  if (std::fabs(double(ende) - double(start)) > 1) {
    double phi = start;
    do {
      phi += schritt;
      if (phi < ende) umriss.push_back(bahn.punkt(phi));
    } while (phi < ende - schritt);
  }
  umriss.push_back(bahn.punkt(ende));
  // Repeating the stored first point closes the outline exactly; a point computed at the end angle
  // may differ from it by rounding.
  umriss.push_back(teilbogen ? mitte : erster);

  if (!schraffur.empty() || mitrand == 1 || transparenz != 0 || Texturnummer != 0) {
    const int32_t n = int32_t(umriss.size());
    // flaecheschraffieren is passed only the point count, so the outline goes through the shared
    // arrays, which are filled from index 1. Their previous contents are overwritten.
    for (int32_t i = 0; i < n; ++i) {
      core::Punktx[size_t(i + 1)] = umriss[size_t(i)].x;
      core::Punkty[size_t(i + 1)] = umriss[size_t(i)].y;
    }
    flaecheschraffieren(leinwand, uint16_t(n), stift, linienart, farbe, schraffur, mitrand, randfarbe, transparenz);
    return;
  }

  const Color f = Color(uint32_t(farbe));
  stiftfarbesetzen(leinwand, f);
  stiftbreitesetzen(leinwand, 1);
  // Works on a copy so that colour, style and pattern change in one call, and only if something
  // differs. A pattern left from an earlier fill is removed.
  platform::Brush pinsel = leinwand.brush();
  pinsel.color = f;
  pinsel.style = platform::BrushStyle::Solid;
  pinsel.pattern.reset();
  if (!(pinsel == leinwand.brush())) leinwand.setBrush(pinsel);
  // Asks for exactly 0 to 360, so a whole ellipse that starts at another angle goes through the
  // polygon below.
  if (drehung == 0 && start == 0 && ende == 360) {
    leinwand.ellipse(pixelrunden(bahn.mx - bahn.rx), pixelrunden(bahn.my - bahn.ry), pixelrunden(bahn.mx + bahn.rx),
                     pixelrunden(bahn.my + bahn.ry));
    return;
  }
  std::vector<Point> punkte;
  punkte.reserve(umriss.size());
  for (const PointF& p : umriss) punkte.push_back(gerundet(p.x, p.y));
  leinwand.polygon(punkte.data(), int32_t(punkte.size()));
}

}  // namespace

// ---------------------------------------------------------------- Ellipsenbahn

Ellipsenbahn::Ellipsenbahn(double mx, double my, double rx, double ry, float drehung)
    : mx(mx), my(my), rx(rx), ry(ry), cosd(core::cosinusgrad(drehung)), sind(core::sinusgrad(drehung)) {}

PointF Ellipsenbahn::punkt(double winkel) const {
  // Callers add up angles in double, but the sine tables take float. The minus in v makes angles
  // run towards smaller y: centre (100, 100) with radii 50 and 20 gives (150, 100) at 0 degrees
  // and (100, 80) at 90.
  const float w = static_cast<float>(winkel);
  const double u = rx * core::cosinusgrad(w), v = -ry * core::sinusgrad(w);
  return PointF{mx + u * cosd + v * sind, my + v * cosd - u * sind};
}

Point Ellipsenbahn::pixel(double winkel) const {
  const PointF p = punkt(winkel);
  return gerundet(p.x, p.y);
}

// ---------------------------------------------------------------- dash walk

int32_t strichmusternummer(int16_t linienart) {
  // Style 70 reads pattern 11 and style 90 pattern 31.
  return linienart >= 70 && linienart <= 90 ? linienart - 59 : linienart;
}

Strichlauf::Strichlauf(int32_t muster, int32_t breite) : muster_(muster), breite_(std::max(breite, 1)) {
  anzahl_ = 0;
  if (muster_ >= 1 && muster_ < int32_t(Linienstilperiode.size())) {
    // A count outside 0..12, NaN included, becomes 0. weiter then puts the pen down after every
    // chord, so an unknown pattern is drawn as a solid line.
    const double a = Linienstilperiode[size_t(muster_)].anzahl;
    anzahl_ = a >= 0 && a <= 12 ? pixelrunden(a) : 0;
  }
  // Fixed for the whole walk; a later change of the zoom does not affect a walk already begun.
  zoom_ = core::Bildaufbauzoom != 0.0 ? core::Bildaufbauzoom : Zoomfaktor;
}

double Strichlauf::strichlaenge() const {
  if (muster_ < 0 || muster_ >= int32_t(Linienstildaten.size())) return 0;
  const double wert = Linienstildaten[size_t(muster_)][size_t(k_)];
  // A table length of 4 with pen width 2 gives 8 pixels below pattern 10; from 10 up a length of
  // 10 at zoom_ 0.5 gives 20.
  return muster_ < 10 ? breite_ * wert : wert / zoom_;
}

void Strichlauf::weiter(double sehne) {
  lauf_ += sehne;
  // The excess is dropped, so a dash lasts for whole chords: with chords of 4 and a dash of 10 the
  // change comes after 12.
  if (lauf_ > strichlaenge()) {
    ++k_;
    lauf_ = 0;
    unten_ = !unten_;
  }
  // Each repeat begins with the pen down, so with an odd number of entries the last dash runs into
  // the first.
  if (k_ > anzahl_) {
    k_ = 1;
    unten_ = true;
  }
}

float symbolhalbgroessebogen(int16_t typ, int32_t breite) {
  float q;
  if (!symbolfestehalbgroesse(typ, q)) q = 2.0f * float(breite);
  // NaN has to be caught here, since the comparison below is false for it.
  if (q == 0 || !(q == q)) q = 1;
  // Below half a pixel the elements only blacken the line; keeps the walk finite.
  if (q < 0.5f) q = 0.5f;
  return q;
}

// ---------------------------------------------------------------- the arc

void bogenzeichnen(platform::Canvas& leinwand, int16_t stift, double mx, double my, double rx, double ry,
                   float startwinkel, float endwinkel, float drehung, int16_t linienart, int32_t farbe,
                   const std::string& schraffur, uint8_t mitrand, int32_t randfarbe, uint8_t transparenz) {
  const Color stiftfarbe = Color(uint32_t(farbe));
  if (Gummibandaktiv == 0 && Mittelpunktmarkierung != 0) mittelpunktmarkieren(leinwand, mx, my, stiftfarbe);

  int16_t s = linienart;
  int32_t breite = 1;
  if (Gummibandaktiv != 0) {
    // The rubber band is drawn as a plain line of width 1, whatever the object's style; fills and
    // symbols are left out.
    s = 1;
  } else {
    // Pens outside 0..33 use the width of pen 0, which keeps the table index valid.
    const int32_t p = stift >= 0 && stift <= 33 ? stift : 0;
    if (Stiftanzeige == 1 && !(s >= 50 && s <= 69)) breite = Stiftpixelbreite[size_t(p)];
    if (breite < 1) breite = 1;
  }
  stiftfarbesetzen(leinwand, stiftfarbe);
  stiftbreitesetzen(leinwand, breite);
  pinselstilsetzen(leinwand, platform::BrushStyle::Clear);

  const Ellipsenbahn bahn(mx, my, rx, ry, drehung);
  // Exact for a circle (radius 100 gives 628) and an estimate for ellipses. It is the full
  // perimeter even for a partial arc, because the steps derived from it are in degrees.
  const double umfang = Pi * (std::fabs(rx) + std::fabs(ry));

  if (s == 11) {
    // This call and the next take their arguments in reverse: end angle before start angle, ry
    // before rx, the centre last.
    musterpunktbogenzeichnen(leinwand, breite, s, drehung, endwinkel, startwinkel, ry, rx, mx, my);
  } else if (s == 10 || s == 41 || s == 42) {
    freihandbogenzeichnen(leinwand, stift, farbe, s, drehung, endwinkel, startwinkel, ry, rx, mx, my);
  } else if (s == 1 || (s >= 50 && s <= 69)) {
    vollbogen(leinwand, bahn, startwinkel, endwinkel, drehung, s, stiftfarbe, umfang);
  } else if ((s >= 12 && s <= 31) || (s >= 91 && s <= 124)) {
    symbolbogen(leinwand, bahn, startwinkel, endwinkel, stift, s, farbe, breite, umfang);
  } else if ((s >= 2 && s <= 9) || (s >= 70 && s <= 90)) {
    strichbogen(leinwand, bahn, startwinkel, endwinkel, s, stiftfarbe, breite, umfang);
  } else if (s < 0) {
    gefuelltbogen(leinwand, bahn, startwinkel, endwinkel, drehung, stift, s, farbe, schraffur, mitrand, randfarbe,
                  transparenz, umfang);
  }
  // 0, 32..49 and 125 up: only the centre mark
}

}  // namespace kv::render
