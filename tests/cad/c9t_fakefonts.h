#pragma once
// A font service with fixed, simple metrics for the text tests: every
// TrueType character is 500 units wide and 1000 high (size factor 5.472, so
// a text of height h has characters 0.5 h wide and h high); every shape
// character is 6 units wide and 10 high, drawn as an open square with an arc
// on top.

#include <map>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxtextfonts.h"
#include "platform/fontprovider.h"

namespace c9t_fake {
using namespace kv::cad;

struct TkxFakeTextFonts : IkxTextFonts {
  std::map<std::string, std::string> FaceByFile;  // installed-font table
  bool UnicodeShape = false;
  TkxTextStyle* ShapeStyle = reinterpret_cast<TkxTextStyle*>(this);
  std::vector<std::string> Measured;  // the TrueType strings measured
  std::vector<TkxShapeTextQuery> ShapeQueries;
  std::vector<TkxOutlinePoint> FixedOutline;  // when set, the outline of every text

  std::string FaceOfFile(std::string_view F) override {
    auto i = FaceByFile.find(std::string(F));
    return i == FaceByFile.end() ? std::string() : i->second;
  }
  std::string FileOfFace(std::string_view Face) override {
    for (const auto& [file, face] : FaceByFile)
      if (face == Face) return file;
    return {};
  }
  int32_t IsInstalledTrueTypeFace(std::string_view Face) override { return FileOfFace(Face).empty() ? -1 : 1; }
  bool NeedsFontSubstitute(std::string_view Face) override { return FileOfFace(Face).empty(); }
  bool HasGlyph(std::string_view, uint8_t, char32_t C) override { return C < 0x2000; }
  bool MeasureGlyphs(std::string_view, uint8_t, std::string_view Text, TkxGlyphMeasure& R) override {
    Measured.emplace_back(Text);
    const auto n = kv::platform::utf8ToCodePoints(std::string(Text)).size();
    R.SizeFactor = 5.472;
    R.Box = n ? TFRect{0, 1000, 0, 500.0 * double(n), 0, 0} : EmptyFRect;
    return true;
  }
  const TkxTextStyle* CreateShapeTextStyle(TkxDXFConverter&, std::string_view, std::string_view, double, double,
                                           bool, bool, bool, std::string_view) override {
    return ShapeStyle;
  }
  bool IsUnicodeShapeFont(TkxDXFConverter&, const TkxTextStyle*, std::string_view) override { return UnicodeShape; }
  static void metrics(const TkxShapeTextQuery& Q, TkxShapeMetrics& M) {
    const std::string& s = Q.WideText.empty() ? Q.Text : Q.WideText;
    const double n = double(kv::platform::utf8ToCodePoints(s).size());
    M.fill(0);
    if (n == 0) return;
    M[0] = 10;
    M[2] = 6 * n;
    M[4] = 0;
    M[5] = -2;
    M[6] = 6 * n;
    M[7] = 10;
  }
  bool MeasureShapeText(TkxDXFConverter&, const TkxShapeTextQuery& Q, TkxShapeMetrics& M) override {
    ShapeQueries.push_back(Q);
    metrics(Q, M);
    return M[0] != 0;
  }
  bool GetShapeOutlines(TkxDXFConverter&, const TkxShapeTextQuery& Q, TkxShapeMetrics& M,
                        std::vector<TkxOutlinePoint>& P) override {
    metrics(Q, M);
    if (!FixedOutline.empty()) {
      P.insert(P.end(), FixedOutline.begin(), FixedOutline.end());
      return true;
    }
    const int n = int(M[2] / 6);
    for (int i = 0; i < n; ++i) {
      const double x = 6.0 * i;
      P.push_back({x, 0, 0, false});
      P.push_back({x + 4, 0, 0, true});
      P.push_back({x + 4, 8, 0, true});
      P.push_back({x, 8, 1, true});  // a half circle over the top
    }
    return n > 0;
  }
};

// Installs a fake service for the life of the object.
struct TkxFakeFontsScope {
  TkxFakeTextFonts Fonts;
  IkxTextFonts* Old;
  TkxFakeFontsScope() : Old(UseTextFonts(&Fonts)) {}
  ~TkxFakeFontsScope() { UseTextFonts(Old); }
};

}  // namespace c9t_fake
