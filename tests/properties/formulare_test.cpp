// The windows of the pen dialog and the line-style dialog over their logic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "core/global.h"
#include "core/systemtexte.h"
#include "core/zahlformat.h"
#include "properties/linestyles/linien_form.h"
#include "properties/linestyles/linienmuster.h"
#include "properties/pens/stiftauswahl.h"
#include "properties/pens/stifte_form.h"
#include "render/linienrenderer.h"
#include "tests/platform/qtanwendung.h"

using namespace kv;
using namespace kv::global;

namespace {

// The text must match exactly, including the "&" of the shortcut. If no button has it, the test is
// marked as failed and nullptr comes back.
QPushButton* knopf(QWidget* w, const char* text) {
  for (QPushButton* k : w->findChildren<QPushButton*>())
    if (k->text() == QString::fromUtf8(text)) return k;
  ADD_FAILURE() << text;
  return nullptr;
}

}  // namespace

TEST(Formulare, StiftdialogNimmtDieEingabeMitOK) {
  testhilfe::qtAnwendung();
  // Separator and pen widths are program-wide, so they are saved here and put back at the end for
  // later tests.
  const char trenner = core::dezimaltrennzeichen();
  core::setzedezimaltrennzeichen(',');
  core::systemtexteladen();
  const auto breiten = Stiftbreite;
  properties::stiftvorgaben();
  int geschrieben = 0;
  // Stands in for the real writing: it counts the calls and reports success.
  properties::stifteschreibendienst = [&] { return ++geschrieben > 0; };

  properties::TStifteForm form;
  QTimer takt;
  // zeigen() returns only once the dialog is closed, so the input has to come from a timer that
  // fires while it is open.
  QObject::connect(&takt, &QTimer::timeout, [&] {
    if (!form.isVisible()) return;
    takt.stop();
    auto* e = form.findChild<QLineEdit*>("edit10");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text(), "1");
    EXPECT_FALSE(form.findChild<QLineEdit*>("edit1")->isEnabled());  // standard pens
    // The field accepts a calculation with the decimal comma set above: 2*0,5 gives 1.0.
    e->setText("2*0,5");
    knopf(&form, "&OK")->click();
  });
  takt.start(5);
  EXPECT_TRUE(form.zeigen());
  EXPECT_EQ(Stiftbreite[10], 1.0);
  EXPECT_EQ(geschrieben, 1);
  EXPECT_EQ(properties::Stifte, &form.logik);

  // The lambda refers to the local counter and must not outlive this test.
  properties::stifteschreibendienst = nullptr;
  Stiftbreite = breiten;
  core::setzedezimaltrennzeichen(trenner);
}

TEST(Formulare, LinienstildialogKaestchenUndAbbrechen) {
  testhilfe::qtAnwendung();
  properties::linienmusterzuruecksetzen();
  for (size_t j = 1; j <= 12; ++j) Linienstilflags[12][j] = 0;
  {
    properties::TLinienForm form;
    EXPECT_EQ(properties::linien_form, &form.logik);
    form.logik.Seite = 1;
    // Unlike the pen dialog's, this call returns with the window still open, so the clicks can
    // follow directly.
    form.zeigen();
    auto* punkt = form.findChild<QCheckBox*>("CheckBox1");
    ASSERT_NE(punkt, nullptr);
    punkt->click();
    EXPECT_EQ(Linienstilflags[12][1], 1);
    auto* quadrat = form.findChild<QCheckBox*>("CheckBox7");
    quadrat->click();
    // The second box replaces the first one's value instead of adding to it: 32, not 33.
    EXPECT_EQ(Linienstilflags[12][1], 32);
    EXPECT_FALSE(punkt->isEnabled());
    knopf(&form, "A&bbrechen")->click();
    // Cancelling brings back the 0 from before the dialog was opened.
    EXPECT_EQ(Linienstilflags[12][1], 0);
    EXPECT_FALSE(form.isVisible());
  }
  // The form registered its logic here while it lived; leaving the block destroys it and must
  // clear the pointer.
  EXPECT_EQ(properties::linien_form, nullptr);
}
