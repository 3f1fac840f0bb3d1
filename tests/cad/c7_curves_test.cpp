// Circles, arcs, ellipses and splines flattened at load, checked against the
// curves they stand for.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/model/kxconverter.h"

namespace c7_curves {
using namespace kv::cad;

// Collects the flattened points in order, so that the tests can index and compare them. The entity
// must have been loaded before, since the curve is flattened then.
std::vector<TFPoint> c7CurvePoints(const TkxCADBasePolyline& E) {
  std::vector<TFPoint> r;
  for (int32_t i = 0; i < E.GetPointCount(); ++i) {
    TFPoint p;
    E.GetPoint(i, p);
    r.push_back(p);
  }
  return r;
}

TEST(C7Curves, ArcsSpanTheirNormalisedAngles) {
  struct Case {
    // Start and End are the angles as set, From and To the range the points must cover. An end
    // below the start means passing through 0 degrees: 100 to 10 becomes 100 to 370. Positions are
    // compared through cosine and sine, so -10..10 and 350..370 would pass alike.
    double Start, End, From, To;
    bool Closed;
  } cases[] = {
      {350, 10, -10, 10, false}, {100, 10, 100, 370, false}, {0, 360, 0, 360, true},
      {0, 359.9, 0, 359.9, false}, {30, 90, 30, 90, false},
  };
  for (const auto& c : cases) {
    TkxDXFConverter conv;
    conv.NumberOfPartsInCircle = 20;
    TkxDXFArc a;
    a.SetPoint({3, 4, 1});
    a.SetRadius(2);
    a.SetStartAngle(c.Start);
    a.SetEndAngle(c.End);
    a.Loaded(&conv);
    const auto pts = c7CurvePoints(a);
    // 20 parts need 21 points, as both ends are included. The parts divide the arc's own sweep,
    // not a full circle, so the arc of 20 degrees advances by 1 degree per point and the one of
    // 270 by 13.5.
    ASSERT_EQ(pts.size(), 21u) << c.Start;
    for (size_t k = 0; k < pts.size(); ++k) {
      const double t = (c.From + (c.To - c.From) * k / 20) * M_PI / 180;
      EXPECT_NEAR(pts[k].X, 3 + 2 * std::cos(t), 1e-9) << c.Start << " " << k;
      EXPECT_NEAR(pts[k].Y, 4 + 2 * std::sin(t), 1e-9) << c.Start << " " << k;
      EXPECT_EQ(pts[k].Z, 1);
    }
    // Only the full turn counts as closed. The arc of 359.9 degrees stays open although its ends
    // nearly touch.
    EXPECT_EQ(a.GetClosed(), c.Closed) << c.Start;
    // For 350 to 10 the difference -340 becomes 20 degrees, which at radius 2 gives a length of
    // about 0.698.
    double sweep = c.End - c.Start;
    if (sweep < 0) sweep += 360;
    EXPECT_NEAR(a.GetArcLength(), sweep * 2 * M_PI / 180, 1e-12);
  }
}

TEST(C7Curves, CircleRadiusAndExtrusion) {
  TkxDXFCircle c;
  c.SetRadius(5);
  // Zero and negative radii are ignored, and the last valid radius stays in force.
  c.SetRadius(0);
  c.SetRadius(-1);
  EXPECT_EQ(c.GetRadius(), 5);
  c.SetPoint({1, 0, 2});
  c.SetExtrusion({0, 0, -1});
  c.Loaded(nullptr);
  const auto pts = c7CurvePoints(c);
  // Loaded without a converter, the circle takes its number of parts from GetCirclePartsCount; the
  // extra point closes the ring.
  ASSERT_EQ(int32_t(pts.size()), GetCirclePartsCount() + 1);
  // A downward extrusion mirrors X: the centre lies at (-1, 0, -2).
  for (const auto& p : pts) {
    EXPECT_NEAR(std::hypot(p.X + 1, p.Y), 5, 1e-9);
    EXPECT_NEAR(p.Z, -2, 1e-9);
  }
  TFRect b;
  c.GetBox(b);
  // The box follows the mirrored centre: -1 - 5 = -6 and -1 + 5 = 4.
  EXPECT_NEAR(b.Left, -6, 1e-9);
  EXPECT_NEAR(b.Right, 4, 1e-9);
}

TEST(C7Curves, EllipsesByAxisRatioAndParameters) {
  TkxDXFEllipse e;
  // The major axis gives both radius and rotation: its length is 5 and it points along Y, hence a
  // rotation of 90 degrees. The ratio 0.5 makes the other half axis 2.5, so the box is 5 wide and
  // 10 high, and 6.25 in the equation below is 2.5 squared.
  e.SetMajorAxis({0, 5, 0});
  e.SetRatio(0.5);
  e.Loaded(nullptr);
  EXPECT_DOUBLE_EQ(e.GetRadius(), 5);
  EXPECT_DOUBLE_EQ(e.GetRotation(), M_PI / 2);
  TFRect b;
  e.GetBox(b);
  EXPECT_NEAR(b.Right - b.Left, 5, 1e-9);
  EXPECT_NEAR(b.Top - b.Bottom, 10, 1e-9);
  for (const auto& p : c7CurvePoints(e)) EXPECT_NEAR(p.X * p.X / 6.25 + p.Y * p.Y / 25, 1, 1e-9);

  TkxDXFEllipse partial;
  partial.SetMajorAxis({4, 0, 0});
  partial.SetRatio(0.25);
  partial.SetStartAngle(10);
  // 390 degrees is more than a full turn, so the end is cut to start + 360 = 370 and not reduced
  // to 40.
  partial.SetEndAngle(400);
  double rx, ry, c, s, end, start;
  partial.Loaded(nullptr);
  // The end parameter comes before the start in this argument list; exchanging them would compile
  // without complaint. The second radius is 4 * 0.25 = 1.
  partial.GetArcParams(rx, ry, c, s, end, start);
  EXPECT_EQ(start, 10);
  EXPECT_EQ(end, 370);
  EXPECT_EQ(ry, 1);
}

TEST(C7Curves, EllipseCentreConvertedOnce) {
  TkxDXFEllipse e;
  e.SetPoint({1, 2, 3});
  e.SetMajorAxis({2, 0, 0});
  e.SetRatio(1);
  e.SetExtrusion({0, 0, -1});
  e.Loaded(nullptr);
  const auto first = c7CurvePoints(e);
  // Loading again must not convert the centre a second time. Unlike the circle above, whose centre
  // is mirrored by the same extrusion, the ellipse keeps its centre at (1, 2, 3) after both loads.
  e.Loaded(nullptr);
  const auto second = c7CurvePoints(e);
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_NEAR(first[i].X, second[i].X, 1e-12);
    EXPECT_NEAR(first[i].Z, 3, 1e-9);
    // Back in world coordinates the circle keeps its world centre (1, 2).
    EXPECT_NEAR(std::hypot(first[i].X - 1, first[i].Y - 2), 2, 1e-9);
  }
}

// Builds a spline from fit points, or from control points with knots, and leaves it unloaded so
// that a test can still set tangents, weights or flags. The caller owns the result.
TkxDXFSpline* c7Spline(const std::vector<TFPoint>& Fit, const std::vector<TFPoint>& Controls = {},
                       const std::vector<double>& Knots = {}, int Degree = 3) {
  auto* s = new TkxDXFSpline();
  for (const auto& p : Fit) s->FitPoints.Add(p);
  for (const auto& p : Controls) s->ControlPoints.Add(p);
  for (double k : Knots) s->AddKnot(k);
  s->SetDegree(Degree);
  return s;
}

TEST(C7Curves, FitPointSplinesInterpolate) {
  TkxDXFConverter conv;
  conv.NumberOfPartsInSpline = 8;
  const std::vector<TFPoint> fit{{0, 0, 0}, {3, 4, 0}, {6, 0, 1}, {10, 2, 0}};
  std::unique_ptr<TkxDXFSpline> s(c7Spline(fit));
  s->Loaded(&conv);
  const auto pts = c7CurvePoints(*s);
  // Three spans of 8 parts give 24 points, not 25. Span j starts at index 8 * j exactly on its fit
  // point, and the last fit point is the final entry, at index 23.
  ASSERT_EQ(pts.size(), 24u);
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(pts[j * 8].X, fit[j].X, 1e-12) << j;
    EXPECT_NEAR(pts[j * 8].Y, fit[j].Y, 1e-12) << j;
    EXPECT_NEAR(pts[j * 8].Z, fit[j].Z, 1e-12) << j;
  }
  EXPECT_EQ(pts.back().X, 10);
  EXPECT_EQ(pts.back().Y, 2);

  // Collinear fit points give a straight curve; a repeated point is dropped.
  std::unique_ptr<TkxDXFSpline> line(c7Spline({{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {4, 4, 0}}));
  line->Loaded(&conv);
  const auto lp = c7CurvePoints(*line);
  // Three different points remain, which makes two spans of 8 parts. Keeping the repeated point
  // would add a span of zero length.
  ASSERT_EQ(lp.size(), 16u);
  for (const auto& p : lp) EXPECT_NEAR(p.X, p.Y, 1e-9);

  // All fit points coincide: no curve, the single fit point at Z 0.
  std::unique_ptr<TkxDXFSpline> dot(c7Spline({{2, 3, 7}, {2, 3, 7}}));
  dot->Loaded(&conv);
  const auto dp = c7CurvePoints(*dot);
  ASSERT_EQ(dp.size(), 2u);
  EXPECT_EQ(dp[0].Z, 0);
}

TEST(C7Curves, FitSplineHonoursTangents) {
  // A start tangent straight up makes the curve leave (0,0) upwards; a
  // tangent component outside -1..1 counts as none.
  TkxDXFConverter conv;
  conv.NumberOfPartsInSpline = 50;
  std::unique_ptr<TkxDXFSpline> up(c7Spline({{0, 0, 0}, {10, 0, 0}}));
  up->StartTangent = {0, 1, 0};
  up->Loaded(&conv);
  const auto p = c7CurvePoints(*up);
  // The chord to the next fit point runs along X, so only the tangent can make the first of the 50
  // steps climb at least ten times as far as it advances.
  EXPECT_GT(p[1].Y, 10 * p[1].X - 1e-9);
  std::unique_ptr<TkxDXFSpline> ignored(c7Spline({{0, 0, 0}, {10, 0, 0}}));
  ignored->StartTangent = {2, 0, 0};
  ignored->Loaded(&conv);
  // Loading overwrites the unusable component with 0 in the entity itself, not just in the
  // calculation.
  EXPECT_EQ(ignored->StartTangent.X, 0);
  for (const auto& q : c7CurvePoints(*ignored)) EXPECT_NEAR(q.Y, 0, 1e-12);
}

TEST(C7Curves, ControlPointSplines) {
  TkxDXFConverter conv;
  conv.NumberOfPartsInSpline = 16;
  // No knots: the control polygon.
  const std::vector<TFPoint> ctl{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  std::unique_ptr<TkxDXFSpline> poly(c7Spline({}, ctl));
  poly->Loaded(&conv);
  const auto pp = c7CurvePoints(*poly);
  // The control points are taken over as they are; the 16 parts set above play no role without
  // knots.
  ASSERT_EQ(pp.size(), 4u);
  EXPECT_EQ(pp[1].Y, 2);

  // A cubic with clamped knots is a Bézier curve.
  std::unique_ptr<TkxDXFSpline> bez(c7Spline({}, ctl, {0, 0, 0, 0, 1, 1, 1, 1}));
  bez->Loaded(&conv);
  const auto bp = c7CurvePoints(*bez);
  ASSERT_GT(bp.size(), 8u);
  for (const auto& p : bp) {
    // The parameter of a flattened point is not known, so its distance to the curve is taken as
    // the smallest one over 4001 samples. The limit 2e-3 leaves room for the gaps between samples.
    // The first control point is (0, 0) and drops out of both sums.
    double best = 1e9;
    for (int k = 0; k <= 4000; ++k) {
      const double t = k / 4000.0, u = 1 - t;
      const double x = 3 * u * u * t * 1 + 3 * u * t * t * 3 + t * t * t * 4;
      const double y = 3 * u * u * t * 2 + 3 * u * t * t * 2;
      best = std::min(best, std::hypot(p.X - x, p.Y - y));
    }
    EXPECT_LT(best, 2e-3);
  }
  EXPECT_EQ(bez->GetKnotCount(), 8);

  // A rational quadratic quarter circle uses its weights.
  std::unique_ptr<TkxDXFSpline> quarter(
      c7Spline({}, {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 0, 0, 1, 1, 1}, 2));
  quarter->SetFlags32(4);
  // The middle weight is the cosine of 45 degrees, which bends the quadratic into a true circle.
  // With equal weights the middle of the curve would be (0.75, 0.75), about 1.061 from the centre,
  // and the radius check would fail.
  for (double w : {1.0, std::sqrt(0.5), 1.0}) quarter->AddWeight(w);
  quarter->Loaded(&conv);
  const auto qp = c7CurvePoints(*quarter);
  ASSERT_GT(qp.size(), 2u);
  for (const auto& p : qp) EXPECT_NEAR(std::hypot(p.X, p.Y), 1, 1e-6);
}

}  // namespace c7_curves

namespace c7_curves {

// Returns the first property of the wanted class, or null if the list has none. The pointer refers
// to an item of the list, so the list must outlive its use.
template <class P>
const P* c7FindProperty(const kv::cad::TkxListAutoDeleted& L) {
  for (int32_t i = 0; i < L.GetCount(); ++i)
    if (auto* p = kv::cad::kx_cast<P>(L.GetItem(i))) return p;
  return nullptr;
}

TEST(C7Curves, PropertiesOfferedAndApplied) {
  TkxDXFArc a;
  a.SetRadius(2);
  a.SetStartAngle(350);
  a.SetEndAngle(10);
  auto l = a.CreatePropertyList();
  ASSERT_NE(c7FindProperty<TkxLength>(*l), nullptr);
  EXPECT_NEAR(c7FindProperty<TkxLength>(*l)->Value, 20 * 2 * M_PI / 180, 1e-12);
  EXPECT_EQ(c7FindProperty<TkxCircleLength>(*l), nullptr);
  ASSERT_NE(c7FindProperty<TkxHeight>(*l), nullptr);
  // The height is the distance from chord to arc, r - r * cos(half the sweep). Half of 20 degrees
  // at radius 2 gives about 0.0304.
  EXPECT_NEAR(c7FindProperty<TkxHeight>(*l)->Value, 2 - 2 * std::cos(10 * M_PI / 180), 1e-12);
  TkxRadius zero(0);
  // Applying a property keeps the rule of SetRadius: a radius of 0 changes nothing.
  a.ApplyProperty(zero);
  EXPECT_EQ(a.GetRadius(), 2);

  TkxDXFEllipse e;
  auto el = e.CreatePropertyList();
  // An ellipse is described by its ratio and a TkxRadPt instead of a single radius, so TkxRadius
  // must be missing although the arc accepts it.
  EXPECT_EQ(c7FindProperty<TkxRadius>(*el), nullptr);
  EXPECT_NE(c7FindProperty<TkxRatio>(*el), nullptr);
  EXPECT_NE(c7FindProperty<TkxRadPt>(*el), nullptr);

  TkxDXFCircle c;
  c.SetRadius(1);
  auto cl = c.CreatePropertyList();
  ASSERT_NE(c7FindProperty<TkxCircleLength>(*cl), nullptr);
  EXPECT_NEAR(c7FindProperty<TkxArea>(*cl)->Value, M_PI, 1e-12);

  TkxDXFPolyline pl;
  // A polyline without vertices has no base point to offer. The temporary list lives until the end
  // of this statement, long enough for the comparison with null.
  EXPECT_EQ(c7FindProperty<TkxBasePoint>(*pl.CreatePropertyList()), nullptr);
}

}  // namespace c7_curves
