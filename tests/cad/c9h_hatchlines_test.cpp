// Hatch pattern lines over concave boundaries with holes: every generated
// piece lies inside the area, the counts and total lengths match the area,
// dashes are laid out from their anchor, and a pattern far too fine for its
// area is stopped by the memory limit.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cad/entities/base/kxsegments.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/model/kxconverter.h"

namespace c9h_hatchlines {
using namespace kv::cad;

using c9hLoop = std::vector<TF2DPoint>;

struct c9hRecord {
  double Angle;
  TFPoint Base, Offset;
  std::vector<double> Dashes;
};

// A loaded hatch whose paths are closed polylines.
struct c9hHatch {
  TkxDXFConverter Conv;
  TkxCADHatch H;
  c9hHatch(const std::vector<c9hLoop>& Loops, const std::vector<c9hRecord>& Records) {
    for (const auto& l : Loops) {
      auto* pl = new Tkx2DPolyline();
      for (const auto& p : l) pl->AddVertex(p);
      pl->SetClosed(true);
      H.AddBoundary(2)->AddCurve(pl);
    }
    for (const auto& r : Records) {
      auto* rec = H.AddPatternLine(r.Base, 0, r.Angle);
      rec->Offset = r.Offset;
      rec->SetDashes(r.Dashes);
    }
    H.Loaded(&Conv);
  }
  std::vector<const IkxFPointArray*> Loops() const {
    std::vector<const IkxFPointArray*> r;
    for (int32_t i = 0; i < H.GetPolygonCount(); ++i) r.push_back(H.GetPolygon(i));
    return r;
  }
  int32_t Pieces() const { return H.GetPatternOutput().GetCount() / 2; }
  TFPoint A(int32_t I) const { return H.GetPatternOutput().GetPoint(2 * I); }
  TFPoint B(int32_t I) const { return H.GetPatternOutput().GetPoint(2 * I + 1); }
};

bool c9hOnBoundary(const std::vector<const IkxFPointArray*>& Loops, const TFPoint& P) {
  for (const auto* l : Loops)
    if (PointInPolygon2D(*l, P, nullptr, 1e-6) == 2) return true;
  return false;
}

bool c9hInside(const std::vector<const IkxFPointArray*>& Loops, const TFPoint& P) {
  return PointInPolyPolygon(Loops, P, nullptr, 1e-9);
}

// Checks that no piece leaves the area; Solid: ends on the boundary.
// Returns the total length.
double c9hCheckPieces(const c9hHatch& H, bool Solid) {
  const auto loops = H.Loops();
  double total = 0;
  EXPECT_EQ(H.H.GetPatternOutput().GetCount() % 2, 0);
  for (int32_t i = 0; i < H.Pieces(); ++i) {
    const TFPoint a = H.A(i), b = H.B(i);
    const double len = std::hypot(b.X - a.X, b.Y - a.Y);
    total += len;
    if (len < 1e-9) {
      EXPECT_TRUE(c9hInside(loops, a) || c9hOnBoundary(loops, a)) << i;
      continue;
    }
    for (double t : {0.5, 0.25, 0.75, 0.01, 0.99}) {
      const TFPoint m{a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, 0};
      // Touching the boundary (a line through a valley of the outline) is
      // not leaving the area.
      EXPECT_TRUE(c9hInside(loops, m) || c9hOnBoundary(loops, m))
          << "piece " << i << " at " << t << ": " << m.X << ", " << m.Y;
    }
    for (const TFPoint& e : {a, b}) {
      if (Solid)
        EXPECT_TRUE(c9hOnBoundary(loops, e)) << "piece " << i << " end " << e.X << ", " << e.Y;
      else
        EXPECT_TRUE(c9hInside(loops, e) || c9hOnBoundary(loops, e)) << "piece " << i;
    }
  }
  return total;
}

double c9hLoopArea(const c9hLoop& L) {
  double a = 0;
  for (std::size_t i = 0; i < L.size(); ++i) {
    const auto& p = L[i];
    const auto& q = L[(i + 1) % L.size()];
    a += p.X * q.Y - q.X * p.Y;
  }
  return std::fabs(a) / 2;
}

const c9hLoop c9hSquare10{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const c9hLoop c9hHole46{{4, 4}, {6, 4}, {6, 6}, {4, 6}};
// A concave L with a square and a triangular hole.
const c9hLoop c9hL{{0, 0}, {100, 0}, {100, 40}, {40, 40}, {40, 100}, {0, 100}};
const c9hLoop c9hHoleSquare{{10, 10}, {30, 10}, {30, 30}, {10, 30}};
const c9hLoop c9hHoleTriangle{{60, 5}, {90, 5}, {75, 30}};
const double c9hLArea = c9hLoopArea(c9hL) - c9hLoopArea(c9hHoleSquare) - c9hLoopArea(c9hHoleTriangle);

const double c9hR = 0.707107;

// Exact piece counts on small areas, and every piece inside.
TEST(C9hHatchLines, PieceCountsOnSquaresAndHoles) {
  struct Case {
    std::string Name;
    std::vector<c9hLoop> Loops;
    std::vector<c9hRecord> Records;
    int32_t Pieces;
  } cases[] = {
      {"45 degrees over a square", {c9hSquare10}, {{45, {0, 0, 0}, {-c9hR, c9hR, 0}, {}}}, 15},
      // Lines through the hole's corners cross them once; three lines meet the hole.
      {"45 degrees over a square with a hole", {c9hSquare10, c9hHole46}, {{45, {0, 0, 0}, {-c9hR, c9hR, 0}, {}}}, 18},
      {"horizontal over a square with a hole", {c9hSquare10, c9hHole46}, {{0, {0, 0.5, 0}, {0, 1, 0}, {}}}, 12},
      {"vertical over a square with a hole", {c9hSquare10, c9hHole46}, {{90, {0.5, 0, 0}, {-1, 0, 0}, {}}}, 12},
      // Lines along the square's top and bottom edges give nothing there.
      {"lines along edges", {c9hSquare10}, {{0, {0, 0, 0}, {0, 5, 0}, {}}}, 1},
      {"hole given first", {c9hHole46, c9hSquare10}, {{0, {0, 0.5, 0}, {0, 1, 0}, {}}}, 12},
      {"two records", {c9hSquare10}, {{0, {0, 0.5, 0}, {0, 1, 0}, {}}, {90, {0.5, 0, 0}, {1, 0, 0}, {}}}, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c9hHatch h(c.Loops, c.Records);
    EXPECT_EQ(h.Pieces(), c.Pieces);
    c9hCheckPieces(h, true);
  }
}

TEST(C9hHatchLines, SquarePiecesLieOnTheSidesOneApart) {
  c9hHatch h({c9hSquare10}, {{45, {0, 0, 0}, {-c9hR, c9hR, 0}, {}}});
  ASSERT_EQ(h.Pieces(), 15);
  std::vector<double> c;
  for (int32_t i = 0; i < h.Pieces(); ++i) {
    const TFPoint a = h.A(i), b = h.B(i);
    EXPECT_NEAR(b.Y - a.Y, b.X - a.X, 1e-9);  // at 45 degrees
    c.push_back((a.Y - a.X) / std::sqrt(2.0));
  }
  std::sort(c.begin(), c.end());
  for (std::size_t i = 1; i < c.size(); ++i) EXPECT_NEAR(c[i] - c[i - 1], 1.0, 1e-5);
}

// Over the concave L with two holes: every piece inside, and the total
// length times the spacing gives the area.
TEST(C9hHatchLines, PatternsOverConcaveAreaWithHoles) {
  struct Case {
    std::string Name;
    std::vector<c9hRecord> Records;
    bool Solid;
    double Spacing;        // of the solid lines
    double DrawnShare;     // of the dashed lines
  } cases[] = {
      {"ANSI31-like", {{45, {0, 0, 0}, {-3.175 * c9hR, 3.175 * c9hR, 0}, {}}}, true, 3.175, 0},
      {"ANSI31-like turned", {{135, {0.3, 0.7, 0}, {-3.175 * c9hR, -3.175 * c9hR, 0}, {}}}, true, 3.175, 0},
      {"fine 30 degrees", {{30, {1, 2, 0}, {-0.5, std::sqrt(0.75), 0}, {}}}, true, 1, 0},
      {"steep 80 degrees", {{80, {0, 0, 0}, {2 * std::sin(80 * M_PI / 180), -2 * std::cos(80 * M_PI / 180), 0}, {}}},
       true, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c9hHatch h({c9hL, c9hHoleSquare, c9hHoleTriangle}, c.Records);
    ASSERT_GT(h.Pieces(), 10);
    const double total = c9hCheckPieces(h, c.Solid);
    EXPECT_NEAR(total * c.Spacing, c9hLArea, c9hLArea * 0.015);
  }
}

// Bricks: horizontal courses 5 apart, vertical joints dashed (5, -5) and
// staggered from course to course.
TEST(C9hHatchLines, BrickPatternStaysInsideAndAlternates) {
  c9hHatch h({c9hL, c9hHoleSquare, c9hHoleTriangle},
             {{0, {0, 2.5, 0}, {0, 5, 0}, {}}, {90, {2.5, 2.5, 0}, {5, 5, 0}, {5, -5}}});
  c9hCheckPieces(h, false);
  double horizontal = 0, vertical = 0;
  int32_t joints = 0;
  for (int32_t i = 0; i < h.Pieces(); ++i) {
    const TFPoint a = h.A(i), b = h.B(i);
    if (a.Y == b.Y) {
      horizontal += std::fabs(b.X - a.X);
    } else {
      EXPECT_NEAR(a.X, b.X, 1e-9);
      const double l = std::fabs(b.Y - a.Y);
      EXPECT_LE(l, 5 + 1e-9);
      vertical += l;
      ++joints;
      // A joint starts on a course (2.5 + a multiple of 5) or on the boundary.
      const double lower = std::min(a.Y, b.Y);
      if (!c9hOnBoundary(h.Loops(), a.Y < b.Y ? a : b)) EXPECT_NEAR(std::remainder(lower - 2.5, 5), 0, 1e-6);
    }
  }
  EXPECT_GT(joints, 100);
  EXPECT_NEAR(horizontal * 5, c9hLArea, c9hLArea * 0.05);
  EXPECT_NEAR(vertical * 5, c9hLArea / 2, c9hLArea * 0.08);
}

std::vector<double> c9hDashPositions(const std::vector<double>& Dashes, const TFPoint& S, const TFPoint& E,
                                     const TFPoint& R) {
  TkxDoubleList d;
  for (double v : Dashes) d.Add(v);
  TFPointList out;
  TkxCADHatch::ApplyDashes(d, S, out, R, E);
  std::vector<double> r;
  for (int32_t i = 0; i < out.GetCount(); ++i) {
    const TFPoint p = out.GetPoint(i);
    r.push_back(std::hypot(p.X - std::min(S.X, E.X), p.Y - std::min(S.Y, E.Y)));
  }
  return r;
}

TEST(C9hHatchLines, DashesAreLaidOutFromTheirAnchor) {
  struct Case {
    std::string Name;
    std::vector<double> Dashes;
    TFPoint S, E, R;
    std::vector<double> Want;
  } cases[] = {
      {"dash and gap", {5, -2.5}, {0, 0, 0}, {20, 0, 0}, {0, 0, 0}, {0, 5, 7.5, 12.5, 15, 20}},
      {"anchor a whole pattern before", {5, -2.5}, {0, 0, 0}, {20, 0, 0}, {-15, 0, 0}, {0, 5, 7.5, 12.5, 15, 20}},
      {"anchor one unit before", {5, -2.5}, {0, 0, 0}, {20, 0, 0}, {-1, 0, 0}, {0, 4, 6.5, 11.5, 14, 19}},
      {"starting in a gap", {5, -2.5}, {0, 0, 0}, {20, 0, 0}, {-6, 0, 0}, {1.5, 6.5, 9, 14, 16.5, 20}},
      {"given top down, laid out upward", {5, -2.5}, {0, 20, 0}, {0, 0, 0}, {0, 0, 0}, {0, 5, 7.5, 12.5, 15, 20}},
      {"dots", {0, -1}, {0, 0, 0}, {3.5, 0, 0}, {0, 0, 0}, {0, 0, 1, 1, 2, 2, 3, 3}},
      {"odd list uses the even part", {5, -2.5, 1}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 5, 7.5, 10}},
      {"neighbours of one sign are one piece", {2, 3, -2, -3}, {0, 0, 0}, {12, 0, 0}, {0, 0, 0}, {0, 5, 10, 12}},
      {"all drawn: one piece", {2, 3}, {0, 0, 0}, {12, 0, 0}, {-1, 0, 0}, {0, 12}},
      {"all gaps: nothing", {-2, -3}, {0, 0, 0}, {12, 0, 0}, {0, 0, 0}, {}},
      {"anchor too far for its phase", {5, -2.5}, {0, 0, 0}, {20, 0, 0}, {-1e300, 0, 0}, {0, 5, 7.5, 12.5, 15, 20}},
      {"too many repeats: solid", {0.001, -0.001}, {0, 0, 0}, {100, 0, 0}, {0, 0, 0}, {0, 100}},
      {"too short: solid", {5, -2.5}, {0, 0, 0}, {0.00005, 0, 0}, {0, 0, 0}, {0, 0.00005}},
      {"zero length pattern: solid", {0, 0}, {0, 0, 0}, {4, 0, 0}, {0, 0, 0}, {0, 4}},
      {"not a number: solid", {std::numeric_limits<double>::quiet_NaN(), -1}, {0, 0, 0}, {4, 0, 0}, {0, 0, 0}, {0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto got = c9hDashPositions(c.Dashes, c.S, c.E, c.R);
    ASSERT_EQ(got.size(), c.Want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.Want[i], 1e-9) << i;
  }
}

// An odd dash list at 0 degrees acts as (5, -2.5); at 180 degrees it is
// reversed first and acts as (1, -2.5).
TEST(C9hHatchLines, BackwardFamiliesReverseTheirDashes) {
  struct Case {
    double Angle;
    int32_t Pieces;
    double FirstPiece;
  } cases[] = {{0, 3, 5}, {180, 6, 1}, {-180, 6, 1}, {360, 3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Angle);
    c9hHatch h({{{0, 0}, {20, 0}, {20, 20}, {0, 20}}}, {{c.Angle, {0, 0.5, 0}, {0, 100, 0}, {5, -2.5, 1}}});
    ASSERT_EQ(h.Pieces(), c.Pieces);
    EXPECT_NEAR(h.A(0).X, 0, 1e-9);
    EXPECT_NEAR(h.B(0).X, c.FirstPiece, 1e-9);
    EXPECT_NEAR(h.A(0).Y, 0.5, 1e-9);
  }
}

TEST(C9hHatchLines, DegenerateRecordsGiveNoLinesAndSpareTheOthers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string Name;
    c9hRecord Record;
  } cases[] = {
      {"offset along the lines", {45, {0, 0, 0}, {1, 1, 0}, {}}},
      {"zero offset", {45, {0, 0, 0}, {0, 0, 0}, {}}},
      {"vertical lines, vertical offset", {90, {0, 0, 0}, {0, 1, 0}, {}}},
      {"vertical lines, tiny horizontal spacing", {90, {0, 0, 0}, {1e-7, 1, 0}, {}}},
      {"horizontal lines, tiny vertical spacing", {0, {0, 0, 0}, {1, 1e-7, 0}, {}}},
      {"not a number in the offset", {30, {0, 0, 0}, {nan, 1, 0}, {}}},
      {"infinite base point", {30, {inf, 0, 0}, {0, 1, 0}, {}}},
      {"base point far away", {30, {1e300, -1e300, 0}, {0, 1, 0}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c9hHatch h({c9hSquare10}, {c.Record, {0, {0, 0.5, 0}, {0, 1, 0}, {}}});
    EXPECT_GE(h.Pieces(), 10);  // the second record's ten lines, at least
    EXPECT_LE(h.Pieces(), 10 + 30);
    c9hCheckPieces(h, true);
  }
}

TEST(C9hHatchLines, ClipHatchLineKeepsEarlierOutputAndPairsSpans) {
  TF2DPointList outer, hole;
  for (const auto& p : c9hSquare10) outer.Add(p);
  for (const auto& p : c9hHole46) hole.Add(p);
  std::vector<TF2DPoint> out{{-1, -1}};
  ClipHatchLine({&outer, &hole}, {-5, 5}, {15, 5}, out);
  ASSERT_EQ(out.size(), 5u);
  const double want[] = {0, 4, 6, 10};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(out[std::size_t(i) + 1].X, want[i], 1e-12);
    EXPECT_NEAR(out[std::size_t(i) + 1].Y, 5, 1e-12);
  }
  // Through two of the outer corners: one crossing each, the diagonal inside.
  std::vector<TF2DPoint> diag;
  ClipHatchLine({&outer}, {-5, -5}, {15, 15}, diag);
  ASSERT_EQ(diag.size(), 2u);
  // Touching a corner only: nothing inside.
  std::vector<TF2DPoint> touch;
  ClipHatchLine({&outer}, {-5, 15}, {5, 5}, touch);
  EXPECT_LE(touch.size(), 1u);
  std::vector<TF2DPoint> none;
  ClipHatchLine({}, {-5, 5}, {15, 5}, none);
  EXPECT_TRUE(none.empty());
}

// A pattern far too fine for its area leaves the hatch without lines and
// raises nothing; the generator itself reports the limit.
TEST(C9hHatchLines, MemoryLimitStopsPatternsFarTooFine) {
  const c9hLoop big{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
  // A comb of 50 teeth: every line between y 1 and 2 crosses all 100 flanks;
  // a spacing of 0.01 gives about a hundred such lines.
  c9hLoop comb{{0, 0}, {1000, 0}};
  for (int i = 0; i <= 100; ++i) comb.push_back({1000 - i * 10.0, i % 2 == 0 ? 1.0 : 2.0});
  struct Case {
    std::string Name;
    c9hLoop Loop;
    c9hRecord Record;
  } cases[] = {
      {"too many lines", big, {45, {0, 0, 0}, {-0.001 * c9hR, 0.001 * c9hR, 0}, {}}},
      {"too many vertical lines", big, {90, {0, 0, 0}, {0.001, 0, 0}, {}}},
      {"too many dashes", big, {45, {0, 0, 0}, {-c9hR, c9hR, 0}, {0.1, -0.1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c9hHatch h({c.Loop}, {c.Record});
    EXPECT_EQ(h.H.GetPatternOutput().GetCount(), 0);
    EXPECT_EQ(h.H.GetPolygonCount(), 1);
  }
  c9hHatch wide({comb}, {{0, {0, 0, 0}, {0, 0.01, 0}, {}}});
  EXPECT_GT(wide.Pieces(), 99 * 50);
  c9hCheckPieces(wide, true);

  TF2DPointList loop;
  for (const auto& p : big) loop.Add(p);
  loop.Add(big[0]);
  std::vector<std::unique_ptr<TkxHatchPatternLine>> lines;
  lines.push_back(std::make_unique<TkxHatchPatternLine>());
  lines[0]->Angle = 90;
  lines[0]->Offset = {0.001, 0, 0};
  TFPointList out;
  try {
    GenerateHatchPattern(lines, {&loop}, MakeFRect2D(0, 1000, 1000, 0), out);
    ADD_FAILURE() << "no limit";
  } catch (const EkxLimitMemoryUsesException& e) {
    EXPECT_STREQ(e.what(), "Hatch Memory Limit");
  }
  // The same dashes over a small area are drawn.
  c9hHatch small({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, {{45, {0, 0, 0}, {-c9hR, c9hR, 0}, {0.1, -0.1}}});
  EXPECT_GT(small.Pieces(), 400);
  c9hCheckPieces(small, false);
}

// The pattern of a hatch (inside tests through the edges near each point's
// height) equals clipping each family line on its own with the plain
// inside test, piece for piece.
TEST(C9hHatchLines, BucketedInsideTestsGiveThePlainResult) {
  c9hLoop gear;
  for (int i = 0; i < 400; ++i) {
    const double a = M_PI * i / 200, r = i % 2 ? 90 : 100;
    gear.push_back({100 + r * std::cos(a), 100 + r * std::sin(a)});
  }
  c9hLoop comb{{0, 0}, {200, 0}};
  for (int i = 0; i <= 100; ++i) comb.push_back({200 - i * 2.0, i % 2 == 0 ? 1.0 : 150.0});
  struct Case {
    std::string Name;
    std::vector<c9hLoop> Loops;
    c9hRecord Record;
  } cases[] = {
      {"gear with holes", {gear, {{50, 50}, {70, 50}, {70, 70}, {50, 70}}, {{100, 100}, {140, 110}, {100, 150}}},
       {45, {0, 0, 0}, {-c9hR, c9hR, 0}, {}}},
      {"comb, horizontal through the valleys", {comb}, {0, {0, 0, 0}, {0, 0.5, 0}, {}}},
      {"comb, steep", {comb}, {80, {0.1, 0, 0}, {0.3, 0, 0}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    c9hHatch h(c.Loops, {c.Record});
    ASSERT_GT(h.Pieces(), 50);
    std::vector<const TF2DPointList*> loops;
    for (int32_t i = 0; i < h.H.GetPolygonCount(); ++i) loops.push_back(h.H.GetPolygon(i));
    std::vector<TkxHatchSegment> family;
    int64_t counter = 0;
    GenerateHatchFamily(*h.H.PatternLines[0], h.H.GetStoredBox(), family, counter);
    std::vector<TF2DPoint> plain;
    for (const auto& f : family) {
      std::vector<TF2DPoint> pts;
      ClipHatchLine(loops, f.Start, f.End, pts);
      for (std::size_t i = 0; i + 1 < pts.size(); i += 2) {
        plain.push_back(pts[i]);
        plain.push_back(pts[i + 1]);
      }
    }
    ASSERT_EQ(int32_t(plain.size()), h.H.GetPatternOutput().GetCount());
    for (std::size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(plain[i].X, h.H.GetPatternOutput().GetPoint(int32_t(i)).X) << i;
      EXPECT_EQ(plain[i].Y, h.H.GetPatternOutput().GetPoint(int32_t(i)).Y) << i;
    }
  }
}

}  // namespace c9h_hatchlines
