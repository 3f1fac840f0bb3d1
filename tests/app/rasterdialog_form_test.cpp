// The window of the grid dialog "Rastereinstellungen", and the Options menu
// opening the option dialogs from the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fspinedit_widget.h"
#include "app/hauptfenster_form.h"
#include "app/rasterdialog_form.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "tests/platform/modalbeobachter.h"
#include "tests/platform/qtanwendung.h"
#include "testzeichnung.h"
#include "zahlfeldtippen.h"

using namespace kv;
using namespace kv::global;

namespace {

using testhilfe::Modalbeobachter;

// Looks up a child widget by its object name at any depth. A miss is recorded as a failure with
// the name, but the function still returns nullptr, since an ASSERT cannot leave a function that
// returns a value.
template <class T>
T* kind(QWidget* w, const char* name) {
  T* k = w->findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(k, nullptr) << name;
  return k;
}

// Finds a button by its full caption, with the & of the shortcut included: "&OK" matches, "OK"
// would not. The first match wins; without one the test fails and nullptr is returned.
QPushButton* knopfoderfehler(QWidget* w, const char* text) {
  for (QPushButton* k : w->findChildren<QPushButton*>())
    if (k->text() == QString::fromUtf8(text)) return k;
  ADD_FAILURE() << text;
  return nullptr;
}

// Gives each test the same grid settings, because the dialog reads and writes them as globals.
// Help topics and repaints requested through the window services end up in hilfe_ and
// neuzeichnen_, where the tests check them.
class RasterdialogForm : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    testhilfe::qtAnwendung();
    kv::test::leerezeichnung();
    // The separator is shared by the whole process, so the one found here is kept and TearDown
    // puts it back.
    trenner_ = core::dezimaltrennzeichen();
    core::setzedezimaltrennzeichen(',');
    // These two values set the conversion the tests rely on: millimetres * 100 * 0.001 gives
    // metres, so 2.5 mm becomes 0.25 m.
    Massstab = 100;
    Einheitenfaktor = 0.001;
    Einheitentext = "m";
    Rasterfest = 1;
    Rasterabstandx = 2.5;
    // Four decimals are chosen on purpose: they fit the field in millimetres, but the last one is
    // lost on the way through metres.
    Rasterabstandy = 7.1234;
    Rasterwinkel = 0;
    Rasteranzeige = 1;
    Winkelrasteraktiv = 0;
    Winkelrasterschritt = 15;
    Winkelrasterimmer = 0;
    Laengenraster = 0;
    Winkelrasterorthogonal = 1;
    Bewegungssperre = 0;
    // Emptied first, so that no service left by another test answers; only the ones set here and
    // in the test itself are present.
    core::fensterdienste() = {};
    core::fensterdienste().hilfezeigen = [this](int32_t t) { hilfe_.push_back(t); };
    core::fensterdienste().refreshpanels = [this] { ++neuzeichnen_; };
    app::Fenster = &f_;
  }
  void TearDown() override {
    // The global pointer and the service callbacks refer to members of this fixture, so both are
    // cleared before the fixture is destroyed.
    app::Fenster = nullptr;
    core::fensterdienste() = {};
    core::setzedezimaltrennzeichen(trenner_);
    Bewegungssperre = 0;
  }

  app::TFenster f_;
  std::vector<int32_t> hilfe_;
  int neuzeichnen_ = 0;
  char trenner_ = '.';
};

// zeigen() blocks until the dialog closes, so the checks run in the observer's callback while it
// is open. A failed ASSERT there leaves only the callback, which is why geprueft is set near its
// end and checked afterwards.
TEST_F(RasterdialogForm, ShowsTheGridAndConvertsTheFieldsWithoutStoringOnCancel) {
  app::TRasterdialogForm d;
  bool geprueft = false;
  Modalbeobachter b([&](QWidget* w) {
    ASSERT_EQ(w, &d);
    EXPECT_EQ(w->windowTitle().toStdString(), "Rastereinstellungen");
    auto* x = kind<app::TFSpinEdit>(w, "Abstandx");
    auto* y = kind<app::TFSpinEdit>(w, "Abstandy");
    auto* winkel = kind<app::TFSpinEdit>(w, "Winkel");
    auto* einheitx = kind<QLabel>(w, "Einheitx");
    auto* einheity = kind<QLabel>(w, "Einheity");
    auto* massstab = kind<QCheckBox>(w, "Massstababhaengig");
    auto* quadratisch = kind<QCheckBox>(w, "Quadratisch");
    auto* drehen = kind<QCheckBox>(w, "Drehen");
    ASSERT_TRUE(x && y && winkel && einheitx && einheity && massstab && quadratisch && drehen);

    // millimetres, not square, not turned, angle grid off
    EXPECT_FLOAT_EQ(x->GetValue(), 2.5f);
    EXPECT_FLOAT_EQ(y->GetValue(), 7.1234f);
    EXPECT_EQ(einheitx->text().toStdString(), "mm");
    EXPECT_FALSE(massstab->isChecked());
    EXPECT_FALSE(quadratisch->isChecked());
    EXPECT_TRUE(y->isEnabled());
    EXPECT_FALSE(drehen->isChecked());
    EXPECT_FALSE(winkel->isEnabled());
    EXPECT_FALSE(kind<app::TFSpinEdit>(w, "Winkelschritt")->isEnabled());
    EXPECT_FALSE(kind<QCheckBox>(w, "Laengenraster")->isEnabled());
    EXPECT_EQ(w->focusWidget(), knopfoderfehler(w, "&OK"));

    // to real-world metres at 1:100 and back, rounded to 4 decimals
    massstab->click();
    // 7.1234 mm is 0.71234 m, rounded to 0.7123; converted back, that gives 7.123 and not 7.1234.
    // The round trip works on the shown value, not on the stored one.
    EXPECT_FLOAT_EQ(x->GetValue(), 0.25f);
    EXPECT_FLOAT_EQ(y->GetValue(), 0.7123f);
    EXPECT_EQ(einheity->text().toStdString(), "m");
    massstab->click();
    EXPECT_FLOAT_EQ(x->GetValue(), 2.5f);
    EXPECT_FLOAT_EQ(y->GetValue(), 7.123f);
    EXPECT_EQ(einheity->text().toStdString(), "mm");

    // a square grid: Y is off and follows what is typed into X
    quadratisch->click();
    EXPECT_FALSE(y->isEnabled());
    EXPECT_EQ(y->Text(), x->Text());
    x->SetText("4");
    EXPECT_EQ(y->Text(), "4");

    // turning: the angle field is checked when left, and reset when switched off
    drehen->click();
    ASSERT_TRUE(winkel->isEnabled());
    winkel->SetText("200");
    // SetText does not move the focus, so the leave handler is called directly. It is what limits
    // 200 to 180.
    winkel->OnExit(winkel);
    EXPECT_FLOAT_EQ(winkel->GetValue(), 180);
    drehen->click();
    EXPECT_EQ(winkel->Text(), "0");
    EXPECT_FALSE(winkel->isEnabled());

    // Help must leave the dialog open; its topic 527 is checked after the dialog has closed.
    knopfoderfehler(w, "&Hilfe")->click();
    EXPECT_TRUE(w->isVisible());
    geprueft = true;
    knopfoderfehler(w, "A&bbrechen")->click();
  });
  EXPECT_FALSE(d.zeigen());
  b.beenden();
  EXPECT_TRUE(geprueft);
  EXPECT_EQ(hilfe_, std::vector<int32_t>{527});
  // The fields held 4 when the dialog was cancelled, so unchanged globals show that edits stay in
  // the dialog until OK. The exact comparison would also notice a spacing rounded to 7.123.
  EXPECT_EQ(Rasterabstandx, 2.5);
  EXPECT_EQ(Rasterabstandy, 7.1234);
  EXPECT_EQ(Rasterfest, 1);
  EXPECT_EQ(Winkelrasterorthogonal, 1);
  EXPECT_EQ(neuzeichnen_, 0);
  EXPECT_EQ(Bewegungssperre, 1);  // closing blocks the next mouse move
}

// Equal spacings make the dialog open as a square grid, so typing only into X has to change both
// stored values.
TEST_F(RasterdialogForm, OkStoresTheFieldsRepaintsAndSetsTheAngleGridButton) {
  Rasterabstandy = Rasterabstandx;  // square
  // Starts released, so that finding it pressed at the end can only come from this run.
  f_.el("ToolButton185").Down = false;
  app::TRasterdialogForm d;
  Modalbeobachter b([&](QWidget* w) {
    // Must come before the typing: the unit is then metres, and 0,4 is read as 0.4 m. Ticked
    // later, it would convert the typed number instead.
    kind<QCheckBox>(w, "Massstababhaengig")->click();  // 0,25 m
    kind<app::TFSpinEdit>(w, "Abstandx")->SetText("0,4");
    kind<QCheckBox>(w, "Drehen")->click();
    kind<app::TFSpinEdit>(w, "Winkel")->SetText("30");
    kind<QCheckBox>(w, "Winkelraster")->click();
    kind<app::TFSpinEdit>(w, "Winkelschritt")->SetText("22,5");
    kind<QCheckBox>(w, "Laengenraster")->click();
    knopfoderfehler(w, "&OK")->click();
  });
  EXPECT_TRUE(d.zeigen());
  b.beenden();
  EXPECT_NEAR(Rasterabstandx, 4, 1e-6);  // 0.4 m at 1:100
  EXPECT_NEAR(Rasterabstandy, 4, 1e-6);
  // Rasterfest is the opposite of the scale checkbox: 1 while it is unticked, 0 once OK is pressed
  // with it ticked.
  EXPECT_EQ(Rasterfest, 0);
  EXPECT_EQ(Rasterwinkel, 30.0f);
  EXPECT_EQ(Winkelrasteraktiv, 1);
  EXPECT_EQ(Winkelrasterschritt, 22.5f);
  EXPECT_EQ(Winkelrasterimmer, 0);
  EXPECT_EQ(Laengenraster, 1);
  EXPECT_EQ(Winkelrasterorthogonal, 0);
  EXPECT_TRUE(f_.el("ToolButton185").Down);
  EXPECT_EQ(neuzeichnen_, 1);
  EXPECT_EQ(Bewegungssperre, 1);
}

// The spin edits typed into as a user types, on a system of either decimal
// separator (Qt's locale the C one): "2,5" and "2.5" store the same spacing
// and angle step, and every field shows the decimal comma, also the values
// the dialog sets itself.
TEST_F(RasterdialogForm, FieldsReadCommaAndPointAlikeAndShowTheComma) {
  // A default-constructed QLocale takes the current default, so this keeps the setting for the
  // last line of the test to restore.
  const QLocale qtvorher;
  QLocale::setDefault(QLocale::c());
  // `gespeichert` is a function so that the global is read after OK and not when the table is
  // built. `gezeigt` also fixes the number of decimals: four for the spacings, one for the angle
  // step.
  const struct {
    const char* feld;
    const char* getippt;
    std::function<double()> gespeichert;
    double wert;
    const char* gezeigt;
  } faelle[] = {
      {"Abstandx", "2,75", [] { return Rasterabstandx; }, 2.75, "2,7500"},
      {"Abstandx", "2.75", [] { return Rasterabstandx; }, 2.75, "2,7500"},
      {"Abstandy", "0.5", [] { return Rasterabstandy; }, 0.5, "0,5000"},
      {"Winkelschritt", "22.5", [] { return double(Winkelrasterschritt); }, 22.5, "22,5"},
      {"Winkelschritt", "7,5", [] { return double(Winkelrasterschritt); }, 7.5, "7,5"},
  };
  for (const char trenner : {'.', ','}) {
    core::setzedezimaltrennzeichen(trenner);
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(f.feld) + " " + f.getippt + " mit " + trenner);
      // The previous case stored its values with OK, so they are set back. Unequal spacings keep Y
      // enabled for typing, and the angle grid must be off, because the click below toggles it.
      Rasterabstandx = 2.5;
      Rasterabstandy = 7.1234;
      Winkelrasteraktiv = 0;
      app::TRasterdialogForm d;
      std::string vorgaben, gezeigt;
      Modalbeobachter b([&](QWidget* w) {
        // Collected before anything is typed, so these are the texts the dialog filled in itself.
        for (const char* n : {"Abstandx", "Abstandy", "Winkel", "Winkelschritt"})
          vorgaben += kind<app::TFSpinEdit>(w, n)->text().toStdString() + " ";
        // The step field is disabled until the angle grid is ticked.
        if (std::string(f.feld) == "Winkelschritt") kind<QCheckBox>(w, "Winkelraster")->click();
        auto* feld = kind<app::TFSpinEdit>(w, f.feld);
        test::zeiletippen(feld, f.getippt);
        gezeigt = feld->text().toStdString();
        knopfoderfehler(w, "&OK")->click();
      });
      EXPECT_TRUE(d.zeigen());
      b.beenden();
      EXPECT_NEAR(f.gespeichert(), f.wert, 1e-6);
      EXPECT_EQ(gezeigt, f.gezeigt);
      EXPECT_EQ(vorgaben.find('.'), std::string::npos) << vorgaben;
      // Guards the check above, which an empty text would also pass.
      EXPECT_NE(vorgaben.find("7,1234"), std::string::npos) << vorgaben;
    }
  }
  QLocale::setDefault(qtvorher);
}

// The Options menu's dialog items open their dialogs modally; in help mode
// they show only their help topic.
TEST_F(RasterdialogForm, OptionsMenuOpensTheDialogs) {
  auto w = std::make_unique<app::Hauptfenster>(f_);
  // Empty targets take the place of painting and activation, so the menu actions run without them.
  w->ziele.malen = [] {};
  w->ziele.anzeigen = [] {};
  w->ziele.formularaktiv = [](bool) {};
  w->ziele.anwendungaktiv = [](bool) {};
  struct Fall {
    const char* item;
    const char* titel;
    int32_t thema;
  } faelle[] = {
      {"Fangen2", "Fangen", 507},
      {"Raster2", "Rastereinstellungen", 527},
      {"Darstellung1", "Bildschirmdarstellung", 505},
      {"Auswahl2", "Auswahl", 539},
  };
  bool hilfemodus = false;
  // Captures the flag by reference, so the loop switches help mode without installing the service
  // again.
  core::fensterdienste().hilfemodus = [&] { return hilfemodus; };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.item);
    QAction* a = w->aktion(fall.item);
    ASSERT_NE(a, nullptr);
    for (const bool hilfe : {false, true}) {
      hilfemodus = hilfe;
      hilfe_.clear();
      std::vector<std::string> geoeffnet;
      // Only notes the title; the list shows both whether a dialog opened and that it was exactly
      // one.
      Modalbeobachter b([&](QWidget* d) {
        geoeffnet.push_back(d->windowTitle().toStdString());
      });
      a->trigger();
      // Lets queued events run while the observer is still active, so a dialog opened with a delay
      // would be noticed too.
      QCoreApplication::processEvents();
      b.beenden();
      if (hilfe) {
        EXPECT_TRUE(geoeffnet.empty());
        EXPECT_EQ(hilfe_, std::vector<int32_t>{fall.thema});
      } else {
        EXPECT_EQ(geoeffnet, std::vector<std::string>{fall.titel});
        EXPECT_TRUE(hilfe_.empty());
      }
    }
  }
  // Destroys the window while `hilfemodus`, declared after it and used by the service, still
  // exists.
  w.reset();
}

}  // namespace
