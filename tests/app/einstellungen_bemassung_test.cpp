// Dimension style, text settings, main-window options and the two button rows
// in the settings file.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/einstellungen_bemassung.h"
#include "app/einstellungen_ordner.h"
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

// The readers and writers tested here keep much of their state in process-wide structs and
// variables, not in objects a test could own. The fixture puts the window fields, the drawing
// fields and the symbol folder back between tests, so that a value left by one test cannot pass
// for something the next test's reader delivered.
class Bemassungseinstellungen : public testhilfe::Einstellungstest {
 protected:
  Bemassungseinstellungen() : Einstellungstest("kv_ebemassung_") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    app::fensteroptionsfelder = {};
    global::Symbolordner.clear();
  }
  // Tests store lambdas in the window fields that capture their local variables by reference.
  // Those locals are gone once the test body ends, so the struct is emptied here before a later
  // read could call into them.
  void TearDown() override {
    app::fensteroptionsfelder = {};
    app::zeichnungfelder = {};
    global::Symbolordner.clear();
    Einstellungstest::TearDown();
  }
};

// A dimension style with every field off its default.
app::TVermassOpt anderestil() {
  // A field left at its default would hide a reader or writer that skips it, so a new member of
  // the style needs a line here and one in erwartegleich. The bit patterns are mixed for the same
  // reason: 0xA5 is 10100101 and 5 is 101, so a lost or shifted bit changes the value.
  app::TVermassOpt o;
  o.Architektengerecht = 2;
  o.Masstextautomatisch = 1;
  o.Masslinienueberstand = 0.75f;
  o.Masslinienstift = 5;
  o.Hilfslinienstift = 6;
  o.Masslinienstil = 7;
  o.Hilfslinienlaenge = -1;
  o.Hilfslinienueberstand = 1.25f;
  o.Begrenzungsgroesse = 2.2f;
  o.Begrenzungsstift = 8;
  o.Symbollaenge = 12.5;
  o.Texthoehe = 5;
  o.tth = 1.8f;
  o.Font = "Times New Roman";
  o.EditFarbe = 0x00FF00;
  o.EditDrucken = true;
  o.Texthoeheabhaengig = true;
  o.Masslinienabstand = 7.5;
  o.mtp = 2;
  o.flags = 0xA5;
  o.tol = 5;
  o.tol1 = "+0,2";
  o.tol2 = "-0,1";
  o.mlabstand = 3.5;
  o.ende = 3;
  o.kotengroesse = 6;
  return o;
}

// Compares the floats exactly, without a tolerance: 2.2f or 1.8f must come back from its text as
// the same float. EXPECT is used instead of ASSERT so that one run names every field that differs.
void erwartegleich(const app::TVermassOpt& a, const app::TVermassOpt& b) {
  EXPECT_EQ(a.Architektengerecht, b.Architektengerecht);
  EXPECT_EQ(a.Masstextautomatisch, b.Masstextautomatisch);
  EXPECT_EQ(a.Masslinienueberstand, b.Masslinienueberstand);
  EXPECT_EQ(a.Masslinienstift, b.Masslinienstift);
  EXPECT_EQ(a.Hilfslinienstift, b.Hilfslinienstift);
  EXPECT_EQ(a.Masslinienstil, b.Masslinienstil);
  EXPECT_EQ(a.Hilfslinienlaenge, b.Hilfslinienlaenge);
  EXPECT_EQ(a.Hilfslinienueberstand, b.Hilfslinienueberstand);
  EXPECT_EQ(a.Begrenzungsgroesse, b.Begrenzungsgroesse);
  EXPECT_EQ(a.Begrenzungsstift, b.Begrenzungsstift);
  EXPECT_EQ(a.Symbollaenge, b.Symbollaenge);
  EXPECT_EQ(a.Texthoehe, b.Texthoehe);
  EXPECT_EQ(a.tth, b.tth);
  EXPECT_EQ(a.Font, b.Font);
  EXPECT_EQ(a.EditFarbe, b.EditFarbe);
  EXPECT_EQ(a.EditDrucken, b.EditDrucken);
  EXPECT_EQ(a.Texthoeheabhaengig, b.Texthoeheabhaengig);
  EXPECT_EQ(a.Masslinienabstand, b.Masslinienabstand);
  EXPECT_EQ(a.mtp, b.mtp);
  EXPECT_EQ(a.flags, b.flags);
  EXPECT_EQ(a.tol, b.tol);
  EXPECT_EQ(a.tol1, b.tol1);
  EXPECT_EQ(a.tol2, b.tol2);
  EXPECT_EQ(a.mlabstand, b.mlabstand);
  EXPECT_EQ(a.ende, b.ende);
  EXPECT_EQ(a.kotengroesse, b.kotengroesse);
}

}  // namespace

TEST_F(Bemassungseinstellungen, OhneDateiDieVorgaben) {
  // The style and the globals below start with values that are not the defaults. A reader that
  // merely leaves a variable alone when its key is absent therefore fails.
  app::TVermassOpt o = anderestil();
  global::Fensterhoehe = global::Messtexthoehe = 1;
  global::AuchbeimMessen = global::Vortextschalter = global::Nachtextschalter = 1;
  global::Vortext = global::Nachtext = "x";
  ASSERT_TRUE(app::vermassungsoptionenlesen(o));
  erwartegleich(o, app::TVermassOpt{});
  // The comparison above proves just that the reader agrees with a default-constructed style.
  // These literals pin the numbers themselves, so changing a default in the struct is noticed too.
  EXPECT_EQ(o.Begrenzungsgroesse, 1.414f);
  EXPECT_EQ(o.Texthoehe, 3.5f);
  EXPECT_EQ(o.EditFarbe, 16711871);
  EXPECT_EQ(global::Fensterhoehe, 1000);
  EXPECT_EQ(global::Messtexthoehe, 16);
  EXPECT_EQ(global::AuchbeimMessen, 0);
  EXPECT_EQ(global::Vortextschalter, 0);
  EXPECT_EQ(global::Nachtextschalter, 0);
  EXPECT_EQ(global::Vortext, "");
  // Both readers fill this one field, each with its own default: 5 from the dimension reader, 2
  // from the window reader. Whichever runs last decides what the field shows.
  EXPECT_EQ(app::fensteroptionsfelder.FSpinEdit21, 5);

  // The main-window options read afterwards end the plaster thickness at 2;
  // snap buttons start up, visibility buttons down.
  std::array<uint8_t, 9> fangen;
  // 7 is neither up (0) nor down (1), so a button the reader passes over stays visible as an
  // error.
  fangen.fill(7);
  std::array<uint8_t, 15> sichtbar;
  sichtbar.fill(7);
  global::Editorzoom = 0;
  global::Textfarbe1 = global::Textfarbe2 = 5;
  global::KeineHilfslinien = global::KeineMarker = global::Schutznichtzeichnen = 1;
  ASSERT_TRUE(app::fensteroptionenlesen("FangenButtons", fangen, 9));
  ASSERT_TRUE(app::knoepfelesen("SichtbarButtons", sichtbar, 15));
  for (uint8_t k : fangen) EXPECT_EQ(k, 0);
  for (uint8_t k : sichtbar) EXPECT_EQ(k, 1);
  const auto& f = app::fensteroptionsfelder;
  EXPECT_EQ(f.FSpinEdit21, 2);
  EXPECT_EQ(f.DefFontName, "Arial");
  EXPECT_EQ(f.DefTextHeigth, "3,5");
  EXPECT_EQ(f.Zeilenbreite, "150");
  EXPECT_EQ(f.Zeilenabstand, "100");
  EXPECT_EQ(f.Absatzformat, "4");
  EXPECT_EQ(global::Editorzoom, 5);
  EXPECT_EQ(global::Textfarbe1, 0);
  EXPECT_EQ(global::Textfarbe2, 0);
  EXPECT_FALSE(f.CheckBox17);
  EXPECT_FALSE(f.CheckBox26);
  EXPECT_TRUE(f.CheckBox18);
  EXPECT_EQ(f.mauszoom, 3);
  EXPECT_FALSE(f.Detailpanel);  // the catalogue stays closed
  EXPECT_FALSE(f.Symbolmanager1);
  EXPECT_EQ(global::KeineHilfslinien, 0);
  EXPECT_EQ(global::KeineMarker, 0);
  EXPECT_EQ(global::Schutznichtzeichnen, 0);
}

TEST_F(Bemassungseinstellungen, StilSchreibenUndUnterAnderemTrennzeichenLesen) {
  // Written with a decimal comma and read with a decimal point further down: 0.75 or 12.5 must
  // survive although the program's separator changed in between. The texts "+0,2" and "-0,1" are
  // no numbers to the style and must keep their comma.
  core::setzedezimaltrennzeichen(',');
  const app::TVermassOpt o = anderestil();
  global::AuchbeimMessen = 1;
  global::Messtexthoehe = -12;
  global::Vortextschalter = 1;
  global::Nachtextschalter = 0;
  global::Vortext = "ca.";
  global::Nachtext = "m²";
  ASSERT_TRUE(app::vermassungsoptionenschreiben(o));

  // The keys in the writer's order.
  const std::vector<std::string> reihenfolge = {
      "&architektengerechte Darstellung", "&Maßtext automatisch positionieren", "MaßlinienÜberstand:",
      "MaßlinienStift:", "Masslinienstil", "MaßlinienHilfslinienstift", "MaßhilfslinienLänge:",
      "MaßhilfslinienÜberstand:", "MaßlinienbegrenzungenGröße:", "MaßlinienbegrenzungenStift:", "Symbollänge:",
      "Font:", "Texthöhe:", "tth", "EditFarbe", "EditDrucken", "AuchbeimMessen", "mastexthoeheabhaengig",
      "Masslinienabstand", "mtp", "flags", "tol", "ende", "tol1", "tol2", "mlabstand", "kotengroesse",
      "messtexthoehe", "Vortextflag", "Nachtextflag", "Vortext", "Nachtext"};
  // The whole list is compared, so a missing, additional or moved key fails. The 32 keys are the
  // 26 fields of the style and six globals; the keys Fensterhoehe and Putz of the same section
  // must not come from this writer.
  EXPECT_EQ(platform::IniFile(datei_).ReadSection("Vermassung"), reihenfolge);

  core::setzedezimaltrennzeichen('.');
  // The switches are turned to the opposite of what was saved, so the values expected below have
  // to come from the file.
  global::AuchbeimMessen = global::Vortextschalter = 0;
  global::Nachtextschalter = 1;
  global::Messtexthoehe = 0;
  global::Vortext.clear();
  app::TVermassOpt gelesen;
  ASSERT_TRUE(app::vermassungsoptionenlesen(gelesen));
  erwartegleich(gelesen, o);
  EXPECT_EQ(global::AuchbeimMessen, 1);
  EXPECT_EQ(global::Messtexthoehe, -12);
  EXPECT_EQ(global::Vortextschalter, 1);
  EXPECT_EQ(global::Nachtextschalter, 0);
  EXPECT_EQ(global::Vortext, "ca.");
  EXPECT_EQ(global::Nachtext, "m²");
}

TEST_F(Bemassungseinstellungen, FensteroptionenSchreibenUndLesen) {
  auto& f = app::fensteroptionsfelder;
  f.DefFontName = "Courier New";
  f.DefTextHeigth = "5";
  f.Zeilenbreite = "80";
  f.Zeilenabstand = "120";
  f.Absatzformat = "2";
  f.CheckBox17 = true;
  f.CheckBox26 = true;
  f.FSpinEdit21 = 1.5;
  f.CheckBox18 = false;
  f.mauszoom = 5;
  f.Detailpanel = true;  // the catalogue is open at exit
  global::Editorzoom = 7;
  global::Textfarbe1 = 0x0000FF;
  global::Textfarbe2 = 0x00FF00;
  global::Fensterhoehe = 1250.5;
  global::KeineHilfslinien = 1;
  global::KeineMarker = 1;
  global::Schutznichtzeichnen = 1;
  // This struct is filled by position, so a member inserted in its middle shifts the values after
  // it. The window writer stores these fields too, under "Projektoptionen", which is why that
  // section is checked below.
  app::zeichnungfelder = {true, true, false, 2, 1, false};
  const std::array<uint8_t, 9> fangen = {1, 0, 1, 1, 0, 0, 1, 0, 1};
  ASSERT_TRUE(app::fensteroptionenschreiben("FangenButtons", fangen, 9));

  const platform::IniFile ini(datei_);
  EXPECT_EQ(ini.ReadString("Projektoptionen", "Blatt fix", ""), "1");
  EXPECT_EQ(ini.ReadString("Projektoptionen", "Verläufe in Hintergrund", ""), "0");
  EXPECT_EQ(ini.ReadString("Projektoptionen", "Gefülltes Vieleck Definition", ""), "1");
  EXPECT_EQ(ini.ReadString("Symbolkatalog", "zeigen", ""), "1");
  EXPECT_EQ(ini.ReadSection("FangenButtons").size(), 9u);

  // The reset has to come before the callback is installed: f refers to the global struct, and
  // assigning {} to it would remove katalogfuellen again.
  f = {};
  global::Editorzoom = 0;
  global::Textfarbe1 = global::Textfarbe2 = 0;
  global::KeineHilfslinien = global::KeineMarker = global::Schutznichtzeichnen = 0;
  global::Symbolordner = "/symbole/";
  int gefuellt = 0;
  f.katalogfuellen = [&] { ++gefuellt; };
  std::array<uint8_t, 9> knoepfe{};
  ASSERT_TRUE(app::fensteroptionenlesen("FangenButtons", knoepfe, 9));
  EXPECT_EQ(knoepfe, fangen);
  EXPECT_EQ(f.DefFontName, "Courier New");
  EXPECT_EQ(f.DefTextHeigth, "5");
  EXPECT_EQ(f.Zeilenbreite, "80");
  EXPECT_EQ(f.Zeilenabstand, "120");
  EXPECT_EQ(f.Absatzformat, "2");
  EXPECT_TRUE(f.CheckBox17);
  EXPECT_TRUE(f.CheckBox26);
  EXPECT_EQ(f.FSpinEdit21, 1.5);
  EXPECT_FALSE(f.CheckBox18);
  EXPECT_EQ(f.mauszoom, 5);
  EXPECT_EQ(global::Editorzoom, 7);
  EXPECT_EQ(global::Textfarbe1, 0x0000FF);
  EXPECT_EQ(global::Textfarbe2, 0x00FF00);
  EXPECT_EQ(global::KeineHilfslinien, 1);
  EXPECT_EQ(global::KeineMarker, 1);
  EXPECT_EQ(global::Schutznichtzeichnen, 1);
  // The catalogue open at exit is open again, 113 pixels wide, and filled.
  EXPECT_TRUE(f.Detailpanel);
  EXPECT_EQ(f.Detailpanelbreite, 113);
  EXPECT_TRUE(f.Symbolmanager1);
  EXPECT_TRUE(f.Detailtimer);
  EXPECT_EQ(gefuellt, 1);
}

TEST_F(Bemassungseinstellungen, KatalogbefehlDesHauptfensters) {
  // An installed catalogue command runs once, on the panel state the reader left.
  auto& f = app::fensteroptionsfelder;
  for (const bool zeigen : {false, true}) {
    schreiben("Symbolkatalog", "zeigen", zeigen ? "1" : "0");
    std::vector<bool> vorher;
    // The command records the panel state at the moment it is called and changes nothing. The list
    // is new in each round, so a size of 1 means one call per read.
    f.Symbolmanager1Click = [&] { vorher.push_back(f.Detailpanel); };
    std::array<uint8_t, 1> k{};
    ASSERT_TRUE(app::fensteroptionenlesen("FangenButtons", k, 1));
    ASSERT_EQ(vorher.size(), 1u);
    // The reader leaves the panel at the opposite of the wanted state, so that a command which
    // flips it ends up right: with "zeigen" = 1 the panel is still closed when the command runs,
    // with 0 it is open.
    EXPECT_EQ(vorher[0], !zeigen);
  }
}

TEST_F(Bemassungseinstellungen, WaechterUndFremdeWerte) {
  struct Fall {
    const char* abschnitt;
    const char* schluessel;
    const char* wert;
    std::function<bool()> pruefe;
  };
  // The checks in the table capture this object by reference. The loop must therefore assign to it
  // and not declare a style of its own, or they would look at one no reader filled.
  app::TVermassOpt o;
  auto& f = app::fensteroptionsfelder;
  // Here a number out of range falls back to the default and is not moved to the nearest limit: a
  // wheel factor of 5 is accepted in the round trip above, while 6 gives 3. 1e300 still fits a
  // double but not a float; 1e999 exceeds even a double.
  const std::vector<Fall> faelle = {
      // The guarded keys.
      {"Vermassung", "Masslinienabstand", "zehn", [&] { return o.Masslinienabstand == 10; }},
      {"Texteinstellungen", "Editorzoom", "groß", [&] { return global::Editorzoom == 5; }},
      {"Texteinstellungen", "Farbe2", "blau", [&] { return global::Textfarbe1 == 0 && global::Textfarbe2 == 0; }},
      {"Texteinstellungen", "Farbe1", "rot", [&] { return global::Textfarbe1 == 0 && global::Textfarbe2 == 0; }},
      {"Texteinstellungen", "DefFontName", "", [&] { return f.DefFontName == "Arial"; }},
      {"Texteinstellungen", "Zeilenabstand", "", [&] { return f.Zeilenabstand == "100"; }},
      // Any other damaged value costs only its own key.
      {"Vermassung", "&architektengerechte Darstellung", "abc", [&] { return o.Architektengerecht == 4; }},
      {"Vermassung", "&architektengerechte Darstellung", "9", [&] { return o.Architektengerecht == 4; }},
      {"Vermassung", "MaßlinienStift:", "300", [&] { return o.Masslinienstift == 3; }},
      {"Vermassung", "Texthöhe:", "1e300", [&] { return o.Texthoehe == 3.5f; }},
      {"Vermassung", "Symbollänge:", "1e999", [&] { return o.Symbollaenge == 20; }},
      {"Vermassung", "EditFarbe", "-5", [&] { return o.EditFarbe == 16711871; }},
      {"Vermassung", "messtexthoehe", "40000", [&] { return global::Messtexthoehe == 16; }},
      {"Vermassung", "EditDrucken", "wahr", [&] { return !o.EditDrucken; }},
      {"Vermassung", "Putz", "\x01\x7f", [&] { return f.FSpinEdit21 == 2; }},
      {"Zoom", "Mausradfaktor", "6", [&] { return f.mauszoom == 3; }},
      {"Gruppen", "mit Namen", "nein", [&] { return f.CheckBox18; }},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(std::string(fall.schluessel) + "=" + fall.wert);
    fs::remove(datei_);
    // The other text colour is correct: it is reset all the same.
    schreiben("Texteinstellungen", "Farbe1", "255");
    schreiben("Texteinstellungen", "Farbe2", "65280");
    // Written after the two valid colours, because in the colour cases it has to replace one of
    // them.
    schreiben(fall.abschnitt, fall.schluessel, fall.wert);
    // The reader goes on after the bad key.
    schreiben("Vermassung", "kotengroesse", "7");
    o = app::TVermassOpt{};
    ASSERT_TRUE(app::vermassungsoptionenlesen(o));
    EXPECT_EQ(o.kotengroesse, 7);
    std::array<uint8_t, 1> k{};
    // The window reader must run second: the "Putz" case expects its default 2, not the 5 of the
    // dimension reader.
    ASSERT_TRUE(app::fensteroptionenlesen("FangenButtons", k, 1));
    EXPECT_TRUE(fall.pruefe());
  }
}

// A value beyond what its field takes becomes the nearest one it takes, so
// the field shows what a new text or the plaster thickness uses; a text that
// is no number gives the default.
TEST_F(Bemassungseinstellungen, WerteJenseitsDesFeldesWerdenDerNaechste) {
  // The two columns are independent. The height is held between 0,01 and 1000, yet a negative one
  // gives the default 3,5. The thickness is held between 0 and 20, so -3 becomes 0 and 20,5
  // becomes 20. 1e999 overflows to no finite number and counts as no number at all, giving 2.
  const struct {
    const char* hoehe;
    const char* hoeheerwartet;
    const char* putz;
    double putzerwartet;
  } faelle[] = {
      {"0", "0,01", "-3", 0},          {"0,004", "0,01", "1e300", 20},   {"1e300", "1000", "20,5", 20},
      {"-1", "3,5", "1e999", 2},      {"drei", "3,5", "viel", 2},       {"7,25", "7,25", "4,5", 4.5},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string("DefTextHeigth=") + f.hoehe + ", Putz=" + f.putz);
    fs::remove(datei_);
    schreiben("Texteinstellungen", "DefTextHeigth", f.hoehe);
    schreiben("Vermassung", "Putz", f.putz);
    app::fensteroptionsfelder = {};
    std::array<uint8_t, 1> k{};
    ASSERT_TRUE(app::fensteroptionenlesen("FangenButtons", k, 1));
    EXPECT_EQ(app::fensteroptionsfelder.DefTextHeigth, f.hoeheerwartet);
    EXPECT_EQ(app::fensteroptionsfelder.FSpinEdit21, f.putzerwartet);
    // the dimension reader fills the same field first
    app::TVermassOpt o;
    ASSERT_TRUE(app::vermassungsoptionenlesen(o));
    // An expected 2 stands for "the default was taken", and the dimension reader's default is 5:
    // "viel" gives 2 above and 5 here, while "20,5" gives 20 both times. A row whose text is a
    // valid 2 would break this shortcut.
    EXPECT_EQ(app::fensteroptionsfelder.FSpinEdit21, f.putzerwartet == 2 ? 5 : f.putzerwartet);
  }
}
