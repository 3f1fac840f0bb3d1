// The windows of the polygon and gradient information: the user's changes
// reach the drawing through OK, and nothing through "A&bbrechen".
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QLocale>
#include <QTableWidget>
#include <QTimer>

#include "../edit/transformzeichnung.h"
#include "app/infobefehle.h"
#include "app/infobefehle2.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/zahlformat.h"
#include "properties/info/infodialoge.h"
#include "properties/info/infoformulare2_form.h"
#include "properties/info/infooeffner2.h"
#include "tests/platform/qtanwendung.h"

namespace {

using namespace kv;
using namespace kv::global;

QPushButton* knopf(QWidget* w, const char* text) {
  for (QPushButton* k : w->findChildren<QPushButton*>())
    if (k->text() == QString::fromUtf8(text)) return k;
  return nullptr;
}

// Runs `bedienen` on the modal dialog once it is shown.
void bedienen(std::function<void(QWidget*)> bedienen) {
  auto* takt = new QTimer;
  QObject::connect(takt, &QTimer::timeout, [takt, bedienen] {
    QWidget* d = QApplication::activeModalWidget();
    if (!d) return;
    takt->stop();
    takt->deleteLater();
    bedienen(d);
  });
  takt->start(5);
}

struct Infoformular : ::testing::Test {
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    testhilfe::qtAnwendung();
    test::transformgrundzustand();
    app::infobearbeitunginstallieren();
    app::infobearbeitung2installieren();
    properties::infoformulare2installieren();
    Einheitenfaktor = 1;
    Massstab = 1;
    Planteilmassstab.fill(0);
    Bezugspunktx = Bezugspunkty = 0;
  }
  void TearDown() override { properties::infoformulare() = {}; }
};

TEST_F(Infoformular, PolygonpunktUeberDieTabelle) {
  test::testpunktliste(core::artPolygon, {{0, 0}, {10, 0}, {10, 10}});
  bedienen([](QWidget* d) {
    auto* t = d->findChild<QTableWidget*>();
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rowCount(), 3);
    t->item(1, 0)->setText("25");
    knopf(d, "&OK")->click();
  });
  EXPECT_TRUE(properties::polygoninfozeigen(1));
  EXPECT_DOUBLE_EQ(core::polygonsatz(1).punktex[1], 25);

  bedienen([](QWidget* d) {
    d->findChild<QTableWidget*>()->item(1, 0)->setText("99");
    knopf(d, "A&bbrechen")->click();
  });
  EXPECT_FALSE(properties::polygoninfozeigen(1));
  EXPECT_DOUBLE_EQ(core::polygonsatz(1).punktex[1], 25);
}

// The point table on a system of either decimal separator (Qt's locale the
// C one): the coordinates show the decimal comma, "2,25" and "2.25" typed
// move the point alike, the points left alone keep their values exactly.
TEST_F(Infoformular, PolygontabelleZeigtDasKommaUndLiestBeideTrenner) {
  const char vorher = core::dezimaltrennzeichen();
  const QLocale qtvorher;
  QLocale::setDefault(QLocale::c());
  for (const char trenner : {'.', ','})
    for (const char* getippt : {"2,25", "2.25"}) {
      SCOPED_TRACE(std::string(getippt) + " mit " + trenner);
      core::setzedezimaltrennzeichen(trenner);
      SetUp();  // a drawing of its own
      core::setzedezimaltrennzeichen(trenner);
      test::testpunktliste(core::artPolygon, {{0, 0}, {10.5, 0}, {10, 10}});
      std::string gezeigt;
      bedienen([&](QWidget* d) {
        auto* t = d->findChild<QTableWidget*>();
        ASSERT_NE(t, nullptr);
        gezeigt = t->item(1, 0)->text().toStdString();
        t->item(2, 1)->setText(QString::fromUtf8(getippt));
        knopf(d, "&OK")->click();
      });
      EXPECT_TRUE(properties::polygoninfozeigen(1));
      EXPECT_EQ(gezeigt, "10,5");
      EXPECT_DOUBLE_EQ(core::polygonsatz(1).punktey[2], -2.25);  // the world's y points down
      EXPECT_DOUBLE_EQ(core::polygonsatz(1).punktex[1], 10.5);
    }
  QLocale::setDefault(qtvorher);
  core::setzedezimaltrennzeichen(vorher);
}

TEST_F(Infoformular, VerlaufHLSUeberDasFenster) {
  auto& v = test::testpunktliste(core::artVerlauf, {{0, 0}, {10, 0}, {10, 10}});
  v.verlaufart = 2;
  bedienen([](QWidget* d) {
    for (auto* r : d->findChildren<QRadioButton*>())
      if (r->text() == "HLS") r->click();
    knopf(d, "&OK")->click();
  });
  EXPECT_TRUE(properties::verlaufinfozeigen(1));
  int32_t i = 0;
  for (int32_t k = 1; k <= core::Eintraganzahl; ++k)
    if (core::imzeichnungsstand(k) && core::Objektart[k] == core::artVerlauf) i = k;
  EXPECT_EQ(core::polygonsatz(i).verlaufart, 52);
}

}  // namespace
