/*
 * Converts CAD colours between palette index, RGB value and text, and adds the sizing rules for
 * line weights, bitmaps, screen and plots. A colour of Kind 1 holds an RGB value with red in the
 * lowest byte; otherwise its Value is an index, where 0 means by block, 7 the foreground and 256
 * by layer. The index and RGB routines treat these special colours before touching a palette,
 * whose lookups cover 0 to 255. A null palette pointer selects AciPalette throughout.
 */
#include "cad/entities/base/kxgraphics.h"

#include <cctype>
#include <charconv>
#include <utility>
#include <vector>
#include <cmath>
#include <limits>

#include "platform/bildschirm.h"
#include "platform/image.h"
#include "platform/metafile.h"

namespace kv::cad {

namespace {

const TkxPalette& paletteOr(const TkxPalette* P) { return P ? *P : AciPalette; }

// Delphi-style rounding of a double to an integer (halves to even),
// limited to the 32-bit range.
int32_t roundToInt(double X) {
  const double r = std::nearbyint(X);
  // The negated test also catches NaN, which therefore gives the smallest integer.
  if (!(r >= double(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
  if (r > double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return int32_t(r);
}

// A decimal integer, or hexadecimal after "$"; false when the text is not one.
bool parseInt(std::string_view S, int32_t& Value) {
  while (!S.empty() && S.front() == ' ') S.remove_prefix(1);
  while (!S.empty() && S.back() == ' ') S.remove_suffix(1);
  bool negativ = false;
  if (!S.empty() && (S.front() == '-' || S.front() == '+')) {
    negativ = S.front() == '-';
    S.remove_prefix(1);
  }
  int basis = 10;
  if (!S.empty() && S.front() == '$') {
    basis = 16;
    S.remove_prefix(1);
  }
  if (S.empty()) return false;
  int64_t v = 0;
  const auto [ende, fehler] = std::from_chars(S.data(), S.data() + S.size(), v, basis);
  if (fehler != std::errc() || ende != S.data() + S.size() || v > 0xFFFFFFFFLL) return false;
  if (negativ) v = -v;
  // Values up to 0xFFFFFFFF are accepted and wrapped into the signed range, so "$FFFFFFFF" reads
  // as -1. This is how negative values written as hex by ColorCADToStr come back unchanged.
  Value = int32_t(uint32_t(v));
  return true;
}

}  // namespace

// Hundredths of a millimetre. MMToLineWeight relies on the ascending order.
const std::array<int32_t, 24> StandardLineWeights = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                                     53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

TkxColorCAD MakeColorCAD(uint8_t Kind, int32_t Value) {
  TkxColorCAD c;
  c.Kind = Kind;
  c.Value = Value;
  return c;
}

// Finds the nearest palette entry by squared distance over red, green and blue. Ties go to the
// lowest index, because only a strictly smaller distance replaces the best so far. SkipBlack
// leaves out entry 0 only if that entry really is black.
int32_t ColorIndexOfRGB(int32_t Value, bool SkipBlack, const TkxPalette* Palette) {
  if (Value == clForegroundCAD) return 7;
  if (Value == clByLayerCAD) return 256;
  if (Value == clByBlockCAD) return 0;
  const TkxPalette& pal = paletteOr(Palette);
  const int32_t r = Value & 0xFF, g = (Value >> 8) & 0xFF, b = (Value >> 16) & 0xFF;
  int32_t best = -1;
  int64_t bestDist = 0;
  for (int32_t i = (SkipBlack && pal[0] == 0) ? 1 : 0; i < 256; ++i) {
    const int32_t dr = int32_t(pal[i] & 0xFF) - r, dg = int32_t((pal[i] >> 8) & 0xFF) - g,
                  db = int32_t((pal[i] >> 16) & 0xFF) - b;
    const int64_t d = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
    if (best < 0 || d < bestDist) {
      best = i;
      bestDist = d;
    }
  }
  return best;
}

TkxColorCAD IntToColorCAD(int32_t Value, const TkxPalette* Palette) {
  if (Value == clForegroundCAD) return MakeColorCAD(0, 7);
  if (Value == clByLayerCAD) return MakeColorCAD(0, 256);
  if (Value == clByBlockCAD) return MakeColorCAD(0, 0);
  const int32_t i = ColorIndexOfRGB(Value, false, nullptr);
  // The index is used only for an exact match; a merely similar entry would change the colour, so
  // the RGB value is kept instead.
  if (int64_t(paletteOr(Palette)[size_t(i)]) == int64_t(Value)) return MakeColorCAD(0, i);
  return MakeColorCAD(1, Value);
}

TkxColorCAD RGBToColorCAD(int32_t Value) {
  // White is caught before the palette search and stays an RGB colour instead of becoming an
  // index.
  if (Value == 0xFFFFFF) return MakeColorCAD(1, 0xFFFFFF);
  return IntToColorCAD(Value, nullptr);
}

// The special cases must come before the lookup: they keep the subscript within 1 to 255 and
// return markers instead of the palette's own entries for 0 and 7. Negative indices pass through
// unchanged.
int32_t ColorIndexToValue(int32_t Index, const TkxPalette* Palette) {
  if (Index < 0) return Index;
  if (Index == 0) return clByBlockCAD;
  if (Index == 7) return clForegroundCAD;
  if (Index >= 256) return clByLayerCAD;
  return int32_t(paletteOr(Palette)[size_t(Index)]);
}

int32_t ColorCADToIndex(const TkxColorCAD& C, bool SkipBlack, const TkxPalette* Palette) {
  return C.Kind == 1 ? ColorIndexOfRGB(C.Value, SkipBlack, Palette) : C.Value;
}

int32_t ColorCADToRGB(const TkxColorCAD& C, const TkxPalette* Palette) {
  return C.Kind == 1 ? C.Value : ColorIndexToValue(C.Value, Palette);
}

// Colours of different kinds are equal if the palette entry of the index is exactly the RGB value.
// By layer, 256, has no entry and so equals no RGB colour. IsSameColorCAD, in contrast, never
// matches across kinds.
bool IsEqualColorCAD(const TkxColorCAD& A, const TkxColorCAD& B, const TkxPalette* Palette) {
  if (A.Kind == B.Kind) return A.Value == B.Value;
  const TkxColorCAD& indiziert = A.Kind == 1 ? B : A;
  const TkxColorCAD& rgb = A.Kind == 1 ? A : B;
  if (indiziert.Value < 0 || indiziert.Value > 255) return false;
  return int64_t(paletteOr(Palette)[size_t(indiziert.Value)]) == int64_t(rgb.Value);
}

bool IsSameColorCAD(const TkxColorCAD& A, const TkxColorCAD& B) { return A.Kind == B.Kind && A.Value == B.Value; }

void ColorToRGBBytes(int32_t Value, uint8_t& R, uint8_t& G, uint8_t& B) {
  R = uint8_t(Value);
  G = uint8_t(Value >> 8);
  B = uint8_t(Value >> 16);
}

uint32_t MakeRGBA(uint8_t R, uint8_t G, uint8_t B, uint8_t A) {
  return uint32_t(R) | (uint32_t(G) << 8) | (uint32_t(B) << 16) | (uint32_t(A) << 24);
}

// 0x112233 becomes 0x332211. Anything above the low 24 bits is dropped.
int32_t SwapRedBlue(int32_t Value) {
  return ((Value & 0xFF) << 16) | (Value & 0xFF00) | ((Value >> 16) & 0xFF);
}

// Inverts each channel and takes D off, held within 0 to 255: with D 50, a channel of 100 gives
// 105 and one of 230 gives 0. A negative D brightens.
int32_t InvertColorDarker(uint8_t R, uint8_t G, uint8_t B, int32_t D) {
  auto kanal = [D](uint8_t C) {
    const int32_t v = 255 - int32_t(C) - D;
    return v < 0 ? 0 : v > 255 ? 255 : v;
  };
  return kanal(R) | (kanal(G) << 8) | (kanal(B) << 16);
}

// Black turns into white; other colours become their luminance darkened to 70 percent. Pure green
// gives 255 * 0.7152 * 0.7 = 127.7, so 128 in all three channels.
int32_t MakeGrayColor(int32_t Value) {
  int32_t g = 255;
  if (Value != 0) {
    uint8_t r, gr, b;
    ColorToRGBBytes(Value, r, gr, b);
    g = roundToInt((0.2126 * r + 0.7152 * gr + 0.0722 * b) * 0.7);
  }
  return g | (g << 8) | (g << 16);
}

// Writes kind, value and book name separated by semicolons, the form StrToColorCAD reads. RGB
// values are hexadecimal after "$", so pure green without a book name is "1;$FF00;".
std::string ColorCADToStr(const TkxColorCAD& C) {
  std::string s = std::to_string(int(C.Kind)) + ";";
  if (C.Kind == 1) {
    char puffer[16];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, uint32_t(C.Value), 16);
    std::string hex(puffer, ende);
    for (char& ch : hex) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    s += "$" + hex;
  } else {
    s += std::to_string(C.Value);
  }
  return s + ";" + std::string(C.GetBookName());
}

TkxColorCAD StrToColorCAD(const std::string& S) {
  // By layer is the answer for text with fewer than two parts or with unreadable numbers; nothing
  // is assigned until both numbers have been parsed.
  TkxColorCAD c = MakeColorCAD(0, 256);
  // Parts as a string list with ";" as its line break: a trailing ";" ends
  // the last part without starting another.
  std::vector<std::string> teile;
  size_t start = 0;
  while (start < S.size()) {
    const size_t p = S.find(';', start);
    if (p == std::string::npos) {
      teile.push_back(S.substr(start));
      break;
    }
    teile.push_back(S.substr(start, p - start));
    start = p + 1;
  }
  if (teile.size() < 2) return c;
  int32_t kind = 0, value = 0;
  if (!parseInt(teile[0], kind) || !parseInt(teile[1], value)) return c;
  c.Kind = uint8_t(kind >= 1 ? 1 : 0);
  c.Value = value;
  if (teile.size() > 2) c.SetBookName(teile[2]);
  return c;
}

int32_t MMToLineWeight(double W) {
  // Zero and negative values are not widths to be matched: they are rounded without the factor of
  // 100, so -3 stays -3.
  if (!(W > 0)) return roundToInt(W);
  const int32_t v = roundToInt(W * 100);
  if (v >= 211) return 211;
  int32_t result = 0;
  for (int32_t s : StandardLineWeights)
    if (s <= v) result = s;
  return result;
}

TkxPixelFormatKind BitCountToPixelFormat(int32_t Bits) {
  switch (Bits) {
    case 1: return pf1bit;
    case 4: return pf4bit;
    case 8: return pf8bit;
    case 15: return pf15bit;
    case 16: return pf16bit;
    case 24: return pf24bit;
    case 32: return pf32bit;
    default: return pfCustom;
  }
}

int32_t PixelFormatBits(TkxPixelFormatKind F) {
  // Indexed by the enumerator's value, so the order must follow the enum. The entries are storage
  // sizes, which is why no 15 appears.
  static constexpr int32_t bits[8] = {24, 1, 4, 8, 16, 16, 24, 32};
  return F < 8 ? bits[F] : 24;
}

int32_t GetGraphicCornerColor(const platform::Image* G, int32_t Default) {
  if (!G || G->empty()) return Default;
  return int32_t(G->pixel(0, 0));
}

// Scales the longer side to MaxSize, or to 100000 if that is not positive, and keeps the
// proportions: 400 by 200 with a limit of 100 gives 100 by 50. A zero side counts as 1, and a very
// thin one can round to 0.
void FitImageSize(int32_t MaxSize, int32_t Width, int32_t Height, int32_t& W, int32_t& H) {
  const double w = Width == 0 ? 1 : Width, h = Height == 0 ? 1 : Height;
  const double groesser = std::fabs(w) > std::fabs(h) ? w : h;
  const double f = (MaxSize > 0 ? MaxSize : 100000) / groesser;
  W = roundToInt(std::fabs(w * f));
  H = roundToInt(std::fabs(h * f));
}

// Splits a picture into a square grid fine enough that the tile count covers its bytes divided by
// BitmapTileLimit, rounded up. Five parts need k = 3. Last holds the highest column and row index,
// counted from 0.
void GetBitmapTiles(int32_t W, int32_t H, TkxPixelFormatKind PixelFormat, TPoint& Last, TPoint& Tile) {
  // In 64 bits: large pictures exceed 2^31 bits.
  const int64_t bytes = int64_t(W) * int64_t(H) * PixelFormatBits(PixelFormat) / 8;
  int64_t parts = bytes > 0 ? (bytes + BitmapTileLimit - 1) / BitmapTileLimit : 1;
  if (parts < 1) parts = 1;
  int32_t k = int32_t(std::ceil(std::sqrt(double(parts))));
  if (int64_t(k) * k < parts) ++k;
  Last = {k - 1, k - 1};
  Tile = k > 0 ? TPoint{W / k, H / k} : TPoint{1, 1};
  // The integer division can leave a remainder, which gets an extra, smaller tile: width 100 with
  // k = 3 gives tiles of 33 and one more column of 1, so Last.X goes from 2 to 3.
  if (Tile.X > 0 && W % Tile.X > 0) ++Last.X;
  if (Tile.Y > 0 && H % Tile.Y > 0) ++Last.Y;
}

bool IsSmallMetafile(const platform::MetafileHeader& Header) { return Header.bytes < BitmapTileLimit; }

// Index follows the numbering of the Windows GetDeviceCaps call. The colour depth is a fixed 32,
// and an index not listed gives 0.
int32_t GetScreenDeviceCaps(int32_t Index) {
  const platform::ScreenMetrics m = platform::screenMetrics();
  switch (Index) {
    case 4: return m.widthMm;
    case 6: return m.heightMm;
    case 8: return m.width;
    case 10: return m.height;
    case 12: return 32;
    case 88: return m.pixelsPerInchX;
    case 90: return m.pixelsPerInchY;
    default: return 0;
  }
}

TPoint GetScreenSize() {
  const platform::ScreenMetrics m = platform::screenMetrics();
  return {m.width, m.height};
}

// The box has no influence: the answer is A4 upright, in millimetres, with equal margins.
void GetPaperFormat(const TFRect& /*Box*/, std::string& Name, TkxPaperMargins& Margins, TF2DPoint& Size) {
  Name = "A4";
  Size = {210, 297};
  Margins = {3.2, 3.2, 3.2, 3.2};
}

// Scale.Y is the number of drawing units per paper unit at which the box fits the printable area.
// With 203.6 by 290.6 mm printable and a box of 407.2 by 290.6, the ratios are 0.5 and 1; the
// smaller one decides, giving 2. Without Metric this is multiplied by 25.4, counting per inch.
void GetPlotScaleToFit(const TFRect& Box, const TkxPaperMargins& Margins, const TF2DPoint& Size, bool Metric,
                       bool Rotated, TF2DPoint& Scale) {
  double pw = Size.X - (Margins[0] + Margins[2]);
  double ph = Size.Y - (Margins[1] + Margins[3]);
  // Rotation turns the printable area and not the box, and must happen before the ratios are
  // formed.
  if (Rotated) std::swap(pw, ph);
  const double bx = std::fabs(Box.Left - Box.Right), by = std::fabs(Box.Top - Box.Bottom);
  // A box without extent along an axis gets ratio 1, which avoids a division by zero but still
  // takes part in the choice of the smaller ratio.
  const double sx = bx == 0 ? 1.0 : pw / bx;
  const double sy = by == 0 ? 1.0 : ph / by;
  const double d = 1 / (sx < sy ? sx : sy);
  Scale = {1.0, Metric ? d : d * 25.4};
}

}  // namespace kv::cad
