// The layer commands of the main window: the combo boxes and the menu reach
// the layer operations, and these refill the window's lists.
#include "app/ebenen_form.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/projektdaten.h"
#include "files/vazleser.h"
#include "layers/ebenen.h"
#include "layers/ebenendienste.h"
#include "platform/messagebox.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::app;
using namespace kv::global;

namespace {

class Ebenenbefehle : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnung();
    layers::ebenennamenloeschen();
    Planteilmassstab.fill(0);
    Planteilfolie.fill(0);
    Massstab = 100;
    Fenster = &f;
    for (int l = 1; l <= 3; ++l) {
      Planteilname[size_t(l)] = "E" + std::to_string(l);
      Folienname[size_t(l)][1] = "U1";
    }
    Folienname[2][2] = "U2";
    aktuellesPlanteil = 1;
    aktuelleFolie = 1;
    Markierungaktiv = Einzelobjektaktiv = 0;
    ebenendiensteinstallieren(nullptr);
    ebenenbefehleeinrichten(befehle, f, nullptr);
  }
  void TearDown() override {
    layers::ebenendienste() = {};
    core::fensterdienste() = core::Fensterdienste{};
    befehlsdienste() = Befehlsdienste{};
    files::vazleserdienste().planteilaktivieren = nullptr;
    files::vazleserdienste().folieaktivieren = nullptr;
    Fenster = nullptr;
    layers::ebenennamenloeschen();
    kv::test::leerezeichnung();
  }
  TFenster f;
  std::map<std::string, std::function<void()>> befehle;
  platform::MessageBoxRecorder meldungen;
};

TEST_F(Ebenenbefehle, TheLayerComboBoxActivatesTheChosenLayer) {
  f.ebenenlistefuellen();
  f.el("ComboBox5").setItemIndex(1);
  befehle.at("ComboBox5")();
  EXPECT_EQ(aktuellesPlanteil, 2);
  EXPECT_EQ(f.el("ComboBox5").ItemIndex, 1);
  EXPECT_EQ(f.el("ComboBox8").Items, (std::vector<std::string>{"U1", "U2"}));
  EXPECT_EQ(core::Projektdaten.Zellen[47][1], "2");
  f.el("ComboBox8").setItemIndex(1);
  befehle.at("ComboBox8")();
  EXPECT_EQ(aktuelleFolie, 2);
  EXPECT_EQ(Planteilfolie[2], 2);
}

TEST_F(Ebenenbefehle, DeletingTheLayerFromItsMenuAsksAndRefillsTheList) {
  meldungen.answers = {platform::MsgResult::Yes};
  befehle.at("AktuellenPlanteillschen1")();
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(Planteilname[1], "E2");
  EXPECT_EQ(f.el("ComboBox5").Items, (std::vector<std::string>{"E2", "E3"}));
  // the next layer by the main window's hook (Page Up)
  core::fensterdienste().NchsterPlanteil1Click();
  EXPECT_EQ(aktuellesPlanteil, 2);
}

}  // namespace
