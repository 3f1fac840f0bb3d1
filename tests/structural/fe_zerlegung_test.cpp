// Decomposing drawn plates and openings into rectangles, and the tests of
// where input may go on the plate.
#include <gtest/gtest.h>

#include <vector>

#include "structural/fe_zerlegung.h"

namespace kv::structural {
namespace {

std::vector<FEPunkt> geschlossen(std::vector<FEPunkt> p) {
  p.push_back(p.front());
  return p;
}

TEST(FEZerlegung, LfoermigePlatteBehaeltIhrRechteckUndSpartDieEckeAus) {
  const auto l = geschlossen({{0, 0}, {6, 0}, {6, 4}, {3, 4}, {3, 2}, {0, 2}});
  EXPECT_EQ(fezerlegen(l, false, 0.001), (std::vector<FEZelle>{{0, 4, 3, 2}}));
  // as an opening the same outline is the three inside cells, merged
  EXPECT_EQ(fezerlegen(l, true, 0.001), (std::vector<FEZelle>{{0, 2, 6, 0}, {3, 4, 6, 2}}));
}

TEST(FEZerlegung, PluszeichenAlsAussparung) {
  const auto plus = geschlossen(
      {{1, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 3}, {1, 3}, {1, 2}, {0, 2}, {0, 1}, {1, 1}});
  EXPECT_EQ(fezerlegen(plus, true, 0.001), (std::vector<FEZelle>{{0, 2, 3, 1}, {1, 3, 2, 2}, {1, 1, 2, 0}}));
  // the plate of that shape keeps the four corner squares as openings
  EXPECT_EQ(fezerlegen(plus, false, 0.001), (std::vector<FEZelle>{{0, 3, 1, 2}, {0, 1, 1, 0}, {2, 3, 3, 2}, {2, 1, 3, 0}}));
}

TEST(FEZerlegung, SchraegeKanteZaehltAlsInnen) {
  // a trapezoid: the cells crossed by the oblique edge count as inside
  const auto trapez = geschlossen({{0, 0}, {40, 0}, {40, 20}, {20, 30}, {0, 30}});
  EXPECT_TRUE(fezerlegen(trapez, false, 0.001).empty());
  EXPECT_EQ(fezerlegen(trapez, true, 0.001), (std::vector<FEZelle>{{0, 30, 40, 0}}));
  // a cell that only touches the outline's corner shares no pixel with it
  EXPECT_FALSE(fezelleinnen(geschlossen({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {10, 20, 20, 10}));
  EXPECT_TRUE(fezelleinnen(geschlossen({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {9, 20, 20, 9}));
}

TEST(FEZerlegung, UeberkreuzteKantenNachDerWindungsregel) {
  // an outline that runs round a square twice in the same sense: the inside
  // stays the square (non-zero winding), nothing is cut away
  const auto doppelt = geschlossen({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_TRUE(fezerlegen(doppelt, false, 0.001).empty());
}

TEST(FEAufPlatte, EingabeAufDerPlatteUndNichtInAussparungen) {
  const FEBox platte{100, 700, 50, 450};
  const std::vector<FEBox> aussparungen{{200, 300, 150, 300}};
  struct Sicht {
    double zoom, ux, uy;
  };
  struct Fall {
    double wx, wy;
    int modus;
    bool erwartet;
  };
  const Fall faelle[] = {
      {100, 50, 5, true},    // plate corner
      {99.9, 200, 1, false}, // just left of the plate
      {700, 450, 8, true},
      {250, 200, 2, true},   // inside an opening: a plate or opening corner may go there
      {250, 200, 4, true},   // so may a bedding area's
      {250, 200, 5, false},  // supports may not
      {250, 200, 10, false},
      {200, 200, 6, true},   // on the opening's border
      {250, 300, 9, true},
  };
  for (const Sicht s : {Sicht{1, 0, 0}, Sicht{0.25, -40, 30}, Sicht{3, 90, -10}})
    for (const Fall& f : faelle) {
      SCOPED_TRACE(testing::Message() << f.wx << ", " << f.wy << " Modus " << f.modus << " Zoom " << s.zoom);
      const double px = (f.wx - s.ux) / s.zoom, py = (f.wy - s.uy) / s.zoom;
      EXPECT_EQ(feaufplatte_eingabe(platte, aussparungen, f.modus, px, py, s.zoom, s.ux, s.uy), f.erwartet);
    }
}

TEST(FEAufPlatte, WaehrendDerNetzgenerierungMitToleranz) {
  const FEBox platte{0, 60, 0, 40};
  const std::vector<FEBox> a{{10, 20, 10, 25}};
  EXPECT_TRUE(feaufplatte_netz(platte, a, -0.5, 40.5));
  EXPECT_FALSE(feaufplatte_netz(platte, a, -0.6, 20));
  EXPECT_FALSE(feaufplatte_netz(platte, a, 15, 20));
  EXPECT_TRUE(feaufplatte_netz(platte, a, 10, 20));
  // lines across an opening
  EXPECT_FALSE(fenichtueberaussparung(a, 15, 0, 15, 40));
  EXPECT_FALSE(fenichtueberaussparung(a, 15, 40, 15, 0));
  EXPECT_FALSE(fenichtueberaussparung(a, 0, 15, 60, 15));
  EXPECT_TRUE(fenichtueberaussparung(a, 15, 0, 15, 10));
  EXPECT_TRUE(fenichtueberaussparung(a, 10, 0, 10, 40));
  EXPECT_TRUE(fenichtueberaussparung(a, 0, 25, 60, 25));
}

}  // namespace
}  // namespace kv::structural
