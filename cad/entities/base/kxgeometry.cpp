/*
 * Does the scalar, point, box and matrix arithmetic of the drawing code as free functions that
 * keep no state between calls. Matrices are four rows of three applied to row vectors: rows 0 to 2
 * hold the images of the axes, row 3 holds the translation, and the absent fourth column counts as
 * 0, 0, 0, 1. In boxes Y grows upwards, so Top is the larger value and Bottom the smaller. Many
 * sums of products are formed in long double and narrowed once at the end. TransformRect and
 * FitBoxMatrix build on the point and vector transforms.
 */
#include "cad/entities/base/kxgeometry.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace kv::cad {

using ld = long double;

bool IsZeroEps(double X, double Eps) {
  if (Eps == 0) Eps = 1e-16;
  return std::fabs(X) <= Eps;
}

// The bounds may come in either order. A value outside them still counts as inside when it misses
// the nearer bound by less than Eps, so with an Eps of 0 only the closed range itself passes.
bool IsValueInRangeEps(double X, double Bound1, double Bound2, double Eps) {
  double low = Bound1, high = Bound2;
  if (low > high) std::swap(low, high);
  if (X < low && !(std::fabs(X - low) < Eps)) return false;
  if (X > high && !(std::fabs(high - X) < Eps)) return false;
  return true;
}

bool IsMaxDoubleValue(double X) { return SameValueEps(X, 1.7e308, 1e-9); }

// Tests the bit pattern instead of comparing X with itself, which a compiler may fold away under
// relaxed floating-point settings. All exponent bits set means NaN or infinity; a non-zero
// fraction tells NaN apart from the infinity found by DoubleIsInfinite.
bool DoubleIsNan(double X) {
  uint64_t b;
  std::memcpy(&b, &X, sizeof b);
  return ((b >> 52) & 0x7FF) == 0x7FF && (b & 0xFFFFFFFFFFFFFull) != 0;
}

bool DoubleIsInfinite(double X) {
  uint64_t b;
  std::memcpy(&b, &X, sizeof b);
  return ((b >> 52) & 0x7FF) == 0x7FF && (b & 0xFFFFFFFFFFFFFull) == 0;
}

// The lower limit is applied first and the upper one last, so Max wins if the limits cross: Value
// 5 with Min 10 and Max 3 becomes 10, then 3.
int64_t EnsureRangeInt64(int64_t Value, int64_t Min, int64_t Max) {
  int64_t v = Value > Min ? Value : Min;
  return v < Max ? v : Max;
}

std::pair<uint32_t, uint32_t> ByteToBitOffset(int64_t N) {
  // Unsigned arithmetic makes an overflow wrap instead of being undefined. For N = 0x20000000 the
  // product is 2^32, which gives the pair 0 and 1.
  uint64_t bits = uint64_t(N) * 8u;
  return {uint32_t(bits), uint32_t(bits >> 32)};
}

double HypotAbs(double A, double B) { return double(std::sqrt(std::fabs((ld)A * A + (ld)B * B))); }

// Negative input, such as a small rounding error below zero, gives 0 instead of NaN.
double SafeSqrt(double X) { return X <= 1e-9 ? 0.0 : std::sqrt(X); }

// Builds the power by repeated squaring. For exponent 5, binary 101, the result takes 10, skips
// 100 and takes 10000, giving 100000. A negative exponent divides by the positive power, because
// 0.1 has no exact binary form while small powers of ten do.
double ScaleByPowerOf10(double X, int32_t Exponent) {
  ld result = 1, basis = 10;
  // Widened before the negation, since the smallest 32-bit integer has no positive counterpart in
  // 32 bits.
  int64_t e = Exponent < 0 ? -int64_t(Exponent) : Exponent;
  while (e) {
    if (e & 1) result *= basis;
    basis *= basis;
    e >>= 1;
  }
  return double(Exponent < 0 ? X / result : X * result);
}

// ---- points ----

TFPoint AddFPoints(const TFPoint& A, const TFPoint& B) { return {A.X + B.X, A.Y + B.Y, A.Z + B.Z}; }
TFPoint SubtractFPoints(const TFPoint& A, const TFPoint& B) { return {A.X - B.X, A.Y - B.Y, A.Z - B.Z}; }
TFPoint& SubtractFPoints(const TFPoint& A, const TFPoint& B, TFPoint& Result) {
  Result = SubtractFPoints(A, B);
  return Result;
}
// The 2D variants on TFPoint set Z to 0 and do not carry over the Z of either operand.
TFPoint AddFPoint2D(const TFPoint& A, const TFPoint& B) { return {A.X + B.X, A.Y + B.Y, 0}; }
TFPoint SubtractFPoint2D(const TFPoint& A, const TFPoint& B) { return {A.X - B.X, A.Y - B.Y, 0}; }
TF2DPoint AddF2DPoints(const TF2DPoint& A, const TF2DPoint& B) { return {A.X + B.X, A.Y + B.Y}; }
TPoint AddTPoints(const TPoint& A, const TPoint& B) { return {A.X + B.X, A.Y + B.Y}; }
TPoint SubtractTPoints(const TPoint& A, const TPoint& B) { return {A.X - B.X, A.Y - B.Y}; }
TFPoint MidFPoint(const TFPoint& A, const TFPoint& B) {
  return {(A.X + B.X) / 2, (A.Y + B.Y) / 2, (A.Z + B.Z) / 2};
}
TFPoint MidPoint2D(const TFPoint& A, const TFPoint& B) { return {(A.X + B.X) / 2, (A.Y + B.Y) / 2, 0}; }
TFPoint MirrorFPoint(const TFPoint& P, const TFPoint& Q) {
  return {Q.X + (Q.X - P.X), Q.Y + (Q.Y - P.Y), Q.Z + (Q.Z - P.Z)};
}
TFPoint MultiplyFPoints(const TFPoint& A, const TFPoint& B) { return {A.X * B.X, A.Y * B.Y, A.Z * B.Z}; }
TFPoint MultiplyFPoint(const TFPoint& P, double F) { return {P.X * F, P.Y * F, P.Z * F}; }
TF2DPoint MultiplyF2DPoint(const TF2DPoint& P, double F) { return {P.X * F, P.Y * F}; }
TFPoint AbsFPoint(const TFPoint& P) { return {std::fabs(P.X), std::fabs(P.Y), std::fabs(P.Z)}; }
TFPoint NegateFPoint(const TFPoint& P) { return {-P.X, -P.Y, -P.Z}; }
// Works per axis without a zero test, so under IEEE arithmetic a zero coordinate becomes an
// infinity.
TFPoint ReciprocalFPoint(const TFPoint& P) { return {1 / P.X, 1 / P.Y, 1 / P.Z}; }
void PerpendicularF2D(TFPoint& P) {
  // The old X is kept because the next line overwrites it before Y is derived from it. Z stays as
  // it is.
  double x = P.X;
  P.X = P.Y;
  P.Y = -x;
}

// Only an exactly zero length returns V unchanged; there is no tolerance as in VectorLength. A
// vector of length 1e-6 is therefore still scaled to length 1, although VectorLength reports 0 for
// it.
TFPoint NormalizeVector(const TFPoint& V) {
  ld l = std::sqrt((ld)V.X * V.X + (ld)V.Y * V.Y + (ld)V.Z * V.Z);
  if (l == 0) return V;
  return {double(V.X / l), double(V.Y / l), double(V.Z / l)};
}

TFPoint CrossProduct(const TFPoint& A, const TFPoint& B) {
  return {double((ld)A.Y * B.Z - (ld)A.Z * B.Y), double((ld)A.Z * B.X - (ld)A.X * B.Z),
          double((ld)A.X * B.Y - (ld)A.Y * B.X)};
}
// The Z part of the full cross product: positive when B lies counterclockwise from A, as with (1,
// 0) and (0, 1), which give 1, and zero for parallel vectors.
double CrossProduct2D(const TFPoint& A, const TFPoint& B) { return double((ld)A.X * B.Y - (ld)A.Y * B.X); }

double VectorLength(const TFPoint& V) {
  ld q = (ld)V.X * V.X + (ld)V.Y * V.Y + (ld)V.Z * V.Z;
  // The limit applies to the square, so lengths up to about 3.2e-5 are reported as 0.
  return q <= 1e-9 ? 0.0 : double(std::sqrt(q));
}

double DistanceFPoint2D(const TFPoint& A, const TFPoint& B) {
  ld dx = (ld)B.X - A.X, dy = (ld)B.Y - A.Y;
  ld q = dx * dx + dy * dy;
  return q <= 1e-9 ? 0.0 : double(std::sqrt(q));
}
double DistanceTPoints(const TPoint& A, const TPoint& B) {
  // Converting before the subtraction keeps far-apart integer coordinates from overflowing 32
  // bits.
  ld dx = (ld)B.X - A.X, dy = (ld)B.Y - A.Y;
  ld q = dx * dx + dy * dy;
  return q <= 1e-9 ? 0.0 : double(std::sqrt(q));
}
// The squared distances have no zero threshold, so callers that need one apply it themselves, as
// GetPointAtDistance does.
double DistanceFPointSqr(const TFPoint& A, const TFPoint& B) {
  ld dx = (ld)B.X - A.X, dy = (ld)B.Y - A.Y, dz = (ld)B.Z - A.Z;
  return double(dx * dx + dy * dy + dz * dz);
}
double DistanceFPoint2DSqr(const TFPoint& A, const TFPoint& B) {
  ld dx = (ld)B.X - A.X, dy = (ld)B.Y - A.Y;
  return double(dx * dx + dy * dy);
}
double DistanceF2DPointSqr(const TF2DPoint& A, const TF2DPoint& B) {
  ld dx = (ld)B.X - A.X, dy = (ld)B.Y - A.Y;
  return double(dx * dx + dy * dy);
}

// Compares each axis on its own, so the tolerance region is a cube and not a sphere. Eps is
// inclusive and goes through IsZeroEps, where 0 stands for 1e-16.
bool IsSameFPoint(const TFPoint& A, const TFPoint& B, double Eps) {
  return IsZeroEps(A.X - B.X, Eps) && IsZeroEps(A.Y - B.Y, Eps) && IsZeroEps(A.Z - B.Z, Eps);
}
bool IsEqualFPointsEps(const TFPoint& A, const TFPoint& B, const TFPoint& Tol) {
  return std::fabs(A.X - B.X) < Tol.X && std::fabs(A.Y - B.Y) < Tol.Y && std::fabs(A.Z - B.Z) < Tol.Z;
}
// Unlike IsSameFPoint, the limit is exclusive and an Eps of 0 stands for 1e-9. Z plays no part.
bool IsEqualPointXY(const TFPoint& A, const TF2DPoint& B, double Eps) {
  if (Eps == 0) Eps = 1e-9;
  return std::fabs(A.X - B.X) < Eps && std::fabs(A.Y - B.Y) < Eps;
}
bool IsEqualF2DPoints(const TF2DPoint& A, const TF2DPoint& B, double Eps) {
  if (Eps == 0) Eps = 1e-9;
  return std::fabs(A.X - B.X) < Eps && std::fabs(A.Y - B.Y) < Eps;
}

// Walks from A towards B by D, which may pass B or be negative to go the other way. With A at the
// origin, B at (3, 4, 0) and D 10, the squared distance is 25, the factor 2 and the result (6, 8,
// 0).
TFPoint GetPointAtDistance(const TFPoint& A, const TFPoint& B, double D) {
  ld q = DistanceFPointSqr(A, B);
  // Points this close give no usable direction, and the test also prevents the division by zero
  // below.
  if (q <= 1e-9) return A;
  ld f = D / std::sqrt(q);
  return {double(A.X + ((ld)B.X - A.X) * f), double(A.Y + ((ld)B.Y - A.Y) * f),
          double(A.Z + ((ld)B.Z - A.Z) * f)};
}

TPoint GetTPointAtDistance(const TPoint& A, const TPoint& B, double D) {
  ld dx = (ld)B.X - A.X, dy = (ld)B.Y - A.Y;
  ld q = dx * dx + dy * dy;
  if (q <= 1e-9) return A;
  ld f = D / std::sqrt(q);
  auto ganz = [](ld v) -> int32_t {
    // beyond the 32-bit range the nearest representable value
    if (!(v > -2147483648.0L)) return INT32_MIN;
    if (!(v < 2147483647.0L)) return INT32_MAX;
    return int32_t(v);
  };
  // Rounds up, not to the nearest: 2.5 becomes 3 and -2.5 becomes -2.
  return {ganz(std::ceil(A.X + dx * f)), ganz(std::ceil(A.Y + dy * f))};
}

// ---- boxes ----

void UnionFRect(TFRect& Box, const TFRect& B) {
  // IsBadRect also rejects NaN sides and boxes turned inside out, so neither can spoil Box. Box
  // itself is not tested, and one that starts inside out takes over the sides of B.
  if (IsBadRect(B)) return;
  Box.Left = std::min(Box.Left, B.Left);
  Box.Top = std::max(Box.Top, B.Top);
  Box.Z1 = std::min(Box.Z1, B.Z1);
  Box.Right = std::max(Box.Right, B.Right);
  Box.Bottom = std::min(Box.Bottom, B.Bottom);
  Box.Z2 = std::max(Box.Z2, B.Z2);
}

void ExpandFRect2D(TFRect& Box, const TFPoint& P) {
  // The tests are independent and not chained with else, because the first point added to an
  // inside-out start box has to set both opposite sides.
  if (P.X < Box.Left) Box.Left = P.X;
  if (P.X > Box.Right) Box.Right = P.X;
  if (P.Y < Box.Bottom) Box.Bottom = P.Y;
  if (P.Y > Box.Top) Box.Top = P.Y;
}

void ExpandF2DRect(TF2DRect& Box, const TF2DPoint& P) {
  if (P.X < Box.Left) Box.Left = P.X;
  if (P.X > Box.Right) Box.Right = P.X;
  if (P.Y < Box.Bottom) Box.Bottom = P.Y;
  if (P.Y > Box.Top) Box.Top = P.Y;
}

// Each amount is added on both sides, so the size of an axis grows by twice its value; negative
// amounts shrink the box.
void InflateFRect(TFRect& Box, double DX, double DY, double DZ) {
  Box.Left -= DX;
  Box.Right += DX;
  Box.Top += DY;
  Box.Bottom -= DY;
  Box.Z1 -= DZ;
  Box.Z2 += DZ;
}

TF2DPoint GetFRectSize2D(const TFRect& Box) {
  return {std::fabs(Box.Right - Box.Left), std::fabs(Box.Top - Box.Bottom)};
}

bool IsPointInFRect2D(const TFRect& Box, const TFPoint& P) {
  // The edges belong to the box, as does a point less than 1e-9 outside them. Z is ignored.
  return IsValueInRangeEps(P.X, Box.Left, Box.Right, 1e-9) && IsValueInRangeEps(P.Y, Box.Bottom, Box.Top, 1e-9);
}

// The separation test has to come first; the containment test then splits what is left. An Other
// that encloses Box without being equal to it also ends at 0, since only the opposite nesting is
// looked for. Z is ignored.
int32_t CompareFRects(const TFRect& Box, const TFRect& Other) {
  auto cmp = [](double a, double b) { return TkxTypeComparer::CmpDouble(a, b); };
  if (cmp(Other.Right, Box.Left) < 0 || cmp(Other.Left, Box.Right) > 0 || cmp(Other.Top, Box.Bottom) < 0 ||
      cmp(Other.Bottom, Box.Top) > 0)
    return -1;
  if (cmp(Other.Left, Box.Left) >= 0 && cmp(Other.Right, Box.Right) <= 0 && cmp(Other.Bottom, Box.Bottom) >= 0 &&
      cmp(Other.Top, Box.Top) <= 0)
    return 1;
  return 0;
}

bool IsBadRect(const TFRect& Box) {
  // Reads the sides as an array, which relies on TFRect holding its six doubles in a row starting
  // with Left.
  const double* v = &Box.Left;
  for (int i = 0; i < 6; ++i)
    if (DoubleIsNan(v[i])) return true;
  // Equal sides are accepted, so flat boxes and single points are valid.
  return Box.Right < Box.Left || Box.Top < Box.Bottom || Box.Z2 < Box.Z1;
}

// Transforms the centre as a point and the half diagonal as a vector, then takes the largest
// absolute reach per axis. A box from (0, 0) to (4, 2) turned by 90 degrees has centre (-1, 2) and
// reach (1, 2), hence X from -2 to 0 and Y from 0 to 4.
void TransformRect(TFRect& Box, const TFMatrix& M) {
  const TFPoint h{(Box.Right - Box.Left) / 2, (Box.Top - Box.Bottom) / 2, (Box.Z2 - Box.Z1) / 2};
  const TFPoint c{Box.Left + h.X, Box.Top - h.Y, Box.Z1 + h.Z};
  const TFPoint cn = TransformPointByMatrix(c, M);
  const double w = std::fabs(Box.Right - Box.Left), hh = std::fabs(Box.Top - Box.Bottom);
  TFPoint o[4];
  o[0] = TransformVector(h, M);
  // Taking the full transformed width off the half diagonal flips its X sign; the next two lines
  // do the same for Y and for both. These four corners are enough, because the other four are
  // their negatives and the absolute values below cover them.
  o[1] = {o[0].X - w * M.M[0][0], o[0].Y - w * M.M[0][1], o[0].Z - w * M.M[0][2]};
  o[2] = {o[0].X - hh * M.M[1][0], o[0].Y - hh * M.M[1][1], o[0].Z - hh * M.M[1][2]};
  o[3] = {o[1].X - hh * M.M[1][0], o[1].Y - hh * M.M[1][1], o[1].Z - hh * M.M[1][2]};
  TFPoint e{0, 0, 0};
  for (const TFPoint& p : o) {
    e.X = std::max(e.X, std::fabs(p.X));
    e.Y = std::max(e.Y, std::fabs(p.Y));
    e.Z = std::max(e.Z, std::fabs(p.Z));
  }
  Box = {cn.X - e.X, cn.Y + e.Y, cn.Z - e.Z, cn.X + e.X, cn.Y - e.Y, cn.Z + e.Z};
}

// Kinds 1 to 9 form a grid read row by row from the top left, so 6 is the right edge at middle
// height. Kind 10 puts X at 0 and lowers the middle by half of Param: Top 10, Bottom 0 and Param 4
// give Y 3. Any other kind keeps the top left corner. Z is Z1 throughout.
TFPoint GetBoxAttachmentPoint(int32_t Kind, const TFRect& Box, double Param) {
  TFPoint p{Box.Left, Box.Top, Box.Z1};
  if (Kind == 2 || Kind == 5 || Kind == 8) p.X = (Box.Left + Box.Right) / 2;
  if (Kind == 3 || Kind == 6 || Kind == 9) p.X = Box.Right;
  if (Kind == 10) p.X = 0;
  if (Kind >= 4 && Kind <= 6) p.Y = (Box.Top + Box.Bottom) / 2;
  if (Kind >= 7 && Kind <= 9) p.Y = Box.Bottom;
  if (Kind == 10) p.Y = (Box.Top + Box.Bottom - Param) / 2;
  return p;
}

// ---- matrices ----

TFMatrix MakeTranslateMatrix(const TFPoint& P) { return MakeTranslateMatrixXYZ(P.X, P.Y, P.Z); }

TFMatrix MakeTranslateMatrixXYZ(double X, double Y, double Z) {
  TFMatrix m = IdentityMatrix;
  m.M[3][0] = X;
  m.M[3][1] = Y;
  m.M[3][2] = Z;
  return m;
}

TFMatrix MakeScaleMatrixXYZ(double SX, double SY, double SZ) {
  TFMatrix m = IdentityMatrix;
  m.M[0][0] = SX;
  m.M[1][1] = SY;
  m.M[2][2] = SZ;
  return m;
}

TFMatrix MakeUniformScaleMatrix(double S) { return MakeScaleMatrixXYZ(S, S, S); }

// P becomes the translation and is not a fixed centre of the scaling: a point maps to its
// coordinate times S plus P.
TFMatrix MakeScaleMatrix(const TFPoint& S, const TFPoint& P) {
  TFMatrix m{};
  m.M[0][0] = S.X;
  m.M[1][1] = S.Y;
  m.M[2][2] = S.Z;
  m.M[3][0] = P.X;
  m.M[3][1] = P.Y;
  m.M[3][2] = P.Z;
  return m;
}

// Maps X to A*X + C*Y + E and Y to B*X + D*Y + F, leaving Z unchanged.
TFMatrix MakeMatrix2D(double A, double B, double C, double D, double E, double F) {
  TFMatrix m = IdentityMatrix;
  m.M[0][0] = A;
  m.M[0][1] = B;
  m.M[1][0] = C;
  m.M[1][1] = D;
  m.M[3][0] = E;
  m.M[3][1] = F;
  return m;
}

// AngleX shifts X in proportion to Y, and AngleY shifts Y in proportion to X. With AngleX 45 and
// AngleY 0 the point (0, 1) moves to (1, 1).
TFMatrix MakeSkewMatrix(double AngleX, double AngleY) {
  ld ty = std::tan(AngleY * DegToRad);
  ld tx = std::tan(AngleX * DegToRad);
  if (!std::isfinite(ty) || !std::isfinite(tx)) return IdentityMatrix;
  TFMatrix m = IdentityMatrix;
  m.M[0][1] = double(ty);
  m.M[1][0] = double(tx);
  return m;
}

TFMatrix MakeRotateMatrixZ(double Angle) { return MakeAxisRotateMatrix(2, double(Angle * DegToRad), 1e-9); }

// Counts the angle in quarter turns and snaps it to a whole number when it is within Eps of one,
// so that right angles get exact 0 and 1 entries instead of the small residues of sin and cos. Eps
// is thus a fraction of a quarter turn, not radians. An Axis other than 0 or 1 is taken as Z.
TFMatrix MakeAxisRotateMatrix(int32_t Axis, double Angle, double Eps) {
  TFMatrix m = IdentityMatrix;
  int a, b;
  switch (Axis) {
    case 0: a = 1; b = 2; break;
    case 1: a = 0; b = 2; break;
    default: a = 0; b = 1; break;
  }
  ld q = Angle / (Pi / 2.0L);
  ld ganz = std::trunc(q);
  ld f = q - ganz;
  bool rechtwinklig = false;
  ld k = 0;
  // The fraction sits just short of the next whole turn, as with 2.9999999999 quarter turns:
  // truncation gives 2, and the sign of the fraction moves it to 3.
  if (std::fabs(1 - std::fabs(f)) < Eps) {
    rechtwinklig = true;
    k = ganz + (f > 0 ? 1 : f < 0 ? -1 : 0);
  } else if (std::fabs(f) < Eps) {
    rechtwinklig = true;
    k = ganz;
  }
  ld c, s;
  if (rechtwinklig) {
    // The remainder keeps the sign of k, so each position has a negative twin; the default branch
    // takes 3 and -1.
    switch (int(std::fmod(k, 4.0L))) {
      case 0: c = 1; s = 0; break;
      case 1: case -3: c = 0; s = 1; break;
      case 2: case -2: c = -1; s = 0; break;
      default: c = 0; s = -1; break;
    }
  } else {
    c = std::cos((ld)Angle);
    s = std::sin((ld)Angle);
  }
  // For Y the index pair is X and Z, which runs against the cyclic order, so the sine changes sign
  // to keep the same sense of rotation.
  if (Axis == 1) s = -s;
  m.M[a][a] = double(c);
  m.M[b][b] = double(c);
  m.M[a][b] = double(s);
  m.M[b][a] = double(-s);
  return m;
}

TFMatrix MultiplyMatrices(const TFMatrix& A, const TFMatrix& B) {
  TFMatrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      ld v = (ld)A.M[i][0] * B.M[0][j] + (ld)A.M[i][1] * B.M[1][j] + (ld)A.M[i][2] * B.M[2][j];
      // Only the translation row has an implied fourth element of 1, so only there is B's own
      // translation added.
      if (i == 3) v += B.M[3][j];
      r.M[i][j] = double(v);
    }
  return r;
}

// The factors are swapped compared with MultiplyMatrices, so exchanging one routine for the other
// also means exchanging the arguments. Z entries of the inputs are dropped and the result has an
// identity Z.
TFMatrix MultiplyMatrices2D(const TFMatrix& A, const TFMatrix& B) {
  TFMatrix r = IdentityMatrix;
  const auto& a = A.M;
  const auto& b = B.M;
  r.M[0][0] = double((ld)b[0][0] * a[0][0] + (ld)b[0][1] * a[1][0]);
  r.M[0][1] = double((ld)b[0][0] * a[0][1] + (ld)b[0][1] * a[1][1]);
  r.M[1][0] = double((ld)b[1][0] * a[0][0] + (ld)b[1][1] * a[1][0]);
  r.M[1][1] = double((ld)b[1][0] * a[0][1] + (ld)b[1][1] * a[1][1]);
  r.M[3][0] = double((ld)b[3][0] * a[0][0] + (ld)b[3][1] * a[1][0] + a[3][0]);
  r.M[3][1] = double((ld)b[3][0] * a[0][1] + (ld)b[3][1] * a[1][1] + a[3][1]);
  return r;
}

TFMatrix TranslateMatrix(const TFMatrix& M, const TFPoint& P) {
  TFMatrix r = M;
  r.M[3][0] += P.X;
  r.M[3][1] += P.Y;
  r.M[3][2] += P.Z;
  return r;
}

// Scales whole columns, translation included, which applies the scaling after M. A matrix moving
// by 5 in X and scaled by 2 then moves by 10.
TFMatrix ScaleMatrix(const TFMatrix& M, const TFPoint& S) {
  TFMatrix r = M;
  for (auto& zeile : r.M) {
    zeile[0] *= S.X;
    zeile[1] *= S.Y;
    zeile[2] *= S.Z;
  }
  return r;
}

TFMatrix SetMatrixOffset(const TFMatrix& M, const TFPoint& P) {
  TFMatrix r = M;
  r.M[3][0] = P.X;
  r.M[3][1] = P.Y;
  r.M[3][2] = P.Z;
  return r;
}

// Undoes M if it is a pure rotation or a pure translation. For a combination of both the result is
// not the inverse, because the translation is not turned back.
TFMatrix TransposeMatrix(const TFMatrix& M) {
  TFMatrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.M[i][j] = M.M[j][i];
  for (int j = 0; j < 3; ++j) r.M[3][j] = -M.M[3][j];
  return r;
}

TFPoint TransformPointByMatrix(const TFPoint& P, const TFMatrix& M) {
  const auto& m = M.M;
  return {double((ld)P.X * m[0][0] + (ld)P.Y * m[1][0] + (ld)P.Z * m[2][0] + m[3][0]),
          double((ld)P.X * m[0][1] + (ld)P.Y * m[1][1] + (ld)P.Z * m[2][1] + m[3][1]),
          double((ld)P.X * m[0][2] + (ld)P.Y * m[1][2] + (ld)P.Z * m[2][2] + m[3][2])};
}

// Leaves out the translation row, as directions and extents must not move with the origin.
TFPoint TransformVector(const TFPoint& V, const TFMatrix& M) {
  const auto& m = M.M;
  return {double((ld)V.X * m[0][0] + (ld)V.Y * m[1][0] + (ld)V.Z * m[2][0]),
          double((ld)V.X * m[0][1] + (ld)V.Y * m[1][1] + (ld)V.Z * m[2][1]),
          double((ld)V.X * m[0][2] + (ld)V.Y * m[1][2] + (ld)V.Z * m[2][2])};
}

namespace {
int32_t naechsteGanzzahl(double v) {
  // NaN and everything beyond the 32-bit range give the largest value
  if (!(std::fabs(v) < 2147483647.0)) return 2147483647;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  return int32_t(std::nearbyint(v));
}
}  // namespace

TPoint TransformPointToTPoint(const TFPoint& P, const TFMatrix& M) {
  TFPoint p = TransformPointByMatrix(P, M);
  return {naechsteGanzzahl(p.X), naechsteGanzzahl(p.Y)};
}

// Measures how far the image of each unit axis lies from the image of the origin, which keeps the
// factors positive under rotation and mirroring. Axes measured as zero are then filled in from the
// others, so a flat matrix still gives usable factors.
TFPoint GetMatrixScale(const TFMatrix& M, double Eps) {
  const TFPoint o{M.M[3][0], M.M[3][1], M.M[3][2]};
  double f[3];
  for (int i = 0; i < 3; ++i) {
    TFPoint achse{0, 0, 0};
    (&achse.X)[i] = 1;
    f[i] = DistanceFPoint(o, TransformPointByMatrix(achse, M), Eps);
  }
  bool null[3];
  int nichtNull = 0;
  for (int i = 0; i < 3; ++i) {
    null[i] = IsZeroEps(f[i], Eps);
    if (!null[i]) ++nichtNull;
  }
  if (nichtNull == 0) {
    // With every axis collapsed, ten times Eps stands in, which is above the zero limit for a
    // positive Eps.
    for (double& v : f) v = 10 * Eps;
  } else if (nichtNull == 1) {
    double wert = 0;
    for (int i = 0; i < 3; ++i)
      if (!null[i]) wert = f[i];
    for (double& v : f) v = wert;
  } else if (nichtNull == 2) {
    double summe = 0;
    for (int i = 0; i < 3; ++i)
      if (!null[i]) summe += f[i];
    for (int i = 0; i < 3; ++i)
      if (null[i]) f[i] = summe / 2;
  }
  return {f[0], f[1], f[2]};
}

// True when M does more than scale along the axes, judged by off-diagonal entries above 1e-6. The
// translation is not looked at.
bool IsNotSimpleMatrix(const TFMatrix& M, bool CheckFlip) {
  const double sx = M.M[0][0], sy = M.M[1][1];
  if (CheckFlip) {
    // a positive X scale, a flipped Y scale and both of about the same size
    if (sx <= 1e-6 || !(sy < 1e-6)) return true;
    if (std::fabs(sy) <= 1e-6 && std::fabs(sx) > 1e-6) return true;
    // Allows about 15 percent between the two sizes: X 1 with Y -1.1 passes at a ratio of 0.91,
    // while Y -1.2 fails at 0.83.
    if (std::fabs(sy) > 1e-6 && std::fabs(std::fabs(sx / sy) - 1) > 0.15) return true;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (i != j && std::fabs(M.M[i][j]) > 1e-6) return true;
  return false;
}

// The column sums are the image of the vector (1, 1, 1), and its largest component serves as the
// scale. A uniform scale of 2 turns X = -10 into 5; the sign is lost on purpose of the absolute
// value. A scale of zero returns the plain absolute value.
double UnscaleByMatrix(const TFMatrix& M, double X) {
  double groesste = 0;
  for (int j = 0; j < 3; ++j)
    groesste = std::max(groesste, std::fabs(M.M[0][j] + M.M[1][j] + M.M[2][j]));
  return groesste == 0 ? std::fabs(X) : std::fabs(X) / groesste;
}

// Scales Base so that Box fits the target rectangle, then sets the translation that brings Centre
// to the middle of the target and to Z 0. That placement holds for a Base without a translation of
// its own.
TFMatrix FitBoxMatrix(const TFMatrix& Base, const TFPoint& Centre, const TFRect& Box, double X1, double Y1,
                      double X2, double Y2, bool Stretch, bool FlipY) {
  double w = X2 - X1, h = Y2 - Y1;
  // Written as a negation so that NaN, too, falls back to 1, as an empty or reversed target does.
  if (!(w > 0)) w = 1;
  if (!(h > 0)) h = 1;
  double bh = Box.Top - Box.Bottom, bw = Box.Right - Box.Left;
  // A box without extent takes over the target's size, giving a factor of 1 instead of a division
  // by zero.
  if (bh == 0) bh = h;
  if (bw == 0) bw = w;
  double sy = h / bh, sx = w / bw;
  double kleiner = std::fabs(sx) < std::fabs(sy) ? sx : sy;
  // Without stretching, the smaller factor serves both axes so that nothing sticks out: a 100 by
  // 50 box in a 200 by 200 target has factors 2 and 4 and uses 2.
  if (!Stretch) sx = sy = kleiner;
  TFPoint s{sx, sy, std::fabs(sx) < std::fabs(sy) ? sx : sy};
  // The flip comes after the factors are chosen, and before Centre is transformed so that the
  // offset takes it into account.
  if (FlipY) s.Y = -s.Y;
  TFMatrix r = ScaleMatrix(Base, s);
  TFPoint p = TransformPointByMatrix(Centre, r);
  r.M[3][0] = (X1 + X2) / 2 - p.X;
  r.M[3][1] = (Y1 + Y2) / 2 - p.Y;
  r.M[3][2] = -p.Z;
  return r;
}

// ---- point lists ----

TFPoint* AddFPointCopy(std::vector<TFPoint*>& List, const TFPoint& P) {
  auto* p = new TFPoint(P);
  try {
    List.push_back(p);
  } catch (...) {
    // If the list cannot grow, no one else holds the copy yet, so it is freed before the exception
    // goes on. On success the returned pointer is the one in the list and must not be deleted
    // separately.
    delete p;
    throw;
  }
  return p;
}

TF2DPoint* AddF2DPointCopy(std::vector<TF2DPoint*>& List, const TF2DPoint& P) {
  auto* p = new TF2DPoint(P);
  try {
    List.push_back(p);
  } catch (...) {
    delete p;
    throw;
  }
  return p;
}

// An empty list and a null last entry both give ZeroFPoint, so callers cannot tell them from a
// real point at the origin.
TFPoint GetLastListPoint(const std::vector<TFPoint*>& List) {
  if (List.empty() || !List.back()) return ZeroFPoint;
  return *List.back();
}

void ScaleFPointList(TFPointList& List, const TFPoint& S) {
  TFPoint* p = List.Make3DList();
  // Overwrites the coordinates in place, scaling about the origin and not about the centre of the
  // list.
  for (int32_t i = 0; i < List.GetCount(); ++i) p[i] = MultiplyFPoints(p[i], S);
}

}  // namespace kv::cad
