#pragma once
// SVG path data: the "d" text becomes a compact command record list (code,
// then its values as Single-precision floats), and the path loader turns
// such a list into point lists, one per subpath, with curves and arcs
// flattened.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "cad/entities/base/kxdefs.h"

namespace kv::cad {

// Command codes; odd codes are the relative forms.
enum : uint8_t {
  spClose = 1, spMove = 2, spLine = 4, spCubic = 6, spQuad = 8, spArc = 10, spHorz = 12, spVert = 14,
  spSmoothCubic = 16, spSmoothQuad = 18,
};

// Values stored per command code (0 for codes outside 1..19).
int SVGPathValueCount(int Code);

// The record list of a path: each command is its code followed by its values.
using TsvgPathRecords = std::vector<float>;

// Appends the commands of the path data to Records.
void ParseSVGPathData(std::string_view Data, TsvgPathRecords& Records);

// One subpath as points.
struct TsvgSubpath {
  std::vector<TFPoint> Points;
  bool Closed = false;
};

// Flattening settings: segments per arc and per curve (values of 2 and less
// take the global settings), and the tolerance of the output in the path's
// own units: a curve gets no more segments than keep it that close to its
// points (0: the segment counts alone).
struct TsvgFlattening {
  int32_t CircleParts = 0;
  int32_t SplineParts = 0;
  double Tolerance = 0;
  // The most points the loader makes (0: no limit); past it the loader
  // stops and sets Truncated.
  int64_t MaxPoints = 0;
  mutable bool Truncated = false;
};

// Appends one point list per subpath that has points.
void LoadSVGPath(const TsvgPathRecords& Records, const TsvgFlattening& Settings, std::vector<TsvgSubpath>& Out);
// The same handed to Take one subpath after the other, the points in the
// plane (Z is 0 for every one); they are the loader's own and valid only
// during the call.
using TsvgSubpathTaker = std::function<void(const TF2DPoint* Points, size_t Count, bool Closed)>;
void LoadSVGPath(const TsvgPathRecords& Records, const TsvgFlattening& Settings, const TsvgSubpathTaker& Take);

}  // namespace kv::cad
