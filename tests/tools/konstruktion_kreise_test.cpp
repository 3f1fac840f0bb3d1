// The constructions on circles and arcs: tangents from a point and to two
// circles, the tangential arc, concentric arcs through a point and at a
// fixed distance; pixel clicks at two views give objects in world units.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/kurven.h"
#include "core/undo.h"
#include "konstruktion_umgebung.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using test::wx;
using test::wy;
using test::kreisanlegen;

using Ansicht = test::Testansicht;
using test::kAnsichten;

// The last entry is a line between the pixel points, in its own undo step.
void liniepruefen(int32_t vorher, int32_t schritt, double x1, double y1, double x2, double y2, const std::string& fall) {
  // The count is asserted first because every later check reads the entry at Objektanzahl. A
  // failed ASSERT leaves only this helper, so the calling test carries on with its own remaining
  // checks.
  ASSERT_EQ(core::Objektanzahl, vorher + 1) << fall;
  EXPECT_EQ(core::Undoschritt, schritt + 1) << fall;
  ASSERT_EQ(core::Objektart[core::Objektanzahl], core::artLinie) << fall;
  double a, b, c, d;
  core::holelinie(core::Objektanzahl, a, b, c, d);
  // The end points are compared in order, so a line with the right position but swapped ends
  // fails.
  EXPECT_NEAR(a, wx(x1), 1e-6) << fall;
  EXPECT_NEAR(b, wy(y1), 1e-6) << fall;
  EXPECT_NEAR(c, wx(x2), 1e-6) << fall;
  EXPECT_NEAR(d, wy(y2), 1e-6) << fall;
}

// Expected arc: r1 and r2 are the two half axes, equal for a circle, and the angles are in
// degrees.
struct Bogen {
  double mx, my, r1, r2;  // pixels
  float start, ende;
};

// Takes the counts from before the construction and expects exactly one new arc in one new undo
// step, with the entry stamped with that step.
void bogenpruefen(int32_t vorher, int32_t schritt, const Bogen& soll, const std::string& fall) {
  ASSERT_EQ(core::Objektanzahl, vorher + 1) << fall;
  EXPECT_EQ(core::Undoschritt, schritt + 1) << fall;
  EXPECT_EQ(core::Erstellstufe[core::Objektanzahl], core::Undoschritt) << fall;
  double mx, my, r1, r2;
  float s, e, d;
  core::holebogen(core::Objektanzahl, mx, my, r1, r2, s, e, d);
  EXPECT_NEAR(mx, wx(soll.mx), 1e-6) << fall;
  EXPECT_NEAR(my, wy(soll.my), 1e-6) << fall;
  // Radii are lengths, so they are only multiplied by the zoom; the centre goes through wx and wy.
  // The angles below are compared as they stand, since the view does not change them.
  EXPECT_NEAR(r1, soll.r1 * Zoomfaktor, 1e-6) << fall;
  EXPECT_NEAR(r2, soll.r2 * Zoomfaktor, 1e-6) << fall;
  EXPECT_NEAR(s, soll.start, 1e-3) << fall;
  EXPECT_NEAR(e, soll.ende, 1e-3) << fall;
}

// The first click chooses between the two tangents. In figures, the touch points are about
// (216.67, 102.86) and (216.67, 197.14); a click at the top of the circle (y 100) must give the
// upper one, as pixel y grows downwards.
TEST(KonstruktionKreis, TangenteVonEinemPunkt) {
  // circle (200, 150) r 50, cursor at (350, 150): the tangent points lie at
  // x = 200 + 50²/150, y = 150 ± 50·√(1 − 1/9)
  const double tx = 200 + 2500.0 / 150, ty = 50 * std::sqrt(8.0 / 9);
  struct Fall {
    int32_t k1y;
    double sollty;
  };
  for (const Ansicht& a : kAnsichten) {
    for (const Fall& f : {Fall{100, 150 - ty}, Fall{200, 150 + ty}}) {
      const std::string fall = "first click y " + std::to_string(f.k1y) + " zoom " + std::to_string(a.zoom);
      test::Konstruktionsumgebung u(202);
      const test::Ansichtsetzen sicht(a);
      // The view has to be set before the circle is placed, because the circle, the clicks and the
      // expected values are all given in pixels of that view.
      kreisanlegen(200, 150, 50);
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      u.klicken(200, f.k1y);
      ASSERT_EQ(aktuellestufe(), 2) << fall;
      // The band is drawn to a point other than the final click, so the line's start at (350, 150)
      // shows that the click counts and not the last move.
      u.bewegen(340, 160);
      EXPECT_GT(u.gesetztepixel(), 0) << fall;
      u.klicken(350, 150);
      liniepruefen(vorher, schritt, 350, 150, tx, f.sollty, fall);
      EXPECT_EQ(u.gesetztepixel(), 0) << fall;
    }
  }
}

TEST(KonstruktionKreis, TangenteVerweigert) {
  {  // an ellipse is refused
    test::Konstruktionsumgebung u(202);
    kreisanlegen(200, 150, 50, 0, 360, 30);
    // (250, 150) is the end of the ellipse's 50 half axis and so lies on the curve: staying at
    // stage 1 is a refusal, not a missed pick.
    u.klicken(250, 150);
    EXPECT_EQ(aktuellestufe(), 1);
  }
  {  // a second click inside the circle creates nothing
    test::Konstruktionsumgebung u(202);
    kreisanlegen(200, 150, 50);
    const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(200, 100);
    // (210, 140) is about 14 from the centre, well inside radius 50, where no tangent exists. The
    // construction falls back to stage 1 without opening an undo step.
    u.klicken(210, 140);
    EXPECT_EQ(aktuellestufe(), 1);
    EXPECT_EQ(core::Objektanzahl, vorher);
    EXPECT_EQ(core::Undoschritt, schritt);
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

TEST(KonstruktionKreis, TangenteAnZweiKreise) {
  // two circles of radius 30 about (100, 150) and (250, 150)
  const double beta = std::asin(30.0 / 75), o = std::sqrt(75.0 * 75 - 900);
  struct Fall {
    const char* name;
    int32_t k1x, k1y, k2x, k2y;
    double x1, y1, x2, y2;
  };
  // Clicks on the same side of both circles ask for an outer tangent, clicks on opposite sides for
  // the crossing one.
  const std::vector<Fall> faelle = {
      {"beide oben", 100, 120, 250, 120, 100, 120, 250, 120},
      {"beide unten", 100, 180, 250, 180, 100, 180, 250, 180},
      {"oben und unten", 100, 120, 250, 180, 175 - o * std::cos(beta), 150 - o * std::sin(beta),
       175 + o * std::cos(beta), 150 + o * std::sin(beta)},
  };
  for (const Ansicht& a : kAnsichten) {
    for (const Fall& f : faelle) {
      const std::string fall = std::string(f.name) + " zoom " + std::to_string(a.zoom);
      test::Konstruktionsumgebung u(203);
      const test::Ansichtsetzen sicht(a);
      const int32_t k1 = kreisanlegen(100, 150, 30);
      kreisanlegen(250, 150, 30);
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      u.klicken(f.k1x, f.k1y);
      EXPECT_EQ(aktuellesObjekt, k1) << fall;
      // The first pick switches the blinking on once; after the second pick the last recorded
      // switch must be off.
      ASSERT_EQ(u.blinkschalter.size(), 1u) << fall;
      u.klicken(f.k2x, f.k2y);
      liniepruefen(vorher, schritt, f.x1, f.y1, f.x2, f.y2, fall);
      EXPECT_FALSE(u.blinkschalter.back()) << fall;
      EXPECT_EQ(Blinkende, 1) << fall;
      EXPECT_EQ(aktuellestufe(), 1) << fall;
    }
  }
}

// After a valid first pick at the top of the big circle, the second pick fails in different ways:
// (230, 150) lies on the enclosed circle, (200, 230) on the first circle again, and (20, 20) on
// nothing. Each must return to stage 1 with the blinking off and nothing created.
TEST(KonstruktionKreis, ZweiKreiseOhneErgebnis) {
  struct Fall {
    const char* name;
    uint16_t code;
    int32_t k2x, k2y;
  };
  // a circle of radius 80 about (200, 150) holds one of radius 20 about (210, 150)
  for (const Fall& f : {Fall{"innen 203", 203, 230, 150}, Fall{"innen 205", 205, 230, 150},
                        Fall{"derselbe Kreis", 203, 200, 230}, Fall{"nichts", 205, 20, 20}}) {
    test::Konstruktionsumgebung u(f.code);
    kreisanlegen(200, 150, 80);
    kreisanlegen(210, 150, 20);
    const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(200, 70);
    ASSERT_EQ(aktuellestufe(), 2) << f.name;
    u.klicken(f.k2x, f.k2y);
    EXPECT_EQ(aktuellestufe(), 1) << f.name;
    EXPECT_EQ(core::Objektanzahl, vorher) << f.name;
    EXPECT_EQ(core::Undoschritt, schritt) << f.name;
    EXPECT_FALSE(u.blinkschalter.back()) << f.name;
  }
}

TEST(KonstruktionKreis, TangentialerBogen) {
  // circles of radius 10 about (100, 150) and (150, 150): the half circle of
  // radius 15 about (125, 150), below the centres, or above in the other order
  for (const Ansicht& a : kAnsichten) {
    for (const bool umgekehrt : {false, true}) {
      const std::string fall = std::string(umgekehrt ? "umgekehrt" : "") + " zoom " + std::to_string(a.zoom);
      test::Konstruktionsumgebung u(205);
      const test::Ansichtsetzen sicht(a);
      kreisanlegen(100, 150, 10);
      kreisanlegen(150, 150, 10);
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      // The facing edges are at x = 110 and x = 140, hence radius 15 about x = 125. The click
      // heights stay the same when the circles are swapped, so the order of picking alone decides
      // which half results.
      u.klicken(umgekehrt ? 150 : 100, 140);
      u.klicken(umgekehrt ? 100 : 150, 160);
      bogenpruefen(vorher, schritt, {125, 150, 15, 15, umgekehrt ? 0.f : 180.f, umgekehrt ? 180.f : 360.f}, fall);
    }
  }
}

TEST(KonstruktionKreis, KonzentrischDurchDenCursor) {
  struct Fall {
    const char* name;
    double r2;
    float start, ende;
    int32_t k1x, k1y;
    Bogen soll;
  };
  // arcs about (200, 150); the cursor at (280, 150) is 80 away
  const std::vector<Fall> faelle = {
      {"Bogen 30..120", 50, 30, 120, 213, 102, {200, 150, 80, 80, 30, 120}},
      {"Kreis", 50, 0, 360, 250, 150, {200, 150, 80, 80, 0, 360}},
      {"Ellipse", 30, 0, 360, 250, 150, {200, 150, 80, 60, 0, 360}},
  };
  for (const Ansicht& a : kAnsichten) {
    for (const Fall& f : faelle) {
      const std::string fall = std::string(f.name) + " zoom " + std::to_string(a.zoom);
      test::Konstruktionsumgebung u(206);
      const test::Ansichtsetzen sicht(a);
      kreisanlegen(200, 150, 50, f.start, f.ende, f.r2);
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      u.klicken(f.k1x, f.k1y);
      ASSERT_EQ(aktuellestufe(), 2) << fall;
      u.bewegen(260, 100);
      EXPECT_GT(u.gesetztepixel(), 0) << fall;
      u.klicken(280, 150);
      bogenpruefen(vorher, schritt, f.soll, fall);
      EXPECT_EQ(u.gesetztepixel(), 0) << fall;
    }
  }
}

// The second click only chooses the side: 50 from the centre is outside radius 30 and gives 30 + 5
// = 35, 10 from the centre is inside and gives 30 - 5 = 25. Inside with distance 40 would leave
// -10, so nothing is created. A field of 0 asks for the distance in a dialog.
TEST(KonstruktionKreis, KonzentrischMitFestemAbstand) {
  struct Fall {
    const char* name;
    const char* feld;
    std::optional<std::string> antwort;
    int32_t cx, cy;             // second click
    std::optional<double> soll;  // new radius (pixels, zoom 1); none: nothing created
  };
  const std::vector<Fall> faelle = {
      {"außen", "5", std::nullopt, 250, 150, 35},
      {"innen", "5", std::nullopt, 210, 150, 25},
      {"innen, kein Radius übrig", "40", std::nullopt, 210, 150, std::nullopt},
      {"Dialog OK", "0", "7", 250, 150, 37},
      {"Dialog OK 0: eine Kopie", "0", "0", 250, 150, 30},
      {"Dialog abgebrochen", "0", std::nullopt, 250, 150, std::nullopt},
  };
  for (const Fall& f : faelle) {
    test::Konstruktionsumgebung u(213);
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    Einheitenfaktor = 1;
    u.el("FSpinEdit5").Text = f.feld;
    u.antwort = f.antwort;
    kreisanlegen(200, 150, 30);
    const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(230, 150);
    u.klicken(f.cx, f.cy);
    EXPECT_EQ(aktuellestufe(), 1) << f.name;
    EXPECT_EQ(u.gesetztepixel(), 0) << f.name;
    if (std::string(f.feld) == "0") {
      // The size is asserted before dialoge[0] is read, as indexing an empty vector is undefined.
      ASSERT_EQ(u.dialoge.size(), 1u) << f.name;
      EXPECT_EQ(u.dialoge[0].Caption, "Abstand konzentrischer Bögen") << f.name;
      EXPECT_EQ(u.dialoge[0].Label1, "Abstand zum Referenzbogen") << f.name;
    } else {
      EXPECT_TRUE(u.dialoge.empty()) << f.name;
    }
    if (!f.soll) {
      EXPECT_EQ(core::Objektanzahl, vorher) << f.name;
      EXPECT_EQ(core::Undoschritt, schritt) << f.name;
      // Without a new entry there is no arc to compare, and dereferencing the empty soll below
      // would be undefined.
      continue;
    }
    bogenpruefen(vorher, schritt, {200, 150, *f.soll, *f.soll, 0, 360}, f.name);
  }
}

TEST(KonstruktionKreis, AbbruchBeendetDasBlinken) {
  for (const uint16_t code : {203, 205}) {
    test::Konstruktionsumgebung u(code);
    const int32_t k1 = kreisanlegen(100, 150, 30);
    u.klicken(100, 120);
    u.bewegen(200, 100);
    ASSERT_EQ(aktuellestufe(), 2);
    // Cleared after the band is up, so that whatever is recorded from here on was drawn by the
    // abort itself.
    u.gezeichnet.clear();
    u.e.abbruch();
    EXPECT_EQ(aktuellestufe(), 1) << code;
    EXPECT_EQ(u.gesetztepixel(), 0) << code;
    EXPECT_FALSE(u.blinkschalter.back()) << code;
    EXPECT_EQ(Blinkende, 1) << code;
    ASSERT_FALSE(u.gezeichnet.empty()) << code;
    // The last thing drawn must be the first circle, so that it does not stay in its blinking
    // state on the screen.
    EXPECT_EQ(u.gezeichnet.back().first, k1) << code;
  }
}

}  // namespace
}  // namespace kv::tools
