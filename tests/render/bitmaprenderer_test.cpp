// Placed bitmaps: placement, rotation, mirroring, transparency, marking,
// clipping and the printer paths, checked on small raster pictures.
#include <gtest/gtest.h>

#include "core/sichttransformation.h"

#include <QImage>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "platform/messagebox.h"
#include "platform/printercanvas.h"
#include "platform/rastercanvas.h"
#include "render/bitmaprenderer.h"
#include "render/renderer.h"
#include "testzeichnung.h"
#include "testfarben.h"

using namespace kv::core;
using namespace kv::global;
using namespace kv::render;
using kv::platform::CanvasRole;
using kv::platform::Color;
using kv::platform::Image;
using kv::platform::RasterCanvas;

namespace {

using kv::test::Rot;
using kv::test::Gruen;
using kv::test::Blau;
using kv::test::Gelb;
using kv::test::Weiss;
constexpr Color Mittelgrau = 0x808080, Magenta = 0xFF00FF;

// An image in four quadrants: top left red, top right green, bottom left
// blue, bottom right yellow.
Image quadranten(int32_t w, int32_t h) {
  Image b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, y < h / 2 ? (x < w / 2 ? Rot : Gruen) : (x < w / 2 ? Blau : Gelb));
  return b;
}

Image einfarbig(int32_t w, int32_t h, Color c) {
  Image b(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, c);
  return b;
}

int anzahl(const Image& b, Color c) {
  int n = 0;
  for (int32_t y = 0; y < b.height(); ++y)
    for (int32_t x = 0; x < b.width(); ++x) n += b.pixel(x, y) == c;
  return n;
}

struct Lage {
  double x1, y1, x2, y2, x3, y3;
  // The target point of image point (u, v) of a w x h image.
  void abbilden(double u, double v, double w, double h, double& x, double& y) const {
    x = x1 + u / w * (x2 - x1) + v / h * (x3 - x1);
    y = y1 + u / w * (y2 - y1) + v / h * (y3 - y1);
  }
};

class Bitmaprenderer : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand;
  Image bild{64, 64};
  RasterCanvas leinwand{bild, CanvasRole::BackBuffer};

  void SetUp() override {
    kv::test::leerezeichnung();
    Markierungaktiv = 0;
    Markierfarbmodus = 3;
    Graustufenebenen = Graustufenfolien = 0;
    Transparenz = 0;
    Maskenaus = 0;
    Rasterdruck = Stretchdruck0 = Stretchdruck1 = 0;
    Bitmapvorschauaktiv = 0;
    Funktionscode = 0;
    Fuellungschalter = 0;
    druckerbitmap64 = nullptr;
    graustufenumwandlungaktiv = nullptr;
    Bitmapinfovorschau = nullptr;
    for (auto& f : Folienname) f.fill("");
    hintergrund(Weiss);
  }
  void TearDown() override { druckerbitmap64 = nullptr; }

  void hintergrund(Color c) {
    for (int32_t y = 0; y < bild.height(); ++y)
      for (int32_t x = 0; x < bild.width(); ++x) bild.setPixel(x, y, c);
  }

  // A bitmap entry with this image; the tests place it where they draw it.
  // Returns its index.
  int32_t eintrag(const Image& b, uint8_t maskeaktiv = 0) {
    bitmapanlegen(0, b, 0, 0, 1, 0, 0, 1, maskeaktiv);
    Erstellstufe[Objektanzahl] = 1;
    return Objektanzahl;
  }

  void platzieren(kv::platform::Canvas& c, int32_t i, const Lage& l, Image b, uint8_t maskeaktiv = 0) {
    bitmapplatzieren(c, i, l.x1, l.y1, l.x2, l.y2, l.x3, l.y3, b, maskeaktiv, 0);
  }
};

// ------------------------------------------------------------ window test

TEST(Bildaussen, AllFourCornersOnOneSide) {
  struct Fall {
    double x[4], y[4];
    bool aussen;
  } faelle[] = {
      {{-5, -1, -9, -3}, {10, 20, 30, 40}, true},     // all left
      {{70, 65, 90, 100}, {10, 20, 30, 40}, true},    // all right
      {{10, 20, 30, 40}, {-1, -2, -3, -4}, true},     // all above
      {{10, 20, 30, 40}, {65, 70, 80, 90}, true},     // all below
      {{0, -5, -9, -3}, {10, 20, 30, 40}, false},     // one on the left edge counts as inside
      {{-5, -1, -9, 64}, {10, 20, 30, 40}, false},    // one on the right edge
      {{-30, 10, -28, 12}, {10, -30, 12, -28}, false},  // on both sides, missing the window's corner
      {{-100, 200, -100, 200}, {-100, -100, 200, 200}, false},  // covering the window
  };
  for (const auto& f : faelle)
    EXPECT_EQ(bildaussen(0, 0, 64, 64, f.x[0], f.y[0], f.x[1], f.y[1], f.x[2], f.y[2], f.x[3], f.y[3]), f.aussen)
        << f.x[0] << "," << f.y[0];
}

// ------------------------------------------------------------ placement

// The quadrant centres of the image land where the parallelogram puts them,
// unrotated, turned, mirrored; the key colour of the rotation never shows.
TEST_F(Bitmaprenderer, QuadrantsLandWhereTheParallelogramPutsThem) {
  const double c = std::cos(30 * M_PI / 180), s = std::sin(30 * M_PI / 180);
  struct Fall {
    const char* name;
    Lage l;
  } faelle[] = {
      {"ungedreht", {10.4, 20, 30, 20, 10, 40}},
      {"90 Grad", {20, 40, 20, 20, 40, 40}},
      {"180 Grad", {44, 44, 20, 44, 44, 20}},
      {"30 Grad", {14, 40, 14 + 24 * c, 40 - 24 * s, 14 + 24 * s, 40 + 24 * c}},
      {"gespiegelt", {40, 10, 20, 10, 40, 30}},
      {"auf dem Kopf gespiegelt", {20, 40, 40, 40, 20, 20}},
      {"gestreckt", {5, 5, 60, 5, 5, 25}},
  };
  const Color farbe[2][2] = {{Rot, Gruen}, {Blau, Gelb}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    hintergrund(Weiss);
    int32_t i = eintrag(quadranten(20, 20));
    platzieren(leinwand, i, f.l, quadranten(20, 20));
    for (int v = 0; v < 2; ++v)
      for (int u = 0; u < 2; ++u) {
        double x = 0, y = 0;
        f.l.abbilden(5 + 10 * u, 5 + 10 * v, 20, 20, x, y);
        EXPECT_EQ(bild.pixel(int(std::floor(x)), int(std::floor(y))), farbe[v][u]) << "u " << u << " v " << v;
      }
    EXPECT_EQ(anzahl(bild, Drehschluesselfarbe), 0);
    // the area of the picture is its share of the target, within its outline
    double flaeche = std::fabs((f.l.x2 - f.l.x1) * (f.l.y3 - f.l.y1) - (f.l.y2 - f.l.y1) * (f.l.x3 - f.l.x1));
    int gemalt = 64 * 64 - anzahl(bild, Weiss);
    EXPECT_NEAR(gemalt, flaeche, flaeche * 0.12 + 4);
  }
}

// Unrotated: the left edge lies one pixel left of round(x1); P2 exactly right
// of P1 and P3 exactly below it is the unrotated placement.
TEST_F(Bitmaprenderer, UnrotatedPictureStartsOnePixelLeftOfItsCorner) {
  int32_t i = eintrag(einfarbig(20, 10, Rot));
  platzieren(leinwand, i, {10.4, 20, 30, 20, 10, 30}, einfarbig(20, 10, Rot));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      bool innen = x >= 9 && x < 29 && y >= 20 && y < 30;
      ASSERT_EQ(bild.pixel(x, y), innen ? Rot : Weiss) << x << "," << y;
    }
}

// A picture partly above and left of the target keeps its visible part in
// place; one reaching beyond the right and bottom edge is cut there.
TEST_F(Bitmaprenderer, PartlyOutsideKeepsTheVisiblePartInPlace) {
  int32_t i = eintrag(quadranten(30, 30));
  platzieren(leinwand, i, {-10, -10, 20, -10, -10, 20}, quadranten(30, 30));
  // the quadrant border x = 5 is drawn one pixel left, at 4; y border at 5
  EXPECT_EQ(bild.pixel(3, 2), Rot);
  EXPECT_EQ(bild.pixel(4, 2), Gruen);
  EXPECT_EQ(bild.pixel(3, 4), Rot);
  EXPECT_EQ(bild.pixel(3, 5), Blau);
  EXPECT_EQ(bild.pixel(18, 18), Gelb);
  EXPECT_EQ(bild.pixel(19, 18), Weiss);
  EXPECT_EQ(bild.pixel(10, 20), Weiss);

  hintergrund(Weiss);
  platzieren(leinwand, i, {50, 50, 90, 50, 50, 90}, quadranten(30, 30));
  EXPECT_EQ(bild.pixel(49, 50), Rot);
  EXPECT_EQ(bild.pixel(63, 63), Rot);
  EXPECT_EQ(bild.pixel(50, 49), Weiss);
}

// Zoomed far in, the picture is cut to the target before it is stretched or
// turned: the quadrant borders through the centre stay where they belong.
TEST_F(Bitmaprenderer, HugePlacementsAreCutToTheTarget) {
  const double d = 1e6;
  struct Fall {
    const char* name;
    Lage l;
    int x[4], y[4];  // a point in the red, green, blue and yellow quadrant
  } faelle[] = {
      // quadrant borders x = 31 | 32 (one pixel left) and y = 31 | 32
      {"ungedreht", {32 - d, 32 - d, 32 + d, 32 - d, 32 - d, 32 + d}, {30, 31, 30, 31}, {31, 31, 32, 32}},
      // turned 45 degrees about (32, 32): borders on the two diagonals
      {"gedreht", {32, 32 - 1.4 * d, 32 + 1.4 * d, 32, 32 - 1.4 * d, 32}, {32, 54, 10, 32}, {10, 32, 32, 54}},
  };
  const Color farbe[4] = {Rot, Gruen, Blau, Gelb};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    hintergrund(Weiss);
    int32_t i = eintrag(quadranten(20, 20));
    platzieren(leinwand, i, f.l, quadranten(20, 20));
    EXPECT_EQ(anzahl(bild, Weiss), 0);
    EXPECT_EQ(anzahl(bild, Drehschluesselfarbe), 0);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(bild.pixel(f.x[k], f.y[k]), farbe[k]) << k;
  }
}

// A turned picture hanging over the target's edge (its cropped side wholly
// outside) shows the same pixels as the whole picture drawn on a wider target.
TEST_F(Bitmaprenderer, TurnedPictureOverTheEdgeMatchesAWiderTarget) {
  const double c = std::cos(30 * M_PI / 180), s = std::sin(30 * M_PI / 180);
  struct Fall {
    const char* name;
    Lage l;  // on the 64 x 64 target
  } faelle[] = {
      {"90 Grad", {-12, 50, -12, 10, 30, 50}},
      {"30 Grad", {-20, 20, -20 + 40 * c, 20 - 40 * s, -20 + 40 * s, 20 + 40 * c}},
      {"180 Grad, oben hinaus", {50, 20, 10, 20, 50, -20}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Image b = quadranten(20, 20);
    for (int k = 0; k < 20; ++k) b.setPixel(k, k, Weiss);  // a diagonal to see the rows and columns
    int32_t i = eintrag(b);
    hintergrund(Weiss);
    platzieren(leinwand, i, f.l, b);
    Image breit = einfarbig(160, 160, Weiss);
    RasterCanvas cv(breit, CanvasRole::BackBuffer);
    Lage l = f.l;
    for (double* x : {&l.x1, &l.x2, &l.x3}) *x += 48;
    for (double* y : {&l.y1, &l.y2, &l.y3}) *y += 48;
    platzieren(cv, i, l, b);
    // the cropped corners are rounded anew: equal within a pixel
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        bool gefunden = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) gefunden |= bild.pixel(x, y) == breit.pixel(x + 48 + dx, y + 48 + dy);
        n += !gefunden;
      }
    EXPECT_EQ(n, 0);
    EXPECT_LT(anzahl(bild, Weiss), 64 * 64 - 300);
  }
}

TEST(Drehmassstab, RisesInTenthsUntilTheBoxFitsTheBudget) {
  EXPECT_DOUBLE_EQ(drehmassstab(1000, 1000), 1.0);
  EXPECT_DOUBLE_EQ(drehmassstab(1545, 1545), 1.0);  // 7,161,075 bytes
  EXPECT_DOUBLE_EQ(drehmassstab(1546, 1546), 1.1);  // 7,170,348 bytes
  EXPECT_DOUBLE_EQ(drehmassstab(3000, 3000), 2.0);  // 3000 / 1.9 is still too big
  EXPECT_NEAR(drehmassstab(1e7, 1e7), 6469.4, 0.05);  // sqrt(3e14 / 7,168,000) = 6469.36
}

// A turned picture beyond the budget is drawn coarser but in place.
TEST_F(Bitmaprenderer, TurnedPictureBeyondTheBudgetIsDrawnCoarserInPlace) {
  Image gross(1800, 1800);
  RasterCanvas cv(gross, CanvasRole::BackBuffer);
  const double c = std::cos(10 * M_PI / 180), s = std::sin(10 * M_PI / 180);
  Lage l{100, 300, 100 + 1500 * c, 300 - 1500 * s, 100 + 1500 * s, 300 + 1500 * c};
  int32_t i = eintrag(quadranten(40, 40));
  platzieren(cv, i, l, quadranten(40, 40));
  const Color farbe[2][2] = {{Rot, Gruen}, {Blau, Gelb}};
  for (int v = 0; v < 2; ++v)
    for (int u = 0; u < 2; ++u) {
      double x = 0, y = 0;
      l.abbilden(10 + 20 * u, 10 + 20 * v, 40, 40, x, y);
      EXPECT_EQ(gross.pixel(int(x), int(y)), farbe[v][u]);
    }
  EXPECT_EQ(anzahl(gross, Drehschluesselfarbe), 0);
  EXPECT_EQ(gross.pixel(5, 5), 0u);  // outside: the black of the new bitmap stays
}

// ------------------------------------------------------------ transparency

// With the mask flag the image's transparent colour (its bottom-left pixel)
// stays out, unrotated and turned; without it the colour is drawn.
TEST_F(Bitmaprenderer, TransparentColourStaysOut) {
  Image b = einfarbig(20, 20, Magenta);
  for (int y = 5; y < 15; ++y)
    for (int x = 5; x < 15; ++x) b.setPixel(x, y, Gruen);
  struct Fall {
    const char* name;
    Lage l;
  } faelle[] = {{"ungedreht", {20, 20, 40, 20, 20, 40}}, {"gedreht", {30, 16, 44, 30, 16, 30}}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    for (uint8_t flag : {0, 1}) {
      hintergrund(Mittelgrau);
      int32_t i = eintrag(b, flag);
      platzieren(leinwand, i, f.l, b, flag);
      EXPECT_EQ(bild.pixel(30, 30), Gruen);
      EXPECT_EQ(anzahl(bild, Magenta) > 0, flag == 0);
      EXPECT_EQ(anzahl(bild, Drehschluesselfarbe), 0);
      EXPECT_GT(anzahl(bild, Mittelgrau), 64 * 64 - 20 * 20 - 1);
    }
  }
}

// The alpha mask blends by its red channel: (a g + (255 - a) d) / 256.
TEST_F(Bitmaprenderer, AlphaMaskBlendsByItsRedChannel) {
  Transparenz = 1;
  Image b = einfarbig(30, 10, 0x000000);
  Image m(30, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x) m.setPixel(x, y, x < 10 ? 0x0000FF : x < 20 ? 0x000080 : 0x000000);
  int32_t i = eintrag(b, 1);
  setzebitmapmaske(i, &m);
  hintergrund(0xC8C8C8);  // 200 in each channel
  platzieren(leinwand, i, {20, 20, 50, 20, 20, 30}, b, 1);
  // on the back buffer the masked picture starts at round(x1) (left - 1 + 1)
  EXPECT_EQ(bild.pixel(19, 25), 0xC8C8C8u);
  EXPECT_EQ(bild.pixel(20, 25), 0x000000u);  // a = 255
  EXPECT_EQ(bild.pixel(29, 25), 0x000000u);
  EXPECT_EQ(bild.pixel(30, 25), 0x636363u);  // a = 128: 127 * 200 / 256 = 99.2
  EXPECT_EQ(bild.pixel(45, 25), 0xC7C7C7u);  // a = 0: 255 * 200 / 256 = 199.2
  EXPECT_EQ(bild.pixel(50, 25), 0xC8C8C8u);
  EXPECT_EQ(bild.pixel(25, 30), 0xC8C8C8u);

  // without the view switch the mask is not used; only the image's
  // transparent colour (its bottom-left pixel, black here) stays out
  Transparenz = 0;
  hintergrund(0xC8C8C8);
  platzieren(leinwand, i, {20, 20, 50, 20, 20, 30}, b, 1);
  EXPECT_EQ(anzahl(bild, 0xC8C8C8), 64 * 64);
  Image b2 = b;
  b2.setPixel(0, 9, Rot);
  platzieren(leinwand, i, {20, 20, 50, 20, 20, 30}, b2, 1);
  EXPECT_EQ(bild.pixel(45, 25), 0x000000u);
  EXPECT_EQ(bild.pixel(19, 29), 0xC8C8C8u);

  // turned: opaque part black, transparent part the background
  Transparenz = 1;
  hintergrund(0xC8C8C8);
  platzieren(leinwand, i, {20, 50, 20, 20, 30, 50}, b, 1);
  EXPECT_EQ(bild.pixel(25, 45), 0x000000u);
  EXPECT_EQ(bild.pixel(25, 35), 0x636363u);
  EXPECT_EQ(bild.pixel(25, 25), 0xC7C7C7u);
  EXPECT_EQ(anzahl(bild, Drehschluesselfarbe), 0);
}

// Columns of the blend: x + c + 1 when x > 0, x + c otherwise, on the
// buffers; x + c pixel by pixel on other canvases. Rows outside are skipped.
TEST(Bitmaptransparentzeichnen, ColumnsByTargetAndPosition) {
  struct Fall {
    CanvasRole rolle;
    int32_t x, y;
    int32_t erstespalte;
  } faelle[] = {
      {CanvasRole::BackBuffer, 5, 2, 6},   {CanvasRole::BackBuffer, 0, 2, 0},  {CanvasRole::BackBuffer, -2, -1, -2},
      {CanvasRole::PrintBand, 5, 2, 6},    {CanvasRole::Overview, 5, 2, 6},    {CanvasRole::Other, 5, 2, 5},
      {CanvasRole::Preview, -2, 2, -2},
  };
  Bitmapvorschauaktiv = 0;
  for (const auto& f : faelle) {
    Image ziel = einfarbig(16, 8, Weiss);
    RasterCanvas cv(ziel, f.rolle);
    // the area the canvas reports: the window shows only that of a lone entry
    kv::platform::Rect gemeldet;
    cv.setDamageListener([&](const kv::platform::Rect& r) { gemeldet = kv::platform::unite(gemeldet, r); });
    Image b = einfarbig(4, 3, Blau), m = einfarbig(4, 3, 0x0000FF);
    bitmaptransparentzeichnen(cv, f.x, m, b, f.y);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) {
        bool innen = x >= f.erstespalte && x < f.erstespalte + 4 && y >= f.y && y < f.y + 3;
        // a = 255: (255 * 255) / 256 = 254 in the blue channel
        ASSERT_EQ(ziel.pixel(x, y), innen ? 0xFE0000u : Weiss) << int(f.rolle) << " " << f.x << ": " << x << "," << y;
        if (innen)
          EXPECT_TRUE(gemeldet.contains(x, y)) << int(f.rolle) << " " << f.x << ": " << x << "," << y;
      }
  }
}

// ------------------------------------------------------------ marking and grey

TEST_F(Bitmaprenderer, MarkedInTheMarkingColourInactiveLayerGreyOnScreenOnly) {
  Image b = einfarbig(10, 10, 0x2080C0);
  int32_t i = eintrag(b);
  const Lage l{10, 10, 20, 10, 10, 20};

  Markiert[i] = 1;
  Markierungaktiv = 1;
  Markierfarbmodus = 1;  // green
  platzieren(leinwand, i, l, b);
  Color c = bild.pixel(14, 14);
  EXPECT_EQ(c & 0xFF00FFu, 0u);
  EXPECT_GT(c & 0x00FF00u, 0u);

  // the menu item "Umwandeln in Graustufen" enabled: own colours
  graustufenumwandlungaktiv = [] { return true; };
  platzieren(leinwand, i, l, b);
  EXPECT_EQ(bild.pixel(14, 14), 0x2080C0u);
  graustufenumwandlungaktiv = nullptr;

  // on any other canvas the marking is not shown
  Image anders = einfarbig(64, 64, Weiss);
  RasterCanvas sonst(anders, CanvasRole::Other);
  platzieren(sonst, i, l, b);
  EXPECT_EQ(anders.pixel(14, 14), 0x2080C0u);

  // not marked, on a layer other than the active one
  Markiert[i] = 0;
  Graustufenebenen = 1;
  setzeebene(i, 2);
  platzieren(leinwand, i, l, b);
  c = bild.pixel(14, 14);
  EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF);
  EXPECT_EQ(c & 0xFF, (c >> 16) & 0xFF);
  EXPECT_GE(c & 0xFF, 127u);

  // sub-layers grey only where the layer has sub-layer names
  Graustufenebenen = 0;
  Graustufenfolien = 1;
  setzeebene(i, aktuellesPlanteil);
  setzeunterebene(i, 2);
  platzieren(leinwand, i, l, b);
  EXPECT_EQ(bild.pixel(14, 14), 0x2080C0u);
  Folienname[aktuellesPlanteil][1] = "Erdgeschoss";
  platzieren(leinwand, i, l, b);
  c = bild.pixel(14, 14);
  EXPECT_EQ(c & 0xFF, (c >> 8) & 0xFF);
}

TEST(Bitmapgrau, LightGreyFromTheLuminance) {
  Image b(3, 1);
  b.setPixel(0, 0, 0x000000);
  b.setPixel(1, 0, 0xFFFFFF);
  b.setPixel(2, 0, 0x0000FF);  // red: 77 * 255 / 256 = 76, / 2 = 38
  bitmapgrau(b);
  EXPECT_EQ(b.pixel(0, 0), 0x7F7F7Fu);
  EXPECT_EQ(b.pixel(1, 0), 0xFEFEFEu);
  EXPECT_EQ(b.pixel(2, 0), 0xA5A5A5u);
}

// ------------------------------------------------------------ printers

// A raster canvas that calls itself a printer and notes its transfers.
class Aufzeichnungsdrucker : public RasterCanvas {
 public:
  struct Aufruf {
    bool dib;
    int32_t x, y, w, h, sw, sh;
  };
  std::vector<Aufruf> aufrufe;
  bool imdib = false;
  explicit Aufzeichnungsdrucker(Image& b) : RasterCanvas(b, CanvasRole::Printer) {}
  void stretchDIBits(int32_t x, int32_t y, int32_t w, int32_t h, int32_t sx, int32_t sy, int32_t sw, int32_t sh,
                     const Image& src, kv::platform::Rop3 rop) override {
    imdib = true;
    RasterCanvas::stretchDIBits(x, y, w, h, sx, sy, sw, sh, src, rop);
    imdib = false;
  }
  void stretchBlt(int32_t x, int32_t y, int32_t w, int32_t h, const Image& src, int32_t sx, int32_t sy, int32_t sw,
                  int32_t sh, kv::platform::Rop3 rop) override {
    aufrufe.push_back({imdib, x, y, w, h, sw, sh});
    RasterCanvas::stretchBlt(x, y, w, h, src, sx, sy, sw, sh, rop);
  }
  using RasterCanvas::stretchBlt;
};

// Without support for bitmaps beyond 64 KB a 300 x 200 bitmap goes out as
// six tiles (128, 128, 44 by 128, 72) and gives the same picture.
TEST_F(Bitmaprenderer, PrinterWithoutLargeBitmapsGetsTiles) {
  Image ganz = einfarbig(320, 220, Weiss), kacheln = einfarbig(320, 220, Weiss);
  Image b(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) b.setPixel(x, y, Color((x * 7) & 0xFF) | Color((y * 5) & 0xFF) << 8);
  int32_t i = eintrag(b);
  const Lage l{10, 10, 310, 10, 10, 210};
  Aufzeichnungsdrucker d1(ganz), d2(kacheln);
  platzieren(d1, i, l, b);
  ASSERT_EQ(d1.aufrufe.size(), 1u);
  EXPECT_EQ(d1.aufrufe[0].w, 300);
  EXPECT_EQ(d1.aufrufe[0].x, 10);  // the printer path starts at round(x1)

  druckerbitmap64 = [](const kv::platform::Canvas&) { return false; };
  platzieren(d2, i, l, b);
  ASSERT_EQ(d2.aufrufe.size(), 6u);
  std::vector<std::pair<int, int>> groessen;
  for (const auto& a : d2.aufrufe) {
    EXPECT_EQ(a.w, a.sw);
    EXPECT_EQ(a.h, a.sh);
    groessen.push_back({a.sw, a.sh});
  }
  EXPECT_EQ(groessen, (std::vector<std::pair<int, int>>{{128, 128}, {128, 128}, {44, 128}, {128, 72}, {128, 72}, {44, 72}}));
  EXPECT_EQ(ganz, kacheln);
}

// Print settings: stretched drawing or device-independent transfer.
TEST_F(Bitmaprenderer, PrintSettingsChooseStretchOrDeviceIndependentTransfer) {
  struct Fall {
    uint8_t raster, s0, s1;
    bool dib;
  } faelle[] = {{0, 0, 0, true}, {0, 1, 0, false}, {0, 0, 1, true}, {1, 0, 1, false}, {1, 1, 0, true}};
  Image b = einfarbig(4, 4, Rot);
  for (const auto& f : faelle) {
    Rasterdruck = f.raster;
    Stretchdruck0 = f.s0;
    Stretchdruck1 = f.s1;
    Image z = einfarbig(16, 16, Weiss);
    Aufzeichnungsdrucker d(z);
    bitmapdrucken(d, b, 2, 3, 10, 7);
    ASSERT_EQ(d.aufrufe.size(), 1u);
    EXPECT_EQ(d.aufrufe[0].dib, f.dib) << int(f.raster) << int(f.s0) << int(f.s1);
    EXPECT_EQ(z.pixel(2, 3), Rot);
    EXPECT_EQ(z.pixel(9, 6), Rot);
    EXPECT_EQ(z.pixel(10, 6), Weiss);
  }
}

// Every pixel of `a` has a pixel of nearly the same colour within one pixel in `b`.
int abweichungen(const QImage& a, const Image& b) {
  int n = 0;
  auto nah = [](QRgb p, Color q) {
    return std::abs(qRed(p) - int(q & 0xFF)) + std::abs(qGreen(p) - int((q >> 8) & 0xFF)) +
               std::abs(qBlue(p) - int((q >> 16) & 0xFF)) < 40;
  };
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool gefunden = false;
      for (int dy = -1; dy <= 1 && !gefunden; ++dy)
        for (int dx = -1; dx <= 1 && !gefunden; ++dx) {
          int xx = x + dx, yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < b.width() && yy < b.height()) gefunden = nah(a.pixel(x, y), b.pixel(xx, yy));
        }
      n += !gefunden;
    }
  return n;
}

// The printer (a painter canvas on a paint device) places unrotated, turned
// and mirrored pictures as the screen does, within a pixel, and leaves its
// clip region as it was.
TEST_F(Bitmaprenderer, PrinterPlacesAsTheScreenWithinAPixel) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const double c = std::cos(25 * M_PI / 180), s = std::sin(25 * M_PI / 180);
  struct Fall {
    const char* name;
    Lage l;
    uint8_t maske;
  } faelle[] = {
      {"ungedreht", {10, 12, 50, 12, 10, 42}, 0},
      {"90 Grad", {20, 50, 20, 10, 50, 50}, 0},
      {"25 Grad", {12, 30, 12 + 36 * c, 30 - 36 * s, 12 + 30 * s, 30 + 30 * c}, 0},
      {"gespiegelt", {50, 10, 14, 10, 50, 40}, 0},
      {"ungedreht mit Transparenzfarbe", {10, 12, 50, 12, 10, 42}, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Image b = quadranten(24, 20);
    if (f.maske) b.setPixel(0, 19, Weiss);  // its transparent colour
    int32_t i = eintrag(b, f.maske);
    hintergrund(Weiss);
    platzieren(leinwand, i, f.l, b, f.maske);

    QImage papier(64, 64, QImage::Format_RGB32);
    papier.fill(Qt::white);
    {
      kv::platform::PrinterCanvas drucker(papier, 96, 96, CanvasRole::Printer);
      auto r = kv::platform::Region::fromRect(0, 0, 60, 60);
      drucker.selectClipRegion(&r);
      platzieren(drucker, i, f.l, b, f.maske);
      ASSERT_TRUE(drucker.hasClip());
      EXPECT_EQ(drucker.clipBox(), (kv::platform::Rect{0, 0, 60, 60}));
      drucker.endDoc();
    }
    papier = papier.copy(0, 0, 60, 60);
    EXPECT_LE(abweichungen(papier, bild), 2);
    Image teil(60, 60);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) teil.setPixel(x, y, bild.pixel(x, y));
    QImage zurueck(60, 60, QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        Color q = teil.pixel(x, y);
        zurueck.setPixel(x, y, qRgb(q & 0xFF, (q >> 8) & 0xFF, (q >> 16) & 0xFF));
      }
    Image papierbild(60, 60);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        QRgb p = papier.pixel(x, y);
        papierbild.setPixel(x, y, Color(qRed(p)) | Color(qGreen(p)) << 8 | Color(qBlue(p)) << 16);
      }
    n = abweichungen(zurueck, papierbild);
    EXPECT_LE(n, 2);
  }
}

// ------------------------------------------------------------ through the renderer

TEST_F(Bitmaprenderer, RenderPassDrawsABitmapEntryAndSkipsItOutsideTheWindow) {
  Undoschritt = 5;
  Bitmapanzeige = 1;
  Allesichtbarmodus = 1;
  Bitmapsausblenden = 0;
  Image b = quadranten(20, 20);
  // the bitmap on the world square (10, 10)-(30, 30), made in the standard
  // view; the pass draws the world from (0, 0) at zoom 1
  // (the adder takes pixels counted from the world origin)
  const double p10 = kv::core::pixellaenge(10), p30 = kv::core::pixellaenge(30);
  bitmapanlegen(0, b, p10, p10, p30, p10, p10, p30, 0);
  Erstellstufe[Objektanzahl] = 1;
  objektbereichzeichnen(leinwand, 0, Objektanzahl, 0, 0, 64, 64, 0, 0, 64, 64, 1.0, 1.0);
  EXPECT_EQ(bild.pixel(12, 12), Rot);
  EXPECT_EQ(bild.pixel(25, 25), Gelb);

  hintergrund(Weiss);
  objektbereichzeichnen(leinwand, 0, Objektanzahl, 0, 0, 64, 64, 40, 40, 64, 64, 1.0, 1.0);
  EXPECT_EQ(bild.pixel(12, 12), Weiss);
}

}  // namespace
