// The layer, sub-layer and sheet commands run through the command table on a
// small drawing without a window.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/fenster.h"
#include "app/fenster_befehle.h"
#include "app/fenster_zustand.h"
#include "app/knopfbefehle.h"
#include "app/menues_form.h"
#include "commands/bearbeiten.h"
#include "commands/befehle.h"
#include "core/ansichten.h"
#include "layers/ebenendialoge.h"
#include "layers/ebenendienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/messagebox.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

// Runs the commands by name and reads their results from the globals and from the elements of f, a
// main window that is never shown. SetUp first hands the globals to grundstand_ for putting back,
// then builds a drawing with two named layers and one sheet and points app::Fenster at f. Dialogs
// are replaced by lambdas that answer at once, where true stands for OK and false for Cancel.
// TearDown empties the editing dialogs and clears the window pointer while f still exists.
class Ebenenbefehle : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    // the layer names, sheets and views a test changes go back as they were
    grundstand_.sichern(app::Fenster, Zeichnungsbreite, Zeichnungshoehe, Planteilschutz, Folienschutz, Markierungaktiv,
                        Punktmarkensichtbar, Teilverschieben, Planteilname, Blattbreite, Blatthoehe, Blattx, Blatty,
                        Blattanzahl, aktuellesBlatt, Blattname, Blattdaten, core::Ansichtsnamen, core::Ansichtsblatt);
    commands::befehleinstallieren();
    test::leerezeichnungimschritt1();
    test::zeigerauswahleinstellungen(grundstand_);
    app::Fenster = &f;
    f.zeichenflaechengroesse(200, 150);
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    Anzeigemodus = 0;
    Folienmodus.fill(0);
    Planteilschutz.fill(0);
    for (auto& zeile : Folienschutz) zeile.fill(0);
    Markierungaktiv = 0;
    Punktmarkensichtbar = 0;
    Teilverschieben = 0;
    Planteilname[1] = "Grundriss";
    Planteilname[2] = "Möbel";
    commands::bearbeitungsdialoge() = {};
    // one sheet, as a new drawing has it
    Blattbreite = 210;
    Blatthoehe = 297;
    // The sheet is centred in the drawing area: (10000 - 210) / 2 = 4895 and (10000 - 297) / 2 =
    // 4851.5, cut to 4851.
    Blattx = 4895;
    Blatty = 4851;
    Blattanzahl = 1;
    aktuellesBlatt = 1;
    for (auto& n : Blattname) n.clear();
    Blattname[1] = "Blatt 1";
    // The active sheet is held twice, in the single globals and in its row of Blattdaten, so both
    // have to start out equal.
    Blattdaten[1] = {Blattx, Blatty, Blattbreite, Blatthoehe};
    // With a single sheet no sheet item is visible; adding the second one has to show the first as
    // well.
    for (int32_t k = 1; k <= app::Blattmenueanzahl; ++k) {
      f.el(app::blattmenuename(k)).Caption.clear();
      f.el(app::blattmenuename(k)).Visible = false;
    }
    f.el(app::blattmenuename(1)).Caption = app::blattmenuetext("Blatt 1", 210, 297);
    core::Ansichtsnamen.fill("");
    core::Ansichtsblatt.fill(0);
  }
  void TearDown() override {
    commands::bearbeitungsdialoge() = {};
    app::Fenster = nullptr;
    test::leerezeichnung();
  }
  // Puts a line straight into the list without a command. The new entry is the last one, so
  // Objektanzahl is its number, which the tests use as index into core::Markiert.
  static int32_t linie(uint8_t ebene, uint8_t folie) {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie, ebene, folie);
    l.linienart = 1;
    l.x1 = 10, l.y1 = 10, l.x2 = 50, l.y2 = 20;
    return core::Objektanzahl;
  }
  // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller goes on
  // with its next line.
  static void ausfuehren(const std::string& name) { ASSERT_TRUE(app::knopfbefehlausfuehren(name)) << name; }
  // A new sheet through "&Neues Blatt..." with the dialog confirmed.
  void neuesblatt(const std::string& name) {
    // The name is captured by value because the lambda stays installed after this method has
    // returned, and it answers further sheet dialogs until another one replaces it.
    commands::bearbeitungsdialoge().blattoptionen = [name](std::string& feld) {
      feld = name;
      return true;
    };
    ausfuehren("NeuesBlatt1");
  }
  bool unten(int32_t knopf) { return f.el("SpeedButton" + std::to_string(knopf)).Down; }

  app::TFenster f;
};

TEST_F(Ebenenbefehle, MenuepunkteUnterIhrenMenues) {
  struct {
    const char* name;
    const char* eltern;
    const char* caption;
  } zeilen[] = {
      {"Sichtbarkeitwechseln1", "Planteile1", "Sichtbarkeit wechseln "},
      {"N52", "Planteile1", "Aktuelle Unterebene &verschieben"},
      {"AktuelleEbeneschtzen1", "Planteile1", "Aktuelle Ebene schützen"},
      {"NeuesBlatt1", "Bltter1", "&Neues Blatt..."},
      {"AktuellesBlattlschen1", "Bltter1", "Aktuelles Blatt &löschen"},
      {"Blattmenue64", "AktuellesBlatt1", "Blatt 64"},
  };
  for (const auto& z : zeilen) {
    SCOPED_TRACE(z.name);
    const app::Menueeintrag* e = app::menueeintrag(z.name);
    // This has to be an ASSERT, since e is dereferenced right after it.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->eltern, z.eltern);
    EXPECT_EQ(e->caption, z.caption);
    // The menu entry and its command are looked up separately, so an item could be in the menu and
    // still do nothing when chosen.
    EXPECT_TRUE(app::knopfbefehlvorhanden(z.name));
  }
  EXPECT_EQ(app::menueeintrag("Blattmenue65"), nullptr);  // at most 64 sheets
}

TEST_F(Ebenenbefehle, Ansichtsmodi) {
  // Each row goes on from the state the row before left, so their order matters. The menu commands
  // step 0, 1, 2 and back to 0; the button that is down is 74 plus the layer mode or 77 plus the
  // sub-layer mode. In the last row the layer mode stays 1 from button 75 while button 79 sets the
  // sub-layer mode to 2.
  struct {
    const char* befehl;
    uint8_t ebenen, folien;
    int32_t knopf;  // the button that is down afterwards
  } schritte[] = {
      {"Sichtbarkeitwechseln2", 1, 0, 75}, {"Sichtbarkeitwechseln2", 2, 0, 76}, {"Sichtbarkeitwechseln2", 0, 0, 74},
      {"Sichtbarkeitwechseln1", 0, 1, 78}, {"Sichtbarkeitwechseln1", 0, 2, 79}, {"Sichtbarkeitwechseln1", 0, 0, 77},
      {"SpeedButton76", 2, 0, 76},         {"SpeedButton75", 1, 0, 75},         {"SpeedButton79", 1, 2, 79},
  };
  int lesen = 0;
  app::befehlsdienste().ebenenmanagerlesedaten = [&] { ++lesen; };
  int n = 0;
  for (const auto& s : schritte) {
    SCOPED_TRACE(std::to_string(n++) + " " + s.befehl);
    ausfuehren(s.befehl);
    EXPECT_EQ(Anzeigemodus, s.ebenen);
    EXPECT_EQ(Folienmodus[1], s.folien);
    EXPECT_TRUE(unten(s.knopf));
    // The buttons form two groups, 74 to 76 and 77 to 79, and only the other two of the same group
    // must be up. For button 78 the group starts at 77, so 77 and 79 are checked.
    const int32_t erster = s.knopf < 77 ? 74 : 77;
    for (int32_t k = erster; k < erster + 3; ++k)
      if (k != s.knopf) EXPECT_FALSE(unten(k)) << k;
    // n was already raised for the trace, so this asks for exactly one reading of the layer
    // manager per step.
    EXPECT_EQ(lesen, n);
  }
  // The lambda refers to a local counter and TearDown does not clear this service, so it has to go
  // here.
  app::befehlsdienste().ebenenmanagerlesedaten = nullptr;
}

TEST_F(Ebenenbefehle, SchutzHebtDieMarkierungAuf) {
  linie(1, 1);
  // The line is the first entry of an empty drawing, hence number 1.
  core::Markiert[1] = 1;
  Markierungaktiv = 1;
  ausfuehren("AktuelleEbeneschtzen1");
  EXPECT_EQ(Planteilschutz[1], 1);
  EXPECT_EQ(core::Markiert[1], 0);
  EXPECT_EQ(Markierungaktiv, 0);
  ausfuehren("AktuelleEbeneschtzen1");
  EXPECT_EQ(Planteilschutz[1], 0);

  // Protecting the layer took the mark away and lifting the protection did not bring it back, so
  // it is set again for the sub-layer's turn.
  core::Markiert[1] = 1;
  Markierungaktiv = 1;
  ausfuehren("AktuelleUnterebeneschtzen1");
  EXPECT_EQ(Folienschutz[1][1], 1);
  EXPECT_EQ(core::Markiert[1], 0);
  ausfuehren("AktuelleUnterebeneschtzen1");
  EXPECT_EQ(Folienschutz[1][1], 0);
}

TEST_F(Ebenenbefehle, EbeneUndUnterebeneVerschiebenMarkieren) {
  const int32_t a = linie(1, 1), b = linie(1, 2), c = linie(2, 1);
  // Both values are set to something other than the expected result, so that the command has to
  // change them.
  Teilverschieben = 1;
  Funktionscode = 1;
  ausfuehren("AktuellenPlanteilverschieben1");
  EXPECT_EQ(core::Markiert[a], 1);
  EXPECT_EQ(core::Markiert[b], 1);
  EXPECT_EQ(core::Markiert[c], 0);
  EXPECT_EQ(Teilverschieben, 0);
  EXPECT_EQ(Unterebeneverschieben, 0);
  EXPECT_EQ(Funktionscode, 100);

  // Line b is still marked from the layer command and must lose its mark: the new selection
  // replaces the old one. Unterebeneverschieben tells the two kinds of move apart.
  ausfuehren("SpeedButton50");  // the sub-layer's button
  EXPECT_EQ(core::Markiert[a], 1);
  EXPECT_EQ(core::Markiert[b], 0);
  EXPECT_EQ(core::Markiert[c], 0);
  EXPECT_EQ(Unterebeneverschieben, 1);
}

TEST_F(Ebenenbefehle, NeueBlaetterBisVierundsechzig) {
  neuesblatt("Ansichten");
  EXPECT_EQ(Blattanzahl, 2);
  EXPECT_EQ(aktuellesBlatt, 2);
  EXPECT_EQ(Blattname[2], "Ansichten");
  EXPECT_EQ(f.el("Blattmenue2").Caption, "Ansichten     210 * 297");
  EXPECT_TRUE(f.el("Blattmenue1").Visible);
  EXPECT_TRUE(f.el("Blattmenue2").Visible);
  EXPECT_TRUE(f.el("Blattmenue2").Checked);
  EXPECT_FALSE(f.el("Blattmenue1").Checked);
  EXPECT_TRUE(f.el("AktuellesBlattlschen1").Enabled);
  EXPECT_EQ(f.el("Panel24").Caption, "Ansichten  210*297 mm");

  // the dialog proposes the next number; Cancel adds nothing
  std::string vorschlag;
  // The field arrives filled with the proposed name, which is kept before the dialog is cancelled.
  commands::bearbeitungsdialoge().blattoptionen = [&](std::string& feld) {
    vorschlag = feld;
    return false;
  };
  ausfuehren("NeuesBlatt1");
  EXPECT_EQ(vorschlag, "Blatt 3");
  EXPECT_EQ(Blattanzahl, 2);

  // Two sheets exist, so the first 62 of these 68 calls fill the list up to 64 and the last six
  // must add nothing.
  for (int k = 3; k <= 70; ++k) neuesblatt("Blatt " + std::to_string(k));
  EXPECT_EQ(Blattanzahl, 64);
  EXPECT_EQ(Blattname[64], "Blatt 64");
  EXPECT_TRUE(Blattname[65].empty());
}

TEST_F(Ebenenbefehle, BlattLoeschen) {
  neuesblatt("Zwei");
  neuesblatt("Drei");
  // a view on sheet 2 and one on sheet 3
  core::Ansichtsnamen[1] = "Schnitt";
  core::Ansichtsblatt[1] = 2;
  core::Ansichtsnamen[2] = "Detail";
  core::Ansichtsblatt[2] = 3;

  platform::MessageBoxRecorder fragen;
  fragen.answers.push_back(platform::MsgResult::No);
  // Adding a sheet makes it active, so sheet 3 is current until this call; the delete command
  // works on the active sheet.
  f.blattaktivierenClick(2);
  ausfuehren("AktuellesBlattlschen1");
  ASSERT_EQ(fragen.shown.size(), 1u);
  EXPECT_EQ(fragen.shown[0].text, "Das Blatt wird in einer Ansicht verwendet, trotzdem löschen?");
  EXPECT_EQ(Blattanzahl, 3);

  fragen.answers.push_back(platform::MsgResult::Yes);
  ausfuehren("AktuellesBlattlschen1");
  EXPECT_EQ(Blattanzahl, 2);
  // Sheet 3 moves into the gap, with its name and menu text. The views follow by number: the one
  // on sheet 3 goes to 2, and the one on the deleted sheet falls back to 1.
  EXPECT_EQ(Blattname[2], "Drei");
  EXPECT_EQ(f.el("Blattmenue2").Caption, "Drei     210 * 297");
  EXPECT_FALSE(f.el("Blattmenue3").Visible);
  EXPECT_EQ(core::ansichtsblatt(1), 1);  // its sheet is gone
  EXPECT_EQ(core::ansichtsblatt(2), 2);  // its sheet moved up

  // deleting the last sheet makes the one before it active
  ausfuehren("AktuellesBlattlschen1");
  // The view "Detail" now lies on the sheet being deleted, so the question comes a third time,
  // after the "No" and the "Yes" above.
  EXPECT_EQ(fragen.shown.size(), 3u);
  EXPECT_EQ(Blattanzahl, 1);
  EXPECT_EQ(aktuellesBlatt, 1);
  EXPECT_TRUE(f.el("Blattmenue1").Checked);
  // one sheet left: the sheet commands are off
  EXPECT_FALSE(f.el("AktuellesBlattlschen1").Enabled);
  EXPECT_FALSE(f.el("AktuellesBlattbearbeiten1").Enabled);
}

TEST_F(Ebenenbefehle, BlattnummerUndBlaettern) {
  neuesblatt("Zwei");
  neuesblatt("Drei");
  struct {
    const char* text;
    int32_t blatt;
  } eingaben[] = {{"1", 1}, {"x", 1}, {"3", 3}, {"257", 1}, {"9", 1}, {"0", 1}, {"", 1}, {"2", 2}};
  // With three sheets, input that is not a number from 1 to 3 leads to sheet 1 and does not keep
  // the current one: "257" follows "3" and goes from 3 to 1. The back button needs a sheet before
  // the active one, the forward button one after it.
  for (const auto& e : eingaben) {
    SCOPED_TRACE(e.text);
    f.el("Edit2").Text = e.text;
    ausfuehren("Edit2");
    EXPECT_EQ(aktuellesBlatt, e.blatt);
    EXPECT_EQ(f.el("SpeedButton63").Enabled, e.blatt >= 2);
    EXPECT_EQ(f.el("SpeedButton64").Enabled, e.blatt < 3);
  }
  commands::Edit2Exit();
  EXPECT_EQ(f.el("Edit2").Text, "2");
  // Paging stops at both ends: from 2 forward to 3 and no further, then three steps back give 2, 1
  // and again 1.
  ausfuehren("SpeedButton64");
  EXPECT_EQ(aktuellesBlatt, 3);
  ausfuehren("SpeedButton64");
  EXPECT_EQ(aktuellesBlatt, 3);
  ausfuehren("SpeedButton63");
  ausfuehren("SpeedButton63");
  ausfuehren("SpeedButton63");
  EXPECT_EQ(aktuellesBlatt, 1);
}

TEST_F(Ebenenbefehle, Listeneintraege) {
  // The scale is added to a name only when the layer has one of its own that differs from this: 20
  // gives "[M 1:20]", while 0 and 100 add nothing.
  Massstab = 100;
  struct {
    const char* name;
    double massstab;
    uint8_t schutz;
    const char* text;
    const char* schrift;
    platform::Color farbe;
  } ebenen[] = {
      {"Grundriss", 0, 0, "Grundriss", "MS Sans Serif", platform::clBlack},
      {"Detail", 20, 1, "Detail   [M 1:20]", "MS Sans Serif", platform::rgb(255, 0, 0)},
      {"Lageplan", 100, 0, "Lageplan", "MS Sans Serif", platform::clBlack},  // the drawing's own scale
      {"Ebene mit einem Namen aus 30 Z.", 0, 0, "Ebene mit einem Namen aus 30 Z.", "Arial Narrow",
       platform::clBlack},
      {"Ebene mit einem Namen aus 30 Ä", 0, 0, "Ebene mit einem Namen aus 30 Ä", "MS Sans Serif", platform::clBlack},
  };
  for (size_t i = 0; i < std::size(ebenen); ++i) {
    // Layers are numbered from 1 but list rows from 0, so row i shows layer i + 1.
    Planteilname[i + 1] = ebenen[i].name;
    Planteilmassstab[i + 1] = ebenen[i].massstab;
    Planteilschutz[i + 1] = ebenen[i].schutz;
  }
  for (size_t i = 0; i < std::size(ebenen); ++i) {
    SCOPED_TRACE(ebenen[i].name);
    const app::Listenzeile z = app::ebenenlistenzeile(int32_t(i));
    EXPECT_EQ(z.text, ebenen[i].text);
    // The narrow font starts above 30 characters, counted as characters and not as bytes: the name
    // ending in "Z." has 31 and gets it, the one ending in "Ä" has 30 and does not, although it
    // takes 31 bytes in UTF-8.
    EXPECT_EQ(z.schrift, ebenen[i].schrift);
    EXPECT_EQ(z.farbe, ebenen[i].farbe);
    EXPECT_EQ(z.groesse, 8);
  }
  Planteilmassstab.fill(0);

  // sub-layers: red when protected, orange on a protected layer
  aktuellesPlanteil = 2;
  Folienname[2][1] = "Wände";
  Folienname[2][2] = "Möbel";
  Folienschutz[2][2] = 1;
  Planteilschutz[2] = 0;
  EXPECT_EQ(app::unterebenenlistenzeile(0).farbe, platform::clBlack);
  EXPECT_EQ(app::unterebenenlistenzeile(1).farbe, platform::rgb(255, 0, 0));
  // With the layer protected as well, the sub-layer's own protection still decides first: row 1
  // stays red and only the unprotected row 0 turns orange.
  Planteilschutz[2] = 1;
  EXPECT_EQ(app::unterebenenlistenzeile(0).farbe, platform::rgb(255, 128, 0));
  EXPECT_EQ(app::unterebenenlistenzeile(1).farbe, platform::rgb(255, 0, 0));
  EXPECT_EQ(app::unterebenenlistenzeile(1).text, "Möbel");
  Planteilschutz.fill(0);
  aktuellesPlanteil = 1;
}

// The status panels: "Aktuelles Blatt" edits the sheet, "Aktueller
// Maßstab" the active layer when it has a scale of its own.
TEST_F(Ebenenbefehle, Statusfelder) {
  std::string gefragt;
  // The name comes in by reference: the dialog sees the present one and its change is taken over
  // on OK, in the panel and in the sheet menu alike.
  commands::bearbeitungsdialoge().blattoptionen = [&](std::string& name) {
    gefragt = name;
    name = "Grundrisse";
    return true;
  };
  ausfuehren("Panel24");
  EXPECT_EQ(gefragt, "Blatt 1");
  EXPECT_EQ(Blattname[1], "Grundrisse");
  EXPECT_EQ(f.el("Panel24").Caption, "Grundrisse  210*297 mm");
  EXPECT_EQ(f.el("Blattmenue1").Caption, "Grundrisse     210 * 297");

  int ebenendialog = 0;
  layers::ebenendienste().planteilneu1zeigen = [&](layers::Tplanteilneu1&) { ++ebenendialog; };
  // A scale other than 0 makes it the layer's own, which is what sends the click on the scale
  // panel to the layer dialog.
  Planteilmassstab[1] = 50;
  ausfuehren("Panel1");
  EXPECT_EQ(ebenendialog, 1);
  // TearDown clears only the editing dialogs, so this lambda with its local counter has to be
  // removed here.
  layers::ebenendienste().planteilneu1zeigen = nullptr;
  Planteilmassstab[1] = 0;
}

}  // namespace
