// The interpreter: operands, variables, the fast path and where a run stops.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/textzuzahl.h"
#include "m1_makrotest.h"
#include "macro/ausfuehren.h"
#include "macro/makrodienste.h"

namespace kv::macro::m1test {
namespace {

using Interpreter = Makrolauf;

using Schnellweg = Makrolauf;

// Each row gives the program, the stack it leaves, the error code and, where one is stated, the
// message. A failing operation leaves its operands on the stack.
TEST_F(Schnellweg, Rechnen) {
  // Results carry up to 15 significant digits, so 999999999999999 plus 1 turns into 1E15. A text
  // that is no number gives 1 in SUB but error 97 in ADD and MUL, and only the divisor "0" gives
  // code 9, while "0.0" ends with 97.
  const Programmfall faelle[] = {
    {{"3", "4", "SUB"}, {"-1"}, 0, nullptr},
    {{"10", "4", "sub"}, {"6"}, 0, nullptr},
    {{"x", "4", "SUB"}, {"1"}, 0, nullptr},  // no number: 1, no error
    {{"1.5", "2,25", "ADD"}, {"3.75"}, 0, nullptr},
    {{"0.1", "0.2", "ADD"}, {"0.3"}, 0, nullptr},
    {{"-7", "3", "MUL"}, {"-21"}, 0, nullptr},
    {{"1", "3", "DIV"}, {"0.333333333333333"}, 0, nullptr},
    {{"999999999999999", "1", "ADD"}, {"1E15"}, 0, nullptr},
    {{"100000000000000", "10", "MUL"}, {"1E15"}, 0, nullptr},
    {{"-5", "5", "ADD"}, {"0"}, 0, nullptr},
    {{"1E300", "1E300", "MUL"}, {"1E300", "1E300"}, 97, nullptr},
    {{"x", "4", "ADD"}, {"x", "4"}, 97, "Unbekannter Fehler führte zum Abbruch bei ADD  x   4  "},
    {{"x", "2", "MUL"}, {"x", "2"}, 97, "Unbekannter Fehler führte zum Abbruch bei MUL  x   2  "},
    {{"5", "0", "DIV"}, {"5", "0"}, 9, "Divison durch 0 bei DIV"},
    {{"5", "0.0", "DIV"}, {"5", "0.0"}, 97, nullptr},
    {{"5", "ADD"}, {"5"}, 1, "Zuwenig Parameter für ADD"},
    {{"1", "MOVETO"}, {"1"}, 1, "Zuwenig Parameter für MOVETO"},
    {{"a", "1", "LINETO"}, {"a", "1"}, 97, nullptr},
    {{"1", "2", "MOVETO", "7"}, {"7"}, 0, nullptr},
  };
  for (const auto& f : faelle) pruefen(f);
}

// With the comma set, "0.25" is still read with its point, and the result is written with a comma:
// (1.5 + 1) * 0.25 gives "0,625".
TEST_F(Schnellweg, DezimalkommaDesBenutzers) {
  core::setzedezimaltrennzeichen(',');
  laufen({"1,5", "1", "ADD", "0.25", "MUL"});
  EXPECT_EQ(stapel(), std::vector<std::string>{"0,625"});
}

TEST_F(Schnellweg, GeleerteObereZelle) {
  laufen({"1", "2", "ADD"});
  EXPECT_EQ(Stack[1], "");  // the fast arithmetic clears the vacated cell
  // The cell above the count still holds "2" afterwards, so the text of a cell means something
  // only below Stackzeiger.
  laufen({"1", "2", "MOVETO"});
  EXPECT_EQ(Stack[1], "2");  // MOVETO only lowers the count
}

// The fast path's number reading must give what the general conversion
// gives, for either separator.
TEST_F(Schnellweg, ZahlenLesenWieDieAllgemeineUmwandlung) {
  // The list covers signs, leading zeros, numbers of 15 and 16 digits, blanks, repeated separators
  // and texts that are no number at all.
  const char* texte[] = {"0", "-0", "7", "-12", "007", "123456789012345", "-999999999999999",
                         "1234567890123456", "12a", "-", "+5", " 5", "5 ", "", "1,5", "1.2,3",
                         "1,2,3", "1e3", ".5", "-,25"};
  for (const char* t : texte) for (char trenner : {'.', ','}) {
    SCOPED_TRACE(std::string(t) + " " + trenner);
    core::setzedezimaltrennzeichen(trenner);
    bool allgemeinok = true;
    double allgemein = 0;
    try {
      allgemein = core::textzuzahl(t);
    } catch (const std::exception&) {
      // A text the general conversion rejects must make ADD fail with 97 instead of giving some
      // number.
      allgemeinok = false;
    }
    Letzterfehlercode = 0;
    // The prefix marks the item as a string. Without it the empty text would end the run, and
    // others could be taken for something other than an operand. Adding 0 sends the text through
    // the fast path without changing its value.
    laufen({std::string("$@§") + t, "0", "ADD"});
    if (!allgemeinok) {
      EXPECT_EQ(Letzterfehlercode, 97);
      continue;
    }
    ASSERT_EQ(Letzterfehlercode, 0);
    // Adding 0 here turns a negative zero into a positive one, just as the ADD in the program does
    // for "-0".
    EXPECT_EQ(stapel(), std::vector<std::string>{zahltext(allgemein + 0)});
  }
}

TEST_F(Schnellweg, ErgebnistexteGleichenDemAllgemeinenFormat) {
  // The fixed seed gives the same values in each run, so a failure can be repeated.
  std::mt19937_64 zufall(4711);
  // These values lie where the format is delicate: near 1e-5 and 1e15, where the notation may
  // change, and where rounding to 15 digits carries over, as 0.99999999999999995 does.
  std::vector<double> werte = {0.5,    -0.25,   1e-5,   9.99999999999999e-6, 1e-6, 0.1 + 0.2,
                               1.0 / 3, 2.0 / 3, 1e15 - 0.5, 999999999999999.4, 123456.7890123456789,
                               0.99999999999999995, 9.9999999999999995, 1.5e300, -4.9e-300, 1e16 + 2};
  for (int i = 0; i < 3000; ++i) {
    const double mantisse = std::uniform_real_distribution<double>(-10, 10)(zufall);
    werte.push_back(mantisse * std::pow(10.0, std::uniform_int_distribution<int>(-12, 20)(zufall)));
  }
  for (char trenner : {'.', ','}) {
    for (double w : werte) {
      core::setzedezimaltrennzeichen(trenner);
      char text[40];
      std::snprintf(text, sizeof text, "%.17g", w);  // exact; read with either separator
      // Seventeen digits identify a double exactly, so any difference comes from the formatting
      // and not from reading the text.
      laufen({text, "0", "ADD"});
      // Stops at the first mismatch, as one formatting error could otherwise be reported thousands
      // of times.
      ASSERT_EQ(stapel(), std::vector<std::string>{zahltext(w)}) << text;
    }
  }
}

TEST_F(Interpreter, Operanden) {
  // In the first row i is 2, so a[i] becomes a[2], which is a variable holding "x". In the second
  // row a[2] is not defined, so the resolved name itself lands on the stack.
  const Programmfall faelle[] = {
    {{"/i", "2", "DEF", "/a[2]", "x", "DEF", "a[i]"}, {"x"}, 0, nullptr},
    {{"/i", "2", "DEF", "a[i]"}, {"a[2]"}, 0, nullptr},
    {{"/i", "2", "DEF", "a[i]rest"}, {"a[2]"}, 0, nullptr},  // what follows "]" is dropped
    {{"a[2]"}, {"a[2]"}, 0, nullptr},                        // only a variable is resolved
    {{"a]b[c"}, {"a]b[c"}, 0, nullptr},
    {{"/pi", "3", "DEF", "$@§pi", "pi"}, {"pi", "3"}, 0, nullptr},  // a string is never a variable
    {{"$@§ADD"}, {"ADD"}, 0, nullptr},                               // ... nor a command
    {{"CLOSE"}, {"CLOSE"}, 0, nullptr},  // a word outside the directory is an operand
    {{"Subroutine"}, {"no"}, 0, nullptr},
  };
  for (const auto& f : faelle) pruefen(f);
}

TEST_F(Interpreter, WoDerLaufEndet) {
  struct Fall {
    std::vector<std::string> programm;
    std::vector<std::string> stapel;
  };
  // The first row shows that the end mark is pushed like an operand when it is the very first
  // item. In the others, items after the end never reach the stack.
  const Fall faelle[] = {
    {{}, {"#"}},                              // an empty source: the end mark runs once
    {{"1", "sub1#", "2", "RETURN"}, {"1"}},   // a label ends the main program
    {{"1", "", "2"}, {"1"}},                   // an empty line of a macro file
    {{"1", "a#b", "2"}, {"1", "a#b", "2"}},    // "#" inside an item is no end
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.programm.size());
    laufen(f.programm);
    EXPECT_EQ(stapel(), f.stapel);
    // All these ends are normal ones and must not set an error code.
    EXPECT_EQ(Letzterfehlercode, 0);
  }
}

TEST_F(Interpreter, FehlerImUnterprogrammNenntEs) {
  // The label ends the main program, so ADD is reached only through CALL. The message then carries
  // the label, which errors in the main program lack.
  laufen({"$@§sub1", "CALL", "sub1#", "ADD", "RETURN"});
  EXPECT_EQ(meldungen, std::vector<std::string>{"Zuwenig Parameter für ADD in sub1#"});
}

// ADD finds one operand instead of two and aborts the run, so "2" and "3" are never pushed and
// just one message appears.
TEST_F(Interpreter, AbbruchHaeltNachDemLaufendenEintrag) {
  laufen({"1", "ADD", "2", "3"});
  EXPECT_EQ(stapel(), std::vector<std::string>{"1"});
  EXPECT_EQ(meldungen.size(), 1u);
}

TEST_F(Interpreter, BilanzpruefungImDebugmodus) {
  std::vector<std::string> warnungen;
  Warnbox = [&](const std::string& m) { warnungen.push_back(m); };
  Debugmodus = 1;
  // The program holds two IF against one ENDIF, a /x without DEF and a { without }, so each of the
  // three checks has something to report.
  laufen({"1", "IF", "/x", "{", "2", "ENDIF", "IF"});
  Debugmodus = 0;
  // The handler refers to a local list and must be removed before the test returns.
  Warnbox = nullptr;
  EXPECT_EQ(warnungen, (std::vector<std::string>{"Fehler: unterschiedliche Anzahl IF und ENDIF",
                                                 "Fehler: unterschiedliche Anzahl /var und DEF",
                                                 "Fehler: unterschiedliche Anzahl { und }"}));
  EXPECT_EQ(stapel(), std::vector<std::string>{"1"});  // the first item still runs
  // The counts of the check stay readable after the run.
  EXPECT_EQ(Letztebilanz.ifs, 2);
  EXPECT_EQ(Letztebilanz.endifs, 1);
}

TEST_F(Interpreter, SchrittbudgetBeendetEndloseSchleifen) {
  Schrittbudget = 1000;
  // The loop body and its closing brace are six items, so 1000 steps allow about 166 passes,
  // within the limits checked below.
  laufen({"/x", "0", "DEF", "2000000000", "{", "/x", "x", "1", "ADD", "DEF", "}"});
  EXPECT_TRUE(Schrittbudgeterschoepft);
  EXPECT_EQ(Makroabbruch, 1);
  const double durchlaeufe = std::stod(variable("x"));
  EXPECT_GT(durchlaeufe, 100);
  EXPECT_LT(durchlaeufe, 200);
}

// The loop is empty, so nothing but the regular pumping of messages can notice the abort. One call
// is enough to end the run, and the text after the loop is never pushed.
TEST_F(Interpreter, AbbruchknopfWirktAuchInLangenRechnungen) {
  int32_t gepumpt = 0;
  makrodienste().nachrichtenverarbeiten = [&] {
    ++gepumpt;
    Makroabbruch = 1;  // the abort button was pressed meanwhile
  };
  laufen({"2000000000", "{", "}", "$@§danach"});
  // The callback refers to a local counter and must not outlive it.
  makrodienste().nachrichtenverarbeiten = nullptr;
  EXPECT_EQ(gepumpt, 1);
  EXPECT_EQ(Makroabbruch, 1);
  EXPECT_EQ(stapel(), std::vector<std::string>{});
}

TEST_F(Interpreter, LaufVonAussenStelltProgrammUndOrdnerWiederHer) {
  const auto ordner = std::filesystem::temp_directory_path() / ("m1aussen" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  const std::vector<std::string> items = {"/v", "1", "DEF", "5", "#", "#"};
  const std::string datei = (ordner / "x.mak").string();
  {
    // The inner block closes the stream, so the file is fully written before it is run.
    std::ofstream aus(datei, std::ios::binary);
    for (const auto& i : items) aus << i << "\r\n";
  }
  global::Makropfad = "/vorher/";
  Programm = {"alt", "#", "#"};
  // The length counts just the one real item, not the two end marks behind it.
  Programmlaenge = 1;
  std::vector<std::string> meldungenvorher = meldungen;
  const auto sicherung = Programm;
  global::Funktionscode = 100;
  // The file runs as a program of its own, and the caller's program and macro folder must be back
  // in place afterwards.
  makrodateiausfuehren(datei);
  std::filesystem::remove_all(ordner);
  EXPECT_EQ(Makrodatei, datei);
  EXPECT_EQ(meldungen, meldungenvorher);
  EXPECT_EQ(Programm, sicherung);
  // The file pushed 5 and defined v, yet neither the stack nor the variables keep anything of it.
  EXPECT_EQ(Stackzeiger, 0);
  EXPECT_EQ(Variablenanzahl, 0);
  EXPECT_EQ(global::Makropfad, "/vorher/");
  EXPECT_EQ(global::Makrolaeuft, 0);
}

}  // namespace
}  // namespace kv::macro::m1test
