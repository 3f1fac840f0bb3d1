// Live dialogs: the macro loop between SHOWLIVEDIALOG and ENDLIVEDIALOG runs
// once per pass while a scripted user clicks, closes or aborts in the pauses;
// and the element events (buttons, image lists, live buttons, number edits,
// focus, grid alignment) on the dialog model.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <map>

#include "d1_umgebung.h"
#include "m1_makrotest.h"
#include "macro/makrodienste.h"

namespace kv::macro::d4live {
namespace {

// ---- the loop, run by the interpreter ----

class D4Liveschleife : public m1test::Makrolauf {
 protected:
  void SetUp() override {
    Makrolauf::SetUp();
    befehlsfamilieninstallieren();
    variablenleeren();
    makrodialogzuruecksetzen();
    // the loop without windows: no live dialog is shown, matched or closed
    sicherung_.sichern(Livedialogzeigen, Livedialogabgleichen, Livedialogschliessen);
    Livedialogzeigen = nullptr;
    Livedialogabgleichen = nullptr;
    Livedialogschliessen = nullptr;
    Schleifentiefe = 0;
    dienste_ = makrodienste();
    // The loop calls pause once in SHOWLIVEDIALOG and once at the end of each pass, and that is
    // where the scripted user acts. Pauses without an entry in skript do nothing, so the loop
    // simply goes on to the next pass. A script that never ends the dialog would therefore loop
    // forever.
    makrodienste().pause = [this](int32_t) {
      auto schritt = skript.find(pausen++);
      if (schritt != skript.end()) schritt->second();
    };
  }
  void TearDown() override {
    makrodienste() = dienste_;
    makrodialogzuruecksetzen();
    Makrolauf::TearDown();
  }

  // A dialog with live button 1 (group 1) and push button 1; the loop body
  // reads the live button; "fertig" follows the loop.
  void livelauf() {
    // LIVEBUTTON takes text, glyph, left, top, width, height, group and flat flag in this order,
    // and BUTTON takes text, left and top. GETVALUE leaves one entry on the stack in each pass, so
    // the stack afterwards tells how many passes ran and what each one saw.
    laufen({"$@§Live", "200", "100", "BEGINDIALOG",
            "$@§An", "$@§", "10", "10", "50", "20", "1", "0", "LIVEBUTTON",
            "$@§OK", "10", "50", "BUTTON",
            "SHOWLIVEDIALOG",
            "$@§livebutton", "1", "GETVALUE",
            "ENDLIVEDIALOG",
            "$@§fertig"});
  }
  // Index of the first element of a type. Valid only while Makrodialog exists, so the scripts call
  // it inside a pause and not when they are set up.
  static int32_t index(Elementart art) { return Makrodialog->listen[size_t(art)][0]; }

  // What the user does in pause n (0 is the pause of SHOWLIVEDIALOG).
  std::map<int, std::function<void()>> skript;
  int pausen = 0;
  Makrodienste dienste_;
};

// Pass 1 reads "0", and pause 1 then presses the live button. Passes 2 and 3 read "1", and pause 3
// presses the push button, which ends the loop. That makes three values and, with the pause of
// SHOWLIVEDIALOG, four pauses.
TEST_F(D4Liveschleife, LiveknopfSchaltetUndDruckknopfBeendetDieSchleife) {
  skript[1] = [] { livebuttongeklickt(index(Elementart::livebutton)); };
  skript[3] = [] { knopfgeklickt(index(Elementart::button)); };
  livelauf();
  EXPECT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(stapel(), (std::vector<std::string>{"0", "1", "1", "fertig"}));
  EXPECT_EQ(variable("psbutton"), "1");
  EXPECT_EQ(pausen, 4);
  EXPECT_EQ(Makrodialog, nullptr);
  EXPECT_EQ(Livedialog, 0);
  EXPECT_EQ(Dialogoffen, 0);
  EXPECT_EQ(global::Makrodialogaktiv, 0);
  EXPECT_EQ(Schleifentiefe, 0);
}

TEST_F(D4Liveschleife, SchliessfeldEndetMitKnopfNull) {
  variablesetzen("psbutton", "7");  // SHOWLIVEDIALOG clears it
  // Stands for the close box: the dialog is no longer visible, but no button has been recorded. As
  // it happens in pause 2, two passes have run and two zeros lie on the stack.
  skript[2] = [] { Dialogsichtbar = false; };
  livelauf();
  EXPECT_EQ(stapel(), (std::vector<std::string>{"0", "0", "fertig"}));
  EXPECT_EQ(variable("psbutton"), "0");
  EXPECT_EQ(Makrodialog, nullptr);
  EXPECT_EQ(Schleifentiefe, 0);
}

// Unlike a button or the close box, an abort also stops the commands after the loop. The one "0"
// comes from pass 1, and "fertig" is never pushed.
TEST_F(D4Liveschleife, AbbruchZerstoertDenDialogUndBeendetDenLauf) {
  bool geschlossen = false;
  Livedialogschliessen = [&] { geschlossen = true; };
  skript[1] = [] { Makroabbruch = 1; };
  livelauf();
  // Taken out at once, because the hook refers to a local of this test and TearDown still resets
  // the dialog.
  Livedialogschliessen = nullptr;
  EXPECT_TRUE(geschlossen);
  EXPECT_EQ(Makrodialog, nullptr);
  EXPECT_EQ(Livedialog, 0);
  EXPECT_EQ(Schleifentiefe, 0);
  EXPECT_EQ(stapel(), std::vector<std::string>{"0"});
}

// The set of elements is fixed once the dialog is shown. LABEL is refused with error 35 although
// the dialog itself is still open.
TEST_F(D4Liveschleife, ElementbefehlImDurchlaufIstVerboten) {
  laufen({"$@§Live", "200", "100", "BEGINDIALOG", "SHOWLIVEDIALOG",
          "$@§neu", "10", "10", "LABEL", "ENDLIVEDIALOG"});
  EXPECT_EQ(Letzterfehlercode, 35);
}

// ---- commands and events on the model ----

class D4Livemodell : public d1::D1Dialogtest {
 protected:
  void SetUp() override {
    D1Dialogtest::SetUp();
    dienste_ = makrodienste();
    Schleifentiefe = 0;
  }
  void TearDown() override {
    makrodienste() = dienste_;
    Livedialogzeigen = nullptr;
    D1Dialogtest::TearDown();
  }
  // listen holds, for each type, the indices of its elements in the order they were defined. Macro
  // numbers start at 1, hence the -1. The click functions want this index, whereas el takes the
  // number.
  int32_t indexvon(Elementart art, int32_t nummer) { return Makrodialog->listen[size_t(art)][size_t(nummer) - 1]; }
  Makrodienste dienste_;
};

TEST_F(D4Livemodell, OhneDialogFehler8) {
  for (const char* wort : {"SHOWLIVEDIALOG", "ENDLIVEDIALOG"}) {
    // Reset so that the second word has to raise its own error.
    Letzterfehlercode = 0;
    lauf({wort});
    EXPECT_EQ(Letzterfehlercode, 8);
    EXPECT_EQ(Letztefehlermeldung, std::string(wort) + " außerhalb von Dialogdefintionen nicht erlaubt");
  }
  lauf({"a", "", "1", "2", "3", "4", "0", "0", "LIVEBUTTON"});
  EXPECT_EQ(Letzterfehlercode, 8);
}

TEST_F(D4Livemodell, LiveknopfMitGlyphe) {
  const auto ordner = std::filesystem::temp_directory_path() / ("d4glyphe" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  // Two bytes will do, because the command is expected to succeed and only the path is looked at.
  std::ofstream(ordner / "an.bmp") << "BM";
  global::Makropfad = ordner.string() + "/";
  lauf({"D", "300", "200", "BEGINDIALOG",
        "Ein", "an.bmp", "5", "6", "70", "24", "2", "1", "LIVEBUTTON"});
  EXPECT_EQ(Letzterfehlercode, 0);
  const Dialogelement& k = el(Elementart::livebutton, 1);
  EXPECT_EQ(k.text, "Ein");
  EXPECT_EQ(k.glyphe, global::Makropfad + "an.bmp");
  EXPECT_EQ(std::tie(k.links, k.oben, k.breite, k.hoehe, k.gruppe), std::make_tuple(5, 6, 70, 24, 2));
  EXPECT_TRUE(k.flach);
  EXPECT_EQ(Stackzeiger, 0);

  // a missing glyph: the button stands, the run ends with error 6
  lauf({"Aus", "fehlt.bmp", "5", "40", "70", "24", "0", "0", "LIVEBUTTON"});
  EXPECT_EQ(Letzterfehlercode, 6);
  EXPECT_EQ(Letztefehlermeldung, "Es fehlt folgende Datei: " + global::Makropfad + "fehlt.bmp");
  // The button must have been added before the glyph was looked for, otherwise number 2 would not
  // exist after the error.
  EXPECT_NO_THROW(el(Elementart::livebutton, 2));

  // none while the dialog is live
  Letzterfehlercode = 0;
  lauf({"SHOWLIVEDIALOG", "Drei", "", "5", "80", "70", "24", "0", "0", "LIVEBUTTON"});
  EXPECT_EQ(Letzterfehlercode, 35);
  global::Makropfad.clear();
  std::filesystem::remove_all(ordner);
}

// Buttons that share a group other than 0 release one another, and a second click on the pressed
// one releases it, so a group may also have none pressed. Group 0 never stays pressed. The steps
// build on each other: each starts from the marks the one before it left.
TEST_F(D4Livemodell, LiveknoepfeEinerGruppeLoesenEinander) {
  lauf({"D", "300", "200", "BEGINDIALOG",
        "a", "", "0", "0", "10", "10", "1", "0", "LIVEBUTTON",
        "b", "", "0", "20", "10", "10", "1", "0", "LIVEBUTTON",
        "c", "", "0", "40", "10", "10", "2", "0", "LIVEBUTTON",
        "m", "", "0", "60", "10", "10", "0", "0", "LIVEBUTTON"});
  ASSERT_EQ(Letzterfehlercode, 0);
  struct Schritt {
    int32_t knopf;
    std::array<bool, 4> danach;
  };
  const Schritt schritte[] = {
      {1, {true, false, false, false}},
      {3, {true, false, true, false}},   // another group stays
      {2, {false, true, true, false}},   // same group: a is released
      {2, {false, false, true, false}},  // second click releases
      {4, {false, false, true, false}},  // momentary
  };
  for (const auto& s : schritte) {
    livebuttongeklickt(indexvon(Elementart::livebutton, s.knopf));
    // All four are compared after each click, since the effect on the buttons not clicked is what
    // matters.
    for (int32_t k = 1; k <= 4; ++k)
      EXPECT_EQ(el(Elementart::livebutton, k).markiert, s.danach[size_t(k - 1)]) << "Knopf " << s.knopf << "/" << k;
  }
}

// A click on a push button writes the results into the ps variables, hides the dialog and releases
// the macro abort once. A marked checkbox is reported as -1 and an unmarked one as 0. Push and
// image buttons have separate variables, and the kind not clicked is set to 0.
TEST_F(D4Livemodell, KnopfSammeltDieErgebnisse) {
  int freigegeben = 0;
  makrodienste().makroabbruchfreigeben = [&] { ++freigegeben; };
  variablesetzen("psradiobutton", "9");
  lauf({"D", "300", "200", "BEGINDIALOG",
        "eins", "10", "10", "CHECKBOX", "zwei", "10", "30", "CHECKBOX", "drei", "10", "50", "CHECKBOX",
        "OK", "10", "80", "BUTTON", "Nein", "80", "80", "BUTTON"});
  ASSERT_EQ(Letzterfehlercode, 0);
  el(Elementart::checkbox, 2).markiert = true;
  Dialogsichtbar = true;
  knopfgeklickt(indexvon(Elementart::button, 2));
  EXPECT_EQ(variable("psbutton"), "2");
  EXPECT_EQ(variable("psimagebutton"), "0");
  EXPECT_EQ(variable("pscheck1"), "0");
  EXPECT_EQ(variable("pscheck2"), "-1");
  EXPECT_EQ(variable("pscheck3"), "0");
  // without radio buttons the old value stays
  EXPECT_EQ(variable("psradiobutton"), "9");
  EXPECT_FALSE(Dialogsichtbar);
  EXPECT_EQ(freigegeben, 1);
}

// An image list carries in tag the number of the button it stands for. Outside a live dialog a
// click reports that number and closes the dialog. With tag 0, or while the dialog is live, the
// click only changes the selection.
TEST_F(D4Livemodell, BildlisteMeldetIhrenKnopfNurAusserhalbDesLivedialogs) {
  struct Fall {
    int32_t knopfnummer;
    bool live;
    const char* psbutton;
    bool schliesst;
  };
  const Fall faelle[] = {{3, false, "3", true}, {0, false, "<fehlt>", false}, {3, true, "<fehlt>", false}};
  for (const auto& f : faelle) {
    // Needed in each case, so that a psbutton written by the case before does not hide that this
    // one writes none. An unset variable reads as "<fehlt>".
    variablenleeren();
    makrodialogzuruecksetzen();
    lauf({"D", "300", "200", "BEGINDIALOG", "z", "y", "x", "80", "60", "310", "10", "3", "LISTBOX"});
    ASSERT_EQ(Letzterfehlercode, 0);
    Dialogelement& liste = el(Elementart::listbox, 1);
    // LISTBOX creates a plain list, so the test turns it into an image list by hand.
    liste.bildliste = true;
    liste.tag = f.knopfnummer;
    Livedialog = f.live;
    Dialogsichtbar = true;
    bildlisteklick(indexvon(Elementart::listbox, 1), 2);
    EXPECT_EQ(liste.auswahl, 2);
    EXPECT_EQ(variable("psbutton"), f.psbutton);
    EXPECT_EQ(Dialogsichtbar, !f.schliesst);
    if (f.schliesst) EXPECT_EQ(variable("pslistbox1"), "2");
    // focus never touches an image list's button number
    fokuserhalten(liste);
    fokusverlieren(liste);
    EXPECT_EQ(liste.tag, f.knopfnummer);
  }
}

TEST_F(D4Livemodell, ZahlfeldLaesstNurZahlzeichenZu) {
  // Comma and point both pass, whichever separator is set, and so does backspace, character 8. The
  // check sees a single character, so it cannot judge where a minus sign stands or how many there
  // are.
  for (char32_t c : {U'0', U'9', U'-', U',', U'.', char32_t(8)}) EXPECT_TRUE(zahlzeichenerlaubt(c)) << int(c);
  for (char32_t c : {U'a', U'e', U' ', U'+', U'ä', char32_t(13)}) EXPECT_FALSE(zahlzeichenerlaubt(c)) << int(c);
}

// On leaving, the text is read as a number, limited to minimum and maximum and written with
// nachkomma places. Text that is no number counts as 0 before the limits apply: "abc" becomes
// "0,00", but an empty field with minimum 5 becomes "5,00". Either separator is read, and the
// result has a comma even when the point is set.
TEST_F(D4Livemodell, ZahlfeldWirdBeimVerlassenBegrenzt) {
  struct Fall {
    char trenner;
    const char* text;
    double min, max;
    const char* erwartet;
  };
  const Fall faelle[] = {
      {',', "150", 0, 100, "100,00"},  {',', "abc", 0, 100, "0,00"},  {',', ",5", 0, 100, "0,50"},
      {',', "12.5", 0, 100, "12,50"},  {',', "", 5, 100, "5,00"},     {',', "-3", 0, 100, "0,00"},
      {'.', ".25", -1, 1, "0,25"},     {'.', "1,5", -10, 10, "1,50"}, {',', "-", -2, 2, "0,00"},
  };
  for (const auto& f : faelle) {
    core::setzedezimaltrennzeichen(f.trenner);
    Dialogelement e;
    e.art = Elementart::zezozovida;
    e.minimum = f.min;
    e.maximum = f.max;
    e.nachkomma = 2;
    // Keeps the still empty text for the comparison on leaving, so it must come before the new
    // text is set.
    fokuserhalten(e);
    e.text = f.text;
    zahlfeldverlassen(e);
    EXPECT_EQ(e.text, f.erwartet) << f.text;
    // The typed text is compared, not the corrected one. The empty field that turns into "5,00"
    // therefore still counts as unchanged.
    EXPECT_EQ(e.geaendert, *f.text ? 1 : 0) << f.text;  // the text before was empty
  }
}

// Gaining the focus stores the text and clears geaendert, losing it compares. The flag thus covers
// only the latest visit: after "alt" became "neu" it is 1, and the next gain of focus sets it back
// to 0.
TEST_F(D4Livemodell, GeaendertNurWennDerTextAndersIst) {
  Dialogelement e;
  e.art = Elementart::edit;
  e.text = "alt";
  fokuserhalten(e);
  fokusverlieren(e);
  EXPECT_EQ(e.geaendert, 0);
  fokuserhalten(e);
  e.text = "neu";
  fokusverlieren(e);
  EXPECT_EQ(e.geaendert, 1);
  fokuserhalten(e);
  EXPECT_EQ(e.geaendert, 0);
}

TEST_F(D4Livemodell, GitterzellenNachAusrichtung) {
  Dialogelement g;
  g.art = Elementart::stringgrid;
  // One fixed row and one fixed column, so cells with row 0 or column 0 are headings. They give 0
  // whatever tag says, as the last two cases show.
  g.festzeilen = g.festspalten = 1;
  struct Fall {
    int32_t tag, zeile, spalte, erwartet;
  };
  // tag 0, 1 and 2 are returned as they are for ordinary cells, and the larger value 5 gives 2 as
  // well.
  const Fall faelle[] = {{0, 1, 1, 0}, {1, 1, 1, 1}, {2, 2, 3, 2}, {5, 1, 1, 2}, {1, 0, 1, 0}, {2, 1, 0, 0}};
  for (const auto& f : faelle) {
    g.tag = f.tag;
    EXPECT_EQ(zellausrichtung(g, f.zeile, f.spalte), f.erwartet) << f.tag << " " << f.zeile << " " << f.spalte;
  }
}

}  // namespace
}  // namespace kv::macro::d4live
