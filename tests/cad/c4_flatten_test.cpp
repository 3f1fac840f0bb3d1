// Flattening of curves: every emitted point is checked against the analytic
// curve. Points that the generator computes on the curve must lie on it
// within 1e-9 (relative to the curve's size); where the polyline stands for
// the curve, its distance from the curve is checked against the accuracy
// the settings promise.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

#include "cad/entities/base/kxflatten.h"
#include "cad/entities/base/kxgeometry.h"

namespace c4_flatten {
using namespace kv::cad;

// Taken as it is for coordinates of moderate size, and multiplied by the radius where a curve has
// one.
constexpr double kAufKurve = 1e-9;

std::vector<TFPoint> punkteVon(const TFPointList& l) {
  std::vector<TFPoint> p;
  for (int32_t i = 0; i < l.GetCount(); ++i) p.push_back(l.GetPoint(i));
  return p;
}

// Distance in the XY plane; Z is ignored. The foot point is held on the segment by limiting t to
// 0..1: for p = (3,1) and the segment (0,0)-(2,0), t = 1.5 becomes 1 and the distance is measured
// to the end, about 1.41. A segment without length is treated as the point a, which avoids
// dividing by zero.
double abstandZurStrecke(const TFPoint& p, const TFPoint& a, const TFPoint& b) {
  const double vx = b.X - a.X, vy = b.Y - a.Y, q = vx * vx + vy * vy;
  double t = q == 0 ? 0 : ((p.X - a.X) * vx + (p.Y - a.Y) * vy) / q;
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return std::hypot(a.X + t * vx - p.X, a.Y + t * vy - p.Y);
}

// With fewer than two points no segment exists and the result stays 1e300, which fails any bound.
// Writing i + 1 < size() also keeps the unsigned size of an empty list from wrapping around.
double abstandZumZug(const TFPoint& p, const std::vector<TFPoint>& zug) {
  double best = 1e300;
  for (size_t i = 0; i + 1 < zug.size(); ++i) best = std::min(best, abstandZurStrecke(p, zug[i], zug[i + 1]));
  return best;
}

// Reference value computed directly from the four weights, which add up to 1; at t = 0.5 they are
// 1/8, 3/8, 3/8 and 1/8.
TFPoint bernstein3(const TFPoint (&p)[4], double t) {
  const double u = 1 - t;
  const double b[4] = {u * u * u, 3 * t * u * u, 3 * t * t * u, t * t * t};
  TFPoint q{0, 0, 0};
  for (int k = 0; k < 4; ++k) {
    q.X += b[k] * p[k].X;
    q.Y += b[k] * p[k].Y;
    q.Z += b[k] * p[k].Z;
  }
  return q;
}

TEST(CadFlatten, SettingsAreClampedAndLevelsSetTolerances) {
  TkxGeneratorShapeEdge g;
  EXPECT_EQ(g.GetNumberOfPartsInCircle(), 48);
  EXPECT_EQ(g.GetNumberOfPartsInSpline(), 24);
  struct Teile {
    int32_t gesetzt, soll;
  };
  // The same limits of 3 and 255 hold for circles and splines.
  for (const Teile& f : {Teile{2, 3}, Teile{3, 3}, Teile{1000, 255}, Teile{-5, 3}, Teile{100, 100}}) {
    g.SetNumberOfPartsInCircle(f.gesetzt);
    g.SetNumberOfPartsInSpline(f.gesetzt);
    EXPECT_EQ(g.GetNumberOfPartsInCircle(), f.soll) << f.gesetzt;
    EXPECT_EQ(g.GetNumberOfPartsInSpline(), f.soll) << f.gesetzt;
  }
  struct Stufe {
    uint32_t level, sollLevel;
    double skala;
  };
  // Each level stands for a scale s, and a larger scale means tighter tolerances. Level 2 with s =
  // 0.005 gives 0.5 / s² = 20000 and 4 / s = 800, level 6 with s = 10 gives 0.005 and 0.4. Levels
  // above 6 are lowered to 6.
  for (const Stufe& f : {Stufe{0, 0, 1.0}, Stufe{1, 1, 1e-6}, Stufe{2, 2, 0.005}, Stufe{4, 4, 1.0},
                         Stufe{6, 6, 10.0}, Stufe{9, 6, 10.0}}) {
    g.SetLevel(f.level);
    EXPECT_EQ(g.GetLevel(), f.sollLevel);
    EXPECT_DOUBLE_EQ(g.GetDistanceTolerance(), 0.5 / (f.skala * f.skala)) << f.level;
    EXPECT_DOUBLE_EQ(g.GetManhattanTolerance(), 4 / f.skala) << f.level;
  }
}

// Receives the Data pointer given to SetOutput unchanged, so the cast must match the vector passed
// there.
void sammlePunkt(void* Data, const TFPoint& P) { static_cast<std::vector<TFPoint>*>(Data)->push_back(P); }
// With this kind of output Data is a list of pointers. The generator stores what is returned and
// the test has to delete it.
void* neuerPunkt(double X, double Y, double Z) { return new TFPoint{X, Y, Z}; }

TEST(CadFlatten, OutputsReceiveTheSamePoints) {
  const TFPoint p[4] = {{0, 0, 1}, {1, 2, 1}, {3, 2, 1}, {4, 0, 1}};
  TkxGeneratorShapeEdge g;
  g.SetNumberOfPartsInSpline(8);

  TFPointList liste;
  g.SetOutputList(&liste);
  // The mode follows from the type of the list handed over.
  EXPECT_EQ(g.GetMode(), TkxGeneratorShapeEdge::modeFPoints);
  g.AddCubicCurve(p[0], p[1], p[2], p[3]);
  const auto soll = punkteVon(liste);
  // At least the start point, eight steps and the end point.
  ASSERT_GE(soll.size(), 10u);

  std::vector<TFPoint> perProc;
  g.SetOutput(&perProc, sammlePunkt, nullptr);
  g.AddCubicCurve(p[0], p[1], p[2], p[3]);

  std::vector<void*> perFunc;
  g.SetOutput(&perFunc, nullptr, neuerPunkt);
  g.AddCubicCurve(p[0], p[1], p[2], p[3]);

  TF2DPointList zweiD;
  g.SetOutputList(&zweiD);
  g.AddCubicCurve(p[0], p[1], p[2], p[3]);

  TkxDoubleList zahlen;
  g.SetOutputList(&zahlen);
  EXPECT_EQ(g.GetMode(), TkxGeneratorShapeEdge::modeDoubles);
  g.AddCubicCurve(p[0], p[1], p[2], p[3]);

  ASSERT_EQ(perProc.size(), soll.size());
  ASSERT_EQ(perFunc.size(), soll.size());
  ASSERT_EQ(size_t(zweiD.GetCount()), soll.size());
  // Each point is written as three numbers in a row, X, Y, Z, so the Z of point i is at 3 * i + 2.
  ASSERT_EQ(size_t(zahlen.GetCount()), 3 * soll.size());
  for (size_t i = 0; i < soll.size(); ++i) {
    const TFPoint* f = static_cast<TFPoint*>(perFunc[i]);
    // A tolerance of 0 demands identical values: the outputs may differ only in how they store a
    // point.
    EXPECT_TRUE(IsSameFPoint(perProc[i], soll[i], 0)) << i;
    EXPECT_TRUE(IsSameFPoint(*f, soll[i], 0)) << i;
    EXPECT_EQ(zweiD.GetItem(int32_t(i)).X, soll[i].X);
    EXPECT_EQ(zweiD.GetItem(int32_t(i)).Y, soll[i].Y);
    EXPECT_EQ(zahlen.GetItem(int32_t(3 * i + 2)), soll[i].Z);
    delete f;
  }

  // Data without a callback, or a list that cannot hold points: no output.
  std::vector<TFPoint> nichts;
  g.SetOutput(&nichts, nullptr, nullptr);
  EXPECT_FALSE(g.IsActive());
  // Every kind of curve is called, because each has to check for itself that there is an output.
  g.AddCubicCurve(p[0], p[1], p[2], p[3]);
  g.AddEllipse({0, 0, 0}, {1, 0, 0}, 1, 0, 90);
  g.AddQuadraticCurve(p[0], p[1], p[2]);
  TkxArc bogen;
  g.AddBulgeArc({0, 0, 0}, {1, 0, 0}, bogen, 1);
  EXPECT_TRUE(nichts.empty());
  TkxIntegerList ganz;
  g.SetOutputList(&ganz);
  EXPECT_FALSE(g.IsActive());
  g.AddPoint({1, 2, 3});
  EXPECT_EQ(ganz.GetCount(), 0);
}

TEST(CadFlatten, CubicCurvesFollowTheBernsteinForm) {
  struct Fall {
    TFPoint p[4];
    int32_t teile;
    // Start point, steps and end point: 16 parts give 18. With 24 parts the summed 1/24 stays just
    // below 1 and lets one more step through, hence 27; 1/16 and 1/4 are exact in binary and add
    // none.
    size_t sollAnzahl;
  };
  // The parameter is summed up, so a step count may give one step more.
  for (const Fall& f : {Fall{{{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}, 16, 18},
                        Fall{{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 4, 6},
                        Fall{{{-5, 1, 2}, {7, -3, 4}, {2, 9, 6}, {1, 1, 8}}, 24, 27}}) {
    TkxGeneratorShapeEdge g;
    g.SetNumberOfPartsInSpline(f.teile);
    TFPointList l;
    g.SetOutputList(&l);
    g.AddCubicCurve(f.p[0], f.p[1], f.p[2], f.p[3]);
    const auto pts = punkteVon(l);
    ASSERT_EQ(pts.size(), f.sollAnzahl) << f.teile;
    EXPECT_TRUE(IsSameFPoint(pts[0], f.p[0], 0));
    // The start appears twice, once as the opening point and once as the step at t = 0.
    EXPECT_TRUE(IsSameFPoint(pts[1], f.p[0], 0));
    EXPECT_TRUE(IsSameFPoint(pts.back(), f.p[3], 0));
    // Summed like the generator's parameter instead of computed as a fraction, so both carry the
    // same rounding and the extra step is matched too.
    double t = 0;
    for (size_t i = 1; i + 1 < pts.size(); ++i, t += 1.0 / f.teile) {
      const TFPoint soll = bernstein3(f.p, t);
      EXPECT_NEAR(pts[i].X, soll.X, kAufKurve) << i;
      EXPECT_NEAR(pts[i].Y, soll.Y, kAufKurve) << i;
      EXPECT_NEAR(pts[i].Z, soll.Z, kAufKurve) << i;
    }
  }
}

TEST(CadFlatten, QuadraticCurvesStayWithinTheLevelTolerance) {
  // The parabola y = 2x - x^2 between (0,0) and (2,0).
  const TFPoint p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0};
  size_t vorher = 0;
  // Ordered from coarse to fine, not by number: level 0 has the scale 1 and so belongs between 3
  // and 5. Each round must yield more points than the one before.
  for (uint32_t level : {3u, 0u, 5u, 6u}) {
    TkxGeneratorShapeEdge g;
    g.SetLevel(level);
    TFPointList l;
    g.SetOutputList(&l);
    // The generator emits only the inner points of a quadratic curve, so both ends are added by
    // hand; without them the distance check would miss the outer pieces.
    l.Add(p0);
    g.AddQuadraticCurve(p0, p1, p2);
    l.Add(p2);
    const auto zug = punkteVon(l);
    EXPECT_GT(zug.size(), vorher) << "finer levels give more points, level " << level;
    vorher = zug.size();
    for (const TFPoint& q : zug) EXPECT_NEAR(q.Y, 2 * q.X - q.X * q.X, kAufKurve) << "level " << level;
    // The control point's distance from a flat piece's chord is at most
    // sqrt(DistanceTolerance); the curve lies half as far.
    const double grenze = std::sqrt(g.GetDistanceTolerance()) / 2 + 1e-12;
    for (int k = 0; k <= 400; ++k) {
      const double x = 2.0 * k / 400;
      EXPECT_LE(abstandZumZug({x, 2 * x - x * x, 0}, zug), grenze) << "level " << level << " x " << x;
    }
  }
  // A control point on the chord: only the midpoint.
  TkxGeneratorShapeEdge g;
  TFPointList l;
  g.SetOutputList(&l);
  g.AddQuadraticCurve({0, 0, 5}, {1, 1, 5}, {2, 2, 5});
  ASSERT_EQ(l.GetCount(), 1);
  // The inputs lie at Z = 5, but the quadratic subdivision works in the plane and emits Z = 0.
  EXPECT_TRUE(IsSameFPoint(l.GetItem(0), {1, 1, 0}, 0));
}

TEST(CadFlatten, EllipsesLieOnTheAnalyticCurve) {
  struct Fall {
    TFPoint c, major;
    double ratio, start, ende, sollStart, sollEnde;
  };
  // Angles are in degrees and always run forward. An end below the start passes through 0: 350 to
  // 10 is checked as -10 to 10, and 90 to 45 as 90 to 405. Equal angles give no sweep, not a full
  // turn.
  for (const Fall& f : {Fall{{0, 0, 0}, {5, 0, 0}, 0.5, 0, 360, 0, 360},
                        Fall{{1, 2, 3}, {3, 4, 0}, 0.25, 350, 10, -10, 10},
                        Fall{{-4, 0, 0}, {0, -2, 0}, 1, 90, 45, 90, 405},
                        Fall{{0, 0, 0}, {2, 2, 0}, 0.7, 30, 30, 30, 30}}) {
    TkxGeneratorShapeEdge g;
    g.SetNumberOfPartsInCircle(36);
    TFPointList l;
    g.SetOutputList(&l);
    g.AddEllipse(f.c, f.major, f.ratio, f.start, f.ende);
    // The number of parts applies to the arc given, however short, so 36 parts always give 37
    // points.
    ASSERT_EQ(l.GetCount(), 37);
    const double r1 = std::hypot(f.major.X, f.major.Y), r2 = r1 * f.ratio;
    // Unit vector of the major axis. With it each point is turned into the ellipse's own axes, a
    // along the major and b along the minor one, where the ellipse equation and the angle can be
    // tested directly.
    const double ux = f.major.X / r1, uy = f.major.Y / r1;
    for (int32_t k = 0; k <= 36; ++k) {
      const TFPoint q = l.GetItem(k);
      const double dx = q.X - f.c.X, dy = q.Y - f.c.Y;
      const double a = dx * ux + dy * uy, b = -dx * uy + dy * ux;
      EXPECT_NEAR(a * a / (r1 * r1) + b * b / (r2 * r2), 1, kAufKurve) << k;
      EXPECT_EQ(q.Z, f.c.Z);
      const double soll = (f.sollStart + (f.sollEnde - f.sollStart) * k / 36) * Pi / 180;
      EXPECT_NEAR(a, r1 * std::cos(soll), kAufKurve * r1) << k;
      EXPECT_NEAR(b, r2 * std::sin(soll), kAufKurve * r1) << k;
    }
  }
  // A zero major axis: every point is the centre.
  TkxGeneratorShapeEdge g;
  TFPointList l;
  g.SetOutputList(&l);
  g.AddEllipse({7, 8, 9}, {0, 0, 0}, 0.5, 0, 360);
  // The default of 48 parts plus one.
  ASSERT_EQ(l.GetCount(), 49);
  for (int32_t k = 0; k < l.GetCount(); ++k) EXPECT_TRUE(IsSameFPoint(l.GetItem(k), {7, 8, 9}, 0));
}

TEST(CadFlatten, BulgeArcsRunOnTheirCircleInTheirDirection) {
  struct Fall {
    TFPoint p1, p2;
    double bulge;
  };
  for (const Fall& f : {Fall{{0, 0, 0}, {2, 0, 0}, 1}, Fall{{0, 0, 0}, {2, 0, 0}, -1},
                        Fall{{1, 1, 0}, {4, 5, 2}, 0.3}, Fall{{1, 1, 0}, {4, 5, -2}, -2.5},
                        Fall{{0, 0, 0}, {1e-3, 0, 0}, 50}}) {
    TkxGeneratorShapeEdge g;
    g.SetNumberOfPartsInCircle(20);
    TFPointList l;
    g.SetOutputList(&l);
    TkxArc arc{};
    g.AddBulgeArc(f.p1, f.p2, arc, f.bulge);
    ASSERT_EQ(l.GetCount(), 21) << f.bulge;
    // The ends must be the given points exactly, not values recomputed from the angle, or
    // neighbouring segments would show gaps.
    EXPECT_TRUE(IsSameFPoint(l.GetItem(0), f.p1, 0));
    EXPECT_TRUE(IsSameFPoint(l.GetItem(20), f.p2, 0));
    // Included angle from the bulge, the chord and the radius.
    const double chord = std::hypot(f.p2.X - f.p1.X, f.p2.Y - f.p1.Y);
    // A bulge is the tangent of a quarter of the included angle. A bulge of 1 gives 4 * atan(1), a
    // half circle, and with a chord of 2 the radius is 1.
    const double winkel = 4 * std::atan(std::fabs(f.bulge));
    EXPECT_NEAR(arc.Radius, chord / 2 / std::sin(winkel / 2), 1e-9 * arc.Radius);
    double summe = 0;
    for (int32_t k = 0; k <= 20; ++k) {
      const TFPoint q = l.GetItem(k);
      EXPECT_NEAR(std::hypot(q.X - arc.Center.X, q.Y - arc.Center.Y), arc.Radius, 1e-9 * arc.Radius) << k;
      // Height is not part of the circle: Z runs evenly from one end to the other.
      EXPECT_NEAR(q.Z, f.p1.Z + (f.p2.Z - f.p1.Z) * k / 20, 1e-12) << k;
      if (k == 0) continue;
      const TFPoint v = l.GetItem(k - 1);
      const double a0 = std::atan2(v.Y - arc.Center.Y, v.X - arc.Center.X);
      const double a1 = std::atan2(q.Y - arc.Center.Y, q.X - arc.Center.X);
      // atan2 jumps by a full turn at the negative X axis, so the difference is brought back into
      // -Pi..Pi. This is unambiguous because a step covers at most a twentieth of a turn.
      double d = a1 - a0;
      while (d > Pi) d -= 2 * Pi;
      while (d < -Pi) d += 2 * Pi;
      // A positive bulge runs counterclockwise, a negative one clockwise, so the product is
      // positive in both cases.
      EXPECT_GT(d * f.bulge, 0) << "direction at " << k;
      summe += d;
    }
    // The sum over all steps shows that the arc took the intended way round and not the remaining
    // part of the circle.
    EXPECT_NEAR(std::fabs(summe), winkel, 1e-9);
  }
  // Without an output only the arc record is filled.
  TkxGeneratorShapeEdge g;
  TkxArc arc{};
  g.AddBulgeArc({0, 0, 0}, {2, 0, 0}, arc, 1);
  EXPECT_NEAR(arc.Radius, 1, 1e-12);
  EXPECT_NEAR(arc.Center.X, 1, 1e-12);
}

// A NURBS quarter circle: every point must lie on the unit circle.
TEST(CadFlatten, RationalSplinesReproduceCircles) {
  TFPointList pts;
  for (TFPoint p : {TFPoint{1, 0, 0}, TFPoint{1, 1, 0}, TFPoint{0, 1, 0}}) pts.Add(p);
  TkxSingleList knoten, gewichte;
  for (float k : {0.f, 0.f, 0.f, 1.f, 1.f, 1.f}) knoten.Add(k);
  // The middle weight is the cosine of half the arc's angle, 45 degrees; only with it does the
  // quadratic curve become a circle.
  for (float w : {1.f, float(std::sqrt(0.5)), 1.f}) gewichte.Add(w);
  TkxGeneratorShapeEdge g;
  g.SetNumberOfPartsInSpline(16);
  TFPointList l;
  g.SetOutputList(&l);
  g.AddSpline(pts, knoten, 2, &gewichte);
  ASSERT_EQ(l.GetCount(), 17);
  EXPECT_TRUE(IsSameFPoint(l.GetItem(0), {1, 0, 0}, 1e-12));
  for (int32_t k = 0; k < l.GetCount(); ++k) {
    const TFPoint q = l.GetItem(k);
    // The weight is stored as a single, which bounds the accuracy.
    EXPECT_NEAR(std::hypot(q.X, q.Y), 1, 1e-7) << k;
  }
  // Without weights the same control polygon is a parabola arc, not the circle.
  TFPointList ohne;
  g.SetOutputList(&ohne);
  g.AddSpline(pts, knoten, 2, nullptr);
  // Point 8 of 16 is the middle, t = 0.5. Without weights it is 1/4 * 1 + 1/2 * 1 + 1/4 * 0 = 0.75
  // in X and likewise in Y, at a distance of about 1.06 from the origin.
  EXPECT_GT(std::fabs(std::hypot(ohne.GetItem(8).X, ohne.GetItem(8).Y) - 1), 1e-3);
  EXPECT_NEAR(ohne.GetItem(8).X, 0.75, 1e-12);

  // Degree 3 and degrees of 10 and above are not evaluated here.
  TFPointList nichts;
  g.SetOutputList(&nichts);
  g.AddSpline(pts, knoten, 3, nullptr);
  g.AddSpline(pts, knoten, 10, nullptr);
  g.AddSpline(pts, knoten, -1, nullptr);
  EXPECT_EQ(nichts.GetCount(), 0);
  EXPECT_TRUE(TkxGeneratorShapeEdge::IsGeneralDegree(9));
  EXPECT_FALSE(TkxGeneratorShapeEdge::IsGeneralDegree(3));
}

TEST(CadFlatten, CubicBSplinesAgreeWithTheTriangularEvaluation) {
  TFPointList pts;
  for (TFPoint p : {TFPoint{0, 0, 0}, TFPoint{1, 3, 0}, TFPoint{3, 4, 1}, TFPoint{5, 1, 0}, TFPoint{7, 2, 3},
                    TFPoint{9, 0, 0}})
    pts.Add(p);
  TkxSingleList knoten;
  // Six control points of degree 3 need 6 + 3 + 1 = 10 knots. All the values are exact as singles,
  // so the spans below can be written as plain doubles.
  for (float k : {0.f, 0.f, 0.f, 0.f, 0.25f, 0.75f, 1.f, 1.f, 1.f, 1.f}) knoten.Add(k);
  TkxGeneratorShapeEdge g;
  TFPointList l;
  g.SetOutputList(&l);
  // The step factor is a fraction of each span, not of the whole range, so every span gets eight
  // steps whatever its width.
  g.AddBSpline(pts, knoten, 0.125);
  // First control, 8 steps on each of the three spans, last control.
  ASSERT_EQ(l.GetCount(), 1 + 3 * 8 + 1);
  EXPECT_TRUE(IsSameFPoint(l.GetItem(0), pts.GetItem(0), 0));
  EXPECT_TRUE(IsSameFPoint(l.GetLast(), pts.GetLast(), 0));
  const double spans[3][2] = {{0, 0.25}, {0.25, 0.75}, {0.75, 1}};
  int32_t i = 1;
  for (const auto& s : spans)
    for (int k = 0; k < 8; ++k, ++i) {
      TFPoint soll;
      // Second opinion from another method of the same class. Step 4 of the middle span, for
      // example, is point 13 and is evaluated at 0.25 + 0.5 * 4 / 8 = 0.5.
      ASSERT_TRUE(g.EvaluateNURBS(pts, knoten, soll, s[0] + (s[1] - s[0]) * k / 8, 3, nullptr));
      EXPECT_NEAR(l.GetItem(i).X, soll.X, kAufKurve) << i;
      EXPECT_NEAR(l.GetItem(i).Y, soll.Y, kAufKurve) << i;
      EXPECT_NEAR(l.GetItem(i).Z, soll.Z, kAufKurve) << i;
    }
}

TEST(CadFlatten, DegenerateSplinesEndSafely) {
  TkxGeneratorShapeEdge g;
  TFPointList l;
  g.SetOutputList(&l);

  // A short knot list is padded in place with its last value.
  TFPointList vier;
  for (TFPoint p : {TFPoint{0, 0, 0}, TFPoint{1, 1, 0}, TFPoint{2, 1, 0}, TFPoint{3, 0, 0}}) vier.Add(p);
  TkxSingleList kurz;
  for (float k : {0.f, 0.f, 0.f, 0.f, 1.f}) kurz.Add(k);
  // Four control points need eight knots. The call changes the caller's list, adding three times
  // 1, which leaves the single span 0..1 with four steps.
  g.AddBSpline(vier, kurz, 0.25);
  ASSERT_EQ(kurz.GetCount(), 8);
  EXPECT_EQ(kurz.GetLast(), 1.f);
  EXPECT_EQ(l.GetCount(), 1 + 4 + 1);

  // A step factor of 0 and a span below the resolution of the parameter end.
  l.Clear();
  TkxSingleList knoten;
  for (float k : {0.f, 0.f, 0.f, 0.f, 1.f, 1.f, 1.f, 1.f}) knoten.Add(k);
  g.AddBSpline(vier, knoten, 0);
  // A factor of 0 would never advance, so the 24 parts take over. One point more or less is
  // allowed because the parameter is summed up.
  EXPECT_NEAR(l.GetCount(), 1 + 24 + 1, 1) << "the parts setting gives the step";
  l.Clear();
  TkxSingleList weit;
  // Singles near 1e8 are 8 apart, so this is the narrowest span possible there. The step of 8e-12
  // is far below the resolution of a double at that size and would leave the parameter unchanged;
  // the call must still return.
  for (float k : {1e8f, 1e8f, 1e8f, 1e8f, 1e8f + 8.f, 1e8f + 8.f, 1e8f + 8.f, 1e8f + 8.f}) weit.Add(k);
  g.AddBSpline(vier, weit, 1e-12);
  EXPECT_GE(l.GetCount(), 2);

  // Fewer control points than the knots ask for: the evaluations that lack a
  // point fail and the last control point closes the curve.
  l.Clear();
  TFPointList zwei;
  zwei.Add({0, 0, 0});
  zwei.Add({4, 0, 0});
  TkxSingleList viele;
  // Eight knots of degree 2 ask for five control points, but only two exist.
  for (float k : {0.f, 0.f, 0.f, 1.f, 2.f, 3.f, 3.f, 3.f}) viele.Add(k);
  g.AddNURBS(zwei, viele, 2, nullptr);
  ASSERT_GE(l.GetCount(), 1);
  EXPECT_TRUE(IsSameFPoint(l.GetLast(), {4, 0, 0}, 0));

  // No control points or no knots: nothing beyond the guards.
  l.Clear();
  TFPointList leer;
  TkxSingleList keine;
  g.AddBSpline(leer, keine, 0.5);
  g.AddNURBS(leer, viele, 2, nullptr);
  g.AddNURBS(vier, keine, 2, nullptr);
  EXPECT_EQ(l.GetCount(), 0);
  TFPoint p;
  EXPECT_FALSE(g.EvaluateNURBS(leer, viele, p, 0.5, 2, nullptr));
}

// Two threads share one generator: every curve reaches the list whole, its
// points one after another.
TEST(CadFlatten, SharedGeneratorKeepsCurvesTogether) {
  TkxGeneratorShapeEdge g;
  g.SetNumberOfPartsInSpline(8);
  TFPointList l;
  g.SetOutputList(&l);
  constexpr int kKurven = 2000;
  // Each thread draws at its own height, so a foreign point inside a curve shows up by its Y.
  auto zeichne = [&g](double y) {
    for (int i = 0; i < kKurven; ++i) g.AddCubicCurve({0, y, 0}, {1, y, 0}, {2, y, 0}, {3, y, 0});
  };
  std::thread a(zeichne, 1.0), b(zeichne, 2.0);
  // The list is read only after both threads have ended.
  a.join();
  b.join();
  // 1/8 is exact in binary, so no extra step appears and each curve has exactly ten points. That
  // lets the check move through the list in fixed strides.
  const int32_t proKurve = 1 + 8 + 1;  // P0, eight steps from t = 0, P3
  ASSERT_EQ(l.GetCount(), 2 * kKurven * proKurve);
  for (int32_t k = 0; k < l.GetCount(); k += proKurve) {
    const double y = l.GetItem(k).Y;
    ASSERT_TRUE(y == 1.0 || y == 2.0) << k;
    for (int32_t j = 1; j < proKurve; ++j) ASSERT_EQ(l.GetItem(k + j).Y, y) << k + j;
    ASSERT_EQ(l.GetItem(k + proKurve - 1).X, 3) << k;
  }
}

}  // namespace c4_flatten
