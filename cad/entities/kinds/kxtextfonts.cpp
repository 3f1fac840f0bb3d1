#include "cad/entities/kinds/kxtextfonts.h"

#include <algorithm>

#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

namespace {
IkxTextFonts*& currentTextFonts() {
  static IkxTextFonts* s = nullptr;
  return s;
}
}  // namespace

IkxTextFonts* TextFonts() { return currentTextFonts(); }

IkxTextFonts* UseTextFonts(IkxTextFonts* Service) {
  IkxTextFonts* old = currentTextFonts();
  currentTextFonts() = Service;
  return old;
}

int32_t TextFontFileType(std::string_view FileName) {
  const std::size_t dot = FileName.rfind('.');
  if (dot == std::string_view::npos) return 0;
  const std::size_t slash = FileName.find_last_of("/\\");
  if (slash != std::string_view::npos && slash > dot) return 0;
  const std::string ext = UpperCase(FileName.substr(dot));
  if (ext == ".TTF") return 1;
  if (ext == ".TTC") return 2;
  if (ext == ".FON") return 3;
  if (ext == ".SHX") return 4;
  return 0;
}

uint8_t TextFontStyleFromName(std::string_view FaceName) {
  uint8_t s = 0;
  if (FaceName.find(" Bold") != std::string_view::npos) s |= 1;
  if (FaceName.find(" Italic") != std::string_view::npos) s |= 2;
  return s;
}

std::string StripTextFontStyleSuffix(std::string_view FaceName) {
  std::size_t cut = FaceName.size();
  for (std::string_view suffix : {std::string_view(" Bold"), std::string_view(" Italic"), std::string_view("  (")})
    cut = std::min(cut, FaceName.find(suffix));
  return std::string(FaceName.substr(0, cut));
}

}  // namespace kv::cad
