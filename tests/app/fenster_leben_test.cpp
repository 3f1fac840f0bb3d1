// Main window life cycle: command line, activation, deactivation, close
// question, settings at exit, window geometry in the registry.
#include "app/fenster_leben.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/einstellungen_ordner.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/kommandozeile.h"
#include "core/dienste.h"
#include "core/global.h"
#include "core/systemtexte.h"
#include "platform/inifile.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "tests/app/einstellungstest.h"

using namespace kv;
using platform::MsgResult;

namespace {

// The tests join this sentence with kEnde in two ways. A single bad argument gives blank lines
// between the parts and ends with the argument itself, while a failed -a call gives one newline
// and no path.
const std::string kFehlt = "Eine angegebene Datei existiert nicht oder ein Pfad ist fehlerhaft.";
const std::string kEnde = "Das Programm wird beendet!";

// An absent value removes the variable instead of setting it to an empty string, so a variable
// that did not exist before the test does not exist after it either.
void setenvoptional(const char* name, const std::optional<std::string>& wert) {
  if (wert) setenv(name, wert->c_str(), 1);
  else unsetenv(name);
}

// The text is copied at once because the pointer from getenv may become invalid with the next
// setenv or unsetenv. A null pointer, meaning the variable is not set, becomes nullopt and stays
// distinct from an empty value.
std::optional<std::string> getenvoptional(const char* name) {
  const char* w = std::getenv(name);
  return w ? std::optional<std::string>(w) : std::nullopt;
}

class Fensterleben : public testhilfe::Einstellungstest {
 protected:
  Fensterleben() : Einstellungstest("kv_leben") {}

  void SetUp() override {
    Einstellungstest::SetUp();
    // Both old values must be read before the setenv calls below, otherwise TearDown would restore
    // the test folder's paths instead of the user's.
    altconfig_ = getenvoptional("XDG_CONFIG_HOME");
    altdata_ = getenvoptional("XDG_DATA_HOME");
    setenv("XDG_CONFIG_HOME", (ordner_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (ordner_ / "data").c_str(), 1);
    core::fensterdienste() = {};
    app::lebenshooks() = {};
    using namespace kv::global;
    Geaendert = 0;
    // With 1 a changed drawing leads to the save question on closing. The rows of Schliessfrage
    // show the others: 0 saves without asking, 2 closes without asking or saving.
    Programmende = 1;
    Speichernabgebrochen = 0;
    // While this is 0 a close writes no settings file, so a test that wants one sets it to 1.
    Aufbaufertig = 0;
    Erstanzeige = 0;
    Bereit = 0;
    Bewegungssperre = 0;
    Cursorbegrenzung = 0;
    Autosaveloeschen = 0;
    Abbruchwunsch = 0;
    Notsicherungaktiv = 0;
    Dateiliste = {};
    Inipfad.clear();
    core::SaveDialog1.FileName.clear();
    core::Programmtitel = "Kartevo 14.0";
    auto& d = core::fensterdienste();
    // The mode is recorded during the call because the window puts Vorlagemodus back to 0
    // afterwards, and a check after the return could not see it.
    d.dateioeffnen = [this](const std::string& n) {
      geoeffnet_.push_back(n);
      vorlagemodus_.push_back(fenster_.Vorlagemodus);
      // the file is entered into the recent files as the open routine does
      fenster_.ringspeicher(n);
    };
    // a save that writes makes the drawing unchanged, as the real one does
    d.Sichern1Click = [this] {
      // The attempt is recorded even when the save is meant to fail. A failure shows only in
      // Geaendert keeping its value, and the close has to notice it from that.
      gespeichert_.push_back("Sichern");
      if (!speicherfehler_) kv::global::Geaendert = 0;
    };
    d.speichernunterdialog = [this] {
      gespeichert_.push_back("unter");
      // The flag is written on both paths, so a cancel from an earlier call cannot linger. A
      // cancelled dialog sets it to 1, while a failed write leaves it 0 and only Geaendert
      // unchanged.
      kv::global::Speichernabgebrochen = abbrechen_ ? 1 : 0;
      if (!abbrechen_ && !speicherfehler_) kv::global::Geaendert = 0;
    };
    d.Menspeichern1Click = [this] { ++menues_; };
  }

  void TearDown() override {
    core::fensterdienste() = {};
    app::lebenshooks() = {};
    using namespace kv::global;
    Inipfad.clear();
    Erstanzeige = 0;
    Geaendert = 0;
    Aufbaufertig = 0;
    Blattausdruckerseite = 0;
    Dateiliste = {};
    core::SaveDialog1.FileName.clear();
    app::Linienstilauswahl = {};
    // Goes back to an empty command line, so that a first activation in a later test does not open
    // this test's drawing.
    app::kommandozeilesetzen(std::vector<std::string>{});
    setenvoptional("XDG_CONFIG_HOME", altconfig_);
    setenvoptional("XDG_DATA_HOME", altdata_);
    Einstellungstest::TearDown();
  }

  // Creates the parent folders too, so a name such as "vorlagen/a.kxz" works. An existing file is
  // overwritten, and the temporary stream closes at the end of its statement, so the content is on
  // disk before the path is returned.
  std::string datei(const std::string& name, const std::string& inhalt = "x") const {
    const auto p = ordner_ / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << inhalt;
    return p.string();
  }

  // A window's place and size as a run stores them in the registry.
  static void ortspeichern(const char* abschnitt, const char* links, const char* oben, const char* breite,
                           const char* hoehe) {
    // All four values are written as text, the form in which FormClose's values are read back
    // below. Nothing is checked here, which lets a test store places and sizes that do not fit the
    // screen.
    platform::Registry reg("Kartevo");
    reg.WriteString(abschnitt, "Left", links);
    reg.WriteString(abschnitt, "Top", oben);
    reg.WriteString(abschnitt, "Width", breite);
    reg.WriteString(abschnitt, "Height", hoehe);
  }

  // Constructed with the fixture and therefore before SetUp runs. Each test gets a new one, so the
  // count of activations and the note that the geometry was read start afresh.
  app::TFenster fenster_;
  platform::MessageBoxRecorder boxen_;
  std::vector<std::string> geoeffnet_, gespeichert_;
  std::vector<uint8_t> vorlagemodus_;
  bool abbrechen_ = false;
  bool speicherfehler_ = false;
  int menues_ = 0;
  std::optional<std::string> altconfig_, altdata_;
};

TEST_F(Fensterleben, Kommandozeile) {
  const std::string zeichnung = datei("plan.kxz");
  const std::string gross = datei("PLAN2.DAZ");
  const std::string vaz = datei("alt.vaz");
  const std::string vorlage = datei("vorlage.kxz");
  const std::string fehlt = (ordner_ / "fehlt.kxz").string();
  const std::string neu = (ordner_ / "neu.kxz").string();
  const std::string ohneordner = (ordner_ / "nichtda" / "neu.kxz").string();
  kv::global::Dateiliste[1] = "/zuletzt/plan.kxz";

  struct Fall {
    std::vector<std::string> p;
    std::vector<std::string> geoeffnet;
    bool weiter;
    std::string meldung;  // empty: none
  };
  // RESET counts only in capitals; "reset" is taken for a file name and fails as not found. The
  // extension may be in capitals, and an existing .vaz file is accepted without being opened. The
  // -a switch works in either case and takes target and template: an existing target is opened
  // itself, and a new one needs both an existing template and an existing folder.
  const std::vector<Fall> faelle = {
      {{"RESET"}, {"/zuletzt/plan.kxz"}, true, ""},
      {{"reset"}, {}, false, kFehlt + "\n\n" + kEnde + "\n\nreset\n\n"},
      {{zeichnung}, {zeichnung}, true, ""},
      {{gross}, {gross}, true, ""},
      {{vaz}, {}, true, ""},
      {{fehlt}, {}, false, kFehlt + "\n\n" + kEnde + "\n\n" + fehlt + "\n\n"},
      {{"-s", "1", "2", "3"}, {}, true, ""},
      {{"-a", zeichnung, vorlage}, {zeichnung}, true, ""},
      {{"-A", zeichnung, vorlage}, {zeichnung}, true, ""},
      {{"-a", neu, (ordner_ / "keinevorlage.kxz").string()}, {}, false, kFehlt + "\n" + kEnde},
      {{"-a", ohneordner, vorlage}, {}, false, kFehlt + "\n" + kEnde},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.p[0] + (f.p.size() > 1 ? " " + f.p[1] : ""));
    geoeffnet_.clear();
    boxen_.shown.clear();
    // A failing row sets this to true, so without the reset the next successful row would find the
    // old value.
    fenster_.Beendet = false;
    EXPECT_EQ(app::kommandozeileinterpretieren(fenster_, f.p), f.weiter);
    EXPECT_EQ(geoeffnet_, f.geoeffnet);
    EXPECT_EQ(fenster_.Beendet, !f.weiter);
    if (f.meldung.empty()) {
      EXPECT_TRUE(boxen_.shown.empty());
    } else {
      ASSERT_EQ(boxen_.shown.size(), 1u);
      EXPECT_EQ(boxen_.shown[0].text, f.meldung);
      EXPECT_EQ(boxen_.shown[0].icon, platform::MsgIcon::Error);
    }
  }

  // "-I": the settings folder.
  EXPECT_TRUE(app::kommandozeileinterpretieren(fenster_, {"-I", "/etc/kartevo"}));
  // The folder is stored exactly as given, with no separator added.
  EXPECT_EQ(kv::global::Inipfad, "/etc/kartevo");
}

// The target does not exist yet, so the template is opened in its place and the window then takes
// the target's name.
TEST_F(Fensterleben, VorlageOeffnetUnterNeuemNamen) {
  const std::string vorlage = datei("vorlagen/a.kxz");
  const std::string ziel = (ordner_ / "neu.kxz").string();
  EXPECT_TRUE(app::kommandozeileinterpretieren(fenster_, {"-a", ziel, vorlage}));
  ASSERT_EQ(geoeffnet_, std::vector<std::string>{vorlage});
  EXPECT_EQ(vorlagemodus_, std::vector<uint8_t>{1});
  EXPECT_TRUE(kv::global::Dateiliste[1].empty());  // not into the recent-files list
  EXPECT_EQ(kv::global::ringspeichersperre, 0);
  EXPECT_EQ(fenster_.Vorlagemodus, 0);
  // The opened file was the template, yet the save dialog and the caption carry the target, so the
  // template's name is not the one offered for saving.
  EXPECT_EQ(core::SaveDialog1.FileName, ziel);
  EXPECT_EQ(fenster_.Caption, "Kartevo 14.0 - " + ziel);
}

// Needs neither window nor files and so does without the fixture. A root keeps its separator:
// "C:\\a.kxz" gives "C:\\", since "C:" alone would mean the current folder of that drive. A name
// without any folder gives an empty string.
TEST(Fensterlebenhilfen, OrdnerteilUndSParameter) {
  EXPECT_EQ(app::ordnerteil("C:\\Plaene\\a.kxz"), "C:\\Plaene");
  EXPECT_EQ(app::ordnerteil("C:\\a.kxz"), "C:\\");
  EXPECT_EQ(app::ordnerteil("C:a.kxz"), "C:");
  EXPECT_EQ(app::ordnerteil("/home/x/a.kxz"), "/home/x");
  EXPECT_EQ(app::ordnerteil("/a.kxz"), "/");
  EXPECT_EQ(app::ordnerteil("a.kxz"), "");

  using V = std::vector<std::string>;
  // The switch may stand anywhere in the list, and the three arguments after it are read as signed
  // numbers. The result is all or nothing: one unreadable or absent number leaves it empty.
  EXPECT_EQ(app::sparameter(V{"x", "-s", "1", "-2", "3"}), (std::array<int32_t, 3>{1, -2, 3}));
  EXPECT_FALSE(app::sparameter(V{"-S", "1", "2", "3"}));  // exact switch only
  EXPECT_FALSE(app::sparameter(V{"-s", "1", "zwei", "3"}));
  EXPECT_FALSE(app::sparameter(V{"-s", "1", "2"}));
}

TEST_F(Fensterleben, NurDieErsteAktivierungLiestDieKommandozeile) {
  const std::string zeichnung = datei("plan.kxz");
  // Has to be set before FormActivate, which reads the command line only on the first call.
  app::kommandozeilesetzen(std::vector<std::string>{zeichnung});
  int init = 0;
  core::fensterdienste().projektdateninit = [&] { ++init; };
  int32_t seiten = 0;
  app::lebenshooks().druckerseite = [&](int32_t& b, int32_t& h, int32_t& dx, int32_t& dy) {
    ++seiten;
    b = 4960;  // A4 at 600 dpi: 210 x 297 mm, less 2 mm
    h = 7015;
    dx = dy = 600;
    return true;
  };
  // TearDown does not restore the sheet size, so the test keeps the old values and writes them
  // back at its end.
  const int32_t breite = kv::global::Blattbreite, hoehe = kv::global::Blatthoehe;
  // Matches the page reported above: 4960 / 600 x 25.4 is about 210 mm and 7015 / 600 x 25.4 about
  // 297 mm, and less 2 mm each that gives 208 x 295. The match is what sets Blattausdruckerseite
  // to 1.
  kv::global::Blattbreite = 208;
  kv::global::Blatthoehe = 295;

  fenster_.FormActivate();
  EXPECT_EQ(kv::global::Bereit, 1);
  EXPECT_EQ(geoeffnet_, std::vector<std::string>{zeichnung});
  EXPECT_EQ(kv::global::Blattausdruckerseite, 1);
  EXPECT_EQ(fenster_.el("ComboBox6").Items.size(), 51u);

  // Each value is moved away from what the first activation left, so the checks can tell repeated
  // work from work done once. The list cut to 3 entries would be back at 51 if it were filled
  // again.
  kv::global::Bereit = 0;
  fenster_.Vorlagemodus = 1;
  fenster_.el("ComboBox6").Items.resize(3);
  fenster_.FormActivate();
  EXPECT_EQ(fenster_.Aktivierungszaehler, 2);
  EXPECT_EQ(kv::global::Bereit, 1);
  EXPECT_EQ(fenster_.Vorlagemodus, 0);
  // The project data are initialised on both activations, whereas the printer page is asked for
  // only on the first.
  EXPECT_EQ(init, 2);
  EXPECT_EQ(seiten, 1);
  EXPECT_EQ(geoeffnet_.size(), 1u);                      // not opened again
  EXPECT_EQ(fenster_.el("ComboBox6").Items.size(), 3u);  // first-activation work not repeated
  kv::global::Blattbreite = breite;
  kv::global::Blatthoehe = hoehe;
}

TEST_F(Fensterleben, Linienstilauswahl) {
  int ok = 0;
  core::fensterdienste().linienstiledialogok = [&] { ++ok; };
  auto& l = app::Linienstilauswahl;
  // Five entries fix the length of Markiert, whatever number of lines the file holds.
  l.Items.assign(5, "");

  app::linienstilauswahlladen("");  // no file: everything checked, the dialog is not applied
  EXPECT_EQ(l.Markiert, (std::vector<uint8_t>{1, 1, 1, 1, 1}));
  EXPECT_EQ(ok, 0);

  // Entries the file does not list are not offered.
  app::linienstilauswahlladen(datei("Linien2.dat", "Linienauswahl\r\n3\r\n1\r\n0\r\nja\r\n"));
  // After the heading come the count and then one line per style, where only "1" checks it. Here
  // the count is 3 with 1, 0 and "ja", so the first style alone is checked, and the fourth and
  // fifth lie beyond the count. The CRLF line ends do not disturb the comparison.
  EXPECT_EQ(l.Markiert, (std::vector<uint8_t>{1, 0, 0, 0, 0}));
  EXPECT_EQ(ok, 1);

  // A count beyond the lines ends with the file; without a count every style is offered.
  app::linienstilauswahlladen(datei("Linien2.dat", "Linienauswahl\n9\n0\n1\n"));
  EXPECT_EQ(l.Markiert, (std::vector<uint8_t>{0, 1, 0, 0, 0}));
  app::linienstilauswahlladen(datei("Linien2.dat", "Linienauswahl\nviele\n0\n"));
  // "viele" is no number, so the 0 after it is not used and the result is the same as without a
  // file.
  EXPECT_EQ(l.Markiert, (std::vector<uint8_t>{1, 1, 1, 1, 1}));
}

TEST_F(Fensterleben, DeaktivierungSichertZeitgeber) {
  // One timer off and two on: a restore that simply switched everything on or off would fail.
  fenster_.Timer1.setEnabled(false);
  fenster_.Timer2.setEnabled(true);
  fenster_.Timer5.setEnabled(true);
  kv::global::Bereit = 1;
  fenster_.FormDeactivate();
  EXPECT_EQ(kv::global::Bereit, 0);
  EXPECT_EQ(kv::global::Bewegungssperre, 1);

  // Meanwhile other handlers change them; activation puts the saved states back.
  fenster_.Timer1.setEnabled(true);
  fenster_.Timer2.setEnabled(false);
  fenster_.Timer5.setEnabled(false);
  // The second deactivation comes while the timers already have changed states. It must not save
  // these over the first ones, since the checks below expect the states from before
  // FormDeactivate.
  fenster_.AppDeactivate();
  EXPECT_EQ(kv::global::Ankerx, -1);
  kv::global::Bewegungssperre = 0;
  fenster_.ApplicationActivate();
  EXPECT_EQ(kv::global::Bereit, 1);
  // The lock was cleared just before the activation, so this 1 was set by the activation itself.
  EXPECT_EQ(kv::global::Bewegungssperre, 1);
  EXPECT_FALSE(fenster_.Timer1.Enabled());
  EXPECT_TRUE(fenster_.Timer2.Enabled());
  EXPECT_TRUE(fenster_.Timer5.Enabled());
}

// With no saved states there is nothing to put back. Restoring unset values as "off" would stop a
// running timer here.
TEST_F(Fensterleben, AktivierungOhneVorherigeDeaktivierungLaesstZeitgeber) {
  fenster_.Timer5.setEnabled(true);
  fenster_.ApplicationActivate();
  EXPECT_TRUE(fenster_.Timer5.Enabled());
}

TEST_F(Fensterleben, Schliessfrage) {
  struct Fall {
    uint8_t geaendert, programmende;
    std::optional<MsgResult> antwort;  // asked, and the answer
    bool benannt;                      // Sichern1 enabled
    bool abbrechen;                    // the save-as dialog is cancelled
    bool schliessen;
    std::vector<std::string> gespeichert;
    bool speicherfehler = false;  // the save writes nothing (disk full, no right to write)
  };
  // Programmende 1 asks, 0 saves unasked and 2 closes at once. A drawing with a name uses
  // Sichern1, one without goes to the save-as dialog. A cancelled question, a cancelled dialog or
  // a failed save keeps the program open. Geaendert 2 closes without a question under 1, but under
  // 0 it still tries to save, as the last row shows.
  const std::vector<Fall> faelle = {
      {0, 1, std::nullopt, true, false, true, {}},
      {0, 0, std::nullopt, true, false, true, {}},
      {1, 2, std::nullopt, true, false, true, {}},
      {1, 1, MsgResult::Yes, true, false, true, {"Sichern"}},
      {1, 1, MsgResult::No, true, false, true, {}},
      {1, 1, MsgResult::Cancel, true, false, false, {}},
      {2, 1, std::nullopt, true, false, true, {}},  // changed but not exactly 1: no question, no save
      {1, 0, std::nullopt, true, false, true, {"Sichern"}},
      {1, 0, std::nullopt, false, false, true, {"unter"}},
      {1, 0, std::nullopt, false, true, false, {"unter"}},  // cancelled save-as keeps the program open
      {1, 1, MsgResult::Yes, false, true, false, {"unter"}},
      // a save that fails keeps the program open with the drawing
      {1, 1, MsgResult::Yes, true, false, false, {"Sichern"}, true},
      {1, 1, MsgResult::Yes, false, false, false, {"unter"}, true},
      {1, 0, std::nullopt, true, false, false, {"Sichern"}, true},
      {2, 0, std::nullopt, true, false, false, {"Sichern"}, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::to_string(f.geaendert) + "/" + std::to_string(f.programmende));
    // A new window for each row, so Beendet from a closed row does not carry over.
    app::TFenster fenster;
    kv::global::Geaendert = f.geaendert;
    kv::global::Programmende = f.programmende;
    // The enabled state of this menu entry tells the close whether the drawing has a name, and so
    // which of the two save services it calls.
    fenster.el("Sichern1").Enabled = f.benannt;
    abbrechen_ = f.abbrechen;
    speicherfehler_ = f.speicherfehler;
    gespeichert_.clear();
    boxen_.shown.clear();
    menues_ = 0;
    if (f.antwort) boxen_.answers.push_back(*f.antwort);
    // Starts as the opposite of the expected answer, so the handler has to write the value itself
    // both when it allows the close and when it refuses.
    bool darf = !f.schliessen;
    fenster.FormCloseQuery(darf);
    EXPECT_EQ(darf, f.schliessen);
    EXPECT_EQ(gespeichert_, f.gespeichert);
    ASSERT_EQ(boxen_.shown.size(), f.antwort ? 1u : 0u);
    if (f.antwort) {
      EXPECT_EQ(boxen_.shown[0].text, "Wollen Sie die aktuelle Zeichnung jetzt speichern?");
      EXPECT_EQ(boxen_.shown[0].buttons, platform::MsgButtons::YesNoCancelHelp);
    }
    EXPECT_EQ(fenster.Beendet, f.schliessen);
    // The menus are stored once and only when the close goes through; a refused close leaves them
    // alone.
    EXPECT_EQ(menues_, f.schliessen ? 1 : 0);
    if (f.speicherfehler) EXPECT_EQ(kv::global::Geaendert, f.geaendert);
    // Drops an answer that was not used, which would otherwise answer the question of the next
    // row.
    boxen_.answers.clear();
  }
  speicherfehler_ = false;
}

TEST_F(Fensterleben, SchliessenLoeschtAutosaveDateien) {
  kv::global::Autosavedatei = datei("auto.kxz");
  kv::global::Autosavebackup = datei("auto.bak");
  kv::global::Autosaveloeschen = 1;
  kv::global::Notsicherungaktiv = 1;  // after the emergency save they stay
  bool darf = true;
  // The same window is closed twice with only Notsicherungaktiv changed between, so that flag
  // alone decides whether the files stay or go.
  fenster_.FormCloseQuery(darf);
  EXPECT_TRUE(std::filesystem::exists(kv::global::Autosavedatei));
  kv::global::Notsicherungaktiv = 0;
  fenster_.FormCloseQuery(darf);
  EXPECT_TRUE(darf);
  EXPECT_FALSE(std::filesystem::exists(kv::global::Autosavedatei));
  EXPECT_FALSE(std::filesystem::exists(kv::global::Autosavebackup));
  // TearDown does not clear these paths, so the test does it to keep a later close from working
  // with them.
  kv::global::Autosavedatei.clear();
  kv::global::Autosavebackup.clear();
  kv::global::Autosaveloeschen = 0;
}

TEST_F(Fensterleben, EinstellungenNurNachDemAufbau) {
  kv::global::Aufbaufertig = 0;
  bool darf = true;
  fenster_.FormCloseQuery(darf);
  EXPECT_TRUE(darf);
  EXPECT_FALSE(std::filesystem::exists(datei_));

  kv::global::Aufbaufertig = 1;
  fenster_.el("ToolButton25").Down = true;
  fenster_.el("ToolButton10").Down = false;
  fenster_.el("ToolButton11").Down = true;
  kv::global::Dateiliste[1] = "/plaene/a.kxz";
  // Called directly and not through a close, which shows that the settings are written by this
  // step.
  fenster_.Aufraeumen();
  ASSERT_TRUE(std::filesystem::exists(datei_));
  platform::IniFile ini(datei_);
  // The entries are compared with each other, so the test does not depend on how a pressed button
  // is written. An absent entry reads as "?"; if all were absent, this line would still pass, but
  // the inequalities below would not.
  EXPECT_EQ(ini.ReadString("FangenButtons", "Button0", "?"), ini.ReadString("FangenButtons", "Button2", "?"));
  EXPECT_NE(ini.ReadString("FangenButtons", "Button1", "?"), ini.ReadString("FangenButtons", "Button0", "?"));
  EXPECT_NE(ini.ReadString("SichtbarButtons", "Button0", "?"), ini.ReadString("SichtbarButtons", "Button1", "?"));
  EXPECT_NE(dateilesen().find("/plaene/a.kxz"), std::string::npos);
  kv::global::Aufbaufertig = 0;
}

// The recent files are kept as soon as they change: a program that is killed
// (no clean exit) shows them at the next start.
TEST_F(Fensterleben, DateilisteGleichGesichert) {
  kv::global::Aufbaufertig = 1;
  // No close or Aufraeumen follows these calls, so what is read back below was written by
  // ringspeicher itself.
  fenster_.ringspeicher("/plaene/a.kxz");
  fenster_.ringspeicher("/plaene/b.kxz");
  fenster_.ringspeicher("/plaene/A.kxz");  // named again: to the top
  std::array<std::string, 6> gelesen;
  ASSERT_TRUE(app::dateilistelesen(gelesen, 6));
  // The names are compared without regard to case: A.kxz replaces a.kxz instead of standing beside
  // it, and the new spelling is kept. The read list starts at index 0, while the newest entry of
  // Dateiliste is at 1.
  EXPECT_EQ(gelesen, (std::array<std::string, 6>{"/plaene/A.kxz", "/plaene/b.kxz", "", "", "", ""}));
  kv::global::Aufbaufertig = 0;
}

TEST_F(Fensterleben, FenstergeometrieAusDerRegistry) {
  // The values are chosen to need correcting: -20 becomes 0, 5000 is cut to the screen width and
  // 700 is limited to the height above the taskbar. Only the 30 for the top passes unchanged.
  ortspeichern("Fenster", "-20", "30", "5000", "700");
  platform::Registry("Kartevo").WriteBool("Ebenenmanager", "Visible", true);
  fenster_.FormShow();
  const auto sm = platform::screenMetrics();
  EXPECT_EQ(fenster_.Left, 0);
  EXPECT_EQ(fenster_.Top, 30);
  EXPECT_EQ(fenster_.Width, sm.width);
  EXPECT_EQ(fenster_.Height, std::min(700, sm.height - sm.taskbarHeight()));
  EXPECT_FALSE(fenster_.Maximiert);
  EXPECT_TRUE(app::Ebenenmanagerfenster.Visible);
  EXPECT_TRUE(fenster_.el("Ebenenmanager1").Checked);
  // Nothing was stored for this window, so it stays hidden.
  EXPECT_FALSE(app::Projektmanagerfenster.Visible);
  EXPECT_TRUE(fenster_.Visible);
  EXPECT_EQ(kv::global::Erstanzeige, 1);

  // The close writes back what the window has now.
  fenster_.Left = 12;
  fenster_.Width = 640;
  fenster_.Maximiert = true;
  // The order is visibility, left, top, width, height, so the 400 is the height looked up after
  // the close.
  app::Projektmanagerfenster = {true, 5, 6, 300, 400};
  fenster_.FormClose();
  platform::Registry reg("Kartevo");
  EXPECT_EQ(reg.ReadString("Fenster", "Left", ""), "12");
  EXPECT_EQ(reg.ReadString("Fenster", "Width", ""), "640");
  EXPECT_TRUE(reg.ReadBool("Fenster", "Maximal", false));
  EXPECT_EQ(reg.ReadString("projektmanager", "Height", ""), "400");
  EXPECT_TRUE(reg.ReadBool("projektmanager", "Visible", false));
  // Both tool windows are globals that TearDown leaves alone, so their place and visibility would
  // reach the next test.
  app::Ebenenmanagerfenster = {};
  app::Projektmanagerfenster = {};
}

// A run that does not open the layer and views managers leaves their stored
// places and sizes as they were; where none were stored, it writes none.
TEST_F(Fensterleben, WerkzeugfensterOhneOeffnenBehaltenIhrenOrt) {
  // Only place and size are stored, with no visibility, so the window stays closed during this
  // run.
  ortspeichern("Ebenenmanager", "40", "50", "900", "480");
  fenster_.FormShow();
  fenster_.FormClose();
  platform::Registry reg("Kartevo");
  EXPECT_EQ(reg.ReadString("Ebenenmanager", "Left", ""), "40");
  EXPECT_EQ(reg.ReadString("Ebenenmanager", "Top", ""), "50");
  EXPECT_EQ(reg.ReadString("Ebenenmanager", "Width", ""), "900");
  EXPECT_EQ(reg.ReadString("Ebenenmanager", "Height", ""), "480");
  // The default is true, so a false here proves that the close did write the visibility although
  // it left place and size untouched.
  EXPECT_FALSE(reg.ReadBool("Ebenenmanager", "Visible", true));
  // Asks for the existence of the value, because a read with a default could not tell an unwritten
  // entry from a stored one.
  EXPECT_FALSE(reg.ValueExists("projektmanager", "Width"));
  EXPECT_FALSE(reg.ValueExists("projektmanager", "Left"));
  app::Ebenenmanagerfenster = {};
  app::Projektmanagerfenster = {};
}

TEST_F(Fensterleben, LeereRegistryGibtBildschirmgroesse) {
  fenster_.FormShow();
  const auto sm = platform::screenMetrics();
  EXPECT_EQ(fenster_.Left, 0);
  EXPECT_EQ(fenster_.Width, sm.width);
  EXPECT_EQ(fenster_.Height, sm.height - sm.taskbarHeight());

  // A later showing rebuilds the eleven standard line styles only.
  fenster_.el("ComboBox6").Items.resize(51);
  // Neither the screen width nor a stored value, so a second reading of the geometry would show.
  fenster_.Width = 100;
  fenster_.FormShow();
  EXPECT_EQ(fenster_.el("ComboBox6").Items.size(), 11u);
  EXPECT_EQ(fenster_.Width, 100);  // geometry read only once
}

// The first showing hides the test menu but keeps the group button of the
// walls, doors and windows: nothing else leads to their tools.
TEST_F(Fensterleben, ErsteAnzeigeZeigtArchitekturgruppe) {
  // Both are switched on first, so the difference afterwards comes from FormShow and not from how
  // the window was built.
  fenster_.el("Toolbutton76").Visible = true;
  fenster_.el("Test1").Visible = true;
  fenster_.FormShow();
  EXPECT_TRUE(fenster_.el("Toolbutton76").Visible);
  EXPECT_FALSE(fenster_.el("Test1").Visible);
}

TEST_F(Fensterleben, FehlerBeimStartGemeldet) {
  // Both services throw, to show that the first failure does not keep the second step from
  // running. Each error becomes its own message, in the order of the steps, and the window still
  // appears.
  core::fensterdienste().schraffuren_init = [] { throw std::runtime_error("kaputt"); };
  core::fensterdienste().Menstrukturladen1Click = [] { throw std::runtime_error("kaputt"); };
  fenster_.FormShow();
  ASSERT_EQ(boxen_.shown.size(), 2u);
  EXPECT_EQ(boxen_.shown[0].text, "Fehler beim Initialiseren der Schraffuren");
  EXPECT_EQ(boxen_.shown[1].text, "Fehler beim Laden der benutzerdefinierten Menüs");
  EXPECT_TRUE(fenster_.Visible);
}

}  // namespace
