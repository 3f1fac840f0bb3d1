// The windows of the information dialogs carry the fields into their logic:
// a value typed into the line window reaches the record after "&OK", and
// "A&bbrechen" leaves the drawing alone.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "core/kurven.h"
#include "core/linien.h"
#include "infotest.h"
#include "properties/info/infoformulare_form.h"
#include "properties/info/infooeffnen.h"
#include "tests/platform/qtanwendung.h"

namespace {

using namespace kv;
using namespace kv::global;

void ammodalendialog(std::function<void(QWidget*)> aktion, QTimer& takt) {
  QObject::connect(&takt, &QTimer::timeout, [&takt, aktion] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      takt.stop();
      QPointer<QDialog> d = qobject_cast<QDialog*>(w);
      aktion(w);
      if (d && d->isVisible()) d->reject();
    }
  });
  takt.start(5);
}

QPushButton* knopf(QWidget* w, const QString& text) {
  for (auto* k : w->findChildren<QPushButton*>())
    if (k->text() == text) return k;
  return nullptr;
}

struct Infofenster : test::Infoumgebung {
  void SetUp() override {
    test::Infoumgebung::SetUp();
    testhilfe::qtAnwendung();
    properties::infoformulareinstallieren();
  }
};

TEST_F(Infofenster, LinienfensterGibtDieFelderWeiter) {
  test::testlinie(0, 0, 10, 0);
  QTimer takt;
  ammodalendialog(
      [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Linieninformation");
        auto felder = w->findChildren<QLineEdit*>();
        ASSERT_GE(felder.size(), 2);
        EXPECT_EQ(felder[0]->text(), "0");
        felder[0]->setText("5");  // X1
        auto* ok = knopf(w, "&OK");
        ASSERT_NE(ok, nullptr);
        ok->click();
      },
      takt);
  aktuellesObjekt = 1;
  EXPECT_TRUE(properties::linieninfozeigen());
  EXPECT_DOUBLE_EQ(core::liniensatz(lebend(core::artLinie)).x1, 5);
  EXPECT_EQ(core::liniensatz(lebend(core::artLinie)).stift, 1);
}

TEST_F(Infofenster, AbbrechenSchreibtNichts) {
  test::testbogen(0, 0, 20, 10, 0, 360, 0);
  const int8_t schritt = core::Undoschritt;
  QTimer takt;
  ammodalendialog(
      [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Bogeninformation");
        w->findChildren<QLineEdit*>()[2]->setText("99");
        knopf(w, "A&bbrechen")->click();
      },
      takt);
  aktuellesObjekt = 1;
  EXPECT_FALSE(properties::bogeninfozeigen());
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_DOUBLE_EQ(core::bogensatz(1).rx, 20);
}

}  // namespace
