/*
 * Checks gradient painting through a canvas that records each filled polygon, here called a band,
 * with its colour. A gradient test writes outline points into the global arrays from index 1,
 * calls a gradient function with the point count and two end colours, and compares the bands or
 * the image pixels. Flags and the work bitmap are globals too, so the fixture resets them before a
 * test. Points are set anew ahead of a call, as some functions move them in place. Transparent
 * gradients first fill the work bitmap and are then blended into the target. The HLS conversions
 * are tested without a canvas.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "platform/rastercanvas.h"
#include "render/fuellung.h"
#include "render/renderer.h"
#include "render/verlaufrenderer.h"
#include "testfarben.h"

using namespace kv::global;
using namespace kv::render;
using kv::core::Punktx;
using kv::core::Punkty;
using kv::platform::Brush;
using kv::platform::CanvasRole;
using kv::platform::Color;
using kv::platform::Image;
using kv::platform::Point;
using kv::platform::RasterCanvas;
using kv::platform::rgb;

namespace {

using kv::test::Schwarz;
using kv::test::Weiss;

// A raster canvas that also records every filled polygon with its brush colour.
class Aufzeichner : public RasterCanvas {
 public:
  // The points are copied, since the array passed to polygon belongs to the caller and may be
  // reused for the next band.
  struct Band {
    Color farbe;
    std::vector<Point> punkte;
  };
  explicit Aufzeichner(Image& bild, CanvasRole rolle = CanvasRole::Other) : RasterCanvas(bild, rolle) {}
  // Notes the brush colour at the moment of the call, because the brush changes between bands,
  // then passes the polygon on so that pixel checks on the image still work.
  void polygon(const Point* p, int32_t n) override {
    baender.push_back({brush().color, std::vector<Point>(p, p + n)});
    RasterCanvas::polygon(p, n);
  }
  std::vector<Band> baender;
};

// The image must stay declared before the canvas: members are built in declaration order, and the
// canvas is constructed on a reference to the image.
struct Verlaufsziel {
  Image bild;
  Aufzeichner leinwand;
  explicit Verlaufsziel(CanvasRole rolle = CanvasRole::Other, Color grund = Weiss, int32_t groesse = 64)
      : bild(groesse, groesse), leinwand(bild, rolle) {
    // The ground is painted with fillRect, not polygon, so it does not appear among the recorded
    // bands, whose number the tests compare exactly.
    leinwand.fillRect({0, 0, groesse, groesse}, Brush{grund});
  }
};

// Fills the arrays from index 1, as the gradient functions count their points. Entries behind the
// list keep their former values, so the count handed to the function must match the list.
void punkte(const std::vector<std::pair<double, double>>& p) {
  for (size_t k = 0; k < p.size(); ++k) {
    Punktx[k + 1] = p[k].first;
    Punkty[k + 1] = p[k].second;
  }
}

// n points on a circle, from angle 0 in steps of 360 / n, from point `ab`.
void ring(int32_t ab, int32_t n, double mx, double my, double r) {
  for (int32_t k = 0; k < n; ++k) {
    // The sine is subtracted because y grows downwards: with n = 36, k = 9 gives 90 degrees and
    // the point (mx, my - r) at the top. The last point is one step short of the first, so the
    // ring is not closed by a repeated point.
    Punktx[ab + k] = mx + r * std::cos(2 * M_PI * k / n);
    Punkty[ab + k] = my - r * std::sin(2 * M_PI * k / n);
  }
}

Color grau(uint8_t v) { return rgb(v, v, v); }

class Verlauf : public ::testing::Test {
 protected:
  // Sets the globals to known values so that a test does not depend on the one before it. TearDown
  // drops only the work bitmap; a test that changes another global leaves it changed until the
  // next SetUp of this fixture.
  void SetUp() override {
    Verlaufsflag1 = Verlaufsflag2 = 0;
    Objektfarbe = 0;
    kv::core::Bildaufbauzoom = 1;
    // 64 equals the default edge length of Verlaufsziel; tests with a larger target leave these
    // two values as they are.
    kv::core::Bildaufbaubreite = kv::core::Bildaufbauhoehe = 64;
    Stiftanzeige = 0;
    Stiftpixelbreite.fill(1);
    Texturnummer = 0;
    Treffertestmodus = 0;
    Makrozeichenblock = 0;
    Kurvensegmentmodus = 1;
    Kurvenvollaufloesung = 0;
    DWGexportaktiv = DWGexportmodus = 0;
    Transparenzbitmap.reset();
  }
  void TearDown() override { Transparenzbitmap.reset(); }
};

TEST(Hls, ConversionsOfKnownColours) {
  struct Fall {
    uint8_t r, g, b;
    uint16_t h;
    uint8_t l, s;
  };
  // The hue circle starts with blue at 0, has red at 120 and green at 240, and so puts yellow at
  // 180. A pure colour has lightness (255 + 0) / 2 = 127.5, rounded to 128. Greys have no hue and
  // are given 0 for hue and saturation.
  const Fall faelle[] = {
      {255, 0, 0, 120, 128, 255}, {0, 255, 0, 240, 128, 255}, {0, 0, 255, 0, 128, 255},
      {255, 255, 0, 180, 128, 255}, {0, 0, 0, 0, 0, 0}, {255, 255, 255, 0, 255, 0}, {128, 128, 128, 0, 128, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << int(f.r) << "," << int(f.g) << "," << int(f.b));
    uint16_t h;
    uint8_t l, s;
    rgbzuhls(f.r, f.g, f.b, h, l, s);
    EXPECT_EQ(h, f.h);
    EXPECT_EQ(l, f.l);
    EXPECT_EQ(s, f.s);
  }
  uint8_t r, g, b;
  hlszurgb(120, 128, 255, r, g, b);
  // Not exactly pure red: the lightness was rounded up from 127.5 to 128, and (255 + 1) / 2 = 128
  // gives 1 for the two weak channels.
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({255, 1, 1}));
  hlszurgb(0, 100, 0, r, g, b);  // no saturation: grey
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({100, 100, 100}));
  // back and forth stays within one step
  for (Color c : {rgb(200, 100, 50), rgb(10, 220, 130), rgb(90, 90, 250)}) {
    uint16_t h;
    uint8_t l, s;
    rgbzuhls(kv::platform::redOf(c), kv::platform::greenOf(c), kv::platform::blueOf(c), h, l, s);
    hlszurgb(h, l, s, r, g, b);
    // The margin is 3 per channel because hue, lightness and saturation are held as whole numbers,
    // and their rounding adds up on the way back.
    EXPECT_NEAR(r, kv::platform::redOf(c), 3);
    EXPECT_NEAR(g, kv::platform::greenOf(c), 3);
    EXPECT_NEAR(b, kv::platform::blueOf(c), 3);
  }
}

TEST_F(Verlauf, LinearBandsFollowColourStepsCappedByTheAxis) {
  struct Fall {
    const char* name;
    Color a, b;
    double achse;
    size_t baender;
    Color letzte;
  };
  // The band count is the largest channel difference, limited by the axis length and never below
  // 2. The last band stays one step short of the end colour: 100 bands from 0 to 255 end at 99 *
  // 2.55 = 252, 2 bands end at 127.5, rounded to 128, and 40 blue steps end at 39.
  const Fall faelle[] = {
      {"schwarz-weiss 100", Schwarz, Weiss, 100, 100, grau(252)},  // 255 steps capped by the length
      {"gleiche Farben", rgb(10, 20, 30), rgb(10, 20, 30), 100, 2, rgb(10, 20, 30)},
      {"Achse 1 Pixel", Schwarz, Weiss, 1, 2, grau(128)},
      {"40 Blaustufen", Schwarz, rgb(0, 0, 40), 100, 40, rgb(0, 0, 39)},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    // An axis of 100 pixels from x = 5 ends at 105, beyond the default target of 64.
    Verlaufsziel z(CanvasRole::Other, Weiss, 128);
    punkte({{5, 10}, {5 + f.achse, 10}, {5 + f.achse, 40}});
    verlauflinear(z.leinwand, 3, static_cast<int32_t>(f.a), static_cast<int32_t>(f.b));
    ASSERT_EQ(z.leinwand.baender.size(), f.baender);
    EXPECT_EQ(z.leinwand.baender.front().farbe, f.a);
    EXPECT_EQ(z.leinwand.baender.back().farbe, f.letzte);
    // The function leaves the colour of its last band in the global, not the end colour it was
    // given.
    EXPECT_EQ(static_cast<Color>(Objektfarbe), f.letzte);
    // the bands tile the axis from P1 to P2, each as wide as P3 - P2
    EXPECT_EQ(z.leinwand.baender.front().punkte[0], (Point{5, 10}));
    EXPECT_EQ(z.leinwand.baender.back().punkte[1], (Point{static_cast<int32_t>(std::nearbyint(5 + f.achse)), 10}));
    // Corner 2 is corner 1 moved by P3 - P2 = (0, 30), hence 10 + 30 = 40.
    EXPECT_EQ(z.leinwand.baender.back().punkte[2].y, 40);
  }
}

TEST_F(Verlauf, RectangleBandsShrinkFromOuterToInnerCorners) {
  Verlaufsziel z;
  // Points 1 to 4 are the outer corners, 5 to 8 the inner ones in the same order, so that corner k
  // moves towards corner k + 4. From (0, 0) to (20, 20) that is a path of 28.28.
  punkte({{0, 0}, {60, 0}, {60, 60}, {0, 60}, {20, 20}, {40, 20}, {40, 40}, {20, 40}});
  verlaufrechteck(z.leinwand, 8, static_cast<int32_t>(Schwarz), static_cast<int32_t>(Weiss));
  // longest corner path round(28.28) = 28 bands
  ASSERT_EQ(z.leinwand.baender.size(), 28u);
  // The first band is the whole outer quadrilateral, not a frame. Later bands lie on top of it, so
  // painting must run from the outside inwards or the large bands would cover the small ones.
  EXPECT_EQ(z.leinwand.baender.front().punkte, (std::vector<Point>{{0, 0}, {60, 0}, {60, 60}, {0, 60}}));
  EXPECT_EQ(z.leinwand.baender.back().farbe, grau(246));  // 27 steps of 255 / 28
  // the last band lies one step outside the inner quadrilateral
  EXPECT_EQ(z.leinwand.baender.back().punkte[0], (Point{19, 19}));
  // equal colours: never fewer than 2 bands
  Verlaufsziel g;
  punkte({{0, 0}, {60, 0}, {60, 60}, {0, 60}, {20, 20}, {40, 20}, {40, 40}, {20, 40}});
  // The path would allow 28 bands, but no channel differs, so the lower limit decides.
  verlaufrechteck(g.leinwand, 8, 0x123456, 0x123456);
  EXPECT_EQ(g.leinwand.baender.size(), 2u);
}

TEST_F(Verlauf, PolygonBandsCountByTheOutlineBox) {
  struct Fall {
    const char* name;
    double seite;
    size_t baender;
  };
  // The longer side of the outline box sets the number, held between 2 and 255.
  for (const Fall& f : {Fall{"40 Pixel", 40, 40}, Fall{"300 Pixel: hoechstens 255", 300, 255}, Fall{"1 Pixel", 1, 2}}) {
    SCOPED_TRACE(f.name);
    Verlaufsziel z;
    const double s = f.seite;
    // Five points form the outline, the first repeated to close it, and the sixth is the centre. A
    // band therefore has 5 points, one fewer than the count passed in. The call shifts the
    // outline, so the points must be set again in every pass.
    punkte({{0, 0}, {s, 0}, {s, s}, {0, s}, {0, 0}, {s / 2, s / 2}});
    // equal colours: the count does not come from the colours here
    verlaufpolygon(z.leinwand, 6, 0x00FF00, 0x00FF00);
    ASSERT_EQ(z.leinwand.baender.size(), f.baender);
    EXPECT_EQ(z.leinwand.baender.front().punkte.size(), 5u);
    // the outline is moved in place, ending at the centre
    EXPECT_NEAR(Punktx[1], s / 2, 1e-9);
    EXPECT_NEAR(Punkty[3], s / 2, 1e-9);
  }
  // type 5: 36 points on a circle of radius 20 and its centre
  Verlaufsziel k;
  ring(1, 36, 32, 32, 20);
  Punktx[37] = 32;
  Punkty[37] = 32;
  verlaufpolygon(k.leinwand, 37, static_cast<int32_t>(Schwarz), static_cast<int32_t>(Weiss));
  // The circle spans 12 to 52 in both directions, so its box is 40 wide: the diameter counts here,
  // not the distance of 20 to the centre.
  ASSERT_EQ(k.leinwand.baender.size(), 40u);
  EXPECT_EQ(k.leinwand.baender.back().farbe, grau(249));  // 39 steps of 255 / 40
}

TEST_F(Verlauf, SplineBandsAreFilledCurvesInTheBandColours) {
  Texturnummer = 3;  // left over from a textured shape
  Verlaufsziel z;
  punkte({{12, 12}, {52, 12}, {52, 52}, {12, 52}, {12, 12}, {32, 32}});
  verlaufspline(z.leinwand, 6, static_cast<int32_t>(Schwarz), static_cast<int32_t>(Weiss));
  ASSERT_EQ(z.leinwand.baender.size(), 40u);
  EXPECT_EQ(z.leinwand.baender.front().farbe, Schwarz);
  EXPECT_EQ(z.leinwand.baender.back().farbe, grau(249));
  EXPECT_EQ(Objektstift, 1);
  EXPECT_EQ(Objektlinienstil, -1);
  // The leftover number must survive the call unchanged, while the pixels below still have to show
  // the plain band colours.
  EXPECT_EQ(Texturnummer, 3);
  // dark outside, light in the middle
  EXPECT_LT(kv::platform::redOf(z.bild.pixel(32, 16)), 60);
  EXPECT_GT(kv::platform::redOf(z.bild.pixel(32, 32)), 200);
}

TEST_F(Verlauf, RadialBandsRunBetweenTheRings) {
  {
    SCOPED_TRACE("121 points per ring");
    Verlaufsziel z;
    ring(1, 121, 32, 32, 30);
    // The inner ring follows directly behind the outer one, from index 122, and the total of 242
    // is halved to find it. Both rings need the same number of points, as point k runs towards
    // point k of the other ring.
    ring(122, 121, 32, 32, 10);
    verlaufradial(z.leinwand, 242, static_cast<int32_t>(Schwarz), static_cast<int32_t>(Weiss));
    ASSERT_EQ(z.leinwand.baender.size(), 20u);  // 255 colour steps capped by the ring distance 20
    EXPECT_EQ(z.leinwand.baender.front().punkte.size(), 121u);
    EXPECT_EQ(z.leinwand.baender.back().farbe, grau(242));
  }
  {
    SCOPED_TRACE("36 points per ring: distance only");
    Verlaufsziel z;
    ring(1, 36, 32, 32, 30);
    ring(37, 36, 32, 32, 5);
    verlaufradial(z.leinwand, 72, 0x0000FF, 0x0000FF);
    // 30 - 5 = 25 bands although the two colours are equal; with a count taken from the colours
    // there would be only 2.
    ASSERT_EQ(z.leinwand.baender.size(), 25u);
    EXPECT_EQ(z.leinwand.baender.front().punkte.size(), 36u);
  }
  {
    SCOPED_TRACE("too few points for two rings");
    Verlaufsziel z;
    ring(1, 40, 32, 32, 30);
    // 40 points are enough for one ring of 36 but not for the 72 of two, so no band may be
    // painted.
    verlaufradial(z.leinwand, 40, 0x0000FF, 0x00FF00);
    EXPECT_TRUE(z.leinwand.baender.empty());
  }
}

TEST_F(Verlauf, TwoPolygonsAreResampledAndEndInTheEndColour) {
  Verlaufsziel z;
  // triangle (p = 3) and square (q = 4), the last point unused
  punkte({{0, 0}, {60, 0}, {0, 60}, {20, 20}, {40, 20}, {40, 40}, {20, 40}, {0, 0}});
  // The 3 tells where the second outline begins. To pair the corners, each of the 3 triangle sides
  // is cut into 4 parts and each of the 4 square sides into 3, which gives 12 parts for both. The
  // results lie in the global arrays at 1 to 13 and 14 to 26.
  verlaufzweipolygone(z.leinwand, 8, 3, static_cast<int32_t>(Schwarz), static_cast<int32_t>(Weiss));
  // both outlines become 3 * 4 + 1 = 13 points; the second closes on its first point
  EXPECT_EQ(Punktx[14], 20);
  EXPECT_EQ(Punkty[14], 20);
  EXPECT_EQ(Punktx[17], 40);  // second corner after p = 3 parts
  EXPECT_EQ(Punktx[26], 20);
  EXPECT_EQ(Punkty[26], 20);
  // The exact number is left open; this only guards the calls of front and back below.
  ASSERT_FALSE(z.leinwand.baender.empty());
  for (const auto& b : z.leinwand.baender) ASSERT_EQ(b.punkte.size(), 13u);
  // largest distance of corresponding points: (0, 60) to (20, 40)... s bands plus the last one
  const auto& erstes = z.leinwand.baender.front();
  EXPECT_EQ(erstes.punkte[0], (Point{0, 0}));
  EXPECT_EQ(erstes.punkte[4], (Point{60, 0}));  // triangle corner 2 after q = 4 parts
  EXPECT_EQ(erstes.farbe, Schwarz);
  const auto& letztes = z.leinwand.baender.back();
  // Unlike the linear gradient, which stops one step before the end colour, this one adds a final
  // band in the end colour itself, lying exactly on the second outline.
  EXPECT_EQ(letztes.farbe, Weiss);
  EXPECT_EQ(letztes.punkte[0], (Point{20, 20}));
  EXPECT_EQ(letztes.punkte[3], (Point{40, 20}));
  EXPECT_EQ(letztes.punkte[12], (Point{20, 20}));
}

TEST_F(Verlauf, HlsHueRunsDownOrRoundTheCircle) {
  uint8_t r, g, b;
  hlszurgb(350, 128, 255, r, g, b);
  const int32_t a = static_cast<int32_t>(rgb(r, g, b));
  hlszurgb(10, 128, 255, r, g, b);
  const int32_t e = static_cast<int32_t>(rgb(r, g, b));
  // Turns the band colours back into hues. The colours went through whole-number channels, so the
  // results are compared with a small margin.
  auto farbtoene = [](const Verlaufsziel& z) {
    std::vector<int> h;
    for (const auto& band : z.leinwand.baender) {
      uint16_t t;
      uint8_t l, s;
      rgbzuhls(kv::platform::redOf(band.farbe), kv::platform::greenOf(band.farbe),
               kv::platform::blueOf(band.farbe), t, l, s);
      h.push_back(t);
    }
    return h;
  };
  // Switches from mixing the channels to running through the hues. The second flag then picks the
  // way from 350 to 10: 0 goes down over 340 degrees, 1 goes up over 20 degrees across the end of
  // the circle.
  Verlaufsflag1 = 1;
  {
    SCOPED_TRACE("340 degrees downwards through green");
    Verlaufsflag2 = 0;
    Verlaufsziel z(CanvasRole::Other, Weiss, 512);
    // The axis of 400 is longer than the 340 hue steps, so its length does not limit the number of
    // bands. Band k has hue 350 - k, which gives 180 for band 170 and 11 for the last, band 339.
    punkte({{0, 10}, {400, 10}, {400, 40}});
    verlauflinear(z.leinwand, 3, a, e);
    ASSERT_EQ(z.leinwand.baender.size(), 340u);
    const auto h = farbtoene(z);
    EXPECT_NEAR(h.front(), 350, 1);
    EXPECT_NEAR(h[170], 180, 2);
    EXPECT_NEAR(h.back(), 11, 2);
  }
  {
    SCOPED_TRACE("20 degrees upwards, wrapping at 360");
    Verlaufsflag2 = 1;
    Verlaufsziel z(CanvasRole::Other, Weiss, 512);
    punkte({{0, 10}, {400, 10}, {400, 40}});
    verlauflinear(z.leinwand, 3, a, e);
    ASSERT_EQ(z.leinwand.baender.size(), 20u);
    for (int t : farbtoene(z)) EXPECT_TRUE(t >= 349 || t <= 10) << t;
    const auto h = farbtoene(z);
    // Band 5 has hue 350 + 5 = 355; band 15 would have 365 and wraps to 5.
    EXPECT_NEAR(h[5], 355, 1);
    EXPECT_NEAR(h[15], 5, 1);
  }
}

TEST_F(Verlauf, TransparentGradientsBlendNonWhitePixelsWithWeightOver256) {
  const Color grund = rgb(10, 20, 30);
  // The weights t and 255 - t add up to 255 but are divided by 256, so a blended pixel comes out
  // slightly darker even where both colours agree: 200 over 200 gives 200 * 255 / 256 = 199.
  auto mischen = [](double g, double d, double t) { return uint8_t(std::nearbyint((g * t + d * (255 - t)) / 256)); };
  for (CanvasRole rolle : {CanvasRole::BackBuffer, CanvasRole::Other}) {
    for (uint8_t t : {uint8_t(1), uint8_t(128), uint8_t(255)}) {
      SCOPED_TRACE(testing::Message() << "rolle " << int(rolle) << " t " << int(t));
      // A new bitmap for each pass, so that the gradient pixel read back further down cannot stem
      // from an earlier pass.
      Transparenzbitmap = std::make_unique<Arbeitsbitmap>(64, 64);
      Verlaufsziel z(rolle, grund);
      // the area the canvas reports: the window shows only that of a lone entry
      kv::platform::Rect gemeldet;
      // The listener may be called several times; unite joins the reported areas into one box, and
      // the test asks only that this box covers the changed pixels.
      z.leinwand.setDamageListener([&](const kv::platform::Rect& r) { gemeldet = kv::platform::unite(gemeldet, r); });
      // white to blue along x over 40 pixels, rows 10..29
      punkte({{10, 10}, {50, 10}, {50, 30}});
      verlauftransparentzeichnen(z.leinwand, 1, 3, 0, static_cast<int32_t>(Weiss), static_cast<int32_t>(rgb(0, 0, 200)),
                                 t);
      for (const auto& [x, y] : {std::pair{45, 10}, std::pair{45, 20}, std::pair{49, 28}})
        EXPECT_TRUE(gemeldet.contains(x, y)) << x << "," << y;
      // the first band is pure white and leaves the target alone
      EXPECT_EQ(z.bild.pixel(10, 20), grund);
      // a later band: its colour from the bands painted into the work bitmap
      const Color g = Transparenzbitmap->bild.pixel(45, 20);
      // White marks pixels the gradient did not touch. If this one were white it would not be
      // blended, and the comparison below would not test the mixing.
      ASSERT_NE(g, Weiss);
      EXPECT_EQ(z.bild.pixel(45, 20), rgb(mischen(kv::platform::redOf(g), 10, t),
                                          mischen(kv::platform::greenOf(g), 20, t),
                                          mischen(kv::platform::blueOf(g), 30, t)));
      EXPECT_EQ(z.bild.pixel(45, 40), grund);  // outside the gradient
    }
  }
  // t = 255 is not quite opaque: 255/256 of the colour
  Transparenzbitmap = std::make_unique<Arbeitsbitmap>(64, 64);
  Verlaufsziel z(CanvasRole::BackBuffer, Schwarz);
  punkte({{10, 10}, {50, 10}, {50, 30}});
  verlauftransparentzeichnen(z.leinwand, 1, 3, 0, static_cast<int32_t>(rgb(200, 200, 200)),
                             static_cast<int32_t>(rgb(200, 200, 200)), 255);
  EXPECT_EQ(z.bild.pixel(20, 20), grau(199));
}

TEST_F(Verlauf, TransparentGradientsDispatchByTypeAndSkipOffTargetOnes) {
  Transparenzbitmap = std::make_unique<Arbeitsbitmap>(64, 64);
  {
    SCOPED_TRACE("left of and above the target");
    Verlaufsziel z(CanvasRole::BackBuffer);
    punkte({{-50, -40}, {-10, -40}, {-10, -5}});
    verlauftransparentzeichnen(z.leinwand, 1, 3, 0, 0x0000FF, 0xFF0000, 128);
    // The whole image is searched, since a wrongly clipped or shifted area could show up anywhere.
    for (int32_t y = 0; y < 64; ++y)
      for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(z.bild.pixel(x, y), Weiss);
  }
  {
    SCOPED_TRACE("unknown type");
    Verlaufsziel z(CanvasRole::BackBuffer);
    punkte({{10, 10}, {50, 10}, {50, 30}});
    // There is no gradient of type 9; the call must leave the target unchanged, although the
    // points lie inside it.
    verlauftransparentzeichnen(z.leinwand, 9, 3, 0, 0x0000FF, 0xFF0000, 128);
    EXPECT_EQ(z.bild.pixel(30, 20), Weiss);
  }
  {
    SCOPED_TRACE("polygon type into a work bitmap made on the spot");
    Transparenzbitmap.reset();
    Verlaufsziel z(CanvasRole::Other);
    punkte({{12, 12}, {52, 12}, {52, 52}, {12, 52}, {12, 12}, {32, 32}});
    verlauftransparentzeichnen(z.leinwand, 3, 6, 0, 0x0000FF, 0x0000FF, 128);
    EXPECT_EQ(z.bild.pixel(32, 32), rgb(254, 127, 127));  // 255 * 255 / 256 and 255 * 127 / 256
    EXPECT_EQ(z.bild.pixel(5, 5), Weiss);
  }
}

// A linear gradient of three points turned by 45°: its bands fill the
// parallelogram whose fourth corner lies beyond the box of the three, and a
// transparent one is blended there too, on every kind of target.
TEST_F(Verlauf, TransparentTurnedLinearGradientsBlendTheirWholeParallelogram) {
  const Color grund = rgb(10, 20, 30);
  for (CanvasRole rolle : {CanvasRole::BackBuffer, CanvasRole::PrintBand, CanvasRole::Other}) {
    for (bool unten : {true, false}) {
      SCOPED_TRACE(testing::Message() << "rolle " << int(rolle) << (unten ? ", corner below" : ", corner above"));
      Transparenzbitmap = std::make_unique<Arbeitsbitmap>(64, 64);
      Verlaufsziel z(rolle, grund);
      // the axis from (10, 32) to (30, 32 -+ 20), the far side through (50, 32):
      // the fourth corner (30, 32 +- 20)
      const double r = unten ? 1 : -1;
      punkte({{10, 32}, {30, 32 - 20 * r}, {50, 32}});
      // Neither colour comes near white, so every band is blended. Red falls from 10 to 10 * 95 /
      // 256, about 4, which makes any blended pixel differ from the ground.
      verlauftransparentzeichnen(z.leinwand, 1, 3, 0, static_cast<int32_t>(rgb(0, 0, 200)),
                                 static_cast<int32_t>(rgb(0, 100, 200)), 160);
      // With the corner below, the three points span rows 12 to 32 and the fourth lies at row 52.
      // Row 22 is inside that box, while 42 and 48 are reached only if the blended area includes
      // the fourth corner.
      for (const double y : {32 - 10 * r, 32 + 10 * r, 32 + 16 * r})
        EXPECT_NE(z.bild.pixel(30, int32_t(y)), grund) << "at row " << y;
      EXPECT_EQ(z.bild.pixel(5, 32), grund);  // outside
    }
  }
}

}  // namespace
