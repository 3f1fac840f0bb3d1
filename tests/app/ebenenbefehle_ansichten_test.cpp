// The main window's side of the saved views and the layer manager: the
// hidden items Shift+F1..F12, the views bar and the keep-view button reach
// the views, and the services the other units call are installed.
#include "app/ebenenbefehle_ansichten.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <QAction>
#include <QApplication>

#include <memory>

#include "app/einstellungen_stifte.h"
#include "app/fenster_leben.h"
#include "app/hauptfenster_form.h"
#include "platform/qtanwendung.h"
#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/knopfbefehle.h"
#include "core/ansichten.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "layers/ebenenmanager.h"
#include "layers/views/ansichten.h"
#include "layers/views/ansichtsmanager.h"
#include "layers/views/ansichtsplaetze.h"
#include "testzeichnung.h"

using namespace kv;
using namespace kv::app;
using namespace kv::global;

namespace {

class Ebenenbefehleansichten : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::test::leerezeichnung();
    Fenster = &f;
    leeren();
    Planteilname[1] = "Grundriss";
    Folienname[1][1] = "Wände";
    aktuellesPlanteil = 1;
    aktuelleFolie = 1;
    ebenenansichteninstallieren();
    // views 2 and 5 with zoom 2 and 5
    for (int n : {2, 5}) {
      Zoomfaktor = n;
      core::Ansichtsnamen[size_t(n)] = "Ansicht " + std::to_string(n);
      layers::ansichtmerken(uint8_t(n));
    }
    Zoomfaktor = 1;
    layers::ansichtenreiter();
  }
  void TearDown() override {
    leeren();
    layers::ansichtsdienste() = {};
    core::ansichtengeaendert = nullptr;
    core::ansichtendienste() = {};
    befehlsdienste() = Befehlsdienste{};
    stiftfelder.SpeedButton95 = false;
    Fenster = nullptr;
    // the other tests of this program see the commands unregistered
    for (const char* name : {"Ebenenmanager1", "Ansichtmerken1", "NeueFolie1", "AktuelleFoliebearbeiten1",
                             "Projektoptionen1", "ansichtencontrol", "SpeedButton95"})
      knopfbefehlregistrieren(name, nullptr);
    for (int n = 1; n <= 12; ++n) knopfbefehlregistrieren("A" + std::to_string(n) + "1", nullptr);
  }
  static void leeren() {
    for (int l = 0; l <= 250; ++l) {
      Planteilname[l].clear();
      for (auto& n : Folienname[l]) n.clear();
    }
    for (auto& a : core::Ansichten) a.clear();
    for (auto& n : core::Ansichtsnamen) n.clear();
  }
  TFenster f;
};

TEST_F(Ebenenbefehleansichten, ShortcutsAndTheViewsBarApplyViews) {
  ASSERT_TRUE(knopfbefehlausfuehren("A51"));
  EXPECT_EQ(Zoomfaktor, 5);
  Zoomfaktor = 1;
  ASSERT_TRUE(knopfbefehlausfuehren("A11"));  // Shift+F1 does nothing
  EXPECT_EQ(Zoomfaktor, 1);
  ASSERT_TRUE(knopfbefehlausfuehren("A21"));
  EXPECT_EQ(Zoomfaktor, 2);

  EXPECT_TRUE(f.el("ansichtencontrol").Visible);
  EXPECT_EQ(f.el("ansichtencontrol").Items.size(), 3u);
  f.el("ansichtencontrol").ItemIndex = 2;  // the second named view: slot 5
  ASSERT_TRUE(knopfbefehlausfuehren("ansichtencontrol"));
  EXPECT_EQ(Zoomfaktor, 5);
  EXPECT_EQ(f.zoom.Ansichtentab, 2);
  f.el("ansichtencontrol").ItemIndex = 0;
  knopfbefehlausfuehren("ansichtencontrol");
  EXPECT_EQ(layers::Projektmanager().Auswahl, 0);
  EXPECT_EQ(Zoomfaktor, 5);

  // clearing the views (new drawing) hides the bar
  core::ansichtenloeschen();
  EXPECT_FALSE(f.el("ansichtencontrol").Visible);
  EXPECT_FALSE(f.el("Ansichtendrucken1").Enabled);
}

TEST_F(Ebenenbefehleansichten, KeepViewButtonAndServicesAreInstalled) {
  f.el("SpeedButton95").Down = true;
  ASSERT_TRUE(knopfbefehlausfuehren("SpeedButton95"));
  EXPECT_TRUE(stiftfelder.SpeedButton95);
  EXPECT_TRUE(layers::Projektmanager().SpeedButton8);
  // with the view kept, applying a view leaves the zoom alone
  Zoomfaktor = 1;
  knopfbefehlausfuehren("A51");
  EXPECT_EQ(Zoomfaktor, 1);

  core::ansichtendienste().ansichtmerken(0);
  EXPECT_EQ(core::Ansichtsnamen[0], "Originalansicht");
  befehlsdienste().ebenenmanagerlesedaten();
  EXPECT_EQ(layers::Ebenenmanager().Zellen.size(), 2u);  // header and "Grundriss"
}

// A tool window of the main window by its caption.
QWidget* fenster(QWidget& haupt, const char* titel) {
  for (QWidget* k : haupt.findChildren<QWidget*>())
    if (k->isWindow() && k->windowTitle() == QString::fromUtf8(titel)) return k;
  return nullptr;
}

TEST_F(Ebenenbefehleansichten, MenuItemsShowAndCloseTheToolWindows) {
  kv::testhilfe::qtAnwendung();
  auto w = std::make_unique<Hauptfenster>(f);
  w->ziele.malen = [] {};
  w->ziele.anzeigen = [] {};
  w->ziele.formularaktiv = [](bool) {};
  w->ziele.anwendungaktiv = [](bool) {};
  w->resize(800, 600);
  w->show();
  QCoreApplication::processEvents();
  w->aktion("Ebenenmanager1")->trigger();
  QWidget* manager = fenster(*w, "Ebenenmanager");
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->isVisible());
  EXPECT_TRUE(f.el("Ebenenmanager1").Checked);
  EXPECT_TRUE(Ebenenmanagerfenster.Visible);
  w->aktion("Ebenenmanager1")->trigger();
  EXPECT_FALSE(manager->isVisible());
  EXPECT_FALSE(f.el("Ebenenmanager1").Checked);
  EXPECT_FALSE(Ebenenmanagerfenster.Visible);

  w->aktion("Ansichtmerken1")->trigger();
  QWidget* ansichten = fenster(*w, "Ansichtenmanager");
  ASSERT_NE(ansichten, nullptr);
  EXPECT_TRUE(ansichten->isVisible());
  EXPECT_EQ(Ansichtenmanagergezeigt, 1);
  EXPECT_EQ(layers::Projektmanager().Auswahl, 1);  // the first free row
  ansichten->close();
  EXPECT_FALSE(f.el("Ansichtmerken1").Checked);
  EXPECT_FALSE(Projektmanagerfenster.Visible);
  // the windows go with the main window
  w.reset();
  Ebenenmanagerfenster = {};
  Projektmanagerfenster = {};
}

}  // namespace
