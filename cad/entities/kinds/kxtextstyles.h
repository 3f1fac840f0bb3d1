#pragma once
// Text styles: the entries of a drawing's STYLE table. A style gives texts,
// MTexts, attributes and shapes their font (a TrueType face or a shape font),
// width factor, oblique angle and generation flags; on loading it resolves
// its fonts through the font service.

#include <string>
#include <string_view>

#include "cad/entities/model/kxtables.h"

namespace kv::cad {

struct TkxTextStyle;

// Font style bits of a style: bold and italic.
inline constexpr uint8_t kxFontBold = 1;
inline constexpr uint8_t kxFontItalic = 2;

class TkxDXFStyle : public TkxDXFNamedEntity {
  KX_CLASS_DECL(TkxDXFStyle)
  TkxDXFStyle();

  // Stores the name as the reader gives it.
  void SetPrimaryFont(std::string_view Name) { PrimaryFont = Name; }
  // The file-name part of PrimaryFont (folders removed).
  std::string GetFontFileName() const;
  bool GetBackward() const { return GenerationFlags & 2; }
  bool GetUpsideDown() const { return GenerationFlags & 4; }
  // Bit 0 of the table flags: the entry describes a shape file.
  bool IsShapeFileEntry() const { return TableFlags & 1; }
  // Bit 2 of the table flags: vertical text.
  bool IsVertical() const { return TableFlags & 4; }
  // The face name written into a TrueType description: TrueTypeName, else the
  // installed face of the font file without its style suffix.
  std::string GetTrueTypeFaceName() const;

  bool BeginStyleOverrides(TkxCADExtendedData& Data) override;
  void EndStyleOverrides(TkxCADExtendedData& Data) override {}
  void Loaded(TkxDXFConverter* AConverter) override;
  void AssignEntity(const TkxDXFEntity* Source) override;
  // Writes 1001 "ACAD", 1000 face, 1071 0, 1071 style bits for a TrueType
  // style; false (nothing written) for a shape-font style.
  bool GetStyleOverrides(TkxCADExtendedData& Data) const override;

  std::string BigFont;
  float FixedHeight = 0;
  std::string TrueTypeName;
  uint8_t FontStyle = 0;  // kxFontBold, kxFontItalic
  float LastHeight = 2.5f;
  float ObliqueAngle = 0;  // degrees
  std::string PrimaryFont = "txt";
  // The shape-font text style resolved at load time; not owned.
  const TkxTextStyle* TextStyle = nullptr;
  uint8_t GenerationFlags = 0;  // 2 backward, 4 upside down
  float WidthFactor = 1.0f;
};

}  // namespace kv::cad
