// The dimension style dialog's window: the style passes through its controls
// unchanged, and a profile chosen in its box comes into the controls.
#include <gtest/gtest.h>

#include <QComboBox>

#include "../platform/qtanwendung.h"
#include "app/vermassung_form.h"
#include "core/bemassung.h"
#include "core/global.h"
#include "ordnertest.h"
#include "platform/benutzerdaten.h"
#include "snap/vermassung.h"

using namespace kv;
using namespace kv::global;

namespace {

class Vermassungsfenster : public testhilfe::Ordnertest {
 protected:
  Vermassungsfenster() : Ordnertest("kv_vermassungsfenster") {}
  void SetUp() override {
    Ordnertest::SetUp();
    testhilfe::qtAnwendung();
    vorher_ = platform::userData();
    platform::userData() = platform::UserData(ordner_.string(), (ordner_ / "benutzer").string());
    Einheitenfaktor = 1;
  }
  void TearDown() override {
    platform::userData() = vorher_;
    Ordnertest::TearDown();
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
