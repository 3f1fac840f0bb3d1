// The dimension style dialog's window: the style passes through its controls
// unchanged, and a profile chosen in its box comes into the controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include "zahlfeldtippen.h"
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "../platform/qtanwendung.h"
#include "app/menues_form.h"
#include "app/vermassung_form.h"
#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "app/einstellungen_bemassung.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "einstellungstest.h"
#include "platform/benutzerdaten.h"
#include "snap/vermassung.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

class Vermassungsfenster : public testhilfe::Einstellungstest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Auswahlstand auswahlstand_;  // and the selection the tests make
  Vermassungsfenster() : Einstellungstest("kv_vermassungsfenster") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    Markierungaktiv = Einzelobjektaktiv = 0;  // nothing marked: OK stores the style as the standard
    testhilfe::qtAnwendung();
    vorher_ = platform::userData();
    platform::userData() = platform::UserData(ordner_.string(), (ordner_ / "benutzer").string());
    Einheitenfaktor = 1;
  }
  void TearDown() override {
    platform::userData() = vorher_;
    Einstellungstest::TearDown();
  }
  platform::UserData vorher_{"", ""};
};

TEST_F(Vermassungsfenster, StilGehtUnveraendertDurchDieFelder) {
  snap::Bemassungsprofil p;
  p.Begrenzung = 1;
  p.Position = 2;
  p.Nachkomma = 3;
  p.Gefuellt = p.ZeichenM = p.Kursiv = true;
  p.Masstexthoehe = 4.25;
  p.Hilfslinienlaenge = -1;
  p.Begrenzungsstift = 5;
  p.Toleranzoben = "+0,2";
  p.Vortext = "ca.";
  snap::vermassungstiluebernehmen(p);
  const std::string vorher = snap::bemassungsprofiltext(snap::vermassungstilzeigen());

  app::TVermassungForm f;
  f.FormShow();
  f.Button1Click();
  EXPECT_EQ(snap::bemassungsprofiltext(snap::vermassungstilzeigen()), vorher);

  // with nothing marked OK also stores the style as the standard
  app::TVermassOpt gelesen;
  ASSERT_TRUE(app::vermassungsoptionenlesen(gelesen));
  EXPECT_EQ(gelesen.Architektengerecht, 3);
  EXPECT_FLOAT_EQ(gelesen.Texthoehe, 4.25f);
  EXPECT_EQ(gelesen.Begrenzungsstift, 5);
  EXPECT_EQ(gelesen.flags, 64 | 128);  // "M", filled terminators
  EXPECT_EQ(gelesen.tol1, "+0,2");
}

// With objects marked, OK leaves the style of new dimensions alone.
// Every number field of the dimension window reads "1,5" and "1.5" alike.
TEST_F(Vermassungsfenster, ZahlfelderLesenDasDezimalkomma) {
  app::TVermassungForm f;
  f.FormShow();
  f.show();
  QCoreApplication::processEvents();
  int anzahl = 0;
  EXPECT_EQ(kv::test::zahlfelderpruefen(&f, &anzahl), "");
  EXPECT_GE(anzahl, 8);
  f.close();
}

TEST_F(Vermassungsfenster, MarkierteObjekteLassenDenStil) {
  snap::vermassungstiluebernehmen(snap::Bemassungsprofil{});
  app::TVermassungForm f;
  f.FormShow();
  Begrenzungsart = 3;  // differs from the shown value
  Markierungaktiv = 1;
  f.Button1Click();
  EXPECT_EQ(Begrenzungsart, 3);
  Markierungaktiv = 0;
}

TEST(Vermassungsoptionen, SchalterAlsBits) {
  snap::Bemassungsprofil p;
  p.Einheitanzeigen = p.ZeichenD = p.Gradzeichen = true;
  p.Toleranznichthoch = p.Tilde = true;
  p.Nachkomma = 4;
  p.Toleranzoben = "+1";
  p.Linienstilindex = 81;
  app::TVermassOpt alt;
  alt.mtp = 7;
  const app::TVermassOpt o = app::vermassungsoptionen(p, alt);
  EXPECT_EQ(o.flags, 1 | 8 | 32);
  EXPECT_EQ(o.tol, 2 | 4);
  EXPECT_EQ(o.tol1, "");  // architects' notation has no tolerances
  EXPECT_EQ(o.Masslinienstil, 42);
  EXPECT_EQ(o.mtp, 7);
}

TEST_F(Vermassungsfenster, ProfilSpeichernUndWaehlen) {
  snap::vermassungstiluebernehmen(snap::Bemassungsprofil{});
  app::TVermassungForm f;
  Begrenzungsart = 2;  // the style of the saved profile
  f.FormShow();
  auto* profile = f.findChild<QComboBox*>("ComboBox2");
  ASSERT_NE(profile, nullptr);
  profile->setEditText("Plan");
  f.SpeichernClick();
  EXPECT_EQ(snap::bemassungsprofilelisten(), std::vector<std::string>{"Plan"});

  Begrenzungsart = 0;
  f.FormShow();
  profile->setCurrentIndex(0);
  f.ComboBox2Change();
  f.Button1Click();
  EXPECT_EQ(Begrenzungsart, 2);
}


// Dimensions for the marked-objects cases, in a drawing of undo step 1.
// An empty drawing in undo step 1 in the standard view whose typed lengths are
// millimetres of layers without a scale of their own.
void leerinmillimetern() {
  kv::test::leerezeichnungimschritt1();
  Einheitenfaktor = 1;
  Planteilmassstab.fill(0);
}

// A marked distance dimension from world (0, 20) to (100, 20), handed over in pixels of the view.
int32_t markiertebemassung(float texthoehe) {
  Eingabetext.clear();
  core::bemassunganlegen(core::bemStrecke, 0, core::pixelx(0), core::pixely(20), core::pixelx(100), core::pixely(20),
                         core::pixelx(0), core::pixely(0), core::pixelx(100), core::pixely(0), 0, 0);
  const int32_t i = core::Objektanzahl;
  core::setzeerstellstempel(i, 1);
  core::setzemarkierung(i, 1);
  core::bemassungssatz(i).texthoehe = texthoehe;
  return i;
}

float lebendetexthoehe(int32_t n) {  // the text height of the n-th live dimension
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artBemassung && --n == 0)
      return core::bemassungssatz(i).texthoehe;
  return -1;
}

// With dimensions marked, a field they do not share is silver and not given
// to them until typed into; "A&bbrechen" takes "&Übertragen" back.
TEST_F(Vermassungsfenster, MarkierteBemassungenSilberUndAbbrechen) {
  leerinmillimetern();
  Undotiefe = 50;
  snap::vermassungstiluebernehmen(snap::Bemassungsprofil{});
  markiertebemassung(3);
  markiertebemassung(5);
  Markierungaktiv = 1;
  const float stil = Masstexthoehe;

  app::TVermassungForm f;
  f.FormShow();
  EXPECT_FALSE(f.uebernahme().Masstexthoehe);  // 3 and 5: no common value
  EXPECT_TRUE(f.uebernahme().Masslinienueberstand);
  f.Button5Click();
  EXPECT_FLOAT_EQ(lebendetexthoehe(1), 3);
  EXPECT_FLOAT_EQ(lebendetexthoehe(2), 5);

  auto* hoehe = f.findChild<QDoubleSpinBox*>("mastexthoehe");
  ASSERT_NE(hoehe, nullptr);
  hoehe->setValue(7);  // typed: taken now
  EXPECT_TRUE(f.uebernahme().Masstexthoehe);
  f.Button5Click();
  EXPECT_FLOAT_EQ(lebendetexthoehe(1), 7);
  EXPECT_FLOAT_EQ(lebendetexthoehe(2), 7);
  EXPECT_FLOAT_EQ(Masstexthoehe, stil);  // the style of new dimensions stays

  f.Button2Click();  // one step back: both as before
  EXPECT_FLOAT_EQ(lebendetexthoehe(1), 3);
  EXPECT_FLOAT_EQ(lebendetexthoehe(2), 5);
  Markierungaktiv = 0;
  kv::test::leerezeichnung();
}

// The information mode shows one dimension's own values under its type's
// name and writes them back into it alone.
TEST_F(Vermassungsfenster, InformationsmodusSchreibtNurDieseBemassung) {
  leerinmillimetern();
  Undotiefe = 50;
  const int32_t a = markiertebemassung(4.5f);
  const int32_t b = markiertebemassung(2);
  core::setzemarkierung(b, 0);

  app::TVermassungForm f;
  f.informationsmodus(a);
  f.FormShow();
  EXPECT_EQ(f.windowTitle().toStdString(), "Streckenbemaßung");
  auto* hoehe = f.findChild<QDoubleSpinBox*>("mastexthoehe");
  ASSERT_NE(hoehe, nullptr);
  EXPECT_DOUBLE_EQ(hoehe->value(), 4.5);
  hoehe->setValue(6);
  Massstab = 1;
  f.findChild<QLineEdit*>("Edit6")->setText("40");
  auto* ausblenden = f.findChild<QCheckBox*>("CheckBox25");
  ASSERT_NE(ausblenden, nullptr);
  EXPECT_FALSE(ausblenden->isHidden());  // a distance dimension
  ausblenden->setChecked(true);
  f.Button1Click();
  EXPECT_EQ(core::bemassungssatz(a).masstext, "40");
  EXPECT_EQ(core::bemassungssatz(a).ohnemasslinie, 1);
  EXPECT_FLOAT_EQ(lebendetexthoehe(1), 6);
  EXPECT_FLOAT_EQ(lebendetexthoehe(2), 2);
  // the marks as they were: the shown dimension marked, the other one not,
  // the undo copy between them not
  int32_t markiert = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) markiert += core::holemarkierung(i);
  EXPECT_EQ(markiert, 1);
  EXPECT_EQ(core::holemarkierung(a), 1);
  kv::test::leerezeichnung();
}

// The information mode's own controls: the dimension's colour, sub-layer and
// manual text position come into them and go back from them; "+BG" belongs to
// levels, and an angle dimension cannot be placed by hand.
TEST_F(Vermassungsfenster, InformationsmodusFarbeUnterebeneTextposition) {
  leerinmillimetern();
  Undotiefe = 50;
  Massstab = 1;
  Bezugspunktx = Bezugspunkty = 0;
  aktuellesPlanteil = 1;
  Folienname[1][1] = "Grund";
  Folienname[1][2] = "Maße";
  const int32_t a = markiertebemassung(3);
  core::bemassungssatz(a).farbe = 0x0000FF;  // red
  core::bemassungssatz(a).textx = 10;
  core::bemassungssatz(a).texty = 20;

  app::TVermassungForm f;
  f.informationsmodus(a);
  f.FormShow();
  auto* shape1 = f.findChild<QPushButton*>("Shape1");
  auto* ebenen = f.findChild<QComboBox*>("EbenenBox");
  auto* hor = f.findChild<QLineEdit*>("HorVerschiebung_edit");
  auto* vert = f.findChild<QLineEdit*>("VertVerschiebung_edit");
  auto* bezug = f.findChild<QCheckBox*>("BezugCheckBox");
  ASSERT_TRUE(shape1 && ebenen && hor && vert && bezug);
  EXPECT_EQ(shape1->property("farbe").toInt(), 0x0000FF);
  EXPECT_EQ(ebenen->count(), 2);
  EXPECT_EQ(ebenen->currentText().toStdString(), "Grund");
  EXPECT_EQ(hor->text().toStdString(), "10");
  EXPECT_EQ(vert->text().toStdString(), "-20");  // y upwards
  EXPECT_TRUE(bezug->isHidden());  // a distance dimension

  shape1->setProperty("farbe", 0x00FF00);
  ebenen->setCurrentIndex(1);
  hor->setText("15");
  f.Button1Click();
  const core::tmessdaten& m = core::bemassungssatz(a);
  EXPECT_EQ(m.farbe, 0x00FF00);
  EXPECT_EQ(core::holeunterebene(a), 2);
  EXPECT_DOUBLE_EQ(m.textx, 15);
  EXPECT_DOUBLE_EQ(m.texty, 20);

  // a level shows "+BG"; an angle dimension keeps its text position
  for (uint8_t art : {core::bemKote, core::bemWinkel}) {
    core::bemassungssatz(a).art = art;
    f.informationsmodus(a);
    f.FormShow();
    EXPECT_EQ(bezug->isHidden(), art != core::bemKote) << int(art);
    bool manuellfrei = false;
    for (auto* r : f.findChildren<QRadioButton*>())
      if (r->text() == "manuell positioniert") manuellfrei = r->isEnabled();
    EXPECT_EQ(manuellfrei, art == core::bemKote) << int(art);
  }
  Folienname[1][1].clear();
  Folienname[1][2].clear();
  kv::test::leerezeichnung();
}

// "Löschen" closes the dialog and deletes the marked objects through the
// main window's delete command, as one undo step.
TEST_F(Vermassungsfenster, LoeschenSchliesstUndLoeschtDieMarkierten) {
  leerinmillimetern();
  Undotiefe = 50;
  core::fensterdienste() = {};
  app::TFenster fenster;
  app::Fenster = &fenster;
  Dateizugriff = 0;
  const int32_t a = markiertebemassung(3);
  const int32_t b = markiertebemassung(3);
  core::setzemarkierung(b, 0);
  Markierungaktiv = 1;
  const int8_t schritt = core::Undoschritt;

  app::TVermassungForm f;
  f.informationsmodus(a);
  f.FormShow();
  f.show();
  f.SpeedButton2Click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), QDialog::Rejected);
  EXPECT_FALSE(core::imzeichnungsstand(a));
  EXPECT_TRUE(core::imzeichnungsstand(b));
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  app::Fenster = nullptr;
  Markierungaktiv = 0;
  kv::test::leerezeichnung();
}

// "Laden...": a short profile comes into the fields, the check boxes of the
// texts before and after the number are greyed, so that they keep what the
// marked dimensions have.
TEST_F(Vermassungsfenster, LadenVergrautDieZusatztexte) {
  snap::Bemassungsprofil p;
  p.Masstexthoehe = 5.5;
  const std::string pfad = (ordner_ / "kurz.kxb").string();
  ASSERT_TRUE(snap::bemassungsprofilspeichern(pfad, p));
  app::TVermassungForm f;
  f.FormShow();
  f.laden(pfad);
  EXPECT_DOUBLE_EQ(f.findChild<QDoubleSpinBox*>("mastexthoehe")->value(), 5.5);
  EXPECT_FALSE(f.uebernahme().Vortextaktiv);
  EXPECT_FALSE(f.uebernahme().Nachtextaktiv);
  EXPECT_TRUE(f.uebernahme().Masstexthoehe);
  f.speichern((ordner_ / "wieder.kxb").string());
  snap::Bemassungsprofil q;
  ASSERT_TRUE(snap::bemassungsprofilladen((ordner_ / "wieder.kxb").string(), q).ok);
  EXPECT_DOUBLE_EQ(q.Masstexthoehe, 5.5);
}

}  // namespace

// "&Bemaßung..." of the options menu opens the dialog.
TEST(VermassungMenue, BemassungImOptionenmenue) {
  const kv::app::Menueeintrag* e = kv::app::menueeintrag("Vermaung2");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->eltern, "Optionen1");
  EXPECT_EQ(e->caption, "&Bemaßung...");
}
