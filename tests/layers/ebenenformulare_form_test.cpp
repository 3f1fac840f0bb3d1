// The windows of the layer dialogs and of the drawing information hand the
// user's clicks to their logic.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>

#include "core/global.h"
#include "core/projektdaten.h"
#include "core/systemtexte.h"
#include "layers/drawing/zeichnungsinformationen_form.h"
#include "layers/ebenendialoge_form.h"
#include "layers/ebenendienste.h"
#include "layers/sichtbarkeitsdialoge_form.h"
#include "tests/platform/modalbeobachter.h"
#include "tests/platform/qtanwendung.h"
#include "zahlfeldtippen.h"

using namespace kv;
using namespace kv::global;

namespace {

using testhilfe::Modalbeobachter;

template <class T = QAbstractButton>
T* knopf(QWidget* w, const char* text) {
  for (T* k : w->findChildren<T*>())
    if (k->text() == QString::fromUtf8(text)) return k;
  ADD_FAILURE() << text;
  return nullptr;
}

class Ebenenformulare : public ::testing::Test {
 protected:
  void SetUp() override {
    testhilfe::qtAnwendung();
    for (int l = 0; l <= 250; ++l) {
      Planteilname[l].clear();
      Planteilmassstab[l] = 0;
      Planteilauswahl[l] = 0;
      for (auto& n : Folienname[l]) n.clear();
    }
    core::Planteilpraefix = "Ebene ";
    core::Folienpraefix = "Unterebene ";
    Massstab = 100;
    layers::ebenendienste() = {};
  }
  void TearDown() override {
    for (auto& n : Planteilname) n.clear();
    for (auto& z : core::Projektdaten.Zellen) z = {};
  }
};

TEST_F(Ebenenformulare, NewLayerWindowTakesAFreeScale) {
  layers::Tplanteilneu logik;
  logik.Edit1 = "Ebene 1";
  layers::TplanteilneuForm form(logik);
  Modalbeobachter b([](QWidget* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Neue Ebene erstellen");
    QAbstractButton* fuenfzig = knopf(w, "Maßstab 1:50");
    EXPECT_FALSE(fuenfzig->isEnabled());
    knopf(w, "Zeichnungsmaßstab")->click();
    EXPECT_TRUE(fuenfzig->isEnabled());
    fuenfzig->click();
    knopf(w, "Zeichnungseinheit")->click();
    knopf(w, "m")->click();
    knopf<QPushButton>(w, "&OK")->click();
  });
  EXPECT_TRUE(form.zeigen());
  EXPECT_EQ(Planteilname[1], "Ebene 1");
  EXPECT_DOUBLE_EQ(Planteilmassstab[1], 50);
  EXPECT_EQ(Planteileinheit[1], 3 + 32);
}

// The free scale is typed the German way: "1,5" is 1.5 (here rounded to the
// field's whole numbers), never 15.
TEST_F(Ebenenformulare, NewLayerWindowReadsTheDecimalComma) {
  Massstab = 123;
  layers::Tplanteilneu logik;
  logik.Edit1 = "Ebene 1";
  layers::TplanteilneuForm form(logik);
  std::string fehler = "nicht geprüft";
  int anzahl = 0;
  Modalbeobachter b([&](QWidget* w) {
    knopf(w, "Zeichnungsmaßstab")->click();
    fehler = test::zahlfelderpruefen(w, &anzahl);
    knopf<QPushButton>(w, "&OK")->click();
  });
  EXPECT_TRUE(form.zeigen());
  EXPECT_EQ(fehler, "");
  EXPECT_EQ(anzahl, 1);
}

TEST_F(Ebenenformulare, VisibleLayersWindowEnablesTheListForSelectedLayers) {
  Planteilname[1] = "A";
  Planteilname[2] = "B";
  Anzeigemodus = 1;
  layers::TPlanteile logik;
  layers::TPlanteileForm form(logik);
  Modalbeobachter b([](QWidget* w) {
    auto* liste = w->findChild<QListWidget*>();
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->count(), 2);
    EXPECT_FALSE(liste->isEnabled());
    knopf(w, "der ausgewählten Ebenen:")->click();
    EXPECT_TRUE(liste->isEnabled());
    liste->item(1)->setSelected(true);
    knopf<QPushButton>(w, "&OK")->click();
  });
  EXPECT_TRUE(form.zeigen());
  EXPECT_EQ(Anzeigemodus, 2);
  EXPECT_EQ(Planteilauswahl[1], 0);
  EXPECT_EQ(Planteilauswahl[2], 1);
}

TEST_F(Ebenenformulare, DrawingInformationWindowWritesTheTable) {
  layers::TProjektdaten logik;
  logik.init();
  logik.heute = [] { return std::string("01.01.2027"); };
  layers::TProjektdatenForm form(logik);
  Modalbeobachter b([](QWidget* w) {
    EXPECT_EQ(w->windowTitle().toStdString(), "Zeichnungsinformationen");
    auto* name = w->findChild<QLineEdit*>(QString::fromUtf8("Edit1"));  // "Projektdaten:", "Name:"
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromUtf8("Rathaus Ost"));
    knopf<QPushButton>(w, "&OK")->click();
  });
  EXPECT_TRUE(form.zeigen());
  EXPECT_EQ(core::Projektdaten.Zellen[9][1], "Rathaus Ost");
  EXPECT_EQ(core::Projektdaten.Zellen[34][1], "$LetzteAenderungDatum");
}

}  // namespace
