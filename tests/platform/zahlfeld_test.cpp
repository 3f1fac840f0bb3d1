// The number field as a user types into it: either decimal separator, no
// group separators, the decimal comma shown, whatever the system's locale.
#include "platform/zahlfeld.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "qtanwendung.h"
#include "zahlfeldtippen.h"

namespace {

using kv::platform::Ganzzahlfeld;
using kv::platform::Zahlfeld;

TEST(Zahlfeld, LiestKommaUndPunktGleichOhneGruppentrenner) {
  kv::testhilfe::qtAnwendung();
  // the system's locale is English: its group separator is the comma
  const QLocale vorher;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  const struct {
    const char* getippt;
    int stellen;
    double unten, oben;
    double wert;
    const char* gezeigt;
  } faelle[] = {
      {"1,5", 4, -100, 100, 1.5, "1,5000"},       {"1.5", 4, -100, 100, 1.5, "1,5000"},
      {"-2,25", 2, -100, 100, -2.25, "-2,25"},    {"-2.25", 2, -100, 100, -2.25, "-2,25"},
      {"1,5", 0, 0, 99, 2, "2"},                  {"0,125", 2, 0, 10, 0.13, "0,13"},
      {"1.000,5", 4, 0, 1e6, 1.0005, "1,0005"},   {"1,000.5", 4, 0, 1e6, 1.0005, "1,0005"},
      {"250", 1, 0, 100, 100, "100,0"},           {",5", 2, 0, 10, 0.5, "0,50"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.getippt) + " bei " + std::to_string(f.stellen) + " Stellen");
    Zahlfeld feld;
    feld.setDecimals(f.stellen);
    feld.setRange(f.unten, f.oben);
    feld.setValue(7);
    feld.show();
    QLineEdit* zeile = feld.findChild<QLineEdit*>();
    ASSERT_NE(zeile, nullptr);
    feld.setFocus();
    QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(zeile, f.getippt);
    QTest::keyClick(zeile, Qt::Key_Return);
    EXPECT_NEAR(feld.value(), f.wert, 1e-12);
    EXPECT_EQ(feld.text().toStdString(), f.gezeigt);
    // a step of the arrows keeps the comma
    feld.stepUp();
    EXPECT_EQ(feld.text().contains(u'.'), false) << feld.text().toStdString();
  }
  QLocale::setDefault(vorher);
}

// Whole-number fields (counts, percentages) as a user types into them, in
// the locales whose group separator is the comma and the point.
TEST(Ganzzahlfeld, LiestKommaUndPunktGleichOhneGruppentrenner) {
  kv::testhilfe::qtAnwendung();
  const QLocale vorher;
  const struct {
    const char* getippt;
    int unten, oben;
    const char *vorsatz, *nachsatz;
    int wert;
    const char* gezeigt;
  } faelle[] = {
      {"1,5", 0, 100, "", "", 2, "2"},        {"1.5", 0, 100, "", "", 2, "2"},
      {"1.000", 0, 5000, "", "", 1, "1"},     {"1,000", 0, 5000, "", "", 1, "1"},
      {"2,4", 1, 99, "", " %", 2, "2 %"},     {"-1,5", -10, 10, "", "", -2, "-2"},
      {"250", 0, 100, "", "", 100, "100"},    {"12345", 0, 99999, "1:", "", 12345, "1:12345"},
      {"0,4", 1, 99, "", "", 1, "1"},
  };
  for (const QLocale& system : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
    QLocale::setDefault(system);
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(f.getippt) + " in " + system.name().toStdString());
      Ganzzahlfeld feld;
      feld.setRange(f.unten, f.oben);
      feld.setPrefix(QString::fromUtf8(f.vorsatz));
      feld.setSuffix(QString::fromUtf8(f.nachsatz));
      feld.setValue(7);
      feld.show();
      kv::test::feldtippen(&feld, f.getippt);
      EXPECT_EQ(feld.value(), f.wert);
      EXPECT_EQ(feld.text().toStdString(), f.gezeigt);
    }
    // the shared check the dialog tests run over their fields
    Ganzzahlfeld feld;
    feld.setRange(0, 100000);
    feld.show();
    EXPECT_EQ(kv::test::ganzzahlfeldpruefen(&feld), "");
  }
  QLocale::setDefault(vorher);
}

// A plain number line on a system whose locale writes the point: what is
// typed and what the program sets shows the decimal comma, the caret stays
// where the user types, and nothing is refused.
TEST(Zahlzeile, ZeigtDasDezimalkommaGetipptUndGesetzt) {
  kv::testhilfe::qtAnwendung();
  const QLocale vorher;
  QLocale::setDefault(QLocale::c());
  const struct {
    const char* vorher;    // what the program set
    const char* getippt;   // typed at the caret after it (Backspace first: \b)
    int stelle;            // the caret before typing
    const char* gezeigt;
    int caret;
  } faelle[] = {
      {"2.25", "", 0, "2,25", 0},           {"", "1.5", 0, "1,5", 3},
      {"15", ".", 1, "1,5", 2},             {"-0.5*2", "", 0, "-0,5*2", 0},
      {"1,5", "\b.", 2, "1,5", 2},         {"12", "x.", 2, "12x,", 4},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(f.vorher) + " + " + f.getippt);
    QLineEdit zeile;
    zeile.setText(QString::fromUtf8(f.vorher));
    kv::platform::zahlzeile(&zeile);
    zeile.show();
    zeile.setFocus();
    zeile.setCursorPosition(f.stelle);
    for (const char* c = f.getippt; *c; ++c)
      if (*c == '\b')
        QTest::keyClick(&zeile, Qt::Key_Backspace);
      else
        QTest::keyClicks(&zeile, QString(QChar(*c)));
    EXPECT_EQ(zeile.text().toStdString(), f.gezeigt);
    if (*f.getippt) EXPECT_EQ(zeile.cursorPosition(), f.caret);
    EXPECT_TRUE(zeile.hasAcceptableInput());
    zeile.setText(QStringLiteral("3.75"));
    EXPECT_EQ(zeile.text().toStdString(), "3,75");
  }
  QLocale::setDefault(vorher);
}

}  // namespace
