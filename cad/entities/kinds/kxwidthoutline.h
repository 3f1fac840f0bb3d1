#pragma once
// The outline of a polyline with widths: a chain of quadrilaterals, four
// points each, whose width runs linearly from the start to the end width of
// every segment, mitred where two neighbours meet.

#include <cstdint>

#include "cad/entities/base/kxlists.h"

namespace kv::cad {

class TkxDXFPolyline;
class TkxLines;

class TkxCreatorSegments {
 public:
  // Point indices into the outline; -1 all: empty, -2 all: none.
  struct TQuad {
    int32_t I[4] = {-2, -2, -2, -2};
    bool Straight = true;
    bool IsNone() const { return I[0] == -2; }
    bool IsEmpty() const { return I[0] == -1; }
  };

  TkxCreatorSegments(TkxDXFPolyline* Polyline, const TFMatrix* Matrix, TkxLines* Pattern);
  TkxCreatorSegments(const TkxCreatorSegments&) = delete;
  TkxCreatorSegments& operator=(const TkxCreatorSegments&) = delete;

  void Build(bool NoDashesFlag);

 private:
  void UnifyWidths();
  void BuildSegment(int32_t Parts, const TFPoint* Center, bool Closing);
  void MakeQuads(const TFPointList& List, const TFPoint* Center, bool Dashed);
  TQuad MakeQuad(const TFPoint* Center, const TFPoint& A, const TFPoint& B, double WA, double WB);
  void Join(const TQuad& P, const TQuad& T);
  bool solidish() const { return Solid || NoDashes; }

  TFPointList* Outline = nullptr;
  TFPointList DashPoints;
  TFPointList SegmentPoints;
  TkxDXFPolyline* Polyline = nullptr;
  const TFPointList* Source = nullptr;
  const TkxIntegerList* Parts = nullptr;
  TkxLines* Pattern = nullptr;
  TFPoint Extrusion{0, 0, 1};
  bool HasExtrusion = false;
  int32_t PointIndex = 0;
  bool Closed = false;
  bool Solid = true;
  bool JoinAlways = false;
  bool NoDashes = false;
  double StartHalfWidth = 0;
  double EndHalfWidth = 0;
  TFPoint SegmentNormal{0, 0, 0};
  double SegmentLength = 0;
  TQuad First;
  TQuad Last;
  const TFMatrix* Matrix = nullptr;
};

}  // namespace kv::cad
