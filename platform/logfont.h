#pragma once
// Font description for rotated texts, as the canvas takes it.
#include <cstdint>
#include <string>

namespace kv::platform {

struct LogFont {
  int32_t lfHeight = 0;        // character height in pixels (negative: em height)
  int32_t lfWidth = 0;         // average character width, 0 = from the height
  int32_t lfEscapement = 0;    // angle of the base line in tenths of a degree, counterclockwise
  int32_t lfOrientation = 0;   // angle of each character in tenths of a degree
  int32_t lfWeight = 0;        // 400 normal, 700 bold
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;       // 0 ANSI, 1 default, 2 symbol
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  std::string lfFaceName;      // at most 31 characters
};

constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;

// A font created from a LogFont by a canvas; 0 = none.
using FontHandle = std::uintptr_t;

class Canvas;

}  // namespace kv::platform
