// View menu, visibility and snap bars, the hidden "Fangen" and "Test" menus.
#include <string>
#include <vector>

#include "app/kommandozeile.h"
#include "commands/ansicht_befehle.h"
#include "commands/fangen_befehle.h"
#include "core/sichttransformation.h"
#include "core/ansichten.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "layers/drawing/uebersicht.h"
#include "layers/views/ansichtsmanager.h"
#include "platform/filedialog.h"
#include "tests/commands/befehlstest.h"

using namespace kv;
using namespace kv::global;

namespace {

class Ansichtsbefehle : public testhilfe::Befehlstest {
 protected:
  void SetUp() override {
    Befehlstest::SetUp();
    for (const auto& s : commands::anzeigeschalter()) *s.schalter = 0;
    Layoutansicht = 0;
    Rasteranzeige = Winkelrasteraktiv = 0;
    Fangenaktiv = 1;
    Fangaktiveunterebene = 1;
    Fangsichtbareunterebenen = Fangsichtbareebenen = 0;
    for (const auto& s : commands::fangschalter()) *s.schalter = 0;
  }
};

// Every display switch, from its menu item and from its button: one click
// turns it on with the check and the button, a second turns it off again.
TEST_F(Ansichtsbefehle, AnzeigeschalterUeberMenueUndKnopf) {
  for (const auto& s : commands::anzeigeschalter()) {
    // the repaint always draws lines: the hidden "&Linien" stays on
    if (s.schalter == &Linienanzeige) continue;
    std::vector<std::string> namen = {s.menue};
    if (*s.knopf) namen.push_back(s.knopf);
    for (const std::string& name : namen) {
      SCOPED_TRACE(name);
      *s.schalter = 0;
      ausfuehren(name);
      EXPECT_EQ(*s.schalter, 1);
      // "&Platzhalter" is checked while the placeholders themselves show
      const bool platzhalter = s.schalter == &Platzhalteranzeige;
      EXPECT_EQ(f.el(s.menue).Checked, !platzhalter);
      if (*s.knopf) EXPECT_TRUE(f.el(s.knopf).Down);
      ausfuehren(name);
      EXPECT_EQ(*s.schalter, 0);
      EXPECT_EQ(f.el(s.menue).Checked, platzhalter);
    }
  }
}

// In help mode a menu item shows its topic and changes nothing, and the help
// mode ends; the marker and guide-line items have no help test.
TEST_F(Ansichtsbefehle, HilfemodusZeigtThemaStattUmzuschalten) {
  struct Fall {
    const char* name;
    uint8_t* schalter;
    int32_t thema;  // 0: no help test, the switch changes
  };
  const Fall faelle[] = {
      {"StiftbreitenFarben1", &Stiftanzeige, 10709}, {"EditierteVermaung1", &Editiertebemassung, 10710},
      {"Projektdaten1", &Platzhalteranzeige, 10711}, {"Transparenz1", &Transparenz, 10714},
      {"Linienstile1", &Linienstilanzeige, 10722},   {"Markerpunkte5", &Markerpunktanzeige, 0},
      {"Hilfslinien2", &Hilfslinienanzeige, 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    themen.clear();
    hilfemodus = true;
    *fall.schalter = 0;
    ausfuehren(fall.name);
    if (fall.thema != 0) {
      EXPECT_EQ(themen, std::vector<int32_t>{fall.thema});
      EXPECT_EQ(*fall.schalter, 0);
      EXPECT_FALSE(hilfemodus);
    } else {
      EXPECT_TRUE(themen.empty());
      EXPECT_EQ(*fall.schalter, 1);
    }
  }
  // A button keeps the help mode on.
  hilfemodus = true;
  themen.clear();
  ausfuehren("ToolButton19");
  EXPECT_EQ(themen, std::vector<int32_t>{10709});
  EXPECT_TRUE(hilfemodus);
  EXPECT_EQ(Stiftanzeige, 0);
}

// The other View menu items in help mode: their topic, no change.
TEST_F(Ansichtsbefehle, AnsichtsmenueImHilfemodus) {
  const std::pair<const char*, int32_t> faelle[] = {
      {"Normalansicht1", 1},  {"Layoutansicht1", 10702}, {"Blattrand1", 10717}, {"Allesichtbar", 10716},
      {"Symbolleiste1", 10715}, {"GesamterPlan1", 10707}, {"Elemente1", 10708}, {"Zeichenhilfen1", 10712},
      {"Raster3", 10712},     {"Nullpunkt1", 10712},     {"Fadenkreuz1", 10712}, {"Referenzpunkt1", 10712},
  };
  Blattrandanzeige = Nullpunktanzeige = Fadenkreuzan = Klickpunktanzeige = 1;
  Layoutansicht = 1;
  for (const auto& [name, thema] : faelle) {
    SCOPED_TRACE(name);
    themen.clear();
    hilfemodus = true;
    ausfuehren(name);
    EXPECT_EQ(themen, std::vector<int32_t>{thema});
  }
  EXPECT_EQ(Layoutansicht, 1);
  EXPECT_EQ(Blattrandanzeige, 1);
  EXPECT_EQ(Rasteranzeige, 0);
  EXPECT_EQ(Nullpunktanzeige, 1);
  EXPECT_EQ(Fadenkreuzan, 1);
  EXPECT_EQ(Klickpunktanzeige, 1);
  EXPECT_EQ(Alleebenensichtbar, 0);
  // "Heftrand immer links" has no help test
  hilfemodus = true;
  Heftrandlinks = 0;
  ausfuehren("Heftrand");
  EXPECT_EQ(Heftrandlinks, 1);
  EXPECT_TRUE(f.el("Heftrand").Checked);
}

// "&Zeichnungsübersicht..." (F11) and the zoom panel's button open and close
// the overview; the menu's tick and the button follow the window.
TEST_F(Ansichtsbefehle, ZeichnungsuebersichtUeberMenueUndKnopf) {
  for (const char* name : {"GesamterPlan1", "ToolButton143"}) {
    SCOPED_TRACE(name);
    ausfuehren(name);
    EXPECT_NE(layers::uebersicht(), nullptr);
    EXPECT_EQ(Uebersichtoffen, 1);
    EXPECT_TRUE(f.el("GesamterPlan1").Checked);
    EXPECT_TRUE(f.el("ToolButton143").Down);
    ausfuehren(name);
    EXPECT_EQ(layers::uebersicht(), nullptr);
    EXPECT_EQ(Uebersichtoffen, 0);
    EXPECT_FALSE(f.el("GesamterPlan1").Checked);
    EXPECT_FALSE(f.el("ToolButton143").Down);
  }
  // opened by the menu, closed by the button
  ausfuehren("GesamterPlan1");
  ausfuehren("ToolButton143");
  EXPECT_EQ(layers::uebersicht(), nullptr);
  EXPECT_FALSE(f.el("GesamterPlan1").Checked);

  // a tick left over without a window: the button opens none and the tick goes
  f.el("GesamterPlan1").Checked = true;
  ausfuehren("ToolButton143");
  EXPECT_EQ(layers::uebersicht(), nullptr);
  EXPECT_FALSE(f.el("GesamterPlan1").Checked);
  EXPECT_FALSE(f.el("ToolButton143").Down);

  // help mode: the button shows its topic, keeps help mode and opens nothing
  hilfemodus = true;
  f.el("ToolButton143").Down = true;  // the click has pressed it
  ausfuehren("ToolButton143");
  EXPECT_EQ(themen, std::vector<int32_t>{10707});
  EXPECT_TRUE(hilfemodus);
  EXPECT_EQ(layers::uebersicht(), nullptr);
  EXPECT_FALSE(f.el("ToolButton143").Down);
}

TEST_F(Ansichtsbefehle, HilfslinienBleibenBeiAktiverHilfsliniengruppe) {
  f.el("Toolbutton160").Down = true;
  Hilfslinienanzeige = 1;
  ausfuehren("Hilfslinien2");
  EXPECT_EQ(Hilfslinienanzeige, 1);
  EXPECT_TRUE(f.el("ToolButton12").Down);
  // F7 switches without that rule
  ausfuehren("Hilfslinie1");
  EXPECT_EQ(Hilfslinienanzeige, 0);
  EXPECT_FALSE(f.el("Hilfslinien2").Checked);
  f.el("Toolbutton160").Down = false;
  ausfuehren("Hilfslinien2");
  EXPECT_EQ(Hilfslinienanzeige, 1);
}

// Home zooms to the sheet in the sheet view and to the drawing in the normal
// view; only one of the two items is enabled at a time.
TEST_F(Ansichtsbefehle, BlattansichtVerschiebtPos1) {
  auto pruefen = [this](bool blatt) {
    EXPECT_EQ(Layoutansicht, blatt ? 1 : 0);
    EXPECT_EQ(f.el("Layoutansicht1").Checked, blatt);
    EXPECT_EQ(f.el("GesamtesBlatt1").Enabled, blatt);
    EXPECT_EQ(f.el("GesamteZeichnung2").Enabled, !blatt);
    EXPECT_EQ(f.el("GesamtesBlatt1").Shortcut, blatt ? "Pos1" : "");
    EXPECT_EQ(f.el("GesamteZeichnung2").Shortcut, blatt ? "" : "Pos1");
    EXPECT_EQ(f.el("ToolButton8").Enabled, blatt);
    EXPECT_EQ(f.el("Bltter1").Enabled, blatt);
  };
  ausfuehren("Layoutansicht1");
  pruefen(true);
  ausfuehren("Layoutansicht1");
  pruefen(false);
  ausfuehren("Layoutansicht1");
  ausfuehren("Normalansicht1");
  pruefen(false);
  EXPECT_TRUE(f.el("Normalansicht1").Checked);
}

TEST_F(Ansichtsbefehle, BlattrandZentriertDasBlatt) {
  Zeichnungsbreite = 10000;
  Zeichnungshoehe = 10000;
  Blattbreite = 297;
  Blatthoehe = 210;
  Blattrandanzeige = 1;
  ausfuehren("Blattrand1");
  EXPECT_EQ(Blattrandanzeige, 0);
  EXPECT_EQ(Blattx, 4852);  // 5000 - 148.5, halves to even
  EXPECT_EQ(Blatty, 4895);
}

TEST_F(Ansichtsbefehle, AlleEbenenSichtbarSperrtDieSichtbarkeitsdialoge) {
  f.el("Allesichtbar").Checked = false;
  ausfuehren("Allesichtbar");
  EXPECT_EQ(Alleebenensichtbar, 1);
  EXPECT_FALSE(f.el("SpeedButton4").Down);  // the texture folder button of the fill panel
  EXPECT_FALSE(f.el("SichtbarePlanteile1").Enabled);
  EXPECT_FALSE(f.el("SichtbareFolien1").Enabled);
  ausfuehren("Allesichtbar");
  EXPECT_EQ(Alleebenensichtbar, 0);
  EXPECT_TRUE(f.el("SichtbareFolien1").Enabled);
}

// Grid and angle grid: the grid switches the angle grid off; the angle-grid
// button switches the grid off, and Ctrl+W leaves the grid alone.
TEST_F(Ansichtsbefehle, RasterUndWinkelrasterSchliessenSichAus) {
  Winkelrasteraktiv = 1;
  ausfuehren("Raster3");
  EXPECT_EQ(Rasteranzeige, 1);
  EXPECT_EQ(Winkelrasteraktiv, 0);
  EXPECT_TRUE(f.el("ToolButton11").Down);
  EXPECT_FALSE(f.el("ToolButton185").Down);

  ausfuehren("ToolButton185");
  EXPECT_EQ(Winkelrasteraktiv, 1);
  EXPECT_EQ(Rasteranzeige, 0);
  EXPECT_FALSE(f.el("Raster3").Checked);

  Rasteranzeige = 1;
  ausfuehren("Winkelraster1");
  EXPECT_EQ(Winkelrasteraktiv, 0);
  ausfuehren("Winkelraster1");
  EXPECT_EQ(Winkelrasteraktiv, 1);
  EXPECT_EQ(Rasteranzeige, 1);  // both on: only Ctrl+W gets there
}

TEST_F(Ansichtsbefehle, FangknoepfeUndFangenEinAus) {
  for (const auto& s : commands::fangschalter()) {
    SCOPED_TRACE(s.knopf);
    ausfuehren(s.knopf);
    EXPECT_EQ(*s.schalter, 1);
    EXPECT_TRUE(f.el(s.knopf).Down);
  }
  ausfuehren("Fangeneinaus1");
  EXPECT_EQ(Fangenaktiv, 0);
  for (const auto& s : commands::fangschalter()) {
    EXPECT_FALSE(f.el(s.knopf).Enabled);
    EXPECT_TRUE(f.el(s.knopf).Down);
  }
  // snapping on, but no scope chosen: the buttons stay disabled
  Fangaktiveunterebene = 0;
  ausfuehren("Fangeneinaus1");
  EXPECT_EQ(Fangenaktiv, 1);
  EXPECT_FALSE(f.el("ToolButton24").Enabled);
  Fangaktiveunterebene = 1;
  ausfuehren("Fangeneinaus1");
  ausfuehren("Fangeneinaus1");
  EXPECT_TRUE(f.el("ToolButton195").Enabled);
}

// The buttons' states come from the settings file: snap buttons up and
// visibility buttons down where the section is missing.
TEST_F(Ansichtsbefehle, KnoepfeAusDerEinstellungsdatei) {
  Symbolanzeige = 0;  // as the settings reader left them
  Editiertebemassung = 0;
  f.InitFangenButtons();
  f.InitSichtbarButtons();
  for (const auto& s : commands::fangschalter()) {
    EXPECT_FALSE(f.el(s.knopf).Down) << s.knopf;
    EXPECT_EQ(*s.schalter, 0);
  }
  for (const char* k : {"ToolButton10", "ToolButton14", "ToolButton209", "ToolButton73"})
    EXPECT_TRUE(f.el(k).Down) << k;
  EXPECT_EQ(Flaechenanzeige, 1);
  EXPECT_EQ(Symbolanzeige, 0);
  EXPECT_EQ(Editiertebemassung, 0);

  schreiben("FangenButtons", "Button1", "1");
  schreiben("FangenButtons", "Button8", "1");
  f.InitFangenButtons();
  EXPECT_TRUE(f.el("ToolButton25").Down);
  EXPECT_EQ(Fangmittelpunkte, 1);
  EXPECT_EQ(Fangschnittpolygonpolygon, 1);
  EXPECT_EQ(Fangendpunkte, 0);
}

// The right click on "Editierte Bemaßung" chooses the colour of edited
// dimension numbers; a cancelled dialog keeps it.
TEST_F(Ansichtsbefehle, FarbeEditierterBemassung) {
  struct Farbwahl : platform::DialogHandler {
    Farbwahl() { vorher = platform::setDialogHandler(this); }
    ~Farbwahl() override { platform::setDialogHandler(vorher); }
    bool fileDialog(platform::FileDialog&) override { return false; }
    bool colorDialog(uint32_t& farbe, const std::string&) override {
      vorgabe.push_back(farbe);
      if (!ok) return false;
      farbe = 0x0000FFu;
      return true;
    }
    bool folderDialog(std::string&, const std::string&) override { return false; }
    platform::DialogHandler* vorher;
    std::vector<uint32_t> vorgabe;
    bool ok = true;
  } wahl;
  Editfarbe = 0x00FF00;
  ausfuehren("ToolButton34MouseDown");
  EXPECT_EQ(Editfarbe, 0x0000FF);
  wahl.ok = false;
  ausfuehren("ToolButton34MouseDown");
  EXPECT_EQ(Editfarbe, 0x0000FF);
  EXPECT_EQ(wahl.vorgabe, (std::vector<uint32_t>{0x00FF00u, 0x0000FFu}));
}

// "Referenzpunkt": the cross is drawn in XOR before and after the switch
// changes, so it vanishes or shows without a repaint.
TEST_F(Ansichtsbefehle, ReferenzpunktOhneNeuzeichnen) {
  f.zeichenflaechengroesse(200, 150);
  f.bereich.schnellerrefresh = 0;
  platform::Canvas& c = f.zeichenflaeche();
  c.fillRect(platform::Rect{0, 0, 200, 150}, platform::Brush{platform::clWhite, platform::BrushStyle::Solid, nullptr});
  // the input point at pixel (50, 40) of the view
  Eingabepunktx = 50 + core::ursprungpixelx();
  Eingabepunkty = 40 + core::ursprungpixely();
  auto geaendert = [&] {
    int32_t n = 0;
    for (int32_t y = 0; y < 150; ++y)
      for (int32_t x = 0; x < 200; ++x) n += c.pixel(x, y) != platform::clWhite;
    return n;
  };
  Klickpunktanzeige = 1;  // shown, but not on this blank picture: switching off draws it
  ausfuehren("Referenzpunkt1");
  EXPECT_EQ(Klickpunktanzeige, 0);
  EXPECT_FALSE(f.el("Referenzpunkt1").Checked);
  EXPECT_GT(geaendert(), 0);
  ausfuehren("Referenzpunkt1");
  EXPECT_EQ(Klickpunktanzeige, 1);
  EXPECT_TRUE(f.el("Referenzpunkt1").Checked);
  EXPECT_EQ(geaendert(), 0);
}

// F5, the two refresh modes, F6 and the tool bar switch.
TEST_F(Ansichtsbefehle, RefreshFadenkreuzUndSymbolleiste) {
  Fuellrenderung = 1;
  Rahmensichtbar = 1;
  ausfuehren("Bildschirmrefresh1");
  EXPECT_EQ(Fuellrenderung, 0);
  EXPECT_EQ(Rahmensichtbar, 0);

  ausfuehren("LangsamerRefresh1");
  EXPECT_EQ(f.bereich.schnellerrefresh, 0);
  EXPECT_EQ(f.el("Eckpanel").Color, platform::Color(0xFF0000u));
  ausfuehren("SchnellerRefresh1");
  EXPECT_EQ(f.bereich.schnellerrefresh, 1);
  EXPECT_EQ(f.el("Eckpanel").Color, platform::clBtnFace);

  Fadenkreuzan = 1;
  Funktionhalten = 0;
  ausfuehren("Fadenkreuz2");
  EXPECT_EQ(Fadenkreuzan, 0);
  EXPECT_FALSE(f.el("Fadenkreuz1").Checked);
  EXPECT_EQ(Funktionhalten, 1);
  ausfuehren("Fadenkreuz2");
  EXPECT_EQ(Fadenkreuzan, 1);
  EXPECT_EQ(Cursorbegrenzung, 1);  // the cursor is kept in the drawing area again
  f.cursorclip(0);

  f.el("Symbolleiste1").Checked = true;
  ausfuehren("Symbolleiste1");
  EXPECT_FALSE(f.el("Symbolleiste1").Checked);
  EXPECT_EQ(f.el("Panel3").Height, 1);
  ausfuehren("Symbolleiste1");
  EXPECT_EQ(f.el("Panel3").Height, 27);
}

// F9 cycles through the objects of the last pick in list order.
TEST_F(Ansichtsbefehle, NaechstesObjektDurchlaeuftDieTrefferliste) {
  for (int i = 0; i < 3; ++i) core::linieanlegen(0, 0, i, 0, i, 10, 0);
  ASSERT_EQ(core::Objektanzahl, 3);
  Trefferanzahl = 4;
  Trefferliste[1] = 3;
  Trefferliste[2] = 1;
  Trefferliste[3] = 2;
  Trefferposition = 1;
  std::vector<int32_t> gewaehlt;
  for (int k = 0; k < 4; ++k) {
    ausfuehren("NchstesObjektsuchen2");
    gewaehlt.push_back(aktuellesObjekt);
    int32_t markiert = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) markiert += core::holemarkierung(i);
    EXPECT_EQ(markiert, 1);
    EXPECT_EQ(core::holemarkierung(aktuellesObjekt), 1);
  }
  EXPECT_EQ(gewaehlt, (std::vector<int32_t>{3, 1, 2, 3}));
  // a pick that found one object leaves everything alone
  Trefferanzahl = 2;
  aktuellesObjekt = 0;
  ausfuehren("NchstesObjektsuchen2");
  EXPECT_EQ(aktuellesObjekt, 0);
}

// Tabs of the views bar and Shift+F2..F12 apply stored views.
TEST_F(Ansichtsbefehle, GespeicherteAnsichtenAnwenden) {
  std::vector<int32_t> angewandt;
  core::ansichtendienste().ansichtanwenden = [&](int32_t n) { angewandt.push_back(n); };
  core::Ansichtsnamen.fill("");
  core::Ansichtsnamen[2] = "Erdgeschoss";
  core::Ansichtsnamen[5] = "Dach";
  layers::Projektmanager().Auswahl = 3;
  f.el("ansichtencontrol").ItemIndex = 0;
  ausfuehren("ansichtencontrol");
  EXPECT_EQ(layers::Projektmanager().Auswahl, 0) << "the views manager's \"Freie Ansicht\" is not checked";
  for (int32_t tab : {1, 2, 3}) {
    f.el("ansichtencontrol").ItemIndex = tab;
    ausfuehren("ansichtencontrol");
  }
  EXPECT_EQ(angewandt, (std::vector<int32_t>{2, 5}));
  angewandt.clear();
  ausfuehren("A11");
  ausfuehren("A51");
  ausfuehren("A121");
  EXPECT_EQ(angewandt, (std::vector<int32_t>{5, 12}));
  core::Ansichtsnamen.fill("");
}

// The restart starts our own program file with "RESET" directly, writes the
// settings unless a restored configuration forbids it, and ends the program.
TEST_F(Ansichtsbefehle, NeustartStartetDasEigeneProgramm) {
  std::vector<std::vector<std::string>> starts;
  auto vorher = commands::neustartstarter();
  commands::neustartstarter() = [&](const std::string& p, const std::vector<std::string>& a) {
    std::vector<std::string> s = {p};
    s.insert(s.end(), a.begin(), a.end());
    starts.push_back(s);
    return true;
  };
  Geaendert = 0;
  Dateizugriff = 1;
  ausfuehren("Reset1");
  EXPECT_TRUE(starts.empty());
  Dateizugriff = 0;

  Aufbaufertig = 1;
  Einstellungenschreiben = 0;
  ausfuehren("Reset1");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], (std::vector<std::string>{app::programmdatei(), "RESET"}));
  EXPECT_TRUE(f.Beendet);
  EXPECT_FALSE(std::filesystem::exists(datei_));  // nothing written over the restored settings

  // a changed drawing is saved first; a save that writes nothing (the disk
  // full) stops the restart: nothing written, started or ended
  int32_t gespeichert = 0;
  bool schreibt = false;
  core::fensterdienste().Sichern1Click = [&] {
    ++gespeichert;
    if (schreibt) Geaendert = 0;
  };
  f.el("Sichern1").Enabled = true;
  f.Beendet = false;
  Geaendert = 1;
  Einstellungenschreiben = 1;
  ausfuehren("Reset1");
  EXPECT_EQ(gespeichert, 1);
  EXPECT_EQ(Geaendert, 1);
  EXPECT_EQ(starts.size(), 1u);
  EXPECT_FALSE(f.Beendet);
  EXPECT_FALSE(std::filesystem::exists(datei_));
  schreibt = true;
  ausfuehren("Reset1");
  EXPECT_EQ(gespeichert, 2);
  EXPECT_EQ(starts.size(), 2u);
  EXPECT_TRUE(f.Beendet);
  EXPECT_TRUE(std::filesystem::exists(datei_));
  Aufbaufertig = 0;
  commands::neustartstarter() = vorher;
}

}  // namespace
