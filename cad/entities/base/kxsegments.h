#pragma once
// 2D predicates on segments, lines and polygons (Z is ignored): the side of a
// directed segment a point lies on, crossings of segments and lines, parallel
// tests and point-in-polygon tests.

#include <cstdint>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxlists.h"

namespace kv::cad {

// Where a point lies relative to the directed segment A to B.
enum TkxPointClass : int32_t {
  pcLeft = 0,
  pcRight = 1,
  pcBeyond = 2,   // on the line behind B
  pcBehind = 3,   // on the line before A
  pcBetween = 4,  // on the segment between its ends
  pcAtStart = 5,
  pcAtEnd = 6,
};

// A tolerance of 0 uses GetRelativeEps of the segment's length.
int32_t ClassifyPointToSegment(const TFPoint& P, const TFPoint& A, const TFPoint& B, double Eps);
double GetRelativeEps(double L);
bool IsPointOnLine(const TFPoint& P, const TFPoint& A, const TFPoint& B, double Eps);
bool IsPointOnSegment(const TFPoint& P, const TFPoint& A, const TFPoint& B, double Eps);
// 0 P on the edge, 1 the edge crosses the horizontal ray from P, 2 otherwise.
int32_t ClassifyEdgeCrossing(const TFPoint& P, const TFPoint& A, const TFPoint& B, double Eps);
// 0 outside, 1 inside, 2 on the boundary; the polygon is closed implicitly.
// Box may be null: then the polygon's own box is used.
int32_t PointInPolygon2D(const IkxFPointArray& Polygon, const TFPoint& P, const TFRect* Box, double Eps);
// Even-odd rule over all polygons of more than two points; points on a
// boundary count as outside. Boxes, when given, runs parallel to Polygons.
bool PointInPolyPolygon(const std::vector<const IkxFPointArray*>& Polygons, const TFPoint& P,
                        const std::vector<const TFRect*>* Boxes, double Eps);
// 0 parallel lines, 1 lines crossing outside a segment, 2 segments crossing;
// Q (optional) receives the crossing point with Z = 0.
int32_t GetLinesIntersection(const TFPoint& P1, const TFPoint& P2, const TFPoint& P3, const TFPoint& P4, double Eps,
                             TFPoint* Q);
bool IsSegmentsIntersect(const TFPoint& P1, const TFPoint& P2, const TFPoint& P3, const TFPoint& P4, TFPoint* Q);
bool IsLinesIntersect(const TFPoint& P1, const TFPoint& P2, const TFPoint& P3, const TFPoint& P4, double Eps,
                      TFPoint* Q);
// The raw cross product of the directions against Eps: the tolerance scales
// with the lengths.
bool IsParallelVectors(double Eps, const TFPoint& U1, const TFPoint& U2, const TFPoint& V1, const TFPoint& V2);
bool IsParallelLines(const TFLine& L1, const TFLine& L2, double Eps);
bool IsParallelSegments(const TFPoint& P1, const TFPoint& P2, const TFPoint& P3, const TFPoint& P4, double Eps);

}  // namespace kv::cad
