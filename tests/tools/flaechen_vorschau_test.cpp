// The rubber bands of the area tools on a raster canvas: each is drawn in XOR
// and erased by drawing it once more, so that no click, clear or cancel
// leaves a pixel behind.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "flaechen_umgebung.h"

namespace kv::tools {
namespace {

using namespace kv::global;

struct Vorschaufall {
  uint16_t code;
  std::vector<Pkt> klicks;
};

// Clicks that walk every tool through all its stages.
const std::vector<Vorschaufall> Alle = {
    {9, {{20, 20}, {80, 30}, {90, 90}}},
    {35, {{20, 20}, {80, 30}, {90, 90}}},
    {16, {{20, 30}, {80, 70}}},
    {51, {{50, 50}, {70, 60}}},
    {37, {{100, 100}, {140, 110}}},
    {17, {{100, 100}, {130, 140}}},
    {52, {{100, 100}, {140, 130}}},
    {18, {{100, 100}, {140, 80}}},
    {32, {{100, 100}, {140, 80}}},
    {30, {{50, 50}, {60, 70}, {70, 50}}},
    {31, {{50, 50}, {60, 40}, {70, 50}}},
    {38, {{50, 100}, {150, 100}, {100, 50}}},
    {19, {{100, 100}, {130, 100}, {100, 50}, {50, 100}}},
    {20, {{100, 100}, {130, 100}, {100, 50}, {50, 100}}},
    {21, {{100, 100}, {140, 80}, {150, 100}, {100, 150}}},
    {22, {{100, 100}, {140, 80}, {150, 100}, {100, 150}}},
    {23, {{100, 100}, {130, 100}, {100, 150}}},
    {24, {{100, 100}, {160, 100}, {100, 70}, {50, 100}}},
    {34, {{20, 20}, {120, 20}, {40, 80}, {100, 80}}},
    {48, {{100, 100}, {150, 100}, {100, 80}}},
    {49, {{20, 20}, {80, 25}, {100, 60}}},
    {50, {{20, 20}, {80, 25}, {60, 60}}},
    {56, {{100, 100}}},
};

// The code's figure with its last point not yet clicked, at two views and
// with a rotated coordinate system.
TEST(Flaechenvorschau, JedesGummibandVerschwindetBeimKlickUndBeimLoeschen) {
  for (const float k : {0.0f, 25.0f}) {
    for (const Vorschaufall& f : Alle) {
      SCOPED_TRACE(testing::Message() << "code " << f.code << " K " << k);
      test::Flaechenumgebung u;
      Koordinatenwinkel = k;
      u.el("FSpinEdit23").Text = "30";
      u.el("FSpinEdit17").Text = "5";
      u.werkzeug(f.code);
      for (size_t i = 0; i < f.klicks.size(); ++i) {
        const Pkt p = f.klicks[i];
        const bool zeigt = u.stufe() > 1 || f.code == 56;
        // two moves: the first band must go when the second comes
        u.bewegen(int32_t(p.x) + 17, int32_t(p.y) + 9);
        if (zeigt) {
          EXPECT_GT(u.gesetztepixel(), 0) << "stage " << u.stufe();
        }
        const platform::Image davor = u.bild;
        u.bewegen(int32_t(p.x), int32_t(p.y));
        u.bewegen(int32_t(p.x) + 17, int32_t(p.y) + 9);
        EXPECT_TRUE(u.bild == davor) << "stage " << u.stufe();
        u.bewegen(int32_t(p.x), int32_t(p.y));
        if (i + 1 < f.klicks.size()) {
          u.klicken(p.x, p.y);
          EXPECT_EQ(u.gesetztepixel(), 0) << "after click " << i + 1;
        }
      }
      // the last point is only shown: clearing erases it, a second clear and
      // the cancel draw nothing more
      flaeche_clr();
      EXPECT_EQ(u.gesetztepixel(), 0);
      EXPECT_FALSE(ankergesetzt());
      flaeche_clr();
      Abbruchlaeuft = 1;
      flaeche_abbruch();
      Abbruchlaeuft = 0;
      EXPECT_EQ(u.gesetztepixel(), 0);
      EXPECT_EQ(u.stufe(), 1);
      EXPECT_EQ(Gummibandaktiv, 0);
      EXPECT_EQ(core::Objektanzahl, 0);
    }
  }
}

TEST(Flaechenvorschau, AbbruchInJederStufeLoeschtDasGummiband) {
  for (const Vorschaufall& f : Alle) {
    for (size_t stufen = 1; stufen < f.klicks.size(); ++stufen) {
      SCOPED_TRACE(testing::Message() << "code " << f.code << " after " << stufen << " clicks");
      test::Flaechenumgebung u;
      u.werkzeug(f.code);
      for (size_t i = 0; i < stufen; ++i) u.setzen(int32_t(f.klicks[i].x), int32_t(f.klicks[i].y));
      u.bewegen(int32_t(f.klicks[stufen].x), int32_t(f.klicks[stufen].y));
      EXPECT_GT(u.gesetztepixel(), 0);
      flaeche_abbruch();  // the right button
      EXPECT_EQ(u.gesetztepixel(), 0);
      EXPECT_EQ(u.stufe(), 1);
      EXPECT_EQ(Klick2 + Klick3 + Klick4, 0);
      EXPECT_EQ(Gummibandaktiv, 0);
    }
  }
}

TEST(Flaechenvorschau, CursorAusserhalbDerZeichenflaeche) {
  test::Flaechenumgebung u;
  int32_t mx = 100, my = 100;
  auto& h = core::hauptfenster();
  h.cursorposition = [&](int32_t& x, int32_t& y) {
    x = mx;
    y = my;
    return true;
  };
  Cursorrahmen = {0, 0, 400, 300};
  u.werkzeug(17);
  u.setzen(100, 100);
  u.bewegen(150, 120);
  EXPECT_GT(u.gesetztepixel(), 0);
  // on the last column: the band goes, the anchor is forgotten
  mx = 399;
  u.bewegen(160, 120);
  EXPECT_EQ(u.gesetztepixel(), 0);
  EXPECT_FALSE(ankergesetzt());
  flaeche_clr();  // nothing to erase, nothing drawn
  EXPECT_EQ(u.gesetztepixel(), 0);
  // back inside: shown again, and it still erases cleanly
  mx = 200;
  u.bewegen(160, 120);
  EXPECT_GT(u.gesetztepixel(), 0);
  flaeche_clr();
  EXPECT_EQ(u.gesetztepixel(), 0);
  h.cursorposition = nullptr;
  Cursorrahmen = {0, 0, 0, 0};
}

TEST(Flaechenvorschau, WerteFuerDenNaechstenKlick) {
  test::Flaechenumgebung u;
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  // Bézier: while the first control point moves the second one mirrors it
  // through the middle of the end points.
  u.werkzeug(34);
  u.setzen(20, 20);
  u.setzen(120, 20);
  u.bewegen(40, 80);
  EXPECT_DOUBLE_EQ(Punkt4x, 100);
  EXPECT_DOUBLE_EQ(Punkt4y, -40);
  flaeche_abbruch();

  // Ellipse by centre: the radii of the box corner.
  u.werkzeug(18);
  u.setzen(100, 100);
  u.bewegen(140, 70);
  EXPECT_DOUBLE_EQ(Deltax, 40);
  EXPECT_DOUBLE_EQ(Deltay, 30);
  flaeche_abbruch();

  // Ring: the second radius in whole pixels.
  u.werkzeug(23);
  u.setzen(100, 100);
  u.setzen(110, 100);
  u.bewegen(112, 112);  // 16.97 pixels away
  EXPECT_DOUBLE_EQ(Abstand, 10);
  EXPECT_DOUBLE_EQ(Abstand2, 17);
  flaeche_abbruch();

  // "Radius": the circle of stage 1 has the fixed radius in pixels.
  u.werkzeug(56);
  Massstab = 50;
  Zoomfaktor = 0.5;
  u.el("FSpinEdit23").Text = "250";
  u.bewegen(100, 100);
  EXPECT_DOUBLE_EQ(Abstand, 250 / 50 / 0.5);
  EXPECT_GT(u.gesetztepixel(), 0);
  flaeche_clr();
  EXPECT_EQ(u.gesetztepixel(), 0);
}

}  // namespace
}  // namespace kv::tools
