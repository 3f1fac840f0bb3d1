// Rectangles, ellipses, polygons, arcs, brushes, paths and flood fill on the raster canvas.
#include <gtest/gtest.h>

#include <functional>

#include "canvas_testbild.h"
#include "platform/rastercanvas.h"

using namespace kv::platform;
using namespace kvtest;

namespace {

// For corners (10, 10) and (20, 15) the outline has two rows of 10 and two columns of 3, 26
// pixels, around 8 x 3 = 24 fill pixels. Without a pen the fill spans 9 x 4 = 36.
TEST(CanvasShapes, RectangleLeavesOutRightColumnAndBottomRow) {
  struct C {
    PenStyle pen;
    BrushStyle brush;
    // Both boxes include their last column and row, unlike the coordinates passed to rectangle.
    Box penBox;    // pixels in the pen colour (black), inclusive
    Box fillBox;   // pixels in the brush colour (red)
    size_t penCount, fillCount;
  } cases[] = {
      // outline 10..19 x 10..14, interior 11..18 x 11..13
      {PenStyle::Solid, BrushStyle::Solid, {10, 10, 19, 14}, {11, 11, 18, 13}, 26, 24},
      {PenStyle::Solid, BrushStyle::Clear, {10, 10, 19, 14}, {0, 0, 0, 0}, 26, 0},
      // without pen the fill gives up one more column and row
      {PenStyle::Clear, BrushStyle::Solid, {0, 0, 0, 0}, {10, 10, 18, 13}, 0, 36},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.pen) * 10 + int(c.brush));
    Image img = filled(30, 30, clWhite);
    RasterCanvas cv(img);
    cv.setPen(Pen{clBlack, 1, c.pen});
    cv.setBrush(Brush{clRed, c.brush});
    cv.rectangle(10, 10, 20, 15);
    Pixels pen = ofColor(img, clBlack), fill = ofColor(img, clRed);
    EXPECT_EQ(pen.size(), c.penCount);
    EXPECT_EQ(fill.size(), c.fillCount);
    // With a count of zero the expected box is only a filler, so the bounds are compared just when
    // there are pixels.
    if (c.penCount) {
      EXPECT_EQ(bounds(pen), c.penBox);
    }
    if (c.fillCount) {
      EXPECT_EQ(bounds(fill), c.fillBox);
    }
  }
}

TEST(CanvasShapes, RectangleCornersGivenInAnyOrderAreTheSame) {
  Image a = filled(20, 20, clWhite), b = a;
  RasterCanvas ca(a), cb(b);
  ca.rectangle(3, 4, 12, 15);
  // The right and bottom edges that are left out must be found after sorting the corners,
  // otherwise this call would cover a shifted area.
  cb.rectangle(12, 15, 3, 4);
  EXPECT_EQ(a, b);
}

TEST(CanvasShapes, GripSquareIsSevenBySevenAroundItsCentre) {
  // (c - 3, c - 3, c + 4, c + 4) with the inverting pen and no brush
  Image base = noise(40, 40);
  Image img = base;
  RasterCanvas cv(img);
  cv.setBrushStyle(BrushStyle::Clear);
  // NOT makes a pixel visited twice look untouched. The count of 24, which is 4 x 6 for a side of
  // seven, therefore also proves that the corners are drawn once.
  cv.setPen(Pen{clBlack, 1, PenStyle::Solid, PenMode::Not});
  cv.rectangle(17, 17, 24, 24);
  Pixels d = differing(base, img);
  EXPECT_EQ(bounds(d), (Box{17, 17, 23, 23}));
  EXPECT_EQ(d.size(), 24u);
  // The mask keeps the three colour bytes, since the complement also sets the bits above them.
  for (auto [x, y] : d) EXPECT_EQ(img.pixel(x, y), ~base.pixel(x, y) & 0xFFFFFF);
  cv.rectangle(17, 17, 24, 24);
  EXPECT_EQ(img, base);
}

// The boxes include one a single column wide and one a single row high, where the outline leaves
// no room for a fill.
TEST(CanvasShapes, EllipseTouchesItsBoxButNotTheRightAndBottomEdge) {
  const Box boxes[] = {{10, 10, 20, 16}, {5, 5, 30, 30}, {8, 3, 9, 12}, {0, 0, 5, 5}, {4, 4, 7, 5}};
  for (const auto& b : boxes) {
    SCOPED_TRACE(testing::Message() << b.left << "," << b.top << "," << b.right << "," << b.bottom);
    Image img = filled(40, 40, clWhite);
    RasterCanvas cv(img);
    cv.setBrush(Brush{clRed});
    cv.ellipse(b.left, b.top, b.right, b.bottom);
    // Comparing with a blank image collects outline and fill together, whatever their colours.
    Pixels all = differing(filled(40, 40, clWhite), img);
    EXPECT_EQ(bounds(all), (Box{b.left, b.top, b.right - 1, b.bottom - 1}));
    // symmetric about both axes of the box
    for (auto [x, y] : all) {
      // Mirroring uses the last covered pixel, hence the minus one: in the box from 10 to 20,
      // column 10 maps to 10 + 20 - 1 - 10 = 19.
      EXPECT_TRUE(all.count({b.left + b.right - 1 - x, y}));
      EXPECT_TRUE(all.count({x, b.top + b.bottom - 1 - y}));
    }
    // the outline is closed: no fill pixel touches the outside
    for (auto [x, y] : ofColor(img, clRed))
      for (auto [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}})
        EXPECT_NE(img.pixel(nx, ny), clWhite);
  }
}

TEST(CanvasShapes, CentreMarkEllipseIsARingOfFiveByFive) {
  Image img = filled(20, 20, clWhite);
  RasterCanvas cv(img);
  cv.setBrushStyle(BrushStyle::Clear);
  // The exclusive edge 13 leaves columns and rows 8 to 12 with their centre at (10, 10), which
  // must stay free because the brush is clear.
  cv.ellipse(8, 8, 13, 13);
  Pixels p = ofColor(img, clBlack);
  EXPECT_EQ(bounds(p), (Box{8, 8, 12, 12}));
  EXPECT_FALSE(p.count({10, 10}));
  EXPECT_TRUE(p.count({8, 10}) && p.count({12, 10}) && p.count({10, 8}) && p.count({10, 12}));
}

// Every figure drawn twice with XOR or NOT leaves the picture as it was.
struct Figure {
  const char* name;
  // The caller sets up pen, mode and brush first; a figure changes only what it needs and leaves
  // it changed, so a caller that draws repeatedly has to restore the state itself.
  std::function<void(Canvas&)> draw;
};

// The tests start with a clear brush, so only entries that set a brush of their own are filled.
// The flat and narrow rectangles are one pixel high or wide, where opposite sides of the outline
// fall together and could cancel out under XOR.
const Figure kFigures[] = {
    {"line", [](Canvas& c) { c.moveTo(3, 7); c.lineTo(61, 44); }},
    {"polyline", [](Canvas& c) {
       // The last point repeats the first, so the join at (5, 5) is covered like the other
       // corners.
       const Point p[] = {{5, 5}, {60, 40}, {60, 5}, {5, 40}, {5, 5}};
       c.polyline(p, 5);
     }},
    {"poly-polyline", [](Canvas& c) {
       const Point p[] = {{1, 1}, {40, 30}, {40, 1}, {1, 30}, {20, 50}};
       // The counts split the five points into a line through three points and a separate line
       // through two.
       const int32_t n[] = {3, 2};
       c.polyPolyline(p, n, 2);
     }},
    {"rectangle", [](Canvas& c) { c.rectangle(4, 6, 50, 41); }},
    {"flat rectangle", [](Canvas& c) { c.rectangle(4, 6, 50, 7); }},
    {"narrow rectangle", [](Canvas& c) { c.rectangle(9, 6, 10, 40); }},
    {"dotted rectangle", [](Canvas& c) { c.setPenStyle(PenStyle::Dot); c.rectangle(4, 6, 50, 41); }},
    {"rectangle width 3", [](Canvas& c) { c.setPenWidth(3); c.rectangle(9, 9, 51, 31); }},
    {"filled rectangle", [](Canvas& c) { c.setBrush(Brush{clYellow}); c.rectangle(4, 6, 50, 41); }},
    {"ellipse", [](Canvas& c) { c.ellipse(3, 4, 58, 47); }},
    {"filled ellipse", [](Canvas& c) { c.setBrush(Brush{clAqua}); c.ellipse(3, 4, 58, 47); }},
    {"wide ellipse", [](Canvas& c) { c.setPenWidth(5); c.ellipse(6, 6, 58, 47); }},
    {"polygon alternate", [](Canvas& c) {
       c.setBrush(Brush{clLime});
       const Point p[] = {{30, 2}, {50, 55}, {2, 20}, {58, 20}, {10, 55}};
       c.polygon(p, 5);
     }},
    {"polygon winding", [](Canvas& c) {
       c.setBrush(Brush{clLime});
       c.setPolyFillMode(FillMode::Winding);
       // The five points are joined in star order, so the edges cross and the middle is enclosed
       // twice.
       const Point p[] = {{30, 2}, {50, 55}, {2, 20}, {58, 20}, {10, 55}};
       c.polygon(p, 5);
     }},
    {"poly-polygon", [](Canvas& c) {
       c.setBrush(Brush{clFuchsia, BrushStyle::DiagCross});
       const Point p[] = {{2, 2}, {40, 2}, {40, 40}, {2, 40}, {10, 10}, {30, 10}, {30, 30}};
       // Four points make the square and the remaining three a triangle inside it.
       const int32_t n[] = {4, 3};
       c.polyPolygon(p, n, 2);
     }},
    {"arc", [](Canvas& c) { c.arc(5, 5, 55, 45, 60, 25, 30, 0); }},
    {"pie", [](Canvas& c) { c.setBrush(Brush{clRed}); c.pie(5, 5, 55, 45, 60, 25, 30, 60); }},
    {"chord", [](Canvas& c) { c.chord(5, 5, 55, 45, 0, 0, 60, 45); }},
    {"round rectangle", [](Canvas& c) { c.roundRect(5, 5, 55, 45, 12, 8); }},
    {"bezier", [](Canvas& c) {
       // The two inner control points lie above and below the 56 rows of the image, while the
       // curve's ends lie inside it.
       const Point p[] = {{2, 50}, {10, -20}, {50, 80}, {60, 5}};
       c.polyBezier(p, 4);
     }},
};

// Noise as the background makes the check strict: a pixel that is not restored exactly shows up,
// whatever its colour was.
TEST(CanvasShapes, XorOrNotTwiceRestoresEveryPixel) {
  for (PenMode mode : {PenMode::Xor, PenMode::Not}) {
    for (const auto& f : kFigures) {
      SCOPED_TRACE(testing::Message() << f.name << (mode == PenMode::Xor ? " xor" : " not"));
      Image base = noise(64, 56);
      Image img = base;
      RasterCanvas cv(img);
      cv.setBrushStyle(BrushStyle::Clear);
      cv.setPen(Pen{rgb(0, 255, 255), 1, PenStyle::Solid, mode});
      for (int k = 0; k < 2; ++k) {
        // Figures alter pen and brush, so each pass is wrapped in a save and a restore of the
        // latest level. Both passes thus begin with the same state.
        cv.saveDC();
        f.draw(cv);
        cv.restoreDC(-1);
        // The first pass must change something, or a figure that draws nothing would pass the
        // test.
        if (k == 0) EXPECT_FALSE(differing(base, img).empty());
      }
      EXPECT_EQ(differing(base, img).size(), 0u);
    }
  }
}

// On black, a single XOR gives the same colour as a copy. A pixel that one outline visits twice
// turns black again under XOR but stays white under copy, so any double visit appears as a
// difference.
TEST(CanvasShapes, XorOutlinesCoverTheSamePixelsAsCopyOutlines) {
  for (const auto& f : kFigures) {
    SCOPED_TRACE(f.name);
    // a fill and its outline overlap on the polygon edges, where copy and XOR differ by nature
    std::string name = f.name;
    // This skips the names that begin with poly, except the two open line figures, which have no
    // fill.
    if (name.find("poly") == 0 && name != "polyline" && name != "poly-polyline") continue;
    if (name == "pie") continue;
    Image a = filled(64, 56, clBlack), b = a;
    RasterCanvas ca(a), cb(b);
    for (RasterCanvas* c : {&ca, &cb}) c->setBrushStyle(BrushStyle::Clear);
    ca.setPen(Pen{clWhite, 1, PenStyle::Solid, PenMode::Copy});
    cb.setPen(Pen{clWhite, 1, PenStyle::Solid, PenMode::Xor});
    f.draw(ca);
    f.draw(cb);
    EXPECT_EQ(differing(a, b).size(), 0u);
  }
}

// An arc whose start and end rays agree is the whole ellipse: it covers the
// pixels of the ellipse's outline, with no gap where it starts.
TEST(CanvasShapes, ArcWithEqualRaysIsTheWholeEllipse) {
  struct Fall {
    const char* name;
    // The single point (x, y) serves as both the start and the end ray of the arc.
    int32_t l, t, r, b, x, y;
  };
  // The rays point to the right, to the upper right and straight up; in the last case x = 116 is
  // the middle of 2 and 230.
  const Fall faelle[] = {{"klein", 5, 5, 55, 45, 60, 25}, {"gross", 2, 3, 230, 170, 240, 3}, {"oben", 2, 3, 230, 170, 116, 0}};
  for (const Fall& f : faelle)
    for (int32_t breite : {1, 4}) {
      SCOPED_TRACE(testing::Message() << f.name << " pen " << breite);
      Image a = filled(240, 180, clBlack), b = a;
      RasterCanvas ca(a), cb(b);
      for (RasterCanvas* c : {&ca, &cb}) {
        c->setBrushStyle(BrushStyle::Clear);
        c->setPen(Pen{clWhite, breite, PenStyle::Solid, PenMode::Copy});
      }
      // Equal rays could also be read as an arc of no length, which would leave this image black
      // and make every outline pixel count as missing.
      ca.arc(f.l, f.t, f.r, f.b, f.x, f.y, f.x, f.y);
      cb.ellipse(f.l, f.t, f.r, f.b);
      // every pixel of the outline has an arc pixel beside it (the two are
      // rasterised apart, so they may differ by a pixel)
      auto hell = [](const Image& m, int x, int y) {
        // Neighbours of a pixel at the image edge can lie outside, so the range is checked before
        // the pixel is read.
        return x >= 0 && y >= 0 && x < m.width() && y < m.height() && (m.pixel(x, y) & 0xFFFFFF) != 0;
      };
      int fehlend = 0;
      for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) {
          if (!hell(b, x, y)) continue;
          bool nah = false;
          // The search covers the 3 x 3 block around the outline pixel and ends in both loops as
          // soon as an arc pixel is found.
          for (int dy = -1; dy <= 1 && !nah; ++dy)
            for (int dx = -1; dx <= 1 && !nah; ++dx) nah = hell(a, x + dx, y + dy);
          fehlend += !nah;
        }
      EXPECT_EQ(fehlend, 0);
    }
}

TEST(CanvasShapes, SelectionFrameOfWidthThreeErasesWithoutTrace) {
  // area functions: inverted rectangle three pixels wide, from one pixel
  // outside the minimum corner to two beyond the maximum corner
  Image base = noise(80, 60);
  Image img = base;
  RasterCanvas cv(img);
  cv.setBrushStyle(BrushStyle::Clear);
  cv.setPen(Pen{clBlack, 3, PenStyle::Solid, PenMode::Not});
  // The centre line runs over columns 19 to 61 and rows 14 to 46. A width of three adds one pixel
  // on each side, giving 18 to 62 and 13 to 47.
  cv.rectangle(19, 14, 62, 47);
  Pixels d = differing(base, img);
  EXPECT_EQ(bounds(d), (Box{18, 13, 62, 47}));
  EXPECT_TRUE(d.count({40, 13}) && d.count({40, 14}) && d.count({40, 15}));
  // The top band takes rows 13 to 15, so row 16 is already the untouched inside.
  EXPECT_FALSE(d.count({40, 16}));
  cv.rectangle(19, 14, 62, 47);
  EXPECT_EQ(img, base);
}

TEST(CanvasShapes, PolygonFillRuleDecidesTheCentreOfAStar) {
  const Point star[] = {{30, 2}, {48, 56}, {2, 22}, {58, 22}, {12, 56}};
  for (FillMode m : {FillMode::Alternate, FillMode::Winding}) {
    Image img = filled(60, 60, clWhite);
    RasterCanvas cv(img);
    // Without a pen only the fill rule decides a pixel's colour.
    cv.setPen(Pen{clBlack, 1, PenStyle::Clear});
    cv.setBrush(Brush{clRed});
    cv.setPolyFillMode(m);
    cv.polygon(star, 5);
    // The edges wind around (30, 32) twice. Alternate therefore leaves it white, while the point
    // of the star at (30, 10) is enclosed once and is red in both modes.
    EXPECT_EQ(img.pixel(30, 32), m == FillMode::Winding ? clRed : clWhite);
    EXPECT_EQ(img.pixel(30, 10), clRed);  // a point of the star
  }
}

TEST(CanvasShapes, PolygonWithoutPenFillsLikeItsRegion) {
  const Point tri[] = {{3, 3}, {40, 10}, {12, 37}};
  Image img = filled(45, 45, clWhite);
  RasterCanvas cv(img);
  cv.setPen(Pen{clBlack, 1, PenStyle::Clear});
  cv.setBrush(Brush{clRed});
  cv.polygon(tri, 3);
  // Fill and region must share one edge rule, with right and bottom edges outside. Otherwise
  // clipping to a polygon and filling it would disagree along the border.
  Region r = Region::fromPolygon(tri, 3, FillMode::Alternate);
  for (int y = 0; y < 45; ++y)
    for (int x = 0; x < 45; ++x) ASSERT_EQ(img.pixel(x, y) == clRed, r.contains(x, y)) << x << "," << y;
}

TEST(CanvasShapes, HatchBrushDrawsLinesOnTheDeviceGrid) {
  struct C {
    BrushStyle style;
    // Tells whether a hatch line covers the pixel. The pattern repeats every eight pixels from the
    // device origin: vertical lines fall on x = 4, 12 and 20.
    std::function<bool(int, int)> on;
  } cases[] = {
      {BrushStyle::Horizontal, [](int, int y) { return y % 8 == 4; }},
      {BrushStyle::Vertical, [](int x, int) { return x % 8 == 4; }},
      {BrushStyle::FDiagonal, [](int x, int y) { return x % 8 == y % 8; }},
      {BrushStyle::BDiagonal, [](int x, int y) { return (x % 8) + (y % 8) == 7; }},
      {BrushStyle::Cross, [](int x, int y) { return x % 8 == 4 || y % 8 == 4; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.style));
    for (BkMode bk : {BkMode::Transparent, BkMode::Opaque}) {
      Image img = filled(24, 24, clWhite);
      RasterCanvas cv(img);
      // The brush has to come first because setting it also changes the background mode and
      // colour. In the other order a hatch brush would switch the opaque pass back to transparent.
      cv.setBrush(Brush{clBlue, c.style});
      cv.setBkMode(bk);
      cv.setBkColor(clYellow);
      cv.fillRect(Rect{0, 0, 24, 24});
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
          ASSERT_EQ(img.pixel(x, y), c.on(x, y) ? clBlue : bk == BkMode::Opaque ? clYellow : clWhite)
              << x << "," << y;
    }
  }
}

TEST(CanvasShapes, SettingABrushSetsTheBackgroundAsTheClassLibraryDoes) {
  Image img(4, 4);
  RasterCanvas cv(img);
  cv.setBrush(Brush{clRed, BrushStyle::Solid});
  EXPECT_EQ(cv.bkMode(), BkMode::Opaque);
  EXPECT_EQ(cv.bkColor(), clRed);
  cv.setBrush(Brush{clRed, BrushStyle::Cross});
  // A hatch lets the background show through, whereas the solid brush before it made the mode
  // opaque and took its own colour as the background.
  EXPECT_EQ(cv.bkMode(), BkMode::Transparent);
  cv.setBrushColor(clBtnFace);
  EXPECT_EQ(cv.brush().color, clBtnFace);
  cv.setBrushStyle(BrushStyle::Solid);
  // The brush keeps clBtnFace as it was given, but the background colour receives the actual shade
  // it stands for.
  EXPECT_EQ(cv.bkColor(), rgb(240, 240, 240));
}

TEST(CanvasShapes, PatternBrushRepeatsFromTheDeviceOrigin) {
  auto pat = std::make_shared<Image>(2, 2);
  pat->setPixel(0, 0, clRed);
  pat->setPixel(1, 0, clLime);
  pat->setPixel(0, 1, clBlue);
  pat->setPixel(1, 1, clWhite);
  Image img = filled(8, 8, clBlack);
  RasterCanvas cv(img);
  cv.setBrush(Brush{clBlack, BrushStyle::Pattern, pat});
  // The fill starts at (1, 1), yet the tile stays tied to the device origin: (3, 5) takes tile
  // pixel (3 % 2, 5 % 2) = (1, 1), white. A tile starting at the rectangle would put white at (2,
  // 2) instead of red.
  cv.fillRect(Rect{1, 1, 7, 7});
  EXPECT_EQ(img.pixel(2, 2), clRed);
  EXPECT_EQ(img.pixel(3, 2), clLime);
  EXPECT_EQ(img.pixel(3, 5), clWhite);
  EXPECT_EQ(img.pixel(0, 0), clBlack);
}

TEST(CanvasShapes, FrameRectAndFillRegionIgnoreThePenMode) {
  Image img = filled(20, 20, clWhite);
  RasterCanvas cv(img);
  cv.setPenMode(PenMode::Xor);
  // XOR of red onto white would not give red, so finding red pixels proves that the mode is
  // ignored. The frame is 8 x 6 pixels, and its border counts 2 x 8 + 2 x 4 = 24.
  cv.frameRect(Rect{2, 2, 10, 8}, Brush{clRed});
  Pixels p = ofColor(img, clRed);
  EXPECT_EQ(p.size(), 24u);
  EXPECT_EQ(bounds(p), (Box{2, 2, 9, 7}));
  cv.fillRegion(Region::fromRect(12, 12, 15, 14), Brush{clBlue});
  EXPECT_EQ(ofColor(img, clBlue).size(), 6u);
}

TEST(CanvasShapes, FloodFillStopsAtTheBorderOrKeepsToTheSurface) {
  Image img = filled(30, 30, clWhite);
  RasterCanvas cv(img);
  cv.setBrushStyle(BrushStyle::Clear);
  cv.rectangle(5, 5, 20, 20);  // black frame, white inside (14 x 14 -> 13 x 13 inner? 5..19)
  cv.setBrush(Brush{clRed});
  // Border mode spreads over any colour until it meets black. The frame occupies 5 and 19, so the
  // inside runs from 6 to 18, 13 pixels each way.
  EXPECT_TRUE(cv.floodFill(10, 10, clBlack, FloodFillType::Border));
  EXPECT_EQ(ofColor(img, clRed).size(), size_t(13 * 13));
  EXPECT_EQ(img.pixel(2, 2), clWhite);
  cv.setBrush(Brush{clBlue});
  // Surface mode spreads only over pixels of the given colour, so the black frame stops it and the
  // red inside remains. No white is left because all of it is connected around the frame.
  EXPECT_TRUE(cv.floodFill(0, 0, clWhite, FloodFillType::Surface));
  EXPECT_EQ(ofColor(img, clWhite).size(), 0u);
  EXPECT_EQ(ofColor(img, clRed).size(), size_t(13 * 13));
  // The start pixel does not have the given colour, so nothing is filled and the call reports
  // failure.
  EXPECT_FALSE(cv.floodFill(10, 10, clWhite, FloodFillType::Surface));  // start pixel is red
}

TEST(CanvasShapes, PathFillMatchesPolygonAndStrokeMatchesPolyline) {
  const Point pts[] = {{4, 4}, {40, 8}, {30, 35}, {8, 28}};
  Image a = filled(45, 45, clWhite), b = a;
  RasterCanvas ca(a), cb(b);
  for (RasterCanvas* c : {&ca, &cb}) c->setBrush(Brush{clRed});
  ca.polygon(pts, 4);
  cb.beginPath();
  cb.moveTo(4, 4);
  cb.lineTo(40, 8);
  cb.lineTo(30, 35);
  cb.lineTo(8, 28);
  // Closing adds the edge from (8, 28) back to (4, 4), which polygon draws by itself. Without it
  // the stroke would lack that side.
  cb.closeFigure();
  cb.endPath();
  EXPECT_EQ(differing(filled(45, 45, clWhite), b).size(), 0u);  // nothing drawn while recording
  // Drawing uses up the recorded path, so it is empty afterwards and cannot be drawn again.
  cb.strokeAndFillPath();
  EXPECT_EQ(a, b);
  EXPECT_TRUE(cb.path().empty());
}

TEST(CanvasShapes, ClipPathRestrictsLaterDrawing) {
  Image img = filled(30, 30, clWhite);
  RasterCanvas cv(img);
  cv.beginPath();
  // Between beginPath and endPath the rectangle is recorded as a figure instead of being drawn.
  cv.rectangle(10, 10, 20, 20);
  cv.endPath();
  cv.selectClipPath(CombineMode::Copy);
  cv.fillRect(Rect{0, 0, 30, 30}, Brush{clRed});
  Pixels p = ofColor(img, clRed);
  // the rectangle figure runs along the outer pixels 10 .. 19
  EXPECT_EQ(bounds(p), (Box{10, 10, 18, 18}));
  // As a region the figure loses its right and bottom edge at 19, so 10 to 18 remain, 9 x 9 = 81
  // pixels.
  EXPECT_EQ(p.size(), 81u);
}

}  // namespace
