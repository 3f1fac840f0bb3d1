/*
 * Checks how a rectangular window takes parts out of a drawing, either as copies or by cutting the
 * objects apart. Each test draws its objects, opens an undo step, runs one of the two commands
 * with the window's corners and then reads the entry tables. Copying leaves the source alone and
 * appends the clipped part marked; cutting retires the source and appends the inner part marked
 * and the rest unmarked. Retired entries keep their numbers, so Objektanzahl still counts them and
 * the helpers ask imzeichnungsstand for what is really in the drawing.
 */
#include "edit/rahmenheraustrennen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bauteile.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/undo.h"

using namespace kv::core;
using namespace kv::global;
using namespace kv::edit;
using namespace kv::test;

namespace {

class Rahmen : public ::testing::Test {
 protected:
  kv::test::Auswahlgrundstand grundstand_;  // puts back what a selection drawing sets
  void SetUp() override { auswahlzeichnung(); }
  void TearDown() override { leerezeichnung(); }
};

// Equality is exact, mark included, so the cut points must land on the window edges without
// rounding error.
struct Strecke {
  double x1, y1, x2, y2;
  bool markiert;
  bool operator==(const Strecke&) const = default;
};

std::vector<Strecke> lebendelinien() {
  std::vector<Strecke> v;
  for (int32_t i = 1; i <= Objektanzahl; ++i)
    if (imzeichnungsstand(i) && Objektart[i] == artLinie) {
      const auto& l = liniensatz(i);
      v.push_back({l.x1, l.y1, l.x2, l.y2, Markiert[i] != 0});
    }
  return v;
}

int32_t lebende(uint8_t art) {
  int32_t n = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) n += imzeichnungsstand(i) && Objektart[i] == art;
  return n;
}

TEST_F(Rahmen, LinieKopierenUndAusschneiden) {
  linie(0, 50, 100, 50).farbe = 7;
  undoschrittanlegen();
  rahmenkopieren(20, 0, 60, 100);
  EXPECT_EQ(lebendelinien(), (std::vector<Strecke>{{0, 50, 100, 50, false}, {20, 50, 60, 50, true}}));
  EXPECT_EQ(liniensatz(2).farbe, 7);  // the whole record is the source's
  EXPECT_EQ(Erstellstufe[2], Undoschritt);
  EXPECT_EQ(Erstellstufe[1], 1);       // the source keeps its stamp

  auswahlzeichnung();
  linie(0, 50, 100, 50);
  undoschrittanlegen();
  rahmenausschneiden(20, 0, 60, 100);
  auto v = lebendelinien();
  // Sorted by start, since the order in which the pieces are appended is not part of the rule
  // tested.
  std::sort(v.begin(), v.end(), [](const Strecke& a, const Strecke& b) { return a.x1 < b.x1; });
  EXPECT_EQ(v, (std::vector<Strecke>{{0, 50, 20, 50, false}, {20, 50, 60, 50, true}, {60, 50, 100, 50, false}}));
  undoausfuehren();
  EXPECT_EQ(lebendelinien(), (std::vector<Strecke>{{0, 50, 100, 50, false}}));
}

TEST_F(Rahmen, WandlinienUndFerneObjekte) {
  // The wall outline crosses the window just as the plain line of the first test does, yet it must
  // stay whole.
  linie(0, 50, 100, 50, 1, artWandumriss);
  linie(200, 200, 300, 200);  // wholly outside the window
  undoschrittanlegen();
  rahmenausschneiden(20, 0, 60, 100);
  EXPECT_EQ(Objektanzahl, 2);  // nothing is cut, nothing doubled
  EXPECT_EQ(lebende(artLinie), 1);
  EXPECT_EQ(lebende(artWandumriss), 1);
}

TEST_F(Rahmen, KreisWirdPolygon) {
  kreis(50, 50, 20, 20);
  undoschrittanlegen();
  // The window's left edge runs through the centre, leaving the right half with x from 50 to 70.
  rahmenkopieren(50, 0, 100, 100);
  ASSERT_EQ(Objektanzahl, 2);
  ASSERT_EQ(Objektart[2], artPolygon);
  EXPECT_EQ(Markiert[2], 1);
  const auto& p = polygonsatz(2);
  for (int k = 0; k < p.anzahl; ++k) {
    EXPECT_GE(p.punktex[size_t(k)], 50 - 1e-9);
    EXPECT_LE(p.punktex[size_t(k)], 70 + 1e-9);
  }
  // Half a circle of 5-degree steps and the cut along x = 50.
  EXPECT_GE(p.anzahl, 36);

  auswahlzeichnung();
  kreis(50, 50, 20, 20);
  undoschrittanlegen();
  rahmenausschneiden(50, 0, 100, 100);
  EXPECT_EQ(lebende(artBogen), 0);
  EXPECT_EQ(lebende(artPolygon), 2);  // the two halves, no corner points of the empty strips
  undoausfuehren();
  EXPECT_EQ(lebende(artBogen), 1);
  EXPECT_EQ(lebende(artPolygon), 0);
}

TEST_F(Rahmen, GefuelltesPolygonBehaeltSchraffur) {
  auto& p = polygon({0, 100, 100, 0, 0}, {0, 0, 100, 100, 0}, -2);
  p.schraffur = "Beton";
  p.farbe = 9;
  undoschrittanlegen();
  // The window lies wholly inside the square, so no original corner survives: the copy's corners
  // all come from the window, giving 25 to 75.
  rahmenkopieren(25, 25, 75, 75);
  ASSERT_EQ(Objektanzahl, 2);
  const auto& s = polygonsatz(2);
  EXPECT_EQ(s.schraffur, "Beton");
  EXPECT_EQ(s.linienart, -2);
  EXPECT_EQ(s.farbe, 9);
  double minx = 1e9, maxx = -1e9;
  for (int k = 0; k < s.anzahl; ++k) {
    minx = std::min(minx, s.punktex[size_t(k)]);
    maxx = std::max(maxx, s.punktex[size_t(k)]);
  }
  EXPECT_DOUBLE_EQ(minx, 25);
  EXPECT_DOUBLE_EQ(maxx, 75);
}

TEST_F(Rahmen, TexteNurMarkiertGanz) {
  // Both texts start inside the window. A text is not clipped: the marked one is replaced by a
  // whole copy, the unmarked one stays untouched.
  text().x = 30;
  text().x = 40;
  Markiert[2] = 1;
  undoschrittanlegen();
  rahmenausschneiden(20, 0, 60, 100);
  EXPECT_EQ(Objektanzahl, 3);  // one copy of the marked text only
  EXPECT_EQ(Objektart[3], artText);
  EXPECT_EQ(Markiert[3], 1);
  EXPECT_TRUE(imzeichnungsstand(1));
  EXPECT_FALSE(imzeichnungsstand(2));
}

}  // namespace
