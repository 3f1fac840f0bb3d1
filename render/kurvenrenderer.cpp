/*
 * Converts control points in the shared point buffer into a polyline and paints it. kurvezeichnen
 * has kurvensegmente choose the number of steps and kurvenpunkteberechnen write the curve to
 * Polygonx/Polygony, then passes it to polylinie, strichkurve, symbolkurve or the fill.
 * splinezeichnen and bezierzeichnen are entries to the same path. The buffers are global, so one
 * curve must be finished before the next is loaded, and a filled style replaces the control points
 * with the outline.
 */
#include "render/kurvenrenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/bspline.h"
#include "core/global.h"
#include "core/kurven.h"
#include "platform/ereignisse.h"
#include "render/bogenrenderer.h"
#include "render/fuellung.h"
#include "render/kubischerspline.h"
#include "render/linienrenderer.h"
#include "core/trigonometrie.h"
#include "render/stiftsetzen.h"

namespace kv::render {

using platform::Color;
using platform::Point;
using platform::PointF;
using namespace kv::global;

namespace {

constexpr int32_t Kurvenpunktgrenze = 1000;  // points of the point buffer a curve takes
constexpr int32_t Polygonplaetze = 2048;     // Polygonx/Polygony 1..2048

inline Point gerundet(const PointF& p) { return Point{pixelrunden(p.x), pixelrunden(p.y)}; }

// The whole polyline with the current pen; consecutive equal pixels once.
void polylinie(platform::Canvas& leinwand, const std::vector<PointF>& punkte) {
  std::vector<Point> p;
  p.reserve(punkte.size());
  for (const PointF& q : punkte) {
    const Point r = gerundet(q);
    if (p.empty() || !(r == p.back())) p.push_back(r);
  }
  // A polyline needs two points, so a curve that shrinks to one pixel gets that pixel twice.
  // Callers pass at least one point.
  if (p.size() == 1) p.push_back(p.front());
  leinwand.polyline(p.data(), int32_t(p.size()));
}

// Dash pattern along the segments up to the last but one point.
void strichkurve(platform::Canvas& leinwand, const std::vector<PointF>& punkte, int16_t linienart, int32_t breite) {
  Strichlauf lauf(strichmusternummer(linienart), breite);
  Point p = gerundet(punkte.front());
  leinwand.moveTo(p.x, p.y);
  for (size_t i = 1; i + 1 < punkte.size(); ++i) {
    // Measured on the unrounded points, so that pixel rounding does not add up and shift the
    // pattern.
    const double sehne = std::hypot(punkte[i].x - punkte[i - 1].x, punkte[i].y - punkte[i - 1].y);
    const Point z = gerundet(punkte[i]);
    // The pen state is asked before the segment and advanced after it, so a dash can start or end
    // only at a polyline point; that is why kurvensegmente uses a fine division for patterned
    // styles.
    if (lauf.stiftunten()) {
      // A segment within one pixel draws nothing, but its length still counts below.
      if (!(z == p)) leinwand.lineTo(z.x, z.y);
    } else {
      leinwand.moveTo(z.x, z.y);
    }
    p = z;
    lauf.weiter(sehne);
  }
}

// Symbol elements along the segments up to the last but one point: an
// element on each span of the polyline longer than 2Q.
void symbolkurve(platform::Canvas& leinwand, const std::vector<PointF>& punkte, int16_t stift, int16_t typ,
                 int32_t farbe, int32_t breite) {
  const float q = symbolhalbgroessebogen(typ, breite);
  platform::Rect sichtbar{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  if (leinwand.image()) {
    // The margin keeps elements whose centre lies outside the target but which reach into it: q 4
    // and width 1 give 15 pixels. Without an image the rectangle stays unlimited.
    const double rand = 3.0 * q + breite + 2;
    const platform::Rect z = zielpixel(leinwand);
    sichtbar = platform::Rect{pixelrunden(-rand), pixelrunden(z.top - rand), pixelrunden(z.right + rand),
                              pixelrunden(z.bottom + rand)};
  }

  Symbolschablone schablone;
  PointF anfang = punkte.front();
  double laenge = 0;
  int32_t e = 1;
  for (size_t i = 1; i + 1 < punkte.size(); ++i) {
    laenge += std::hypot(punkte[i].x - punkte[i - 1].x, punkte[i].y - punkte[i - 1].y);
    // Length is collected over several short segments: with q 4 and points 3 pixels apart the
    // third one passes 8 and closes a span. The surplus is dropped, since the next span starts at
    // this point with length 0.
    if (!(laenge > 2.0 * q)) continue;
    const PointF ende = punkte[i];
    // Bit 0x8000 marks the end of a style's element list. The count then restarts at 1, and if
    // even element 1 carries the bit, the span stays empty.
    uint16_t f = symbolflags(typ, e);
    if (f & 0x8000) {
      e = 1;
      f = symbolflags(typ, e);
    }
    if (!(f & 0x8000)) {
      const float winkel = bildschirmwinkel(anfang.x, anfang.y, ende.x, ende.y) + 90.0f;
      Point c{pixelrunden(anfang.x + q * core::sinusgrad(winkel)), pixelrunden(anfang.y + q * core::cosinusgrad(winkel))};
      symbolschabloneberechnen(schablone, typ, winkel, q);
      c = symbolzentrum(schablone, typ, stift, c);
      // Only the painting is skipped here. The element counter and the span start advance
      // regardless, so the pattern does not depend on what is visible.
      if (sichtbar.contains(c.x, c.y)) {
        // The neighbours' flags go along with the element; the successor of 12 wraps round to 1,
        // and element 1 has 0 as its predecessor.
        const uint16_t n = symbolflags(typ, e % 12 + 1);
        const uint16_t vor = e == 1 ? 0 : symbolflags(typ, e - 1);
        symbolelementzeichnen(leinwand, schablone, c, f, n, vor, farbe);
      }
    }
    laenge = 0;
    anfang = ende;
    ++e;
    if (e > 12 || symbolflags(typ, e) == 0x8000) e = 1;
  }
}

}  // namespace

// ---------------------------------------------------------------- segment count

int32_t kurvensegmente(int32_t n, int16_t linienart) {
  const bool dwgexport = DWGexportaktiv == 1 || DWGexportmodus == 1;
  int32_t segmente;
  if (Kurvensegmentmodus == 0) {
    segmente = n;
  } else {
    double laenge = 0;
    for (int32_t i = 1; i < n; ++i)
      laenge += std::hypot(core::Punktx[size_t(i + 1)] - core::Punktx[size_t(i)],
                           core::Punkty[size_t(i + 1)] - core::Punkty[size_t(i)]);
    // Written as a negation so that a NaN length also gives 0. A hit test goes on with short
    // curves, because it still needs their points.
    if (!(laenge >= 1) && Treffertestmodus == 0) return 0;
    segmente = pixelrunden(laenge);
    if (segmente < 0) segmente = 0;
    // An 800 pixel polygon gives 200 steps, 100 for a rubber band or mode 1, and 20 in mode 3
    // unless n is larger.
    if (Kurvenvollaufloesung == 0) {
      segmente /= 4;
      if (Gummibandaktiv != 0 || Kurvensegmentmodus == 1)
        segmente /= 2;
      else if (Kurvensegmentmodus == 3)
        segmente = std::max(segmente / 10, n);
    }
    // Limiting the value first keeps the addition of 5 from overflowing.
    if (dwgexport) segmente = std::min(segmente, INT32_MAX - 5) + 5;
    segmente = std::min(segmente, 1000);
    if (Gummibandaktiv != 0 && Funktionscode == 25) segmente = std::min(segmente, 100);
    // Comes after both upper limits and so overrides them: 80 points under the limit of 100 still
    // get 160 steps. With the largest n of 1000 it gives 2000, which fits the 2048 places.
    segmente = std::max(segmente, 2 * n);
  }
  // Replaces the count found above: 20 points give 180 or 540 steps, and 1000 is the ceiling.
  if (dwgexport) segmente = std::min(Exportkurvenmodus == 1 ? 9 * n : 27 * n, 1000);
  // Patterned styles override everything before, except the early return of 0.
  if (linienart > 1) segmente = 1024;
  return std::max(segmente, 1);
}

// ---------------------------------------------------------------- curve points

namespace {

// The basis values of a B-spline at the parameters of one segment count:
// the same for every curve of as many points and the same order (a curve
// gradient draws up to 255 bands of one curve, a page in strips draws them
// again), computed once by the same steps as point by point.
struct Splinebasen {
  int32_t n = 0, ordnung = 0, segmente = 0;  // segmente 0: empty
  size_t breite = 0;                          // values a parameter: Splinebasis[0 .. ordnung]
  std::vector<long double> werte;             // parameter i at i * breite
};

// The last few kinds of curve drawn on this thread; nullptr where the table
// would pass a megabyte (high orders), which are computed point by point.
const Splinebasen* splinebasen(int32_t n, int32_t ordnung, int32_t segmente) {
  // Order 3 with 1024 steps needs 1025 * 4 = 4100 of these values.
  constexpr size_t Hoechstwerte = size_t(1) << 16;
  constexpr size_t Tafeln = 4;
  const size_t breite = size_t(ordnung) + 1;
  if (segmente < 1 || (size_t(segmente) + 1) * breite > Hoechstwerte) return nullptr;
  static thread_local std::array<Splinebasen, Tafeln> tafeln;
  static thread_local size_t naechste = 0;
  for (const Splinebasen& t : tafeln)
    if (t.segmente == segmente && t.n == n && t.ordnung == ordnung) return &t;
  // The four tables are reused in turn, so a returned pointer holds only until later calls
  // overwrite its table; the caller uses it up within its own loop.
  Splinebasen& t = tafeln[naechste];
  naechste = (naechste + 1) % Tafeln;
  // Marks the table as empty while it is being filled. If assign or a calculation throws, no later
  // call can match a half-filled table; for the same reason the real count is stored last.
  t.segmente = 0;
  t.werte.assign((size_t(segmente) + 1) * breite, 0.0L);
  const int32_t bereich = n - ordnung + 2;
  for (int32_t i = 0; i <= segmente; ++i) {
    const long double u = static_cast<long double>(bereich) * i / segmente;
    // Rows from here on stay 0. kurvenpunkteberechnen computes u in the same way and stops at the
    // same i, so it does not read them.
    if (!(u < n - 1)) break;
    // The knot vector has to be formed for this u before the basis is computed from it; both work
    // through shared state in core, and the result is copied out of Splinebasis.
    core::knotenvektorbilden(n, ordnung, u);
    core::splinebasisberechnen(n, ordnung, static_cast<double>(u));
    std::copy(core::Splinebasis.begin(), core::Splinebasis.begin() + ptrdiff_t(breite),
              t.werte.begin() + ptrdiff_t(size_t(i) * breite));
  }
  t.n = n;
  t.ordnung = ordnung;
  t.breite = breite;
  t.segmente = segmente;
  return &t;
}

}  // namespace

int32_t kurvenpunkteberechnen(int32_t n, int32_t ordnung, int32_t segmente, uint8_t kurvenart) {
  int32_t c = 0;
  // The last place stays free for the final point.
  auto anfuegen = [&c](double x, double y) {
    // Stops at 2047 entries, so that the unconditional final point below lands at 2048 at most.
    if (c >= Polygonplaetze - 1) return;
    ++c;
    Polygonx[size_t(c)] = x;
    Polygony[size_t(c)] = y;
  };
  anfuegen(core::Punktx[1], core::Punkty[1]);
  if (segmente < 1) segmente = 1;

  if (kurvenart == 0) {
    // With n 5 and order 3 the range is 4, equal to n - 1, so the step i = segmente ends the loop
    // and the end point comes from the line after the branches. Higher orders have a shorter range
    // and evaluate every step.
    const int32_t bereich = n - ordnung + 2;  // parameter range of the clamped B-spline
    if (bereich > 0 && ordnung >= 1 && ordnung <= core::Splinehoechstordnung) {
      const Splinebasen* basen = splinebasen(n, ordnung, segmente);
      int32_t zuletzt = -1;  // the last parameter evaluated
      for (int32_t i = 0; i <= segmente; ++i) {
        const long double u = static_cast<long double>(bereich) * i / segmente;
        if (!(u < n - 1)) break;
        double x, y;
        if (basen) {
          // the basis depends on the parameter alone, not on the points
          const long double* b = basen->werte.data() + size_t(i) * basen->breite;
          // Puts the stored row where the direct calculation also leaves its result, so
          // splinepunktberechnen follows in the same way on both paths.
          std::copy(b, b + basen->breite, core::Splinebasis.begin());
        } else {
          core::knotenvektorbilden(n, ordnung, u);
          core::splinebasisberechnen(n, ordnung, static_cast<double>(u));
        }
        zuletzt = i;
        core::splinepunktberechnen(n, ordnung, static_cast<double>(u), x, y);
        // An exact (0, 0) is not stored as a curve point; kurvezeichnen leaves such points out as
        // well.
        if (x == 0 && y == 0) continue;
        // Compares with the last stored point. At i = 0 this drops the curve's start if it equals
        // point 1, which is already stored.
        if (x == Polygonx[size_t(c)] && y == Polygony[size_t(c)]) continue;
        anfuegen(x, y);
      }
      // the knot window as the last evaluation leaves it
      if (basen && zuletzt >= 0)
        core::knotenvektorbilden(n, ordnung, static_cast<long double>(bereich) * zuletzt / segmente);
    }
  } else if (n > 2) {
    // With one or two points this branch is not entered, and the polyline is just point 1 and
    // point n.
    try {
      std::vector<long double> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
      for (int32_t i = 0; i < n; ++i) {
        xs[size_t(i)] = core::Punktx[size_t(i + 1)];
        ys[size_t(i)] = core::Punkty[size_t(i + 1)];
      }
      std::vector<Splinekoeffizient> kx, ky;
      splinekoeffizienten(xs, kx);
      splinekoeffizienten(ys, ky);
      // Starts at 1, since parameter 0 would repeat point 1. For n 5 and 8 steps, i = 3 gives t =
      // 4 * 3 / 8 = 1.5, halfway along the second segment.
      for (int32_t i = 1; i <= segmente; ++i) {
        const long double t = static_cast<long double>(n - 1) * i / segmente;
        if (!(t < n - 1)) break;
        anfuegen(static_cast<double>(splinewert(kx, t)), static_cast<double>(splinewert(ky, t)));
      }
    } catch (...) {
      // the points computed so far stay
    }
  }

  // Taken straight from the buffer, so the curve ends exactly on the last point without rounding
  // from the evaluation.
  ++c;
  Polygonx[size_t(c)] = core::Punktx[size_t(n)];
  Polygony[size_t(c)] = core::Punkty[size_t(n)];
  return c;
}

// ---------------------------------------------------------------- drawing

void kurvezeichnen(platform::Canvas& leinwand, int32_t n, int32_t ordnung, int16_t stift, int16_t linienart,
                   int32_t farbe, const std::string& schraffur, uint8_t mitrand, int32_t randfarbe,
                   uint8_t transparenz, uint8_t kurvenart) {
  try {
    if (n < 1) return;
    // Also keeps n + 1, written below, within the buffer's range.
    n = std::min(n, Kurvenpunktgrenze);
    const bool gummiband = Gummibandaktiv != 0;
    const bool nurrechnen = Treffertestmodus != 0;
    // A rubber band is drawn as a plain line whatever the style, and its pen keeps the colour,
    // width and XOR mode it came with; otherwise a second drawing would not erase the first.
    const int16_t s = gummiband ? int16_t(1) : linienart;
    const Color stiftfarbe = Color(uint32_t(farbe));

    int32_t breite = std::max(leinwand.pen().width, 1);
    if (!gummiband) {
      breite = 1;
      // Pen numbers outside 0 to 255 fall back to entry 0; without Stiftanzeige each pen is one
      // pixel wide.
      if (Stiftanzeige == 1) breite = Stiftpixelbreite[size_t(stift >= 0 && stift <= 255 ? stift : 0)];
      if (breite < 1) breite = 1;
      if (!nurrechnen) {
        stiftfarbesetzen(leinwand, stiftfarbe);
        stiftbreitesetzen(leinwand, breite);
      }
    }

    core::Punktx[size_t(n + 1)] = core::Punktx[size_t(n)];
    core::Punkty[size_t(n + 1)] = core::Punkty[size_t(n)];

    const int32_t segmente = kurvensegmente(n, s);
    if (segmente == 0) return;  // shorter than a pixel
    const int32_t c = kurvenpunkteberechnen(n, ordnung, segmente, kurvenart);
    Polygonpunktanzahl = c + 1;

    // Done before the hit test returns, because that needs the closed outline too. From here on
    // the control points are overwritten.
    if (s < 0) {  // filled: the closed outline goes to the fill
      for (int32_t i = 1; i <= c; ++i) {
        core::Punktx[size_t(i)] = Polygonx[size_t(i)];
        core::Punkty[size_t(i)] = Polygony[size_t(i)];
      }
      core::Punktx[size_t(c + 1)] = core::Punktx[1];
      core::Punkty[size_t(c + 1)] = core::Punkty[1];
    }
    if (nurrechnen) return;  // a hit test only wants the points

    // Points exactly at (0, 0) are left out.
    std::vector<PointF> punkte;
    punkte.reserve(size_t(c));
    for (int32_t i = 1; i <= c; ++i)
      if (!(Polygonx[size_t(i)] == 0 && Polygony[size_t(i)] == 0))
        punkte.push_back(PointF{Polygonx[size_t(i)], Polygony[size_t(i)]});

    // Drawn first so that the dashes or symbols lie on top and this colour shows in their gaps.
    // The switch serves one curve only and is cleared even if there was nothing to draw.
    if (fuellschalter == 1) {  // two colours: the second one underneath, solid
      if (!punkte.empty()) {
        stiftfarbesetzen(leinwand, Color(uint32_t(Objektfuellfarbe)));
        polylinie(leinwand, punkte);
        stiftfarbesetzen(leinwand, stiftfarbe);
      }
      fuellschalter = 0;
    }

    if (s < 0) {
      // c + 1 counts the repeated first point, as the fill expects its polygon closed; at most
      // 2049, so it fits uint16_t.
      flaecheschraffieren(leinwand, uint16_t(c + 1), stift, s, farbe, schraffur, mitrand, randfarbe, transparenz);
      return;
    }
    if (punkte.empty()) return;

    // These styles have no pattern and go out as one polyline, including the last segment.
    if (s == 0 || s == 1 || s == 10 || s == 41 || s == 42) {
      polylinie(leinwand, punkte);
      return;
    }
    if ((s >= 12 && s <= 31) || (s >= 91 && s <= 124))
      symbolkurve(leinwand, punkte, stift, s, farbe, breite);
    else
      strichkurve(leinwand, punkte, s, breite);

    // The last segment, to the final point, plain.
    if (!(s >= 12 && s <= 32) && punkte.size() >= 2) {
      const Point a = gerundet(punkte[punkte.size() - 2]), b = gerundet(punkte.back());
      leinwand.moveTo(a.x, a.y);
      leinwand.lineTo(b.x, b.y);
    }
  } catch (...) {
    // Exceptions end here, so a failed curve does not stop the drawing of whatever follows.
    platform::pause(1);
  }
}

void splinezeichnen(platform::Canvas& leinwand, int32_t n, int32_t ordnung, int16_t stift, int16_t linienart,
                    int32_t farbe, const std::string& schraffur, uint8_t mitrand, int32_t randfarbe,
                    uint8_t transparenz, uint8_t kurvenart) {
  kurvezeichnen(leinwand, n, ordnung, stift, linienart, farbe, schraffur, mitrand, randfarbe, transparenz, kurvenart);
}

void bezierzeichnen(platform::Canvas& leinwand, int16_t stift, double x1, double y1, double x2, double y2,
                    double x3, double y3, double x4, double y4, int16_t linienart, int32_t farbe,
                    const std::string& schraffur, uint8_t mitrand, int32_t randfarbe, uint8_t transparenz) {
  // Overwrites points 1 to 4 of the shared buffer, and kurvezeichnen adds point 5 as a copy of the
  // fourth, so a caller's own points there are lost.
  core::Punktx[1] = x1;
  core::Punkty[1] = y1;
  core::Punktx[2] = x2;
  core::Punkty[2] = y2;
  core::Punktx[3] = x3;
  core::Punkty[3] = y3;
  core::Punktx[4] = x4;
  core::Punkty[4] = y4;
  // Four points of order 3 with curve kind 0 give the parameter range 4 - 3 + 2 = 3.
  kurvezeichnen(leinwand, 4, 3, stift, linienart, farbe, schraffur, mitrand, randfarbe, transparenz, 0);
}

}  // namespace kv::render
