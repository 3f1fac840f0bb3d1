#pragma once
// The pixel-based area fill (tool code 141): a click fills the region under
// the pixel as the screen shows it. The visible drawing is rendered into an
// off-screen image, the clicked region is flood-filled there, and the region,
// cropped, becomes a fill object (kind 39) placed exactly over it.
#include <cstdint>

namespace kv::tools {

// The off-screen image holds at most this many pixels. When the doubled
// precision would need more, the fill runs at screen resolution; when even
// that is too big, creating the image fails (phase 1).
constexpr int64_t Fuellpixelgrenze = int64_t(40) << 20;

// Fills the region under the drawing-area pixel (X, Y), not snapped. Errors
// of a phase show "Fehler beim Füllen in Phase n"; nothing is created when
// the region already has the fill colour (Zweitfarbe).
void flaechefuellen(int32_t X, int32_t Y);

}  // namespace kv::tools
