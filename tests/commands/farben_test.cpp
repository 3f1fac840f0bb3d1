// The colour panel: a colour reaches the marked objects as one undo step under
// tool code 901, the palette box picks by row and column, the swatches follow
// the active tool group, and palette files load whole or not at all.
#include "commands/farben.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/fenster.h"
#include "app/knopfbefehle.h"
#include "commands/befehle.h"
#include "commands/verlauf.h"
#include "core/attribute.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "properties/palettendatei.h"
#include "core/einstellungen.h"
#include "core/hauptfenster.h"
#include "tests/dateiwahl.h"
#include "tests/tools/werkzeugtest.h"
#include "walls/architektur_unit.h"
#include "walls/wandverschnitt.h"
#include "tests/ordnertest.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;
using app::Maustaste;

namespace {

class Farben : public testhilfe::Ordnertest {
 protected:
  Farben() : Ordnertest("kvfarben") {}
  void SetUp() override {
    Ordnertest::SetUp();
    commands::befehleinstallieren();
    test::leerezeichnungimschritt1();
    core::fensterdienste().hilfemodus = nullptr;
    app::Fenster = &f;
    Funktionscode = 100;
    Objektbearbeitung = 0;
    Palettenfarben = properties::standardpalette();
    Farbfeldzustand = {};
    // a line and a gradient, both marked
    core::linieanlegen(0x111111, 0, 0, 0, 10, 0, 0);
    core::Erstellstufe[1] = 1;
    for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {20, 20}, {0, 0}}) {
      core::Punktanzahl = uint16_t(core::Punktanzahl + 1);
      core::Punktx[core::Punktanzahl] = x;
      core::Punkty[core::Punktanzahl] = y;
    }
    core::verlaufanlegen(1, 0x222222, 0x333333, 0, 0);
    core::Erstellstufe[2] = 1;
  }
  void TearDown() override {
    app::Fenster = nullptr;
    Markierungaktiv = 0;
    Einzelobjektaktiv = 0;
    Ordnertest::TearDown();
  }
  void allemarkieren() {
    core::setzemarkierung(1, 1);
    core::setzemarkierung(2, 1);
    Markierungaktiv = 1;
  }
  int32_t farbe(int32_t i) {
    int32_t c = -1;
    core::holefarbe(i, c);
    return c;
  }
  std::pair<int32_t, int32_t> verlaufsfarben(int32_t i) {
    int32_t a = -1, b = -1;
    core::holeverlaufsfarben(i, a, b);
    return {a, b};
  }
  void gruppe(const char* knopf) {
    for (const char* k : {"Toolbutton158", "Toolbutton23", "Toolbutton159", "Toolbutton160", "Toolbutton161",
                          "Toolbutton163", "Toolbutton165", "Toolbutton166", "Toolbutton164", "Toolbutton35",
                          "Toolbutton162", "Toolbutton167", "Toolbutton76"})
      f.el(k).Down = std::string(k) == knopf;
    commands::refreshpalette();
  }
  app::TFenster f;
};

}  // namespace

// Every colour command on marked objects: one undo step, tool code back,
// Objektbearbeitung 0, and the colours where the command puts them.
TEST_F(Farben, JederFarbbefehlIstEinUndoschritt) {
  gruppe("Toolbutton158");
  struct Fall {
    const char* name;
    std::function<void()> befehl;
    int32_t linie;                         // colour of the line afterwards
    std::pair<int32_t, int32_t> verlauf;   // the gradient's colours afterwards
  };
  const std::vector<Fall> faelle = {
      {"Primaerfarbe", [] { commands::PrimaerfarbeClick(); }, 0xAA, {0xAA, 0x333333}},
      {"Sekundaerfarbe", [] { commands::SekundaerfarbeClick(); }, 0x111111, {0x222222, 0xBB}},
      {"Tauschen", [] { commands::SpeedButton3Click(); }, 0x111111, {0x333333, 0x222222}},
      {"Palette links", [] { commands::PaintBox2MouseDown(Maustaste::mbLeft, 10, 13 * 8); }, 0x0000FF,
       {0x0000FF, 0x333333}},
      {"Palette rechts", [] { commands::PaintBox2MouseDown(Maustaste::mbLeft, 40, 0); }, 0x111111,
       {0x222222, 0}},
  };
  for (const Fall& fall : faelle) {
    SetUp();
    gruppe("Toolbutton158");
    allemarkieren();
    Zeichenfarbe = 0xAA;
    Zweitfarbe = 0xBB;
    f.el("Primaerfarbe").Color = 0xAA;
    f.el("Sekundaerfarbe").Color = 0xBB;
    Funktionscode = 100;
    fall.befehl();
    EXPECT_EQ(core::Undoschritt, 2) << fall.name;
    EXPECT_EQ(Funktionscode, 100) << fall.name;
    EXPECT_EQ(Objektbearbeitung, 0) << fall.name;
    EXPECT_EQ(farbe(1), fall.linie) << fall.name;
    EXPECT_EQ(verlaufsfarben(2), fall.verlauf) << fall.name;
    // undo brings back the copies behind them (entries 3 and 4) as they were
    core::undoausfuehren();
    EXPECT_FALSE(core::imzeichnungsstand(1)) << fall.name;
    EXPECT_EQ(farbe(3), 0x111111) << fall.name;
    EXPECT_EQ(verlaufsfarben(4), std::make_pair(0x222222, 0x333333)) << fall.name;
  }
}

TEST_F(Farben, ZuweisungLaeuftUnterCode901UndNurMitAuswahl) {
  std::vector<uint16_t> codes;
  commands::farbenanwenden([&] { codes.push_back(Funktionscode); });
  EXPECT_TRUE(codes.empty());  // nothing marked: nothing assigned
  Einzelobjektaktiv = 1;
  Funktionscode = 17;
  commands::farbenanwenden([&] {
    codes.push_back(Funktionscode);
    Objektbearbeitung = 1;
  });
  EXPECT_EQ(codes, std::vector<uint16_t>{901});
  EXPECT_EQ(Funktionscode, 17);
  EXPECT_EQ(Objektbearbeitung, 0);
}

TEST_F(Farben, OhneAuswahlAendertDerTauschNurDieFelder) {
  Zeichenfarbe = 1;
  Zweitfarbe = 2;
  f.el("Primaerfarbe").Color = 1;
  f.el("Sekundaerfarbe").Color = 2;
  commands::SpeedButton3Click();
  EXPECT_EQ(Zeichenfarbe, 2);
  EXPECT_EQ(Zweitfarbe, 1);
  EXPECT_EQ(f.el("Primaerfarbe").Color, 2u);
  EXPECT_EQ(core::Undoschritt, 1);
  EXPECT_EQ(farbe(1), 0x111111);
}

TEST_F(Farben, HilfemodusZeigtNurDasThema) {
  allemarkieren();
  int32_t thema = 0;
  core::fensterdienste().hilfemodus = [] { return true; };
  core::fensterdienste().hilfezeigen = [&](int32_t t) { thema = t; };
  Zeichenfarbe = 0xAA;
  commands::PrimaerfarbeClick();
  EXPECT_EQ(thema, 4);
  EXPECT_EQ(core::Undoschritt, 1);
  EXPECT_EQ(farbe(1), 0x111111);
  core::fensterdienste().hilfemodus = nullptr;
  core::fensterdienste().hilfezeigen = nullptr;
}

TEST(Palettenzeile, ZeileNachRundungAufGerade) {
  struct Fall {
    int32_t y, zeile;
  };
  for (const Fall f : {Fall{0, 1}, {6, 1}, {7, 2}, {13, 2}, {19, 2}, {20, 3}, {572, 45}, {578, 45}, {579, 0},
                       {-7, 0}})
    EXPECT_EQ(kv::commands::palettenzeile(f.y), f.zeile) << f.y;
}

// The swatches by the tool group; a pick in a disabled column does nothing.
TEST_F(Farben, FarbfelderNachWerkzeuggruppe) {
  struct Fall {
    const char* knopf;
    bool linie, flaeche;
  };
  f.el("CheckBox31").Checked = false;
  for (const Fall fall : {Fall{"Toolbutton158", true, true}, {"Toolbutton23", false, false},
                          {"Toolbutton160", true, false}, {"Toolbutton161", true, false},
                          {"Toolbutton35", false, false}, {"Toolbutton167", true, false},
                          {"Toolbutton162", true, true}}) {
    gruppe(fall.knopf);
    EXPECT_EQ(f.el("Primaerfarbe").Enabled, fall.linie) << fall.knopf;
    EXPECT_EQ(f.el("Sekundaerfarbe").Enabled, fall.flaeche) << fall.knopf;
  }
  gruppe("Toolbutton35");
  Zweitfarbe = 5;
  commands::PaintBox2MouseDown(Maustaste::mbLeft, 45, 20);
  EXPECT_EQ(Zweitfarbe, 5);
  // "2farbig" with the drawing group enables the area swatch and sets the flag
  f.el("CheckBox31").Checked = true;
  gruppe("Toolbutton161");
  EXPECT_TRUE(f.el("Sekundaerfarbe").Enabled);
  EXPECT_EQ(Zeichenzweifarbig, 1);
}

TEST_F(Farben, TextgruppeBehaeltZeichenfarben) {
  gruppe("Toolbutton162");
  Zeichenfarbe = 7;
  Zweitfarbe = 8;
  commands::PaintBox2MouseDown(Maustaste::mbLeft, 5, 13 * 2);    // row 3
  commands::PaintBox2MouseDown(Maustaste::mbLeft, 50, 13 * 8);   // row 9
  EXPECT_EQ(Textfarbe1, Palettenfarben[3]);
  EXPECT_EQ(Textfarbe2, Palettenfarben[9]);
  EXPECT_EQ(Zeichenfarbe, 7);
  EXPECT_EQ(Zweitfarbe, 8);
}

// "2farbig" on marked lines changes them in an undo step of their own.
TEST_F(Farben, ZweifarbigIstRueckgaengigZuMachen) {
  allemarkieren();
  f.el("CheckBox31").Checked = true;
  commands::CheckBox31Click();
  EXPECT_EQ(core::Undoschritt, 2);
  EXPECT_EQ(core::liniensatz(1).zweifarbig, 1);
  core::undoausfuehren();
  EXPECT_EQ(core::liniensatz(3).zweifarbig, 0);
  EXPECT_TRUE(core::imzeichnungsstand(3));
}

TEST_F(Farben, PaletteLadenUndSpeichern) {
  test::Dateiwahl wahl;
  platform::MessageBoxRecorder meldungen;
  wahl.antwort = (ordner_ / "eigene.kxp").string();
  Palettenfarben[4] = 0x123456;
  commands::SpeedButton2Click();
  Palettenfarben = properties::standardpalette();
  commands::SpeedButton1Click();
  EXPECT_EQ(Palettenfarben[4], 0x123456);
  EXPECT_TRUE(meldungen.shown.empty());
  // a damaged file: message, palette as it was
  std::ofstream(ordner_ / "kaputt.kxp", std::ios::binary) << std::string("\x05KWPAL\0\0\x2D\x01\x02", 11);
  wahl.antwort = (ordner_ / "kaputt.kxp").string();
  commands::SpeedButton1Click();
  ASSERT_EQ(meldungen.shown.size(), 1u);
  EXPECT_EQ(meldungen.shown[0].text, "Die gewählte Datei ist keine gültige Farbpalette.");
  EXPECT_EQ(meldungen.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(Palettenfarben[4], 0x123456);
}

TEST_F(Farben, FarbeAuswaehlenStartetWerkzeug130) {
  EXPECT_TRUE(app::knopfbefehlausfuehren("Farbesuchen1"));
  EXPECT_EQ(Funktionscode, 130);
}

// The palette box: two columns of 45 cells; a column whose swatch is disabled
// shows the button face.
TEST_F(Farben, PaletteZeichnetBeideSpaltenNachFreigabe) {
  gruppe("Toolbutton160");  // guide lines: line swatch only
  platform::Image bild(60, 600);
  platform::RasterCanvas leinwand(bild);
  commands::palettezeichnen(leinwand);
  for (int32_t i : {1, 9, 45}) {
    const int32_t y = 13 * i - 7;  // inside cell i, below the next cell's frame
    EXPECT_EQ(bild.pixel(15, y), uint32_t(Palettenfarben[size_t(i)])) << i;
    EXPECT_EQ(bild.pixel(45, y), platform::colorToRGB(platform::clBtnFace)) << i;
  }
  EXPECT_EQ(bild.pixel(30, 13 * 9 - 7), platform::colorToRGB(platform::clSilver));  // the frame between
}

namespace {

// The colour dialog answers with one colour.
struct Wandfarbwahl : platform::DialogHandler {
  uint32_t antwort;
  explicit Wandfarbwahl(uint32_t farbe) : antwort(farbe), vorher(platform::setDialogHandler(this)) {}
  ~Wandfarbwahl() override { platform::setDialogHandler(vorher); }
  Wandfarbwahl(const Wandfarbwahl&) = delete;
  Wandfarbwahl& operator=(const Wandfarbwahl&) = delete;
  bool fileDialog(platform::FileDialog&) override { return false; }
  bool colorDialog(uint32_t& c, const std::string&) override {
    c = antwort;
    return true;
  }
  bool folderDialog(std::string&, const std::string&) override { return false; }
  platform::DialogHandler* vorher;
};

}  // namespace

// "Hintergrundfarbe für Mauern" sets the background that the wall fills take:
// a hatched wall drawn afterwards carries that colour, not another one.
TEST_F(Farben, MauerhintergrundGehtInDieWandfuellung) {
  test::Werkzeugumgebung u;
  // the tool environment brings a main window of its own: the buttons are this fixture's
  app::Fenster = &f;
  core::hauptfenster().elemente = [this] { return &f.el; };
  Wandfarbwahl wahl(0x3366CC);
  Hintergrundfarbe = 0x010203;
  EXPECT_TRUE(app::knopfbefehlausfuehren("HFpanel"));
  EXPECT_EQ(Hintergrundfarbe, 0x3366CC);
  EXPECT_EQ(uint32_t(f.el("HFpanel").Color), 0x3366CCu);

  // with a clock that stands still and with the one the start leaves (the system's)
  for (const bool testuhr : {true, false}) {
    SCOPED_TRACE(testuhr ? "stehende Uhr" : "Uhr des Programms");
    test::leerezeichnungimschritt1();
    walls::Wanduhr = nullptr;
    if (testuhr) walls::Wanduhr = [] { return uint32_t(0); };
    f.el("RadioButton5").Checked = false;
    f.el("RadioButton6").Checked = true;  // "schraffiert"
    f.el("ComboBox14").Text = "100";
    f.el("ComboBox16").Text = "1010";
    f.el("ComboBox17").Text = "1260";
    Einheitenfaktor = 1;
    Hintergrundschalter = 1;
    Mauerseite = 0;
    Funktionscode = 701;
    walls::wandzustand() = {};
    walls::wand_bewegung1(100, 100);
    walls::wand_klick1(100, 100);
    walls::wand_bewegung2(300, 100);
    walls::wand_klick2(300, 100);
    int32_t fuellungen = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      if (!core::imzeichnungsstand(i) || core::holeobjektart(i) != core::artPolygon) continue;
      ++fuellungen;
      EXPECT_EQ(core::polygonsatz(i).kennwert, 0x3366CC);
      EXPECT_EQ(core::polygonsatz(i).kennbyte, 1);
    }
    EXPECT_EQ(fuellungen, 1);
  }
  core::hauptfenster().elemente = nullptr;
  walls::Wanduhr = nullptr;
  Funktionscode = 100;
  Hintergrundschalter = 0;
}
