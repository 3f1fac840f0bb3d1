#pragma once
// Where the canvases get font metrics, advance widths and glyph outlines.
// The installed provider serves every canvas; until a real font back end is
// installed, a simple deterministic provider answers (every machine measures
// the same, glyphs are drawn as boxes).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/logfont.h"

namespace kv::platform {

// Metrics of a font as it is created from a LogFont, unrotated, in pixels
// (the fields of the window system's text metrics).
struct FontMetrics {
  int32_t height = 0;           // ascent + descent (cell height)
  int32_t ascent = 0;
  int32_t descent = 0;
  int32_t internalLeading = 0;  // height - em height
  int32_t externalLeading = 0;
  int32_t aveCharWidth = 0;
  int32_t maxCharWidth = 0;
  int32_t weight = 400;
  bool operator==(const FontMetrics&) const = default;
};

// One glyph as contours. Each op takes points from `points` in order: Move 1,
// Line 1, Quad 2 (control, end), Cubic 3 (two controls, end), Close 0.
// Pixels relative to the glyph origin on the base line, x to the right, y
// downwards, unrotated.
enum class OutlineOp : uint8_t { Move, Line, Quad, Cubic, Close };
struct GlyphOutline {
  std::vector<OutlineOp> ops;
  std::vector<PointF> points;
  void clear() {
    ops.clear();
    points.clear();
  }
};

class FontProvider {
 public:
  virtual ~FontProvider() = default;
  virtual FontMetrics metrics(const LogFont& font) = 0;
  // Advance of one character (Unicode code point) in pixels, unrotated, unrounded.
  virtual double advance(const LogFont& font, char32_t ch) = 0;
  // Outline of one character; false when the font has no glyph for it (then
  // `out` is empty and nothing is drawn, the advance still counts).
  virtual bool glyphOutline(const LogFont& font, char32_t ch, GlyphOutline& out) = 0;
};

// The deterministic provider. Cell height: lfHeight when positive, else
// round(-lfHeight * 1.15) (12 for 0); ascent round(0.8 * cell). Advance of
// every printable character: lfWidth when positive, else |em| * 0.5 (bold
// |em| * 0.6). Glyphs: a frame box of the advance, cap height high.
class FallbackFontProvider : public FontProvider {
 public:
  FontMetrics metrics(const LogFont& font) override;
  double advance(const LogFont& font, char32_t ch) override;
  bool glyphOutline(const LogFont& font, char32_t ch, GlyphOutline& out) override;
};

// The provider every canvas uses.
FontProvider& fontProvider();
// Installs a provider; nullptr goes back to the fallback.
void setFontProvider(std::shared_ptr<FontProvider> provider);

// Code points of a UTF-8 text; bytes that are no valid UTF-8 are taken as
// Latin-1 characters, so that none is lost.
std::u32string utf8ToCodePoints(const std::string& text);

}  // namespace kv::platform
