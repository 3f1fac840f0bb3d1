/*
 * Places points relative to directed segments and builds polygon tests on that, next to line
 * crossings and parallel tests. ClassifyPointToSegment sorts a point by the sign of a cross
 * product; IsPointOnLine and ClassifyEdgeCrossing read its class, and PointInPolygon2D counts
 * crossings edge by edge for PointInPolyPolygon. GetLinesIntersection solves for the crossing
 * point on its own. No state is kept between calls.
 */
#include "cad/entities/base/kxsegments.h"

#include <cmath>

#include "cad/entities/base/kxgeometry.h"

namespace kv::cad {

using ld = long double;

// The result is compared with a cross product, which is distance times length: L = 10 gives 1e-8,
// so a point 1e-9 off the line still counts as on it. Below L = 1 the floor applies.
double GetRelativeEps(double L) { return std::max(L * 1e-9, 1e-9); }

int32_t ClassifyPointToSegment(const TFPoint& P, const TFPoint& A, const TFPoint& B, double Eps) {
  const double bx = B.X - A.X, by = B.Y - A.Y;
  const double px = P.X - A.X, py = P.Y - A.Y;
  const double l = HypotAbs(bx, by);
  const double tol = Eps != 0 ? Eps : GetRelativeEps(l);
  const ld cr = (ld)bx * py - (ld)by * px;
  if (cr > tol) return pcLeft;
  if (cr < -tol) return pcRight;
  if (bx * px < 0 || by * py < 0) return pcBehind;
  const double d = HypotAbs(px, py);
  // With a tolerance the far end is soft: l = 10, d = 10.0005 and Eps = 0.001 is not beyond but
  // goes on to the end tests. If both ends match, the start wins.
  if (Eps != 0) {
    if (!(l - d > 0) && !(std::fabs(l - d) < Eps)) return pcBeyond;
    if (std::fabs(px) < Eps && std::fabs(py) < Eps) return pcAtStart;
    if (std::fabs(B.X - P.X) < Eps && std::fabs(B.Y - P.Y) < Eps) return pcAtEnd;
  } else {
    if (l < d) return pcBeyond;
    if (P.X == A.X && P.Y == A.Y) return pcAtStart;
    if (P.X == B.X && P.Y == B.Y) return pcAtEnd;
  }
  return pcBetween;
}

bool IsPointOnLine(const TFPoint& P, const TFPoint& A, const TFPoint& B, double Eps) {
  // Relies on the order of the enum: every class from pcBeyond up lies on the line.
  return ClassifyPointToSegment(P, A, B, Eps) >= pcBeyond;
}

bool IsPointOnSegment(const TFPoint& P, const TFPoint& A, const TFPoint& B, double Eps) {
  TFRect box = EmptyFRect;
  ExpandFRect2D(box, A);
  ExpandFRect2D(box, B);
  return IsPointInFRect2D(box, P) && IsPointOnLine(P, A, B, Eps);
}

int32_t ClassifyEdgeCrossing(const TFPoint& P, const TFPoint& A, const TFPoint& B, double Eps) {
  const int32_t c = ClassifyPointToSegment(P, A, B, Eps);
  // Half-open in Y, so a vertex level with P counts for one of its two edges: with P = (1,2), the
  // edge (4,0)-(4,2) gives 1 and (4,2)-(4,4) gives 2.
  if (c == pcLeft && A.Y < P.Y && P.Y <= B.Y) return 1;
  if (c == pcRight && B.Y < P.Y && P.Y <= A.Y) return 1;
  if (c >= pcBetween) return 0;
  return 2;
}

int32_t PointInPolygon2D(const IkxFPointArray& Polygon, const TFPoint& P, const TFRect* Box, double Eps) {
  const int32_t n = Polygon.GetFPointCount();
  if (n < 2) return 0;
  TFRect box;
  if (Box) {
    box = *Box;
  } else {
    box = EmptyFRect;
    for (int32_t i = 0; i < n; ++i) ExpandFRect2D(box, Polygon.GetFPoint(i));
    box.Z1 = box.Z2 = 0;
  }
  if (!IsPointInFRect2D(box, P)) return 0;
  bool innen = false;
  TFPoint a = Polygon.GetFPoint(0);
  for (int32_t i = 0; i < n; ++i) {
    // The last edge leads back to point 0. If the polygon repeats its first point at the end, this
    // edge has no length and changes nothing.
    const TFPoint b = Polygon.GetFPoint(i + 1 < n ? i + 1 : 0);
    switch (ClassifyEdgeCrossing(P, a, b, Eps)) {
      case 0: return 2;
      case 1: innen = !innen; break;
      default: break;
    }
    a = b;
  }
  return innen ? 1 : 0;
}

bool PointInPolyPolygon(const std::vector<const IkxFPointArray*>& Polygons, const TFPoint& P,
                        const std::vector<const TFRect*>* Boxes, double Eps) {
  int32_t zahl = 0;
  for (std::size_t i = 0; i < Polygons.size(); ++i) {
    const IkxFPointArray* polygon = Polygons[i];
    if (!polygon || polygon->GetFPointCount() <= 2) continue;
    const TFRect* box = Boxes && i < Boxes->size() ? (*Boxes)[i] : nullptr;
    // A result of 2 is not counted, so a point on the edge of a hole keeps the count of 1 from the
    // outer polygon around it.
    if (PointInPolygon2D(*polygon, P, box, Eps) == 1) ++zahl;
  }
  return zahl % 2 == 1;
}

int32_t GetLinesIntersection(const TFPoint& P1, const TFPoint& P2, const TFPoint& P3, const TFPoint& P4, double Eps,
                             TFPoint* Q) {
  const ld d1x = (ld)P2.X - P1.X, d1y = (ld)P2.Y - P1.Y;
  const ld d2x = (ld)P4.X - P3.X, d2y = (ld)P4.Y - P3.Y;
  const ld den = d1x * d2y - d1y * d2x;
  // The test for 0 is needed when Eps is 0. Q stays untouched on this path.
  if (std::fabs(den) < Eps || den == 0) return 0;
  const ld ox = (ld)P1.X - P3.X, oy = (ld)P1.Y - P3.Y;
  // s and t are fractions along P1-P2 and P3-P4. For (0,0)-(4,0) and (2,-1)-(2,3) den is 16, s =
  // 8/16 and t = 4/16, so Q is (2,0) and the result 2.
  const ld s = (d2x * oy - d2y * ox) / den;
  const ld t = (d1x * oy - d1y * ox) / den;
  const int32_t r = IsValueInRangeEps(double(s), 0, 1, Eps) && IsValueInRangeEps(double(t), 0, 1, Eps) ? 2 : 1;
  if (Q) *Q = {double(P1.X + s * d1x), double(P1.Y + s * d1y), 0};
  return r;
}

bool IsSegmentsIntersect(const TFPoint& P1, const TFPoint& P2, const TFPoint& P3, const TFPoint& P4, TFPoint* Q) {
  // Q is also filled when just the lines cross, so it may change although the result is false.
  return GetLinesIntersection(P1, P2, P3, P4, 1e-9, Q) == 2;
}

bool IsLinesIntersect(const TFPoint& P1, const TFPoint& P2, const TFPoint& P3, const TFPoint& P4, double Eps,
                      TFPoint* Q) {
  return GetLinesIntersection(P1, P2, P3, P4, Eps, Q) != 0;
}

bool IsParallelVectors(double Eps, const TFPoint& U1, const TFPoint& U2, const TFPoint& V1, const TFPoint& V2) {
  const ld ux = (ld)U2.X - U1.X, uy = (ld)U2.Y - U1.Y;
  const ld vx = (ld)V2.X - V1.X, vy = (ld)V2.Y - V1.Y;
  return std::fabs(ux * vy - uy * vx) <= Eps;
}

bool IsParallelLines(const TFLine& L1, const TFLine& L2, double Eps) {
  return IsParallelVectors(Eps, L1.Point1, L1.Point2, L2.Point1, L2.Point2);
}

bool IsParallelSegments(const TFPoint& P1, const TFPoint& P2, const TFPoint& P3, const TFPoint& P4, double Eps) {
  return IsParallelVectors(Eps, P1, P2, P3, P4);
}

}  // namespace kv::cad
