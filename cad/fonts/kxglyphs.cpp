#include "cad/fonts/kxglyphs.h"

namespace kv::cad {

void TkxGlyph::AddQuadratic(const TkxGlyphPoint&, const TkxGlyphPoint&) {}
void TkxGlyph::AddCubic(const TkxGlyphPoint&, const TkxGlyphPoint&, const TkxGlyphPoint&) {}

TkxTextGlyph::TkxTextGlyph(const std::string& Name, TmvFontStyles AStyle) : FontName(Name), Style(AStyle) {
  Slots.resize(256);
}
void TkxTextGlyph::Init(const std::string&, TmvFontStyles, uint8_t) {}
const TkxGlyph* TkxTextGlyph::GetGlyph(uint32_t) const { return nullptr; }
const TkxGlyph* TkxTextGlyph::EnsureGlyph(uint32_t) { return nullptr; }
bool TkxTextGlyph::GetCharOutline(uint8_t, int32_t, TFRect*, TkxGlyphOutlines&, const TFMatrix&) const {
  return false;
}
void TkxTextGlyph::ComputeFontScale() {}
int32_t TkxTextGlyph::slotOf(uint32_t) const { return -1; }

TkxContainerOfTextGlyphs::~TkxContainerOfTextGlyphs() = default;
void TkxContainerOfTextGlyphs::AddRef() { ++UseCount; }
void TkxContainerOfTextGlyphs::Release() {}
int32_t TkxContainerOfTextGlyphs::IndexOfFont(const std::string&, TmvFontStyles) const { return -1; }
TkxTextGlyph* TkxContainerOfTextGlyphs::GetTextGlyph(int32_t) const { return nullptr; }
int32_t TkxContainerOfTextGlyphs::Count() const { return 0; }
TkxTextGlyph* TkxContainerOfTextGlyphs::AddFontOf(const TmvFont&) { return nullptr; }
TkxTextGlyph* TkxContainerOfTextGlyphs::AddFont(const std::string&, TmvFontStyles, uint8_t) { return nullptr; }
TkxTextGlyph* TkxContainerOfTextGlyphs::GetGlyphCache(const TmvFont&) { return nullptr; }
void TkxContainerOfTextGlyphs::Clear() {}
TkxContainerOfTextGlyphs& TextGlyphs() {
  static TkxContainerOfTextGlyphs Container;
  return Container;
}

void PrepareGlyphs(TkxTextGlyph*, const std::string&, const std::u16string&, const TmvFont*) {}
int32_t GetTextPolylines(const TkxTextGlyph*, const std::string&, const std::u16string&, const TFPoint*,
                         TkxGlyphOutlines*, TkxGlyphOutlines&, const TFMatrix&, int32_t) {
  return 0;
}
void GetTextBox(const TkxTextGlyph*, const std::string&, const std::u16string&, TFRect& Box, double*,
                const TFMatrix&) {
  Box = EmptyFRect;
}
void GetTextBoxAnsi(const TkxTextGlyph* Cache, const std::string& Text, TFRect& Box, double* Heights,
                    const TFMatrix& Matrix) {
  GetTextBox(Cache, Text, std::u16string(), Box, Heights, Matrix);
}
void GetGlyphBox(const TkxTextGlyph* Cache, const std::string& Text, const std::u16string& WideText, TFRect& Box,
                 double* Metrics, const TFMatrix& Matrix) {
  GetTextBox(Cache, Text, WideText, Box, Metrics, Matrix);
}
void TkxGDIAdapter::Polyline(const platform::Point*, int32_t) {}
void TkxGDIAdapter::PolyPolygon(const platform::Point*, const int32_t*, int32_t) {}
void TkxGDIAdapter::PolyPolyline(const platform::Point*, const int32_t*, int32_t) {}
void TkxGDIAdapter::SetPolyFillMode(platform::FillMode) {}
void DrawTextGDI(TkxTextGlyph*, platform::Canvas&, int32_t, const TFMatrix&, const std::u16string&,
                 const std::string&, TkxGDIAdapter*) {}

}  // namespace kv::cad
