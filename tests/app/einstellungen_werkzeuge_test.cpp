// Freehand, guide-line and parallel-line options in the settings file.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/einstellungen_werkzeuge.h"
#include "app/einstellungen_zeichnung.h"
#include "app/einstellungsdatei.h"
#include "app/kommandozeile.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/inifile.h"
#include "tests/app/einstellungstest.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

// Fixture for the freehand, guide-line and parallel-line options. The functions under test pass
// much of their result through global objects, so SetUp fills those with values that differ from
// the defaults, and TearDown clears the two field records again.
class Werkzeugeinstellungen : public testhilfe::Einstellungstest {
 protected:
  Werkzeugeinstellungen() : Einstellungstest("kv_ewerkzeug_") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    // None of these values is a default that OhneDateiDieVorgaben expects, so a field the reader
    // leaves alone makes that test fail.
    core::freihandfelder = {false, -1, -1, -1, -1, 7};
    mehrfachsetzen(9);
  }
  void TearDown() override {
    // The records are global and outlive the test object; without this the next test in the
    // process would start with this one's values.
    core::freihandfelder = {};
    app::konstruktionsfelder = {};
    Einstellungstest::TearDown();
  }
  // Fills entries 1 to 6 of all five arrays with one marker value; index 0 is not touched. Three
  // of the arrays are written as bytes, so wert has to stay within 0..255.
  static void mehrfachsetzen(int wert) {
    for (size_t i = 1; i <= 6; ++i) {
      // The marker 9 becomes 1 here because this array holds shown flags. That is why the
      // "darstellen" cases expect 1, not 9, in entries the list does not reach.
      global::Mehrfachlinienzeigen[i] = uint8_t(wert == 9 ? 1 : wert);
      global::Mehrfachlinienabstand[i] = wert;
      global::Mehrfachlinienstift[i] = uint8_t(wert);
      global::Mehrfachlinienstil[i] = uint8_t(wert);
      global::Mehrfachlinienfarbe[i] = wert;
    }
  }
};

}  // namespace

TEST_F(Werkzeugeinstellungen, OhneDateiDieVorgaben) {
  // Each start value is the opposite of, or far from, its default: Relativ starts true and must
  // become false, Beschleunigt starts false and must become true.
  app::TFreihandOpt f{-1, -1, -1, -1, true, false};
  ASSERT_TRUE(app::freihandoptionenlesen(f));
  EXPECT_EQ(f.Ueberstandrelativ, 10);
  EXPECT_EQ(f.Ueberstandabsolut, 3);
  EXPECT_EQ(f.Auslenkung, 8);
  EXPECT_EQ(f.Faktor, 3);
  EXPECT_FALSE(f.Relativ);
  EXPECT_TRUE(f.Beschleunigt);
  // The dialog shows the record: absolute overhang chosen (item 1).
  EXPECT_TRUE(core::freihandfelder.CheckBox1);
  // The dialog fields must repeat the numbers just checked in f, since one read fills both the
  // record and the global fields.
  EXPECT_EQ(core::freihandfelder.ueb_val, 10);
  EXPECT_EQ(core::freihandfelder.ueb_val2, 3);
  EXPECT_EQ(core::freihandfelder.ausl_val, 8);
  EXPECT_EQ(core::freihandfelder.faktor_val, 3);
  EXPECT_EQ(core::freihandfelder.freihandart_radiogrp, 1);

  // Again no start value equals its default, so all five members have to be assigned by the
  // reader.
  app::THilfslinienOpt h{0, false, 7, 0, 0};
  ASSERT_TRUE(app::hilfslinienoptionenlesen(h));
  EXPECT_EQ(h.Art, 5);
  EXPECT_TRUE(h.verschiebbar);
  EXPECT_EQ(h.Farbe, 0);
  EXPECT_EQ(h.Teilung, 50.0);
  EXPECT_EQ(h.Winkel, 45.0);

  // All six parallel lines shown, pen 1, styles 1, 1, 2, 3, 4, 5, black.
  ASSERT_TRUE(app::mehrfachlinienlesen());
  // The expected lists count from 0 and the global arrays from 1, hence the i - 1 below.
  const std::array<double, 6> abstand = {0, 50, 100, 150.2, 250, 300};
  const std::array<int, 6> stil = {1, 1, 2, 3, 4, 5};
  for (size_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(global::Mehrfachlinienzeigen[i], 1) << i;
    EXPECT_DOUBLE_EQ(global::Mehrfachlinienabstand[i], abstand[i - 1]) << i;
    EXPECT_EQ(global::Mehrfachlinienstift[i], 1) << i;
    EXPECT_EQ(global::Mehrfachlinienstil[i], stil[i - 1]) << i;
    EXPECT_EQ(global::Mehrfachlinienfarbe[i], 0) << i;
  }
}

// Writes under one decimal separator and reads under the other, in both directions, so the file
// stays usable when the separator changes between two runs.
TEST_F(Werkzeugeinstellungen, SchreibenUndUnterAnderemTrennzeichenLesen) {
  for (const char schreibtrenner : {',', '.'}) {
    SCOPED_TRACE(schreibtrenner);
    // Each round starts without a file, so the key count below covers only what this round wrote.
    fs::remove(datei_);
    core::setzedezimaltrennzeichen(schreibtrenner);
    // The fractions are exact in binary (0.25, 12.5, 1.5), which is why the values read back can
    // be compared with EXPECT_EQ.
    const app::TFreihandOpt f{12.5, 0.25, 6, 1.5, true, false};
    ASSERT_TRUE(app::freihandoptionenschreiben(f));
    const app::THilfslinienOpt h{3, false, 0x123456, 37.5, 22.25};
    // Has to be set before hilfslinienoptionenschreiben: these four values are not part of
    // THilfslinienOpt, and the writer takes them from this global record.
    app::konstruktionsfelder = {2.5, 3.75, 30, 12.5};
    ASSERT_TRUE(app::hilfslinienoptionenschreiben(h));
    // All six freehand keys are written.
    EXPECT_EQ(platform::IniFile(datei_).ReadSection("FreihandLinien").size(), 6u);

    core::setzedezimaltrennzeichen(schreibtrenner == ',' ? '.' : ',');
    app::TFreihandOpt f2{};
    ASSERT_TRUE(app::freihandoptionenlesen(f2));
    EXPECT_EQ(f2.Ueberstandrelativ, 12.5);
    EXPECT_EQ(f2.Ueberstandabsolut, 0.25);
    EXPECT_EQ(f2.Auslenkung, 6);
    EXPECT_EQ(f2.Faktor, 1.5);
    EXPECT_TRUE(f2.Relativ);
    EXPECT_FALSE(f2.Beschleunigt);
    // With Relativ true and Beschleunigt false the dialog shows item 0 and a cleared CheckBox1,
    // the reverse of the state that the defaults give.
    EXPECT_EQ(core::freihandfelder.freihandart_radiogrp, 0);
    EXPECT_FALSE(core::freihandfelder.CheckBox1);
    EXPECT_EQ(core::freihandfelder.ueb_val2, 0.25);

    app::THilfslinienOpt h2{};
    ASSERT_TRUE(app::hilfslinienoptionenlesen(h2));
    EXPECT_EQ(h2.Art, 3);
    EXPECT_FALSE(h2.verschiebbar);
    EXPECT_EQ(h2.Farbe, 0x123456);
    EXPECT_EQ(h2.Teilung, 37.5);
    EXPECT_EQ(h2.Winkel, 22.25);

    // The construction fields come back through the grey-display reader,
    // although start-up sets two of them to 45 and 50 in between.
    app::konstruktionsfelder = {0, 0, 45, 50};
    // Needed only as output arguments; what matters here is the side effect on
    // konstruktionsfelder.
    uint8_t a, b, c, d;
    ASSERT_TRUE(app::graueinstellungenlesen(a, b, c, d));
    EXPECT_EQ(app::konstruktionsfelder.FSpinEdit3, 2.5);
    EXPECT_EQ(app::konstruktionsfelder.FSpinEdit5, 3.75);
    EXPECT_EQ(app::konstruktionsfelder.FSpinEdit6, 30);
    EXPECT_EQ(app::konstruktionsfelder.FSpinEdit7, 12.5);
  }
}

// Puts one bad value into an otherwise empty file per round and reads both groups, so it also
// shows that the other keys keep their defaults.
TEST_F(Werkzeugeinstellungen, FremdeWerteGebenDieVorgabe) {
  struct Fall {
    const char* abschnitt;
    const char* schluessel;
    const char* wert;
  };
  // Two kinds of bad value occur: text that gives no usable number, such as "zehn" or "1e999", and
  // numbers outside the range, such as colour -1.
  const std::vector<Fall> faelle = {
      {"FreihandLinien", "Überstand relativ", "zehn"},
      {"FreihandLinien", "Auslenkung", "1e999"},
      {"FreihandLinien", "Relativer Überstand", "ja"},
      {"Hilfslinien", "Art", "99999999999"},
      {"Hilfslinien", "Farbe", "grün"},
      {"Hilfslinien", "Farbe", "-1"},
      {"Hilfslinien", "Teilung", "100001"},  // beyond the panel's field
      {"Hilfslinien", "Winkel", "\x01\x02"},
      {"Hilfslinien", "Winkel", "-361"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(std::string(fall.schluessel) + "=" + fall.wert);
    fs::remove(datei_);
    schreiben(fall.abschnitt, fall.schluessel, fall.wert);
    app::TFreihandOpt f{};
    app::freihandoptionenlesen(f);
    EXPECT_EQ(f.Ueberstandrelativ, 10);
    EXPECT_EQ(f.Auslenkung, 8);
    EXPECT_FALSE(f.Relativ);
    app::THilfslinienOpt h{};
    app::hilfslinienoptionenlesen(h);
    EXPECT_EQ(h.Art, 5);
    EXPECT_EQ(h.Farbe, 0);
    // a number beyond the panel's field: the field's nearest end
    const std::string wert = fall.wert;
    // Teilung and Winkel are limited instead of reset: 100001 becomes 100 and -361 becomes -360.
    // Text such as "\x01\x02" still gives the default, 45 for the angle.
    EXPECT_EQ(h.Teilung, wert == "100001" ? 100.0 : 50.0);
    EXPECT_EQ(h.Winkel, wert == "-361" ? -360.0 : 45.0);
  }
}

TEST_F(Werkzeugeinstellungen, Mehrfachlinienlisten) {
  struct Fall {
    const char* schluessel;
    const char* liste;
    std::array<double, 6> erwartet;  // entries 1..6 afterwards (all 9 before; shown flags 1)
  };
  // Semicolons separate the entries, so a comma can be a decimal sign: "5;7,5;" sets 5 and 7.5.
  // One bad entry discards the whole list: "1;300;" gives six times pen 1 because 300 does not fit
  // a byte.
  const std::vector<Fall> faelle = {
      // A shorter list leaves the later entries as they were.
      {"darstellen", "1;0;", {1, 0, 1, 1, 1, 1}},
      {"darstellen", "1;2;0;1;1;1;", {1, 0, 0, 1, 1, 1}},  // only "1" is true
      {"Abstand", "5;7,5;", {5, 7.5, 9, 9, 9, 9}},
      {"Abstand", "1.5;;2;", {1.5, 0, 2, 9, 9, 9}},  // an empty entry is 0
      {"Stift", "2;3;4;5;6;7;8;9;", {2, 3, 4, 5, 6, 7}},  // more than six: the rest is ignored
      {"Stil", "4;12", {4, 12, 9, 9, 9, 9}},  // a last entry without ";" still counts
      {"Farbe", "255;65280;", {255, 65280, 9, 9, 9, 9}},
      // A value that is no number or does not fit gives the default list.
      {"darstellen", "1;x;", {1, 1, 1, 1, 1, 1}},
      {"Abstand", "1;zwei;", {0, 50, 100, 150.2, 250, 300}},
      {"Abstand", "1;1e999;", {0, 50, 100, 150.2, 250, 300}},
      {"Stift", "1;300;", {1, 1, 1, 1, 1, 1}},
      {"Stil", "-1;", {1, 1, 2, 3, 4, 5}},
      {"Farbe", "16777216;", {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(std::string(fall.schluessel) + "=" + fall.liste);
    fs::remove(datei_);
    // The previous round changed the global arrays; the marker has to be back before a short list
    // can show which entries it left alone.
    mehrfachsetzen(9);
    schreiben("Mehrfachlinien", fall.schluessel, fall.liste);
    ASSERT_TRUE(app::mehrfachlinienlesen());
    for (size_t i = 1; i <= 6; ++i) {
      const std::string s = fall.schluessel;
      // Picks the array that belongs to the key, with Farbe as the remaining case. The result is a
      // double, so flags, bytes, colours and distances share one comparison.
      const double ist = s == "darstellen" ? global::Mehrfachlinienzeigen[i]
                         : s == "Abstand"  ? global::Mehrfachlinienabstand[i]
                         : s == "Stift"    ? global::Mehrfachlinienstift[i]
                         : s == "Stil"     ? global::Mehrfachlinienstil[i]
                                           : global::Mehrfachlinienfarbe[i];
      EXPECT_DOUBLE_EQ(ist, fall.erwartet[i - 1]) << "entry " << i;
    }
  }
}

// Entry 4 is the only default distance with a fraction, so it is the one that a wrong decimal
// separator could spoil. No file is written, which forces the default list.
TEST_F(Werkzeugeinstellungen, VorgabeabstandIstUnterJedemTrennzeichen150Komma2) {
  for (const char trenner : {',', '.'}) {
    core::setzedezimaltrennzeichen(trenner);
    // Overwrites the 150.2 of the first round; otherwise the second round could pass without the
    // reader doing anything.
    mehrfachsetzen(9);
    ASSERT_TRUE(app::mehrfachlinienlesen());
    EXPECT_DOUBLE_EQ(global::Mehrfachlinienabstand[4], 150.2) << trenner;
  }
}
