#include "render/linienenden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/global.h"
#include "platform/rastercanvas.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "testfarben.h"

using namespace kv::global;
using namespace kv::render;
using kv::platform::Brush;
using kv::platform::BrushStyle;
using kv::platform::Color;
using kv::platform::Image;
using kv::platform::Point;
using kv::platform::RasterCanvas;
using kv::platform::Rect;

namespace {

using kv::test::Weiss;
using kv::test::Rot;

struct Endenbild {
  Image bild;
  RasterCanvas leinwand;
  Endenbild(int32_t w, int32_t h) : bild(w, h), leinwand(bild) {
    leinwand.fillRect(Rect{0, 0, w, h}, Brush{Weiss, BrushStyle::Solid, nullptr});
    leinwand.setBrushStyle(BrushStyle::Clear);
  }
  bool gesetzt(int32_t x, int32_t y) const { return bild.pixel(x, y) != Weiss; }
  int32_t spalte(int32_t x) const {
    int32_t n = 0;
    for (int32_t y = 0; y < bild.height(); ++y) n += gesetzt(x, y);
    return n;
  }
  int32_t anzahl() const {
    int32_t n = 0;
    for (int32_t x = 0; x < bild.width(); ++x) n += spalte(x);
    return n;
  }
};

class Linienenden : public ::testing::Test {
 protected:
  void SetUp() override {
    Stiftanzeige = 1;
    Stiftpixelbreite.fill(1);
    Objektattribut1 = Objektattribut2 = 0;
    Koordinatenwinkel = 0;
    Fuellvorlageaktiv = 0;
  }
  void TearDown() override {
    Stiftanzeige = 0;
    Stiftpixelbreite.fill(0);
    Objektattribut1 = Objektattribut2 = 0;
    Koordinatenwinkel = 0;
  }
  // A marker: a zero-length line with the two attribute bytes.
  static void marker(Endenbild& b, uint8_t groesse, uint8_t form, int16_t art = 1) {
    Objektattribut1 = groesse;
    Objektattribut2 = form;
    linienzeichnen(b.leinwand, 1, 32.3, 31.8, 32.3, 31.8, art, Rot);
  }
};

TEST_F(Linienenden, MarkergroessenKlassen) {
  // An upright cross reaches exactly q to each side (thin strokes drawn
  // both ways, so that both end pixels are set).
  struct Fall {
    uint8_t groesse;
    int32_t stiftpixel, q;
  };
  const Fall faelle[] = {{21, 1, 2}, {22, 1, 3}, {23, 1, 4}, {24, 1, 6}, {25, 1, 8}, {26, 1, 2}, {29, 1, 2},
                         {22, 0, 3}};  // the pen raised to 1 pixel
  for (const Fall& f : faelle) {
    Stiftpixelbreite[1] = f.stiftpixel;
    Endenbild b(64, 64);
    marker(b, f.groesse, 25);
    EXPECT_TRUE(b.gesetzt(32 + f.q, 32) && b.gesetzt(32 - f.q, 32)) << int(f.groesse);
    EXPECT_TRUE(b.gesetzt(32, 32 + f.q) && b.gesetzt(32, 32 - f.q)) << int(f.groesse);
    EXPECT_FALSE(b.gesetzt(33 + f.q, 32) || b.gesetzt(31 - f.q, 32)) << int(f.groesse);
    EXPECT_EQ(b.anzahl(), 4 * f.q + 1) << int(f.groesse);
  }
}

TEST_F(Linienenden, Markerformen) {
  struct Fall {
    uint8_t form;
    std::vector<Point> gesetzt, frei;
  };
  // Size class 21 with a thin pen: q = 2 around (32, 32).
  const Fall faelle[] = {
      {22, {{30, 30}, {34, 30}, {34, 34}, {30, 34}, {32, 30}}, {{32, 32}, {35, 32}}},
      {23, {{30, 32}, {34, 32}, {32, 30}, {32, 34}}, {{32, 32}, {29, 32}, {35, 32}}},
      {24, {{30, 30}, {34, 34}, {34, 30}, {30, 34}, {32, 32}}, {{32, 30}, {35, 35}}},
      {25, {{30, 32}, {34, 32}, {32, 30}, {32, 34}}, {{31, 31}, {35, 32}}},
      {26, {{30, 30}, {34, 32}, {29, 29}, {35, 35}, {29, 35}}, {{28, 28}, {36, 36}}},
      {27, {{30, 30}, {28, 32}, {36, 32}, {32, 28}, {32, 36}}, {{27, 32}, {37, 32}}},
      {28, {{30, 32}, {29, 29}, {35, 35}}, {{28, 32}, {28, 28}}},
      {29, {{28, 32}, {36, 32}, {32, 28}, {32, 36}, {32, 32}}, {{27, 32}, {37, 32}}},
  };
  for (const Fall& f : faelle) {
    Endenbild b(64, 64);
    marker(b, 21, f.form);
    for (Point p : f.gesetzt) EXPECT_TRUE(b.gesetzt(p.x, p.y)) << int(f.form) << " " << p.x << "," << p.y;
    for (Point p : f.frei) EXPECT_FALSE(b.gesetzt(p.x, p.y)) << int(f.form) << " " << p.x << "," << p.y;
  }
  // Size class 23 with glyph 23: a circle of radius 4K (at least 4).
  for (int32_t k : {1, 3}) {
    Stiftpixelbreite[1] = k;
    const int32_t r = 4 * std::max(k, 1);
    Endenbild b(64, 64);
    marker(b, 23, 23);
    EXPECT_TRUE(b.gesetzt(32 - r, 32) && b.gesetzt(32 + r, 32) && b.gesetzt(32, 32 - r)) << k;
    EXPECT_FALSE(b.gesetzt(32 - r - 2, 32) || b.gesetzt(32 + r + 2, 32) || b.gesetzt(32, 32)) << k;
  }
  Stiftpixelbreite[1] = 1;
  // The dot takes a pen at least 2 pixels wide.
  Endenbild d(64, 64);
  marker(d, 21, 21);
  EXPECT_EQ(d.leinwand.pen().width, 2);
}

TEST_F(Linienenden, Lagersymbole) {
  struct Fall {
    uint8_t form;
    std::vector<Point> gesetzt, frei;
  };
  // Size class 25: q = 8, Q = 16, Q/4 = 4, hatch strokes 5 pixels down to the left.
  const Fall faelle[] = {
      {30, {{32, 48}, {17, 48}, {24, 40}, {40, 40}, {22, 50}, {32, 30}}, {{32, 40}, {32, 56}, {32, 24}}},
      {31, {{32, 48}, {20, 52}, {44, 52}, {22, 54}}, {{32, 40}, {32, 60}}},
      {32, {{48, 32}, {52, 32}, {40, 24}, {40, 40}, {54, 34}}, {{40, 32}, {24, 32}}},
      {33, {{20, 32}, {44, 32}, {22, 34}}, {{32, 24}, {32, 40}}},
      {34, {{20, 32}, {20, 36}, {44, 36}, {22, 38}}, {{32, 24}, {32, 44}}},
      {35, {{32, 20}, {32, 44}, {36, 20}, {38, 34}}, {{28, 32}, {44, 20}}},
  };
  for (const Fall& f : faelle) {
    Endenbild b(64, 64);
    marker(b, 25, f.form);
    for (Point p : f.gesetzt) EXPECT_TRUE(b.gesetzt(p.x, p.y)) << int(f.form) << " " << p.x << "," << p.y;
    for (Point p : f.frei) EXPECT_FALSE(b.gesetzt(p.x, p.y)) << int(f.form) << " " << p.x << "," << p.y;
  }
}

TEST_F(Linienenden, KeinMarker) {
  struct Fall {
    uint8_t groesse, form;
    int16_t art;
  };
  const Fall faelle[] = {
      {23, 23, 2},   // only solid and auxiliary style 51 carry markers
      {23, 23, 62},
      {23, 36, 1},   // no such glyph
      {23, 20, 1},
      {30, 23, 1},   // no size class: a plain point
      {0, 0, 1},
  };
  for (const Fall& f : faelle) {
    Endenbild b(64, 64);
    marker(b, f.groesse, f.form, f.art);
    EXPECT_EQ(b.anzahl(), 0) << int(f.groesse) << " " << int(f.form) << " " << f.art;
  }
  // Style 51 is a marker too, drawn 1 pixel wide whatever the pen.
  Stiftpixelbreite.fill(3);
  Endenbild b(64, 64);
  marker(b, 21, 25, 51);
  EXPECT_EQ(b.anzahl(), 4 * 2 + 1);
}

TEST_F(Linienenden, GroessenklassenDerLinienenden) {
  // Thin strokes (widths not shown), size from the pen's pixel width 2: s = 4 x factor.
  Stiftanzeige = 0;
  Stiftpixelbreite[1] = 2;
  struct Fall {
    uint8_t anfang, ende;
    int32_t sanfang, sende;  // size of the filled arrowhead, 0 none
  };
  const Fall faelle[] = {
      {2, 130, 4, 0},   // the start's class (none) also applies to the end: 130 is no type
      {0, 130, 0, 8},   // class 128: twice the size
      {34, 34, 2, 2},   // class 32: half the size at both ends
      {98, 2, 6, 0},    // class 96 at the start; the end byte minus 96 is no type
      {66, 66, 3, 3},   // class 64: three quarters
      {20, 0, 0, 0},    // type 20 does not exist
  };
  for (const Fall& f : faelle) {
    Endenbild b(64, 64);
    linienendenzeichnen(b.leinwand, 1, 10, 30, 54, 30, f.anfang, f.ende, Rot);
    if (f.sanfang) {
      EXPECT_GE(b.spalte(10 + f.sanfang - 1), 2 * f.sanfang - 3) << int(f.anfang);
      EXPECT_EQ(b.spalte(10 + f.sanfang + 1), 0) << int(f.anfang);
    } else {
      for (int32_t x = 8; x < 20; ++x) EXPECT_EQ(b.spalte(x), 0) << int(f.anfang);
    }
    if (f.sende) {
      EXPECT_GE(b.spalte(54 - f.sende + 1), 2 * f.sende - 3) << int(f.ende);
      EXPECT_EQ(b.spalte(54 - f.sende - 1), 0) << int(f.ende);
    } else {
      for (int32_t x = 44; x < 58; ++x) EXPECT_EQ(b.spalte(x), 0) << int(f.ende);
    }
  }
}

TEST_F(Linienenden, Endtypen) {
  // Start decorations of size 4 at P = (20, 30) on a line to the right.
  Stiftanzeige = 0;
  Stiftpixelbreite[1] = 2;
  struct Fall {
    uint8_t typ;
    std::vector<Point> gesetzt, frei;
  };
  const Fall faelle[] = {
      {1, {{22, 28}, {22, 32}}, {{23, 30}}},
      {2, {{23, 30}, {22, 29}}, {{25, 30}}},
      {3, {{24, 28}, {24, 32}}, {{26, 30}}},
      {4, {{26, 30}}, {{29, 30}}},
      {5, {{22, 30}, {27, 27}}, {{27, 30}}},
      {6, {{18, 28}, {18, 32}}, {{17, 30}}},
      {7, {{17, 30}}, {{15, 30}}},
      {8, {{16, 28}}, {{14, 30}}},
      {9, {{14, 30}}, {{11, 30}}},
      {10, {{18, 30}}, {{13, 30}}},
      {11, {{20, 26}, {20, 33}}, {{21, 30}, {19, 30}}},
      {12, {{20, 30}, {18, 32}, {22, 28}}, {{18, 28}}},
      {13, {{18, 28}, {22, 28}, {20, 30}}, {{20, 27}}},
      {14, {{20, 30}, {18, 28}, {17, 32}}, {{26, 30}}},
      {15, {{20, 30}, {20, 27}}, {{17, 27}, {23, 33}}},
      {16, {{20, 30}, {17, 30}}, {{16, 26}}},
      {17, {{28, 28}}, {{30, 30}}},
      {18, {{36, 30}, {28, 28}}, {{30, 30}}},
      {19, {{30, 30}}, {{38, 30}}},
  };
  for (const Fall& f : faelle) {
    Endenbild b(64, 64);
    linienendenzeichnen(b.leinwand, 1, 20, 30, 60, 30, f.typ, 0, Rot);
    for (Point p : f.gesetzt) EXPECT_TRUE(b.gesetzt(p.x, p.y)) << int(f.typ) << " " << p.x << "," << p.y;
    for (Point p : f.frei) EXPECT_FALSE(b.gesetzt(p.x, p.y)) << int(f.typ) << " " << p.x << "," << p.y;
    for (int32_t x = 40; x < 64; ++x) EXPECT_EQ(b.spalte(x), 0) << int(f.typ);
    EXPECT_EQ(b.leinwand.pen().color, Color(Rot));
    EXPECT_EQ(b.leinwand.pen().width, 1);
    EXPECT_EQ(b.leinwand.brush().color, Color(Rot));
  }
  // Filled shapes leave the brush solid, open ones clear.
  Endenbild b(64, 64);
  linienendenzeichnen(b.leinwand, 1, 20, 30, 60, 30, 1, 0, Rot);
  EXPECT_EQ(b.leinwand.brush().style, BrushStyle::Clear);
  linienendenzeichnen(b.leinwand, 1, 20, 30, 60, 30, 2, 0, Rot);
  EXPECT_EQ(b.leinwand.brush().style, BrushStyle::Solid);
  // With widths shown the strokes take the pen's pixel width.
  Stiftanzeige = 1;
  linienendenzeichnen(b.leinwand, 1, 20, 30, 60, 30, 1, 0, Rot);
  EXPECT_EQ(b.leinwand.pen().width, 2);
}

TEST_F(Linienenden, EndeZeigtZurueckUndBleibtImGedrehtenSystemAnDerLinie) {
  Stiftanzeige = 0;
  Stiftpixelbreite[1] = 2;  // s = 4
  // An open arrowhead at the end of a line going down: the barbs above the point.
  Endenbild b(64, 64);
  linienendenzeichnen(b.leinwand, 1, 30, 10, 30, 50, 0, 1, Rot);
  EXPECT_TRUE(b.gesetzt(28, 48) && b.gesetzt(32, 48));
  EXPECT_FALSE(b.gesetzt(28, 52) || b.gesetzt(32, 52));
  EXPECT_EQ(b.spalte(29) + b.spalte(30) + b.spalte(31), 3);

  // A turned coordinate system does not turn the decorations off the line.
  Koordinatenwinkel = 30;
  Endenbild c(64, 64);
  linienendenzeichnen(c.leinwand, 1, 20, 30, 60, 30, 11, 11, Rot);
  for (int32_t y = 26; y < 34; ++y) EXPECT_TRUE(c.gesetzt(20, y) && c.gesetzt(60, y + 1)) << y;
  EXPECT_EQ(c.anzahl(), 16);
}

}  // namespace
