// The module's point tests and the wall shortening.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/global.h"
#include "tributary/praedikate.h"

namespace kv::tributary {
namespace {

// The tolerance follows the edges and is not a plain distance to the outline: 2.0 beside an edge
// still counts and 3.0 does not. At the corner, (-2, -2) fails although each offset is only 2,
// while (101, 61), off by 1 each way, passes.
TEST(LEPraedikate, PunktaufoderinderDecke) {
  // slab 100 × 60, stored closed
  const std::vector<std::array<int32_t, 2>> decke = {{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}};
  struct Fall {
    int32_t x, y;
    bool erwartet;
    const char* was;
  };
  const std::vector<Fall> faelle = {
      {0, 0, true, "corner"},
      {100, 60, true, "far corner"},
      {50, 30, true, "inside"},
      {50, -2, true, "2.0 beside an edge"},
      {50, 62, true, "2.0 below the lower edge"},
      {50, -3, false, "3.0 beside an edge"},
      {102, 30, true, "2.0 right of the right edge"},
      {103, 30, false, "3.0 right"},
      {-2, -2, false, "beyond a corner diagonally (2.8)"},
      {101, 61, true, "beyond the far corner by 1.4"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(polygontest(decke, f.x, f.y), f.erwartet) << f.was;
}

// Two limits are pinned at once, the distance across the edge and how far the foot may pass its
// end. (12, 0) lies exactly on the extended line and still fails, because its foot is 2.0 beyond
// (10, 0). When both ends coincide, the distance to that point decides.
TEST(LEPraedikate, Linientest) {
  struct Fall {
    int32_t x, y;
    Punkt a, b;
    bool erwartet;
    const char* was;
  };
  const std::vector<Fall> faelle = {
      {5, 2, {0, 0}, {10, 0}, true, "2.0 beside"},
      {5, 3, {0, 0}, {10, 0}, false, "3.0 beside"},
      {11, 1, {0, 0}, {10, 0}, true, "foot 1.0 beyond the end"},
      {12, 0, {0, 0}, {10, 0}, false, "foot 2.0 beyond the end, on the extension"},
      {5, 5, {3, 4}, {3, 4}, false, "degenerate edge, distance 2.24"},
      {4, 5, {3, 4}, {3, 4}, true, "degenerate edge, distance 1.41"},
      {6, 6, {3, 4}, {3, 4}, false, "degenerate edge, distance 3.6"},
      {2, 8, {0, 0}, {0, 10}, true, "vertical edge"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(linientest(f.x, f.y, f.a, f.b), f.erwartet) << f.was;
}

TEST(LEPraedikate, KreuzungszahlanEckenundKanten) {
  // Both rings repeat their first point at the end, so the closing edge is in the list.
  const std::vector<Punkt> dreieck = {{0, 0}, {10, 10}, {0, 20}, {0, 0}};
  const std::vector<Punkt> quadrat = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
  EXPECT_TRUE(punktinpolygon(dreieck, 5, 10));   // inside, at the height of the vertex
  EXPECT_FALSE(punktinpolygon(dreieck, 11, 10));  // right of the vertex: the ray is counted once
  // A row at y = 10 meets the left edge and the vertex (10, 10). Counting the vertex twice or not
  // at all would make the total odd and put an outside point inside.
  EXPECT_FALSE(punktinpolygon(dreieck, -1, 10));
  EXPECT_TRUE(punktinpolygon(quadrat, 5, 5));
  EXPECT_TRUE(punktinpolygon(quadrat, 0, 5));    // on the left edge: the edge lies to its right
  EXPECT_FALSE(punktinpolygon(quadrat, 10, 5));  // on the right edge
  EXPECT_TRUE(punktinpolygon(quadrat, 5, 0));    // lower y bound belongs to it
  EXPECT_FALSE(punktinpolygon(quadrat, 5, 10));  // upper y bound does not
  // With a count of 0 even a point in the middle of the square is outside.
  EXPECT_FALSE(punktinpolygon(quadrat.data(), 0, 5, 5));
}

// Each chosen end moves inwards by 0.5, so 10 becomes 9. Lines of length 0.8 and 1.0 keep their
// length; at 1.0 the two cuts would leave nothing.
TEST(LEPraedikate, Wandkuerzen) {
  struct Fall {
    double x1, y1, x2, y2, laenge;
  };
  for (const Fall& f : std::vector<Fall>{{0, 0, 10, 0, 9},
                                         {5, 5, 5, -5, 9},
                                         {1, 2, 7, 10, 9},
                                         {0, 0, 0.8, 0, 0.8},
                                         {3, 3, 3.6, 3.8, 1.0}}) {
    double x1 = f.x1, y1 = f.y1, x2 = f.x2, y2 = f.y2;
    // The ends are overwritten in place, so f keeps the original line for the comparisons.
    liniekuerzen(true, true, x1, y1, x2, y2);
    EXPECT_NEAR(std::hypot(x2 - x1, y2 - y1), f.laenge, 1e-5);
    // An unchanged midpoint shows that both ends moved by the same amount.
    EXPECT_NEAR((x1 + x2) / 2, (f.x1 + f.x2) / 2, 1e-9);
    EXPECT_NEAR((y1 + y2) / 2, (f.y1 + f.y2) / 2, 1e-9);
    // same direction
    const double l0 = std::hypot(f.x2 - f.x1, f.y2 - f.y1), l = std::hypot(x2 - x1, y2 - y1);
    // Comparing unit vectors also catches swapped ends, which length and midpoint would let
    // through.
    EXPECT_NEAR((x2 - x1) / l, (f.x2 - f.x1) / l0, 1e-5);
    EXPECT_NEAR((y2 - y1) / l, (f.y2 - f.y1) / l0, 1e-5);
  }
  double x1 = 0, y1 = 0, x2 = 10, y2 = 0;
  // The flags work separately: with the first one false the start stays at 0 and only the end
  // moves, to 9.5.
  liniekuerzen(false, true, x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x1, 0);
  EXPECT_NEAR(x2, 9.5, 1e-9);
}

}  // namespace
}  // namespace kv::tributary
