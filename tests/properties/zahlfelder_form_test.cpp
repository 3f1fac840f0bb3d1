// The whole-number fields of the text and texture windows as a user types
// into them: "1,5" and "1.5" reach the logic alike, a group separator never.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <string>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "properties/hatches/texturendialog.h"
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
  test::leerezeichnungimschritt1();
  g::Textzeilen[1] = "Hallo";
  g::Textformate[1] = "00000";
  core::textanlegen("Arial", 1, 10, 10, 30, 3.5f, 0, 4, 0, 0, 0, 0, 0, 100);
  core::setzeerstellstempel(1, 1);
  core::setzemarkierung(1, 1);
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

}  // namespace
}  // namespace kv::properties
