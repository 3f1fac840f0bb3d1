#pragma once
// Texts, attributes and shapes of a CAD image: the arithmetic of the window
// font a text is written with. The drawing itself is TkxRenderer::DrawText
// (kxrendertexts.cpp).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::cad {

// The window font of a text: a cell of Height pixels and an average
// character Width (0: from the height).
struct TkxTextFontCell {
  int32_t Height = 1;
  int32_t Width = 0;
};

// The font of a text Height drawing units high with the width factor
// WidthFactor at YScale pixels per drawing unit: a cell of |Height| x 1.6 x
// YScale pixels (at least 1) and a width of |Height| x 0.64 x WidthFactor x
// YScale, both rounded and kept within the range of a window font.
TkxTextFontCell TextFontCell(double Height, double WidthFactor, double YScale);

// Whole-pixel advances of characters whose exact advances are Exact: each
// advance is cut to its whole pixels and the fractions are carried; whenever
// they add up to more than 0.99 the character gets one pixel more. The
// advances go to Out (which is cleared first).
void TextAdvances(const double* Exact, std::size_t Count, std::vector<int32_t>& Out);

}  // namespace kv::cad
