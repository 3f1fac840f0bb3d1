#include "render/linienrenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/global.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "testfarben.h"

using namespace kv::global;
using namespace kv::render;
using kv::platform::Brush;
using kv::platform::BrushStyle;
using kv::platform::Color;
using kv::platform::Image;
using kv::platform::PenStyle;
using kv::platform::Point;
using kv::platform::RasterCanvas;
using kv::platform::Rect;

namespace {

using kv::test::Weiss;
using kv::test::Rot;
using kv::test::Blau;

// A raster canvas that also counts the calls the renderer makes.
class Zaehlleinwand : public RasterCanvas {
 public:
  using RasterCanvas::RasterCanvas;
  int polylinien = 0, polypolylinien = 0, stuecke = 0;
  void polyline(const Point* p, int32_t n) override {
    ++polylinien;
    RasterCanvas::polyline(p, n);
  }
  void polyPolyline(const Point* p, const int32_t* z, int32_t n) override {
    ++polypolylinien;
    stuecke += n;
    RasterCanvas::polyPolyline(p, z, n);
  }
};

// A white picture with a counting canvas on it.
struct Zaehlbild {
  Image bild;
  Zaehlleinwand leinwand;
  Zaehlbild(int32_t w, int32_t h) : bild(w, h), leinwand(bild) {
    leinwand.fillRect(Rect{0, 0, w, h}, Brush{Weiss, BrushStyle::Solid, nullptr});
  }
  Color px(int32_t x, int32_t y) const { return bild.pixel(x, y); }
  bool gesetzt(int32_t x, int32_t y) const { return px(x, y) != Weiss; }
  int32_t spalte(int32_t x) const {
    int32_t n = 0;
    for (int32_t y = 0; y < bild.height(); ++y) n += gesetzt(x, y);
    return n;
  }
  int32_t anzahl() const {
    int32_t n = 0;
    for (int32_t y = 0; y < bild.height(); ++y)
      for (int32_t x = 0; x < bild.width(); ++x) n += gesetzt(x, y);
    return n;
  }
  // Runs of pixels of colour c in row y: (start, length).
  std::vector<std::pair<int32_t, int32_t>> laeufe(int32_t y, Color c) const {
    std::vector<std::pair<int32_t, int32_t>> r;
    for (int32_t x = 0; x < bild.width(); ++x) {
      if (px(x, y) != c) continue;
      if (!r.empty() && r.back().first + r.back().second == x)
        ++r.back().second;
      else
        r.push_back({x, 1});
    }
    return r;
  }
};

using Laeufe = std::vector<std::pair<int32_t, int32_t>>;

class Linienrenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    Stiftanzeige = 1;
    Stiftpixelbreite.fill(1);
    Stiftbreite.fill(0.25);
    kv::core::Bildaufbauzoom = 0.1;
    Zoomfaktor = 0.1;
    Ausgabezoom = 0;
    Fuellvorlageaktiv = 0;
    fuellschalter = 0;
    Schraffurmusteraktiv = 0;
    Objektattribut1 = Objektattribut2 = 0;
    Koordinatenwinkel = 0;
    Funktionscode = 0;
    for (auto& z : Linienstilflags) z.fill(0);
    Festeabschnittslaenge.fill(0);
    Abschnittslaenge.fill(1.0f);
    linienmustercodesvorbelegen();
    // Built-in dash patterns (pen widths) and two patterns in drawing units.
    musterfuellen(2, {8, 6});
    musterfuellen(3, {4, 3});
    musterfuellen(4, {0, 4});
    musterfuellen(5, {6, 2, 4});
    musterfuellen(12, {5, 5});
  }
  void TearDown() override {
    Stiftanzeige = 0;
    Stiftpixelbreite.fill(0);
    Stiftbreite.fill(0);
    kv::core::Bildaufbauzoom = Zoomfaktor = 0;
    fuellschalter = 0;
    Schraffurmusteraktiv = 0;
    Objektattribut1 = Objektattribut2 = 0;
  }
  static void musterfuellen(int32_t p, std::vector<double> werte) {
    Linienstildaten[size_t(p)].fill(0);
    for (size_t i = 0; i < werte.size(); ++i) Linienstildaten[size_t(p)][i + 1] = werte[i];
    Linienstilperiode[size_t(p)].anzahl = double(werte.size());
  }
};

TEST_F(Linienrenderer, SolideHaarlinieTrifftGenauDiePixelUndLaesstStiftGesetzt) {
  Zaehlbild b(64, 32);
  linienzeichnen(b.leinwand, 1, 5.4, 10.2, 49.6, 10.4, 1, Rot);
  EXPECT_EQ(b.laeufe(10, Rot), (Laeufe{{5, 45}}));  // 5..49, the last pixel (50) left out
  EXPECT_EQ(b.anzahl(), 45);
  EXPECT_EQ(b.leinwand.pen().color, Color(Rot));
  EXPECT_EQ(b.leinwand.pen().width, 1);
  EXPECT_EQ(b.leinwand.polylinien, 1);

  Zaehlbild d(64, 64);  // diagonal, halves rounded to even
  linienzeichnen(d.leinwand, 1, 2.5, 2.5, 20.5, 20.5, 1, Blau);
  for (int32_t i = 2; i < 20; ++i) EXPECT_EQ(d.px(i, i), Color(Blau)) << i;
  EXPECT_EQ(d.anzahl(), 18);
}

TEST_F(Linienrenderer, Stiftpixelbreiten) {
  struct Fall {
    int8_t stift;
    int16_t art;
    uint8_t anzeige, fuellvorlage;
    int32_t tabelle;
    int32_t breite;
  };
  const Fall faelle[] = {
      {5, 1, 1, 0, 3, 3},    // pen width from the table
      {5, 1, 0, 0, 3, 1},    // widths not shown: always 1
      {5, 1, 0, 1, 3, 2},    // the pixel-fill source: at least 2
      {5, 1, 1, 0, 0, 1},    // a pen thinner than a pixel still draws
      {5, 51, 1, 0, 3, 1},   // auxiliary lines are 1 pixel
      {5, 65, 1, 1, 3, 2},   // ... except for the pixel-fill source
      {98, 1, 1, 0, 7, 3},   // preview pens of the line-style dialog
      {99, 1, 1, 0, 7, 2},
      {99, 20, 1, 0, 7, 1},
      {99, 100, 1, 0, 7, 1},
      {99, 94, 1, 0, 7, 2},
  };
  for (const Fall& f : faelle) {
    Stiftpixelbreite.fill(f.tabelle);
    Stiftanzeige = f.anzeige;
    Fuellvorlageaktiv = f.fuellvorlage;
    EXPECT_EQ(linienpixelbreite(f.stift, f.art), f.breite) << int(f.stift) << " " << f.art;
    if (f.art == 1 || f.art == 51 || f.art == 65) {  // measured across a horizontal line
      Zaehlbild b(64, 32);
      linienzeichnen(b.leinwand, f.stift, 10, 15, 50, 15, f.art, Rot);
      EXPECT_EQ(b.spalte(30), f.breite) << int(f.stift) << " " << f.art;
      EXPECT_EQ(b.leinwand.pen().width, f.breite);
    }
  }
  Fuellvorlageaktiv = 0;
}

TEST_F(Linienrenderer, StrichmusterSkalierenMitDerStiftbreite) {
  struct Fall {
    double stiftmm, zoom;
    Laeufe erwartet;
  };
  const Fall faelle[] = {
      // pattern 3 (4, 3) with a 0.5 mm pen at 0.1 mm per pixel: 20 on, 15 off
      {0.5, 0.1, {{0, 20}, {35, 20}, {70, 20}, {105, 15}}},
      // twice the pen width, twice the dashes
      {1.0, 0.1, {{0, 40}, {70, 40}}},
      // below 0.15 mm the pen counts as 0.1 mm
      {0.05, 0.1, {{0, 4}, {7, 4}, {14, 4}, {21, 4}, {28, 4}, {35, 4}, {42, 4}, {49, 4}, {56, 4}, {63, 4},
                   {70, 4}, {77, 4}, {84, 4}, {91, 4}, {98, 4}, {105, 4}, {112, 4}, {119, 1}}},
      // zoomed out, the longest element is below 1.5 pixels: solid
      {0.5, 10.0, {{0, 120}}},
  };
  for (const Fall& f : faelle) {
    Stiftbreite[4] = f.stiftmm;
    kv::core::Bildaufbauzoom = f.zoom;
    Zaehlbild b(128, 20);
    linienzeichnen(b.leinwand, 4, 0, 10, 120, 10, 3, Rot);
    EXPECT_EQ(b.laeufe(10, Rot), f.erwartet) << f.stiftmm << " mm at " << f.zoom;
  }
  // All pieces go out in one call.
  Stiftbreite[4] = 0.5;
  kv::core::Bildaufbauzoom = 0.1;
  Zaehlbild b(128, 20);
  linienzeichnen(b.leinwand, 4, 0, 10, 120, 10, 3, Rot);
  EXPECT_EQ(b.leinwand.polypolylinien, 1);
  EXPECT_EQ(b.leinwand.stuecke, 4);
}

TEST_F(Linienrenderer, StrichmusterInZeichnungseinheiten) {
  // Style 71 is pattern 12 (5, 5) in millimetres.
  kv::core::Bildaufbauzoom = 0.5;
  Zaehlbild b(128, 20);
  linienzeichnen(b.leinwand, 4, 0, 10, 120, 10, 71, Rot);
  EXPECT_EQ(b.laeufe(10, Rot), (Laeufe{{0, 10}, {20, 10}, {40, 10}, {60, 10}, {80, 10}, {100, 10}}));

  // Without a zoom of the render pass the view's zoom is taken and kept.
  kv::core::Bildaufbauzoom = 0;
  Zoomfaktor = 0.25;
  Zaehlbild c(128, 20);
  linienzeichnen(c.leinwand, 4, 0, 10, 120, 10, 71, Rot);
  EXPECT_EQ(kv::core::Bildaufbauzoom, 0.25);
  EXPECT_EQ(c.laeufe(10, Rot), (Laeufe{{0, 20}, {40, 20}, {80, 20}}));

  // Hatch samples take the lengths as pixels, whatever the zoom and pen.
  Schraffurmusteraktiv = 1;
  Zaehlbild d(128, 20);
  linienzeichnen(d.leinwand, 4, 0, 10, 40, 10, 71, Rot);
  EXPECT_EQ(d.laeufe(10, Rot), (Laeufe{{0, 5}, {10, 5}, {20, 5}, {30, 5}}));
}

TEST_F(Linienrenderer, MusterfolgeUngeradeAnzahlPunkteUndGetrennteStriche) {
  Schraffurmusteraktiv = 1;  // lengths in pixels
  {
    // Three elements: the roles of dash and gap swap on every repetition.
    Zaehlbild b(64, 20);
    linienzeichnen(b.leinwand, 4, 0, 10, 48, 10, 5, Rot);
    EXPECT_EQ(b.laeufe(10, Rot), (Laeufe{{0, 6}, {8, 4}, {18, 2}, {24, 6}, {32, 4}, {42, 2}}));
  }
  {
    // Dashes of length 0 become single pixels.
    Zaehlbild b(64, 20);
    linienzeichnen(b.leinwand, 4, 0, 10, 18, 10, 4, Rot);
    EXPECT_EQ(b.laeufe(10, Rot), (Laeufe{{0, 1}, {4, 1}, {8, 1}, {12, 1}, {16, 1}}));
  }
  {
    // Gaps below a pixel: consecutive dashes never share a pixel, and a dash
    // starting on the end point is not empty.
    musterfuellen(6, {3, 0.4});
    Zaehlbild b(64, 20);
    linienzeichnen(b.leinwand, 4, 0, 10, 14, 10, 6, Rot);
    EXPECT_EQ(b.laeufe(10, Rot), (Laeufe{{0, 3}, {4, 2}, {7, 3}, {11, 2}, {14, 1}}));
  }
  {
    // Vertical, upwards: the pattern starts at the first point.
    Zaehlbild b(20, 64);
    linienzeichnen(b.leinwand, 4, 10, 40, 10, 0, 2, Rot);
    for (int32_t y = 40; y > 32; --y) EXPECT_TRUE(b.gesetzt(10, y)) << y;
    for (int32_t y = 32; y > 26; --y) EXPECT_FALSE(b.gesetzt(10, y)) << y;
    EXPECT_TRUE(b.gesetzt(10, 26));
  }
}

TEST_F(Linienrenderer, BeschaedigteMusterBleibenEndlich) {
  Schraffurmusteraktiv = 1;
  struct Fall {
    std::vector<double> werte;
    double anzahl;
  };
  const Fall faelle[] = {
      {{5, -5}, 2},   // negative lengths
      {{5, 5}, 40},   // count beyond the table
      {{5, 5}, 0},    // no elements: solid
      {{5, 5}, -3},
  };
  for (const Fall& f : faelle) {
    musterfuellen(7, f.werte);
    Linienstilperiode[7].anzahl = f.anzahl;
    Zaehlbild b(64, 20);
    linienzeichnen(b.leinwand, 4, 0, 10, 50, 10, 7, Rot);
    EXPECT_GT(b.anzahl(), 0);
    EXPECT_EQ(b.laeufe(10, Rot).front().first, 0);
  }
  // A dash line far longer than the target: bounded, draws what is visible.
  musterfuellen(7, {2, 2});
  Zaehlbild b(64, 20);
  linienzeichnen(b.leinwand, 4, 0, 10, 400000, 10, 7, Rot);
  EXPECT_EQ(b.laeufe(10, Rot).size(), 16u);
}

TEST_F(Linienrenderer, ZweifarbigeStrichlinie) {
  Schraffurmusteraktiv = 1;
  fuellschalter = 1;
  Objektfuellfarbe = Blau;
  Zaehlbild b(64, 20);
  linienzeichnen(b.leinwand, 4, 0, 10, 30, 10, 2, Rot);
  EXPECT_EQ(b.laeufe(10, Rot), (Laeufe{{0, 8}, {14, 8}, {28, 2}}));
  EXPECT_EQ(b.laeufe(10, Blau), (Laeufe{{8, 6}, {22, 6}}));
  EXPECT_EQ(fuellschalter, 0);
  EXPECT_EQ(b.leinwand.pen().color, Color(Rot));
}

TEST_F(Linienrenderer, HilfslinienEinPixelMitFensterstil) {
  Stiftpixelbreite.fill(5);
  {
    // A guide line handed over across the whole target.
    Zaehlbild b(128, 20);
    linienzeichnen(b.leinwand, 0, -5000, 10, 5000, 10, 61, Rot);
    EXPECT_EQ(b.laeufe(10, Rot), (Laeufe{{0, 128}}));
    EXPECT_EQ(b.anzahl(), 128);
  }
  {
    // Dashed window-system pen (18 on, 6 off); afterwards solid pen and brush.
    Zaehlbild b(64, 20);
    b.leinwand.setBrushStyle(BrushStyle::Clear);
    linienzeichnen(b.leinwand, 3, 0, 10, 60, 10, 62, Rot);
    EXPECT_EQ(b.laeufe(10, Rot), (Laeufe{{0, 18}, {24, 18}, {48, 12}}));
    EXPECT_EQ(b.leinwand.pen().style, PenStyle::Solid);
    EXPECT_EQ(b.leinwand.brush().style, BrushStyle::Solid);
  }
  {
    // 56 keeps the pen's own style.
    Zaehlbild b(64, 20);
    b.leinwand.setPenStyle(PenStyle::Dot);
    linienzeichnen(b.leinwand, 3, 0, 10, 12, 10, 56, Rot);
    EXPECT_EQ(b.laeufe(10, Rot), (Laeufe{{0, 3}, {6, 3}}));
    EXPECT_EQ(b.leinwand.pen().style, PenStyle::Solid);
  }
}

TEST_F(Linienrenderer, BandstiftZeichnetDenUmrissDesBandes) {
  Stiftpixelbreite[120] = 8;  // half width 4
  Zaehlbild b(64, 40);
  linienzeichnen(b.leinwand, 120, 10, 20, 50, 20, 3, Rot);  // the style is ignored
  for (int32_t x = 11; x < 50; ++x) {
    EXPECT_TRUE(b.gesetzt(x, 16)) << x;
    EXPECT_TRUE(b.gesetzt(x, 24)) << x;
    EXPECT_FALSE(b.gesetzt(x, 20)) << x;
  }
  for (int32_t y = 16; y <= 24; ++y) {
    EXPECT_TRUE(b.gesetzt(10, y)) << y;
    EXPECT_TRUE(b.gesetzt(50, y)) << y;
  }
  EXPECT_EQ(b.spalte(30), 2);
  EXPECT_EQ(b.leinwand.pen().width, 1);
  EXPECT_EQ(Winkel1, 0.0f);

  // Turned: the edges stay parallel to the segment, also in a turned
  // coordinate system.
  Koordinatenwinkel = 30;
  Zaehlbild c(64, 64);
  linienzeichnen(c.leinwand, 120, 32, 10, 32, 50, 1, Rot);
  EXPECT_EQ(Winkel1, 270.0f);
  for (int32_t y = 12; y < 49; ++y) {
    EXPECT_TRUE(c.gesetzt(28, y) && c.gesetzt(36, y)) << y;
    EXPECT_FALSE(c.gesetzt(32, y)) << y;
  }
}

TEST_F(Linienrenderer, UnbekannteStileZeichnenNichts) {
  for (int16_t art : {0, 32, 45, 49, 125, 500, -1, -101}) {
    Zaehlbild b(64, 20);
    linienzeichnen(b.leinwand, 1, 0, 10, 50, 10, art, Rot);
    EXPECT_EQ(b.anzahl(), 0) << art;
  }
}

TEST_F(Linienrenderer, SymboltypMitLinienstueckUndGefuellterRaute) {
  // Type 103: a line piece of length Q centred on its element, a filled
  // diamond, then the pattern restarts; each element 2Q long (Q = 2K = 2).
  Zaehlbild b(64, 40);
  linienzeichnen(b.leinwand, 1, 0, 20, 36, 20, 103, Rot);
  for (int32_t c : {2, 10, 18, 26, 34}) {  // line pieces
    EXPECT_TRUE(b.gesetzt(c, 20) && b.gesetzt(c + 1, 20)) << c;
    EXPECT_FALSE(b.gesetzt(c, 19) || b.gesetzt(c, 21)) << c;
  }
  for (int32_t c : {6, 14, 22, 30}) {  // diamonds, filled
    EXPECT_TRUE(b.gesetzt(c, 20)) << c;
    EXPECT_TRUE(b.gesetzt(c, 19) && b.gesetzt(c, 21)) << c;
    EXPECT_TRUE(b.gesetzt(c, 18)) << c;  // the tips
    EXPECT_FALSE(b.gesetzt(c, 17) || b.gesetzt(c, 23)) << c;
  }
  EXPECT_FALSE(b.gesetzt(38, 20));  // the next element would lie beyond the end

  // Type 104: the same diamond hollow.
  Zaehlbild h(64, 40);
  linienzeichnen(h.leinwand, 1, 0, 20, 40, 20, 104, Rot);
  EXPECT_FALSE(h.gesetzt(6, 20));
  EXPECT_TRUE(h.gesetzt(6, 18));
  EXPECT_EQ(h.leinwand.brush().style, BrushStyle::Clear);
}

TEST_F(Linienrenderer, EigeneSymboltypenMitFesterAbschnittslaenge) {
  // Type 12: every element a cross stroke (bit 0x04, P3 to P7).
  for (int32_t e = 1; e <= 12; ++e) Linienstilflags[12][size_t(e)] = 0x04;
  {
    // Section from the pen width: Q = 2K = 4 with a 2-pixel pen.
    Stiftpixelbreite[1] = 2;
    Zaehlbild b(64, 40);
    linienzeichnen(b.leinwand, 1, 0, 20, 40, 20, 12, Rot);
    EXPECT_TRUE(b.gesetzt(4, 20 - 3) && b.gesetzt(12, 20 - 3));
    EXPECT_FALSE(b.gesetzt(8, 20 - 3));
    Stiftpixelbreite[1] = 1;
  }
  {
    // Fixed section: 2 mm at 0.25 mm per pixel, Q = 4; thin pen.
    Festeabschnittslaenge[1] = 1;
    Abschnittslaenge[1] = 2.0f;
    Ausgabezoom = 0.25;
    Zaehlbild b(64, 40);
    linienzeichnen(b.leinwand, 1, 0, 20, 40, 20, 12, Rot);
    for (int32_t c : {4, 12, 20, 28, 36}) {
      EXPECT_EQ(b.spalte(c), 8) << c;  // y 16..23
      EXPECT_TRUE(b.gesetzt(c, 16) && b.gesetzt(c, 23)) << c;
    }
    EXPECT_EQ(b.spalte(8), 0);
    EXPECT_EQ(b.anzahl(), 40);
    // Without a render in progress the view's zoom is taken.
    Ausgabezoom = 0;
    Zoomfaktor = 0.125;  // Q = 8
    Zaehlbild c(64, 40);
    linienzeichnen(c.leinwand, 1, 0, 20, 40, 20, 12, Rot);
    EXPECT_EQ(c.spalte(8), 16);
    EXPECT_EQ(c.spalte(24), 16);
    EXPECT_EQ(c.anzahl(), 32);
  }
}

TEST_F(Linienrenderer, AlleEingebautenSymboltypenBleibenAmSegment) {
  // Every built-in type draws something, near its segment only.
  Stiftpixelbreite[1] = 2;  // Q = 4
  for (int16_t typ = 91; typ <= 124; ++typ) {
    Zaehlbild b(160, 60);
    linienzeichnen(b.leinwand, 1, 10, 30, 150, 30, typ, Rot);
    EXPECT_GT(b.anzahl(), 0) << typ;
    for (int32_t y = 0; y < 60; ++y)
      for (int32_t x = 0; x < 160; ++x)
        if (b.gesetzt(x, y)) {
          ASSERT_LE(std::abs(y - 30), 14) << typ;
          ASSERT_GE(x, 10 - 6) << typ;
          ASSERT_LE(x, 150 + 6) << typ;
        }
  }
}

TEST_F(Linienrenderer, SymbolmusterOhneElementeHaeltAn) {
  Linienmustercodes[95][1] = 0x8000;  // restarts before its first element
  Zaehlbild b(64, 20);
  linienzeichnen(b.leinwand, 1, 0, 10, 60, 10, 95, Rot);
  EXPECT_EQ(b.anzahl(), 0);
  Linienmustercodes[96].fill(0);  // never filled: nothing, and the walk ends
  linienzeichnen(b.leinwand, 1, 0, 10, 60, 10, 96, Rot);
  EXPECT_EQ(b.anzahl(), 0);
}

TEST_F(Linienrenderer, SymbolzentrumZurSeiteVerschoben) {
  // Type 123 shifts its elements by P3 (to the left of the direction), 100 by
  // P7; the preview pen 99 draws them on the line.
  Symbolschablone s;
  symbolschabloneberechnen(s, 123, 90.0, 4);  // direction 0 (to the right)
  EXPECT_EQ(s.p[1], (Point{4, 0}));
  EXPECT_EQ(s.p[3], (Point{0, -4}));
  EXPECT_EQ(s.p[7], (Point{0, 4}));
  EXPECT_EQ(s.p[2], (Point{4, -4}));
  EXPECT_EQ(symbolzentrum(s, 123, 1, Point{10, 10}), (Point{10, 6}));
  EXPECT_EQ(symbolzentrum(s, 100, 1, Point{10, 10}), (Point{10, 14}));
  EXPECT_EQ(symbolzentrum(s, 123, 99, Point{10, 10}), (Point{10, 10}));
  EXPECT_EQ(symbolzentrum(s, 103, 1, Point{10, 10}), (Point{10, 10}));
  EXPECT_EQ(symbolflags(103, 2), 0x0041);
  EXPECT_EQ(symbolflags(103, 13), 0);
  EXPECT_EQ(symbolflags(50, 1), 0);
}

// A symbol larger than the pixel range (a damaged pattern file) is held at
// the range's ends on both sides, its mirrored point included.
TEST_F(Linienrenderer, RiesigesSymbolBleibtImPixelbereich) {
  Symbolschablone s;
  symbolschabloneberechnen(s, 120, 180.0, 1e12f);
  EXPECT_EQ(s.p[15].x, -2147483647 - 1);
  EXPECT_EQ(s.p[16].x, 2147483647);
}

// ---------------------------------------------------------------- very long lines

// A canvas that shows the renderer no picture (as a page or a printer does,
// so the renderer cannot leave out what falls beside it by looking at
// pixels) and counts the figures it gets, each dash piece as one; past
// `grenze` it stops the drawing.
class Seitenzaehler : public RasterCanvas {
 public:
  explicit Seitenzaehler(Image& bild, int32_t ersteZeile = 0) : RasterCanvas(bild) {
    fillRect(Rect{0, 0, bild.width(), bild.height()}, Brush{Weiss, BrushStyle::Solid, nullptr});
    setFirstRow(ersteZeile);
  }
  Image* image() override { return nullptr; }
  const Image* image() const override { return nullptr; }
  int64_t figuren = 0;
  static constexpr int64_t grenze = 5000;
  void polyline(const Point* p, int32_t n) override {
    zaehlen(1);
    RasterCanvas::polyline(p, n);
  }
  void polyPolyline(const Point* p, const int32_t* z, int32_t n) override {
    zaehlen(n);
    RasterCanvas::polyPolyline(p, z, n);
  }
  void lineTo(int32_t x, int32_t y) override {
    zaehlen(1);
    RasterCanvas::lineTo(x, y);
  }
  void polygon(const Point* p, int32_t n) override {
    zaehlen(1);
    RasterCanvas::polygon(p, n);
  }
  void ellipse(int32_t l, int32_t o, int32_t r, int32_t u) override {
    zaehlen(1);
    RasterCanvas::ellipse(l, o, r, u);
  }

 private:
  void zaehlen(int64_t n) {
    figuren += n;
    if (figuren > grenze) throw std::length_error("mehr Figuren als das Bild zeigen kann");
  }
};

// Dash, symbol and pattern-dot lines a billion pixels long (a damaged
// coordinate) across a small picture: the renderer gives the picture only
// the figures near it, each element where the whole line puts it. The
// periods of the patterns divide 96 pixels, so a line starting a whole number
// of periods further back draws the same pixels as a short one.
TEST_F(Linienrenderer, RiesigeMusterlinienZeichnenNurNahDemBildInDerPhaseDerGanzenLinie) {
  Schraffurmusteraktiv = 1;  // dash lengths in pixels
  Stiftpixelbreite[1] = 3;   // symbols: half-size 6, a step of 12; dots of 3 pixels every 1.5
  musterfuellen(5, {6, 2, 4});
  musterfuellen(6, {40, 8});
  musterfuellen(12, {5, 1, 0, 1, 5, 0});
  constexpr int32_t B = 96, H = 64;
  constexpr double weit = 96.0 * 10416667;  // a whole number of periods, a billion pixels
  struct Fall {
    int16_t art;
    const char* was;
  } const faelle[] = {{5, "Strichmuster, ungerade Anzahl"}, {6, "Strichmuster, lange Striche"},
                      {71, "Strichmuster mit Punkten"},      {103, "Symbol"},
                      {120, "Symbol zur Seite versetzt"},    {11, "Musterpunkte"}};
  struct Strecke {
    double x1, y1, x2, y2;
  };
  // The far line against the near one (starting beyond the reach of the
  // symbols): rightwards, leftwards, downwards, upwards.
  struct Paar {
    Strecke fern, nah;
  } const paare[] = {
      {{-weit, 30, 1e9, 30}, {-96, 30, B + 96, 30}},
      {{B + 96 + weit, 30, -1e9, 30}, {B + 96, 30, -96, 30}},
      {{40, -weit, 40, 1e9}, {40, -96, 40, H + 96}},
      {{40, H + 96 + weit, 40, -1e9}, {40, H + 96, 40, -96}},
  };
  auto zeichnen = [](Image& bild, const Strecke& s, int16_t art, int32_t ersteZeile = 0) {
    Seitenzaehler leinwand(bild, ersteZeile);
    linienzeichnen(leinwand, 1, s.x1, s.y1, s.x2, s.y2, art, Rot);
    return leinwand.figuren;
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    for (const Paar& p : paare) {
      SCOPED_TRACE(testing::Message() << p.fern.x1 << "," << p.fern.y1 << " to " << p.fern.x2 << "," << p.fern.y2);
      Image fern(B, H), nah(B, H);
      int64_t figuren = 0;
      ASSERT_NO_THROW(figuren = zeichnen(fern, p.fern, f.art));
      zeichnen(nah, p.nah, f.art);
      EXPECT_GT(figuren, 0);
      EXPECT_TRUE(fern == nah);
    }
    // Slanted: the picture in four bands of its own is the picture drawn at
    // once (a slope other than 1 only a few million pixels long, where the
    // direction's rounding still meets the picture).
    for (const Strecke& s : {Strecke{-5e8, -5e8 + 10, 5e8, 5e8 + 10}, Strecke{5e8, -5e8 + 40, -5e8, 5e8 + 40},
                             Strecke{-3e6, -1e6 + 20, 3e6, 1e6 + 20}}) {
      Image ganz(B, H);
      ASSERT_NO_THROW(zeichnen(ganz, s, f.art));
      int32_t tinte = 0;
      for (int32_t y = 0; y < H; ++y)
        for (int32_t x = 0; x < B; ++x) tinte += ganz.pixel(x, y) != Weiss;
      ASSERT_GT(tinte, 30);
      for (int32_t band = 0; band < 4; ++band) {
        Image teil(B, H / 4);
        ASSERT_NO_THROW(zeichnen(teil, s, f.art, band * H / 4));
        int32_t abweichend = 0;
        for (int32_t y = 0; y < H / 4; ++y)
          for (int32_t x = 0; x < B; ++x) abweichend += teil.pixel(x, y) != ganz.pixel(x, y + band * H / 4);
        EXPECT_EQ(abweichend, 0) << "band " << band << " of the line from " << s.x1 << "," << s.y1;
      }
    }
  }
}

// ---------------------------------------------------------------- hot path

std::size_t Anforderungen = 0;
bool Anforderungenzaehlen = false;

// A canvas that only keeps state: the renderer's own work alone.
class Leereleinwand : public RasterCanvas {
 public:
  using RasterCanvas::RasterCanvas;
  int32_t linien = 0;
  void polyline(const Point*, int32_t) override { ++linien; }
};

TEST_F(Linienrenderer, HaarlinienOhneSpeicheranforderung) {
  Image bild(64, 64);
  Leereleinwand leinwand(bild);
  Stiftpixelbreite.fill(1);
  Anforderungen = 0;
  Anforderungenzaehlen = true;
  for (int32_t i = 0; i < 10000; ++i) {
    const double x = (i * 37) % 1000 * 0.731;
    linienzeichnen(leinwand, int8_t(1 + i % 24), x, x * 0.5, x + 20.3, x * 0.5 + 7.1, 1, int32_t(i % 7) * 0x112233);
  }
  Anforderungenzaehlen = false;
  EXPECT_EQ(Anforderungen, 0u);
  EXPECT_EQ(leinwand.linien, 10000);
}

}  // namespace

// Counts the allocations of the test above (passes everything through).
void* operator new(std::size_t n) {
  if (Anforderungenzaehlen) ++Anforderungen;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
