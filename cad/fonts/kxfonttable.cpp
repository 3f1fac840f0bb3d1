#include "cad/fonts/kxfonttable.h"

#include "cad/fonts/kxmvfont.h"

namespace kv::cad {

int32_t GetFontFileType(std::string_view) { return 0; }
void TkxTableFonts::Build() { Built = true; }
void TkxTableFonts::BuildFrom(const std::vector<TkxInstalledFontValue>&) { Built = true; }
std::string TkxTableFonts::FileOfFace(const std::string&) { return {}; }
std::string TkxTableFonts::FaceOfFile(const std::string&) { return {}; }
int32_t TkxTableFonts::FileTypeOfFace(const std::string&) { return 0; }
void TkxTableFonts::addFontEntry(const std::string&, const std::string&, size_t&) {}
void TkxTableFonts::sortIndexes() {}
int32_t TkxTableFonts::lookup(const std::vector<std::string>&, const std::vector<int32_t>&, const std::string&) const {
  return -1;
}
std::vector<std::string> TkxTableFonts::fileNames() const { return {}; }
TkxTableFonts& FontTable() {
  static TkxTableFonts Table;
  return Table;
}
std::string ReadTrueTypeFullName(const std::string&) { return {}; }
std::string ReadTrueTypeFullNameFromBytes(const uint8_t*, size_t) { return {}; }
std::string GetFontFileName(const std::string&) { return {}; }
std::string GetFontFaceName(const std::string&) { return {}; }
std::string StripFontStyleSuffix(const std::string& FaceName) { return FaceName; }
int32_t GetFontStyleFromName(std::string_view) { return 0; }
int32_t GetFaceFileType(const std::string&) { return 0; }
bool FaceHasNoTrueTypeFile(const std::string&) { return true; }
bool NeedsFontSubstitute(const std::string& FaceName) { return FaceHasNoTrueTypeFile(FaceName); }
int32_t IsTrueTypeFace(const std::string&) { return -1; }
int32_t IsInstalledTrueTypeFace(const std::string& FaceName) { return IsTrueTypeFace(FaceName); }
bool IsGlyphDefined(const TmvFont&, uint32_t) { return false; }
bool HasGlyph(const TmvFont& Font, char32_t Character) { return IsGlyphDefined(Font, uint32_t(Character)); }

}  // namespace kv::cad
