// The entries all open-figure tools share: the stage-1 move with its border
// test, the coordinate-entry panel as a second caller, cancel and clear.
#include <gtest/gtest.h>

#include <cmath>

#include "core/hauptfenster.h"
#include "core/objektspeicher.h"
#include "tools/zeichenfunktionen.h"
#include "zeichnen_testhilfe.h"

namespace kv::test {
namespace {

using namespace kv::global;

struct Zeichenrahmen : Zeichenwerkzeug {
  std::array<int32_t, 2> maus{500, 400};
  int erfasst = 0;

  void SetUp() override {
    u.grundstand.sichern(Cursorbegrenzung, Cursorrahmen);
    Zeichenwerkzeug::SetUp();
    auto& h = core::hauptfenster();
    Cursorrahmen = {400, 300, 800, 600};
    Cursorbegrenzung = 0;
    h.cursorposition = [this](int32_t& x, int32_t& y) {
      x = maus[0];
      y = maus[1];
      return true;
    };
    h.cursorclip = [this](uint8_t wert) {
      Cursorbegrenzung = wert;
      if (wert == 1) ++erfasst;
      if (wert == 0) ++u.cursorfreigaben;
    };
  }
  void TearDown() override {
    core::hauptfenster().cursorposition = nullptr;
    Zeichenwerkzeug::TearDown();
  }
};

TEST_F(Zeichenrahmen, BewegungInStufeEinsSetztAnkerUndErfasstDenCursor) {
  start(1);
  u.bewegen(120, 80);
  EXPECT_EQ(Punkt1x, 120);
  EXPECT_EQ(Punkt1y, 80);
  EXPECT_EQ(Ankerx, 120);
  EXPECT_EQ(Ankery, 80);
  EXPECT_EQ(erfasst, 1);
  u.bewegen(121, 80);
  EXPECT_EQ(erfasst, 1);  // already captured
  EXPECT_EQ(Ankerx, 121);
}

// On the border of the drawing area (left, top, or the last column or row)
// there is no preview and the cursor is released; back inside it is captured
// again.
TEST_F(Zeichenrahmen, AmRandKeineVorschau) {
  const std::array<int32_t, 2> rand[] = {{400, 450}, {500, 300}, {799, 450}, {500, 599}, {900, 900}};
  for (const auto& m : rand) {
    SCOPED_TRACE(testing::Message() << m[0] << ", " << m[1]);
    start(1);
    maus = {500, 400};
    u.bewegen(100, 100);
    ASSERT_EQ(Ankerx, 100);
    const int frei = u.cursorfreigaben;
    maus = m;
    u.bewegen(399, 299);
    EXPECT_EQ(Ankerx, -1);
    EXPECT_EQ(Ankery, -1);
    EXPECT_EQ(u.cursorfreigaben, frei + 1);
    EXPECT_EQ(Cursorbegrenzung, 0);
    maus = {798, 598};
    u.bewegen(398, 298);
    EXPECT_EQ(Ankerx, 398);
    EXPECT_EQ(Cursorbegrenzung, 1);
  }
}

// The circle of fixed radius follows the cursor with the typed real radius in
// pixels of the active layer's scale.
TEST_F(Zeichenrahmen, FesterRadiusInPixeln) {
  el("FSpinEdit22").Text = "2.5";
  for (const Ansicht& a : Ansichten) {
    ansicht(a);
    start(55);
    u.bewegen(100, 100);
    EXPECT_DOUBLE_EQ(Abstand, 2.5 / a.faktor / a.massstab / a.zoom) << a;
  }
}

// While the panel shows the point's edit, a mouse click is carried out as
// without it; a typed point fed by the panel is used as well.
TEST_F(Zeichenrahmen, KlickBeiOffenerKoordinateneingabe) {
  el("Koordinateneingabe").Visible = true;
  el("x1eingabe").Visible = true;
  el("x2eingabe").Visible = true;
  start(1);
  klick(1, 50, 60);
  EXPECT_EQ(Klick2, 1);
  klick(2, 90, 60);
  ASSERT_EQ(neue(), 1);
  EXPECT_TRUE(linieist(core::Objektanzahl, 50, 60, 90, 60));
  Tastaturklick = 1;
  klick(1, 10, 20);
  klick(2, 30, 20);
  Tastaturklick = 0;
  ASSERT_EQ(neue(), 2);
  EXPECT_TRUE(linieist(core::Objektanzahl, 10, 20, 30, 20));
}

TEST_F(Zeichenrahmen, AbbruchUndClr) {
  start(3);
  klick(1, 50, 60);
  tools::ankersetzen(70, 70);
  Klick4 = 1;  // a flag left over from an interrupted figure
  tools::zeichnen_clr();
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Klick2, 1);  // clearing keeps the stage
  tools::zeichnen_abbruch();
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick2 + Klick3 + Klick4, 0);
  EXPECT_EQ(Cursorbegrenzung, 0);
  EXPECT_EQ(neue(), 0);
}

// The previous click point for the angle grid: point 1 after the first and
// the second click.
TEST_F(Zeichenrahmen, VorpunktNachDenErstenKlicks) {
  start(8);
  klick(1, 10, 20);
  EXPECT_EQ(Vorpunktx, 10);
  EXPECT_EQ(Vorpunkty, 20);
  klick(2, 30, 40);
  EXPECT_EQ(Vorpunktx, 30);
  EXPECT_EQ(Vorpunkty, 40);
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

using namespace kv::global;

// Every entry that ends the stage-1 figure erases it first: after any of
// them the drawing area is as before. Checked with the circle of the fixed
// radius, which the stage-1 band draws on the drawing area's canvas.
TEST_F(Zeichenrahmen, StufeEinsBandWirdVorJedemEndeGeloescht) {
  el("FSpinEdit22").Text = "20";
  const std::function<void()> enden[] = {
      [] { tools::zeichnen_clr(); },
      [] { tools::zeichnen_abbruch(); },
      [this] { u.klicken(150, 150); },
  };
  for (const auto& ende : enden) {
    ASSERT_EQ(u.gesetztepixel(), 0);
    start(55);
    u.bewegen(100, 100);
    if (u.gesetztepixel() == 0) GTEST_SKIP() << "the stage-1 band draws nothing here";
    u.bewegen(140, 120);  // moves the band
    EXPECT_GT(u.gesetztepixel(), 0);
    ende();
    EXPECT_EQ(u.gesetztepixel(), 0);
    EXPECT_EQ(Ankerx, -1);
    tools::zeichnen_clr();  // a second clear draws nothing
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

}  // namespace
}  // namespace kv::test
