#pragma once
// LEADER: a path of vertices (the spline's control points) that starts at an
// arrowhead and ends at an annotation, drawn as straight segments or as a
// spline. The arrowhead is an owned insert of the arrow block, placed at the
// first vertex and turned along the first segment. The dimension variables
// come from a dimension style with per-leader overrides.

#include <cstdint>
#include <memory>

#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxsplines.h"

namespace kv::cad {

class TkxDXFLeader : public TkxDXFSpline {
  KX_CLASS_DECL(TkxDXFLeader)
  TkxDXFLeader();
  ~TkxDXFLeader() override;

  // The overrides, made on first use with the style as their parent.
  TkxDXFDimensionProperties* GetProperties();
  const TkxDXFDimensionProperties* GetOwnProperties() const { return Properties.get(); }
  void SetStyle(TkxDXFDimensionStyle* S);
  TkxDXFDimensionStyle* GetStyle() const { return Style; }
  double GetDimScale() { return GetProperties()->GetScale(); }
  double GetArrowSize() { return GetProperties()->GetArrowSize(); }
  void SetDimScale(double V) { GetProperties()->SetScale(V); }
  // Also sets DIMSCALE 1, so that the size is taken as it is.
  void SetArrowSize(double V);
  void SetArrowType(int32_t Kind) { GetProperties()->SetArrowType(4, Kind); }
  void SetArrowBlock1(TkxDXFBlock* B) { GetProperties()->SetArrowBlock1(B); }
  void SetArrowBlock2(TkxDXFBlock* B) { GetProperties()->SetArrowBlock2(B); }
  void SetArrowBlock3(TkxDXFBlock* B) { GetProperties()->SetArrowBlock3(B); }
  // The arrowhead lets go of its block; the next load binds the new one.
  void SetArrowBlock4(TkxDXFBlock* B);
  void SetTextStyle(TkxDXFStyle* S) { GetProperties()->SetTextStyle(S); }
  uint8_t GetArrowType4() { return GetProperties()->GetArrowType4(); }
  TkxDXFBlock* GetArrowBlock2() { return GetProperties()->GetArrowBlock2(); }
  // Adds the hook and the underline at the annotation end of the path.
  void AddHookLine(bool Hook, int32_t HookDirection, double Width, double Gap, double TextAbove,
                   const TFPoint& HorizontalDirection);

  uint8_t GetEntType() const override { return ceLeader; }
  bool BeginStyleOverrides(TkxCADExtendedData& Data) override;
  void EndStyleOverrides(TkxCADExtendedData& Data) override;
  bool GetStyleOverrides(TkxCADExtendedData& Data) const override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  // The path, then the arrowhead's block (always expanded).
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;
  void Loaded(TkxDXFConverter* AConverter) override;
  void SetColorCAD(const TkxColorCAD& C) override;
  void SetVisible(bool V) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  TkxDXFInsert* GetArrowInsert() const { return ArrowInsert.get(); }
  const TFPoint& GetArrowPoint() const { return ArrowPoint; }
  const TFPoint& GetLastPoint() const { return LastPoint; }

  uint8_t ArrowHeadFlag = 1;  // 1: the leader has an arrowhead
  uint8_t PathType = 0;       // 1: spline path, 0: straight segments

 private:
  // b: the first vertex away from the tip; a: the arrow's angle in degrees.
  void placeArrowHead(TkxDXFConverter* AConverter, int32_t B, double A);

  TFPoint ArrowPoint{0, 0, 0};
  TkxDXFDimensionStyle* Style = nullptr;  // not owned
  std::unique_ptr<TkxDXFInsert> ArrowInsert;
  std::unique_ptr<TkxDXFDimensionProperties> Properties;
  TFPoint LastPoint{0, 0, 0};
};

}  // namespace kv::cad
