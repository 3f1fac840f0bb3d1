// Building macro dialogs: element numbers, containers, sizes, lists, the
// modal showing with its result variables, and the build errors.
#include "d1_umgebung.h"

namespace kv::macro::d1 {
namespace {

using A = Elementart;

// Labels are spread over the dialog, the frame and the panel to show that the number and the
// container are independent. Numbers count from 1 per kind in build order, whatever the container:
// "Eins", "Zwei", "Drei" and "Vier" are labels 1 to 4, although they have three different parents.
TEST_F(D1Dialogtest, ElementeBekommenNummernJeArtUndDenRichtigenBehaelter) {
  lauf({"Titel", "300", "200", "BEGINDIALOG",
        "Eins", "5", "5", "LABEL",
        "OK", "10", "150", "BUTTON",
        "hilfe.html", "100", "150", "HELPBUTTON",
        "Abbruch", "190", "150", "BUTTON",
        "Rahmen", "100", "50", "150", "90", "BEGINFRAME",
        "Zwei", "10", "10", "LABEL",
        "Wahl", "10", "30", "RADIOBUTTON",
        "5", "5", "60", "40", "BEGINPANEL",
        "Drei", "2", "2", "LABEL",
        "ENDPANEL",
        "Vier", "10", "60", "LABEL",
        "ENDFRAME",
        "Andere", "10", "100", "RADIOBUTTON",
        "Haken", "10", "120", "CHECKBOX"});
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(Stackzeiger, 0);
  ASSERT_TRUE(Makrodialog);
  EXPECT_EQ(Makrodialog->titel, "Titel");
  EXPECT_EQ(Makrodialog->breite, 300);
  EXPECT_EQ(global::Makrodialogaktiv, 1);
  EXPECT_EQ(Elementanzahl[size_t(A::label)], 4);
  // the help button takes number 2 without being addressable
  EXPECT_EQ(Elementanzahl[size_t(A::button)], 3);
  // The number is used up, but the lookup yields null, so "Abbruch" is button 3. A click on it
  // therefore reports 3, and code that takes a number from the count must expect such gaps.
  EXPECT_EQ(Makrodialog->element(A::button, 2), nullptr);
  EXPECT_EQ(el(A::button, 3).text, "Abbruch");
  EXPECT_EQ(Hilfedateiname, "hilfe.html");

  // The lists hold, per kind, the positions that container fields refer to. Element numbers start
  // at 1 but these lists at 0, so the first frame is entry 0. A container of -1 means the element
  // lies directly in the dialog.
  const int32_t rahmen = Makrodialog->listen[size_t(A::frame)][0];
  const int32_t panel = Makrodialog->listen[size_t(A::panel)][0];
  struct Fall {
    int32_t label;
    int32_t behaelter;
  } faelle[] = {{1, -1}, {2, rahmen}, {3, panel}, {4, rahmen}};
  // Label 4 is the telling case: it is built after ENDPANEL but before ENDFRAME, so it must return
  // to the frame and not drop through to the dialog.
  for (const auto& f : faelle) EXPECT_EQ(el(A::label, f.label).container, f.behaelter) << "Label " << f.label;
  EXPECT_EQ(el(A::panel, 1).container, rahmen);
  EXPECT_EQ(el(A::label, 2).links, 10);  // measured from the frame, not the dialog

  // radio button 1 starts checked though it lies in the frame
  EXPECT_TRUE(el(A::radiobutton, 1).markiert);
  // This button lies directly in the dialog, in another container than button 1, and still starts
  // unchecked. The initial mark goes to the first radio button of the dialog, not to the first of
  // each container.
  EXPECT_FALSE(el(A::radiobutton, 2).markiert);
  EXPECT_EQ(el(A::radiobutton, 1).hoehe, 17);
  EXPECT_GT(el(A::radiobutton, 1).breite, 20);
  // BUTTON takes a caption and a position but no size, so 75 by 25 comes from the command itself.
  EXPECT_EQ(el(A::button, 1).breite, 75);
  EXPECT_EQ(el(A::button, 1).hoehe, 25);
  // The kind is remembered in lower case. SETDEFAULT later uses it to find its target, so a
  // building word that changes it also changes what SETDEFAULT acts on.
  EXPECT_EQ(letzteElementart, "checkbox");
}

// A frame directly inside a frame is refused with error 34, but a panel between the two makes the
// nesting legal. Closing the inner pair must bring back the outer frame as the current container,
// so the words that end a container have to restore the enclosing one and not just clear a flag.
TEST_F(D1Dialogtest, EinRahmenImPanelImRahmenFuehrtNachENDPANELInDenAeusserenRahmen) {
  lauf({"T", "300", "200", "BEGINDIALOG",
        "Aussen", "0", "0", "200", "150", "BEGINFRAME",
        "5", "5", "150", "100", "BEGINPANEL",
        "Innen", "5", "5", "100", "50", "BEGINFRAME", "ENDFRAME",
        "ENDPANEL",
        "Danach", "1", "1", "LABEL"});
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(el(A::frame, 2).container, Makrodialog->listen[size_t(A::panel)][0]);
  EXPECT_EQ(el(A::label, 1).container, Makrodialog->listen[size_t(A::frame)][0]);
  // One ENDFRAME and one ENDPANEL have run against two BEGINFRAME and one BEGINPANEL, so the outer
  // frame is still open.
  EXPECT_EQ(imFrame, 1);
  EXPECT_EQ(imPanel, 0);
}

// The count is on top of the stack, the geometry below it and the entries at the bottom. Entries
// are taken from the top down, so a macro pushes them in reverse: "C", "B", "A" becomes A, B, C.
// LISTBOX and RADIOGROUP also take a height after the width, which COMBOBOX does not.
TEST_F(D1Dialogtest, ListenNehmenIhreEintraegeVonObenUndWaehlenDenErsten) {
  lauf({"T", "300", "200", "BEGINDIALOG",
        "C", "B", "A", "120", "10", "10", "3", "COMBOBOX",
        "Z", "Y", "100", "80", "10", "40", "2", "LISTBOX",
        "nein", "ja", "()", "100", "80", "150", "10", "2", "RADIOGROUP",
        "50", "10", "10", "0", "COMBOBOX"});
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  // Zero shows that the entries were consumed along with the geometry. An entry left behind would
  // become an operand of the next word.
  EXPECT_EQ(Stackzeiger, 0);
  EXPECT_EQ(el(A::combobox, 1).eintraege, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(el(A::combobox, 1).auswahl, 1);
  EXPECT_EQ(el(A::combobox, 1).breite, 120);
  EXPECT_EQ(el(A::listbox, 1).eintraege, (std::vector<std::string>{"Y", "Z"}));
  EXPECT_EQ(el(A::listbox, 1).hoehe, 80);
  // The "()" operand arrives as an empty caption; it is not counted among the two entries.
  EXPECT_EQ(el(A::radiogroup, 1).text, "");
  EXPECT_EQ(el(A::radiogroup, 1).eintraege, (std::vector<std::string>{"ja", "nein"}));
  EXPECT_TRUE(el(A::combobox, 2).eintraege.empty());
  // The selection counts from 1, so 0 stands for "nothing chosen" and is the one value that fits
  // an empty list.
  EXPECT_EQ(el(A::combobox, 2).auswahl, 0);
  EXPECT_EQ(letzteElementart, "combobox");
}

// SETSPINEDIT comes first because its decimals and step apply to number fields built after it. The
// operands mix "0,5" and "2.5" on purpose: both separators must be read as numbers.
TEST_F(D1Dialogtest, EingabefelderUndGitter) {
  lauf({"T", "300", "200", "BEGINDIALOG",
        "2", "0,5", "SETSPINEDIT",
        "80", "10", "10", "EDIT",
        "80", "10", "40", "Vorgabe", "DEFAULTEDIT",
        "60", "10", "70", "2.5", "0", "10", "SPINEDIT",
        "200", "100", "10", "100", "3", "4", "1", "1", "2", "STRINGGRID"});
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(el(A::edit, 1).text, "");
  EXPECT_EQ(el(A::edit, 2).text, "Vorgabe");
  EXPECT_EQ(el(A::spinedit, 1).wert, 2.5);
  EXPECT_EQ(el(A::spinedit, 1).maximum, 10);
  EXPECT_EQ(el(A::spinedit, 1).nachkomma, 2);
  EXPECT_EQ(el(A::spinedit, 1).schrittweite, 0.5);
  const auto& g = el(A::stringgrid, 1);
  EXPECT_EQ(g.spalten, 3);
  EXPECT_EQ(g.zeilen, 4);
  EXPECT_EQ(g.festspalten, 1);
  EXPECT_EQ(g.tag, 2);
  // The outer vector holds the rows, so a cell is addressed as zellen[row][column], the reverse of
  // the column-first order in the operands.
  EXPECT_EQ(g.zellen.size(), 4u);
  EXPECT_EQ(g.links, 10);
  EXPECT_EQ(g.oben, 100);
  EXPECT_EQ(letzteElementart, "stringgrid");
}

// A decimals operand out of range is replaced, not refused: 5 and -1 both give 3, so 1 is shown as
// "1,000". The fallback for a value that is no number is the plain text "1", without the decimals
// that its row asks for.
TEST_F(D1Dialogtest, ZahlfeldZeigtDenWertMitSeinenNachkommastellen) {
  struct Fall {
    const char *wert, *min, *stellen, *text;
    int32_t nachkomma;
    bool meldung;
  } faelle[] = {
      {"2.5", "0", "1", "2,5", 1, false},
      {"3.5", "0", "2", "3,50", 2, false},
      {"1", "0", "5", "1,000", 3, false},
      {"1", "0", "-1", "1,000", 3, false},
      {"7", "x", "1", "7,00", 2, true},   // a failing range falls back to 2 decimals
      {"abc", "0", "1", "1", 1, false},  // a value that is no number shows 1
  };
  // One dialog serves all rows, so each pass adds a field and the expected number grows with the
  // loop.
  lauf({"T", "300", "200", "BEGINDIALOG"});
  int32_t nummer = 0;
  for (const auto& f : faelle) {
    // Messages pile up in the recorder. Without clearing it, the one from the "x" row would also
    // be counted for the row after it.
    meldungen_.shown.clear();
    lauf({"60", "10", "10", f.wert, f.min, "10", f.stellen, "ZEZOZOVIDA"});
    ++nummer;
    const auto& e = el(A::zezozovida, nummer);
    EXPECT_EQ(e.text, f.text) << f.wert;
    EXPECT_EQ(e.nachkomma, f.nachkomma) << f.wert;
    EXPECT_EQ(e.hoehe, 30);
    EXPECT_EQ(meldungen_.shown.size(), f.meldung ? 1u : 0u) << f.wert;
    // The size is tested again because a failed EXPECT does not stop the test, and indexing an
    // empty list would be undefined.
    if (f.meldung && !meldungen_.shown.empty()) EXPECT_EQ(meldungen_.shown[0].text, "Fehlercode 115");
  }
  // The bad range was reported as a message only. It leaves no error code and the field is still
  // built.
  EXPECT_EQ(Letzterfehlercode, 0);
  EXPECT_EQ(Stackzeiger, 0);
}

// ENDDIALOG hands the finished model to Dialogzeigen, which is replaced here by a function that
// plays the user and so needs no window. It edits the model and then calls dialogergebnisse, which
// turns the model into result variables.
TEST_F(D1Dialogtest, KlickAufEinenKnopfSchreibtDieErgebnisvariablen) {
  lauf({"T", "300", "200", "BEGINDIALOG",
        "Erster", "10", "150", "BUTTON",
        "h.txt", "90", "150", "HELPBUTTON",
        "Zweiter", "170", "150", "BUTTON",
        "80", "10", "10", "EDIT",
        "60", "10", "40", "1", "0", "10", "SPINEDIT",
        "Haken", "10", "70", "CHECKBOX",
        "r1", "10", "90", "RADIOBUTTON", "r2", "10", "110", "RADIOBUTTON",
        "C", "B", "A", "120", "150", "10", "3", "COMBOBOX"});
  // the person at the screen types, ticks, chooses and presses button 3
  Dialogzeigen = [](Makrodialogfenster& d) {
    EXPECT_TRUE(d.obenbleiben);
    d.element(A::edit, 1)->text = "Grün";
    d.element(A::spinedit, 1)->wert = 2.25;
    d.element(A::checkbox, 1)->markiert = true;
    radioknopfsetzen(*d.element(A::radiobutton, 2), true);
    d.element(A::combobox, 1)->auswahl = 2;
    // The arguments are the pressed button and the pressed image button, with 0 for none. The call
    // has to come while the dialog is shown, since ENDDIALOG destroys the model afterwards.
    dialogergebnisse(3, 0);
  };
  lauf({"ENDDIALOG"});
  ASSERT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  // Most names end in the element number, but the radio buttons share one variable that holds the
  // number of the checked one. A ticked box is written as -1 here, whereas GETVALUE reports it as
  // 1.
  const std::pair<const char*, const char*> erwartet[] = {
      {"psbutton", "3"},       {"psimagebutton", "0"}, {"psradiobutton", "2"}, {"psedit1", "Grün"},
      {"psspinedit1", "2,25"}, {"pscheck1", "-1"},     {"pscombobox1", "2"},
  };
  for (const auto& [name, wert] : erwartet) EXPECT_EQ(variable(name), wert) << name;
  EXPECT_FALSE(Makrodialog);
  EXPECT_EQ(Dialogoffen, 0);
  EXPECT_EQ(global::Makrodialogaktiv, 0);
  EXPECT_EQ(Elementanzahl[size_t(A::button)], 3);  // counts stay until the next dialog
}

// Returning from Dialogzeigen without calling dialogergebnisse is what closing the window amounts
// to. The button variables go to 0, so a macro can tell this from a click, while "neu" is dropped
// with the model and psedit1 keeps its old text.
TEST_F(D1Dialogtest, SchliessfeldSetztNurDieKnopfvariablenZurueck) {
  variablesetzen("psbutton", "5");
  variablesetzen("psedit1", "alt");
  lauf({"T", "300", "200", "BEGINDIALOG", "80", "10", "10", "EDIT"});
  Dialogzeigen = [](Makrodialogfenster& d) { d.element(A::edit, 1)->text = "neu"; };
  lauf({"ENDDIALOG"});
  EXPECT_EQ(variable("psbutton"), "0");
  EXPECT_EQ(variable("psradiobutton"), "0");
  EXPECT_EQ(variable("psedit1"), "alt");
  EXPECT_EQ(Dialogoffen, 0);
}

// One row of the error table. The stack count is relative to what the preparation left behind, so
// it covers the failing word's operands alone.
struct Fehlerfall {
  const char* name;
  std::vector<std::string> vorher;  // run without expecting an error
  std::vector<std::string> items;
  int32_t code;
  const char* meldung;
  int32_t stapel;  // operands left on the stack
};

// A refused word leaves its operands on the stack, so the last column equals the number pushed. In
// the row with too few entries, a count of 3 asks for three entries below the four operands; they
// are missing, and the four stay.
TEST_F(D1Dialogtest, AufbaufehlerMitCodeMeldungUndStapel) {
  const std::vector<std::string> dialog = {"T", "300", "200", "BEGINDIALOG"};
  const Fehlerfall faelle[] = {
      {"ohne Dialog", {}, {"x", "1", "1", "LABEL"}, 8, "LABEL außerhalb von Dialogdefintionen nicht erlaubt", 3},
      {"ENDDIALOG ohne Dialog", {}, {"ENDDIALOG"}, 8, "ENDDIALOG außerhalb von Dialogdefintionen nicht erlaubt", 0},
      {"ENDFRAME ohne Dialog", {}, {"ENDFRAME"}, 8, "ENDFRAME außerhalb von Dialogdefintionen nicht erlaubt", 0},
      {"zweiter Dialog", dialog, {"U", "1", "1", "BEGINDIALOG"}, 7,
       "BEGINDIALOG innerhalb von Dialogdefintionen nicht erlaubt", 3},
      {"ENDFRAME allein", dialog, {"ENDFRAME"}, 32, "Endframe ohne Beginframe.", 0},
      {"ENDPANEL allein", dialog, {"ENDPANEL"}, 33, "Endpanel ohne Beginpanel.", 0},
      {"Rahmen im Rahmen", {"T", "300", "200", "BEGINDIALOG", "a", "0", "0", "9", "9", "BEGINFRAME"},
       {"b", "0", "0", "9", "9", "BEGINFRAME"}, 34, "Verschachtelte Frames oder Panels sind nicht möglich.", 5},
      {"Panel im Panel", {"T", "300", "200", "BEGINDIALOG", "0", "0", "9", "9", "BEGINPANEL"},
       {"0", "0", "9", "9", "BEGINPANEL"}, 34, "Verschachtelte Frames oder Panels sind nicht möglich.", 4},
      {"zu wenig Eintraege", dialog, {"120", "10", "10", "3", "COMBOBOX"}, 1, "Zuwenig Parameter für COMBOBOX", 4},
      {"zu wenig Operanden", dialog, {"1", "2", "SPINEDIT"}, 1, "Zuwenig Parameter für SPINEDIT", 2},
      {"keine Ganzzahl", dialog, {"breit", "10", "10", "EDIT"}, 13, "Schwerer Fehler bei EDIT", 3},
      {"riesige Tabelle", dialog, {"9", "9", "0", "0", "100000", "100000", "0", "0", "0", "STRINGGRID"}, 13,
       "Schwerer Fehler bei STRINGGRID", 9},
  };
  for (const auto& f : faelle) {
    // The framework calls SetUp once per test, not per row. Each row needs a clean start, because
    // some expect no dialog to be open and the previous row has left an error behind.
    SetUp();
    lauf(f.vorher);
    ASSERT_EQ(Letzterfehlercode, 0) << f.name;
    const int32_t unten = Stackzeiger;
    lauf(f.items);
    EXPECT_EQ(Letzterfehlercode, f.code) << f.name;
    EXPECT_EQ(Letztefehlermeldung, f.meldung) << f.name;
    EXPECT_EQ(Stackzeiger - unten, f.stapel) << f.name;
    EXPECT_EQ(Makroabbruch, 1) << f.name;
  }
}

// An element gets its number only if the word succeeds. If a failed one counted, later elements
// would be numbered one too high and the macro would address the wrong ones.
TEST_F(D1Dialogtest, FehlgeschlageneElementeZaehlenNicht) {
  lauf({"T", "300", "200", "BEGINDIALOG", "120", "10", "10", "3", "COMBOBOX", "breit", "10", "10", "EDIT"});
  EXPECT_EQ(Elementanzahl[size_t(A::combobox)], 0);
  EXPECT_EQ(Elementanzahl[size_t(A::edit)], 0);
  EXPECT_TRUE(Makrodialog->elemente.empty());
}

// The error does more than refuse the word: the dialog already being built is lost too, and the
// flags that mark a dialog as open go back with it.
TEST_F(D1Dialogtest, ZweiterDialogZerstoertDenOffenen) {
  lauf({"T", "300", "200", "BEGINDIALOG", "U", "1", "1", "BEGINDIALOG"});
  EXPECT_EQ(Letzterfehlercode, 7);
  EXPECT_FALSE(Makrodialog);
  EXPECT_EQ(Dialogoffen, 0);
  EXPECT_EQ(global::Makrodialogaktiv, 0);
}

// The open panel makes ENDPANEL legal in every other respect, so error 35 can come only from the
// live state. The flag is set by hand, which avoids showing a window.
TEST_F(D1Dialogtest, ImLivedialogSindKeineElementeErlaubt) {
  lauf({"T", "300", "200", "BEGINDIALOG", "0", "0", "9", "9", "BEGINPANEL"});
  Livedialog = 1;
  for (const char* wort : {"LABEL", "ENDPANEL", "SETDEFAULT", "SETALIAS"}) {
    Letzterfehlercode = 0;
    // Refused words leave their operands behind, so the stack is emptied before the next word.
    Stackzeiger = 0;
    lauf({"a", "1", "1", wort});
    EXPECT_EQ(Letzterfehlercode, 35) << wort;
    EXPECT_EQ(Letztefehlermeldung, std::string(wort) + " zwischen SHOWLIVEDIALOG und ENDDIALOG nicht erlaubt.");
  }
  EXPECT_EQ(Elementanzahl[size_t(A::label)], 0);
}

// Colours keep red in the lowest byte, so 0xFF0000 is blue. The frame gets this colour while the
// label stays at 0, black.
TEST_F(D1Dialogtest, IngenieurlaufGibtJedemElementArialFettUndRahmenBlau) {
  global::stilleAusfuehrung = 1;
  lauf({"T", "300", "200", "BEGINDIALOG", "R", "0", "0", "100", "100", "BEGINFRAME", "x", "1", "1", "LABEL"});
  // The flag is global, so it is put back before the checks.
  global::stilleAusfuehrung = 0;
  EXPECT_EQ(Makrodialog->schrift.name, "Arial");
  EXPECT_EQ(el(A::label, 1).schrift.name, "Arial");
  EXPECT_EQ(el(A::label, 1).schrift.punkte, 9);
  EXPECT_EQ(el(A::label, 1).schrift.stil, 1);
  EXPECT_EQ(el(A::frame, 1).schrift.farbe, 0xFF0000);
  EXPECT_EQ(el(A::label, 1).schrift.farbe, 0);
}

}  // namespace
}  // namespace kv::macro::d1
