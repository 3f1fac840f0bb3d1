#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/benutzerdaten.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "platform/system.h"
#include "properties/hatches/schraffurdateien.h"
#include "properties/hatches/schraffureditor.h"

using namespace kv::properties;
using kv::platform::MsgResult;
using kv::render::TMBSchraffur;
namespace fs = std::filesystem;
namespace g = kv::global;

namespace {

// A hatch folder of its own with three hatches, an editor made afresh.
class Schraffureditor : public ::testing::Test {
 protected:
  void SetUp() override {
    basis = fs::path(kv::platform::tempFolder()) / ("kv_editor_" + std::to_string(::getpid()));
    fs::remove_all(basis);
    fs::create_directories(basis / "p");
    fs::create_directories(basis / "u");
    alt = kv::platform::userData();
    kv::platform::userData() = kv::platform::UserData((basis / "p").string(), (basis / "u").string());
    g::Schraffurpfad = "Schraffuren/Standard/";
    g::Zeichnungsschraffurpfad = "Schraffuren/Zeichnung/";
    g::Schraffurkennung = "12345678";
    g::Schraffurbenutzt = g::Schraffurneu = 0;
    g::Markierungaktiv = g::Objektbearbeitung = 0;
    kv::core::setzedezimaltrennzeichen(',');
    schraffurdateieneinrichten();
    for (const char* name : {"Beton", "Ziegel", "Daemmung"}) {
      TMBSchraffur s;
      s.zuruecksetzen(name);
      s.familien[1].linien[1].aktiv = 1;
      s.familien[1].richtung = name[0] == 'Z' ? 45 : 0;
      s.speichern();
    }
    auto& d = schraffureditordienste();
    d = Schraffureditordienste{};
    d.namefragen = [this](std::string& name) {
      name = neuername;
      return namebestaetigt;
    };
    d.schraffurzuweisen = [this](uint8_t mit) { zuweisungen.push_back(mit); };
    d.kennungschreiben = [this](const std::string& k) { kennung = k; };
    d.neustart = [this] { ++neustarts; };
    d.stiftliste = [] { return std::vector<std::string>(25, "Stift"); };
    d.linienstilliste = [] { return std::vector<std::string>(60, "Stil"); };
    dlg = std::make_unique<Tschraffur_dlg>();
  }
  void TearDown() override {
    schraffureditordienste() = Schraffureditordienste{};
    kv::platform::userData() = alt;
    kv::core::setzedezimaltrennzeichen('.');
    fs::remove_all(basis);
  }
  fs::path datei(const std::string& name) const {
    return basis / "u" / "Schraffuren" / "Standard" / (name + "()12345678.KSC");
  }

  fs::path basis;
  kv::platform::UserData alt{"", ""};
  std::unique_ptr<Tschraffur_dlg> dlg;
  std::string neuername = "Neu";
  bool namebestaetigt = true;
  std::vector<uint8_t> zuweisungen;
  std::string kennung;
  int neustarts = 0;
};

}  // namespace

TEST_F(Schraffureditor, ShowingListsTheFolderAndLoadsTheStandardHatch) {
  dlg->FormShow();
  EXPECT_EQ(dlg->bezeichnung_combo.Items, (std::vector<std::string>{"Beton", "Daemmung", "Ziegel"}));
  EXPECT_EQ(dlg->bezeichnung_combo.Text, "Beton");
  EXPECT_EQ(dlg->Schraffurobjekt.bezeichnung, "Beton()12345678");
  EXPECT_EQ(g::Schraffurbenutzt, 1);
  EXPECT_TRUE(dlg->Kombination.Checked);
  EXPECT_FALSE(dlg->CheckBox2.Visible);

  // A standard position beyond the list selects nothing and loads nothing.
  schraffureditordienste().standardposition = [] { return 7; };
  TMBSchraffur vorher = dlg->Schraffurobjekt;
  dlg->schraffurlisteladen();
  EXPECT_EQ(dlg->bezeichnung_combo.ItemIndex, -1);
  EXPECT_EQ(dlg->Schraffurobjekt.bezeichnung, vorher.bezeichnung);

  // Shown again after an information dialog used the definition: reloaded by its own name.
  schraffureditordienste().standardposition = nullptr;
  dlg->schraffurlisteladen();
  dlg->Schraffurobjekt.laden("Ziegel");
  dlg->aktuelleschraffur();
  g::Markierungaktiv = 1;
  dlg->FormShow();
  EXPECT_EQ(dlg->bezeichnung_combo.Text, "Ziegel");
  EXPECT_EQ(dlg->richtung_combo.Text, "45");
  EXPECT_TRUE(dlg->CheckBox2.Visible);
  EXPECT_EQ(dlg->CheckBox2.State, 2);
}

TEST_F(Schraffureditor, FamiliesAreStoredWhenTheTabChangesAndOnOk) {
  kv::platform::MessageBoxRecorder boxen;
  dlg->FormShow();
  dlg->richtung_combo.Text = "30";
  dlg->Linie[2].Checked = true;
  dlg->abstand[2].Text = "2,5";
  dlg->abstand[3].Text = "0,01";  // below the spin edit's bound
  dlg->abstand[4].Text = "2000";  // above the editor's bound
  dlg->Art[2].ItemIndex = 4;
  dlg->Stiftdicke[2].ItemIndex = 7;
  dlg->TabControl1Change(2);
  const auto& f1 = dlg->Schraffurobjekt.familien[1];
  EXPECT_EQ(f1.richtung, 30u);
  EXPECT_EQ(f1.linien[2].aktiv, 1);
  EXPECT_EQ(f1.linien[2].abstand, 2.5);
  EXPECT_NEAR(f1.linien[3].abstand, 0.1, 1e-6);
  EXPECT_EQ(f1.linien[4].abstand, 1000);
  EXPECT_EQ(f1.linien[2].art, 4);  // position 4 is style 5
  EXPECT_EQ(f1.linien[2].stift, 7);
  EXPECT_EQ(dlg->richtung_combo.Text, "90");  // family 3 shown

  // a typed spacing reaches the file with OK, without leaving the field
  dlg->abstand[1].Text = "7,5";
  dlg->ok_buttonClick();
  EXPECT_EQ(dlg->ModalResult, 1);
  TMBSchraffur gelesen;
  ASSERT_TRUE(gelesen.laden("Beton"));
  EXPECT_EQ(gelesen.familien[3].linien[1].abstand, 7.5);
  EXPECT_EQ(gelesen.familien[1].richtung, 30u);

  // an angle that is not a whole number: the conversion error, nothing stored
  dlg->ModalResult = 0;
  dlg->richtung_combo.Text = "12,5";
  dlg->abstand[1].Text = "9";
  dlg->ok_buttonClick();
  EXPECT_EQ(dlg->ModalResult, 0);
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(boxen.shown[0].text, "'12,5' ist kein gültiger Integerwert");
  EXPECT_EQ(dlg->Schraffurobjekt.familien[3].linien[1].abstand, 7.5);
}

TEST_F(Schraffureditor, ScaleFlagScalesEverySpacing) {
  dlg->FormShow();
  dlg->CheckBox1.Checked = true;
  dlg->CheckBox1Click();
  EXPECT_EQ(dlg->vorschau_group.Caption, " Vorschau (1:100) ");
  EXPECT_EQ(dlg->Schraffurobjekt.masstab, 1);
  for (int f = 1; f <= 6; ++f) EXPECT_EQ(dlg->Schraffurobjekt.familien[f].linien[3].abstand, 500);
  EXPECT_EQ(dlg->abstand[1].Text, "500");
  // stored again, a spacing above 1000 is clamped
  dlg->abstand[1].Text = "5000";
  dlg->Linie1Click();
  EXPECT_EQ(dlg->Schraffurobjekt.familien[1].linien[1].abstand, 1000);
  dlg->CheckBox1.Checked = false;
  dlg->CheckBox1Click();
  EXPECT_EQ(dlg->vorschau_group.Caption, " Vorschau (1:1) ");
  EXPECT_EQ(dlg->Schraffurobjekt.masstab, 0);
  EXPECT_DOUBLE_EQ(dlg->Schraffurobjekt.familien[6].linien[3].abstand, 5);
  EXPECT_DOUBLE_EQ(dlg->Schraffurobjekt.familien[1].linien[1].abstand, 10);
}

TEST_F(Schraffureditor, CreatingCancellingAndDeleting) {
  kv::platform::MessageBoxRecorder boxen;
  dlg->FormShow();
  dlg->TabControl1Change(2);
  neuername = "Holz/alt";
  dlg->speichern_buttonClick();
  EXPECT_EQ(dlg->bezeichnung_combo.Text, "Holz-alt");
  EXPECT_EQ(dlg->bezeichnung_combo.Items, (std::vector<std::string>{"Beton", "Daemmung", "Holz-alt", "Ziegel"}));
  EXPECT_EQ(dlg->TabControl1.ItemIndex, 0);
  EXPECT_EQ(dlg->richtung_combo.Text, "0");
  EXPECT_TRUE(fs::exists(datei("Holz-alt")));
  EXPECT_EQ(dlg->Schraffurobjekt.familien[4].linien[1].stift, 3);  // values of a new hatch
  EXPECT_EQ(g::Schraffurneu, 1);

  // Cancel takes it back after asking.
  boxen.answers = {MsgResult::Yes};
  dlg->abbrechen_buttonClick();
  EXPECT_EQ(dlg->ModalResult, 2);
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(boxen.shown[0].text, "Soll die aktuelle Schraffur wirklich gelöscht werden?");
  EXPECT_FALSE(fs::exists(datei("Holz-alt")));
  EXPECT_EQ(dlg->bezeichnung_combo.Items.size(), 3u);
  EXPECT_EQ(g::Schraffurneu, 0);

  // "Neu aus aktueller" keeps the shown values under the new name.
  dlg->bezeichnung_comboClick(2);  // Ziegel
  neuername = "Ziegel2";
  dlg->Button1Click();
  TMBSchraffur kopie;
  ASSERT_TRUE(kopie.laden("Ziegel2"));
  EXPECT_EQ(kopie.familien[1].richtung, 45u);

  // A refused name dialog creates nothing.
  namebestaetigt = false;
  dlg->speichern_buttonClick();
  EXPECT_EQ(dlg->bezeichnung_combo.Items.size(), 4u);

  // Standard hatches cannot be deleted; a "No" keeps the file.
  boxen.shown.clear();
  g::Schraffurneu = 0;
  dlg->bezeichnung_combo.Text = "Windows-Standard 1";
  dlg->loeschen_buttonClick();
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_EQ(boxen.shown[0].text, "Standard-Schraffuren können nicht gelöscht werden");
  dlg->bezeichnung_comboClick(0);
  boxen.answers = {MsgResult::No};
  dlg->loeschen_buttonClick();
  EXPECT_TRUE(fs::exists(datei("Beton")));
}

TEST_F(Schraffureditor, OkGivesTheHatchToMarkedShapes) {
  struct Fall {
    uint8_t markiert, objektbearbeitung, zustand;
    std::vector<uint8_t> erwartet;
  } faelle[] = {
      {1, 0, 2, {2}}, {1, 0, 1, {1}}, {1, 0, 0, {0}}, {0, 0, 2, {}}, {1, 1, 2, {}},
  };
  for (const Fall& f : faelle) {
    zuweisungen.clear();
    g::Markierungaktiv = f.markiert;
    g::Objektbearbeitung = f.objektbearbeitung;
    dlg->FormShow();
    dlg->CheckBox2.State = f.zustand;
    std::vector<std::string> liste;
    int32_t position = -2;
    schraffureditordienste().hauptlistesetzen = [&](const std::vector<std::string>& n, int32_t p) {
      liste = n;
      position = p;
    };
    dlg->ok_buttonClick();
    EXPECT_EQ(zuweisungen, f.erwartet);
    EXPECT_EQ(liste, dlg->bezeichnung_combo.Items);
    EXPECT_EQ(position, dlg->bezeichnung_combo.ItemIndex);
    EXPECT_FALSE(dlg->CheckBox2.Visible);
  }
}

TEST_F(Schraffureditor, HatchCodeNeedsEightCharactersAndRenamesTheFiles) {
  dlg->FormShow();
  dlg->Button2Click();
  EXPECT_FALSE(dlg->Edit1.ReadOnly);
  EXPECT_EQ(dlg->Button2.Caption, "OK (Erfordert Neustart)");
  for (const auto& [text, frei] : std::vector<std::pair<std::string, bool>>{
           {"1234567", false}, {"ABCDEFGH", true}, {"äöüßÄÖÜ€", true}, {"123456789", false}}) {
    dlg->Edit1.Text = text;
    dlg->Edit1Change();
    EXPECT_EQ(dlg->Button2.Enabled, frei) << text;
  }
  dlg->Edit1.Text = "87654321";
  dlg->Button2Click();
  EXPECT_EQ(kennung, "87654321");
  EXPECT_EQ(g::Schraffurkennung, "87654321");
  EXPECT_EQ(neustarts, 1);
  EXPECT_TRUE(dlg->Edit1.ReadOnly);
  EXPECT_FALSE(fs::exists(datei("Beton")));
  EXPECT_TRUE(fs::exists(basis / "u" / "Schraffuren" / "Standard" / "Beton()87654321.KSC"));
  TMBSchraffur s;
  EXPECT_TRUE(s.laden("Ziegel"));
}

// The preview, pixel by pixel: 40 x 40 pixels at 5 pixels per millimetre.
TEST_F(Schraffureditor, PreviewDrawsTheShownFamilyOrAllOfThem) {
  TMBSchraffur& s = dlg->Schraffurobjekt;
  s = TMBSchraffur();
  // family 1: horizontal, lines 1 and 3 mm apart (rows 5, 20, 25)
  s.familien[1].richtung = 0;
  s.familien[1].linien[1] = {1, 1, 0, 0};
  s.familien[1].linien[2] = {1, 3, 0, 0};
  // family 2: vertical, 4 mm (column 20)
  s.familien[2].richtung = 90;
  s.familien[2].linien[1] = {1, 4, 0, 0};
  auto schwarz = [](const kv::platform::Image& b) {
    std::set<std::pair<int, int>> p;
    for (int y = 1; y < 39; ++y)
      for (int x = 1; x < 39; ++x)
        if (b.pixel(x, y) == kv::platform::clBlack) p.insert({x, y});
    return p;
  };
  auto zeilen = [](std::set<int> ys, std::set<int> xs) {
    std::set<std::pair<int, int>> p;
    for (int y : ys)
      for (int x = 1; x < 39; ++x) p.insert({x, y});
    for (int x : xs)
      for (int y = 1; y < 39; ++y) p.insert({x, y});
    return p;
  };
  struct Fall {
    bool kombiniert;
    int tab;
    std::set<int> ys, xs;
  } faelle[] = {{true, 0, {5, 20, 25}, {20}}, {false, 0, {5, 20, 25}, {}}, {false, 1, {}, {20}}, {false, 2, {}, {}}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << f.kombiniert << " " << f.tab);
    kv::platform::Image bild(40, 40);
    kv::platform::RasterCanvas leinwand(bild);
    dlg->Kombination.Checked = f.kombiniert;
    dlg->TabControl1.ItemIndex = f.tab;
    dlg->vorschaumalen(leinwand);
    EXPECT_EQ(schwarz(bild), zeilen(f.ys, f.xs));
    EXPECT_EQ(bild.pixel(0, 0), kv::platform::clBlack);  // the frame
  }
  EXPECT_EQ(kv::render::Schraffurvorschauleinwand, nullptr);
}

TEST_F(Schraffureditor, DamagedHatchFileIsReportedShownWithDefaultsAndRepairedOnOk) {
  kv::platform::MessageBoxRecorder boxen;
  {
    std::ofstream(datei("Ziegel"), std::ios::binary) << "1\r\n0;45;\r\n1;0;0;0;0;\r\nkaputt;\r\n";
  }
  dlg->FormShow();
  dlg->bezeichnung_comboClick(2);
  ASSERT_EQ(boxen.shown.size(), 1u);
  EXPECT_NE(boxen.shown[0].text.find("unvollständig"), std::string::npos) << boxen.shown[0].text;
  EXPECT_EQ(dlg->Schraffurobjekt.bezeichnung, "Ziegel()12345678");
  EXPECT_EQ(dlg->richtung_combo.Text, "0");
  EXPECT_EQ(dlg->Schraffurobjekt.familien[6].richtung, 60u);
  dlg->ok_buttonClick();
  TMBSchraffur s;
  EXPECT_TRUE(s.laden("Ziegel"));
  // Beton, shown before, kept its own values
  TMBSchraffur beton;
  ASSERT_TRUE(beton.laden("Beton"));
  EXPECT_EQ(beton.familien[1].linien[1].aktiv, 1);
}
