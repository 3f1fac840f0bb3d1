/*
 * Moves pictures between plain bitmaps, icons, the raster picture and the raster entity record.
 * GraphicToBitmap branches on the dynamic type of its source: a bitmap is copied, an icon is drawn
 * with its mask kept, and another kind is drawn onto a raster canvas over a new bitmap.
 * CloneGraphic tries the picture's own class first and falls back on GraphicToBitmap;
 * LoadGraphicViaTempFile decodes through a file and ends in CloneGraphic.
 */
#include "cad/image/kxgraphicconv.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "cad/entities/kinds/kxrasterpicture.h"
#include "cad/image/kxbitmap.h"
#include "platform/bilddateien.h"
#include "platform/canvas.h"
#include "platform/rastercanvas.h"
#include "platform/system.h"

namespace kv::cad {

namespace {

// Nearest-pixel scaling of Src over the whole of Dst.
void StretchImageOnto(const platform::Image& Src, platform::Image& Dst) {
  if (Src.empty() || Dst.empty()) return;
  platform::RasterCanvas c(Dst);
  c.stretchDraw(platform::Rect{0, 0, Dst.width(), Dst.height()}, Src);
}

// Lowest byte first, whatever the processor's own order: 0x4D42 in two bytes goes out as 42 4D,
// the letters BM that open a bitmap file.
void WriteLE(std::ostream& S, uint32_t V, int Bytes) {
  for (int i = 0; i < Bytes; ++i) S.put(char(uint8_t(V >> (8 * i))));
}

}  // namespace

// ------------------------------------------------------------ plain bitmap

TkxRasterBitmap::TkxRasterBitmap(int32_t AWidth, int32_t AHeight, TkxPixelFormatKind AFormat)
    : Pixels(AWidth, AHeight), PixelFormat(AFormat) {}

void TkxRasterBitmap::Assign(const TkxGraphic& Source) {
  if (auto* b = dynamic_cast<const TkxRasterBitmap*>(&Source)) {
    if (b == this) return;
    Pixels = b->Pixels;
    Mask = b->Mask;
    PixelFormat = b->PixelFormat;
    Changed();
    return;
  }
  if (auto* kb = dynamic_cast<const TkxBitmap*>(&Source)) {
    Pixels = kb->ToImage();
    Mask = platform::Image();
    PixelFormat = kb->GetEmpty() ? pf24bit : kb->GetPixelFormat();
    Changed();
    return;
  }
  TkxGraphic::Assign(Source);
}

void TkxRasterBitmap::Draw(platform::Canvas& Canvas, const platform::Rect& R) {
  if (Pixels.empty() || R.empty()) return;
  Canvas.stretchDraw(R, Pixels);
}

void TkxRasterBitmap::SetWidth(int32_t Value) {
  if (Value == Pixels.width()) return;
  // Crops or extends at the right edge without scaling: from 100 to 60 columns the first 60
  // survive; from 60 to 100 the loop stops at 60 and the rest keep the new image's initial pixels.
  platform::Image n(Value, Pixels.height());
  for (int32_t y = 0; y < n.height(); ++y)
    for (int32_t x = 0; x < std::min(n.width(), Pixels.width()); ++x) n.setPixel(x, y, Pixels.pixel(x, y));
  Pixels = std::move(n);
  Changed();
}

void TkxRasterBitmap::SetHeight(int32_t Value) {
  if (Value == Pixels.height()) return;
  platform::Image n(Pixels.width(), Value);
  for (int32_t y = 0; y < std::min(n.height(), Pixels.height()); ++y)
    for (int32_t x = 0; x < n.width(); ++x) n.setPixel(x, y, Pixels.pixel(x, y));
  Pixels = std::move(n);
  Changed();
}

void TkxRasterBitmap::LoadFromStream(std::istream& Stream) {
  const std::vector<uint8_t> bytes = platform::streamBytes(Stream);
  // The kind by the leading bytes: PNG's signature, else a bitmap file.
  platform::Bildart kind = platform::Bildart::BMP;
  if (bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G')
    kind = platform::Bildart::PNG;
  platform::Bilddatei file;
  std::string error;
  // Decoding goes into a local record, so when it fails the exception leaves the present picture
  // as it was.
  if (!platform::bilddekodieren(kind, bytes.data(), bytes.size(), file, error)) throw EkxGraphicFileError(error);
  Pixels = std::move(file.bild);
  Mask = platform::Image();
  PixelFormat = pf24bit;
  Changed();
}

void TkxRasterBitmap::SaveToStream(std::ostream& Stream) const {
  if (Pixels.empty()) return;
  // The stride serves as the row length in the file, which relies on image rows being padded to
  // multiples of four bytes as the format demands.
  const uint32_t rowSize = uint32_t(Pixels.stride());
  const uint32_t pixelBytes = rowSize * uint32_t(Pixels.height());
  WriteLE(Stream, 0x4D42, 2);
  // 54 is the 14-byte file header plus the 40-byte info header; rows of 300 bytes and a height of
  // 50 give 15000 pixel bytes and a file size of 15054.
  WriteLE(Stream, 54 + pixelBytes, 4);
  WriteLE(Stream, 0, 4);
  WriteLE(Stream, 54, 4);
  WriteLE(Stream, 40, 4);
  WriteLE(Stream, uint32_t(Pixels.width()), 4);
  WriteLE(Stream, uint32_t(Pixels.height()), 4);
  WriteLE(Stream, 1, 2);
  WriteLE(Stream, 24, 2);
  for (int i = 0; i < 6; ++i) WriteLE(Stream, 0, 4);
  // A positive height in the header means bottom-up storage, so the last row goes first.
  for (int32_t y = Pixels.height() - 1; y >= 0; --y)
    Stream.write(reinterpret_cast<const char*>(Pixels.scanLine(y)), std::streamsize(rowSize));
}

// ------------------------------------------------------------ icon

void TkxIcon::Assign(const TkxGraphic& Source) {
  if (auto* i = dynamic_cast<const TkxIcon*>(&Source)) {
    if (i == this) return;
    Color = i->Color;
    Mask = i->Mask;
    Changed();
    return;
  }
  TkxGraphic::Assign(Source);
}

void TkxIcon::Draw(platform::Canvas& Canvas, const platform::Rect& R) {
  if (Color.empty() || R.empty()) return;
  // Black mask pixels clear the target to 0 and the XOR then sets the icon's colour; white ones
  // keep the target, which stays unchanged where the colour is black. Without a mask the colour is
  // copied over the whole rectangle.
  if (!Mask.empty()) Canvas.stretchBlt(R.left, R.top, R.width(), R.height(), Mask, 0, 0, Mask.width(), Mask.height(), platform::SRCAND);
  Canvas.stretchBlt(R.left, R.top, R.width(), R.height(), Color, 0, 0, Color.width(), Color.height(),
                    Mask.empty() ? platform::SRCCOPY : platform::SRCINVERT);
}

void TkxIcon::LoadFromStream(std::istream&) { throw EkxGraphicFileError("Symbole können nicht gelesen werden."); }

// ------------------------------------------------------------ conversions

void kxDrawnBitmapSize(int32_t Width, int32_t Height, int32_t& W, int32_t& H) {
  W = std::max(Width, 0);
  H = std::max(Height, 0);
  const int32_t larger = std::max(W, H);
  if (larger > kxMaxDrawnBitmapSide) {
    // The product is formed in 64 bits because 1000000 x 4096 does not fit in 32. A picture of
    // 10000 x 5 becomes 4096 x 2; at 10000 x 1 the shorter side comes out as 0 and is raised to 1
    // below.
    W = int32_t(int64_t(W) * kxMaxDrawnBitmapSide / larger);
    H = int32_t(int64_t(H) * kxMaxDrawnBitmapSide / larger);
  }
  W = std::max(W, 1);
  H = std::max(H, 1);
}

std::unique_ptr<TkxRasterBitmap> DrawGraphicToBitmap(const TkxGraphic& Graphic) {
  int32_t w = 0, h = 0;
  kxDrawnBitmapSize(Graphic.GetWidth(), Graphic.GetHeight(), w, h);
  auto result = std::make_unique<TkxRasterBitmap>(w, h, pf24bit);
  platform::RasterCanvas c(result->Pixels);
  // Drawing may change caches of the picture, not what it shows.
  const_cast<TkxGraphic&>(Graphic).Draw(c, platform::Rect{0, 0, w, h});
  return result;
}

std::unique_ptr<TkxRasterBitmap> IconToBitmap(const TkxIcon& Icon) {
  auto result = std::make_unique<TkxRasterBitmap>(Icon.GetWidth(), Icon.GetHeight(), pf24bit);
  result->Mask = Icon.Mask;
  platform::RasterCanvas c(result->Pixels);
  const_cast<TkxIcon&>(Icon).Draw(c, platform::Rect{0, 0, Icon.GetWidth(), Icon.GetHeight()});
  return result;
}

std::unique_ptr<TkxRasterBitmap> CopyBitmap(const TkxRasterBitmap& Bitmap) {
  auto result = std::make_unique<TkxRasterBitmap>();
  // Assign would carry a device or custom format over, so those two take the path below, which
  // ends in pf24bit. Source and target have the same size there, so the stretch maps pixel to
  // pixel.
  if (Bitmap.PixelFormat != pfDevice && Bitmap.PixelFormat != pfCustom) {
    result->Assign(Bitmap);
    return result;
  }
  result->Pixels = platform::Image(Bitmap.GetWidth(), Bitmap.GetHeight());
  result->PixelFormat = pf24bit;
  StretchImageOnto(Bitmap.Pixels, result->Pixels);
  return result;
}

std::unique_ptr<TkxGraphic> GraphicToBitmap(const TkxGraphic* Graphic, bool Raw) {
  if (!Graphic) return nullptr;
  try {
    std::unique_ptr<TkxRasterBitmap> bmp;
    if (auto* icon = dynamic_cast<const TkxIcon*>(Graphic)) {
      bmp = IconToBitmap(*icon);
    } else if (auto* rb = dynamic_cast<const TkxRasterBitmap*>(Graphic)) {
      try {
        bmp = CopyBitmap(*rb);
      } catch (const std::exception&) {
        bmp = DrawGraphicToBitmap(*Graphic);
      }
    } else {
      bmp = DrawGraphicToBitmap(*Graphic);
    }
    if (Raw) return bmp;
    auto result = std::make_unique<TkxBitmap>();
    result->AssignFromBitmap(*bmp);
    return result;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::unique_ptr<TkxGraphic> CloneGraphic(const TkxGraphic& Graphic) {
  try {
    // A null result and an exception from CreateNew or Assign lead to the same fallback, so the
    // handler below has nothing to do.
    std::unique_ptr<TkxGraphic> copy = Graphic.CreateNew();
    if (copy) {
      copy->Assign(Graphic);
      return copy;
    }
  } catch (const std::exception&) {
  }
  return GraphicToBitmap(&Graphic, true);
}

std::unique_ptr<TkxGraphic> LoadGraphicViaTempFile(std::istream& Stream, const std::string& Prefix,
                                                   const std::string& Extension) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path folder = fs::temp_directory_path(ec);
  if (ec || folder.empty()) return nullptr;
  char id[32];
  // The stream's address in hex keeps the names for two streams alive at the same time apart
  // within a process.
  std::snprintf(id, sizeof id, "%llX", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&Stream)));
  const fs::path file = folder / (Prefix + id + "." + Extension);
  // Constructed before the file is created, so its destructor deletes the file on each return or
  // exception that follows; the error code keeps the removal from throwing.
  struct Remover {
    fs::path P;
    ~Remover() {
      std::error_code e;
      fs::remove(P, e);
    }
  } remover{file};
  try {
    {
      // The inner block closes the output before the file is read and removed.
      std::ofstream out(file, std::ios::binary | std::ios::trunc);
      if (!out) return nullptr;
      // Copying starts at the stream's current position. Inserting no characters sets the fail
      // bit, so an exhausted stream returns nullptr below.
      out << Stream.rdbuf();
      out.flush();
      if (!out) return nullptr;
    }
    const platform::Bildart kind = platform::bildartausname(file.string());
    if (kind == platform::Bildart::unbekannt || !platform::bildartlesbar(kind)) return nullptr;
    platform::Bilddatei decoded;
    std::string error;
    if (!platform::bilddateilesen(file.string(), decoded, error)) return nullptr;
    TkxRasterBitmap loaded;
    loaded.Pixels = std::move(decoded.bild);
    if (loaded.GetEmpty()) return nullptr;
    return CloneGraphic(loaded);
  } catch (const std::exception&) {
    return nullptr;
  }
}

// ------------------------------------------------------------ entity picture record

std::unique_ptr<TkxRasterGraphic> BitmapToRasterGraphic(const TkxBitmap& Bitmap) {
  auto g = std::make_unique<TkxRasterGraphic>(TkxGraphicKind::SgBitmap, Bitmap.ToImage(),
                                               Bitmap.GetEmpty() ? pf24bit : Bitmap.GetPixelFormat());
  g->Transparent = Bitmap.Transparent;
  g->RasterOp = Bitmap.GetRasterOp();
  return g;
}

std::unique_ptr<TkxBitmap> RasterGraphicToBitmap(const TkxRasterGraphic& Graphic) {
  const platform::Image* px = Graphic.GetPixels();
  if (!px || px->empty()) return nullptr;
  auto b = std::make_unique<TkxBitmap>();
  b->AssignFromImage(*px, Graphic.PixelFormat);
  // Set after the pixels, so the record's values hold whatever the assignment did to them.
  b->Transparent = Graphic.Transparent;
  b->SetRasterOp(Graphic.RasterOp);
  return b;
}

}  // namespace kv::cad
