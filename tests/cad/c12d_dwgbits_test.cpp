// The DWG bit stream from hand-built bytes: every bit-coded value, the
// byte-aligned numbers of the object map, handle references, texts in both
// encodings, colours and the field skipper, at aligned and unaligned bit
// positions, and reads that run past the end of the buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <limits>
#include <string>
#include <vector>

#include "cad/entities/base/kxstrings.h"
#include "cad/readers/dwg/dwgbits.h"

namespace c12d_dwgbits {

using namespace kv::cad;

// Writes bits most significant first, as the files store them.
struct TBits {
  std::vector<uint8_t> Bytes;
  uint64_t N = 0;
  TBits& bits(uint64_t V, unsigned Count) {
    for (unsigned i = Count; i-- > 0;) {
      if (N % 8 == 0) Bytes.push_back(0);
      if ((V >> i) & 1) Bytes.back() |= uint8_t(0x80 >> (N % 8));
      ++N;
    }
    return *this;
  }
  TBits& rc(uint8_t V) { return bits(V, 8); }
  TBits& rs(uint16_t V) { return rc(uint8_t(V)).rc(uint8_t(V >> 8)); }
  TBits& rl(uint32_t V) { return rs(uint16_t(V)).rs(uint16_t(V >> 16)); }
  TBits& rd(double D) {
    uint64_t u;
    std::memcpy(&u, &D, 8);
    for (int i = 0; i < 8; ++i) rc(uint8_t(u >> (8 * i)));
    return *this;
  }
  TdwgBitCursor cursor(uint64_t Start = 0) const { return TdwgBitCursor(Bytes.data(), Bytes.size(), Start); }
};

// Every value is tried behind 0, 1, 3 and 7 leading bits: the bit offset
// within the byte must not change what is read.
const unsigned shifts[] = {0, 1, 3, 7};

struct TIntCase {
  const char* What;
  void (*Write)(TBits&);
  int64_t (*Read)(TdwgBitCursor&);
  int64_t Expected;
  unsigned Bits;  // what the read consumes
};

const TIntCase intCases[] = {
    {"B 1", [](TBits& b) { b.bits(1, 1); }, [](TdwgBitCursor& c) -> int64_t { return ReadB(c); }, 1, 1},
    {"BB 2", [](TBits& b) { b.bits(2, 2); }, [](TdwgBitCursor& c) -> int64_t { return ReadBB(c); }, 2, 2},
    {"3 bits 5", [](TBits& b) { b.bits(5, 3); }, [](TdwgBitCursor& c) -> int64_t { return ReadThreeBits(c); }, 5, 3},
    {"RC 0xA5", [](TBits& b) { b.rc(0xA5); }, [](TdwgBitCursor& c) -> int64_t { return ReadRC(c); }, 0xA5, 8},
    {"RS negative", [](TBits& b) { b.rs(0xFFFE); }, [](TdwgBitCursor& c) -> int64_t { return ReadRS(c); }, -2, 16},
    {"RL little-endian", [](TBits& b) { b.rl(0x12345678); }, [](TdwgBitCursor& c) -> int64_t { return ReadRL(c); },
     0x12345678, 32},
    {"BS code 0 signed", [](TBits& b) { b.bits(0, 2).rs(0x8001); },
     [](TdwgBitCursor& c) -> int64_t { return ReadBS(c); }, -32767, 18},
    {"BS code 1 unsigned byte", [](TBits& b) { b.bits(1, 2).rc(200); },
     [](TdwgBitCursor& c) -> int64_t { return ReadBS(c); }, 200, 10},
    {"BS code 2", [](TBits& b) { b.bits(2, 2); }, [](TdwgBitCursor& c) -> int64_t { return ReadBS(c); }, 0, 2},
    {"BS code 3 is 256", [](TBits& b) { b.bits(3, 2); }, [](TdwgBitCursor& c) -> int64_t { return ReadBS(c); }, 256,
     2},
    {"BL code 0", [](TBits& b) { b.bits(0, 2).rl(0xFFFFFFFF); },
     [](TdwgBitCursor& c) -> int64_t { return ReadBL(c); }, -1, 34},
    {"BL code 1", [](TBits& b) { b.bits(1, 2).rc(0xFF); }, [](TdwgBitCursor& c) -> int64_t { return ReadBL(c); },
     255, 10},
    {"BL code 2", [](TBits& b) { b.bits(2, 2); }, [](TdwgBitCursor& c) -> int64_t { return ReadBL(c); }, 0, 2},
    {"BL code 3 is 0", [](TBits& b) { b.bits(3, 2); }, [](TdwgBitCursor& c) -> int64_t { return ReadBL(c); }, 0, 2},
    {"BLL three bytes", [](TBits& b) { b.bits(3, 3).rc(0x01).rc(0x02).rc(0x03); },
     [](TdwgBitCursor& c) -> int64_t { return int64_t(ReadBLL(c)); }, 0x030201, 27},
    {"BLL empty", [](TBits& b) { b.bits(0, 3); }, [](TdwgBitCursor& c) -> int64_t { return int64_t(ReadBLL(c)); }, 0,
     3},
};

TEST(DwgBitStream, IntegerCodesAtEveryBitOffset) {
  for (const TIntCase& k : intCases)
    for (unsigned s : shifts) {
      TBits b;
      b.bits(0x55, s);
      k.Write(b);
      b.rc(0xFF);  // what follows must stay untouched
      TdwgBitCursor c = b.cursor(s);
      EXPECT_EQ(k.Read(c), k.Expected) << k.What << " after " << s << " bits";
      EXPECT_EQ(c.Pos, s + k.Bits) << k.What << " after " << s << " bits";
      EXPECT_EQ(ReadRC(c), 0xFF) << k.What;
    }
}

struct TDoubleCase {
  const char* What;
  void (*Write)(TBits&);
  double Expected;
  unsigned Bits;
};

const TDoubleCase bdCases[] = {
    {"BD code 0 with a value", [](TBits& b) { b.bits(0, 2).rd(-12.375); }, -12.375, 66},
    {"BD code 1 is one", [](TBits& b) { b.bits(1, 2); }, 1.0, 2},
    {"BD code 2 is zero", [](TBits& b) { b.bits(2, 2); }, 0.0, 2},
    {"BD code 3 is zero", [](TBits& b) { b.bits(3, 2); }, 0.0, 2},
    {"BD with infinity", [](TBits& b) { b.bits(0, 2).rd(std::numeric_limits<double>::infinity()); }, 0.0, 66},
    {"BD with NaN", [](TBits& b) { b.bits(0, 2).rd(std::nan("")); }, 0.0, 66},
    {"BD with 1e102", [](TBits& b) { b.bits(0, 2).rd(1e102); }, 0.0, 66},
    {"BD with -1e102", [](TBits& b) { b.bits(0, 2).rd(-1e102); }, 0.0, 66},
    {"BD keeps 1e101", [](TBits& b) { b.bits(0, 2).rd(1e101); }, 1e101, 66},
};

TEST(DwgBitStream, BitDoublesAndDamagedDoubles) {
  // Each value at the end of its buffer and with a byte behind it.
  for (const TDoubleCase& k : bdCases)
    for (unsigned s : shifts)
      for (bool dahinter : {false, true}) {
        TBits b;
        b.bits(0, s);
        k.Write(b);
        if (dahinter) b.rc(0xA5);
        TdwgBitCursor c = b.cursor(s);
        EXPECT_EQ(ReadBD(c), k.Expected) << k.What << " after " << s << " bits";
        EXPECT_EQ(c.Pos, s + k.Bits) << k.What;
        if (dahinter) EXPECT_EQ(ReadRC(c), 0xA5) << k.What;
      }
  TBits b;
  b.rd(std::numeric_limits<double>::infinity()).rd(2.5);
  TdwgBitCursor c = b.cursor();
  EXPECT_EQ(ReadRD(c), 0.0);
  EXPECT_EQ(ReadRD(c), 2.5);
}

TEST(DwgBitStream, DefaultDoublesPatchTheDefaultsBytes) {
  // 1.0 is 00 00 00 00 00 00 F0 3F; 2.0 is ... 00 40; 1.5 is ... F8 3F.
  struct {
    const char* What;
    void (*Write)(TBits&);
    double Default, Expected;
    unsigned Bits;
  } cases[] = {
      {"code 0 keeps the default", [](TBits& b) { b.bits(0, 2); }, 7.25, 7.25, 2},
      // Bytes 0..3 of 1.0 replaced by 01 00 00 00: the lowest mantissa bit.
      {"code 1 patches bytes 0..3", [](TBits& b) { b.bits(1, 2).rl(1); }, 1.0, std::nextafter(1.0, 2.0), 34},
      // Bytes 0..5 of 1.5 zeroed: bytes 6..7 (F8 3F) keep it 1.5.
      {"code 2 keeps bytes 6..7", [](TBits& b) { b.bits(2, 2).rs(0x0000).rl(0); }, 1.5, 1.5, 50},
      // Byte 5 set to 08 over 1.0: 1 + 2^-9.
      {"code 2 patches bytes 4..5", [](TBits& b) { b.bits(2, 2).rs(0x0800).rl(0); }, 1.0, 1.001953125, 50},
      {"code 3 is a full double", [](TBits& b) { b.bits(3, 2).rd(-3.0); }, 1.0, -3.0, 66},
      {"code 3 with NaN reads zero", [](TBits& b) { b.bits(3, 2).rd(std::nan("")); }, 1.0, 0.0, 66},
  };
  for (const auto& k : cases)
    for (unsigned s : shifts) {
      TBits b;
      b.bits(1, s);
      k.Write(b);
      TdwgBitCursor c = b.cursor(s);
      EXPECT_EQ(ReadDD(c, k.Default), k.Expected) << k.What << " after " << s << " bits";
      EXPECT_EQ(c.Pos, s + k.Bits) << k.What;
    }
}

TEST(DwgBitStream, ThicknessAndExtrusionDependOnRelease) {
  {
    // R2000: one bit 1 says "no thickness", the default extrusion.
    TBits b;
    b.bits(1, 1).bits(1, 1);
    TdwgBitCursor c = b.cursor();
    EXPECT_EQ(ReadBT(c, dwgR2000), 0.0);
    const TFPoint e = ReadBE(c, dwgR2000);
    EXPECT_EQ(e.X, 0.0);
    EXPECT_EQ(e.Y, 0.0);
    EXPECT_EQ(e.Z, 1.0);
    EXPECT_EQ(c.Pos, 2u);
  }
  {
    // R2000 with a 0 bit: a BD and a 3BD follow.
    TBits b;
    b.bits(0, 1).bits(1, 2).bits(0, 1).bits(2, 2).bits(2, 2).bits(0, 2).rd(-1.0);
    TdwgBitCursor c = b.cursor();
    EXPECT_EQ(ReadBT(c, dwgR2004), 1.0);
    const TFPoint e = ReadBE(c, dwgR2004);
    EXPECT_EQ(e.Z, -1.0);
    EXPECT_EQ(c.Pos, b.N);
  }
  {
    // R14 has no flag bit: the same bits read as a BD and a 3BD.
    TBits b;
    b.bits(1, 2).bits(1, 2).bits(2, 2).bits(1, 2);
    TdwgBitCursor c = b.cursor();
    EXPECT_EQ(ReadBT(c, dwgR14), 1.0);
    const TFPoint e = ReadBE(c, dwgR14);
    EXPECT_EQ(e.X, 1.0);
    EXPECT_EQ(e.Y, 0.0);
    EXPECT_EQ(e.Z, 1.0);
    EXPECT_EQ(c.Pos, 8u);
  }
}

TEST(DwgBitStream, PointsAndRawBytes) {
  TBits b;
  b.bits(1, 3).rd(1.5).rd(-2.5).rd(4.0).bits(1, 2).bits(0, 2).rd(9.0);
  for (uint8_t x : {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}) b.rc(x);
  TdwgBitCursor c = b.cursor(3);
  const TFPoint p = Read3RD(c);
  EXPECT_EQ(p.X, 1.5);
  EXPECT_EQ(p.Y, -2.5);
  EXPECT_EQ(p.Z, 4.0);
  const TFPoint q = Read2BD(c);
  EXPECT_EQ(q.X, 1.0);
  EXPECT_EQ(q.Y, 9.0);
  EXPECT_EQ(q.Z, 0.0);
  uint8_t raw[7] = {};
  ReadRawBytes(c, raw, 7);
  EXPECT_EQ(raw[0], 0x11);
  EXPECT_EQ(raw[6], 0x77);
  EXPECT_EQ(c.Pos, b.N);
}

TEST(DwgBitStream, HandleReferences) {
  struct {
    const char* What;
    std::vector<uint8_t> Bytes;
    uint64_t Ref, Expected;
    uint8_t Code;
  } cases[] = {
      {"soft owner, absolute", {0x22, 0x01, 0x2C}, 0x999, 0x012C, 2},
      {"hard pointer, one byte", {0x51, 0x0A}, 0x999, 0x0A, 5},
      {"null soft pointer", {0x40}, 0x999, 0, 4},
      {"code 6 is the handle + 1, counter bytes still consumed", {0x62, 0xAB, 0xCD}, 0x100, 0x101, 6},
      {"code 8 is the handle - 1", {0x80}, 0x100, 0xFF, 8},
      {"code 10 adds", {0xA1, 0x10}, 0x100, 0x110, 10},
      {"code 12 subtracts", {0xC1, 0x10}, 0x100, 0xF0, 12},
      {"eight bytes big-endian", {0x38, 1, 2, 3, 4, 5, 6, 7, 8}, 0, 0x0102030405060708ull, 3},
  };
  for (const auto& k : cases)
    for (unsigned s : shifts) {
      TBits b;
      b.bits(0, s);
      for (uint8_t x : k.Bytes) b.rc(x);
      b.rc(0x5A);
      TdwgBitCursor c = b.cursor(s);
      uint8_t code = 0xFF;
      EXPECT_EQ(ReadHandleRef(c, code, k.Ref), k.Expected) << k.What;
      EXPECT_EQ(code, k.Code) << k.What;
      EXPECT_EQ(ReadRC(c), 0x5A) << k.What << ": the reference consumed the wrong number of bytes";
    }
}

TEST(DwgBitStream, TextsInBothEncodings) {
  {
    // T of length 5 whose last byte is zero: four characters.
    TBits b;
    b.bits(1, 2).rc(5);
    for (char ch : std::string("Wand", 5)) b.rc(uint8_t(ch));
    b.rc(0x77);
    TdwgBitCursor c = b.cursor();
    EXPECT_EQ(ReadT(c), "Wand");
    EXPECT_EQ(ReadRC(c), 0x77);
  }
  {
    // T of length 0 reads nothing more; code-page bytes pass unchanged.
    TBits b;
    b.bits(2, 2).bits(1, 2).rc(2).rc(0xE4).rc(0xDF);
    TdwgBitCursor c = b.cursor();
    EXPECT_EQ(ReadT(c), "");
    EXPECT_EQ(c.Pos, 2u);
    EXPECT_EQ(ReadT(c), "\xE4\xDF");
  }
  {
    // The length form of extended entity data: RS length, RC code page.
    TBits b;
    b.rs(3).rc(30).rc('a').rc('b').rc('c');
    TdwgBitCursor c = b.cursor();
    int cp = -1;
    EXPECT_EQ(ReadT(c, true, &cp), "abc");
    EXPECT_EQ(cp, DWGCodePageToCodePage(30));
  }
  {
    // TU: umlauts and a character outside the basic plane arrive as UTF-8.
    TBits b;
    b.bits(0, 3).bits(1, 2).rc(5);
    for (uint16_t u : {0x0057, 0x00E4, 0xD83D, 0xDE00, 0x0000}) b.rs(u);
    TdwgBitCursor c = b.cursor(3);
    EXPECT_EQ(ReadTU(c), "W\xC3\xA4\xF0\x9F\x98\x80");
    EXPECT_EQ(c.Pos, b.N);
  }
  {
    // By release: R2004 reads T, R2007 TU.
    TBits t;
    t.bits(1, 2).rc(1).rc('x');
    TdwgBitCursor c = t.cursor();
    EXPECT_EQ(ReadTextOfRelease(c, dwgR2004), "x");
    TBits u;
    u.bits(1, 2).rc(1).rs(0x00FC);
    c = u.cursor();
    EXPECT_EQ(ReadTextOfRelease(c, dwgR2007), "\xC3\xBC");
  }
  {
    // Control characters of multiline texts.
    TBits b;
    b.bits(1, 2).rc(5).rc('a').rc('\t').rc('b').rc('\n').rc('c');
    TdwgBitCursor c = b.cursor();
    EXPECT_EQ(ReadControlText(c, dwgR2000), "a^Ib^Jc");
  }
  {
    TBits b;
    for (uint16_t u : {0x0041, 0x00E4, 0x0000, 0x0042}) b.rs(u);
    TdwgBitCursor c = b.cursor();
    EXPECT_EQ(ReadZeroTerminatedUnicode(c), "A\\U+00E4");
    EXPECT_EQ(c.Pos, 48u);
  }
}

TEST(DwgBitStream, BoundedUnicodeTextStopsAtTheEnd) {
  TBits b;
  b.bits(1, 2).rc(2).rs('o').rs('k');
  TdwgBitCursor c = b.cursor();
  TdwgBitCursor end = b.cursor(b.N);
  EXPECT_EQ(ReadTUBounded(c, end, 0), "ok");
  // Too few bits left before the length: nothing is read.
  c = b.cursor();
  EXPECT_EQ(ReadTUBounded(c, end, b.N), "");
  EXPECT_EQ(c.Pos, 0u);
}

TEST(DwgBitStream, ReadsPastTheEndGiveZerosAndBoundedTexts) {
  const uint8_t one[] = {0xFF};
  TdwgBitCursor c(one, 1, 4);
  EXPECT_EQ(ReadRC(c), 0xF0);
  EXPECT_TRUE(c.PastEnd());
  EXPECT_EQ(ReadRL(c), 0);
  EXPECT_EQ(ReadBD(c), 0.0);
  // A text that claims 30000 characters in a buffer of a few bytes gives
  // what is there and allocates no more.
  TBits b;
  b.bits(0, 2).rs(30000).rc('a').rc('b');
  TdwgBitCursor t = b.cursor();
  const std::string s = ReadT(t);
  EXPECT_LE(s.size(), 2u);
  EXPECT_TRUE(t.PastEnd());
  TBits u;
  u.bits(0, 2).rs(0x7FFF).rs('a');
  TdwgBitCursor tu = u.cursor();
  EXPECT_LE(ReadTU(tu).size(), 2u);
  EXPECT_TRUE(tu.PastEnd());
}

TEST(DwgBitStream, ColoursByRelease) {
  {
    // Up to R2000 the index is all: even 0 and values above 4095.
    TBits b;
    b.bits(1, 2).rc(0).bits(0, 2).rs(5000);
    TdwgBitCursor c = b.cursor();
    TkxColorCAD a = ReadColor(c, dwgR2000);
    EXPECT_EQ(a.Kind, 0);
    EXPECT_EQ(a.Value, 0);
    a = ReadColor(c, dwgR2000);
    EXPECT_EQ(a.Value, 5000);
    EXPECT_EQ(c.Pos, b.N);
  }
  {
    // R2004: flag word with RGB (0x8000) and transparency (0x2000).
    TBits b;
    b.bits(0, 2).rs(0xA000 | 3).bits(0, 2).rl(0x00112233).bits(0, 2).rl(0x02000080);
    TdwgBitCursor c = b.cursor();
    const TkxColorCAD a = ReadColor(c, dwgR2004);
    EXPECT_EQ(a.Kind, 1);
    EXPECT_EQ(a.Value, 0x00332211);  // red 0x11 in the low byte
    EXPECT_EQ(c.Pos, b.N);
  }
  {
    // 0xC000: both flags set, not RGB: the index of the low 12 bits.
    TBits b;
    b.bits(0, 2).rs(0xC000 | 42);
    TdwgBitCursor c = b.cursor();
    const TkxColorCAD a = ReadColor(c, dwgR2004);
    EXPECT_EQ(a.Kind, 0);
    EXPECT_EQ(a.Value, 42);
    EXPECT_EQ(c.Pos, b.N);
  }
  struct {
    uint32_t Stored;
    uint8_t Kind;
    int32_t Value;
  } trueColours[] = {{0xC1000000, 0, 0}, {0xC2AABBCC, 1, 0x00CCBBAA}, {0xC3000005, 0, 5},
                     {0x12345678, 0, 256}};
  for (const auto& k : trueColours) {
    // Index 0 introduces a true colour; flag 3 carries a colour and a book
    // name.
    TBits b;
    b.bits(2, 2).bits(0, 2).rl(k.Stored).rc(3).bits(1, 2).rc(3).rc('r').rc('o').rc('t').bits(1, 2).rc(1).rc('B');
    TdwgBitCursor c = b.cursor();
    std::string name, book;
    const TkxColorCAD a = ReadColor(c, dwgR2004, &name, &book);
    EXPECT_EQ(a.Kind, k.Kind) << std::hex << k.Stored;
    EXPECT_EQ(a.Value, k.Value) << std::hex << k.Stored;
    EXPECT_EQ(name, "rot");
    EXPECT_EQ(book, "B");
    EXPECT_EQ(c.Pos, b.N);
  }
  EXPECT_EQ(ColorCADToValue(TkxColorCAD(0, 0)), 0x3FFFFFFF);
  EXPECT_EQ(ColorCADToValue(TkxColorCAD(0, 256)), 0x2FFFFFFF);
  EXPECT_EQ(ColorCADToValue(TkxColorCAD(1, 0x123456)), 0x123456);
  EXPECT_EQ(ColorCADToValue(TkxColorCAD(5, 1)), 0x1FFFFFFF);
}

TEST(DwgBitStream, ModularNumbers) {
  struct {
    const char* What;
    std::vector<uint8_t> Bytes;
    int64_t Unsigned, Signed;
    std::size_t Used;
  } mc[] = {
      {"one byte", {0x05}, 5, 5, 1},
      {"sign bit of the last byte", {0x41}, 0x41, -1, 1},
      {"two bytes", {0x81, 0x41}, 1 + (0x41 << 7), -129, 2},
      {"three bytes", {0xE9, 0x97, 0x06}, 0x69 + (0x17 << 7) + (6 << 14), 0x69 + (0x17 << 7) + (6 << 14), 3},
  };
  for (const auto& k : mc) {
    std::vector<uint8_t> v = k.Bytes;
    v.push_back(0x33);
    const uint8_t* p = v.data();
    EXPECT_EQ(int64_t(ReadUnsignedMC(p, v.data() + v.size())), k.Unsigned) << k.What;
    EXPECT_EQ(std::size_t(p - v.data()), k.Used) << k.What;
    p = v.data();
    EXPECT_EQ(ReadSignedMC(p, v.data() + v.size()), k.Signed) << k.What;
    EXPECT_EQ(std::size_t(p - v.data()), k.Used) << k.What;
  }
  {
    // A number cut off by the end stops there.
    const uint8_t cut[] = {0x81, 0x82, 0x83};
    const uint8_t* p = cut;
    ReadUnsignedMC(p, cut + 3);
    EXPECT_EQ(p, cut + 3);
    // Groups beyond bit 63 are ignored, not shifted into undefined bits.
    std::vector<uint8_t> longer(12, 0xFF);
    longer.push_back(0x01);
    p = longer.data();
    EXPECT_EQ(ReadUnsignedMC(p, longer.data() + longer.size()), ~0ull >> 1 | (1ull << 63));
  }
  {
    const uint8_t ms[] = {0x01, 0x80, 0x02, 0x00, 0xEE};
    const uint8_t* p = ms;
    EXPECT_EQ(ReadMS(p, ms + 5), 1 | (2 << 15));
    EXPECT_EQ(p, ms + 4);
    const uint8_t be[] = {0x12, 0x34};
    p = be;
    EXPECT_EQ(ReadRSBigEndian(p, be + 2), 0x1234);
  }
}

TEST(DwgBitStream, SkipFieldsMatchesReading) {
  TBits b;
  b.bits(1, 2).rc(9).rc(0xAB);  // BS code 1, RC
  TdwgBitCursor c = b.cursor();
  const uint8_t two[] = {fkBS, fkRC};
  SkipFields(c, two);
  EXPECT_EQ(c.Pos, 18u);

  // Every kind once; the skipper must land where reading lands.
  TBits a;
  a.bits(1, 1).bits(2, 2).bits(0, 2).rs(7).bits(0, 2).rl(9).bits(0, 2).rd(3.0).rd(1).rd(2).rd(1).rd(2).rd(3);
  a.bits(1, 2).bits(0, 2).rd(5.0).bits(2, 2).bits(1, 2).bits(0, 2).rd(6.0).rs(1).rc(2).rl(3);
  a.bits(1, 2).rc(1).bits(0, 2).rl(4).rc(0).bits(2, 3).rc(1).rc(2);
  TdwgBitCursor r = a.cursor();
  ReadB(r), ReadBB(r), ReadBS(r), ReadBL(r), ReadBD(r), Read2RD(r), Read3RD(r), Read2BD(r), Read3BD(r);
  ReadRS(r), ReadRC(r), ReadRL(r), ReadBS(r), ReadBL(r), ReadRC(r), ReadBLL(r);
  const uint8_t all[] = {fkB,  fkBB, fkBS, fkBL, fkBD, fk2RD,       fk3RD, fk2BD,
                         fk3BD, fkRS, fkRC, fkRL, fkTrueColor, fkBLL};
  TdwgBitCursor s = a.cursor();
  SkipFields(s, all);
  EXPECT_EQ(r.Pos, a.N);
  EXPECT_EQ(s.Pos, r.Pos);
}

// The values read from bits taken one by one, zero beyond the buffer: what
// every reader must give, whether it takes its bytes at once or not.
std::pair<uint64_t, int> bitsVon(double D) {
  uint64_t u;
  std::memcpy(&u, &D, 8);
  return {u, 0};
}

struct TEinzelbits {
  const uint8_t* D;
  uint64_t Len, Pos;
  uint64_t bits(unsigned N) {
    uint64_t v = 0;
    for (unsigned k = 0; k < N; ++k, ++Pos) v = (v << 1) | (Pos < Len * 8 ? (D[Pos >> 3] >> (7 - (Pos & 7))) & 1 : 0);
    return v;
  }
  uint64_t le(unsigned Bytes) {
    uint64_t v = 0;
    for (unsigned k = 0; k < Bytes; ++k) v |= bits(8) << (8 * k);
    return v;
  }
  static double pruefen(uint64_t U) {
    double d;
    std::memcpy(&d, &U, 8);
    return std::isnan(d) || std::fabs(d) > 1e101 ? 0.0 : d;
  }
  int64_t bs() {
    switch (bits(2)) {
      case 0: return int16_t(le(2));
      case 1: return int64_t(le(1));
      case 2: return 0;
      default: return 256;
    }
  }
  int64_t bl() {
    switch (bits(2)) {
      case 0: return int32_t(le(4));
      case 1: return int64_t(le(1));
      default: return 0;
    }
  }
  double bd() {
    switch (bits(2)) {
      case 0: return pruefen(le(8));
      case 1: return 1.0;
      default: return 0.0;
    }
  }
  double dd(double Default) {
    uint64_t u;
    std::memcpy(&u, &Default, 8);
    switch (bits(2)) {
      case 0: break;
      case 1: u = (u & ~0xFFFFFFFFull) | le(4); break;
      case 2: {
        const uint64_t mitte = le(2);
        u = (u & 0xFFFF000000000000ull) | (mitte << 32) | le(4);
        break;
      }
      default: u = le(8);
    }
    return pruefen(u);
  }
  uint64_t handle(uint8_t& Code, uint64_t Ref) {
    const uint64_t b = bits(8);
    Code = uint8_t(b >> 4);
    uint64_t v = 0;
    for (uint64_t k = 0; k < (b & 15); ++k) v = (v << 8) | bits(8);
    switch (Code) {
      case 6: return Ref + 1;
      case 8: return Ref - 1;
      case 10: return Ref + v;
      case 12: return Ref - v;
      default: return v;
    }
  }
};

TEST(DwgBitStream, ReadsNearTheEndAgreeWithBitByBitReading) {
  // Random bytes read at every bit position of buffers of 0 to 20 bytes:
  // values that lie whole in the buffer, that cross its end and that start
  // beyond it. The readers take most values from eight bytes at once where
  // the buffer holds them; at its end they must read the same bits.
  uint8_t roh[24];
  uint32_t x = 0x2545F491;
  for (uint8_t& b : roh) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    b = uint8_t(x);
  }
  // Some first bytes of handle references that count few value bytes.
  roh[3] = 0x52, roh[9] = 0x41, roh[14] = 0x3F, roh[20] = 0xC2;
  // A value as its bits and, for handles, its code.
  using Wert = std::pair<uint64_t, int>;
  using Leser = std::function<Wert(TdwgBitCursor&)>;
  using Referenz = std::function<Wert(TEinzelbits&)>;
  const struct {
    const char* Was;
    Leser Lesen;
    Referenz Soll;
  } faelle[] = {
      {"B", [](TdwgBitCursor& c) { return Wert(uint64_t(ReadB(c)), 0); },
       [](TEinzelbits& r) { return Wert(uint64_t(r.bits(1)), 0); }},
      {"BB", [](TdwgBitCursor& c) { return Wert(uint64_t(ReadBB(c)), 0); },
       [](TEinzelbits& r) { return Wert(uint64_t(r.bits(2)), 0); }},
      {"RC", [](TdwgBitCursor& c) { return Wert(uint64_t(ReadRC(c)), 0); },
       [](TEinzelbits& r) { return Wert(uint64_t(r.bits(8)), 0); }},
      {"RS", [](TdwgBitCursor& c) { return Wert(uint64_t(ReadRS(c)), 0); },
       [](TEinzelbits& r) { return Wert(uint64_t(int16_t(r.le(2))), 0); }},
      {"RL", [](TdwgBitCursor& c) { return Wert(uint64_t(ReadRL(c)), 0); },
       [](TEinzelbits& r) { return Wert(uint64_t(int32_t(r.le(4))), 0); }},
      {"RD", [](TdwgBitCursor& c) { return bitsVon(ReadRD(c)); },
       [](TEinzelbits& r) { return bitsVon(r.pruefen(r.le(8))); }},
      {"BS", [](TdwgBitCursor& c) { return Wert(uint64_t(ReadBS(c)), 0); },
       [](TEinzelbits& r) { return Wert(uint64_t(r.bs()), 0); }},
      {"BL", [](TdwgBitCursor& c) { return Wert(uint64_t(ReadBL(c)), 0); },
       [](TEinzelbits& r) { return Wert(uint64_t(r.bl()), 0); }},
      {"BD", [](TdwgBitCursor& c) { return bitsVon(ReadBD(c)); }, [](TEinzelbits& r) { return bitsVon(r.bd()); }},
      {"DD", [](TdwgBitCursor& c) { return bitsVon(ReadDD(c, 12.5)); },
       [](TEinzelbits& r) { return bitsVon(r.dd(12.5)); }},
      {"handle",
       [](TdwgBitCursor& c) {
         uint8_t code = 0;
         const uint64_t h = ReadHandleRef(c, code, 0x4000);
         return Wert(h, code);
       },
       [](TEinzelbits& r) {
         uint8_t code = 0;
         const uint64_t h = r.handle(code, 0x4000);
         return Wert(h, code);
       }},
  };
  for (const auto& f : faelle)
    for (uint64_t laenge = 0; laenge <= 20; ++laenge)
      for (uint64_t start = 0; start <= laenge * 8 + 9; ++start) {
        TdwgBitCursor c(roh, laenge, start);
        TEinzelbits r{roh, laenge, start};
        const Wert ist = f.Lesen(c), soll = f.Soll(r);
        EXPECT_EQ(ist, soll) << f.Was << " at bit " << start << " of " << laenge << " bytes";
        EXPECT_EQ(c.Pos, r.Pos) << f.Was << " at bit " << start << " of " << laenge << " bytes";
      }
}

}  // namespace c12d_dwgbits
