#pragma once
// Dimensions (DIMENSION): a block reference whose block holds the drawn
// dimension. A dimension keeps its defining points, its kind, its style and
// its own overrides of the style's variables. Linear and aligned dimensions,
// and every dimension the drawing gives no block, build their own block
// (extension lines, dimension line, arrowheads, text; kxdimgeometry.cpp).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxinserts.h"

namespace kv::cad {

class TkxDXFStyle;

// Bits of the dimension type (group 70).
enum : uint8_t {
  dtRotated = 0,
  dtAligned = 1,
  dtAngular = 2,
  dtDiameter = 3,
  dtRadius = 4,
  dtAngular3Point = 5,
  dtOrdinate = 6,
  dtKindMask = 7,
  dtBlockOnce = 32,
  dtOrdinateX = 64,
  dtUserText = 128,
};

// The block that the generated dimensions insert at their arrow tips.
inline constexpr std::string_view DimTickBlockName = "kxCLOSEDFILEDLINE";
// Names of generated blocks start with "*" and contain this.
inline constexpr std::string_view GeneratedDimBlockMark = "kxDim";

class TkxDXFDimension : public TkxDXFInsert {
  KX_CLASS_DECL(TkxDXFDimension)
  TkxDXFDimension();
  ~TkxDXFDimension() override;

  uint8_t GetEntType() const override { return ceDimension; }
  // Writes 1001 "ACAD", 1000 "DSTYLE", 1002 "{".
  bool BeginStyleOverrides(TkxCADExtendedData& Data) override;
  // Writes 1002 "}".
  void EndStyleOverrides(TkxCADExtendedData& Data) override;
  // The dimension's own overrides inside its frame; without any, what the
  // style writes (false without a style).
  bool GetStyleOverrides(TkxCADExtendedData& Data) const override;
  // Always the origin: the block's entities carry world coordinates.
  TFPoint GetBlockBasePoint() const override { return {0, 0, 0}; }
  // Takes "STANDARD" without a style; outside a load builds the block when
  // it is generated.
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // The block of the pending name, else a generated block.
  bool ResolveBlock(TkxDXFConverter& AConverter) override;

  // ---- points and data ----
  void SetDefPoint(const TFPoint& P) { DefPoint = P; }
  void SetDefPoint3(const TFPoint& P) { DefPoint3 = P; }
  void SetDefPoint4(const TFPoint& P) { DefPoint4 = P; }
  void SetDefPoint5(const TFPoint& P) { DefPoint5 = P; }
  void SetArcDefPoint(const TFPoint& P) { ArcDefPoint = P; }
  TFPoint GetDefPoint() const { return DefPoint; }
  TFPoint GetDefPoint3() const { return DefPoint3; }
  TFPoint GetDefPoint4() const { return DefPoint4; }
  TFPoint GetDefPoint5() const { return DefPoint5; }
  TFPoint GetArcDefPoint() const { return ArcDefPoint; }
  void SetTextOverride(std::string_view S) { TextOverride = S; }
  const std::string& GetTextOverride() const { return TextOverride; }
  void SetTextRotation(double V) { TextRotation = V; }
  double GetTextRotation() const { return TextRotation; }
  // Stores the style; existing overrides start over as a copy of it.
  void SetStyle(TkxDXFDimensionStyle* S);
  TkxDXFDimensionStyle* GetStyle() const { return Style; }
  // The overrides, made on first use with the current style as parent.
  TkxDXFDimensionProperties* GetProperties();
  bool HasProperties() const { return Properties != nullptr; }

  // ---- overrides ----
  void SetArrowSize(double V) { GetProperties()->SetArrowSize(V); }
  void SetArrowBlock1(TkxDXFBlock* B) { GetProperties()->SetArrowBlock1(B); }
  void SetArrowBlock2(TkxDXFBlock* B) { GetProperties()->SetArrowBlock2(B); }
  void SetArrowBlock3(TkxDXFBlock* B) { GetProperties()->SetArrowBlock3(B); }
  void SetArrowBlock4(TkxDXFBlock* B) { GetProperties()->SetArrowBlock4(B); }
  void SetArrowType1(int32_t K) { GetProperties()->SetArrowType1(K); }
  void SetArrowType2(int32_t K) { GetProperties()->SetArrowType2(K); }
  void SetArrowType3(int32_t K) { GetProperties()->SetArrowType3(K); }
  void SetArrowType4(int32_t K) { GetProperties()->SetArrowType4(K); }
  void SetSeparateArrows(bool V) { GetProperties()->SetSeparateArrows(V); }
  void SetTextInside(int32_t V) { GetProperties()->SetTextInside(V); }
  void SetLinearScale(double V) { GetProperties()->SetLinearScale(V); }
  void SetDecimalPlaces(int32_t V) { GetProperties()->SetDecimalPlaces(V); }
  void SetTextHeight(double V) { GetProperties()->SetTextHeight(V); }
  void SetTextAbove(uint8_t V) { GetProperties()->SetTextAbove(V); }
  void SetTextStyle(TkxDXFStyle* V) { GetProperties()->SetTextStyle(V); }

  // ---- effective variables (overrides first, then the style) ----
  // The overrides when there are any, else the style; reading makes no
  // overrides object unless the dimension has neither.
  TkxDXFDimensionStyle* effective() {
    if (Properties) return Properties.get();
    return Style ? Style : GetProperties();
  }
  double GetArrowSize() { return effective()->GetArrowSize(); }
  uint8_t GetFirstArrowType() { return effective()->GetFirstArrowType(); }
  uint8_t GetSecondArrowType() { return effective()->GetSecondArrowType(); }
  TkxColorCAD GetDimLineColor() { return effective()->GetDimLineColor(); }
  TkxColorCAD GetExtLineColor() { return effective()->GetExtLineColor(); }
  TkxColorCAD GetTextColor() { return effective()->GetTextColor(); }
  double GetDimLineWeight() { return effective()->GetDimLineWeight(); }
  double GetExtLineWeight() { return effective()->GetExtLineWeight(); }
  bool GetSuppressDimLine1() { return effective()->GetSuppressDimLine1(); }
  bool GetSuppressDimLine2() { return effective()->GetSuppressDimLine2(); }
  bool GetSuppressExtLine1() { return effective()->GetSuppressExtLine1(); }
  bool GetSuppressExtLine2() { return effective()->GetSuppressExtLine2(); }
  double GetExtLineExtension() { return effective()->GetExtLineExtension(); }
  double GetExtLineOffset() { return effective()->GetExtLineOffset(); }
  double GetLinearScale() { return effective()->GetLinearScale(); }
  int32_t GetDecimalPlaces() { return effective()->GetDecimalPlaces(); }
  uint8_t GetTextAlignment() { return effective()->GetTextAlignment(); }
  double GetTextHeight() { return effective()->GetTextHeight(); }
  double GetTextGap() { return effective()->GetTextGap(); }
  uint8_t GetTextAbove() { return effective()->GetTextAbove(); }
  TkxDXFStyle* GetTextStyle() { return effective()->GetTextStyle(); }

  // ---- the block ----
  // No block, or a block whose name contains "kxDim".
  bool IsGenerated() const;
  // "*kxDim" and the drawing's next free dimension-block number.
  static std::string NewBlockName(TkxDXFConverter& AConverter);
  // Builds (or rebuilds) the dimension's block; see kxdimgeometry.cpp.
  void GenerateBlock(TkxDXFConverter& AConverter);
  // The text of a measured length: the override, else the length scaled by
  // DIMLFAC with DIMDEC decimals and "," as the separator.
  std::string MeasurementText(double Length);

  // The entity the dimension measures (linked by the DXF reader).
  TkxDXFEntity* AssociatedEntity = nullptr;
  // Group 70: kind in bits 0-2, then the dt... bits.
  uint8_t DimType = 0;
  TFPoint TextMidPoint{0, 0, 0};

 private:
  TFPoint ArcDefPoint{0, 0, 0};
  TFPoint DefPoint{0, 0, 0};
  TkxDXFDimensionStyle* Style = nullptr;
  TFPoint DefPoint3{0, 0, 0};
  TFPoint DefPoint4{0, 0, 0};
  TFPoint DefPoint5{0, 0, 0};
  std::string TextOverride;
  double TextRotation = 0;
  std::unique_ptr<TkxDXFDimensionProperties> Properties;
  friend class TkxDimBlockBuilder;
};

// Fixed-point text of Value with Decimals places (at most 7 significant
// digits; larger values in scientific notation), "," as the separator.
std::string FormatDimensionValue(double Value, int32_t Decimals);

}  // namespace kv::cad
