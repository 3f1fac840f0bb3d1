// Outlines of wide polylines: quadrilaterals per segment, mitred corners,
// sharp corners left alone, closed rings, zero widths and bulge arcs whose
// half width exceeds their radius.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad/entities/kinds/kxpolylines.h"

namespace c7_outline {
using namespace kv::cad;

std::vector<TFPoint> c7Outline(const std::vector<TFPoint>& Pts, double Width, bool Closed,
                               const std::vector<double>& Bulges = {}) {
  TkxDXFPolyline L;
  L.ConstantWidth = Width;
  L.SetClosed(Closed);
  for (size_t i = 0; i < Pts.size(); ++i) {
    auto* v = new TkxDXFVertex();
    v->Point = Pts[i];
    if (i < Bulges.size()) v->Bulge = Bulges[i];
    L.InsertEntity(int32_t(i), v);
  }
  L.Loaded(nullptr);
  std::vector<TFPoint> r;
  if (const TFPointList* o = L.GetWidthOutline())
    for (int32_t i = 0; i < o->GetCount(); ++i) r.push_back(o->GetPoint(i));
  return r;
}

void c7ExpectAt(const TFPoint& P, double X, double Y, const char* What) {
  EXPECT_NEAR(P.X, X, 1e-9) << What;
  EXPECT_NEAR(P.Y, Y, 1e-9) << What;
}

TEST(C7Outline, StraightSegmentGivesOneQuad) {
  const auto o = c7Outline({{0, 0, 0}, {10, 0, 0}}, 2, false);
  ASSERT_EQ(o.size(), 4u);
  c7ExpectAt(o[0], 0, -1, "0");
  c7ExpectAt(o[1], 10, -1, "1");
  c7ExpectAt(o[2], 10, 1, "2");
  c7ExpectAt(o[3], 0, 1, "3");
}

TEST(C7Outline, CornersByAngle) {
  // The second segment turns by the given angle; a corner that is sharper
  // than 29 degrees between the outline edges stays open.
  struct Case {
    double TurnDegrees;
    bool Mitred;
  } cases[] = {{90, true}, {-90, true}, {45, true}, {160, false}};
  for (const auto& c : cases) {
    const double a = c.TurnDegrees * M_PI / 180;
    const auto o = c7Outline({{0, 0, 0}, {10, 0, 0}, {10 + 10 * std::cos(a), 10 * std::sin(a), 0}}, 2, false);
    ASSERT_EQ(o.size(), 8u) << c.TurnDegrees;
    // The end edge of the first quad and the start edge of the second meet.
    const bool joined = std::hypot(o[1].X - o[4].X, o[1].Y - o[4].Y) < 1e-9 &&
                        std::hypot(o[2].X - o[7].X, o[2].Y - o[7].Y) < 1e-9;
    EXPECT_EQ(joined, c.Mitred) << c.TurnDegrees;
    if (c.TurnDegrees == 90) {
      c7ExpectAt(o[1], 11, -1, "outer corner");
      c7ExpectAt(o[2], 9, 1, "inner corner");
    }
  }
}

TEST(C7Outline, ClosedRectangleJoinsEveryCorner) {
  const auto o = c7Outline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {0, 5, 0}}, 2, true);
  ASSERT_EQ(o.size(), 16u);
  for (int q = 0; q < 4; ++q) {
    const int n = (q + 1) % 4;
    EXPECT_NEAR(std::hypot(o[4 * q + 1].X - o[4 * n].X, o[4 * q + 1].Y - o[4 * n].Y), 0, 1e-9) << q;
    EXPECT_NEAR(std::hypot(o[4 * q + 2].X - o[4 * n + 3].X, o[4 * q + 2].Y - o[4 * n + 3].Y), 0, 1e-9) << q;
  }
  // The closing corner at the origin is mitred like the others.
  c7ExpectAt(o[0], -1, -1, "origin corner");
}

TEST(C7Outline, ZeroWidthsGiveNoOutline) {
  EXPECT_TRUE(c7Outline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 0, false).empty());
}

TEST(C7Outline, HalfWidthLimitedToArcRadius) {
  // A half circle of radius 1 drawn 6 wide: the inner edge collapses to the centre.
  const auto o = c7Outline({{0, 0, 0}, {2, 0, 0}}, 6, false, {1});
  ASSERT_FALSE(o.empty());
  ASSERT_EQ(o.size() % 4, 0u);
  double maxR = 0;
  for (size_t q = 0; q < o.size(); q += 4) {
    c7ExpectAt(o[q], 1, 0, "inner start");
    c7ExpectAt(o[q + 1], 1, 0, "inner end");
    maxR = std::max(maxR, std::hypot(o[q + 2].X - 1, o[q + 2].Y));
  }
  EXPECT_NEAR(maxR, 2, 1e-9);
}

}  // namespace c7_outline
