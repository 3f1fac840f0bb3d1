// Lines on the raster canvas: end pixels, pen modes, styles, wide pens, clipping.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "canvas_testbild.h"
#include "platform/rastercanvas.h"

using namespace kv::platform;
using namespace kvtest;

namespace {

struct LineCase {
  int dx, dy;
};

// All eight directions plus steep and shallow slopes both ways.
const LineCase kLines[] = {{10, 0}, {-10, 0}, {0, 10}, {0, -10}, {10, 10},  {-10, 10},
                           {10, -10}, {-10, -10}, {10, 3}, {-3, 10}, {-10, -7}, {7, -10}};

TEST(CanvasLines, FirstPixelInLastPixelOutInEveryDirection) {
  for (const auto& c : kLines) {
    SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
    Image img = filled(40, 40, clWhite);
    RasterCanvas cv(img);
    cv.moveTo(20, 20);
    cv.lineTo(20 + c.dx, 20 + c.dy);
    Pixels p = ofColor(img, clBlack);
    EXPECT_EQ(p.size(), size_t(std::max(std::abs(c.dx), std::abs(c.dy))));
    EXPECT_TRUE(p.count({20, 20}));
    EXPECT_FALSE(p.count({20 + c.dx, 20 + c.dy}));
    // the pixels form a chain: one per step along the major axis
    std::set<int> majors;
    for (auto [x, y] : p) majors.insert(std::abs(c.dx) >= std::abs(c.dy) ? x : y);
    EXPECT_EQ(majors.size(), p.size());
    EXPECT_EQ(cv.currentPosition(), (Point{20 + c.dx, 20 + c.dy}));
  }
}

TEST(CanvasLines, ZeroLengthLineDrawsNothing) {
  Image img = filled(10, 10, clWhite);
  RasterCanvas cv(img);
  cv.moveTo(5, 5);
  cv.lineTo(5, 5);
  EXPECT_TRUE(ofColor(img, clBlack).empty());
}

TEST(CanvasLines, PolylineDrawsEachJointOnceAndLeavesOutItsEnd) {
  Image img = filled(30, 30, clBlack);
  RasterCanvas cv(img);
  cv.setPen(Pen{clWhite, 1, PenStyle::Solid, PenMode::Xor});
  // closed square: with XOR a doubly drawn corner would vanish
  const Point sq[] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}};
  cv.polyline(sq, 5);
  Pixels p = ofColor(img, clWhite);
  EXPECT_EQ(p.size(), 40u);
  for (auto corner : {std::pair{5, 5}, {15, 5}, {15, 15}, {5, 15}}) EXPECT_TRUE(p.count(corner));
  // open polyline: last point left out
  Image img2 = filled(30, 30, clWhite);
  RasterCanvas cv2(img2);
  const Point open[] = {{2, 2}, {12, 2}, {12, 12}};
  cv2.polyline(open, 3);
  EXPECT_EQ(img2.pixel(12, 2), clBlack);
  EXPECT_EQ(img2.pixel(12, 11), clBlack);
  EXPECT_EQ(img2.pixel(12, 12), clWhite);
}

// Every pen mode against a known destination: the 16 raster operations.
TEST(CanvasLines, PenModesCombinePenAndDestinationBitwise) {
  const Color pen = 0x00F0CC, dst = 0x3C5AA5;
  struct M {
    PenMode mode;
    Color expect;
  } modes[] = {
      {PenMode::Black, 0},           {PenMode::White, 0xFFFFFF},
      {PenMode::Copy, pen},          {PenMode::NotCopy, ~pen & 0xFFFFFF},
      {PenMode::Nop, dst},           {PenMode::Not, ~dst & 0xFFFFFF},
      {PenMode::Xor, pen ^ dst},     {PenMode::NotXor, ~(pen ^ dst) & 0xFFFFFF},
      {PenMode::Mask, pen & dst},    {PenMode::NotMask, ~(pen & dst) & 0xFFFFFF},
      {PenMode::Merge, pen | dst},   {PenMode::NotMerge, ~(pen | dst) & 0xFFFFFF},
      {PenMode::MaskPenNot, pen & ~dst & 0xFFFFFF}, {PenMode::MaskNotPen, ~pen & dst & 0xFFFFFF},
      {PenMode::MergePenNot, (pen | ~dst) & 0xFFFFFF}, {PenMode::MergeNotPen, (~pen | dst) & 0xFFFFFF},
  };
  for (const auto& m : modes) {
    SCOPED_TRACE(int(m.mode));
    Image img = filled(4, 1, dst);
    RasterCanvas cv(img);
    cv.setPen(Pen{pen, 1, PenStyle::Solid, m.mode});
    cv.moveTo(0, 0);
    cv.lineTo(3, 0);
    EXPECT_EQ(img.pixel(0, 0), m.expect);
    EXPECT_EQ(img.pixel(2, 0), m.expect);
    EXPECT_EQ(img.pixel(3, 0), dst);
  }
}

TEST(CanvasLines, SmallCursorCrossDrawnTwiceRestoresThePicture) {
  // arms from 95 to 105; the pen is cyan in XOR mode
  Image base = noise(200, 200);
  Image img = base;
  RasterCanvas cv(img);
  cv.setPen(Pen{rgb(0, 255, 255), 1, PenStyle::Solid, PenMode::Xor});
  auto cross = [&] {
    cv.moveTo(95, 100);
    cv.lineTo(106, 100);
    cv.moveTo(100, 95);
    cv.lineTo(100, 106);
  };
  cross();
  Pixels d = differing(base, img);
  EXPECT_EQ(bounds(d), (Box{95, 95, 105, 105}));
  EXPECT_FALSE(d.count({100, 100}));  // the centre is inverted twice
  EXPECT_EQ(d.size(), 20u);
  cross();
  EXPECT_EQ(img, base);
}

struct StyleCase {
  PenStyle style;
  const char* pattern;  // one period, '#' = pen pixel
};

TEST(CanvasLines, CosmeticStylesFollowTheirPixelPatterns) {
  const StyleCase cases[] = {
      {PenStyle::Dash, "##################......"},
      {PenStyle::Dot, "###..."},
      {PenStyle::DashDot, "#########......###......"},
      {PenStyle::DashDotDot, "#########...###...###..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.style));
    Image img = filled(60, 1, clWhite);
    RasterCanvas cv(img);
    cv.setBrushStyle(BrushStyle::Clear);  // transparent background: gaps stay
    cv.setPen(Pen{clBlack, 1, c.style});
    cv.moveTo(0, 0);
    cv.lineTo(60, 0);
    std::string period(c.pattern);
    for (int x = 0; x < 60; ++x) {
      bool on = period[size_t(x) % period.size()] == '#';
      ASSERT_EQ(img.pixel(x, 0), on ? clBlack : clWhite) << "x " << x;
    }
  }
}

TEST(CanvasLines, OpaqueBackgroundFillsTheGapsOfStyledPens) {
  Image img = filled(12, 1, clWhite);
  RasterCanvas cv(img);
  cv.setBrush(Brush{clRed, BrushStyle::Solid});  // opaque background in red
  cv.setPen(Pen{clBlack, 1, PenStyle::Dot});
  cv.moveTo(0, 0);
  cv.lineTo(12, 0);
  for (int x = 0; x < 12; ++x) EXPECT_EQ(img.pixel(x, 0), (x % 6) < 3 ? clBlack : clRed) << x;
}

TEST(CanvasLines, StyledPenWithWidthAboveOneDrawsSolid) {
  Image img = filled(40, 11, clWhite);
  RasterCanvas cv(img);
  cv.setBrushStyle(BrushStyle::Clear);
  cv.setPen(Pen{clBlack, 3, PenStyle::Dot});
  cv.moveTo(5, 5);
  cv.lineTo(35, 5);
  for (int x = 5; x <= 35; ++x) EXPECT_EQ(img.pixel(x, 5), clBlack) << x;
}

TEST(CanvasLines, WidePenIsCentredWithRoundEnds) {
  Image img = filled(40, 21, clWhite);
  RasterCanvas cv(img);
  cv.setPen(Pen{clBlack, 5});
  cv.moveTo(10, 10);
  cv.lineTo(30, 10);
  Pixels p = ofColor(img, clBlack);
  EXPECT_EQ(bounds(p), (Box{8, 8, 32, 12}));
  // round caps: the corners of the bounding box stay free
  EXPECT_FALSE(p.count({8, 8}));
  EXPECT_FALSE(p.count({32, 12}));
  for (int y = 8; y <= 12; ++y) EXPECT_TRUE(p.count({20, y}));
}

TEST(CanvasLines, XorCoversTheSamePixelsAsCopyOnceEach) {
  // white XOR on black equals white copy on black exactly when every pixel is
  // touched once and both modes rasterise alike
  struct Shape {
    const char* name;
    std::function<void(Canvas&)> draw;
  } shapes[] = {
      {"line 1", [](Canvas& c) { c.moveTo(30, 30); c.lineTo(57, 41); }},
      {"line 2", [](Canvas& c) { c.moveTo(30, 30); c.lineTo(2, 57); }},
      {"line 3", [](Canvas& c) { c.moveTo(50, 50); c.lineTo(1, 3); }},
      {"polyline crossing itself", [](Canvas& c) {
         const Point p[] = {{5, 5}, {50, 40}, {50, 5}, {5, 40}, {30, 55}};
         c.polyline(p, 5);
       }},
      {"wide polyline", [](Canvas& c) {
         c.setPenWidth(4);
         const Point p[] = {{5, 5}, {50, 40}, {50, 5}, {5, 40}};
         c.polyline(p, 4);
       }},
      {"dotted polyline", [](Canvas& c) {
         c.setPenStyle(PenStyle::DashDot);
         const Point p[] = {{3, 3}, {55, 3}, {55, 50}, {3, 9}};
         c.polyline(p, 4);
       }},
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.name);
    Image a = filled(60, 60, clBlack), b = a;
    RasterCanvas ca(a), cb(b);
    ca.setBrushStyle(BrushStyle::Clear);
    cb.setBrushStyle(BrushStyle::Clear);
    ca.setPen(Pen{clWhite, 1, PenStyle::Solid, PenMode::Copy});
    cb.setPen(Pen{clWhite, 1, PenStyle::Solid, PenMode::Xor});
    s.draw(ca);
    s.draw(cb);
    EXPECT_EQ(differing(a, b).size(), 0u);
    EXPECT_GT(ofColor(a, clWhite).size(), 20u);
  }
}

TEST(CanvasLines, ClippedLinesKeepTheirPixelsInsideTheClip) {
  Image full = filled(50, 50, clWhite), clipped = full;
  RasterCanvas cf(full), cc(clipped);
  cc.intersectClipRect(10, 12, 30, 40);
  cf.setPenMode(PenMode::Xor);
  cc.setPenMode(PenMode::Xor);
  cf.setPenColor(0x123456);
  cc.setPenColor(0x123456);
  uint32_t s = 99;
  auto next = [&s] {
    s = s * 1664525u + 1013904223u;
    return int32_t((s >> 8) % 70) - 10;  // -10 .. 59: ends inside and outside the image
  };
  for (int k = 0; k < 300; ++k) {
    int32_t x0 = next(), y0 = next(), x1 = next(), y1 = next();
    for (Canvas* c : {static_cast<Canvas*>(&cf), static_cast<Canvas*>(&cc)}) {
      c->moveTo(x0, y0);
      c->lineTo(x1, y1);
    }
  }
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      bool inside = x >= 10 && x < 30 && y >= 12 && y < 40;
      ASSERT_EQ(clipped.pixel(x, y), inside ? full.pixel(x, y) : clWhite) << x << "," << y;
    }
}

TEST(CanvasLines, HugeCoordinatesAreClippedNotWalked) {
  Image img = filled(100, 20, clWhite);
  RasterCanvas cv(img);
  cv.moveTo(-2000000000, 10);
  cv.lineTo(2000000000, 10);
  cv.moveTo(-1000000000, -1000000000);
  cv.lineTo(1000000000, 1000000000);
  for (int x = 0; x < 100; ++x) EXPECT_EQ(img.pixel(x, 10), clBlack);
  for (int k = 0; k < 20; ++k) EXPECT_EQ(img.pixel(k, k), clBlack);
}

TEST(CanvasLines, PolyPolylineDrawsWhatItsPiecesDrawOneByOne) {
  // Many short pieces over a picture larger than any cache-sized part of it,
  // ends inside and outside, pieces of 0, 1, 2 and 3 points.
  constexpr int W = 700, H = 500;
  uint32_t s = 4711;
  auto next = [&s](int n) {
    s = s * 1664525u + 1013904223u;
    return int32_t((s >> 8) % uint32_t(n));
  };
  std::vector<Point> points;
  std::vector<int32_t> counts;
  for (int k = 0; k < 6000; ++k) {
    const int32_t n = k % 97 == 0 ? next(2) : k % 13 == 0 ? 3 : 2;
    counts.push_back(n);
    int32_t x = next(W + 100) - 50, y = next(H + 100) - 50;
    for (int32_t j = 0; j < n; ++j) {
      points.push_back({x, y});
      x += next(121) - 60;
      y += next(121) - 60;
    }
  }
  points.push_back({-3000000, 7});  // a piece far outside that crosses the picture
  points.push_back({3000000, 9});
  counts.push_back(2);
  const Region zwei =
      Region::combined(Region::fromRect(20, 30, 300, 400), Region::fromRect(350, 10, 690, 200), CombineMode::Or);
  struct Fall {
    const char* name;
    Pen pen;
    BkMode bk;
    const Region* clip;
  } faelle[] = {
      {"copy", Pen{clBlack, 1, PenStyle::Solid, PenMode::Copy}, BkMode::Opaque, nullptr},
      {"xor", Pen{0x3366CC, 1, PenStyle::Solid, PenMode::Xor}, BkMode::Opaque, nullptr},
      {"not", Pen{clBlack, 1, PenStyle::Solid, PenMode::Not}, BkMode::Opaque, nullptr},
      {"mask", Pen{0x7F3FEF, 1, PenStyle::Solid, PenMode::Mask}, BkMode::Opaque, nullptr},
      {"dots, opaque gaps", Pen{clRed, 1, PenStyle::Dot, PenMode::Copy}, BkMode::Opaque, nullptr},
      {"dash-dot, clear gaps", Pen{clBlue, 1, PenStyle::DashDot, PenMode::Copy}, BkMode::Transparent, nullptr},
      {"width 3", Pen{clGreen, 3, PenStyle::Solid, PenMode::Copy}, BkMode::Opaque, nullptr},
      {"no pen", Pen{clBlack, 1, PenStyle::Clear, PenMode::Copy}, BkMode::Opaque, nullptr},
      {"copy in two rectangles", Pen{clBlack, 1, PenStyle::Solid, PenMode::Copy}, BkMode::Opaque, &zwei},
      {"xor in two rectangles", Pen{0x3366CC, 1, PenStyle::Solid, PenMode::Xor}, BkMode::Opaque, &zwei},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Image einzeln = noise(W, H), zusammen = einzeln;
    RasterCanvas ce(einzeln), cz(zusammen);
    for (RasterCanvas* c : {&ce, &cz}) {
      c->setPen(f.pen);
      c->setBkColor(clYellow);
      c->setBkMode(f.bk);
      if (f.clip) c->selectClipRegion(f.clip);
    }
    const Point* p = points.data();
    for (int32_t n : counts) {
      ce.polyline(p, n);
      p += n;
    }
    cz.polyPolyline(points.data(), counts.data(), int32_t(counts.size()));
    EXPECT_EQ(differing(einzeln, zusammen).size(), 0u);
    if (f.pen.style != PenStyle::Clear) EXPECT_GT(differing(einzeln, noise(W, H)).size(), 10000u);
  }
}

TEST(CanvasLines, PolyPolylineStopsAtANegativeCount) {
  Image img = filled(40, 40, clWhite);
  RasterCanvas cv(img);
  const Point p[] = {{1, 1}, {30, 1}, {1, 5}, {30, 5}, {1, 9}, {30, 9}};
  const int32_t n[] = {2, -2, 2};
  cv.polyPolyline(p, n, 3);
  EXPECT_EQ(ofColor(img, clBlack).size(), 29u);
  EXPECT_EQ(img.pixel(10, 9), clWhite);
}

}  // namespace

namespace {

TEST(CanvasLines, ColoredSegmentsDrawWhatTheyDrawOneByOne) {
  // Random segments in several colours (a plan's pens, a system colour, runs
  // of one colour and single changes), some of no length, crossing each
  // other, over a picture larger than the caches; against setting each
  // colour and drawing each segment as a polyline of its own.
  constexpr int W = 640, H = 480;
  uint32_t s = 815;
  auto next = [&s](int n) {
    s = s * 1664525u + 1013904223u;
    return int32_t((s >> 8) % uint32_t(n));
  };
  const Color farben[] = {clBlack, clRed, 0x00A000, clBlue, 0x004080, 0xC000C0, 0x808080, clWindow};
  std::vector<Point> punkte;
  std::vector<Color> segmentfarben;
  Color farbe = clBlack;
  for (int k = 0; k < 8000; ++k) {
    if (next(4) != 0) farbe = farben[next(8)];  // a quarter keep the colour before
    const int32_t x = next(W + 200) - 100, y = next(H + 200) - 100;
    const bool punkt = k % 53 == 0;
    punkte.push_back({x, y});
    punkte.push_back(punkt ? Point{x, y} : Point{x + next(161) - 80, y + next(161) - 80});
    segmentfarben.push_back(farbe);
  }
  const Region zwei =
      Region::combined(Region::fromRect(20, 30, 300, 400), Region::fromRect(350, 10, 630, 200), CombineMode::Or);
  struct Fall {
    const char* name;
    Pen pen;
    BkMode bk;
    const Region* clip;
    bool beobachtet;  // a damage listener is told of each segment
  } faelle[] = {
      {"copy", Pen{clBlack, 1, PenStyle::Solid, PenMode::Copy}, BkMode::Opaque, nullptr, false},
      {"width 0", Pen{clBlack, 0, PenStyle::Solid, PenMode::Copy}, BkMode::Opaque, nullptr, false},
      {"xor", Pen{clBlack, 1, PenStyle::Solid, PenMode::Xor}, BkMode::Opaque, nullptr, false},
      {"merge", Pen{clBlack, 1, PenStyle::Solid, PenMode::Merge}, BkMode::Opaque, nullptr, false},
      {"dashes, opaque gaps", Pen{clBlack, 1, PenStyle::Dash, PenMode::Copy}, BkMode::Opaque, nullptr, false},
      {"dots, clear gaps", Pen{clBlack, 1, PenStyle::Dot, PenMode::Copy}, BkMode::Transparent, nullptr, false},
      {"width 4", Pen{clBlack, 4, PenStyle::Solid, PenMode::Copy}, BkMode::Opaque, nullptr, false},
      {"two rectangles", Pen{clBlack, 1, PenStyle::Solid, PenMode::Copy}, BkMode::Opaque, &zwei, false},
      {"listener", Pen{clBlack, 1, PenStyle::Solid, PenMode::Copy}, BkMode::Opaque, nullptr, true},
      {"no pen", Pen{clBlack, 1, PenStyle::Clear, PenMode::Copy}, BkMode::Opaque, nullptr, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Image einzeln = noise(W, H), zusammen = einzeln;
    RasterCanvas ce(einzeln), cz(zusammen);
    std::vector<Rect> gemeldet;
    for (RasterCanvas* c : {&ce, &cz}) {
      c->setPen(f.pen);
      c->setBkColor(clYellow);
      c->setBkMode(f.bk);
      if (f.clip) c->selectClipRegion(f.clip);
    }
    if (f.beobachtet) cz.setDamageListener([&gemeldet](const Rect& r) { gemeldet.push_back(r); });
    for (size_t k = 0; k < segmentfarben.size(); ++k) {
      ce.setPenColor(segmentfarben[k]);
      ce.polyline(&punkte[2 * k], 2);
    }
    cz.coloredSegments(punkte.data(), segmentfarben.data(), int32_t(segmentfarben.size()));
    EXPECT_EQ(differing(einzeln, zusammen).size(), 0u);
    EXPECT_EQ(cz.pen(), ce.pen());  // the last segment's colour, the rest as set
    if (f.pen.style != PenStyle::Clear) EXPECT_GT(differing(einzeln, noise(W, H)).size(), 10000u);
    if (f.beobachtet) EXPECT_GT(gemeldet.size(), segmentfarben.size() / 2);
  }
}

}  // namespace
