/*
 * Turns group 4 fax data into a grid of one-byte cells, row after row, with the codes of a row
 * describing how it differs from the row above. The text code lists are expanded once into lookup
 * tables, and a bit cursor lets the decoder look ahead before it consumes anything. Decoding keeps
 * a position, a current colour, the reference row and the row being built. When the position
 * reaches the width, the built row is copied out and takes over as reference. Whatever stops
 * decoding early, the rows finished so far are kept.
 */
#include "cad/readers/cgm/cgmfax.h"

#include <algorithm>
#include <array>

namespace kv::cad {

namespace {

// The code is kept as text so that its leading zeros, and with them its length, survive: "0111"
// and "00111" are different codes with different runs.
struct FaxCode {
  const char* Bits;
  int16_t Run;
};

// Terminating codes (runs 0-63) and make-up codes (multiples of 64).
constexpr FaxCode FaxWhite[] = {
    {"00110101", 0},     {"000111", 1},       {"0111", 2},         {"1000", 3},         {"1011", 4},
    {"1100", 5},         {"1110", 6},         {"1111", 7},         {"10011", 8},        {"10100", 9},
    {"00111", 10},       {"01000", 11},       {"001000", 12},      {"000011", 13},      {"110100", 14},
    {"110101", 15},      {"101010", 16},      {"101011", 17},      {"0100111", 18},     {"0001100", 19},
    {"0001000", 20},     {"0010111", 21},     {"0000011", 22},     {"0000100", 23},     {"0101000", 24},
    {"0101011", 25},     {"0010011", 26},     {"0100100", 27},     {"0011000", 28},     {"00000010", 29},
    {"00000011", 30},    {"00011010", 31},    {"00011011", 32},    {"00010010", 33},    {"00010011", 34},
    {"00010100", 35},    {"00010101", 36},    {"00010110", 37},    {"00010111", 38},    {"00101000", 39},
    {"00101001", 40},    {"00101010", 41},    {"00101011", 42},    {"00101100", 43},    {"00101101", 44},
    {"00000100", 45},    {"00000101", 46},    {"00001010", 47},    {"00001011", 48},    {"01010010", 49},
    {"01010011", 50},    {"01010100", 51},    {"01010101", 52},    {"00100100", 53},    {"00100101", 54},
    {"01011000", 55},    {"01011001", 56},    {"01011010", 57},    {"01011011", 58},    {"01001010", 59},
    {"01001011", 60},    {"00110010", 61},    {"00110011", 62},    {"00110100", 63},    {"11011", 64},
    {"10010", 128},      {"010111", 192},     {"0110111", 256},    {"00110110", 320},   {"00110111", 384},
    {"01100100", 448},   {"01100101", 512},   {"01101000", 576},   {"01100111", 640},   {"011001100", 704},
    {"011001101", 768},  {"011010010", 832},  {"011010011", 896},  {"011010100", 960},  {"011010101", 1024},
    {"011010110", 1088}, {"011010111", 1152}, {"011011000", 1216}, {"011011001", 1280}, {"011011010", 1344},
    {"011011011", 1408}, {"010011000", 1472}, {"010011001", 1536}, {"010011010", 1600}, {"011000", 1664},
    {"010011011", 1728},
};

// Black has codes of its own, up to 13 bits long; looking up a black run in the white table would
// give a wrong length and put all later bits out of step.
constexpr FaxCode FaxBlack[] = {
    {"0000110111", 0},     {"010", 1},            {"11", 2},             {"10", 3},
    {"011", 4},            {"0011", 5},           {"0010", 6},           {"00011", 7},
    {"000101", 8},         {"000100", 9},         {"0000100", 10},       {"0000101", 11},
    {"0000111", 12},       {"00000100", 13},      {"00000111", 14},      {"000011000", 15},
    {"0000010111", 16},    {"0000011000", 17},    {"0000001000", 18},    {"00001100111", 19},
    {"00001101000", 20},   {"00001101100", 21},   {"00000110111", 22},   {"00000101000", 23},
    {"00000010111", 24},   {"00000011000", 25},   {"000011001010", 26},  {"000011001011", 27},
    {"000011001100", 28},  {"000011001101", 29},  {"000001101000", 30},  {"000001101001", 31},
    {"000001101010", 32},  {"000001101011", 33},  {"000011010010", 34},  {"000011010011", 35},
    {"000011010100", 36},  {"000011010101", 37},  {"000011010110", 38},  {"000011010111", 39},
    {"000001101100", 40},  {"000001101101", 41},  {"000011011010", 42},  {"000011011011", 43},
    {"000001010100", 44},  {"000001010101", 45},  {"000001010110", 46},  {"000001010111", 47},
    {"000001100100", 48},  {"000001100101", 49},  {"000001010010", 50},  {"000001010011", 51},
    {"000000100100", 52},  {"000000110111", 53},  {"000000111000", 54},  {"000000100111", 55},
    {"000000101000", 56},  {"000001011000", 57},  {"000001011001", 58},  {"000000101011", 59},
    {"000000101100", 60},  {"000001011010", 61},  {"000001100110", 62},  {"000001100111", 63},
    {"0000001111", 64},    {"000011001000", 128}, {"000011001001", 192}, {"000001011011", 256},
    {"000000110011", 320}, {"000000110100", 384}, {"000000110101", 448}, {"0000001101100", 512},
    {"0000001101101", 576}, {"0000001001010", 640}, {"0000001001011", 704}, {"0000001001100", 768},
    {"0000001001101", 832}, {"0000001110010", 896}, {"0000001110011", 960}, {"0000001110100", 1024},
    {"0000001110101", 1088}, {"0000001110110", 1152}, {"0000001110111", 1216}, {"0000001010010", 1280},
    {"0000001010011", 1344}, {"0000001010100", 1408}, {"0000001010101", 1472}, {"0000001011010", 1536},
    {"0000001011011", 1600}, {"0000001100100", 1664}, {"0000001100101", 1728},
};

// Make-up codes above 1728, shared by both colours.
constexpr FaxCode FaxExtended[] = {
    {"00000001000", 1792},  {"00000001100", 1856},  {"00000001101", 1920},  {"000000010010", 1984},
    {"000000010011", 2048}, {"000000010100", 2112}, {"000000010101", 2176}, {"000000010110", 2240},
    {"000000010111", 2304}, {"000000011100", 2368}, {"000000011101", 2432}, {"000000011110", 2496},
    {"000000011111", 2560},
};

// Bits looked at per lookup. The longest codes in the lists have 13, so one peek holds a whole
// code; a longer code would make the shift count in faxFill negative.
constexpr int FaxPeek = 13;

// One slot of the lookup table: how many of the peeked bits belong to the code, and the run it
// stands for.
struct FaxEntry {
  uint8_t Length = 0;  // 0: no code
  int16_t Run = 0;
};
using FaxTable = std::array<FaxEntry, 1u << FaxPeek>;

// Enters a code at all indexes that begin with it, so one lookup finds it whatever bits follow.
// White "0111" (run 2) has v = 7 and len = 4: first is 7 << 9 = 3584, count is 512, and slots 3584
// to 4095 get {4, 2}. This relies on no code being the beginning of another one in the same table.
template <std::size_t N>
void faxFill(FaxTable& T, const FaxCode (&Codes)[N]) {
  for (const FaxCode& c : Codes) {
    uint32_t v = 0;
    int len = 0;
    for (const char* p = c.Bits; *p; ++p, ++len) v = v << 1 | uint32_t(*p == '1');
    const uint32_t first = v << (FaxPeek - len), count = 1u << (FaxPeek - len);
    for (uint32_t k = 0; k < count; ++k) T[first + k] = {uint8_t(len), c.Run};
  }
}

// Both tables are built on the first call and kept. The extended make-up codes go into both, since
// a long run of either colour may use them.
const FaxTable& faxTable(bool Black) {
  static const std::array<FaxTable, 2> tables = [] {
    std::array<FaxTable, 2> t{};
    faxFill(t[0], FaxWhite);
    faxFill(t[0], FaxExtended);
    faxFill(t[1], FaxBlack);
    faxFill(t[1], FaxExtended);
    return t;
  }();
  return tables[Black ? 1 : 0];
}

// Bit cursor over memory it does not own; the bytes must outlive it. Positions are 64-bit bit
// counts.
class FaxBits {
 public:
  FaxBits(const uint8_t* D, std::size_t N) : Data(D), Total(uint64_t(N) * 8) {}
  // The next N bits (N ≤ 24), zeros past the end.
  uint32_t Peek(int N) const {
    // Bit p lies in byte p >> 3, counted from the top bit: bit 10 is in byte 1, shifted right by
    // 5. Bits past the end read as 0, so a caller that must tell padding from data asks Has.
    uint32_t v = 0;
    for (int i = 0; i < N; ++i) {
      const uint64_t p = Pos + uint64_t(i);
      const uint32_t bit = p < Total ? (Data[p >> 3] >> (7 - (p & 7))) & 1u : 0u;
      v = v << 1 | bit;
    }
    return v;
  }
  bool Has(int N) const { return Pos + uint64_t(N) <= Total; }
  // Moves on without a check; past the end Peek gives zeros and AtEnd is true.
  void Skip(int N) { Pos += uint64_t(N); }
  bool AtEnd() const { return Pos >= Total; }

 private:
  const uint8_t* Data;
  uint64_t Total;
  uint64_t Pos = 0;
};

}  // namespace

TkxFaxResult CgmDecodeGroup4(const uint8_t* Data, std::size_t Size, int32_t Width, int32_t Rows,
                             std::vector<uint8_t>& Cells) {
  TkxFaxResult res;
  // An empty size is refused with Ok false and Cells left as they were passed in.
  if (Width <= 0 || Rows <= 0) return res;
  const int64_t W = Width;
  Cells.assign(std::size_t(W) * std::size_t(Rows), 0);
  std::vector<uint8_t> ref(std::size_t(W), 0), cur(std::size_t(W), 0);
  // Without data the cursor gets length 0, so the null pointer is not read.
  FaxBits bits(Data, Data ? Size : 0);

  // The reference row: white left of the row, past its end the colour
  // opposite to its last cell, so that a change always lies at the width.
  auto refAt = [&](int64_t i) -> uint8_t {
    if (i < 0) return 0;
    if (i >= W) return ref[std::size_t(W - 1)] ? 0 : 1;
    return ref[std::size_t(i)];
  };
  // Cuts the span to the row, so a run that is longer than the row, or one that starts at the
  // imaginary cell -1, cannot write outside cur.
  auto fill = [&](int64_t From, int64_t To, uint8_t Colour) {
    From = std::max<int64_t>(From, 0);
    To = std::min<int64_t>(To, W);
    if (From < To) std::fill(cur.begin() + From, cur.begin() + To, Colour);
  };
  // A run: make-up codes, then one terminating code; -1 when broken.
  auto run = [&](uint8_t Colour) -> int64_t {
    const FaxTable& t = faxTable(Colour != 0);
    int64_t total = 0;
    for (;;) {
      const FaxEntry e = t[bits.Peek(FaxPeek)];
      // An empty slot is an unknown code; a code that fits only thanks to the zeros behind the end
      // of the data counts as broken too.
      if (e.Length == 0 || !bits.Has(e.Length)) return -1;
      bits.Skip(e.Length);
      total += e.Run;
      // Runs below 64 are terminating codes. A white run of 130 comes as "10010" (128) and "0111"
      // (2): the first adds and loops, the second returns 130.
      if (e.Run < 64) return total;
      // Bounds a chain of make-up codes once the sum is well past the width.
      if (total > W + 2560) return -1;
    }
  };

  int32_t y = 0;
  int64_t a0 = -1;
  uint8_t colour = 0;
  // Stores the built row and makes it the reference by swapping, then clears the old reference for
  // reuse. The position goes back to -1, just before the first cell, and the colour to white, as a
  // row starts.
  auto finishRow = [&]() {
    std::copy(cur.begin(), cur.end(), Cells.begin() + std::ptrdiff_t(y) * std::ptrdiff_t(W));
    ++y;
    std::swap(ref, cur);
    std::fill(cur.begin(), cur.end(), uint8_t(0));
    a0 = -1;
    colour = 0;
  };

  while (y < Rows) {
    // Data that end between two codes are a normal end, even with rows missing; res.Rows tells how
    // many there are.
    if (bits.AtEnd()) {
      res.Ok = true;
      break;
    }
    // Twelve bits are enough to tell the modes apart; the longest code tested below has ten.
    const uint32_t m = bits.Peek(12);
    // b1: the first change right of a0 to the colour opposite a0's; b2 the
    // next change after it.
    auto changes = [&](int64_t& B1, int64_t& B2) {
      // With a reference of 0 0 1 1 0, a0 = -1 and colour white, B1 is 2 and B2 is 4. The scan may
      // start at cell 0 because the cell left of the row counts as white, so a black first cell is
      // a change as well. Without a change both stay at the width.
      B1 = W;
      for (int64_t i = std::max<int64_t>(a0 + 1, 0); i < W; ++i)
        if (refAt(i) != refAt(i - 1) && refAt(i) != colour) {
          B1 = i;
          break;
        }
      B2 = W;
      for (int64_t i = B1 + 1; i < W; ++i)
        if (refAt(i) != refAt(i - 1)) {
          B2 = i;
          break;
        }
    };
    // 99 lies outside the offsets -3 to 3 and means that no vertical code matched.
    int vertical = 99;
    int len = 0;
    if (m >> 11 == 1) {
      vertical = 0, len = 1;
    } else if (m >> 9 == 0b011) {
      vertical = 1, len = 3;
    } else if (m >> 9 == 0b010) {
      vertical = -1, len = 3;
    } else if (m >> 6 == 0b000011) {
      vertical = 2, len = 6;
    } else if (m >> 6 == 0b000010) {
      vertical = -2, len = 6;
    } else if (m >> 5 == 0b0000011) {
      vertical = 3, len = 7;
    } else if (m >> 5 == 0b0000010) {
      vertical = -3, len = 7;
    }
    if (vertical != 99) {
      if (!bits.Has(len)) break;
      bits.Skip(len);
      int64_t b1, b2;
      changes(b1, b2);
      const int64_t a1 = b1 + vertical;
      // A change may not lie left of the current position or beyond the row; accepting it would
      // let a0 run backwards.
      if (a1 < std::max<int64_t>(a0, 0) || a1 > W) break;
      fill(a0, a1, colour);
      a0 = a1;
      // The vertical mode places a colour change, so the next run has the other colour.
      colour ^= 1;
    } else if (m >> 9 == 0b001) {  // horizontal
      // Two runs follow, the first in the current colour, the second in the other one; afterwards
      // the colour is the same as before. Their sum may pass the width: fill cuts it and the row
      // is finished below.
      bits.Skip(3);
      const int64_t r1 = run(colour);
      if (r1 < 0) break;
      const int64_t r2 = run(colour ^ 1);
      if (r2 < 0) break;
      const int64_t start = std::max<int64_t>(a0, 0);
      fill(start, start + r1, colour);
      fill(start + r1, start + r1 + r2, colour ^ 1);
      a0 = start + r1 + r2;
    } else if (m >> 8 == 0b0001) {  // pass
      bits.Skip(4);
      int64_t b1, b2;
      changes(b1, b2);
      // The run goes on below b2, so a0 moves there and the colour does not flip.
      fill(a0, b2, colour);
      a0 = b2;
    } else if (m >> 2 == 0b0000001111) {  // extension: uncompressed mode
      if (!bits.Has(10)) break;
      bits.Skip(10);
      int64_t p = std::max<int64_t>(a0, 0);
      bool exited = false;
      // Writes one cell. A full row is finished at once, so this mode can run across several rows
      // and goes on at cell 0 of the next.
      auto put = [&](uint8_t C) {
        if (y >= Rows) return;  // the last row is full: the rest is dropped
        if (p < W) cur[std::size_t(p)] = C;
        if (++p >= W) {
          finishRow();
          p = 0;
        }
      };
      while (y < Rows && !bits.AtEnd()) {
        // The code is the number of zeros before a 1. Up to four give that many white cells and a
        // black one ("001": white, white, black), five give five white cells, and six to ten leave
        // the mode after zeros - 6 white cells.
        const uint32_t u = bits.Peek(12);
        int zeros = 0;
        while (zeros < 12 && !(u >> (11 - zeros) & 1)) ++zeros;
        if (zeros > 10 || !bits.Has(zeros + 1)) break;
        bits.Skip(zeros + 1);
        if (zeros <= 4) {
          for (int k = 0; k < zeros; ++k) put(0);
          put(1);
        } else if (zeros == 5) {
          for (int k = 0; k < 5; ++k) put(0);
        } else {
          for (int k = 0; k < zeros - 6; ++k) put(0);
          if (!bits.Has(1)) break;
          // One bit after the exit code names the colour to go on with.
          colour = uint8_t(bits.Peek(1));
          bits.Skip(1);
          exited = true;
          break;
        }
      }
      if (!exited) break;
      // At the start of a row the position must be -1 again, or a change at cell 0 would be
      // missed.
      a0 = p == 0 ? -1 : p;
    } else {
      break;  // end of line, end of block or an unknown code
    }
    if (a0 >= W) finishRow();
  }
  // A full grid is a success even if the loop was left by a break.
  if (y >= Rows) res.Ok = true;
  res.Rows = y;
  return res;
}

}  // namespace kv::cad
