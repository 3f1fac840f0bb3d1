// Fill settings: the fill code of new shapes, the side panels by fill mode,
// the texture rotation, and a hatch dropped onto a shape in one undo step.
#include "commands/fuellung.h"

#include <gtest/gtest.h>

#include "app/fenster.h"
#include "commands/befehle.h"
#include "core/fenster_dienste.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;

// All eight pairs of mode and border are listed because the code follows no simple sum: a border
// raises it in modes 0, 2 and 3 but lowers it from 3 to 2 in mode 1.
TEST(Fuellart, NachModusUndRand) {
  struct Fall {
    int32_t modus;
    bool rand;
    uint8_t art;
  };
  for (const Fall f : {Fall{0, false, 1}, {0, true, 4}, {1, false, 3}, {1, true, 2}, {2, false, 5}, {2, true, 6},
                       {3, false, 1}, {3, true, 4}})
    EXPECT_EQ(commands::fuellart(f.modus, f.rand), f.art) << f.modus << f.rand;
}

TEST(Texturdrehung, AufVielfacheVon90HalbeZurGeraden) {
  // Halves go to the even multiple: 135 / 90 = 1.5 becomes 2, so 180, and 225 / 90 = 2.5 also
  // becomes 2. Results stop at 270 either way: 400 would round to 360 but gives 270, not a wrapped
  // 0.
  for (auto [grad, ergebnis] : {std::pair{100.0, 90}, {135.0, 180}, {225.0, 180}, {45.0, 0}, {-135.0, -180},
                                {400.0, 270}, {-1000.0, -270}})
    EXPECT_EQ(commands::texturdrehungrunden(grad), ergebnis) << grad;
  EXPECT_EQ(commands::transparenzhinweis(7), "Transparenz 35%");
}

namespace {

class Fuellung : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    commands::befehleinstallieren();
    test::leerezeichnungimschritt1();
    app::Fenster = &f;
    Flaechenanzeige = Schraffuranzeige = Texturanzeige = 1;
    // a closed polygon (entry 1) and a line (entry 2)
    for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}}) {
      // The count goes up before the write, so a point lands in the slot the new count names. The
      // fifth point repeats the first and closes the outline.
      core::Punktanzahl = uint16_t(core::Punktanzahl + 1);
      core::Punktx[core::Punktanzahl] = x;
      core::Punkty[core::Punktanzahl] = y;
    }
    core::polygonanlegen(0xFF, 0);
    // With both entries stamped as step 1, a command that opens a step of its own must arrive at
    // step 2.
    core::Erstellstufe[1] = 1;
    core::linieanlegen(0xFF, 0, 0, 50, 40, 50, 0);
    core::Erstellstufe[2] = 1;
    f.el("schraffurlistbox").Items = {"Ziegel", "Beton"};
    // Counted from 0, so "Beton" is the hatch the drop has to apply.
    f.el("schraffurlistbox").ItemIndex = 1;
    Funktionscode = 17;
  }
  // The window pointer refers to a member of this fixture and must not outlive it; the pick stub
  // must not reach the next test.
  void TearDown() override {
    app::Fenster = nullptr;
    core::fensterdienste().objektanwaehlen = nullptr;
  }
  // Replaces the pick by one that ignores the position, marks entry i and returns it, so the drop
  // coordinates in the tests do not decide what is hit.
  void treffer(int32_t i) {
    core::fensterdienste().objektanwaehlen = [i](int32_t, int32_t) {
      core::setzemarkierung(i, 1);
      return i;
    };
  }
  app::TFenster f;
};

}  // namespace

TEST_F(Fuellung, FuellmodusSchaltetSeitenpanelsUndFuellart) {
  struct Fall {
    int32_t modus;
    bool rand;
    uint8_t art;
    bool schraffur, textur, transparenz;
  };
  // The window is kept between the cases, so a panel shown for one mode must be hidden again by
  // the next.
  for (const Fall fall : {Fall{0, false, 1, false, false, false}, {1, true, 2, true, false, false},
                          {2, false, 5, false, true, false}, {3, true, 4, false, false, true}}) {
    f.el("ComboBox1").ItemIndex = fall.modus;
    f.el("Randcheckbox").Checked = fall.rand;
    commands::RandcheckboxClick();
    EXPECT_EQ(Fuellmodus, fall.modus);
    EXPECT_EQ(Fuellart, fall.art) << fall.modus;
    EXPECT_EQ(f.el("Schraffurpanel").Visible, fall.schraffur) << fall.modus;
    EXPECT_EQ(f.el("Texturpanel").Visible, fall.textur) << fall.modus;
    EXPECT_EQ(f.el("Transparenzpanel").Visible, fall.transparenz) << fall.modus;
    // The border's combo box follows the check box alone, whatever the mode.
    EXPECT_EQ(f.el("ComboBox3").Visible, fall.rand) << fall.modus;
  }
}

// The fill controls leave the coordinate-entry panel's groups and the
// polygon's "Definition über" group as they were: that group's place is the
// window's (it knows the panel's pixels).
TEST_F(Fuellung, FuellmodusLaesstFremdeGruppenInRuhe) {
  // Both starting states are tried, since a handler that forced one fixed value would pass with
  // the other left out.
  for (const bool koordinatengruppe : {false, true}) {
    f.el("GroupBox2").Visible = koordinatengruppe;
    f.el("RadioGroup4").Visible = false;
    for (const int32_t modus : {0, 1, 2, 3})
      for (const bool rand : {false, true}) {
        f.el("ComboBox1").ItemIndex = modus;
        f.el("Randcheckbox").Checked = rand;
        commands::RandcheckboxClick();
        commands::ComboBox1Change();
        EXPECT_EQ(f.el("GroupBox2").Visible, koordinatengruppe) << modus << rand;
        EXPECT_FALSE(f.el("RadioGroup4").Visible) << modus << rand;
      }
  }
}

TEST_F(Fuellung, SchraffurAufPolygonIstEinUndoschritt) {
  treffer(1);
  commands::schraffurablegen(10, 10);
  EXPECT_EQ(core::Undoschritt, 2);
  std::string name;
  core::holeschraffur(1, name);
  EXPECT_EQ(name, "Beton");
  EXPECT_EQ(core::polygonsatz(1).linienart, -101);  // written as it is under tool code 120
  // The tool code set in SetUp has to be back after the drop.
  EXPECT_EQ(Funktionscode, 17);
  EXPECT_EQ(Objektbearbeitung, 0);
  EXPECT_EQ(Ablegeauswahl, 0);
  EXPECT_EQ(Markierungaktiv, 0);
  EXPECT_EQ(core::Markiert[1], 0);
  core::undoausfuehren();
  EXPECT_FALSE(core::imzeichnungsstand(1));
}

TEST_F(Fuellung, SchraffurAufLinieAendertNichts) {
  treffer(2);
  commands::schraffurablegen(10, 50);
  EXPECT_EQ(core::Undoschritt, 1);
  // The pick stub marked the line, so a 0 here shows that the refused drop took the mark back.
  EXPECT_EQ(core::Markiert[2], 0);
  EXPECT_EQ(Ablegeauswahl, 0);
}
