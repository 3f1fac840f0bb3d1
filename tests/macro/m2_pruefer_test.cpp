// The checker: how source lines become program items and how they are coloured.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "macro/maschine.h"
#include "macro/pruefer.h"

namespace kv::macro {
namespace m2pruefer {

// The marker in front of an item tells a string from a word: without it (Plan) and Plan would give
// the same item.
const std::string K(Zeichenkettenkennung);

struct Zeilenfall {
  const char* zeile;
  std::vector<std::string> elemente;
};

TEST(M2Pruefer, ZeilenWerdenZuElementen) {
  const Zeilenfall faelle[] = {
      {"10 20 ADD", {"10", "20", "ADD"}},
      {"(Hallo Welt) ALERT", {K + "Hallo Welt", "ALERT"}},
      {"(a (b) c) ALERT", {K + "a (b) c", "ALERT"}},
      {"/titel (Plan)", {"/titel", K + "Plan"}},
      {"(Plan)x y", {K + "Plan", "x", "y"}},
      {"() ( )", {K, K + " "}},
      {"(offen bis (zum) Ende", {K + "offen bis (zum) Ende"}},
      {"% Kommentar", {}},
      {"%", {}},
      {"ADD % Rest (x)", {"ADD"}},
      {"x%y z(w)", {}},
      {"x%y z", {"x%y", "z"}},
      {"\t10  \t 20\tADD ", {"10", "20", "ADD"}},
      {"sub1# 1,5 2.5 mul", {"sub1#", "1,5", "2.5", "mul"}},
      {"(Maß (ä)) STRADD", {K + "Maß (ä)", "STRADD"}},
      {"", {}},
  };
  // Inner parentheses stay part of a string, a closing one ends the item without a blank, and an
  // unclosed string runs to the end of the line. "x%y z" keeps the % inside the word, while "x%y
  // z(w)" yields no items.
  for (const auto& f : faelle) {
    std::vector<std::string> elemente;
    zeilepruefen(f.zeile, &elemente, nullptr);
    EXPECT_EQ(elemente, f.elemente) << "Zeile: " << f.zeile;
  }
}

TEST(M2Pruefer, FarbenEinerZeile) {
  using F = Farbklasse;
  struct Fall {
    const char* zeile;
    std::vector<Einfaerbung> farben;
  };
  // Each entry is start, length and class. In "add (Hi) x % c" the command covers 0 to 2, the
  // parentheses stand at 4 and 7 with the string between them, and the comment takes the last 3
  // characters from 11. The x at 9 is no command and gets no entry, just as "()" gets none for its
  // empty string.
  const Fall faelle[] = {
      {"add (Hi) x % c", {{0, 3, F::Befehl}, {4, 1, F::Klammer}, {5, 2, F::Zeichenkette}, {7, 1, F::Klammer},
                          {11, 3, F::Kommentar}}},
      {"x%y z(w)", {{1, 7, F::Kommentar}}},
      {"(a (b) c", {{0, 1, F::Klammer}, {1, 7, F::Zeichenkette}}},
      {"()", {{0, 1, F::Klammer}, {1, 1, F::Klammer}}},
      {"\tUNDO name", {{1, 4, F::Befehl}}},
  };
  for (const auto& f : faelle) {
    std::vector<Einfaerbung> farben;
    zeilepruefen(f.zeile, nullptr, &farben);
    EXPECT_EQ(farben, f.farben) << "Zeile: " << f.zeile;
  }
}

class M2Quelltext : public ::testing::Test {
 protected:
  void SetUp() override {
    pruefer.zeileeinfaerben = [this](int32_t z, const std::vector<Einfaerbung>&) { gefaerbt.push_back(z); };
    pruefer.statusanzeigen = [this](const std::string& t) { status.push_back(t); };
    // Counts the pauses instead of waiting.
    pruefer.pause = [this](int32_t) { ++pausen; };
    // Leftovers of an earlier program, so that a test notices when they are not replaced.
    Programm = {"alt"};
    Programmlaenge = 7;
  }
  Quelltextpruefer pruefer;
  std::vector<int32_t> gefaerbt;
  std::vector<std::string> status;
  int pausen = 0;
};

TEST_F(M2Quelltext, UebersetzenHaengtZweiEndmarkenAn) {
  pruefer.pruefen(quelltextzeilen("10 20 ADD\r\n\r\n(x y) ALERT % c\nende#\n"), true, false);
  // "ende#" is an ordinary item; the end marks are the two separate "#". Programmlaenge leaves
  // them out, hence 6 with eight entries.
  EXPECT_EQ(Programm, (std::vector<std::string>{"10", "20", "ADD", K + "x y", "ALERT", "ende#", "#", "#"}));
  EXPECT_EQ(Programmlaenge, 6);
  EXPECT_TRUE(gefaerbt.empty());

  pruefer.pruefen(quelltextzeilen(""), true, false);
  // Even an empty source replaces the old program, and the two marks are there for it as well.
  EXPECT_EQ(Programm, (std::vector<std::string>{"#", "#"}));
  EXPECT_EQ(Programmlaenge, 0);
}

TEST_F(M2Quelltext, VollePruefungFaerbtAlleZeilenUndLeertDasProgramm) {
  pruefer.pruefen({"10 20 ADD", "", "x"}, true, true);
  EXPECT_EQ(Programm, (std::vector<std::string>{"#", "#"}));
  EXPECT_EQ(Programmlaenge, 0);
  EXPECT_EQ(gefaerbt, (std::vector<int32_t>{0, 2}));
}

TEST_F(M2Quelltext, NachAenderungenWerdenNurGeaenderteZeilenGefaerbt) {
  // The full pass fills the buffer that later passes compare against. Without it there would be no
  // earlier state to find changes from.
  pruefer.pruefen({"a", "b", "c"}, true, true);
  gefaerbt.clear();
  pruefer.pruefen({"a", "B ADD", "c"}, false, true);
  EXPECT_EQ(gefaerbt, (std::vector<int32_t>{1}));
  EXPECT_EQ(Programm, (std::vector<std::string>{"#", "#"}));  // untouched

  // An inserted empty line shifts the lines after it without colouring them again.
  gefaerbt.clear();
  pruefer.pruefen({"a", "", "B ADD", "c"}, false, true);
  EXPECT_TRUE(gefaerbt.empty());
  // The buffer takes over the inserted line, so that the next comparison starts from the current
  // text.
  EXPECT_EQ(pruefer.puffer(), (std::vector<std::string>{"a", "", "B ADD", "c"}));

  // A line appended at the end is coloured.
  gefaerbt.clear();
  pruefer.pruefen({"a", "", "B ADD", "c", "d"}, false, true);
  EXPECT_EQ(gefaerbt, (std::vector<int32_t>{4}));
}

TEST_F(M2Quelltext, FortschrittHoechstensAlleHundertZeilen) {
  std::vector<std::string> zeilen(300, "1 2 ADD");
  pruefer.pruefen(zeilen, true, false);
  // The closing empty text clears the status line. The two messages before it match the two pauses
  // counted below.
  EXPECT_EQ(status, (std::vector<std::string>{" Compiliere Quelltext: 34%", " Compiliere Quelltext: 68%", ""}));
  EXPECT_EQ(pausen, 2);
  // 300 lines of three items each, without the end marks.
  EXPECT_EQ(Programmlaenge, 900);

  status.clear();
  pruefer.pruefen(zeilen, true, true);
  EXPECT_EQ(status.front(), " Prüfe Quelltext: 34%");
  EXPECT_EQ(status.back(), "");

  // Colouring alone shows no progress.
  status.clear();
  zeilen[250] = "x";
  pruefer.pruefen(zeilen, false, true);
  EXPECT_EQ(status, (std::vector<std::string>{""}));
}

}  // namespace m2pruefer
}  // namespace kv::macro
