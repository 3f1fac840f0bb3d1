/*
 * Checks the CAD geometry helpers for angles, bulge arcs, circles, ellipses and object coordinate
 * systems against values worked out by hand. The tests share no state and can run in any order;
 * what they have in common is a helper that compares points coordinate by coordinate. Most cases
 * sit in small tables whose rows hold the inputs and the expected result, and the loops attach the
 * row's text or inputs to a failure. Angles are mostly in degrees, but the turns about a centre or
 * an axis take radians. Degenerate input is tested beside the regular cases, because callers get a
 * defined result or a false return for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "cad/entities/base/kxangles.h"
#include "cad/entities/base/kxarcs.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"

namespace c1_arcs {
using namespace kv::cad;

// The tolerance applies to each coordinate on its own, not to the distance. A tolerance of 0
// demands equal values, though 0 and -0 still count as equal.
void erwartePunktNah(const TFPoint& ist, const TFPoint& soll, double tol, const std::string& was) {
  EXPECT_NEAR(ist.X, soll.X, tol) << was;
  EXPECT_NEAR(ist.Y, soll.Y, tol) << was;
  EXPECT_NEAR(ist.Z, soll.Z, tol) << was;
}

TEST(CadAngles, NormalisingRangesAndMiddles) {
  struct Normal {
    double start, ende, sollStart, sollEnde;
  };
  // Both angles are reduced to the range from 0 to below 360, and the end may stay below the
  // start, as in 320 .. 5. Only when both reduce to the same angle does the end gain 360: -90 ..
  // 270 becomes 270 .. 270 and then 270 .. 630, so a full circle does not collapse to nothing.
  for (const Normal& f : {Normal{-90, 270, 270, 630}, Normal{0, 360, 0, 360}, Normal{10, 20, 10, 20},
                          Normal{370, -10, 10, 350}, Normal{-400, 5, 320, 5}, Normal{720, 0, 0, 360}}) {
    double s = f.start, e = f.ende;
    NormalizeArcAngles(s, e);
    EXPECT_DOUBLE_EQ(s, f.sollStart) << f.start << " .. " << f.ende;
    EXPECT_DOUBLE_EQ(e, f.sollEnde) << f.start << " .. " << f.ende;
  }
  struct Bereich {
    double a, start, ende;
    bool drin;
  };
  // Both limits belong to the range, and a start above the end means that it runs through 0. Equal
  // limits hold just that one angle here, not a full circle.
  for (const Bereich& f : {Bereich{5, 350, 10, true}, Bereich{180, 350, 10, false}, Bereich{30, 30, 30, true},
                           Bereich{31, 30, 30, false}, Bereich{360, 350, 10, true}, Bereich{0, 350, 10, true},
                           Bereich{90, 0, 90, true}, Bereich{90.001, 0, 90, false}})
    EXPECT_EQ(IsAngleInRange(f.a, f.start, f.ende), f.drin) << f.a << " in " << f.start << " .. " << f.ende;

  EXPECT_DOUBLE_EQ(GetArcMiddleAngle(350, 10), 0);
  // The middle follows the counter-clockwise sweep: from 100 to 50 it covers 310 degrees, and 100
  // + 155 = 255. The plain mean, 75, would lie outside the arc.
  EXPECT_DOUBLE_EQ(GetArcMiddleAngle(100, 50), 255);
  EXPECT_DOUBLE_EQ(GetArcMiddleAngle(0, 90), 45);
  EXPECT_TRUE(IsSameAngle(10, 370));
  EXPECT_FALSE(IsSameAngle(10, 11));
  // The remainder keeps the sign of the dividend, so a caller that needs a positive angle still
  // has to add 360.
  EXPECT_DOUBLE_EQ(FloatMod(-370, 360), -10);

  struct Richtung {
    double dx, dy, winkel;
  };
  // Directions below the X axis come out as 180 to 360, not as negative angles. The zero vector
  // has no direction and is pinned to 90.
  for (const Richtung& f : {Richtung{0, -5, 270}, Richtung{-1, 0, 180}, Richtung{0, 0, 90}, Richtung{1, 1, 45},
                            Richtung{1, -1, 315}, Richtung{-1, -1, 225}})
    EXPECT_NEAR(GetAngleXY(f.dx, f.dy), f.winkel, 1e-12) << f.dx << "," << f.dy;

  EXPECT_DOUBLE_EQ(GetAngleByCosineLaw({0, 0, 0}, {1, 0, 0}, {0, 2, 0}), 90);
  EXPECT_DOUBLE_EQ(GetAngleByCosineLaw({0, 0, 0}, {1, 0, 0}, {-2, 0, 0}), 180);
  // A leg of length zero would make the cosine law divide by zero; the agreed answer is a right
  // angle.
  EXPECT_DOUBLE_EQ(GetAngleByCosineLaw({0, 0, 0}, {0, 0, 0}, {1, 0, 0}), 90);
  EXPECT_NEAR(GetAngleAtVertex({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, nullptr), 45, 1e-12);
  EXPECT_TRUE(IsAcuteAngle({1, 0, 0}, {1, 1, 0}, {0, 0, 0}));
  EXPECT_FALSE(IsAcuteAngle({1, 0, 0}, {-1, 1, 0}, {0, 0, 0}));
  EXPECT_DOUBLE_EQ(GetCosAngle2D({0, 0, 0}, {1, 0, 0}), 1);
  // Rounding can push a sine slightly past 1, where std::asin would return NaN.
  EXPECT_DOUBLE_EQ(ArcSinClamped(1.0000001), Pi / 2);
  EXPECT_NEAR(GetArcLength(90, 0, 2), Pi, 1e-15);
}

TEST(CadArcs, BulgeSegmentsAsArcs) {
  struct Fall {
    const char* was;
    TFPoint p1, p2;
    double bulge;
    bool normalisieren;
    TkxArc soll;
  };
  // The bulge is the tangent of a quarter of the sweep: 90 / 4 = 22.5 degrees, which is Pi / 8.
  // Its sign gives the direction, positive being counter-clockwise.
  const double b90 = std::tan(Pi / 8);  // a quarter circle
  // The resulting arc runs counter-clockwise from start to end whatever the sign, so a negative
  // bulge swaps the ends: the clockwise quarter from (0, 1) to (1, 0) is again 0 .. 90. Without
  // normalising, the start may be negative; with it, -180 .. 0 becomes 180 .. 0. The centre takes
  // its Z from the first point, as the row with Z = 3 shows.
  const Fall faelle[] = {
      {"upper half circle", {1, 0, 0}, {-1, 0, 0}, 1, false, {{0, 0, 0}, 1, 0, 180}},
      {"lower half circle", {1, 0, 0}, {-1, 0, 0}, -1, false, {{0, 0, 0}, 1, -180, 0}},
      {"lower half, normalised", {1, 0, 0}, {-1, 0, 0}, -1, true, {{0, 0, 0}, 1, 180, 0}},
      {"quarter, counter-clockwise", {1, 0, 3}, {0, 1, 0}, b90, false, {{0, 0, 3}, 1, 0, 90}},
      {"quarter, clockwise", {0, 1, 0}, {1, 0, 0}, -b90, false, {{0, 0, 0}, 1, 0, 90}},
      {"quarter across 0 degrees", {0, -1, 0}, {1, 0, 0}, b90, false, {{0, 0, 0}, 1, -90, 0}},
      {"quarter across 0, normalised", {0, -1, 0}, {1, 0, 0}, b90, true, {{0, 0, 0}, 1, 270, 0}},
      {"three quarters", {1, 0, 0}, {0, -1, 0}, std::tan(3 * Pi / 8), false, {{0, 0, 0}, 1, 0, 270}},
  };
  for (const auto& f : faelle) {
    TkxArc a{};
    GetBulgeArc(f.p1, f.p2, f.bulge, f.normalisieren, a);
    erwartePunktNah(a.Center, f.soll.Center, 1e-12, f.was);
    EXPECT_NEAR(a.Radius, f.soll.Radius, 1e-12) << f.was;
    EXPECT_NEAR(a.StartAngle, f.soll.StartAngle, 1e-9) << f.was;
    EXPECT_NEAR(a.EndAngle, f.soll.EndAngle, 1e-9) << f.was;
    // The centre can also be asked for alone, and has to agree with the one in the arc.
    erwartePunktNah(GetBulgeCenter(f.p1, f.p2, f.bulge), f.soll.Center, 1e-12, f.was);
  }
  // a straight segment gives a finite, empty arc
  TkxArc gerade{};
  GetBulgeArc({0, 0, 0}, {2, 0, 0}, 0, true, gerade);
  EXPECT_EQ(gerade.Radius, 0);
  EXPECT_TRUE(std::isfinite(GetBulgeCenter({0, 0, 0}, {2, 0, 0}, 0).X));
}

TEST(CadArcs, CirclesAndEllipsesFromPoints) {
  // These start values are markers: three points on one line have no circle, and the failed call
  // must leave both outputs as they were.
  double r = -1;
  TFPoint c{-7, -7, -7};
  EXPECT_FALSE(GetCircleBy3Points({0, 0, 0}, {1, 1, 0}, {2, 2, 0}, r, c));
  EXPECT_EQ(r, -1);
  EXPECT_EQ(c.X, -7);
  ASSERT_TRUE(GetCircleBy3Points({1, 0, 5}, {0, 1, 0}, {-1, 0, 0}, r, c));
  erwartePunktNah(c, {0, 0, 5}, 1e-12, "unit circle");
  EXPECT_NEAR(r, 1, 1e-12);
  ASSERT_TRUE(GetCircleBy3Points({7, 3, 0}, {2, 8, 0}, {-3, 3, 0}, r, c));
  erwartePunktNah(c, {2, 3, 0}, 1e-12, "circle of radius 5");
  EXPECT_NEAR(r, 5, 1e-12);

  struct Param {
    TFPoint p;
    bool relativ;
    double verhaeltnis, winkel;
  };
  // The half axes are 2 and 1 around (10, 21). With the flag set the centre is subtracted first,
  // otherwise the point already counts as an offset. The last row gives (1, -1), so the cosine is
  // 1 / 2 and the sine -1 / 1, hence minus atan(2), about 296.57 degrees. The point need not lie
  // on the ellipse, and a ratio of 0 must still give an angle.
  for (const Param& f : {Param{{0, 1, 0}, false, 0.5, 90}, Param{{2, 0, 0}, false, 0.5, 0},
                         Param{{0, 1, 0}, false, 0, 90}, Param{{-2, 0, 0}, false, 0.5, 180},
                         Param{{10, 20, 0}, true, 0.5, 270}, Param{{11, 20, 0}, true, 0.5, 360 - std::atan(2.0) * 180 / Pi}})
    EXPECT_NEAR(GetEllipseParamAngle({10, 21, 0}, {2, 0, 0}, f.p, f.relativ, f.verhaeltnis), f.winkel, 1e-9)
        << f.p.X << "," << f.p.Y;
  // round trip through the point on the ellipse
  const TFPoint e = GetPointOnEllipse({1, 1, 0}, 4, 1, std::cos(0.5), std::sin(0.5), 130);
  // 130 is the ellipse parameter, not the polar angle of the point. The major axis has length 4
  // and is turned by 0.5 radians, and the ratio 0.25 is 1 / 4.
  EXPECT_NEAR(GetEllipseParamAngle({1, 1, 0}, {4 * std::cos(0.5), 4 * std::sin(0.5), 0}, e, true, 0.25), 130, 1e-9);

  TFPoint achse{};
  double verhaeltnis = 0;
  ASSERT_TRUE(GetEllipseAxesByRadii(1, 4, achse, verhaeltnis));
  erwartePunktNah(achse, {0, 4, 0}, 0, "longer radius is the major axis");
  EXPECT_DOUBLE_EQ(verhaeltnis, 0.25);
  EXPECT_FALSE(GetEllipseAxesByRadii(0, 4, achse, verhaeltnis));

  // conjugate radii of the ellipse with half axes 3 and 2 at the parameter
  // 30 degrees give back its axes
  const double t = Pi / 6;
  TFPoint ax{}, ay{};
  ASSERT_TRUE(ConjugateDiametersToAxes({0, 0, 0}, {3 * std::cos(t), 2 * std::sin(t), 0},
                                       {-3 * std::sin(t), 2 * std::cos(t), 0}, ax, ay));
  const double a = std::hypot(ax.X, ax.Y), b = std::hypot(ay.X, ay.Y);
  // Which output holds the longer axis is left open, so the lengths are sorted before comparing.
  EXPECT_NEAR(std::max(a, b), 3, 1e-9);
  EXPECT_NEAR(std::min(a, b), 2, 1e-9);
  EXPECT_NEAR(ax.X * ay.X + ax.Y * ay.Y, 0, 1e-9) << "axes are perpendicular";
  TFPoint unberuehrt{-1, -1, -1};
  EXPECT_FALSE(ConjugateDiametersToAxes({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, unberuehrt, unberuehrt));
  EXPECT_EQ(unberuehrt.X, -1);

  // Without the flag the angle is added to the point's current direction; with it, the angle is
  // the new direction itself. The distance to the centre and the point's own Z are kept.
  erwartePunktNah(RotateFPointAroundCenter({2, 0, 4}, {1, 0, 0}, false, Pi / 2), {1, 1, 4}, 1e-12, "relative turn");
  erwartePunktNah(RotateFPointAroundCenter({2, 0, 4}, {1, 0, 0}, true, Pi), {0, 0, 4}, 1e-12, "absolute direction");
  erwartePunktNah(GetPointOnCircle({1, 1, 2}, 2, 90), {1, 3, 2}, 1e-12, "point on circle");
  erwartePunktNah(RotateFPointXY({1, 0, 3}, 90), {0, 1, 3}, 1e-15, "turn in XY");
  erwartePunktNah(GetUnitVector({1, 1, 1}, {1, 1, 1}), {0, 0, 0}, 0, "no direction");
}

// An insert at the origin, unscaled, unturned and in the plane (each shape
// of an imported picture) takes a shorter way to its matrix: it must give
// exactly the bits the products give, negative zeros and values that are not
// finite included, or files written from such inserts would change.
TEST(CadObjectCoordinates, AUnitInsertGivesTheProductsBitForBit) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TFMatrix spiegel{{{0.1, 0, 0}, {0, -0.1, 0}, {0, 0, 0.1}, {0, 1000, 0}}};
  const TFMatrix gedreht{{{0.8660254037844387, 0.5, 0}, {-0.5, 0.8660254037844387, 0}, {0, 0, 1}, {-12.5, 3e7, 0}}};
  // Adding 0.0 to -0.0 gives 0.0, so even a product with the identity can change bits. Likewise,
  // infinity times 0 spreads NaN into neighbouring elements. Simply copying the basis would
  // therefore not match.
  const TFMatrix negativeNull{{{1, -0.0, 0}, {0, 1, 0}, {0, 0, 1}, {-0.0, 5, 0}}};
  const TFMatrix unendlich{{{inf, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
  const TFMatrix keineZahl{{{1, 0, 0}, {0, nan, 0}, {0, 0, 1}, {0, 0, 0}}};
  const TFMatrix riesig{{{1e308, -1e-308, 0}, {4.9e-324, -1e308, 0}, {0, 0, 1}, {-1e300, 1e300, 0}}};
  for (const TFMatrix& basis : {IdentityMatrix, spiegel, gedreht, negativeNull, unendlich, keineZahl, riesig}) {
    // The reference carries out each product in full. Keep the order of the steps, since rounding
    // and the signs of zeros depend on it.
    TFMatrix produkt = MultiplyMatrices(basis, MakeTranslateMatrix(ZeroFPoint));
    produkt = ScaleMatrix(produkt, UnitFPoint);
    produkt = MultiplyMatrices(produkt, MakeExtrusionRotationMatrix(DefaultExtrusion, 0));
    produkt = MultiplyMatrices(produkt, MakeTranslateMatrix(ZeroFPoint));
    const TFMatrix m = MakeInsertMatrix(ZeroFPoint, UnitFPoint, DefaultExtrusion, ZeroFPoint, 0, basis);
    // The bytes are compared because == treats 0.0 and -0.0 as equal and NaN as unequal to itself.
    EXPECT_EQ(std::memcmp(&m, &produkt, sizeof m), 0) << basis.M[0][0] << " " << basis.M[1][1];
  }
}

TEST(CadObjectCoordinates, ArbitraryAxesRoundTripsAndPlacement) {
  struct Fall {
    TFPoint n, ax, ay;
  };
  for (const Fall& f : {Fall{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, Fall{{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                        Fall{{0, 0, 5}, {1, 0, 0}, {0, 1, 0}}, Fall{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}) {
    TFPoint ax, ay, az;
    GetOCSAxes(f.n, ax, ay, az);
    erwartePunktNah(ax, f.ax, 1e-15, "AX");
    erwartePunktNah(ay, f.ay, 1e-15, "AY");
  }
  // below 1/64 in X and Y the world Y axis is used: AX stays near world X
  TFPoint ax, ay, az;
  GetOCSAxes({0.01, 0, 1}, ax, ay, az);
  EXPECT_GT(ax.X, 0.99);
  EXPECT_NEAR(ax.Y, 0, 1e-15);
  // 1 / 64 is 0.015625, so 0.01 and 0.02 lie on either side of it. Crossing it makes AX jump from
  // near world X to world Y, so both directions of a conversion must use the same rule.
  GetOCSAxes({0.02, 0, 1}, ax, ay, az);
  EXPECT_NEAR(ax.X, 0, 1e-15) << "above 1/64 the world Z axis is used";

  // The way back undoes the way there only if the axes are perpendicular and of unit length, so
  // normals of other lengths are included.
  for (const TFPoint& n : {TFPoint{0, 0, -1}, TFPoint{0.3, -0.5, 0.8}, TFPoint{0.01, 0.001, 1}, TFPoint{5, 5, 0}}) {
    TFPoint p{1.5, -2, 3.25};
    PointWCSToOCS(p, n);
    PointOCSToWCS(p, n);
    erwartePunktNah(p, {1.5, -2, 3.25}, 1e-12, "round trip");
  }
  EXPECT_FALSE(IsNonDefaultExtrusion({0, 0, 1}));
  EXPECT_TRUE(IsNonDefaultExtrusion({0, 0, -1}));

  // a block point (1, 0) at offset (-1, 0), scale 2, turned 90 degrees and
  // inserted at (5, 5)
  const TFMatrix m = MakeInsertMatrix({5, 5, 0}, {2, 2, 2}, DefaultExtrusion, {-1, 0, 0}, 90, IdentityMatrix);
  erwartePunktNah(TransformPointByMatrix({1, 0, 0}, m), {5, 5, 0}, 1e-12, "base point");
  // The steps are offset, scale, turn, insertion: (2, 0) becomes (1, 0), (2, 0), (0, 2) and
  // finally (5, 7).
  erwartePunktNah(TransformPointByMatrix({2, 0, 0}, m), {5, 7, 0}, 1e-12, "block point");
  // with the extrusion (0, 0, -1) the insertion point is mirrored in X
  const TFMatrix g = MakeInsertMatrix({5, 5, 0}, UnitFPoint, {0, 0, -1}, ZeroFPoint, 0, IdentityMatrix);
  // The X axis points to world -X, so the point gives -1 and the insertion -5, together -6.
  erwartePunktNah(TransformPointByMatrix({1, 0, 0}, g), {-6, 5, 0}, 1e-12, "mirrored insert");

  erwartePunktNah(RotateVectorAboutAxis({1, 0, 0}, {0, 0, 2}, Pi / 2), {0, 1, 0}, 1e-15, "normalised axis");
  // A zero axis cannot be normalised; the vector comes back unchanged.
  erwartePunktNah(RotateVectorAboutAxis({1, 2, 3}, {0, 0, 0}, 1), {1, 2, 3}, 0, "zero axis");
  erwartePunktNah(RotateVectorAboutAxis({0, 1, 0}, {1, 0, 0}, Pi / 2), {0, 0, 1}, 1e-15, "about X");

  // looking down Z with a twist of 90 degrees the view's X axis is world -Y,
  // so world X appears along the view's Y
  const TFMatrix v = MakeViewDirectionMatrix({0, 0, 1}, 90);
  erwartePunktNah(TransformVector({1, 0, 0}, v), {0, 1, 0}, 1e-12, "twisted view");
  erwartePunktNah(TransformVector({0, -1, 0}, v), {1, 0, 0}, 1e-12, "twisted view");
  erwartePunktNah(TransformVector({1, 0, 0}, MakeViewDirectionMatrix({0, 0, 1}, 0)), {1, 0, 0}, 1e-15, "plan view");
}

}  // namespace c1_arcs
