#include "render/linienenden.h"

#include <algorithm>

#include "core/global.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "core/trigonometrie.h"
#include "render/stiftsetzen.h"

namespace kv::render {

using platform::Color;
using platform::Point;
using namespace kv::global;

namespace {

// Nine short strokes of the ground under a support, below a horizontal base
// (senkrecht false) or to the right of a vertical one.
void bodenschraffur(platform::Canvas& leinwand, int32_t x, int32_t y, int32_t grossq, int32_t basis,
                    bool senkrecht) {
  const int32_t h = pixelrunden(grossq / 3.0);
  const double schritt = 2.0 * grossq / 8.0;
  for (int32_t i = 0; i <= 8; ++i) {
    if (!senkrecht) {
      const int32_t t = pixelrunden(x - grossq + i * schritt);
      strecke(leinwand, Point{t, basis}, Point{t - h, basis + h});
    } else {
      const int32_t t = pixelrunden(y + grossq - i * schritt);
      strecke(leinwand, Point{basis, t}, Point{basis + h, t + h});
    }
  }
}

}  // namespace

void markerzeichnen(platform::Canvas& leinwand, int32_t x, int32_t y, int32_t k, uint8_t groesse, uint8_t form) {
  int32_t q = std::max(pixelrunden(2.0 * k), 2);
  switch (groesse) {
    case 22: q = pixelrunden(1.5 * q); break;
    case 23: q = pixelrunden(2.0 * q); break;
    case 24: q = pixelrunden(3.0 * q); break;
    case 25: q = pixelrunden(4.0 * q); break;
    default: break;
  }
  const bool doppelt = k == 1;  // thin strokes twice, so that both end pixels are set
  auto kreuzstrich = [&](Point a, Point b) {
    strecke(leinwand, a, b);
    if (doppelt) strecke(leinwand, b, a);
  };
  auto diagonalkreuz = [&](int32_t h) {
    kreuzstrich(Point{x - h, y - h}, Point{x + h, y + h});
    kreuzstrich(Point{x + h, y - h}, Point{x - h, y + h});
  };
  auto aufrechteskreuz = [&](int32_t h) {
    kreuzstrich(Point{x - h, y}, Point{x + h, y});
    kreuzstrich(Point{x, y - h}, Point{x, y + h});
  };
  auto quadrat = [&]() {
    const Point p[5] = {{x - q, y - q}, {x + q, y - q}, {x + q, y + q}, {x - q, y + q}, {x - q, y - q}};
    leinwand.polyline(p, 5);
  };
  auto kreis = [&]() { leinwand.ellipse(x - q, y - q, x + q + 1, y + q + 1); };
  auto kleinerkreis = [&]() {
    const double r = q / 4.0;
    leinwand.ellipse(pixelrunden(x - r), pixelrunden(y - r), pixelrunden(x + r + 1), pixelrunden(y + r + 1));
  };
  const int32_t gq = pixelrunden(2.0 * q);  // supports
  const int32_t gq4 = pixelrunden(gq / 4.0);

  switch (form) {
    case 21:
      if (leinwand.pen().width < 2) leinwand.setPenWidth(2);
      strecke(leinwand, Point{x, y}, Point{x, y});
      break;
    case 22: quadrat(); break;
    case 23: kreis(); break;
    case 24: diagonalkreuz(q); break;
    case 25: aufrechteskreuz(q); break;
    case 26:
      quadrat();
      diagonalkreuz(pixelrunden(1.5 * q));
      break;
    case 27:
      quadrat();
      aufrechteskreuz(pixelrunden(2.0 * q));
      break;
    case 28:
      kreis();
      diagonalkreuz(pixelrunden(1.5 * q));
      break;
    case 29:
      kreis();
      aufrechteskreuz(pixelrunden(2.0 * q));
      break;
    case 30:
    case 31:
      kleinerkreis();
      strecke(leinwand, Point{x, y}, Point{x - gq, y + gq});
      strecke(leinwand, Point{x, y}, Point{x + gq, y + gq});
      strecke(leinwand, Point{x - gq, y + gq}, Point{x + gq, y + gq});
      if (form == 30) {
        bodenschraffur(leinwand, x, y, gq, y + gq, false);
      } else {
        strecke(leinwand, Point{x - gq, y + gq + gq4}, Point{x + gq, y + gq + gq4});
        bodenschraffur(leinwand, x, y, gq, y + gq + gq4, false);
      }
      break;
    case 32:
      kleinerkreis();
      strecke(leinwand, Point{x, y}, Point{x + gq, y - gq});
      strecke(leinwand, Point{x, y}, Point{x + gq, y + gq});
      strecke(leinwand, Point{x + gq, y - gq}, Point{x + gq, y + gq});
      strecke(leinwand, Point{x + gq + gq4, y - gq}, Point{x + gq + gq4, y + gq});
      bodenschraffur(leinwand, x, y, gq, x + gq + gq4, true);
      break;
    case 33:
      kleinerkreis();
      strecke(leinwand, Point{x - gq, y}, Point{x + gq, y});
      bodenschraffur(leinwand, x, y, gq, y, false);
      break;
    case 34:
      kleinerkreis();
      strecke(leinwand, Point{x - gq, y}, Point{x + gq, y});
      strecke(leinwand, Point{x - gq, y + gq4}, Point{x + gq, y + gq4});
      bodenschraffur(leinwand, x, y, gq, y + gq4, false);
      break;
    case 35:
      kleinerkreis();
      strecke(leinwand, Point{x, y - gq}, Point{x, y + gq});
      strecke(leinwand, Point{x + gq4, y - gq}, Point{x + gq4, y + gq});
      bodenschraffur(leinwand, x, y, gq, x + gq4, true);
      break;
    default: break;
  }
}

namespace {

// Size class of a line-end byte: the largest of 128, 96, 64, 32 not above it.
int32_t groessenklasse(int32_t wert, double& faktor) {
  if (wert >= 128) {
    faktor = 2.0;
    return 128;
  }
  if (wert >= 96) {
    faktor = 1.5;
    return 96;
  }
  if (wert >= 64) {
    faktor = 0.75;
    return 64;
  }
  if (wert >= 32) {
    faktor = 0.5;
    return 32;
  }
  faktor = 1.0;
  return 0;
}

// One decoration of type 1..19 at the end point (x, y); `winkel` points along
// the line away from the end (degrees as stencil angle: direction + 90).
void endezeichnen(platform::Canvas& leinwand, int32_t typ, int32_t x, int32_t y, float winkel, float s) {
  const double ux = core::sinusgrad(winkel), uy = core::cosinusgrad(winkel);
  const double nx = core::sinusgrad(winkel + 90.0f), ny = core::cosinusgrad(winkel + 90.0f);
  // Point `laengs` sizes along the line and `quer` sizes to its side.
  auto pt = [&](double laengs, double quer) {
    return Point{pixelrunden(x + laengs * s * ux + quer * s * nx), pixelrunden(y + laengs * s * uy + quer * s * ny)};
  };
  const Point p{x, y};
  auto zug = [&](std::initializer_list<Point> punkte) {
    Point z[4];
    int32_t m = 0;
    for (const Point& q : punkte) z[m++] = q;
    leinwand.polyline(z, m);
  };
  auto gefuellt = [&](std::initializer_list<Point> punkte) {
    Point z[4];
    int32_t m = 0;
    for (const Point& q : punkte) z[m++] = q;
    if (leinwand.brush().style != platform::BrushStyle::Solid) leinwand.setBrushStyle(platform::BrushStyle::Solid);
    leinwand.polygon(z, m);
  };
  switch (typ) {
    case 1: zug({pt(1, 1), p, pt(1, -1)}); break;
    case 2: gefuellt({pt(1, 1), p, pt(1, -1)}); break;
    case 3: zug({pt(2, 1), p, pt(2, -1)}); break;
    case 4: gefuellt({pt(2, 1), p, pt(2, -1)}); break;
    case 5: gefuellt({pt(2, 1), p, pt(2, -1), pt(1, 0)}); break;
    case 6: zug({pt(-1, 1), p, pt(-1, -1)}); break;
    case 7: gefuellt({pt(-1, 1), p, pt(-1, -1)}); break;
    case 8: zug({pt(-2, 1), p, pt(-2, -1)}); break;
    case 9: gefuellt({pt(-2, 1), p, pt(-2, -1)}); break;
    case 10: gefuellt({pt(-2, 1), p, pt(-2, -1), pt(-1, 0)}); break;
    case 11: zug({pt(0, 1), pt(0, -1)}); break;
    case 12: zug({pt(-1, -1), pt(1, 1)}); break;
    case 13:
      zug({pt(-1, 1), pt(1, -1)});
      zug({pt(1, 1), pt(-1, -1)});
      break;
    case 14: gefuellt({pt(1, 1), pt(-1, 1), pt(-1, -1), pt(1, -1)}); break;
    case 15: gefuellt({pt(0, 1), pt(-1, 0), pt(0, -1), pt(1, 0)}); break;
    case 16:
      if (leinwand.brush().style != platform::BrushStyle::Solid) leinwand.setBrushStyle(platform::BrushStyle::Solid);
      leinwand.ellipse(pixelrunden(x - double(s)), pixelrunden(y - double(s)), pixelrunden(x + double(s)),
                       pixelrunden(y + double(s)));
      break;
    case 17: zug({pt(4, 1), p, pt(4, -1)}); break;
    case 18: zug({pt(4, 1), p, pt(4, -1), pt(4, 1)}); break;
    case 19: gefuellt({pt(4, 1), p, pt(4, -1)}); break;
    default: break;
  }
}

}  // namespace

void linienendenzeichnen(platform::Canvas& leinwand, int8_t stift, double x1, double y1, double x2, double y2,
                         uint8_t anfangsbyte, uint8_t endbyte, int32_t farbe) {
  double faktor = 1.0;
  int32_t anfang = anfangsbyte, ende = endbyte;
  if (anfang != 0) {
    const int32_t klasse = groessenklasse(anfang, faktor);
    anfang -= klasse;
    ende -= klasse;
  } else {
    ende -= groessenklasse(ende, faktor);
  }
  const bool anfanggueltig = anfang >= 1 && anfang <= 19;
  const bool endegueltig = ende >= 1 && ende <= 19;

  const int32_t pixelbreite = Stiftpixelbreite[uint8_t(stift)];
  const float s = static_cast<float>(std::max(2.0f * pixelbreite, 2.0f) * faktor);
  const int32_t breite = Stiftanzeige == 0 ? 1 : std::max(pixelbreite, 1);

  const Color c = Color(uint32_t(farbe));
  if (leinwand.pen().color != c) leinwand.setPenColor(c);
  if (leinwand.pen().width != breite) leinwand.setPenWidth(breite);
  platform::Brush pinsel;
  pinsel.color = c;
  pinsel.style = platform::BrushStyle::Clear;
  if (!(leinwand.brush() == pinsel)) leinwand.setBrush(pinsel);

  const int32_t xa = pixelrunden(x1), ya = pixelrunden(y1), xe = pixelrunden(x2), ye = pixelrunden(y2);
  const float theta = bildschirmwinkel(x1, y1, x2, y2);
  if (anfanggueltig) endezeichnen(leinwand, anfang, xa, ya, theta + 90.0f, s);
  if (endegueltig) endezeichnen(leinwand, ende, xe, ye, theta - 90.0f, s);
}

}  // namespace kv::render
