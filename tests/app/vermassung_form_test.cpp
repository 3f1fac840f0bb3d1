// The dimension style dialog's window: the style passes through its controls
// unchanged, and a profile chosen in its box comes into the controls.
#include <gtest/gtest.h>

#include <QComboBox>

#include "../platform/qtanwendung.h"
#include "app/menues_form.h"
#include "app/vermassung_form.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "app/einstellungen_bemassung.h"
#include "einstellungstest.h"
#include "platform/benutzerdaten.h"
#include "snap/vermassung.h"

using namespace kv;
using namespace kv::global;

namespace {

class Vermassungsfenster : public testhilfe::Einstellungstest {
 protected:
  Vermassungsfenster() : Einstellungstest("kv_vermassungsfenster") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    Markierungaktiv = 0;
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

}  // namespace

// "&Bemaßung..." of the options menu opens the dialog.
TEST(VermassungMenue, BemassungImOptionenmenue) {
  const kv::app::Menueeintrag* e = kv::app::menueeintrag("Vermaung2");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->eltern, "Optionen1");
  EXPECT_EQ(e->caption, "&Bemaßung...");
}
