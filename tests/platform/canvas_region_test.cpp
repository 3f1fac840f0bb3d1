// Regions (point in region, polygons, combination) and clipping of the canvas.
#include <gtest/gtest.h>

#include "canvas_testbild.h"
#include "platform/rastercanvas.h"
#include "platform/region.h"

using namespace kv::platform;
using namespace kvtest;

namespace {

// A rectangle and the same square given as a polygon in both fill modes must cover the same
// pixels: x from 10 up to but not including 30, y from 20 up to but not including 40. So (29, 39)
// is in while (30, 40) is out.
TEST(CanvasRegion, PointInRegionCountsLeftAndTopEdgesInsideRightAndBottomOutside) {
  const Point square[] = {{10, 20}, {30, 20}, {30, 40}, {10, 40}};
  const Region regions[] = {Region::fromRect(10, 20, 30, 40),
                            Region::fromPolygon(square, 4, FillMode::Alternate),
                            Region::fromPolygon(square, 4, FillMode::Winding)};
  struct C {
    int x, y;
    bool in;
  } cases[] = {
      {10, 20, true},  {29, 20, true},  {10, 39, true},  {29, 39, true},   // corners inside
      {30, 25, false}, {25, 40, false}, {30, 40, false}, {9, 25, false},   // right, bottom, left outside
      {25, 19, false}, {20, 30, true},  {10, 30, true},  {20, 20, true},
  };
  for (size_t i = 0; i < 3; ++i)
    for (const auto& c : cases)
      EXPECT_EQ(regions[i].contains(c.x, c.y), c.in) << "region " << i << " at " << c.x << "," << c.y;
  // Equality goes by the covered area, not by how the region was built.
  EXPECT_EQ(regions[0], regions[1]);
  EXPECT_EQ(regions[0].kind(), SIMPLEREGION);
  EXPECT_EQ(regions[0].bounds(), (Rect{10, 20, 30, 40}));
}

TEST(CanvasRegion, SlantedEdgesFollowTheSameRule) {
  // triangle with a vertical left edge, a horizontal top edge and a diagonal
  const Point tri[] = {{0, 0}, {10, 0}, {0, 10}};
  // The diagonal follows x + y = 10, so (4, 5) is in because 4 < 10 - 5, and (5, 5) is out. Each
  // of the rows 0 to 9 has its own width, so no two rows can merge and the region keeps ten
  // rectangles.
  Region r = Region::fromPolygon(tri, 3, FillMode::Alternate);
  EXPECT_TRUE(r.contains(0, 0));
  EXPECT_TRUE(r.contains(9, 0));
  EXPECT_FALSE(r.contains(10, 0));
  EXPECT_FALSE(r.contains(5, 5));  // on the diagonal, which is a right edge
  EXPECT_TRUE(r.contains(4, 5));
  EXPECT_TRUE(r.contains(0, 9));
  EXPECT_FALSE(r.contains(0, 10));
  // pixel count of this half square: rows y hold x < 10 - y
  EXPECT_EQ(r.rects().size(), 10u);
}

// Too few points, points all on one row and a rectangle of no width enclose no pixel, and each
// must give an empty region rather than an error.
TEST(CanvasRegion, DegenerateInputGivesAnEmptyRegion) {
  const Point line[] = {{0, 0}, {10, 10}};
  const Point flat[] = {{0, 5}, {10, 5}, {20, 5}};
  EXPECT_TRUE(Region::fromPolygon(line, 2, FillMode::Alternate).empty());
  EXPECT_TRUE(Region::fromPolygon(flat, 3, FillMode::Winding).empty());
  // Left equals right, so there is no column although the height is four.
  EXPECT_TRUE(Region::fromRect(5, 5, 5, 9).empty());
  EXPECT_EQ(Region().kind(), NULLREGION);
  EXPECT_FALSE(Region().contains(0, 0));
}

// Each mode is checked pixel by pixel against a boolean function of the two operands. The scan
// from -2 to 21 reaches beyond both shapes, so pixels added outside them would be noticed too.
TEST(CanvasRegion, CombineModesAgreeWithTheirTruthTables) {
  const Point tri[] = {{0, 0}, {20, 3}, {4, 18}};
  Region a = Region::fromRect(3, 2, 14, 12);
  Region b = Region::fromPolygon(tri, 3, FillMode::Alternate);
  struct C {
    CombineMode mode;
    bool (*f)(bool, bool);
  } modes[] = {
      {CombineMode::And, [](bool x, bool y) { return x && y; }},
      {CombineMode::Or, [](bool x, bool y) { return x || y; }},
      {CombineMode::Xor, [](bool x, bool y) { return x != y; }},
      {CombineMode::Diff, [](bool x, bool y) { return x && !y; }},
      {CombineMode::Copy, [](bool x, bool) { return x; }},
  };
  for (const auto& m : modes) {
    Region r;
    int kind = r.combine(a, b, m.mode);
    EXPECT_EQ(kind, r.kind());
    for (int y = -2; y < 22; ++y)
      for (int x = -2; x < 22; ++x)
        ASSERT_EQ(r.contains(x, y), m.f(a.contains(x, y), b.contains(x, y)))
            << "mode " << int(m.mode) << " at " << x << "," << y;
  }
  // combining into an operand works
  Region c = a;
  // The target is also the first operand, so combine must not lose the old contents before it has
  // read them.
  c.combine(c, b, CombineMode::Or);
  EXPECT_EQ(c, Region::combined(a, b, CombineMode::Or));
}

TEST(CanvasRegion, OrOfAdjacentRectanglesIsOneRectangle) {
  // The first rectangle ends before row 5 and the second begins there, so they share no row and
  // leave no gap. The result has to be merged, or its kind would not be SIMPLEREGION.
  Region r = Region::combined(Region::fromRect(0, 0, 10, 5), Region::fromRect(0, 5, 10, 9), CombineMode::Or);
  EXPECT_EQ(r.kind(), SIMPLEREGION);
  EXPECT_EQ(r, Region::fromRect(0, 0, 10, 9));
  r.offset(5, -2);
  EXPECT_EQ(r.bounds(), (Rect{5, -2, 15, 7}));
  Region hole = Region::combined(Region::fromRect(0, 0, 9, 9), Region::fromRect(3, 3, 6, 6), CombineMode::Diff);
  EXPECT_EQ(hole.kind(), COMPLEXREGION);
  EXPECT_FALSE(hole.contains(4, 4));
  // This rectangle covers pixels 2 and 3 on both axes, and (2, 2) lies on the remaining frame. The
  // next one fills the hole exactly and only touches the frame's edges, which does not count as an
  // intersection.
  EXPECT_TRUE(hole.intersects(Rect{2, 2, 4, 4}));
  EXPECT_FALSE(hole.intersects(Rect{3, 3, 6, 6}));
}

TEST(CanvasRegion, WindingAndAlternateDifferOnOverlappingPolygons) {
  // two squares in the same direction, overlapping in the middle
  const Point pts[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {15, 5}, {15, 15}, {5, 15}};
  const int32_t counts[] = {4, 4};
  Region alt = Region::fromPolyPolygon(pts, counts, 2, FillMode::Alternate);
  Region win = Region::fromPolyPolygon(pts, counts, 2, FillMode::Winding);
  // Pixel (7, 7) lies in both squares. Alternate counts two layers as outside, while Winding sums
  // both turns to 2 and counts it as inside.
  EXPECT_FALSE(alt.contains(7, 7));
  EXPECT_TRUE(win.contains(7, 7));
  EXPECT_TRUE(alt.contains(2, 2) && win.contains(12, 12));
}

TEST(CanvasRegion, ClipRegionLimitsEveryKindOfDrawing) {
  // clip: two separate rectangles
  Region clip = Region::combined(Region::fromRect(5, 5, 15, 15), Region::fromRect(25, 5, 35, 15), CombineMode::Or);
  Image img = filled(40, 20, clWhite);
  RasterCanvas cv(img);
  EXPECT_EQ(cv.selectClipRegion(&clip), COMPLEXREGION);
  cv.setBrush(Brush{clRed});
  cv.rectangle(0, 0, 40, 20);
  cv.moveTo(0, 10);
  cv.lineTo(40, 10);
  cv.ellipse(0, 0, 40, 20);
  Image src = filled(40, 20, clBlue);
  // The source covers the whole image, so every pixel inside the clip ends up changed. Thus the
  // loop below can demand that changed and clipped-in pixels are exactly the same set.
  cv.bitBlt(0, 0, 40, 20, src, 0, 0, SRCCOPY);
  cv.setPixel(20, 10, clBlack);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(img.pixel(x, y) != clWhite, clip.contains(x, y)) << x << "," << y;
  // Column 20 lies in the gap between the rectangles, so reading it fails even though it is inside
  // the image.
  EXPECT_EQ(cv.pixel(20, 10), CLR_INVALID);
  // The clip box encloses both parts and so includes the gap.
  EXPECT_EQ(cv.clipBox(), (Rect{5, 5, 35, 15}));
}

TEST(CanvasRegion, SaveAndRestoreBringBackClipPenAndBrush) {
  Image img = filled(20, 20, clWhite);
  RasterCanvas cv(img);
  cv.setPenColor(clRed);
  int level = cv.saveDC();
  EXPECT_EQ(level, 1);
  cv.intersectClipRect(0, 0, 5, 5);
  cv.setPenColor(clBlue);
  cv.setBrushStyle(BrushStyle::Clear);
  cv.saveDC();
  cv.excludeClipRect(0, 0, 2, 2);
  EXPECT_FALSE(cv.effectiveClip().contains(1, 1));
  // Restoring to level 1 drops the second save as well and brings back the state from before the
  // first clip, pen and brush changes.
  EXPECT_TRUE(cv.restoreDC(level));
  EXPECT_EQ(cv.pen().color, clRed);
  EXPECT_EQ(cv.brush().style, BrushStyle::Solid);
  EXPECT_FALSE(cv.hasClip());
  EXPECT_FALSE(cv.restoreDC(1));  // that level is gone
  // Filling all 20 x 20 = 400 pixels shows that neither the intersected nor the excluded clip is
  // still in force.
  cv.fillRect(Rect{0, 0, 20, 20}, Brush{clRed});
  EXPECT_EQ(ofColor(img, clRed).size(), 400u);
}

TEST(CanvasRegion, ClipOutsideTheDeviceDrawsNothing) {
  Image img = filled(10, 10, clWhite);
  RasterCanvas cv(img);
  cv.intersectClipRect(20, 20, 30, 30);
  cv.fillRect(Rect{0, 0, 40, 40}, Brush{clRed});
  cv.moveTo(0, 0);
  cv.lineTo(40, 40);
  EXPECT_TRUE(ofColor(img, clWhite).size() == 100u);
  // The clip is cut down to the 10 x 10 device, and nothing of 20 to 29 remains, so the box is
  // empty.
  EXPECT_EQ(cv.clipBox(), Rect{});
}

}  // namespace
