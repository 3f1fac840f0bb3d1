#pragma once
// The raster picture of the CAD side: one device-independent bitmap (a
// 40-byte BITMAPINFOHEADER with its colour table, and the pixel rows stored
// bottom-up) shared by reference between copies. It draws through the
// canvas's StretchDIBits with a raster operation, turns by quarter turns and
// writes itself as a BMP file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "cad/entities/base/kxgraphics.h"
#include "cad/image/kxgraphic.h"

namespace kv::platform {
class Image;
}

namespace kv::cad {

class TkxRasterBitmap;

// The bitmap's storage: the header (with the colour table) and the pixel
// rows. Pictures share one of these until one of them changes its size,
// format or orientation.
struct TkxBitmapImage {
  std::vector<uint8_t> Header;
  std::vector<uint8_t> Bits;
};

inline constexpr uint32_t kxBitmapInfoHeaderSize = 40;
inline constexpr uint32_t kxBiRgb = 0;
inline constexpr uint32_t kxBiBitFields = 3;

// Bits per pixel of a pixel format: 0 for the device and custom formats.
int32_t kxBitmapFormatBits(TkxPixelFormatKind Format);
// Bytes of one pixel row: rows are padded to whole 32-bit words.
size_t kxBitmapRowSize(int32_t Width, int32_t Bits);

class TkxBitmap : public TkxGraphic {
 public:
  TkxBitmap();
  ~TkxBitmap() override = default;

  std::string GetClassName() const override { return "TkxBitmap"; }

  void Assign(const TkxGraphic& Source) override;
  void AssignTo(TkxGraphic& Dest) const override;
  void Draw(platform::Canvas& Canvas, const platform::Rect& R) override;
  bool GetEmpty() const override { return Width == 0 || Height == 0 || kxBitmapFormatBits(PixelFormat) == 0; }
  int32_t GetWidth() const override { return Width; }
  int32_t GetHeight() const override { return Height; }
  // Sides are kept as 16-bit values: negative values become 0, larger ones
  // 65535.
  void SetWidth(int32_t Value) override;
  void SetHeight(int32_t Value) override;
  // Reads a BMP file (through the platform's readers) as a 24-bit picture;
  // EkxGraphicFileError when the bytes are no readable bitmap.
  void LoadFromStream(std::istream& Stream) override;
  // Writes a BMP file; an empty picture writes nothing.
  void SaveToStream(std::ostream& Stream) const override;
  void LoadFromClipboardFormat() override;
  void SaveToClipboardFormat() const override;
  std::unique_ptr<TkxGraphic> CreateNew() const override { return std::make_unique<TkxBitmap>(); }

  TkxPixelFormatKind GetPixelFormat() const { return PixelFormat; }
  // Stores a different format and makes new (black) storage.
  void SetPixelFormat(TkxPixelFormatKind Value);
  uint32_t GetRasterOp() const { return RasterOp; }
  void SetRasterOp(uint32_t Value) { RasterOp = Value; }
  // The ternary raster operation of an operation index (0xCC: SRCCOPY).
  void SetRopIndex(uint8_t Index);
  // Copies 4 x 2^bits bytes into the colour table of an indexed picture;
  // nothing for other formats or without a header.
  void SetColorTable(const uint8_t* Table);
  // Turns the picture by (Angle div 90) quarter turns, modulo 4 (-90 turns
  // three quarters); 90 turns clockwise as displayed.
  void Rotate(int32_t Angle);

  // Address of a picture row (0 = top); nullptr without pixels or for a
  // row outside the picture.
  uint8_t* GetScanLine(int32_t Row);
  const uint8_t* GetScanLine(int32_t Row) const;
  size_t GetRowSize() const { return kxBitmapRowSize(Width, kxBitmapFormatBits(PixelFormat)); }
  // The header with its colour table (empty for an empty picture) and the
  // pixel rows, bottom row first.
  const std::vector<uint8_t>& GetHeader() const { return Image->Header; }
  const std::vector<uint8_t>& GetBits() const { return Image->Bits; }
  // Whether both pictures hold the same storage.
  bool SharesImageWith(const TkxBitmap& Other) const { return Image == Other.Image; }

  // Takes the pixels of a 24-bit image: width, height and format from the
  // bitmap, the raster operation SRCCOPY. Indexed formats get a colour table
  // of the image's colours (the first ones met; further colours take the
  // nearest entry).
  void AssignFromBitmap(const TkxRasterBitmap& Bitmap);
  void AssignFromImage(const platform::Image& Pixels, TkxPixelFormatKind Format = pf24bit);
  // The picture as a 24-bit image, rows top first (the colour table applied).
  platform::Image ToImage() const;
  // Colour of a pixel as 0x00BBGGRR (0 outside the picture).
  uint32_t GetPixelColor(int32_t X, int32_t Y) const;

  bool Transparent = false;
  // Called with the picture before each new row while it is being turned.
  std::function<void(TkxBitmap&)> OnRow;

 private:
  uint16_t Height = 0;
  std::shared_ptr<TkxBitmapImage> Image;
  TkxPixelFormatKind PixelFormat = pfDevice;
  uint16_t Width = 0;
  uint32_t RasterOp = 0x00CC0020;

  void RecreateStorage();
  void MakePrivate();
  // Converts the rows [Y0, Y1) and columns [X0, X1) to a 24-bit image.
  platform::Image ToImagePart(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) const;
};

}  // namespace kv::cad
