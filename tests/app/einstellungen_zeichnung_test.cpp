// Drawing options, drawing aids, tool settings, display colours, grey display
// and the layer activation dialog in the settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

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

// Fixture for the drawing option groups. Some readers fill a record passed by the caller, others
// write straight to globals or dialog fields, and some do both. SetUp therefore puts non-default
// values into the globals, and TearDown resets the app records and the printer callbacks.
class Zeichnungseinstellungen : public testhilfe::Einstellungstest {
 protected:
  Zeichnungseinstellungen() : Einstellungstest("kv_ezeichnung_") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    // Switches start as true and the numbers as 9, while the defaults are false and 0, so each
    // field checked without a file must really have been assigned.
    app::zeichnungfelder = {true, true, true, 9, 9, true};
    // TPlanteilaktivieren is an object despite its type-like name. Its defaults are 0, true and
    // true, so all three members start different.
    app::TPlanteilaktivieren = {9, false, false};
    app::konstruktionsfelder = {-7, -7, -7, -7};
    // The four modes default to 0, 0, 2 and 3; 9 is none of them and shows a mode that was not
    // read.
    global::Fadenkreuzfarbmodus = global::Klickpunktfarbmodus = global::Zeichenfarbmodus = global::Markierfarbmodus = 9;
    global::Optimierterbildaufbau = 9;
  }
  void TearDown() override {
    app::zeichnungfelder = {};
    app::TPlanteilaktivieren = {};
    app::konstruktionsfelder = {};
    // The printer test stores lambdas that refer to its local variables. Those are gone once the
    // test body ends, so the callbacks must be dropped before another project options read could
    // call them.
    app::druckerwahl = {};
    Einstellungstest::TearDown();
  }
};

// A record with every field away from its default.
app::TZeichenhilfenOpt hilfenverstellt() {
  // Primaerfarbe and Sekundaerfarbe are not set below, because the writer stores the current
  // global colours in place of these two members.
  app::TZeichenhilfenOpt z;
  z.Koordinaten = 2;
  z.Groessenangaben = 0, z.Fadenkreuz = 0, z.Refpoint = 0, z.Nullpunkt = 0, z.Blattrand = 0;
  z.Heftrandlinks = 1, z.Layoutmodus = 0;
  z.Rasterabstandx = 2.5, z.Rasterabstandy = 0.125, z.Rasterwinkel = -30;
  z.Rastermassstabsabhaengig = 1, z.Winkelraster = 1, z.Schrittweite = 7.5;
  z.Immerbenutzen = 1, z.Orthogonal = 1, z.Laengenraster = 1;
  z.Fangaktiv = 0, z.Fangradius = 255, z.Fangenafap = 0, z.Fangensfap = 0, z.Fangensfsp = 0;
  // The exact inverse of the defaults 1, 1, 0, 1, 0, 0, so mixing up two neighbouring switches
  // with different values is noticed.
  z.a1 = 0, z.a2 = 0, z.a3 = 1, z.a4 = 0, z.a5 = 1, z.a6 = 1;
  z.Editiertevermassung = 0, z.Gruppen = 0, z.Projektdaten = 1;
  return z;
}

}  // namespace

// Runs every reader of this group without a file. Each must report success, deliver its defaults
// and leave the disk alone.
TEST_F(Zeichnungseinstellungen, OhneDateiDieVorgaben) {
  // Guards the test itself: with a file left over from elsewhere, the values below would not prove
  // anything about defaults.
  ASSERT_FALSE(fs::exists(datei_));
  app::TProjektopt p;
  ASSERT_TRUE(app::projektoptionenlesen(p));
  EXPECT_EQ(p.Blattbreite, 390);
  EXPECT_EQ(p.Blatthoehe, 270);
  EXPECT_EQ(p.Einheit, 3);
  EXPECT_EQ(p.Einheitenname, "m");
  EXPECT_DOUBLE_EQ(p.Faktor, 0.001);
  EXPECT_DOUBLE_EQ(p.Massstab, 100);
  // These dialog fields are filled by projektoptionenlesen as well, although they are not members
  // of TProjektopt.
  EXPECT_FALSE(app::zeichnungfelder.CheckBox11);
  EXPECT_FALSE(app::zeichnungfelder.SpeedButton62);
  EXPECT_FALSE(app::zeichnungfelder.SpeedButton72);
  EXPECT_EQ(app::zeichnungfelder.RadioGroup3, 0);
  EXPECT_EQ(app::zeichnungfelder.RadioGroup4, 0);

  // Starts from the altered record, so a key the reader forgets keeps its wrong value and fails
  // below.
  app::TZeichenhilfenOpt z = hilfenverstellt();
  ASSERT_TRUE(app::zeichenhilfenlesen(z));
  EXPECT_EQ(z.Koordinaten, 1);
  for (uint8_t an : {z.Groessenangaben, z.Fadenkreuz, z.Refpoint, z.Nullpunkt, z.Blattrand, z.Layoutmodus, z.Fangaktiv,
                     z.Fangenafap, z.Fangensfap, z.Fangensfsp, z.a1, z.a2, z.a4, z.Editiertevermassung, z.Gruppen})
    EXPECT_EQ(an, 1);
  for (uint8_t aus : {z.Heftrandlinks, z.Rastermassstabsabhaengig, z.Winkelraster, z.Immerbenutzen, z.Orthogonal,
                      z.Laengenraster, z.a3, z.a5, z.a6, z.Projektdaten})
    EXPECT_EQ(aus, 0);
  EXPECT_DOUBLE_EQ(z.Rasterabstandx, 10);
  EXPECT_DOUBLE_EQ(z.Rasterabstandy, 10);
  EXPECT_DOUBLE_EQ(z.Rasterwinkel, 0);
  EXPECT_DOUBLE_EQ(z.Schrittweite, 15);
  EXPECT_EQ(z.Fangradius, 5);
  EXPECT_EQ(z.Primaerfarbe, 0);
  // White would be 16777215 (0xFFFFFF), so a default tidied up to white fails here.
  EXPECT_EQ(z.Sekundaerfarbe, 16581375);  // not white

  app::TWerkzeugOpt w{-1, -1, 9, -1, 9};
  ASSERT_TRUE(app::werkzeugoptionenlesen(w));
  EXPECT_DOUBLE_EQ(w.Abrundungsradius, 5);
  EXPECT_DOUBLE_EQ(w.Fasenlaenge, 5);
  EXPECT_EQ(w.Blinkmodus, 0);
  EXPECT_EQ(w.Farbe, 65280);
  EXPECT_EQ(w.Nuraktive, 0);
  // SetUp left this true; the tool reader has to clear it, as it belongs to that group and not to
  // the project options.
  EXPECT_FALSE(app::zeichnungfelder.CheckBox15);

  ASSERT_TRUE(app::darstellunglesen());
  EXPECT_EQ(global::Fadenkreuzfarbmodus, 0);
  EXPECT_EQ(global::Klickpunktfarbmodus, 0);
  EXPECT_EQ(global::Zeichenfarbmodus, 2);
  EXPECT_EQ(global::Markierfarbmodus, 3);
  EXPECT_EQ(global::Optimierterbildaufbau, 0);

  uint8_t g[4] = {9, 9, 9, 9};
  ASSERT_TRUE(app::graueinstellungenlesen(g[0], g[1], g[2], g[3]));
  EXPECT_EQ(std::vector<uint8_t>(g, g + 4), (std::vector<uint8_t>{0, 0, 0, 0}));
  // The grey display reader also delivers the four construction values, which started at -7.
  EXPECT_DOUBLE_EQ(app::konstruktionsfelder.FSpinEdit3, 1.0);
  EXPECT_DOUBLE_EQ(app::konstruktionsfelder.FSpinEdit5, 1.0);
  EXPECT_DOUBLE_EQ(app::konstruktionsfelder.FSpinEdit6, 45);
  EXPECT_DOUBLE_EQ(app::konstruktionsfelder.FSpinEdit7, 50);

  ASSERT_TRUE(app::ebeneaktivierenlesen());
  EXPECT_EQ(app::TPlanteilaktivieren.Objekttransfer, 0);
  EXPECT_TRUE(app::TPlanteilaktivieren.Skalieren);
  EXPECT_TRUE(app::TPlanteilaktivieren.Duplizieren);
  // Reading must not create the settings file as a side effect.
  EXPECT_FALSE(fs::exists(datei_));
}

// Writes all groups with a comma as separator, spoils the state in memory, then reads with a
// point. Finally it checks the raw file, because names, order and number form matter to files that
// already exist.
TEST_F(Zeichnungseinstellungen, SchreibenUndWiederLesen) {
  core::setzedezimaltrennzeichen(',');
  const app::TProjektopt p{594, 420, 2, "cm", 0.1, 50};
  ASSERT_TRUE(app::projektoptionenschreiben(p));
  const app::TZeichenhilfenOpt z = hilfenverstellt();
  // The colours must be set before zeichenhilfenschreiben, which reads them from these globals.
  global::Zeichenfarbe = 0x0000FF;
  global::Zweitfarbe = 0x00FF00;
  ASSERT_TRUE(app::zeichenhilfenschreiben(z));
  // Has to be set before the tool writer runs: it is stored with that group under "Übernehmen",
  // not passed in the record.
  app::zeichnungfelder.CheckBox15 = true;
  ASSERT_TRUE(app::werkzeugoptionenschreiben({2.5, 0.75, 1, 0x808080, 1}));
  // darstellungschreiben takes no arguments, so these globals are its whole input. The four modes
  // differ from each other, which exposes swapped keys.
  global::Fadenkreuzfarbmodus = 1, global::Klickpunktfarbmodus = 2, global::Zeichenfarbmodus = 3;
  global::Markierfarbmodus = 0, global::Optimierterbildaufbau = 1;
  ASSERT_TRUE(app::darstellungschreiben());
  ASSERT_TRUE(app::graueinstellungenschreiben(1, 0, 1, 1));
  // Skalieren and Duplizieren differ on purpose; on disk they are "anpassen" and "kopieren".
  app::TPlanteilaktivieren = {2, false, true};
  ASSERT_TRUE(app::ebeneaktivierenschreiben());

  core::setzedezimaltrennzeichen('.');
  // From here on, nothing in memory may hold the written values, or the checks below would pass
  // without the file being read.
  app::zeichnungfelder = {true, true, true, 2, 2, false};
  app::TPlanteilaktivieren = {};
  global::Fadenkreuzfarbmodus = global::Klickpunktfarbmodus = global::Zeichenfarbmodus = global::Markierfarbmodus = 9;
  global::Optimierterbildaufbau = 9;

  app::TProjektopt p2;
  ASSERT_TRUE(app::projektoptionenlesen(p2));
  EXPECT_EQ(p2.Blattbreite, 594);
  EXPECT_EQ(p2.Blatthoehe, 420);
  EXPECT_EQ(p2.Einheit, 2);
  EXPECT_EQ(p2.Einheitenname, "cm");
  EXPECT_DOUBLE_EQ(p2.Faktor, 0.1);
  EXPECT_DOUBLE_EQ(p2.Massstab, 50);
  // The control keys are not written by this group: their defaults come back.
  EXPECT_FALSE(app::zeichnungfelder.CheckBox11);
  EXPECT_EQ(app::zeichnungfelder.RadioGroup3, 0);

  app::TZeichenhilfenOpt z2;
  ASSERT_TRUE(app::zeichenhilfenlesen(z2));
  EXPECT_EQ(z2.Koordinaten, z.Koordinaten);
  EXPECT_EQ(z2.Groessenangaben, z.Groessenangaben);
  EXPECT_EQ(z2.Heftrandlinks, z.Heftrandlinks);
  EXPECT_DOUBLE_EQ(z2.Rasterabstandx, 2.5);
  EXPECT_DOUBLE_EQ(z2.Rasterabstandy, 0.125);
  EXPECT_DOUBLE_EQ(z2.Rasterwinkel, -30);
  EXPECT_DOUBLE_EQ(z2.Schrittweite, 7.5);
  EXPECT_EQ(z2.Rastermassstabsabhaengig, 1);
  EXPECT_EQ(z2.Winkelraster, 1);
  EXPECT_EQ(z2.Immerbenutzen, 1);
  EXPECT_EQ(z2.Orthogonal, 1);
  EXPECT_EQ(z2.Laengenraster, 1);
  EXPECT_EQ(z2.Fangaktiv, 0);
  EXPECT_EQ(z2.Fangradius, 255);
  EXPECT_EQ(z2.Fangenafap + z2.Fangensfap + z2.Fangensfsp, 0);
  // Read as integers, so that a failure prints numbers and not characters.
  EXPECT_EQ(std::vector<int>({z2.a1, z2.a2, z2.a3, z2.a4, z2.a5, z2.a6}), std::vector<int>({0, 0, 1, 0, 1, 1}));
  EXPECT_EQ(z2.Editiertevermassung, 0);
  EXPECT_EQ(z2.Gruppen, 0);
  EXPECT_EQ(z2.Projektdaten, 1);
  EXPECT_EQ(z2.Refpoint, 0);
  // The colours come from the current colours, not from the record.
  EXPECT_EQ(z2.Primaerfarbe, 0x0000FF);
  EXPECT_EQ(z2.Sekundaerfarbe, 0x00FF00);

  app::TWerkzeugOpt w;
  ASSERT_TRUE(app::werkzeugoptionenlesen(w));
  EXPECT_DOUBLE_EQ(w.Abrundungsradius, 2.5);
  EXPECT_DOUBLE_EQ(w.Fasenlaenge, 0.75);
  EXPECT_EQ(w.Blinkmodus, 1);
  EXPECT_EQ(w.Farbe, 0x808080);
  EXPECT_EQ(w.Nuraktive, 1);
  EXPECT_TRUE(app::zeichnungfelder.CheckBox15);

  ASSERT_TRUE(app::darstellunglesen());
  EXPECT_EQ(global::Fadenkreuzfarbmodus, 1);
  EXPECT_EQ(global::Klickpunktfarbmodus, 2);
  EXPECT_EQ(global::Zeichenfarbmodus, 3);
  EXPECT_EQ(global::Markierfarbmodus, 0);
  EXPECT_EQ(global::Optimierterbildaufbau, 1);

  uint8_t g[4] = {};
  ASSERT_TRUE(app::graueinstellungenlesen(g[0], g[1], g[2], g[3]));
  EXPECT_EQ(std::vector<uint8_t>(g, g + 4), (std::vector<uint8_t>{1, 0, 1, 1}));

  ASSERT_TRUE(app::ebeneaktivierenlesen());
  EXPECT_EQ(app::TPlanteilaktivieren.Objekttransfer, 2);
  EXPECT_FALSE(app::TPlanteilaktivieren.Skalieren);
  EXPECT_TRUE(app::TPlanteilaktivieren.Duplizieren);

  // Names and order on disk.
  const platform::IniFile ini(datei_);
  // The vectors are compared element by element, so the order of the keys counts as well as their
  // spelling, including the colon at the end of some names.
  EXPECT_EQ(ini.ReadSection("Projektoptionen"),
            (std::vector<std::string>{"varBlattformatBreite:", "varBlattformatHöhe:", "Einheitenname", "Einheit",
                                      "Faktor", "Maßstab"}));
  // Still a comma although the current separator is now a point: ReadString returns the text as it
  // was written.
  EXPECT_EQ(ini.ReadString("Projektoptionen", "Faktor", ""), "0,1");
  EXPECT_EQ(ini.ReadSection("Zeichenhilfen"),
            (std::vector<std::string>{"Koordinaten in", "Größenangaben", "Fadenkreuz", "Refpoint",
                                      "Nullpunkt sichtbar", "Blattrand", "Heftrandlinks", "Layoutmodus",
                                      "Rasterabstand", "YRasterabstand", "Rasterwinkel", "RasterMasstabsabhaengig",
                                      "WinkelRaster", "Schrittweite", "ImmerBenutzen", "Orthogonal", "LaengenRaster",
                                      "Fangaktiv", "Fangradius", "Fangen_afap", "Fangen_sfap", "Fangen_sfsp", "a1",
                                      "a2", "a3", "a4", "a5", "a6", "EditierteVermassung", "Gruppen", "Projektdaten",
                                      "Primärfarbe", "Sekundärfarbe"}));
  EXPECT_EQ(ini.ReadString("Zeichenhilfen", "Rasterabstand", ""), "2,5");
  EXPECT_EQ(ini.ReadString("Zeichenhilfen", "Fangradius", ""), "255");
  // Colours are stored as decimal numbers: 0x808080 appears as 8421504. Fractions keep the comma
  // that was set during writing.
  EXPECT_EQ(ini.ReadSectionValues("Werkzeugeinstellungen"),
            (std::vector<std::pair<std::string, std::string>>{{"Abrundungsradius:", "2,5"},
                                                              {"Fasenlänge:", "0,75"},
                                                              {"Blinkmodus", "1"},
                                                              {"Farbe", "8421504"},
                                                              {"Nuraktive", "1"},
                                                              {"Übernehmen", "1"}}));
  // Shows which key belongs to which global: "Referenzpunkt" holds the click point mode 2,
  // "Objekte" the drawing mode 3.
  EXPECT_EQ(ini.ReadSectionValues("Darstellung"),
            (std::vector<std::pair<std::string, std::string>>{
                {"Fadenkreuz", "1"}, {"Referenzpunkt", "2"}, {"Objekte", "3"}, {"Markierung", "0"}, {"optimiert", "1"}}));
  EXPECT_EQ(ini.ReadSectionValues("Graueinstellungen"),
            (std::vector<std::pair<std::string, std::string>>{
                {"Planteile", "1"}, {"Folien", "0"}, {"grauplanteildruck", "1"}, {"graufoliedruck", "1"}}));
  EXPECT_EQ(ini.ReadSectionValues("Ebene aktivieren"),
            (std::vector<std::pair<std::string, std::string>>{
                {"Objekttransfer", "2"}, {"anpassen", "0"}, {"kopieren", "1"}}));
}

// The unit code and the unit name are stored separately and have to match after reading, so an
// unusable code also replaces the stored name.
TEST_F(Zeichnungseinstellungen, EinheitOhneGueltigenCodeIstMeter) {
  struct Fall {
    const char* einheit;  // nullptr: key missing
    uint8_t code;
    const char* name;
  };
  // Codes 1, 5 and 8 are kept, 0 and 9 are not. With "9" the stored name "Zoll" gives way to "m";
  // only a missing code leaves the name as stored.
  const std::vector<Fall> faelle = {
      {"5", 5, "Zoll"},     {"1", 1, "Zoll"},  {"8", 8, "Zoll"}, {"9", 3, "m"},   {"255", 3, "m"},
      {"0", 3, "m"},        {"-1", 3, "m"},    {"x", 3, "m"},    {"", 3, "m"},    {"99999999999", 3, "m"},
      {nullptr, 3, "Zoll"},  // no code stored: the default code, the stored name
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.einheit ? f.einheit : "(fehlt)");
    dateischreiben(std::string("[Projektoptionen]\r\nEinheitenname=Zoll\r\n") +
                   (f.einheit ? std::string("Einheit=") + f.einheit + "\r\n" : ""));
    app::TProjektopt p;
    ASSERT_TRUE(app::projektoptionenlesen(p));
    EXPECT_EQ(p.Einheit, f.code);
    EXPECT_EQ(p.Einheitenname, f.name);
  }
}

// The file text is given as the single-byte characters used on disk, for example \xF6 for ö. The
// literal is split after \xDF in the "enangaben" key because the following e would otherwise be
// read as another hex digit.
TEST_F(Zeichnungseinstellungen, FremdeWerteGebenDieVorgabeDesSchluessels) {
  // A damaged key costs only itself: the keys after it keep their file values.
  dateischreiben(
      "[Projektoptionen]\r\nvarBlattformatBreite:=70000\r\nvarBlattformatH\xF6he:=-10\r\nFaktor=abc\r\n"
      "Ma\xDF" "stab=-5\r\nBlatt fix=ja\r\nVieleck Definition=3\r\nGef\xFClltes Vieleck Definition=2\r\n"
      "[Zeichenhilfen]\r\nKoordinaten in=3\r\nGr\xF6\xDF" "enangaben=0\r\nRasterabstand=0\r\nYRasterabstand=-1\r\n"
      "Rasterwinkel=1e300\r\nSchrittweite=0\r\nFangradius=f\xFCnf\r\nFangen_afap=0\r\na1=false\r\na3=1\r\n"
      "Prim\xE4rfarbe=\x01\x02\r\nSek\xFCndärfarbe=1\r\n"
      "[Werkzeugeinstellungen]\r\nAbrundungsradius:=-1\r\nFasenl\xE4nge:=1,5\r\nFarbe=16777216\r\n"
      "[Darstellung]\r\nFadenkreuz=4\r\nReferenzpunkt=-1\r\nObjekte=1\r\nMarkierung=zwei\r\noptimiert=\r\n"
      "[Ebene aktivieren]\r\nObjekttransfer=3\r\nanpassen=0\r\n"
      "[Hilfslinien]\r\nAbstand=x\r\nPAbstand=2,5\r\nkwinkel=nan\r\nkteiler=1e999\r\n");
  app::TProjektopt p;
  ASSERT_TRUE(app::projektoptionenlesen(p));
  // A sheet size outside the range is not cut to the limit: 70000 and -10 both give the defaults
  // 390 and 270.
  EXPECT_EQ(p.Blattbreite, 390);
  EXPECT_EQ(p.Blatthoehe, 270);
  EXPECT_DOUBLE_EQ(p.Faktor, 0.001);
  EXPECT_DOUBLE_EQ(p.Massstab, 100);
  EXPECT_FALSE(app::zeichnungfelder.CheckBox11);
  // 3 is beyond the last item and gives 0, while the 2 of the next key is accepted.
  EXPECT_EQ(app::zeichnungfelder.RadioGroup3, 0);
  EXPECT_EQ(app::zeichnungfelder.RadioGroup4, 2);

  app::TZeichenhilfenOpt z;
  ASSERT_TRUE(app::zeichenhilfenlesen(z));
  EXPECT_EQ(z.Koordinaten, 1);
  EXPECT_EQ(z.Groessenangaben, 0);
  // A grid distance must be greater than 0: both the 0 for x and the -1 for y fall back to 10. The
  // step width of 0 likewise becomes 15.
  EXPECT_DOUBLE_EQ(z.Rasterabstandx, 10);
  EXPECT_DOUBLE_EQ(z.Rasterabstandy, 10);
  EXPECT_DOUBLE_EQ(z.Rasterwinkel, 0);
  EXPECT_DOUBLE_EQ(z.Schrittweite, 15);
  EXPECT_EQ(z.Fangradius, 5);
  EXPECT_EQ(z.Fangenafap, 0);  // read after the damaged radius
  // The file says "false", but a word is not a switch value, so the default 1 stays. The 1 for a3
  // is a real file value, as its default is 0.
  EXPECT_EQ(z.a1, 1);
  EXPECT_EQ(z.a3, 1);
  EXPECT_EQ(z.Primaerfarbe, 0);
  EXPECT_EQ(z.Sekundaerfarbe, 16581375);  // the key is misspelt in the file

  app::TWerkzeugOpt w;
  ASSERT_TRUE(app::werkzeugoptionenlesen(w));
  // Unlike the sheet size, a number outside this field's range is limited, so -1 gives 0.01 and
  // not the default 5.
  EXPECT_DOUBLE_EQ(w.Abrundungsradius, 0.01);  // below the field: its least value
  EXPECT_DOUBLE_EQ(w.Fasenlaenge, 1.5);
  // 16777216 is one more than the largest colour, 0xFFFFFF, and gives the default.
  EXPECT_EQ(w.Farbe, 65280);

  ASSERT_TRUE(app::darstellunglesen());
  EXPECT_EQ(global::Fadenkreuzfarbmodus, 0);
  EXPECT_EQ(global::Klickpunktfarbmodus, 0);
  // The valid 1 is kept although the keys around it hold 4, -1 and a word.
  EXPECT_EQ(global::Zeichenfarbmodus, 1);
  EXPECT_EQ(global::Markierfarbmodus, 3);
  EXPECT_EQ(global::Optimierterbildaufbau, 0);

  ASSERT_TRUE(app::ebeneaktivierenlesen());
  // 2 is accepted in the write test, 3 is not and becomes 0.
  EXPECT_EQ(app::TPlanteilaktivieren.Objekttransfer, 0);
  EXPECT_FALSE(app::TPlanteilaktivieren.Skalieren);

  uint8_t g[4];
  ASSERT_TRUE(app::graueinstellungenlesen(g[0], g[1], g[2], g[3]));
  // The construction values come from the [Hilfslinien] section even though the grey display
  // reader fetches them. Only PAbstand is usable there; "x", "nan" and "1e999" give the defaults
  // 1, 45 and 50.
  EXPECT_DOUBLE_EQ(app::konstruktionsfelder.FSpinEdit3, 1.0);
  EXPECT_DOUBLE_EQ(app::konstruktionsfelder.FSpinEdit5, 2.5);
  EXPECT_DOUBLE_EQ(app::konstruktionsfelder.FSpinEdit6, 45);
  EXPECT_DOUBLE_EQ(app::konstruktionsfelder.FSpinEdit7, 50);
}

// Replaces the printer access with lambdas and checks which printer the project options reader
// selects for a stored name.
TEST_F(Zeichnungseinstellungen, GespeicherterDrucker) {
  std::vector<std::string> drucker = {"PDF", "HP LaserJet (Büro)", "Fax"};
  int aktuell = 2;
  std::vector<int> gewaehlt;
  bool listefehler = false;
  // The lambdas refer to the locals above, so changing listefehler or aktuell in the loop takes
  // effect at the next call.
  app::druckerwahl.namen = [&] {
    if (listefehler) throw std::runtime_error("keine Druckerliste");
    return drucker;
  };
  app::druckerwahl.aktuell = [&] { return aktuell; };
  // Logs each selection and also makes it current, as a real printer change would.
  app::druckerwahl.waehlen = [&](int i) {
    gewaehlt.push_back(i);
    aktuell = i;
  };
  struct Fall {
    const char* name;
    bool fehler;
    std::vector<int> gewaehlt;
  };
  // The last column lists the expected selections by index. "HP LaserJet (Büro)" is entry 1; an
  // unknown or empty name selects nothing. In the "Fax" case the 2 is the current printer, not a
  // match, since the list throws before any name can be compared.
  const std::vector<Fall> faelle = {
      {"HP LaserJet (Büro)", false, {1}},
      {"hp laserjet (büro)", false, {}},  // names must match exactly
      {"HP  LaserJet (Büro)", false, {}},
      {"", false, {}},
      {"Fax", true, {2}},  // a failing printer list sets the previous printer again
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    platform::IniFile ini(datei_);
    // The closing bracket is part of the key that the reader looks up.
    ASSERT_TRUE(ini.WriteString("Druckereinstellungen", "Aktiver Drucker)", f.name));
    // A key the reader needs beyond the printer; its value 1 shows below that reading was not cut
    // short.
    ASSERT_TRUE(ini.WriteString("Projektoptionen", "Vieleck Definition", "1"));
    // A successful round leaves its own choice in aktuell, so the starting printer and the log are
    // reset each time.
    aktuell = 2;
    gewaehlt.clear();
    listefehler = f.fehler;
    app::TProjektopt p;
    // Even a failing printer list must not escape as an exception or turn the result into false.
    ASSERT_TRUE(app::projektoptionenlesen(p));
    EXPECT_EQ(gewaehlt, f.gewaehlt);
    EXPECT_EQ(app::zeichnungfelder.RadioGroup3, 1);  // the reader goes on after the printer
  }
}
