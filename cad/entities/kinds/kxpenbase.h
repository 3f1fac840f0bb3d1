#pragma once
// The drawable base of the entity kinds in this folder: line-type scale,
// line type, base point, optional extrusion, line weight and thickness.
// Kept small: the extrusion lives on the heap only when it is not (0, 0, 1),
// thickness and line weight are stored as floats.

#include <memory>

#include "cad/entities/model/kxentity.h"

namespace kv::cad {

class TkxKindsPenLine : public TkxDXFObjectEntityColor {
  KX_CLASS_DECL(TkxKindsPenLine)
  TkxKindsPenLine() = default;
  ~TkxKindsPenLine() override;

  double GetLineTypeScale() const override { return LineTypeScale; }
  void SetLineTypeScale(double V) override { LineTypeScale = float(V); }
  TkxDXFLineType* GetLineType() const override { return LineType; }
  void SetLineType(TkxDXFLineType* L) override { LineType = L; }
  TkxLines* GetLines() const override;
  double GetLineWeight() const override { return LineWeight; }
  double GetDrawLineWeight() const override { return LineWeight; }
  void SetLineWeight(double V) override { LineWeight = float(V); }
  void InitLineWeight(int32_t HundredthsOfMM) override;
  TFPoint GetExtrusion() const override { return ExtrusionPtr ? *ExtrusionPtr : DefaultExtrusion; }
  // (0, 0, 1) within 1e-9 per coordinate drops the stored vector.
  void SetExtrusion(const TFPoint& P) override;
  virtual bool HasExtrusion() const { return ExtrusionPtr != nullptr; }
  void GetBox(TFRect& Box) const override { Box = {Point.X, Point.Y, Point.Z, Point.X, Point.Y, Point.Z}; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  // Converter attached, layer "0" when none.
  void Loaded(TkxDXFConverter* AConverter) override;

  const TFPoint& GetPoint() const { return Point; }
  void SetPoint(const TFPoint& P) { Point = P; }
  double GetThickness() const { return Thickness; }
  void SetThickness(double V) { Thickness = float(V); }
  double GetElevation() const { return Point.Z; }
  void SetElevation(double Z) { Point.Z = Z; }

 protected:
  void ensureLayer(TkxDXFConverter* AConverter);
  TFPoint Point{0, 0, 0};
  std::unique_ptr<TFPoint> ExtrusionPtr;
  TkxDXFLineType* LineType = nullptr;
  float LineTypeScale = 1.0f;
  float LineWeight = float(lwByLayer);
  float Thickness = 0;
};

}  // namespace kv::cad
