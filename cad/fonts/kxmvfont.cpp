#include "cad/fonts/kxmvfont.h"

namespace kv::cad {

void TmvFont::SetStyle(TmvFontStyles Value) { Style = Value; }
platform::LogFont TmvFont::baseLogFont(bool) const { return {}; }
platform::LogFont TmvFont::GetLogFont() const { return baseLogFont(true); }
int32_t TmvFont::GetCondensedWidth() const { return 0; }

std::string TmvExtFont::GetName() const { return GetRawName(); }
void TmvExtFont::SetName(const std::string& Name) { SetRawName(Name); }
void TmvExtFont::SetWidth(uint16_t) {}
void TmvExtFont::SetWeight(uint16_t) {}
void TmvExtFont::SetEscapement(int32_t) {}
void TmvExtFont::SetOrientation(int32_t) {}
platform::LogFont TmvExtFont::GetLogFont() const { return TmvFont::GetLogFont(); }
uint16_t TmvExtFont::word(int) const { return 0; }
void TmvExtFont::setWord(int, uint16_t) {}

}  // namespace kv::cad
