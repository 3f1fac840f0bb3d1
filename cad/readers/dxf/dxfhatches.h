#pragma once
// Readers of HATCH and MPOLYGON: boundary paths with their edges, the
// pattern definition lines, gradient data and the solid-fill case.

#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad {

class Tkx2DBoundaryList;
class Tkx2DCurve;
class TkxCADCurvePolygon;
struct TkxHatchPatternLine;

// Enters the readers of this file into the object table (once).
void RegisterDXFHatchReaders();

class TdxfHatch : public TdxfEntity {
 public:
  void ReadProperty(TdxfReader& R) override;
  void Apply(TdxfReader& R) override;

  uint8_t RGBColorsRead = 0;
  uint8_t IndexColorsRead = 0;
  // Group 91; 0 until the boundary data begins.
  int32_t PathCount = 0;
  // -2 none, -1 the next group 97 is a fit point count.
  int32_t FitDataState = -2;
  int32_t PathFlags = 0;
  // The path edges are added to; null at the start and after 92 and 97.
  Tkx2DBoundaryList* Path = nullptr;
  bool NoGradient = false;
  int32_t EdgeCount = 0;

 private:
  TkxCADCurvePolygon* area() const;
  bool isMPolygon() const;
  Tkx2DCurve* currentEdge() const;
  TkxHatchPatternLine* lastPatternLine() const;
  void newEdge(TdxfReader& R, int32_t Kind);
};

}  // namespace kv::cad
