// Pens, line styles and line ends of the option panels: the codes new objects
// receive, and no change to objects already drawn.
#include "commands/stifte.h"

#include <gtest/gtest.h>

#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "commands/befehle.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;

TEST(Linienenden, CodeAusSymbolUndGroesse) {
  struct Fall {
    int32_t symbol, groesse;
    uint8_t code;
  };
  // The size picks a multiple of 32 that is added to the symbol: -2 adds 32, -1 adds 64, 0 adds
  // nothing, 1 adds 96 and 2 adds 128. So {3, -1} gives 3 + 64 = 67, and a size outside -2 to 2,
  // like the 9 here, leaves the bare symbol.
  for (const Fall f : {Fall{3, -1, 67}, {3, 0, 3}, {0, -2, 32}, {5, 1, 101}, {5, 2, 133}, {7, 9, 7}})
    EXPECT_EQ(commands::linienendencode(f.symbol, f.groesse), f.code) << f.symbol << " " << f.groesse;
}

class Stiftbefehle : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    commands::befehleinstallieren();
    core::fensterdienste().hilfemodus = nullptr;
    test::leerezeichnungimschritt1();
    app::Fenster = &f;
    core::linieanlegen(0xFF, 0, 0, 0, 10, 0, 0);
    core::Erstellstufe[1] = 1;
    // Differs from the pen 6 chosen in the test, so a command that wrongly reached the marked line
    // would show.
    core::liniensatz(1).stift = 2;
    core::setzemarkierung(1, 1);
    Markierungaktiv = 1;
  }
  void TearDown() override {
    // The global points at this fixture's own member, which is gone once the test ends.
    app::Fenster = nullptr;
    Markierungaktiv = 0;
  }
  app::TFenster f;
};

// The panel controls set what new objects get; the marked line keeps its pen and style.
TEST_F(Stiftbefehle, PanelwahlGiltFuerNeueObjekte) {
  f.el("ComboBox10").ItemIndex = 6;
  ASSERT_TRUE(app::knopfbefehlausfuehren("ComboBox10"));
  EXPECT_EQ(Zeichenstift, 6);
  EXPECT_EQ(f.el("ComboBox9").ItemIndex, 6);
  EXPECT_EQ(f.el("ComboBox4").ItemIndex, 6);

  // List position and style code differ by no fixed offset: 0 becomes 1, 31 becomes 71, 80 becomes
  // 41, yet 82 becomes 120.
  for (auto [index, stil] : {std::pair{80, 41}, {81, 42}, {82, 120}, {31, 71}, {0, 1}}) {
    f.el("ComboBox11").ItemIndex = index;
    ASSERT_TRUE(app::knopfbefehlausfuehren("ComboBox11"));
    EXPECT_EQ(Zeichenlinienstil, stil) << index;
  }

  f.el("ComboBox27").ItemIndex = 3;
  f.el("ComboBox28").ItemIndex = 1;
  // One slider sizes both ends: -1 adds 64 to each symbol, giving 67 and 65.
  f.el("TrackBar5").Position = -1;
  ASSERT_TRUE(app::knopfbefehlausfuehren("TrackBar5"));
  EXPECT_EQ(Linienanfang, 67);
  EXPECT_EQ(Linienende, 65);
  EXPECT_EQ(f.el("TrackBar5").Hint, "Größe der Linienenden 75%");

  f.el("ComboBox31").ItemIndex = 2;
  // 2 + 128 = 130, the same coding as for the line ends.
  f.el("TrackBar6").Position = 2;
  ASSERT_TRUE(app::knopfbefehlausfuehren("TrackBar6"));
  EXPECT_EQ(Hinweislinienanfang, 130);
  EXPECT_EQ(f.el("TrackBar6").Hint, "Größe des Endsymbols 200%");

  f.el("ComboBox2").ItemIndex = 4;
  ASSERT_TRUE(app::knopfbefehlausfuehren("ComboBox2"));
  EXPECT_EQ(Hilfslinienstil, 5);

  EXPECT_EQ(core::liniensatz(1).stift, 2);
  // Still the first step: none of the choices above opened an undo step, although a line was
  // marked throughout.
  EXPECT_EQ(core::Undoschritt, 1);
}
