/*
 * Checks the planar geometry routines of kxsegments.h: where a point lies relative to a directed
 * segment, where two lines meet, and whether a point is inside one polygon or a set of them. The
 * first two tests run tables of cases through the routines, and each failure message names its
 * case. Polygons come from a small builder that returns owning pointers, while the polygon set
 * takes raw pointers, so the owners have to outlive the calls. Tolerances are passed explicitly,
 * and a tolerance of 0 selects behaviour of its own, which several rows pin down.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cad/entities/base/kxsegments.h"

namespace c1_segments {
using namespace kv::cad;

// Keeps the corners in the order given. Callers list each corner once and do not repeat the first
// one at the end, so closing the outline is left to the polygon test.
std::unique_ptr<TFPointList> vieleck(std::initializer_list<TFPoint> punkte) {
  auto l = std::make_unique<TFPointList>();
  for (const auto& p : punkte) l->Add(p);
  return l;
}

TEST(CadSegmentTests, ClassifyPointAgainstDirectedSegment) {
  const TFPoint a{0, 0, 0}, b{1, 0, 0};
  struct Fall {
    TFPoint p;
    double eps;
    int32_t klasse;
  };
  // With eps 0 the routine still allows a tiny deviation: at length 1 an offset of 1e-12 counts as
  // on the segment, but 1e-8 is already left of it. Overshooting the end by 1e-10 is pcAtEnd with
  // eps 1e-9 and pcBeyond with eps 0.
  const Fall faelle[] = {
      {{0, 1, 0}, 1e-9, pcLeft},      {{0.5, -1, 0}, 1e-9, pcRight},  {{0.5, 0, 0}, 1e-9, pcBetween},
      {{2, 0, 0}, 1e-9, pcBeyond},    {{-1, 0, 0}, 1e-9, pcBehind},   {{0, 0, 0}, 1e-9, pcAtStart},
      {{1, 0, 0}, 1e-9, pcAtEnd},     {{0.5, 1e-12, 0}, 0, pcBetween}, {{0.5, 1e-8, 0}, 0, pcLeft},
      {{1 + 1e-10, 0, 0}, 1e-9, pcAtEnd}, {{1 + 1e-10, 0, 0}, 0, pcBeyond}, {{0, 0, 0}, 0, pcAtStart},
      {{1, 0, 5}, 0, pcAtEnd},  // Z is ignored
  };
  for (const auto& f : faelle)
    EXPECT_EQ(ClassifyPointToSegment(f.p, a, b, f.eps), f.klasse) << f.p.X << "," << f.p.Y << " eps " << f.eps;
  EXPECT_TRUE(IsPointOnLine({5, 0, 0}, a, b, 1e-9));
  EXPECT_FALSE(IsPointOnSegment({5, 0, 0}, a, b, 1e-9));
  EXPECT_TRUE(IsPointOnSegment({0.25, 0, 0}, a, b, 1e-9));
  // the relative tolerance grows with the segment's length
  EXPECT_EQ(ClassifyPointToSegment({5e5, 5e-10, 0}, {0, 0, 0}, {1e6, 0, 0}, 0), pcBetween);
  // The point is only 5e-10 off the line, less than eps, and is still pcLeft. An explicit eps is
  // therefore no plain distance: the cross product here is 1e6 * 5e-10 = 5e-4, far above 1e-9.
  EXPECT_EQ(ClassifyPointToSegment({5e5, 5e-10, 0}, {0, 0, 0}, {1e6, 0, 0}, 1e-9), pcLeft);
}

TEST(CadSegmentTests, CrossingsParallelTouchingAndCollinear) {
  struct Fall {
    const char* was;
    TFPoint p1, p2, p3, p4;
    int32_t ergebnis;
    TFPoint q;
  };
  // Result 2 means the segments themselves meet, 1 that only their extended lines do, 0 that there
  // is no single crossing point. In the second row y = x meets x + y = 3 at (1.5, 1.5), which lies
  // past the end (1, 1), hence 1.
  const Fall faelle[] = {
      {"crossing segments", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, 2, {1, 1, 0}},
      {"lines crossing outside", {0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {2, 1, 0}, 1, {1.5, 1.5, 0}},
      {"parallel", {0, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 2, 0}, 0, {}},
      {"collinear overlap", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, 0, {}},
      {"touching at an end", {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 5, 0}, 2, {1, 0, 0}},
      {"T junction", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 1, 0}, 2, {1, 0, 0}},
      {"just short of touching", {0, 0, 0}, {1, 0, 0}, {1.001, -1, 0}, {1.001, 1, 0}, 1, {1.001, 0, 0}},
      {"zero-length segment", {1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 2, 0}, 0, {}},
      {"Z ignored, result Z 0", {0, 0, 7}, {2, 2, 7}, {0, 2, 7}, {2, 0, 7}, 2, {1, 1, 0}},
  };
  for (const auto& f : faelle) {
    // The start value -9 occurs in no expected result, so an unwanted write to q shows up.
    TFPoint q{-9, -9, -9};
    EXPECT_EQ(GetLinesIntersection(f.p1, f.p2, f.p3, f.p4, 1e-9, &q), f.ergebnis) << f.was;
    if (f.ergebnis == 0) {
      EXPECT_EQ(q.X, -9) << f.was << ": Q untouched";
    } else {
      EXPECT_NEAR(q.X, f.q.X, 1e-12) << f.was;
      EXPECT_NEAR(q.Y, f.q.Y, 1e-12) << f.was;
      EXPECT_EQ(q.Z, 0) << f.was;
    }
    EXPECT_EQ(IsSegmentsIntersect(f.p1, f.p2, f.p3, f.p4, nullptr), f.ergebnis == 2) << f.was;
    EXPECT_EQ(IsLinesIntersect(f.p1, f.p2, f.p3, f.p4, 1e-9, nullptr), f.ergebnis != 0) << f.was;
  }
  // a tolerance of 0 still recognises parallel lines instead of dividing by 0
  TFPoint q{-9, -9, -9};
  EXPECT_EQ(GetLinesIntersection({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0, &q), 0);
  EXPECT_EQ(q.X, -9);

  // the parallel test is not normalised: long lines with a tiny angle are not
  // parallel, short ones with the same directions are
  EXPECT_FALSE(IsParallelLines({{0, 0, 0}, {1000, 0, 0}}, {{0, 0, 0}, {1000, 0.001, 0}}, 1e-3));
  // Both pairs have the slope 1e-6. Here the cross product is 1 * 1e-6, below 1e-3; for the long
  // lines above it is 1000 * 0.001 = 1.
  EXPECT_TRUE(IsParallelSegments({0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1e-6, 0}, 1e-3));
}

TEST(CadSegmentTests, PointInPolygonAndPolyPolygon) {
  const auto quadrat = vieleck({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  struct Fall {
    TFPoint p;
    int32_t ergebnis;
  };
  for (const Fall& f : {Fall{{0.5, 0.5, 0}, 1}, Fall{{1, 0.5, 0}, 2}, Fall{{2, 0.5, 0}, 0}, Fall{{0, 0, 0}, 2},
                        Fall{{0.5, 1, 0}, 2}, Fall{{-0.5, 0.5, 0}, 0}, Fall{{0.5, 1e-3, 0}, 1}})
    EXPECT_EQ(PointInPolygon2D(*quadrat, f.p, nullptr, 1e-9), f.ergebnis) << f.p.X << "," << f.p.Y;

  // a concave polygon whose vertex lies exactly at the height of the ray
  const auto zacke = vieleck({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {2, 2, 0}, {0, 4, 0}});
  // At height 2 the ray to the right passes the notch corner (2, 2), whose two edges both rise
  // from it. They must count as two crossings or none, so that the edge x = 4 leaves an odd count.
  EXPECT_EQ(PointInPolygon2D(*zacke, {1, 2, 0}, nullptr, 1e-9), 1);
  EXPECT_EQ(PointInPolygon2D(*zacke, {3, 2, 0}, nullptr, 1e-9), 1);
  EXPECT_EQ(PointInPolygon2D(*zacke, {2, 3, 0}, nullptr, 1e-9), 0);
  EXPECT_EQ(PointInPolygon2D(*vieleck({{0, 0, 0}}), {0, 0, 0}, nullptr, 1e-9), 0);
  // a given box decides first
  const TFRect klein = MakeFRect2D(0, 0.2, 0.2, 0);
  EXPECT_EQ(PointInPolygon2D(*quadrat, {0.5, 0.5, 0}, &klein, 1e-9), 0);

  const auto gross = vieleck({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}});
  const auto strich = vieleck({{0, 0, 0}, {1, 1, 0}});
  const std::vector<const IkxFPointArray*> polygone{gross.get(), quadrat.get(), strich.get()};
  // The point also lies on the two-point list strich. Counted as a polygon it would make the
  // number of hits odd, so the expected false shows that such a list adds nothing.
  EXPECT_FALSE(PointInPolyPolygon(polygone, {0.5, 0.5, 0}, nullptr, 1e-9)) << "inside both";
  EXPECT_TRUE(PointInPolyPolygon(polygone, {3, 3, 0}, nullptr, 1e-9)) << "inside the outer one only";
  EXPECT_TRUE(PointInPolyPolygon(polygone, {1, 0.5, 0}, nullptr, 1e-9)) << "on the inner boundary";
  EXPECT_FALSE(PointInPolyPolygon(polygone, {9, 0, 0}, nullptr, 1e-9));
  const std::vector<const TFRect*> kaesten{nullptr, &klein};
  // A null box sets no restriction, and the list of boxes may be shorter than that of the
  // polygons. Only gross still contains the point.
  EXPECT_TRUE(PointInPolyPolygon(polygone, {0.5, 0.5, 0}, &kaesten, 1e-9)) << "inner box excludes the point";
}

}  // namespace c1_segments
