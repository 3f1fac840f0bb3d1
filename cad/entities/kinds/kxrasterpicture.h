#pragma once
// The picture a raster image entity shows, kept as small as the entities
// need it: a picture holds one graphic; a graphic knows its kind (a plain
// bitmap, the CAD side's own bitmap, a metafile, or a picture of another
// file format), its size in pixels, its pixel format, transparency and
// raster operation, and, when they were decoded, its pixels as a 24-bit
// image. Pictures are decoded by the platform's image readers.
//
// A graphic may know only its size and format (no pixels): the sizes,
// reductions and tiles are worked out all the same, and drawing shows
// nothing for it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "cad/entities/base/kxgraphics.h"
#include "platform/image.h"

namespace kv::cad {

enum class TkxGraphicKind : uint8_t {
  Bitmap,    // a plain bitmap
  SgBitmap,  // the CAD side's bitmap, which drawing and rotation work on
  Metafile,  // a vector picture; only its size in bytes is known here
  Other,     // a picture of another format (PNG, JPEG, GIF, TIFF ...)
};

inline constexpr uint32_t RasterOpSrcCopy = 0xCC0020;

class TkxRasterGraphic {
 public:
  TkxRasterGraphic() = default;
  TkxRasterGraphic(TkxGraphicKind AKind, int32_t AWidth, int32_t AHeight, TkxPixelFormatKind AFormat)
      : Kind(AKind), Width(AWidth), Height(AHeight), PixelFormat(AFormat) {}
  // A graphic over decoded pixels.
  TkxRasterGraphic(TkxGraphicKind AKind, platform::Image Image, TkxPixelFormatKind AFormat);

  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool IsMonochrome() const { return PixelFormat == pf1bit; }
  bool IsBitmap() const { return Kind == TkxGraphicKind::Bitmap || Kind == TkxGraphicKind::SgBitmap; }
  const platform::Image* GetPixels() const { return Pixels.get(); }
  std::shared_ptr<const platform::Image> SharedPixels() const { return Pixels; }
  // The colour of pixel (0, 0); false when no pixels are known.
  bool CornerColor(int32_t& Color) const;
  // Turns the graphic clockwise as shown by (Degrees div 90) quarter turns,
  // modulo 4, so -90 turns three quarters.
  void Rotate(int32_t Degrees);
  // A graphic of Width x Height with the pixels averaged down (every source
  // pixel counted once); size only when this graphic has no pixels.
  std::unique_ptr<TkxRasterGraphic> Scaled(TkxGraphicKind AKind, int32_t AWidth, int32_t AHeight,
                                           TkxPixelFormatKind AFormat) const;
  std::unique_ptr<TkxRasterGraphic> Clone() const { return std::make_unique<TkxRasterGraphic>(*this); }

  TkxGraphicKind Kind = TkxGraphicKind::Other;
  int32_t Width = 0;
  int32_t Height = 0;
  TkxPixelFormatKind PixelFormat = pf24bit;
  bool Transparent = false;
  int32_t TransparentColor = 0xFFFFFF;
  uint32_t RasterOp = RasterOpSrcCopy;
  // Size of a metafile in bytes.
  uint32_t MetafileBytes = 0;

 private:
  // Shared between copies; a change makes a new image.
  std::shared_ptr<const platform::Image> Pixels;
};

// A picture: at most one graphic.
class TkxPicture {
 public:
  bool HasGraphic() const { return Graphic && !Graphic->Empty(); }
  TkxRasterGraphic* GetGraphic() const { return Graphic.get(); }
  void SetGraphic(std::unique_ptr<TkxRasterGraphic> G) { Graphic = std::move(G); }
  // A copy of the graphic (none for null).
  void AssignGraphic(const TkxRasterGraphic* G) { Graphic = G ? G->Clone() : nullptr; }
  int32_t GetWidth() const { return Graphic ? Graphic->Width : 0; }
  int32_t GetHeight() const { return Graphic ? Graphic->Height : 0; }
  // Decodes the file through the platform's readers: bitmap files become
  // the CAD side's bitmap with the pixel format their header states, other
  // formats a 24-bit picture. False (the picture emptied) when the file is
  // missing, of an unknown kind or cannot be decoded.
  bool LoadFromFile(const std::string& FileName);
  // The same for bytes of a file of that kind (the platform's kind codes).
  bool LoadFromBytes(const uint8_t* Data, std::size_t Size, uint8_t Kind);

 private:
  std::unique_ptr<TkxRasterGraphic> Graphic;
};

}  // namespace kv::cad
