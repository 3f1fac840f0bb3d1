// The pixel, mask and colour operations on bitmap entries of a small drawing.
#include <gtest/gtest.h>

#include "core/sichttransformation.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "platform/image.h"
#include "raster/bitmapoperationen.h"
#include "raster/bitmaprahmen.h"
#include "tests/testzeichnung.h"

namespace kv::raster {
namespace bitmapoperationen_test {

using platform::Image;

struct Px {
  uint8_t r, g, b;
};

// An image of one row of pixels.
Image zeile(std::initializer_list<Px> px) {
  Image b(int32_t(px.size()), 1);
  int32_t x = 0;
  for (const Px& p : px) b.setPixel(x++, 0, uint32_t(p.r) | (uint32_t(p.g) << 8) | (uint32_t(p.b) << 16));
  return b;
}

// An image drawn in characters: '.' white, 'k' black, 'r' red.
Image bild(std::initializer_list<const char*> zeilen) {
  const int32_t h = int32_t(zeilen.size()), w = int32_t(std::string(*zeilen.begin()).size());
  Image b(w, h);
  int32_t y = 0;
  for (const char* z : zeilen) {
    for (int32_t x = 0; x < w; ++x) b.setPixel(x, y, z[x] == '.' ? 0xFFFFFFu : z[x] == 'r' ? 0x0000FFu : 0);
    ++y;
  }
  return b;
}

std::string beschreiben(const Image& b) {
  std::string s;
  for (int32_t y = 0; y < b.height(); ++y) {
    for (int32_t x = 0; x < b.width(); ++x) {
      const uint32_t c = b.pixel(x, y);
      s += c == 0xFFFFFFu ? "." : c == 0 ? "k" : c == 0x0000FFu ? "r" : "(" + std::to_string(c & 0xFF) + "," +
                                                                          std::to_string((c >> 8) & 0xFF) + "," +
                                                                          std::to_string(c >> 16) + ")";
    }
    s += "\n";
  }
  return s;
}

class Bitmapoperationen : public ::testing::Test {
 protected:
  test::Zeichnungsgrundstand grundstand;
  void SetUp() override {
    test::leerezeichnungimschritt1();
    global::Funktionscode = 0;
    global::Fuellungschalter = 0;
    global::Abbruchwunsch = 0;
    global::Beschaeftigt = 0;
    bitmapstatus() = {};
    markierteBitmap = 0;
  }
  void TearDown() override {
    bitmapstatus() = {};
    markierteBitmap = 0;
    test::leerezeichnung();
  }

  // A marked bitmap entry with this image on the world square (0, 0)-(10, 10);
  // it becomes markierteBitmap. (The adder takes pixels counted from the
  // world origin.)
  int32_t eintrag(const Image& b, uint8_t transparent = 0) {
    const double p = core::pixellaenge(10);
    core::bitmapanlegen(0, b, 0, 0, p, 0, 0, p, transparent);
    const int32_t i = core::Objektanzahl;
    core::Erstellstufe[i] = 1;
    core::Markiert[i] = 1;
    markierteBitmap = i;
    return i;
  }

  static Image bildvon(int32_t i) {
    double x1, y1, x2, y2, x3, y3;
    uint8_t m = 0;
    Image b;
    core::holebitmap(i, x1, y1, x2, y2, x3, y3, m, b);
    return b;
  }
};

TEST_F(Bitmapoperationen, EachOperationGivesItsPixels) {
  struct Fall {
    const char* name;
    std::function<void()> operation;
    Image ein, aus;
  };
  const Fall faelle[] = {
      {"grey scale", bitmapgraustufen, zeile({{255, 0, 0}, {255, 255, 255}, {0, 0, 255}, {0, 0, 0}}),
       zeile({{76, 76, 76}, {255, 255, 255}, {27, 27, 27}, {0, 0, 0}})},
      {"invert", bitmapinvertieren, zeile({{0, 10, 255}}), zeile({{255, 245, 0}})},
      {"colour reduction", bitmapstufenreduzieren, zeile({{0, 8, 16}, {255, 24, 15}, {40, 1, 247}}),
       zeile({{0, 16, 32}, {255, 32, 16}, {48, 16, 255}})},
      {"lightness +10%, halves to even", [] { bitmapfarbenhls(0, 25.5, 0); },
       zeile({{100, 100, 100}, {101, 101, 101}}), zeile({{126, 126, 126}, {126, 126, 126}})},
      {"lightness -10% stops at black", [] { bitmapfarbenhls(0, -25.5, 0); }, zeile({{10, 10, 10}}),
       zeile({{0, 0, 0}})},
      {"hue +10% past 360 wraps", [] { bitmapfarbenhls(36, 0, 0); }, zeile({{0, 100, 200}, {0, 120, 200}}),
       zeile({{20, 0, 200}, {0, 0, 200}})},
      {"contrast +10%", [] { bitmapkontrast(25.5); }, zeile({{0, 128, 255}, {138, 118, 200}}),
       zeile({{0, 128, 255}, {141, 115, 218}})},
      {"contrast -1%", [] { bitmapkontrast(-2.55); }, zeile({{0, 255, 100}}), zeile({{3, 252, 101}})},
      {"red, green, blue", [] { bitmapfarbenrgb(25.5, -2.55, 25.5); }, zeile({{100, 0, 250}, {101, 3, 0}}),
       zeile({{126, 0, 255}, {126, 0, 26}})},
      {"single pixel goes, two stay", bitmapeinzelpixel,
       bild({".......", ".k...k.", ".....k.", ".......", "......."}),
       bild({".......", ".....k.", ".....k.", ".......", "......."})},
      {"single pixel at the border stays", bitmapeinzelpixel, bild({"k...", "....", "...."}),
       bild({"k...", "....", "...."})},
      {"outlines of a square", bitmapumrisse, bild({"......", ".kkkk.", ".kkkk.", ".kkkk.", ".kkkk.", "......"}),
       bild({"......", ".kkkk.", ".k..k.", ".k..k.", ".kkkk.", "......"})},
      {"outlines keep the border rows", bitmapumrisse, bild({"rrrrr", "rrrrr", "rrrrr", "rrrrr"}),
       bild({"rrrrr", "r...r", "r...r", "rrrrr"})},
      {"outlines of a line stay", bitmapumrisse, bild({".....", ".kkk.", "....."}),
       bild({".....", ".kkk.", "....."})},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    const int32_t i = eintrag(f.ein);
    f.operation();
    EXPECT_EQ(beschreiben(bildvon(i)), beschreiben(f.aus));
    EXPECT_EQ(global::Beschaeftigt, 0);
  }
}

TEST_F(Bitmapoperationen, ColourValuesChangeLikeThePixels) {
  struct Fall {
    const char* name;
    std::function<void(int32_t&)> aendern;
    int32_t ein, aus;  // RGB, red in the low byte
  };
  const Fall faelle[] = {
      {"hue 330 + 36", [](int32_t& f) { farbehlsaendern(f, 36, 0, 0); }, 0xC86400, 0xC80014},
      {"lightness", [](int32_t& f) { farbehlsaendern(f, 0, 25.5, 0); }, 0x646464, 0x7E7E7E},
      {"red and blue limited", [](int32_t& f) { farbergbaendern(f, 25.5, 0, -25.5); }, 0x1000F0, 0x0000FF},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    int32_t farbe = f.ein;
    f.aendern(farbe);
    EXPECT_EQ(farbe, f.aus);
  }
}

TEST_F(Bitmapoperationen, ColourOperationsChangeOtherMarkedEntries) {
  auto linie = [](bool markiert) {
    core::linieanlegen(0x102030, 0, 0, 0, 1, 1, 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    core::Markiert[core::Objektanzahl] = markiert ? 1 : 0;
  };
  linie(true);
  linie(false);
  eintrag(zeile({{10, 20, 30}}));
  bitmapfarbenrgb(25.5, 0, 0);
  // the drawing's entries after the change, in order
  std::vector<std::string> stand;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i)) continue;
    if (core::Objektart[i] == core::artBitmap) {
      stand.push_back(beschreiben(bildvon(i)));
    } else {
      int32_t farbe = -1;
      core::holefarbe(i, farbe);
      stand.push_back(std::to_string(farbe));
    }
  }
  // red 0x30 + 25.5 = 73.5 gives 74 (0x4A); the unmarked line keeps its colour
  EXPECT_EQ(stand, (std::vector<std::string>{std::to_string(0x10204A), std::to_string(0x102030),
                                             beschreiben(zeile({{36, 20, 30}}))}));
}

TEST_F(Bitmapoperationen, AlphaTransparencyChangesTheMaskOnly) {
  struct Fall {
    const char* name;
    double d;
    uint8_t ein[4], aus[4];
  };
  const Fall faelle[] = {
      {"+10% from opaque, floor at 1", -25.5, {255, 128, 0, 1}, {230, 102, 0, 1}},
      {"-1%", 2.55, {250, 254, 0, 100}, {253, 255, 0, 103}},
      {"clear mask keeps transparent pixels", 255, {1, 128, 0, 255}, {255, 255, 0, 255}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    const Image b = zeile({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}});
    const int32_t i = eintrag(b);
    Image m(4, 1);
    for (int32_t x = 0; x < 4; ++x) m.setPixel(x, 0, f.ein[x] * 0x010101u);
    core::setzebitmapmaske(i, &m);
    bitmapalphatransparenz(f.d);
    const Image neu = core::holebitmapmaske(i);
    ASSERT_EQ(neu.width(), 4);
    for (int32_t x = 0; x < 4; ++x) EXPECT_EQ(neu.pixel(x, 0), f.aus[x] * 0x010101u) << x;
    EXPECT_EQ(bildvon(i), b);
  }
}

TEST_F(Bitmapoperationen, NewMaskKeysOutWhiteWhenTheBitmapIsTransparent) {
  const int32_t i = eintrag(zeile({{255, 255, 255}, {255, 255, 254}}), 1);
  bitmapalphatransparenz(-25.5);
  const Image m = core::holebitmapmaske(i);
  ASSERT_EQ(m.width(), 2);
  EXPECT_EQ(m.pixel(0, 0), 0u);
  EXPECT_EQ(m.pixel(1, 0), 230u * 0x010101u);
}

TEST_F(Bitmapoperationen, SoftEdgeRampsTheMaskFromTheBorder) {
  Image b(9, 9);
  for (int32_t y = 0; y < 9; ++y)
    for (int32_t x = 0; x < 9; ++x) b.setPixel(x, y, 0x336699);
  const int32_t i = eintrag(b);
  bitmapweicherrand(255);  // a third of 9: three rings 85 apart inside the transparent one
  const Image m = core::holebitmapmaske(i);
  ASSERT_EQ(m.width(), 9);
  struct Punkt {
    int32_t x, y;
    uint8_t wert;
  };
  const Punkt punkte[] = {{0, 0, 0},   {8, 0, 0},   {0, 8, 0},   {8, 8, 85},  {1, 1, 85},  {8, 4, 85},
                          {4, 8, 85},  {2, 2, 170}, {7, 4, 170}, {3, 3, 255}, {4, 4, 255}, {5, 5, 255}};
  for (const Punkt& p : punkte) EXPECT_EQ(m.pixel(p.x, p.y), p.wert * 0x010101u) << p.x << "," << p.y;
}

TEST_F(Bitmapoperationen, SoftEdgeOnAOnePixelWideImageChangesNothing) {
  const int32_t i = eintrag(bild({"k", "k", "k", "k"}));
  const int8_t schritt = core::Undoschritt;
  bitmapweicherrand(25);
  EXPECT_FALSE(core::bitmaphatmaske(i));
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_EQ(global::Beschaeftigt, 0);
}

TEST_F(Bitmapoperationen, ResolutionReductionShrinksImageAndMaskButNotThePlacement) {
  struct Fall {
    int32_t w, h, n, breite, hoehe;
  };
  const Fall faelle[] = {{100, 50, 33, 33, 16}, {10, 10, 25, 2, 2}, {3, 1, 20, 1, 1}, {5, 4, 80, 4, 3}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h) + " at " + std::to_string(f.n));
    SetUp();
    Image b(f.w, f.h);
    b.setPixel(0, 0, 0x0000FF);
    const int32_t i = eintrag(b);
    Image m(f.w, f.h);
    core::setzebitmapmaske(i, &m);
    bitmapaufloesungreduzieren(f.n);
    const Image neu = bildvon(i);
    EXPECT_EQ(neu.width(), f.breite);
    EXPECT_EQ(neu.height(), f.hoehe);
    EXPECT_EQ(neu.pixel(0, 0), 0x0000FFu);
    const Image maske = core::holebitmapmaske(i);
    EXPECT_EQ(maske.width(), f.breite);
    EXPECT_EQ(maske.height(), f.hoehe);
    double x1, y1, x2, y2, x3, y3;
    core::holebitmaplage(i, x1, y1, x2, y2, x3, y3);
    EXPECT_DOUBLE_EQ(x2, 10);
    EXPECT_DOUBLE_EQ(y3, 10);
  }
}

}  // namespace bitmapoperationen_test
}  // namespace kv::raster
