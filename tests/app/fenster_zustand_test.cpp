/*
 * Checks how TFenster carries the program's global drawing state into its controls, and how it
 * works out printer margins, context and sheet menus, the zero point arrows, a hidden picture and
 * the start of a symbol drag. The tests set globals, call a window method and then read back named
 * controls, title block cells, pixels or globals. Printer, symbol and sub-layer work goes through
 * replaceable service functions, so lambdas can record calls or supply data. Since this state
 * outlives a single test, a shared fixture brings it to known values first and empties the
 * services afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/fenster.h"
#include "core/fenster_dienste.h"
#include "app/fenster_start.h"
#include "app/fenster_zustand.h"
#include "layers/ebenen.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/projektdaten.h"
#include "platform/image.h"
#include "testzeichnung.h"
#include "testfarben.h"
#include "tests/app/apptesthilfen.h"

using namespace kv::app;
using namespace kv::core;
using namespace kv::global;
using kv::platform::Image;
namespace layers = kv::layers;

namespace {

using kv::test::Schwarz;
using kv::test::Weiss;

using kv::test::fuellen;

// Members are destroyed in reverse order and after TearDown: the window goes first, then the
// guards put the globals back, so the window never outlives the state it was tested with.
class Zustand : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Auswahlstand auswahlstand_;  // and the selection the tests make
  kv::test::Globalsicherung sicherung_;  // and what the fixture and the tests set besides
  TFenster f;

  void SetUp() override {
    // This has to come before the assignments below; called later, it would keep the fixture's own
    // values instead of those from before the test.
    sicherung_.sichern(Massstab, Markiertanzahl, Drehsperre, Blattausdruckerseite, Blattbreite, Blatthoehe,
                       Linealanzeige, Einblendezaehler, Koordinatenwinkel);
    kv::test::leerezeichnung();
    layers::ebenennamenloeschen();
    // Zero stands for a layer without a scale of its own, for which the window falls back to
    // Massstab.
    Planteilmassstab.fill(0);
    Massstab = 1;
    // Default services have no functions installed, so a test that sets none exercises the
    // window's built-in behaviour.
    zustandsdienste() = Zustandsdienste{};
    fensterdienste() = kv::core::Fensterdienste{};
    kv::core::Tinfo = kv::core::TInfodialoge{};
    kv::core::Projektdaten = kv::core::TProjektdatenstand{};
    Markiertanzahl = 0;
    Drehsperre = 0;
    Blattausdruckerseite = 0;
    // A landscape sheet of 297 by 210 mm; the margin and sheet menu tests compute their expected
    // numbers from it.
    Blattbreite = 297;
    Blatthoehe = 210;
    Linealanzeige = 0;
    // The counter starts below zero: after two calls of zeichenflaecheeinblenden it has to stand
    // at 1.
    Einblendezaehler = -1;
    Koordinatenwinkel = 0;
    Zoomfaktor = 1;
    Bildursprungx = Bildursprungy = 0;
  }
  void TearDown() override {
    // The installed lambdas hold references to locals of the test body, which are gone by now, so
    // they must be dropped before anything can call them.
    zustandsdienste() = Zustandsdienste{};
    fensterdienste() = kv::core::Fensterdienste{};
    layers::ebenennamenloeschen();
    kv::test::leerezeichnung();
  }
};

// One call fills the layer list, the scale panel and the title block cells. It is repeated with a
// layer scale and then without an active layer, to show which source wins and what an early end
// leaves untouched.
TEST_F(Zustand, LayerListShowsNamedLayersScaleAndTitleBlockRows) {
  Planteilname[1] = "Grundriss";
  Planteilname[2] = "Schnitt";
  Planteilname[3] = "Ansicht";
  aktuellesPlanteil = 2;
  aktuelleFolie = 4;
  Massstab = 50;
  // A full path goes in, but the title block cell is to hold the file name alone.
  kv::core::Tinfo.OpenDAZDialog1.FileName = "/home/plaene/haus.kxz";
  f.ebenenlistefuellen();
  const kv::core::Steuerelement& liste = f.el("ComboBox5");
  EXPECT_EQ(liste.Items, (std::vector<std::string>{"Grundriss", "Schnitt", "Ansicht"}));
  // Layers count from 1 and list entries from 0, so active layer 2 is entry 1.
  EXPECT_EQ(liste.ItemIndex, 1);
  EXPECT_EQ(f.el("Panel1").Caption, "M 1:50");
  // Bound by reference, so the checks after the second filling read the new cell contents and not
  // a copy of the first.
  const auto& zellen = kv::core::Projektdaten.Zellen;
  EXPECT_EQ(zellen[28][1], "haus.kxz");
  EXPECT_EQ(zellen[29][1], "Schnitt");
  EXPECT_EQ(zellen[30][1], "M 1:50");
  EXPECT_EQ(zellen[47][1], "2");
  EXPECT_EQ(zellen[48][1], "4");

  // the layer's own scale wins
  Planteilmassstab[2] = 200;
  f.ebenenlistefuellen();
  EXPECT_EQ(f.el("Panel1").Caption, "M 1:200");
  EXPECT_EQ(zellen[30][1], "M 1:200");

  // no active layer: an empty list, the rest left alone
  aktuellesPlanteil = 0;
  f.ebenenlistefuellen();
  EXPECT_TRUE(f.el("ComboBox5").Items.empty());
  EXPECT_EQ(f.el("ComboBox5").ItemIndex, -1);
  EXPECT_EQ(f.el("Panel1").Caption, "M 1:200");
}

// Whether a second sub-layer has a name decides if the five controls show. The list itself is
// filled in either case, and the layer and sub-layer numbers reach the title block both times.
TEST_F(Zustand, SubLayerControlsOnlyForALayerWithASecondSubLayer) {
  Planteilname[3] = "Ebene";
  Folienname[3][1] = "Wände";
  aktuellesPlanteil = 3;
  aktuelleFolie = 1;
  f.unterebenenlistefuellen();
  EXPECT_EQ(f.el("ComboBox8").Items, std::vector<std::string>{"Wände"});
  EXPECT_EQ(f.el("ComboBox8").ItemIndex, 0);
  for (const char* n : {"ComboBox8", "SpeedButton49", "SpeedButton51", "SpeedButton77", "SpeedButton79"})
    EXPECT_FALSE(f.el(n).Visible) << n;
  // The scale panel makes room for the controls: its left edge is at 572 while they are hidden and
  // at 723 once they show, 151 further right.
  EXPECT_EQ(f.el("Panel1").Left, 572);
  EXPECT_EQ(kv::core::Projektdaten.Zellen[47][1], "3");
  EXPECT_EQ(kv::core::Projektdaten.Zellen[48][1], "1");

  Folienname[3][2] = "Möbel";
  aktuelleFolie = 2;
  f.unterebenenlistefuellen();
  EXPECT_EQ(f.el("ComboBox8").Items, (std::vector<std::string>{"Wände", "Möbel"}));
  EXPECT_EQ(f.el("ComboBox8").ItemIndex, 1);
  for (const char* n : {"ComboBox8", "SpeedButton49", "SpeedButton51", "SpeedButton77", "SpeedButton79"})
    EXPECT_TRUE(f.el(n).Visible) << n;
  EXPECT_EQ(f.el("Panel1").Left, 723);
  EXPECT_EQ(kv::core::Projektdaten.Zellen[48][1], "2");

  // the layer unit's own switch takes over when installed
  std::vector<bool> aufrufe;
  zustandsdienste().unterebenen_ein = [&](TFenster&) { aufrufe.push_back(true); };
  zustandsdienste().unterebenen_aus = [&](TFenster&) { aufrufe.push_back(false); };
  f.unterebenenlistefuellen();
  // Only the name is cleared while aktuelleFolie stays 2, so the switch to "off" follows from the
  // missing name and not from the active sub-layer.
  Folienname[3][2].clear();
  f.unterebenenlistefuellen();
  EXPECT_EQ(aufrufe, (std::vector<bool>{true, false}));
}

// High indices are checked along with the first ones, so a clearing loop that covers only the
// front of the tables fails. The fixture relies on this function to keep names from leaking
// between tests.
TEST_F(Zustand, LayerNamesAreEmptied) {
  Planteilname[250] = "x";
  Folienname[250][250] = "y";
  Folienname[1][1] = "z";
  layers::ebenennamenloeschen();
  EXPECT_TRUE(Planteilname[250].empty());
  EXPECT_TRUE(Folienname[250][250].empty());
  EXPECT_TRUE(Folienname[1][1].empty());
}

// A missing file and an empty path give -1, which keeps them apart from an existing file of 0
// bytes. No drawing state is involved, so the fixture is not used.
TEST(Dateigroesse, MissingEmptyAndFilledFiles) {
  // The process number in the folder name keeps test programs running at the same time out of each
  // other's files.
  const std::filesystem::path ordner =
      std::filesystem::temp_directory_path() / ("kv_dateigroesse_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  { std::ofstream(ordner / "leer.kxz"); }
  { std::ofstream(ordner / "fuenf.kxz", std::ios::binary) << "12345"; }
  EXPECT_EQ(dateigroesse((ordner / "fehlt.kxz").string()), -1);
  EXPECT_EQ(dateigroesse(""), -1);
  EXPECT_EQ(dateigroesse((ordner / "leer.kxz").string()), 0);
  EXPECT_EQ(dateigroesse((ordner / "fuenf.kxz").string()), 5);
  // The checks above are EXPECT and not ASSERT, so a failed one still lets the folder be removed.
  std::filesystem::remove_all(ordner);
}

// Three ways of having no printer must end in the same 10 mm: no service installed, a service that
// returns nothing, and one that throws. The exception therefore has to be caught inside
// druckbereichermitteln.
TEST_F(Zustand, PrinterMarginsAreTenMillimetresWithoutAPrinter) {
  f.druckbereichermitteln();
  for (int32_t r : {Druckrandoben, Druckrandunten, Druckrandlinks, Druckrandrechts}) EXPECT_EQ(r, 10);

  // Set to 0 first, so that a 10 left over from the previous call cannot satisfy the check.
  Druckrandoben = 0;
  zustandsdienste().druckerseite = [] { return std::optional<Druckerseite>{}; };
  f.druckbereichermitteln();
  EXPECT_EQ(Druckrandoben, 10);

  zustandsdienste().druckerseite = []() -> std::optional<Druckerseite> { throw std::runtime_error("weg"); };
  Druckrandoben = 0;
  f.druckbereichermitteln();
  EXPECT_EQ(Druckrandoben, 10);
}

// An A4 page at 600 dpi (23.622 pixels per mm), 100 pixels unprintable at the left and top.
Druckerseite a4seite(bool quer) {
  Druckerseite s;
  s.papierbreite = quer ? 7016 : 4961;
  s.papierhoehe = quer ? 4961 : 7016;
  // 100 unprintable pixels at either end, 200 in each direction: in landscape 7016 - 200 = 6816
  // and 4961 - 200 = 4761.
  s.breite = s.papierbreite - 200;
  s.hoehe = s.papierhoehe - 200;
  s.randx = s.randy = 100;
  s.dpi = 600;
  return s;
}

TEST_F(Zustand, PrinterMarginsFromThePage) {
  bool quer = false;
  std::vector<bool> ausrichtungen;
  zustandsdienste().druckerausrichtung = [&](bool q) {
    quer = q;
    ausrichtungen.push_back(q);
  };
  // The page depends on the orientation set last. Asking for the page before setting the
  // orientation would return the portrait size and break the landscape margins expected below.
  zustandsdienste().druckerseite = [&] { return std::optional<Druckerseite>(a4seite(quer)); };

  // A4 landscape: printable 289 x 202 mm from 4 mm
  Druckrandaktiv = 1;
  f.druckbereichermitteln();
  // The sheet is wider than high, so landscape is requested, and exactly once.
  EXPECT_EQ(ausrichtungen, std::vector<bool>{true});
  // 100 / 23.622 = 4.2 rounds to 4; 6816 / 23.622 = 288.5 rounds to 289 and 4761 / 23.622 = 201.6
  // to 202. The right and lower margins are what the sheet has left over, 4 mm each.
  EXPECT_EQ(Druckrandlinks, 4);
  EXPECT_EQ(Druckrandrechts, 297 - 289 - 4);
  EXPECT_EQ(Druckrandoben, 4);
  EXPECT_EQ(Druckrandunten, 210 - 202 - 4);
  EXPECT_EQ(Druckrandaktiv, 0);

  // a sheet larger than the page: no margins
  Blattbreite = 420;
  Blatthoehe = 297;
  f.druckbereichermitteln();
  for (int32_t r : {Druckrandoben, Druckrandunten, Druckrandlinks, Druckrandrechts}) EXPECT_EQ(r, 0);

  // the sheet takes the printable page: no margins either
  Blattausdruckerseite = 1;
  quer = true;
  f.druckbereichermitteln();
  // The sheet becomes 2 mm smaller than the printable area in each direction: 287 by 200 mm.
  EXPECT_EQ(Blattbreite, 289 - 2);
  EXPECT_EQ(Blatthoehe, 202 - 2);
  for (int32_t r : {Druckrandoben, Druckrandunten, Druckrandlinks, Druckrandrechts}) EXPECT_EQ(r, 0);
}

TEST_F(Zustand, ShowingTheDrawingAreaShowsTheScalePanelOnlyOnce) {
  int32_t muster = 0;
  // The counter is a local captured by reference and TearDown does not reset this hook, so the
  // test has to clear it itself at its end.
  linienmusterladen = [&] { ++muster; };
  Flaechenanzeige = 1;
  Schraffuranzeige = 0;
  Rasteranzeige = 1;
  Linienstilanzeige = 0;
  // Hidden beforehand, so that a visible panel can only come from the call.
  f.el("Panel1").Visible = false;
  f.el("linealobenpanel").Visible = false;
  f.zeichenflaecheeinblenden();
  EXPECT_TRUE(f.el("Panel1").Visible);
  EXPECT_FALSE(f.el("linealobenpanel").Visible);
  for (const char* n : {"Panel3", "hscrollpanel", "vscrollpanel", "Eckpanel", "Zeichenflaeche"})
    EXPECT_TRUE(f.el(n).Visible) << n;
  EXPECT_TRUE(f.el("ToolButton14").Down);
  EXPECT_FALSE(f.el("ToolButton15").Down);
  EXPECT_TRUE(f.el("ToolButton11").Down);
  EXPECT_FALSE(f.el("ToolButton209").Down);

  // Hidden again as if by the user: the second call must leave it so, while the rulers and tool
  // buttons still follow their settings.
  f.el("Panel1").Visible = false;
  Linealanzeige = 1;
  Flaechenanzeige = 0;
  f.zeichenflaecheeinblenden();
  EXPECT_FALSE(f.el("Panel1").Visible);
  EXPECT_TRUE(f.el("linealobenpanel").Visible);
  EXPECT_TRUE(f.el("lineallinkspanel").Visible);
  EXPECT_FALSE(f.el("ToolButton14").Down);
  EXPECT_EQ(muster, 2);
  EXPECT_EQ(Einblendezaehler, 1);
  linienmusterladen = nullptr;
}

// Draws the zero point at 0 and at 90 degrees and samples single pixels that must be inked or left
// white. The white samples include the opposite side of each axis, so an axis drawn in both
// directions fails.
TEST_F(Zustand, ZeroPointArrowsFollowTheCoordinateAngle) {
  f.bereich.schnellerrefresh = 1;
  f.Zeichenpufferbild.resize(100, 100);
  // With a zoom of 1 and the view at the origin, the reference point falls on pixel 50/50.
  Bezugspunktx = Bezugspunkty = 50;
  struct Fall {
    float winkel;
    std::vector<std::pair<int32_t, int32_t>> schwarz, weiss;
  };
  const std::vector<Fall> faelle = {
      // x axis to the right, y axis upwards; arrow heads filled
      {0, {{75, 50}, {79, 50}, {72, 47}, {72, 53}, {50, 25}, {50, 21}, {47, 28}, {60, 50}, {50, 40}},
       {{25, 50}, {50, 75}, {72, 44}, {85, 50}}},
      // turned by 90 degrees: x axis upwards, y axis to the left
      {90, {{50, 25}, {25, 50}, {21, 50}}, {{75, 50}, {50, 75}}},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(c.winkel);
    // Without a fresh white ground the arrows of the previous angle would still be in the picture.
    fuellen(f.Zeichenpufferbild, Weiss);
    Koordinatenwinkel = c.winkel;
    f.nullpunktzeichnen();
    for (auto [x, y] : c.schwarz) EXPECT_EQ(f.Zeichenpufferbild.pixel(x, y), Schwarz) << x << "," << y;
    for (auto [x, y] : c.weiss) EXPECT_EQ(f.Zeichenpufferbild.pixel(x, y), Weiss) << x << "," << y;
    EXPECT_EQ(f.Zeichenpuffer->pen().mode, kv::platform::PenMode::Xor);
  }
  // the circle around the point
  EXPECT_EQ(f.Zeichenpufferbild.pixel(44, 50), Schwarz);
  // The circle is an outline only: this pixel lies about 4.2 pixels from the centre and stays
  // white. The picture is that of the last angle.
  EXPECT_EQ(f.Zeichenpufferbild.pixel(47, 47), Weiss);
}

// Adds a way to create objects of a given kind and short readers for a menu entry's enabled state,
// visibility and caption.
class Kontextmenu : public Zustand {
 protected:
  // Returns the number of the new object, for use as aktuellesObjekt. A group gets a real table
  // record because the menu tells walls from other groups by its name; for the other kinds setting
  // the kind is enough here, with table index 0.
  int32_t eintrag(Objektarten art, const std::string& gruppenname = "") {
    if (art == artGruppenanfang) {
      auto& g = kv::test::eintrag(Gruppenliste, &gruppentabelleerweitern, art);
      g.name = gruppenname;
      return Objektanzahl;
    }
    const int32_t i = eintragplatzieren();
    Objektart[size_t(i)] = art;
    Objektindex[size_t(i)] = 0;
    return i;
  }
  bool an(const char* n) { return f.el(n).Enabled; }
  bool sichtbar(const char* n) { return f.el(n).Visible; }
  std::string text(const char* n) { return f.el(n).Caption; }
};

namespace km = kv::app::kontextmenu;

TEST_F(Kontextmenu, NothingCurrent) {
  aktuellesObjekt = 0;
  // Shown first, so the check proves that the call hides it.
  f.el(km::Texteditieren).Visible = true;
  f.kontextmenuanpassen();
  EXPECT_FALSE(sichtbar(km::Texteditieren));
  EXPECT_FALSE(sichtbar(km::Texteditierentrenner));
  EXPECT_FALSE(an(km::Information));
  EXPECT_FALSE(an(km::Gruppeaufloesen));
  EXPECT_EQ(text(km::Gruppeaufloesen), "Gruppe auflösen");
  EXPECT_EQ(text(km::Spiegelnmitkopie), "Spiegeln mit Kopie");
  EXPECT_EQ(text(km::Spiegeln), "Spiegeln ohne Kopie");
  EXPECT_TRUE(an(km::Drehen) && an(km::Spiegeln) && an(km::Spiegelnmitkopie));

  Drehsperre = 1;
  f.kontextmenuanpassen();
  EXPECT_FALSE(an(km::Drehen) || an(km::Spiegeln) || an(km::Spiegelnmitkopie));
}

TEST_F(Kontextmenu, SingleTextOffersEditingAndPositionMirroring) {
  aktuellesObjekt = eintrag(artText);
  Markiertanzahl = 1;
  f.kontextmenuanpassen();
  EXPECT_TRUE(sichtbar(km::Texteditieren));
  EXPECT_TRUE(sichtbar(km::Texteditierentrenner));
  EXPECT_FALSE(an(km::Information));
  EXPECT_EQ(text(km::Spiegelnmitkopie), "Position spiegeln mit Kopie");
  EXPECT_EQ(text(km::Spiegeln), "Position spiegeln ohne Kopie");
  EXPECT_TRUE(an(km::Drehen));

  // then a line: the text items do not stay behind
  aktuellesObjekt = eintrag(artLinie);
  f.kontextmenuanpassen();
  EXPECT_FALSE(sichtbar(km::Texteditieren));
  EXPECT_TRUE(an(km::Information));
  EXPECT_EQ(text(km::Spiegelnmitkopie), "Spiegeln mit Kopie");
}

TEST_F(Kontextmenu, GroupsWallsBitmapsAndMetafiles) {
  // The rows below fill these fields by position, so the order of the bools must match the columns
  // of the table. The rows named "Mauerlinien" differ only in the number of marked objects: 5
  // allow grouping, 1 does not.
  struct Fall {
    Objektarten art;
    std::string name;
    int32_t markiert;
    bool information, zusatz, aufloesen, gruppieren, bitmap, drehen;
    std::string aufloesentext;
  };
  const std::vector<Fall> faelle = {
      {artGruppenanfang, "Tür", 5, true, true, true, true, false, true, "Gruppe auflösen"},
      {artGruppenanfang, "Mauerlinien", 5, true, false, true, true, false, true, "Wand auflösen"},
      {artGruppenanfang, "Mauerlinien", 1, true, false, true, false, false, true, "Wand auflösen"},
      {artLinie, "", 3, false, false, true, true, false, true, "Gruppe auflösen"},
      {artBitmap, "", 1, true, false, false, false, true, true, "Gruppe auflösen"},
      {artMetafile, "", 1, true, false, false, false, false, false, "Gruppe auflösen"},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(std::to_string(int(c.art)) + " " + c.name + " " + std::to_string(c.markiert));
    // Disabled before each row, so an enabled entry comes from this call and not from the row
    // before.
    f.el(km::Gruppieren).Enabled = false;
    aktuellesObjekt = eintrag(c.art, c.name);
    Markiertanzahl = c.markiert;
    f.kontextmenuanpassen();
    EXPECT_EQ(an(km::Information), c.information);
    EXPECT_EQ(sichtbar(km::Zusatzinformationen), c.zusatz);
    EXPECT_EQ(an(km::Gruppeaufloesen), c.aufloesen);
    EXPECT_EQ(text(km::Gruppeaufloesen), c.aufloesentext);
    EXPECT_EQ(an(km::Gruppieren), c.gruppieren);
    EXPECT_EQ(sichtbar(km::Bitmapexportieren), c.bitmap);
    EXPECT_EQ(an(km::Drehen), c.drehen);
    // Mirroring with a copy follows the same condition as turning; the metafile row withholds
    // both.
    EXPECT_EQ(an(km::Spiegelnmitkopie), c.drehen);
  }
}

// Starts with three sheets and the second one active, then expects a single sheet whose caption
// joins its name with the fixture's sheet size.
TEST_F(Zustand, SheetMenuIsResetToOneSheet) {
  Blattanzahl = 3;
  aktuellesBlatt = 2;
  f.el(blattmenuename(2)).Caption = "Blatt 2     420 * 297";
  f.el(blattmenuename(2)).Visible = true;
  f.el("AktuellesBlatt1").Enabled = f.el("AktuellesBlattbearbeiten1").Enabled = true;
  f.el("AktuellesBlattlschen1").Enabled = true;
  f.blattmenuezuruecksetzen();
  EXPECT_EQ(Blattanzahl, 1);
  EXPECT_EQ(aktuellesBlatt, 1);
  EXPECT_EQ(Blattname[1], "Blatt 1");
  EXPECT_EQ(f.el("Blattmenue1").Caption, "Blatt 1     297 * 210");
  EXPECT_TRUE(f.el("Blattmenue2").Caption.empty());
  EXPECT_FALSE(f.el("Blattmenue2").Visible);
  // An entry far beyond the three sheets in use: the reset must not stop at the old sheet count.
  EXPECT_FALSE(f.el("Blattmenue64").Visible);
  EXPECT_FALSE(f.el("AktuellesBlatt1").Enabled);
  EXPECT_FALSE(f.el("AktuellesBlattbearbeiten1").Enabled);
  EXPECT_FALSE(f.el("AktuellesBlattlschen1").Enabled);
}

TEST_F(Zustand, DrawingIsRenderedOntoTheHiddenPicture) {
  Undoschritt = 5;
  Planteilfolie.fill(1);
  Folienmodus.fill(0);
  Anzeigemodus = Allesichtbarmodus = 0;
  Linienanzeige = Stiftanzeige = 1;
  Markierfarbmodus = 3;
  Stiftbreite.fill(0.25);
  f.Zweitpufferbild.resize(40, 30);  // black
  // Left on deliberately: rendering has to switch it off.
  Gummibandaktiv = 1;
  f.zeichnunginbildzeichnen();
  EXPECT_EQ(Gummibandaktiv, 0);
  EXPECT_EQ(f.Zweitpufferbild.pixel(0, 0), Weiss);
  EXPECT_EQ(f.Zweitpufferbild.pixel(39, 29), Weiss);

  auto& s = kv::test::eintrag(Linienliste, &linientabelleerweitern, artLinie);
  s.x1 = 15;
  s.y1 = 10;
  s.x2 = 30;
  s.y2 = 10;
  s.linienart = 1;
  s.stift = 1;
  s.farbe = 0xFF0000;
  Bildursprungx = 5;  // the current view
  f.zeichnunginbildzeichnen();
  // With the view starting at 5, the line from 15 to 30 covers columns 10 to 25: 15 lies on it, 9
  // just before its start.
  EXPECT_EQ(f.Zweitpufferbild.pixel(15, 10), 0xFF0000u);
  EXPECT_EQ(f.Zweitpufferbild.pixel(9, 10), Weiss);
  EXPECT_EQ(f.Zweitpufferbild.pixel(15, 20), Weiss);
}

TEST_F(Zustand, DraggedSymbolIsLoadedScaledTurnedAndPickedUp) {
  // a symbol left "being dragged" would take the next click in the drawing area
  sicherung_.sichern(Importmassstab, Symbolwinkel, Symboleinfuegepunkt, Symbolziehen, Undoschritt, Punkt1x, Punkt1y,
                     Funktionscode, Klick1, Klick2, Nachklickbewegt, Ankerx, Ankery);
  aktuellesPlanteil = 1;
  Planteilmassstab[1] = 100;
  Importmassstab = 50;
  Symbolwinkel = 30;
  Symboleinfuegepunkt = 1;
  Symbolziehen = "/symbole/tuer.kxs";
  Bildursprungx = 10;
  Bildursprungy = 20;
  std::vector<std::string> ablauf;
  kv::core::Fensterdienste& d = fensterdienste();
  d.symbolladen = [&] {
    ablauf.push_back("laden " + kv::core::Tinfo.OpenDialog2.FileName);
    auto& s = kv::test::eintrag(Linienliste, &linientabelleerweitern, artLinie);
    s.x1 = 20;
    s.y1 = 40;
    s.x2 = 60;
    s.y2 = 80;
    Undoschritt = 5;
    Markiert[size_t(Objektanzahl)] = 1;
  };
  d.objekteskalieren = [&](double fx, double fy) {
    ablauf.push_back("skalieren " + std::to_string(fx) + " " + std::to_string(fy));
  };
  // The turning centre is not a parameter but is passed in Punkt1x and Punkt1y. Clearing both here
  // shows that the drag point checked below is set again after the turn.
  d.objektedrehen = [&](double w) {
    ablauf.push_back("drehen " + std::to_string(w) + " um " + std::to_string(Punkt1x) + "," + std::to_string(Punkt1y));
    Punkt1x = Punkt1y = 0;
  };
  Ankerx = Ankery = 3;
  f.symbolziehenstarten();
  // Loading comes first, since there is nothing to scale or turn before it. The factor is import
  // scale over layer scale, 50 / 100 = 0.5. The centre of the frame is 40/60, less the view origin
  // 10/20 gives 30/40.
  EXPECT_EQ(ablauf, (std::vector<std::string>{"laden /symbole/tuer.kxs", "skalieren 0.500000 0.500000",
                                              "drehen 30.000000 um 30.000000,40.000000"}));
  // held at the centre of the marked frame, in pixels
  EXPECT_EQ(Punkt1x, 30);
  EXPECT_EQ(Punkt1y, 40);
  EXPECT_EQ(Funktionscode, 119);
  EXPECT_EQ(Klick1, 0);
  EXPECT_EQ(Klick2, 1);
  EXPECT_EQ(Nachklickbewegt, 1);
  EXPECT_EQ(Ankerx, -1);
  EXPECT_EQ(f.zeichenflaeche().pen().mode, kv::platform::PenMode::Xor);

  // at the scale of the layer and unturned: neither scaled nor turned; the right lower corner
  ablauf.clear();
  Importmassstab = 100;
  Symbolwinkel = 0;
  Symboleinfuegepunkt = 5;
  // This loads a second line on the same coordinates, so the marked frame is the same even if the
  // first line is still marked.
  f.symbolziehenstarten();
  EXPECT_EQ(ablauf, std::vector<std::string>{"laden /symbole/tuer.kxs"});
  EXPECT_EQ(Punkt1x, 60 - 10);
  EXPECT_EQ(Punkt1y, 80 - 20);
}

}  // namespace
