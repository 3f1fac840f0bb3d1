#pragma once
// Colours, pens, brushes and the small value types of device drawing, in the
// terms of the Windows graphics interface the drawing code was written for.
#include <cstdint>
#include <memory>

#include "platform/image.h"

namespace kv::platform {

// ---------------------------------------------------------------- colours

// A Windows RGB value 0x00BBGGRR. Values with the top bit set (0x800000nn)
// name system colour nn; colorToRGB resolves them.
using Color = uint32_t;

constexpr Color rgb(uint8_t r, uint8_t g, uint8_t b) {
  return Color(r) | (Color(g) << 8) | (Color(b) << 16);
}
constexpr uint8_t redOf(Color c) { return uint8_t(c); }
constexpr uint8_t greenOf(Color c) { return uint8_t(c >> 8); }
constexpr uint8_t blueOf(Color c) { return uint8_t(c >> 16); }

constexpr Color clBlack = 0x000000;
constexpr Color clMaroon = 0x000080;
constexpr Color clGreen = 0x008000;
constexpr Color clOlive = 0x008080;
constexpr Color clNavy = 0x800000;
constexpr Color clPurple = 0x800080;
constexpr Color clTeal = 0x808000;
constexpr Color clGray = 0x808080;
constexpr Color clSilver = 0xC0C0C0;
constexpr Color clRed = 0x0000FF;
constexpr Color clLime = 0x00FF00;
constexpr Color clYellow = 0x00FFFF;
constexpr Color clBlue = 0xFF0000;
constexpr Color clFuchsia = 0xFF00FF;
constexpr Color clAqua = 0xFFFF00;
constexpr Color clWhite = 0xFFFFFF;
constexpr Color clMoneyGreen = 0xC0DCC0;
constexpr Color clSkyBlue = 0xF0CAA6;
constexpr Color clCream = 0xF0FBFF;
constexpr Color clMedGray = 0xA4A0A0;

// System colours (index = COLOR_xxx of the window system).
constexpr Color systemColor(int index) { return 0x80000000u | Color(index & 0xFF); }
constexpr Color clScrollBar = systemColor(0);
constexpr Color clBackground = systemColor(1);
constexpr Color clActiveCaption = systemColor(2);
constexpr Color clInactiveCaption = systemColor(3);
constexpr Color clMenu = systemColor(4);
constexpr Color clWindow = systemColor(5);
constexpr Color clWindowFrame = systemColor(6);
constexpr Color clMenuText = systemColor(7);
constexpr Color clWindowText = systemColor(8);
constexpr Color clCaptionText = systemColor(9);
constexpr Color clActiveBorder = systemColor(10);
constexpr Color clInactiveBorder = systemColor(11);
constexpr Color clAppWorkSpace = systemColor(12);
constexpr Color clHighlight = systemColor(13);
constexpr Color clHighlightText = systemColor(14);
constexpr Color clBtnFace = systemColor(15);
constexpr Color clBtnShadow = systemColor(16);
constexpr Color clGrayText = systemColor(17);
constexpr Color clBtnText = systemColor(18);
constexpr Color clInactiveCaptionText = systemColor(19);
constexpr Color clBtnHighlight = systemColor(20);
constexpr Color cl3DDkShadow = systemColor(21);
constexpr Color cl3DLight = systemColor(22);
constexpr Color clInfoText = systemColor(23);
constexpr Color clInfoBk = systemColor(24);
constexpr Color clHotLight = systemColor(26);
constexpr Color clGradientActiveCaption = systemColor(27);
constexpr Color clGradientInactiveCaption = systemColor(28);
constexpr Color clMenuHighlight = systemColor(29);
constexpr Color clMenuBar = systemColor(30);
constexpr Color clNone = 0x1FFFFFFF;
constexpr Color clDefault = 0x20000000;

// The fixed RGB value of system colour `index` (the window system's standard
// scheme, the same on every machine); black for unknown indices.
Color sysColor(int index);
// System colours resolved; every other value cut to its 24 colour bits.
Color colorToRGB(Color c);

// ---------------------------------------------------------------- geometry

struct Point {
  int32_t x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
struct PointF {
  double x = 0, y = 0;
  bool operator==(const PointF&) const = default;
};
struct Size {
  int32_t cx = 0, cy = 0;
  bool operator==(const Size&) const = default;
};
// Covers left .. right - 1 and top .. bottom - 1.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  bool contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool operator==(const Rect&) const = default;
};
Rect intersect(const Rect& a, const Rect& b);  // empty rect (all 0) when they do not meet
Rect unite(const Rect& a, const Rect& b);      // an empty operand is ignored

// ---------------------------------------------------------------- pens

// Windows pen styles (PS_xxx values). The dashed styles apply to pens of width
// 1 and to geometric pens; a wide cosmetic pen draws them solid.
enum class PenStyle : uint8_t {
  Solid = 0,
  Dash = 1,        // 18 on, 6 off
  Dot = 2,         // 3 on, 3 off
  DashDot = 3,     // 9, 6, 3, 6
  DashDotDot = 4,  // 9, 3, 3, 3, 3, 3
  Clear = 5,
  InsideFrame = 6,
};

// Raster operation of pens and brushes with the destination (R2_xxx values):
// bit (2 * pen + destination) of (code - 1) gives each result bit.
enum class PenMode : uint8_t {
  Black = 1,
  NotMerge = 2,
  MaskNotPen = 3,
  NotCopy = 4,
  MaskPenNot = 5,
  Not = 6,   // inverts the destination whatever the pen colour
  Xor = 7,
  NotMask = 8,
  Mask = 9,
  NotXor = 10,
  Nop = 11,
  MergeNotPen = 12,
  Copy = 13,
  MergePenNot = 14,
  Merge = 15,
  White = 16,
};

enum class LineJoin : uint8_t { Round = 0, Bevel = 1, Miter = 2 };
enum class LineCap : uint8_t { Round = 0, Square = 1, Flat = 2 };

// A pen together with the raster operation of the device it is drawn in (the
// way the class library's pen carries its mode). A cosmetic pen wider than 1
// has round caps and joins; a geometric pen takes `join`, `cap` and the
// canvas's miter limit, and scales its dashes with its width.
struct Pen {
  Color color = clBlack;
  int32_t width = 1;  // pixels; 0 draws like 1
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
  bool geometric = false;
  LineJoin join = LineJoin::Round;
  LineCap cap = LineCap::Round;
  bool operator==(const Pen&) const = default;
};

// ---------------------------------------------------------------- brushes

enum class BrushStyle : uint8_t {
  Solid,
  Clear,
  Horizontal,  // hatches, 8 x 8 pixels, lines in the brush colour,
  Vertical,    // gaps in the background colour when the background mode is opaque
  FDiagonal,   // top left to bottom right
  BDiagonal,   // bottom left to top right
  Cross,
  DiagCross,
  Pattern,     // the pattern image, repeated from the device origin
};

struct Brush {
  Color color = clWhite;
  BrushStyle style = BrushStyle::Solid;
  std::shared_ptr<const Image> pattern;  // for BrushStyle::Pattern
  bool operator==(const Brush&) const = default;
};

// The 8 rows of a hatch style, bit 0x80 = leftmost pixel; nullptr for
// the styles without hatch.
const uint8_t* hatchRows(BrushStyle style);

// ---------------------------------------------------------------- device state values

enum class BkMode : uint8_t { Transparent = 1, Opaque = 2 };
enum class FillMode : uint8_t { Alternate = 1, Winding = 2 };
enum class StretchMode : uint8_t { BlackOnWhite = 1, WhiteOnBlack = 2, ColorOnColor = 3, Halftone = 4 };
enum class FloodFillType : uint8_t { Border = 0, Surface = 1 };

// Text alignment flags (TA_xxx).
constexpr uint32_t TA_NOUPDATECP = 0, TA_UPDATECP = 1;
constexpr uint32_t TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6;
constexpr uint32_t TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24;

// Options of extTextOut (ETO_xxx).
constexpr uint32_t ETO_OPAQUE = 2, ETO_CLIPPED = 4;

// Region combination modes (RGN_xxx) and region kinds.
enum class CombineMode : uint8_t { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };
constexpr int NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3, REGION_ERROR = 0;

// Raster operations of block transfers (ROP3 codes; bits 16..23 are the
// truth table over pattern (4), source (2) and destination (1)).
using Rop3 = uint32_t;
constexpr Rop3 SRCCOPY = 0x00CC0020;
constexpr Rop3 SRCPAINT = 0x00EE0086;
constexpr Rop3 SRCAND = 0x008800C6;
constexpr Rop3 SRCINVERT = 0x00660046;
constexpr Rop3 SRCERASE = 0x00440328;
constexpr Rop3 NOTSRCCOPY = 0x00330008;
constexpr Rop3 NOTSRCERASE = 0x001100A6;
constexpr Rop3 MERGECOPY = 0x00C000CA;
constexpr Rop3 MERGEPAINT = 0x00BB0226;
constexpr Rop3 PATCOPY = 0x00F00021;
constexpr Rop3 PATPAINT = 0x00FB0A09;
constexpr Rop3 PATINVERT = 0x005A0049;
constexpr Rop3 DSTINVERT = 0x00550009;
constexpr Rop3 BLACKNESS = 0x00000042;
constexpr Rop3 WHITENESS = 0x00FF0062;

// Index of device capabilities (GetDeviceCaps).
enum DeviceCap : int {
  HORZSIZE = 4,   // width in millimetres
  VERTSIZE = 6,
  HORZRES = 8,    // width in pixels
  VERTRES = 10,
  BITSPIXEL = 12,
  PLANES = 14,
  LOGPIXELSX = 88,
  LOGPIXELSY = 90,
  PHYSICALWIDTH = 110,   // printers: paper size in device pixels, else 0
  PHYSICALHEIGHT = 111,
  PHYSICALOFFSETX = 112, // printers: unprintable margin in device pixels, else 0
  PHYSICALOFFSETY = 113,
};

}  // namespace kv::platform
