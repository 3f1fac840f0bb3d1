/*
 * Supplies the installed font provider and a fallback that computes metrics, advances and box
 * glyphs from the LogFont's numbers alone. One shared pointer holds the provider for all callers,
 * and the fallback's methods build on the same em height and advance, so measured text and drawn
 * boxes agree. A separate decoder turns UTF-8 into code points.
 */
#include "platform/fontprovider.h"

#include <cmath>
#include <cstdlib>

namespace kv::platform {

namespace {

// A positive lfHeight is the cell height, a negative one the em height: -20 gives a cell of 23.
int32_t cellHeight(const LogFont& f) {
  if (f.lfHeight > 0) return f.lfHeight;
  if (f.lfHeight == 0) return 12;
  return int32_t(std::lround(-double(f.lfHeight) * 1.15));
}

double emHeight(const LogFont& f) {
  if (f.lfHeight < 0) return -double(f.lfHeight);
  if (f.lfHeight == 0) return 12.0 / 1.15;
  return double(f.lfHeight) / 1.15;
}

bool printable(char32_t ch) { return ch > 0x20 && !(ch >= 0x7F && ch <= 0x9F); }

// Created at first use, so it is ready even for callers that run during static initialisation.
std::shared_ptr<FontProvider>& installed() {
  static std::shared_ptr<FontProvider> p = std::make_shared<FallbackFontProvider>();
  return p;
}

}  // namespace

FontMetrics FallbackFontProvider::metrics(const LogFont& font) {
  FontMetrics m;
  m.height = cellHeight(font);
  m.ascent = int32_t(std::lround(m.height * 0.8));
  // Taken as the remainder, not rounded by itself, so ascent and descent add up to the height: 23
  // splits into 18 and 5.
  m.descent = m.height - m.ascent;
  m.internalLeading = std::max(0, m.height - int32_t(std::lround(emHeight(font))));
  m.aveCharWidth = int32_t(std::lround(advance(font, U'x')));
  m.maxCharWidth = m.aveCharWidth;
  m.weight = font.lfWeight == 0 ? FW_NORMAL : font.lfWeight;
  return m;
}

double FallbackFontProvider::advance(const LogFont& font, char32_t ch) {
  if (ch < 0x20) return 0;
  // An explicit width applies to bold text too.
  if (font.lfWidth > 0) return font.lfWidth;
  return std::fabs(emHeight(font)) * (font.lfWeight >= FW_BOLD ? 0.6 : 0.5);
}

bool FallbackFontProvider::glyphOutline(const LogFont& font, char32_t ch, GlyphOutline& out) {
  out.clear();
  if (!printable(ch)) return false;
  double w = advance(font, ch);
  double em = emHeight(font);
  double x0 = w * 0.1, x1 = w * 0.9, y0 = -em * 0.7, y1 = 0;
  double t = std::max(1.0, em / 10);
  auto box = [&](double a, double b, double c, double d, bool reverse) {
    out.ops.push_back(OutlineOp::Move);
    out.points.push_back({a, b});
    if (!reverse) {
      out.points.push_back({c, b});
      out.points.push_back({c, d});
      out.points.push_back({a, d});
    } else {
      out.points.push_back({a, d});
      out.points.push_back({c, d});
      out.points.push_back({c, b});
    }
    for (int i = 0; i < 3; ++i) out.ops.push_back(OutlineOp::Line);
    out.ops.push_back(OutlineOp::Close);
  };
  box(x0, y0, x1, y1, false);
  // The inner contour runs the other way round, which leaves a hole under nonzero winding. With em
  // 20 and advance 10 the frame is 2 thick; a box too small for a hole stays solid.
  if (x1 - x0 > 2 * t && y1 - y0 > 2 * t) box(x0 + t, y0 + t, x1 - t, y1 - t, true);
  return true;
}

// The reference holds only until setFontProvider replaces the provider, so fetch it anew instead
// of keeping it.
FontProvider& fontProvider() { return *installed(); }

void setFontProvider(std::shared_ptr<FontProvider> provider) {
  installed() = provider ? std::move(provider) : std::make_shared<FallbackFontProvider>();
}

std::u32string utf8ToCodePoints(const std::string& text) {
  std::u32string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size(), i = 0;
  while (i < n) {
    unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = 0;
    bool ok = len > 0 && i + size_t(len) <= n;
    if (ok) {
      cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
      for (int k = 1; k < len && ok; ++k) {
        if ((s[i + k] & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (s[i + k] & 0x3F);
      }
      // Refuses overlong forms and values above U+10FFFF.
      if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
        ok = false;
    }
    if (!ok) {
      // A lone 0xFC becomes U+00FC; decoding resumes at the next byte.
      out.push_back(c);
      ++i;
    } else {
      out.push_back(cp);
      i += size_t(len);
    }
  }
  return out;
}

}  // namespace kv::platform
