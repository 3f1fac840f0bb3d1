// The main window's commands of grouping, select by criterion, fixing and
// cutting out a frame, run through the window's command table.
#include "app/auswahlbefehle.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "app/einstellungen_bemassung.h"
#include "app/fenster.h"
#include "app/menues_form.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/auswahlfilter.h"
#include "core/gruppieren.h"
#include "edit/gruppebilden.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

// Each test gets its own window `f` and command table. SetUp fills the table, the tests run
// commands by their menu names through `ausfuehren`, and the results are read from the global
// drawing tables and flags.
class Auswahlbefehle : public ::testing::Test {
 protected:
  // Both guards are constructed before SetUp changes anything. As the first members they are also
  // destroyed last, after TearDown.
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Auswahlstand auswahlstand_;  // and the selection the tests make
  void SetUp() override {
    test::leerezeichnungimschritt1();
    Undotiefe = 50;
    Funktionscode = 0;
    Markierungaktiv = 0;
    Auswahlaktivefolie = 1;
    Anzeigemodus = 1;
    Planteilfolie[1] = 1;
    Rahmenanzeige = 0;
    Zeichnungsbreite = Zeichnungshoehe = 1000;
    global::Fixierungaus = 0;
    // every kind shown, so that the selection filter takes it
    for (uint8_t* s : {&Linienanzeige, &Flaechenanzeige, &Textanzeige, &Bitmapanzeige, &Verlaufanzeige,
                       &Hilfslinienanzeige, &Markerpunktanzeige, &Kommentaranzeige, &Polygonanzeige, &Symbolanzeige,
                       &Bemassungsanzeige, &Schraffuranzeige})
      *s = 1;
    // The services are reset here and in TearDown, so that no handler set by another test is
    // called.
    core::fensterdienste() = {};
    app::Fenster = &f;
    app::auswahlbefehleeinrichten(befehle, f);
  }
  void TearDown() override {
    core::fensterdienste() = {};
    app::auswahldialoge() = {};
    // `f` dies with the fixture, so the global pointer must not outlive it.
    app::Fenster = nullptr;
    test::leerezeichnung();
  }
  // Appends a line entry and returns its index, which is the new Objektanzahl.
  int32_t linie(double x1, double y1, double x2, double y2, int16_t stil = 1) {
    auto& l = test::eintrag(core::Linienliste, &core::linientabelleerweitern, core::artLinie);
    l.linienart = stil;
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    return core::Objektanzahl;
  }
  // Entries that were deleted or undone stay in the table, so Objektanzahl alone would count too
  // many.
  int32_t lebende() {
    int32_t n = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) n += core::imzeichnungsstand(i) ? 1 : 0;
    return n;
  }
  void ausfuehren(const std::string& name) {
    // Without this check, operator[] would insert an empty function for an unknown name, and
    // calling it would throw. A failure leaves only this helper, not the test that called it.
    ASSERT_TRUE(befehle.count(name)) << name;
    befehle[name]();
  }
  app::TFenster f;
  // Declared after `f`, so the commands, which were set up with the window, are destroyed before
  // it.
  std::map<std::string, std::function<void()>> befehle;
};

TEST_F(Auswahlbefehle, MenueeintraegeUnterIhrenMenues) {
  for (const char* n : {"Auswahlallersichtbaren1", "AuswahlnachEigenschaft1", "Loeschenallersichtbaren1"})
    EXPECT_TRUE(app::hatuntermenue(n)) << n;
  // Each of these must exist twice under the same name: as a menu entry and as a command in the
  // table.
  for (const char* n : {"Gruppe1", "SichtbareLinien1",
                        "AbwaehlenWaende1", "BehaltenFlaechen1", "Fixierungaufheben1", "Fixierungdeaktivieren1",
                        "RahmenKopieren1", "RahmenAusschneiden1", "LoeschenSymbole1", "SucheSchriftart1"}) {
    EXPECT_NE(app::menueeintrag(n), nullptr) << n;
    EXPECT_TRUE(befehle.count(n)) << n;
  }
  EXPECT_EQ(app::menueeintrag("RahmenAusschneiden1")->eltern, "Rahmenheraustrennen1");
  EXPECT_EQ(app::menueeintrag("SucheWinkel1")->caption, "Winkel...");
}

TEST_F(Auswahlbefehle, AuswahlAllerSichtbarenUndLoeschen) {
  linie(0, 0, 10, 0);
  // Same ends as its neighbours, but style 60: the commands must tell it apart by style alone.
  linie(0, 0, 10, 0, 60);
  linie(0, 0, 10, 0);
  // Any code other than 100 will do, so that the 100 below can only come from the command.
  Funktionscode = 7;
  ausfuehren("SichtbareLinien1");
  EXPECT_EQ(Funktionscode, 100);  // the pointer tool is active afterwards
  EXPECT_EQ(Markiertanzahl, 2);
  EXPECT_EQ(core::Markiert[2], 0);

  // Removes only the line of style 60, although the other two are the marked ones: 3 - 1 = 2.
  ausfuehren("LoeschenHilfslinien1");
  EXPECT_EQ(lebende(), 2);
  core::undoausfuehren();
  EXPECT_EQ(lebende(), 3);
}

TEST_F(Auswahlbefehle, GruppierenAufloesenUndFixieren) {
  linie(0, 0, 10, 0);
  linie(0, 5, 10, 5);
  core::Markiert[1] = core::Markiert[2] = 1;
  Markierungaktiv = 1;
  app::fensteroptionsfelder.CheckBox18 = true;  // "Gruppen mit Namen"
  bool dialog = false;
  // Stands in for the name dialog and only records that it was asked for. TearDown empties the
  // dialog table again, because the lambda refers to a local variable.
  app::auswahldialoge().gruppendialog = [&](edit::TGruppendialog&) { dialog = true; };
  Strgtaste = 1;  // Ctrl turns the name dialog off
  ausfuehren("Gruppieren2");
  Strgtaste = 0;
  EXPECT_FALSE(dialog);
  // The two lines plus a start and an end entry for the group.
  EXPECT_EQ(lebende(), 4);
  int32_t anfang = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i) && core::Objektart[i] == core::artGruppenanfang) anfang = i;
  ASSERT_NE(anfang, 0);
  EXPECT_EQ(core::holegruppenname(anfang), "unbenannte Gruppe");

  // The whole group is marked, its start and end entries included; entries no longer in the
  // drawing get 0.
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::Markiert[i] = core::imzeichnungsstand(i) ? 1 : 0;
  Markierungaktiv = 1;
  ausfuehren("Gruppeauflsen2");
  EXPECT_EQ(lebende(), 2);

  // The command is a toggle: the first run sets the flag and the menu's check mark, the second
  // clears the flag.
  ausfuehren("Fixierungdeaktivieren1");
  EXPECT_EQ(global::Fixierungaus, 1);
  EXPECT_TRUE(f.el("Fixierungdeaktivieren1").Checked);
  ausfuehren("Fixierungdeaktivieren1");
  EXPECT_EQ(global::Fixierungaus, 0);
}

TEST_F(Auswahlbefehle, GruppeNachNamenWaehlen) {
  // The group is built by hand in table order: 1 the start, 2 a line, 3 the end, 4 a line outside
  // the group. The expectations below rely on these indices.
  auto& g = test::eintrag(core::Gruppenliste, &core::gruppentabelleerweitern, core::artGruppenanfang);
  g.name = "Mauerlinien";
  linie(0, 0, 10, 0);
  core::gruppenendeanfuegen();
  core::Erstellstufe[core::Objektanzahl] = 1;
  linie(0, 5, 10, 5);
  // Plays the user's part in the form: show it, choose the first entry, confirm. Returning true
  // reports the choice as made.
  app::auswahldialoge().gruppenauswahl = [](edit::Tgruppenauswahl& a) {
    a.FormShow();
    a.ItemIndex = 0;  // "Wand"
    a.OKClick();
    return true;
  };
  ausfuehren("Gruppe1");
  EXPECT_EQ(Markiertanzahl > 0, true);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(core::Markiert[i], 1) << i;
  EXPECT_EQ(core::Markiert[4], 0);
  EXPECT_EQ(edit::Nureinegruppe, 0);
}

TEST_F(Auswahlbefehle, RahmenAusschneidenNimmtDenAufgezogenenRahmen) {
  linie(0, 50, 100, 50);
  Rahmenanzeige = 1;
  // The frame spans x from 20 to 60 and the line runs from 0 to 100, so the cut gives three
  // pieces: 0 to 20, 20 to 60 and 60 to 100. One piece ends up marked, and a single undo brings
  // the one line back.
  AufgezogenerRahmen = {20, 0, 60, 100};
  ausfuehren("RahmenAusschneiden1");
  EXPECT_EQ(lebende(), 3);
  EXPECT_EQ(Markiertanzahl, 1);
  core::undoausfuehren();
  EXPECT_EQ(lebende(), 1);
  // Without a frame and without marks nothing is cut.
  Rahmenanzeige = 0;
  // Left lies above right and bottom above top, which makes the bounds of the marked objects
  // empty.
  Rahmenlinks = Rahmenunten = 1e10;
  Rahmenrechts = Rahmenoben = -1e10;
  // Compares the size of the table rather than the live entries, so even an entry added and
  // dropped again would show.
  const int32_t n = core::Objektanzahl;
  ausfuehren("RahmenKopieren1");
  EXPECT_EQ(core::Objektanzahl, n);
}

}  // namespace
