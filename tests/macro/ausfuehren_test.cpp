// The executor frame: word matching, operand checks and the text forms of results.
#include <gtest/gtest.h>

#include <set>

#include "core/zahlformat.h"
#include "macro/ausfuehren.h"
#include "macro/makrofehler.h"
#include "macro/maschine.h"

namespace kv::macro {
namespace {

class Ausfuehrrahmen : public ::testing::Test {
 protected:
  void SetUp() override {
    trenner_ = core::dezimaltrennzeichen();
    Stackzeiger = 0;
    Makroabbruch = 0;
    Letzterfehlercode = 0;
    befehlregistrieren("ZWEIMAL", [](const std::string&) {
      if (!genugoperanden(1)) return;
      ergebnis(1, zahltext(zahloperand(1, 0) * 2));
    });
  }
  void TearDown() override { core::setzedezimaltrennzeichen(trenner_); }
  char trenner_ = '.';
};

TEST_F(Ausfuehrrahmen, KleingeschriebenesWortLaeuftUndWirdGemerkt) {
  push("21");
  ausfuehren("zweimal");
  ASSERT_EQ(Stackzeiger, 1);
  EXPECT_EQ(Stack[0], "42");
  EXPECT_EQ(letzterBefehl, "ZWEIMAL");
}

TEST_F(Ausfuehrrahmen, ZuWenigOperandenMeldetFehler1UndLaesstDenStapel) {
  ausfuehren("ZWEIMAL");
  EXPECT_EQ(Stackzeiger, 0);
  EXPECT_EQ(Letzterfehlercode, 1);
  EXPECT_EQ(Letztefehlermeldung, "Zuwenig Parameter für ZWEIMAL");
  EXPECT_EQ(Makroabbruch, 1);
}

TEST_F(Ausfuehrrahmen, KeineZahlEndetAlsSchwererFehler) {
  push("abc");
  ausfuehren("ZWEIMAL");
  EXPECT_EQ(Letzterfehlercode, 13);
  EXPECT_EQ(Stackzeiger, 1);
}

TEST_F(Ausfuehrrahmen, UnbekanntesWortTutNichts) {
  push("1");
  ausfuehren("GIBTESNICHT");
  EXPECT_EQ(Stackzeiger, 1);
  EXPECT_EQ(Letzterfehlercode, 0);
}

TEST_F(Ausfuehrrahmen, ZahltexteMitDemDezimaltrennzeichenDesBenutzers) {
  core::setzedezimaltrennzeichen(',');
  EXPECT_EQ(zahltext(0.5), "0,5");
  EXPECT_EQ(zahltext(1e20), "1E20");
  core::setzedezimaltrennzeichen('.');
  EXPECT_EQ(zahltext(0.5), "0.5");
  EXPECT_EQ(zahltext(-3), "-3");
}

TEST(Befehlsverzeichnis, EnthaeltDieListeUndDieZweiVerstecktenWorte) {
  EXPECT_EQ(befehlsliste().size(), 227u);
  EXPECT_TRUE(istbefehl("add"));
  EXPECT_TRUE(istbefehl("UNDO"));
  EXPECT_TRUE(istbefehl("zezozovida"));
  EXPECT_FALSE(istbefehl("CLOSE"));
}

}  // namespace
}  // namespace kv::macro

namespace kv::macro {
namespace {

// Every word of the editor's command list reaches a body: the executor's own,
// or the interpreter's fast path for the nine words it runs itself. "%" opens
// a comment, which the checker removes before anything runs.
TEST(Befehlsverzeichnis, JedesWortHatEinenKoerper) {
  befehlsfamilieninstallieren();
  const std::set<std::string> schnellweg = {"ADD", "SUB", "MUL", "DIV", "MOVETO", "LINETO", "{", "}", "DEF", "%"};
  std::vector<std::string> ohne;
  for (const auto& w : befehlsliste())
    if (!befehlskoerper(w) && !schnellweg.count(w)) ohne.push_back(w);
  for (const char* w : {"UNDO", "ZEZOZOVIDA"})
    if (!befehlskoerper(w)) ohne.push_back(w);
  EXPECT_TRUE(ohne.empty()) << ::testing::PrintToString(ohne);
}

}  // namespace
}  // namespace kv::macro
