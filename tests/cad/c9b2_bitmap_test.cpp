// The raster picture: storage per pixel format, colour tables, quarter
// turns checked pixel by pixel, shared storage, BMP output and drawing.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "cad/image/kxbitmap.h"
#include "platform/bilddateien.h"
#include "platform/rastercanvas.h"

namespace c9b2_bitmap {
using namespace kv::cad;

// Checks the bitmap class against raw bytes: the helpers read and write pixels directly in the
// stored rows, little-endian and in the picture's own depth, so the results do not depend on the
// class's own colour lookup. Tests size a picture, write known values, run one operation and read
// the values back. The first part covers the header, row layout, colour tables and quarter turns.
// Then follow storage shared between copies, raster codes, BMP streams and finally drawing onto a
// platform canvas, where scaling, clipping and transparency are compared pixel by pixel.
uint32_t c9b2ReadU32(const std::vector<uint8_t>& B, size_t At) {
  return uint32_t(B[At]) | (uint32_t(B[At + 1]) << 8) | (uint32_t(B[At + 2]) << 16) | (uint32_t(B[At + 3]) << 24);
}

// Raw pixel access in the picture's own depth (rows top first).
uint32_t c9b2Get(const TkxBitmap& B, int32_t X, int32_t Y) {
  // The position has to lie inside the picture, as GetScanLine gives null for any other row.
  const uint8_t* r = B.GetScanLine(Y);
  switch (kxBitmapFormatBits(B.GetPixelFormat())) {
    // The leftmost pixel sits in the highest bit: X 2 is bit 5 of byte 0, and X 9 is bit 6 of byte
    // 1.
    case 1: return (r[X >> 3] >> (7 - (X & 7))) & 1u;
    // An even X is in the upper half of the byte, an odd one in the lower half.
    case 4: return (r[X >> 1] >> ((X & 1) ? 0 : 4)) & 0xFu;
    case 8: return r[X];
    case 16: return r[2 * X] | (r[2 * X + 1] << 8);
    case 24: return r[3 * X] | (r[3 * X + 1] << 8) | (r[3 * X + 2] << 16);
    default: return c9b2ReadU32(std::vector<uint8_t>(r + 4 * X, r + 4 * X + 4), 0);
  }
}

void c9b2Set(TkxBitmap& B, int32_t X, int32_t Y, uint32_t V) {
  uint8_t* r = B.GetScanLine(Y);
  switch (kxBitmapFormatBits(B.GetPixelFormat())) {
    // Clears just the pixel's own bit before setting it, so the seven neighbours in the same byte
    // keep their values; the 4-bit case does the same with half a byte.
    case 1: r[X >> 3] = uint8_t((r[X >> 3] & ~(0x80 >> (X & 7))) | ((V & 1) << (7 - (X & 7)))); break;
    case 4: {
      const int sh = (X & 1) ? 0 : 4;
      r[X >> 1] = uint8_t((r[X >> 1] & ~(0xF << sh)) | ((V & 0xF) << sh));
      break;
    }
    case 8: r[X] = uint8_t(V); break;
    case 16: r[2 * X] = uint8_t(V), r[2 * X + 1] = uint8_t(V >> 8); break;
    case 24: r[3 * X] = uint8_t(V), r[3 * X + 1] = uint8_t(V >> 8), r[3 * X + 2] = uint8_t(V >> 16); break;
    default:
      for (int i = 0; i < 4; ++i) r[4 * X + i] = uint8_t(V >> (8 * i));
      break;
  }
}

// The picture gets storage only once a storable format and two non-zero sides are set, so pixels
// may be written after this and not before.
void c9b2Make(TkxBitmap& B, TkxPixelFormatKind F, int32_t W, int32_t H) {
  B.SetPixelFormat(F);
  B.SetWidth(W);
  B.SetHeight(H);
}

// A value per pixel that differs between neighbours in every depth.
uint32_t c9b2Value(int32_t X, int32_t Y, int32_t Bits) {
  const uint32_t v = uint32_t(X * 5 + Y * 11 + 1);
  if (Bits == 1) return (X + 2 * Y) % 3 == 0;
  if (Bits == 4) return v & 0xF;
  if (Bits == 8) return v & 0xFF;
  // The mask keeps the top bit of a 16-bit pixel at zero.
  if (Bits == 16) return (v * 977) & 0x7FFF;
  if (Bits == 24) return (v * 40503) & 0xFFFFFF;
  // Unsigned arithmetic wraps at 32 bits, so the product fills the whole pixel without undefined
  // overflow.
  return v * 2654435761u;
}

TEST(C9b2Bitmap, FormatsGiveTheirHeaderAndRowSizes) {
  struct Case {
    TkxPixelFormatKind Format;
    int32_t Bits;
    // 40 bytes of info header plus four bytes for each colour table entry: 2, 16 or 256 entries
    // add 8, 64 or 1024 bytes. The direct formats have no table.
    size_t HeaderSize;
    // Rows are padded to a multiple of four bytes. Nine pixels need 2 bytes at 1 bit, padded to 4;
    // 5 bytes at 4 bits, padded to 8; and 27 bytes at 24 bits, padded to 28.
    size_t RowSizeOfWidth9;
  };
  const Case cases[] = {
      {pf1bit, 1, 40 + 8, 4},      {pf4bit, 4, 40 + 64, 8},   {pf8bit, 8, 40 + 1024, 12},
      {pf15bit, 16, 40, 20},       {pf16bit, 16, 40, 20},     {pf24bit, 24, 40, 28},
      {pf32bit, 32, 40, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Format));
    TkxBitmap b;
    c9b2Make(b, c.Format, 9, 2);
    ASSERT_FALSE(b.GetEmpty());
    EXPECT_EQ(kxBitmapFormatBits(c.Format), c.Bits);
    EXPECT_EQ(b.GetRowSize(), c.RowSizeOfWidth9);
    const std::vector<uint8_t>& h = b.GetHeader();
    ASSERT_EQ(h.size(), c.HeaderSize);
    EXPECT_EQ(c9b2ReadU32(h, 0), 40u);
    EXPECT_EQ(c9b2ReadU32(h, 4), 9u);
    EXPECT_EQ(c9b2ReadU32(h, 8), 2u);
    // The plane count, which the BMP format fixes at 1; the bit depth follows it, and the 0 at
    // offset 16 marks uncompressed rows.
    EXPECT_EQ(h[12] | (h[13] << 8), 1);
    EXPECT_EQ(h[14] | (h[15] << 8), c.Bits);
    EXPECT_EQ(c9b2ReadU32(h, 16), 0u);
    EXPECT_EQ(b.GetBits().size(), c.RowSizeOfWidth9 * 2);
  }
  // The device and custom formats, and a missing side, leave the picture empty.
  for (TkxPixelFormatKind f : {pfDevice, pfCustom}) {
    TkxBitmap b;
    c9b2Make(b, f, 9, 2);
    EXPECT_TRUE(b.GetEmpty());
    EXPECT_TRUE(b.GetHeader().empty());
    EXPECT_EQ(b.GetScanLine(0), nullptr);
  }
  TkxBitmap flat;
  c9b2Make(flat, pf24bit, 9, 0);
  EXPECT_TRUE(flat.GetEmpty());
  EXPECT_EQ(flat.GetScanLine(0), nullptr);
}

TEST(C9b2Bitmap, RowsAreStoredBottomUp) {
  TkxBitmap b;
  c9b2Make(b, pf24bit, 3, 2);
  EXPECT_EQ(b.GetRowSize(), 12u);
  // The bottom row comes first in memory, so the top row of two starts one padded row (9 bytes
  // rounded up to 12) into the buffer.
  EXPECT_EQ(b.GetScanLine(0), b.GetBits().data() + 12);
  EXPECT_EQ(b.GetScanLine(1), b.GetBits().data());
  EXPECT_EQ(b.GetScanLine(2), nullptr);
  EXPECT_EQ(b.GetScanLine(-1), nullptr);
}

TEST(C9b2Bitmap, SidesAreSixteenBitValues) {
  TkxBitmap b;
  // Sides are clamped, not wrapped: 70000 becomes 65535 where a plain cast to 16 bits would leave
  // 4464. A negative side becomes 0 and empties the picture.
  c9b2Make(b, pf1bit, 70000, 1);
  EXPECT_EQ(b.GetWidth(), 65535);
  b.SetWidth(-4);
  EXPECT_EQ(b.GetWidth(), 0);
  EXPECT_TRUE(b.GetEmpty());
}

TEST(C9b2Bitmap, ColourTablesOfIndexedFormats) {
  for (TkxPixelFormatKind f : {pf1bit, pf4bit, pf8bit}) {
    SCOPED_TRACE(int(f));
    TkxBitmap b;
    c9b2Make(b, f, 4, 1);
    const size_t n = size_t(1) << kxBitmapFormatBits(f);
    std::vector<uint8_t> table(4 * n);
    for (size_t i = 0; i < n; ++i) {
      table[4 * i] = uint8_t(i);           // blue
      table[4 * i + 1] = uint8_t(255 - i);  // green
      table[4 * i + 2] = uint8_t(i * 3);   // red
    }
    b.SetColorTable(table.data());
    EXPECT_EQ(0, std::memcmp(b.GetHeader().data() + 40, table.data(), table.size()));
    const uint32_t last = uint32_t(n - 1);
    c9b2Set(b, 2, 0, last);
    // The table stores blue first, while GetPixelColor returns red in the low byte. For the last
    // entry of 8 bits, 255, red is 765 & 0xFF = 253, green 0 and blue 255, so the colour is
    // 0xFF00FD.
    EXPECT_EQ(b.GetPixelColor(2, 0), ((last * 3) & 0xFF) | ((255 - last) << 8) | (last << 16));
    // This pixel was never written, so the check also relies on new storage being zero.
    EXPECT_EQ(b.GetPixelColor(0, 0), 0x00FF00u);  // entry 0
  }
  // Formats without a table keep their header.
  TkxBitmap direct;
  c9b2Make(direct, pf24bit, 4, 1);
  const std::vector<uint8_t> before = direct.GetHeader();
  std::vector<uint8_t> table(1024, 0xAB);
  direct.SetColorTable(table.data());
  EXPECT_EQ(direct.GetHeader(), before);
  TkxBitmap empty;
  empty.SetColorTable(table.data());
  EXPECT_TRUE(empty.GetHeader().empty());
}

TEST(C9b2Bitmap, RotationMovesEveryPixelInEveryDepth) {
  const TkxPixelFormatKind formats[] = {pf1bit, pf4bit, pf8bit, pf16bit, pf24bit, pf32bit};
  const int32_t angles[] = {90, 180, 270, 360, -90, 450, 135};
  // Unequal sides make a missed swap visible, and a width of 9 spills into a second byte at 1 bit
  // per pixel.
  const int32_t w = 9, h = 3;
  for (TkxPixelFormatKind f : formats) {
    const int32_t bits = kxBitmapFormatBits(f);
    for (int32_t angle : angles) {
      SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(angle) + " degrees");
      TkxBitmap b;
      c9b2Make(b, f, w, h);
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) c9b2Set(b, x, y, c9b2Value(x, y, bits));
      int rows = 0;
      b.OnRow = [&](TkxBitmap&) { ++rows; };
      b.Rotate(angle);
      // Division drops the remainder and the mask folds full turns and negative angles: 135 gives
      // 1, 450 gives 5 & 3 = 1, -90 gives -1 & 3 = 3 and 360 gives 0.
      const int32_t q = (angle / 90) & 3;
      const bool swap = q == 1 || q == 3;
      ASSERT_EQ(b.GetWidth(), swap ? h : w);
      ASSERT_EQ(b.GetHeight(), swap ? w : h);
      // The row callback runs once for each row of the turned picture, and not at all when nothing
      // has to be turned.
      EXPECT_EQ(rows, q == 0 ? 0 : b.GetHeight());
      EXPECT_EQ(b.GetBits().size(), b.GetRowSize() * size_t(b.GetHeight()));
      EXPECT_EQ(c9b2ReadU32(b.GetHeader(), 4), uint32_t(b.GetWidth()));
      EXPECT_EQ(c9b2ReadU32(b.GetHeader(), 8), uint32_t(b.GetHeight()));
      for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
          int32_t nx = x, ny = y;
          // A quarter turn clockwise: with h = 3 the old top left pixel (0, 0) lands at (2, 0),
          // the new top right corner.
          if (q == 1) nx = h - 1 - y, ny = x;
          if (q == 2) nx = w - 1 - x, ny = h - 1 - y;
          if (q == 3) nx = y, ny = w - 1 - x;
          ASSERT_EQ(c9b2Get(b, nx, ny), c9b2Value(x, y, bits)) << "old pixel " << x << "," << y;
        }
    }
  }
}

TEST(C9b2Bitmap, PaddingOfTurnedRowsStaysZero) {
  TkxBitmap b;
  c9b2Make(b, pf1bit, 3, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) c9b2Set(b, x, y, 1);
  b.Rotate(90);
  // The turned rows are two pixels wide, so the two highest bits are set and the other six must
  // remain zero.
  for (int32_t y = 0; y < 3; ++y) EXPECT_EQ(b.GetScanLine(y)[0], 0xC0) << y;
  TkxBitmap c;
  c9b2Make(c, pf24bit, 3, 2);
  c.Rotate(90);
  // The row size follows the new width: two pixels take 6 bytes, padded to 8, where the old rows
  // of 9 bytes took 12.
  EXPECT_EQ(c.GetRowSize(), 8u);
}

TEST(C9b2Bitmap, CopiesShareUntilOneChanges) {
  TkxBitmap a;
  c9b2Make(a, pf8bit, 4, 2);
  c9b2Set(a, 0, 0, 7);
  a.Transparent = true;
  a.SetRopIndex(0x66);
  int changes = 0;
  TkxBitmap b;
  b.OnChange = [&](TkxGraphic&) { ++changes; };
  b.Assign(a);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(b.SharesImageWith(a));
  EXPECT_TRUE(b.Transparent);
  EXPECT_EQ(b.GetRasterOp(), 0x00660046u);
  EXPECT_EQ(b.GetPixelFormat(), pf8bit);

  // Turning has to detach the copy first. The source keeps its 7 at (0, 0), while in the copy the
  // half turn of a 4 by 2 picture carries it to (3, 1).
  b.Rotate(180);
  EXPECT_FALSE(b.SharesImageWith(a));
  EXPECT_EQ(c9b2Get(a, 0, 0), 7u);
  EXPECT_EQ(c9b2Get(b, 3, 1), 7u);
  EXPECT_EQ(a.GetWidth(), 4);

  TkxBitmap c;
  c.Assign(a);
  c.SetWidth(5);
  EXPECT_FALSE(c.SharesImageWith(a));
  EXPECT_EQ(a.GetWidth(), 4);
  EXPECT_EQ(c9b2Get(a, 0, 0), 7u);
  // A colour table written into a copy stays with the copy.
  TkxBitmap d;
  d.Assign(a);
  std::vector<uint8_t> table(1024, 0x11);
  d.SetColorTable(table.data());
  // Byte 40 is the first one of the colour table; in the source it must not have taken the value
  // written to the copy.
  EXPECT_NE(a.GetHeader()[40], 0x11);
}

TEST(C9b2Bitmap, RopIndexGivesTheTernaryCode) {
  TkxBitmap b;
  EXPECT_EQ(b.GetRasterOp(), 0x00CC0020u);
  const std::pair<uint8_t, uint32_t> cases[] = {
      {0xCC, 0x00CC0020}, {0x88, 0x008800C6}, {0x66, 0x00660046}, {0x00, 0x00000042}, {0xFF, 0x00FF0062}};
  for (auto [index, code] : cases) {
    b.SetRopIndex(index);
    EXPECT_EQ(b.GetRasterOp(), code);
  }
  // For this index only the upper word is checked, which holds the index itself.
  b.SetRopIndex(0x17);
  EXPECT_EQ(b.GetRasterOp() >> 16, 0x17u);
}

TEST(C9b2Bitmap, WritesBmpFilesThePlatformReads) {
  for (TkxPixelFormatKind f : {pf8bit, pf24bit, pf32bit}) {
    SCOPED_TRACE(int(f));
    TkxBitmap b;
    c9b2Make(b, f, 5, 3);
    if (f == pf8bit) {
      std::vector<uint8_t> table(1024, 0);
      for (int i = 0; i < 256; ++i) table[4 * i + 2] = uint8_t(i);  // shades of red
      b.SetColorTable(table.data());
    }
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 5; ++x) c9b2Set(b, x, y, f == pf8bit ? uint32_t(x * 40 + y) : uint32_t(0x102030 * (x + 1) + y));
    std::ostringstream out;
    b.SaveToStream(out);
    const std::string s = out.str();
    const std::vector<uint8_t> bytes(s.begin(), s.end());
    ASSERT_GE(bytes.size(), 14u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // Pixel data begins after the 14-byte file header and the info header with its table. At 8
    // bits that is 14 + 1064 = 1078, and three rows of 8 bytes bring the file to 1102 bytes.
    const uint32_t off = 14 + uint32_t(b.GetHeader().size());
    EXPECT_EQ(c9b2ReadU32(bytes, 10), off);
    EXPECT_EQ(c9b2ReadU32(bytes, 2), off + b.GetRowSize() * 3);
    EXPECT_EQ(bytes.size(), c9b2ReadU32(bytes, 2));
    kv::platform::Bilddatei decoded;
    std::string error;
    // The platform's decoder reads the file independently of the bitmap class, so a mistake shared
    // by its own writer and reader would still show.
    ASSERT_TRUE(kv::platform::bilddekodieren(kv::platform::Bildart::BMP, bytes.data(), bytes.size(), decoded, error))
        << error;
    EXPECT_EQ(decoded.bild, b.ToImage());
  }
  TkxBitmap empty;
  std::ostringstream none;
  empty.SaveToStream(none);
  EXPECT_TRUE(none.str().empty());
}

TEST(C9b2Bitmap, ReadsBmpAndRefusesOtherBytes) {
  TkxBitmap src;
  c9b2Make(src, pf24bit, 2, 2);
  c9b2Set(src, 1, 0, 0x0000FF);
  std::ostringstream out;
  src.SaveToStream(out);
  std::istringstream in(out.str());
  TkxBitmap b;
  b.LoadFromStream(in);
  EXPECT_EQ(b.GetPixelFormat(), pf24bit);
  EXPECT_EQ(b.ToImage(), src.ToImage());

  // The explicit length is needed because the text contains zero bytes; without it the string
  // would end after the third character.
  std::istringstream junk(std::string("BM\x10\0\0\0garbage", 13));
  TkxBitmap c;
  EXPECT_THROW(c.LoadFromStream(junk), EkxGraphicFileError);
  // A failed load must leave the picture empty, not half filled.
  EXPECT_TRUE(c.GetEmpty());
}

TEST(C9b2Bitmap, ClipboardIsRefused) {
  TkxBitmap b;
  // Caught by hand so that the message can be compared as well; a call that returns normally ends
  // in FAIL.
  try {
    b.LoadFromClipboardFormat();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Not implemented");
  }
  EXPECT_THROW(b.SaveToClipboardFormat(), std::runtime_error);
}

TEST(C9b2Bitmap, DrawsScaledClippedAndTransparent) {
  TkxBitmap b;
  c9b2Make(b, pf24bit, 2, 2);
  const uint32_t colours[2][2] = {{0x0000FF, 0x00FF00}, {0xFF0000, 0x808080}};  // as B, G, R bytes
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) c9b2Set(b, x, y, colours[y][x]);
  b.SetRopIndex(0xCC);
  auto fresh = [](kv::platform::Image& img, uint32_t bg) {
    img = kv::platform::Image(10, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 10; ++x) img.setPixel(x, y, bg);
  };
  {
    kv::platform::Image img;
    fresh(img, 0xFFFFFF);
    kv::platform::RasterCanvas c(img);
    b.Draw(c, kv::platform::Rect{2, 2, 6, 6});
    // The right and bottom edges are excluded, so the target covers pixels 2 to 5 and each source
    // pixel fills a 2 by 2 square.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(img.pixel(2 + x, 2 + y), b.GetPixelColor(x / 2, y / 2)) << x << "," << y;
    EXPECT_EQ(img.pixel(1, 1), 0xFFFFFFu);
    EXPECT_EQ(img.pixel(6, 6), 0xFFFFFFu);
    EXPECT_EQ(img.pixel(6, 2), 0xFFFFFFu);
  }
  {
    kv::platform::Image img;
    fresh(img, 0xFFFFFF);
    kv::platform::RasterCanvas c(img);
    c.intersectClipRect(3, 3, 10, 10);
    b.Draw(c, kv::platform::Rect{2, 2, 6, 6});
    EXPECT_EQ(img.pixel(2, 2), 0xFFFFFFu);
    // Clipping must not shift the scaling, which still counts from the target's corner at 2: pixel
    // 3 belongs to source column (3 - 2) / 2 = 0 and pixel 4 to column 1.
    EXPECT_EQ(img.pixel(3, 3), b.GetPixelColor(0, 0));
    EXPECT_EQ(img.pixel(4, 3), b.GetPixelColor(1, 0));
    EXPECT_EQ(img.pixel(5, 5), b.GetPixelColor(1, 1));
    EXPECT_EQ(img.pixel(3, 5), b.GetPixelColor(0, 1));
  }
  {
    kv::platform::Image img;
    fresh(img, 0x00F0F0);
    kv::platform::RasterCanvas c(img);
    b.Transparent = true;
    b.Draw(c, kv::platform::Rect{0, 0, 2, 2});
    EXPECT_EQ(b.GetRasterOp(), 0x00CC0020u);
    // A transparent picture is combined with the background by a bitwise AND, although GetRasterOp
    // still reports the plain copy code. The grey pixel 0x808080 over 0x00F0F0 becomes 0x008080.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x) EXPECT_EQ(img.pixel(x, y), b.GetPixelColor(x, y) & 0x00F0F0u);
    // A degenerate target draws nothing.
    b.Draw(c, kv::platform::Rect{5, 5, 5, 9});
    EXPECT_EQ(img.pixel(5, 5), 0x00F0F0u);
  }
}

}  // namespace c9b2_bitmap
