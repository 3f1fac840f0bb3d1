#pragma once
// Hatch pattern lines: the pattern-line record, the family of parallel lines
// one record lays over a box, the clipping of a line against closed boundary
// loops (even-odd), the laying out of dashes along a clipped piece, and the
// memory limit that stops a pattern far too fine for its area.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxlists.h"

namespace kv::cad {

// One line of a hatch pattern definition, in its final geometry.
struct TkxHatchPatternLine {
  double Angle = 0;            // degrees
  TFPoint BasePoint{0, 0, 0};  // the family passes through it; dashes start there
  TFPoint Offset{0, 0, 0};     // from one line to the next, drawing coordinates
  int32_t DashCount = 0;
  std::unique_ptr<TkxDoubleList> Dashes;  // > 0 drawn, < 0 gap, 0 dot
  bool HasDashes = false;

  // Sets the dashes (and their count); an empty list removes them.
  void SetDashes(const std::vector<double>& D);
  std::unique_ptr<TkxHatchPatternLine> Clone() const;
};

// Raised when a pattern would take more memory than a hatch may use.
class EkxLimitMemoryUsesException : public std::runtime_error {
 public:
  EkxLimitMemoryUsesException();
};

// A stretch of a family line inside the area, with the line's dash anchor.
struct TkxHatchSegment {
  TF2DPoint Start, End, Reference;
};

// The even-odd inside test of the segment tests (PointInPolyPolygon with
// the loops' boxes and a tolerance of 1e-15) for many points: the edges of
// each loop are kept in buckets by height, so a point is tested against the
// edges near its height only. Built once per hatch.
class TkxHatchLoopIndex {
 public:
  TkxHatchLoopIndex(const std::vector<const TF2DPointList*>& ALoops, const std::vector<TFRect>& ABoxes);
  bool Inside(const TFPoint& P) const;

 private:
  struct TLoop {
    const TF2DPointList* Points = nullptr;
    TFRect Box;
    double Y0 = 0, Height = 1;
    int32_t Buckets = 0;
    std::vector<int32_t> Start;  // Buckets + 1 offsets into Edges
    std::vector<int32_t> Edges;  // edge i runs from point i to the next
  };
  std::vector<TLoop> Loops;
};

// A boundary edge as the clipper walks it.
struct TkxHatchEdge {
  TFPoint A, B;
};

// Clips one line against closed loops.
class TkxParserLineHatch {
 public:
  // Boxes, when given, runs parallel to Boundaries (computed once per hatch);
  // so does Index.
  TkxParserLineHatch(const std::vector<const TF2DPointList*>& ABoundaries, std::vector<TF2DPoint>& AOutput,
                     const std::vector<TFRect>* ABoxes = nullptr, const TkxHatchLoopIndex* AIndex = nullptr);
  void ParseLine(const TF2DPoint& AStart, const TF2DPoint& AEnd);
  // The same, given the only edges that can meet the line or carry a point
  // of it (found once per family).
  void ParseLineEdges(const TF2DPoint& AStart, const TF2DPoint& AEnd, const TkxHatchEdge* const* Edges,
                      std::size_t Count);

  double Epsilon = 1e-9;

 private:
  using TEdge = TkxHatchEdge;
  std::vector<TEdge> OnLineEdges;
  void visitEdge(const TFPoint& A, const TFPoint& B);
  void finishLine(const std::vector<TFRect>* Boxes);
  const std::vector<TFRect>* loopBoxes();
  std::vector<TFRect> BoundaryBoxes;
  const std::vector<TFRect>* SharedBoxes = nullptr;
  const TkxHatchLoopIndex* Index = nullptr;
  const std::vector<const TF2DPointList*>& Boundaries;
  std::vector<TF2DPoint>& Output;
  std::size_t FirstIndex = 0;
  TFPoint LineStart{0, 0, 0}, LineEnd{0, 0, 0};
};

// Appends to Output the points bounding the inside spans of the line:
// consecutive pairs are the inside parts; an odd last point is to be ignored.
void ClipHatchLine(const std::vector<const TF2DPointList*>& Boundaries, const TF2DPoint& Start, const TF2DPoint& End,
                   std::vector<TF2DPoint>& Output);

// The family lines of one record over the box (Left, Top, Right, Bottom),
// as segments from one box crossing to the other with their reference
// points. Counter grows by 52 per line; throws EkxLimitMemoryUsesException
// once it passes the limit.
void GenerateHatchFamily(const TkxHatchPatternLine& Line, const TFRect& Box, std::vector<TkxHatchSegment>& Family,
                         int64_t& Counter);

// Appends the drawn pieces of the segment Start..End whose pattern is
// anchored at Reference: pairs of points, a dot as two equal points.
void ApplyHatchDashes(const TkxDoubleList& Dashes, const TFPoint& Start, TFPointList& Output, const TFPoint& Reference,
                      const TFPoint& End);

// What a generation has counted so far: family lines and the memory counter.
struct TkxHatchPatternStats {
  int64_t Lines = 0;
  int64_t Bytes = 0;
};

// The pattern of all records over the loops in Box into Output (pairs of
// points). Throws EkxLimitMemoryUsesException when the memory counter or the
// point count goes over the limit; Output is then incomplete. Stats, when
// given, holds the counts reached, also after the limit.
void GenerateHatchPattern(const std::vector<std::unique_ptr<TkxHatchPatternLine>>& Lines,
                          const std::vector<const TF2DPointList*>& Boundaries, const TFRect& Box,
                          TFPointList& Output, TkxHatchPatternStats* Stats = nullptr);

inline constexpr int64_t HatchMemoryLimit = 33554432;
inline constexpr int32_t HatchPointLimit = 1398101;

}  // namespace kv::cad
