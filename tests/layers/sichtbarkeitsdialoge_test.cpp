/*
 * Drives three visibility dialogs without opening a window: a test fills the global layer tables,
 * lets FormShow load them into the form's fields, edits those fields and reads the globals back
 * after Button1Click. List rows count from 0 but the tables from 1, so row 0 stands for slot 1.
 * The tables and the hooks in ebenendienste() outlive a test, which is why the fixture clears both
 * before each one.
 */
#include "layers/sichtbarkeitsdialoge.h"

#include <gtest/gtest.h>

#include "core/global.h"
#include "layers/ebenendienste.h"
#include "globalsicherung.h"

using namespace kv;
using namespace kv::global;

namespace {

class Sichtbarkeitsdialoge : public ::testing::Test {
 protected:
  kv::test::Globalsicherung stand_;  // the layer tables and settings the dialogs change
  void SetUp() override {
    // Has to precede the loops below, or the values kept would already be the cleared ones.
    stand_.sichern(Planteilname, Planteilauswahl, Folienmodus, Folienname, Folienauswahl, Anzeigemodus,
                   Graustufenebenen, Graustufenebenendruck, aktuellesPlanteil, Objekttransfermodus);
    // A name left over from elsewhere would appear as an extra row, and the tests compare the list
    // exactly.
    for (int l = 0; l <= 250; ++l) {
      Planteilname[l].clear();
      Planteilauswahl[l] = 0;
      Folienmodus[l] = 0;
      for (int s = 0; s <= 250; ++s) {
        Folienname[l][s].clear();
        Folienauswahl[l][s] = 0;
      }
    }
    for (int l = 1; l <= 3; ++l) Planteilname[size_t(l)] = "E" + std::to_string(l);
    Planteilauswahl[2] = 1;
    Anzeigemodus = 1;
    Graustufenebenen = 1;
    Graustufenebenendruck = 1;
    layers::ebenendienste() = {};
  }
  void TearDown() override { layers::ebenendienste() = {}; }
};

TEST_F(Sichtbarkeitsdialoge, AllLayersKeepsTheStoredSelection) {
  int knopf = -1;
  // -1 lies outside uint8_t, so a later 2 can only come from this hook.
  layers::ebenendienste().anzeigemodusknopf = [&](uint8_t m) { knopf = m; };
  layers::TPlanteile d;
  d.FormShow();
  EXPECT_EQ(d.Items, (std::vector<std::string>{"E1", "E2", "E3"}));
  EXPECT_EQ(d.Selected, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(d.ListBox1Enabled);
  // Mode 1 shows the stored selection but locks the list; mode 2 opens it for editing.
  d.RadioButtonClick(2);
  EXPECT_TRUE(d.ListBox1Enabled);
  d.Selected[0] = true;
  // unchecking the grey display disables "auch beim Drucken" but keeps its state
  d.CheckBox1 = false;
  d.CheckBox1Click();
  EXPECT_FALSE(d.CheckBox2Enabled);
  d.Button1Click();
  EXPECT_EQ(Anzeigemodus, 2);
  EXPECT_EQ(knopf, 2);
  EXPECT_EQ(Planteilauswahl[1], 1);
  EXPECT_EQ(Planteilauswahl[2], 1);
  EXPECT_EQ(Planteilauswahl[3], 0);
  EXPECT_EQ(Graustufenebenen, 0);
  EXPECT_EQ(Graustufenebenendruck, 1);
}

TEST_F(Sichtbarkeitsdialoge, SubLayerDialogChangesOnlyTheActiveLayer) {
  aktuellesPlanteil = 2;
  for (int s = 1; s <= 3; ++s) Folienname[2][size_t(s)] = "U" + std::to_string(s);
  // Layer 3 is the control: its selection and mode must survive an OK given for layer 2.
  Folienname[3][1] = "X";
  Folienauswahl[3][1] = 1;
  Folienmodus[2] = 2;
  layers::TFolien d;
  d.FormShow();
  EXPECT_EQ(d.Items.size(), 3u);
  EXPECT_TRUE(d.ListBox1Enabled);
  EXPECT_EQ(d.RadioButton1, "nur der aktuellen Unterebene");
  d.Selected = {true, false, true};
  d.Button1Click();
  EXPECT_EQ(Folienauswahl[2][1], 1);
  EXPECT_EQ(Folienauswahl[2][2], 0);
  EXPECT_EQ(Folienauswahl[2][3], 1);
  EXPECT_EQ(Folienauswahl[3][1], 1);
  EXPECT_EQ(Folienmodus[2], 2);
  EXPECT_EQ(Folienmodus[3], 0);
}

TEST_F(Sichtbarkeitsdialoge, ActivationQuestionStartsFromItsSettings) {
  layers::TPlanteilaktivieren d;
  d.FormShow();  // a fresh installation: no settings yet
  EXPECT_EQ(d.ItemIndex, 0);
  EXPECT_TRUE(d.CheckBox1);
  EXPECT_TRUE(d.CheckBox2);
  int32_t gespeichert = -1;
  // Values that differ from the defaults 0 and true show that the second FormShow really asks this
  // hook.
  d.einstellungenlesen = [](int32_t& t, bool& a, bool& k) { t = 2, a = false, k = true; };
  d.einstellungenschreiben = [&](int32_t t, bool, bool) { gespeichert = t; };
  d.FormShow();
  EXPECT_EQ(d.ItemIndex, 2);
  EXPECT_FALSE(d.CheckBox1);
  d.ItemIndex = 1;
  d.Button1Click();
  EXPECT_EQ(Objekttransfermodus, 1);
  EXPECT_EQ(gespeichert, 1);
  // ItemIndex is still 1 here, so the 3 comes from the button and not from the list.
  d.Button2Click();
  EXPECT_EQ(Objekttransfermodus, 3);
}

}  // namespace
