/*
 * Reads the bytes that follow an ESC, turns them into raster state, cursor moves and palette
 * changes, and builds an image entity from the rows collected. Escape chooses percent or
 * parameterized by the next byte, and parameterized hands each value and letter to action, which
 * may pass a data block on to rasterData. That unpacks rows through PCLDecodeRow into RowList,
 * where they wait until MakePicture empties it. Input bytes, pens, scales, rotation and resolution
 * are shared with the owning TkxHPGLReader. Order matters: the compression mode has to be set
 * before the row data, while palette and size are read only when the picture is made.
 */
#include "cad/readers/hpgl/pclreader.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kxbitmap.h"
#include "cad/image/kxgraphicconv.h"
#include "cad/readers/hpgl/hpglreader.h"

namespace kv::cad {

namespace pclreader {

bool isAlpha(uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
uint8_t toUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; }
// Red goes to the low byte, so rgbValue(255, 0, 0) is 0x0000FF, the entry order Palette uses.
int32_t rgbValue(int r, int g, int b) { return int32_t(r | g << 8 | b << 16); }

// Grows the row with zeros up to At, so a delta row may write past the end of its seed; bytes at
// or beyond the row limit are dropped silently.
void put(std::vector<uint8_t>& Out, std::size_t At, uint8_t B) {
  if (At >= PCLMaxRowBytes) return;
  if (At >= Out.size()) Out.resize(At + 1, 0);
  Out[At] = B;
}

// Mode 10: near-lossless replacement delta row of 3-byte pixels.
void decodeMode10(const uint8_t* d, std::size_t n, std::vector<uint8_t>& Out) {
  // A copy of the previous row, because Out is overwritten in place while seed pixels are still
  // being looked up.
  std::vector<uint8_t> seed = Out;
  std::size_t i = 0, pos = 0;  // pos in pixels
  uint32_t cached = 0xFFFFFF;
  // Adds extension bytes to v until one is below 255: 255 then 10 adds 265. False means the data
  // ran out in the middle of the number.
  auto more = [&](std::size_t& v) {
    uint8_t b;
    do {
      if (i >= n) return false;
      b = d[i++];
      v += b;
    } while (b == 255);
    return true;
  };
  auto seedPixel = [&](std::size_t p) -> uint32_t {
    const std::size_t o = p * 3;
    // Pixels beyond the end of the seed, or without any seed, count as white.
    if (o + 2 >= seed.size()) return 0xFFFFFF;
    return uint32_t(seed[o]) << 16 | uint32_t(seed[o + 1]) << 8 | seed[o + 2];
  };
  auto writePixel = [&](uint32_t px) {
    // Only whole pixels are written; with the limit of 32768 bytes a row ends after 10922 pixels.
    if (pos * 3 + 3 > PCLMaxRowBytes - 1) return false;
    put(Out, pos * 3, uint8_t(px >> 16));
    put(Out, pos * 3 + 1, uint8_t(px >> 8));
    put(Out, pos * 3 + 2, uint8_t(px));
    ++pos;
    return true;
  };
  auto newPixel = [&](uint32_t& px) {
    if (i >= n) return false;
    const uint8_t b0 = d[i];
    // With the high bit set, two bytes hold three signed 5-bit differences to the seed pixel at
    // the same position. 0x84 0x21 gives 1, 1, 1, which adds 1, 1 and 2, since the third
    // difference is doubled.
    if (b0 & 0x80) {
      if (i + 1 >= n) return false;
      const uint32_t v = (uint32_t(b0 & 0x7F) << 8) | d[i + 1];
      i += 2;
      // Sign extension of five bits: 15 stays 15, 16 becomes -16 and 31 becomes -1.
      auto sx = [](uint32_t f) { return int32_t(f & 16 ? int32_t(f) - 32 : int32_t(f)); };
      const int32_t d0 = sx(v >> 10 & 31), d1 = sx(v >> 5 & 31), d2 = sx(v & 31);
      const uint32_t s = seedPixel(pos);
      // The sums wrap to a byte rather than saturate.
      const uint8_t c0 = uint8_t(int32_t(s >> 16 & 255) + d0), c1 = uint8_t(int32_t(s >> 8 & 255) + d1),
                    c2 = uint8_t(int32_t(s & 255) + 2 * d2);
      px = uint32_t(c0) << 16 | uint32_t(c1) << 8 | c2;
    } else {
      if (i + 2 >= n) return false;
      // Otherwise three bytes hold 8, 8 and 7 bits of the components, so the lowest bit of the
      // third has to be made up.
      const uint32_t v = uint32_t(d[i]) << 16 | uint32_t(d[i + 1]) << 8 | d[i + 2];
      i += 3;
      const uint8_t c0 = uint8_t(v >> 15), c1 = uint8_t(v >> 7), c2hi = uint8_t((v & 127) << 1);
      const bool same = (c0 >> 1) == (c1 >> 1) && (c1 >> 1) == (c2hi >> 1);
      // If the upper seven bits of all components agree, the missing bit is copied from the second
      // one, so grey stays grey: 0x7F 0xFF 0xFF gives pure white. Otherwise the component's own
      // top bit fills in.
      const uint8_t c2 = uint8_t(c2hi | (same ? (c1 & 1) : (c2hi >> 7)));
      px = uint32_t(c0) << 16 | uint32_t(c1) << 8 | c2;
    }
    // Only a newly coded pixel updates the cache; pixels taken from the left or from the seed
    // leave it alone.
    cached = px;
    return true;
  };
  while (i < n) {
    const uint8_t c = d[i++];
    // Command byte: bit 7 selects run or literal, bits 5 and 6 the source of the first pixel, bits
    // 3 and 4 the offset, the low three bits the count. 0x8A skips one pixel, reads a new one and
    // writes it three times.
    std::size_t offset = (c >> 3) & 3;
    if (offset == 3 && !more(offset)) return;
    pos += offset;
    if (pos * 3 >= PCLMaxRowBytes) return;
    uint32_t px;
    switch (c & 0x60) {
      case 0x00:
        if (!newPixel(px)) return;
        break;
      // Takes the pixel to the left from the row being built; at the row start or past its end it
      // is white.
      case 0x20: px = pos > 0 && pos * 3 <= Out.size() ? (uint32_t(Out[pos * 3 - 3]) << 16 | uint32_t(Out[pos * 3 - 2]) << 8 | Out[pos * 3 - 1]) : 0xFFFFFF; break;
      // Takes the seed pixel one place to the right, not the one straight above.
      case 0x40: px = seedPixel(pos + 1); break;
      default: px = cached; break;
    }
    // The first pixel is written whatever the count says; the count covers the pixels after it.
    if (!writePixel(px)) return;
    std::size_t count = c & 7;
    if (c & 0x80) {
      if (count == 7 && !more(count)) return;
      for (std::size_t k = 0; k < count; ++k)
        if (!writePixel(px)) return;
    } else {
      for (std::size_t k = 0; k < count; ++k) {
        if (!newPixel(px) || !writePixel(px)) return;
      }
      // A literal count of 7 is extended differently from a run: each length byte is followed at
      // once by its own pixels, and a length below 255 ends the list.
      if (count == 7) {
        for (;;) {
          if (i >= n) return;
          const uint8_t m = d[i++];
          for (std::size_t k = 0; k < m; ++k)
            if (!newPixel(px) || !writePixel(px)) return;
          if (m < 255) break;
        }
      }
    }
  }
}

}  // namespace pclreader

using namespace pclreader;

// Modes 0, 1 and 2 replace Out, while 3, 9 and 10 edit it in place, so the caller must load the
// seed row first. Truncated data still returns true and leaves what was decoded so far; false
// means only that the mode is not handled here.
bool PCLDecodeRow(int32_t Mode, const uint8_t* d, std::size_t n, std::vector<uint8_t>& Out) {
  switch (Mode) {
    case 0:
      Out.assign(d, d + std::min(n, PCLMaxRowBytes));
      return true;
    case 1:
      Out.clear();
      // Pairs of repeat count less one and value: 2, 0xFF gives three bytes of 0xFF. An odd last
      // byte is ignored.
      for (std::size_t i = 0; i + 1 < n; i += 2)
        for (int k = 0; k <= d[i] && Out.size() < PCLMaxRowBytes; ++k) Out.push_back(d[i + 1]);
      return true;
    case 2: {
      Out.clear();
      std::size_t i = 0;
      while (i < n) {
        const uint8_t c = d[i++];
        // Below 128, c + 1 literal bytes follow; above it, the next byte is repeated 257 - c
        // times, so 254 means three. The value 128 itself does nothing. A literal that runs past
        // the data is dropped whole.
        if (c < 128) {
          if (i + c + 1 > n) break;
          for (int k = 0; k <= c && Out.size() < PCLMaxRowBytes; ++k) Out.push_back(d[i + std::size_t(k)]);
          i += std::size_t(c) + 1;
        } else if (c > 128) {
          if (i >= n) break;
          for (int k = 0; k < 257 - c && Out.size() < PCLMaxRowBytes; ++k) Out.push_back(d[i]);
          ++i;
        }
      }
      return true;
    }
    case 3: {
      std::size_t i = 0, at = 0;
      while (i < n) {
        const uint8_t c = d[i++];
        // The top three bits are the number of replaced bytes less one, the low five the distance
        // from the end of the last replacement: 0x22 skips two bytes and replaces two.
        const std::size_t count = (c >> 5) + 1;
        std::size_t offset = c & 31;
        if (offset == 31) {
          uint8_t b;
          do {
            if (i >= n) return true;
            b = d[i++];
            offset += b;
          } while (b == 255);
        }
        at += offset;
        if (i + count > n) return true;
        for (std::size_t k = 0; k < count; ++k) put(Out, at + k, d[i + k]);
        i += count;
        at += count;
        if (at >= PCLMaxRowBytes) return true;
      }
      return true;
    }
    case 9: {
      std::size_t i = 0, at = 0;
      // Extension bytes follow only when the field has all its bits set; all is that full value,
      // which differs between offset and count and between the two command forms.
      auto more = [&](std::size_t& v, std::size_t all) {
        if (v != all) return true;
        uint8_t b;
        do {
          if (i >= n) return false;
          b = d[i++];
          v += b;
        } while (b == 255);
        return true;
      };
      while (i < n) {
        const uint8_t c = d[i++];
        std::size_t offset, count;
        // Literal form: four bits of offset, three bits of count less one, then the replacement
        // bytes themselves.
        if (!(c & 0x80)) {
          offset = (c >> 3) & 15;
          count = c & 7;
          if (!more(offset, 15) || !more(count, 7)) return true;
          at += offset;
          for (std::size_t k = 0; k <= count; ++k) {
            if (i >= n) return true;
            put(Out, at++, d[i++]);
          }
        } else {
          // Run form: two bits of offset, five bits of count less one, then pairs of repeat less
          // one and value. 0xA4, 4, 0x55 skips one byte and writes five times 0x55; pairs are read
          // until the count is covered.
          offset = (c >> 5) & 3;
          count = c & 31;
          if (!more(offset, 3) || !more(count, 31)) return true;
          at += offset;
          std::size_t done = 0;
          while (done <= count && i + 1 < n) {
            const std::size_t rep = std::size_t(d[i]) + 1;
            for (std::size_t k = 0; k < rep; ++k) put(Out, at++, d[i + 1]);
            done += rep;
            i += 2;
          }
        }
        if (at >= PCLMaxRowBytes) return true;
      }
      return true;
    }
    case 10:
      decodeMode10(d, n, Out);
      return true;
    default: return false;
  }
}

namespace {

// The text says that raster data beyond the page edge or the permitted size were cut off.
const std::string RasterCutMessage =
    "Rasterdaten über den Seitenrand oder über die zulässige Größe hinaus wurden abgeschnitten.";

void noteRasterCut(TkxLoadReport& Report) { Report.PictureMessages.push_back(RasterCutMessage); }

}  // namespace

// What a palette push stores. The pens belong to it because simpleColour changes them together
// with the palette.
struct TpclReader::SavedState {
  uint8_t Encoding, Bits;
  std::array<int32_t, 256> Palette;
  int32_t Count;
  std::array<TkxHPGLPen, HPGLPenCount> Pens;
};

// Entry 0 white and the rest black matches the starting state of one bit per pixel.
TpclReader::TpclReader(TkxHPGLReader& Owner) : R(Owner) {
  Palette.fill(0);
  Palette[0] = 0xFFFFFF;
}

// Defined here and not in the header, because destroying Stack needs the complete SavedState.
TpclReader::~TpclReader() = default;

// Encodings 0 and 2 with several bits deliver one stored row per bit plane, so three bits make
// three rows in RowList for one row of pixels. The other encodings store one row.
int32_t TpclReader::planes() const {
  return (PixelEncoding == 0 || PixelEncoding == 2) && BitsPerIndex > 1 ? BitsPerIndex : 1;
}

void TpclReader::Escape() {
  // MakePicture reads this flag to tell a picture ended by an escape sequence from one ended by
  // another caller, so it has to be cleared again on leaving.
  InEscape = true;
  const uint8_t c = R.ReadChar();
  R.Report();
  if (c == '%') percent();
  else if (c == 'E') {
  } else if (c == '.') R.ReadChar();
  else if (c == '&' || c == '(' || c == ')' || c == '*') parameterized(c);
  else {
    // An unknown sequence is skipped up to a form feed, ESC, semicolon or at sign; the stopping
    // byte stays unread for the next reader.
    while (!R.AtEnd()) {
      const uint8_t b = R.PeekChar();
      if (b == 12 || b == 27 || b == ';' || b == '@') break;
      R.ReadChar();
    }
  }
  InEscape = false;
}

// Skips to the number, collects it up to the first letter and acts on that letter. The text is
// kept as well as the value, because the exit sequence is recognised by its exact characters.
void TpclReader::percent() {
  while (!R.AtEnd()) {
    const uint8_t b = R.PeekChar();
    if (b == 12 || b == 27 || b == '-' || (b >= '0' && b <= '9') || b == ';' || b == '@') break;
    R.ReadChar();
  }
  std::string num;
  uint8_t letter = 0;
  while (!R.AtEnd()) {
    const uint8_t b = R.ReadChar();
    if (isAlpha(b)) {
      letter = b;
      break;
    }
    if (num.size() < 32) num += char(b);
  }
  const long value = std::strtol(num.c_str(), nullptr, 10);
  switch (toUpper(letter)) {
    case 'A':
      // Back to PCL: value 1 takes the pen position over as the cursor and remembers that, which
      // changes the placement in MakePicture. Other values leave the cursor where it was.
      CursorKept = false;
      if (value == 1) {
        CursorX = R.Current.X;
        CursorY = R.Current.Y;
        CursorKept = true;
      }
      if (R.PeekChar() == 12) {
        R.ReadChar();
        R.BeginPage();
      }
      break;
    case 'B':
      if (value == 1) {
        CursorX = R.Current.X;
        CursorY = R.Current.Y;
      }
      CursorKept = false;
      // Returns instead of breaking, since the bytes that follow are plot commands and the
      // skipping loop below would swallow them.
      return;
    case 'X':
      if (num == "-12345") {
        R.ReadChar();
        R.ReadPJLLine();
        return;
      }
      break;
    default: break;
  }
  while (!R.AtEnd()) {
    const uint8_t b = R.PeekChar();
    if (b == 12 || b == 27 || b == ';' || b == '@') break;
    R.ReadChar();
  }
}

// Reads one family and group byte, then any number of value and letter pairs that share them.
// After ESC, *b2m10W runs action twice, with 2 and M, then with 10 and W.
void TpclReader::parameterized(uint8_t Family) {
  const uint8_t group = toUpper(R.ReadChar());
  bool handled = false;
  switch (Family) {
    case '&': handled = group == 'A' || group == 'L' || group == 'U'; break;
    case '(':
    case ')': handled = group == 'S'; break;
    case '*':
      handled = group == 'B' || group == 'C' || group == 'G' || group == 'L' || group == 'P' || group == 'R' ||
                group == 'T' || group == 'V';
      break;
    default: break;
  }
  // A group without any use here is skipped up to the next ESC, which stays unread.
  if (!handled) {
    while (!R.AtEnd() && R.PeekChar() != 27) R.ReadChar();
    return;
  }
  while (!R.AtEnd()) {
    std::string text;
    uint8_t letter = 0;
    while (!R.AtEnd()) {
      const uint8_t b = R.ReadChar();
      if (isAlpha(b)) {
        letter = b;
        break;
      }
      if (text.size() < 32) text += char(b);
    }
    if (!letter) break;
    char* e = nullptr;
    const long long iv = std::strtoll(text.c_str(), &e, 10);
    // The integer counts only if the whole text is one; for 2.5 action gets 0 as integer and 2.5
    // as floating value.
    const bool isInt = !text.empty() && e && *e == 0;
    const double fv = std::strtod(text.c_str(), nullptr);
    // An explicit sign is passed on separately because it makes a cursor move relative, and +0
    // could not be told from 0 by value.
    const bool sign = !text.empty() && (text[0] == '+' || text[0] == '-');
    // The call may consume binary data right behind the letter, so it has to run before the loop
    // reads on.
    action(Family, group, toUpper(letter), isInt ? iv : 0, std::isfinite(fv) ? fv : 0, sign);
    // A lower-case letter announces another pair for the same group; an upper-case one ends the
    // sequence.
    if (letter >= 'A' && letter <= 'Z') break;
  }
}

bool TpclReader::appendRow(std::vector<uint8_t> Row) {
  // The row count and the byte total are tested first, with the untrimmed length. Blank rows hold
  // no bytes and are limited by count alone.
  if (RowList.size() >= PCLMaxRows || TotalBytes + Row.size() > PCLMaxRasterBytes) return false;
  if (Row.size() > PCLMaxRowBytes) Row.resize(PCLMaxRowBytes);
  Widest = std::max(Widest, Row.size());
  TotalBytes += Row.size();
  RowList.push_back(std::make_unique<std::vector<uint8_t>>(std::move(Row)));
  R.Report();
  return true;
}

void TpclReader::appendBlank(std::size_t Count) {
  // The inner minimum keeps the unsigned subtraction from wrapping. With 65530 rows present, a
  // request for 100 adds 5.
  Count = std::min(Count, PCLMaxRows - std::min(PCLMaxRows, RowList.size()));
  for (std::size_t i = 0; i < Count; ++i) RowList.push_back(nullptr);
}

// The seed is the same plane of the previous pixel row, so it lies planes() entries back: with
// three planes and six rows it is entry 3. Null stands for no such row or a blank one.
const std::vector<uint8_t>* TpclReader::seedRow() const {
  const std::size_t p = std::size_t(planes());
  if (RowList.size() < p) return nullptr;
  return RowList[RowList.size() - p].get();
}

// Reads up to N bytes and stores the rows they unpack to. EndsRow is set for the transfer that
// completes a pixel row and clear for one that delivers a single plane before it.
void TpclReader::rasterData(std::size_t N, bool EndsRow) {
  std::vector<uint8_t> data;
  // The reservation is limited so that a huge count with little data behind it does not claim the
  // memory up front.
  data.reserve(std::min<std::size_t>(N, 1 << 20));
  for (std::size_t i = 0; i < N && !R.AtEnd(); ++i) data.push_back(R.ReadChar());
  // MakePicture groups planes() entries at a time, so a row ended early is filled up with blank
  // planes to keep later rows aligned.
  if (EndsRow)
    while (PlaneInRow < planes() - 1) {
      appendBlank(1);
      ++PlaneInRow;
    }
  const uint8_t* d = data.data();
  const std::size_t n = data.size();
  auto decodeOne = [&](int32_t mode, const uint8_t* p, std::size_t k) {
    std::vector<uint8_t> row;
    // Delta modes start from a copy of the seed, so the stored previous row stays unchanged;
    // without a seed they start empty.
    if (mode == 3 || mode == 9 || mode == 10)
      if (const auto* s = seedRow()) row = *s;
    if (PCLDecodeRow(mode, p, k, row)) appendRow(std::move(row));
  };
  // Mode 4: a big-endian row width in bits, then rows without separators. 20 bits give 3 bytes a
  // row; the minimum of 1 keeps the loop advancing for width 0.
  if (Compression == 4) {
    if (n >= 4) {
      const uint32_t w = uint32_t(d[0]) << 24 | uint32_t(d[1]) << 16 | uint32_t(d[2]) << 8 | d[3];
      const std::size_t rowBytes = std::max<std::size_t>(1, (std::size_t(w) + 7) / 8);
      for (std::size_t i = 4; i < n; i += rowBytes) appendRow(std::vector<uint8_t>(d + i, d + std::min(n, i + rowBytes)));
    }
  } else if (Compression == 5) {
    std::size_t i = 0;
    // Mode 5: blocks of a type byte and a 16-bit count. Types 0 to 3 carry that many bytes of one
    // row, 4 adds blank rows, 5 repeats the last row, and others end the block. The subtraction
    // cannot wrap, as i never passes n.
    while (n - i >= 3) {
      const uint8_t c = d[i];
      const std::size_t k = std::size_t(d[i + 1]) << 8 | d[i + 2];
      i += 3;
      if (c <= 3) {
        const std::size_t m = std::min(k, n - i);
        decodeOne(c, d + i, m);
        i += m;
      } else if (c == 4) {
        appendBlank(k);
      } else if (c == 5) {
        for (std::size_t j = 0; j < k; ++j) {
          const auto* s = RowList.empty() ? nullptr : RowList.back().get();
          // A blank last row is repeated as a blank one; the comma expression then yields false,
          // so only a refused appendRow stops here.
          if (s ? !appendRow(*s) : (appendBlank(1), false)) break;
          if (RowList.size() >= PCLMaxRows) break;
        }
      } else {
        break;
      }
    }
  } else {
    decodeOne(Compression, d, n);
  }
  PlaneInRow = EndsRow ? 0 : PlaneInRow + 1;
}

void TpclReader::simpleColour(int32_t V) {
  PixelEncoding = 0;
  // The sign selects the colour model, the magnitude the number of planes: -3 and 3 both give
  // three bits.
  BitsPerIndex = uint8_t(std::min(8, std::abs(V)));
  const int32_t W = 0xFFFFFF, K = 0;
  std::vector<int32_t> cols;
  switch (V) {
    case -4:
      for (int i = 0; i < 16; ++i) cols.push_back(i % 2 ? K : W);
      break;
    case -3:
      // Subtractive colours: bit 0 adds cyan, bit 1 magenta, bit 2 yellow, so index 3 is blue and
      // index 7 black.
      cols = {W, rgbValue(0, 255, 255), rgbValue(255, 0, 255), rgbValue(0, 0, 255),
              rgbValue(255, 255, 0), rgbValue(0, 255, 0), rgbValue(255, 0, 0), K};
      break;
    case 1: cols = {W, K}; break;
    case 3:
      // Additive colours: bit 0 is red, bit 1 green, bit 2 blue, so index 3 is yellow; index 0
      // takes the drawing's foreground colour.
      cols = {clForegroundCAD,       rgbValue(255, 0, 0),   rgbValue(0, 255, 0),   rgbValue(255, 255, 0),
              rgbValue(0, 0, 255),   rgbValue(255, 0, 255), rgbValue(0, 255, 255), W};
      break;
    default: break;
  }
  // For values without a table the pens stay as they are, but the palette below is still reloaded
  // from them.
  for (std::size_t i = 0; i < cols.size() && i < std::size_t(HPGLPenCount); ++i) R.Pens[i].Color = cols[i];
  for (int i = 0; i < 16; ++i) {
    const int32_t c = R.Pens[std::size_t(i)].Color;
    // The foreground colour is a marker for the drawing, so the raster palette gets black in its
    // place.
    Palette[std::size_t(i)] = c == clForegroundCAD ? 0 : c;
  }
  PaletteCount = 16;
}

void TpclReader::configureImageData(std::size_t N) {
  // Defaults for a short block. All N bytes are consumed, though only the second and third are
  // used.
  uint8_t cfg[18] = {0, 1, 1};
  for (std::size_t i = 0; i < N && !R.AtEnd(); ++i) {
    const uint8_t b = R.ReadChar();
    if (i < 18) cfg[i] = b;
  }
  PixelEncoding = cfg[1];
  BitsPerIndex = cfg[2];
  if (PixelEncoding == 2) return;
  if (BitsPerIndex == 1) {
    Palette[0] = 0xFFFFFF;
    Palette[1] = 0;
    PaletteCount = 2;
  } else if (BitsPerIndex == 2) {
    Palette[0] = 0;
    Palette[1] = rgbValue(0, 0, 255);
    Palette[2] = rgbValue(0, 255, 0);
    Palette[3] = rgbValue(0, 255, 255);
    PaletteCount = 4;
  } else {
    for (int i = 0; i < 8; ++i) Palette[std::size_t(i)] = rgbValue(i & 4 ? 255 : 0, i & 2 ? 255 : 0, i & 1 ? 255 : 0);
    PaletteCount = 256;
  }
}

// Carries out one command. V is 0 when the text was no integer, and n is V as a byte or row count,
// with negatives turned to 0 and the top limited.
void TpclReader::action(uint8_t F, uint8_t G, uint8_t L, int64_t V, double FV, bool Signed) {
  const std::size_t n = V < 0 ? 0 : std::size_t(std::min<int64_t>(V, int64_t(1) << 30));
  if (F == '&') {
    if (G == 'L' && L == 'H') R.BeginPage();
    else if (G == 'U' && L == 'D' && FV > 0) R.PCLUnitsPerInch = FV;
    return;
  }
  if (F == '(' || F == ')') {
    if (L == 'W') {
      // The data is skipped by count and not by searching for ESC, because binary data may contain
      // that byte.
      for (std::size_t i = 0; i < n && !R.AtEnd(); ++i) R.ReadChar();
      if (R.PeekChar() != 27) R.ReadChar();
    }
    return;
  }
  switch (G) {
    case 'B':
      if (L == 'M') Compression = int32_t(V);
      else if (L == 'V') rasterData(n, false);
      else if (L == 'W') rasterData(n, true);
      else if (L == 'Y') appendBlank(n);
      break;
    case 'C':
      if (L == 'W') {
        for (std::size_t i = 0; i < n && !R.AtEnd(); ++i) R.ReadChar();
        if (R.PeekChar() != 27) R.ReadChar();
      }
      break;
    case 'G':
      PixelEncoding = 0;
      BitsPerIndex = 8;
      if (L == 'W')
        for (std::size_t i = 0; i < n && !R.AtEnd(); ++i) R.ReadChar();
      break;
    case 'L':
      if (L == 'O') RasterOp = int32_t(V);
      break;
    case 'P':
      if (L == 'X' || L == 'Y') {
        const bool x = L == 'X';
        double s = x ? R.ScaleX : R.ScaleY;
        if (!x && R.PCLMode) s = -s;
        const double v = FV * s;
        double& cur = x ? CursorX : CursorY;
        // A signed value moves the cursor, an unsigned one sets it; results that are not finite or
        // are too large leave it unchanged.
        const double next = Signed ? cur + v : v;
        if (std::isfinite(next) && std::fabs(next) < 1e12) cur = next;
      } else if (L == 'P') {
        // Zero pushes, any other value pops. Pushes beyond 64 levels are ignored, and so are pops
        // from an empty stack.
        if (V == 0) {
          if (Stack.size() < 64) Stack.push_back({PixelEncoding, BitsPerIndex, Palette, PaletteCount, R.Pens});
        } else if (!Stack.empty()) {
          const SavedState& s = Stack.back();
          PixelEncoding = s.Encoding;
          BitsPerIndex = s.Bits;
          Palette = s.Palette;
          PaletteCount = s.Count;
          R.Pens = s.Pens;
          Stack.pop_back();
        }
      }
      break;
    case 'R':
      if (L == 'A') {
        // Starting a raster discards rows that were not yet made into a picture. Bit 0 of the
        // stored value later keeps the cursor's X, bit 1 turns on the destination size.
        RowList.clear();
        Widest = TotalBytes = 0;
        PlaneInRow = 0;
        StartMode = int32_t(V);
      } else if (L == 'B' || L == 'C') {
        MakePicture();
      } else if (L == 'S') {
        RasterWidth = int32_t(std::clamp<int64_t>(V, 0, 1 << 30));
      } else if (L == 'T') {
        RasterHeight = int32_t(std::clamp<int64_t>(V, 0, 1 << 30));
      } else if (L == 'U') {
        simpleColour(int32_t(std::clamp<int64_t>(V, -8, 8)));
      }
      break;
    case 'T':
      if (L == 'H') DestWidth = int32_t(std::clamp<int64_t>(V, 0, 1 << 30));
      else if (L == 'V') DestHeight = int32_t(std::clamp<int64_t>(V, 0, 1 << 30));
      else if (L == 'R' && V > 0 && V < 100000) {
        R.Resolution = int32_t(V);
        // Plotter units per dot, with 1016 units to the inch: 300 dots per inch give about 3.39.
        R.ResolutionStep = float(1016.0 / double(V));
      }
      break;
    case 'V':
      // The three components are gathered first and take effect only with the index command: 255,
      // 0, 0 and then index 1 make entry 1 red.
      if (L == 'A') Defining[2] = uint8_t(V);
      else if (L == 'B') Defining[1] = uint8_t(V);
      else if (L == 'C') Defining[0] = uint8_t(V);
      else if (L == 'I' && V >= 0 && V <= 255)
        Palette[std::size_t(V)] = rgbValue(Defining[2], Defining[1], Defining[0]);
      else if (L == 'W') configureImageData(n);
      break;
    default: break;
  }
}

// Consumes all collected rows and adds at most one image entity. Rows and counters are reset even
// when the resulting size is zero and no picture is made.
void TpclReader::MakePicture() {
  if (RowList.empty()) return;
  // Bits per pixel and the colour table.
  int32_t bpp;
  std::vector<std::unique_ptr<std::vector<uint8_t>>> rows;
  std::vector<int32_t> table(Palette.begin(), Palette.end());
  const int32_t p = planes();
  if (PixelEncoding == 3 || PixelEncoding >= 5) bpp = 24;
  else if (PixelEncoding == 2) bpp = 16;
  else bpp = BitsPerIndex <= 1 ? 1 : BitsPerIndex <= 4 ? 4 : 8;
  // Only the local copy of the table is changed, so Palette keeps its entries for the next
  // picture.
  if (PixelEncoding == 2)
    for (int i = 0; i < 8; ++i) table[std::size_t(i)] = rgbValue(i & 4 ? 255 : 0, i & 2 ? 255 : 0, i & 1 ? 255 : 0);
  std::size_t widest = Widest;
  if (p > 1) {
    // Planes merged into one byte per pixel, the first plane the lowest bit.
    widest = 0;
    // An incomplete last group is dropped: seven rows with three planes give two pixel rows.
    for (std::size_t r = 0; r + std::size_t(p) <= RowList.size(); r += std::size_t(p)) {
      std::size_t bytes = 0;
      for (int k = 0; k < p; ++k)
        if (RowList[r + std::size_t(k)]) bytes = std::max(bytes, RowList[r + std::size_t(k)]->size());
      auto merged = std::make_unique<std::vector<uint8_t>>(std::min(bytes * 8, PCLMaxRowBytes), 0);
      for (int k = 0; k < p && k < 8; ++k) {
        const auto* plane = RowList[r + std::size_t(k)].get();
        if (!plane) continue;
        // Bits run from the highest down: pixel 10 is bit 5 of byte 1. A plane shorter than the
        // others counts as zero beyond its end.
        for (std::size_t x = 0; x < merged->size(); ++x)
          if (x / 8 < plane->size() && ((*plane)[x / 8] >> (7 - x % 8) & 1)) (*merged)[x] |= uint8_t(1 << k);
      }
      widest = std::max(widest, merged->size());
      rows.push_back(std::move(merged));
    }
    bpp = 8;
  } else {
    rows = std::move(RowList);
  }
  RowList.clear();
  const std::size_t rowCount = rows.size();
  int64_t width = RasterWidth > 0 ? RasterWidth : int64_t(8 * widest);
  // A declared width can narrow the picture but not widen it past the data: 100 bytes at 24 bits
  // hold 33 pixels.
  width = std::min<int64_t>({width, int64_t(8 * widest) / bpp, 65535});
  int64_t height = RasterHeight > 0 ? RasterHeight : int64_t(rowCount);
  height = std::min<int64_t>({height, int64_t(rowCount), 65535});
  // The page: its larger side, at least an A0 sheet, at the resolution.
  const double sheetMm = std::max({PCLLargestSheetMm, R.PlotSize.X * HPGLPlotterUnit, R.PlotSize.Y * HPGLPlotterUnit});
  // At 300 dots per inch the A0 side of 1189 mm allows 14044 pixels.
  const double pagePixels = sheetMm / 25.4 * std::max(1, R.Resolution);
  const int64_t page = pagePixels < 65535 ? std::max<int64_t>(1, int64_t(std::ceil(pagePixels))) : 65535;
  bool cut = width > page || height > page;
  width = std::min(width, page);
  height = std::min(height, page);
  const std::size_t rowSize = kxBitmapRowSize(int32_t(std::max<int64_t>(width, 0)), bpp);
  if (rowSize > 0) height = std::min<int64_t>(height, int64_t(PCLMaxRasterBytes / rowSize));
  // What is left of the file's pixel budget.
  if (width > 0 && height > 0) {
    const std::size_t left = PCLMaxFilePixels - std::min(PCLMaxFilePixels, PixelsMade);
    if (std::size_t(width) * std::size_t(height) > left) {
      // Whole rows only: with 1000 pixels left and a width of 300, three rows remain.
      height = int64_t(left / std::size_t(width));
      cut = true;
    }
  }
  // The report gets this message once per reader, however many pictures are cut.
  if (cut && !CutNoted) {
    CutNoted = true;
    noteRasterCut(R.GetConverter().LoadReport);
  }
  Widest = TotalBytes = 0;
  PlaneInRow = 0;
  if (width <= 0 || height <= 0) return;
  PixelsMade += std::size_t(width) * std::size_t(height);
  TkxBitmap bmp;
  bmp.SetPixelFormat(BitCountToPixelFormat(bpp));
  bmp.SetRopIndex(uint8_t(RasterOp));
  bmp.SetWidth(int32_t(width));
  bmp.SetHeight(int32_t(height));
  if (bpp <= 8) {
    // Four bytes an entry in the order blue, green, red, zero, the reverse of the 0x00BBGGRR
    // values.
    std::vector<uint8_t> ct(std::size_t(4) << bpp, 0);
    for (std::size_t i = 0; i < (std::size_t(1) << bpp) && i < table.size(); ++i) {
      const int32_t c = table[i];
      ct[i * 4] = uint8_t(c >> 16);
      ct[i * 4 + 1] = uint8_t(c >> 8);
      ct[i * 4 + 2] = uint8_t(c);
    }
    bmp.SetColorTable(ct.data());
  }
  const std::size_t scan = bmp.GetRowSize();
  for (int64_t y = 0; y < height; ++y) {
    const auto* row = rows[std::size_t(y)].get();
    uint8_t* dst = bmp.GetScanLine(int32_t(y));
    if (!row || !dst) continue;
    // Copies only what both sides hold; a short row leaves the rest of its scan line as the bitmap
    // had it.
    const std::size_t k = std::min(scan, row->size());
    if (k > 0) std::memcpy(dst, row->data(), k);
    // Raster pixels come as red, green, blue and the scan line wants blue first. A partial pixel
    // at the end is not swapped.
    if (bpp == 24)
      for (std::size_t x = 0; x + 2 < k; x += 3) std::swap(dst[x], dst[x + 2]);
    R.Report();
  }
  // Placement.
  const double sx = R.ScalingOn ? R.ScaleX : R.PCLUnitsPerInch / R.Resolution;
  const double sy = R.ScalingOn ? R.ScaleY : -R.PCLUnitsPerInch / R.Resolution;
  // Kept because R.Rotation may be changed below just for the ToDrawing call; it has to be
  // restored before leaving.
  const int32_t rotation = R.Rotation;
  TFPoint at{CursorX, CursorY, 0};
  if (rotation == 0 && !R.PCLMode && InEscape && !CursorKept) {
    R.Rotation = 270;
    at.X = at.X - R.P2.X + R.P1.X;
  }
  if (R.PCLMode || !(StartMode & 1)) at.X = 0;
  const TFPoint ins = R.ToDrawing(false, at, true);
  double fx = 1, fy = 1;
  if (StartMode & 2) {
    // Destination sizes are in 1/720 inch: 7200 for 3000 pixels at 300 dots per inch gives factor
    // 1.
    fx = DestWidth > 0 ? double(DestWidth) / double(width) * R.Resolution / 720 : 0;
    fy = DestHeight > 0 ? double(DestHeight) / double(height) * R.Resolution / 720 : 0;
    // If only one side is given, the other takes its factor, which keeps the proportions; with
    // neither, both are 1.
    if (fx == 0) fx = fy;
    if (fx == 0) fx = 1;
    if (fy == 0) fy = fx;
  }
  auto* img = new TkxDXFImageEnt();
  if (auto g = BitmapToRasterGraphic(bmp)) img->SetGraphic(*g);
  img->SetMonochrome(bpp == 1);
  const double w = std::fabs(double(width) * sx * HPGLPlotterUnit) * fx;
  const double h = std::fabs(double(height) * sy * HPGLPlotterUnit) * fy;
  img->SetPoint(ins);
  img->Size = {double(width), double(height), 1};
  // The vectors span one pixel, not the whole picture, hence the division by the pixel counts.
  img->UVector = {w / double(width), 0, 0};
  img->VVector = {0, h / double(height), 0};
  // Read before the rotation is restored; an unrotated plot outside PCL mode is turned by 90
  // degrees instead.
  int32_t used = R.Rotation;
  if (rotation == 0 && !R.PCLMode) used = 90;
  R.Rotation = rotation;
  if (used % 360 != 0) {
    const double a = used * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
    const TFPoint u = img->UVector, v = img->VVector;
    img->UVector = {u.X * c - u.Y * s, u.X * s + u.Y * c, 0};
    img->VVector = {v.X * c - v.Y * s, v.X * s + v.Y * c, 0};
    // Shifts the insertion point back along the rotated height: at 90 degrees V points to negative
    // X, so the point moves to positive X by the full height.
    img->SetPoint({ins.X - img->VVector.X * double(height), ins.Y - img->VVector.Y * double(height), 0});
  }
  R.AddEntity(img);
  if (R.Layout) R.FillInsertIndex = R.Layout->IndexOfEntity(img) + 1;
  // Moves the cursor past the picture by its scaled height, so a following block continues there;
  // outside PCL mode without scaling it stays put.
  double f = R.PCLMode ? -fy : R.ScalingOn ? fy : 0;
  CursorY += double(height) * R.ScaleY * f;
}

}  // namespace kv::cad
