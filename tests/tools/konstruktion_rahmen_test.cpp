// What all construction tools share: references that are guide lines or
// polygon edges, the coordinate-entry panel taking the first point, typed
// points, clearing the band, and the angle construction along the reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/kurven.h"
#include "core/undo.h"
#include "konstruktion_umgebung.h"

namespace kv::tools {
namespace {

using namespace kv::global;

void linielesen(int32_t i, double& x1, double& y1, double& x2, double& y2) { core::holelinie(i, x1, y1, x2, y2); }

TEST(KonstruktionRahmen, UnendlicheHilfslinieAlsReferenz) {
  for (const test::Testansicht& a : test::Testansichten) {
    SCOPED_TRACE(a.name);
    test::Konstruktionsumgebung u(201);
    test::ansichtanwenden(a);  // put back by the environment
    // an infinite guide line: its two stored points only give the direction
    const uint8_t anzeige = Hilfslinienanzeige;
    Hilfslinienanzeige = 1;
    Zeichenlinienstil = 65;
    test::linieanlegen(-5000, 200, -4000, 200);
    Zeichenlinienstil = 2;
    const int32_t vorher = core::Objektanzahl;
    u.klicken(300, 200);
    ASSERT_EQ(aktuellestufe(), 2);
    u.klicken(250, 100);
    ASSERT_EQ(core::Objektanzahl, vorher + 1);
    double x1, y1, x2, y2;
    linielesen(core::Objektanzahl, x1, y1, x2, y2);
    // the part of the guide line that shows in the drawing area, moved up
    EXPECT_NEAR(std::min(x1, x2), a.weltx(0), 1e-9);
    EXPECT_NEAR(std::max(x1, x2), a.weltx(400), 1e-9);
    EXPECT_NEAR(y1, a.welty(100), 1e-9);
    EXPECT_NEAR(y2, a.welty(100), 1e-9);

    // the perpendicular finds it far from its stored points as well
    Funktionscode = 200;
    u.klicken(300, 200);
    u.klicken(250, 100);
    ASSERT_EQ(core::Objektanzahl, vorher + 2);
    linielesen(core::Objektanzahl, x1, y1, x2, y2);
    EXPECT_NEAR(x1, a.weltx(300), 1e-9);
    EXPECT_NEAR(y1, a.welty(100), 1e-9);
    EXPECT_NEAR(x2, a.weltx(300), 1e-9);
    EXPECT_NEAR(y2, a.welty(200), 1e-9);
    Hilfslinienanzeige = anzeige;
  }
}

TEST(KonstruktionRahmen, PolygonkanteAlsReferenz) {
  for (const test::Testansicht& a : test::Testansichten) {
    SCOPED_TRACE(a.name);
    test::Konstruktionsumgebung u(201);
    test::ansichtanwenden(a);  // put back by the environment
    test::winkelpolygonanlegen();
    const int32_t vorher = core::Objektanzahl;
    u.klicken(300, 120);  // the vertical edge
    u.klicken(200, 120);
    ASSERT_EQ(core::Objektanzahl, vorher + 1);
    double x1, y1, x2, y2;
    linielesen(core::Objektanzahl, x1, y1, x2, y2);
    EXPECT_NEAR(x1, a.weltx(200), 1e-9);
    EXPECT_NEAR(y1, a.welty(200), 1e-9);
    EXPECT_NEAR(x2, a.weltx(200), 1e-9);
    EXPECT_NEAR(y2, a.welty(50), 1e-9);
  }
}

TEST(KonstruktionRahmen, KlickWirktAuchBeiOffenerKoordinateneingabe) {
  test::Konstruktionsumgebung u(200);
  Zoomfaktor = 0.5;
  Bildursprungx = 100;
  Bildursprungy = -40;
  u.el("Koordinateneingabe").Visible = true;
  u.el("x1eingabe").Visible = true;
  u.el("GroupBox2").Visible = false;
  test::linieanlegen(50, 200, 350, 200);
  const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;

  // beside every line: nothing to construct on, the tool waits
  u.klicken(120, 100);
  EXPECT_EQ(aktuellestufe(), 1);
  EXPECT_EQ(core::Objektanzahl, vorher);

  // on the line: the construction starts there although the panel is open
  u.klicken(120, 202);
  ASSERT_EQ(aktuellestufe(), 2);
  EXPECT_EQ(core::Objektanzahl, vorher);

  // the second point, typed, finishes it
  Tastaturklick = 1;
  Punkt2x = 300;
  Punkt2y = 150;
  u.e.klick[1](0, 0);
  Tastaturklick = 0;
  ASSERT_EQ(core::Objektanzahl, vorher + 1);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  double x1, y1, x2, y2;
  linielesen(core::Objektanzahl, x1, y1, x2, y2);
  EXPECT_NEAR(x1, test::wx(120), 1e-9);
  EXPECT_NEAR(y1, test::wy(150), 1e-9);
  EXPECT_NEAR(x2, test::wx(120), 1e-9);
  EXPECT_NEAR(y2, test::wy(200), 1e-9);
}

TEST(KonstruktionRahmen, ClrNimmtDasGummibandWeg) {
  for (const uint16_t code : {200, 201, 204, 209, 210}) {
    test::Konstruktionsumgebung u(code);
    test::linieanlegen(50, 200, 350, 200);
    u.klicken(120, 200);
    u.bewegen(250, 100);
    ASSERT_GT(u.gesetztepixel(), 0) << code;
    u.e.clr();
    EXPECT_EQ(u.gesetztepixel(), 0) << code;
    EXPECT_EQ(aktuellestufe(), 2) << code;
    // the next move draws afresh without leaving anything behind
    u.bewegen(260, 110);
    u.e.abbruch();
    EXPECT_EQ(u.gesetztepixel(), 0) << code;
    EXPECT_EQ(aktuellestufe(), 1) << code;
  }
}

// At an angle of 0 or 180 degrees the construction runs along the
// reference: the point goes straight onto it, and the line lies on it.
TEST(KonstruktionRahmen, WinkelEntlangDerReferenz) {
  for (const test::Testansicht& a : test::Testansichten)
  for (const double w : {0.0, 180.0, 360.0}) {
    SCOPED_TRACE(a.name);
    test::Konstruktionsumgebung u(209);
    test::ansichtanwenden(a);  // put back by the environment
    Konstruktionswinkel = w;
    test::linieanlegen(50, 200, 350, 200);
    const int32_t vorher = core::Objektanzahl;
    u.klicken(120, 200);
    u.klicken(250, 100);
    ASSERT_EQ(core::Objektanzahl, vorher + 1) << w;
    double x1, y1, x2, y2;
    linielesen(core::Objektanzahl, x1, y1, x2, y2);
    EXPECT_NEAR(x1, a.weltx(250), 1e-9) << w;
    EXPECT_NEAR(y1, a.welty(200), 1e-9) << w;
    EXPECT_NEAR(x2, a.weltx(120), 1e-9) << w;
    EXPECT_NEAR(y2, a.welty(200), 1e-9) << w;
  }
}

// The stage-2 move leaves the constrained point and the construction point
// in world units, where typed lengths and the status line read them.
TEST(KonstruktionRahmen, PunkteDerVorschau) {
  struct Fall {
    uint16_t code;
    double ax, ay, fx, fy;  // pixels
  };
  for (const Fall& f : {Fall{200, 120, 100, 120, 200}, Fall{209, 220, 100, 120, 200}, Fall{201, 300, 100, 300, 200},
                        Fall{204, 300, 100, 300, 100}}) {
    test::Konstruktionsumgebung u(f.code);
    Zoomfaktor = 0.5;
    Bildursprungx = 100;
    Bildursprungy = -40;
    test::linieanlegen(50, 200, 350, 200);
    u.klicken(120, 200);
    EXPECT_NEAR(Bezugslinie[0], test::wx(50), 1e-9) << f.code;
    EXPECT_NEAR(Bezugslinie[3], test::wy(200), 1e-9) << f.code;
    u.bewegen(300, 100);
    EXPECT_NEAR(Anfangspunktx, test::wx(f.ax), 1e-9) << f.code;
    EXPECT_NEAR(Anfangspunkty, test::wy(f.ay), 1e-9) << f.code;
    EXPECT_NEAR(Fangpunktx, test::wx(f.fx), 1e-9) << f.code;
    EXPECT_NEAR(Fangpunkty, test::wy(f.fy), 1e-9) << f.code;
    EXPECT_NEAR(Punkt2x, f.ax, 1e-9) << f.code;
    EXPECT_NEAR(Punkt2y, f.ay, 1e-9) << f.code;
  }
}

}  // namespace
}  // namespace kv::tools
