/*
 * Answers the entity model's font questions by converting its UTF-8 arguments and passing them to
 * the font library. TrueType requests go through a glyph cache chosen by face and style, while
 * shape-font requests go through a list kept on the converter and made on first use. TextFonts
 * picks the service for each call: the one set by UseTextFonts, or else a single built-in library
 * object. Both functions share one static pointer, which does not own what it points to.
 */
#include "cad/entities/kinds/kxtextfonts.h"

#include <memory>

#include "cad/entities/model/kxconverter.h"
#include "cad/fonts/kxfonts.h"
#include "cad/fonts/kxshxfonts.h"
#include "platform/codepage.h"
#include "platform/fontprovider.h"

namespace kv::cad {

namespace {
IkxTextFonts*& currentTextFonts() {
  // Being local to the function, the pointer is ready even if another file's static initialiser
  // asks for it. The reference returned lets UseTextFonts assign through it.
  static IkxTextFonts* s = nullptr;
  return s;
}

std::u16string kxtextfontsUtf16(const std::string& Utf8) {
  std::u16string r;
  for (char32_t c : platform::utf8ToCodePoints(Utf8)) {
    if (c >= 0x10000) {
      // Code points above the 16-bit range become a surrogate pair: U+1F600 leaves 0xF600, which
      // gives D83D and DE00.
      c -= 0x10000;
      r += char16_t(0xD800 + (c >> 10));
      r += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      r += char16_t(c);
    }
  }
  return r;
}

TmvExtFont kxtextfontsFont(std::string_view FaceName, uint8_t Style) {
  TmvExtFont f;
  f.SetName(std::string(FaceName));
  // Only bold and italic reach the font; other style bits are masked off.
  f.SetStyle(TmvFontStyles(Style & (fsBold | fsItalic)));
  return f;
}

TkxSHXFontList* kxtextfontsShapeList(TkxDXFConverter& C) {
  // The search path is read only when the list is created, so it has to be set before the first
  // shape-font request. Later calls share the same list.
  if (!C.SHXFonts) C.SHXFonts = std::make_shared<TkxSHXFontList>(C.SHXSearchPath, GlobalDefaultSHXFont);
  return C.SHXFonts.get();
}

// The font library: installed fonts, glyph caches and shape fonts.
class TkxLibraryTextFonts final : public IkxTextFonts {
 public:
  std::string FaceOfFile(std::string_view FileName) override { return GetFontFaceName(std::string(FileName)); }
  std::string FileOfFace(std::string_view FaceName) override { return GetFontFileName(std::string(FaceName)); }
  int32_t IsInstalledTrueTypeFace(std::string_view FaceName) override {
    // The qualifier is needed: the member hides the free function of the same name, and an
    // unqualified call would recurse without end.
    return kv::cad::IsInstalledTrueTypeFace(std::string(FaceName));
  }
  bool NeedsFontSubstitute(std::string_view FaceName) override {
    return kv::cad::NeedsFontSubstitute(std::string(FaceName));
  }
  bool HasGlyph(std::string_view FaceName, uint8_t Style, char32_t C) override {
    return kv::cad::HasGlyph(kxtextfontsFont(FaceName, Style), C);
  }
  bool MeasureGlyphs(std::string_view FaceName, uint8_t Style, std::string_view Text,
                     TkxGlyphMeasure& Result) override {
    const TmvExtFont font = kxtextfontsFont(FaceName, Style);
    TkxTextGlyph* cache = TextGlyphs().GetGlyphCache(font);
    if (!cache) return false;
    const std::u16string wide = kxtextfontsUtf16(std::string(Text));
    // The glyphs are prepared before the text box is computed from the same cache. A missing cache
    // or a size factor of zero or less makes the call fail, and in the second case Result already
    // holds that factor.
    PrepareGlyphs(cache, std::string(), wide, &font);
    Result.SizeFactor = cache->GetSizeFactor();
    if (Result.SizeFactor <= 0) return false;
    double heights[11] = {};
    GetTextBox(cache, std::string(), wide, Result.Box, heights, IdentityMatrix);
    Result.Ascent = heights[0];
    Result.Descent = heights[1];
    return true;
  }
  const TkxTextStyle* CreateShapeTextStyle(TkxDXFConverter& Converter, std::string_view StyleName,
                                           std::string_view PrimaryFont, double WidthFactor, double ObliqueAngle,
                                           bool Backward, bool UpsideDown, bool Vertical,
                                           std::string_view BigFont) override {
    return kv::cad::CreateShapeTextStyle(kxtextfontsShapeList(Converter), StyleName, PrimaryFont, WidthFactor,
                                         ObliqueAngle, Backward, UpsideDown, Vertical, BigFont);
  }
  bool IsUnicodeShapeFont(TkxDXFConverter& Converter, const TkxTextStyle* Style, std::string_view FontFile) override {
    return kv::cad::IsUnicodeShapeFont(kxtextfontsShapeList(Converter), Style, FontFile);
  }
  bool MeasureShapeText(TkxDXFConverter& Converter, const TkxShapeTextQuery& Q, TkxShapeMetrics& M) override {
    TkxSHXFontList* list = kxtextfontsShapeList(Converter);
    // Just one of the two strings is filled: WideText, when present, goes in as UTF-16, otherwise
    // Text is converted to single-byte codes.
    const std::string bytes = Q.WideText.empty() ? platform::fromUtf8(Q.Text) : std::string();
    const std::u16string wide = Q.WideText.empty() ? std::u16string() : kxtextfontsUtf16(Q.WideText);
    M.fill(0);
    // A font file takes precedence over a style record when both are given; the style name is used
    // only when neither is.
    if (Q.FontFile.empty() && Q.TextStyle)
      return MeasureShapeTextByTextStyle(list, Q.TextStyle, bytes, M, Q.FontStyle, wide);
    if (!Q.FontFile.empty()) return MeasureShapeTextByFont(list, Q.FontFile, bytes, M, Q.FontStyle, false, wide);
    return MeasureShapeTextByStyleName(list, Q.StyleName, bytes, M, Q.FontStyle, wide);
  }
  bool GetShapeOutlines(TkxDXFConverter& Converter, const TkxShapeTextQuery& Q, TkxShapeMetrics& M,
                        std::vector<TkxOutlinePoint>& Points) override {
    TkxSHXFontList* list = kxtextfontsShapeList(Converter);
    const std::string bytes = Q.WideText.empty() ? platform::fromUtf8(Q.Text) : std::string();
    const std::u16string wide = Q.WideText.empty() ? std::u16string() : kxtextfontsUtf16(Q.WideText);
    TkxSHXPointList pts;
    // Clearing first means that no metrics from an earlier call survive a failed one.
    M.fill(0);
    bool ok;
    if (Q.FontFile.empty() && Q.TextStyle)
      ok = GetShapeTextOutlinesByTextStyle(list, Q.TextStyle, bytes, M, Q.FontStyle, pts, Q.Backward, Q.CodePage,
                                           wide);
    else if (!Q.FontFile.empty())
      ok = GetShapeTextOutlinesByFont(list, Q.FontFile, bytes, M, Q.FontStyle, pts, Q.Backward, Q.CodePage, wide);
    else
      ok = GetShapeTextOutlinesByStyleName(list, Q.StyleName, bytes, M, Q.FontStyle, pts, Q.CodePage, wide);
    Points.reserve(Points.size() + pts.size());
    // Points are added behind what the caller already has, whether or not the call succeeded, so
    // the result must be checked separately.
    for (const TkxSHXPoint& p : pts) Points.push_back({p.X, p.Y, p.Bulge, p.PenDown != 0});
    return ok;
  }
};
}  // namespace

IkxTextFonts* TextFonts() {
  if (IkxTextFonts* s = currentTextFonts()) return s;
  // The library object is built on the first call that finds no installed service, and then lives
  // until the program ends.
  static TkxLibraryTextFonts library;
  return &library;
}

IkxTextFonts* UseTextFonts(IkxTextFonts* Service) {
  // A null result means the built-in library was in use. Passing the result back in later restores
  // the earlier state in either case.
  IkxTextFonts* old = currentTextFonts();
  currentTextFonts() = Service;
  return old;
}

}  // namespace kv::cad
