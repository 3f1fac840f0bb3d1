#include "core/geometrie.h"

#include <algorithm>
#include <cmath>

#include "core/dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/dwgimport.h"
#include "core/trigonometrie.h"
#include "core/sichttransformation.h"

namespace kv::core {

namespace {

constexpr long double PiLang = 3.141592653589793238462643383279502884L;
constexpr double Epsilon = 1e-7;

int32_t pixel(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

bool ellipsenwerkzeug(bool mitstutzen) {
  const uint16_t f = global::Funktionscode;
  if (f == 6 || f == 12 || f == 21 || f == 22) return true;
  return mitstutzen && (f == 105 || f == 106);
}

// Steps 1 to 6 of the direction angle.
float richtungswinkel(double x1, double y1, double x2, double y2, bool ellipse) {
  if (x1 == x2 && y1 == y2) return 0.0f;
  const float dx = static_cast<float>(std::fabs(x2 - x1));
  float dy = static_cast<float>(std::fabs(y2 - y1));
  if (ellipse && global::Deltay != 0 && global::Deltax != 0)
    dy = static_cast<float>(dy * (global::Deltax / global::Deltay));
  float w;
  if (dx == 0) {
    w = y2 < y1 ? 90.0f : 270.0f;
  } else {
    w = static_cast<float>(std::atan(static_cast<long double>(dy) / dx) * (180.0L / PiLang));
  }
  if (x2 < x1 && y2 < y1)
    w = 180.0f - w;
  else if (x2 < x1 && y2 > y1)
    w = w + 180.0f;
  else if (x2 > x1 && y2 > y1)
    w = 360.0f - w;
  if (dy == 0 && x2 < x1) w = 180.0f;
  // 360 minus a tiny angle rounds to 360 in single precision; the direction is 0
  if (w >= 360.0f) w = 0.0f;
  return w;
}

// Centre of the circle through three points into Kreismittex/Kreismittey;
// false when the three x or the three y are equal. The midpoint of P1P2 goes
// to m1x, m1y.
bool kreismitte(double x1, double y1, double x2, double y2, double x3, double y3, double& m1x, double& m1y) {
  if ((x1 == x2 && x2 == x3) || (y1 == y2 && y2 == y3)) return false;
  m1x = (x1 + x2) / 2;
  m1y = (y1 + y2) / 2;
  const double m2x = (x2 + x3) / 2;
  const double m2y = (y2 + y3) / 2;
  // A horizontal chord has a vertical bisector: the centre lies straight
  // above or below its midpoint (the other chord is not horizontal then).
  if (y2 == y1) {
    const double m2 = -(x3 - x2) / (y3 - y2);
    global::Kreismittex = m1x;
    global::Kreismittey = m2y + (m1x - m2x) * m2;
    return true;
  }
  if (y3 == y2) {
    const double m1 = -(x2 - x1) / (y2 - y1);
    global::Kreismittex = m2x;
    global::Kreismittey = m1y + (m2x - m1x) * m1;
    return true;
  }
  double m1 = -(x2 - x1) / (y2 - y1);
  const double m2 = -(x3 - x2) / (y3 - y2);
  const double b1 = m1y - m1x * m1;
  const double b2 = m2y - m2x * m2;
  if (m1 == m2) m1 += 0.1;  // collinear: a huge but finite circle
  global::Kreismittex = (b2 - b1) / (m1 - m2);
  global::Kreismittey = m1 * global::Kreismittex + b1;
  return true;
}

// Arc angles with the end above the start (strictly when `gleichheben`).
void bogenwinkelordnen(double x1, double y1, double x2, double y2, double x3, double y3, bool gleichheben) {
  bogenwinkeldurchdreipunkte(x1, y1, x2, y2, x3, y3);
  if (global::Winkel1 > global::Winkel3 || (gleichheben && global::Winkel1 == global::Winkel3))
    global::Winkel3 += 360.0f;
}

float normalwinkel(float w) {
  w -= 360.0f * std::floor(w / 360.0f);
  return w >= 360.0f ? 0.0f : w;
}

void bogenanfuegen(float start, float ende) {
  bogenanlegen(global::Zeichenfarbe, 0, core::pixelx(global::Kreismittex), core::pixely(global::Kreismittey),
               pixellaenge(global::Abstand), pixellaenge(global::Abstand), start, ende, 0.0f, 0);
}

}  // namespace

void winkelberechnen(double x1, double y1, double x2, double y2, float& winkel) {
  const float w = richtungswinkel(x1, y1, x2, y2, ellipsenwerkzeug(false));
  winkel = std::isfinite(w) ? w : 0.0f;
}

void winkelberechnengedreht(double x1, double y1, double x2, double y2, float& winkel) {
  if (global::Koordinatenwinkel != 0) {
    const double cx = pixellaenge(global::Bezugspunktx);
    const double cy = pixellaenge(global::Bezugspunkty);
    const double s = core::sinusgrad(-global::Koordinatenwinkel);
    const double k = core::cosinusgrad(-global::Koordinatenwinkel);
    const double ax = cx + (x1 - cx) * k + (y1 - cy) * s;
    const double ay = cy + (y1 - cy) * k - (x1 - cx) * s;
    const double bx = cx + (x2 - cx) * k + (y2 - cy) * s;
    const double by = cy + (y2 - cy) * k - (x2 - cx) * s;
    x1 = ax, y1 = ay, x2 = bx, y2 = by;
  }
  winkel = richtungswinkel(x1, y1, x2, y2, ellipsenwerkzeug(true));
}

void schnittpunktberechnen(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                           double& x, double& y) {
  auto gleich = [](double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < Epsilon && std::fabs(ay - by) < Epsilon;
  };
  double sx, sy;
  if (gleich(x2, y2, x3, y3)) {
    sx = x2, sy = y2;
  } else if (gleich(x1, y1, x3, y3)) {
    sx = x1, sy = y1;
  } else if (gleich(x1, y1, x4, y4)) {
    sx = x1, sy = y1;
  } else if (gleich(x2, y2, x4, y4)) {
    sx = x2, sy = y2;
  } else if (std::fabs(x1 - x2) < Epsilon && std::fabs(y3 - y4) < Epsilon) {
    sx = x1, sy = y3;
  } else if (std::fabs(x3 - x4) < Epsilon && std::fabs(y1 - y2) < Epsilon) {
    sx = x3, sy = y1;
  } else {
    const bool asenkrecht = !(std::fabs(x1 - x2) > Epsilon);
    const bool bsenkrecht = !(std::fabs(x3 - x4) > Epsilon);
    double m1 = 0, b1 = 0, m2 = 0, b2 = 0;
    if (!asenkrecht) {
      m1 = (y2 - y1) / (x2 - x1);
      b1 = y1 - m1 * x1;
    }
    if (!bsenkrecht) {
      m2 = (y4 - y3) / (x4 - x3);
      b2 = y3 - m2 * x3;
    }
    if (m1 == m2) {  // parallel, or both vertical
      x = 0;
      y = 0;
      return;
    }
    if (!asenkrecht && !bsenkrecht) {
      sx = (b1 - b2) / (m2 - m1);
      sy = m1 * sx + b1;
    } else if (asenkrecht) {
      sx = x1;
      sy = m2 * sx + b2;
    } else {
      sx = x3;
      sy = m1 * sx + b1;
    }
  }
  // NaN fails these tests as well
  if (sx >= -100000000.0 && sx <= 100000000.0 && sy >= -10000000.0 && sy <= 100000000.0) {
    x = sx;
    y = sy;
  } else {
    x = 0;
    y = 0;
  }
}

void lotfusspunkt(double x1, double y1, double x2, double y2, double px, double py, double& x, double& y) {
  const double dx = std::fabs(x1 - x2);
  const double dy = std::fabs(y1 - y2);
  if (!(dx < Epsilon) && !(dy < Epsilon)) {
    const double m = (y2 - y1) / (x2 - x1);
    const double mp = -1 / m;
    const double b = y1 - m * x1;
    const double bp = py - mp * px;
    x = (b - bp) / (mp - m);
    y = m * x + b;
  }
  if (dx < Epsilon) { x = x1; y = py; }
  if (dy < Epsilon) { x = px; y = y1; }
}

void tangentenpunktberechnen(double cx, double cy, double r, double px, double py, double& x, double& y) {
  const double l = std::hypot(cx - px, cy - py);
  if (!(l > r)) return;
  // The direction in the rotated user frame goes to Winkel3; the tangent
  // points are placed in the screen frame, so they touch the circle under
  // any drawing rotation.
  winkelberechnengedreht(px, py, cx, cy, global::Winkel3);
  float theta;
  winkelberechnen(px, py, cx, cy, theta);
  const double t = std::sqrt(l * l - r * r);
  const long double cosbeta = (static_cast<long double>(l) * l + static_cast<long double>(r) * r -
                               static_cast<long double>(t) * t) /
                              (2.0L * l * r);
  const float beta = static_cast<float>(std::acos(std::clamp(cosbeta, -1.0L, 1.0L)) * (180.0L / PiLang));
  const float gamma = 180.0f - (beta + 90.0f);

  global::Winkel1 = static_cast<float>((theta - 90.0f + gamma) * (PiLang / 180.0L));
  global::Punkt3x = px - t * std::sin(static_cast<double>(global::Winkel1));
  global::Punkt3y = py - t * std::cos(static_cast<double>(global::Winkel1));
  global::Winkel2 = static_cast<float>((90.0f - gamma + theta) * (PiLang / 180.0L));
  global::Punkt4x = px + t * std::sin(static_cast<double>(global::Winkel2));
  global::Punkt4y = py + t * std::cos(static_cast<double>(global::Winkel2));

  const double d3 = std::hypot(global::Punkt3x - global::Messpunktx, global::Punkt3y - global::Messpunkty);
  const double d4 = std::hypot(global::Punkt4x - global::Messpunktx, global::Punkt4y - global::Messpunkty);
  if (d3 < d4) {
    x = global::Punkt3x;
    y = global::Punkt3y;
  } else {
    x = global::Punkt4x;
    y = global::Punkt4y;
  }
}

void bogenwinkeldurchdreipunkte(double x1, double y1, double x2, double y2, double x3, double y3) {
  const double mx = global::Kreismittex, my = global::Kreismittey;
  float& w1 = global::Winkel1;
  float& w2 = global::Winkel2;
  float& w3 = global::Winkel3;
  winkelberechnen(mx, my, x1, y1, w1);
  winkelberechnen(mx, my, x2, y2, w2);
  winkelberechnen(mx, my, x3, y3, w3);
  if (w1 < w2 && w2 < w3) {
    // in order
  } else if (w1 < w2 && w3 < w1) {
    w3 += 360.0f;
  } else if (w2 < w3 && w1 > w3) {
    w2 += 360.0f;
    w3 += 360.0f;
  } else {
    std::swap(w1, w3);
  }
}

std::vector<Pixelpunkt> gummibandbogenpunkte(double cx, double cy, double r, float start, float ende) {
  auto punkt = [&](float phi) {
    return Pixelpunkt{pixel(cx + r * core::cosinusgrad(phi)), pixel(cy - r * core::sinusgrad(phi))};
  };
  const double umfang = static_cast<double>(PiLang) * (2 * std::fabs(r));
  double schritt = umfang < 1 ? 360.0 : 1080.0 / umfang;
  schritt = std::max(schritt, 0.1);
  if (global::Makrozeichenblock == 1) schritt = std::max(schritt, 1.0);
  schritt = std::min(schritt, 20.0);

  std::vector<Pixelpunkt> punkte{punkt(start)};
  if (std::fabs(start - ende) > 1) {
    double phi = start;
    do {
      phi += schritt;
      const Pixelpunkt p = punkt(static_cast<float>(phi));
      if (!(p == punkte.back())) punkte.push_back(p);
    } while (phi < ende - schritt);
  }
  punkte.push_back(punkt(ende));
  return punkte;
}

void kreisdurchdreipunkte(double x1, double y1, double x2, double y2, double x3, double y3) {
  if (!kreismitte(x1, y1, x2, y2, x3, y3, global::Punkt4x, global::Punkt4y)) return;
  const double mx = global::Kreismittex, my = global::Kreismittey;
  const double r = std::hypot(x1 - mx, y1 - my);
  global::Abstand = r;

  const uint16_t f = global::Funktionscode;
  if (f == 15 || f == 30 || f == 814) {
    if (global::Tastaturklick != 1)
      dienstaufrufen(gummibandellipse, pixel(mx - r), pixel(my - r), pixel(mx + r), pixel(my + r));
    return;
  }
  bogenwinkelordnen(x1, y1, x2, y2, x3, y3, true);
  global::Gummibandaktiv = 1;
  if (global::Tastaturklick == 1) return;
  dienstaufrufen(gummibandbogen, gummibandbogenpunkte(mx, my, r, global::Winkel1, global::Winkel3));
  if (f == 31)
    dienstaufrufen(gummibandpolylinie,
                   std::vector<Pixelpunkt>{{pixel(x1), pixel(y1)}, {pixel(mx), pixel(my)}, {pixel(x3), pixel(y3)}});
  else if (f == 38)
    dienstaufrufen(gummibandpolylinie, std::vector<Pixelpunkt>{{pixel(x1), pixel(y1)}, {pixel(x3), pixel(y3)}});
}

void bogendurchdreipunkteanlegen(double x1, double y1, double x2, double y2, double x3, double y3) {
  double m1x, m1y;
  if (!kreismitte(x1, y1, x2, y2, x3, y3, m1x, m1y)) return;
  const bool abrunden = global::Funktionscode == 102;
  global::Abstand =
      abrunden ? global::Abrundungsradius : std::hypot(x1 - global::Kreismittex, y1 - global::Kreismittey);
  bogenwinkelordnen(x1, y1, x2, y2, x3, y3, false);

  if (!(abrunden && CheckBox30.Checked)) {
    bogenanfuegen(global::Winkel1, global::Winkel3);
    return;
  }
  // "Negativ abrunden": the complementary arc, mirrored about the line P1-P3.
  // Only the new arc is mirrored, whatever else is marked.
  const double ax = x3 - x1, ay = y3 - y1;
  const double a2 = ax * ax + ay * ay;
  if (a2 > 0) {
    const double vx = global::Kreismittex - x1, vy = global::Kreismittey - y1;
    const double t = (vx * ax + vy * ay) / a2;
    global::Kreismittex = 2 * (x1 + t * ax) - global::Kreismittex;
    global::Kreismittey = 2 * (y1 + t * ay) - global::Kreismittey;
  }
  // reflection about an axis of direction alpha turns the angle w into 2 alpha - w
  // and reverses the direction of the arc
  const double alpha = static_cast<double>(std::atan2(-ay, ax) * (180.0L / PiLang));
  const float start = static_cast<float>(2 * alpha - global::Winkel1);
  const float ende = static_cast<float>(2 * alpha - global::Winkel3);
  // the complementary arc runs from Winkel3 to Winkel1; mirrored it runs
  // from 2 alpha - Winkel1 to 2 alpha - Winkel3
  bogenanfuegen(normalwinkel(start), normalwinkel(ende));
}

void bogendurchdreipunktedwg(double x1, double y1, double x2, double y2, double x3, double y3) {
  double m1x, m1y;
  if (!kreismitte(x1, y1, x2, y2, x3, y3, m1x, m1y)) return;
  global::Abstand = std::hypot(x1 - global::Kreismittex, y1 - global::Kreismittey);
  bogenwinkelordnen(x1, y1, x2, y2, x3, y3, false);
  const float w1 = global::Winkel1, w3 = global::Winkel3;
  const float bogen = w3 - w1;
  if (!(bogen > 0.0001f && std::fabs(bogen) < 180.0f)) return;

  const double r = global::Abstand;
  auto imfenster = [&](double a) {
    const double x = core::pixelx(global::Kreismittex) + pixellaenge(std::cos(a * PiLang / 180) * r);
    const double y = core::pixely(global::Kreismittey) - pixellaenge(std::sin(a * PiLang / 180) * r);
    return imimportfenster(x, y);
  };
  if (!imfenster(w1) || !imfenster(w3) || !imfenster((static_cast<double>(w1) + w3) / 2)) return;
  bogenanfuegen(w1, w3);
}

}  // namespace kv::core
