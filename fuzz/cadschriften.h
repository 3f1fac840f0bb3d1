#pragma once
// A font service of fixed character widths for the CAD text fuzz targets,
// so that a run depends on no installed font. Characters are 1000 units
// high; the width of each byte comes from the target. No shape fonts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/kinds/kxtextfonts.h"

namespace kv::fuzz {

template <class Breite>
struct CadFuzzSchriften : kv::cad::IkxTextFonts {
  using TkxDXFConverter = kv::cad::TkxDXFConverter;
  std::string FaceOfFile(std::string_view) override { return {}; }
  std::string FileOfFace(std::string_view) override { return {}; }
  int32_t IsInstalledTrueTypeFace(std::string_view) override { return 1; }
  bool NeedsFontSubstitute(std::string_view) override { return false; }
  bool HasGlyph(std::string_view, uint8_t, char32_t) override { return true; }
  bool MeasureGlyphs(std::string_view, uint8_t, std::string_view Text, kv::cad::TkxGlyphMeasure& R) override {
    double w = 0;
    for (unsigned char c : Text) w += Breite{}(c);
    R.SizeFactor = 1;
    R.Box = Text.empty() ? kv::cad::EmptyFRect : kv::cad::TFRect{0, 1000, 0, w, -200, 0};
    return true;
  }
  const kv::cad::TkxTextStyle* CreateShapeTextStyle(TkxDXFConverter&, std::string_view, std::string_view, double,
                                                    double, bool, bool, bool, std::string_view) override {
    return nullptr;
  }
  bool IsUnicodeShapeFont(TkxDXFConverter&, const kv::cad::TkxTextStyle*, std::string_view) override {
    return false;
  }
  bool MeasureShapeText(TkxDXFConverter&, const kv::cad::TkxShapeTextQuery&, kv::cad::TkxShapeMetrics& M) override {
    M.fill(0);
    return false;
  }
  bool GetShapeOutlines(TkxDXFConverter&, const kv::cad::TkxShapeTextQuery&, kv::cad::TkxShapeMetrics& M,
                        std::vector<kv::cad::TkxOutlinePoint>&) override {
    M.fill(0);
    return false;
  }
};

}  // namespace kv::fuzz
