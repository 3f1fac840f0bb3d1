#pragma once
// SPLINE: a B-spline or NURBS curve from control points and knots, or an
// interpolating cubic through fit points; flattened at load.

#include "cad/entities/base/kxlists.h"
#include "cad/entities/kinds/kxpolylines.h"

namespace kv::cad {

class TkxDXFSpline : public TkxCADBasePolyline {
  KX_CLASS_DECL(TkxDXFSpline)
  uint8_t GetEntType() const override { return ceSpline; }
  int32_t GetControlPointCount() const { return ControlPoints.GetCount(); }
  int32_t GetFitPointCount() const { return FitPoints.GetCount(); }
  int32_t GetKnotCount() const { return Knots.GetCount(); }
  void GetControlPoint(int32_t Index, TFPoint& P) const { P = ControlPoints.GetPoint(Index); }
  int32_t GetDegree() const { return Degree; }
  void SetDegree(int32_t D) { Degree = uint8_t(D); }
  void AddKnot(double K) { Knots.Add(float(K)); }
  void AddWeight(double W) { Weights.Add(float(W)); }
  bool UseFitPoints() const { return ControlPoints.GetCount() < FitPoints.GetCount(); }

  void AssignEntity(const TkxDXFEntity* Source) override;
  void Loaded(TkxDXFConverter* AConverter) override;
  void BuildPoints() override;
  void BuildFromControlPoints(int32_t N);
  void BuildFromFitPoints(int32_t N);

  TFPoint StartTangent{0, 0, 0};
  TFPointList ControlPoints;
  uint8_t Degree = 3;
  TFPoint EndTangent{0, 0, 0};
  TFPointList FitPoints;
  TkxSingleList Knots;
  TkxSingleList Weights;

 private:
  double ChordLength = 0;
};

}  // namespace kv::cad
