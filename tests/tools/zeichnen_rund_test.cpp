// Circles, arcs and ellipses of the open-figure unit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "tools/zeichenfunktionen.h"
#include "zeichnen_testhilfe.h"

namespace kv::test {
namespace {

using namespace kv::global;

// The expected arc of a test case. Centre and radii are in pixels of the drawing area, so one set
// of numbers serves all views; the angles are in degrees. ende may pass 360 when the arc crosses
// direction 0, as in 315 to 405 for a sweep of 90 degrees.
struct Sollbogen {
  double mx, my, rx, ry;  // pixels
  float start, ende, drehung;
};

// Compares entry e with the expectation after converting it to world units. The attribute values
// are those frisch() sets, so a test that changes the drawing attributes can't use this helper as
// it stands.
void bogenist(int32_t e, const Sollbogen& soll) {
  // A failed ASSERT leaves only this helper, which keeps bogensatz() from being read for another
  // kind of entry; the calling test carries on.
  ASSERT_EQ(core::holeobjektart(e), 2);
  const core::tbogendaten& b = core::bogensatz(e);
  EXPECT_NEAR(b.mx, Zeichenwerkzeug::wx(soll.mx), 1e-6);
  EXPECT_NEAR(b.my, Zeichenwerkzeug::wy(soll.my), 1e-6);
  // Radii are lengths: they are scaled by the zoom factor but, unlike the centre, not shifted by
  // the picture origin.
  EXPECT_NEAR(b.rx, soll.rx * Zoomfaktor, 1e-6);
  EXPECT_NEAR(b.ry, soll.ry * Zoomfaktor, 1e-6);
  EXPECT_NEAR(b.startwinkel, soll.start, 1e-3);
  EXPECT_NEAR(b.endwinkel, soll.ende, 1e-3);
  EXPECT_NEAR(b.drehung, soll.drehung, 1e-4);
  EXPECT_EQ(b.farbe, 0x123456);
  // The second colour is expected in the entry although frisch() leaves Zeichenzweifarbig at 0.
  EXPECT_EQ(b.farbe2, 0x654321);
  EXPECT_EQ(b.stift, 3);
  EXPECT_EQ(b.linienart, 2);
  EXPECT_EQ(b.planteil, 4);
  EXPECT_EQ(b.folie, 7);
}

TEST_F(Zeichenwerkzeug, RundeFigurenJeDefinition) {
  struct Fall {
    const char* name;
    uint16_t code;
    float k;
    std::vector<std::pair<double, double>> klicks;
    Sollbogen soll;
  };
  // The expected values follow from the clicks. Circle by centre: the offset (30, 40) gives radius
  // 50. Rectangle: 80 by 40 pixels give the centre (140, 120) and radii 40 and 20. Elliptic arc:
  // the second click sets radii 60 and 30, the third lies in direction 0, and the fourth, above
  // the centre, in direction 90, because pixel y grows downwards. In a system turned by 30 degrees
  // the circle by centre stores that rotation, the one by diameter stores 0.
  const Fall faelle[] = {
      {"circle by centre", 2, 0, {{100, 100}, {130, 140}}, {100, 100, 50, 50, 0, 360, 0}},
      {"circle by centre, rotated system", 2, 30, {{100, 100}, {130, 140}}, {100, 100, 50, 50, 0, 360, 30}},
      {"circle by diameter", 26, 30, {{100, 100}, {140, 100}}, {120, 100, 20, 20, 0, 360, 0}},
      {"ellipse by centre", 4, 0, {{100, 100}, {140, 80}}, {100, 100, 40, 20, 0, 360, 0}},
      {"ellipse in a rectangle", 28, 0, {{100, 100}, {180, 140}}, {140, 120, 40, 20, 0, 360, 0}},
      {"circle through three points", 15, 0, {{100, 100}, {150, 50}, {200, 100}}, {150, 100, 50, 50, 0, 360, 0}},
      {"arc through three points", 14, 0, {{200, 100}, {150, 50}, {100, 100}}, {150, 100, 50, 50, 0, 180, 0}},
      // start direction 315 degrees, end direction 45: counter-clockwise the
      // arc crosses 0 and covers 90 degrees, clockwise the other 270
      {"arc counter-clockwise", 5, 0, {{100, 100}, {150, 100}, {130, 130}, {130, 70}}, {100, 100, 50, 50, 315, 405, 0}},
      {"arc clockwise", 11, 0, {{100, 100}, {150, 100}, {130, 130}, {130, 70}}, {100, 100, 50, 50, 45, 315, 0}},
      {"elliptic arc counter-clockwise", 6, 0, {{100, 100}, {160, 130}, {160, 100}, {100, 60}},
       {100, 100, 60, 30, 0, 90, 0}},
  };
  for (const Ansicht& a : Ansichten) {
    for (const Fall& c : faelle) {
      SCOPED_TRACE(testing::Message() << c.name << ", zoom " << a.zoom);
      ansicht(a);
      Koordinatenwinkel = c.k;
      start(c.code);
      // The drawing isn't emptied between cases, so entries are counted from here.
      const int32_t n = core::Objektanzahl;
      int stufe = 1;
      for (const auto& [x, y] : c.klicks) {
        // Checked before each click, so an entry created ahead of the last click fails the test.
        EXPECT_EQ(core::Objektanzahl, n);
        klick(stufe++, x, y);
      }
      ASSERT_EQ(core::Objektanzahl, n + 1);
      bogenist(n + 1, c.soll);
      EXPECT_EQ(core::Erstellstufe[n + 1], core::Undoschritt);
      EXPECT_EQ(Klick1, 1);
      EXPECT_EQ(Gummibandaktiv, 0);
      EXPECT_EQ(u.gezeichnet.back(), std::make_pair(n + 1, uint8_t(1)));
    }
  }
}

// A fixed real radius of 2.5 display units (2.5 m at 1:100 are 25 mm on
// paper); each click adds one such circle and the tool stays at its first stage.
TEST_F(Zeichenwerkzeug, KreisMitFestemRadius) {
  el("FSpinEdit22").Text = "2,5";
  for (const Ansicht& a : Ansichten) {
    ansicht(a);
    start(55);
    const int32_t n = core::Objektanzahl;
    klick(1, 100, 100);
    klick(1, 200, 100);
    ASSERT_EQ(core::Objektanzahl, n + 2);
    // The typed radius converted to pixels; bogenist() multiplies it by the zoom factor again.
    const double r = 2.5 / a.faktor / a.massstab / a.zoom;
    bogenist(n + 1, {100, 100, r, r, 0, 360, 0});
    bogenist(n + 2, {200, 100, r, r, 0, 360, 0});
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(Klick2, 0);
  }
}

// Degenerate round figures create no entry and no stamp, but still end the
// figure.
TEST_F(Zeichenwerkzeug, EntarteteRundeFigurenLegenNichtsAn) {
  struct Fall {
    const char* name;
    uint16_t code;
    std::vector<std::pair<double, double>> klicks;
  };
  const Fall faelle[] = {
      {"ellipse of zero height", 4, {{100, 100}, {140, 100}}},
      {"ellipse in a flat rectangle", 28, {{100, 100}, {140, 100}}},
      {"three points on a horizontal", 15, {{100, 100}, {150, 100}, {200, 100}}},
      {"three points on a diagonal", 15, {{100, 100}, {150, 150}, {200, 200}}},
      {"arc through a repeated point", 14, {{100, 100}, {150, 150}, {100, 100}}},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.name);
    start(c.code);
    const int32_t n = core::Objektanzahl;
    int stufe = 1;
    // klick() also checks the stage, so a degenerate figure must still pass through all its
    // stages.
    for (const auto& [x, y] : c.klicks) klick(stufe++, x, y);
    EXPECT_EQ(core::Objektanzahl, n);
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(Klick2 + Klick3 + Klick4, 0);
  }
  // the typed radius is held to the field's range; a text that is no number
  // gives the field's default (the bounds in millimetres at zoom 1)
  millimeterpixelansichtsetzen();
  const std::pair<const char*, double> radien[] = {{"0", 1e-7}, {"-3", 1e-7}, {"5e12", 1e9}, {"nan", 1}, {"", 1}};
  for (const auto& [text, radius] : radien) {
    SCOPED_TRACE(text);
    el("FSpinEdit22").Text = text;
    start(55);
    const int32_t n = core::Objektanzahl;
    klick(1, 100, 100);
    ASSERT_EQ(core::Objektanzahl, n + 1);
    // Compared directly, since the tolerance of 1e-6 in bogenist() is larger than the lower bound
    // of 1e-7 and would accept a radius of 0.
    EXPECT_DOUBLE_EQ(core::bogensatz(n + 1).rx, radius);
    EXPECT_DOUBLE_EQ(core::bogensatz(n + 1).ry, radius);
  }
}

TEST_F(Zeichenwerkzeug, BogenZwischenstufenLegenNichtsAn) {
  start(5);
  klick(1, 100, 100);
  klick(2, 150, 100);
  EXPECT_EQ(Klick3, 1);
  klick(3, 100, 50);
  EXPECT_EQ(Klick4, 1);
  // The rubber band flag is set while the end direction is still open.
  EXPECT_EQ(Gummibandaktiv, 1);
  EXPECT_EQ(neue(), 0);
  // cancelled at the last stage: nothing, and the renderers draw normally
  tools::zeichnen_abbruch();
  EXPECT_EQ(neue(), 0);
  EXPECT_EQ(Gummibandaktiv, 0);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick4, 0);
}

TEST_F(Zeichenwerkzeug, RundeFigurEinUndoschritt) {
  start(2);
  figur({{100, 100}, {130, 100}});
  ASSERT_EQ(neue(), 1);
  core::undoausfuehren();
  // Counts the entries that belong to the current undo step; neue() looks only at Objektanzahl.
  EXPECT_EQ(sichtbare(), 0);
  core::redoausfuehren();
  EXPECT_EQ(sichtbare(), 1);
}

}  // namespace
}  // namespace kv::test
