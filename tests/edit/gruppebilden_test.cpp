/*
 * Checks grouping, dissolving, restacking and marking by name on drawings made of simple lines. A
 * test builds entries in the global arrays, sets marks, runs one command and compares the text
 * picture from gruppenbild with the expected order. Since the picture names lines by their x1 and
 * not by their index, it stays comparable when a command moves entries or an undo step adds
 * copies. Stamps, marks and flags are then checked by index where the final position is known.
 */
#include "edit/gruppebilden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bauteile.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"

using namespace kv::core;
using namespace kv::global;
using namespace kv::edit;
using namespace kv::test;

namespace {

class Gruppen : public ::testing::Test {
 protected:
  kv::test::Auswahlgrundstand grundstand_;  // puts back what a selection drawing sets
  kv::test::Globalsicherung laufstand_;     // and what SetUp sets besides
  void SetUp() override {
    // The values have to be saved before the assignments below, or the test's own settings would
    // be what gets restored.
    laufstand_.sichern(Untergruppenaufloesen, Nureinegruppe, neuerGruppenname);
    auswahlzeichnung();
    Untergruppenaufloesen = 0;
    Nureinegruppe = 0;
    neuerGruppenname = "G";
  }
  void TearDown() override { leerezeichnung(); }
};

// The live entries in drawing order: lines by their x1, "[name" for a group
// start, "]" for an end.
std::vector<std::string> gruppenbild() {
  std::vector<std::string> v;
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    // Entries that are retired or belong to an undone step stay in the arrays, so the count alone
    // does not tell what is in the drawing.
    if (!imzeichnungsstand(i)) continue;
    switch (Objektart[i]) {
      case artLinie: v.push_back(std::to_string(int(liniensatz(i).x1))); break;
      case artWandumriss: v.push_back("W" + std::to_string(int(liniensatz(i).x1))); break;
      case artWandlinie: v.push_back("w" + std::to_string(int(liniensatz(i).x1))); break;
      case artGruppenanfang: v.push_back("[" + holegruppenname(i)); break;
      case artGruppenende: v.push_back("]"); break;
      // An entry of another kind shows up as a question mark, so it breaks the comparison instead
      // of being skipped silently.
      default: v.push_back("?");
    }
  }
  return v;
}

using B = std::vector<std::string>;

// In a fresh drawing line k becomes entry k, so the numbers given to markieren match the labels in
// the picture until something moves.
void linien(int n) {
  for (int k = 1; k <= n; ++k) linie(k, 0, k, 10);
}

TEST_F(Gruppen, GruppierenOrdnetUndUndoStelltHer) {
  linien(5);
  markieren({2, 4});
  // The undo copy has to exist before the command changes anything, since the undo below goes back
  // to the state before grouping.
  undokopieanlegen();
  gruppebilden();
  // The unmarked lines keep their order and close up, and the marked ones move behind them, in
  // their old order, between the new brackets.
  EXPECT_EQ(gruppenbild(), (B{"1", "3", "5", "[G", "2", "4", "]"}));
  // Both brackets and the members end up marked, with the new step's stamp.
  for (int32_t i = 1; i <= Objektanzahl; ++i) {
    if (!imzeichnungsstand(i)) continue;
    // The undo copies shift the entry numbers, so the members are recognised by their x1 of 2 or 4
    // and not by index.
    const bool inner = Objektart[i] == artGruppenanfang || Objektart[i] == artGruppenende ||
                       (Objektart[i] == artLinie && (liniensatz(i).x1 == 2 || liniensatz(i).x1 == 4));
    EXPECT_EQ(Markiert[i], inner ? 1 : 0) << i;
  }
  undoausfuehren();
  EXPECT_EQ(gruppenbild(), (B{"1", "2", "3", "4", "5"}));
  redoausfuehren();
  EXPECT_EQ(gruppenbild(), (B{"1", "3", "5", "[G", "2", "4", "]"}));
}

TEST_F(Gruppen, LetzteDreiUndVerschachtelt) {
  linien(4);
  markieren({2, 3, 4});
  gruppebilden();
  EXPECT_EQ(gruppenbild(), (B{"1", "[G", "2", "3", "4", "]"}));
  // The marked group grouped again is nested in the new brackets.
  neuerGruppenname = "H";
  // No new marking is needed here, because the first call left both brackets and the members
  // marked.
  gruppebilden();
  EXPECT_EQ(gruppenbild(), (B{"1", "[H", "[G", "2", "3", "4", "]", "]"}));
}

TEST_F(Gruppen, OhneMarkierungNichtsUndImportmarkieren) {
  linien(2);
  // With nothing marked the entry count stays at 2, so no empty pair of brackets is added.
  gruppebilden();
  EXPECT_EQ(Objektanzahl, 2);
  markieren({1});
  // The flag works for one call: gruppebilden resets it to 0, so it has to be set again before
  // each use.
  Importmarkieren = 1;
  gruppebilden();
  EXPECT_EQ(gruppenbild(), (B{"2", "[G", "1", "]"}));
  EXPECT_EQ(Markiert[2], 0);     // the start stays unmarked, flagged for painting
  EXPECT_EQ(Zeichenbyte[2], 1);
  EXPECT_EQ(Importmarkieren, 0);
}

// Grouping what was appended behind an entry: the group is the one
// gruppebilden makes of the same marked entries (order, bounds, stamps),
// nothing up to that entry moves or loses its mark, and the group is left
// unmarked.
TEST_F(Gruppen, AnhangGruppierenWieGruppebildenOhneDasDavor) {
  struct Fall {
    std::vector<int32_t> davor;   // marked among 1..3
    std::vector<int32_t> anhang;  // marked among 4..6
    B bild;
  };
  const Fall faelle[] = {
      {{}, {4, 5, 6}, {"1", "2", "3", "[G", "4", "5", "6", "]"}},
      {{}, {5}, {"1", "2", "3", "4", "6", "[G", "5", "]"}},
      {{2}, {4, 6}, {"1", "2", "3", "5", "[G", "4", "6", "]"}},
      {{1, 3}, {}, {"1", "2", "3", "4", "5", "6"}},
      {{}, {}, {"1", "2", "3", "4", "5", "6"}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::PrintToString(f.anhang));
    // What gruppebilden makes of the appended marks alone.
    SetUp();
    linien(6);
    for (int32_t i : f.anhang) Markiert[i] = 1;
    Importmarkieren = 1;
    gruppebilden();
    const int32_t n = Objektanzahl;
    std::vector<int> stufen, zeichnen;
    for (int32_t i = 1; i <= n; ++i) stufen.push_back(Erstellstufe[i]), zeichnen.push_back(Zeichenbyte[i]);
    tgruppendaten rahmen{};
    // The group is the last thing in the list, so its start lies one end bracket and all its
    // members before n. For the marks 4 and 6, n is 8 and the start is 8 - 2 - 1 = 5. Without a
    // group n stays 6 and there is no frame to read.
    if (n > 6) rahmen = gruppensatz(n - int32_t(f.anhang.size()) - 1);

    SetUp();
    linien(6);
    for (int32_t i : f.davor) Markiert[i] = 1;
    for (int32_t i : f.anhang) Markiert[i] = 1;
    Importmarkieren = 1;
    // The limit 3 is the last entry left out of the grouping, so marks on 1 to 3 must not pull
    // those entries into the group.
    anhanggruppebilden(3);
    EXPECT_EQ(gruppenbild(), f.bild);
    // The counts have to agree first, because the loop below compares the two runs index by index.
    ASSERT_EQ(Objektanzahl, n);
    for (int32_t i = 1; i <= n; ++i) {
      EXPECT_EQ(Erstellstufe[i], stufen[size_t(i - 1)]) << i;
      EXPECT_EQ(Zeichenbyte[i], zeichnen[size_t(i - 1)]) << i;
      // Looking up the old index in davor works on the finished drawing because entries 1 to 3
      // have not moved.
      const bool davor = std::find(f.davor.begin(), f.davor.end(), i) != f.davor.end();
      EXPECT_EQ(Markiert[i], davor ? 1 : 0) << i;
    }
    if (n > 6) {
      const tgruppendaten& g = gruppensatz(n - int32_t(f.anhang.size()) - 1);
      EXPECT_EQ(g.name, "G");
      EXPECT_EQ(std::vector<double>({g.x1, g.y1, g.x2, g.y2}),
                std::vector<double>({rahmen.x1, rahmen.y1, rahmen.x2, rahmen.y2}));
    }
  }
}

TEST_F(Gruppen, NachVorneUndHinten) {
  linien(12);
  markieren({5, 9, 12});
  Eintragsbyte[9] = 1;  // fixed, marked while the fixing was off
  nachhintenbringen();
  // Bringing to the back means moving to the start of the list; the marked lines keep their order
  // among themselves.
  EXPECT_EQ(gruppenbild(), (B{"5", "9", "12", "1", "2", "3", "4", "6", "7", "8", "10", "11"}));
  EXPECT_EQ(Eintragsbyte[2], 0);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(Erstellstufe[i], Undoschritt);

  kv::test::auswahlzeichnung();
  linien(6);
  markieren({1, 3});
  Eintragsbyte[3] = 1;
  nachvornebringen();
  EXPECT_EQ(gruppenbild(), (B{"2", "4", "5", "6", "1", "3"}));
  EXPECT_EQ(Eintragsbyte[6], 0);
  // The marks travel with the lines: 1 and 3 now sit at 5 and 6, and the places they left must not
  // stay marked.
  EXPECT_EQ(Markiert[5] + Markiert[6], 2);
  EXPECT_EQ(Markiert[1] + Markiert[2] + Markiert[3] + Markiert[4], 0);
}

TEST_F(Gruppen, NachVorneGrosseLaeufeBehaltenReihenfolge) {
  const int n = 3000;
  linien(n);
  // This marks 2500 of 3000 lines, leaving 250 unmarked on either side.
  for (int32_t i = 251; i <= 2750; ++i) Markiert[i] = 1;
  nachvornebringen();
  auto b = gruppenbild();
  ASSERT_EQ(int(b.size()), n);
  for (int k = 0; k < 250; ++k) EXPECT_EQ(b[size_t(k)], std::to_string(k + 1));
  for (int k = 250; k < 500; ++k) EXPECT_EQ(b[size_t(k)], std::to_string(k + 2501));
  for (int k = 500; k < n; ++k) ASSERT_EQ(b[size_t(k)], std::to_string(k - 249));
}

TEST_F(Gruppen, GeloeschteMarkierteWerdenNichtWiederbelebt) {
  linien(3);
  Erstellstufe[2] = -1;  // retired, yet still marked
  Sicherungsstufe[2] = 1;
  markieren({2, 3});
  nachhintenbringen();
  EXPECT_EQ(gruppenbild(), (B{"3", "1"}));
}

TEST_F(Gruppen, AufloesenEineEbeneOderAlle) {
  linie(1, 0, 1, 1);
  gruppenanfang("A");
  linie(2, 0, 2, 1);
  gruppenanfang("B");
  linie(3, 0, 3, 1);
  gruppenende();
  gruppenende();
  // Entry 2 is the start of A and entry 7 its end, so both levels are marked, but with
  // Untergruppenaufloesen at 0 only the outer brackets go.
  for (int32_t i = 2; i <= 7; ++i) Markiert[i] = 1;
  Markierungaktiv = 1;
  undokopieanlegen();
  gruppeaufloesen();
  EXPECT_EQ(gruppenbild(), (B{"1", "2", "[B", "3", "]"}));
  EXPECT_TRUE(markierte().empty());
  undoausfuehren();
  EXPECT_EQ(gruppenbild(), (B{"1", "[A", "2", "[B", "3", "]", "]"}));

  redoausfuehren();
  undoausfuehren();
  for (int32_t i = 1; i <= Objektanzahl; ++i) Markiert[i] = imzeichnungsstand(i) && Objektart[i] != artLinie ? 1 : 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (imzeichnungsstand(i) && Objektart[i] == artLinie && liniensatz(i).x1 > 1) Markiert[i] = 1;
  Markierungaktiv = 1;
  Untergruppenaufloesen = 1;
  gruppeaufloesen();
  EXPECT_EQ(gruppenbild(), (B{"1", "2", "3"}));
}

TEST_F(Gruppen, WandgruppeUndLasteinzugsflaeche) {
  gruppenanfang("Mauerlinien");
  linie(1, 0, 1, 1, 1, artWandumriss);
  linie(2, 0, 2, 1, 1, artWandlinie);
  gruppenende();
  gruppenanfang("Lasteinzugsfläche 3");
  linie(3, 0, 3, 1);
  gruppenende();
  gruppenanfang("C");
  linie(4, 0, 4, 1);
  gruppenende();
  for (int32_t i = 1; i <= Objektanzahl; ++i) Markiert[i] = 1;
  Markierungaktiv = 1;
  gruppeaufloesen();
  // The wall is dissolved (outline to a plain line, inner line gone); the
  // command stops at the tributary group and leaves the marks.
  EXPECT_EQ(gruppenbild(), (B{"1", "[Lasteinzugsfläche 3", "3", "]", "[C", "4", "]"}));
  EXPECT_FALSE(markierte().empty());
}

TEST_F(Gruppen, NachNamenMarkieren) {
  gruppenanfang("Tür");
  linie(1, 0, 1, 1);
  gruppenende();
  gruppenanfang("X");
  gruppenanfang("Tür");  // nested: not found
  linie(2, 0, 2, 1);
  gruppenende();
  gruppenende();
  gruppenanfang(" Tür ");
  linie(3, 0, 3, 1);
  // This is entry 10, the line with x1 = 3, which is retired below and therefore missing from the
  // marks although its group matches.
  const int32_t geloescht = Objektanzahl;
  linie(4, 0, 4, 1);
  gruppenende();
  Erstellstufe[geloescht] = -1;
  gruppenachnamemarkieren("Tür");
  // Spaces around the stored name are ignored, so the group at entry 9 matches as well.
  EXPECT_EQ(markierte(), (std::vector<int32_t>{1, 2, 3, 9, 11, 12}));
  Nureinegruppe = 1;
  gruppenachnamemarkieren("Tür");
  // With Nureinegruppe set, the last matching group wins, and the marks of the earlier call are
  // dropped.
  EXPECT_EQ(markierte(), (std::vector<int32_t>{9, 11, 12}));
}

TEST_F(Gruppen, Reservierte) {
  EXPECT_TRUE(reservierterGruppenname("Wand"));
  EXPECT_TRUE(reservierterGruppenname("Tür"));
  // Reserved names are compared exactly, so a different case or a leading space makes a name free
  // to use.
  EXPECT_FALSE(reservierterGruppenname("wand"));
  EXPECT_FALSE(reservierterGruppenname(" Wand"));
}

TEST_F(Gruppen, GruppeWaehlbar) {
  const int32_t g = gruppenanfang("A");
  gruppenende();
  EXPECT_EQ(gruppewaehlbar(g), 1);
  EXPECT_EQ(gruppewaehlbar(0), 0);
  Eintragsbyte[g] = 1;
  EXPECT_EQ(gruppewaehlbar(g), 0);
  Fixierungaus = 1;
  EXPECT_EQ(gruppewaehlbar(g), 1);
  // Each condition is put back before the next one is tried, so a 0 can be traced to a single
  // cause.
  Fixierungaus = 0;
  Eintragsbyte[g] = 0;
  gruppensatz(g).planteil = 2;  // another layer, outside the scope
  EXPECT_EQ(gruppewaehlbar(g), 0);
  Erstellstufe[g] = 2;  // not live
  gruppensatz(g).planteil = 1;
  EXPECT_EQ(gruppewaehlbar(g), 0);
}

}  // namespace
