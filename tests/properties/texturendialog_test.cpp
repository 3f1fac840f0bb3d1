#include <gtest/gtest.h>

#include "core/global.h"
#include "properties/hatches/texturendialog.h"

using namespace kv::properties;
namespace g = kv::global;
using kv::platform::Image;

namespace {

struct Zuweisung {
  int32_t nummer;
  uint8_t skalierung;
  bool auchohne;
};

// A texture folder of three pictures and a drawing that holds the second.
class Texturendialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ordner = {"/t/Holz.bmp", "/t/Kies.png", "/t/Marmor_hell_poliert.png"};
    for (int i = 0; i < 3; ++i) bilder.push_back(std::make_shared<const Image>(8 + i, 8));
    namen = {"/t/Kies.png"};
    tabelle = {bilder[1]};
    auto& d = texturdialogdienste();
    d = Texturdialogdienste{};
    d.texturliste = [this] { return ordner; };
    d.texturbild = [this](size_t k) { return k < bilder.size() ? bilder[k] : nullptr; };
    d.bildtexturnamen = &namen;
    d.bildtexturen = &tabelle;
    d.texturwertezuweisen = [this](int32_t n, uint8_t s, bool a) { zuweisungen.push_back({n, s, a}); };
    d.refreshtexturen = [this] { ++auffrischungen; };
    g::Markierungaktiv = 1;
    g::Einzelobjektaktiv = 0;
    g::Texturpfad = "/t/";
    g::Texturbibliothek1 = g::Texturbibliothek2 = g::Texturbibliothek3 = "";
    Texturnummer = 0;
    dlg = std::make_unique<TTexturendialog>();
  }
  void TearDown() override { texturdialogdienste() = Texturdialogdienste{}; }

  std::vector<std::string> ordner, namen;
  std::vector<std::shared_ptr<const Image>> bilder, tabelle;
  std::vector<Zuweisung> zuweisungen;
  int auffrischungen = 0;
  std::unique_ptr<TTexturendialog> dlg;
};

}  // namespace

TEST_F(Texturendialog, MarkedObjectsGetThePictureAndTheTableGrowsOnlyForNewOnes) {
  dlg->FormShow();
  EXPECT_EQ(dlg->texturListBox.Items, ordner);
  EXPECT_EQ(dlg->SpinEdit2.Text, "");
  EXPECT_TRUE(dlg->CheckBox1.Visible);
  dlg->SpinEdit2Enter();
  EXPECT_EQ(dlg->SpinEdit2.Text, "100");

  // a picture the drawing holds: nothing added
  dlg->texturListBoxClick(1);
  EXPECT_EQ(dlg->Panel1.Caption, " /t/Kies.png");
  EXPECT_EQ(dlg->Image1, bilder[1]);
  dlg->Button1Click();
  ASSERT_EQ(zuweisungen.size(), 1u);
  EXPECT_EQ(zuweisungen[0].nummer, 1);
  EXPECT_EQ(zuweisungen[0].skalierung, 100);
  EXPECT_EQ(namen.size(), 1u);

  // a new one: one name, one picture, the count
  dlg->texturListBoxClick(2);
  dlg->SpinEdit2.Text = "300";
  dlg->CheckBox1.Checked = true;
  dlg->Button1Click();
  ASSERT_EQ(zuweisungen.size(), 2u);
  EXPECT_EQ(zuweisungen[1].nummer, 2);
  EXPECT_EQ(zuweisungen[1].skalierung, 250);
  EXPECT_TRUE(zuweisungen[1].auchohne);
  EXPECT_EQ(namen, (std::vector<std::string>{"/t/Kies.png", "/t/Marmor_hell_poliert.png"}));
  ASSERT_EQ(tabelle.size(), 2u);
  EXPECT_NE(tabelle[1], nullptr);
  EXPECT_EQ(g::Texturanzahl, 2);

  // only the factor: every shape keeps its texture
  dlg->FormShow();
  dlg->SpinEdit2.Text = "50";
  dlg->Button1Click();
  ASSERT_EQ(zuweisungen.size(), 3u);
  EXPECT_LT(zuweisungen[2].nummer, 0);
  EXPECT_EQ(zuweisungen[2].skalierung, 50);

  // nothing marked: OK only closes
  g::Markierungaktiv = 0;
  dlg->texturListBoxClick(0);
  dlg->Button1Click();
  EXPECT_EQ(zuweisungen.size(), 3u);
  EXPECT_EQ(namen.size(), 2u);
  EXPECT_EQ(dlg->ModalResult, 1);
}

TEST_F(Texturendialog, InformationDialogModeSetsTheChoice) {
  Texturnummer = 1;
  g::Texturfaktor = 80;
  dlg->FormShow();
  EXPECT_EQ(dlg->SpinEdit2.Text, "80");
  EXPECT_FALSE(dlg->CheckBox1.Visible);
  EXPECT_EQ(dlg->Image1, tabelle[0]);
  EXPECT_EQ(dlg->Panel1.Caption, " /t/Kies.png");
  dlg->texturListBoxClick(0);
  dlg->SpinEdit2.Text = "120";
  dlg->Button1Click();
  EXPECT_TRUE(zuweisungen.empty());
  EXPECT_EQ(Texturnummer, 2);
  EXPECT_EQ(g::Texturfaktor, 120);
  Texturnummer = 0;
}

TEST_F(Texturendialog, LibrariesAndCaptions) {
  dlg->Bibliothekklick(2);  // empty library: nothing
  EXPECT_EQ(auffrischungen, 0);
  EXPECT_EQ(g::Texturpfad, "/t/");
  dlg->Bibliothekrechtsklick(2);
  EXPECT_EQ(g::Texturbibliothek2, "/t/");
  g::Texturpfad = "/anders/";
  dlg->Bibliothekklick(2);
  EXPECT_EQ(g::Texturpfad, "/t/");
  EXPECT_EQ(auffrischungen, 1);

  EXPECT_EQ(texturbeschriftung("/t/Marmor_hell_poliert.png"), "Marmor..liert");
  EXPECT_EQ(texturbeschriftung("/t/Kies.png"), "Kies");
  EXPECT_EQ(texturbeschriftung("C:\\t\\Grünfläche_groß.jpg"), "Grünfl.._groß");
  int32_t b, h;
  texturvorschaugroesse(200, 100, b, h);
  EXPECT_EQ(b, 70);
  EXPECT_EQ(h, 35);
  texturvorschaugroesse(30, 64, b, h);
  EXPECT_EQ(b, 33);
  EXPECT_EQ(h, 70);
}
