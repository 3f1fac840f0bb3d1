// The dialog's small handlers: load, angle and head-length fields, the
// origin button, wall heads, the page switch and "Schritt zurück".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "lesystemtest.h"
#include "tributary/bedienung.h"
#include "tributary/tabellen.h"

namespace kv::tributary {
namespace {

using namespace kv::global;

// Each handler takes the field's text by reference, replaces it with the accepted value's text and
// passes the number on, so every case checks both the rewritten text and the value.
TEST(LEBedienung, LastfelderWinkelundKopflaenge) {
  kv::test::lesystemleeren();
  struct Fall {
    char trenner;
    std::string ein, feld;
    double g;
  };
  // The load is held to 0 to 100000. Either separator is read and the set one is written back, so
  // "7,25" under '.' becomes "7.25". Empty text gives 0, but unreadable text gives 10.
  for (const Fall& f : std::vector<Fall>{{'.', "-3", "0", 0},
                                         {'.', "250000", "100000", 100000},
                                         {',', "2.5", "2,5", 2.5},
                                         {'.', "7,25", "7.25", 7.25},
                                         {'.', "", "0", 0},
                                         {'.', "abc", "10", 10}}) {
    kv::core::setzedezimaltrennzeichen(f.trenner);
    std::string feld = f.ein;
    Edit4Exit(feld);
    EXPECT_EQ(feld, f.feld) << f.ein;
    EXPECT_DOUBLE_EQ(LELastg(), f.g) << f.ein;
  }
  // The separator is global state; put back here so that the checks below and later tests do not
  // inherit the last case's setting.
  kv::core::setzedezimaltrennzeichen('.');
  std::string q = "25000";
  Edit6Exit(q);
  EXPECT_EQ(q, "10000");
  EXPECT_DOUBLE_EQ(LELastq(), 10000);
  // Angles are held to 45 to 60, so 70 ends at 60 and 10 at 45; unreadable text gives 50, which is
  // neither limit.
  for (auto [ein, feld, wert] : std::vector<std::tuple<std::string, std::string, double>>{
           {"52", "52", 52}, {"70", "60", 60}, {"10", "45", 45}, {"x", "50", 50}}) {
    std::string t = ein;
    EXPECT_DOUBLE_EQ(winkelfeld(t), wert);
    EXPECT_EQ(t, feld);
  }
  std::string k = "250";
  EXPECT_DOUBLE_EQ(kopflaengefeld(k), 100);
  k = "nein";
  EXPECT_DOUBLE_EQ(kopflaengefeld(k), 10);
  EXPECT_DOUBLE_EQ(LEKopflaenge(), 10);
}

// The steps build on one another: the undo checks at the end count on the slab and both walls
// entered here.
TEST(LEBedienung, NullpunktKoepfeSeitenundSchrittzurueck) {
  kv::test::lesystemleeren({0.7, 900, 1900, 100});
  const int8_t start = kv::core::Undoschritt;
  // Must be set before the first entry, since this is the step at which going back has to stop.
  lezustand().LEUndostart = start;
  deckeanlegen({{1000, 2000}, {1500, 2000}, {1500, 2600}, {1000, 2600}});
  wandanlegen(1010, 2100, 1400, 2100, Lasteinzugsart::stark);
  wandanlegen(1010, 2300, 1400, 2300, Lasteinzugsart::stark);
  // the origin at the slab's lower left corner
  nullpunktsetzen();
  // y grows downwards, so the lower left corner has the largest y. At 1:100 a world unit is 10 cm:
  // the first corner lies 2600 - 2000 = 600 units above the origin, hence "6000" in its row.
  EXPECT_DOUBLE_EQ(Bezugspunktx, 1000);
  EXPECT_DOUBLE_EQ(Bezugspunkty, 2600);
  EXPECT_EQ(letabellen().Ptabelle.zeilen[1][1], "0");
  EXPECT_EQ(letabellen().Ptabelle.zeilen[1][2], "6000");
  // heads of wall 2: the marker bytes and the table cells, wall 1 untouched
  wandkopfsetzen(2, false, true);
  wandkopfsetzen(2, true, true);
  wandkopfsetzen(2, true, false);
  const auto waende = systemeintraege(LELagername, kv::core::artLinie);
  double x1, y1, x2, y2;
  // holelinie leaves the line's marker bytes in the globals Objektattribut1 and Objektattribut2,
  // so they must be checked before the next call overwrites them.
  kv::core::holelinie(waende[1], x1, y1, x2, y2);
  EXPECT_EQ(Objektattribut1, 0);
  EXPECT_EQ(Objektattribut2, 31);
  kv::core::holelinie(waende[0], x1, y1, x2, y2);
  EXPECT_EQ(Objektattribut2, 0);
  EXPECT_EQ(letabellen().wtabelle.zeilen[2][7], "1");
  EXPECT_EQ(letabellen().wtabelle.zeilen[2][6], "0");
  // the areas only on the page "Berechnung"
  setlayer(LESystemname);
  setsublayer(LELasteinzugname);
  const uint8_t e = lezustand().LEEbene, f = lezustand().LELasteinzugfolie;
  seitenwechsel(1);
  EXPECT_EQ(Folienauswahl[e][f], 1);
  seitenwechsel(0);
  EXPECT_EQ(Folienauswahl[e][f], 0);
  // Leaving the page hides the areas' sub-layer alone; the slab's stays selected.
  EXPECT_EQ(Folienmodus[e], 2);
  EXPECT_EQ(Folienauswahl[e][lezustand().LEPlattefolie], 1);
  // "Schritt zurück" takes the last wall away, never below the dialog's start
  schrittzurueck();
  // One step is enough although the heads were set after the wall was drawn, so those changes take
  // no undo step of their own.
  EXPECT_EQ(systemeintraege(LELagername, kv::core::artLinie).size(), 1u);
  // More presses than there are steps left: the surplus ones must change nothing.
  for (int k = 0; k < 10; ++k) schrittzurueck();
  EXPECT_EQ(kv::core::Undoschritt, start);
  EXPECT_TRUE(systemeintraege(LEPlattename, kv::core::artPolygon).empty());
  EXPECT_EQ(grenzenhinweis(), "Es können maximal 45 Lasteinzugsflächen berechnet werden.");
}

}  // namespace
}  // namespace kv::tributary
