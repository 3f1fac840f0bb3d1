/*
 * Checks the form that edits the project data table, whose rows hold a name, a value and a
 * description. init() writes the fixed columns, FormShow moves values into the fields and
 * Button1Click moves them back, stamping change entries with the date from the heute hook. The
 * table is global, so the fixture empties it before and after each test.
 */
#include "layers/drawing/zeichnungsinformationen.h"

#include <gtest/gtest.h>

#include "core/global.h"
#include "core/projektdaten.h"

using namespace kv;
using kv::core::Projektdaten;

namespace {

// Column 1 is the value, between name (0) and description (2). The reference lets tests write a
// cell as well as read it.
std::string& wert(int r) { return Projektdaten.Zellen[size_t(r)][1]; }

class Zeichnungsinformationen : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& z : Projektdaten.Zellen) z = {};
    // Reads datum at each call, so a test moves to another day by assigning datum.
    d.heute = [this] { return datum; };
    d.init();
  }
  void TearDown() override {
    for (auto& z : Projektdaten.Zellen) z = {};
  }
  layers::TProjektdaten d;
  std::string datum = "05.03.2026";
};

TEST_F(Zeichnungsinformationen, InitWritesNamesDescriptionsAndTheVersion) {
  const struct {
    int zeile;
    const char *name, *beschreibung;
  } faelle[] = {{0, "$BauhName", "Auftraggeber Name"},
                {9, "$ProjName", "Projekt Name"},
                {32, "$PSVersion", "PS+ Version"},
                {35, "$ErsteAenderungName", "Erste Anderung Name"},
                {57, "$OLayerMaszStab", "Maßstab der Ebene"}};
  for (const auto& f : faelle) {
    EXPECT_EQ(Projektdaten.Zellen[size_t(f.zeile)][0], f.name);
    EXPECT_EQ(Projektdaten.Zellen[size_t(f.zeile)][2], f.beschreibung);
  }
  EXPECT_EQ(wert(32), "17.0");
  // An unnamed row would fail too: index 0 of an empty std::string yields the null character.
  for (const auto& z : Projektdaten.Zellen) EXPECT_EQ(z[0][0], '$');
}

TEST_F(Zeichnungsinformationen, ClearEmptiesRows0To46Only) {
  for (int r = 0; r < 58; ++r) wert(r) = "w";
  d.clear();
  EXPECT_TRUE(wert(0).empty());
  EXPECT_TRUE(wert(46).empty());
  EXPECT_EQ(wert(47), "w");
  EXPECT_EQ(wert(57), "w");
}

TEST_F(Zeichnungsinformationen, DottedDatesHaveTwoDigitDayAndMonth) {
  EXPECT_EQ(layers::punktdatum(2026, 3, 5), "05.03.2026");
  EXPECT_EQ(layers::punktdatum(987, 12, 31), "31.12.0987");
}

TEST_F(Zeichnungsinformationen, ChangeEntriesAreStampedOnceAndLockedOneAtATime) {
  // Showing the form already writes today's date to row 34, before any OK.
  d.FormShow();
  EXPECT_EQ(wert(34), datum);
  EXPECT_TRUE(d.Aenderungen[0].Visible);
  EXPECT_TRUE(d.Aenderungen[0].Name.Enabled);
  EXPECT_FALSE(d.Aenderungen[1].Visible);
  EXPECT_TRUE(d.Edit17.Enabled);

  d.Edit1 = "Neubau";
  d.Edit8 = "Zeile 1\r\nZeile 2";
  d.Edit17.Text = "Architekt";
  // Entry 0 occupies rows 35 to 37: name, salutation, date.
  d.Aenderungen[0].Name.Text = "Meier";
  d.Aenderungen[0].Anrede = "Herr";
  d.Button1Click();
  EXPECT_EQ(wert(9), "Neubau");
  EXPECT_EQ(wert(18), "Zeile 1\r\nZeile 2");
  EXPECT_EQ(wert(35), "Meier");
  EXPECT_EQ(wert(36), "Herr");
  EXPECT_EQ(wert(37), datum);
  EXPECT_EQ(wert(31), "$FreiText");
  EXPECT_EQ(wert(33), "$LetzteAenderungBenutzer");
  // The second entry has no name yet, so OK gives it no date.
  EXPECT_TRUE(wert(40).empty());

  datum = "06.03.2026";
  // On the next day the filled entry is locked and exactly one further entry opens.
  d.FormShow();
  EXPECT_FALSE(d.Edit17.Enabled);
  EXPECT_FALSE(d.Aenderungen[0].Name.Enabled);
  EXPECT_TRUE(d.Aenderungen[1].Visible);
  EXPECT_TRUE(d.Aenderungen[1].Name.Enabled);
  EXPECT_FALSE(d.Aenderungen[2].Visible);
  d.Button1Click();
  EXPECT_EQ(wert(37), "05.03.2026");  // the stamp stays
  EXPECT_TRUE(wert(38).empty());
}

TEST_F(Zeichnungsinformationen, AnEmptySalutationKeepsTheBoxText) {
  // Row 1 is still empty, so FormShow has no stored salutation to put in place of this text.
  d.ComboBox1 = "Firma";
  d.FormShow();
  EXPECT_EQ(d.ComboBox1, "Firma");
  d.Button1Click();
  EXPECT_EQ(wert(1), "Firma");
  // rows 10 and 11 are never written by the dialog
  wert(10) = "01.01.2020";
  d.FormShow();
  d.Label11 = "anders";
  d.Button1Click();
  EXPECT_EQ(wert(10), "01.01.2020");
}

}  // namespace
