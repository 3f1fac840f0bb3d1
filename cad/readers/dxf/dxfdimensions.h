#pragma once
// Readers of DIMENSION, TOLERANCE and DIMASSOC, with the dimension-variable
// overrides that DIMENSION and TOLERANCE carry in their extended data.

#include <memory>
#include <string>

#include "cad/readers/dxf/dxfblocks.h"
#include "cad/readers/dxf/dxfentities.h"
#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

// Enters the readers of this file into the object table (once).
void RegisterDXFDimensionReaders();

// A dimension is an insert of its block: the insert's groups place it, the
// dimension's own groups and its overrides of dimension variables follow.
class TdxfDimension : public TdxfInsert {
 public:
  TdxfDimension();
  ~TdxfDimension() override;
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  std::unique_ptr<double> ArrowSize;
  // The extended-data key of the overrides (the insert keeps its own).
  int32_t DimKey = 0;
  int32_t SeparateArrows = -1;
  uint8_t TextAbove = 0;
  std::unique_ptr<int32_t> TextInside;
  // DIMBLK, DIMLDRBLK, DIMBLK1, DIMBLK2; 1 = not given.
  uint64_t ArrowHandles[4] = {1, 1, 1, 1};
  uint64_t TextStyleHandle = 0;
  double LinearScale = 0;
  int32_t DecimalPlaces = -1;
  std::unique_ptr<double> TextHeight;

 protected:
  bool IsPlainInsert() const override { return false; }
};

class TdxfTolerance : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  int32_t Key = 0;
  bool DirectionGiven = false;
};

// A leader is a spline whose control points are its vertices (group 10).
class TdxfLeader : public TdxfSpline {
 public:
  TdxfLeader();
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
  // The last step of the spline's Apply: the arrowhead flag (group 71).
  void ApplyFinish(TdxfReader& R) override;

  double DimScale = 0;
  double ArrowSize = 0;
  uint64_t ArrowHandle = 1;
  int32_t Key = 0;
  double AnnotationHeight = 0;
  double AnnotationWidth = 0;
  int32_t HookDirection = 1;
  int32_t HookFlag = 1;
  TFPoint Horizontal{1, 0, 0};
  int32_t AnnotationType = 3;
  int32_t TextAbove = -1;
  double Gap = 0;
  uint64_t AnnotationHandle = 0;
};

class TdxfDimAssoc : public TdxfObject {
 public:
  void Apply(TdxfReader& R) override;
};

}  // namespace kv::cad
