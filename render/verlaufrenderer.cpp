/*
 * Paints colour gradients as a stack of flat-coloured shapes and can blend one into a canvas with
 * a weight. Each painter checks the point count, settles on at least two bands, derives the
 * movement of the points per band and lets a Farbschritte object step the colour alongside;
 * band(), or kurvezeichnen for the spline, then draws one outline. The geometry comes from the
 * global buffer Punktx/Punkty, counted from 1, which several painters move or overwrite, so values
 * needed from it must be read before painting. The blending function runs the same painters on a
 * white work bitmap and transfers the pixels that are no longer white.
 */
#include "render/verlaufrenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "render/zielclip.h"

namespace kv::render {

using core::Punktx;
using core::Punkty;
using platform::Canvas;
using platform::Color;
using platform::Point;

namespace {

int32_t verlaufrunden(double v) {
  if (!(v > -1e9)) return -1000000000;
  if (!(v < 1e9)) return 1000000000;
  return static_cast<int32_t>(std::nearbyint(v));
}

// Whole pixels, because the painters derive or limit their band count with it; bands thinner than
// a pixel would add nothing visible.
int32_t abstand(double x1, double y1, double x2, double y2) { return verlaufrunden(std::hypot(x2 - x1, y2 - y1)); }

// Doubles, since channel differences can be negative and the steps are fractions of a unit.
struct Kanaele {
  double r, g, b;
};

Kanaele kanaele(int32_t farbe) {
  const Color c = platform::colorToRGB(static_cast<Color>(farbe));
  return {double(platform::redOf(c)), double(platform::greenOf(c)), double(platform::blueOf(c))};
}

// After hlsgrenzen a hue can lie beyond 360, so such a pair is good for differences but not for
// conversion back to RGB.
struct Hls {
  double h, l, s;
};

Hls hls(int32_t farbe) {
  const Color c = platform::colorToRGB(static_cast<Color>(farbe));
  uint16_t h;
  uint8_t l, s;
  rgbzuhls(platform::redOf(c), platform::greenOf(c), platform::blueOf(c), h, l, s);
  return {double(h), double(l), double(s)};
}

// Start and end in HLS, the hue of one of them moved by 360 for the way
// round the circle the other way.
void hlsgrenzen(int32_t farbe1, int32_t farbe2, Hls& a, Hls& b) {
  a = hls(farbe1);
  b = hls(farbe2);
  // Lifting the smaller hue by 360 reverses the direction: from 60 to 300 the plain difference is
  // +240; with the start lifted to 420 it is -120, which runs down through 0. Equal hues lift the
  // start as well and give a full turn.
  if (global::Verlaufsflag2 == 1) {
    if (b.h < a.h)
      b.h += 360;
    else
      a.h += 360;
  }
}

// Bands from the colours: the largest channel difference, at least 2 (in
// HLS mode the HLS differences when `hlsdifferenzen`).
int32_t farbbandanzahl(int32_t farbe1, int32_t farbe2, bool hlsdifferenzen) {
  // One band per unit of the channel that changes most: (0, 0, 0) to (200, 50, 0) gives 200. The
  // callers then limit the count to the pixels available.
  double d;
  if (global::Verlaufsflag1 == 1 && hlsdifferenzen) {
    Hls a, b;
    hlsgrenzen(farbe1, farbe2, a, b);
    d = std::max({std::fabs(b.h - a.h), std::fabs(b.l - a.l), std::fabs(b.s - a.s)});
  } else {
    const Kanaele a = kanaele(farbe1), b = kanaele(farbe2);
    d = std::max({std::fabs(b.r - a.r), std::fabs(b.g - a.g), std::fabs(b.b - a.b)});
  }
  return std::max(2, verlaufrunden(d));
}

// The colour of each band: from the start colour, one step of (end - start) / s per band.
class Farbschritte {
 public:
  // Needs s above 0; the callers pass at least 2. The hue starts from hls(farbe1) and not from the
  // lifted a.h, so it begins inside the circle while dh_ keeps the chosen direction. Band number s
  // has made s - 1 steps and is one step short of the end colour; verlaufzweipolygone paints one
  // band more to reach it.
  Farbschritte(int32_t farbe1, int32_t farbe2, int32_t s) : hls_(global::Verlaufsflag1 == 1) {
    if (hls_) {
      Hls a, b;
      hlsgrenzen(farbe1, farbe2, a, b);
      dh_ = (b.h - a.h) / s;
      dl_ = (b.l - a.l) / s;
      ds_ = (b.s - a.s) / s;
      const Hls anfang = hls(farbe1);
      h_ = anfang.h;
      l_ = anfang.l;
      s_ = anfang.s;
    } else {
      const Kanaele a = kanaele(farbe1), b = kanaele(farbe2);
      r_ = a.r;
      g_ = a.g;
      b_ = a.b;
      dr_ = (b.r - a.r) / s;
      dg_ = (b.g - a.g) / s;
      db_ = (b.b - a.b) / s;
    }
  }

  // Rounds the output only; the members keep their fractions, so small steps are not lost: from 0
  // with a step of 0.3 the channel shows 0, 0, 1.
  int32_t farbe() const {
    if (hls_) {
      uint8_t r, g, b;
      hlszurgb(kanal(h_, 360), kanal(l_, 255), kanal(s_, 255), r, g, b);
      return static_cast<int32_t>(platform::rgb(r, g, b));
    }
    return static_cast<int32_t>(platform::rgb(kanal(r_, 255), kanal(g_, 255), kanal(b_, 255)));
  }

  // To be called once after each band, because farbe() does not advance by itself.
  void weiter() {
    if (hls_) {
      h_ += dh_;
      // A hue that leaves the circle continues at its other end, which keeps it in the range
      // kanal() lets through: 10 with a step of -25 goes on at 360.
      if (h_ < 0) h_ = 360;
      if (h_ > 360) h_ = 0;
      l_ += dl_;
      s_ += ds_;
    } else {
      r_ += dr_;
      g_ += dg_;
      b_ += db_;
    }
  }

 private:
  // Adding up fractional steps can overshoot slightly; the clamp catches this before the cast,
  // where a negative value would wrap round to a large one.
  static uint16_t kanal(double v, int32_t hoechstens) {
    return static_cast<uint16_t>(std::clamp(verlaufrunden(v), 0, hoechstens));
  }
  bool hls_;
  double r_ = 0, g_ = 0, b_ = 0, dr_ = 0, dg_ = 0, db_ = 0;
  double h_ = 0, l_ = 0, s_ = 0, dh_ = 0, dl_ = 0, ds_ = 0;
};

// The pen style is left as it is, which lets verlauftransparentzeichnen run the painters with a
// clear pen.
void vorbereiten(Canvas& leinwand, platform::BrushStyle pinsel) {
  leinwand.setBrushStyle(pinsel);
  if (leinwand.pen().width != 0) leinwand.setPenWidth(0);
}

// Pen and brush share the colour, so an outline, if the pen draws one, does not stand out as a
// border.
void band(Canvas& leinwand, int32_t farbe, const std::vector<Point>& punkte) {
  global::Objektfarbe = farbe;
  leinwand.setPenColor(static_cast<Color>(farbe));
  leinwand.setBrushColor(static_cast<Color>(farbe));
  leinwand.polygon(punkte.data(), static_cast<int32_t>(punkte.size()));
}

// Points k..k+anzahl-1 of the buffer, rounded.
void punkteholen(std::vector<Point>& punkte, int32_t k, int32_t anzahl) {
  // The buffer counts from 1, the result from 0.
  punkte.resize(static_cast<size_t>(anzahl));
  for (int32_t i = 0; i < anzahl; ++i) punkte[i] = {verlaufrunden(Punktx[k + i]), verlaufrunden(Punkty[k + i])};
}

// Band count from the outline's box (types 3 to 5).
int32_t umrissbandanzahl(int32_t umriss) {
  // The larger side of the box decides, limited to 2 to 255: 90 by 60 px gives 90 bands, 400 by
  // 120 px gives 255. The colours play no part, so with similar colours several neighbouring bands
  // look the same.
  double minx = 1000000, miny = 100000, maxx = 0, maxy = 0;
  for (int32_t k = 1; k <= umriss; ++k) {
    minx = std::min(minx, Punktx[k]);
    miny = std::min(miny, Punkty[k]);
    maxx = std::max(maxx, Punktx[k]);
    maxy = std::max(maxy, Punkty[k]);
  }
  return std::clamp(verlaufrunden(std::max(maxx - minx, maxy - miny)), 2, 255);
}

// The outer points 1..anzahl step towards the points versatz + 1 .. versatz + anzahl.
void ringbaender(Canvas& leinwand, int32_t anzahl, int32_t versatz, int32_t s, int32_t farbe1, int32_t farbe2) {
  // The steps are fixed before the first band because the points move while painting. With 100 px
  // between two partner points and s = 50, a point moves 2 px per band. Each band fills its whole
  // outline and the next one is painted over it, so the order from the outer to the inner ring
  // matters. On return the outer points in the buffer have reached the inner ring.
  std::vector<double> dx(static_cast<size_t>(anzahl) + 1), dy(static_cast<size_t>(anzahl) + 1);
  for (int32_t k = 1; k <= anzahl; ++k) {
    dx[k] = (Punktx[k + versatz] - Punktx[k]) / s;
    dy[k] = (Punkty[k + versatz] - Punkty[k]) / s;
  }
  Farbschritte farbe(farbe1, farbe2, s);
  std::vector<Point> punkte;
  for (int32_t j = 0; j < s; ++j) {
    punkteholen(punkte, 1, anzahl);
    band(leinwand, farbe.farbe(), punkte);
    farbe.weiter();
    for (int32_t k = 1; k <= anzahl; ++k) {
      Punktx[k] += dx[k];
      Punkty[k] += dy[k];
    }
  }
}

// Points of the closed polygon (x, y) with `teile` points per edge, the
// closing edge ending on the first point again.
void neuabtasten(const std::vector<double>& x, const std::vector<double>& y, int32_t teile, int32_t ziel) {
  // x and y must be copies, since the target range can cover the original points in the buffer.
  // Each edge but the last gives `teile` points without its end point, the last gives one more, in
  // total m * teile + 1: a triangle with teile = 4 yields 13.
  const size_t m = x.size();
  int32_t k = ziel;
  for (size_t i = 0; i < m; ++i) {
    const size_t naechster = (i + 1 < m) ? i + 1 : 0;
    const int32_t bis = (i + 1 < m) ? teile - 1 : teile;
    for (int32_t j = 0; j <= bis; ++j) {
      Punktx[k] = x[i] + (x[naechster] - x[i]) * j / teile;
      Punkty[k] = y[i] + (y[naechster] - y[i]) * j / teile;
      ++k;
    }
  }
}

// For these roles the image rows are written directly; other canvases, or one without an image,
// are blended pixel by pixel through the canvas methods.
bool zeilenziel(const Canvas& leinwand) {
  switch (leinwand.role()) {
    case platform::CanvasRole::BackBuffer:
    case platform::CanvasRole::PrintBand:
    case platform::CanvasRole::Overview:
      return leinwand.image() != nullptr;
    default:
      return false;
  }
}

// With t = 128, neu = 200 and alt = 100 this is 38300 / 256, rounded to 150. The two weights add
// up to 255 while the divisor is 256, so the result is at most 254 and fits the byte.
uint8_t mischen(uint8_t neu, uint8_t alt, uint32_t t) {
  return static_cast<uint8_t>(std::nearbyint((t * neu + (255.0 - t) * alt) / 256.0));
}

}  // namespace

void verlauflinear(Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2) {
  if (n > core::Punktpuffergroesse) return;
  if (n < 3) return;
  vorbereiten(leinwand, platform::BrushStyle::Solid);
  const double x1 = Punktx[1], y1 = Punkty[1];
  const int32_t laenge = abstand(x1, y1, Punktx[2], Punkty[2]);
  int32_t s = farbbandanzahl(farbe1, farbe2, true);
  // No more bands than pixels on the axis: a colour difference of 200 over 100 px gives s = 100,
  // and the channel then moves by 2 per band. The lower limit keeps the divisions by s valid when
  // P1 and P2 coincide.
  if (s > laenge) s = laenge;
  if (s < 2) s = 2;
  const double dx = (Punktx[2] - x1) / s, dy = (Punkty[2] - y1) / s;
  const double wx = Punktx[3] - Punktx[2], wy = Punkty[3] - Punkty[2];
  Farbschritte farbe(farbe1, farbe2, s);
  std::vector<Point> punkte(4);
  for (int32_t k = 0; k < s; ++k) {
    // Computed from P1 for each band and not from the previous one, so rounding errors do not add
    // up. The buffer is only read here.
    const double qx = x1 + k * dx, qy = y1 + k * dy;
    punkte[0] = {verlaufrunden(qx), verlaufrunden(qy)};
    punkte[1] = {verlaufrunden(qx + dx), verlaufrunden(qy + dy)};
    punkte[2] = {verlaufrunden(qx + dx + wx), verlaufrunden(qy + dy + wy)};
    punkte[3] = {verlaufrunden(qx + wx), verlaufrunden(qy + wy)};
    band(leinwand, farbe.farbe(), punkte);
    farbe.weiter();
  }
}

void verlaufrechteck(Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2) {
  if (n > core::Punktpuffergroesse) return;
  // Below 8 points the inner quadrilateral is incomplete.
  if (n < 8) return;
  vorbereiten(leinwand, platform::BrushStyle::Solid);
  int32_t laenge = 0;
  // Corner k moves to corner k + 4; the longest of the four paths limits the count, so the corner
  // with the widest gap is not given too few bands because of a short one.
  for (int k = 1; k <= 4; ++k) laenge = std::max(laenge, abstand(Punktx[k], Punkty[k], Punktx[k + 4], Punkty[k + 4]));
  int32_t s = farbbandanzahl(farbe1, farbe2, true);
  if (s > laenge) s = laenge;
  if (s < 2) s = 2;
  // Local copies are moved instead of the buffer, so the caller finds its points unchanged, unlike
  // after verlaufpolygon.
  double x[4], y[4], dx[4], dy[4];
  for (int k = 0; k < 4; ++k) {
    x[k] = Punktx[k + 1];
    y[k] = Punkty[k + 1];
    dx[k] = (Punktx[k + 5] - x[k]) / s;
    dy[k] = (Punkty[k + 5] - y[k]) / s;
  }
  Farbschritte farbe(farbe1, farbe2, s);
  std::vector<Point> punkte(4);
  for (int32_t j = 0; j < s; ++j) {
    for (int k = 0; k < 4; ++k) punkte[k] = {verlaufrunden(x[k]), verlaufrunden(y[k])};
    band(leinwand, farbe.farbe(), punkte);
    farbe.weiter();
    for (int k = 0; k < 4; ++k) {
      x[k] += dx[k];
      y[k] += dy[k];
    }
  }
}

void verlaufpolygon(Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2) {
  if (n > core::Punktpuffergroesse) return;
  if (n < 2) return;
  vorbereiten(leinwand, platform::BrushStyle::Solid);
  const int32_t umriss = n - 1;
  const int32_t s = umrissbandanzahl(umriss);
  // The centre stays in place while the outline points close in on it; after the loop they have
  // collapsed onto it, so a caller that needs the outline again must keep its own copy.
  const double cx = Punktx[n], cy = Punkty[n];
  std::vector<double> dx(static_cast<size_t>(umriss) + 1), dy(static_cast<size_t>(umriss) + 1);
  for (int32_t k = 1; k <= umriss; ++k) {
    dx[k] = (cx - Punktx[k]) / s;
    dy[k] = (cy - Punkty[k]) / s;
  }
  Farbschritte farbe(farbe1, farbe2, s);
  std::vector<Point> punkte;
  for (int32_t j = 0; j < s; ++j) {
    punkteholen(punkte, 1, umriss);
    band(leinwand, farbe.farbe(), punkte);
    farbe.weiter();
    for (int32_t k = 1; k <= umriss; ++k) {
      Punktx[k] += dx[k];
      Punkty[k] += dy[k];
    }
  }
}

void verlaufspline(Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2) {
  if (n > core::Punktpuffergroesse) return;
  if (n < 2) return;
  vorbereiten(leinwand, platform::BrushStyle::Clear);
  global::Objektstift = 1;
  global::Objektlinienstil = -1;
  const int32_t umriss = n - 1;
  const int32_t s = umrissbandanzahl(umriss);
  const double cx = Punktx[n], cy = Punkty[n];
  // The outline is kept here and written into the buffer anew for each band, so whatever
  // kurvezeichnen leaves there does not reach the next band.
  std::vector<double> x(static_cast<size_t>(umriss) + 1), y(static_cast<size_t>(umriss) + 1);
  std::vector<double> dx(x.size()), dy(x.size());
  for (int32_t k = 1; k <= umriss; ++k) {
    x[k] = Punktx[k];
    y[k] = Punkty[k];
    dx[k] = (cx - x[k]) / s;
    dy[k] = (cy - y[k]) / s;
  }
  // The bands are plain fills, whatever texture the last closed shape had.
  const uint16_t textur = Texturnummer;
  Texturnummer = 0;
  Farbschritte farbe(farbe1, farbe2, s);
  try {
    for (int32_t j = 0; j < s; ++j) {
      for (int32_t k = 1; k <= umriss; ++k) {
        Punktx[k] = x[k];
        Punkty[k] = y[k];
      }
      const int32_t c = farbe.farbe();
      global::Objektfarbe = c;
      leinwand.setPenColor(static_cast<Color>(c));
      leinwand.setBrushColor(static_cast<Color>(c));
      global::Treffertestmodus = 0;
      kurvezeichnen(leinwand, umriss, 3, 0, -1, c, std::string(), 0, 0, 0, 0);
      farbe.weiter();
      for (int32_t k = 1; k <= umriss; ++k) {
        x[k] += dx[k];
        y[k] += dy[k];
      }
    }
  } catch (...) {
    // The texture number is shared with the other closed shapes, so it is put back on the failure
    // path too before the exception travels on.
    Texturnummer = textur;
    throw;
  }
  Texturnummer = textur;
}

void verlaufradial(Canvas& leinwand, uint16_t n, int32_t farbe1, int32_t farbe2) {
  if (n > core::Punktpuffergroesse) return;
  vorbereiten(leinwand, platform::BrushStyle::Solid);
  leinwand.setPenColor(static_cast<Color>(global::Objektfarbe));
  leinwand.setBrushColor(platform::clRed);
  if (n == 242) {
    int32_t laenge = 0;
    // Four sample points stand for the whole ring when the gap is measured.
    for (int k : {1, 30, 60, 90}) laenge = std::max(laenge, abstand(Punktx[k], Punkty[k], Punktx[k + 121], Punkty[k + 121]));
    // Counts the RGB differences even in HLS mode, where only the colour steps use hue, lightness
    // and saturation.
    int32_t s = farbbandanzahl(farbe1, farbe2, false);
    if (s > laenge) s = laenge;
    if (s < 2) s = 2;
    ringbaender(leinwand, 121, 121, s, farbe1, farbe2);
    return;
  }
  // Two rings of 36 points; a shorter list has no inner ring.
  if (n < 72) return;
  int32_t s = 0;
  for (int k = 1; k <= 36; ++k) s = std::max(s, abstand(Punktx[k], Punkty[k], Punktx[k + 36], Punkty[k + 36]));
  // Here the gap alone decides: 40 px give 40 bands, 300 px give 255. Points after the 72nd are
  // ignored.
  s = std::clamp(s, 2, 255);
  ringbaender(leinwand, 36, 36, s, farbe1, farbe2);
}

void verlaufzweipolygone(Canvas& leinwand, uint16_t n, uint16_t p, int32_t farbe1, int32_t farbe2) {
  if (n > core::Punktpuffergroesse) return;
  // The last of the n points belongs to neither polygon. The result can be negative when p is too
  // large, which the next check catches.
  const int32_t q = n - p - 1;
  if (p < 1 || q < 1) return;
  // Formed in 64 bits because the product of two 16-bit counts can exceed int32_t. Both resampled
  // outlines must fit into the buffer: a triangle and a quadrilateral need 3 * 4 + 1 = 13 points
  // each, 26 together.
  const int64_t anzahl = int64_t(p) * q + 1;
  if (2 * anzahl > core::Punktpuffergroesse) return;
  const int32_t gross = static_cast<int32_t>(anzahl);
  vorbereiten(leinwand, platform::BrushStyle::Solid);
  leinwand.setPenColor(static_cast<Color>(global::Objektfarbe));
  leinwand.setBrushColor(platform::clRed);

  // Copied out first because neuabtasten overwrites the buffer from point 1 on. Dividing the p
  // edges by q and the q edges by p gives both outlines the same number of points, so point k has
  // its partner at gross + k.
  const std::vector<double> x1(Punktx.begin() + 1, Punktx.begin() + 1 + p);
  const std::vector<double> y1(Punkty.begin() + 1, Punkty.begin() + 1 + p);
  const std::vector<double> x2(Punktx.begin() + 1 + p, Punktx.begin() + 1 + p + q);
  const std::vector<double> y2(Punkty.begin() + 1 + p, Punkty.begin() + 1 + p + q);
  neuabtasten(x1, y1, q, 1);
  neuabtasten(x2, y2, p, gross + 1);

  int32_t s = 0;
  for (int32_t k = 1; k <= gross; ++k)
    s = std::max(s, abstand(Punktx[k], Punkty[k], Punktx[gross + k], Punkty[gross + k]));
  s = std::clamp(s, 2, 512);
  std::vector<double> dx(static_cast<size_t>(gross) + 1), dy(dx.size());
  for (int32_t k = 1; k <= gross; ++k) {
    dx[k] = (Punktx[gross + k] - Punktx[k]) / s;
    dy[k] = (Punkty[gross + k] - Punkty[k]) / s;
  }
  Farbschritte farbe(farbe1, farbe2, s);
  std::vector<Point> punkte;
  // Runs up to and including s: in the last pass the outline lies on the second polygon and
  // carries the end colour.
  for (int32_t j = 0; j <= s; ++j) {
    punkteholen(punkte, 1, gross);
    band(leinwand, farbe.farbe(), punkte);
    farbe.weiter();
    for (int32_t k = 1; k <= gross; ++k) {
      Punktx[k] += dx[k];
      Punkty[k] += dy[k];
    }
  }
}

void verlauftransparentzeichnen(Canvas& leinwand, uint8_t art, uint16_t n, uint16_t p, int32_t farbe1,
                                int32_t farbe2, uint8_t transparenz) {
  // Stays empty when a pass bitmap is available; otherwise it owns the temporary one and frees it
  // on return.
  std::unique_ptr<Arbeitsbitmap> eigene;
  // In a render pass: the pass's bitmap at its full size (the gradient is
  // blended from the whole bitmap).
  Arbeitsbitmap* arbeit = arbeitsbitmapholen(Arbeitsbitmapgrenze.cx, Arbeitsbitmapoben + Arbeitsbitmapgrenze.cy);
  const platform::Rect ziel0 = zielpixel(leinwand);
  if (!arbeit) {
    // Drawn outside a render pass: a work bitmap of the target's size and rows.
    if (leinwand.width() <= 0 || leinwand.height() <= 0) return;
    eigene = std::make_unique<Arbeitsbitmap>(leinwand.width(), leinwand.height());
    eigene->leinwand.setFirstRow(ziel0.top);
    arbeit = eigene.get();
  }
  platform::Image& bild = arbeit->bild;
  Canvas& w = arbeit->leinwand;
  // the work bitmap holds the rows oben .. oben + hoehe - 1 of the target's coordinates
  const int32_t oben = arbeit->leinwand.firstRow();
  const int32_t breite = bild.width(), hoehe = bild.height();
  // White marks what no band has touched; the blend below skips it.
  w.setBrush(platform::Brush{platform::clWhite, platform::BrushStyle::Solid, nullptr});
  w.setPenColor(platform::clWhite);
  w.setPenStyle(platform::PenStyle::Solid);

  // The box must be taken before painting, since several painters move the points. The start
  // values are inverted, so with no points maxx stays negative and nothing is blended.
  int32_t minx = 100000000, miny = 100000000, maxx = -10000000, maxy = -10000000;
  auto dazu = [&](double px, double py) {
    const int32_t x = verlaufrunden(px), y = verlaufrunden(py);
    minx = std::min(minx, x);
    miny = std::min(miny, y);
    maxx = std::max(maxx, x);
    maxy = std::max(maxy, y);
  };
  for (int32_t k = 1; k <= n && k <= core::Punktpuffergroesse; ++k) dazu(Punktx[k], Punkty[k]);
  // a linear gradient fills the parallelogram on its first three points
  if (art == 1 && n >= 3) dazu(Punktx[1] + Punktx[3] - Punktx[2], Punkty[1] + Punkty[3] - Punkty[2]);
  // the gradient's last row is left out of the blend, whichever rows the target holds
  const int32_t bisy = maxy;
  // Clipped to the work bitmap in target coordinates, where its first row is `oben` and not 0.
  minx = std::max(minx, 0);
  miny = std::max(miny, oben);
  maxx = std::min(maxx, breite - 1);
  maxy = std::min(maxy, oben + hoehe - 1);

  // Only the gradient's rows on the back buffer; elsewhere the whole bitmap.
  const bool zeilen = zeilenziel(leinwand);
  const bool puffer = leinwand.role() == platform::CanvasRole::BackBuffer && zeilen;
  // Clearing a strip is enough only because the row branch below reads nothing outside the box.
  // The pixel branch reads the whole bitmap, where remains of an earlier gradient would show up,
  // so `puffer` also requires `zeilen`.
  if (puffer)
    w.fillRect(platform::Rect{0, miny - 10, maxx + 10, maxy + 10});
  else
    w.fillRect(platform::Rect{0, oben, breite, oben + hoehe});

  w.setPenStyle(platform::PenStyle::Clear);
  switch (art) {
    case 1: verlauflinear(w, n, farbe1, farbe2); break;
    case 2: verlaufrechteck(w, n, farbe1, farbe2); break;
    case 3:
    case 5: verlaufpolygon(w, n, farbe1, farbe2); break;
    case 4: verlaufspline(w, n, farbe1, farbe2); break;
    case 6: verlaufradial(w, n, farbe1, farbe2); break;
    case 7: verlaufzweipolygone(w, n, p, farbe1, farbe2); break;
    default: break;
  }
  if (maxx < 1 || bisy <= oben) return;

  const uint32_t t = transparenz;
  if (zeilen) {
    platform::Image& ziel = *leinwand.image();
    // Both limits are exclusive and respect the gradient, the work bitmap and the target, so the
    // row pointers below stay inside both images.
    const int32_t x1 = std::min(maxx, ziel.width()), y1 = std::min({bisy, oben + hoehe, ziel0.bottom});
    const Zielclip clip(leinwand);
    const int32_t y0 = std::max(miny, ziel0.top);
    for (int32_t y = y0; y < y1; ++y) {
      // Each image counts from its own first row: y = 500 with oben = 480 and ziel0.top = 490
      // reads row 20 and writes row 10.
      const uint8_t* g = bild.scanLine(y - oben);
      uint8_t* d = ziel.scanLine(y - ziel0.top);
      // Writing into the image bypasses the canvas, so its clip has to be applied here, span by
      // span.
      clip.zeile(y, 0, x1, [&](int32_t von, int32_t bis) {
        for (int32_t x = von; x < bis; ++x) {
          const uint8_t* q = g + 3 * x;
          if (q[0] == 255 && q[1] == 255 && q[2] == 255) continue;
          uint8_t* z = d + 3 * x;
          for (int c = 0; c < 3; ++c) z[c] = mischen(q[c], z[c], t);
        }
      });
    }
    // written past the canvas: it is told, so that a listener shows the change
    if (auto* raster = dynamic_cast<platform::RasterCanvas*>(&leinwand))
      raster->imageChanged(platform::Rect{0, y0, x1, y1});
    return;
  }
  for (int32_t y = oben; y < oben + hoehe; ++y)
    for (int32_t x = 0; x < breite; ++x) {
      const Color g = bild.pixel(x, y - oben);
      if (g == platform::clWhite) continue;
      const Color alt = leinwand.pixel(x, y);
      // No readable pixel at this place, so there is nothing to blend with.
      if (alt == platform::CLR_INVALID) continue;
      const Color d = platform::colorToRGB(alt);
      leinwand.setPixel(x, y,
                        platform::rgb(mischen(platform::redOf(g), platform::redOf(d), t),
                                      mischen(platform::greenOf(g), platform::greenOf(d), t),
                                      mischen(platform::blueOf(g), platform::blueOf(d), t)));
    }
}

void rgbzuhls(uint8_t r, uint8_t g, uint8_t b, uint16_t& farbton, uint8_t& helligkeit, uint8_t& saettigung) {
  const double R = r / 255.0, G = g / 255.0, B = b / 255.0;
  const double mx = std::max({R, G, B}), mn = std::min({R, G, B});
  const double L = (mx + mn) / 2, D = mx - mn;
  double H = 0, S = 0;
  // Greys have no spread between the channels and keep hue and saturation 0, which avoids dividing
  // by D = 0. Orange (255, 128, 0): mx is R, mn is B, gc is 0.498, so H = 3 - 0.498 = 2.502 and
  // the hue becomes 150.
  if (D != 0) {
    S = L <= 0.5 ? D / (mx + mn) : D / (2 - mx - mn);
    const double rc = (mx - R) / D, gc = (mx - G) / D, bc = (mx - B) / D;
    if (mx == R)
      H = mn == G ? 1 + bc : 3 - gc;
    else if (mx == G)
      H = mn == B ? 3 + rc : 5 - bc;
    else
      H = mn == R ? 5 + gc : 1 - rc;
    // Pure blue arrives as 5 + 1 = 6 and is folded to 0, the same point of the circle.
    H = H < 6 ? 60 * H : 0;
  }
  farbton = static_cast<uint16_t>(std::nearbyint(H));
  helligkeit = static_cast<uint8_t>(std::nearbyint(255 * L));
  saettigung = static_cast<uint8_t>(std::nearbyint(255 * S));
}

// Reverses rgbzuhls up to rounding: pure red, held as 120, 128, 255, comes back as (255, 1, 1),
// because its lightness of 127.5 was rounded to 128.
void hlszurgb(uint16_t farbton, uint8_t helligkeit, uint8_t saettigung, uint8_t& r, uint8_t& g, uint8_t& b) {
  const double L = helligkeit / 255.0, S = saettigung / 255.0;
  const double m2 = L > 0.5 ? L + S - L * S : L * (1 + S);
  const double m1 = 2 * L - m2;
  // Level of one channel over the hue: rising from m1 to m2 up to 60, level until 180, falling
  // back to m1 at 240. Green and blue read the same curve shifted by 240 and 120; for hues up to
  // 360 the argument is at most 600, so one subtraction is enough.
  auto f = [&](double h) {
    if (h > 360) h -= 360;
    if (h < 60) return m1 + (m2 - m1) * h / 60;
    if (h < 180) return m2;
    if (h < 240) return m1 + (m2 - m1) * (240 - h) / 60;
    return m1;
  };
  double rot = L, gruen = L, blau = L;
  if (saettigung != 0) {
    rot = f(farbton);
    gruen = f(farbton + 240.0);
    blau = f(farbton + 120.0);
  }
  auto kanal = [](double v) { return static_cast<uint8_t>(std::clamp(std::nearbyint(255 * v), 0.0, 255.0)); };
  r = kanal(rot);
  g = kanal(gruen);
  b = kanal(blau);
}

}  // namespace kv::render
