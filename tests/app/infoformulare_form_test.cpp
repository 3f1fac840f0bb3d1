// The windows of the information dialogs carry the fields into their logic:
// a value typed into the line window reaches the record after "&OK", and
// "A&bbrechen" leaves the drawing alone.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QTimer>

#include "core/kurven.h"
#include "core/linien.h"
#include "core/zahlformat.h"
#include "infotest.h"
#include "properties/info/infoformulare_form.h"
#include "properties/info/infooeffnen.h"
#include "tests/app/apptesthilfen.h"
#include "tests/platform/qtanwendung.h"
#include "zahlfeldtippen.h"

namespace {

using namespace kv;
using namespace kv::global;

using kv::test::ammodalendialog;

QPushButton* knopfmittext(QWidget* w, const QString& text) {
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
        auto* ok = knopfmittext(w, "&OK");
        ASSERT_NE(ok, nullptr);
        ok->click();
      },
      takt);
  aktuellesObjekt = 1;
  EXPECT_TRUE(properties::linieninfozeigen());
  EXPECT_DOUBLE_EQ(core::liniensatz(lebend(core::artLinie)).x1, 5);
  EXPECT_EQ(core::liniensatz(lebend(core::artLinie)).stift, 1);
}

// The line's numbers typed as a user types them, on a system of either
// decimal separator (Qt's locale the C one): "1,5" and "1.5" move the start
// point alike, the window shows the end point with the decimal comma.
TEST_F(Infofenster, LinienfensterLiestKommaUndPunktUndZeigtDasKomma) {
  const char vorher = core::dezimaltrennzeichen();
  const QLocale qtvorher;
  QLocale::setDefault(QLocale::c());
  for (const char trenner : {'.', ','})
    for (const char* getippt : {"1,5", "1.5"}) {
      SCOPED_TRACE(std::string(getippt) + " mit " + trenner);
      test::Infoumgebung::SetUp();  // a drawing of its own
      core::setzedezimaltrennzeichen(trenner);
      test::testlinie(0, 0, 12.5, 0);
      std::string x2;
      QTimer takt;
      ammodalendialog(
          [&](QWidget* w) {
            auto felder = w->findChildren<QLineEdit*>();
            ASSERT_GE(felder.size(), 4);
            x2 = felder[3]->text().toStdString();  // X2
            test::zeiletippen(felder[0], getippt);  // X1
            EXPECT_EQ(felder[0]->text().toStdString(), "1,5");
            knopfmittext(w, "&OK")->click();
          },
          takt);
      aktuellesObjekt = 1;
      EXPECT_TRUE(properties::linieninfozeigen());
      EXPECT_EQ(x2, "12,5");
      EXPECT_DOUBLE_EQ(core::liniensatz(lebend(core::artLinie)).x1, 1.5);
    }
  QLocale::setDefault(qtvorher);
  core::setzedezimaltrennzeichen(vorher);
}

TEST_F(Infofenster, AbbrechenSchreibtNichts) {
  test::testbogen(0, 0, 20, 10, 0, 360, 0);
  const int8_t schritt = core::Undoschritt;
  QTimer takt;
  ammodalendialog(
      [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Bogeninformation");
        w->findChildren<QLineEdit*>()[2]->setText("99");
        knopfmittext(w, "A&bbrechen")->click();
      },
      takt);
  aktuellesObjekt = 1;
  EXPECT_FALSE(properties::bogeninfozeigen());
  EXPECT_EQ(core::Undoschritt, schritt);
  EXPECT_DOUBLE_EQ(core::bogensatz(1).rx, 20);
}

// The marker dialog offers shape buttons for markers and support buttons for
// supports, with their hints; the button pressed gives the symbol, and the
// size slider the size.
TEST_F(Infofenster, MarkerfensterZeigtFormenOderLager) {
  struct Fall {
    uint8_t symbol;           // the stored symbol code
    const char* titel;        // the dialog's caption
    bool lagerreihe;          // the support buttons show, not the shapes
    const char* klick;        // the button pressed in the dialog
    uint8_t neuessymbol;      // the symbol after "&OK"
  };
  const Fall faelle[] = {
      {23, "Markerinformation", false, "SpeedButton5", 25},
      {30, "Auflagerinformation", true, "SpeedButton32", 32},
      {31, "Auflagerinformation", true, "SpeedButton31", 0},  // the pressed one released: none
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.titel);
    test::Infoumgebung::SetUp();
    test::testlinie(7, 9, 7, 9);
    const int32_t i = lebend(core::artLinie);
    core::setzemarker(i, 23, f.symbol);
    QTimer takt;
    ammodalendialog(
        [&f](QWidget* w) {
          EXPECT_EQ(w->windowTitle(), f.titel);
          int formen = 0, lager = 0;
          for (int n = 1; n <= 9; ++n) {
            auto* k = w->findChild<QToolButton*>(QString("SpeedButton%1").arg(n));
            ASSERT_NE(k, nullptr);
            formen += k->isVisible();
          }
          for (int n = 30; n <= 35; ++n) {
            auto* k = w->findChild<QToolButton*>(QString("SpeedButton%1").arg(n));
            ASSERT_NE(k, nullptr);
            EXPECT_FALSE(k->icon().isNull());
            lager += k->isVisible();
          }
          EXPECT_EQ(formen, f.lagerreihe ? 0 : 9);
          EXPECT_EQ(lager, f.lagerreihe ? 6 : 0);
          EXPECT_EQ(w->findChild<QToolButton*>("SpeedButton30")->toolTip(),
                    "Lager, in X- und Z-Richtung fest, drehbar ");
          EXPECT_EQ(w->findChild<QToolButton*>("SpeedButton35")->toolTip(), "Koordinaten für Gebäudegrundriss eingeben");
          auto* regler = w->findChild<QSlider*>("TrackBar1");
          ASSERT_NE(regler, nullptr);
          EXPECT_EQ(regler->toolTip(), "Größe der Markerpunkte");
          EXPECT_EQ(regler->value(), 0);
          regler->setValue(2);
          w->findChild<QToolButton*>(f.klick)->click();
          knopfmittext(w, "&OK")->click();
        },
        takt);
    aktuellesObjekt = i;
    EXPECT_TRUE(properties::markerinfozeigen());
    const int32_t j = lebend(core::artLinie);
    EXPECT_EQ(core::liniensatz(j).attribut2, f.neuessymbol);
    EXPECT_EQ(core::liniensatz(j).attribut1, 25);  // 200 %
  }
}

}  // namespace
