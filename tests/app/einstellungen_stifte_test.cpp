// Pen settings: the pen table, the purpose pens and styles, the switches and
// main-window controls kept with them.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/einstellungen_stifte.h"
#include "app/einstellungsdatei.h"
#include "app/kommandozeile.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/inifile.h"
#include "tests/app/einstellungstest.h"

using namespace kv;
using namespace kv::global;
namespace fs = std::filesystem;

namespace {

// 0x808080, the same value in all three colour bytes. It is the default for pen 0 and for pens 9
// to 24.
constexpr int32_t kGrau = 8421504;

// Fixture for reading and writing the pen globals. Each test starts from values no reader gives,
// calls the reader or writer, and compares the globals, the control fields in stiftfelder or the
// raw keys on disk.
class Stifteinstellungen : public testhilfe::Einstellungstest {
 protected:
  Stifteinstellungen() : Einstellungstest("kv_estifte_") {}
  // the pens, styles and switches the readers and verstellen() set go back as
  // they were (a pen width of -7 left behind made the next drawing read "damaged")
  test::Globalsicherung sicherung_;
  // The backup has to come before verstellen(), or the -7 and 77 markers would be saved as the
  // originals. A global added to verstellen() belongs in this list as well.
  void SetUp() override {
    sicherung_.sichern(Stiftbreite, Stiftfarbe, Normstiftbreiten, Zeichenstift, Wandstift, Tuerstift, Fensterstift,
                       Freihandstift, Nischenstift, Daemmungstift, Bruestungsstift, Tuerbogenstift, Hinweisstift,
                       Wandstil, Nischenstil, Tuerstil, Fensterstil, Hinweisstil, Hinweispfeil, Mittelpunktmarkierung,
                       Objektraender, Importdialogzeigen, Hintergrundschalter, Daemmungsfaktor, Hintergrundfarbe);
    Einstellungstest::SetUp();
    verstellen();
  }
  void TearDown() override {
    // stiftfelder is not part of the backup and is reset here. That also drops the TrackBar7Change
    // and TrackBar8Change callbacks, which hold references to locals of a test that has already
    // returned; a later read would call them.
    app::stiftfelder = {};
    Einstellungstest::TearDown();
  }
  // Values no reader gives, so that a test sees what the reader stored.
  static void verstellen() {
    Stiftbreite.fill(-7);
    Stiftfarbe.fill(-7);
    Normstiftbreiten = 7;
    // Pens are int8_t and styles int16_t, hence two loops over pointers of different types.
    for (int8_t* s : {&Zeichenstift, &Wandstift, &Tuerstift, &Fensterstift, &Freihandstift, &Nischenstift,
                      &Daemmungstift, &Bruestungsstift, &Tuerbogenstift, &Hinweisstift})
      *s = -7;
    for (int16_t* s : {&Wandstil, &Nischenstil, &Tuerstil, &Fensterstil, &Hinweisstil}) *s = -7;
    Hinweispfeil = Mittelpunktmarkierung = Objektraender = Importdialogzeigen = Hintergrundschalter = 77;
    Daemmungsfaktor = -7;
    Hintergrundfarbe = -7;
    // The switches start as true because their defaults are false; a reader that skipped them
    // would be noticed.
    app::stiftfelder.CheckBox32 = app::stiftfelder.CheckBox33 = app::stiftfelder.SpeedButton95 = true;
    app::stiftfelder.TrackBar7 = app::stiftfelder.TrackBar8 = -7;
    app::stiftfelder.ToolButton37 = app::stiftfelder.ToolButton67 = -7;
    app::stiftfelder.ComboBox22 = "?";
  }
  // 255 and 24 are the highest indices, not sizes: 256 widths and 25 colours. The reader still
  // stores widths up to pen 24 only, as the checks for pens 25 and 255 show.
  bool lesen() { return app::stiftelesen(Stiftbreite, 255, Stiftfarbe, 24, Normstiftbreiten); }

  // The values a reader gives without a settings file.
  void vorgabenpruefen() const {
    EXPECT_EQ(Normstiftbreiten, 1);
    // Indexed by pen number, as is the colour table below. Pens 0 to 8 have defaults of their own,
    // and pens 9 to 24 share width 1.0 and grey.
    const std::array<double, 9> breiten{0, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4, 2.0};
    const std::array<int32_t, 9> farben{kGrau, 33023, 0, 65535, 255, 16711680, 16711935, 16776960, 65280};
    for (int i = 0; i <= 8; ++i) {
      EXPECT_DOUBLE_EQ(Stiftbreite[i], breiten[i]) << i;
      EXPECT_EQ(Stiftfarbe[i], farben[i]) << i;
    }
    for (int i = 9; i <= 24; ++i) {
      EXPECT_DOUBLE_EQ(Stiftbreite[i], 1.0) << i;
      EXPECT_EQ(Stiftfarbe[i], kGrau) << i;
    }
    EXPECT_EQ(Stiftbreite[25], -7);  // pens above 24 keep their widths
    EXPECT_EQ(Stiftbreite[255], -7);
    EXPECT_EQ(Zeichenstift, 3);
    EXPECT_EQ(Wandstift, 3);
    EXPECT_EQ(Tuerstift, 3);
    EXPECT_EQ(Fensterstift, 3);
    EXPECT_EQ(Freihandstift, 5);
    EXPECT_EQ(Nischenstift, 3);
    EXPECT_EQ(Daemmungstift, 3);
    EXPECT_EQ(Bruestungsstift, 3);
    EXPECT_EQ(Tuerbogenstift, 0);
    EXPECT_EQ(Hinweisstift, 3);
    EXPECT_EQ(Nischenstil, 1);
    EXPECT_EQ(Wandstil, 1);
    EXPECT_EQ(Hinweisstil, 0);
    EXPECT_EQ(Tuerstil, 1);
    EXPECT_EQ(Fensterstil, 1);
    EXPECT_EQ(Hinweispfeil, 4);
    EXPECT_DOUBLE_EQ(Daemmungsfaktor, 1.0);
    // The combo box shows the insulation factor as text, so 1.0 appears as "1" without decimals.
    EXPECT_EQ(app::stiftfelder.ComboBox22, "1");
    EXPECT_EQ(Hintergrundfarbe, 16776960);
    EXPECT_EQ(Hintergrundschalter, 0);
    EXPECT_EQ(Mittelpunktmarkierung, 0);
    EXPECT_EQ(Objektraender, 0);
    EXPECT_EQ(Importdialogzeigen, 1);
    EXPECT_FALSE(app::stiftfelder.CheckBox32);
    EXPECT_FALSE(app::stiftfelder.CheckBox33);
    EXPECT_EQ(app::stiftfelder.TrackBar7, 0);
    // Default marker types are 31 here and 13 for the auxiliary marker. The other tests show 39
    // and 21 being accepted, and 40 and 12 falling back to these defaults.
    EXPECT_EQ(app::stiftfelder.ToolButton37, 31);
    EXPECT_EQ(app::stiftfelder.TrackBar8, 0);
    EXPECT_EQ(app::stiftfelder.ToolButton67, 13);
    EXPECT_FALSE(app::stiftfelder.SpeedButton95);
  }
};

}  // namespace

TEST_F(Stifteinstellungen, OhneDateiDieVorgaben) {
  // Guards the premise of the test: with a file left in place, the checks would no longer be about
  // defaults.
  ASSERT_FALSE(fs::exists(datei_));
  int hinweise7 = 0, hinweise8 = 0;
  // Set after SetUp() has run, so the counters see just the one read below. Each callback must
  // fire exactly once.
  app::stiftfelder.TrackBar7Change = [&] { ++hinweise7; };
  app::stiftfelder.TrackBar8Change = [&] { ++hinweise8; };
  ASSERT_TRUE(lesen());
  vorgabenpruefen();
  // The size hints follow the read positions.
  EXPECT_EQ(hinweise7, 1);
  EXPECT_EQ(hinweise8, 1);
  EXPECT_FALSE(fs::exists(datei_));  // reading creates no file
}

TEST_F(Stifteinstellungen, SchreibenUndWiederLesen) {
  // A different width for each pen, so a shifted index shows. Pen 3 gets 0.05 * 3 + 0.01 = 0.16,
  // the value looked up on disk below.
  for (int i = 0; i <= 255; ++i) Stiftbreite[i] = 0.05 * i + 0.01;
  // The three colour bytes differ, so a swapped byte order would be noticed. The largest value,
  // for pen 24, is 0x010203 * 25 = 0x19324B and stays within 24 bits.
  for (int i = 0; i <= 24; ++i) Stiftfarbe[i] = 0x010203 * (i + 1);
  Normstiftbreiten = 0;
  // Pen numbers differ from each other and from the defaults, so two keys mixed up in reader or
  // writer cannot cancel out. 24 is the last pen a purpose may use.
  Zeichenstift = 1, Wandstift = 2, Tuerstift = 4, Fensterstift = 6, Freihandstift = 7;
  Nischenstift = 8, Daemmungstift = 9, Bruestungsstift = 10, Tuerbogenstift = 11, Hinweisstift = 24;
  // A negative style is included because the sign has to survive as text, and 89 is the highest
  // hint style that still gets written.
  Wandstil = 2, Nischenstil = 3, Tuerstil = -4, Fensterstil = 75, Hinweisstil = 89;
  Hinweispfeil = 200, Daemmungsfaktor = 1.5, Hintergrundfarbe = 0x123456, Hintergrundschalter = 1;
  Mittelpunktmarkierung = 3, Objektraender = 1, Importdialogzeigen = 0;
  // Clears the markers from verstellen() so that CheckBox33 is false when writing. After reading
  // it is true, which then can only come from CheckBox32.
  app::stiftfelder = {};
  app::stiftfelder.CheckBox32 = true;
  app::stiftfelder.TrackBar7 = -2;
  app::stiftfelder.ToolButton37 = 39;
  app::stiftfelder.TrackBar8 = 2;
  app::stiftfelder.ToolButton67 = 21;
  app::stiftfelder.SpeedButton95 = true;
  const std::array<uint8_t, 3> knoepfe{1, 0, 1};

  core::setzedezimaltrennzeichen(',');
  ASSERT_TRUE(app::stifteschreiben(Stiftbreite, 255, Stiftfarbe, 24, Normstiftbreiten));
  ASSERT_TRUE(app::stifteinstellungenschreiben("SichtbarButtons", knoepfe, 3));
  // Copies are needed because verstellen() overwrites the globals before the file is read back.
  const auto breiten = Stiftbreite;
  const auto farben = Stiftfarbe;

  // Written with a decimal comma, read with a decimal point.
  core::setzedezimaltrennzeichen('.');
  verstellen();
  ASSERT_TRUE(lesen());
  EXPECT_EQ(Normstiftbreiten, 0);
  // Pen 0 had the width 0.01, yet reading gives 0, so the comparison with the written widths
  // starts at pen 1. Its colour does come back and is checked after the loop.
  EXPECT_EQ(Stiftbreite[0], 0);
  for (int i = 1; i <= 24; ++i) {
    // The sums have no exact binary form and pass through decimal text, so the check allows the
    // few last-place units of EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(Stiftbreite[i], breiten[i]) << i;
    EXPECT_EQ(Stiftfarbe[i], farben[i]) << i;
  }
  EXPECT_EQ(Stiftfarbe[0], farben[0]);
  // The width of pen 25 is in the file, as the key list below shows, but reading leaves it alone.
  EXPECT_EQ(Stiftbreite[25], -7);
  EXPECT_EQ(Zeichenstift, 1);
  EXPECT_EQ(Wandstift, 2);
  EXPECT_EQ(Tuerstift, 4);
  EXPECT_EQ(Fensterstift, 6);
  EXPECT_EQ(Freihandstift, 7);
  EXPECT_EQ(Nischenstift, 8);
  EXPECT_EQ(Daemmungstift, 9);
  EXPECT_EQ(Bruestungsstift, 10);
  EXPECT_EQ(Tuerbogenstift, 11);
  EXPECT_EQ(Hinweisstift, 24);
  EXPECT_EQ(Wandstil, 2);
  EXPECT_EQ(Nischenstil, 3);
  EXPECT_EQ(Tuerstil, -4);
  EXPECT_EQ(Fensterstil, 75);
  EXPECT_EQ(Hinweisstil, 89);
  EXPECT_EQ(Hinweispfeil, 200);
  EXPECT_DOUBLE_EQ(Daemmungsfaktor, 1.5);
  // The text follows the separator now in force, a point, although the file holds "1,5".
  EXPECT_EQ(app::stiftfelder.ComboBox22, "1.5");
  EXPECT_EQ(Hintergrundfarbe, 0x123456);
  EXPECT_EQ(Hintergrundschalter, 1);
  EXPECT_EQ(Mittelpunktmarkierung, 3);
  EXPECT_EQ(Objektraender, 1);
  EXPECT_EQ(Importdialogzeigen, 0);
  // The smoothing switch of the first freehand panel goes to both.
  EXPECT_TRUE(app::stiftfelder.CheckBox32);
  EXPECT_TRUE(app::stiftfelder.CheckBox33);
  EXPECT_EQ(app::stiftfelder.TrackBar7, -2);
  EXPECT_EQ(app::stiftfelder.ToolButton37, 39);
  EXPECT_EQ(app::stiftfelder.TrackBar8, 2);
  EXPECT_EQ(app::stiftfelder.ToolButton67, 21);
  EXPECT_TRUE(app::stiftfelder.SpeedButton95);

  // The names on disk, in the order written.
  const platform::IniFile ini(datei_);
  const auto stiftbreiten = ini.ReadSection("Stiftbreiten");
  // The switch "Normbreite", 256 widths and 25 colours make 282 keys.
  ASSERT_EQ(stiftbreiten.size(), 1u + 256u + 25u);
  EXPECT_EQ(stiftbreiten[0], "Normbreite");
  EXPECT_EQ(stiftbreiten[1], "StiftBreite0");
  EXPECT_EQ(stiftbreiten[2], "StiftFarbe0");
  // Width and colour alternate up to pen 24, so the width of pen i stands at 1 + 2 * i, here 49,
  // and its colour one further. From position 51 on there are only widths.
  EXPECT_EQ(stiftbreiten[49], "StiftBreite24");
  EXPECT_EQ(stiftbreiten[50], "StiftFarbe24");
  EXPECT_EQ(stiftbreiten[51], "StiftBreite25");
  EXPECT_EQ(stiftbreiten.back(), "StiftBreite255");
  EXPECT_EQ(ini.ReadString("Stiftbreiten", "StiftBreite3", ""), "0,16");
  // The order and the spelling are both part of the file format. Two names carry umlauts while the
  // others use "ue" or "ae", so tidying the spelling would orphan the entries in existing files.
  EXPECT_EQ(ini.ReadSection("Stifte"),
            (std::vector<std::string>{"Zeichenstift", "Freihandstift", "Freihandglaetten", "Wandstift", "Wandstil",
                                      "Tuerstift", "Fensterstift", "Nischenstift", "Daemmungstift", "Nischenstil",
                                      "Brüstungsstift", "Türbogenstift", "Hinweisstift", "Hinweisstil",
                                      "Hinweispfeil", "Tuerstil", "Fensterstil", "Hintergrundfarbe",
                                      "Hintergrund"}));
  // The section name is the caller's argument, and the keys are numbered from 0 up to the given
  // count.
  EXPECT_EQ(ini.ReadSectionValues("SichtbarButtons"),
            (std::vector<std::pair<std::string, std::string>>{{"Button0", "1"}, {"Button1", "0"}, {"Button2", "1"}}));
  EXPECT_EQ(ini.ReadString("Daemmung", "Faktor", ""), "1,5");
  EXPECT_EQ(ini.ReadString("Stifte", "Tuerstil", ""), "-4");
  for (const char* abschnitt : {"Kreise", "Rand", "Importdialog", "Marker", "Hilfsmarker", "Ansicht"})
    EXPECT_TRUE(ini.SectionExists(abschnitt)) << abschnitt;
  EXPECT_EQ(ini.ReadSection("Marker"), (std::vector<std::string>{"Groesse", "Typ"}));
  EXPECT_EQ(ini.ReadString("Kreise", "Mittelpunkte", ""), "3");
  EXPECT_EQ(ini.ReadString("Ansicht", "fest", ""), "1");
}

TEST_F(Stifteinstellungen, HinweisstilAb90BleibtImAltenWert) {
  Hinweisstil = 12;
  // An empty button list with count 0 is allowed; the pen keys are written all the same.
  ASSERT_TRUE(app::stifteinstellungenschreiben("SichtbarButtons", {}, 0));
  // 90 is the first value the writer leaves out. The key keeps the 12 from the write before
  // instead of being removed or replaced.
  Hinweisstil = 90;
  ASSERT_TRUE(app::stifteinstellungenschreiben("SichtbarButtons", {}, 0));
  // Neither 12 nor 90, so the result must come from the file.
  Hinweisstil = 0;
  ASSERT_TRUE(lesen());
  EXPECT_EQ(Hinweisstil, 12);
}

TEST_F(Stifteinstellungen, FremdeWerteGebenDieVorgabeDesSchluessels) {
  // One key with its raw text. Many of the values sit just past a limit or would turn into
  // something else in a narrower type: pen 25 follows the last pen 24, colour 16777216 is
  // 0x1000000 and needs a 25th bit, arrow 256 would be 0 as a byte, and style 70000 does not fit
  // int16_t.
  struct Fall {
    const char* abschnitt;
    const char* schluessel;
    const char* wert;
  };
  // Each value is the worst kind for its key; all are in one file, so a
  // damaged key must not keep the reader from the keys after it.
  const std::vector<Fall> faelle = {
      {"Stiftbreiten", "Normbreite", "ja"},
      {"Stiftbreiten", "StiftBreite1", "dünn"},
      {"Stiftbreiten", "StiftBreite2", "-0,5"},
      {"Stiftbreiten", "StiftBreite3", "1e400"},
      {"Stiftbreiten", "StiftBreite4", "1e300"},
      {"Stiftbreiten", "StiftBreite9", ""},  // empty is 0 and allowed: checked below
      {"Stiftbreiten", "StiftBreite10", "\x01\x02\xff"},
      {"Stiftbreiten", "StiftFarbe1", "rot"},
      {"Stiftbreiten", "StiftFarbe9", "99999999999"},
      {"Stiftbreiten", "StiftFarbe10", "-1"},
      {"Stiftbreiten", "StiftFarbe11", "16777216"},
      {"Stifte", "Zeichenstift", "300"},
      {"Stifte", "Wandstift", "-1"},
      {"Stifte", "Tuerstift", "25"},
      {"Stifte", "Freihandstift", "fünf"},
      {"Stifte", "Freihandglaetten", "true"},
      {"Stifte", "Wandstil", "70000"},
      {"Stifte", "Tuerstil", "125"},  // no line style has that code
      {"Stifte", "Nischenstil", "-124"},
      {"Stifte", "Hinweispfeil", "256"},
      {"Stifte", "Hintergrundfarbe", "-16777201"},
      {"Daemmung", "Faktor", "0"},
      {"Kreise", "Mittelpunkte", "4"},
      {"Importdialog", "sichtbar", "nein"},
      {"Marker", "Typ", "40"},
      {"Hilfsmarker", "Typ", "12"},
      {"Hilfsmarker", "Groesse", "zwei"},
  };
  // Valid values behind damaged ones are still read.
  const std::vector<Fall> gueltig = {
      {"Stifte", "Fensterstift", "7"},
      {"Stiftbreiten", "StiftBreite24", "0,3"},
      {"Marker", "Groesse", "5"},  // the track bar stops at 2
      {"Ansicht", "fest", "1"},
  };
  // Raw bytes, one section block each.
  std::string inhalt;
  // Rows are gathered under one header for each section. A row whose section is missing from this
  // list would silently not be written, so a new section must be added here too.
  for (const char* abschnitt :
       {"Stiftbreiten", "Stifte", "Daemmung", "Kreise", "Importdialog", "Marker", "Hilfsmarker", "Ansicht"}) {
    inhalt += std::string("[") + abschnitt + "]\r\n";
    // Damaged rows come first within a section, which puts the valid ones behind them as the test
    // needs.
    for (const auto* liste : {&faelle, &gueltig})
      for (const auto& f : *liste)
        if (std::string(f.abschnitt) == abschnitt) inhalt += std::string(f.schluessel) + "=" + f.wert + "\r\n";
  }
  // Written as bytes and not key by key, so control characters and 0xFF reach the reader exactly
  // as listed.
  dateischreiben(inhalt);
  ASSERT_TRUE(lesen());
  EXPECT_EQ(Normstiftbreiten, 1);
  EXPECT_DOUBLE_EQ(Stiftbreite[1], 0.18);
  EXPECT_DOUBLE_EQ(Stiftbreite[2], 0.25);
  EXPECT_DOUBLE_EQ(Stiftbreite[3], 0.35);
  EXPECT_DOUBLE_EQ(Stiftbreite[4], 0.5);
  // An empty width counts as 0, unlike the unreadable one of pen 10, which gives the default 1.0.
  EXPECT_DOUBLE_EQ(Stiftbreite[9], 0);
  EXPECT_DOUBLE_EQ(Stiftbreite[10], 1.0);
  // Pen 24 is the last one read, and its valid "0,3" arrives despite the damaged entries before
  // it.
  EXPECT_DOUBLE_EQ(Stiftbreite[24], 0.3);
  EXPECT_EQ(Stiftfarbe[1], 33023);
  EXPECT_EQ(Stiftfarbe[9], kGrau);
  EXPECT_EQ(Stiftfarbe[10], kGrau);
  EXPECT_EQ(Stiftfarbe[11], kGrau);
  EXPECT_EQ(Zeichenstift, 3);
  EXPECT_EQ(Wandstift, 3);
  EXPECT_EQ(Tuerstift, 3);
  EXPECT_EQ(Freihandstift, 5);
  EXPECT_EQ(Fensterstift, 7);
  EXPECT_FALSE(app::stiftfelder.CheckBox32);
  EXPECT_EQ(Wandstil, 1);
  EXPECT_EQ(Tuerstil, 1);
  // The one style in the damaged list that is accepted: -124 is stored as it stands, while 125 for
  // the door style gives the default 1.
  EXPECT_EQ(Nischenstil, -124);
  EXPECT_EQ(Hinweispfeil, 4);
  EXPECT_EQ(Hintergrundfarbe, 16776960);
  EXPECT_DOUBLE_EQ(Daemmungsfaktor, 1.0);
  EXPECT_EQ(Mittelpunktmarkierung, 0);
  EXPECT_EQ(Importdialogzeigen, 1);
  // A marker size that is too large is held to the end of the track bar, 5 becoming 2, whereas
  // "zwei" for the auxiliary marker is no number and gives 0.
  EXPECT_EQ(app::stiftfelder.TrackBar7, 2);
  EXPECT_EQ(app::stiftfelder.ToolButton37, 31);
  EXPECT_EQ(app::stiftfelder.ToolButton67, 13);
  EXPECT_EQ(app::stiftfelder.TrackBar8, 0);
  EXPECT_TRUE(app::stiftfelder.SpeedButton95);
}

TEST_F(Stifteinstellungen, DateiAusMuellGibtDieVorgaben) {
  std::string muell;
  // A fixed seed gives the same 20000 bytes in each run, so a failure can be repeated. The
  // unsigned arithmetic wraps around by definition.
  uint32_t x = 12345;
  for (int i = 0; i < 20000; ++i) {
    x = x * 1103515245u + 12345u;
    // The top byte is taken because the low bits of such a generator repeat after short periods.
    muell.push_back(static_cast<char>(x >> 24));
  }
  dateischreiben(muell);
  // Unreadable content is no error for the reader: it reports success and gives the same values as
  // with no file at all.
  ASSERT_TRUE(lesen());
  vorgabenpruefen();
}

TEST_F(Stifteinstellungen, KleinereTabellenWerdenNichtUeberschritten) {
  std::array<double, 5> breiten{};
  // -1 is no default, so each of the five widths and three colours must be filled in, even though
  // the bounds passed reach far past both tables.
  breiten.fill(-1);
  std::array<int32_t, 3> farben{};
  farben.fill(-1);
  uint8_t norm = 0;
  // Bounds larger than the tables are held to the tables.
  ASSERT_TRUE(app::stiftelesen(breiten, 255, farben, 24, norm));
  EXPECT_EQ(breiten, (std::array<double, 5>{0, 0.18, 0.25, 0.35, 0.5}));
  EXPECT_EQ(farben, (std::array<int32_t, 3>{kGrau, 33023, 0}));
  ASSERT_TRUE(app::stifteschreiben(breiten, 255, farben, 24, norm));
  // The writer keeps to the tables as well: one switch, five widths and three colours give 9 keys,
  // not the 282 of the full tables.
  EXPECT_EQ(platform::IniFile(datei_).ReadSection("Stiftbreiten").size(), 1u + 5u + 3u);
}
