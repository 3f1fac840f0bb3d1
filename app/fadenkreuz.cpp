/*
 * Draws the cursor cross and the coordinate-entry marker as XOR strokes at clamped pixel
 * positions. Since a second drawing takes the first one off, position, angle, cross size, colour
 * modes and, with tool code 39, the macro state must stay the same between the two. The cross
 * comes first in its own colour, then the pen changes to the drawing colour for the macro figure.
 * Both drawing functions can set the shared anchor to -1, which marks it as forgotten.
 */
#include "app/fadenkreuz.h"

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/trigonometrie.h"
#include "core/sichttransformation.h"

namespace kv::app {

using namespace kv::global;
using platform::BrushStyle;
using platform::Canvas;
using platform::PenMode;
using platform::PenStyle;

namespace {

// Far inside the 32-bit range, so that offsets added later cannot overflow.
constexpr double Fadenkreuzgrenze = 1.0e9;

// Rounded to the nearest pixel, halves to even.
int32_t fadenkreuzpixel(double wert) {
  // Catches NaN, which clamp lets through and whose conversion to int32_t is undefined. Other
  // values round as 2.5 to 2 and 3.5 to 4.
  if (!(wert == wert)) return 0;
  return static_cast<int32_t>(std::nearbyint(std::clamp(wert, -Fadenkreuzgrenze, Fadenkreuzgrenze)));
}

// The pixel of a world coordinate.
int32_t weltpixelx(double x) { return fadenkreuzpixel(core::pixelx(x)); }
int32_t weltpixely(double y) { return fadenkreuzpixel(core::pixely(y)); }

// The pixel of the coordinate-entry point (held as world coordinate / zoom).
int32_t eingabepixelx() { return fadenkreuzpixel(Eingabepunktx - core::ursprungpixelx()); }
int32_t eingabepixely() { return fadenkreuzpixel(Eingabepunkty - core::ursprungpixely()); }

void xorstift(Canvas& c, platform::Color farbe) {
  platform::Pen p = c.pen();
  p.color = farbe;
  p.style = PenStyle::Solid;
  p.width = 1;
  p.mode = PenMode::Xor;
  c.setPen(p);
}

void fadenkreuzlinie(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  c.moveTo(x1, y1);
  c.lineTo(x2, y2);
}

// A stroke through (px, py) in direction `winkel` (degrees, counter-clockwise
// on the screen), `laenge` pixels to either side.
void strich(Canvas& c, int32_t px, int32_t py, float winkel, double laenge) {
  // Pixel y grows downwards, hence the minus: at 90 degrees the stroke ends laenge pixels above
  // py.
  const double dx = core::cosinusgrad(winkel) * laenge, dy = -core::sinusgrad(winkel) * laenge;
  fadenkreuzlinie(c, fadenkreuzpixel(px - dx), fadenkreuzpixel(py - dy), fadenkreuzpixel(px + dx), fadenkreuzpixel(py + dy));
}

// The closed rectangle with the corners (x1, y1) and (x2, y2).
void rechteck(Canvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const platform::Point p[5] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}};
  c.polyline(p, 5);
}

// The marked frame follows the cross with its handle Einfuegebezug.
void makrorahmen(int32_t px, int32_t py) {
  const int32_t l = weltpixelx(Rahmenlinks), r = weltpixelx(Rahmenrechts);
  const int32_t t = weltpixely(Rahmenunten), b = weltpixely(Rahmenoben);
  double hx, hy;
  switch (Einfuegebezug) {
    // The sum is formed in double so that a half pixel survives: edges at 10 and 15 give 12.5, and
    // a cursor at 20 then shifts the preview by 7.5.
    case 0: hx = (double(l) + r) / 2; hy = (double(t) + b) / 2; break;
    case 1: hx = l; hy = t; break;
    case 2: hx = r; hy = t; break;
    case 3: hx = l; hy = b; break;
    case 4: hx = r; hy = b; break;
    case 5: hx = weltpixelx(Einfuegepunktx); hy = weltpixely(Einfuegepunkty); break;
    default: return;
  }
  if (verschiebevorschau) verschiebevorschau(px - hx, py - hy);
}

void makrofigur(Canvas& c, int32_t px, int32_t py) {
  // The modes are asked in this order and the first one at 1 wins; with none set nothing is drawn.
  if (Makrolinienmodus == 1) {
    fadenkreuzlinie(c, px, py, eingabepixelx(), eingabepixely());
  } else if (Makroboxmodus == 1) {
    rechteck(c, px, py, eingabepixelx(), eingabepixely());
  } else if (Makrorechteckmodus == 1) {
    const auto versatz = [](double v) { return std::clamp(core::pixellaenge(v), -Fadenkreuzgrenze, Fadenkreuzgrenze); };
    // Elements 0 and 1 are x offsets from the cursor, 2 and 3 y offsets: lengths of -20 and 30
    // pixels at px 100 span 80 to 130.
    rechteck(c, fadenkreuzpixel(px + versatz(Makrorechteck[0])), fadenkreuzpixel(py + versatz(Makrorechteck[2])),
             fadenkreuzpixel(px + versatz(Makrorechteck[1])), fadenkreuzpixel(py + versatz(Makrorechteck[3])));
  } else if (Makrorahmenmodus == 1) {
    makrorahmen(px, py);
  }
}

}  // namespace

void fadenkreuzzeichnen(Zeichenbereich& bereich, double x, double y) {
  Canvas* c = bereich.Zeichenflaeche;
  if (Bewegungssperre != 0) {
    Ankerx = -1;
    Ankery = -1;
    if (c) {
      c->setPenMode(PenMode::Xor);
      c->setPenWidth(1);
      c->setBrushStyle(BrushStyle::Clear);
    }
    return;
  }
  if (!c) return;
  const int32_t px = fadenkreuzpixel(x), py = fadenkreuzpixel(y);
  xorstift(*c, xorfarbe(Fadenkreuzfarbmodus));
  const float winkel = Koordinatenwinkel;
  if (Fadenkreuzan == 1) {
    if (winkel == 0) {
      fadenkreuzlinie(*c, 0, py, c->width(), py);
      fadenkreuzlinie(*c, px, 0, px, c->height());
    } else {
      // A turned stroke has to reach the edges from any cursor position. At width 800 it runs 1600
      // pixels to either side, more than the diagonal for heights up to about 1.7 times the width.
      const double laenge = 2.0 * c->width();
      strich(*c, px, py, winkel + 90, laenge);
      strich(*c, px, py, winkel, laenge);
    }
  } else if (winkel == 0) {
    // The end pixel is left out, as with the 9 x 9 marker, so -5 and +6 give five pixels on each
    // side of the centre.
    fadenkreuzlinie(*c, px - 5, py, px + 6, py);
    fadenkreuzlinie(*c, px, py - 5, px, py + 6);
  } else {
    strich(*c, px, py, winkel + 90, 6);
    strich(*c, px, py, winkel, 6);
  }
  xorstift(*c, xorfarbe(Zeichenfarbmodus));
  c->setBrushStyle(BrushStyle::Clear);
  if (Funktionscode == 39) makrofigur(*c, px, py);
}

void klickpunktzeichnen(Zeichenbereich& bereich) {
  if (Klickpunktanzeige != 1) return;
  Canvas* ziel = bereich.schnellerrefresh == 1 ? bereich.Zeichenpuffer : bereich.Zeichenflaeche;
  if (!ziel) return;
  xorstift(*ziel, xorfarbe(Klickpunktfarbmodus));
  const int32_t cx = eingabepixelx(), cy = eingabepixely();
  fadenkreuzlinie(*ziel, cx - 4, cy - 4, cx + 5, cy + 5);
  fadenkreuzlinie(*ziel, cx + 5, cy - 4, cx - 4, cy + 5);
  ziel->setPenColor(xorfarbe(Zeichenfarbmodus));
  if (bereich.schnellerrefresh == 1) {
    try {
      if (Canvas* flaeche = bereich.Zeichenflaeche)
        flaeche->bitBlt(0, 0, ziel->width(), ziel->height(), *ziel, 0, 0, platform::SRCCOPY);
    } catch (...) {
      // the screen shows the marker with the next copy
    }
    // The copy replaces the whole screen picture, including XOR figures drawn straight onto it, so
    // the anchor no longer matches what is visible. It is dropped even when the copy fails.
    Ankerx = -1;
    Ankery = -1;
  }
}

}  // namespace kv::app
