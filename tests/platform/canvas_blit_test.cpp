// Block transfers, pixels and device capabilities of the raster canvas.
#include <gtest/gtest.h>

#include "canvas_testbild.h"
#include "platform/rastercanvas.h"

using namespace kv::platform;
using namespace kvtest;

namespace {

TEST(CanvasBlit, BitBltCombinesSourceAndDestination) {
  // The two values share some bits and differ in others, which keeps the operations apart: s & d
  // is 0x03C000, s | d is 0x3FFCFF and s ^ d is 0x3C3CFF. Expectations built with ~ are cut to 24
  // bits, because the complement also sets the top byte.
  const Color s = 0x0FF0A5, d = 0x33CC5A;
  struct C {
    Rop3 rop;
    Color expect;
  } cases[] = {
      {SRCCOPY, s},          {SRCAND, s & d},     {SRCPAINT, s | d},
      {SRCINVERT, s ^ d},    {NOTSRCCOPY, ~s & 0xFFFFFF}, {DSTINVERT, ~d & 0xFFFFFF},
      {BLACKNESS, 0},        {WHITENESS, 0xFFFFFF}, {SRCERASE, s & ~d & 0xFFFFFF},
      {PATCOPY, clRed},      {PATINVERT, clRed ^ d}, {MERGECOPY, s & clRed},
  };
  Image src = filled(8, 8, s);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.rop);
    Image img = filled(10, 10, d);
    RasterCanvas cv(img);
    // The brush matters only to the pattern operations: PATCOPY, PATINVERT and MERGECOPY take
    // their red from here.
    cv.setBrush(Brush{clRed});
    // Covers x = 1 .. 4 and y = 2 .. 4, so (4, 4) is the last pixel written, while (5, 4), (4, 5)
    // and (0, 2) lie just outside.
    cv.bitBlt(1, 2, 4, 3, src, 2, 2, c.rop);
    EXPECT_EQ(img.pixel(1, 2), c.expect);
    EXPECT_EQ(img.pixel(4, 4), c.expect);
    EXPECT_EQ(img.pixel(5, 4), d);
    EXPECT_EQ(img.pixel(4, 5), d);
    EXPECT_EQ(img.pixel(0, 2), d);
  }
}

TEST(CanvasBlit, BitBltTakesOnlyPixelsTheSourceHas) {
  Image src = noise(5, 5);
  Image img = filled(10, 10, clWhite);
  RasterCanvas cv(img);
  // From (2, 3) the 5 × 5 source has only 3 columns and 2 rows left, so the destination changes in
  // x = 0 .. 2, y = 0 .. 1 and stays white elsewhere.
  cv.bitBlt(0, 0, 10, 10, src, 2, 3, SRCCOPY);
  EXPECT_EQ(img.pixel(0, 0), src.pixel(2, 3));
  EXPECT_EQ(img.pixel(2, 1), src.pixel(4, 4));
  EXPECT_EQ(img.pixel(3, 1), clWhite);
  EXPECT_EQ(img.pixel(0, 2), clWhite);
  cv.bitBlt(-3, -3, 5, 5, src, 0, 0, SRCCOPY);  // partly off the device
  // Clipping at the left and top must advance the source as well: source (0, 0) belongs at (-3,
  // -3), hence device (0, 0) shows source (3, 3).
  EXPECT_EQ(img.pixel(0, 0), src.pixel(3, 3));
}

TEST(CanvasBlit, CopyFromBackBufferCanvasAndWithinOneImage) {
  Image back = noise(30, 20), front = filled(30, 20, clBlack);
  RasterCanvas buffer(back, CanvasRole::BackBuffer), screen(front, CanvasRole::DrawingArea);
  screen.bitBlt(0, 0, 30, 20, buffer, 0, 0, SRCCOPY);
  EXPECT_EQ(front, back);
  // overlapping move inside one canvas reads the old pixels
  Image before = front;
  // Copying in place from left to right would read pixels already overwritten and repeat columns 0
  // and 1 along the whole row.
  screen.bitBlt(2, 0, 28, 20, screen, 0, 0, SRCCOPY);
  for (int x = 2; x < 30; ++x) EXPECT_EQ(front.pixel(x, 5), before.pixel(x - 2, 5));
  EXPECT_EQ(buffer.role(), CanvasRole::BackBuffer);
}

TEST(CanvasBlit, PatBltDstInvertTwiceRestores) {
  Image base = noise(20, 20);
  Image img = base;
  RasterCanvas cv(img);
  cv.patBlt(3, 4, 10, 7, DSTINVERT);
  // 10 × 7 = 70: inverting all 24 bits changes a pixel whatever its colour, so the count is exact
  // even for noise.
  EXPECT_EQ(differing(base, img).size(), 70u);
  EXPECT_EQ(img.pixel(3, 4), ~base.pixel(3, 4) & 0xFFFFFF);
  cv.patBlt(3, 4, 10, 7, DSTINVERT);
  EXPECT_EQ(img, base);
}

TEST(CanvasBlit, StretchBltNearestEnlargesAndMirrors) {
  Image src(2, 2);
  src.setPixel(0, 0, clRed);
  src.setPixel(1, 0, clLime);
  src.setPixel(0, 1, clBlue);
  src.setPixel(1, 1, clWhite);
  Image img = filled(8, 8, clBlack);
  RasterCanvas cv(img);
  // Each source pixel becomes a 2 × 2 block, so the result ends at x = 3 and (4, 0) keeps its
  // black.
  cv.stretchBlt(0, 0, 4, 4, src, 0, 0, 2, 2, SRCCOPY);
  EXPECT_EQ(img.pixel(0, 0), clRed);
  EXPECT_EQ(img.pixel(1, 1), clRed);
  EXPECT_EQ(img.pixel(2, 0), clLime);
  EXPECT_EQ(img.pixel(3, 3), clWhite);
  EXPECT_EQ(img.pixel(4, 0), clBlack);
  // negative destination width: mirrored into x = 4 .. 7
  cv.stretchBlt(7, 4, -4, 4, src, 0, 0, 2, 2, SRCCOPY);
  // Source column 0 fills x = 7 and 6, column 1 fills 5 and 4. Only the columns are reversed: the
  // lower source row still lands at the bottom, which (4, 7) shows.
  EXPECT_EQ(img.pixel(7, 4), clRed);
  EXPECT_EQ(img.pixel(4, 4), clLime);
  EXPECT_EQ(img.pixel(4, 7), clWhite);
}

TEST(CanvasBlit, HalftoneAveragesTheSourceArea) {
  Image src(4, 2);
  for (int x = 0; x < 4; ++x) {
    src.setPixel(x, 0, x < 2 ? clWhite : clBlack);
    src.setPixel(x, 1, x < 2 ? clBlack : clBlack);
  }
  Image a = filled(2, 1, clRed), b = a;
  RasterCanvas ca(a), cb(b);
  ca.setStretchBltMode(StretchMode::Halftone);
  // Each destination pixel covers 2 × 2 source pixels. The first averages two white and two black
  // ones, 510 / 4 = 127.5, rounded to 128; the second covers only black.
  ca.stretchBlt(0, 0, 2, 1, src, 0, 0, 4, 2, SRCCOPY);
  EXPECT_EQ(a.pixel(0, 0), rgb(128, 128, 128));  // half white, half black
  EXPECT_EQ(a.pixel(1, 0), clBlack);
  cb.stretchBlt(0, 0, 2, 1, src, 0, 0, 4, 2, SRCCOPY);  // nearest pixel: one of the source pixels
  EXPECT_TRUE(b.pixel(0, 0) == clWhite || b.pixel(0, 0) == clBlack);
}

TEST(CanvasBlit, StretchDIBitsAndMasksSRCAND) {
  Image mask = filled(4, 4, clWhite);
  mask.setPixel(1, 1, clBlack);
  Image img = filled(6, 6, clLime);
  RasterCanvas cv(img);
  // With SRCAND a white mask pixel keeps the destination and a black one clears it. Mask pixel (1,
  // 1) shifted by (1, 1) gives (2, 2); had the rows been flipped, the black pixel would be at (2,
  // 3).
  cv.stretchDIBits(1, 1, 4, 4, 0, 0, 4, 4, mask, SRCAND);
  EXPECT_EQ(img.pixel(2, 2), clBlack);
  EXPECT_EQ(img.pixel(1, 1), clLime);
  EXPECT_EQ(ofColor(img, clBlack).size(), 1u);
}

TEST(CanvasBlit, PlgBltMapsOntoTheParallelogram) {
  Image src = noise(6, 4);
  // identity parallelogram equals a plain copy
  Image a = filled(20, 20, clBlack), b = a;
  RasterCanvas ca(a), cb(b);
  // The points are the images of the source's top-left, top-right and bottom-left corners; the
  // fourth corner follows from them. Here they span 6 × 4 without rotation.
  const Point same[3] = {{3, 5}, {9, 5}, {3, 9}};
  ca.plgBlt(same, src, 0, 0, 6, 4, nullptr, 0, 0);
  cb.bitBlt(3, 5, 6, 4, src, 0, 0, SRCCOPY);
  EXPECT_EQ(a, b);
  // a quarter turn: the source's top row becomes the right column, downwards
  Image c = filled(20, 20, clBlack);
  RasterCanvas cc(c);
  // The top edge now runs down from (10, 2) to (10, 8) and the left edge runs left to (6, 2). As x
  // = 10 is the outer edge, source (0, 0) lands at (9, 2).
  const Point turned[3] = {{10, 2}, {10, 8}, {6, 2}};
  cc.plgBlt(turned, src, 0, 0, 6, 4, nullptr, 0, 0);
  for (int u = 0; u < 6; ++u)
    for (int v = 0; v < 4; ++v) EXPECT_EQ(c.pixel(9 - v, 2 + u), src.pixel(u, v)) << u << "," << v;
  EXPECT_EQ(differing(filled(20, 20, clBlack), c).size(), 24u);
  // with a mask: black mask pixels keep the destination
  Image mask = filled(6, 4, clWhite);
  mask.setPixel(0, 0, clBlack);
  Image d = filled(20, 20, clBlack);
  RasterCanvas cd(d);
  // The mask is read at the same offsets as the source: its black (0, 0) spares (3, 5), and its
  // white (1, 0) lets the neighbour through.
  cd.plgBlt(same, src, 0, 0, 6, 4, &mask, 0, 0);
  EXPECT_EQ(d.pixel(3, 5), clBlack);
  EXPECT_EQ(d.pixel(4, 5), src.pixel(1, 0));
}

TEST(CanvasBlit, TransparentKeyColourIsLeftOut) {
  Image src = filled(4, 4, clWhite);
  src.setPixel(1, 2, clRed);
  Image img = filled(8, 8, clBlue);
  RasterCanvas cv(img);
  cv.drawTransparent(2, 2, src, clWhite);
  EXPECT_EQ(img.pixel(3, 4), clRed);
  // Of 64 pixels only the red one at (1, 2) + (2, 2) = (3, 4) was written.
  EXPECT_EQ(ofColor(img, clBlue).size(), 63u);
  cv.transparentBlt(0, 0, 8, 8, src, 0, 0, 4, 4, clWhite);  // doubled
  // Doubling spreads source (1, 2) over x = 2 .. 3, y = 4 .. 5. The red pixel from the first call
  // lies inside that block, so four are red in all, not five.
  EXPECT_EQ(ofColor(img, clRed), (Pixels{{2, 4}, {3, 4}, {2, 5}, {3, 5}}));
  EXPECT_EQ(ofColor(img, clBlue).size(), 60u);
}

TEST(CanvasBlit, PixelReadsAndWrites) {
  Image img = filled(5, 5, clWhite);
  RasterCanvas cv(img);
  // If the pen mode applied, red on white would give 0xFFFF00 instead of red.
  cv.setPenMode(PenMode::Xor);  // pixels are written directly
  cv.setPixel(2, 3, clRed);
  EXPECT_EQ(cv.pixel(2, 3), clRed);
  cv.setPixel(1, 1, clBtnFace);
  // The system colour is resolved when written, so reading returns the actual RGB value and not
  // the symbolic constant.
  EXPECT_EQ(cv.pixel(1, 1), rgb(240, 240, 240));
  EXPECT_EQ(cv.pixel(5, 0), CLR_INVALID);
  EXPECT_EQ(cv.pixel(-1, 2), CLR_INVALID);
  cv.setPixel(7, 7, clRed);  // outside: nothing
  // The write at (7, 7) must neither wrap round nor be clamped to the border, as either would
  // leave a second red pixel.
  EXPECT_EQ(ofColor(img, clRed).size(), 1u);
}

TEST(CanvasBlit, DeviceCapabilitiesOfARasterCanvas) {
  Image img(1920, 1080);
  RasterCanvas cv(img, CanvasRole::BackBuffer);
  struct C {
    int index, value;
  } cases[] = {{HORZRES, 1920}, {VERTRES, 1080}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96},
               {HORZSIZE, 508}, {VERTSIZE, 286}, {PHYSICALWIDTH, 0}, {PHYSICALOFFSETX, 0},
               {BITSPIXEL, 24}, {999, 0}};
  // The page entries are 0 on this canvas, and so is the index 999.
  for (const auto& c : cases) EXPECT_EQ(cv.deviceCaps(c.index), c.value) << c.index;
  cv.setResolution(300, 300);
  // The size in millimetres follows the resolution: 1920 / 300 × 25.4 = 162.56, rounded to 163.
  EXPECT_EQ(cv.deviceCaps(HORZSIZE), 163);
  img.resize(100, 50);  // the canvas follows the image
  cv.fillRect(Rect{0, 0, 100, 50}, Brush{clRed});
  EXPECT_EQ(cv.deviceCaps(HORZRES), 100);
  // 100 × 50 = 5000: drawing uses the new size too, with no new canvas needed.
  EXPECT_EQ(ofColor(img, clRed).size(), 5000u);
}

TEST(CanvasBlit, DamageListenerHearsTheChangedBounds) {
  Image img = filled(50, 50, clWhite);
  RasterCanvas cv(img);
  std::vector<Rect> heard;
  cv.setDamageListener([&](const Rect& r) { heard.push_back(r); });
  // Moving the pen draws nothing and so reports nothing; the first entry comes from lineTo.
  cv.moveTo(10, 10);
  cv.lineTo(20, 15);
  cv.rectangle(30, 30, 35, 40);
  cv.intersectClipRect(0, 0, 5, 5);
  cv.rectangle(30, 30, 35, 40);  // clipped away: nothing heard
  ASSERT_EQ(heard.size(), 2u);
  // Right and bottom are exclusive. The line leaves out its end point (20, 15), so the right edge
  // is 20, but it is already in row 15 before that, so the bottom is 16.
  EXPECT_EQ(heard[0], (Rect{10, 10, 20, 16}));
  EXPECT_EQ(heard[1], (Rect{30, 30, 35, 40}));
}

}  // namespace
