// Bézier curves and splines of the open-figure unit.
#include <gtest/gtest.h>

#include <cmath>

#include "core/fuellattribute.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "tools/zeichenfunktionen.h"
#include "zeichnen_testhilfe.h"

namespace kv::test {
namespace {

using namespace kv::global;
using tools::zeichnen_abbruch;

// The four clicks are start, end, first and second control point; the record
// holds start, control, control, end.
TEST_F(Zeichenwerkzeug, BezierkurvePunktfolge) {
  for (const Ansicht& a : Ansichten) {
    SCOPED_TRACE(a.zoom);
    ansicht(a);
    start(10);
    const int32_t n = core::Objektanzahl;
    klick(1, 10, 20);
    klick(2, 200, 30);
    EXPECT_EQ(Gummibandaktiv, 1);
    klick(3, 60, 150);
    EXPECT_EQ(Klick4, 1);
    EXPECT_EQ(core::Objektanzahl, n);
    klick(4, 150, 170);
    ASSERT_EQ(core::Objektanzahl, n + 1);
    ASSERT_EQ(core::holeobjektart(n + 1), 4);
    const core::Tbezierdaten& b = core::beziersatz(n + 1);
    const double soll[8] = {wx(10), wy(20), wx(60), wy(150), wx(150), wy(170), wx(200), wy(30)};
    const double ist[8] = {b.x1, b.y1, b.x2, b.y2, b.x3, b.y3, b.x4, b.y4};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(ist[i], soll[i], 1e-9) << i;
    EXPECT_EQ(b.farbe, 0x123456);
    EXPECT_EQ(b.stift, 3);
    EXPECT_EQ(b.planteil, 4);
    EXPECT_EQ(b.folie, 7);
    EXPECT_EQ(Gummibandaktiv, 0);
    EXPECT_EQ(Klick1, 1);
  }
}

// Three left clicks and the right button at a fourth cursor position: four
// points, the last where the rubber band ended.
TEST_F(Zeichenwerkzeug, SplineBisZumRechtsklick) {
  for (uint8_t art : {0, 1}) {
    SCOPED_TRACE(int(art));
    frisch();
    Splineart = art;
    Zeichenzweifarbig = 1;
    start(25);
    klick(1, 10, 10);
    klick(2, 60, 40);
    klick(2, 110, 10);
    EXPECT_EQ(Klick2, 1);
    EXPECT_EQ(neue(), 0);
    bewegung(2, 160, 40);
    zeichnen_abbruch();
    ASSERT_EQ(neue(), 1);
    ASSERT_EQ(core::holeobjektart(1), 5);
    const core::Tpolygondaten& s = core::polygonsatz(1);
    ASSERT_EQ(s.anzahl, 4);
    const double x[4] = {10, 60, 110, 160}, y[4] = {10, 40, 10, 40};
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(s.punktex[i], wx(x[i]), 1e-9);
      EXPECT_NEAR(s.punktey[i], wy(y[i]), 1e-9);
    }
    EXPECT_EQ(core::holesplinedefinition(1), art);
    int32_t rand = 0;
    core::holerandfarbe(1, rand);
    EXPECT_EQ(rand, 0x654321);
    EXPECT_EQ(core::Punktanzahl, 0);
    EXPECT_EQ(Klick1, 1);
    core::undoausfuehren();
    EXPECT_EQ(sichtbare(), 0);
  }
}

TEST_F(Zeichenwerkzeug, SplineOhneBewegungVerdoppeltKeinenPunkt) {
  start(25);
  klick(1, 10, 10);
  klick(2, 60, 40);
  zeichnen_abbruch();  // the right button where the last click was
  ASSERT_EQ(neue(), 1);
  EXPECT_EQ(core::polygonsatz(1).anzahl, 2);
}

TEST_F(Zeichenwerkzeug, SplineMitEinemPunktOderVonAussenAbgebrochen) {
  for (const Ansicht& a : Ansichten) {
    SCOPED_TRACE(a.name);
    frisch();
    ansicht(a);
    start(25);
    klick(1, 10, 10);
    bewegung(2, 50, 50);
    zeichnen_abbruch();
    EXPECT_EQ(neue(), 0);
    EXPECT_EQ(Klick1, 1);

    start(25);
    klick(1, 10, 10);
    klick(2, 60, 40);
    klick(2, 110, 10);
    Abbruchlaeuft = 1;
    zeichnen_abbruch();
    Abbruchlaeuft = 0;
    EXPECT_EQ(neue(), 0);
    // the next spline starts afresh
    start(25);
    klick(1, 5, 5);
    klick(2, 50, 5);
    zeichnen_abbruch();
    ASSERT_EQ(neue(), 1);
    EXPECT_EQ(core::polygonsatz(1).anzahl, 2);
    EXPECT_NEAR(core::polygonsatz(1).punktex[0], a.weltx(5), 1e-9 * (1 + std::fabs(a.weltx(5))));
  }
}

// A click on the point clicked before adds no spline point.
TEST_F(Zeichenwerkzeug, SplinePunktWirdNichtDoppeltGeklickt) {
  start(25);
  klick(1, 10, 10);
  klick(2, 60, 40);
  klick(2, 60, 40);
  EXPECT_EQ(core::Punktanzahl, 2);
}

}  // namespace
}  // namespace kv::test
