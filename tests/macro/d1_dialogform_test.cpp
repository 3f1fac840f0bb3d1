// The window of a macro dialog: the widgets stand where the model puts them,
// carry its properties, and what is entered there reaches the result
// variables when a button closes the window.
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>

#include "../platform/qtanwendung.h"
#include "d1_umgebung.h"
#include "zahlfeldtippen.h"
#include "macro/makrodialog_form.h"

namespace kv::macro::d1 {
namespace {

class D1Dialogfenstertest : public D1Dialogtest {
 protected:
  // The order matters: the base class resets the machine, a Qt application must exist before any
  // widget is made, and the form has to be installed before ENDDIALOG shows the dialog. Radio
  // button 1 lies in the frame and 2 in the dialog; button 1 is the hidden "Weg" and button 2 is
  // "OK".
  void SetUp() override {
    D1Dialogtest::SetUp();
    testhilfe::qtAnwendung();
    makrodialogforminstallieren();
    lauf({"Fenster", "400", "300", "BEGINDIALOG",
          "Rahmen", "100", "50", "200", "120", "BEGINFRAME",
          "innen", "10", "30", "LABEL",
          "a", "10", "60", "RADIOBUTTON",
          "ENDFRAME",
          "b", "10", "200", "RADIOBUTTON",
          "label", "1", "255", "0", "0", "SETELEMENTCOLOR",
          "label", "1", "Hinweis", "SETHINT",
          "z", "y", "x", "80", "60", "310", "10", "3", "LISTBOX",
          "zwei", "eins", "()", "80", "70", "310", "100", "2", "RADIOGROUP",
          "60", "10", "230", "1,5", "0", "10", "SPINEDIT",
          "200", "60", "10", "10", "2", "2", "0", "0", "0", "STRINGGRID",
          "Weg", "150", "250", "BUTTON",
          "button", "1", "0", "SETELEMENTVISIBLE",
          "OK", "250", "250", "BUTTON"});
  }
};

TEST_F(D1Dialogfenstertest, WidgetsTragenDasModellUndGebenDieEingabenZurueck) {
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  // An ASSERT inside the lambda leaves just the lambda, not the test. This flag shows that the
  // steps ran through to the click.
  bool geprueft = false;
  // ENDDIALOG blocks in the modal event loop, so the checks are queued beforehand. The timer fires
  // inside that loop, once the window is the active modal widget.
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->objectName(), "Makrodialog");
    EXPECT_EQ(d->size(), QSize(400, 300));
    auto* innen = d->findChild<QLabel*>("label1");
    auto* rahmen = d->findChild<QGroupBox*>("frame1");
    ASSERT_TRUE(innen && rahmen);
    EXPECT_EQ(innen->parentWidget(), rahmen);
    // The model measures from the container: frame at 100, 50 plus label at 10, 30 gives 110, 80
    // in the dialog.
    EXPECT_EQ(innen->mapTo(d, QPoint(0, 0)), QPoint(110, 80));
    EXPECT_EQ(innen->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(innen->toolTip(), "Hinweis");
    EXPECT_FALSE(d->findChild<QPushButton*>("button1")->isVisibleTo(d));
    // entries in the order the model holds them, the first chosen
    auto* liste = d->findChild<QListWidget*>("listbox1");
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->item(0)->text(), "x");
    EXPECT_EQ(liste->currentRow(), 0);
    auto* spin = d->findChild<QDoubleSpinBox*>("spinedit1");
    ASSERT_TRUE(spin);
    EXPECT_EQ(spin->value(), 1.5);
    // SetUp builds the field without a SETSPINEDIT before it, so it has three decimals.
    EXPECT_EQ(spin->decimals(), 3);
    // the person enters
    liste->setCurrentRow(2);
    d->findChild<QRadioButton*>("radiobutton2")->setChecked(true);
    // The buttons of a group are looked up by position, not by name. Index 1 is the second entry
    // and gives "2" in psradiogroup1.
    const auto gruppe = d->findChild<QGroupBox*>("radiogroup1")->findChildren<QRadioButton*>();
    ASSERT_EQ(gruppe.size(), 2);
    gruppe[1]->setChecked(true);
    spin->setValue(7.25);
    d->findChild<QTableWidget*>("stringgrid1")->item(1, 0)->setText("Zelle");
    geprueft = true;
    // The click has to come last: it writes the results and ends the modal loop, after which
    // ENDDIALOG destroys the dialog.
    d->findChild<QPushButton*>("button2")->click();
  });
  lauf({"ENDDIALOG"});
  EXPECT_TRUE(geprueft);
  const std::pair<const char*, const char*> erwartet[] = {
      {"psbutton", "2"},     {"pslistbox1", "3"}, {"psradiogroup1", "2"},
      {"psspinedit1", "7,25"},
      // radio buttons of different containers do not exclude each other: the highest counts
      {"psradiobutton", "2"},
  };
  for (const auto& [name, wert] : erwartet) EXPECT_EQ(variable(name), wert) << name;
  EXPECT_FALSE(Makrodialog);
}

// The macro dialog's number field reads "1,5" and "1.5" alike and shows the comma.
TEST_F(D1Dialogfenstertest, ZahlfeldLiestDasDezimalkomma) {
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  // The start value is itself a failure text, so the test cannot pass if the timer function never
  // runs. Success is the empty string.
  std::string fehler = "nicht geprüft";
  int anzahl = 0;
  QTimer::singleShot(0, [&] {
    QWidget* d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    fehler = test::zahlfelderpruefen(d, &anzahl);
    auto* spin = d->findChild<QDoubleSpinBox*>("spinedit1");
    QLineEdit* zeile = spin->findChild<QLineEdit*>();
    // Selecting everything first makes the typed text replace the shown number instead of being
    // inserted into it.
    QTest::keyClick(zeile, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(zeile, "2,25");
    // Return commits the typed text as the field's value before the button collects the results.
    QTest::keyClick(zeile, Qt::Key_Return);
    d->findChild<QPushButton*>("button2")->click();
  });
  lauf({"ENDDIALOG"});
  EXPECT_EQ(fehler, "");
  // The dialog has one number field. The count guards against a helper that finds none and so
  // reports no error.
  EXPECT_EQ(anzahl, 1);
  EXPECT_EQ(variable("psspinedit1"), "2,25");
}

TEST_F(D1Dialogfenstertest, SchliessfeldLaesstDieErgebnisseStehen) {
  // The list starts with its first entry chosen, so writing the results would put "1" here. That
  // "alt" survives shows that closing the window skips them.
  variablesetzen("pslistbox1", "alt");
  QTimer::singleShot(0, [] {
    if (QWidget* d = QApplication::activeModalWidget()) d->close();
  });
  lauf({"ENDDIALOG"});
  EXPECT_EQ(variable("psbutton"), "0");
  EXPECT_EQ(variable("pslistbox1"), "alt");
  EXPECT_EQ(Dialogoffen, 0);
}

}  // namespace
}  // namespace kv::macro::d1
