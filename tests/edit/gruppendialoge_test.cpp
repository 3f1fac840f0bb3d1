/*
 * Checks the dialogs around grouping and searching without showing a window. The tests set the
 * public fields as a user would, call the event handlers by hand and then look at the globals or
 * the drawing the handlers changed. For the grouping command a callback plays the user, so the
 * whole path from dialog to undo step runs in one call. For a search the window is set up first,
 * OK evaluates the text, and the value is then taken over into the search globals.
 */
#include "edit/gruppendialoge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bauteile.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "edit/eingabefenster.h"
#include "edit/gruppebilden.h"
#include "edit/kriterienauswahl.h"

using namespace kv::core;
using namespace kv::global;
using namespace kv::edit;
using namespace kv::test;

namespace {

class Gruppendialoge : public ::testing::Test {
 protected:
  kv::test::Auswahlgrundstand grundstand_;  // puts back what a selection drawing sets
  kv::test::Globalsicherung laufstand_;     // and what SetUp sets besides
  void SetUp() override {
    laufstand_.sichern(Gruppendialogzu, Bewegungssperre);
    auswahlzeichnung();
    Gruppendialogzu = 0;
    Bewegungssperre = 0;
  }
  void TearDown() override { leerezeichnung(); }
};

TEST_F(Gruppendialoge, NamensdialogSperrtEigeneNamen) {
  TGruppendialog d;
  EXPECT_EQ(d.Caption, "Gruppieren von Objekten");
  const std::pair<const char*, bool> faelle[] = {
      {"Wand", false}, {"Mauerlinien", false}, {"Tür", false}, {"Mauerdurchbruch", false},
      {"wand", true},  {" Wand", true},        {"", true},     {"Küche", true},
  };
  for (const auto& [text, ok] : faelle) {
    d.Edit1 = text;
    // The handler has to be called after the text is set, because it decides whether OK is
    // enabled.
    d.Edit1Change();
    EXPECT_EQ(d.OKEnabled, ok) << text;
  }
}

TEST_F(Gruppendialoge, NamensdialogGruppiertMitUndo) {
  linie(1, 0, 1, 1);
  linie(2, 0, 2, 1);
  markieren({1, 2});
  gruppierenbefehl(true, [](TGruppendialog& d) {
    d.Edit1 = "Küche";
    d.Edit1Change();
    // OKClick confirms the name and FormClose ends the dialog, in the order a user would trigger
    // them.
    d.OKClick();
    d.FormClose();
  });
  EXPECT_EQ(Eingabetext, "Küche");
  EXPECT_EQ(Gruppendialogzu, 1);
  EXPECT_EQ(Bewegungssperre, 1);
  ASSERT_EQ(Objektart[3], artGruppenanfang);  // behind the undo copies
  EXPECT_EQ(holegruppenname(3), "Küche");
  EXPECT_TRUE(markierte().empty());
  undoausfuehren();
  int32_t lebende = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) lebende += imzeichnungsstand(i) ? 1 : 0;
  EXPECT_EQ(lebende, 2);

  // Without the dialog the group is unnamed; cancelling the dialog groups nothing.
  markieren({1});
  const int32_t vorher = Objektanzahl;
  gruppierenbefehl(true, [](TGruppendialog& d) {
    d.AbbrechenClick();
    d.FormClose();
  });
  // An unchanged count shows that cancelling adds neither brackets nor undo copies.
  EXPECT_EQ(Objektanzahl, vorher);
  gruppierenbefehl(false, nullptr);
  EXPECT_EQ(neuerGruppenname, "unbenannte Gruppe");
}

TEST_F(Gruppendialoge, GruppenauswahlListe) {
  gruppenanfang("Mauerlinien");
  gruppenende();
  gruppenanfang("Küche");
  gruppenanfang("Innen");  // nested: not listed
  gruppenende();
  gruppenende();
  gruppenanfang("");  // unnamed: not listed
  gruppenende();
  gruppenanfang("Küche");  // listed once
  gruppenende();
  gruppenanfang("Bad");
  gruppenende();
  Tgruppenauswahl a;
  a.FormShow();
  // The wall group Mauerlinien is offered as Wand, and the names follow the order of the drawing,
  // not the alphabet.
  EXPECT_EQ(a.ListBox1, (std::vector<std::string>{"Wand", "Küche", "Bad"}));
  // The index counts from 0, so 2 picks Bad.
  a.ItemIndex = 2;
  a.CheckBox1 = true;
  a.OKClick();
  EXPECT_EQ(Gruppenauswahlname, "Bad");
  EXPECT_EQ(Nureinegruppe, 1);
  a.AbbrechenClick();
  EXPECT_EQ(Gruppenauswahlname, "");
  // SetUp does not pass Nureinegruppe to sichern, so the test resets it here itself.
  Nureinegruppe = 0;
}

TEST_F(Gruppendialoge, Eingabefenster) {
  TEingabefenster f;
  sucheinrichten(f, Sucheigenschaft::laenge);
  EXPECT_EQ(f.Caption, "Suchen nach Eigenschaft: Länge");
  EXPECT_TRUE(f.Vergleichsichtbar);
  // The field takes an expression with a decimal comma: 1.5 times 2 gives 3.
  f.Edit1 = "1,5*2";
  f.Vergleich = 2;
  ASSERT_TRUE(f.OKClick());
  EXPECT_DOUBLE_EQ(f.Eingabewert, 3);
  ASSERT_TRUE(suchwertuebernehmen(f, Sucheigenschaft::laenge));
  EXPECT_DOUBLE_EQ(Suchlaenge, 3);
  EXPECT_EQ(Suchvergleich, 2);

  sucheinrichten(f, Sucheigenschaft::winkel);
  EXPECT_EQ(f.Label2, "Grad");
  f.Edit1 = "-90";
  ASSERT_TRUE(f.OKClick());
  ASSERT_TRUE(suchwertuebernehmen(f, Sucheigenschaft::winkel));
  // A negative angle is turned into the full circle: -90 + 360 = 270.
  EXPECT_DOUBLE_EQ(Suchwinkel, 270);

  // Cancel or a value of 0 runs no search.
  f.AbbrechenClick();
  EXPECT_FALSE(suchwertuebernehmen(f, Sucheigenschaft::winkel));
  f.Edit1 = "0";
  ASSERT_TRUE(f.OKClick());
  EXPECT_FALSE(suchwertuebernehmen(f, Sucheigenschaft::winkel));
  // The refused value must not overwrite the angle accepted earlier.
  EXPECT_DOUBLE_EQ(Suchwinkel, 270);
}

}  // namespace
