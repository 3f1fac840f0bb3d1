#include "cad/fonts/kxshxfonts.h"

namespace kv::cad {

TkxSHXFont::TkxSHXFont(std::string P) : Path(std::move(P)) { CodeTable.fill(255); }
TkxSHXFont::~TkxSHXFont() = default;
bool TkxSHXFont::LoadFont() { return false; }
int TkxSHXFont::IndexOfShape(uint16_t) const { return -1; }
bool TkxSHXFont::IsLeadByte(uint8_t) const { return false; }
bool TkxSHXFont::IsDoubleByteChar(uint8_t, uint8_t) const { return false; }
bool TkxSHXFont::IsBigFontCode(uint16_t) const { return false; }
bool TkxSHXFont::FindShape(uint16_t&, std::string&) { return false; }
bool TkxSHXFont::GetShapeOutline(uint16_t, bool, double&, double&, double&, TkxSHXPointList&) { return false; }
bool TkxSHXFont::GetShapeMetrics(uint16_t, bool, TkxSHXShapeMetrics&) { return false; }
bool TkxSHXFont::DrawChar(uint16_t, bool, TkxSHXPointList&, int, double, double, double&, double&) { return false; }
bool TkxSHXFont::DrawScaledChar(uint16_t, bool, TkxSHXPointList&, int, double, double, double&, double&, double) {
  return false;
}

TkxSHXFontList::TkxSHXFontList(std::string_view, std::string_view) {}
TkxSHXFontList::~TkxSHXFontList() = default;
TkxTextStyle* TkxSHXFontList::AddStyle(std::string_view, std::string_view, double, double, bool, bool, bool,
                                       std::string_view) {
  StyleList.push_back(std::make_unique<TkxTextStyle>());
  return StyleList.back().get();
}
bool TkxSHXFontList::GetTextOutlineByStyle(const TkxTextStyle*, std::string_view, int, TkxSHXPointList&,
                                           std::u16string_view, TkxSHXOutlineResult&) {
  return false;
}
bool TkxSHXFontList::GetTextOutlineByStyleName(std::string_view, std::string_view, int, TkxSHXPointList&,
                                               std::u16string_view, TkxSHXOutlineResult&) {
  return false;
}
bool TkxSHXFontList::GetTextOutlineByFont(std::string_view, std::string_view, int, TkxSHXPointList&,
                                          std::u16string_view, TkxSHXOutlineResult&, bool) {
  return false;
}
bool TkxSHXFontList::MeasureTextByStyle(const TkxTextStyle*, std::string_view, int, std::u16string_view,
                                        TkxSHXTextBox&) {
  return false;
}
bool TkxSHXFontList::MeasureTextByStyleName(std::string_view, std::string_view, int, std::u16string_view,
                                            TkxSHXTextBox&) {
  return false;
}
bool TkxSHXFontList::MeasureTextByFont(std::string_view, std::string_view, int, std::u16string_view,
                                       TkxSHXTextBox&, bool) {
  return false;
}
bool TkxSHXFontList::IsUnicodeFont(const TkxTextStyle*) { return false; }
bool TkxSHXFontList::IsUnicodeFont(std::string_view) { return false; }
bool TkxSHXFontList::FindShapeFile(int&, std::string&, std::string&) { return false; }
TkxTextStyle* TkxSHXFontList::FindStyle(std::string_view) const { return nullptr; }

TkxTextStyle* CreateShapeTextStyle(TkxSHXFontList* List, std::string_view StyleName, std::string_view PrimaryFont,
                                   double WidthFactor, double ObliqueAngle, bool Backward, bool UpsideDown,
                                   bool Vertical, std::string_view BigFont) {
  if (!List) return nullptr;
  return List->AddStyle(StyleName, PrimaryFont, WidthFactor, ObliqueAngle, Backward, UpsideDown, Vertical, BigFont);
}
bool IsUnicodeShapeFont(TkxSHXFontList*, const TkxTextStyle*, std::string_view) { return false; }
bool FindShape(TkxSHXFontList*, int&, std::string&, std::string&) { return false; }
bool MeasureShapeTextByTextStyle(TkxSHXFontList*, const TkxTextStyle*, std::string_view, TkxShapeTextMetrics& M,
                                 int, std::u16string_view) {
  M.fill(0);
  return false;
}
bool MeasureShapeTextByFont(TkxSHXFontList*, std::string_view, std::string_view, TkxShapeTextMetrics& M, int, bool,
                            std::u16string_view) {
  M.fill(0);
  return false;
}
bool MeasureShapeTextByStyleName(TkxSHXFontList*, std::string_view, std::string_view, TkxShapeTextMetrics& M, int,
                                 std::u16string_view) {
  M.fill(0);
  return false;
}
bool GetShapeTextOutlinesByTextStyle(TkxSHXFontList*, const TkxTextStyle*, std::string_view,
                                     TkxShapeTextMetrics& M, int, TkxSHXPointList&, bool, int,
                                     std::u16string_view) {
  M.fill(0);
  return false;
}
bool GetShapeTextOutlinesByFont(TkxSHXFontList*, std::string_view, std::string_view, TkxShapeTextMetrics& M, int,
                                TkxSHXPointList&, bool, int, std::u16string_view) {
  M.fill(0);
  return false;
}
bool GetShapeTextOutlinesByStyleName(TkxSHXFontList*, std::string_view, std::string_view, TkxShapeTextMetrics& M,
                                     int, TkxSHXPointList&, int, std::u16string_view) {
  M.fill(0);
  return false;
}
bool SHXFolderExists(const std::string&) { return false; }
bool SHXFileExists(const std::string&) { return false; }
void SHXNoteFileMissing(const std::string&) {}
void SHXClearExistenceCaches() {}

}  // namespace kv::cad
