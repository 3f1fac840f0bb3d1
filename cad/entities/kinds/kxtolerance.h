#pragma once
// Geometric-tolerance feature control frames (TOLERANCE): an MText whose
// contents carry the frame codes ("%%v" separators, "^J" line breaks); its
// load lays the text out in frame mode and puts the frame boxes and
// separators into the entity's own block in the frame colour.

#include <memory>

#include "cad/entities/kinds/kxmtext.h"

namespace kv::cad {

class TkxDXFDimensionStyle;

class TkxDXFTolerance : public TkxDXFMText {
  KX_CLASS_DECL(TkxDXFTolerance)
  TkxDXFTolerance();
  ~TkxDXFTolerance() override;

  const TkxColorCAD& GetDimLineColor() const { return DimLineColor; }
  void SetDimLineColor(const TkxColorCAD& C) { DimLineColor = C; }
  float GetDimScale() const { return DimScale; }
  void SetDimScale(float S) { DimScale = S; }
  TkxDXFDimensionStyle* GetDimStyle() const { return DimStyle; }
  void SetDimStyle(TkxDXFDimensionStyle* S) { DimStyle = S; }
  // A value within 1e-6 of 0 removes the stored value.
  void SetOptionalValue(double V);
  const double* GetOptionalValue() const { return OptionalValue.get(); }

  uint8_t GetEntType() const override { return ceTolerance; }
  bool BeginStyleOverrides(TkxCADExtendedData& Data) override;
  void EndStyleOverrides(TkxCADExtendedData& Data) override;
  bool GetStyleOverrides(TkxCADExtendedData& Data) const override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  // Builds pieces and frames with the height scaled by DimScale; the stored
  // insertion point and height stay as they were.
  void Loaded(TkxDXFConverter* AConverter) override;
  // Without a frame list: frame mode, the frame lines go to the own block.
  bool ParseContents(TkxDXFConverter* AConverter, std::vector<TkxDXFEntity*>* FrameList, double FrameGap,
                     const TkxColorCAD& FrameColor) override;
  void AssignEntity(const TkxDXFEntity* Source) override;

  TkxColorCAD DimLineColor;  // by layer
  float DimScale = 1.0f;
  TkxDXFDimensionStyle* DimStyle = nullptr;  // not owned

 private:
  std::unique_ptr<double> OptionalValue;
};

}  // namespace kv::cad
