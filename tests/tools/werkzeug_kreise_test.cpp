// Trimming lines against circles and circles against circles and lines.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "app/befehlsrahmen.h"
#include "core/fenster_dienste.h"
#include "snap/trimmschnitte.h"
#include "testansichten.h"
#include "werkzeug_umgebung.h"

namespace kv::test {
namespace {

using namespace kv::global;

struct Bogenwerte {
  double mx, my, rx, ry;
  float start, ende, drehung;
};

Bogenwerte bogenlesen(int32_t i) {
  Bogenwerte b{};
  core::holebogen(i, b.mx, b.my, b.rx, b.ry, b.start, b.ende, b.drehung);
  return b;
}

class Kreistrimmen : public Werkzeugtest {
 protected:
  void SetUp() override {
    Werkzeugtest::SetUp();
    snap::trimmpausesetzen(nullptr);
  }
};

// A circle about (150, 150) of radius 50; the chords of one degree put the
// intersections within a fraction of a unit.
TEST_F(Kreistrimmen, LinieAnKreisNimmtDenNaeherenSchnittpunkt) {
  struct Fall {
    Strecke linie;
    double pickx;
    Strecke ergebnis;
  } faelle[] = {
      {{20, 150, 280, 150}, 40, {20, 150, 100, 150}},    // picked outside, left
      {{20, 150, 280, 150}, 260, {200, 150, 280, 150}},  // picked outside, right
      {{20, 150, 280, 150}, 120, {100, 150, 280, 150}},  // inside: still the nearer point
      {{20, 150, 80, 150}, 40, {20, 150, 100, 150}},     // short of the circle: extended
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.pickx);
    test::leerezeichnungimschritt1();
    linie(f.linie[0], f.linie[1], f.linie[2], f.linie[3]);
    bogen(150, 150, 50, 50);
    start(104);
    klick(f.pickx, 150);
    klick(150, 100);
    EXPECT_EQ(core::Undoschritt, 2);
    erwartestrecke(linien()[0], f.ergebnis, 0.5);
    core::undoausfuehren();
    erwartestrecke(linien()[0], f.linie);
  }
}

TEST_F(Kreistrimmen, LinieNebenDemKreisBleibtOhneUndoschritt) {
  linie(20, 20, 280, 20);
  bogen(150, 150, 50, 50);
  start(104);
  klick(40, 20);
  klick(150, 100);
  EXPECT_EQ(core::Undoschritt, 1);
  erwartestrecke(linien()[0], {20, 20, 280, 20});
}

// Two circles of radius 40 about (130, 150) and (190, 150) meet at
// x = 160, y = 150 ± 26.46, which the first circle sees at 41.4 and 318.6
// degrees.
TEST_F(Kreistrimmen, KreiseTrimmenBehaeltDenBogenDesPicks) {
  struct Fall {
    uint8_t variante;
    double p1x;
    float start, ende;
  } faelle[] = {{0, 90, 41.4f, 318.6f}, {1, 90, 41.4f, 318.6f}, {0, 170, 318.6f, 401.4f}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.p1x);
    test::leerezeichnungimschritt1();
    const int32_t a = bogen(130, 150, 40, 40);
    const int32_t b = bogen(190, 150, 40, 40);
    Kreistrimmvariante = f.variante;
    start(105);
    klick(f.p1x, 150);
    klick(230, 150);  // the second circle's right side
    EXPECT_EQ(core::Undoschritt, 2);
    const auto ka = eintraege(core::artBogen);
    ASSERT_EQ(ka.size(), 2u);
    const Bogenwerte erste = bogenlesen(ka[0]), zweite = bogenlesen(ka[1]);
    EXPECT_NEAR(erste.start, f.start, 1);
    EXPECT_NEAR(erste.ende, f.ende, 1);
    if (f.variante == 0) {
      EXPECT_FLOAT_EQ(zweite.ende - zweite.start, 360);
    } else {
      // seen from (190, 150) the crossings lie at 138.6 and 221.4 degrees
      EXPECT_NEAR(zweite.start, 221.4, 1);
      EXPECT_NEAR(zweite.ende, 138.6 + 360, 1);
    }
    (void)a;
    (void)b;
  }
}

// Two circles of radius 40 whose centres lie on each other's circle cross at
// 60 and 300 degrees of the first and 120 and 240 of the second: whole
// degrees, where two chords of each walk meet. Each crossing counts once.
TEST_F(Kreistrimmen, KreuzungAufGanzenGradenZaehltEinmal) {
  for (uint8_t variante : {0, 1}) {
    SCOPED_TRACE(int(variante));
    test::leerezeichnungimschritt1();
    bogen(130, 150, 40, 40);
    bogen(170, 150, 40, 40);
    Schnittpunktanzahl = 0;
    snap::schnittpunktebogenbogen(1, 2);
    EXPECT_EQ(Schnittpunktanzahl, 2);
    Kreistrimmvariante = variante;
    start(105);
    klick(90, 150);
    klick(210, 150);
    EXPECT_EQ(core::Undoschritt, 2);
    const auto k = eintraege(core::artBogen);
    ASSERT_EQ(k.size(), 2u);
    const Bogenwerte erste = bogenlesen(k[0]), zweite = bogenlesen(k[1]);
    EXPECT_NEAR(erste.start, 60, 0.5);
    EXPECT_NEAR(erste.ende, 300, 0.5);
    if (variante == 1) {
      EXPECT_NEAR(zweite.start, 240, 0.5);
      EXPECT_NEAR(zweite.ende, 120 + 360, 0.5);
    } else {
      EXPECT_FLOAT_EQ(zweite.ende - zweite.start, 360);
    }
  }
}

TEST_F(Kreistrimmen, EllipsenWerdenNichtGetrimmt) {
  bogen(130, 150, 40, 30);
  bogen(190, 150, 40, 40);
  start(105);
  klick(90, 150);
  klick(230, 150);
  EXPECT_EQ(core::Undoschritt, 1);
}

// Circles that lie apart are left as they are, after the wait the start
// installs: the window's pause of 10 ms on the program's clock.
TEST_F(Kreistrimmen, GetrennteKreiseBleibenNachDerPauseDesProgramms) {
  const core::Fensterdienste dienste = core::fensterdienste();
  app::befehlsrahmeninstallieren();
  ASSERT_EQ(snap::Trimmpause, &app::pause);
  bogen(60, 150, 30, 30);
  bogen(240, 150, 30, 30);
  start(105);
  const auto anfang = std::chrono::steady_clock::now();
  klick(30, 150);
  klick(270, 150);
  const auto dauer = std::chrono::steady_clock::now() - anfang;
  snap::trimmpausesetzen(nullptr);
  core::fensterdienste() = dienste;
  EXPECT_EQ(core::Undoschritt, 1);
  for (int32_t i : eintraege(core::artBogen)) {
    const Bogenwerte b = bogenlesen(i);
    EXPECT_FLOAT_EQ(b.ende - b.start, 360);
  }
  // ten ticks of the millisecond count: more than 9 ms
  EXPECT_GT(dauer, std::chrono::milliseconds(9));
}

TEST_F(Kreistrimmen, BogenAnLinie) {
  struct Fall {
    float start, ende;  // the arc about (150, 150), radius 50
    double p1x, p1y;    // pick on the arc
    float neustart, neuende;
  } faelle[] = {
      {0, 360, 100, 150, 90, 270},     // full circle, left of the vertical line
      {0, 360, 200, 150, 270, 450},    // full circle, right of it
      {120, 170, 103, 133, 90, 170},   // arc short of the line: extended
      {60, 170, 103, 133, 90, 170},    // arc across the line: cut on the pick's side
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.start * 1000 + f.p1x);
    test::leerezeichnungimschritt1();
    Koordinatenwinkel = 0;
    bogen(150, 150, 50, 50, f.start, f.ende);
    linie(150, 20, 150, 280);
    start(106);
    klick(f.p1x, f.p1y);
    ASSERT_EQ(Klick2, 1);
    klick(150, 270);
    const Bogenwerte b = bogenlesen(eintraege(core::artBogen)[0]);
    EXPECT_NEAR(b.start, f.neustart, 1);
    EXPECT_NEAR(b.ende, f.neuende, 1);
    EXPECT_EQ(Koordinatenwinkel, 0);
    EXPECT_EQ(core::Undoschritt, 2);
  }
}

// A Bézier curve from (100, 100) to (100, 200) bulging to the right crosses
// the vertical line x = 150 twice; the crossings are those of the
// intersection search (upper, lower).
TEST_F(Kreistrimmen, LinieAnKurve) {
  for (const Testansicht& a : Testansichten)
  for (double picky : {150.0, 40.0, 260.0}) {
    SCOPED_TRACE(std::string(a.name) + " " + std::to_string(picky));
    test::leerezeichnungimschritt1();
    ansichtanwenden(a);  // put back by the environment
    const int32_t l = linie(150, 20, 150, 280);
    core::bezieranlegen(Zeichenfarbe, 0, 100, 100, 250, 100, 250, 200, 100, 200, 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    snap::schnittpunktliniekurve(l, core::Objektanzahl);
    ASSERT_EQ(Schnittpunktanzahl, 2);
    // the crossings in pixels of the view, as linien() reads the lines
    const double y1 = core::pixely(Hilfspunkt1y), y2 = core::pixely(Hilfspunkt2y);
    const double oben = std::min(y1, y2), unten = std::max(y1, y2);
    ASSERT_LT(oben, 140);
    ASSERT_GT(unten, 160);
    const Strecke soll = picky == 150.0  ? Strecke{150, y1, 150, y2}  // the piece inside
                         : picky == 40.0 ? Strecke{150, 20, 150, oben}
                                         : Strecke{150, unten, 150, 280};
    start(137);
    klick(150, picky);
    ASSERT_EQ(Klick2, 1);
    klick(237, 150);
    EXPECT_EQ(core::Undoschritt, 2);
    erwartestrecke(linien()[0], soll, 1e-6);
  }
}

}  // namespace
}  // namespace kv::test
