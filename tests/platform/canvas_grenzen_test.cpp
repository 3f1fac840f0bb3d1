// The raster canvas with coordinates and sizes far beyond the image: the work
// stays bounded by the image, and the visible pixels are those of the same
// figure nearer to the image.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/rastercanvas.h"
#include "tests/platform/canvas_testbild.h"

using namespace kv::platform;
using namespace kvtest;

namespace {

constexpr int32_t Leinwandbreite = 61, Leinwandhoehe = 43;

// Rounded mean of each channel over the pixels of `src` in [x0, x1) x [y0, y1).
Color mittel(const Image& src, int x0, int y0, int x1, int y1) {
  double sum[3] = {0, 0, 0};
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x, ++n) {
      const Color c = src.pixel(x, y);
      sum[0] += redOf(c), sum[1] += greenOf(c), sum[2] += blueOf(c);
    }
  return rgb(uint8_t(std::lround(sum[0] / n)), uint8_t(std::lround(sum[1] / n)), uint8_t(std::lround(sum[2] / n)));
}

}  // namespace

TEST(CanvasGrenzen, HalftoneSourceRectangleFarBeyondTheImage) {
  const Image quelle = noise(4, 3, 777);
  const Color grund = rgb(1, 2, 3);
  struct Fall {
    int32_t sx, sy, sw, sh;
    int32_t zx, zy;  // the destination pixel that gets the whole image
  };
  const Fall faelle[] = {
      {0, 0, 1 << 30, 1 << 30, 0, 0},                // the image in the first of 2 x 2 source cells
      {3, 0, -(1 << 30), 1 << 30, 0, 0},             // mirrored: from x = 3 to the left
      {-(1 << 30) + 4, 0, 1 << 30, 1 << 30, 1, 0},   // the image at the end of the rectangle
      {INT32_MIN + 8, INT32_MIN + 8, INT32_MAX, INT32_MAX, 1, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::Message() << "source " << f.sx << " " << f.sy << " " << f.sw << " " << f.sh);
    Image bild = filled(Leinwandbreite, Leinwandhoehe, grund);
    RasterCanvas cv(bild);
    cv.setStretchBltMode(StretchMode::Halftone);
    cv.stretchBlt(10, 20, 2, 2, quelle, f.sx, f.sy, f.sw, f.sh, SRCCOPY);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        EXPECT_EQ(bild.pixel(10 + x, 20 + y), (x == f.zx && y == f.zy) ? mittel(quelle, 0, 0, 4, 3) : grund)
            << x << "," << y;
    EXPECT_EQ(differing(bild, filled(Leinwandbreite, Leinwandhoehe, grund)).size(), 1u);
  }
}

TEST(CanvasGrenzen, HalftoneCountsOnlyPixelsTheSourceHas) {
  // source columns -4 .. 7 onto 6 pixels: two columns each, the first two
  // pixels see no image and stay; rows one to one
  const Image quelle = noise(4, 3, 4242);
  const Color grund = rgb(9, 9, 9);
  Image bild = filled(Leinwandbreite, Leinwandhoehe, grund);
  RasterCanvas cv(bild);
  cv.setStretchBltMode(StretchMode::Halftone);
  cv.stretchBlt(5, 5, 6, 3, quelle, -4, 0, 12, 3, SRCCOPY);
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(bild.pixel(5, 5 + y), grund);
    EXPECT_EQ(bild.pixel(6, 5 + y), grund);
    EXPECT_EQ(bild.pixel(7, 5 + y), mittel(quelle, 0, y, 2, y + 1));
    EXPECT_EQ(bild.pixel(8, 5 + y), mittel(quelle, 2, y, 4, y + 1));
    EXPECT_EQ(bild.pixel(9, 5 + y), grund);
  }
}

TEST(CanvasGrenzen, HugeDestinationsTouchOnlyTheVisiblePart) {
  // destination widths near 2^31 with one row: nearest pixel, halftone and
  // the transparent transfer map only the columns inside the image
  const Image quelle = noise(4, 2, 99);
  for (int modus = 0; modus < 3; ++modus) {
    SCOPED_TRACE(modus);
    Image bild = filled(Leinwandbreite, Leinwandhoehe, clBlack);
    RasterCanvas cv(bild);
    cv.setStretchBltMode(modus == 1 ? StretchMode::Halftone : StretchMode::ColorOnColor);
    if (modus < 2) cv.stretchBlt(-1000, 7, INT32_MAX, 1, quelle, 0, 1, 4, 1, SRCCOPY);
    else cv.transparentBlt(-1000, 7, INT32_MAX, 1, quelle, 0, 1, 4, 1, rgb(1, 1, 1));
    // every visible column lies in the first quarter of the destination: source pixel (0, 1)
    EXPECT_EQ(ofColor(bild, quelle.pixel(0, 1)), ([] {
                Pixels p;
                for (int x = 0; x < Leinwandbreite; ++x) p.insert({x, 7});
                return p;
              })());
  }
}

namespace {

// Period of the dash pattern of a one-pixel pen.
int32_t periode(PenStyle s) {
  switch (s) {
    case PenStyle::Dash: return 24;
    case PenStyle::Dot: return 6;
    case PenStyle::DashDot: return 24;
    case PenStyle::DashDotDot: return 24;
    default: return 1;
  }
}

// Style position of the outline pixels, clockwise from the top left corner:
// top row x - l, right column w + (y - t - 1), bottom row w + h - 1 + (r - 2 - x),
// left column 2w + h - 2 + (b - 2 - y). A rectangle whose sides outside the
// image are moved nearer by whole periods shows the same pixels.
Rect naherRechteck(const Rect& g, int32_t p) {
  auto naeher = [p](int64_t v, int32_t n) {  // v: a row or column of the outline, n: image size
    if (v < 0) return -p - ((-v) % p);
    if (v >= n) return n + p + (v - n) % p;
    return v;
  };
  return Rect{int32_t(naeher(g.left, Leinwandbreite)), int32_t(naeher(g.top, Leinwandhoehe)), int32_t(naeher(int64_t(g.right) - 1, Leinwandbreite) + 1),
              int32_t(naeher(int64_t(g.bottom) - 1, Leinwandhoehe) + 1)};
}

}  // namespace

TEST(CanvasGrenzen, ThinRectangleFarOutsideDrawsWhatANearOneDraws) {
  const Rect gross[] = {
      {-100000000, 10, 100000000, 20},
      {10, -2000000000, 20, 2000000000},
      {-2000000000, -2000000000, 30, 25},
      {-648244992, -1594836343, 32, 33},  // the style position passes 2^31
      {5, 6, 2000000000, 2000000000},
      {-2000000000, 8, 2000000000, 2000000000},
  };
  Region zwei = Region::combined(Region::fromRect(0, 0, 20, 30), Region::fromRect(25, 10, 50, 40), CombineMode::Or);
  for (PenStyle stil : {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot, PenStyle::DashDotDot})
    for (const Region* clip : std::vector<const Region*>{nullptr, &zwei})
      for (const Rect& g : gross) {
        SCOPED_TRACE(::testing::Message() << "style " << int(stil) << (clip ? " clipped " : " ") << g.left << " "
                                          << g.top << " " << g.right << " " << g.bottom);
        const Rect n = naherRechteck(g, periode(stil));
        Image a = noise(Leinwandbreite, Leinwandhoehe, 5), b = noise(Leinwandbreite, Leinwandhoehe, 5);
        RasterCanvas ca(a), cb(b);
        for (RasterCanvas* c : {&ca, &cb}) {
          c->setPen(Pen{rgb(200, 10, 60), 1, stil, PenMode::Xor});
          c->setBrush(Brush{clWhite, BrushStyle::Clear});
          c->setBkColor(rgb(0, 90, 0));
          if (clip) c->selectClipRegion(clip);
        }
        ca.rectangle(g.left, g.top, g.right, g.bottom);
        cb.rectangle(n.left, n.top, n.right, n.bottom);
        EXPECT_EQ(differing(a, b), Pixels{});
        EXPECT_FALSE(differing(a, noise(Leinwandbreite, Leinwandhoehe, 5)).empty());
        ca.rectangle(g.left, g.top, g.right, g.bottom);  // XOR twice restores
        EXPECT_EQ(differing(a, noise(Leinwandbreite, Leinwandhoehe, 5)), Pixels{});
      }
}

TEST(CanvasGrenzen, ThinRectangleAcrossTheCornerOfTheImage) {
  Image bild = filled(Leinwandbreite, Leinwandhoehe, clWhite);
  RasterCanvas cv(bild);
  cv.setPen(Pen{clBlack, 1, PenStyle::Solid, PenMode::Copy});
  cv.setBrush(Brush{clWhite, BrushStyle::Clear});
  cv.rectangle(-100000000, -2000000000, 50, 40);
  Pixels erwartet;
  for (int y = 0; y < 40; ++y) erwartet.insert({49, y});
  for (int x = 0; x < 49; ++x) erwartet.insert({x, 39});
  EXPECT_EQ(ofColor(bild, clBlack), erwartet);

  // wholly around the image: only the fill shows
  Image voll = filled(Leinwandbreite, Leinwandhoehe, clWhite);
  RasterCanvas cv2(voll);
  cv2.setPen(Pen{clBlack, 1, PenStyle::Dot, PenMode::Copy});
  cv2.setBrush(Brush{rgb(0, 0, 255), BrushStyle::Solid});
  cv2.rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_EQ(ofColor(voll, rgb(0, 0, 255)).size(), size_t(Leinwandbreite) * Leinwandhoehe);
}

TEST(CanvasGrenzen, TwoPointPolylineEqualsMoveToLineTo) {
  // a table of pens and clips; the polyline starts its dashes afresh as moveTo does
  uint32_t s = 31337;
  auto zufall = [&](int32_t lo, int32_t hi) {
    s = s * 1664525u + 1013904223u;
    return lo + int32_t((s >> 8) % uint32_t(hi - lo + 1));
  };
  Region zwei = Region::combined(Region::fromRect(0, 0, 20, 30), Region::fromRect(25, 10, 50, 40), CombineMode::Or);
  for (int k = 0; k < 400; ++k) {
    Image a = noise(Leinwandbreite, Leinwandhoehe, 11), b = noise(Leinwandbreite, Leinwandhoehe, 11);
    RasterCanvas ca(a), cb(b);
    const Pen stift{rgb(uint8_t(zufall(0, 255)), 77, 200), zufall(0, 1), PenStyle(zufall(0, 4)),
                    PenMode(zufall(1, 16))};
    for (RasterCanvas* c : {&ca, &cb}) {
      c->setPen(stift);
      if (k % 3 == 1) c->intersectClipRect(5, 3, 50, 35);
      if (k % 3 == 2) c->selectClipRegion(&zwei);
      if (k % 2) c->setBkMode(BkMode::Transparent);
    }
    for (int n = 0; n < 5; ++n) {
      const bool weit = zufall(0, 9) == 0;
      Point p[2] = {{zufall(-30, Leinwandbreite + 30), zufall(-30, Leinwandhoehe + 30)},
                    {weit ? zufall(-2000000000, 2000000000) : zufall(-30, Leinwandbreite + 30), zufall(-30, Leinwandhoehe + 30)}};
      ca.polyline(p, 2);
      cb.moveTo(p[0].x, p[0].y);
      cb.lineTo(p[1].x, p[1].y);
    }
    ASSERT_EQ(differing(a, b), Pixels{}) << "case " << k;
  }
}
