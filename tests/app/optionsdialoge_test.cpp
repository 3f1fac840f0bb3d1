// The option dialogs "Bildschirmdarstellung", "Auswahl" and "Fangen": filling,
// OK, cancel, the enabling rules and the main window's buttons.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "app/einstellungen_zeichnung.h"
#include "app/einstellungenladen.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/optionsdialoge.h"
#include "app/optionsdialoge_form.h"
#include "app/fspinedit_widget.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/filedialog.h"
#include "platform/graphics.h"
#include "tests/app/einstellungstest.h"
#include "tests/platform/qtanwendung.h"

using namespace kv;
using namespace kv::global;

namespace {

// The colour dialog of the tests: answers with `farbe`, or cancels.
struct Farbdialog : platform::DialogHandler {
  bool bestaetigen = true;
  uint32_t farbe = 0;
  std::vector<uint32_t> vorgaben;
  bool fileDialog(platform::FileDialog&) override { return false; }
  bool colorDialog(uint32_t& c, const std::string&) override {
    vorgaben.push_back(c);
    if (bestaetigen) c = farbe;
    return bestaetigen;
  }
  bool folderDialog(std::string&, const std::string&) override { return false; }
};

// Every switch the three dialogs edit.
struct Schalter {
  uint8_t fadenkreuz, klickpunkt, zeichnen, markier, optimiert, mittelpunkt, rand, blinkmodus;
  int32_t blinkfarbe;
  uint8_t aaf, asf, ase, ebeneaktivieren, ausnahme, hilfsgeraden;
  uint8_t fangenaktiv;
  int8_t fangradius;
  uint8_t faf, fsf, fse;
  bool operator==(const Schalter&) const = default;

  static Schalter lesen() {
    return {Fadenkreuzfarbmodus,    Klickpunktfarbmodus,     Zeichenfarbmodus,       Markierfarbmodus,
            Optimierterbildaufbau,  Mittelpunktmarkierung,   Randanzeige,            Blinkmodus,
            Blinkfarbe,             Auswahlaktivefolie,      Auswahlsichtbarefolien, Auswahlsichtbareebenen,
            Ebeneaktivierenbeiklick, Auswahlbereichausnahme, Rahmenohnehilfsgeraden, Fangenaktiv,
            Fangradius,             Fangaktivefolie,         Fangsichtbarefolien,    Fangsichtbareebenen};
  }
  void setzen() const {
    Fadenkreuzfarbmodus = fadenkreuz;
    Klickpunktfarbmodus = klickpunkt;
    Zeichenfarbmodus = zeichnen;
    Markierfarbmodus = markier;
    Optimierterbildaufbau = optimiert;
    Mittelpunktmarkierung = mittelpunkt;
    Randanzeige = rand;
    Blinkmodus = blinkmodus;
    Blinkfarbe = blinkfarbe;
    Auswahlaktivefolie = aaf;
    Auswahlsichtbarefolien = asf;
    Auswahlsichtbareebenen = ase;
    Ebeneaktivierenbeiklick = ebeneaktivieren;
    Auswahlbereichausnahme = ausnahme;
    Rahmenohnehilfsgeraden = hilfsgeraden;
    Fangenaktiv = fangenaktiv;
    Fangradius = fangradius;
    Fangaktivefolie = faf;
    Fangsichtbarefolien = fsf;
    Fangsichtbareebenen = fse;
  }
};

const Schalter Ausgang = {1, 2, 0, 3, 1, 2, 1, 0, 0x123456, 1, 0, 0, 1, 0, 1, 1, 5, 1, 0, 1};

class Optionsdialoge : public testhilfe::Einstellungstest {
 protected:
  Optionsdialoge() : Einstellungstest("kv_optionsdialoge") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    gesichert_ = Schalter::lesen();
    Ausgang.setzen();
    Bewegungssperre = 0;
    core::fensterdienste() = {};
    core::fensterdienste().hilfezeigen = [this](int32_t t) { hilfe_.push_back(t); };
    vorheriger_ = platform::setDialogHandler(&farbdialog_);
  }
  void TearDown() override {
    platform::setDialogHandler(vorheriger_);
    core::fensterdienste() = {};
    app::Fenster = nullptr;
    gesichert_.setzen();
    Bewegungssperre = 0;
    Einstellungstest::TearDown();
  }
  Schalter gesichert_{};
  Farbdialog farbdialog_;
  platform::DialogHandler* vorheriger_ = nullptr;
  std::vector<int32_t> hilfe_;
};

// ---- "Bildschirmdarstellung" ------------------------------------------------

TEST_F(Optionsdialoge, DisplayDialogShowsTheSwitches) {
  Randanzeige = 7;  // any value but 0 shows borders
  app::TDarstellung d;
  d.FormShow();
  EXPECT_EQ(d.Fadenkreuzgruppe.ItemIndex, 1);
  EXPECT_EQ(d.Referenzpunktgruppe.ItemIndex, 2);
  EXPECT_EQ(d.Objektgruppe.ItemIndex, 0);
  EXPECT_EQ(d.Markierungsgruppe.ItemIndex, 3);
  EXPECT_EQ(d.Markierungsgruppe.itemText(), "Nicht einfärben");
  EXPECT_TRUE(d.Optimiertbox.Checked);
  EXPECT_EQ(d.Mittelpunktgruppe.itemText(), "Plus");
  EXPECT_EQ(d.Randgruppe.ItemIndex, 1);
  // Blinkmodus 0: coloured, the swatch can be clicked
  EXPECT_FALSE(d.Blinkendknopf.Checked);
  EXPECT_TRUE(d.Farbigknopf.Checked);
  EXPECT_TRUE(d.Farbfeld.Enabled);
  EXPECT_EQ(d.Farbfeld.Color, 0x123456u);

  Blinkmodus = 1;
  d.FormShow();
  EXPECT_TRUE(d.Blinkendknopf.Checked);
  EXPECT_FALSE(d.Farbigknopf.Checked);
  EXPECT_FALSE(d.Farbfeld.Enabled);
}

TEST_F(Optionsdialoge, DisplayDialogSwatchTakesTheChosenColourOnlyWhenColoured) {
  app::TDarstellung d;
  d.FormShow();
  d.BlinkendClick();
  d.FarbfeldClick();
  EXPECT_TRUE(farbdialog_.vorgaben.empty());

  d.FarbigClick();
  EXPECT_TRUE(d.Farbfeld.Enabled);
  farbdialog_.farbe = 0x00FF00;
  d.FarbfeldClick();
  EXPECT_EQ(farbdialog_.vorgaben, std::vector<uint32_t>{0x123456});
  EXPECT_EQ(d.Farbfeld.Color, 0x00FF00u);

  farbdialog_.bestaetigen = false;
  farbdialog_.farbe = 0x0000FF;
  d.FarbfeldClick();
  EXPECT_EQ(d.Farbfeld.Color, 0x00FF00u);
}

TEST_F(Optionsdialoge, DisplayDialogOkStoresAndWritesTheSettings) {
  app::TDarstellung d;
  d.FormShow();
  d.Fadenkreuzgruppe.setItemIndex(3);
  d.Referenzpunktgruppe.setItemIndex(0);
  d.Objektgruppe.setItemIndex(1);
  d.Markierungsgruppe.setItemIndex(2);
  d.Optimiertbox.Checked = false;
  d.Mittelpunktgruppe.setItemIndex(0);
  d.Randgruppe.setItemIndex(0);
  d.BlinkendClick();
  d.Farbfeld.Color = 0xABCDEF;
  d.OKClick();
  EXPECT_EQ(d.ModalResult, app::Dialogergebnis::ok);
  EXPECT_EQ(Fadenkreuzfarbmodus, 3);
  EXPECT_EQ(Klickpunktfarbmodus, 0);
  EXPECT_EQ(Zeichenfarbmodus, 1);
  EXPECT_EQ(Markierfarbmodus, 2);
  EXPECT_EQ(Optimierterbildaufbau, 0);
  EXPECT_EQ(Mittelpunktmarkierung, 0);
  EXPECT_EQ(Randanzeige, 0);
  EXPECT_EQ(Blinkmodus, 1);
  EXPECT_EQ(Blinkfarbe, 0xABCDEF);

  // the colour modes and "optimiert" are in the settings file at once
  Fadenkreuzfarbmodus = Klickpunktfarbmodus = Zeichenfarbmodus = Markierfarbmodus = Optimierterbildaufbau = 9;
  ASSERT_TRUE(app::darstellunglesen());
  EXPECT_EQ(Fadenkreuzfarbmodus, 3);
  EXPECT_EQ(Klickpunktfarbmodus, 0);
  EXPECT_EQ(Zeichenfarbmodus, 1);
  EXPECT_EQ(Markierfarbmodus, 2);
  EXPECT_EQ(Optimierterbildaufbau, 0);
}

TEST_F(Optionsdialoge, DisplayDialogKeepsASwitchItsGroupCouldNotShow) {
  Mittelpunktmarkierung = 9;  // no such item: nothing is chosen
  app::TDarstellung d;
  d.FormShow();
  EXPECT_EQ(d.Mittelpunktgruppe.ItemIndex, -1);
  d.OKClick();
  EXPECT_EQ(Mittelpunktmarkierung, 9);
}

TEST_F(Optionsdialoge, DisplayDialogRepaintsTheMainWindowOnOk) {
  app::TFenster f;
  f.zeichenflaechengroesse(40, 30);
  app::Fenster = &f;
  f.el("Panel24").Caption = "vorher";
  app::TDarstellung d;
  d.FormShow();
  d.OKClick();
  EXPECT_NE(f.el("Panel24").Caption, "vorher");  // the repaint shows the sheet
}

// ---- "Auswahl" --------------------------------------------------------------

TEST_F(Optionsdialoge, SelectionDialogLayerActivationOnlyWithoutTheWiderScopes) {
  struct Fall {
    uint8_t folien, ebenen;
    bool aktivierbar;
  };
  const Fall faelle[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, false}};
  for (const Fall& c : faelle) {
    Auswahlsichtbarefolien = c.folien;
    Auswahlsichtbareebenen = c.ebenen;
    app::TAuswahldialog d;
    d.FormShow();
    EXPECT_EQ(d.Ebeneaktivierenbox.Enabled, c.aktivierbar) << int(c.folien) << int(c.ebenen);
    EXPECT_EQ(d.Sichtbarefolienbox.Checked, c.folien == 1);
    EXPECT_EQ(d.Sichtbareebenenbox.Checked, c.ebenen == 1);
  }
  // clearing both boxes makes it changeable again
  Auswahlsichtbarefolien = 1;
  Auswahlsichtbareebenen = 1;
  app::TAuswahldialog d;
  d.FormShow();
  d.Sichtbareebenenbox.Checked = false;
  d.SichtbareebenenClick();
  EXPECT_FALSE(d.Ebeneaktivierenbox.Enabled);
  d.Sichtbarefolienbox.Checked = false;
  d.SichtbarefolienClick();
  EXPECT_TRUE(d.Ebeneaktivierenbox.Enabled);
  d.Sichtbareebenenbox.Checked = true;
  d.SichtbareebenenClick();
  EXPECT_FALSE(d.Ebeneaktivierenbox.Enabled);
}

TEST_F(Optionsdialoge, SelectionDialogOkStoresTheSwitchesAndSetsTheScopeButtons) {
  app::TFenster f;
  app::Fenster = &f;
  f.el("SpeedButton82").Down = false;
  f.el("SpeedButton84").Down = false;
  app::TAuswahldialog d;
  d.FormShow();
  EXPECT_TRUE(d.Aktivefoliebox.Checked);
  EXPECT_TRUE(d.Ebeneaktivierenbox.Checked);
  EXPECT_FALSE(d.Ausnahmebox.Checked);
  EXPECT_TRUE(d.Hilfsgeradenbox.Checked);
  d.Aktivefoliebox.Checked = true;
  d.Sichtbarefolienbox.Checked = false;
  d.Sichtbareebenenbox.Checked = true;
  d.Ebeneaktivierenbox.Checked = false;
  d.Ausnahmebox.Checked = true;
  d.Hilfsgeradenbox.Checked = false;
  d.OKClick();
  EXPECT_EQ(d.ModalResult, app::Dialogergebnis::ok);
  EXPECT_EQ(Auswahlaktivefolie, 1);
  EXPECT_EQ(Auswahlsichtbarefolien, 0);
  EXPECT_EQ(Auswahlsichtbareebenen, 1);
  EXPECT_EQ(Ebeneaktivierenbeiklick, 0);
  EXPECT_EQ(Auswahlbereichausnahme, 1);
  EXPECT_EQ(Rahmenohnehilfsgeraden, 0);
  EXPECT_TRUE(f.el("SpeedButton82").Down);
  EXPECT_FALSE(f.el("SpeedButton83").Down);
  EXPECT_TRUE(f.el("SpeedButton84").Down);
}

// ---- "Fangen" -----------------------------------------------------------------

TEST_F(Optionsdialoge, SnapDialogShowsOnOrOffWithItsControls) {
  app::TFangendialog d;
  d.FormShow();
  EXPECT_TRUE(d.Einknopf.Checked);
  EXPECT_FALSE(d.Ausknopf.Checked);
  EXPECT_EQ(d.Radiusfeld.Text, "5");
  EXPECT_TRUE(d.Radiusfeld.Enabled);
  EXPECT_EQ(d.Radiusfeld.Color, platform::clWindow);
  EXPECT_TRUE(d.Aktivefoliebox.Checked && d.Aktivefoliebox.Enabled);
  EXPECT_FALSE(d.Sichtbarefolienbox.Checked);
  EXPECT_TRUE(d.Sichtbareebenenbox.Checked);

  Fangenaktiv = 0;
  d.FormShow();
  EXPECT_TRUE(d.Ausknopf.Checked);
  EXPECT_FALSE(d.Radiusfeld.Enabled);
  EXPECT_EQ(d.Radiusfeld.Color, platform::clBtnFace);
  EXPECT_FALSE(d.Aktivefoliebox.Enabled || d.Sichtbarefolienbox.Enabled || d.Sichtbareebenenbox.Enabled);

  d.EinClick();
  EXPECT_TRUE(d.Einknopf.Checked && !d.Ausknopf.Checked);
  EXPECT_TRUE(d.Radiusfeld.Enabled && d.Aktivefoliebox.Enabled && d.Sichtbarefolienbox.Enabled &&
              d.Sichtbareebenenbox.Enabled);
  EXPECT_EQ(d.Radiusfeld.Color, platform::clWindow);
  d.AusClick();
  EXPECT_TRUE(d.Ausknopf.Checked && !d.Einknopf.Checked);
  EXPECT_FALSE(d.Radiusfeld.Enabled || d.Sichtbareebenenbox.Enabled);
  EXPECT_EQ(d.Radiusfeld.Color, platform::clBtnFace);
}

TEST_F(Optionsdialoge, SnapRadiusIsLimitedWhenTheFieldIsLeft) {
  const std::pair<const char*, const char*> faelle[] = {{"0", "1"}, {"25", "20"}, {"7", "7"}, {"2*3", "6"},
                                                        {"-4", "1"}};
  app::TFangendialog d;
  d.FormShow();
  for (const auto& [text, erwartet] : faelle) {
    d.Radiusfeld.Text = text;
    d.RadiusExit();
    EXPECT_EQ(d.Radiusfeld.Text, erwartet) << text;
  }
}

TEST_F(Optionsdialoge, SnapDialogOkStoresTheSwitches) {
  app::TFangendialog d;
  d.FormShow();
  d.Radiusfeld.Text = "12";
  d.Aktivefoliebox.Checked = false;
  d.Sichtbarefolienbox.Checked = true;
  d.Sichtbareebenenbox.Checked = false;
  d.AusClick();
  d.OKClick();
  EXPECT_EQ(d.ModalResult, app::Dialogergebnis::ok);
  EXPECT_EQ(Fangenaktiv, 0);
  EXPECT_EQ(Fangradius, 12);
  EXPECT_EQ(Fangaktivefolie, 0);
  EXPECT_EQ(Fangsichtbarefolien, 1);
  EXPECT_EQ(Fangsichtbareebenen, 0);
  EXPECT_EQ(Bewegungssperre, 1);
}

TEST_F(Optionsdialoge, SnapDialogOkLimitsARadiusTypedWithoutLeavingTheField) {
  app::TFangendialog d;
  d.FormShow();
  d.Radiusfeld.Text = "25";
  d.OKClick();
  EXPECT_EQ(Fangradius, 20);
}

TEST_F(Optionsdialoge, SnapButtonsNeedSnappingAndAScope) {
  struct Fall {
    uint8_t an, faf, fsf, fse;
    bool enabled;
  };
  const Fall faelle[] = {{1, 1, 0, 0, true},  {1, 0, 1, 0, true},  {1, 0, 0, 1, true},
                         {1, 0, 0, 0, false}, {0, 1, 1, 1, false}, {0, 0, 0, 0, false}};
  app::TFenster f;
  app::Fenster = &f;
  for (const Fall& c : faelle) {
    Fangenaktiv = c.an;
    Fangaktivefolie = c.faf;
    Fangsichtbarefolien = c.fsf;
    Fangsichtbareebenen = c.fse;
    for (const char* k : app::Fangknoepfe) f.el(k).Enabled = !c.enabled;
    app::TFangendialog d;
    d.FormShow();
    d.OKClick();
    for (const char* k : app::Fangknoepfe)
      EXPECT_EQ(f.el(k).Enabled, c.enabled) << k << " " << int(c.an) << int(c.faf) << int(c.fsf) << int(c.fse);
  }
}

// ---- all three --------------------------------------------------------------

TEST_F(Optionsdialoge, CancelLeavesEverySwitchAlone) {
  app::TFenster f;
  app::Fenster = &f;
  f.el("SpeedButton82").Down = true;
  f.el("ToolButton24").Enabled = false;

  app::TDarstellung d;
  d.FormShow();
  d.Fadenkreuzgruppe.setItemIndex(0);
  d.Optimiertbox.Checked = false;
  d.BlinkendClick();
  d.Farbfeld.Color = 0;
  d.AbbrechenClick();
  EXPECT_EQ(d.ModalResult, app::Dialogergebnis::abbrechen);

  app::TAuswahldialog a;
  a.FormShow();
  a.Aktivefoliebox.Checked = false;
  a.Hilfsgeradenbox.Checked = false;
  a.AbbrechenClick();
  EXPECT_EQ(a.ModalResult, app::Dialogergebnis::abbrechen);

  app::TFangendialog g;
  g.FormShow();
  g.AusClick();
  g.Radiusfeld.Text = "17";
  g.Aktivefoliebox.Checked = false;
  g.AbbrechenClick();
  EXPECT_EQ(g.ModalResult, app::Dialogergebnis::abbrechen);
  EXPECT_EQ(Bewegungssperre, 1);  // closing either way

  EXPECT_TRUE(Schalter::lesen() == Ausgang);
  EXPECT_TRUE(f.el("SpeedButton82").Down);
  EXPECT_FALSE(f.el("ToolButton24").Enabled);
  EXPECT_FALSE(std::filesystem::exists(datei_));  // nothing written
}

TEST_F(Optionsdialoge, HelpTopics) {
  app::TDarstellung d;
  app::TAuswahldialog a;
  app::TFangendialog g;
  d.HilfeClick();
  a.HilfeClick();
  g.HilfeClick();
  EXPECT_EQ(hilfe_, (std::vector<int32_t>{505, 539, 507}));
}

// ---- the windows --------------------------------------------------------------

template <class W>
std::vector<std::string> texte(const QWidget& form) {
  std::vector<std::string> t;
  for (const W* w : form.findChildren<W*>()) {
    if constexpr (std::is_same_v<W, QGroupBox>)
      t.push_back(w->title().toStdString());
    else
      t.push_back(w->text().toStdString());
  }
  return t;
}

TEST_F(Optionsdialoge, WindowsCarryTheTextsAndHandTheClicksOn) {
  testhilfe::qtAnwendung();
  using V = std::vector<std::string>;
  app::TAuswahldialogForm auswahl;
  EXPECT_EQ(auswahl.windowTitle().toStdString(), "Auswahl");
  EXPECT_EQ(texte<QCheckBox>(auswahl),
            (V{"der aktiven Unterebene ", "sichtbaren Unterebenen der aktiven Ebene", "allen sichtbaren Ebenen",
               "Ebene / Unterebene aktivieren beim Anklicken eines Objektes",
               "bei \"Auswahl aller sichtbaren\" oder \"nach Eigenschaft\" nicht anwenden",
               "Bei \"Rahmen von Rechts nach Links\" Hilfsgeraden nicht markieren"}));
  EXPECT_EQ(texte<QPushButton>(auswahl), (V{"&OK", "A&bbrechen", "&Hilfe"}));

  app::TDarstellungForm darstellung;
  EXPECT_EQ(darstellung.windowTitle().toStdString(), "Bildschirmdarstellung");
  EXPECT_EQ(texte<QGroupBox>(darstellung)[0], "Farbe des Fadenkreuzes");
  EXPECT_EQ(texte<QCheckBox>(darstellung), V{"Optimierter Bildaufbau"});

  app::TFangendialogForm fangen;
  EXPECT_EQ(fangen.windowTitle().toStdString(), "Fangen");
  auto* radius = fangen.findChild<app::TFSpinEdit*>();
  ASSERT_NE(radius, nullptr);
  QRadioButton* aus = nullptr;
  for (QRadioButton* r : fangen.findChildren<QRadioButton*>())
    if (r->text() == "ausgeschaltet") aus = r;
  ASSERT_NE(aus, nullptr);
  aus->click();
  EXPECT_FALSE(radius->isEnabled());
  radius->SetText("9");
  for (QPushButton* k : fangen.findChildren<QPushButton*>())
    if (k->text() == "&OK") k->click();
  EXPECT_EQ(Fangenaktiv, 0);
  EXPECT_EQ(Fangradius, 9);
  EXPECT_EQ(Bewegungssperre, 1);
}

// The snap radius typed as a user types it, with either separator of the
// user's system: "12,4" and "12.4" give the same radius and show the
// decimal comma, "1.000" is 1, not a thousand held to the limit.
TEST_F(Optionsdialoge, SnapRadiusReadsCommaAndPointAlike) {
  testhilfe::qtAnwendung();
  const char vorher = core::dezimaltrennzeichen();
  const struct {
    const char* getippt;
    int erwartet;
    const char* gezeigt;  // every character taken, the point shown as the comma
  } faelle[] = {{"12,4", 12, "12,4"}, {"12.4", 12, "12,4"}, {"1.000", 1, "1,000"}, {"1,000", 1, "1,000"}, {"7", 7, "7"}};
  for (const char trenner : {',', '.'}) {
    core::setzedezimaltrennzeichen(trenner);
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(f.getippt) + " mit " + trenner);
      app::TFangendialogForm fangen;
      fangen.show();
      fangen.activateWindow();
      QApplication::setActiveWindow(&fangen);
      for (QRadioButton* r : fangen.findChildren<QRadioButton*>())
        if (r->text() == "eingeschaltet") r->click();
      auto* radius = fangen.findChild<app::TFSpinEdit*>();
      ASSERT_NE(radius, nullptr);
      ASSERT_TRUE(radius->isEnabled());
      QTest::mouseClick(radius, Qt::LeftButton, Qt::NoModifier, radius->rect().center());
      QTest::keyClick(radius, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(radius, f.getippt);
      EXPECT_EQ(radius->text().toStdString(), f.gezeigt);
      for (QPushButton* k : fangen.findChildren<QPushButton*>())
        if (k->text() == "&OK") k->click();
      EXPECT_EQ(Fangradius, f.erwartet);
    }
  }
  core::setzedezimaltrennzeichen(vorher);
}

}  // namespace
