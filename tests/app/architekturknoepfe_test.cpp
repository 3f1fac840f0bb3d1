// The architecture panel's handlers: the boxes filled in the display unit,
// the chosen lengths, pens and styles stored for the running wall tool, and
// the side of a new wall.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/architekturknoepfe.h"
#include "app/knopfbefehle.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/steuerelemente.h"
#include "tests/globalsicherung.h"

namespace kv::app {
namespace {

using namespace kv::global;

struct Architekturpanel : ::testing::Test {
  core::Steuerelemente el;
  kv::test::Globalsicherung sicherung;
  void SetUp() override {
    sicherung.sichern(core::hauptfenster(), Funktionscode, Einheitenfaktor, Einheitentext, Wandstaerkevorgabe,
                      Tuerbreite, Fensterbreite, Mauerseite, Klick1, Klick2);
    core::hauptfenster().elemente = [this] { return &el; };
    architekturknoepfeinstallieren();
    // the wall is the architecture tool used last, as at start-up
    ASSERT_TRUE(knopfbefehlausfuehren("ToolButton135"));
    el("RadioGroup1").Items = {"Links", "Mitte", "Rechts"};
    Einheitenfaktor = 0.1;
    Einheitentext = "cm";
    Wandstaerkevorgabe = 0;
    Tuerbreite = 1010;
    Fensterbreite = 1260;
    Mauerseite = 0;
    Klick1 = 1;
    Klick2 = 0;
  }
  void TearDown() override { core::hauptfenster().elemente = nullptr; }
  void waehlen(const char* name, int32_t index) {
    el(name).setItemIndex(index);
    ASSERT_TRUE(knopfbefehlausfuehren(name));
  }
};

TEST_F(Architekturpanel, BoxenInDerAnzeigeeinheitUndGewaehlteLaengenInMillimetern) {
  ASSERT_TRUE(knopfbefehlausfuehren("ToolButton76"));
  EXPECT_EQ(Funktionscode, 701);
  EXPECT_DOUBLE_EQ(Wandstaerkevorgabe, 365);  // 0 shows the standard wall
  EXPECT_EQ(el("ComboBox14").Items, (std::vector<std::string>{"36.5", "30", "24", "20", "17.5", "11.5", "10"}));
  EXPECT_EQ(el("ComboBox14").Text, "36.5");
  EXPECT_EQ(el("ComboBox14").Hint, "Wandstärke in cm");
  EXPECT_EQ(el("ComboBox17").Items.size(), 14u);
  EXPECT_EQ(el("ComboBox17").Items.back(), "38.5");
  EXPECT_EQ(el("ComboBox16").Text, "101");
  waehlen("ComboBox14", 2);
  EXPECT_DOUBLE_EQ(Wandstaerkevorgabe, 240);
  waehlen("ComboBox16", 0);
  EXPECT_DOUBLE_EQ(Tuerbreite, 1135);
  // an unreadable box gives the standard length
  el("ComboBox17").ItemIndex = -1;
  el("ComboBox17").Text = "x";
  ASSERT_TRUE(knopfbefehlausfuehren("ComboBox17"));
  EXPECT_DOUBLE_EQ(Fensterbreite, 1260);
}

// The panel's buttons form one check set; the niche has no tool of its own,
// both doors start the door tool.
TEST_F(Architekturpanel, KnoepfeSindEinPrueffeld) {
  const std::pair<const char*, uint16_t> faelle[] = {
      {"ToolButton135", 701}, {"ToolButton145", 702}, {"ToolButton148", 703}, {"ToolButton147", 703},
      {"ToolButton157", 704}, {"ToolButton153", 704}, {"ToolButton168", 705}, {"ToolButton210", 706},
  };
  for (const auto& [knopf, code] : faelle) {
    SCOPED_TRACE(knopf);
    ASSERT_TRUE(knopfbefehlausfuehren(knopf));
    EXPECT_EQ(Funktionscode, code);
    for (const char* k : architekturknoepfe()) EXPECT_EQ(el(k).Down, std::string(k) == knopf) << k;
  }
}

TEST_F(Architekturpanel, StiftUndStilGehenAnDasLaufendeWerkzeug) {
  ASSERT_TRUE(knopfbefehlausfuehren("ToolButton135"));
  el("ComboBox15").Items.assign(25, "");
  el("ComboBox18").Items.assign(11, "");
  waehlen("ComboBox15", 7);
  waehlen("ComboBox18", 3);
  EXPECT_EQ(Wandstift, 7);
  EXPECT_EQ(Wandstil, 4);
  ASSERT_TRUE(knopfbefehlausfuehren("ToolButton210"));
  waehlen("ComboBox15", 9);
  EXPECT_EQ(Daemmungstift, 9);
  EXPECT_EQ(Wandstift, 7);
}

// The side list starts at its first entry as every list does; when the
// panel shows, it names the side walls are drawn on: "Mitte" at the start.
TEST_F(Architekturpanel, SeitenlisteZeigtDieMauerseiteDerWaende) {
  el("RadioGroup1").ItemIndex = 0;  // "Links", as the window fills its lists
  for (const char* knopf : {"ToolButton76", "ToolButton135"}) {
    SCOPED_TRACE(knopf);
    ASSERT_TRUE(knopfbefehlausfuehren(knopf));
    EXPECT_EQ(Mauerseite, 0);
    EXPECT_EQ(el("RadioGroup1").itemText(), "Mitte");
  }
  Mauerseite = 2;
  ASSERT_TRUE(knopfbefehlausfuehren("ToolButton145"));
  EXPECT_EQ(el("RadioGroup1").itemText(), "Rechts");
}

TEST_F(Architekturpanel, BezugspunktUndMauerseiteWechseln) {
  ASSERT_TRUE(knopfbefehlausfuehren("ToolButton145"));
  // "Mauerseite wechseln" cycles 0 -> 1 -> 2 -> 0 and shows the side
  const int32_t eintrag[3] = {1, 0, 2};
  for (uint8_t erwartet : {1, 2, 0}) {
    ASSERT_TRUE(knopfbefehlausfuehren("Mauerseitewechsell1"));
    EXPECT_EQ(Mauerseite, erwartet);
    EXPECT_EQ(el("RadioGroup1").ItemIndex, eintrag[erwartet]);
  }
  waehlen("RadioGroup1", 2);  // "Rechts"
  EXPECT_EQ(Mauerseite, 2);
  waehlen("RadioGroup1", 0);  // "Links"
  EXPECT_EQ(Mauerseite, 1);
  // only the wall tools have a side
  ASSERT_TRUE(knopfbefehlausfuehren("Raumknopf"));
  ASSERT_TRUE(knopfbefehlausfuehren("Mauerseitewechsell1"));
  EXPECT_EQ(Mauerseite, 1);
}

}  // namespace
}  // namespace kv::app
