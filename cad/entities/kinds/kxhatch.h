#pragma once
// Areas bounded by paths of 2D edges: the curve polygon (solid or gradient
// fill), the hatch (adds a pattern of lines) and the MPOLYGON (a hatch with a
// fill colour and an offset of its own). Loading turns every usable path into
// one closed point list in the entity's object coordinates; inside is decided
// by the even-odd rule over all paths.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/kinds/kxboundary.h"
#include "cad/entities/kinds/kxhatchlines.h"
#include "cad/entities/kinds/kxpolypolygon.h"

namespace kv::cad {

class TkxCADCurvePolygon : public TkxCADGradientPolygon {
  KX_CLASS_DECL(TkxCADCurvePolygon)
  TkxCADCurvePolygon() = default;
  ~TkxCADCurvePolygon() override;

  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  std::unique_ptr<std::vector<TkxObject*>> CreateChildList() const override;
  uint8_t GetEntType() const override { return ceCurvePolygon; }
  TFPoint GetExtrusion() const override { return Extrusion; }
  void SetExtrusion(const TFPoint& P) override { Extrusion = P; }
  bool HasExtrusion() const override { return Extrusion.X != 0 || Extrusion.Y != 0 || Extrusion.Z != 1; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  bool EnumPoints(bool AllCorners, const std::function<void(const TFPoint&)>& Proc) const override;
  // With a transform of its own, the walk's matrix gets Matrix in front for
  // this entity; the walk state is restored afterwards.
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;
  bool PassesIterateFilter(TkxDXFConverter* AConverter) const override;

  void UpdateMatrix() override;
  void ClearBoundaries() override;
  TFRect GetBoxForConverter(const TkxDXFConverter* AConverter, const TFRect& Stored) const override;
  void BuildBoundaries(TkxDXFConverter* AConverter) override;

  virtual TkxColorCAD GetFillColor() const { return GetColorCAD(); }
  virtual TFPoint GetOffset() const { return ZeroFPoint; }
  virtual void SetFillColor(const TkxColorCAD& C) {}
  virtual void SetOffset(const TF2DPoint& P) {}
  virtual bool HasTransform() const;

  Tkx2DBoundaryList* AddBoundary(int32_t Flags);
  int32_t GetBoundaryCount() const { return int32_t(Boundaries.size()); }
  // Null when the last entry is no path.
  Tkx2DBoundaryList* GetLastBoundary() const;
  TFPoint GetElevation() const { return Elevation; }
  void SetElevation(const TFPoint& P) { Elevation = {0, 0, P.Z}; }
  const TFMatrix& GetMatrix() const { return Matrix; }

  // The matrix this area is drawn with inside a walk whose accumulated
  // matrix is Outer (Matrix, then Outer).
  TFMatrix GetIterateMatrix(const TFMatrix& Outer) const;
  // The clip filter's test: false when the untransformed box, taken through
  // M, lies wholly outside Clip.
  bool PassesClipBox(const TFMatrix& M, const TFRect& Clip) const;

  // Paths (Tkx2DBoundaryList); a reader may also put a Tkx2DCurveList here.
  // Owned.
  std::vector<TkxObject*> Boundaries;
  TFPoint Elevation{0, 0, 0};
  TFPoint Extrusion{0, 0, 1};
  TFMatrix Matrix = IdentityMatrix;

 private:
  mutable std::unique_ptr<TkxBoundaryData> BoundaryData;
  void orderPath(std::size_t PathIndex);
  void emitPath(Tkx2DBoundaryList& Path, TF2DPointList& Out);
};

class TkxCADHatch : public TkxCADCurvePolygon {
  KX_CLASS_DECL(TkxCADHatch)
  // Fill kinds: 1 solid, 2..7 built-in line hatches, 8 pattern lines.
  enum : uint8_t { hsSolid = 1, hsPattern = 8 };

  TkxCADHatch() = default;
  ~TkxCADHatch() override;

  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  uint8_t GetEntType() const override { return ceHatch; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  double GetLineWeight() const override { return LineWeight; }
  double GetDrawLineWeight() const override { return LineWeight; }
  void SetLineWeight(double V) override { LineWeight = V; }

  bool RotatePattern(double Delta) override;
  bool ScalePattern(double Factor) override;
  std::string GetPatternName() const override;
  bool GetSolidFill() const override { return false; }
  // Fills PatternOutput; a pattern over the memory limit leaves it empty.
  void BuildPatternLines() override;
  void SetPatternName(std::string_view Name) override { PatternName = Name; }

  uint8_t GetHatchStyle() const { return uint8_t(HatchFlags >> 8); }
  void SetHatchStyleRaw(uint8_t K) { HatchFlags = (HatchFlags & ~0xFF00) | (int32_t(K) << 8); }
  void SetHatchStyle(uint8_t K);
  void SetPatternAngle(double A);
  void SetPatternScale(double S);
  TkxHatchPatternLine* AddPatternLine(const TFPoint& Base, double A, double Angle);
  void ClearPatternLines() { PatternLines.clear(); }
  void SetDefaultPattern(uint8_t K, const TFPoint& Base);
  const TFPointList& GetPatternOutput() const { return PatternOutput; }
  static void ApplyDashes(const TkxDoubleList& Dashes, const TFPoint& Start, TFPointList& Output, const TFPoint& R,
                          const TFPoint& End) {
    ApplyHatchDashes(Dashes, Start, Output, R, End);
  }

  std::string PatternName;
  std::vector<std::unique_ptr<TkxHatchPatternLine>> PatternLines;
  int32_t HatchFlags = int32_t(hsPattern) << 8;
  TFPointList PatternOutput;
  double LineWeight = lwByLayer;
  double PatternAngle = 0;
  double PatternScale = 0;
};

class TkxCADMPolygon : public TkxCADHatch {
  KX_CLASS_DECL(TkxCADMPolygon)
  TkxCADMPolygon();
  ~TkxCADMPolygon() override;

  uint8_t GetEntType() const override { return ceMPolygon; }
  void AssignEntity(const TkxDXFEntity* Source) override;
  void UpdateMatrix() override;
  bool GetSolidFill() const override { return Flags & 1; }
  void SetSolidFill(bool V) override { Flags = uint8_t(V ? Flags | 1 : Flags & ~1); }
  TkxColorCAD GetFillColor() const override { return FillColor; }
  TFPoint GetOffset() const override { return {Offset.X, Offset.Y, 0}; }
  void SetFillColor(const TkxColorCAD& C) override { FillColor = C; }
  void SetOffset(const TF2DPoint& P) override { Offset = P; }
  bool HasTransform() const override { return true; }

  TF2DPoint Offset{0, 0};
  TkxColorCAD FillColor;
};

}  // namespace kv::cad
