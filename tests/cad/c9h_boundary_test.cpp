// Boundary paths of lines, arcs, ellipses, polylines with bulges and splines
// turned into closed point lists by loading a curve polygon or hatch.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxsegments.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/model/kxconverter.h"

namespace c9h_boundary {
using namespace kv::cad;

// Gives back a bare pointer that the tests never delete; each one is handed to a path or an edge
// list.
Tkx2DLine* c9hLine(double X1, double Y1, double X2, double Y2) {
  auto* l = new Tkx2DLine();
  l->SetStartPoint({X1, Y1});
  l->SetEndPoint({X2, Y2});
  return l;
}

// S and E are in degrees. With Ccw false they are measured downwards, so 0 to 90 ends at -90;
// equal angles mean a full turn.
Tkx2DArc* c9hArc(double CX, double CY, double R, double S, double E, bool Ccw) {
  auto* a = new Tkx2DArc();
  a->Center = {CX, CY};
  a->Radius = R;
  a->StartParam = S;
  a->EndParam = E;
  a->SetCounterClockWise(Ccw);
  return a;
}

// A null list gives an empty vector, so a missing polygon fails the caller's size check instead of
// crashing here.
std::vector<TF2DPoint> c9hPoints(const TF2DPointList* L) {
  std::vector<TF2DPoint> r;
  if (L)
    for (int32_t i = 0; i < L->GetCount(); ++i) r.push_back(L->GetPoint(i));
  return r;
}

// Shoelace sum over consecutive pairs, without a step from the last point back to the first, so
// the list must repeat its first point at the end. (0,0) (10,0) (10,10) (0,0) sums to 0 + 100 + 0,
// halved to 50. The sign follows the direction of travel.
double c9hArea(const std::vector<TF2DPoint>& P) {
  double a = 0;
  for (std::size_t i = 0; i + 1 < P.size(); ++i) a += P[i].X * P[i + 1].Y - P[i + 1].X * P[i].Y;
  return a / 2;
}

// Every loop of a loaded area: closed, no repeated neighbours, and the
// expected area (signs ignored) and point count.
TEST(C9hBoundary, PathsOfEveryEdgeKindBecomeClosedLoops) {
  // An arc is cut into this many pieces whatever its sweep. A half disc therefore has parts + 1
  // arc points plus the far end of the line, and a full circle has parts + 1 with the first point
  // repeated.
  const int32_t parts = GetCirclePartsCount();
  struct Case {
    std::string Name;
    std::function<void(Tkx2DBoundaryList&)> Fill;
    double Area;     // of the exact shape
    double AreaTol;  // flattening error allowed
    int32_t Points;  // -1: not checked
  } cases[] = {
      {"three lines, two backward",
       [](Tkx2DBoundaryList& p) {
         p.AddCurve(c9hLine(0, 0, 10, 0));
         // This line and the next are met at their end points, so both have to be run backwards to
         // continue the chain.
         p.AddCurve(c9hLine(10, 10, 10, 0));
         p.AddCurve(c9hLine(0, 0, 10, 10));
       },
       50, 1e-9, 4},
      {"lines given out of order",
       [](Tkx2DBoundaryList& p) {
         p.AddCurve(c9hLine(0, 0, 10, 0));
         // Ends where the first line starts, and the next one ends where this one starts, so
         // neither continues the chain at its tail. Four corners and the repeated first one make 5
         // points.
         p.AddCurve(c9hLine(0, 10, 0, 0));
         p.AddCurve(c9hLine(10, 10, 0, 10));
         p.AddCurve(c9hLine(10, 0, 10, 10));
       },
       100, 1e-9, 5},
      {"half disc: line and counter-clockwise arc",
       [](Tkx2DBoundaryList& p) {
         p.AddCurve(c9hLine(0, 0, 10, 0));
         // Runs from (10,0) over (5,5) to (0,0), picking up where the line ends.
         p.AddCurve(c9hArc(5, 0, 5, 0, 180, true));
       },
       M_PI * 25 / 2, 0.2, parts + 2},
      {"half disc: clockwise arc below",
       [](Tkx2DBoundaryList& p) {
         p.AddCurve(c9hLine(0, 0, 10, 0));
         // The same end points, reached through (5,-5): a lost direction flag would keep the area
         // and the count, so those two checks cannot tell this case from the one above.
         p.AddCurve(c9hArc(5, 0, 5, 0, 180, false));
       },
       M_PI * 25 / 2, 0.2, parts + 2},
      {"full circle from equal angles",
       [](Tkx2DBoundaryList& p) { p.AddCurve(c9hArc(0, 0, 2, 30, 30, true)); },
       M_PI * 4, 0.1, parts + 1},
      {"full ellipse, geometric angles 90 to 90",
       [](Tkx2DBoundaryList& p) {
         auto* e = new Tkx2DEllipse();
         e->Center = {1, 1};
         // Relative to the centre: the half axes are 4 and 4 * 0.5 = 2, which gives the expected
         // area of pi * 4 * 2.
         e->MajorPoint = {4, 0};
         e->Radius = 0.5;
         e->StartParam = e->EndParam = 90;
         e->SetCounterClockWise(true);
         p.AddCurve(e);
       },
       M_PI * 4 * 2, 0.3, parts + 1},
      {"polyline square with a bulge on the last vertex, not closed",
       [](Tkx2DBoundaryList& p) {
         auto* pl = new Tkx2DPolyline();
         pl->AddVertex({0, 0});
         pl->AddVertex({10, 0});
         pl->AddVertex({10, 10});
         pl->AddVertex({0, 10});
         // A bulge is the tangent of a quarter of the sweep, so 1 means 4 * 45 = 180 degrees. It
         // goes to the vertex added last, so it has to follow (0,10).
         pl->AddBulge(1);  // a half circle from (0,10) back to (0,0), bulging left
         p.Flags = 2;
         p.AddCurve(pl);
       },
       100 + M_PI * 25 / 2, 0.2, -1},
      {"polyline without bulges keeps its vertexes",
       [](Tkx2DBoundaryList& p) {
         auto* pl = new Tkx2DPolyline();
         for (TF2DPoint v : {TF2DPoint{0, 0}, TF2DPoint{4, 0}, TF2DPoint{4, 3}}) pl->AddVertex(v);
         p.AddCurve(pl);
       },
       6, 1e-9, 4},
      {"cubic spline closed by a line",
       [](Tkx2DBoundaryList& p) {
         auto* s = new Tkx2DSpline();
         s->SetDegree(3);
         for (TF2DPoint c : {TF2DPoint{0, 0}, TF2DPoint{0, 10}, TF2DPoint{10, 10}, TF2DPoint{10, 0}})
           s->AddControlPoint(c);
         // Four control points and degree 3 need 4 + 3 + 1 = 8 knots. Repeating each end value
         // four times makes the curve start and end exactly on the outer control points, where the
         // line can join it.
         for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) s->AddKnot(k);
         p.AddCurve(s);
         p.AddCurve(c9hLine(0, 0, 10, 0));
       },
       60, 0.5, -1},  // area under the Bezier curve 10 * 7.5 * 0.8
      {"quadratic spline closed by a line",
       [](Tkx2DBoundaryList& p) {
         auto* s = new Tkx2DSpline();
         s->SetDegree(2);
         for (TF2DPoint c : {TF2DPoint{0, 0}, TF2DPoint{5, 10}, TF2DPoint{10, 0}}) s->AddControlPoint(c);
         for (double k : {0, 0, 0, 1, 1, 1}) s->AddKnot(k);
         // Ends at (0,0), where the spline starts, so here the curve is the second edge of the
         // chain and nothing needs reversing.
         p.AddCurve(c9hLine(10, 0, 0, 0));
         p.AddCurve(s);
       },
       100.0 / 3, 0.5, -1},  // 2/3 * 10 * 5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxDXFConverter conv;
    TkxCADCurvePolygon a;
    c.Fill(*a.AddBoundary(1));
    a.Loaded(&conv);
    ASSERT_EQ(a.GetPolygonCount(), 1);
    const auto pts = c9hPoints(a.GetPolygon(0));
    // A triangle with its first point repeated is the smallest closed loop. Stopping here also
    // keeps front() and back() off an empty vector.
    ASSERT_GE(pts.size(), 4u);
    EXPECT_NEAR(pts.front().X, pts.back().X, 1e-9);
    EXPECT_NEAR(pts.front().Y, pts.back().Y, 1e-9);
    // A joint shared by two edges must appear once; copying both edges whole would leave it twice
    // in a row.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
      EXPECT_FALSE(std::fabs(pts[i].X - pts[i + 1].X) <= 1e-9 && std::fabs(pts[i].Y - pts[i + 1].Y) <= 1e-9) << i;
    EXPECT_NEAR(std::fabs(c9hArea(pts)), c.Area, c.AreaTol);
    if (c.Points >= 0) EXPECT_EQ(int32_t(pts.size()), c.Points);
    // The generated points are dropped once copied.
    for (Tkx2DCurve* e : static_cast<Tkx2DBoundaryList*>(a.Boundaries[0])->Curves)
      if (auto* pe = kx_cast<Tkx2DPoints>(e)) EXPECT_EQ(pe->GetPoints(), nullptr);
  }
}

// Loading changes the edge objects themselves, so pointers taken before it see the swapped ends.
// Lines are not flattened, which is why the coordinates can be compared exactly.
TEST(C9hBoundary, TriangleEdgesAreReversedInPlace) {
  TkxDXFConverter conv;
  TkxCADHatch h;
  auto* p = h.AddBoundary(1);
  p->AddCurve(c9hLine(0, 0, 10, 0));
  p->AddCurve(c9hLine(10, 10, 10, 0));
  p->AddCurve(c9hLine(0, 0, 10, 10));
  h.Loaded(&conv);
  const auto pts = c9hPoints(h.GetPolygon(0));
  const std::vector<TF2DPoint> want{{0, 0}, {10, 0}, {10, 10}, {0, 0}};
  ASSERT_EQ(pts.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(pts[i].X, want[i].X);
    EXPECT_EQ(pts[i].Y, want[i].Y);
  }
  auto* e1 = static_cast<Tkx2DLine*>(p->GetCurve(1));
  auto* e2 = static_cast<Tkx2DLine*>(p->GetCurve(2));
  EXPECT_EQ(e1->StartPoint.Y, 0);
  EXPECT_EQ(e1->EndPoint.Y, 10);
  EXPECT_EQ(e2->StartPoint.X, 10);
  EXPECT_EQ(e2->EndPoint.X, 0);
}

TEST(C9hBoundary, ArcsFlattenToTheirSweep) {
  const int32_t n = GetCirclePartsCount();
  // Clockwise from 0 to 90: from 0 degrees down to -90 degrees.
  Tkx2DArc cw;
  cw.Radius = 1;
  cw.StartParam = 0;
  cw.EndParam = 90;
  // The end points of an arc come from its built points; before BuildPoints they read as zero even
  // though the angles are set.
  EXPECT_EQ(cw.GetStartPoint().X, 0);  // nothing built yet
  EXPECT_EQ(cw.GetEndPoint().Y, 0);
  cw.BuildPoints();
  ASSERT_EQ(cw.GetPointCount(), n + 1);
  EXPECT_NEAR(cw.GetStartPoint().X, 1, 1e-12);
  EXPECT_NEAR(cw.GetStartPoint().Y, 0, 1e-12);
  EXPECT_NEAR(cw.GetEndPoint().X, 0, 1e-12);
  EXPECT_NEAR(cw.GetEndPoint().Y, -1, 1e-12);
  // The end point alone cannot tell a quarter turn down from three quarters up, since both stop at
  // (0,-1). The first step shows the direction.
  EXPECT_LT(cw.GetPoint(1).Y, 0);
  // Reversing turns it counter-clockwise from 270 to 360: the same points
  // the other way round.
  cw.Reverse(true);
  EXPECT_TRUE(cw.IsCounterClockWise());
  EXPECT_NEAR(cw.GetStartPoint().Y, -1, 1e-12);
  EXPECT_NEAR(cw.GetEndPoint().X, 1, 1e-12);
  // A reversed ellipse edge stays as it is.
  Tkx2DEllipse e;
  e.StartParam = 10;
  e.EndParam = 20;
  e.Reverse(true);
  EXPECT_EQ(e.StartParam, 10);
  EXPECT_FALSE(e.IsCounterClockWise());
  // Geometric angle 45 on an ellipse of ratio 0.5 is parameter atan(2).
  e.Radius = 0.5;
  // A point at parameter t is (cos t, 0.5 sin t), so a direction of 45 degrees needs 0.5 tan t =
  // 1, or t = 63.43 degrees.
  EXPECT_NEAR(e.AngleToParameter(45), std::atan(2.0) * 180 / M_PI, 1e-9);
  EXPECT_NEAR(e.AngleToParameter(135), 180 - std::atan(2.0) * 180 / M_PI, 1e-9);
  // Angles past 270 come back negative, here -63.43 and not 296.57.
  EXPECT_NEAR(e.AngleToParameter(315), -std::atan(2.0) * 180 / M_PI, 1e-9);
  e.SetGeometricAngles(false);
  EXPECT_EQ(e.AngleToParameter(45), 45);
}

TEST(C9hBoundary, PolylineBulgesAndSplineFlags) {
  Tkx2DPolyline p;
  p.AddVertex({0, 0});
  p.AddVertex({1, 0});
  p.AddVertex({1, 1});
  // Set after three vertexes, it lands on the third; the two before it are filled with 0 so that
  // bulges and vertexes keep the same indices.
  p.AddBulge(0.5);
  ASSERT_NE(p.GetBulges(), nullptr);
  ASSERT_EQ(p.GetBulges()->GetCount(), 3);
  EXPECT_EQ(p.GetBulge(0), 0);
  EXPECT_EQ(p.GetBulge(1), 0);
  EXPECT_EQ(p.GetBulge(2), 0.5);
  // An index past the end reads as a straight segment instead of failing.
  EXPECT_EQ(p.GetBulge(7), 0);
  ASSERT_NE(p.GetLastVertex(), nullptr);
  EXPECT_EQ(p.GetLastVertex()->Y, 1);
  EXPECT_EQ(Tkx2DPolyline().GetLastVertex(), nullptr);

  Tkx2DSpline s;
  s.SetDegree(3);
  s.SetRational(true);
  s.SetPeriodic(true);
  EXPECT_EQ(s.GetDegree(), 3);
  EXPECT_TRUE(s.IsRational());
  EXPECT_EQ(s.Flags, 3 | 0x100 | 0x200);
  // The degree shares Flags with the two switches, so setting it must clear the old degree bits
  // first: merging 5 into 3 would leave 7.
  s.SetDegree(5);
  EXPECT_EQ(s.Flags, 5 | 0x100 | 0x200);
}

TEST(C9hBoundary, LinePropertiesAndCopies) {
  Tkx2DLine l;
  l.SetStartPoint({1, 2});
  l.SetEndPoint({3, 4});
  TkxEndPoint ep(TF2DPoint{7, 8});
  EXPECT_TRUE(l.ApplyProperty(ep));
  EXPECT_EQ(l.StartPoint.X, 1);
  EXPECT_EQ(l.EndPoint.X, 7);
  EXPECT_EQ(l.EndPoint.Y, 8);
  auto props = l.CreatePropertyList();
  EXPECT_EQ(props->GetCount(), 2);
  EXPECT_EQ(Tkx2DEllipse().CreatePropertyList()->GetCount(), 3);
  EXPECT_EQ(Tkx2DArc().CreatePropertyList()->GetCount(), 4);

  // A path copy owns copies of the edges.
  Tkx2DBoundaryList a(5);
  a.AddCurve(c9hArc(1, 2, 3, 10, 20, true));
  a.AddCurve(c9hLine(0, 0, 1, 1));
  Tkx2DBoundaryList b;
  b.Assign(a);
  EXPECT_EQ(b.Flags, 5);
  ASSERT_EQ(b.GetCount(), 2);
  EXPECT_NE(b.GetCurve(0), a.GetCurve(0));
  EXPECT_TRUE(b.GetCurve(0)->IsSameCurve(a.GetCurve(0)));
  EXPECT_TRUE(b.GetCurve(1)->IsSameCurve(a.GetCurve(1)));
  EXPECT_FALSE(b.GetCurve(1)->IsSameCurve(a.GetCurve(0)));
  // If the copy shared its edges with the source, this change would show in both and they would
  // still compare equal.
  static_cast<Tkx2DArc*>(b.GetCurve(0))->Radius = 4;
  EXPECT_FALSE(b.GetCurve(0)->IsSameCurve(a.GetCurve(0)));
}

// Two edges join when their ends are closer than 0.005; otherwise the rest
// of the path becomes a new path with the same flags right after it.
TEST(C9hBoundary, GapsSplitPaths) {
  struct Case {
    // The X where the second line starts, not the distance itself: the first line ends at 10, so
    // 10.004 leaves 0.004.
    double Gap;
    int32_t Paths;
  } cases[] = {{10.004, 1}, {10.006, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Gap);
    TkxDXFConverter conv;
    TkxCADHatch h;
    auto* p = h.AddBoundary(3);
    p->AddCurve(c9hLine(0, 0, 10, 0));
    p->AddCurve(c9hLine(c.Gap, 0, 20, 0));
    // A path behind the first one shows that the split-off part is inserted at index 1 and not
    // appended at the end.
    h.AddBoundary(1)->AddCurve(c9hLine(0, 5, 1, 5));
    h.Loaded(&conv);
    ASSERT_EQ(h.GetBoundaryCount(), c.Paths + 1);
    // Both edges stay when the path holds together (3 - 1 = 2), and one stays when it splits (3 -
    // 2 = 1).
    EXPECT_EQ(static_cast<Tkx2DBoundaryList*>(h.Boundaries[0])->GetCount(), 3 - c.Paths);
    if (c.Paths == 2) {
      auto* split = static_cast<Tkx2DBoundaryList*>(h.Boundaries[1]);
      EXPECT_EQ(split->Flags, 3);
      ASSERT_EQ(split->GetCount(), 1);
      EXPECT_EQ(static_cast<Tkx2DLine*>(split->GetCurve(0))->StartPoint.X, c.Gap);
    }
    EXPECT_EQ(h.GetPolygonCount(), c.Paths + 1);
  }
}

// An edge found at the front of the chain by its start is emitted from its
// far end, so the loop does not run back over it.
TEST(C9hBoundary, ChainGrownAtTheFrontStaysASimpleLoop) {
  TkxDXFConverter conv;
  TkxCADCurvePolygon a;
  auto* p = a.AddBoundary(1);
  p->AddCurve(c9hLine(0, 0, 10, 0));
  // Both lines start at (0,0), so this one can join the chain only at its front and has to be
  // walked from (0,10).
  p->AddCurve(c9hLine(0, 0, 0, 10));
  a.Loaded(&conv);
  ASSERT_EQ(a.GetBoundaryCount(), 1);
  const auto pts = c9hPoints(a.GetPolygon(0));
  ASSERT_EQ(pts.size(), 4u);  // (0,10) (0,0) (10,0) (0,10)
  EXPECT_NEAR(std::fabs(c9hArea(pts)), 50, 1e-9);
}

TEST(C9hBoundary, PathFlagsDecideWhichPathsFill) {
  struct Case {
    // 36 is 32 with 4 added: 32 alone keeps a path out of the curve polygon, and the 4 lets it in
    // again.
    int32_t Flags;
    bool InCurvePolygon, InHatch;
  } cases[] = {{1, true, true}, {128, false, false}, {32, false, true}, {36, true, true}, {2 | 16, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Flags);
    TkxDXFConverter conv;
    TkxCADCurvePolygon a;
    TkxCADHatch h;
    // The cast gives the list one element type. Both objects are loaded through the base pointer,
    // so the different result for 32 has to come from the object's real type.
    for (TkxCADCurvePolygon* e : {&a, static_cast<TkxCADCurvePolygon*>(&h)}) {
      auto* p = e->AddBoundary(c.Flags);
      p->AddCurve(c9hArc(0, 0, 1, 0, 0, true));
      e->Loaded(&conv);
    }
    EXPECT_EQ(a.GetPolygonCount(), c.InCurvePolygon ? 1 : 0);
    EXPECT_EQ(h.GetPolygonCount(), c.InHatch ? 1 : 0);
  }
}

TEST(C9hBoundary, PlainEdgeListsAndJunkEntriesAreHandled) {
  TkxDXFConverter conv;
  TkxCADCurvePolygon a;
  // A bare edge list has no flags; loading must leave a boundary path with flags 0 in its slot.
  auto* plain = new Tkx2DCurveList();
  plain->Curves = {c9hLine(0, 0, 4, 0), c9hLine(4, 0, 4, 4), c9hLine(4, 4, 0, 0)};
  a.Boundaries.push_back(plain);
  a.Boundaries.push_back(new TkxDouble(3));  // not a path: dropped, and the walk ends there
  a.AddBoundary(1)->AddCurve(c9hArc(0, 0, 1, 0, 0, true));
  a.Loaded(&conv);
  auto* path = kx_cast<Tkx2DBoundaryList>(a.Boundaries[0]);
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->Flags, 0);
  // The slot stays as null so later entries keep their index, and code that walks Boundaries has
  // to expect it.
  EXPECT_EQ(a.Boundaries[1], nullptr);
  // One and not two: the circle added behind the dropped entry is never reached.
  EXPECT_EQ(a.GetPolygonCount(), 1);
  EXPECT_NEAR(std::fabs(c9hArea(c9hPoints(a.GetPolygon(0)))), 8, 1e-9);
  // Loading again gives the same loops.
  a.Loaded(&conv);
  EXPECT_EQ(a.GetPolygonCount(), 1);
  EXPECT_EQ(a.GetPolygon(0)->GetCount(), 4);
}

}  // namespace c9h_boundary
