// The number fields of the copy and replace dialogs as a user types into
// them: "1,5" and "1.5" give the same value to the dialog's logic, whole
// numbers round to 2, no group separator is read as one.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/zahlformat.h"
#include "edit/eigenschaftendialog.h"
#include "edit/eigenschaftendialog_form.h"
#include "edit/eingabefenster.h"
#include "edit/gruppendialoge_form.h"
#include "edit/kriterienauswahl.h"
#include "edit/mehrfachkopie.h"
#include "edit/mehrfachkopie_form.h"
#include "tests/platform/modalbeobachter.h"
#include "tests/platform/qtanwendung.h"
#include "transformzeichnung.h"
#include "zahlfeldtippen.h"

namespace kv::edit {
namespace {

namespace g = kv::global;

class Kopierdialogfelder : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    testhilfe::qtAnwendung();
    test::transformgrundzustand();
    g::Massstab = 1;
    g::Planteilmassstab[1] = 0;
    g::Einheitenfaktor = 1;
    g::Einheitentext = "mm";
  }
  void TearDown() override { test::leerezeichnung(); }
};

// Types the same text into every enabled field of the dialog, then "&OK"
// (the radial copies' angle is typed, not the full circle's).
void alletippenundok(QWidget* w, const char* getippt, std::string& gezeigt) {
  for (QCheckBox* c : w->findChildren<QCheckBox*>())
    if (c->text() == QString::fromUtf8("Im Vollkreis anordnen")) c->setChecked(false);
  for (QAbstractSpinBox* feld : w->findChildren<QAbstractSpinBox*>()) {
    if (!feld->isEnabled()) continue;
    test::feldtippen(feld, getippt);
    gezeigt += feld->text().toStdString() + "|";
  }
  for (QPushButton* k : w->findChildren<QPushButton*>())
    if (k->text() == QString::fromUtf8("&OK")) k->click();
}

TEST_F(Kopierdialogfelder, KommaUndPunktGebenDerLogikDenselbenWert) {
  const struct {
    const char* name;
    std::function<bool()> zeigen;
    std::function<std::vector<double>()> gelesen;
    std::vector<double> erwartet;
    const char* gezeigt;  // the fields' texts in their order
  } faelle[] = {
      {"linear", [] { return lineardialogzeigen(nullptr); },
       [] { return std::vector<double>{double(Lineardialog.edit1), Lineardialog.edit2, Lineardialog.edit3}; },
       {2, 1.5, 1.5}, "2|1,5000|1,5000|"},
      {"Matrix", [] { return matrixdialogzeigen(nullptr); },
       [] {
         return std::vector<double>{double(matrixdialog.edit1), matrixdialog.edit2, double(matrixdialog.edit3),
                                    matrixdialog.edit4};
       },
       {2, 1.5, 2, 1.5}, "2|1,5000|2|1,5000|"},
      {"radial", [] { return zirkulardialogzeigen(nullptr, false); },
       [] { return std::vector<double>{double(zirkulardialog.edit1), zirkulardialog.edit2}; }, {2, 1.5},
       "2|1,5000|"},
  };
  for (const auto& f : faelle) {
    for (const char* getippt : {"1,5", "1.5"}) {
      SCOPED_TRACE(std::string(f.name) + ": " + getippt);
      std::string gezeigt;
      testhilfe::Modalbeobachter b([&](QWidget* w) { alletippenundok(w, getippt, gezeigt); });
      EXPECT_TRUE(f.zeigen());
      EXPECT_EQ(f.gelesen(), f.erwartet);
      EXPECT_EQ(gezeigt, f.gezeigt);
    }
  }
}

TEST_F(Kopierdialogfelder, TransparenzImErsetzendialog) {
  for (const char* getippt : {"1,5", "1.5", "1.000"}) {
    SCOPED_TRACE(getippt);
    TEigenschaftendialog logik;
    TEigenschaftendialogForm form(logik, TEigenschaftendialog::Quellen{});
    form.show();
    std::vector<QSpinBox*> felder;
    for (QSpinBox* feld : form.findChildren<QSpinBox*>())
      if (feld->suffix() == QString::fromUtf8(" %")) felder.push_back(feld);
    ASSERT_EQ(felder.size(), 2u);
    for (QSpinBox* feld : felder) {
      feld->setEnabled(true);
      test::feldtippen(feld, getippt);
    }
    const int erwartet = std::string(getippt) == "1.000" ? 1 : 2;
    EXPECT_EQ(logik.auftrag.transparenzsuch, erwartet);
    EXPECT_EQ(logik.auftrag.transparenzersatz, erwartet);
    EXPECT_EQ(felder[1]->text().toStdString(), std::to_string(erwartet) + " %");
  }
}

// The value of the search by property and the text heights of the replace
// dialog, typed as a user types them on a system of either decimal
// separator (Qt's locale the C one): "1,5" and "1.5" are the same value,
// the lines and the list entries show the decimal comma, the logic gets the
// system's own writing.
TEST_F(Kopierdialogfelder, SuchwertUndSchrifthoehenZeigenDasKomma) {
  const char vorher = core::dezimaltrennzeichen();
  const QLocale qtvorher;
  QLocale::setDefault(QLocale::c());
  for (const char trenner : {'.', ','}) {
    core::setzedezimaltrennzeichen(trenner);
    for (const char* getippt : {"1,5", "1.5"}) {
      SCOPED_TRACE(std::string(getippt) + " mit " + trenner);
      Suchlaenge = 2.5;
      TEingabefenster suche;
      sucheinrichten(suche, Sucheigenschaft::laenge);
      TEingabefensterForm suchform(suche);
      std::string vorgabe;
      testhilfe::Modalbeobachter b([&](QWidget* w) {
        auto* zeile = w->findChild<QLineEdit*>();
        ASSERT_NE(zeile, nullptr);
        vorgabe = zeile->text().toStdString();
        test::zeiletippen(zeile, getippt, Qt::Key_Return);
      });
      suchform.zeigen();
      b.beenden();
      EXPECT_EQ(vorgabe, "2,5");
      EXPECT_DOUBLE_EQ(suche.Eingabewert, 1.5);

      TEigenschaftendialog::Quellen q;
      q.schrifthoehen = {2.5, 3.5, 5};
      TEigenschaftendialog logik;
      TEigenschaftendialogForm form(logik, q);
      form.show();
      std::vector<QComboBox*> hoehen;
      for (QComboBox* c : form.findChildren<QComboBox*>())
        if (c->isEditable()) hoehen.push_back(c);
      ASSERT_EQ(hoehen.size(), 2u);
      EXPECT_EQ(hoehen[0]->itemText(0).toStdString(), "2,5");
      for (QComboBox* c : hoehen) test::zeiletippen(c->lineEdit(), getippt);
      EXPECT_EQ(hoehen[1]->currentText().toStdString(), "1,5");
      EXPECT_EQ(logik.hoehesuchtext, trenner == '.' ? "1.5" : "1,5");
      EXPECT_EQ(logik.hoeheersatztext, trenner == '.' ? "1.5" : "1,5");
    }
  }
  QLocale::setDefault(qtvorher);
  core::setzedezimaltrennzeichen(vorher);
}

}  // namespace
}  // namespace kv::edit
