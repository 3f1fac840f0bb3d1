// The whole-number fields of the text and texture windows as a user types
// into them: "1,5" and "1.5" reach the logic alike, a group separator never.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>
#include <string>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/systemtexte.h"
#include "core/texte.h"
#include "core/zahlformat.h"
#include "properties/hatches/texturendialog.h"
#include "properties/linestyles/linien_form.h"
#include "properties/pens/stiftauswahl.h"
#include "properties/pens/stifte_form.h"
#include "properties/hatches/texturendialog_form.h"
#include "properties/texts/texteigenschaften.h"
#include "properties/texts/texteigenschaften_form.h"
#include "testzeichnung.h"
#include "tests/platform/modalbeobachter.h"
#include "tests/platform/qtanwendung.h"
#include "zahlfeldtippen.h"

namespace kv::properties {
namespace {

namespace g = kv::global;

const struct {
  const char* getippt;
  int wert;
  const char* gezeigt;  // without the field's suffix
} Eingaben[] = {{"1,5", 2, "2"}, {"1.5", 2, "2"}, {"1.000", 1, "1"}, {"1,000", 1, "1"}, {"120", 120, "120"}};

TEST(Zahlfelderformulare, ZeilenabstandDerTexteigenschaften) {
  kv::test::Zeichnungsgrundstand grundstand;
  testhilfe::qtAnwendung();
  test::markiertertext();
  for (const auto& e : Eingaben) {
    SCOPED_TRACE(e.getippt);
    Texteigenschaftenlogik logik;
    std::string gezeigt;
    testhilfe::Modalbeobachter b([&](QWidget* d) {
      auto felder = d->findChildren<QSpinBox*>();
      ASSERT_EQ(felder.size(), 1);
      test::feldtippen(felder[0], e.getippt);
      gezeigt = felder[0]->text().toStdString();
      for (QPushButton* k : d->findChildren<QPushButton*>())
        if (k->text() == "&OK") k->click();
    });
    ASSERT_TRUE(texteigenschaftenzeigen(logik, {}, {}));
    EXPECT_EQ(logik.SpinEdit1, e.wert);
    EXPECT_EQ(gezeigt, std::string(e.gezeigt) + " %");
  }
  test::leerezeichnung();
}

TEST(Zahlfelderformulare, FaktorDesTexturendialogs) {
  testhilfe::qtAnwendung();
  auto& d = texturdialogdienste();
  d = Texturdialogdienste{};
  g::Markierungaktiv = 0;
  g::Texturpfad = "/t/";
  for (const auto& e : Eingaben) {
    SCOPED_TRACE(e.getippt);
    TTexturendialogForm form;
    form.show();
    auto felder = form.findChildren<QSpinBox*>();
    ASSERT_EQ(felder.size(), 1);
    test::feldtippen(felder[0], e.getippt);
    EXPECT_EQ(felder[0]->value(), e.wert);
    EXPECT_EQ(felder[0]->text().toStdString(), e.gezeigt);
  }
  d = Texturdialogdienste{};
}

// The number lines of the pen, line-style and hatch windows as a user types
// into them, on a system of either decimal separator (Qt's locale the C
// one): "1,5" and "1.5" give the same width or length, every line shows the
// decimal comma, also the values the window writes itself.
TEST(Zahlfelderformulare, ZahlzeilenZeigenDasKommaUndLesenBeideTrenner) {
  testhilfe::qtAnwendung();
  core::systemtexteladen();
  const char vorher = core::dezimaltrennzeichen();
  const QLocale qtvorher;
  QLocale::setDefault(QLocale::c());
  const auto breiten = g::Stiftbreite;
  const auto linien = g::Linienstildaten;
  stiftvorgaben();
  stifteschreibendienst = [] { return true; };
  // a window opened, `handeln` run on it, closed as the user closes it
  using Fenster = std::function<void(const std::function<void(QWidget*)>& handeln)>;
  const Fenster stifte = [](const std::function<void(QWidget*)>& handeln) {
    TStifteForm form;
    testhilfe::Modalbeobachter b([&](QWidget* w) {
      handeln(w);
      for (QPushButton* k : w->findChildren<QPushButton*>())
        if (k->text() == "&OK") k->click();
    });
    EXPECT_TRUE(form.zeigen());
    b.beenden();
  };
  const Fenster linienstile = [](const std::function<void(QWidget*)>& handeln) {
    TLinienForm form;
    form.logik.Seite = 0;
    form.zeigen();
    handeln(&form);
    form.close();
  };
  const struct {
    const char* fenster;
    const Fenster* oeffnen;
    const char* feld;
    const char* getippt;
    std::function<double()> gelesen;
    double wert;
    const char* gezeigt;
  } faelle[] = {
      {"Stifte", &stifte, "edit10", "1,5", [] { return g::Stiftbreite[10]; }, 1.5, "1,50"},
      {"Stifte", &stifte, "edit12", "0.35", [] { return g::Stiftbreite[12]; }, 0.35, "0,35"},
      {"Linienstile", &linienstile, "abstand1", "2,5", [] { return g::Linienstildaten[12][1]; }, 2.5, "2,5"},
      {"Linienstile", &linienstile, "abstand2", "0.5", [] { return g::Linienstildaten[12][2]; }, 0.5, "0,5"},
  };
  for (const char trenner : {'.', ','}) {
    core::setzedezimaltrennzeichen(trenner);
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(f.fenster) + " " + f.feld + " " + f.getippt + " mit " + trenner);
      std::string gezeigt, vorgaben;
      (*f.oeffnen)([&](QWidget* w) {
        for (QLineEdit* z : w->findChildren<QLineEdit*>())
          if (z->objectName().startsWith(u"edit") || z->objectName().startsWith(u"abstand"))
            vorgaben += z->text().toStdString() + " ";
        auto* zeile = w->findChild<QLineEdit*>(QString::fromUtf8(f.feld));
        ASSERT_NE(zeile, nullptr);
        test::zeiletippen(zeile, f.getippt);
        gezeigt = zeile->text().toStdString();
      });
      EXPECT_NEAR(f.gelesen(), f.wert, 1e-6);
      EXPECT_EQ(gezeigt, f.gezeigt);
      EXPECT_EQ(vorgaben.find('.'), std::string::npos) << vorgaben;
      EXPECT_NE(vorgaben.find(','), std::string::npos) << vorgaben;
    }
  }
  stifteschreibendienst = nullptr;
  g::Stiftbreite = breiten;
  g::Linienstildaten = linien;
  QLocale::setDefault(qtvorher);
  core::setzedezimaltrennzeichen(vorher);
}

// The text height list of the text properties on a system of either decimal
// separator (Qt's locale the C one): its entries and what is typed show the
// decimal comma, the logic gets the height in the system's own writing.
TEST(Zahlfelderformulare, TexthoeheDerTexteigenschaftenZeigtDasKomma) {
  testhilfe::qtAnwendung();
  const char vorher = core::dezimaltrennzeichen();
  const QLocale qtvorher;
  QLocale::setDefault(QLocale::c());
  for (const char trenner : {'.', ','})
    for (const char* getippt : {"7,5", "7.5"}) {
      SCOPED_TRACE(std::string(getippt) + " mit " + trenner);
      core::setzedezimaltrennzeichen(trenner);
      test::markiertertext();
      Texteigenschaftenlogik logik;
      std::string eintraege, gezeigt;
      testhilfe::Modalbeobachter b([&](QWidget* d) {
        QComboBox* hoehe = nullptr;
        for (QComboBox* c : d->findChildren<QComboBox*>())
          if (c->isEditable()) hoehe = c;
        ASSERT_NE(hoehe, nullptr);
        for (int i = 0; i < hoehe->count(); ++i) eintraege += hoehe->itemText(i).toStdString() + " ";
        test::zeiletippen(hoehe->lineEdit(), getippt);
        gezeigt = hoehe->currentText().toStdString();
        for (QPushButton* k : d->findChildren<QPushButton*>())
          if (k->text() == "&OK") k->click();
      });
      ASSERT_TRUE(texteigenschaftenzeigen(logik, {}, {}));
      b.beenden();
      EXPECT_EQ(gezeigt, "7,5");
      EXPECT_EQ(logik.Texthoehe, trenner == '.' ? "7.5" : "7,5");
      EXPECT_EQ(eintraege.find('.'), std::string::npos) << eintraege;
      EXPECT_NE(eintraege.find(','), std::string::npos) << eintraege;
    }
  test::leerezeichnung();
  QLocale::setDefault(qtvorher);
  core::setzedezimaltrennzeichen(vorher);
}

}  // namespace
}  // namespace kv::properties
