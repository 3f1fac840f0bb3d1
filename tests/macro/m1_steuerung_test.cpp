// Control flow: counted loops, EXIT, IF/ELSE/ENDIF, CALL/RETURN and INCLUDE.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "m1_makrotest.h"
#include "macro/steuerung.h"
#include "tests/ordnertest.h"

namespace kv::macro::m1test {
namespace {

using Schleifen = Makrolauf;

// The count is checked at the closing brace, so 0 and -4 still run the body once. A count that is
// not whole is refused with code 97 and stays on the stack.
TEST_F(Schleifen, Tabelle) {
  // In the first EXIT case i grows by one each pass. Passes 1 and 2 give -2 and -1, both true for
  // IF, so 0 is pushed and EXIT does nothing. Pass 3 gives 0, ELSE pushes 1 and EXIT leaves before
  // i is pushed: the stack has 1 and 2, then "danach" and the final i, 3.
  const Programmfall faelle[] = {
    {{"3", "{", "1", "}"}, {"1", "1", "1"}, 0, nullptr},
    {{"0", "{", "1", "}"}, {"1"}, 0, nullptr},
    {{"-4", "{", "1", "}"}, {"1"}, 0, nullptr},
    {{"2", "{", "2", "{", "x", "}", "}"}, {"x", "x", "x", "x"}, 0, nullptr},
    {{"{"}, {}, 1, "Zuwenig Parameter für {"},
    {{"1", "}"}, {"1"}, 11, "Schleifende ohne Schleifenanfang"},
    {{"2.5", "{", "1", "}"}, {"2.5"}, 97, "Unbekannter Fehler führte zum Abbruch bei {  2.5     "},
    // EXIT leaves the loop in the pass whose condition is true and goes on after "}"
    {{"/i", "0", "DEF", "5", "{", "/i", "i", "1", "ADD", "DEF", "i", "3", "SUB", "IF", "0", "ELSE", "1",
      "ENDIF", "EXIT", "i", "}", "$@§danach", "i"},
     {"1", "2", "danach", "3"}, 0, nullptr},
    // EXIT in an inner loop closes only that one
    {{"2", "{", "9", "{", "1", "EXIT", "x", "}", "y", "}"}, {"y", "y"}, 0, nullptr},
    {{"0", "EXIT"}, {"0"}, 10, "EXIT nur innerhalb von Schleifen erlaubt"},
    {{"EXIT"}, {}, 1, "Zuwenig Parameter für EXIT"},
  };
  for (const auto& f : faelle) pruefen(f);
}

// Opens one loop more than the control stack holds and closes none. The last "{" is refused before
// the depth is raised, so Schleifentiefe stays at the limit and not one above it.
TEST_F(Schleifen, ZuTiefeVerschachtelungWirdAbgewiesen) {
  std::vector<std::string> p;
  for (int i = 0; i < Steuerstapelgroesse + 1; ++i) {
    p.push_back("1");
    p.push_back("{");
  }
  laufen(p);
  EXPECT_EQ(Letzterfehlercode, 40);
  EXPECT_EQ(Schleifentiefe, Steuerstapelgroesse);
}

using Bedingungen = Makrolauf;

// IF compares the text and not the number, so "0.0" and an empty text both count as true.
TEST_F(Bedingungen, Tabelle) {
  const Programmfall faelle[] = {
    {{"0", "IF", "a", "ELSE", "b", "ENDIF"}, {"b"}, 0, nullptr},
    {{"1", "IF", "a", "ELSE", "b", "ENDIF"}, {"a"}, 0, nullptr},
    {{"0", "if", "a", "endif", "c"}, {"c"}, 0, nullptr},
    {{"0.0", "IF", "a", "ENDIF"}, {"a"}, 0, nullptr},  // only "0" is false
    {{"$@§", "IF", "a", "ENDIF"}, {"a"}, 0, nullptr},
    // a skipped branch skips nested blocks whole, with their ELSE
    {{"0", "IF", "1", "IF", "a", "ELSE", "b", "ENDIF", "ELSE", "c", "ENDIF"}, {"c"}, 0, nullptr},
    {{"1", "IF", "0", "IF", "a", "ELSE", "b", "ENDIF", "ELSE", "c", "ENDIF"}, {"b"}, 0, nullptr},
    {{"0", "IF", "a"}, {"a"}, 0, nullptr},  // no ENDIF: nothing is skipped
    {{"IF"}, {}, 1, "Zuwenig Parameter für IF"},
  };
  for (const auto& f : faelle) pruefen(f);
}

using Unterprogramme = Makrolauf;

// CALL jumps to the label named like its operand plus "#", and RETURN goes back to the item after
// CALL. The label is found in any case, but "subroutine" shows the caller's spelling, Sub1. A
// label reached without a call ends the run: otherwise the first program would go on into sub1#,
// push a second "no" and fail at RETURN. For a missing label the name is already set when the
// error is raised, hence " in fehlt#".
TEST_F(Unterprogramme, Tabelle) {
  const Programmfall faelle[] = {
    {{"$@§Sub1", "CALL", "subroutine", "sub1#", "subroutine", "RETURN"}, {"Sub1", "no"}, 0, nullptr},
    // nested calls: "subroutine" names the innermost
    {{"$@§a", "CALL", "subroutine", "a#", "$@§b", "CALL", "subroutine", "RETURN", "b#", "subroutine", "RETURN"},
     {"b", "a", "no"}, 0, nullptr},
    {{"$@§fehlt", "CALL"}, {}, 2, "Unterprogramm \"fehlt\" nicht gefunden in fehlt#"},
    {{"RETURN"}, {}, 3, "RETURN ohne CALL"},
    {{"CALL"}, {}, 1, "Zuwenig Parameter für CALL"},
  };
  for (const auto& f : faelle) pruefen(f);
}

// The loop calls s twice, but the label is recorded once. Records start at index 1, and the
// position counts items from 0: "s#" is the sixth item, so 5.
TEST_F(Unterprogramme, ZweiterAufrufNimmtDenZwischenspeicher) {
  laufen({"2", "{", "$@§s", "CALL", "}", "s#", "1", "RETURN"});
  EXPECT_EQ(stapel(), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(Labelanzahl, 1);
  EXPECT_EQ(Labelnamen[1], "s#");
  EXPECT_EQ(Labelpositionen[1], 5);
}

// CALL takes the name off the stack each time, so the value stack does not grow; it is the call
// depth that hits its limit and ends the run with a single message.
TEST_F(Unterprogramme, EndloseRekursionEndetMitFehler) {
  laufen({"$@§r", "CALL", "r#", "$@§r", "CALL"});
  EXPECT_EQ(Letzterfehlercode, 21);
  EXPECT_EQ(Aufruftiefe, Steuerstapelgroesse);
  EXPECT_EQ(meldungen.size(), 1u);
}

// Sets up a macro folder and a folder that is neither macro nor program folder, side by side, so a
// path with ".." can lead from one to the other. The program folder is only named; the test that
// needs it creates it.
class Einbinden : public Makrolauf {
 protected:
  void SetUp() override {
    Makrolauf::SetUp();
    ordner_ = std::filesystem::temp_directory_path() /
              ("m1einbinden" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id and test name may have left.
    std::filesystem::remove_all(ordner_);
    std::filesystem::create_directories(ordner_ / "makros");
    std::filesystem::create_directories(ordner_ / "anderswo");
    global::Makropfad = (ordner_ / "makros").string() + "/";
    global::Programmpfad = (ordner_ / "programm").string() + "/";
  }
  void TearDown() override {
    std::filesystem::remove_all(ordner_);
    global::Makropfad.clear();
    Makrolauf::TearDown();
  }
  // Binary mode keeps "\r\n" and single bytes above 0x7F as written, which the line end and
  // encoding tests depend on.
  void schreiben(const std::filesystem::path& p, const std::string& inhalt) {
    std::ofstream(p, std::ios::binary) << inhalt;
  }
  std::filesystem::path ordner_;
};

// The included file is added to the running program: its five lines, the two end marks among them,
// raise Programmlaenge from 5 to 10. The run then goes on behind INCLUDE.
TEST_F(Einbinden, MachtDieLabelsDerDateiAufrufbar) {
  schreiben(ordner_ / "makros" / "lib.mak", "hilfe#\r\n$@§aus lib\r\nRETURN\r\n#\r\n#\r\n");
  laufen({"$@§lib.mak", "INCLUDE", "$@§hilfe", "CALL", "1"});
  EXPECT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(stapel(), (std::vector<std::string>{"aus lib", "1"}));
  EXPECT_EQ(Programmlaenge, 5 + 5);
}

// The bytes A7, FC and DF are §, ü and ß in Windows-1252. The "e" is a literal of its own because
// it is a hex digit and would otherwise be read as part of \xDF.
TEST_F(Einbinden, EinzelbytetextWirdUmgewandelt) {
  schreiben(ordner_ / "makros" / "alt.mak", "s#\n$@\xA7Gr\xFC\xDF" "e\nRETURN\n");
  laufen({"$@§alt.mak", "INCLUDE", "$@§s", "CALL"});
  EXPECT_EQ(stapel(), std::vector<std::string>{"Grüße"});
}

// fremd.mak exists, yet it is reported as not found, by relative and by absolute path alike: only
// the allowed folders count. A file inside them with the wrong extension gets its own code, 24,
// and a folder such as "." gives 23.
TEST_F(Einbinden, Fehler) {
  schreiben(ordner_ / "makros" / "text.txt", "1\n");
  schreiben(ordner_ / "anderswo" / "fremd.mak", "x#\n");
  const std::string m = global::Makropfad;
  struct Fall {
    std::string name;
    int32_t fehler;
    std::string meldung;
  };
  const Fall faelle[] = {
    {"fehlt.mak", 23, "Das eingebundene Makro " + m + "fehlt.mak konnte nicht gefunden werden."},
    {"text.txt", 24, "Die Datei " + m + "text.txt ist kein Makro"},
    {"../anderswo/fremd.mak", 23, "Das eingebundene Makro " + m + "../anderswo/fremd.mak konnte nicht gefunden werden."},
    {(ordner_ / "anderswo" / "fremd.mak").string(), 23, ""},
    {".", 23, ""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Letzterfehlercode = 0;
    laufen({"$@§" + f.name, "INCLUDE"});
    EXPECT_EQ(Letzterfehlercode, f.fehler);
    if (!f.meldung.empty()) EXPECT_EQ(Letztefehlermeldung, f.meldung);
    // The two items and the two end marks of laufen: a failed INCLUDE adds nothing to the program.
    EXPECT_EQ(Programm.size(), 4u);
  }
}

// Backslashes in the name work as folder separators and the extension may be in capitals. The
// second run shows that ".." is refused in this spelling too, so the folder check must come after
// the separators are converted.
TEST_F(Einbinden, UnterordnerMitRueckstrich) {
  std::filesystem::create_directories(ordner_ / "makros" / "lib");
  schreiben(ordner_ / "makros" / "lib" / "u.MAK", "u#\n$@§unten\nRETURN\n");
  laufen({"$@§lib\\u.MAK", "INCLUDE", "$@§u", "CALL"});
  EXPECT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(stapel(), std::vector<std::string>{"unten"});
  schreiben(ordner_ / "anderswo" / "fremd.mak", "x#\n");
  laufen({"$@§..\\anderswo\\fremd.mak", "INCLUDE"});
  EXPECT_EQ(Letzterfehlercode, 23);
}

// The name leaves the macro folder but ends up in the program folder, so the resolved path decides
// and not the ".." in it.
TEST_F(Einbinden, ProgrammordnerIstErlaubt) {
  std::filesystem::create_directories(ordner_ / "programm");
  schreiben(ordner_ / "programm" / "std.mak", "p#\n$@§std\nRETURN\n");
  laufen({"$@§../programm/std.mak", "INCLUDE", "$@§p", "CALL"});
  EXPECT_EQ(Letzterfehlercode, 0) << Letztefehlermeldung;
  EXPECT_EQ(stapel(), std::vector<std::string>{"std"});
}

}  // namespace
}  // namespace kv::macro::m1test
