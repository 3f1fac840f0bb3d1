// The windows of "Im- und Export" and "Import anpassen" over their logic:
// clicks in the widgets reach the switches, the factor and the layer scale.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/global.h"
#include "core/zahlformat.h"
#include "import/importanpassung_form.h"
#include "import/importoptionen_form.h"
#include "tests/platform/modalbeobachter.h"
#include "tests/platform/qtanwendung.h"

namespace importopts_form {

using namespace kv;
using namespace kv::global;

template <class T>
T* importoptskind(QWidget* w, const QString& text) {
  for (T* k : w->findChildren<T*>())
    if (k->text() == text) return k;
  return nullptr;
}

TEST(ImportoptsForm, OptionsWindowTakesTheClicks) {
  testhilfe::qtAnwendung();
  YZtauschen = Zfilteraus = Punkteimportieren = 0;
  import::importoptionendienste() = {};
  import::TdxfoptionenForm form;
  testhilfe::Modalbeobachter beobachter([](QWidget* w) {
    auto* yz = importoptskind<QCheckBox>(w, "Y- und Z-Achse tauschen");
    auto* z = importoptskind<QCheckBox>(w, "Z-Koordinaten nicht filtern");
    ASSERT_TRUE(yz && z);
    yz->click();
    EXPECT_TRUE(z->isChecked());  // checked along with the swap
    EXPECT_EQ(YZtauschen, 1);     // at once
    auto* vaz = importoptskind<QCheckBox>(w, "Importdialog beim  Programmstart");
    ASSERT_TRUE(vaz);
    EXPECT_FALSE(vaz->isVisibleTo(w));
    importoptskind<QCheckBox>(w, "Punkte importieren")->click();
    importoptskind<QPushButton>(w, "&OK")->click();
  });
  EXPECT_TRUE(form.zeigen());
  EXPECT_EQ(Zfilteraus, 1);
  EXPECT_EQ(Punkteimportieren, 1);
  YZtauschen = Zfilteraus = Punkteimportieren = 0;
}

// On a system of either decimal separator the sizes show the decimal comma.
TEST(ImportoptsForm, AdjustmentWindowTakesFactorAndScale) {
  testhilfe::qtAnwendung();
  const char trennervorher = core::dezimaltrennzeichen();
  for (const char trenner : {'.', ','}) {
    SCOPED_TRACE(trenner);
    core::setzedezimaltrennzeichen(trenner);
    Rahmenlinks = 0;
    Rahmenrechts = 1000;
    Rahmenunten = 0;
    Rahmenoben = 500;
    const double massstab = Massstab, einheit = Einheitenfaktor;
    Massstab = 100;
    Einheitenfaktor = 1;
    const uint8_t ebene = aktuellesPlanteil;
    aktuellesPlanteil = 4;
    import::importanpassungsdienste() = {};
    import::TimportformatForm form;
    testhilfe::Modalbeobachter beobachter([](QWidget* w) {
      importoptskind<QRadioButton>(w, "0.01")->click();
      // 1000 × 0.01 wide on the sheet, 1000 × 0.01 × 100 in reality.
      QStringList texte;
      for (QLineEdit* e : w->findChildren<QLineEdit*>()) texte << e->text();
      // shown with the decimal comma on any system
      EXPECT_TRUE(texte.contains(QStringLiteral("10,000"))) << texte.join(u' ').toStdString();
      EXPECT_TRUE(texte.contains(QStringLiteral("1000,000"))) << texte.join(u' ').toStdString();
      importoptskind<QPushButton>(w, "&OK")->click();
    });
    EXPECT_TRUE(form.zeigen());
    EXPECT_DOUBLE_EQ(Importfaktor, 0.01);
    EXPECT_EQ(Planteilmassstab[4], 100);
    Planteilmassstab[4] = 0;
    aktuellesPlanteil = ebene;
    Massstab = massstab;
    Einheitenfaktor = einheit;
    Importfaktor = 1;
  }
  core::setzedezimaltrennzeichen(trennervorher);
}

}  // namespace importopts_form
