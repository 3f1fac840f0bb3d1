#pragma once
// Point, box and matrix arithmetic of the CAD library: plain routines without
// state, called for every vertex of every imported entity.
//
// Squared lengths at or below 1e-9 count as zero in the length and distance
// routines that say so.

#include <cstdint>
#include <utility>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxlists.h"

namespace kv::cad {

// ---- scalars and tolerance tests ----
// |X| <= Eps; an Eps of exactly 0 means 1e-16.
bool IsZeroEps(double X, double Eps);
inline bool IsNearZero(double X) { return X > -1e-9 && X < 1e-9; }
inline bool IsWithinEps(double X, double Eps) { return X < Eps && -X < Eps; }
bool IsValueInRangeEps(double X, double Bound1, double Bound2, double Eps);
bool IsMaxDoubleValue(double X);
bool DoubleIsNan(double X);
bool DoubleIsInfinite(double X);
inline int32_t SignOfDouble(double X) { return X < 0 ? -1 : X > 0 ? 1 : 0; }
inline bool IsEven(int32_t N) { return (N & 1) == 0; }
inline bool IsIntInRange(int32_t N, int32_t Low, int32_t High) { return Low <= N && N <= High; }
int64_t EnsureRangeInt64(int64_t Value, int64_t Min, int64_t Max);
inline double MaxDouble(double A, double B) { return A > B ? A : B; }
inline double MinDouble(double A, double B) { return A < B ? A : B; }
inline int32_t MaxInteger(int32_t A, int32_t B) { return A > B ? A : B; }
inline int32_t IfThenInt(bool Flag, int32_t A, int32_t B) { return Flag ? A : B; }
inline double IfThenDouble(bool Flag, double A, double B) { return Flag ? A : B; }
inline void SwapDoubles(double& A, double& B) { std::swap(A, B); }
inline void SwapCoords(double& A, double& B) { std::swap(A, B); }
inline void SwapIntegers(int32_t& A, int32_t& B) { std::swap(A, B); }
template <class T>
void SwapReferences(T*& A, T*& B) {
  std::swap(A, B);
}
inline void SwapFPoints(TFPoint& A, TFPoint& B) { std::swap(A, B); }
inline void SwapF2DPoints(TF2DPoint& A, TF2DPoint& B) { std::swap(A, B); }
// N * 8 as a 64-bit value split into its low and high halves.
std::pair<uint32_t, uint32_t> ByteToBitOffset(int64_t N);
inline double SumOfSquares(double A, double B, double C) { return A * A + B * B + C * C; }
inline double Determinant2(double A, double B, double C, double D) { return A * D - B * C; }
inline double DotProduct2D(double X1, double Y1, double X2, double Y2) { return X1 * X2 + Y1 * Y2; }
double HypotAbs(double A, double B);
double SafeSqrt(double X);
double ScaleByPowerOf10(double X, int32_t Exponent);

// ---- points ----
TFPoint AddFPoints(const TFPoint& A, const TFPoint& B);
TFPoint SubtractFPoints(const TFPoint& A, const TFPoint& B);
TFPoint& SubtractFPoints(const TFPoint& A, const TFPoint& B, TFPoint& Result);
TFPoint AddFPoint2D(const TFPoint& A, const TFPoint& B);
TFPoint SubtractFPoint2D(const TFPoint& A, const TFPoint& B);
TF2DPoint AddF2DPoints(const TF2DPoint& A, const TF2DPoint& B);
TPoint AddTPoints(const TPoint& A, const TPoint& B);
TPoint SubtractTPoints(const TPoint& A, const TPoint& B);
TFPoint MidFPoint(const TFPoint& A, const TFPoint& B);
TFPoint MidPoint2D(const TFPoint& A, const TFPoint& B);
// P reflected through Q.
TFPoint MirrorFPoint(const TFPoint& P, const TFPoint& Q);
TFPoint MultiplyFPoints(const TFPoint& A, const TFPoint& B);
TFPoint MultiplyFPoint(const TFPoint& P, double F);
TF2DPoint MultiplyF2DPoint(const TF2DPoint& P, double F);
TFPoint AbsFPoint(const TFPoint& P);
TFPoint NegateFPoint(const TFPoint& P);
TFPoint ReciprocalFPoint(const TFPoint& P);
// A quarter turn clockwise in place: (X, Y) becomes (Y, -X).
void PerpendicularF2D(TFPoint& P);
TFPoint NormalizeVector(const TFPoint& V);
TFPoint CrossProduct(const TFPoint& A, const TFPoint& B);
double CrossProduct2D(const TFPoint& A, const TFPoint& B);
double VectorLength(const TFPoint& V);
double DistanceFPoint2D(const TFPoint& A, const TFPoint& B);
double DistanceTPoints(const TPoint& A, const TPoint& B);
double DistanceFPointSqr(const TFPoint& A, const TFPoint& B);
double DistanceFPoint2DSqr(const TFPoint& A, const TFPoint& B);
double DistanceF2DPointSqr(const TF2DPoint& A, const TF2DPoint& B);
bool IsSameFPoint(const TFPoint& A, const TFPoint& B, double Eps);
// |difference| below Tol's value of that axis, in all three axes.
bool IsEqualFPointsEps(const TFPoint& A, const TFPoint& B, const TFPoint& Tol);
bool IsEqualPointXY(const TFPoint& A, const TF2DPoint& B, double Eps);
bool IsEqualF2DPoints(const TF2DPoint& A, const TF2DPoint& B, double Eps);
inline bool IsEqualTPoints(const TPoint& A, const TPoint& B) { return A.X == B.X && A.Y == B.Y; }
TFPoint GetPointAtDistance(const TFPoint& A, const TFPoint& B, double D);
TPoint GetTPointAtDistance(const TPoint& A, const TPoint& B, double D);

// ---- boxes ----
// Inline: the boxes of long point lists are grown point by point in one pass.
inline void ExpandFRect(TFRect& Box, const TFPoint& P) {
  if (P.X < Box.Left) Box.Left = P.X;
  if (P.X > Box.Right) Box.Right = P.X;
  if (P.Y < Box.Bottom) Box.Bottom = P.Y;
  if (P.Y > Box.Top) Box.Top = P.Y;
  if (P.Z < Box.Z1) Box.Z1 = P.Z;
  if (P.Z > Box.Z2) Box.Z2 = P.Z;
}
void ExpandFRect2D(TFRect& Box, const TFPoint& P);
// The sides of a box grown over points at Z 0, held apart from the box while
// a long list is read (in registers), each side taken as ExpandFRect takes
// it: a point compared false, NaN included, leaves the side.
struct TFlatSides {
  double Left, Bottom, Right, Top;
  explicit TFlatSides(const TFRect& Box) : Left(Box.Left), Bottom(Box.Bottom), Right(Box.Right), Top(Box.Top) {}
  void Expand(const TF2DPoint& P) {
    Left = P.X < Left ? P.X : Left;
    Right = P.X > Right ? P.X : Right;
    Bottom = P.Y < Bottom ? P.Y : Bottom;
    Top = P.Y > Top ? P.Y : Top;
  }
  // Writes the sides back; Z 0 joins the box (at least one point was read).
  void Store(TFRect& Box) const {
    Box.Left = Left;
    Box.Bottom = Bottom;
    Box.Right = Right;
    Box.Top = Top;
    if (0 < Box.Z1) Box.Z1 = 0;
    if (0 > Box.Z2) Box.Z2 = 0;
  }
};
// Widens Box to hold B; an empty B changes nothing.
void UnionFRect(TFRect& Box, const TFRect& B);
void ExpandF2DRect(TF2DRect& Box, const TF2DPoint& P);
void InflateFRect(TFRect& Box, double DX, double DY, double DZ);
TF2DPoint GetFRectSize2D(const TFRect& Box);
bool IsPointInFRect2D(const TFRect& Box, const TFPoint& P);
// -1 disjoint in X or Y, 1 Other inside Box, 0 partial overlap.
int32_t CompareFRects(const TFRect& Box, const TFRect& Other);
bool IsBadRect(const TFRect& Box);
// Box becomes the axis-aligned box of Box transformed by M.
void TransformRect(TFRect& Box, const TFMatrix& M);
TFPoint GetBoxAttachmentPoint(int32_t Kind, const TFRect& Box, double Param);

// ---- matrices ----
TFMatrix MakeTranslateMatrix(const TFPoint& P);
TFMatrix MakeTranslateMatrixXYZ(double X, double Y, double Z);
TFMatrix MakeScaleMatrixXYZ(double SX, double SY, double SZ);
TFMatrix MakeUniformScaleMatrix(double S);
TFMatrix MakeScaleMatrix(const TFPoint& S, const TFPoint& P);
TFMatrix MakeMatrix2D(double A, double B, double C, double D, double E, double F);
// Angles in degrees.
TFMatrix MakeSkewMatrix(double AngleX, double AngleY);
// Angle in degrees.
TFMatrix MakeRotateMatrixZ(double Angle);
// Axis 0 = X, 1 = Y, 2 = Z; Angle in radians; multiples of 90 degrees exact.
TFMatrix MakeAxisRotateMatrix(int32_t Axis, double Angle, double Eps);
// Applies A first, then B.
TFMatrix MultiplyMatrices(const TFMatrix& A, const TFMatrix& B);
// 2D only, the other order: applies B first, then A.
TFMatrix MultiplyMatrices2D(const TFMatrix& A, const TFMatrix& B);
TFMatrix TranslateMatrix(const TFMatrix& M, const TFPoint& P);
TFMatrix ScaleMatrix(const TFMatrix& M, const TFPoint& S);
TFMatrix SetMatrixOffset(const TFMatrix& M, const TFPoint& P);
// The 3x3 part transposed, the translation negated.
TFMatrix TransposeMatrix(const TFMatrix& M);
TFPoint TransformPointByMatrix(const TFPoint& P, const TFMatrix& M);
TFPoint TransformVector(const TFPoint& V, const TFMatrix& M);
TPoint TransformPointToTPoint(const TFPoint& P, const TFMatrix& M);
TFPoint GetMatrixScale(const TFMatrix& M, double Eps);
bool IsNotSimpleMatrix(const TFMatrix& M, bool CheckFlip);
double UnscaleByMatrix(const TFMatrix& M, double X);
TFMatrix FitBoxMatrix(const TFMatrix& Base, const TFPoint& Centre, const TFRect& Box, double X1, double Y1,
                      double X2, double Y2, bool Stretch, bool FlipY);

// ---- point lists ----
// Appends a heap copy of the point; the list's owner deletes the copies.
TFPoint* AddFPointCopy(std::vector<TFPoint*>& List, const TFPoint& P);
TF2DPoint* AddF2DPointCopy(std::vector<TF2DPoint*>& List, const TF2DPoint& P);
TFPoint GetLastListPoint(const std::vector<TFPoint*>& List);
void ScaleFPointList(TFPointList& List, const TFPoint& S);
// The identity where a point callback is expected.
inline TFPoint CopyFPointProc(const TFPoint& P) { return P; }
using TFPointProc = TFPoint (*)(const TFPoint&);

}  // namespace kv::cad
