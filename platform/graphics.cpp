#include "platform/graphics.h"

#include <algorithm>

namespace kv::platform {

Color sysColor(int index) {
  // The standard colour scheme of the window system.
  static const Color table[31] = {
      rgb(200, 200, 200),  // scroll bar
      rgb(0, 0, 0),        // desktop
      rgb(153, 180, 209),  // active caption
      rgb(191, 205, 219),  // inactive caption
      rgb(240, 240, 240),  // menu
      rgb(255, 255, 255),  // window
      rgb(100, 100, 100),  // window frame
      rgb(0, 0, 0),        // menu text
      rgb(0, 0, 0),        // window text
      rgb(0, 0, 0),        // caption text
      rgb(180, 180, 180),  // active border
      rgb(244, 247, 252),  // inactive border
      rgb(171, 171, 171),  // application work space
      rgb(0, 120, 215),    // highlight
      rgb(255, 255, 255),  // highlight text
      rgb(240, 240, 240),  // button face
      rgb(160, 160, 160),  // button shadow
      rgb(109, 109, 109),  // grey text
      rgb(0, 0, 0),        // button text
      rgb(0, 0, 0),        // inactive caption text
      rgb(255, 255, 255),  // button highlight
      rgb(105, 105, 105),  // 3D dark shadow
      rgb(227, 227, 227),  // 3D light
      rgb(0, 0, 0),        // info text
      rgb(255, 255, 225),  // info background
      rgb(0, 0, 0),        // (unused)
      rgb(0, 102, 204),    // hot light
      rgb(185, 209, 234),  // gradient active caption
      rgb(215, 228, 242),  // gradient inactive caption
      rgb(51, 153, 255),   // menu highlight
      rgb(240, 240, 240),  // menu bar
  };
  if (index < 0 || index > 30) return clBlack;
  return table[index];
}

Color colorToRGB(Color c) {
  if (c & 0x80000000u) return sysColor(int(c & 0xFF));
  return c & 0x00FFFFFFu;
}

Rect intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.empty()) return Rect{};
  return r;
}

Rect unite(const Rect& a, const Rect& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

const uint8_t* hatchRows(BrushStyle style) {
  static const uint8_t rows[6][8] = {
      {0x00, 0x00, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00},  // horizontal
      {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // vertical
      {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // top left to bottom right
      {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // bottom left to top right
      {0x08, 0x08, 0x08, 0x08, 0xff, 0x08, 0x08, 0x08},  // cross
      {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // diagonal cross
  };
  switch (style) {
    case BrushStyle::Horizontal: return rows[0];
    case BrushStyle::Vertical: return rows[1];
    case BrushStyle::FDiagonal: return rows[2];
    case BrushStyle::BDiagonal: return rows[3];
    case BrushStyle::Cross: return rows[4];
    case BrushStyle::DiagCross: return rows[5];
    default: return nullptr;
  }
}

}  // namespace kv::platform
