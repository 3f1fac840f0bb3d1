// Folders, recent files, save and print options, clipboard, picture export,
// import unit and undo depth in the settings file.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/einstellungen_ordner.h"
#include "app/einstellungsdatei.h"
#include "app/kommandozeile.h"
#include "app/speicheroptionen.h"
#include "core/global.h"
#include "core/zahlformat.h"
#include "platform/inifile.h"
#include "tests/app/einstellungstest.h"

using namespace kv;
namespace fs = std::filesystem;

namespace {

// Fixture for the tests that write a settings file, read it back and compare. dateifelder and the
// two macro strings are process-wide state outside the file, so they are cleared around each test;
// otherwise one test's values could pass for something the next test's reader had stored.
class Ordnereinstellungen : public testhilfe::Einstellungstest {
 protected:
  Ordnereinstellungen() : Einstellungstest("kv_eordner_") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    // A fresh value here is what lets the print test expect Daz1 to be false before its first
    // DAZ-Export entry.
    app::dateifelder = {};
  }
  void TearDown() override {
    app::dateifelder = {};
    global::Makropfad.clear();
    global::Autostartmakro.clear();
    Einstellungstest::TearDown();
  }
};

// The fifteen folders in the readers' order.
struct Pfade {
  // The index is the argument position in both calls below, so the two lists must stay in the same
  // order. 0 is the drawings folder, 1 import, 12 the library and 14 bitmaps.
  std::array<std::string, 15> p;
  // The strings are filled in place, and an element the reader skips keeps its former content. The
  // first test relies on that for 7 and 13.
  bool lesen() {
    return app::standardpfadelesen(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12],
                                   p[13], p[14]);
  }
  bool schreiben() const {
    return app::standardpfadeschreiben(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11],
                                       p[12], p[13], p[14]);
  }
};

}  // namespace

TEST_F(Ordnereinstellungen, StandardpfadeOhneDatei) {
  Pfade pf;
  // A marker in all fifteen entries separates "set to empty" from "not touched", which would look
  // alike if the strings began empty.
  pf.p.fill("alt");
  global::Makropfad = global::Autostartmakro = "alt";
  app::dateifelder.Autostartmakroentfernen1 = true;
  ASSERT_TRUE(pf.lesen());
  // Without a file the defaults come from the working directory. Entry 0 gets a subfolder with a
  // closing slash, while 1 and 14 get the bare directory without one.
  const std::string hier = fs::current_path().string();
  EXPECT_EQ(pf.p[0], hier + "/Zeichnungen/");
  EXPECT_EQ(pf.p[1], hier);   // import
  EXPECT_EQ(pf.p[14], hier);  // bitmaps
  // Symbol and texture folder keep the value they had.
  EXPECT_EQ(pf.p[7], "alt");
  EXPECT_EQ(pf.p[13], "alt");
  // These are the indices left after 0, 1 and 14 (working directory) and 7 and 13 (kept).
  for (size_t i : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) EXPECT_EQ(pf.p[i], "") << i;
  EXPECT_EQ(global::Makropfad, "");
  EXPECT_EQ(global::Autostartmakro, "");
  // The flag follows the macro: it was set to true above and must drop once the start macro is
  // read as empty. The next test sees it rise again with a macro present.
  EXPECT_FALSE(app::dateifelder.Autostartmakroentfernen1);
}

TEST_F(Ordnereinstellungen, StandardpfadeSchreibenUndLesen) {
  Pfade pf;
  // The index in each path makes a swapped pair of arguments visible, and the umlaut and sharp s
  // check that text outside ASCII survives the round trip. Entry 2, for example, is
  // "/ordner/2/Größe/".
  for (size_t i = 0; i < 15; ++i) pf.p[i] = "/ordner/" + std::to_string(i) + "/Größe/";
  global::Makropfad = "/makros/";
  global::Autostartmakro = "/makros/start.psq";
  // Writing the folders also stores the import filter, in a section of its own, which is checked
  // below through the raw key.
  app::dateifelder.Importfilter = 4;
  ASSERT_TRUE(pf.schreiben());
  const platform::IniFile ini(datei_);
  EXPECT_EQ(ini.ReadString("Standardpfade", "Texturen_5", ""), pf.p[2]);
  EXPECT_EQ(ini.ReadString("Standardpfade", "Bibliothek_1", ""), pf.p[12]);
  EXPECT_EQ(ini.ReadString("Skalierungs-Maßstab oder Blattformat einstellen", "Importfilter", ""), "4");

  Pfade gelesen;
  // The macro strings are globals and not part of Pfade, so they must be emptied by hand or the
  // old values would satisfy the checks.
  global::Makropfad.clear();
  global::Autostartmakro.clear();
  ASSERT_TRUE(gelesen.lesen());
  EXPECT_EQ(gelesen.p, pf.p);
  EXPECT_EQ(global::Makropfad, "/makros/");
  EXPECT_EQ(global::Autostartmakro, "/makros/start.psq");
  EXPECT_TRUE(app::dateifelder.Autostartmakroentfernen1);
}

TEST_F(Ordnereinstellungen, DateilisteMitSechsSchluesseln) {
  const std::array<std::string, 6> liste = {"/a.kxz", "/b.kxz", "", "", "", ""};
  ASSERT_TRUE(app::dateilisteschreiben(liste, 6));
  // Empty entries get a key too: two names are set, yet all six keys are in the file.
  EXPECT_EQ(platform::IniFile(datei_).ReadSection("Dateien"),
            (std::vector<std::string>{"Datei0", "Datei1", "Datei2", "Datei3", "Datei4", "Datei5"}));
  std::array<std::string, 6> gelesen;
  // With "x" in each slot, the four empty entries match only if the reader really stores an empty
  // string.
  gelesen.fill("x");
  ASSERT_TRUE(app::dateilistelesen(gelesen, 6));
  EXPECT_EQ(gelesen, liste);
}

TEST_F(Ordnereinstellungen, SpeicheroptionenSchreibenUndLesen) {
  app::TSpeicherOptionen o;
  o.Automatischspeichern = false;
  o.Alle = 120000;
  o.Sicherheitskopie = false;
  o.Autosaveloeschen = true;
  o.Programmende = "2";
  o.DXFSplinemodus = "0";
  o.DXFSchraffur = false;
  o.DXFHilfslinien = false;
  o.DXFunsichtbar = false;
  o.Autosaveverzeichnis = true;
  o.Autosavepfad = "/sicherung/";
  o.Bogen360 = true;
  ASSERT_TRUE(app::speicheroptionenschreiben(o));
  // One key for each of the twelve fields set above. A new option has to be added to the
  // assignments, this count and the comparisons.
  EXPECT_EQ(platform::IniFile(datei_).ReadSection("Speichern").size(), 12u);
  app::TSpeicherOptionen g;
  ASSERT_TRUE(app::speicheroptionenlesen(g));
  EXPECT_EQ(g.Automatischspeichern, o.Automatischspeichern);
  EXPECT_EQ(g.Alle, o.Alle);
  EXPECT_EQ(g.Sicherheitskopie, o.Sicherheitskopie);
  EXPECT_EQ(g.Autosaveloeschen, o.Autosaveloeschen);
  EXPECT_EQ(g.Programmende, o.Programmende);
  EXPECT_EQ(g.DXFSplinemodus, o.DXFSplinemodus);
  EXPECT_EQ(g.DXFSchraffur, o.DXFSchraffur);
  EXPECT_EQ(g.DXFHilfslinien, o.DXFHilfslinien);
  EXPECT_EQ(g.DXFunsichtbar, o.DXFunsichtbar);
  EXPECT_EQ(g.Autosaveverzeichnis, o.Autosaveverzeichnis);
  EXPECT_EQ(g.Autosavepfad, o.Autosavepfad);
  EXPECT_EQ(g.Bogen360, o.Bogen360);
}

TEST_F(Ordnereinstellungen, DruckschalterUndPlanmenue) {
  // One row is a single key in section "Drucken" with its text, followed by the five values
  // expected after reading. The other four values in a row show that a key affects nothing but its
  // own switch. An unusable number falls back to the key's default and is not moved to the nearest
  // limit: "Segmente" 7 gives 1, not 2.
  struct Fall {
    const char* schluessel;
    const char* wert;
    uint8_t methode, segmente, texturgrenze, keinehilfslinien, pdf;
  };
  const std::vector<Fall> faelle = {
      {nullptr, nullptr, 0, 1, 1, 0, 0},  // without a file
      {"Segmente", "2", 0, 2, 1, 0, 0},
      {"Segmente", "0", 0, 0, 1, 0, 0},
      {"Segmente", "7", 0, 1, 1, 0, 0},
      {"Segmente", "258", 0, 1, 1, 0, 0},  // not 2, as it would be taken as a byte
      {"Segmente", "-1", 0, 1, 1, 0, 0},
      {"Segmente", "viel", 0, 1, 1, 0, 0},
      {"Funktion", "2", 2, 1, 1, 0, 0},
      {"Funktion", "3", 0, 1, 1, 0, 0},
      {"Funktion", "99999999999", 0, 1, 1, 0, 0},
      {"Texturgrenze", "0", 0, 1, 0, 0, 0},
      {"Keine Hilfslinien", "1", 0, 1, 1, 1, 0},
      {"PDFoptimieren", "5", 0, 1, 1, 0, 1},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.wert ? fall.wert : "-");
    // Each row needs a file with its own key alone; keys left by the row before would change the
    // other four results.
    fs::remove(datei_);
    if (fall.schluessel) schreiben("Drucken", fall.schluessel, fall.wert);
    // No row expects 9, so a switch the reader leaves out fails the comparison.
    global::Druckmethode = global::Segmentgroesse = 9;
    global::Stretchdruck0 = global::Stretchdruck1 = 1;
    global::Texturgrenze = global::KeineHilfslinien = global::PDFoptimieren = 9;
    ASSERT_TRUE(app::druckoptionenlesen());
    EXPECT_EQ(global::Druckmethode, fall.methode);
    EXPECT_EQ(global::Segmentgroesse, fall.segmente);
    EXPECT_EQ(global::Texturgrenze, fall.texturgrenze);
    EXPECT_EQ(global::KeineHilfslinien, fall.keinehilfslinien);
    EXPECT_EQ(global::PDFoptimieren, fall.pdf);
    // Both stretch switches were set to 1 and have no row of their own; reading puts them back to
    // 0 whatever the file holds.
    EXPECT_EQ(global::Stretchdruck0, 0);
    EXPECT_EQ(global::Stretchdruck1, 0);
  }

  // "Plan..." is shown by the switch; switching it off hides it only after a restart.
  EXPECT_FALSE(app::dateifelder.Daz1);
  schreiben("DAZ-Export", "aktiv", "1");
  app::druckoptionenlesen();
  EXPECT_TRUE(app::dateifelder.Daz1);
  // The entry 0 does not clear the field in the running program, so Daz1 stays true from the read
  // before.
  schreiben("DAZ-Export", "aktiv", "0");
  app::druckoptionenlesen();
  EXPECT_TRUE(app::dateifelder.Daz1);
}

TEST_F(Ordnereinstellungen, ZwischenablageBildUndUndotiefe) {
  // Clipboard export mode.
  for (const uint8_t modus : {0, 1, 2}) {
    global::Zwischenablageformat = modus;
    ASSERT_TRUE(app::zwischenablageoptionschreiben());
    // 9 lies outside the three modes, so a match has to come from the file.
    global::Zwischenablageformat = 9;
    ASSERT_TRUE(app::zwischenablageoptionlesen());
    EXPECT_EQ(global::Zwischenablageformat, modus);
  }
  // The global still holds 2 from the last round trip when this loop starts, so the first 0 is a
  // real fallback and not a leftover.
  for (const char* fremd : {"3", "-1", "Bitmap"}) {
    schreiben("Clipboard", "Clipboardexport", fremd);
    ASSERT_TRUE(app::zwischenablageoptionlesen());
    EXPECT_EQ(global::Zwischenablageformat, 0) << fremd;
  }

  // Picture export: defaults, round trip, a size beyond the dialog's fields.
  core::TBildSpeichernOpt b{1, 1, 1, 1, 1, 1, true, 1};
  // b starts with ones in its number fields and true in AlsBlatt, none of which is a default
  // checked here.
  ASSERT_TRUE(app::bildoptionenlesen(b));
  EXPECT_EQ(b.Breite, 640);
  EXPECT_EQ(b.Hoehe, 480);
  EXPECT_EQ(b.Aufloesung, 4);
  EXPECT_EQ(b.Format, 0);
  EXPECT_FALSE(b.AlsBlatt);
  EXPECT_EQ(b.DPI, 0);
  const core::TBildSpeichernOpt anders{1600, 1200, 14, 3, 2, 4, true, 7};
  ASSERT_TRUE(app::bildoptionenschreiben(anders));
  core::TBildSpeichernOpt g{};
  ASSERT_TRUE(app::bildoptionenlesen(g));
  EXPECT_EQ(g.Breite, 1600);
  EXPECT_EQ(g.Hoehe, 1200);
  EXPECT_EQ(g.Aufloesung, 14);
  EXPECT_EQ(g.Format, 3);
  EXPECT_EQ(g.Farben, 2);
  EXPECT_EQ(g.Qualitaet, 4);
  EXPECT_TRUE(g.AlsBlatt);
  EXPECT_EQ(g.DPI, 7);
  schreiben("BitmapSpeichern", "Breite", "2000000000");
  schreiben("BitmapSpeichern", "Format", "256");
  // Each key falls back by itself. g still holds width 1600 and format 3, which become 640 and 0,
  // while the height stays at the 1200 in the file.
  ASSERT_TRUE(app::bildoptionenlesen(g));
  EXPECT_EQ(g.Breite, 640);
  EXPECT_EQ(g.Format, 0);
  EXPECT_EQ(g.Hoehe, 1200);

  // The undo depth is only written.
  ASSERT_TRUE(app::undoschritteschreiben(int8_t{50}));
  // int8_t is a character type, so writing it as text needs a conversion to a number: 50 put out
  // as a character would be "2".
  EXPECT_EQ(platform::IniFile(datei_).ReadString("Undoschritte", "Anzahl", ""), "50");
}

TEST_F(Ordnereinstellungen, Importeinheit) {
  const std::string s = "Skalierungs-Maßstab oder Blattformat einstellen";
  // 7 is neither the default index nor the default factor, so both fields must be stored by the
  // reader.
  app::TImportEinheitOpt o{7, 7};
  ASSERT_TRUE(app::importeinheitlesen(o));
  EXPECT_EQ(o.Index, 0);
  EXPECT_EQ(o.Faktor, 1000);
  EXPECT_EQ(app::dateifelder.Importfilter, 1);

  // The separator changes between writing and reading, so a file written under one setting has to
  // give the same 25.4 under the other.
  core::setzedezimaltrennzeichen(',');
  ASSERT_TRUE(app::importeinheitschreiben({3, 25.4}));
  schreiben(s, "Importfilter", "2");
  core::setzedezimaltrennzeichen('.');
  ASSERT_TRUE(app::importeinheitlesen(o));
  EXPECT_EQ(o.Index, 3);
  EXPECT_EQ(o.Faktor, 25.4);
  EXPECT_EQ(app::dateifelder.Importfilter, 2);

  // A factor that is no number gives index 0 and factor 1000 together.
  for (const char* fremd : {"Zoll", "", "0", "-5", "1e999"}) {
    // The file still has the valid index 3 from above, but an index without its factor would be a
    // wrong unit, so both fall back. "0" and "-5" do parse and are refused for not being positive;
    // "1e999" is beyond the range of a double.
    schreiben(s, "Import-EinheitFaktor", fremd);
    // Needed in each pass, because the pass before left exactly the expected 0 and 1000 in o.
    o = {7, 7};
    ASSERT_TRUE(app::importeinheitlesen(o));
    EXPECT_EQ(o.Index, 0) << fremd;
    EXPECT_EQ(o.Faktor, 1000) << fremd;
  }
}
