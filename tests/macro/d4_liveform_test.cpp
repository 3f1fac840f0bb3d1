// The window of a live macro dialog: it stays open while the macro runs,
// keeps the model current, filters and clamps number edits, shows what a
// pass changed, and a push button ends the loop.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "../platform/qtanwendung.h"
#include "d1_umgebung.h"
#include "macro/makrodialog_form.h"
#include "macro/makrodienste.h"

namespace kv::macro::d4liveform {
namespace {

// Runs the live dialog with real Qt widgets. SetUp defines the elements and stops right after
// SHOWLIVEDIALOG, so the window stays open while the test works on it. A test then changes widgets
// or model and runs ENDLIVEDIALOG by itself, which stands for the end of one pass.
class D4Livefenster : public d1::D1Dialogtest {
 protected:
  void SetUp() override {
    D1Dialogtest::SetUp();
    // Qt needs its application object before the first widget is created.
    testhilfe::qtAnwendung();
    makrodialogforminstallieren();
    dienste_ = makrodienste();
    // Lets Qt handle pending events in each pause, as the window gets no other chance to react
    // while the macro runs.
    makrodienste().pause = [](int32_t) { QApplication::processEvents(); };
    Schleifentiefe = 0;
    lauf({"D", "300", "200", "BEGINDIALOG",
          "80", "10", "10", "EDIT",
          "60", "10", "50", "5", "0", "100", "2", "ZEZOZOVIDA",
          "OK", "10", "100", "BUTTON",
          "an", "", "10", "140", "40", "20", "1", "0", "LIVEBUTTON",
          "SHOWLIVEDIALOG"});
  }
  void TearDown() override {
    makrodienste() = dienste_;
    D1Dialogtest::TearDown();
    // Cleared after the base class has finished, so the window hooks are still in place while it
    // cleans up.
    Livedialogzeigen = nullptr;
    Livedialogabgleichen = nullptr;
    Livedialogschliessen = nullptr;
  }

  // Only a visible window counts, so a closed one gives null even if its object still exists.
  static QWidget* fenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "Makrodialog" && w->isVisible()) return w;
    return nullptr;
  }
  // Sent straight to the widget, so the test does not depend on the desktop granting it the focus.
  static void senden(QWidget* w, QEvent::Type typ) {
    QFocusEvent e(typ);
    QApplication::sendEvent(w, &e);
  }
  static void taste(QWidget* w, Qt::Key k, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &e);
  }
  Makrodienste dienste_;
};

TEST_F(D4Livefenster, ZahlfeldFiltertUndBegrenzt) {
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  QWidget* d = fenster();
  ASSERT_NE(d, nullptr);
  auto* z = d->findChild<QLineEdit*>("zezozovida1");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->text(), "5,00");
  senden(z, QEvent::FocusIn);
  // Puts the cursor at the end, so the accepted key is appended and "5,00" becomes "5,001". The
  // places are not limited during typing, only on leaving.
  z->setCursorPosition(z->text().size());
  taste(z, Qt::Key_A, "a");
  EXPECT_EQ(z->text(), "5,00");
  taste(z, Qt::Key_1, "1");
  EXPECT_EQ(z->text(), "5,001");
  // Text set by code does not pass the key filter. 150 exceeds the maximum of 100 and is cut to
  // "100,00" when the focus goes, in the field and in the model.
  z->setText("150");
  senden(z, QEvent::FocusOut);
  EXPECT_EQ(z->text(), "100,00");
  EXPECT_EQ(el(Elementart::zezozovida, 1).text, "100,00");
  EXPECT_EQ(el(Elementart::zezozovida, 1).geaendert, 1);
}

TEST_F(D4Livefenster, DurchlaufSiehtEingabenUndZeigtAenderungen) {
  QWidget* d = fenster();
  ASSERT_NE(d, nullptr);
  auto* edit = d->findChild<QLineEdit*>("edit1");
  auto* live = d->findChild<QToolButton*>("livebutton1");
  ASSERT_TRUE(edit && live);
  edit->setText("x");
  // setText does not raise textEdited, which Qt keeps for input by the user, so the test raises it
  // to act as typing.
  emit edit->textEdited("x");
  live->click();
  EXPECT_EQ(el(Elementart::edit, 1).text, "x");
  EXPECT_TRUE(el(Elementart::livebutton, 1).markiert);
  EXPECT_TRUE(live->isChecked());

  // a pass changes the model; the next ENDLIVEDIALOG shows it
  el(Elementart::edit, 1).text = "neu";
  el(Elementart::livebutton, 1).markiert = false;
  lauf({"ENDLIVEDIALOG"});
  EXPECT_EQ(edit->text(), "neu");
  EXPECT_FALSE(live->isChecked());
  EXPECT_NE(fenster(), nullptr);

  // the push button closes; the next ENDLIVEDIALOG destroys the dialog
  d->findChild<QPushButton*>("button1")->click();
  EXPECT_EQ(variable("psbutton"), "1");
  EXPECT_EQ(variable("psedit1"), "neu");
  // The click only closes the window and stores the results. The model lives on until the next
  // ENDLIVEDIALOG sees that the dialog is hidden and leaves the loop.
  EXPECT_EQ(fenster(), nullptr);
  lauf({"ENDLIVEDIALOG"});
  EXPECT_EQ(Makrodialog, nullptr);
  EXPECT_EQ(Schleifentiefe, 0);
}

TEST_F(D4Livefenster, SchliessfeldEndetDieSchleife) {
  QWidget* d = fenster();
  ASSERT_NE(d, nullptr);
  d->close();
  EXPECT_FALSE(Dialogsichtbar);
  lauf({"ENDLIVEDIALOG"});
  EXPECT_EQ(Makrodialog, nullptr);
  EXPECT_EQ(variable("psbutton"), "0");
}

// A live dialog shown again while it is shown and active: one window, the
// new one, with the dialog's elements.
TEST_F(D4Livefenster, NochmalsGezeigtBleibtEinFenster) {
  QWidget* alt = fenster();
  ASSERT_NE(alt, nullptr);
  alt->activateWindow();
  QApplication::processEvents();
  // The case needs the old window to be active, so the test stops here if the activation did not
  // take effect.
  ASSERT_EQ(QApplication::activeWindow(), alt);
  lauf({"SHOWLIVEDIALOG"});
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  QWidget* neu = fenster();
  ASSERT_NE(neu, nullptr);
  EXPECT_NE(neu->findChild<QLineEdit*>("edit1"), nullptr);
  int sichtbar = 0;
  // Counts only visible windows, because the replaced one may still exist for a while without
  // being shown.
  for (QWidget* w : QApplication::topLevelWidgets()) sichtbar += w->objectName() == "Makrodialog" && w->isVisible();
  EXPECT_EQ(sichtbar, 1);
}

}  // namespace
}  // namespace kv::macro::d4liveform
