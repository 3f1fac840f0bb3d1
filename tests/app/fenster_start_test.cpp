// Start-up of the main window without a window: the guarded phases, what
// they leave behind, settings that survive a close and a new start, and
// damaged settings files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/einstellungen_bemassung.h"
#include "app/einstellungen_werkzeuge.h"
#include "app/einstellungenladen.h"
#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fenster_start.h"
#include "app/programm.h"
#include "core/global.h"
#include "platform/zwischenablageordner.h"
#include "platform/fehlendedienste.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "tests/app/apptesthilfen.h"
#include "tests/app/einstellungstest.h"
#include "tests/testzeichnung.h"

namespace {

using namespace kv;
using namespace kv::global;

// A stored number is accepted from 10000000 to 99999999, so exactly eight digits. Six or nine
// digits, letters, an empty string, a minus sign and a value too long for an integer all lead to a
// new number.
TEST(Schraffurkennung, NeueZahlNurWennNoetig) {
  struct Fall {
    const char* gelesen;
    bool neu;
  };
  const Fall faelle[] = {{"999999", true},   {"123456789", true}, {"12345678", false}, {"10000000", false},
                         {"abc", true},      {"", true},          {"-5", true},        {"99999999", false},
                         {"1000000000000000000000", true}};
  for (const Fall& f : faelle) {
    // The flag starts as false, so the rows that expect true prove that the function sets it.
    bool neu = false;
    const std::string k = app::schraffurkennungpruefen(f.gelesen, neu, [](uint32_t) { return 0u; });
    EXPECT_EQ(neu, f.neu) << f.gelesen;
    // The injected draw returns 0, which gives the lowest new number, 10000000.
    if (f.neu) EXPECT_EQ(k, "10000000") << f.gelesen;
    else EXPECT_EQ(k, f.gelesen);
  }
  bool neu = false;
  // The highest possible draw, grenze - 1, gives 98888887, so a new number also has eight digits
  // and passes the same check when it is read back at the next start.
  EXPECT_EQ(app::schraffurkennungpruefen("999999", neu, [](uint32_t grenze) { return grenze - 1; }), "98888887");
}

TEST(Startformulare, TabelleInErzeugungsreihenfolge) {
  const auto& t = app::startformulare();
  ASSERT_EQ(t.size(), 44u);
  EXPECT_STREQ(t.front().klasse, "TFenster");
  EXPECT_STREQ(t.front().caption, "Kartevo 14.0");
  EXPECT_STREQ(t[12].klasse, "TAuswahldialog");
  EXPECT_STREQ(t.back().klasse, "TQuendadaten");
  // only the forms registered here are made; what other units registered comes back afterwards
  test::Registrierungsstand registrierungen;
  // Emptied after the guard above has been made, otherwise the forms of other units would be
  // created too and appear in the list.
  app::startformularerzeuger().clear();
  std::vector<std::string> reihenfolge;
  // Registered against the table order on purpose: TQuendadaten is the last row, so creating in
  // order of registration would give the reversed list.
  EXPECT_TRUE(app::startformularregistrieren("TQuendadaten", [&] { reihenfolge.push_back("TQuendadaten"); }));
  EXPECT_TRUE(app::startformularregistrieren("TProjektmanager", [&] { reihenfolge.push_back("TProjektmanager"); }));
  // A class without a row in the table is refused and does not turn up among the created forms
  // below.
  EXPECT_FALSE(app::startformularregistrieren("TGibtEsNicht", [] {}));
  EXPECT_EQ(app::startformularenerzeugen(), (std::vector<std::string>{"TProjektmanager", "TQuendadaten"}));
  // The returned names and the order in which the callbacks ran are compared separately, so a form
  // that is reported but not made would show.
  EXPECT_EQ(reihenfolge, (std::vector<std::string>{"TProjektmanager", "TQuendadaten"}));
}

// A settings folder, a registry in the same temporary place and the message boxes recorded.
class Fensterstart : public testhilfe::Einstellungstest {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  Fensterstart() : Einstellungstest("kv_fensterstart") {}
  void SetUp() override {
    Einstellungstest::SetUp();
    // Copied into a string, because setenv may invalidate the pointer from getenv. The optional
    // keeps "not set" apart from "set but empty", which TearDown needs.
    if (const char* alt = std::getenv("XDG_CONFIG_HOME")) xdg_ = alt;
    setenv("XDG_CONFIG_HOME", (ordner_ / "konfig").c_str(), 1);
    test::leerezeichnung();
    // Zero is no usable sheet size, scale or unit factor, so the positive values checked after
    // FormCreate must come from the start itself.
    Blattbreite = Blatthoehe = 0;
    Massstab = 0;
    Einheitenfaktor = 0;
  }
  void TearDown() override {
    if (xdg_) setenv("XDG_CONFIG_HOME", xdg_->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    Einstellungstest::TearDown();
  }
  // The messages shown so far.
  std::vector<std::string> fehlermeldungen() const {
    // Only the texts are collected. Comparing them with an empty list makes a failing test print
    // the messages that appeared.
    std::vector<std::string> m;
    for (const auto& e : boxen_.shown) m.push_back(e.text);
    return m;
  }
  platform::MessageBoxRecorder boxen_;
  std::optional<std::string> xdg_;
};

TEST_F(Fensterstart, OhneEinstellungsdateiLaeuftJederSchrittDurch) {
  app::TFenster f;
  f.FormCreate();
  EXPECT_EQ(fehlermeldungen(), std::vector<std::string>{});
  EXPECT_EQ(app::Fenster, &f);
  // The default sheet 390 x 270 centred on the 10000 x 10000 plane.
  EXPECT_EQ(Blattbreite, 390);
  EXPECT_EQ(Blatthoehe, 270);
  // Half the plane less half the sheet: 5000 - 195 = 4805 and 5000 - 135 = 4865.
  EXPECT_EQ(Blattx, 4805);
  EXPECT_EQ(Blatty, 4865);
  EXPECT_EQ(Zeichnungsbreite, 10000);
  // The reference point lies 20 units inside the sheet, measured from Blattx and from Blatty +
  // Blatthoehe: 4825 and 5115.
  EXPECT_DOUBLE_EQ(Bezugspunktx, 4825);
  EXPECT_DOUBLE_EQ(Bezugspunkty, 4865 + 270 - 20);
  EXPECT_DOUBLE_EQ(Massstab, 100);
  EXPECT_DOUBLE_EQ(Einheitenfaktor, 0.001);
  EXPECT_EQ(Einheitentext, "m");
  EXPECT_EQ(Blattname[1], "Blatt 1");
  EXPECT_EQ(f.el("Blattmenue1").Caption, "Blatt 1     390 * 270");
  EXPECT_EQ(aktuellesBlatt, 1);
  EXPECT_EQ(aktuelleFolie, 1);
  EXPECT_EQ(aktuellesPlanteil, 0);
  EXPECT_EQ(Bereit, 1);
  EXPECT_EQ(Undotiefe, 50);
  EXPECT_EQ(Letzteswerkzeug[0], 1);
  EXPECT_EQ(Letzteswerkzeug[6], 132);
  EXPECT_EQ(Letzteswerkzeug[11], 40);
  EXPECT_EQ(Ankerx, -1);
  // Off-screen bitmaps, clipboard formats, temporary files.
  EXPECT_GT(f.Zeichenpufferbild.width(), 50);
  EXPECT_GT(f.Zeichenpufferbild.height(), 50);
  EXPECT_EQ(f.Zweitpufferbild.width(), 1);
  // The formats must differ from each other, or data stored under one would be taken for another.
  EXPECT_NE(Zwischenablageformate[0], 0u);
  EXPECT_NE(Zwischenablageformate[0], Zwischenablageformate[1]);
  EXPECT_NE(Zwischenablageformate[1], Zwischenablageformate[2]);
  EXPECT_EQ(Tempzeichnung, platform::clipFolder() + "temp.kxz");
  EXPECT_EQ(Zwischenablagedatei, platform::clipFolder() + "kxclip.tmp");
  // The rfind at position 0 asks whether the path begins with Tempordner. If it does, the
  // remainder must be more than the bare file name; if it does not, the empty string passes the
  // check.
  EXPECT_NE(Zwischenablagedatei.rfind(Tempordner, 0) == 0 ? Zwischenablagedatei.substr(Tempordner.size()) : "",
            "kxclip.tmp");  // not straight in the shared temp folder
  // Controls: 24 pens after the hair line, the 45 palette colours.
  ASSERT_EQ(f.el("ComboBox9").Items.size(), 25u);
  EXPECT_EQ(f.el("ComboBox9").Items[0], "Haarlinie");
  // Just the beginning is compared, since the pen's further text follows the blanks.
  EXPECT_EQ(f.el("ComboBox9").Items[1].rfind("Stift 1   ", 0), 0u);
  EXPECT_EQ(f.el("ComboBox19").Items, f.el("ComboBox9").Items);
  EXPECT_EQ(Palettenfarben[1], 0);
  EXPECT_EQ(Palettenfarben[9], 0x0000FF);  // red in BGR order
  // In the same byte order this is red 255, green 0 and blue 128. The palette counts from 1, so 45
  // is its last entry.
  EXPECT_EQ(Palettenfarben[45], 0x8000FF);
  // The complex line patterns: style 91 is 3, 1, 1, 1 and then the end code.
  EXPECT_EQ(Linienmustercodes[91][1], 3);
  EXPECT_EQ(Linienmustercodes[91][4], 1);
  EXPECT_EQ(Linienmustercodes[91][5], 0x8000);
  // The hatch code number was drawn and stored.
  ASSERT_EQ(Schraffurkennung.size(), 8u);
  // The fallback is empty, so a missing registry entry cannot match the eight digits.
  EXPECT_EQ(platform::Registry("Kartevo").ReadString("Schraffur", "Kennzahl", ""), Schraffurkennung);
  // Timers as the window is created.
  EXPECT_TRUE(f.Timer6.Enabled());
  EXPECT_FALSE(f.Timer5.Enabled());
  EXPECT_EQ(f.Timer1.Interval(), 500);
}

// The help viewer is there: the start shows no notice about it, and a help
// request without a page says so once, when it is made.
TEST_F(Fensterstart, HilfeOhneHinweisBeimStartMeldungErstBeiDerAnfrage) {
  // Emptied first, so that finding it filled after FormCreate proves the start installed it.
  core::fensterdienste().hilfezeigen = nullptr;
  app::TFenster f;
  f.FormCreate();
  EXPECT_EQ(fehlermeldungen(), std::vector<std::string>{});
  ASSERT_TRUE(core::fensterdienste().hilfezeigen);
  core::fensterdienste().hilfezeigen(527);
  ASSERT_EQ(boxen_.shown.size(), 1u);
  EXPECT_EQ(boxen_.shown[0].text, "Zu diesem Thema gibt es keine Hilfeseite.");
  EXPECT_EQ(boxen_.shown[0].icon, platform::MsgIcon::Information);
  // The hook table is global and outlives f, so the hook is dropped before the window goes.
  core::fensterdienste().hilfezeigen = nullptr;
}

// Stored zeros are treated differently from a missing file: the sheet becomes 297 x 210 instead of
// 390 x 270, and the scale falls back to 100.
TEST_F(Fensterstart, BlattOhneGroesseWirdA4Quer) {
  schreiben("Projektoptionen", "varBlattformatBreite:", "0");
  schreiben("Projektoptionen", "varBlattformatHöhe:", "0");
  schreiben("Projektoptionen", "Maßstab", "0");
  app::TFenster f;
  f.FormCreate();
  EXPECT_EQ(Blattbreite, 297);
  EXPECT_EQ(Blatthoehe, 210);
  // 5000 - 148.5 rounds to the even 4852.
  EXPECT_EQ(Blattx, 4852);
  EXPECT_EQ(Blatty, 4895);
  EXPECT_DOUBLE_EQ(Bezugspunktx, 4872);
  EXPECT_DOUBLE_EQ(Bezugspunkty, 4895 + 210 - 20);
  EXPECT_DOUBLE_EQ(Massstab, 100);
}

// An acceptable number must survive the start, which would otherwise give the installation a new
// one each time.
TEST_F(Fensterstart, GespeicherteKennzahlBleibt) {
  platform::Registry("Kartevo").WriteString("Schraffur", "Kennzahl", "12345678");
  app::TFenster f;
  f.FormCreate();
  EXPECT_EQ(Schraffurkennung, "12345678");
}

TEST_F(Fensterstart, BeschaedigteEinstellungsdateiGibtVorgaben) {
  // The first content needs its length spelled out because it begins with a NUL, where a plain C
  // string would end. The others hold words, negative and zero values, nan, and numbers too large
  // for a double or a 64-bit integer.
  const std::string faelle[] = {
      std::string("\x00\x01\xff\xfe[Projektoptionen\x00]\n\xc3\x28=\x01", 16),
      "[Projektoptionen]\r\nBlattbreite=abc\r\nBlatthoehe=1e400\r\nMassstab=-5\r\nFaktor=0\r\nEinheit=99\r\n",
      "[Projektoptionen]\r\nBlattbreite=99999999999999999999\r\nMassstab=nan\r\n[Speichern]\r\nAlle=zehn\r\n"
      "[Zeichenhilfen]\r\nFangradius=100000\r\n[Dateien]\r\nDatei1=\x01\x02\r\n",
      "[Stiftbreiten]\r\nStifte=1;2;x;\r\n[FangenButtons]\r\nButton0=vielleicht\r\n[SichtbarButtons]\r\nButton3=2\r\n",
  };
  for (const std::string& inhalt : faelle) {
    dateischreiben(inhalt);
    test::leerezeichnung();
    // Reset in each round, or the good values of the round before would satisfy the checks.
    Blattbreite = Blatthoehe = 0;
    Massstab = 0;
    app::TFenster f;
    f.FormCreate();
    EXPECT_EQ(fehlermeldungen(), std::vector<std::string>{}) << inhalt;
    EXPECT_GT(Blattbreite, 0);
    EXPECT_GT(Blatthoehe, 0);
    // This also catches nan, since a comparison with nan is false.
    EXPECT_GT(Massstab, 0);
    EXPECT_GT(Einheitenfaktor, 0);
    EXPECT_GE(Fangradius, 1);
    EXPECT_LE(Fangradius, 20);
    boxen_.shown.clear();
  }
}

TEST_F(Fensterstart, EinstellungenUeberlebenSchliessenUndNeustart) {
  const std::string zeichnung = (ordner_ / "plan.kxz").string();
  std::ofstream(zeichnung) << "x";
  {
    // The inner block destroys the first window before the second one starts.
    app::TFenster f;
    f.FormCreate();
    f.el("ToolButton25").Down = true;    // "Fangen auf Mittelpunkten"
    f.el("ToolButton24").Down = false;
    f.el("ToolButton16").Down = false;   // "Text sichtbar"
    f.el("ToolButton11").Down = true;    // "Raster"
    Fangradius = 7;
    Koordinatenanzeige = 2;
    Blinkmodus = 1;
    Hilfslinienfarbe = 0x00FF00;
    Dateiliste[1] = zeichnung;
    // Close writes the settings only once this is set, see the last test.
    Aufbaufertig = 1;  // the first complete repaint happened
    Geaendert = 0;
    f.Close();
  }
  ASSERT_TRUE(std::filesystem::exists(datei_));
  // Everything back to other values, then a new start.
  test::leerezeichnung();
  Fangradius = 3;
  Koordinatenanzeige = 0;
  Blinkmodus = 0;
  Hilfslinienfarbe = 0;
  Dateiliste = {};
  app::TFenster f;
  f.FormCreate();
  EXPECT_TRUE(f.el("ToolButton25").Down);
  EXPECT_FALSE(f.el("ToolButton24").Down);
  EXPECT_FALSE(f.el("ToolButton16").Down);
  EXPECT_TRUE(f.el("ToolButton11").Down);
  EXPECT_EQ(Fangradius, 7);
  EXPECT_EQ(Koordinatenanzeige, 2);
  // The restored display mode must also reach the menu, where mode 2 ticks this item.
  EXPECT_TRUE(f.el("polar1").Checked);
  EXPECT_EQ(Blinkmodus, 1);
  EXPECT_EQ(Hilfslinienfarbe, 0x00FF00);
  EXPECT_EQ(Dateiliste[1], zeichnung);
  EXPECT_EQ(fehlermeldungen(), std::vector<std::string>{});
}

TEST_F(Fensterstart, OhneVollstaendigesBildWirdNichtsGeschrieben) {
  {
    app::TFenster f;
    f.FormCreate();
    // Set between FormCreate and Close, because Close decides by it whether to write. A start that
    // broke off early thus cannot replace good settings with half-loaded ones.
    Aufbaufertig = 0;
    Geaendert = 0;
    f.Close();
  }
  EXPECT_FALSE(std::filesystem::exists(datei_));
}

}  // namespace
