/*
 * Checks matrix, box and point functions against values worked out by hand. A point is a row
 * vector standing left of the matrix, so row 3 of the 4 x 3 matrix holds the translation and the
 * left factor of MultiplyMatrices acts first. Tables of cases run through loops, and two helpers
 * compare whole points and matrices axis by axis. The tests share no state, so their order does
 * not matter. A tolerance of 0 marks results that must come out exactly, while a small one only
 * leaves room for rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cad/entities/base/kxgeometry.h"

namespace c1_geometry {
using namespace kv::cad;

// With tol 0 this demands equal values, though -0.0 still passes for 0.0; a NaN fails at any
// tolerance.
void erwartePunkt(const TFPoint& ist, const TFPoint& soll, double tol, const char* was) {
  EXPECT_NEAR(ist.X, soll.X, tol) << was;
  EXPECT_NEAR(ist.Y, soll.Y, tol) << was;
  EXPECT_NEAR(ist.Z, soll.Z, tol) << was;
}

void erwarteMatrix(const TFMatrix& ist, const TFMatrix& soll, double tol, const char* was) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(ist.M[i][j], soll.M[i][j], tol) << was << " [" << i << "][" << j << "]";
}

TEST(CadMatrices, ProductsApplyInTheirOrder) {
  const TFMatrix t = MakeTranslateMatrixXYZ(1, 2, 3);
  const TFMatrix r = MakeRotateMatrixZ(90);
  const TFMatrix s = MakeScaleMatrixXYZ(2, 3, 4);
  struct Fall {
    const char* was;
    TFMatrix m;
    TFPoint p, soll;
  };
  // The expected points show the order of effects. Moving (1,0,0) by (1,2,3) gives (2,2,3), and
  // the quarter turn (x,y) -> (-y,x) makes that (-2,2,3); turning first gives (0,1,0) and then
  // (1,3,3). MultiplyMatrices2D applies its right factor first and drops Z to 0. ScaleMatrix and
  // TranslateMatrix act after the matrix they are given: (1+1)*2 = 4 and 1*2+1 = 3.
  const Fall faelle[] = {
      {"identity", IdentityMatrix, {4, -5, 6}, {4, -5, 6}},
      {"translation", t, {1, 0, 0}, {2, 2, 3}},
      {"move, then turn", MultiplyMatrices(t, r), {1, 0, 0}, {-2, 2, 3}},
      {"turn, then move", MultiplyMatrices(r, t), {1, 0, 0}, {1, 3, 3}},
      {"2D: turn first", MultiplyMatrices2D(t, r), {1, 0, 0}, {1, 3, 0}},
      {"2D: move first", MultiplyMatrices2D(r, t), {1, 0, 0}, {-2, 2, 0}},
      {"scale, then move", MultiplyMatrices(s, t), {1, 1, 1}, {3, 5, 7}},
      {"scaled matrix", ScaleMatrix(t, {2, 3, 4}), {1, 1, 1}, {4, 9, 16}},
      {"translated matrix", TranslateMatrix(s, {1, 1, 1}), {1, 1, 1}, {3, 4, 5}},
      {"2D affine", MakeMatrix2D(0, 1, -1, 0, 5, 6), {1, 2, 7}, {3, 7, 7}},
      {"scale around", MakeScaleMatrix({2, 2, 2}, {1, 1, 1}), {1, 1, 1}, {3, 3, 3}},
      {"mirror", MirrorYMatrix, {1, 2, 3}, {1, -2, 3}},
  };
  for (const auto& f : faelle) erwartePunkt(TransformPointByMatrix(f.p, f.m), f.soll, 1e-12, f.was);
  erwartePunkt(TransformVector({1, 1, 1}, t), {1, 1, 1}, 0, "vectors ignore the translation");
  // the product is associative as the placement of nested inserts needs
  const TFMatrix k = MakeSkewMatrix(10, 20);
  // The two groupings round differently, so they agree only within a tolerance.
  erwarteMatrix(MultiplyMatrices(MultiplyMatrices(t, r), MultiplyMatrices(s, k)),
                MultiplyMatrices(t, MultiplyMatrices(r, MultiplyMatrices(s, k))), 1e-12, "associativity");
}

TEST(CadMatrices, RightAnglesAreExactAndOthersComputed) {
  const TFMatrix r90 = MakeRotateMatrixZ(90);
  // Exact comparison is deliberate: std::cos of the double nearest to a quarter turn is about
  // 6e-17, not 0, and that residue would tilt axis-parallel geometry.
  EXPECT_EQ(r90.M[0][0], 0.0);
  EXPECT_EQ(r90.M[0][1], 1.0);
  EXPECT_EQ(r90.M[1][0], -1.0);
  EXPECT_EQ(r90.M[1][1], 0.0);
  struct Fall {
    double grad;
    double c, s;
  };
  // Negative angles and those beyond a full turn must reduce to the same exact values: 450 - 360 =
  // 90, and -90 matches 270.
  for (const Fall& f : {Fall{180, -1, 0}, Fall{-90, 0, -1}, Fall{270, 0, -1}, Fall{-270, 0, 1}, Fall{450, 0, 1},
                        Fall{360, 1, 0}, Fall{-180, -1, 0}}) {
    const TFMatrix m = MakeRotateMatrixZ(f.grad);
    EXPECT_EQ(m.M[0][0], f.c) << f.grad;
    EXPECT_EQ(m.M[0][1], f.s) << f.grad;
  }
  const TFMatrix r30 = MakeRotateMatrixZ(30);
  EXPECT_NEAR(r30.M[0][0], std::sqrt(3.0) / 2, 1e-15);
  EXPECT_NEAR(r30.M[0][1], 0.5, 1e-15);
  // turns about X and Y are counter-clockwise, right-handed
  erwartePunkt(TransformPointByMatrix({0, 1, 0}, MakeAxisRotateMatrix(0, Pi / 2, 1e-9)), {0, 0, 1}, 0, "about X");
  // The first argument picks the axis, 0 for X and 1 for Y. The angle is in radians here, unlike
  // the degrees of MakeRotateMatrixZ.
  erwartePunkt(TransformPointByMatrix({0, 0, 1}, MakeAxisRotateMatrix(1, Pi / 2, 1e-9)), {1, 0, 0}, 0, "about Y");
  erwartePunkt(TransformPointByMatrix({1, 0, 0}, MakeAxisRotateMatrix(1, 0.3, 1e-9)),
               {std::cos(0.3), 0, -std::sin(0.3)}, 1e-15, "about Y, general");
}

TEST(CadMatrices, TransposeSkewAndScaleRecovery) {
  // a rotation's transpose undoes it (the translation is only negated)
  const TFMatrix r = MakeRotateMatrixZ(37);
  erwarteMatrix(MultiplyMatrices(r, TransposeMatrix(r)), IdentityMatrix, 1e-15, "R * transpose");
  // Negating the offset inverts a pure translation only. With a rotation in the matrix the offset
  // would have to be turned back as well, so the transpose is no general inverse.
  EXPECT_EQ(TransposeMatrix(MakeTranslateMatrixXYZ(1, 2, 3)).M[3][1], -2);
  erwarteMatrix(MakeSkewMatrix(INFINITY, 0), IdentityMatrix, 0, "no tangent of an infinite angle");
  // The second angle feeds M[0][1], so Y grows with X: at 45 degrees (1,0) goes to (1,1).
  EXPECT_NEAR(MakeSkewMatrix(0, 45).M[0][1], 1, 1e-15);

  struct Fall {
    const char* was;
    TFMatrix m;
    TFPoint soll;
  };
  TFMatrix zweiVierNull = MakeScaleMatrixXYZ(2, 4, 0);
  // An offset must not count as scale, so the 7 may not show up in the result.
  zweiVierNull.M[3][0] = 7;
  // Zero factors are filled in from the others: a single 2 is used for all axes, and 2 and 4 give
  // their mean 3. A zero matrix gives 1e-8 rather than 0, so a caller can still divide. In the
  // rotated case the row lengths are 3, 5 and 7; column 0 would give sqrt(13) instead.
  const Fall faelle[] = {
      {"one non-zero factor", MakeScaleMatrixXYZ(2, 0, 0), {2, 2, 2}},
      {"two non-zero factors", zweiVierNull, {2, 4, 3}},
      {"zero matrix", TFMatrix{}, {1e-8, 1e-8, 1e-8}},
      {"rotated and scaled", MultiplyMatrices(MakeScaleMatrixXYZ(3, 5, 7), MakeRotateMatrixZ(30)), {3, 5, 7}},
  };
  for (const auto& f : faelle) erwartePunkt(GetMatrixScale(f.m, 1e-9), f.soll, 1e-12, f.was);

  struct Einfach {
    TFMatrix m;
    bool kippen, ergebnis;
  };
  TFMatrix schraeg = MakeScaleMatrixXYZ(2, 2, 1);
  schraeg.M[1][0] = 1e-5;
  // With kippen set, the simple form has a mirrored Y: 2 and -2 pass, while 2 and 2 or -2 and -2
  // do not. Without it equal factors are simple, but an off-diagonal 1e-5 is already enough to end
  // that.
  for (const Einfach& f : {Einfach{MakeScaleMatrixXYZ(2, -2, 1), true, false},
                           Einfach{MakeScaleMatrixXYZ(2, -2.4, 1), true, true},
                           Einfach{MakeScaleMatrixXYZ(2, 2, 1), true, true},
                           Einfach{MakeScaleMatrixXYZ(-2, -2, 1), true, true},
                           Einfach{MakeScaleMatrixXYZ(2, 2, 1), false, false}, Einfach{schraeg, false, true}})
    EXPECT_EQ(IsNotSimpleMatrix(f.m, f.kippen), f.ergebnis) << f.m.M[0][0] << " " << f.m.M[1][1];

  // The sign is dropped: |-8| / 4 = 2. A zero matrix leaves the magnitude 8 undivided.
  EXPECT_DOUBLE_EQ(UnscaleByMatrix(MakeUniformScaleMatrix(4), -8), 2);
  EXPECT_DOUBLE_EQ(UnscaleByMatrix(TFMatrix{}, -8), 8);
}

TEST(CadMatrices, IntegerPointsAndFittedBoxes) {
  struct Fall {
    TFPoint p;
    int32_t x, y;
  };
  // Values round to the nearest integer, and those outside 32 bits become 2147483647 on either
  // side, even -3e9. A NaN in X reaches Y too, because the product adds NaN * 0.
  for (const Fall& f : {Fall{{-3e9, 0, 0}, 2147483647, 0}, Fall{{3e9, 1.6, 0}, 2147483647, 2},
                        Fall{{-2.4, -2.6, 0}, -2, -3}, Fall{{NAN, 0, 0}, 2147483647, 2147483647}}) {
    TPoint t = TransformPointToTPoint(f.p, IdentityMatrix);
    EXPECT_EQ(t.X, f.x) << f.p.X;
    EXPECT_EQ(t.Y, f.y) << f.p.Y;
  }
  // a 4 x 2 box into 100 x 100: uniform scale 25, centred
  const TFRect box = MakeFRect2D(0, 2, 4, 0);
  TFMatrix m = FitBoxMatrix(IdentityMatrix, {2, 1, 0}, box, 0, 0, 100, 100, false, false);
  // The height 2 * 25 = 50 leaves 50 of the 100 free, so 25 lies on each side and Y runs from 25
  // to 75.
  erwartePunkt(TransformPointByMatrix({0, 0, 0}, m), {0, 25, 0}, 1e-12, "fit corner");
  erwartePunkt(TransformPointByMatrix({4, 2, 0}, m), {100, 75, 0}, 1e-12, "fit corner");
  // Stretching scales each axis by itself, 100/4 = 25 and 100/2 = 50, and the flip sends the top
  // edge to Y 0.
  m = FitBoxMatrix(IdentityMatrix, {2, 1, 0}, box, 0, 0, 100, 100, true, true);
  erwartePunkt(TransformPointByMatrix({4, 2, 0}, m), {100, 0, 0}, 1e-12, "stretched and flipped");
}

TEST(CadBoxes, GrowTransformAndCompare) {
  TFRect r;
  SetBadRect(r);
  EXPECT_TRUE(IsBadRect(r));
  // The first point added to a bad rect must replace its bounds entirely, leaving a box of zero
  // size at that point.
  ExpandFRect(r, {3, -4, 5});
  EXPECT_FALSE(IsBadRect(r));
  EXPECT_EQ(r.Left, 3);
  EXPECT_EQ(r.Right, 3);
  EXPECT_EQ(r.Top, -4);
  EXPECT_EQ(r.Bottom, -4);
  EXPECT_EQ(r.Z1, 5);
  EXPECT_EQ(r.Z2, 5);
  ExpandFRect(r, {-1, 2, 0});
  EXPECT_EQ(r.Left, -1);
  EXPECT_EQ(r.Top, 2);
  EXPECT_EQ(r.Z1, 0);
  // A NaN compares false both ways, so a check such as Z1 > Z2 alone would not notice it.
  EXPECT_TRUE(IsBadRect(MakeFRect(0, 0, NAN, 1, -1, 1)));

  TFRect t = MakeFRect2D(0, 1, 2, 0);
  TransformRect(t, MakeRotateMatrixZ(90));
  EXPECT_NEAR(t.Left, -1, 1e-15);
  EXPECT_NEAR(t.Right, 0, 1e-15);
  EXPECT_NEAR(t.Bottom, 0, 1e-15);
  EXPECT_NEAR(t.Top, 2, 1e-15);
  // a turn by 45 degrees grows the box to hold all corners
  TFRect q = MakeFRect(-1, 1, 0, 1, -1, 0);
  // The corner (-1,1) lands on (-sqrt(2),0) and its opposite on (sqrt(2),0). Transforming just
  // those two would give a box without height, so all corners have to be followed.
  TransformRect(q, MultiplyMatrices(MakeRotateMatrixZ(45), MakeTranslateMatrixXYZ(10, 0, 0)));
  EXPECT_NEAR(q.Left, 10 - std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(q.Top, std::sqrt(2.0), 1e-12);

  const TFRect box = MakeFRect2D(0, 10, 10, 0);
  struct Fall {
    TFRect anderes;
    int32_t ergebnis;
  };
  // 1 means the other box lies inside, 0 that they overlap or touch, -1 that they are apart. An
  // overhang of 1e-10 still counts as inside.
  for (const Fall& f : {Fall{MakeFRect2D(2, 8, 8, 2), 1}, Fall{MakeFRect2D(0, 10, 10 + 1e-10, 0), 1},
                        Fall{MakeFRect2D(5, 15, 15, 5), 0}, Fall{MakeFRect2D(11, 5, 12, 4), -1},
                        Fall{MakeFRect2D(2, -1, 3, -2), -1}, Fall{MakeFRect2D(10, 5, 12, 4), 0}})
    EXPECT_EQ(CompareFRects(box, f.anderes), f.ergebnis) << f.anderes.Left << "," << f.anderes.Top;

  EXPECT_TRUE(IsPointInFRect2D(box, {10 + 1e-10, 0, 0}));
  EXPECT_FALSE(IsPointInFRect2D(box, {10 + 1e-8, 0, 0}));
  const TFPoint mitte = GetBoxAttachmentPoint(5, box, 0);
  EXPECT_EQ(mitte.X, 5);
  EXPECT_EQ(mitte.Y, 5);
  const TFPoint unten = GetBoxAttachmentPoint(9, box, 0);
  EXPECT_EQ(unten.X, 10);
  EXPECT_EQ(unten.Y, 0);
}

TEST(CadPoints, ThresholdsAndZeroVectors) {
  erwartePunkt(NormalizeVector({0, 0, 0}), {0, 0, 0}, 0, "zero vector");
  erwartePunkt(NormalizeVector({0, 3, 4}), {0, 0.6, 0.8}, 1e-15, "normalised");
  // A non-zero vector can have length 0, so testing the components does not protect a division by
  // the length.
  EXPECT_EQ(VectorLength({1e-5, 0, 0}), 0);
  EXPECT_DOUBLE_EQ(VectorLength({3, 4, 12}), 13);
  // An epsilon of 0 selects a built-in threshold, which lies between 1e-17 and 1e-15.
  EXPECT_TRUE(IsZeroEps(1e-17, 0));
  EXPECT_FALSE(IsZeroEps(1e-15, 0));
  EXPECT_EQ(EnsureRangeInt64(5, 10, 20), 10);
  EXPECT_EQ(EnsureRangeInt64(25, 10, 20), 20);
  EXPECT_TRUE(IsValueInRangeEps(-0.5e-9, 1, 0, 1e-9));
  EXPECT_FALSE(IsValueInRangeEps(-2e-9, 1, 0, 1e-9));
  EXPECT_TRUE(DoubleIsNan(NAN));
  EXPECT_FALSE(DoubleIsNan(INFINITY));
  EXPECT_TRUE(DoubleIsInfinite(-INFINITY));
  EXPECT_EQ(SignOfDouble(-0.0), 0);
  EXPECT_DOUBLE_EQ(ScaleByPowerOf10(1.5, 3), 1500);
  EXPECT_DOUBLE_EQ(ScaleByPowerOf10(1.5, -2), 0.015);
  // 0x40000000 bytes are 2^33 bits, too many for 32 bits; the upper half is 2.
  EXPECT_EQ(ByteToBitOffset(0x40000000).second, 2u);
  // A to B is 5 long with direction (0.6, 0.8), so 10 units reach (1+6, 1+8).
  erwartePunkt(GetPointAtDistance({1, 1, 1}, {4, 5, 1}, 10), {7, 9, 1}, 1e-12, "beyond B");
  erwartePunkt(GetPointAtDistance({1, 1, 1}, {1, 1, 1}, 10), {1, 1, 1}, 0, "A = B");
  TFPoint p{1, 2, 3};
  PerpendicularF2D(p);
  erwartePunkt(p, {2, -1, 3}, 0, "quarter turn clockwise");
  erwartePunkt(CrossProduct(XAxisFPoint, YAxisFPoint), ZAxisFPoint, 0, "X x Y");
  // The mirror is a point: 2*2-1 = 3 and 2*3-1 = 5.
  erwartePunkt(MirrorFPoint({1, 1, 0}, {2, 3, 0}), {3, 5, 0}, 0, "mirror");

  TFPointList l;
  l.Add({1, 2, 3});
  l.Add({-1, 0, 1});
  ScaleFPointList(l, {2, 3, 4});
  erwartePunkt(l.GetPoint(0), {2, 6, 12}, 0, "scaled list");
  std::vector<TFPoint*> kopien;
  // An empty list yields a zero point instead of a read past its end.
  EXPECT_EQ(GetLastListPoint(kopien).X, 0);
  AddFPointCopy(kopien, {5, 6, 7});
  EXPECT_EQ(GetLastListPoint(kopien).Y, 6);
  // AddFPointCopy put a heap copy into the list, which the caller has to delete.
  for (auto* k : kopien) delete k;
}

}  // namespace c1_geometry
