#include "render/linienrenderer.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "render/freihand.h"
#include "render/linienenden.h"
#include "render/renderer.h"
#include "core/trigonometrie.h"
#include "render/stiftsetzen.h"

namespace kv::render {

using platform::Color;
using platform::Point;
using namespace kv::global;

namespace {

constexpr double Wurzelzwei = 1.41421356237309504880;

// Element flags of the built-in symbol line types 91..124, element 1 first.
constexpr uint16_t Mustercodetabelle[34][12] = {
    {0x0003, 0x0001, 0x0001, 0x0001, 0x8000, 0x0001, 0x0001, 0x0001, 0x0002, 0x0001, 0x0001, 0x0001},  // 91
    {0x0003, 0x0003, 0x0001, 0x8000, 0x8000, 0x0001, 0x0001, 0x0001, 0x0002, 0x0001, 0x0001, 0x0001},  // 92
    {0x0003, 0x0003, 0x0001, 0x0001, 0x8000, 0x8000, 0, 0, 0, 0, 0, 0},                               // 93
    {0x0003, 0x0003, 0x0001, 0x0001, 0x0001, 0x8000, 0x8000, 0, 0, 0, 0, 0},                          // 94
    {0x0002, 0x0018, 0x8000},                                                                          // 95
    {0x0000, 0x0006, 0x8000},                                                                          // 96
    {0x0002, 0x0004, 0x8000},                                                                          // 97
    {0x0002, 0x2002, 0x8000},                                                                          // 98
    {0x0002, 0x0080, 0x8000},                                                                          // 99
    {0x0500, 0x0104, 0x8000},                                                                          // 100
    {0x0021, 0x0021, 0x0300, 0x0300, 0x8000, 0x0001, 0x0001, 0x0001, 0x0002, 0x0001, 0x0001, 0x0001},  // 101
    {0x0104, 0x8000, 0x0001, 0x0001, 0x0002, 0x0001, 0x0001, 0x0001, 0x0002, 0x0001, 0x0001, 0x0001},  // 102
    {0x0003, 0x0041, 0x8000},                                                                          // 103
    {0x0002, 0x0040, 0x8000},                                                                          // 104
    {0x0002, 0x001a, 0x8000},                                                                          // 105
    {0x001a, 0x0000, 0x0002, 0x0000, 0x8000},                                                          // 106
    {0x2002, 0x2002, 0x0002, 0x0002, 0x8000},                                                          // 107
    {0x2002, 0x2002, 0x0002, 0x001a, 0x0002, 0x8000},                                                  // 108
    {0x2002, 0x2002, 0x0000, 0x0002, 0x0000, 0x8000},                                                  // 109
    {0x2002, 0x2002, 0x0000, 0x001a, 0x0000, 0x8000},                                                  // 110
    {0x2002, 0x2002, 0x0001, 0x0002, 0x0001, 0x8000},                                                  // 111
    {0x2002, 0x2002, 0x0001, 0x001a, 0x0001, 0x8000},                                                  // 112
    {0x0001, 0x2000, 0x2000, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x0001, 0x8000, 0},       // 113
    {0x0001, 0x2000, 0x2000, 0x0001, 0x0001, 0x0001, 0x001b, 0x0001, 0x0001, 0x8000, 0, 0},            // 114
    {0x0000, 0x0080, 0x8000},                                                                          // 115
    {0x0000, 0x0080, 0x0000, 0x0080, 0x0000, 0x1000, 0x0000, 0x8000},                                  // 116
    {0x0002, 0x0002, 0x4100, 0x0002, 0x0002, 0x8000},                                                  // 117
    {0x0002, 0x0002, 0x4200, 0x0002, 0x0002, 0x8000},                                                  // 118
    {0x0002, 0x0002, 0x4400, 0x0002, 0x0002, 0x8000},                                                  // 119
    {0x4800, 0x0200, 0x5100, 0x0200, 0x5200, 0x0200, 0x5400, 0x0200, 0x8000},                          // 120
    {0x5800, 0x6100, 0x6200, 0x6400, 0x8000, 0x0001, 0x0001, 0x0001, 0x0002, 0x0001, 0x0001, 0x0001},  // 121
    {0x0900, 0x0104, 0x0901, 0x0302, 0x8000},                                                          // 122
    {0x0200, 0x0021, 0x0021, 0x0021, 0x8000},                                                          // 123
    {0x0021, 0x0021, 0x0300, 0x0300, 0x8000},                                                          // 124
};

// Room for the pieces of one dash line (two points each).
constexpr int32_t Strichpunktgrenze = 32000;
Point Strichpunkte[Strichpunktgrenze];
// Each piece is a polyline of two points.
constexpr std::array<int32_t, Strichpunktgrenze / 2> zweierliste() {
  std::array<int32_t, Strichpunktgrenze / 2> a{};
  for (auto& z : a) z = 2;
  return a;
}
constexpr std::array<int32_t, Strichpunktgrenze / 2> Strichzaehler = zweierliste();

inline Point addiert(Point a, Point b) { return Point{a.x + b.x, a.y + b.y}; }

// Pen style of the auxiliary lines 50..69 (false: keep the current one).
bool hilfslinienstil(int16_t linienart, platform::PenStyle& stil) {
  switch (linienart % 10) {
    case 1: stil = platform::PenStyle::Solid; return true;
    case 2: stil = platform::PenStyle::Dash; return true;
    case 3: stil = platform::PenStyle::Dot; return true;
    case 4: stil = platform::PenStyle::DashDot; return true;
    case 5: stil = platform::PenStyle::DashDotDot; return true;
    default: return false;
  }
}

void bandzeichnen(platform::Canvas& leinwand, int32_t k, double x1, double y1, double x2, double y2) {
  const double w = pixelrunden(k * 0.5);
  const float theta = bildschirmwinkel(x1, y1, x2, y2);
  Winkel1 = theta;
  const double o1x = w * core::sinusgrad(theta), o1y = w * core::cosinusgrad(theta);
  const double o2x = w * core::sinusgrad(theta + 180.0f), o2y = w * core::cosinusgrad(theta + 180.0f);
  const Point a{pixelrunden(x1 + o1x), pixelrunden(y1 + o1y)};
  const Point b{pixelrunden(x2 + o1x), pixelrunden(y2 + o1y)};
  const Point c{pixelrunden(x1 + o2x), pixelrunden(y1 + o2y)};
  const Point d{pixelrunden(x2 + o2x), pixelrunden(y2 + o2y)};
  stiftbreitesetzen(leinwand, 1);
  const Point umriss[5] = {a, b, d, c, a};
  leinwand.polyline(umriss, 5);
}

// Dash patterns 2..9 (lengths in pen widths) and 70..90 (drawing units).
void strichmusterzeichnen(platform::Canvas& leinwand, int8_t stift, Point p1, Point p2, int32_t l, double ux,
                          double uy, int16_t linienart, Color farbe) {
  const int32_t muster = linienart <= 9 ? linienart : linienart - 59;
  if (core::Bildaufbauzoom == 0.0) core::Bildaufbauzoom = Zoomfaktor;
  const double stiftmm = Stiftbreite[uint8_t(stift)] >= 0.15 ? Stiftbreite[uint8_t(stift)] : 0.1;
  double s = muster <= 9 ? core::Bildaufbauzoom / stiftmm : core::Bildaufbauzoom;
  if (stift == 98 || stift == 99) s = 0.33;
  if (Schraffurmusteraktiv == 1) s = 1.0;

  if (fuellschalter == 1) {  // two colours: the second one underneath, solid
    stiftfarbesetzen(leinwand, Color(uint32_t(Objektfuellfarbe)));
    strecke(leinwand, p1, p2);
    stiftfarbesetzen(leinwand, farbe);
    fuellschalter = 0;
  }

  const double anzahlwert = Linienstilperiode[size_t(muster)].anzahl;
  const int32_t n = anzahlwert >= 0 && anzahlwert <= 12 ? pixelrunden(anzahlwert) : 0;
  double d[13] = {};
  double laengstes = 0;
  for (int32_t i = 1; i <= n; ++i) {
    const double wert = Linienstildaten[size_t(muster)][size_t(i)] / s;
    d[i] = wert > 0 ? wert : 0;  // damaged tables must not walk backwards
    laengstes = std::max(laengstes, d[i]);
  }
  if (!(laengstes >= 1.5)) {
    strecke(leinwand, p1, p2);
    return;
  }

  // Only the part of the line within the canvas (grown by the pen and a
  // few pixels) is walked, each dash whole, as the whole line has it (its
  // pixels depend on both of its ends). The walk starts at the beginning of
  // a period of the pattern (both dashes and gaps, the period twice when the
  // count is odd) two periods before the canvas, where a dash moved off the
  // one before it no longer reaches; each period starts at a multiple of its
  // length and is summed up from there, so that any window draws the same
  // dashes as the whole line.
  double periode = 0;
  for (int32_t i = 1; i <= n; ++i) periode += d[i];
  periode *= 2;
  const double rand = linienpixelbreite(stift, linienart) + 4.0;
  double von, bis;
  if (!strahlimfenster(sichtfenster(leinwand, rand), p1.x, p1.y, ux, uy, l, von, bis)) return;

  int32_t m = 0, gespeichert = 0;  // points in the buffer, points of the line so far
  Point letzter;
  bool lueckenull = false;  // the gap before this dash is 0: the dashes join
  auto ausgeben = [&]() {
    if (m >= 2) leinwand.polyPolyline(Strichpunkte, Strichzaehler.data(), m / 2);
    m = 0;
  };
  auto speichern = [&](Point p, double t) {
    // Consecutive dashes never share a pixel (a dash of length 0 becomes a
    // one-pixel dot, a gap below a pixel stays visible), unless the pattern
    // asks for no gap at all.
    if (gespeichert > 0 && p == letzter && !(gespeichert % 2 == 0 && lueckenull))
      p = Point{pixelrunden(p1.x + (t + 1) * ux), pixelrunden(p1.y + (t + 1) * uy)};
    Strichpunkte[m++] = p;
    letzter = p;
    ++gespeichert;
  };
  double k = std::max(0.0, std::floor(von / periode) - 2);
  double t = k * periode;
  int32_t e = 1, schritt = 0;
  bool strich = true;
  while (t < l && t <= bis) {
    if (m >= Strichpunktgrenze - 1 && strich) ausgeben();
    if (strich) {
      speichern(Point{pixelrunden(p1.x + t * ux), pixelrunden(p1.y + t * uy)}, t);
      t += d[e];
      if (t > l) {
        speichern(p2, l);
        break;
      }
      speichern(Point{pixelrunden(p1.x + t * ux), pixelrunden(p1.y + t * uy)}, t);
    } else {
      t += d[e];
      lueckenull = d[e] == 0;
    }
    strich = !strich;
    e = e % n + 1;
    if (++schritt == 2 * n) {  // the next period
      schritt = 0;
      k += 1;
      t = k * periode;
    }
  }
  ausgeben();
}

void symbollinienzeichnen(platform::Canvas& leinwand, int8_t stift, Point p1, int32_t l, double ux, double uy,
                          float phi, int16_t typ, int32_t k, int32_t farbe) {
  float q;
  if (!(typ <= 31 && symbolfestehalbgroesse(typ, q))) {
    if (stift == 99)
      q = typ >= 91 && typ <= 94 ? 2.0f * k : 5.0f * k;
    else
      q = 2.0f * k;
  }
  if (q == 0 || !(q == q)) q = 1;
  // Below half a pixel the elements only blacken the line; keeps the walk finite.
  if (q < 0.5f) q = 0.5f;

  Symbolschablone s;
  symbolschabloneberechnen(s, typ, phi, q);

  // Elements wholly outside the canvas are not drawn, and only the part of
  // the line where an element can reach into it is walked, from the element
  // the whole line would have there.
  const double rand = 3.0 * q + k + 2;
  const Sichtfenster f = sichtfenster(leinwand, rand);
  const platform::Rect sichtbar{pixelrunden(f.links), pixelrunden(f.oben), pixelrunden(f.rechts),
                                pixelrunden(f.unten)};
  int32_t elemente = 12;  // elements before the end mark
  for (int32_t e = 1; e <= 12; ++e)
    if (symbolflags(typ, e) & 0x8000) {
      elemente = e - 1;
      break;
    }
  if (elemente == 0) return;  // a pattern without elements
  const double schritt = 2.0 * q;
  const double versatz = 2.0 * q + 2;  // the element centre shifted to the side
  double von, bis;
  if (!strahlimfenster(Sichtfenster{f.links - versatz, f.oben - versatz, f.rechts + versatz, f.unten + versatz}, p1.x,
                       p1.y, ux, uy, l, von, bis))
    return;
  const double erstes = std::max(0.0, std::floor((von - q) / schritt));
  double t = q + erstes * schritt;  // multiples of a float: the same sum as stepping there
  int32_t e = int32_t(std::fmod(erstes, double(elemente))) + 1;
  while (t < l && t <= bis) {
    const uint16_t fl = symbolflags(typ, e);
    Point c{pixelrunden(p1.x + t * ux), pixelrunden(p1.y + t * uy)};
    c = symbolzentrum(s, typ, stift, c);
    if (sichtbar.contains(c.x, c.y)) {
      const uint16_t n = symbolflags(typ, e % 12 + 1);
      const uint16_t b = e == 1 ? 0 : symbolflags(typ, e - 1);
      symbolelementzeichnen(leinwand, s, c, fl, n, b, farbe);
    }
    t += schritt;
    e = e % elemente + 1;
  }
}

}  // namespace

// ---------------------------------------------------------------- helpers

Sichtfenster sichtfenster(const platform::Canvas& leinwand, double rand) {
  platform::Rect r = leinwand.clipBox();
  if (!leinwand.image() && leinwand.role() == platform::CanvasRole::Metafile) {
    const int32_t oben = leinwand.device().originY;
    r = platform::Rect{0, oben, leinwand.width(), oben + leinwand.height()};
    rand += 1 << 20;
  }
  return {r.left - rand, r.top - rand, r.right + rand, r.bottom + rand};
}

bool strahlimfenster(const Sichtfenster& f, double x, double y, double ux, double uy, double l, double& von,
                     double& bis) {
  von = 0;
  bis = l;
  auto achse = [&](double p0, double u, double a, double b) {
    if (u == 0) return p0 >= a && p0 <= b;
    double t1 = (a - p0) / u, t2 = (b - p0) / u;
    if (t1 > t2) std::swap(t1, t2);
    von = std::max(von, t1);
    bis = std::min(bis, t2);
    return von <= bis;
  };
  return achse(x, ux, f.links, f.rechts) && achse(y, uy, f.oben, f.unten);
}

float bildschirmwinkel(double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return 0.0f;
  const double dx = x2 - x1, dy = y1 - y2;  // y grows downwards
  if (!std::isfinite(dx) || !std::isfinite(dy)) return 0.0f;
  float w = static_cast<float>(std::atan2(dy, dx) * (180.0 / 3.14159265358979323846));
  if (w < 0) w += 360.0f;
  if (w >= 360.0f) w = 0.0f;
  return w;
}

int32_t linienpixelbreite(int8_t stift, int16_t linienart) {
  int32_t k;
  if (stift == 99) {
    k = (linienart >= 12 && linienart <= 31) || (linienart >= 95 && linienart <= 124) ? 1 : 2;
  } else if (stift == 98) {
    k = 3;
  } else if (linienart >= 50 && linienart <= 69) {
    k = 1;
  } else {
    k = Stiftanzeige == 1 ? Stiftpixelbreite[uint8_t(stift)] : 1;
    if (k < 1) k = 1;
  }
  if (Fuellvorlageaktiv == 1 && k < 2) k = 2;
  return k;
}

void linienmustercodesvorbelegen() {
  for (int32_t typ = 91; typ <= 124; ++typ)
    for (int32_t e = 1; e <= 12; ++e) Linienmustercodes[size_t(typ)][size_t(e)] = Mustercodetabelle[typ - 91][e - 1];
}

// ---------------------------------------------------------------- the segment

void linienzeichnen(platform::Canvas& leinwand, int8_t stift, double x1, double y1, double x2, double y2,
                    int16_t linienart, int32_t farbe) {
  const int32_t k = linienpixelbreite(stift, linienart);
  const Color stiftfarbe = Color(uint32_t(farbe));
  stiftfarbesetzen(leinwand, stiftfarbe);

  if (stift > 100) {  // band pen: the outline of a band as wide as the pen
    bandzeichnen(leinwand, k, x1, y1, x2, y2);
    return;
  }

  stiftbreitesetzen(leinwand, k);
  const Point p1{pixelrunden(x1), pixelrunden(y1)};
  const Point p2{pixelrunden(x2), pixelrunden(y2)};

  if (p1 == p2) {
    if (linienart != 1 && linienart != 51) return;
    if (Objektattribut1 >= 21 && Objektattribut1 <= 29) {
      markerzeichnen(leinwand, p1.x, p1.y, k, Objektattribut1, Objektattribut2);
      return;
    }
  }

  if (linienart == 1) {
    strecke(leinwand, p1, p2);
    return;
  }
  if (linienart >= 50 && linienart <= 69) {
    platform::PenStyle stil;
    if (hilfslinienstil(linienart, stil) && leinwand.pen().style != stil) leinwand.setPenStyle(stil);
    if (leinwand.brush().style != platform::BrushStyle::Clear) leinwand.setBrushStyle(platform::BrushStyle::Clear);
    if (leinwand.pen().mode != platform::PenMode::Copy) leinwand.setPenMode(platform::PenMode::Copy);
    strecke(leinwand, p1, p2);
    leinwand.setBrushStyle(platform::BrushStyle::Solid);
    if (leinwand.pen().style != platform::PenStyle::Solid) leinwand.setPenStyle(platform::PenStyle::Solid);
    return;
  }
  if (linienart == 10 || linienart == 41 || linienart == 42) {
    freihandliniezeichnen(leinwand, stift, x1, y1, x2, y2, linienart, farbe);
    return;
  }
  if (linienart == 11) {
    musterpunktliniezeichnen(leinwand, k, x1, y1, x2, y2);
    return;
  }
  const bool symbol = (linienart >= 12 && linienart <= 31) || (linienart >= 91 && linienart <= 124);
  const bool strichmuster = (linienart >= 2 && linienart <= 9) || (linienart >= 70 && linienart <= 90);
  if (!symbol && !strichmuster) return;

  // Direction from the first point to the second and the length in pixels.
  const float phi = bildschirmwinkel(x1, y1, x2, y2) + 90.0f;
  const double ux = core::sinusgrad(phi), uy = core::cosinusgrad(phi);
  const double dx = (p1.x - double(p2.x)) / 100.0, dy = (p1.y - double(p2.y)) / 100.0;
  const int32_t l = pixelrunden(std::sqrt(dx * dx + dy * dy) * 100.0);

  if (symbol)
    symbollinienzeichnen(leinwand, stift, p1, l, ux, uy, phi, linienart, k, farbe);
  else
    strichmusterzeichnen(leinwand, stift, p1, p2, l, ux, uy, linienart, stiftfarbe);
}

// ---------------------------------------------------------------- symbol elements

void symbolschabloneberechnen(Symbolschablone& s, int16_t typ, double winkel, float q) {
  s.q = q;
  s.p.fill(Point{});
  const float theta = static_cast<float>(winkel);
  for (int32_t j = 1; j <= 8; ++j) {
    const float a = theta + float(j - 1) * 45.0f;
    const double abstand = (j % 2 == 1) ? double(q) : q * Wurzelzwei;
    s.p[size_t(j)] = Point{pixelrunden(core::sinusgrad(a) * abstand), pixelrunden(core::cosinusgrad(a) * abstand)};
  }
  const double ux = core::sinusgrad(theta), uy = core::cosinusgrad(theta);
  const double vx = core::sinusgrad(theta + 90.0f), vy = core::cosinusgrad(theta + 90.0f);
  const double hx = ux * q / 2, hy = uy * q / 2;
  s.p[9] = Point{pixelrunden(hx), pixelrunden(hy)};
  s.p[10] = Point{pixelrunden(-hx), pixelrunden(-hy)};
  const Point p3 = s.p[3], p7 = s.p[7];
  s.p[11] = Point{pixelrunden(p3.x + hx), pixelrunden(p3.y + hy)};
  s.p[12] = Point{pixelrunden(p3.x - hx), pixelrunden(p3.y - hy)};
  s.p[14] = Point{pixelrunden(p7.x + hx), pixelrunden(p7.y + hy)};
  s.p[13] = Point{pixelrunden(p7.x - hx), pixelrunden(p7.y - hy)};
  s.p[15] = Point{pixelrunden(vx * q / 2), pixelrunden(vy * q / 2)};
  s.p[16] = Point{pixelrunden(-(vx * q / 2)), pixelrunden(-(vy * q / 2))};  // mirrored; rounding is symmetric
  if (typ == 120 || typ == 121) {
    const Point p15 = s.p[15], p16 = s.p[16];
    s.p[17] = Point{pixelrunden(p16.x + hx), pixelrunden(p16.y + hy)};
    s.p[18] = Point{pixelrunden(p16.x - ux * q), pixelrunden(p16.y - uy * q)};
    s.p[19] = Point{pixelrunden(p15.x - ux * q / 5 + vx * q), pixelrunden(p15.y - uy * q / 5 + vy * q)};
    const Point p19 = s.p[19];
    for (int32_t i = 0; i <= 17; ++i) {
      const float a = theta + float(20 * i);
      s.p[size_t(20 + i)] =
          Point{pixelrunden(core::sinusgrad(a) * 0.5 * q + p19.x), pixelrunden(core::cosinusgrad(a) * 0.6 * q + p19.y)};
    }
  }
}

uint16_t symbolflags(int16_t typ, int32_t e) {
  if (e < 1 || e > 12) return 0;
  if (typ >= 12 && typ <= 31) return Linienstilflags[size_t(typ)][size_t(e)];
  if (typ >= 91 && typ <= 124) return Linienmustercodes[size_t(typ)][size_t(e)];
  return 0;
}

Point symbolzentrum(const Symbolschablone& s, int16_t typ, int16_t stift, Point c) {
  if (stift == 99) return c;
  if (typ == 100 || typ == 102 || typ == 122 || typ == 124) return addiert(c, s.p[7]);
  if (typ == 120 || typ == 121 || typ == 123) return addiert(c, s.p[3]);
  return c;
}

bool symbolfestehalbgroesse(int16_t typ, float& q) {
  if (typ < 12 || typ > 31) return false;
  const size_t muster = size_t(typ - 11);
  if (Festeabschnittslaenge[muster] != 1) return false;
  const double z = Ausgabezoom != 0.0 ? Ausgabezoom : Zoomfaktor;
  q = static_cast<float>(Abschnittslaenge[muster] * 0.5 / z);
  return true;
}

void symbolelementzeichnen(platform::Canvas& leinwand, const Symbolschablone& s, Point c, uint16_t f, uint16_t n,
                           uint16_t b, int32_t farbe) {
  auto pt = [&](int32_t i) { return addiert(c, s.p[size_t(i)]); };
  auto linie = [&](int32_t a, int32_t z) { strecke(leinwand, pt(a), pt(z)); };
  auto zug = [&](std::initializer_list<int32_t> indizes) {
    Point p[20];
    int32_t m = 0;
    for (int32_t i : indizes) p[m++] = pt(i);
    leinwand.polyline(p, m);
  };
  auto zugbereich = [&](int32_t von, int32_t bis) {
    Point p[20];
    int32_t m = 0;
    for (int32_t i = von; i <= bis; ++i) p[m++] = pt(i);
    leinwand.polyline(p, m);
  };
  auto pinsel = [&]() {
    platform::Brush soll = leinwand.brush();
    soll.pattern.reset();
    if (f & 0x0001) {
      soll.style = platform::BrushStyle::Solid;
      soll.color = Color(uint32_t(farbe));
    } else {
      soll.style = platform::BrushStyle::Clear;
    }
    if (!(soll == leinwand.brush())) leinwand.setBrush(soll);
  };
  auto vieleck = [&](int32_t a, int32_t b2, int32_t c2, int32_t d) {
    const Point p[4] = {pt(a), pt(b2), pt(c2), pt(d)};
    pinsel();
    leinwand.polygon(p, 4);
  };

  if (f == 0x0001) {
    strecke(leinwand, c, Point{c.x + 1, c.y});
    return;
  }
  if (f & 0x0002) {
    if (f & 0x0001)
      linie(9, 10);
    else if (b & 0x4000)
      linie(10, 1);
    else if (n & 0x4000)
      linie(5, 9);
    else
      linie(5, 1);
  }
  if (f & 0x0004) linie(3, 7);
  if (f & 0x0008) linie(2, 6);
  if (f & 0x0010) linie(4, 8);
  if (f & 0x0020) vieleck(4, 2, 8, 6);
  if (f & 0x0040) vieleck(3, 1, 7, 5);
  if (f & 0x0080) {
    pinsel();
    leinwand.ellipse(pixelrunden(c.x - double(s.q)), pixelrunden(c.y - double(s.q)), pixelrunden(c.x + double(s.q)),
                     pixelrunden(c.y + double(s.q)));
  }

  if (!(f & 0x4000)) {
    if (f & 0x0100) linie(4, 2);
    if (f & 0x0200) linie(6, 8);
    if (f & 0x0400) linie(3, 0);
    if (f & 0x0800) {
      if (f & 0x0001)
        linie(12, 13);
      else
        linie(11, 14);
    }
    if (f & 0x1000) zug({15, 9, 16});
    if (f & 0x2000) linie(13, 11);
    return;
  }

  const bool b1000 = f & 0x1000, b2000 = f & 0x2000;
  if (!b1000 && !b2000) {  // group A
    if (f & 0x0100) {
      zug({11, 12, 13, 14});
      linie(10, 9);
    }
    if (f & 0x0200) {
      linie(3, 7);
      linie(12, 11);
    }
    if (f & 0x0400) zug({11, 12, 13, 14, 9, 0});
    if (f & 0x0800) {
      linie(6, 8);
      linie(7, 5);
      linie(7, 12);
      linie(7, 9);
    }
  } else if (b1000 && !b2000) {  // group B
    if (f & 0x0100) {
      linie(6, 8);
      linie(13, 5);
      linie(7, 11);
    }
    if (f & 0x0200) {
      linie(6, 8);
      linie(13, 5);
      linie(14, 2);
      zugbereich(20, 31);
    }
    if (f & 0x0400) {
      linie(6, 8);
      linie(13, 4);
      linie(14, 0);
      zugbereich(22, 29);
    }
    if (f & 0x0800) {
      linie(6, 8);
      linie(7, 18);
      zug({7, 10, 7, 17});
    }
  } else if (!b1000 && b2000) {  // group C
    if (f & 0x0100) {
      linie(6, 8);
      linie(13, 18);
      linie(7, 9);
    }
    if (f & 0x0200) {
      linie(6, 8);
      linie(13, 1);
    }
    if (f & 0x0400) {
      linie(6, 8);
      linie(7, 10);
      linie(14, 16);
    }
  }
}

}  // namespace kv::render
