#pragma once
// The pictures of the line-end lists: a short line with the entry's end
// drawn by the renderer's own line-end routine, at its left end in the
// start lists and at its right end in the end lists; entry 0 is the plain
// line. The main window's lists and the line dialog show the same pictures.
#include <cstdint>

#include "platform/image.h"

namespace kv::properties {

inline constexpr int32_t Linienendenbildbreite = 64;
inline constexpr int32_t Linienendenbildhoehe = 16;

platform::Image linienendenbild(int32_t eintrag, bool anfang);

// The guide-line style list: style 1..5 (entry 0..4) as its dash pattern in
// the given colour (Windows colour value).
inline constexpr int32_t Hilfsstilbildbreite = 76;
platform::Image hilfsstilbild(int32_t eintrag, int32_t farbe);

}  // namespace kv::properties
