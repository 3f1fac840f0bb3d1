// Cursor cross, macro rubber figures and the click marker, drawn in XOR.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "app/fadenkreuz.h"
#include "core/global.h"
#include "platform/rastercanvas.h"
#include "testfarben.h"

using namespace kv;
using namespace kv::global;
using platform::Image;
using platform::PenMode;
using platform::RasterCanvas;

namespace {

using Pixelmenge = std::set<std::pair<int, int>>;

constexpr int Flaechenbreite = 200, Flaechenhoehe = 160;
using kv::test::Weiss;

Image flaechenbild(uint32_t farbe) {
  Image bild(Flaechenbreite, Flaechenhoehe);
  for (int y = 0; y < Flaechenhoehe; ++y)
    for (int x = 0; x < Flaechenbreite; ++x) bild.setPixel(x, y, farbe);
  return bild;
}

Image kreuzmuster(uint32_t saat) {
  Image bild(Flaechenbreite, Flaechenhoehe);
  uint32_t z = saat;
  for (int y = 0; y < Flaechenhoehe; ++y)
    for (int x = 0; x < Flaechenbreite; ++x) {
      z = z * 1664525u + 1013904223u;
      bild.setPixel(x, y, z >> 8);
    }
  return bild;
}

Pixelmenge kreuzunterschiede(const Image& a, const Image& b) {
  Pixelmenge m;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) m.insert({x, y});
  return m;
}

// Pixels of a horizontal or vertical run, both ends included.
Pixelmenge waagerecht(int x1, int x2, int y) {
  Pixelmenge m;
  for (int x = x1; x <= x2; ++x) m.insert({x, y});
  return m;
}
Pixelmenge senkrecht(int x, int y1, int y2) {
  Pixelmenge m;
  for (int y = y1; y <= y2; ++y) m.insert({x, y});
  return m;
}

// The pixels in exactly one of the sets (what XOR leaves inverted).
Pixelmenge xormenge(std::initializer_list<Pixelmenge> mengen) {
  Pixelmenge m;
  for (const auto& t : mengen)
    for (auto p : t)
      if (!m.erase(p)) m.insert(p);
  return m;
}

class Fadenkreuz : public ::testing::Test {
 protected:
  Image schirm = flaechenbild(Weiss);
  Image puffer = kreuzmuster(5);
  RasterCanvas flaeche{schirm, platform::CanvasRole::DrawingArea};
  RasterCanvas pufferflaeche{puffer, platform::CanvasRole::BackBuffer};
  app::Zeichenbereich bereich;
  std::vector<std::pair<double, double>> vorschauen;

  void SetUp() override {
    Zoomfaktor = 2;
    Bildursprungx = 100;
    Bildursprungy = 50;
    Bewegungssperre = 0;
    Fadenkreuzan = 0;
    Koordinatenwinkel = 0;
    Fadenkreuzfarbmodus = Klickpunktfarbmodus = Zeichenfarbmodus = 0;
    Klickpunktanzeige = 1;
    Funktionscode = 0;
    Makrolinienmodus = Makroboxmodus = Makrorechteckmodus = Makrorahmenmodus = 0;
    Ankerx = Ankery = 10;
    bereich.Zeichenflaeche = &flaeche;
    bereich.Zeichenpuffer = &pufferflaeche;
    bereich.schnellerrefresh = 0;
    app::verschiebevorschau = [this](double dx, double dy) { vorschauen.push_back({dx, dy}); };
  }
  void TearDown() override {
    app::verschiebevorschau = nullptr;
    Koordinatenwinkel = 0;
    Funktionscode = 0;
  }

  // Draws the cross on a white screen, gives the changed pixels and checks
  // that a second draw restores the screen.
  Pixelmenge kreuz(double x, double y) {
    schirm = flaechenbild(Weiss);
    app::fadenkreuzzeichnen(bereich, x, y);
    Pixelmenge m = kreuzunterschiede(schirm, flaechenbild(Weiss));
    app::fadenkreuzzeichnen(bereich, x, y);
    EXPECT_TRUE(schirm == flaechenbild(Weiss));
    return m;
  }
};

TEST_F(Fadenkreuz, SmallCrossReaches95To105AndDrawnTwiceLeavesNothing) {
  // the arms cross at (100, 100), which is inverted twice
  const Pixelmenge erwartet = xormenge({waagerecht(95, 105, 100), senkrecht(100, 95, 105)});
  EXPECT_EQ(kreuz(100, 100), erwartet);
  EXPECT_EQ(kreuz(99.5, 100.5), erwartet);  // halves to even
  // also on a picture of many colours
  const Image vorher = kreuzmuster(9);
  schirm = vorher;
  app::fadenkreuzzeichnen(bereich, 37.2, 151.7);
  EXPECT_FALSE(schirm == vorher);
  app::fadenkreuzzeichnen(bereich, 37.2, 151.7);
  EXPECT_TRUE(schirm == vorher);
}

TEST_F(Fadenkreuz, ColourModesGiveTheXorColours) {
  struct Fall {
    uint8_t modus;
    uint32_t farbe;
  };
  const Fall faelle[] = {{0, platform::rgb(0, 255, 255)},
                         {1, platform::rgb(255, 0, 255)},
                         {2, platform::rgb(255, 255, 0)},
                         {3, platform::rgb(255, 255, 255)},
                         {200, platform::rgb(255, 255, 255)}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(int(f.modus));
    Fadenkreuzfarbmodus = f.modus;
    Zeichenfarbmodus = uint8_t(f.modus == 0 ? 1 : 0);
    schirm = flaechenbild(Weiss);
    app::fadenkreuzzeichnen(bereich, 50, 50);
    EXPECT_EQ(schirm.pixel(45, 50), Weiss ^ f.farbe);
    // the pen is left for the rubber bands
    EXPECT_EQ(flaeche.pen().color, app::xorfarbe(Zeichenfarbmodus));
    EXPECT_EQ(flaeche.pen().mode, PenMode::Xor);
    EXPECT_EQ(flaeche.pen().width, 1);
    EXPECT_EQ(flaeche.brush().style, platform::BrushStyle::Clear);
  }
}

TEST_F(Fadenkreuz, WholeAreaCrossSpansTheDrawingArea) {
  Fadenkreuzan = 1;
  const Pixelmenge erwartet = xormenge({waagerecht(0, Flaechenbreite - 1, 70), senkrecht(120, 0, Flaechenhoehe - 1)});
  EXPECT_EQ(kreuz(120, 70), erwartet);
}

TEST_F(Fadenkreuz, TurnedCrossFollowsTheCoordinateAngle) {
  Koordinatenwinkel = 30;
  const double t = std::tan(30 * std::numbers::pi / 180);

  // whole area: both lines reach beyond both sides of the area
  Fadenkreuzan = 1;
  const Pixelmenge m = kreuz(100, 80);
  // along 30 degrees: up to the right on the screen
  for (int x : {0, 40, 160, Flaechenbreite - 1}) {
    const double y = 80 - (x - 100) * t;
    EXPECT_TRUE(m.count({x, int(std::floor(y))}) || m.count({x, int(std::ceil(y))})) << x;
  }
  // along 120 degrees: steep, crossing the top and the bottom edge
  for (int y : {0, Flaechenhoehe - 1}) {
    const double x = 100 - (80 - y) * t;
    EXPECT_TRUE(m.count({int(std::floor(x)), y}) || m.count({int(std::ceil(x)), y})) << y;
  }
  EXPECT_FALSE(m.count({130, 80}));  // no level arm
  EXPECT_FALSE(m.count({100, 50}));  // no upright arm

  // small: two strokes of 6 pixels to either side
  Fadenkreuzan = 0;
  const Pixelmenge k = kreuz(100, 80);
  EXPECT_FALSE(k.empty());
  for (auto [x, y] : k) EXPECT_LE(std::hypot(x - 100, y - 80), 6.5) << x << "," << y;
  // along 30 degrees from (94.8, 83) to (105.2, 77), the end pixel left out
  EXPECT_TRUE(k.count({95, 83}));
  EXPECT_FALSE(k.count({105, 77}));
  // along 120 degrees from (103, 85.2) to (97, 74.8)
  EXPECT_TRUE(k.count({103, 85}));
  EXPECT_FALSE(k.count({97, 75}));
}

TEST_F(Fadenkreuz, MovementLockDrawsNothingAndForgetsTheAnchor) {
  Bewegungssperre = 1;
  flaeche.setPen(platform::Pen{platform::clRed, 3, platform::PenStyle::Solid, PenMode::Copy});
  app::fadenkreuzzeichnen(bereich, 100, 100);
  Bewegungssperre = 0;
  EXPECT_TRUE(schirm == flaechenbild(Weiss));
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Ankery, -1);
  EXPECT_EQ(flaeche.pen().mode, PenMode::Xor);
  EXPECT_EQ(flaeche.pen().width, 1);
  EXPECT_EQ(flaeche.brush().style, platform::BrushStyle::Clear);
}

TEST_F(Fadenkreuz, WaitingMacroDrawsItsFigureWithTheCross) {
  // entry point world (300, 250), held as (150, 125): pixel (100, 100)
  Eingabepunktx = 150;
  Eingabepunkty = 125;
  Makrorechteck = {-20, 40, -10, 30};  // drawing units: x -10 .. +20, y -5 .. +15 pixels
  const Pixelmenge kreuzpixel = xormenge({waagerecht(35, 45, 30), senkrecht(40, 25, 35)});
  struct Fall {
    const char* name;
    uint8_t* modus;
    Pixelmenge figur;
  };
  const Fall faelle[] = {
      {"Linie", &Makrolinienmodus, {}},  // checked below
      {"Box", &Makroboxmodus,
       xormenge({waagerecht(40, 100, 30), waagerecht(40, 100, 100), senkrecht(40, 31, 99), senkrecht(100, 31, 99)})},
      {"Rechteck", &Makrorechteckmodus,
       xormenge({waagerecht(30, 60, 25), waagerecht(30, 60, 45), senkrecht(30, 26, 44), senkrecht(60, 26, 44)})},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    *f.modus = 1;
    Funktionscode = 0;  // no macro waits: the cross alone
    EXPECT_EQ(kreuz(40, 30), kreuzpixel);
    Funktionscode = 39;
    const Pixelmenge m = kreuz(40, 30);
    const Pixelmenge figur = xormenge({m, kreuzpixel});
    if (std::string(f.name) == "Linie") {
      // from the cross to the entry point (100, 100): one pixel per row, the end left out
      EXPECT_EQ(figur.size(), 70u);
      for (auto [x, y] : figur) {
        EXPECT_TRUE(y >= 30 && y < 100) << y;
        EXPECT_NEAR(x, 40 + (y - 30) * 60.0 / 70.0, 0.51) << x << "," << y;
      }
    } else {
      EXPECT_EQ(figur, f.figur);
    }
    *f.modus = 0;
  }
  EXPECT_TRUE(vorschauen.empty());
}

TEST_F(Fadenkreuz, MacroFrameFollowsTheCrossWithItsHandle) {
  Funktionscode = 39;
  Makrorahmenmodus = 1;
  // marked frame world (200, 130) .. (401, 290): pixels (50, 40) .. (150.5 -> 150, 120)
  Rahmenlinks = 200;
  Rahmenunten = 130;
  Rahmenrechts = 401;
  Rahmenoben = 290;
  Einfuegepunktx = 180;
  Einfuegepunkty = 90;  // pixel (40, 20)
  struct Fall {
    int16_t bezug;
    std::vector<std::pair<double, double>> versatz;
  };
  const Fall faelle[] = {
      {0, {{10, 0}}},     // centre (100, 80)
      {1, {{60, 40}}},    // (50, 40)
      {2, {{-40, 40}}},   // (150, 40)
      {3, {{60, -40}}},   // (50, 120)
      {4, {{-40, -40}}},  // (150, 120)
      {5, {{70, 60}}},    // the insertion point
      {6, {}},
      {-1, {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.bezug);
    Einfuegebezug = f.bezug;
    vorschauen.clear();
    app::fadenkreuzzeichnen(bereich, 110, 80);
    EXPECT_EQ(vorschauen, f.versatz);
    app::fadenkreuzzeichnen(bereich, 110, 80);
  }
  EXPECT_TRUE(schirm == flaechenbild(Weiss));
  Makrorahmenmodus = 0;
}

// ------------------------------------------------------------------ click marker

TEST_F(Fadenkreuz, ClickMarkerIsADiagonalCrossOfNinePixels) {
  Eingabepunktx = 150;
  Eingabepunkty = 125;  // pixel (100, 100)
  Klickpunktfarbmodus = 2;
  Pixelmenge erwartet;
  for (int k = 0; k <= 8; ++k) {
    erwartet.insert({96 + k, 96 + k});
    erwartet.insert({105 - k, 96 + k});
  }
  app::klickpunktzeichnen(bereich);
  EXPECT_EQ(kreuzunterschiede(schirm, flaechenbild(Weiss)), erwartet);
  EXPECT_EQ(schirm.pixel(96, 96), Weiss ^ platform::rgb(255, 255, 0));
  EXPECT_EQ(flaeche.pen().color, app::xorfarbe(Zeichenfarbmodus));
  EXPECT_EQ(Ankerx, 10);
  app::klickpunktzeichnen(bereich);
  EXPECT_TRUE(schirm == flaechenbild(Weiss));

  Klickpunktanzeige = 0;
  app::klickpunktzeichnen(bereich);
  EXPECT_TRUE(schirm == flaechenbild(Weiss));
}

TEST_F(Fadenkreuz, ClickMarkerGoesIntoTheBackBufferWhichIsThenShown) {
  bereich.schnellerrefresh = 1;
  Eingabepunktx = 150;
  Eingabepunkty = 125;
  const Image vorher = puffer;
  app::klickpunktzeichnen(bereich);
  EXPECT_EQ(kreuzunterschiede(puffer, vorher).size(), 18u);
  EXPECT_TRUE(schirm == puffer);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Ankery, -1);
  app::klickpunktzeichnen(bereich);
  EXPECT_TRUE(puffer == vorher);
  EXPECT_TRUE(schirm == vorher);
}

}  // namespace
