#include "cad/entities/kinds/kxrasterpicture.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/bilddateien.h"

namespace kv::cad {

namespace kxrasterpicture {
// The bit count a bitmap file states in its header; 24 when it cannot be read.
int32_t bitmapBits(const uint8_t* h, std::size_t Size) {
  if (!h || Size < 30 || h[0] != 'B' || h[1] != 'M') return 24;
  const uint32_t headerSize = uint32_t(h[14]) | uint32_t(h[15]) << 8 | uint32_t(h[16]) << 16 | uint32_t(h[17]) << 24;
  // The old OS/2 header keeps the bit count two bytes earlier.
  const int32_t bits = headerSize == 12 ? int32_t(h[24] | h[25] << 8) : int32_t(h[28] | h[29] << 8);
  switch (bits) {
    case 1: case 4: case 8: case 16: case 24: case 32: return bits;
    default: return 24;
  }
}
}  // namespace kxrasterpicture

TkxRasterGraphic::TkxRasterGraphic(TkxGraphicKind AKind, platform::Image Image, TkxPixelFormatKind AFormat)
    : Kind(AKind), Width(Image.width()), Height(Image.height()), PixelFormat(AFormat) {
  if (!Image.empty()) Pixels = std::make_shared<const platform::Image>(std::move(Image));
}

bool TkxRasterGraphic::CornerColor(int32_t& Color) const {
  if (!Pixels || Pixels->empty()) return false;
  Color = int32_t(Pixels->pixel(0, 0));
  return true;
}

void TkxRasterGraphic::Rotate(int32_t Degrees) {
  const int32_t q = (((Degrees / 90) % 4) + 4) % 4;
  if (q == 0) return;
  if (q != 2) std::swap(Width, Height);
  if (!Pixels) return;
  const platform::Image& s = *Pixels;
  const int32_t w = s.width(), h = s.height();
  platform::Image d(q == 2 ? w : h, q == 2 ? h : w);
  // Clockwise quarter turns as the picture is shown (rows top-down), the
  // way the raster picture turns; in blocks, so that the target's columns
  // stay in the cache.
  constexpr int32_t block = 64;
  for (int32_t by = 0; by < h; by += block)
    for (int32_t bx = 0; bx < w; bx += block) {
      const int32_t ey = std::min(by + block, h), ex = std::min(bx + block, w);
      for (int32_t y = by; y < ey; ++y) {
        const uint8_t* in = s.scanLine(y) + std::size_t(bx) * 3;
        for (int32_t x = bx; x < ex; ++x, in += 3) {
          uint8_t* out;
          switch (q) {
            case 1: out = d.scanLine(x) + std::size_t(h - 1 - y) * 3; break;
            case 2: out = d.scanLine(h - 1 - y) + std::size_t(w - 1 - x) * 3; break;
            default: out = d.scanLine(w - 1 - x) + std::size_t(y) * 3; break;
          }
          out[0] = in[0];
          out[1] = in[1];
          out[2] = in[2];
        }
      }
    }
  Pixels = std::make_shared<const platform::Image>(std::move(d));
}

std::unique_ptr<TkxRasterGraphic> TkxRasterGraphic::Scaled(TkxGraphicKind AKind, int32_t AWidth, int32_t AHeight,
                                                           TkxPixelFormatKind AFormat) const {
  AWidth = std::max(AWidth, 1);
  AHeight = std::max(AHeight, 1);
  if (!Pixels || Pixels->empty()) {
    auto r = std::make_unique<TkxRasterGraphic>(AKind, AWidth, AHeight, AFormat);
    r->Transparent = Transparent;
    r->TransparentColor = TransparentColor;
    return r;
  }
  const platform::Image& s = *Pixels;
  const int32_t sw = s.width(), sh = s.height();
  // Sums per target pixel: one pass over the source rows, each source pixel
  // added to the target pixel it falls into.
  std::vector<int32_t> colOf(static_cast<std::size_t>(sw));
  for (int32_t x = 0; x < sw; ++x) colOf[std::size_t(x)] = int32_t(int64_t(x) * AWidth / sw);
  platform::Image d(AWidth, AHeight);
  std::vector<uint64_t> acc(static_cast<std::size_t>(AWidth) * 3);
  std::vector<uint64_t> cnt(static_cast<std::size_t>(AWidth));
  int32_t row = 0;
  auto flush = [&](int32_t TargetRow) {
    uint8_t* out = d.scanLine(TargetRow);
    for (int32_t x = 0; x < AWidth; ++x) {
      const uint64_t n = cnt[std::size_t(x)];
      for (int c = 0; c < 3; ++c)
        out[x * 3 + c] = n ? uint8_t((acc[std::size_t(x) * 3 + c] + n / 2) / n) : 0;
    }
    std::fill(acc.begin(), acc.end(), 0);
    std::fill(cnt.begin(), cnt.end(), 0);
  };
  for (int32_t y = 0; y < sh; ++y) {
    const int32_t ty = int32_t(int64_t(y) * AHeight / sh);
    while (row < ty) flush(row++);
    const uint8_t* in = s.scanLine(y);
    for (int32_t x = 0; x < sw; ++x) {
      const std::size_t tx = std::size_t(colOf[std::size_t(x)]);
      for (int c = 0; c < 3; ++c) acc[tx * 3 + c] += in[x * 3 + c];
      ++cnt[tx];
    }
  }
  while (row < AHeight) flush(row++);
  auto r = std::make_unique<TkxRasterGraphic>(AKind, std::move(d), AFormat);
  r->Transparent = Transparent;
  r->TransparentColor = TransparentColor;
  return r;
}

bool TkxPicture::LoadFromFile(const std::string& FileName) {
  Graphic.reset();
  const platform::Bildart art = platform::bildartausname(FileName);
  if (art == platform::Bildart::unbekannt) return false;
  std::vector<uint8_t> bytes;
  try {
    std::ifstream in(FileName, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    // No picture we would keep is that large.
    if (length < 0 || uint64_t(length) > uint64_t(platform::Bildpixelgrenze) * 8) return false;
    bytes.resize(std::size_t(length));
    in.seekg(0);
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) return false;
  } catch (...) {
    return false;
  }
  return LoadFromBytes(bytes.data(), bytes.size(), uint8_t(art));
}

bool TkxPicture::LoadFromBytes(const uint8_t* Data, std::size_t Size, uint8_t Kind) {
  Graphic.reset();
  const auto art = platform::Bildart(Kind);
  if (!Data || Size == 0 || art == platform::Bildart::unbekannt || Kind > uint8_t(platform::Bildart::TIFF))
    return false;
  platform::Bilddatei datei;
  std::string fehler;
  try {
    if (!platform::bilddekodieren(art, Data, Size, datei, fehler) || datei.bild.empty()) return false;
  } catch (...) {
    return false;
  }
  if (art == platform::Bildart::BMP) {
    const TkxPixelFormatKind f = BitCountToPixelFormat(kxrasterpicture::bitmapBits(Data, Size));
    Graphic = std::make_unique<TkxRasterGraphic>(TkxGraphicKind::Bitmap, std::move(datei.bild), f);
  } else {
    Graphic = std::make_unique<TkxRasterGraphic>(TkxGraphicKind::Other, std::move(datei.bild), pf24bit);
  }
  return true;
}

}  // namespace kv::cad
