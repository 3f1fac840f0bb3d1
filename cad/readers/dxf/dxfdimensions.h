#pragma once
// Readers of DIMENSION, TOLERANCE and DIMASSOC, with the dimension-variable
// overrides that DIMENSION and TOLERANCE carry in their extended data.

#include <memory>
#include <string>

#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

// Enters the readers of this file into the object table (once).
void RegisterDXFDimensionReaders();

// A dimension is an insert of its block.
class TdxfDimension : public TdxfEntity {
 public:
  TdxfDimension();
  ~TdxfDimension() override;
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;
  void Loaded(TdxfReader& R, TkxDXFEntity* E) override;

  std::unique_ptr<double> ArrowSize;
  int32_t Key = 0;
  int32_t SeparateArrows = -1;
  uint8_t TextAbove = 0;
  std::unique_ptr<int32_t> TextInside;
  // DIMBLK, DIMLDRBLK, DIMBLK1, DIMBLK2; 1 = not given.
  uint64_t ArrowHandles[4] = {1, 1, 1, 1};
  uint64_t TextStyleHandle = 0;
  double LinearScale = 0;
  int32_t DecimalPlaces = -1;
  std::unique_ptr<double> TextHeight;

 private:
  // The insert still waits for a block defined later.
  bool WaitsForBlock = false;
  void applyInsert(TdxfReader& R);
};

class TdxfTolerance : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  int32_t Key = 0;
  bool DirectionGiven = false;
};

// A leader is read as the control points of a spline path; its vertices
// are the group-10 points.
class TdxfLeader : public TdxfEntity {
 public:
  TdxfLeader();
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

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

 private:
  TFPointList Vertices;
};

class TdxfDimAssoc : public TdxfObject {
 public:
  void Apply(TdxfReader& R) override;
};

}  // namespace kv::cad
