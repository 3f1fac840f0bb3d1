#pragma once
// Line-type patterns: a repeating pattern of dashes, gaps and dots, in
// complex line types also of embedded texts and shapes, and the routines that
// turn lines and polylines into the pieces to draw. The output is a point
// list in which every two consecutive points are one straight piece: a dash,
// a dot (both points equal) or one stroke of an embedded text or shape.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxlists.h"

namespace kv::cad {

// One element of a line type as the readers fill it.
struct TkxLTypeElement {
  enum : uint8_t { flagAbsoluteRotation = 1, flagText = 2, flagShape = 4 };
  uint8_t Flags = 0;
  double Length = 0;  // > 0 a dash, < 0 a gap of that length, 0 a dot
  double Scale = 0;   // text height or shape scale
  double Rotation = 0;  // degrees
  double OffsetX = 0;
  double OffsetY = 0;
  std::string Text;
  uint16_t ShapeNumber = 0;
  // While a drawing is read: the handle of the text style or shape file;
  // afterwards the style itself (not owned).
  uint64_t StyleHandle = 0;
  void* Style = nullptr;
};

// Polylines of an embedded text or shape, relative to the pattern's point.
using TkxGlyphOutlines = std::vector<std::vector<TFPoint>>;

// The pattern as drawn. Kind 0: a dash, gap or dot of length Value; kind 1 an
// embedded text or shape from shape-font outlines, kind 2 from TrueType
// glyphs; 4 is added for an absolute rotation (then Value is the rotation).
struct TkxLTypePrepared {
  uint8_t Kind = 0;
  std::unique_ptr<TkxGlyphOutlines> Outlines;
  double Value = 0;
};

// What the text and font side reports for an embedded text or shape: the
// box of the placed text entity (bad when it has none), the outline kind
// (0 none, 1 shape font, 2 TrueType) and the outlines.
struct TkxLTypeOutlineResult {
  TFRect Box = EmptyFRect;
  uint8_t Kind = 0;
  TkxGlyphOutlines Outlines;
};

// Filled by the entity model once texts, shapes and fonts exist: makes the
// text or shape entity of an element in the drawing (Converter, may be null)
// and gives its box and outlines. Without it embedded texts and shapes add
// only their lengths.
struct TkxLinesHooks {
  std::function<void(void* Converter, const TkxLTypeElement& Element, TkxLTypeOutlineResult& Result)>
      ElementOutlines;
};
extern TkxLinesHooks LinesHooks;

// The nearest integer to X, less 1 when it lies above X by more than a
// relative 1e-15.
double FloorEps(double X);
// 2 when A and B are equal within a relative 1e-15, plus 1 when B > A.
int32_t CompareRelEps(double A, double B);
// Direction of V in radians, 0 <= angle < 2 pi.
double GetVectorAngleRad(const TFPoint& V);

class TkxLines {
 public:
  TkxLines() = default;
  TkxLines(const TkxLines&) = delete;
  TkxLines& operator=(const TkxLines&) = delete;

  int32_t GetCount() const { return int32_t(Elements.size()); }
  // Null when Index is out of range.
  TkxLTypeElement* GetElement(int32_t Index) const;
  // Takes over the element; returns its index.
  int32_t AddElement(TkxLTypeElement* E);
  void AddDash(double Length);
  void AssignElements(const double* Lengths, int32_t High);
  // Flags, pattern length, scale and copies of the elements; the prepared
  // pattern is rebuilt by Prepare.
  void Assign(const TkxLines& Source);
  void ClearElements() { Elements.clear(); }
  void ClearPrepared() { Prepared.clear(); }

  double GetScale() const { return Scale; }
  void SetScale(double S);
  void SetFlag(bool B) { SimplePattern = B; }
  bool GetSimplePattern() const { return SimplePattern; }
  void SetFitPattern(bool B) { FitPattern = B; }
  bool GetFitPattern() const { return FitPattern; }
  bool IsSolid() const { return Elements.size() < 2; }
  double GetPatternSize() const { return PatternSize; }
  double GetPatternLength() const { return PatternLength; }
  bool IsDotPattern() const;
  const std::vector<TkxLTypePrepared>& GetPrepared() const { return Prepared; }

  void Prepare(void* Converter);

  void GetDashedLine(const TFPoint& P1, const TFPoint& P2, TFPointList& Out) const;
  void GetDashedPolyline(const TFPointList& Points, TFPointList* Out, bool Closed) const;
  // Counts: per vertex the number of points of Points it gave (1 a plain
  // vertex, the arc points of a bulge segment, -1 nothing).
  void GetDashedPolylineSegments(const TFPointList& Points, const TkxIntegerList& Counts, bool Closed,
                                 TFPointList& Out) const;
  void GetDashedSegments(const TFPointList& Points, TFPointList& Out, bool Closed) const;

  // The first dash of a run of S pattern units holding N repetitions.
  double GetFirstDashLength(double S, int64_t N) const;
  // Prepares a polyline of total length S (drawing units); see the source.
  void ComputeRepetitions(bool Closed, double& S, double& F, int64_t& N, double& Divisor) const;

 private:
  void addGlyphOutlines(TFPointList& Out, const TkxGlyphOutlines& Outlines, bool Absolute, double T,
                        const TFPoint& V, const TFPoint& Base) const;
  double firstValue() const;

  std::vector<std::unique_ptr<TkxLTypeElement>> Elements;
  bool SimplePattern = false;
  bool FitPattern = false;
  double PatternSize = 0;
  double PatternLength = 0;
  double Scale = 1.0;
  std::vector<TkxLTypePrepared> Prepared;
};

}  // namespace kv::cad
