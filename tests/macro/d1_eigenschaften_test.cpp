// Properties and values of dialog elements, string grids, SETDEFAULT and
// element aliases.
#include "d1_umgebung.h"

namespace kv::macro::d1 {
namespace {

using A = Elementart;

class D1Eigenschaftentest : public D1Dialogtest {
 protected:
  // Builds one element of each kind used below, so that the tests can address it as number 1.
  // Tests that build more of a kind continue from there: the next edit is number 2.
  void SetUp() override {
    D1Dialogtest::SetUp();
    lauf({"T", "400", "300", "BEGINDIALOG",
          "Text", "10", "10", "LABEL",
          "0", "0", "100", "100", "BEGINPANEL", "ENDPANEL",
          "80", "10", "40", "EDIT",
          "Haken", "10", "70", "CHECKBOX",
          "C", "B", "A", "120", "150", "10", "3", "COMBOBOX",
          "60", "10", "100", "1", "0", "10", "SPINEDIT",
          "60", "10", "130", "1", "0", "10", "1", "ZEZOZOVIDA",
          "200", "100", "10", "160", "3", "4", "1", "1", "0", "STRINGGRID"});
    ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
    // pictures come from their own commands; the model holds them like any element
    Dialogelement bild;
    bild.art = A::image;
    // Appending also numbers the element within its kind, which is why the tests can address both
    // pictures as number 1.
    elementanfuegen(bild);
    bild.art = A::paintbox;
    elementanfuegen(bild);
  }
  // Runs the items and returns the top of the stack (empty when none).
  std::string oben(const std::vector<std::string>& items) {
    lauf(items);
    // The marker "<leer>" keeps an empty stack apart from an empty text, which is a regular result
    // of words such as GETVALUE.
    return Stackzeiger > 0 ? Stack[size_t(Stackzeiger) - 1] : std::string("<leer>");
  }
};

// An operand of -1 leaves that part of the font as it is. Styles 0 to 7 fit in three bits; 8 lies
// outside, so the old style stays, although the name in the same call is still applied.
TEST_F(D1Eigenschaftentest, SchriftNurMitDenAngegebenenTeilen) {
  struct Fall {
    const char *name, *groesse, *stil;
    std::string erwname;
    int32_t punkte;
    uint8_t erwstil;
  } faelle[] = {
      {"-1", "12", "-1", "", 12, 0},
      {"-1", "-1", "5", "", 0, 5},
      {"Courier", "-1", "8", "Courier", 0, 0},  // style 8 leaves the style
      {"Courier", "10", "7", "Courier", 10, 7},
  };
  for (const auto& f : faelle) {
    // Starts from a blank font, since a part that a row leaves alone would otherwise show the
    // previous row's value.
    el(A::label, 1).schrift = Elementschrift{};
    Stackzeiger = 0;
    lauf({"Label", "1", f.name, f.groesse, f.stil, "SETELEMENTFONT"});
    const auto& s = el(A::label, 1).schrift;
    EXPECT_EQ(s.name, f.erwname) << f.groesse << f.stil;
    EXPECT_EQ(s.punkte, f.punkte) << f.groesse << f.stil;
    EXPECT_EQ(s.stil, f.erwstil) << f.groesse << f.stil;
    EXPECT_EQ(Stackzeiger, 0);
  }
  EXPECT_EQ(Letzterfehlercode, 0);
}

// One colour word acts on different properties: a label takes it as its text colour and keeps
// background -1, meaning none set, while a panel takes it as its background. Red is the lowest
// byte, so 255, 256, 1 becomes 255 + 0 * 256 + 1 * 65536 = 0x0100FF.
TEST_F(D1Eigenschaftentest, FarbeHinweisSichtbarkeitUndFreigabe) {
  lauf({"label", "1", "255", "0", "0", "SETELEMENTCOLOR",
        "panel", "1", "255", "256", "1", "SETELEMENTCOLOR",
        "stringgrid", "1", "Tabelle", "SETHINT",
        "image", "1", "0", "SETELEMENTVISIBLE",
        "paintbox", "1", "0", "SETELEMENTVISIBLE",
        "paintbox", "1", "0", "SETELEMENTENABLED",
        "edit", "1", "0", "SETELEMENTENABLED",
        "Edit", "1", "ja", "SETELEMENTVISIBLE"});
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(Stackzeiger, 0);
  EXPECT_EQ(el(A::label, 1).schrift.farbe, 0x0000FF);
  EXPECT_EQ(el(A::label, 1).hintergrund, -1);
  // only the low 8 bits of a component count: 256 is 0
  EXPECT_EQ(el(A::panel, 1).hintergrund, 0x0100FF);
  EXPECT_EQ(el(A::stringgrid, 1).hinweis, "Tabelle");
  EXPECT_TRUE(el(A::stringgrid, 1).hinweisan);
  EXPECT_FALSE(el(A::image, 1).sichtbar);
  EXPECT_FALSE(el(A::paintbox, 1).sichtbar);
  EXPECT_TRUE(el(A::paintbox, 1).aktiv);  // SETELEMENTENABLED does not serve paint boxes
  EXPECT_FALSE(el(A::edit, 1).aktiv);
  // The operand was "ja", which is not a number: it raises no error and leaves the element
  // visible. Kind names ignore case, as "Edit" shows.
  EXPECT_TRUE(el(A::edit, 1).sichtbar);
}

// Out-of-range values are handled per kind. A drop-down list with three entries turns 9 into 0, no
// selection. The field addressed as quendaedit is limited to its range of 0 to 10, so 12,5 gives
// 10 and -3 gives 0, and it rounds to its one decimal: 4.26 becomes "4,3".
TEST_F(D1Eigenschaftentest, WerteSetzenUndLesen) {
  struct Fall {
    std::vector<std::string> items;
    std::string erwartet;
  } faelle[] = {
      {{"combobox", "1", "2", "SETVALUE", "combobox", "1", "GETVALUE"}, "2"},
      {{"combobox", "1", "9", "SETVALUE", "combobox", "1", "GETVALUE"}, "0"},
      {{"checkbox", "1", "ja", "SETVALUE", "checkbox", "1", "GETVALUE"}, "1"},
      {{"checkbox", "1", "0", "SETVALUE", "checkbox", "1", "GETVALUE"}, "0"},
      {{"edit", "1", "Wort", "SETVALUE", "edit", "1", "GETVALUE"}, "Wort"},
      {{"spinedit", "1", "2.75", "SETVALUE", "spinedit", "1", "GETVALUE"}, "2,75"},
      {{"quendaedit", "1", "12,5", "SETVALUE", "quendaedit", "1", "GETVALUE"}, "10"},
      {{"quendaedit", "1", "-3", "SETVALUE", "quendaedit", "1", "GETVALUE"}, "0"},
      {{"quendaedit", "1", "4.26", "SETVALUE", "quendaedit", "1", "GETVALUE"}, "4,3"},
      {{"label", "1", "Neu", "SETVALUE", "label", "1", "GETVALUE"}, ""},  // labels give no value
      {{"panel", "1", "GETVALUE"}, ""},
      {{"edit", "7", "GETVALUE"}, ""},  // no such element
  };
  for (const auto& f : faelle) {
    Stackzeiger = 0;
    EXPECT_EQ(oben(f.items), f.erwartet) << f.items[0] << " " << f.items[2];
    // SETVALUE consumes its three operands and GETVALUE leaves one text, even for a kind without a
    // value or a missing element. A macro can therefore rely on finding a result.
    EXPECT_EQ(Stackzeiger, 1);
    EXPECT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  }
  // The empty GETVALUE result above does not mean that SETVALUE failed: the label did take the
  // text.
  EXPECT_EQ(el(A::label, 1).text, "Neu");
}

// The changed flag is decided on leaving the field, so the text must be altered between gaining
// and losing the focus. The order of the calls is part of the test.
TEST_F(D1Eigenschaftentest, GeaendertUndFokus) {
  auto& edit = el(A::edit, 1);
  EXPECT_EQ(oben({"edit", "1", "ISCHANGED"}), "0");
  fokuserhalten(edit);
  EXPECT_EQ(oben({"edit", "1", "ISFOCUSED"}), "1");
  edit.text = "anders";
  fokusverlieren(edit);
  EXPECT_EQ(oben({"edit", "1", "ISFOCUSED"}), "0");
  EXPECT_EQ(oben({"edit", "1", "ISCHANGED"}), "1");
  // Reading the value also clears the changed flag, as the next line shows. A macro has to ask
  // ISCHANGED before GETVALUE.
  EXPECT_EQ(oben({"edit", "1", "GETVALUE"}), "anders");
  EXPECT_EQ(oben({"edit", "1", "ISCHANGED"}), "0");
  // focus without a change leaves the flag at 0
  fokuserhalten(edit);
  fokusverlieren(edit);
  EXPECT_EQ(oben({"edit", "1", "ISCHANGED"}), "0");
  // drop-down lists report the entered flag; other kinds 0
  fokuserhalten(el(A::combobox, 1));
  EXPECT_EQ(oben({"combobox", "1", "ISFOCUSED"}), "1");
  EXPECT_EQ(oben({"checkbox", "1", "ISFOCUSED"}), "0");
  EXPECT_EQ(oben({"checkbox", "1", "ISCHANGED"}), "0");
  EXPECT_EQ(Letzterfehlercode, 0);
}

// Cells are addressed by grid, column and row, counted from 1. Writing to 9, 9 in a grid of 3 by 4
// is ignored without an error, and reading outside the grid gives an empty text.
TEST_F(D1Eigenschaftentest, GitterZellenUndMasse) {
  lauf({"1", "2", "3", "x", "SETCELL",
        "1", "1", "1", "Kopf", "SETCELL",
        "1", "9", "9", "weg", "SETCELL",
        "1", "2", "40", "SETCOLWIDTH"});
  EXPECT_EQ(el(A::stringgrid, 1).zellen[2][1], "x");  // column 2, row 3
  EXPECT_EQ(oben({"1", "2", "3", "GETCELL"}), "x");
  EXPECT_EQ(oben({"1", "3", "2", "GETCELL"}), "");
  EXPECT_EQ(el(A::stringgrid, 1).spaltenbreiten[1], 40);
  // Each call of oben leaves its result on the stack, so it is emptied before the next group of
  // words.
  Stackzeiger = 0;
  lauf({"1", "5", "2", "GRIDDIM"});
  EXPECT_EQ(el(A::stringgrid, 1).spalten, 5);
  EXPECT_EQ(el(A::stringgrid, 1).zeilen, 2);
  EXPECT_EQ(oben({"1", "1", "1", "GETCELL"}), "Kopf");  // what fits is kept
  // Two rows remain, so row 3 and the "x" in it are gone, while "Kopf" in row 1 survived.
  EXPECT_EQ(oben({"1", "2", "3", "GETCELL"}), "");
  Stackzeiger = 0;
  lauf({"1", "GRIDCLEAR"});
  EXPECT_EQ(oben({"1", "1", "1", "GETCELL"}), "");
  EXPECT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
}

// A kind that a word does not serve, or that does not exist, is no error. The operands are still
// taken, so the stack stays in step, and GETVALUE still delivers its empty text.
TEST_F(D1Eigenschaftentest, NichtBediente_ArtNimmtNurDieOperanden) {
  lauf({"paintbox", "1", "x", "SETHINT", "unsinn", "1", "255", "0", "0", "SETELEMENTCOLOR",
        "image", "1", "GETVALUE"});
  EXPECT_EQ(Letzterfehlercode, 0);
  EXPECT_FALSE(el(A::paintbox, 1).hinweisan);
  ASSERT_EQ(Stackzeiger, 1);
  EXPECT_EQ(Stack[0], "");
}

// A name in place of a number must be a known alias, otherwise error 36 follows. Whatever the
// cause, the refused word leaves its operands, so the last column matches what was pushed.
TEST_F(D1Eigenschaftentest, AdressfehlerUndDialogpruefung) {
  struct Fall {
    std::vector<std::string> items;
    int32_t code;
    const char* meldung;
    int32_t stapel;
  } faelle[] = {
      {{"edit", "Betrag", "x", "SETVALUE"}, 36, "Alias Betrag bei SETVALUE ist nicht definiert.", 3},
      {{"Tabelle", "GRIDCLEAR"}, 36, "Alias Tabelle bei GRIDCLEAR ist nicht definiert.", 1},
      {{"edit", "1", "GETVALUE"}, 8, "GETVALUE außerhalb von Dialogdefintionen nicht erlaubt", 2},
      {{"x", "SETDEFAULT"}, 8, "SETDEFAULT außerhalb von Dialogdefintionen nicht erlaubt", 1},
      {{"edit", "1", "x", "SETHINT"}, 8, "SETHINT außerhalb von Dialogdefintionen nicht erlaubt", 3},
      {{"spinedit", "1", "zwei", "SETVALUE"}, 13, "Schwerer Fehler bei SETVALUE", 3},
      {{"edit", "GETVALUE"}, 1, "Zuwenig Parameter für GETVALUE", 1},
      {{"1", "50000", "50000", "GRIDDIM"}, 13, "Schwerer Fehler bei GRIDDIM", 3},
  };
  for (const auto& f : faelle) {
    Stackzeiger = 0;
    Letzterfehlercode = 0;
    // Error 8 needs the dialog to be gone, so exactly these rows free it first. SetUp rebuilds it
    // afterwards, because later rows need its number field and grid.
    const bool ohnedialog = f.code == 8;
    if (ohnedialog) makrodialogfreigeben();
    lauf(f.items);
    EXPECT_EQ(Letzterfehlercode, f.code) << f.meldung;
    EXPECT_EQ(Letztefehlermeldung, f.meldung);
    EXPECT_EQ(Stackzeiger, f.stapel) << f.meldung;
    if (ohnedialog) SetUp();
  }
  EXPECT_EQ(el(A::stringgrid, 1).spalten, 3);  // the refused size changed nothing
}

// The target is the newest element of the remembered kind. SetUp has already built one of most
// kinds, so the new one is number 2, but the list box is number 1. All rows share one dialog, so
// their order matters: the checkbox in the last row is number 3 because the second row built one
// too.
TEST_F(D1Eigenschaftentest, SETDEFAULTTrifftDasLetzteElementDerLetztenArt) {
  struct Fall {
    std::vector<std::string> aufbau;
    const char* wert;
    A art;
    int32_t nummer;
  } faelle[] = {
      {{"80", "1", "1", "EDIT"}, "vorgabe", A::edit, 2},
      {{"a", "1", "1", "CHECKBOX"}, "1", A::checkbox, 2},
      {{"z", "y", "x", "50", "40", "1", "1", "3", "LISTBOX"}, "3", A::listbox, 1},
      {{"60", "1", "1", "0", "0", "10", "SPINEDIT"}, "4,5", A::spinedit, 2},
      {{"60", "1", "1", "0", "0", "10", "2", "ZEZOZOVIDA"}, "1.5", A::zezozovida, 2},
      // DEFAULTEDIT keeps the kind built before it
      {{"a", "1", "1", "CHECKBOX", "80", "1", "1", "t", "DEFAULTEDIT"}, "ja", A::checkbox, 3},
  };
  for (const auto& f : faelle) {
    Stackzeiger = 0;
    lauf(f.aufbau);
    lauf({f.wert, "SETDEFAULT"});
    ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
    EXPECT_EQ(Stackzeiger, 0);
    const auto& e = el(f.art, f.nummer);
    switch (f.art) {
      case A::edit: EXPECT_EQ(e.text, "vorgabe"); break;
      case A::checkbox: EXPECT_TRUE(e.markiert); break;
      case A::listbox: EXPECT_EQ(e.auswahl, 3); break;
      case A::spinedit: EXPECT_EQ(e.wert, 4.5); break;
      // The text is rewritten with the field's two decimals and the decimal comma, so "1.5" is
      // stored as "1,50".
      case A::zezozovida: EXPECT_EQ(e.text, "1,50"); break;
      default: break;
    }
  }
  // radio buttons: the number given, not the last one built
  lauf({"r1", "1", "1", "RADIOBUTTON", "r2", "1", "1", "RADIOBUTTON", "r3", "1", "1", "RADIOBUTTON",
        "2", "SETDEFAULT"});
  // The first radio button started checked, so choosing the second must also clear the first.
  EXPECT_FALSE(el(A::radiobutton, 1).markiert);
  EXPECT_TRUE(el(A::radiobutton, 2).markiert);
  EXPECT_FALSE(el(A::radiobutton, 3).markiert);
  EXPECT_EQ(oben({"radiobutton", "2", "GETVALUE"}), "1");
}

// Starts without the dialog of the other fixture, so the numbers that the aliases receive depend
// on the test's own elements.
class D1Aliastest : public D1Dialogtest {};

// An alias is a macro variable that holds the element's number, here 1 and 2. Using the name as an
// operand therefore delivers the number, and case does not matter: "FELD" finds "Feld".
TEST_F(D1Aliastest, AliasNenntDasGeradeGebauteElement) {
  lauf({"T", "300", "200", "BEGINDIALOG",
        "80", "10", "10", "EDIT", "Betrag", "SETALIAS",
        "80", "10", "40", "EDIT", "Feld", "SETALIAS",
        "edit", "Betrag", "eins", "SETVALUE",
        "edit", "FELD", "zwei", "SETVALUE"});
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(variable("betrag"), "1");
  EXPECT_EQ(variable("feld"), "2");
  EXPECT_EQ(el(A::edit, 1).text, "eins");
  EXPECT_EQ(el(A::edit, 2).text, "zwei");
  EXPECT_EQ(Stackzeiger, 0);
}

// SETALIAS names something only directly after a word that builds an element. After INP it takes
// its operand and does nothing, without an error, and the variable stays unset.
TEST_F(D1Aliastest, KeinAliasNachAnderenWortenUndFalscheNamen) {
  lauf({"T", "300", "200", "BEGINDIALOG", "INP", "Nichts", "SETALIAS"});
  EXPECT_EQ(Letzterfehlercode, 0);
  EXPECT_EQ(Stackzeiger, 0);
  EXPECT_EQ(variable("nichts"), "<fehlt>");

  struct Fall {
    std::vector<std::string> items;
    const char* meldung;
  } faelle[] = {
      {{"12", "SETALIAS"}, "Die Zahl 12 ist als Aliasname nicht zulässig. Eventuell wurde ein Alias doppelt verwendet."},
      {{"", "SETALIAS"}, "Die Zahl  ist als Aliasname nicht zulässig. Eventuell wurde ein Alias doppelt verwendet."},
      // the second use of a name arrives as the first alias's number
      {{"x", "1", "1", "LABEL", "Doppelt", "SETALIAS", "y", "1", "1", "LABEL", "Doppelt", "SETALIAS"},
       "Die Zahl 1 ist als Aliasname nicht zulässig. Eventuell wurde ein Alias doppelt verwendet."},
  };
  for (const auto& f : faelle) {
    Stackzeiger = 0;
    // Cleared per row so that a code of 38 cannot be left over from the row before.
    Letzterfehlercode = 0;
    lauf(f.items);
    EXPECT_EQ(Letzterfehlercode, 38);
    EXPECT_EQ(Letztefehlermeldung, f.meldung);
    EXPECT_EQ(Stackzeiger, 1);  // the name stays
  }
  Stackzeiger = 0;
  Letzterfehlercode = 0;
  // With nothing on the stack, the operand check answers first, with code 1 instead of 38.
  lauf({"SETALIAS"});
  EXPECT_EQ(Letzterfehlercode, 1);
}

// Element numbers start again with each dialog, but the variable behind the alias survives.
// "Zweites" still holds 2 and so names the second edit of the new dialog, whatever that is.
TEST_F(D1Aliastest, AliasBleibtNachDemDialogUndNenntDieNummerImNaechsten) {
  // Returns at once, as if the window had been closed, so that ENDDIALOG can finish and the second
  // dialog may begin.
  Dialogzeigen = [](Makrodialogfenster&) {};
  lauf({"T", "300", "200", "BEGINDIALOG", "80", "10", "10", "EDIT", "80", "10", "40", "EDIT", "Zweites", "SETALIAS",
        "ENDDIALOG",
        "U", "300", "200", "BEGINDIALOG", "80", "10", "10", "EDIT", "80", "10", "40", "EDIT",
        "edit", "Zweites", "neu", "SETVALUE"});
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(el(A::edit, 2).text, "neu");
}

}  // namespace
}  // namespace kv::macro::d1
