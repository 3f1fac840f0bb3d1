#include "render/freihand.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "platform/rastercanvas.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "core/trigonometrie.h"
#include "testfarben.h"

using namespace kv::global;
using namespace kv::render;
using kv::core::Punktanzahl;
using kv::core::Punktx;
using kv::core::Punkty;
using kv::platform::Brush;
using kv::platform::BrushStyle;
using kv::platform::Color;
using kv::platform::Image;
using kv::platform::PenMode;
using kv::platform::PenStyle;
using kv::platform::RasterCanvas;
using kv::platform::Rect;

namespace {

constexpr Color Grund = 0x0000C8;  // a red no pixel of the pattern has
using kv::test::Blau;

// Records the boxes of the ellipses drawn.
class Punktleinwand : public RasterCanvas {
 public:
  using RasterCanvas::RasterCanvas;
  std::vector<Rect> kreise;
  void ellipse(int32_t l, int32_t t, int32_t r, int32_t b) override {
    kreise.push_back(Rect{l, t, r, b});
    RasterCanvas::ellipse(l, t, r, b);
  }
};

struct Freihandbild {
  Image bild;
  Punktleinwand leinwand;
  Freihandbild(int32_t w, int32_t h) : bild(w, h), leinwand(bild) {
    leinwand.fillRect(Rect{0, 0, w, h}, Brush{Grund, BrushStyle::Solid, nullptr});
  }
  bool gesetzt(int32_t x, int32_t y) const { return bild.pixel(x, y) != Grund; }
};

class Freihand : public ::testing::Test {
 protected:
  void SetUp() override {
    freihandstartwert = [] { return 4711u; };
    freihand_form = Tfreihand_form{};
    kv::core::Bildaufbauzoom = 0.5;
    Zoomfaktor = 0.5;
    Stiftanzeige = 0;
    Gummibandaktiv = 0;
    Treffertestmodus = 0;
    Beschleunigteanzeige = 0;
    Kurvensegmentmodus = 1;
    fuellschalter = 0;
  }
  void TearDown() override {
    freihandstartwert = nullptr;
    freihand_form = Tfreihand_form{};
    kv::core::Bildaufbauzoom = Zoomfaktor = 0;
  }
  static std::vector<double> puffer(int32_t n) {
    std::vector<double> v;
    for (int32_t i = 1; i <= n; ++i) {
      v.push_back(Punktx[size_t(i)]);
      v.push_back(Punkty[size_t(i)]);
    }
    return v;
  }
};

TEST_F(Freihand, FesteFreihandlinieHatUeberstandUndAuslenkungen) {
  // 200 pixels, style 41: deflection 6 pixels, 10 deflections, 5 mm overhang.
  std::set<int32_t> versaetze;
  for (uint32_t start = 1; start <= 40; ++start) {
    freihandstartwert = [start] { return start; };
    ASSERT_EQ(freihandlinienpunkte(20, 50, 220, 50, 41, 0.5), 14);
    // Overhang points 10 pixels beyond the ends, moved by (R, -R), R in 0..5.
    const double r1 = Punktx[1] - 10, r14 = Punktx[14] - 230;
    EXPECT_TRUE(r1 >= 0 && r1 <= 5 && Punkty[1] == 50 - r1) << Punktx[1] << "," << Punkty[1];
    EXPECT_TRUE(r14 >= 0 && r14 <= 5 && Punkty[14] == 50 - r14) << Punktx[14] << "," << Punkty[14];
    for (int32_t q = 0; q <= 11; ++q) {
      const double dx = Punktx[size_t(q + 2)] - std::nearbyint(20 + q * 200.0 / 11);
      const double dy = Punkty[size_t(q + 2)] - 50;
      ASSERT_TRUE(dx >= -2 && dx <= 3 && dy >= -2 && dy <= 3) << q << ": " << dx << "," << dy;
      versaetze.insert(int32_t(dx));
      versaetze.insert(int32_t(dy));
    }
  }
  EXPECT_EQ(versaetze, (std::set<int32_t>{-2, -1, 0, 1, 2, 3}));

  // Style 42 at 100 pixels: deflection 7, overhang 10 mm = 20 pixels.
  freihandstartwert = [] { return 5u; };
  ASSERT_EQ(freihandlinienpunkte(100, 20, 100, 120, 42, 0.5), 14);
  EXPECT_NEAR(Punkty[1], 0, 6);  // going down: the overhang lies above the start
  EXPECT_NEAR(Punkty[14], 140, 6);
}

TEST_F(Freihand, StrichIstDurchSeinenStartwertBestimmt) {
  freihandlinienpunkte(10, 10, 300, 80, 42, 0.5);
  const auto erster = puffer(14);
  freihandlinienpunkte(10, 10, 300, 80, 42, 0.5);
  EXPECT_EQ(puffer(14), erster);
  freihandstartwert = [] { return 4712u; };
  freihandlinienpunkte(10, 10, 300, 80, 42, 0.5);
  EXPECT_NE(puffer(14), erster);
  // Seeded from the clock, each drawing of the stroke differs.
  freihandstartwert = nullptr;
  freihandlinienpunkte(10, 10, 300, 80, 42, 0.5);
  const auto a = puffer(14);
  freihandlinienpunkte(10, 10, 300, 80, 42, 0.5);
  EXPECT_NE(puffer(14), a);
}

// A stroke at the end of the pixel range (a damaged coordinate): its
// deflected points stay beside it instead of wrapping to the other end.
TEST_F(Freihand, StrichAmEndeDesPixelbereichsBleibtDort) {
  constexpr double ende = 2147483647.0;
  for (uint32_t startwert = 1; startwert <= 8; ++startwert) {
    freihandstartwert = [startwert] { return startwert; };
    const int32_t m = freihandlinienpunkte(ende - 200, ende - 200, ende, ende, 42, 0.5);
    for (int32_t i = 1; i <= m; ++i) {
      ASSERT_GT(Punktx[size_t(i)], ende - 300) << startwert << " point " << i;
      ASSERT_GT(Punkty[size_t(i)], ende - 300) << startwert << " point " << i;
    }
  }
}

// The same for an arc: its deflected points stay beside it.
TEST_F(Freihand, BogenAmEndeDesPixelbereichsBleibtDort) {
  constexpr double ende = 2147483647.0;
  kv::platform::Image bild(40, 40);
  kv::platform::RasterCanvas leinwand(bild);
  for (uint32_t startwert = 1; startwert <= 8; ++startwert) {
    freihandstartwert = [startwert] { return startwert; };
    freihandbogenzeichnen(leinwand, 1, 0, 42, 0, 360, 0, 100, 100, ende - 100, ende - 100);
    ASSERT_GT(Punktanzahl, 2);
    for (int32_t i = 1; i <= Punktanzahl; ++i) {
      ASSERT_GT(Punktx[size_t(i)], ende - 300) << startwert << " point " << i;
      ASSERT_LT(Punkty[size_t(i)], ende + 300) << startwert << " point " << i;
    }
  }
}

TEST_F(Freihand, Stil10NimmtDieEinstellungenDesFormulars) {
  freihand_form.auslenkungsfaktorabfrage = [] { return 5.0; };
  freihand_form.auslenkungenabfrage = [] { return 4.0; };
  freihand_form.ueberstandabfrage = [] { return 10.0; };
  freihand_form.ueberstandrelativabfrage = [] { return uint8_t(1); };
  // 100 pixels: deflection 5, 4 deflections (8 points), overhang 100 / 10.
  ASSERT_EQ(freihandlinienpunkte(0, 40, 100, 40, 10, 0.5), 8);
  EXPECT_TRUE(Punktx[1] >= -10 && Punktx[1] <= -6);
  EXPECT_TRUE(Punktx[8] >= 110 && Punktx[8] <= 114);
  for (int32_t q = 0; q <= 5; ++q) EXPECT_NEAR(Punktx[size_t(q + 2)], q * 20.0, 3) << q;
  // Absolute overhang in millimetres: 3 mm at 0.5 mm per pixel.
  freihand_form.ueberstandabfrage = [] { return 3.0; };
  freihand_form.ueberstandrelativabfrage = [] { return uint8_t(0); };
  freihandlinienpunkte(0, 40, 100, 40, 10, 0.5);
  EXPECT_TRUE(Punktx[1] >= -6 && Punktx[1] <= -2);
  // The form's defaults without a form.
  freihand_form = Tfreihand_form{};
  EXPECT_EQ(freihandlinienpunkte(0, 40, 100, 40, 10, 0.5), 12);
  // Damaged settings stay within the curve renderer's points.
  freihand_form.auslenkungenabfrage = [] { return 1e9; };
  freihand_form.ueberstandabfrage = [] { return 0.0; };
  freihand_form.ueberstandrelativabfrage = [] { return uint8_t(1); };
  EXPECT_EQ(freihandlinienpunkte(0, 40, 100, 40, 10, 0.5), 1000);
  EXPECT_TRUE(std::isfinite(Punktx[1]));
}

TEST_F(Freihand, LinieZeichnetNahDerStreckeUndLaesstDenPunktpufferStehen) {
  for (int32_t i = 1; i <= 40; ++i) {
    Punktx[size_t(i)] = 1000 + i;
    Punkty[size_t(i)] = 2000 + i;
  }
  Punktanzahl = 40;
  Freihandbild b(128, 64);
  linienzeichnen(b.leinwand, 1, 20, 32, 100, 32, 41, Blau);
  EXPECT_EQ(Punktanzahl, 40);
  for (int32_t i = 1; i <= 32; ++i) {
    EXPECT_EQ(Punktx[size_t(i)], 1000 + i);
    EXPECT_EQ(Punkty[size_t(i)], 2000 + i);
  }
  EXPECT_EQ(Kurvensegmentmodus, 1);
  int32_t gesetzt = 0;
  for (int32_t y = 0; y < 64; ++y)
    for (int32_t x = 0; x < 128; ++x)
      if (b.gesetzt(x, y)) {
        ++gesetzt;
        ASSERT_EQ(b.bild.pixel(x, y), Color(Blau));
        ASSERT_LE(std::abs(y - 32), 4) << x << "," << y;
        ASSERT_TRUE(x >= 8 && x <= 113) << x;  // 10 pixels of overhang, 2 of deflection
      }
  EXPECT_GE(gesetzt, 90);

  // A stroke of many deflections inside a long polygon outline: every point
  // the stroke and the curve renderer overwrite comes back.
  freihand_form.auslenkungenabfrage = [] { return 40.0; };
  for (int32_t i = 1; i <= 60; ++i) Punktx[size_t(i)] = Punkty[size_t(i)] = i;
  Punktanzahl = 60;
  linienzeichnen(b.leinwand, 1, 20, 32, 100, 32, 10, Blau);
  EXPECT_EQ(Punktanzahl, 60);
  for (int32_t i = 1; i <= 60; ++i) ASSERT_TRUE(Punktx[size_t(i)] == i && Punkty[size_t(i)] == i) << i;
}

TEST_F(Freihand, FreihandbogenPunkte) {
  // Circle of radius 100: K = 1, style 41 moves each point by (R, -R), R in 0..2.
  Freihandbild b(64, 64);
  freihandbogenzeichnen(b.leinwand, 1, Blau, 41, 0, 90, 0, 100, 100, 100, 100);
  ASSERT_EQ(Punktanzahl, 10);  // 9, 18, ..., 81 degrees and the end; not the start
  for (int32_t k = 1; k <= 10; ++k) {
    const float w = float(9 * k);
    const double x = std::nearbyint(100 + 100 * kv::core::cosinusgrad(w)), y = std::nearbyint(100 - 100 * kv::core::sinusgrad(w));
    const double r = Punktx[size_t(k)] - x;
    EXPECT_TRUE(r >= 0 && r <= 2 && Punkty[size_t(k)] == y - r) << k;
  }
  // A turned ellipse: the point at parameter 0 lies on the turned major axis.
  freihandbogenzeichnen(b.leinwand, 1, Blau, 41, 90, 90, 0, 50, 150, 200, 200);
  EXPECT_NEAR(Punktx[size_t(Punktanzahl)], 200 - 50, 2);  // 90 degrees: minor axis, turned by 90
  EXPECT_NEAR(Punkty[size_t(Punktanzahl)], 200, 2);
  // Damaged angles stay bounded.
  freihandbogenzeichnen(b.leinwand, 1, Blau, 41, 0, 1e30f, 0, 100, 100, 100, 100);
  EXPECT_LE(Punktanzahl, 81);
  EXPECT_GE(Punktanzahl, 1);
  freihandbogenzeichnen(b.leinwand, 1, Blau, 41, 0, NAN, 0, 100, 100, 100, 100);
  EXPECT_EQ(Punktanzahl, 1);
}

TEST_F(Freihand, MusterpunktlinieUeberlapptUmDieHaelfte) {
  struct Fall {
    int32_t groesse;
    size_t punkte;
    int32_t halb;
  };
  const Fall faelle[] = {{4, 11, 2}, {1, 21, 1}, {2, 21, 1}, {6, 7, 3}};  // 20 pixels
  for (const Fall& f : faelle) {
    Freihandbild b(64, 32);
    b.leinwand.setPenStyle(PenStyle::Dash);
    b.leinwand.setPenMode(PenMode::Xor);
    b.leinwand.setBrush(Brush{Blau, BrushStyle::Solid, nullptr});
    musterpunktliniezeichnen(b.leinwand, f.groesse, 20, 16, 40, 16);
    ASSERT_EQ(b.leinwand.kreise.size(), f.punkte) << f.groesse;
    const int32_t a = std::max(f.groesse, 2);
    const int32_t ende = 20 + int32_t(f.punkte - 1) * a / 2;  // the last dot's centre
    EXPECT_EQ(b.leinwand.kreise.front(), (Rect{20 - f.halb, 16 - f.halb, 20 - f.halb + a, 16 - f.halb + a}));
    EXPECT_EQ(b.leinwand.kreise.back(), (Rect{ende - f.halb, 16 - f.halb, ende - f.halb + a, 16 - f.halb + a}));
    // Filled with the pattern, without an outline; pen and brush as before.
    auto muster = musterpunktbitmap();
    for (int32_t x = 20; x < 40; ++x) EXPECT_EQ(b.bild.pixel(x, 16), muster->pixel(x % 8, 16 % 8)) << x;
    EXPECT_FALSE(b.gesetzt(20 - f.halb - 1, 16));
    EXPECT_FALSE(b.gesetzt(ende - f.halb + a, 16));
    EXPECT_EQ(b.leinwand.pen().style, PenStyle::Dash);
    EXPECT_EQ(b.leinwand.pen().mode, PenMode::Xor);
    EXPECT_EQ(b.leinwand.brush(), (Brush{Blau, BrushStyle::Solid, nullptr}));
  }
  // The pattern bitmap.
  auto muster = musterpunktbitmap();
  EXPECT_EQ(muster->width(), 8);
  EXPECT_EQ(muster->pixel(0, 0), kv::platform::rgb(255, 255, 255));
  EXPECT_EQ(muster->pixel(1, 0), kv::platform::rgb(32, 32, 0));
  EXPECT_EQ(muster->pixel(1, 1), kv::platform::rgb(96, 96, 255));
  EXPECT_EQ(muster->pixel(1, 3), kv::platform::rgb(0, 0, 0));
  EXPECT_EQ(muster->pixel(3, 3), kv::platform::rgb(64, 64, 0));
  EXPECT_EQ(muster->pixel(7, 7), kv::platform::rgb(64, 64, 0));
}

TEST_F(Freihand, MusterpunktbogenBeginntNachDemStartpunkt) {
  Freihandbild b(64, 64);
  musterpunktbogenzeichnen(b.leinwand, 4, 11, 0, 90, 0, 20, 20, 32, 32);
  const auto& k = b.leinwand.kreise;
  ASSERT_GE(k.size(), 20u);
  ASSERT_LE(k.size(), 32u);
  EXPECT_NE(k.front(), (Rect{52, 32, 56, 36}));  // the start point is not drawn
  EXPECT_EQ(k.back(), (Rect{32, 12, 36, 16}));   // the end point always
  for (size_t i = 1; i + 1 < k.size(); ++i) EXPECT_NE(k[i], k[i - 1]);  // the end dot may repeat
  // A tiny circle takes the 20-degree step.
  Freihandbild c(64, 64);
  musterpunktbogenzeichnen(c.leinwand, 2, 11, 0, 360, 0, 0.1, 0.1, 32, 32);
  EXPECT_EQ(c.leinwand.kreise.size(), 1u);  // every point is the centre: only the end
  // Damaged angles stay bounded.
  Freihandbild d(64, 64);
  musterpunktbogenzeichnen(d.leinwand, 2, 11, 0, 1e30f, 0, 20, 20, 32, 32);
  EXPECT_LE(d.leinwand.kreise.size(), 721u);
}

}  // namespace
