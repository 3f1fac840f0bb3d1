/*
 * Keeps a picture as DIB data, header bytes with an optional colour table plus bottom-up pixel
 * rows, in a storage block that several bitmaps may share. Assigning from another bitmap shares
 * the block. RecreateStorage swaps in blank storage when size or format changes, while MakePrivate
 * copies the block before an in-place edit. Other pictures come in through AssignFromImage, which
 * converts B, G, R pixels to the wanted depth, and go out through ToImagePart, which resolves
 * colour tables and channel masks. Drawing, pixel lookup and stretching onto other bitmaps all
 * read through that second path.
 */
#include "cad/image/kxbitmap.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>
#include <unordered_map>

#include "cad/image/kxgraphicconv.h"
#include "platform/bilddateien.h"
#include "platform/canvas.h"
#include "platform/image.h"
#include "platform/system.h"

namespace kv::cad {

namespace {

// A field that would reach past the end reads as 0, so a short or empty header looks like one
// without compression, masks or image size.
uint32_t ReadU32(const std::vector<uint8_t>& B, size_t At) {
  if (B.size() < At + 4) return 0;
  return uint32_t(B[At]) | (uint32_t(B[At + 1]) << 8) | (uint32_t(B[At + 2]) << 16) | (uint32_t(B[At + 3]) << 24);
}

// Header fields are written byte by byte, low byte first, so the result is the BMP layout whatever
// the host's byte order or the alignment of P.
void WriteU16(uint8_t* P, uint16_t V) {
  P[0] = uint8_t(V);
  P[1] = uint8_t(V >> 8);
}

void WriteU32(uint8_t* P, uint32_t V) {
  for (int i = 0; i < 4; ++i) P[i] = uint8_t(V >> (8 * i));
}

uint16_t ClampSide(int32_t Value) { return uint16_t(std::clamp<int32_t>(Value, 0, 65535)); }

// a * b / c rounded to the nearest integer, halves away from zero.
int32_t MulDivRound(int32_t A, int32_t B, int32_t C) {
  // The product is formed in double because two picture-sized factors can leave the 32-bit range:
  // 65535 * 40000 is about 2.6 thousand million. C must not be 0; Draw returns early on empty
  // pictures and empty rectangles for that reason.
  return int32_t(std::llround(double(A) * double(B) / double(C)));
}

// The low words of the named raster operations; the platform's canvases
// decide by the operation index alone.
uint16_t RopLowWord(uint8_t Index) {
  switch (Index) {
    case 0x00: return 0x0042;
    case 0x11: return 0x00A6;
    case 0x33: return 0x0008;
    case 0x44: return 0x0328;
    case 0x55: return 0x0009;
    case 0x5A: return 0x0049;
    case 0x66: return 0x0046;
    case 0x88: return 0x00C6;
    case 0xBB: return 0x0226;
    case 0xC0: return 0x00CA;
    case 0xCC: return 0x0020;
    case 0xEE: return 0x0086;
    case 0xF0: return 0x0021;
    case 0xFB: return 0x0A09;
    case 0xFF: return 0x0062;
    default: return 0;
  }
}

// One channel out of a 16-bit pixel by its mask, scaled to 0..255.
uint8_t MaskChannel(uint32_t V, uint32_t Mask) {
  if (Mask == 0) return 0;
  int shift = 0;
  while (((Mask >> shift) & 1u) == 0) ++shift;
  // With the mask moved down to bit 0, its value is also the channel's maximum. For mask 0x7C00
  // and pixel 0x4000 the shift is 10 and max is 31, so the channel is 16 * 255 / 31 = 131.
  const uint32_t max = Mask >> shift;
  return uint8_t(((V & Mask) >> shift) * 255u / max);
}

// Reads pixel X of a row of the given depth as an index (indexed formats)
// or as raw bits.
inline uint32_t RawPixel(const uint8_t* Row, int32_t X, int32_t Bits) {
  // The leftmost pixel sits in the highest bits of a byte: at 1 bit, X = 10 is byte 1 shifted
  // right by 5; at 4 bits, even X is the high half. X is not checked here, so callers must keep it
  // inside the row.
  switch (Bits) {
    case 1: return (Row[X >> 3] >> (7 - (X & 7))) & 1u;
    case 4: return (Row[X >> 1] >> ((X & 1) ? 0 : 4)) & 0xFu;
    case 8: return Row[X];
    case 16: return uint32_t(Row[2 * X]) | (uint32_t(Row[2 * X + 1]) << 8);
    case 24: return uint32_t(Row[3 * X]) | (uint32_t(Row[3 * X + 1]) << 8) | (uint32_t(Row[3 * X + 2]) << 16);
    case 32:
      return uint32_t(Row[4 * X]) | (uint32_t(Row[4 * X + 1]) << 8) | (uint32_t(Row[4 * X + 2]) << 16) |
             (uint32_t(Row[4 * X + 3]) << 24);
    default: return 0;
  }
}

// Copies Count pixels of a source at (SrcX, SrcY), advancing by (DX, DY)
// per pixel, one after another into Dst (packed from the most significant
// bits for 1 and 4 bits per pixel; Dst then starts zeroed).
void CopyPixelRun(const TkxBitmap& Src, int32_t Bits, int32_t SrcX, int32_t SrcY, int32_t DX, int32_t DY,
                  int32_t Count, uint8_t* Dst) {
  const size_t rowSize = Src.GetRowSize();
  // Picture row 0 is the last row in memory, so moving down the picture means moving to lower
  // addresses. The step has to be signed for that.
  const uint8_t* base = Src.GetScanLine(0);
  // Rows are bottom-up: picture row y lies at base - y * rowSize.
  const ptrdiff_t rowStep = -ptrdiff_t(rowSize);
  int32_t x = SrcX, y = SrcY;
  if (Bits == 1 || Bits == 4) {
    for (int32_t i = 0; i < Count; ++i, x += DX, y += DY) {
      const uint8_t* row = base + ptrdiff_t(y) * rowStep;
      const uint32_t v = RawPixel(row, x, Bits);
      // Bits are only ORed in, which is why the destination must start at zero.
      if (Bits == 1)
        Dst[i >> 3] |= uint8_t(v << (7 - (i & 7)));
      else
        Dst[i >> 1] |= uint8_t(v << ((i & 1) ? 0 : 4));
    }
    return;
  }
  const int32_t bytes = Bits / 8;
  for (int32_t i = 0; i < Count; ++i, x += DX, y += DY) {
    const uint8_t* p = base + ptrdiff_t(y) * rowStep + ptrdiff_t(x) * bytes;
    std::memcpy(Dst + ptrdiff_t(i) * bytes, p, size_t(bytes));
  }
}

}  // namespace

// Gives 0 for formats without a depth of their own, the first one and those from 8 up.
// AssignFromImage turns that 0 into 24 bits.
int32_t kxBitmapFormatBits(TkxPixelFormatKind Format) {
  static constexpr int32_t bits[8] = {0, 1, 4, 8, 16, 16, 24, 32};
  return Format < 8 ? bits[Format] : 0;
}

size_t kxBitmapRowSize(int32_t Width, int32_t Bits) {
  if (Width <= 0 || Bits <= 0) return 0;
  // Rows are padded to whole 32-bit units, as DIBs require. Ten pixels at 24 bits are 240 bits,
  // (240 + 31) / 32 = 8 units, so 32 bytes. The 64-bit product keeps wide rows from overflowing.
  return size_t((int64_t(Width) * Bits + 31) / 32) * 4;
}

// The bitmap starts with an empty block rather than a null pointer, so the methods can use Image
// without a null check.
TkxBitmap::TkxBitmap() : Image(std::make_shared<TkxBitmapImage>()) {}

// Starts over with zeroed pixels and a zeroed colour table for the current Width, Height and
// PixelFormat; nothing of the old picture is carried over. Callers set those three fields first.
void TkxBitmap::RecreateStorage() {
  // Other bitmaps still hold the shared block, so it is left to them and this one gets its own
  // before anything is cleared.
  if (Image.use_count() > 1)
    Image = std::make_shared<TkxBitmapImage>();
  Image->Header.clear();
  Image->Header.shrink_to_fit();
  Image->Bits.clear();
  Image->Bits.shrink_to_fit();
  if (!GetEmpty()) {
    const int32_t bits = kxBitmapFormatBits(PixelFormat);
    // An indexed format has 2^bits colour entries of 4 bytes behind the header: 8 bytes at 1 bit,
    // 64 at 4 bits, 1024 at 8 bits. Deeper formats have none.
    const size_t headerSize = kxBitmapInfoHeaderSize + (bits <= 8 ? 4u << bits : 0u);
    Image->Header.assign(headerSize, 0);
    uint8_t* h = Image->Header.data();
    WriteU32(h, kxBitmapInfoHeaderSize);
    WriteU32(h + 4, Width);
    // A positive height marks the rows as bottom-up, which is the order GetScanLine computes.
    // Compression and image size stay 0, which is valid for uncompressed pixels.
    WriteU32(h + 8, Height);
    WriteU16(h + 12, 1);
    WriteU16(h + 14, uint16_t(bits));
    Image->Bits.assign(GetRowSize() * Height, 0);
  }
  Changed();
}

// Unlike RecreateStorage this keeps the contents. It has to run before header or pixels are edited
// in place, or the edit would show in every bitmap sharing the block.
void TkxBitmap::MakePrivate() {
  if (Image.use_count() > 1) Image = std::make_shared<TkxBitmapImage>(*Image);
}

// The value is limited to 0..65535 before the comparison. A real change throws the picture away,
// while setting the current width again keeps it.
void TkxBitmap::SetWidth(int32_t Value) {
  const uint16_t v = ClampSide(Value);
  if (v == Width) return;
  Width = v;
  RecreateStorage();
}

void TkxBitmap::SetHeight(int32_t Value) {
  const uint16_t v = ClampSide(Value);
  if (v == Height) return;
  Height = v;
  RecreateStorage();
}

void TkxBitmap::SetPixelFormat(TkxPixelFormatKind Value) {
  if (Value == PixelFormat) return;
  PixelFormat = Value;
  RecreateStorage();
}

// The index goes into the third byte above its low word, so 0xCC gives 0x00CC0020, the plain copy.
// An index outside the table gets a low word of 0.
void TkxBitmap::SetRopIndex(uint8_t Index) { RasterOp = (uint32_t(Index) << 16) | RopLowWord(Index); }

void TkxBitmap::SetColorTable(const uint8_t* Table) {
  const int32_t bits = kxBitmapFormatBits(PixelFormat);
  if (!Table || bits == 0 || bits > 8) return;
  // Table must hold a full set of 2^bits entries of 4 bytes in the order blue, green, red, unused;
  // a shorter one would be read past its end.
  const size_t n = size_t(4) << bits;
  // Without storage there is no room for a table and the call is ignored. Testing this before
  // MakePrivate avoids copying the block for nothing.
  if (Image->Header.size() < kxBitmapInfoHeaderSize + n) return;
  MakePrivate();
  std::memcpy(Image->Header.data() + kxBitmapInfoHeaderSize, Table, n);
  Changed();
}

uint8_t* TkxBitmap::GetScanLine(int32_t Row) {
  if (Image->Bits.empty() || Row < 0 || Row >= Height) return nullptr;
  // With 3 rows of 4 bytes, row 0 starts at byte 8 and row 2 at byte 0.
  return Image->Bits.data() + size_t(Height - Row - 1) * GetRowSize();
}

const uint8_t* TkxBitmap::GetScanLine(int32_t Row) const {
  if (Image->Bits.empty() || Row < 0 || Row >= Height) return nullptr;
  return Image->Bits.data() + size_t(Height - Row - 1) * GetRowSize();
}

void TkxBitmap::Rotate(int32_t Angle) {
  // Only whole quarter turns count, and the mask folds turns of either sign into 0..3: 450 gives 5
  // & 3 = 1, -90 gives -1 & 3 = 3, and 45 gives 0 and changes nothing. A quarter of 1 turns
  // clockwise, since the old bottom-left pixel becomes the new top-left one.
  const int32_t quarter = (Angle / 90) & 3;
  if (GetEmpty() || quarter == 0 || Image->Bits.empty()) return;
  MakePrivate();
  const int32_t bits = kxBitmapFormatBits(PixelFormat);
  const int32_t w = Width, h = Height;
  const int32_t nw = quarter == 2 ? w : h;
  const int32_t nh = quarter == 2 ? h : w;
  const size_t newRow = kxBitmapRowSize(nw, bits);
  // The turned picture is built in a separate buffer because each new row still reads old pixels
  // from all over the picture. Width, Height and the bits are replaced only after the last row, so
  // OnRow sees the unrotated picture.
  std::vector<uint8_t> out(newRow * size_t(nh), 0);
  for (int32_t ny = 0; ny < nh; ++ny) {
    if (OnRow) OnRow(*this);
    uint8_t* dst = out.data() + size_t(nh - ny - 1) * newRow;
    switch (quarter) {
      case 1:  // new (nx, ny) comes from old (ny, h - 1 - nx)
        CopyPixelRun(*this, bits, ny, h - 1, 0, -1, nw, dst);
        break;
      case 3:  // new (nx, ny) comes from old (w - 1 - ny, nx)
        CopyPixelRun(*this, bits, w - 1 - ny, 0, 0, 1, nw, dst);
        break;
      default:  // new (nx, ny) comes from old (w - 1 - nx, h - 1 - ny)
        CopyPixelRun(*this, bits, w - 1, h - 1 - ny, -1, 0, nw, dst);
        break;
    }
  }
  Image->Bits = std::move(out);
  Width = uint16_t(nw);
  Height = uint16_t(nh);
  if (Image->Header.size() >= kxBitmapInfoHeaderSize) {
    uint8_t* hd = Image->Header.data();
    WriteU32(hd + 4, Width);
    WriteU32(hd + 8, Height);
    // The image size field is refreshed only when it was in use; 0 is allowed for uncompressed
    // pixels and stays 0.
    if (ReadU32(Image->Header, 20) != 0) WriteU32(hd + 20, uint32_t(Image->Bits.size()));
  }
  Changed();
}

uint32_t TkxBitmap::GetPixelColor(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= Width || Y >= Height) return 0;
  // Converting a one-pixel part applies the same colour table and masks as drawing does. It builds
  // an image per call, so loops over many pixels are better served by ToImage. Outside the picture
  // the result is 0.
  const platform::Image one = ToImagePart(X, Y, X + 1, Y + 1);
  return one.empty() ? 0 : one.pixel(0, 0);
}

platform::Image TkxBitmap::ToImage() const { return ToImagePart(0, 0, Width, Height); }

// X1 and Y1 are exclusive. The rectangle is first cut to the picture, so the result can be smaller
// than asked for, and it is empty when nothing remains.
platform::Image TkxBitmap::ToImagePart(int32_t X0, int32_t Y0, int32_t X1, int32_t Y1) const {
  X0 = std::max(X0, 0);
  Y0 = std::max(Y0, 0);
  X1 = std::min<int32_t>(X1, Width);
  Y1 = std::min<int32_t>(Y1, Height);
  if (GetEmpty() || Image->Bits.empty() || X1 <= X0 || Y1 <= Y0) return {};
  const int32_t bits = kxBitmapFormatBits(PixelFormat);
  const std::vector<uint8_t>& hd = Image->Header;
  // Colour table of an indexed picture (missing entries are black).
  const uint8_t* table = nullptr;
  size_t tableEntries = 0;
  if (bits <= 8 && hd.size() > kxBitmapInfoHeaderSize) {
    table = hd.data() + kxBitmapInfoHeaderSize;
    tableEntries = (hd.size() - kxBitmapInfoHeaderSize) / 4;
  }
  // Without bit fields a 16-bit pixel has 5 bits per channel. Other layouts, such as 6 bits of
  // green, are read from the three masks behind the basic header, which needs at least 52 header
  // bytes.
  uint32_t rMask = 0x7C00, gMask = 0x03E0, bMask = 0x001F;
  if (bits == 16 && ReadU32(hd, 16) == kxBiBitFields && hd.size() >= 52) {
    rMask = ReadU32(hd, 40);
    gMask = ReadU32(hd, 44);
    bMask = ReadU32(hd, 48);
  }
  platform::Image out(X1 - X0, Y1 - Y0);
  for (int32_t y = Y0; y < Y1; ++y) {
    const uint8_t* row = GetScanLine(y);
    uint8_t* o = out.scanLine(y - Y0);
    for (int32_t x = X0; x < X1; ++x, o += 3) {
      const uint32_t v = RawPixel(row, x, bits);
      if (bits <= 8) {
        if (table && v < tableEntries) {
          o[0] = table[4 * v];
          o[1] = table[4 * v + 1];
          o[2] = table[4 * v + 2];
        }
      } else if (bits == 16) {
        o[0] = MaskChannel(v, bMask);
        o[1] = MaskChannel(v, gMask);
        o[2] = MaskChannel(v, rMask);
      } else {
        o[0] = uint8_t(v);
        o[1] = uint8_t(v >> 8);
        o[2] = uint8_t(v >> 16);
      }
    }
  }
  return out;
}

void TkxBitmap::AssignFromImage(const platform::Image& Pixels, TkxPixelFormatKind Format) {
  if (kxBitmapFormatBits(Format) == 0) Format = pf24bit;
  // One new storage for the new size and format.
  Width = ClampSide(Pixels.width());
  Height = ClampSide(Pixels.height());
  PixelFormat = Format;
  RasterOp = 0x00CC0020;
  if (Image.use_count() > 1) Image = std::make_shared<TkxBitmapImage>();
  // RecreateStorage ends with Changed(), when the picture is still all zeros. The handler is taken
  // out meanwhile, so it hears only of the finished picture, and it is put back even when the
  // allocation throws.
  const std::function<void(TkxGraphic&)> change = std::move(OnChange);
  OnChange = nullptr;
  try {
    RecreateStorage();
  } catch (...) {
    OnChange = change;
    throw;
  }
  OnChange = change;
  if (GetEmpty()) {
    Changed();
    return;
  }
  const int32_t bits = kxBitmapFormatBits(PixelFormat);
  if (bits <= 8) {
    // The colour table: the picture's colours in the order met, further
    // colours mapped to the nearest entry.
    const size_t maxEntries = size_t(1) << bits;
    std::vector<uint32_t> colours;
    std::unordered_map<uint32_t, uint8_t> index;
    // Nearest means the smallest squared distance over the three channels, with ties going to the
    // earlier entry. With black and white in a full 1-bit table, grey 0x808080 is 3 * 128² = 49152
    // from black and 3 * 127² = 48387 from white, so it becomes white.
    auto nearest = [&](uint32_t c) {
      size_t best = 0;
      int64_t bestD = INT64_MAX;
      for (size_t i = 0; i < colours.size(); ++i) {
        const int64_t db = int64_t(c & 0xFF) - int64_t(colours[i] & 0xFF);
        const int64_t dg = int64_t((c >> 8) & 0xFF) - int64_t((colours[i] >> 8) & 0xFF);
        const int64_t dr = int64_t((c >> 16) & 0xFF) - int64_t((colours[i] >> 16) & 0xFF);
        const int64_t d = db * db + dg * dg + dr * dr;
        if (d < bestD) {
          bestD = d;
          best = i;
        }
      }
      return uint8_t(best);
    };
    for (int32_t y = 0; y < Height; ++y) {
      const uint8_t* s = Pixels.scanLine(y);
      uint8_t* d = GetScanLine(y);
      for (int32_t x = 0; x < Width; ++x, s += 3) {
        const uint32_t c = uint32_t(s[0]) | (uint32_t(s[1]) << 8) | (uint32_t(s[2]) << 16);  // as RGBQUAD: B, G, R
        auto it = index.find(c);
        uint8_t ix;
        if (it != index.end()) {
          ix = it->second;
        } else {
          if (colours.size() < maxEntries) {
            ix = uint8_t(colours.size());
            colours.push_back(c);
          } else {
            ix = nearest(c);
          }
          // Mapped colours are remembered as well, so the search through the table runs once per
          // distinct colour and not once per pixel.
          index.emplace(c, ix);
        }
        if (bits == 1)
          d[x >> 3] |= uint8_t(ix << (7 - (x & 7)));
        else if (bits == 4)
          d[x >> 1] |= uint8_t(ix << ((x & 1) ? 0 : 4));
        else
          d[x] = ix;
      }
    }
    uint8_t* table = Image->Header.data() + kxBitmapInfoHeaderSize;
    // Entries that no colour claimed keep the zeros from RecreateStorage.
    for (size_t i = 0; i < colours.size(); ++i) WriteU32(table + 4 * i, colours[i]);
  } else {
    for (int32_t y = 0; y < Height; ++y) {
      const uint8_t* s = Pixels.scanLine(y);
      uint8_t* d = GetScanLine(y);
      for (int32_t x = 0; x < Width; ++x, s += 3) {
        const uint8_t b = s[0], g = s[1], r = s[2];
        switch (bits) {
          case 16: {
            // 5 bits per channel, as the header without bit fields reads them.
            const uint16_t v = uint16_t(((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
            WriteU16(d + 2 * x, v);
            break;
          }
          case 24:
            d[3 * x] = b;
            d[3 * x + 1] = g;
            d[3 * x + 2] = r;
            break;
          default:
            d[4 * x] = b;
            d[4 * x + 1] = g;
            d[4 * x + 2] = r;
            d[4 * x + 3] = 0;
            break;
        }
      }
    }
  }
  Changed();
}

void TkxBitmap::AssignFromBitmap(const TkxRasterBitmap& Bitmap) {
  // The device and custom formats are taken as 24-bit pictures.
  AssignFromImage(Bitmap.Pixels, Bitmap.PixelFormat);
}

void TkxBitmap::Assign(const TkxGraphic& Source) {
  if (auto* b = dynamic_cast<const TkxBitmap*>(&Source)) {
    if (b == this) return;
    Transparent = b->Transparent;
    Width = b->Width;
    Height = b->Height;
    RasterOp = b->RasterOp;
    PixelFormat = b->PixelFormat;
    // Only the pointer is copied, so assigning costs the same for any picture size. The pixels are
    // duplicated later, if one of the sharers calls MakePrivate. The event handlers are not taken
    // over.
    Image = b->Image;
    Changed();
    return;
  }
  if (auto* rb = dynamic_cast<const TkxRasterBitmap*>(&Source)) {
    AssignFromBitmap(*rb);
    return;
  }
  // Any other kind of graphic is first converted to a raster bitmap; when that yields none, the
  // base class decides.
  std::unique_ptr<TkxGraphic> tmp = GraphicToBitmap(&Source, true);
  if (auto* rb = dynamic_cast<const TkxRasterBitmap*>(tmp.get())) {
    AssignFromBitmap(*rb);
    return;
  }
  TkxGraphic::Assign(Source);
}

void TkxBitmap::AssignTo(TkxGraphic& Dest) const {
  if (auto* rb = dynamic_cast<TkxRasterBitmap*>(&Dest)) {
    if (rb->Pixels.empty()) return;
    // The picture stretched over the bitmap's whole rectangle.
    const int32_t bw = rb->Pixels.width(), bh = rb->Pixels.height();
    const platform::Image src = ToImage();
    if (src.empty()) return;
    platform::Image out(bw, bh);
    for (int32_t y = 0; y < bh; ++y) {
      // Each target pixel takes one source pixel without blending: going from 4 to 8 pixels,
      // target 5 reads 5 * 4 / 8 = 2. The target keeps its size, and the 64-bit product keeps
      // large sizes from overflowing.
      const int32_t sy = int32_t(int64_t(y) * src.height() / bh);
      for (int32_t x = 0; x < bw; ++x) out.setPixel(x, y, src.pixel(int32_t(int64_t(x) * src.width() / bw), sy));
    }
    rb->Pixels = std::move(out);
    return;
  }
  TkxGraphic::AssignTo(Dest);
}

void TkxBitmap::Draw(platform::Canvas& Canvas, const platform::Rect& R) {
  if (GetEmpty() || Image->Bits.empty()) return;
  const int32_t tw = R.right - R.left, th = R.bottom - R.top;
  if (tw <= 0 || th <= 0) return;
  platform::Rect clip;
  // A metafile may be replayed at another place or size, so the whole rectangle is recorded; other
  // canvases get only what their clip box shows.
  if (Canvas.role() == platform::CanvasRole::Metafile)
    clip = R;
  else
    clip = platform::intersect(Canvas.clipBox(), R);
  if (clip.empty()) return;

  // The visible part is mapped back to source pixels and widened by one pixel per side so that
  // rounding leaves no gap. With a 50-pixel width drawn over 100..300 and clip 150..200, 12.5
  // rounds to 13 and becomes 12, and 25 becomes 26.
  int32_t sx0 = MulDivRound(clip.left - R.left, Width, tw);
  int32_t sy0 = MulDivRound(clip.top - R.top, Height, th);
  int32_t sx1 = MulDivRound(clip.right - R.left, Width, tw);
  int32_t sy1 = MulDivRound(clip.bottom - R.top, Height, th);
  if (sx0 > 0) --sx0;
  if (sy0 > 0) --sy0;
  if (sx1 < Width) ++sx1;
  if (sy1 < Height) ++sy1;
  sx0 = std::clamp<int32_t>(sx0, 0, Width);
  sy0 = std::clamp<int32_t>(sy0, 0, Height);
  sx1 = std::clamp<int32_t>(sx1, 0, Width);
  sy1 = std::clamp<int32_t>(sy1, 0, Height);
  if (sx1 <= sx0 || sy1 <= sy0) return;
  // The target is recomputed from the whole source pixels chosen, which keeps the scale of the
  // full picture. In the example above it spans 148..204 and so covers the clip; the canvas cuts
  // off the excess.
  int32_t left = R.left + MulDivRound(sx0, tw, Width);
  int32_t top = R.top + MulDivRound(sy0, th, Height);
  const int32_t right = R.left + MulDivRound(sx1, tw, Width);
  const int32_t bottom = R.top + MulDivRound(sy1, th, Height);
  if (left < -0x3000) left = -0x3000;
  if (top < -0x3000) top = -0x3000;
  int32_t dw = right - left, dh = bottom - top;
  if (dw > 0x7FFF) dw = 0x6000;
  if (dh > 0x7FFF) dh = 0x6000;

  // Transparent overrides the stored operation: ANDing leaves the background unchanged under white
  // pixels and black under black ones.
  const uint32_t rop = Transparent ? platform::SRCAND : RasterOp;
  const bool brushSwap = rop != platform::SRCCOPY;
  const platform::Brush saved = Canvas.brush();
  if (brushSwap) {
    // Raster operations other than a plain copy may mix in the canvas's brush, so a solid black
    // one is set for the call and the caller's brush is put back afterwards.
    platform::Brush black;
    black.style = platform::BrushStyle::Solid;
    black.color = 0;
    Canvas.setBrush(black);
  }
  // Only the visible part of the picture is converted and handed over.
  const platform::Image part = ToImagePart(sx0, sy0, sx1, sy1);
  Canvas.stretchDIBits(left, top, dw, dh, 0, 0, sx1 - sx0, sy1 - sy0, part, rop);
  if (brushSwap) Canvas.setBrush(saved);
}

void TkxBitmap::LoadFromStream(std::istream& Stream) {
  const std::vector<uint8_t> bytes = platform::streamBytes(Stream);
  platform::Bilddatei file;
  std::string error;
  // Decoding finishes before this bitmap is touched, so a failed load leaves the old picture in
  // place.
  if (!platform::bilddekodieren(platform::Bildart::BMP, bytes.data(), bytes.size(), file, error))
    throw EkxGraphicFileError(error);
  TkxRasterBitmap tmp;
  tmp.Pixels = std::move(file.bild);
  AssignFromBitmap(tmp);
}

void TkxBitmap::SaveToStream(std::ostream& Stream) const {
  if (GetEmpty() || Image->Header.empty()) return;
  const uint32_t headerSize = uint32_t(Image->Header.size());
  // Pixels start after the 14-byte file header, the info header and the colour table. For 10 by 2
  // pixels at 24 bits that is 14 + 40 = 54, and with 2 rows of 32 bytes the file has 118 bytes.
  const uint32_t offBits = 14 + headerSize;
  const uint32_t pixelBytes = uint32_t(GetRowSize() * Height);
  uint8_t fh[14] = {};
  WriteU16(fh, 0x4D42);
  WriteU32(fh + 2, pixelBytes + offBits);
  WriteU32(fh + 10, offBits);
  Stream.write(reinterpret_cast<const char*>(fh), 14);
  Stream.write(reinterpret_cast<const char*>(Image->Header.data()), std::streamsize(headerSize));
  // The rows are already bottom-up and padded as the file format wants them, so they are written
  // as one block.
  Stream.write(reinterpret_cast<const char*>(Image->Bits.data()), std::streamsize(pixelBytes));
}

void TkxBitmap::LoadFromClipboardFormat() { throw std::runtime_error("Not implemented"); }

void TkxBitmap::SaveToClipboardFormat() const { const_cast<TkxBitmap*>(this)->LoadFromClipboardFormat(); }

}  // namespace kv::cad
