// The machine's state at a fresh run, DEF and the form of error messages.
#include <gtest/gtest.h>

#include "m1_makrotest.h"
#include "macro/ausfuehren.h"

namespace kv::macro::m1test {
namespace {

using Frischerlauf = Makrolauf;

// Leaves the sheet, scale, unit and colours in the globals, runs an empty program and checks
// sample rows of the variable table. The reference point (10, 317) is the sheet's x and its y plus
// height, 20 + 297, so paperleft and paperbottom come out as 0. Lengths on paper are multiplied by
// scale and unit factor: 210 * 100 * 0.001 gives workb "21", and 297 gives "29.7".
TEST_F(Frischerlauf, SchreibtDieSystemvariablenInIhreFestenZeilen) {
  using namespace kv::global;
  Blattx = 10;
  Blatty = 20;
  Blattbreite = 210;
  Blatthoehe = 297;
  Bezugspunktx = 10;
  Bezugspunkty = 317;
  Massstab = 100;
  Einheitenfaktor = 0.001;
  Einheitentext = "m";
  // The lowest byte is red: 0x11 gives plred 17, 0x22 plgreen 34 and 0x33 plblue 51. Zweitfarbe is
  // split the same way, 0xAA into prred 170 and 0xCC into prblue 204.
  Zeichenfarbe = 0x00332211;
  Zweitfarbe = 0x00CCBBAA;
  Programmpfad = "/opt/kartevo/";
  // Leftovers of an earlier run: neither this stack entry nor the variable may be there after the
  // next one.
  push("alt");
  variablesetzen("alt", "1");
  laufen({});

  // The count takes in rows 0 to 111, also row 110, whose name is empty. Rows are addressed by
  // fixed number, so inserting one would shift all behind it and break constants such as
  // Zeile_qs_aenderung.
  EXPECT_EQ(Variablenanzahl, 112);
  struct Zeile {
    int32_t nr;
    const char* name;
    const char* wert;
  };
  // qs_userwidth and qs_oberkante hold the bare sheet size, 210 and 297, while workb and workh
  // hold the scaled one.
  const Zeile erwartet[] = {
    {0, "workb", "21"},           {1, "workh", "29.7"},         {2, "pi", "3.14159265358979"},
    {4, "cursorx", "0"},          {7, "paperleft", "0"},        {8, "paperright", "21"},
    {9, "papertop", "29.7"},      {10, "paperbottom", "0"},     {11, "maßstab", "100"},
    {12, "einheit", "m"},         {13, "umrfaktor", "0.001"},   {35, "progpath", "/opt/kartevo/"},
    {36, "plred", "17"},          {37, "plgreen", "34"},        {38, "plblue", "51"},
    {39, "prred", "170"},         {41, "prblue", "204"},        {42, "fkey", "0"},
    {43, "subroutine", "no"},     {44, "qsavename", ""},        {47, "rtfflag", "0"},
    {49, "qs_projektname", ""},   {53, "qs_schriftart1", "Arial"}, {65, "qs_position", "1"},
    {82, "qs_ppinkopf", "1"},     {83, "qs_aenderung", "0"},    {100, "qs_userwidth", "210"},
    {106, "qs_printalerttext1", "Zeichnung passt nicht aufs Blatt"},
    {108, "qs_noprinttext", "Fehler in der Konstruktion, bitte überprüfen"},
    {109, "qs_oberkante", "297"}, {110, "", ""},                {111, "qs_unterkante", "0"},
  };
  for (const auto& z : erwartet) {
    SCOPED_TRACE(z.nr);
    EXPECT_EQ(Variablen[size_t(z.nr)].name, z.name);
    EXPECT_EQ(Variablen[size_t(z.nr)].wert, z.wert);
  }
  // The lookup ignores case: the row is stored in lower case and asked for in capitals.
  EXPECT_EQ(variablenzeile("QS_AENDERUNG"), Zeile_qs_aenderung);
  EXPECT_EQ(variable("alt"), "<keine>");  // the table was emptied
  EXPECT_EQ(stapel(), std::vector<std::string>{"#"});  // the first item always runs
}

// A scale entered for the active layer wins over Massstab. SetUp makes layer 1 active with factor
// 1, so workb is 100 * 200 * 1 = 20000 and not the 5000 that Massstab 50 would give. An entry of
// 0, which SetUp puts in all layers, falls back to Massstab, as the first test shows with 100.
TEST_F(Frischerlauf, NimmtDenEigenenMassstabDerAktivenEbene) {
  global::Blattbreite = 100;
  global::Massstab = 50;
  global::Planteilmassstab[1] = 200;
  laufen({});
  EXPECT_EQ(variable("maßstab"), "200");
  EXPECT_EQ(variable("workb"), "20000");
}

// Each value is set to something a run could have left behind, and starting the interpreter has to
// reset it. A stale loop or call depth would let a "}" or RETURN act on an opening that this
// program never had, and a stale Unterprogrammnamen[0] would be appended to its error messages.
TEST_F(Frischerlauf, VergisstSteuerzustandUndDasProjektDesLasteinzugsmoduls) {
  Schleifentiefe = 3;
  Aufruftiefe = 2;
  Labelanzahl = 5;
  Unterprogrammnamen[0] = "alt";
  Undoschrittoffen = 1;
  global::Lasteinzugsdatei = "x.a11";
  global::Projektdatenerfasst = 1;
  laufen({"1"});
  EXPECT_EQ(Schleifentiefe, 0);
  EXPECT_EQ(Aufruftiefe, 0);
  EXPECT_EQ(Labelanzahl, 0);
  EXPECT_EQ(Unterprogrammnamen[0], "");
  EXPECT_EQ(Undoschrittoffen, 0);
  EXPECT_EQ(global::Lasteinzugsdatei, "");
  EXPECT_EQ(global::Projektdatenerfasst, 0);
}

using Definieren = Makrolauf;

// DEF takes a name written with a leading slash and a value, and removes both from the stack when
// it succeeds. On an error the operands stay, so the expected stack also shows how far DEF got. A
// name that is not defined is pushed as its own text, which is why "Ä" appears beside 7: it does
// not match "ä".
TEST_F(Definieren, Tabelle) {
  struct Fall {
    std::vector<std::string> programm;
    std::vector<std::string> stapel;
    int32_t fehler;
  };
  const Fall faelle[] = {
    {{"/A", "5", "DEF", "a"}, {"5"}, 0},                        // stored in lower case, found in any case
    {{"/x", "1", "DEF", "/X", "2", "def", "x"}, {"2"}, 0},       // redefinition, lower-case word
    {{"/1", "5", "DEF"}, {"/1", "5"}, 37},                      // numeric name: both stay
    {{"/", "5", "DEF"}, {"/", "5"}, 37},                        // empty name
    {{"y", "DEF"}, {"y"}, 1},
    {{"/ä", "7", "DEF", "Ä", "ä"}, {"Ä", "7"}, 0},               // only A-Z are folded
    {{"/v", "$@§text mit blank", "DEF", "v"}, {"text mit blank"}, 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.programm.front() + " " + f.programm.back());
    // laufen clears only Makroabbruch, so the code of the previous case is wiped here and cannot
    // pass for this one's.
    Letzterfehlercode = 0;
    laufen(f.programm);
    EXPECT_EQ(stapel(), f.stapel);
    EXPECT_EQ(Letzterfehlercode, f.fehler);
  }
}

// The first run tells which row and which count a single DEF leads to. The second starts again
// from an emptied table, so equal numbers after two DEFs mean that the second wrote over the row
// instead of adding one.
TEST_F(Definieren, NeudefinitionBehaeltDieZeile) {
  laufen({"/x", "1", "DEF"});
  const int32_t zeile = variablenzeile("x");
  const int32_t anzahl = Variablenanzahl;
  laufen({"/x", "1", "DEF", "/X", "2", "DEF"});
  EXPECT_EQ(variablenzeile("x"), zeile);
  EXPECT_EQ(Variablenanzahl, anzahl);
  EXPECT_EQ(Variablen[size_t(zeile)].wert, "2");
}

// Defining the variable einheit has a side effect on the globals: code, factor and text of the
// display unit change, and umrfaktor is rewritten to match. The variable itself keeps the spelling
// given, so "M" stays "M" while the unit text becomes "m".
TEST_F(Definieren, EinheitSchaltetDieAnzeigeeinheit) {
  struct Fall {
    const char* wert;
    uint8_t code;
    double faktor;
    const char* text;
    const char* umrfaktor;
  };
  // The unit is recognised in any case. Very small factors are written with an exponent,
  // 0.0000005399568 as 5.399568E-7. An unknown word is still stored as the variable's value.
  const Fall faelle[] = {
    {"cm", 2, 0.1, "cm", "0.1"},          {"M", 3, 0.001, "m", "0.001"},
    {"inch", 5, 0.03937, "in", "0.03937"}, {"Miles", 8, 0.0000005399568, "mls", "5.399568E-7"},
    {"parsec", 1, 1, "mm", "1"},  // unknown: the unit stays
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert);
    // Back to millimetres before each case; otherwise parsec would be compared with what Miles
    // left behind.
    global::Masseinheit = 1;
    global::Einheitenfaktor = 1;
    global::Einheitentext = "mm";
    laufen({"/Einheit", std::string("$@§") + f.wert, "DEF"});
    EXPECT_EQ(variable("einheit"), f.wert);
    EXPECT_EQ(global::Masseinheit, f.code);
    EXPECT_DOUBLE_EQ(global::Einheitenfaktor, f.faktor);
    EXPECT_EQ(global::Einheitentext, f.text);
    EXPECT_EQ(variable("umrfaktor"), f.umrfaktor);
  }
}

using Befehlsende = Makrolauf;

// A command body can set Befehlsendeauslassen to make ausfuehren skip its closing steps, among
// them the one that remembers the last command. The name is registered in capitals and called in
// lower case, so the lookup folds case.
TEST_F(Befehlsende, AbgebrochenePunktlisteWirdNichtAlsLetzterBefehlGemerkt) {
  befehlregistrieren("M1HALBFERTIG", [](const std::string&) { Befehlsendeauslassen = true; });
  letzterBefehl = "VORHER";
  ausfuehren("m1halbfertig");
  EXPECT_EQ(letzterBefehl, "VORHER");
  ausfuehren("DEF");  // fails with error 1, but the tail runs
  EXPECT_EQ(letzterBefehl, "DEF");
  EXPECT_EQ(Letzterfehlercode, 1);
}

using Fehlermeldungen = Makrolauf;

// With Makrodatei empty the message has the long editor form, and a name in Unterprogrammnamen[0]
// is appended as " in sub1#". With a macro file set the texts are short and carry the code,
// without the subroutine.
TEST_F(Fehlermeldungen, EditorformUndAussenform) {
  struct Fall {
    int32_t code;
    const char* name;
    const char* unterprogramm;
    const char* makrodatei;
    const char* meldung;
  };
  // How much of the name survives outside the editor depends on the code: 1 and 22 drop it, 13
  // adds "bei SIN", 102 appends it after two blanks, and 6 names the missing file instead of a
  // code. Code 98 has no text of its own here and gets the general one.
  const Fall faelle[] = {
    {1, "ADD", "", "", "Zuwenig Parameter für ADD"},
    {1, "ADD", "sub1", "", "Zuwenig Parameter für ADD in sub1#"},
    {1, "ADD", "sub1", "/m/x.mak", "Es ist ein Fehler aufgetreten. Fehlercode: 1"},
    {2, "abc", "", "", "Unterprogramm \"abc\" nicht gefunden"},
    {13, "SIN", "", "/m/x.mak", "Es ist ein Fehler aufgetreten. Fehlercode: 13 bei SIN"},
    {6, "bild.bmp", "", "/m/x.mak", "Es fehlt folgende Datei: bild.bmp"},
    {22, "/m/p", "", "/m/x.mak", "Es ist ein Fehler aufgetreten. Fehlercode: 22"},
    {102, "GETLISTINFO", "", "/m/x.mak", "Es ist ein Fehler aufgetreten. Fehlercode: 102  GETLISTINFO"},
    {24, "/m/a.txt", "", "", "Die Datei /m/a.txt ist kein Makro"},
    {37, "12", "", "", "Die Zahl 12 ist als Variablenname nicht zulässig."},
    {21, "r", "r", "", "Unerlaubter rekursiver Aufruf von r. in r#"},
    {40, "{", "", "", "Zu viele verschachtelte Schleifen bei {"},
    {98, "LINETO", "", "", "Unbekannter Fehler führte zum Abbruch bei LINETO"},
    {11, "}", "", "", "Schleifende ohne Schleifenanfang"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.meldung);
    Unterprogrammnamen[0] = f.unterprogramm;
    Makrodatei = f.makrodatei;
    EXPECT_EQ(fehlermeldung(f.code, f.name), f.meldung);
  }
  Unterprogrammnamen[0].clear();
}

// The same error is raised twice, and only Makrodatei differs. psfehler is called without laufen,
// so Makroabbruch has to be cleared by hand first.
TEST_F(Fehlermeldungen, Code99AussenBleibtStummUndDerLaufGehtWeiter) {
  Makrodatei = "/m/x.mak";
  Makroabbruch = 0;
  psfehler(99, "FILEREAD");
  EXPECT_TRUE(meldungen.empty());
  EXPECT_EQ(Makroabbruch, 0);
  Makrodatei.clear();
  psfehler(99, "FILEREAD");
  EXPECT_EQ(meldungen, std::vector<std::string>{"Unbekannter Fehler bei FILEREAD"});
  EXPECT_EQ(Makroabbruch, 1);
}

// "{" takes the 100 off the stack, so the 50 entries are all ones. The push in pass 51 fails with
// code 39, and the run ends there: the "2" is not reached and the box appears once.
TEST_F(Fehlermeldungen, VollerStapelBeendetDenLauf) {
  // The fixture's saved globals do not include Stapelgrenze, so the test keeps the old limit and
  // puts it back itself.
  const int32_t grenze = Stapelgrenze;
  Stapelgrenze = 50;
  laufen({"100", "{", "1", "}", "2"});
  Stapelgrenze = grenze;
  EXPECT_EQ(Stackzeiger, 50);
  EXPECT_EQ(Letzterfehlercode, 39);
  EXPECT_EQ(meldungen, std::vector<std::string>{"Der Stapel ist voll (50 Einträge) bei 1"});
}

}  // namespace
}  // namespace kv::macro::m1test
