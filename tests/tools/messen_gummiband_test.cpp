// The rubber bands of the measuring tools: every stage's figure is taken
// off the canvas again by its draw routine (XOR, pixel by pixel), by the
// next move, by the click that leaves the stage, by clear and by cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "messen_umgebung.h"
#include "testansichten.h"

namespace kv::tools {
namespace {

using namespace kv::global;

struct Pixelpunkt {
  int32_t x, y;
};

void gummiband(int stufe) {
  switch (stufe) {
    case 1: messen_gummiband1(); break;
    case 2: messen_gummiband2(); break;
    case 3: messen_gummiband3(); break;
    case 4: messen_gummiband4(); break;
    default: messen_gummiband5(); break;
  }
}

struct Gummibandfall {
  const char* name;
  uint16_t code;
  uint8_t manuell;
  std::function<void()> zeichnung;
  std::vector<Pixelpunkt> klicks;
};

const std::vector<Gummibandfall>& faelle() {
  static const std::vector<Gummibandfall> f = {
      {"distance", 301, 0, [] {}, {{50, 100}, {250, 100}, {150, 60}}},
      {"distance, text by hand", 301, 1, [] {}, {{50, 100}, {250, 100}, {150, 60}, {170, 40}}},
      {"diameter", 304, 1, [] { test::kreisanlegen(200, 150, 50); }, {{250, 152}, {230, 100}, {240, 80}}},
      {"radius", 305, 1, [] { test::kreisanlegen(200, 150, 50); }, {{250, 152}, {260, 120}}},
      {"arc length", 306, 1, [] { test::kreisanlegen(200, 200, 80, 0, 90); }, {{257, 143}, {270, 130}, {290, 110}}},
      {"length arrow", 307, 1, [] { test::linieanlegen(100, 200, 300, 200); },
       {{200, 200}, {250, 120}, {297, 130}, {280, 110}}},
      {"radius arrow", 308, 0, [] { test::kreisanlegen(200, 150, 50); }, {{250, 152}, {280, 80}, {330, 90}}},
      {"angle with symbol", 310, 1,
       [] {
         test::linieanlegen(100, 200, 300, 200);
         test::linieanlegen(100, 200, 100, 50);
       },
       {{250, 200}, {100, 80}, {150, 150}}},
      {"angle with arc", 319, 0,
       [] {
         test::linieanlegen(100, 200, 300, 200);
         test::linieanlegen(100, 200, 100, 50);
       },
       {{250, 200}, {100, 80}, {150, 150}}},
      {"chain", 311, 1, [] { Kettehorizontal = 1; },
       {{50, 200}, {100, 230}, {100, 150}, {70, 140}, {180, 222}, {140, 140}}},
      {"multiple", 312, 0, [] {}, {{50, 200}, {100, 200}, {100, 150}, {180, 200}, {260, 210}}},
      {"reference chain", 318, 0, [] { test::linieanlegen(20, 250, 380, 250); },
       {{100, 250}, {130, 150}, {60, 200}, {70, 100}}},
  };
  return f;
}

using Ansicht = test::Testansicht;

// Every stage's figure is erased by its draw routine and restored by a second
// call; the next move leaves only its own figure; clear takes it off; after
// the last click and a cancel the canvas is as before.
TEST(Messgummiband, JedeStufeWirdWiederGeloescht) {
  // the second view puts every world point left of and above the origin
  for (const Ansicht a : test::Testansichten) {
    for (const Gummibandfall& f : faelle()) {
      test::Messumgebung u(f.code);
      const test::Ansichtsetzen sicht(a);
      Masszahlmanuell = f.manuell;
      Textbreite = 30;
      Texthoehe = 8;
      f.zeichnung();
      std::vector<int> stufen;
      for (const Pixelpunkt& p : f.klicks) {
        const int s = aktuellestufe();
        stufen.push_back(s);
        u.bewegen(p.x + 9, p.y - 7);
        u.bewegen(p.x, p.y);
        const platform::Image bild = u.bild;
        EXPECT_GT(u.gesetztepixel(), 0) << f.name << " stage " << s;
        gummiband(s);
        EXPECT_EQ(u.gesetztepixel(), 0) << f.name << " stage " << s;
        gummiband(s);
        EXPECT_TRUE(u.bild == bild) << f.name << " stage " << s;
        u.e.clr();
        EXPECT_EQ(u.gesetztepixel(), 0) << f.name << " stage " << s << " clear";
        EXPECT_FALSE(ankergesetzt());
        EXPECT_EQ(aktuellestufe(), s);
        u.klicken(p.x, p.y);
        EXPECT_EQ(u.gesetztepixel(), 0) << f.name << " after the click of stage " << s;
      }
      u.bewegen(333, 44);
      u.e.abbruch();
      EXPECT_EQ(u.gesetztepixel(), 0) << f.name << " cancel";
      EXPECT_EQ(aktuellestufe(), 1);
      EXPECT_GT(u.kreuze, 0);
      // the tool went through the stages its clicks name
      EXPECT_EQ(stufen.front(), 1) << f.name;
    }
  }
}

// Ctrl (or a snap) between two moves changes how the offset is rounded; the
// figure on the screen must still be erased as it was drawn.
TEST(Messgummiband, StrgZwischenZweiBewegungen) {
  test::Messumgebung u(301);
  Zoomfaktor = 0.3;
  u.klicken(50, 100);
  u.klicken(250, 100);
  u.bewegen(150, 61);
  Strgtaste = 1;
  u.bewegen(150, 63);
  messen_gummiband3();
  EXPECT_EQ(u.gesetztepixel(), 0);
  Strgtaste = 0;
}

// A point fixed by the coordinate-entry panel is not snapped; moves over it
// must not convert it to world units a second time.
TEST(Messgummiband, FesterPunktBleibtBeimBewegen) {
  test::Messumgebung u(301);
  Zoomfaktor = 0.5;
  Bildursprungx = 100;
  Bildursprungy = -40;
  u.klicken(50, 100);
  Punktfixiert = 1;
  Anfangspunktx = 250;  // pixels, as the panel put it there
  Anfangspunkty = 100;
  // the mouse's moves do not reach the tool while the point is fixed; the
  // panel's preview moves the stage as it stands
  for (int k = 0; k < 3; ++k) {
    u.e.bewegung[1](10 + k, 10);
    EXPECT_DOUBLE_EQ(Anfangspunktx, test::wx(250));
    EXPECT_DOUBLE_EQ(Anfangspunkty, test::wy(100));
  }
  u.e.klick[1](10, 10);  // no snap in between: the stage's point is still the fixed one
  Punktfixiert = 0;
  EXPECT_DOUBLE_EQ(Anfangspunktx, test::wx(250));
  u.klicken(150, 60);
  EXPECT_NEAR(u.letzte().x2, test::wx(250), 1e-9);
  EXPECT_NEAR(u.letzte().y4, test::wy(100), 1e-9);
  EXPECT_EQ(u.gesetztepixel(), 0);
}

TEST(Messgummiband, ErsteStufeNurImZeichenbereich) {
  test::Messumgebung u(301);
  int32_t mx = 500, my = 500;
  core::hauptfenster().cursorposition = [&](int32_t& x, int32_t& y) {
    x = mx;
    y = my;
    return true;
  };
  Cursorrahmen = {10, 10, 410, 310};
  u.bewegen(390, 290);
  EXPECT_EQ(u.gesetztepixel(), 0);
  EXPECT_FALSE(ankergesetzt());
  EXPECT_EQ(u.cursorfreigaben, 1);
  mx = 200;
  my = 100;
  u.bewegen(190, 90);
  EXPECT_EQ(u.kreuze, 1);
  EXPECT_DOUBLE_EQ(Ankerx, 190);
  messen_gummiband1();
  EXPECT_EQ(u.gesetztepixel(), 0);
  core::hauptfenster().cursorposition = nullptr;
  Cursorrahmen = {};
}

TEST(Messgummiband, TextrahmenLiestNieKopfueber) {
  for (const bool linksherum : {false, true}) {
    test::Messumgebung u(301);
    Masszahlmanuell = 1;
    u.klicken(linksherum ? 250 : 50, 100);
    u.klicken(linksherum ? 50 : 250, 100);
    u.klicken(150, 60);
    Textbreite = 30;  // a wider text than the one measured
    Texthoehe = 8;
    u.bewegen(120, 30);
    EXPECT_FLOAT_EQ(std::fmod(Messwinkel1, 360.0f), 0) << linksherum;
    // the box runs right and down from the cursor
    EXPECT_NE(u.bild.pixel(120 + 20, 30) & 0xFFFFFF, 0u);
    EXPECT_NE(u.bild.pixel(120, 30 + 5) & 0xFFFFFF, 0u);
    u.e.abbruch();
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

TEST(Messgummiband, PfeilAbsatzInZehnerschritten) {
  test::Messumgebung u(307);
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  test::linieanlegen(100, 200, 300, 200);
  u.klicken(200, 200);
  u.klicken(250, 120);
  u.bewegen(263, 130);
  EXPECT_DOUBLE_EQ(Messpunkt3x, 260);
  EXPECT_DOUBLE_EQ(Messpunkt3y, 130);
  u.bewegen(266, 130);
  EXPECT_DOUBLE_EQ(Messpunkt3x, 270);
}

TEST(Messgummiband, BogenlaengeInnerhalbDesBogensOhneAbstand) {
  test::Messumgebung u(306);
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  test::kreisanlegen(200, 200, 80, 0, 90);
  u.klicken(257, 143);
  u.bewegen(230, 170);
  EXPECT_EQ(Abstand, 0);
  EXPECT_DOUBLE_EQ(Bogenradius2, 80);
}

}  // namespace
}  // namespace kv::tools
