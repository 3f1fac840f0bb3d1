/*
 * Runs the menu handlers for creating and editing layers and sub-layers, with hooks playing the
 * user. A handler builds its form and passes it to the matching "zeigen" hook; the hook edits the
 * fields and either calls Button1Click for OK or just returns, which counts as cancelling. The
 * results are then read from the global tables and from Geaendert. A hook has to be installed
 * before its handler is called.
 */
#include "layers/unterebenendialoge.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/global.h"
#include "core/systemtexte.h"
#include "layers/ebenendialoge.h"
#include "layers/ebenendienste.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

class Unterebenendialoge : public ::testing::Test {
 protected:
  void SetUp() override {
    kv::test::leerezeichnungimschritt1();
    // An empty name marks a free slot, so leftovers would shift the slot that the next new
    // sub-layer gets.
    for (int l = 0; l <= 250; ++l) {
      Planteilname[l].clear();
      for (auto& n : Folienname[l]) n.clear();
      Folienschutz[l].fill(0);
    }
    // The trailing space is part of the prefix: the slot number is appended directly, giving
    // "Unterebene 3".
    core::Folienpraefix = "Unterebene ";
    Planteilname[1] = "Grundriss";
    Folienname[1][1] = "Wände";
    Folienname[1][2] = "Möbel";
    aktuellesPlanteil = 1;
    aktuelleFolie = 1;
    Planteilfolie[1] = 1;
    Geaendert = 0;
    Bewegungssperre = 0;
  }
  // Some hooks capture locals of a test by reference; left installed, they would point to dead
  // variables.
  void TearDown() override {
    layers::unterebenendienste() = {};
    layers::ebenendienste() = {};
  }
};

TEST_F(Unterebenendialoge, NewSubLayerTakesTheFirstFreeSlotAndBecomesActive) {
  std::string vorgabe;
  // The form arrives with its default name already in Edit1, so this hook needs no FormShow,
  // unlike the edit dialog below.
  layers::unterebenendienste().folieneuzeigen = [&](layers::Tfolieneu& d) {
    vorgabe = d.Edit1;
    d.Edit1.clear();  // OK with an empty name gives the default name
    d.Button1Click();
  };
  EXPECT_TRUE(layers::NeueFolie1Click());
  // Slots 1 and 2 are taken, so the first free one is 3 and the default name carries that number.
  EXPECT_EQ(vorgabe, "Unterebene 3");
  EXPECT_EQ(Folienname[1][3], "Unterebene 3");
  EXPECT_EQ(aktuelleFolie, 3);
  EXPECT_EQ(Planteilfolie[1], 3);
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(Bewegungssperre, 1);

  // all 250 slots in use: no dialog
  for (int s = 1; s <= 250; ++s) Folienname[1][s] = "U" + std::to_string(s);
  bool gezeigt = false;
  layers::unterebenendienste().folieneuzeigen = [&](layers::Tfolieneu&) { gezeigt = true; };
  // False tells the caller that nothing was created; the flag proves that the handler gave up
  // before showing the form.
  EXPECT_FALSE(layers::NeueFolie1Click());
  EXPECT_FALSE(gezeigt);
}

TEST_F(Unterebenendialoge, EditKeepsTheNameWhenTheFieldIsEmptyAndProtects) {
  aktuelleFolie = 2;
  // Set beforehand, so that the 0 expected later shows a real change.
  Markierungaktiv = 1;
  int gummiband = 0;
  layers::ebenendienste().clr = [&] { ++gummiband; };
  layers::unterebenendienste().folieneu1zeigen = [&](layers::Tfolieneu1& d) {
    // Loads name and protection of the active sub-layer, here slot 2; without it the fields would
    // not reflect the tables.
    d.FormShow();
    EXPECT_EQ(d.Edit1, "Möbel");
    EXPECT_FALSE(d.CheckBox1);
    d.Edit1.clear();
    d.CheckBox1 = true;
    d.Button1Click();
  };
  layers::AktuelleFoliebearbeiten1Click();
  EXPECT_EQ(Folienname[1][2], "Möbel");
  EXPECT_EQ(Folienschutz[1][2], 1);
  EXPECT_EQ(Markierungaktiv, 0);  // protecting dropped the marks
  EXPECT_EQ(gummiband, 2);        // erased on showing and on protecting
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(Geaendert, 1);
}

// A dialog left by Esc or "Abbrechen" (its form closes without "&OK") leaves
// an untouched drawing untouched, so leaving asks nothing; "&OK" marks it
// changed. The layer dialogs too, which share the pattern.
TEST_F(Unterebenendialoge, CancelledDialogsLeaveTheDrawingUnchanged) {
  const struct {
    const char* Name;
    // Installs the hook for one dialog and runs its handler. The hook captures ok by value, so
    // each run gets its own answer.
    std::function<void(bool ok)> Ablauf;
  } faelle[] = {
      {"Neue Unterebene",
       [](bool ok) {
         layers::unterebenendienste().folieneuzeigen = [ok](layers::Tfolieneu& d) {
           if (ok) d.Button1Click();
         };
         layers::NeueFolie1Click();
       }},
      {"Unterebene bearbeiten",
       [](bool ok) {
         layers::unterebenendienste().folieneu1zeigen = [ok](layers::Tfolieneu1& d) {
           d.FormShow();
           if (ok) d.Button1Click();
         };
         layers::AktuelleFoliebearbeiten1Click();
       }},
      {"Neue Ebene",
       [](bool ok) {
         layers::ebenendienste().planteilneuzeigen = [ok](layers::Tplanteilneu& d) {
           d.FormShow();
           if (ok) d.Button1Click();
         };
         layers::NeuerPlanteil1Click();
       }},
      {"Ebene bearbeiten",
       [](bool ok) {
         layers::ebenendienste().planteilneu1zeigen = [ok](layers::Tplanteilneu1& d) {
           d.FormShow();
           if (ok) d.Button1Click();
         };
         layers::AktuellenPlanteilbearbeiten1Click();
       }},
  };
  for (const auto& f : faelle) {
    // Cancel runs first, on state that this case has not yet changed. What an OK creates stays for
    // the following cases, since only Geaendert is reset.
    for (const bool ok : {false, true}) {
      SCOPED_TRACE(std::string(f.Name) + (ok ? ", OK" : ", Esc"));
      Geaendert = 0;
      f.Ablauf(ok);
      // OK counts as a change even when no field was edited.
      EXPECT_EQ(Geaendert, ok ? 1 : 0);
    }
  }
}

}  // namespace
