#pragma once
// Graphic helpers of the CAD library: colour records, the AutoCAD Color
// Index palette and RGB values; line weights reduced to the standard steps;
// pixel formats, sizes and tiling of raster pictures; screen size; the
// default paper and the scale that fits a drawing onto it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "cad/entities/base/kxdefs.h"

namespace kv::platform {
class Image;
struct MetafileHeader;
}  // namespace kv::platform

namespace kv::cad {

// Special colour values where a colour travels as one 32-bit value.
inline constexpr int32_t clForegroundCAD = 0x1FFFFFFF;  // index 7
inline constexpr int32_t clByLayerCAD = 0x2FFFFFFF;     // index 256
inline constexpr int32_t clByBlockCAD = 0x3FFFFFFF;     // index 0

// An entity colour: Kind 0 a colour index (0 BYBLOCK, 256 BYLAYER, 7 the
// foreground colour), Kind 1 an RGB value 0x00BBGGRR; BookName travels along.
// The book name is rare, so it lives out of line and the record stays small
// (entities carry one each).
class TkxColorCAD {
 public:
  uint8_t Kind = 0;     // 0 indexed, 1 true colour
  int32_t Value = 256;  // index or 0x00BBGGRR

  TkxColorCAD() = default;
  TkxColorCAD(uint8_t AKind, int32_t AValue) : Kind(AKind), Value(AValue) {}
  TkxColorCAD(const TkxColorCAD& O) : Kind(O.Kind), Value(O.Value) { SetBookName(O.GetBookName()); }
  TkxColorCAD& operator=(const TkxColorCAD& O) {
    if (this != &O) {
      Kind = O.Kind;
      Value = O.Value;
      SetBookName(O.GetBookName());
    }
    return *this;
  }
  TkxColorCAD(TkxColorCAD&&) noexcept = default;
  TkxColorCAD& operator=(TkxColorCAD&&) noexcept = default;

  std::string_view GetBookName() const { return BookName ? std::string_view(*BookName) : std::string_view(); }
  void SetBookName(std::string_view S) {
    if (S.empty()) BookName.reset();
    else BookName = std::make_unique<std::string>(S);
  }

 private:
  std::unique_ptr<std::string> BookName;
};

using TkxPalette = std::array<uint32_t, 256>;

TkxColorCAD MakeColorCAD(uint8_t Kind, int32_t Value);
// Palette null means AciPalette in all of these.
TkxColorCAD IntToColorCAD(int32_t Value, const TkxPalette* Palette = nullptr);
TkxColorCAD RGBToColorCAD(int32_t Value);
int32_t ColorIndexOfRGB(int32_t Value, bool SkipBlack, const TkxPalette* Palette);
int32_t ColorIndexToValue(int32_t Index, const TkxPalette* Palette);
int32_t ColorCADToIndex(const TkxColorCAD& C, bool SkipBlack, const TkxPalette* Palette);
int32_t ColorCADToRGB(const TkxColorCAD& C, const TkxPalette* Palette);
bool IsEqualColorCAD(const TkxColorCAD& A, const TkxColorCAD& B, const TkxPalette* Palette);
bool IsSameColorCAD(const TkxColorCAD& A, const TkxColorCAD& B);
void ColorToRGBBytes(int32_t Value, uint8_t& R, uint8_t& G, uint8_t& B);
uint32_t MakeRGBA(uint8_t R, uint8_t G, uint8_t B, uint8_t A);
int32_t SwapRedBlue(int32_t Value);
int32_t InvertColorDarker(uint8_t R, uint8_t G, uint8_t B, int32_t D);
int32_t MakeGrayColor(int32_t Value);
// "Kind;Value;BookName", the value of a true colour as "$" and hex digits.
std::string ColorCADToStr(const TkxColorCAD& C);
// The reverse; a text that does not hold a colour gives BYLAYER.
TkxColorCAD StrToColorCAD(const std::string& S);
// Millimetres to the standard weights in hundredths of a millimetre; the
// negative codes (BYLAYER, BYBLOCK, default) pass unchanged.
int32_t MMToLineWeight(double W);
extern const std::array<int32_t, 24> StandardLineWeights;

// Pixel formats of raster pictures.
enum TkxPixelFormatKind : uint8_t {
  pfDevice = 0,
  pf1bit = 1,
  pf4bit = 2,
  pf8bit = 3,
  pf15bit = 4,
  pf16bit = 5,
  pf24bit = 6,
  pf32bit = 7,
  pfCustom = 8
};
TkxPixelFormatKind BitCountToPixelFormat(int32_t Bits);
// Bits per pixel; the custom format counts as 24.
int32_t PixelFormatBits(TkxPixelFormatKind F);
inline constexpr int64_t BitmapTileLimit = 7340032;
// The colour of pixel (0, 0), Default for no or an empty picture.
int32_t GetGraphicCornerColor(const platform::Image* G, int32_t Default);
// The picture scaled to MaxSize (100000 when not positive) on its longer side.
void FitImageSize(int32_t MaxSize, int32_t Width, int32_t Height, int32_t& W, int32_t& H);
// Splits a picture into tiles of at most 7 MiB: Tile the size of a full
// tile, Last the highest tile index in each direction.
void GetBitmapTiles(int32_t W, int32_t H, TkxPixelFormatKind PixelFormat, TPoint& Last, TPoint& Tile);
bool IsSmallMetafile(const platform::MetafileHeader& Header);
// A device capability of the screen by its GDI index: 4/6 size in
// millimetres, 8/10 size in pixels, 12 bits per pixel, 88/90 pixels per
// inch; 0 for any other index.
int32_t GetScreenDeviceCaps(int32_t Index);
TPoint GetScreenSize();

// Paper and plot scale in millimetres; margins 0 and 2 take from the width,
// margins 1 and 3 from the height.
using TkxPaperMargins = std::array<double, 4>;
void GetPaperFormat(const TFRect& Box, std::string& Name, TkxPaperMargins& Margins, TF2DPoint& Size);
// Scale (1, D): one paper unit to D drawing units (D in inches when not Metric).
void GetPlotScaleToFit(const TFRect& Box, const TkxPaperMargins& Margins, const TF2DPoint& Size, bool Metric,
                       bool Rotated, TF2DPoint& Scale);

}  // namespace kv::cad
