// The save options dialog: showing the shared values, the interval field,
// the folder display, and "&OK" into the shared state and the settings file.
#include <gtest/gtest.h>

#include <string>

#include "app/einstellungen_ordner.h"
#include "app/fenster_leben.h"
#include "app/speicheroptionen.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "app/speicheroptionendialog.h"
#include "platform/filedialog.h"
#include "platform/inifile.h"
#include "tests/app/einstellungstest.h"

using namespace kv;
using namespace kv::global;

namespace {

// Stands in for the platform's folder dialog: it answers with preset values and records what the
// caller asked for. File and colour requests report false, as if they had been cancelled.
class Ordnerantwort : public platform::DialogHandler {
 public:
  // Registers itself and keeps the handler that was active before. The destructor puts that one
  // back, so the replacement lasts as long as the object's scope in a test.
  Ordnerantwort() { vorher_ = platform::setDialogHandler(this); }
  ~Ordnerantwort() override { platform::setDialogHandler(vorher_); }
  bool fileDialog(platform::FileDialog&) override { return false; }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  // The incoming folder is recorded before it is overwritten, so a test can check where the dialog
  // would have opened. With ok false the caller's string stays untouched.
  bool folderDialog(std::string& ordner, const std::string& titel) override {
    start = ordner;
    ueberschrift = titel;
    if (!ok) return false;
    ordner = antwort;
    return true;
  }
  bool ok = false;
  std::string antwort, start, ueberschrift;

 private:
  platform::DialogHandler* vorher_;
};

// Puts the shared save settings into a known state before each test and clears the two paths
// afterwards. The tests then drive the dialog logic directly, without a window.
class Speicheroptionen : public testhilfe::Einstellungstest {
 protected:
  Speicheroptionen() : Einstellungstest("kvspeicheroptionen") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    core::setzedezimaltrennzeichen('.');
    app::lebenshooks() = {};
    // A fixed tick count makes the start time that OK stores predictable. It must follow the reset
    // of the hooks above, which would drop it.
    app::lebenshooks().tickzaehler = [] { return uint32_t(123456); };
    Programmende = 1;
    Autosaveaktiv = 1;
    // The field shows this value divided by 60000, so 600000 appears as 10.
    Autosaveintervall = 600000;
    Autosavestart = 0;
    Sicherheitskopie = 1;
    Autosaveloeschen = 0;
    Autosaveverzeichnis = 0;
    Autosavepfad.clear();
    Zeichnungsordner = "/home/plaene";
    // Starts at 0 so that a later 1 can only come from the dialog's handlers.
    Bewegungssperre = 0;
  }
  void TearDown() override {
    app::lebenshooks() = {};
    Autosavepfad.clear();
    Zeichnungsordner.clear();
    Einstellungstest::TearDown();
  }
  // Built together with the fixture, before SetUp sets the globals. The tests therefore call
  // FormShow to bring the current values into the controls.
  app::TSpeicherung d;
};

TEST_F(Speicheroptionen, ZeigtDieGemeinsamenWerte) {
  // All five values differ from those in SetUp, so a control left at the default state cannot pass
  // by chance.
  Programmende = 2;
  Autosaveaktiv = 0;
  Autosaveintervall = 90000;
  Sicherheitskopie = 0;
  Autosaveloeschen = 1;
  d.FormShow();
  EXPECT_EQ(d.RadioGroup1.ItemIndex, 2);
  EXPECT_FALSE(d.CheckBox1.Checked);
  EXPECT_FALSE(d.edit1.Enabled);
  // 90000 / 60000 = 1.5, written with the separator chosen in SetUp.
  EXPECT_EQ(d.edit1.Text, "1.5");
  EXPECT_FALSE(d.CheckBox2.Checked);
  EXPECT_TRUE(d.CheckBox3.Checked);
  d.CheckBox1.Checked = true;
  // Setting Checked on the plain control does not run the handler here, so the test calls it as a
  // click would. The handler then brings the enabled state of the interval field in line.
  d.CheckBox1Click();
  EXPECT_TRUE(d.edit1.Enabled);

  core::setzedezimaltrennzeichen(',');
  Autosaveintervall = 600000;
  // A whole number shows no separator and no decimals; only the 1.5 below makes the comma visible.
  d.FormShow();
  EXPECT_EQ(d.edit1.Text, "10");
  Autosaveintervall = 90000;
  d.FormShow();
  EXPECT_EQ(d.edit1.Text, "1,5");
}

// Leaving the field evaluates the text and forces it into the range 1 to 60. Thus 0,5 rises to 1,
// 90 falls to 60, and 2*15 is calculated to 30. Text that gives no number becomes 1. In none of
// these cases does the dialog ask for the focus to return.
TEST_F(Speicheroptionen, IntervallfeldWirdGeprueft) {
  core::setzedezimaltrennzeichen(',');
  struct Fall {
    const char* eingabe;
    const char* anzeige;
    bool fokus;
  };
  const Fall faelle[] = {{"0,5", "1", false}, {"90", "60", false}, {"2*15", "30", false}, {"15", "15", false},
                         {"abc", "1", false}};
  d.FormShow();
  for (const Fall& fall : faelle) {
    d.edit1.Text = fall.eingabe;
    d.Edit1Exit();
    EXPECT_EQ(d.edit1.Text, fall.anzeige) << fall.eingabe;
    EXPECT_EQ(d.edit1Fokus, fall.fokus) << fall.eingabe;
  }
}

TEST_F(Speicheroptionen, OrdneranzeigeKuerztLangePfade) {
  const std::string lang = "/" + std::string(58, 'a') + "z";  // 60 characters
  ASSERT_EQ(lang.size(), 60u);
  const std::string kurz = "/" + std::string(37, 'b');  // 38 characters
  d.Edit2.Text = lang;
  // The handler replaces the text it was called for, so the full path survives only in the hint.
  d.Edit2Change();
  // 3 leading characters, 3 dots and the last 31 characters make 37. For 60 characters the tail
  // starts at index 29.
  EXPECT_EQ(d.Edit2.Text, lang.substr(0, 3) + "..." + lang.substr(60 - 31));
  EXPECT_EQ(d.Edit2.Text.size(), 37u);
  EXPECT_EQ(d.Edit2.Hint, lang);
  EXPECT_TRUE(d.Edit2ShowHint);
  d.Edit2.Text = kurz;
  d.Edit2Change();
  // 38 characters still fit and stay whole, although a shortened path has just 37.
  EXPECT_EQ(d.Edit2.Text, kurz);
  EXPECT_FALSE(d.Edit2ShowHint);
  // Characters, not bytes: umlauts are never cut in two.
  const std::string umlaute = "/" + std::string(20, 'x') + std::string("ä") + std::string(30, 'y') + "ö";
  d.Edit2.Text = umlaute;
  d.Edit2Change();
  // The path has 53 characters but 55 bytes. The last 31 characters are the 30 y and the ö;
  // counting bytes would lose one y, since ö takes two.
  EXPECT_EQ(d.Edit2.Text, "/xx..." + std::string(30, 'y') + "ö");
}

// While CheckBox5 is off, the field shows the drawing folder and is locked. Switching it on
// unlocks the field and fills an empty Autosavepfad; switching it off changes the display but
// keeps the stored path.
TEST_F(Speicheroptionen, AbweichendesVerzeichnis) {
  d.FormShow();
  EXPECT_FALSE(d.Edit2.Enabled);
  EXPECT_EQ(d.Edit2.Text, "/home/plaene");
  d.CheckBox5.Checked = true;
  d.CheckBox5Click();
  EXPECT_EQ(Autosavepfad, "/home/plaene");  // the standard folder becomes the autosave folder
  EXPECT_TRUE(d.Edit2.Enabled);
  EXPECT_TRUE(d.SpeedButton1.Enabled);

  // A path different from the drawing folder shows that switching off neither clears nor
  // overwrites it.
  Autosavepfad = "/kopien";
  d.CheckBox5.Checked = false;
  d.CheckBox5Click();
  EXPECT_EQ(d.Edit2.Text, "/home/plaene");
  EXPECT_FALSE(d.Edit2.Enabled);
  EXPECT_FALSE(d.SpeedButton1.Enabled);
  EXPECT_EQ(Autosavepfad, "/kopien");
}

// The folder button writes to the shared path at once, so Cancel does not take the choice back.
TEST_F(Speicheroptionen, OrdnerknopfGiltSofortAuchBeiAbbrechen) {
  Ordnerantwort ordner;
  Autosaveverzeichnis = 1;
  d.FormShow();
  ordner.ok = true;
  ordner.antwort = "/sicherungen";
  d.SpeedButton1Click();
  // Autosavepfad is still empty, so the dialog opens at the drawing folder.
  EXPECT_EQ(ordner.start, "/home/plaene");
  // The two blanks before the last word belong to the expected title.
  EXPECT_EQ(ordner.ueberschrift, "Verzeichnis für automatisches  Speichern");
  EXPECT_EQ(d.Edit2.Text, "/sicherungen");
  d.Button2Click();
  EXPECT_EQ(d.ModalResult, app::Dialogergebnis::abbrechen);
  EXPECT_EQ(Autosavepfad, "/sicherungen");
  EXPECT_EQ(Bewegungssperre, 1);
  // A dialog left with Cancel changes nothing, one giving an empty path clears it.
  ordner.ok = false;
  d.SpeedButton1Click();
  EXPECT_EQ(Autosavepfad, "/sicherungen");
  ordner.ok = true;
  ordner.antwort.clear();
  d.SpeedButton1Click();
  EXPECT_TRUE(Autosavepfad.empty());
}

// OK has to carry each control into the globals and into the settings file, and leave alone the
// stored options that this dialog does not show.
TEST_F(Speicheroptionen, OKSchreibtZustandUndEinstellungsdatei) {
  // Export options stored before pass through.
  app::TSpeicherOptionen vorher;
  // These three have no control in the dialog. They must come back unchanged at the end, so OK may
  // not write a record built from its own controls alone.
  vorher.DXFSplinemodus = "0";
  vorher.DXFSchraffur = false;
  vorher.Bogen360 = true;
  ASSERT_TRUE(app::speicheroptionenschreiben(vorher));

  d.FormShow();
  d.RadioGroup1.setItemIndex(0);
  d.CheckBox1.Checked = false;
  // Edit1Exit is not called here, so Button1Click has to evaluate the expression itself: 2*15 =
  // 30, and 30 * 60000 = 1800000.
  d.edit1.Text = "2*15";
  d.CheckBox2.Checked = false;
  d.CheckBox3.Checked = true;
  d.CheckBox5.Checked = true;
  // With Autosavepfad empty this click copies the drawing folder into it, which is the path
  // expected in the file below.
  d.CheckBox5Click();
  d.Button1Click();
  EXPECT_EQ(d.ModalResult, app::Dialogergebnis::ok);
  EXPECT_EQ(Programmende, 0);
  EXPECT_EQ(Autosaveaktiv, 0);
  EXPECT_EQ(Autosaveintervall, 1800000);
  // The value of the tick hook from SetUp: OK restarts the autosave period, even with autosave
  // switched off.
  EXPECT_EQ(Autosavestart, 123456);
  EXPECT_EQ(Sicherheitskopie, 0);
  EXPECT_EQ(Autosaveloeschen, 1);
  EXPECT_EQ(Autosaveverzeichnis, 1);
  EXPECT_EQ(Bewegungssperre, 1);

  app::TSpeicherOptionen gelesen;
  ASSERT_TRUE(app::speicheroptionenlesen(gelesen));
  EXPECT_FALSE(gelesen.Automatischspeichern);
  EXPECT_EQ(gelesen.Alle, 1800000);
  EXPECT_FALSE(gelesen.Sicherheitskopie);
  EXPECT_TRUE(gelesen.Autosaveloeschen);
  EXPECT_EQ(gelesen.Programmende, "0");
  EXPECT_TRUE(gelesen.Autosaveverzeichnis);
  EXPECT_EQ(gelesen.Autosavepfad, "/home/plaene");
  EXPECT_EQ(gelesen.DXFSplinemodus, "0");
  EXPECT_FALSE(gelesen.DXFSchraffur);
  EXPECT_TRUE(gelesen.Bogen360);

  // Shown again, the dialog has what was stored.
  app::TSpeicherung wieder;
  // A second dialog object has no memory of the first one's controls, so its values come from the
  // stored state: 1800000 / 60000 = 30.
  wieder.FormShow();
  EXPECT_EQ(wieder.edit1.Text, "30");
  EXPECT_EQ(wieder.RadioGroup1.ItemIndex, 0);
  EXPECT_TRUE(wieder.CheckBox5.Checked);
}

TEST_F(Speicheroptionen, AbbrechenLaesstAlles) {
  d.FormShow();
  d.CheckBox1.Checked = false;
  d.edit1.Text = "5";
  d.RadioGroup1.setItemIndex(2);
  d.Button2Click();
  EXPECT_EQ(Autosaveaktiv, 1);
  EXPECT_EQ(Autosaveintervall, 600000);
  EXPECT_EQ(Programmende, 1);
  // An empty section shows that Cancel wrote nothing to the file either.
  EXPECT_TRUE(platform::IniFile(datei_).ReadSection("Speichern").empty());
}

}  // namespace

// ---- the Qt dialog --------------------------------------------------------------

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "app/fspinedit_widget.h"
#include "app/speicheroptionen_form.h"
#include "tests/platform/qtanwendung.h"

namespace {

// Runs the real window. zeigen() blocks until the dialog closes, so a timer started beforehand
// operates the controls from inside the dialog's event loop.
TEST_F(Speicheroptionen, QtDialogZeigtUndUebernimmt) {
  // Qt needs its application object before the first widget is created.
  testhilfe::qtAnwendung();
  Autosaveintervall = 300000;
  Autosaveverzeichnis = 1;
  Autosavepfad = "/" + std::string(50, 'k');
  app::TSpeicherungForm form;
  QTimer takt;
  QObject::connect(&takt, &QTimer::timeout, [&] {
    QWidget* w = QApplication::activeModalWidget();
    // The timer may fire before the dialog is up; the next tick then tries again. Once it is
    // found, the timer stops so that the steps run a single time.
    if (!w) return;
    takt.stop();
    // The controls are found by object name, so renaming them in the form breaks this test.
    auto* intervall = w->findChild<app::TFSpinEdit*>("edit1");
    auto* ordner = w->findChild<QLineEdit*>("Edit2");
    auto* aktiv = w->findChild<QCheckBox*>("CheckBox1");
    auto* kopie = w->findChild<QCheckBox*>("CheckBox2");
    ASSERT_TRUE(intervall && ordner && aktiv && kopie);
    EXPECT_EQ(intervall->Text(), "5");
    EXPECT_EQ(ordner->text().toStdString(), "/kk..." + std::string(31, 'k'));
    EXPECT_EQ(ordner->toolTip().toStdString(), Autosavepfad);
    aktiv->click();  // off: the interval field greys
    EXPECT_FALSE(intervall->isEnabled());
    kopie->click();
    // The greyed field still takes a value from code, and OK stores it although autosave is off: 7
    // * 60000 = 420000.
    intervall->SetText("7");
    for (QPushButton* k : w->findChildren<QPushButton*>())
      if (k->text() == "&OK") k->click();
  });
  takt.start(5);
  EXPECT_TRUE(form.zeigen());
  EXPECT_EQ(Autosaveaktiv, 0);
  EXPECT_EQ(Sicherheitskopie, 0);
  EXPECT_EQ(Autosaveintervall, 420000);
  EXPECT_EQ(platform::IniFile(datei_).ReadString("Speichern", "Alle", ""), "420000");
}

}  // namespace
