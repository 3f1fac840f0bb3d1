#pragma once
// Attribute definitions (ATTDEF) and attributes (ATTRIB), the named values
// of blocks and inserts, drawn as texts; and SHAPE, one shape of a shape font
// placed like a one-character text.

#include <cstdint>
#include <string>
#include <string_view>

#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/model/kxblocks.h"

namespace kv::cad {

class TkxDXFAttdef : public TkxDXFText, public IkxInsertAttribute {
  KX_CLASS_DECL(TkxDXFAttdef)

  enum : uint8_t { afInvisible = 1, afConstant = 2, afVerify = 4, afPreset = 8 };

  // A definition shows its tag; its value is the default.
  virtual void SetTag(std::string_view S);
  virtual void SetValue(std::string_view S) { Value = S; }
  uint8_t GetAttributeFlags() const { return AttributeFlags; }
  void SetAttributeFlags(uint8_t F) { AttributeFlags = F; }
  bool GetSkipOnce() const { return SkipOnce != 0; }

  // ---- what inserts ask of it ----
  std::string GetTag() const override { return Tag; }
  std::string GetValue() const override { return Value; }
  bool IsInvisible() const override { return AttributeFlags & afInvisible; }
  bool IsConstant() const override { return AttributeFlags & afConstant; }
  int32_t GetAttribFlags() const override { return AttributeFlags; }
  // An insert's attribute carries this definition's value: the next walk
  // step skips the definition once.
  void SetHasValue(bool V) override { SkipOnce = V ? 1 : 0; }
  bool HasPoint1() const override { return TkxDXFText::HasPoint1(); }
  TFPoint GetPoint1() const override { return TkxDXFText::GetPoint1(); }
  void SetPoint1(const TFPoint& P) override { TkxDXFText::SetPoint1(P); }
  double GetRotation() const override { return TkxDXFText::GetRotation(); }
  void SetRotation(double V) override { TkxDXFText::SetRotation(float(V)); }
  double GetHeight() const override { return TkxDXFText::GetHeight(); }
  void SetHeight(double V) override { TkxDXFText::SetHeight(V); }
  double GetWidthFactor() const override { return TkxDXFText::GetWidthFactor(); }
  void SetWidthFactor(double V) override { TkxDXFText::SetWidthFactor(V); }

  // ---- entity operations ----
  std::string GetValueAsString() const override { return Value; }
  bool SetValueAsString(std::string_view S) override;
  std::unique_ptr<TkxListAutoDeleted> CreatePropertyList() const override;
  bool ApplyProperty(TkxObject& Prop) override;
  uint8_t GetEntType() const override { return ceAttdef; }
  int32_t Iterate(TkxDXFConverter* AConverter, const TkxIterateProc& Proc, const TkxIterateProc& FinishProc) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  std::string GetEntName() const override;

 protected:
  uint8_t SkipOnce = 0;
  std::string Tag;
  std::string Value;
  uint8_t AttributeFlags = 0;
};

// An attribute shows its value; its tag only names it.
class TkxDXFAttrib : public TkxDXFAttdef {
  KX_CLASS_DECL(TkxDXFAttrib)
  void SetTag(std::string_view S) override { Tag = S; }
  void SetValue(std::string_view S) override;
  bool SetValueAsString(std::string_view S) override;
  uint8_t GetEntType() const override { return ceAttrib; }
};

class TkxDXFShape : public TkxDXFText {
  KX_CLASS_DECL(TkxDXFShape)
  TkxDXFShape();

  void SetShapeName(std::string_view N) { ShapeName = N; }
  const std::string& GetShapeName() const { return ShapeName; }
  // 0: the shape is given by its name only.
  void SetShapeNumber(int32_t N) { ShapeNumber = uint16_t(N); }
  int32_t GetShapeNumber() const { return ShapeNumber; }

  uint8_t GetEntType() const override { return ceShape; }
  // Finds the shape in the drawing's shape fonts and places its outline.
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // The style's font file in upper case with a style; the text's otherwise.
  std::string GetShapeFontFile() const override;
  bool IsBlank() const override { return Text.empty(); }

 private:
  std::string ShapeName;
  uint16_t ShapeNumber = 0;
};

}  // namespace kv::cad
