// The coordinate-entry panel in the main window: shown by its tool button,
// configured for the running tool, check boxes re-configure it; the snap-mode
// buttons switch their modes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <memory>

#include "app/hauptfenster_form.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "platform/qtanwendung.h"
#include "testzeichnung.h"

namespace {

using namespace kv::app;
using namespace kv::global;

class KoordinateneingabeFormTest : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    kv::testhilfe::qtAnwendung();
    kv::test::leerezeichnung();
    Fenster = &f;
    w = std::make_unique<Hauptfenster>(f);
    w->ziele.malen = [] {};
    w->ziele.anzeigen = [] {};
    w->ziele.formularaktiv = [](bool) {};
    w->ziele.anwendungaktiv = [](bool) {};
    w->resize(900, 700);
    w->show();
    QCoreApplication::processEvents();
  }
  void TearDown() override {
    w.reset();
    Fenster = nullptr;
  }
  template <class T>
  T* kind(const char* name) {
    return w->findChild<T*>(name);
  }
  TFenster f;
  std::unique_ptr<Hauptfenster> w;
};

TEST_F(KoordinateneingabeFormTest, KnopfZeigtUndVerbirgtDasPanel) {
  QWidget* panel = kind<QWidget>("Koordinateneingabe");
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isVisible());  // hidden at start

  Funktionscode = 1;
  Klick1 = 1;
  Klick2 = Klick3 = Klick4 = Klick5 = 0;
  f.el("ToolButton83").Down = true;
  w->befehlausfuehren("ToolButton83");
  EXPECT_TRUE(panel->isVisible());
  EXPECT_TRUE(f.el("ToolButton83").Down);
  EXPECT_EQ(kind<QGroupBox>("GroupBox1")->title().toStdString(), "1.) Startpunkt");
  EXPECT_FALSE(kind<QGroupBox>("GroupBox3")->isVisible());
  EXPECT_TRUE(kind<QLineEdit>("x1eingabe")->isEnabled());
  EXPECT_FALSE(kind<QLineEdit>("x2eingabe")->isEnabled());

  // A check box re-configures the labels of its group.
  kind<QCheckBox>("CheckBox3")->click();  // "polar" of group 1 (relative stays checked)
  EXPECT_EQ(kind<QLabel>("Label17")->text().toStdString(), "d:");
  EXPECT_EQ(kind<QLabel>("Label18")->text().toStdString(), "phi:");

  w->befehlausfuehren("ToolButton83");
  EXPECT_FALSE(panel->isVisible());
}

// The note "Eingabe nur mit der Maus" shows whole inside its box (it was cut
// to "Eingabe nur mit der Ma").
TEST_F(KoordinateneingabeFormTest, MaushinweisGanzZuLesen) {
  Funktionscode = 1;
  Klick1 = 1;
  Klick2 = Klick3 = Klick4 = Klick5 = 0;
  w->befehlausfuehren("ToolButton83");
  for (const char* name : {"Label3", "Label4", "Label23"}) {
    SCOPED_TRACE(name);
    f.el(name).Visible = true;
    w->abgleichen();
    QCoreApplication::processEvents();
    auto* l = kind<QLabel>(name);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text().toStdString(), "Eingabe nur mit der Maus");
    const QRect noetig =
        l->fontMetrics().boundingRect(QRect(0, 0, l->width(), 1000), Qt::AlignLeft | Qt::TextWordWrap, l->text());
    EXPECT_LE(noetig.width(), l->width());
    EXPECT_LE(noetig.height(), l->height());
    EXPECT_TRUE(l->parentWidget()->rect().contains(l->geometry()));
  }
  w->befehlausfuehren("ToolButton83");
}

}  // namespace
