/*
 * Draws outline previews of the marked entries by reading the transform parameters once into a run
 * object and then walking the entry list. Each entry is dispatched by its kind to a routine that
 * fetches the stored geometry, transforms it in drawing units, converts it to pixels with the
 * offset added and draws lines, polygons or polylines on the canvas. Point lists and curves pass
 * through the shared buffer Punktx/Punkty, counted from 1 and overwritten by the next such entry.
 * The public functions differ in who sets the pen and in whether the transform is applied.
 */
#include "tools/transformvorschau.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/bspline.h"
#include "core/geometrie.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/metafileobjekt.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/trigonometrie.h"
#include "edit/auswahl_dienste.h"
#include "edit/drehen.h"
#include "platform/canvas.h"
#include "platform/system.h"
#include "render/kubischerspline.h"
#include "render/linienrenderer.h"
#include "snap/hilfslinien.h"
#include "core/sichttransformation.h"

namespace kv::tools {

using namespace kv::global;
using platform::Point;

namespace {

constexpr uint32_t Messgrenze = 150;  // ms a timing run may take

uint32_t ticks() {
  // A clock installed in the selection services takes precedence over the platform's tick counter.
  const auto& t = edit::auswahldienste().tickzahl;
  return t ? t() : platform::tickCount();
}

bool spiegelcode(uint16_t code) { return code == 601 || code == 602 || code == 610; }

// While a preview draws, the line-style getter gives the stored codes (a
// remapped code could read as a guide line).
struct Zeichenlauf {
  // The initializer saves the old value before the constructor body sets it to 1, so the
  // destructor can restore it. Zeichenvorgang is not saved but goes back to 0, so runs must not be
  // nested.
  uint8_t bildaufbau = Bildaufbauaktiv;
  Zeichenlauf() {
    Zeichenvorgang = 1;
    Bildaufbauaktiv = 1;
  }
  ~Zeichenlauf() {
    Zeichenvorgang = 0;
    Bildaufbauaktiv = bildaufbau;
  }
  // A copy would run the destructor twice and reset the flags while the first run is still
  // drawing.
  Zeichenlauf(const Zeichenlauf&) = delete;
  Zeichenlauf& operator=(const Zeichenlauf&) = delete;
};

// One preview run: the transform read once, the canvas and the offset.
struct Lauf {
  // Set by the functions that draw; transformpunkt leaves it null because tf never touches the
  // canvas.
  platform::Canvas* c = nullptr;
  uint16_t code = 0;
  bool transformieren = true;  // false: the outlines as they are (verschiebevorschau)
  float sinus = 0, kosinus = 1;
  double drehx = 0, drehy = 0;
  double ax1 = 0, ay1 = 0, ax2 = 0, ay2 = 0;
  float achswinkel = 0;
  double skx = 0, sky = 0, fx = 1, fy = 1;
  double dx = 0, dy = 0;  // the offset of the entry being drawn
  bool breitflaeche = false;  // drawing area 16,384 pixels wide or more

  Lauf() {
    code = Funktionscode;
    if (code == 600) {
      // The default Drehwinkel of 360 gives theta 0, hence sine 0 and cosine 1, which leaves
      // points where they are. A stored 270 gives theta 90.
      const float theta = 360.0f - Drehwinkel;
      sinus = float(core::sinusgrad(theta));
      kosinus = float(core::cosinusgrad(theta));
      drehx = Drehpunktx;
      drehy = Drehpunkty;
    } else if (spiegelcode(code)) {
      ax1 = Spiegelachse[0];
      ay1 = Spiegelachse[1];
      ax2 = Spiegelachse[2];
      ay2 = Spiegelachse[3];
      // The axis angle serves only the arcs, whose own rotation has to be mirrored as well; points
      // are mirrored directly across the axis.
      core::winkelberechnengedreht(ax1, ay1, ax2, ay2, achswinkel);
    } else if (code == 609) {
      skx = Skalierzentrumx;
      sky = Skalierzentrumy;
      fx = Skalierfaktorx;
      fy = Skalierfaktory;
    }
    // Without the size hook, or when it returns false, breitflaeche stays false and full unrotated
    // ellipses keep using the canvas ellipse call.
    int32_t b = 0, h = 0;
    const auto& groesse = core::hauptfenster().zeichenflaechengroesse;
    if (groesse && groesse(b, h)) breitflaeche = b >= 16384;
  }

  bool spiegeln() const { return transformieren && spiegelcode(code); }

  // Works in place and in drawing units, so it has to run before the pixel conversion. The move
  // codes 608 and 119 fall to the default branch: their displacement comes as the pixel offset
  // instead.
  void tf(double& x, double& y) const {
    if (!transformieren) return;
    switch (code) {
      case 600: {
        // Both differences are taken before x is overwritten, because the new y needs the old x
        // too. With theta 90 (sine 1, cosine 0) a point 10 to the right of the centre in x has u =
        // 10, v = 0 and lands at (drehx, drehy - 10).
        const double u = x - drehx, v = y - drehy;
        x = drehx + u * kosinus + v * sinus;
        y = drehy - u * sinus + v * kosinus;
        return;
      }
      case 601:
      case 602:
      case 610: edit::punktspiegeln(x, y, ax1, ay1, ax2, ay2); return;
      case 609:
        // The distance from the centre is scaled, not the coordinate: centre 10, factor 2 and x =
        // 15 give 10 + 5 * 2 = 20.
        x = skx + (x - skx) * fx;
        y = sky + (y - sky) * fy;
        return;
      default: return;
    }
  }

  // A drawing point as an unrounded pixel with the offset.
  double pxd(double x) const { return core::pixelx(x) + dx; }
  double pyd(double y) const { return core::pixely(y) + dy; }
  // Rounding comes last, after the offset is added, so a repeated call with the same parameters
  // hits the same pixels, which XOR erasing depends on.
  Point px(double x, double y) const { return {render::pixelrunden(pxd(x)), render::pixelrunden(pyd(y))}; }

  void linie(Point a, Point b) const {
    c->moveTo(a.x, a.y);
    c->lineTo(b.x, b.y);
  }
  // Takes pixel values that are not yet rounded, not drawing coordinates.
  void linie(double x1, double y1, double x2, double y2) const {
    linie(Point{render::pixelrunden(x1), render::pixelrunden(y1)},
          Point{render::pixelrunden(x2), render::pixelrunden(y2)});
  }
  void polylinie(const std::vector<Point>& p) const {
    if (p.size() >= 2) c->polyline(p.data(), int32_t(p.size()));
  }
};

// The frame may have been dragged in any direction, so the corners are sorted first. The
// comparison is strict: a point exactly on the edge counts as outside and stays put.
bool imrahmen(double x, double y) {
  const double l = std::min(AufgezogenerRahmen[0], AufgezogenerRahmen[2]);
  const double r = std::max(AufgezogenerRahmen[0], AufgezogenerRahmen[2]);
  const double o = std::min(AufgezogenerRahmen[1], AufgezogenerRahmen[3]);
  const double u = std::max(AufgezogenerRahmen[1], AufgezogenerRahmen[3]);
  return x > l && x < r && y > o && y < u;
}

// Stretching: a point inside the dragged frame moves by the offset in drawing units.
void strecken(const Lauf&, double& x, double& y, double dx, double dy) {
  // Each point is tested by itself at its old place, so a line with one end inside the frame keeps
  // the other end fixed and changes its length.
  if (!imrahmen(x, y)) return;
  x += core::weltlaenge(dx);
  y += core::weltlaenge(dy);
}

void linievorschau(Lauf& l, int32_t i, bool teil, double dx, double dy) {
  double x1, y1, x2, y2;
  core::holelinie(i, x1, y1, x2, y2);
  const int16_t stil = core::holelinienart(i);
  const bool gerade = stil >= 60 && stil <= 69;
  const bool hilfslinie = stil >= 50 && stil <= 69;
  if (gerade) snap::hilfslinieclippen(i, x1, y1, x2, y2);
  if (teil) {
    strecken(l, x1, y1, dx, dy);
    strecken(l, x2, y2, dx, dy);
    // The ends inside the frame already carry the offset in drawing units. Leaving the pixel
    // offset set would move them twice and also shift the ends that should stay.
    l.dx = l.dy = 0;
  } else {
    l.tf(x1, y1);
    l.tf(x2, y2);
    // A guide line does not follow a move unless guide lines are movable.
    if (hilfslinie && Hilfslinienverschiebbar != 1) l.dx = l.dy = 0;
  }
  // The transform has changed the ends, so the line is clipped again before it becomes pixels.
  if (gerade) snap::hilfslinieclippen(i, x1, y1, x2, y2);
  const Point a = l.px(x1, y1), b = l.px(x2, y2);
  const uint8_t attribut = core::liniensatz(i).attribut1;
  // When both ends fall on one pixel, attributes 21 to 29 are shown as a small diagonal cross,
  // since a line of no length would hardly be visible.
  if (a == b && attribut >= 21 && attribut <= 29) {
    l.linie(Point{a.x - 4, a.y - 4}, Point{a.x + 5, a.y + 5});
    l.linie(Point{a.x + 4, a.y - 4}, Point{a.x - 5, a.y + 5});
    return;
  }
  l.linie(a, b);
}

// Bitmaps, fills, metafiles: the parallelogram of the placement corners.
void lagevorschau(const Lauf& l, double x1, double y1, double x2, double y2, double x3, double y3) {
  l.tf(x1, y1);
  l.tf(x2, y2);
  l.tf(x3, y3);
  const Point a = l.px(x1, y1), b = l.px(x2, y2), c = l.px(x3, y3);
  // The transforms keep parallels parallel, so the fourth corner follows from the other three: a =
  // (10, 10), b = (50, 10), c = (10, 40) give d = (50, 40).
  const Point d{b.x + c.x - a.x, b.y + c.y - a.y};
  l.linie(a, b);
  l.linie(a, c);
  l.linie(c, d);
  l.linie(b, d);
}

// Only the text's frame is drawn, as four transformed corners, so a rotated text shows as a tilted
// box.
void textvorschau(const Lauf& l, int32_t i) {
  double x[4], y[4];
  core::holetextrahmen(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
  Point p[4];
  for (int k = 0; k < 4; ++k) {
    l.tf(x[k], y[k]);
    p[k] = l.px(x[k], y[k]);
  }
  l.c->polygon(p, 4);
}

// The buffer points 1..n of a point-list entry, transformed (or stretched),
// as pixels; n is held to the buffer's size.
int32_t punkteholen(const Lauf& l, int32_t i, bool teil, double dx, double dy) {
  // The fetch fills the shared buffer and the loop changes it in place; callers must use the
  // points before anything else is fetched.
  int32_t n = std::min<int32_t>(core::holepolygonpunkte(i), core::Punktpuffergroesse);
  for (int32_t k = 1; k <= n; ++k) {
    double& x = core::Punktx[size_t(k)];
    double& y = core::Punkty[size_t(k)];
    if (teil)
      strecken(l, x, y, dx, dy);
    else
      l.tf(x, y);
  }
  return n;
}

void polygonvorschau(Lauf& l, int32_t i, bool teil, double dx, double dy) {
  // As with lines, stretched points already contain the offset, so this must happen before the
  // pixel conversion below.
  if (teil) l.dx = l.dy = 0;
  const int32_t n = punkteholen(l, i, teil, dx, dy);
  if (n < 2) return;
  std::vector<Point> p(static_cast<size_t>(n));
  for (int32_t k = 1; k <= n; ++k) p[size_t(k - 1)] = l.px(core::Punktx[size_t(k)], core::Punkty[size_t(k)]);
  l.c->polygon(p.data(), n);
}

// The curve of the buffer points 1..n, already pixels: the B-spline of
// order 3 by control points, 10 samples per point.
void kontrollpunktkurve(const Lauf& l, int32_t n) {
  if (n < 2) return;
  std::vector<Point> p;
  p.reserve(size_t(10 * n));
  p.push_back({render::pixelrunden(core::Punktx[1]), render::pixelrunden(core::Punkty[1])});
  const int32_t a = n - 1;
  // The curve parameter runs from 0 to n - 2. With n = 4 that is 0 to 2 in 30 steps of about
  // 0.067, and the strict test below ends the loop before t reaches 2. Three points are the least
  // that show a curve.
  const double ende = double(n - 2);
  const int32_t schritte = 10 * (n - 1);
  for (int32_t j = 0; j <= schritte; ++j) {
    const double t = double(j) * ende / double(schritte);
    if (!(t < ende)) break;
    double x = 0, y = 0;
    // The knot vector is built first, the basis values next, and the point is then computed from
    // both and the buffer; the order must be kept.
    core::knotenvektorbilden(a, 3, t);
    core::splinebasisberechnen(a, 3, t);
    core::splinepunktberechnen(a, 3, t, x, y);
    if (x == 0 && y == 0) break;
    p.push_back({render::pixelrunden(x), render::pixelrunden(y)});
  }
  l.polylinie(p);
}

// The natural cubic spline through the buffer points 1..m (pixels), 100 samples.
void durchlaufkurve(const Lauf& l, int32_t m) {
  if (m < 2) return;
  std::vector<long double> wx(static_cast<size_t>(m)), wy(static_cast<size_t>(m));
  for (int32_t k = 0; k < m; ++k) {
    wx[size_t(k)] = core::Punktx[size_t(k + 1)];
    wy[size_t(k)] = core::Punkty[size_t(k + 1)];
  }
  std::vector<render::Splinekoeffizient> kx, ky;
  render::splinekoeffizienten(wx, kx);
  render::splinekoeffizienten(wy, ky);
  // One unit of the parameter spans one pair of neighbouring points. With m = 5 it runs from 0 to
  // 4 in steps of 0.04, giving 25 samples per span.
  const double ende = double(m - 1);
  std::vector<Point> p;
  for (int32_t j = 0;; ++j) {
    const double t = double(j) * ende / 100.0;
    if (!(t < ende)) break;
    const long double x = render::splinewert(kx, t), y = render::splinewert(ky, t);
    // A value that is not finite cannot be rounded to a pixel; the part of the curve computed so
    // far is still drawn.
    if (!std::isfinite(double(x)) || !std::isfinite(double(y))) break;
    p.push_back({render::pixelrunden(double(x)), render::pixelrunden(double(y))});
  }
  l.polylinie(p);
}

// The buffer points 1..n (world) to pixels with the offset, in place.
void pufferinpixel(const Lauf& l, int32_t n) {
  // Afterwards the buffer no longer holds drawing units, so this may run only once per fetch and
  // only after the transform.
  for (int32_t k = 1; k <= n; ++k) {
    core::Punktx[size_t(k)] = l.pxd(core::Punktx[size_t(k)]);
    core::Punkty[size_t(k)] = l.pyd(core::Punkty[size_t(k)]);
  }
}

void splinevorschau(const Lauf& l, int32_t i) {
  const int32_t n = punkteholen(l, i, false, 0, 0);
  pufferinpixel(l, n);
  // Definition 1 runs through the points and leaves out the last buffer point, so n = 6 uses five;
  // the other definitions use all n as control points.
  if (core::holesplinedefinition(i) == 1)
    durchlaufkurve(l, n - 1);
  else
    kontrollpunktkurve(l, n);
}

void beziervorschau(const Lauf& l, int32_t i) {
  double x[4], y[4];
  core::holebezier(i, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3]);
  for (int k = 0; k < 4; ++k) {
    l.tf(x[k], y[k]);
    // The four points are put into buffer places 1 to 4 so that the curve routine for
    // control-point splines can draw them.
    core::Punktx[size_t(k + 1)] = x[k];
    core::Punkty[size_t(k + 1)] = y[k];
  }
  pufferinpixel(l, 4);
  kontrollpunktkurve(l, 4);
}

void bogenvorschau(const Lauf& l, int32_t i) {
  double mx, my, rx, ry;
  float start, ende, drehung;
  core::holebogen(i, mx, my, rx, ry, start, ende, drehung);
  // Only the centre can go through the point transform; radii, rotation and angles are adjusted
  // separately for each operation below.
  l.tf(mx, my);
  if (l.transformieren) {
    if (l.code == 600) {
      drehung += 360.0f - Drehwinkel;
    } else if (l.spiegeln()) {
      // Mirroring turns a rotation r about an axis at angle w into 2w - r: axis 90 and rotation 30
      // give 150, axis 0 gives -30, brought back to 330.
      drehung = 2 * l.achswinkel - drehung;
      if (drehung < 0)
        drehung += 360;
      else if (drehung > 360)
        drehung -= 360;
      // A mirrored arc runs the other way round, so start and end trade places: 0 to 90 becomes
      // 270 to 360, while a full circle from 0 to 360 stays as it is.
      const float s = 360 - ende, e = 360 - start;
      start = s;
      ende = e;
      // Both angles shift together to keep the sweep: 300 to 420 is first mirrored to -60 to 60
      // and then becomes 300 to 420.
      if (start < 0 || ende < 0) {
        start += 360;
        ende += 360;
      } else if (start > 720 || ende > 720) {
        start -= 360;
        ende -= 360;
      }
    } else if (l.code == 609) {
      rx *= l.fx;
      ry *= l.fy;
    }
  }
  const Point m = l.px(mx, my);
  const int32_t prx = render::pixelrunden(core::pixellaenge(rx)), pry = render::pixelrunden(core::pixellaenge(ry));
  if (drehung == 0 && start == 0 && ende == 360 && !l.breitflaeche) {
    // A negative scale factor makes a radius negative; the absolute values keep the box corners in
    // order.
    const int32_t ax = std::abs(prx), ay = std::abs(pry);
    l.c->ellipse(m.x - ax, m.y - ay, m.x + ax, m.y + ay);
    return;
  }
  const double sr = core::sinusgrad(drehung), cr = core::cosinusgrad(drehung);
  auto punkt = [&](double t) {
    // Pixel y grows downwards, so the sine is negated to let angles run counter-clockwise on the
    // screen. Without rotation, t = 90 gives a point pry above the centre.
    const double u = prx * core::cosinusgrad(float(t)), v = -pry * core::sinusgrad(float(t));
    return Point{render::pixelrunden(m.x + u * cr + v * sr), render::pixelrunden(m.y - u * sr + v * cr)};
  };
  std::vector<Point> p{punkt(start)};
  if (std::fabs(double(ende) - start) > 5) {
    // Samples stop short of the end, which is added exactly afterwards: an arc from 0 to 12 uses
    // 0, 5 and 12. On small arcs neighbouring samples on the same pixel are dropped.
    for (double t = double(start) + 5; t < double(ende) - 5; t += 5) {
      const Point q = punkt(t);
      if (q == p.back()) continue;
      p.push_back(q);
    }
  }
  p.push_back(punkt(ende));
  l.polylinie(p);
}

// Direction angle of a pixel vector, counter-clockwise on the screen, 0..360.
double bildwinkel(double x1, double y1, double x2, double y2) {
  // The y difference is negated because screen y points down: a vector of (0, -10) gives 90 and
  // (0, 10) gives -90, returned as 270.
  double a = std::atan2(-(y2 - y1), x2 - x1) * 180.0 / M_PI;
  if (a < 0) a += 360;
  return a;
}

// The arc of a dimension about (cx, cy) (pixels), radius r, from angle a1
// counter-clockwise to a2, in 10-degree steps.
void massbogen(const Lauf& l, double cx, double cy, double r, double a1, double a2) {
  // An arc passing through zero gets a larger end angle: from 350 to 20 it runs to 380, with
  // points at 350, 360, 370 and 380.
  if (a2 < a1) a2 += 360;
  auto punkt = [&](double t) {
    return Point{render::pixelrunden(cx + r * std::cos(t * M_PI / 180.0)),
                 render::pixelrunden(cy - r * std::sin(t * M_PI / 180.0))};
  };
  std::vector<Point> p{punkt(a1)};
  double t = a1 + 10;
  p.push_back(punkt(t));
  for (t += 10; t < a2; t += 10) p.push_back(punkt(t));
  p.push_back(punkt(a2));
  l.polylinie(p);
}

void bemassungsvorschau(const Lauf& l, int32_t i) {
  double x[4], y[4];
  uint8_t art = 0;
  core::holebemassung(i, 0, 0, x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], art);
  // Has to be read before x[3] is replaced by the start of the rays and then transformed as a
  // coordinate.
  const double laenge = x[3];  // type 10: the rays' length in drawing units
  if (art == 10) {
    // The rays start at the value text; without a placed text at point 1.
    const bool gesetzt = Masstextpositionx != 0 || Masstextpositiony != 0;
    x[3] = gesetzt ? Masstextpositionx : x[0];
    y[3] = gesetzt ? Masstextpositiony : y[0];
  }
  // Kept unrounded for the angles, radii and intersections below; P rounds a point only when it is
  // drawn.
  double px[4], py[4];
  for (int k = 0; k < 4; ++k) {
    l.tf(x[k], y[k]);
    px[k] = l.pxd(x[k]);
    py[k] = l.pyd(y[k]);
  }
  auto P = [&](int k) { return Point{render::pixelrunden(px[k]), render::pixelrunden(py[k])}; };
  switch (art) {
    case 1: case 2: case 3: case 4: case 5: case 6:
      l.linie(P(0), P(1));
      return;
    case 7: {
      const Point a = P(0), b = P(1);
      const Point mitte{render::pixelrunden((a.x + b.x) / 2.0), render::pixelrunden((a.y + b.y) / 2.0)};
      l.polylinie({mitte, P(2), P(3)});
      return;
    }
    case 8:
    case 9: l.polylinie({P(1), P(2), P(3)}); return;
    case 10: {
      const double r = core::pixellaenge(laenge);
      for (int k : {1, 2}) {
        // The direction from point 0 is brought to length 1 and multiplied by r: (30, 40) has
        // length 50, so r = 200 gives a ray of (120, 160). A ray without direction is skipped,
        // which avoids dividing by zero.
        const double vx = px[k] - px[0], vy = py[k] - py[0];
        const double n = std::hypot(vx, vy);
        if (!(n > 0)) continue;
        l.linie(px[3], py[3], px[3] + vx / n * r, py[3] + vy / n * r);
      }
      return;
    }
    case 11: {
      // The arc is drawn counter-clockwise from the first leg to the second. Mirroring reverses
      // that sense, so without swapping the legs the complementary arc would appear.
      if (l.spiegeln()) {
        std::swap(px[0], px[2]);
        std::swap(py[0], py[2]);
        std::swap(px[1], px[3]);
        std::swap(py[1], py[3]);
      }
      double sx = 0, sy = 0;
      // The vertex is not stored but found where the two legs meet; the distance from there to the
      // fourth point is the arc's radius.
      core::schnittpunktberechnen(px[0], py[0], px[1], py[1], px[2], py[2], px[3], py[3], sx, sy);
      massbogen(l, sx, sy, std::hypot(px[3] - sx, py[3] - sy), bildwinkel(sx, sy, px[0], py[0]),
                bildwinkel(sx, sy, px[2], py[2]));
      if (!(P(0) == P(1))) l.linie(P(0), P(1));
      if (!(P(2) == P(3))) l.linie(P(2), P(3));
      return;
    }
    case 12:
    case 13: {
      const double fx = px[3], fy = py[2];  // foot of point 4 on the horizontal through point 3
      if (Kotendarstellung == 1) {
        // The symbol is a cross with a circle of radius e, its arms reaching 1.5 e from the
        // centre. A size of 6 gives e = 2 drawing units, and an unset size of 0 gives 2 as well.
        const double e = core::pixellaenge(Massymbolgroesse != 0 ? Massymbolgroesse / 3 : 2);
        l.linie(fx, fy - 1.5 * e, fx, fy + 1.5 * e);
        l.linie(fx - 1.5 * e, fy, fx + 1.5 * e, fy);
        const int32_t cx = render::pixelrunden(fx), cy = render::pixelrunden(fy), r = render::pixelrunden(e);
        l.c->ellipse(cx - r, cy - r, cx + r, cy + r);
      } else {
        const double s = core::pixellaenge(Massymbolgroesse != 0 ? Massymbolgroesse : 4);
        // Height of an equilateral triangle with side s: 40 pixels give about 34.6. Its tip sits
        // on the foot point, and its base lies above when point 4 is level with or above point 3
        // on the screen, otherwise below.
        const double h = s * std::sqrt(3.0) / 2;
        const double seite = py[3] <= py[2] ? fy - h : fy + h;
        l.linie(px[2], py[2], fx, fy);
        const Point dreieck[3] = {{render::pixelrunden(fx), render::pixelrunden(fy)},
                                  {render::pixelrunden(fx - s / 2), render::pixelrunden(seite)},
                                  {render::pixelrunden(fx + s / 2), render::pixelrunden(seite)}};
        l.c->polygon(dreieck, 3);
      }
      return;
    }
    case 14: {
      // The same swap as for type 11, but here the centre is stored as the first point, so only
      // the two direction points change places.
      if (l.spiegeln()) {
        std::swap(px[1], px[2]);
        std::swap(py[1], py[2]);
      }
      massbogen(l, px[0], py[0], std::hypot(px[3] - px[0], py[3] - py[0]), bildwinkel(px[0], py[0], px[1], py[1]),
                bildwinkel(px[0], py[0], px[2], py[2]));
      return;
    }
    default: return;
  }
}

// The outline of entry i; `teil` for an entry drawn only because the frame
// crossed it.
void eintragvorschau(Lauf& l, int32_t i, bool teil, double dx, double dy) {
  // Set afresh for each entry, because the line and polygon routines may clear the offset for
  // their own entry.
  l.dx = dx;
  l.dy = dy;
  // Only the line and polygon kinds are told about partial marking; other kinds are drawn whole at
  // the offset. Kinds not listed draw nothing.
  switch (core::Objektart[size_t(i)]) {
    case core::artLinie:
    case core::artWandlinie:
    case core::artWandumriss: linievorschau(l, i, teil, dx, dy); return;
    case core::artBitmap:
    case core::artFuellung: {
      double x1, y1, x2, y2, x3, y3;
      core::holebitmaplage(i, x1, y1, x2, y2, x3, y3);
      lagevorschau(l, x1, y1, x2, y2, x3, y3);
      return;
    }
    case core::artMetafile: {
      double x1, y1, x2, y2, x3, y3;
      core::holemetafilelage(i, x1, y1, x2, y2, x3, y3);
      lagevorschau(l, x1, y1, x2, y2, x3, y3);
      return;
    }
    case core::artText:
    case core::artKommentar: textvorschau(l, i); return;
    case core::artBemassung: bemassungsvorschau(l, i); return;
    case core::artBogen: bogenvorschau(l, i); return;
    case core::artPolygon:
    case core::artVerlauf: polygonvorschau(l, i, teil, dx, dy); return;
    case core::artSpline: splinevorschau(l, i); return;
    case core::artBezier: beziervorschau(l, i); return;
    default: return;
  }
}

bool hatsatz(int32_t i) { return core::Objektindex[size_t(i)] != 0; }

void vorschaulauf(Lauf& l, double dx, double dy, bool stretch) {
  Zeichenlauf lauf;
  const bool messung = Auswertungsvorschau == 1;
  const uint32_t beginn = messung ? ticks() : 0;
  // The smaller of the two counts bounds the loop, since the arrays are indexed by entry number
  // from 1.
  const int32_t n = std::min(core::Objektanzahl, core::Eintraganzahl);
  for (int32_t i = 1; i <= n; ++i) {
    const bool markiert = core::Markiert[size_t(i)] == 1;
    // A fully marked entry is never also treated as partly marked; drawing it twice would make XOR
    // outlines cancel.
    const bool teil = !markiert && stretch && core::Rahmenmarkiert[size_t(i)] == 1;
    if (!markiert && !teil) continue;
    if (!core::imzeichnungsstand(i) || !hatsatz(i)) continue;
    eintragvorschau(l, i, teil, dx, dy);
    // The unsigned difference stays right when the counter wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. The check follows the drawing, so one slow entry can overrun the limit. Visible previews
    // are not cut off, as the erasing run could then stop at another entry.
    if (messung && uint32_t(ticks() - beginn) > Messgrenze) break;
  }
}

void stiftsetzen(platform::Canvas& c, platform::PenMode modus) {
  c.setPenColor(platform::Color(0xFFFFFF));
  c.setPenMode(modus);
  c.setPenWidth(1);
  c.setPenStyle(platform::PenStyle::Solid);
  // Without a clear brush, polygons and ellipses would fill their inside instead of showing an
  // outline.
  c.setBrushStyle(platform::BrushStyle::Clear);
}

platform::Canvas* zeichenflaeche() {
  const auto& f = core::hauptfenster().zeichenflaeche;
  return f ? f() : nullptr;
}

}  // namespace

void transformpunkt(double& x, double& y) {
  // Builds a new run object on each call, so it follows the current parameters. For code 608 the
  // point comes back unchanged; the move vector is not added.
  const Lauf l;
  l.tf(x, y);
}

void transformvorschau(double dx, double dy) {
  platform::Canvas* c = zeichenflaeche();
  if (!c) return;
  Lauf l;
  l.c = c;
  const bool messung = Auswertungsvorschau == 1;
  // Copies taken before the pen is changed, so the timing run can put them back.
  const platform::Pen stift = c->pen();
  const platform::Brush pinsel = c->brush();
  // The timing run never shows anything, also while a macro keeps its own pen.
  if (messung)
    stiftsetzen(*c, platform::PenMode::Nop);
  else if (Makrorahmenmodus != 1)
    stiftsetzen(*c, platform::PenMode::Xor);
  // Stretching applies to the move codes alone; under any other code partly marked entries are
  // skipped.
  const bool stretch = Teilverschieben == 1 && (l.code == 119 || l.code == 608);
  vorschaulauf(l, dx, dy, stretch);
  if (messung) {
    // The timing run leaves the pen as it found it.
    c->setPen(stift);
    c->setBrush(pinsel);
  }
}

void verschiebevorschau(double dx, double dy) {
  platform::Canvas* c = zeichenflaeche();
  if (!c) return;
  Lauf l;
  l.c = c;
  // Switches off the transform and also the mirror swaps, so the current Funktionscode has no
  // effect on the shapes.
  l.transformieren = false;
  vorschaulauf(l, dx, dy, false);
}

void transformrahmen() {
  platform::Canvas* c = zeichenflaeche();
  if (!c) return;
  Lauf l;
  l.c = c;
  stiftsetzen(*c, platform::PenMode::Xor);
  // The corners go round the frame in order, so each is joined to its neighbour; all four are
  // transformed because a rotated frame is no longer upright.
  const double xs[4] = {Rahmenlinks, Rahmenrechts, Rahmenrechts, Rahmenlinks};
  const double ys[4] = {Rahmenunten, Rahmenunten, Rahmenoben, Rahmenoben};
  Point p[4];
  for (int k = 0; k < 4; ++k) {
    double x = xs[k], y = ys[k];
    l.tf(x, y);
    // The vector is in drawing units and is added before the pixel conversion; the pixel offset
    // stays zero here.
    if (l.code == 608) {
      x += Verschiebungx;
      y += Verschiebungy;
    }
    p[k] = l.px(x, y);
  }
  // The remainder joins the last corner back to the first, closing the frame.
  for (int k = 0; k < 4; ++k) l.linie(p[k], p[(k + 1) % 4]);
}

void transformvorschauinstallieren() {
  // The selection side calls the preview through this hook, so it has to be installed before the
  // first evaluation that is to be timed.
  edit::auswahldienste().transformvorschau = [](double dx, double dy) { transformvorschau(dx, dy); };
}

}  // namespace kv::tools
