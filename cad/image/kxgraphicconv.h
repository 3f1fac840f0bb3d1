#pragma once
// Conversions between pictures that the CAD rendering and the readers share:
// plain bitmaps and icons (the window-system pictures, here over the
// platform's 24-bit images), copying any picture into a bitmap or into the
// raster picture TkxBitmap, and reading picture bytes held in memory through
// a temporary file.

#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxgraphics.h"
#include "cad/image/kxgraphic.h"
#include "platform/image.h"

namespace kv::cad {

class TkxBitmap;
class TkxRasterGraphic;

// A plain bitmap: 24-bit pixels with the pixel format it stands for (the
// device and custom formats are not concrete ones) and an optional mask
// (white: transparent).
class TkxRasterBitmap : public TkxGraphic {
 public:
  TkxRasterBitmap() = default;
  TkxRasterBitmap(int32_t AWidth, int32_t AHeight, TkxPixelFormatKind AFormat = pf24bit);

  std::string GetClassName() const override { return "TkxRasterBitmap"; }
  std::unique_ptr<TkxGraphic> CreateNew() const override { return std::make_unique<TkxRasterBitmap>(); }
  // From another plain bitmap (a copy) or from TkxBitmap; others raise.
  void Assign(const TkxGraphic& Source) override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& R) override;
  bool GetEmpty() const override { return Pixels.empty(); }
  int32_t GetWidth() const override { return Pixels.width(); }
  int32_t GetHeight() const override { return Pixels.height(); }
  void SetWidth(int32_t Value) override;
  void SetHeight(int32_t Value) override;
  // Any picture file the platform reads (BMP, PNG, ...).
  void LoadFromStream(std::istream& Stream) override;
  // A 24-bit BMP file.
  void SaveToStream(std::ostream& Stream) const override;

  platform::Image Pixels;
  platform::Image Mask;
  TkxPixelFormatKind PixelFormat = pf24bit;
};

// An icon: colour pixels and a mask (white: transparent); drawn as the
// window system draws icons (target AND mask, then XOR colour).
class TkxIcon : public TkxGraphic {
 public:
  std::string GetClassName() const override { return "TkxIcon"; }
  std::unique_ptr<TkxGraphic> CreateNew() const override { return std::make_unique<TkxIcon>(); }
  void Assign(const TkxGraphic& Source) override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& R) override;
  bool GetEmpty() const override { return Color.empty(); }
  int32_t GetWidth() const override { return Color.width(); }
  int32_t GetHeight() const override { return Color.height(); }
  void SetWidth(int32_t) override {}
  void SetHeight(int32_t) override {}
  void LoadFromStream(std::istream&) override;
  void SaveToStream(std::ostream&) const override {}

  platform::Image Color;
  platform::Image Mask;
};

// Largest side of a picture drawn into a bitmap.
inline constexpr int32_t kxMaxDrawnBitmapSide = 4096;

// A new picture of the graphic's class with the graphic assigned; when that
// fails, the graphic converted to a plain bitmap. nullptr when neither works.
std::unique_ptr<TkxGraphic> CloneGraphic(const TkxGraphic& Graphic);
// Icons become IconToBitmap, plain bitmaps CopyBitmap, other pictures
// DrawGraphicToBitmap. Raw: that bitmap; otherwise a TkxBitmap assigned from
// it. nullptr on failure (nothing is left behind).
std::unique_ptr<TkxGraphic> GraphicToBitmap(const TkxGraphic* Graphic, bool Raw);
// The icon drawn at (0, 0) on a bitmap of its size, keeping its mask.
std::unique_ptr<TkxRasterBitmap> IconToBitmap(const TkxIcon& Icon);
// A copy for a concrete pixel format; otherwise a 24-bit bitmap with the
// source stretched over it.
std::unique_ptr<TkxRasterBitmap> CopyBitmap(const TkxRasterBitmap& Bitmap);
// A 24-bit bitmap of the graphic's size (larger side at most 4096, each
// side at least 1) with the graphic stretched over it.
std::unique_ptr<TkxRasterBitmap> DrawGraphicToBitmap(const TkxGraphic& Graphic);
// The bitmap size DrawGraphicToBitmap uses for a picture size.
void kxDrawnBitmapSize(int32_t Width, int32_t Height, int32_t& W, int32_t& H);
// Saves the stream's content to a temporary file named prefix + the
// stream's identity in hex + "." + extension, reads it as a picture of
// that extension and returns a clone; the file is always deleted. nullptr
// on any failure.
std::unique_ptr<TkxGraphic> LoadGraphicViaTempFile(std::istream& Stream, const std::string& Prefix,
                                                   const std::string& Extension);

// Between the raster picture and the picture record of the raster image
// entities: the pixels, size, pixel format, transparency and raster
// operation travel; the colour table of an indexed picture is applied.
std::unique_ptr<TkxRasterGraphic> BitmapToRasterGraphic(const TkxBitmap& Bitmap);
// A raster picture of the record's pixels; nullptr when it has none.
std::unique_ptr<TkxBitmap> RasterGraphicToBitmap(const TkxRasterGraphic& Graphic);

}  // namespace kv::cad
