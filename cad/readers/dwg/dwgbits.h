#pragma once
// The bit stream of DWG files from R13 on: values are not aligned to bytes
// and most numbers are stored in bit-coded forms. A cursor is a bit position
// into a section buffer held in memory; bits are taken most significant
// first. Reading past the end of the buffer yields zero bits and never
// touches memory beyond it, so a damaged size costs garbage values, not a
// crash; the section readers compare the cursor with the sizes the file
// states and report damage.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "cad/entities/base/kxdefs.h"
#include "cad/entities/base/kxgraphics.h"

namespace kv::cad {

// Release codes of DWG files (the byte the version decoder gives).
inline constexpr uint8_t dwgR12 = 3;
inline constexpr uint8_t dwgR13 = 4;
inline constexpr uint8_t dwgR14 = 5;
inline constexpr uint8_t dwgR2000 = 6;
inline constexpr uint8_t dwgR2004 = 7;
inline constexpr uint8_t dwgR2007 = 8;
inline constexpr uint8_t dwgR2010 = 9;
inline constexpr uint8_t dwgR2013 = 10;

struct TdwgBitCursor {
  const uint8_t* Data = nullptr;  // the buffer; not owned
  uint64_t Size = 0;              // its length in bytes
  uint64_t Pos = 0;               // the bit position

  TdwgBitCursor() = default;
  TdwgBitCursor(const uint8_t* AData, uint64_t ASize, uint64_t APos = 0) : Data(AData), Size(ASize), Pos(APos) {}
  explicit TdwgBitCursor(std::span<const uint8_t> Bytes) : Data(Bytes.data()), Size(Bytes.size()) {}
  // True once the cursor stands beyond the last bit of the buffer.
  bool PastEnd() const { return Pos > Size * 8; }
};

void AdvanceBits(TdwgBitCursor& C, uint64_t N);
void RewindBits(TdwgBitCursor& C, uint64_t N);
bool CursorBefore(const TdwgBitCursor& A, const TdwgBitCursor& B);
// The cursor lies before End and more than K bits remain between them.
bool HasBitsLeft(const TdwgBitCursor& C, const TdwgBitCursor& End, uint64_t K);

// The readers of single values below take their common case inline: where
// the bytes a value may touch all lie in the buffer, they are taken at once;
// near the end the bits beyond it are zero, as everywhere.
#define KV_DWG_INLINE [[gnu::always_inline]] inline

namespace dwgbits {
uint8_t randBB(TdwgBitCursor& C);
uint8_t randRC(TdwgBitCursor& C);
double randRD(TdwgBitCursor& C);
uint64_t randHandleRef(TdwgBitCursor& C, uint8_t& Code, uint64_t RefHandle);
// The bytes from index I on, most significant first, as vorschau() takes
// them where fewer than eight remain: zero beyond the buffer.
uint64_t randFenster(const TdwgBitCursor& C, uint64_t I);

// The next 64 bits at the cursor, most significant first; the first 57 of
// them are right (those beyond the buffer zero), the rest may be zero.
KV_DWG_INLINE uint64_t vorschau(const TdwgBitCursor& C) {
  const uint64_t i = C.Pos >> 3;
  uint64_t v;
  if (C.Size >= 8 && i <= C.Size - 8) {
    std::memcpy(&v, C.Data + i, 8);
    v = __builtin_bswap64(v);
  } else {
    v = randFenster(C, i);
  }
  return v << (C.Pos & 7);
}
// The 16 bits from byte I on, most significant first (I + 1 lies in the buffer).
KV_DWG_INLINE unsigned zweibytes(const TdwgBitCursor& C, uint64_t I) {
  return (unsigned(C.Data[I]) << 8) | C.Data[I + 1];
}
// A handle reference's value from its code: 6 and 8 step from RefHandle,
// 10 and 12 count H from it, the others are H itself.
inline uint64_t handlevoncode(uint8_t Code, uint64_t H, uint64_t RefHandle) {
  switch (Code) {
    case 6: return RefHandle + 1;
    case 8: return RefHandle - 1;
    case 10: return RefHandle + H;
    case 12: return RefHandle - H;
    default: return H;
  }
}
inline double geprueft(double V) {
  if (std::isnan(V) || std::fabs(V) > 1e101) return 0.0;
  return V;
}
}  // namespace dwgbits

KV_DWG_INLINE uint8_t ReadB(TdwgBitCursor& C) {
  const uint64_t i = C.Pos >> 3;
  const uint8_t b = i < C.Size ? C.Data[i] : 0;
  const uint8_t bit = uint8_t((b >> (7 - (C.Pos & 7))) & 1);
  ++C.Pos;
  return bit;
}
KV_DWG_INLINE uint8_t ReadBB(TdwgBitCursor& C) {
  const uint64_t i = C.Pos >> 3;
  if (i + 1 >= C.Size) return dwgbits::randBB(C);
  const unsigned w = dwgbits::zweibytes(C, i);
  const unsigned off = unsigned(C.Pos & 7);
  C.Pos += 2;
  return uint8_t((w >> (14 - off)) & 3);
}
uint8_t ReadThreeBits(TdwgBitCursor& C);
inline uint8_t ReadBLLSize(TdwgBitCursor& C) { return ReadThreeBits(C); }
KV_DWG_INLINE uint8_t ReadRC(TdwgBitCursor& C) {
  const uint64_t i = C.Pos >> 3;
  if (i + 1 >= C.Size) return dwgbits::randRC(C);
  const unsigned w = dwgbits::zweibytes(C, i);
  const unsigned off = unsigned(C.Pos & 7);
  C.Pos += 8;
  return uint8_t(w >> (8 - off));
}
KV_DWG_INLINE int16_t ReadRS(TdwgBitCursor& C) {
  const uint64_t v = dwgbits::vorschau(C);
  C.Pos += 16;
  return int16_t(__builtin_bswap16(uint16_t(v >> 48)));
}
KV_DWG_INLINE int32_t ReadRL(TdwgBitCursor& C) {
  const uint64_t v = dwgbits::vorschau(C);
  C.Pos += 32;
  return int32_t(__builtin_bswap32(uint32_t(v >> 32)));
}
// NaN and magnitudes above 1e101 read as 0.0.
KV_DWG_INLINE double ReadRD(TdwgBitCursor& C) {
  const uint64_t i = C.Pos >> 3;
  if (C.Size < 9 || i > C.Size - 9) return dwgbits::randRD(C);
  uint64_t v;
  std::memcpy(&v, C.Data + i, 8);
  v = __builtin_bswap64(v);
  if (const unsigned off = unsigned(C.Pos & 7)) v = (v << off) | (C.Data[i + 8] >> (8 - off));
  C.Pos += 64;
  v = __builtin_bswap64(v);
  double d;
  std::memcpy(&d, &v, 8);
  return dwgbits::geprueft(d);
}
KV_DWG_INLINE int32_t ReadBS(TdwgBitCursor& C) {
  const uint64_t v = dwgbits::vorschau(C);
  switch (v >> 62) {
    case 0: C.Pos += 18; return int16_t(__builtin_bswap16(uint16_t(v >> 46)));
    case 1: C.Pos += 10; return int32_t((v >> 54) & 0xFF);
    case 2: C.Pos += 2; return 0;
    default: C.Pos += 2; return 256;
  }
}
KV_DWG_INLINE int32_t ReadBL(TdwgBitCursor& C) {
  const uint64_t v = dwgbits::vorschau(C);
  switch (v >> 62) {
    case 0: C.Pos += 34; return int32_t(__builtin_bswap32(uint32_t(v >> 30)));
    case 1: C.Pos += 10; return int32_t((v >> 54) & 0xFF);
    default: C.Pos += 2; return 0;
  }
}
uint64_t ReadBLL(TdwgBitCursor& C);
KV_DWG_INLINE double ReadBD(TdwgBitCursor& C) {
  switch (ReadBB(C)) {
    case 0: return ReadRD(C);
    case 1: return 1.0;
    default: return 0.0;
  }
}
double ReadDD(TdwgBitCursor& C, double Default);
inline double ReadBT(TdwgBitCursor& C, uint8_t Release) {
  if (Release >= dwgR2000 && ReadB(C)) return 0.0;
  return ReadBD(C);
}
inline TFPoint Read2RD(TdwgBitCursor& C, double Z = 0.0) {
  const double x = ReadRD(C);
  return TFPoint{x, ReadRD(C), Z};
}
inline TFPoint Read3RD(TdwgBitCursor& C) {
  const double x = ReadRD(C);
  const double y = ReadRD(C);
  return TFPoint{x, y, ReadRD(C)};
}
inline TFPoint Read2BD(TdwgBitCursor& C) {
  const double x = ReadBD(C);
  return TFPoint{x, ReadBD(C), 0.0};
}
inline TFPoint Read3BD(TdwgBitCursor& C) {
  const double x = ReadBD(C);
  const double y = ReadBD(C);
  return TFPoint{x, y, ReadBD(C)};
}
inline TFPoint ReadBE(TdwgBitCursor& C, uint8_t Release) {
  if (Release >= dwgR2000 && ReadB(C)) return TFPoint{0.0, 0.0, 1.0};
  return Read3BD(C);
}
// Copies N bytes from any bit position.
void ReadRawBytes(TdwgBitCursor& C, uint8_t* Buffer, std::size_t N);

// The value bytes of a handle, big-endian; more than eight shift the first
// ones out.
uint64_t ReadHandleBytes(TdwgBitCursor& C, uint8_t Count);
// A handle reference: the code is the high nibble of its first byte.
// Codes 6, 8, 10 and 12 are relative to RefHandle (the handle of the object
// being read).
KV_DWG_INLINE uint64_t ReadHandleRef(TdwgBitCursor& C, uint8_t& Code, uint64_t RefHandle) {
  const uint64_t v = dwgbits::vorschau(C);
  const unsigned n = unsigned(v >> 56) & 0x0F;
  // Up to six value bytes lie within the bits at hand.
  if (n > 6) return dwgbits::randHandleRef(C, Code, RefHandle);
  Code = uint8_t(v >> 60);
  const uint64_t h = n ? (v << 8) >> (64 - 8 * n) : 0;
  C.Pos += 8 + 8 * uint64_t(n);
  return dwgbits::handlevoncode(Code, h, RefHandle);
}

// T: a BS length (or, in the form of extended entity data of R2000 and
// R2004, an RS length and an RC code page), then that many bytes; a final
// zero byte is dropped. The bytes stay in the file's code page.
std::string ReadT(TdwgBitCursor& C, bool XDataLengthForm = false, int* CodePage = nullptr);
std::string ReadFixedText(TdwgBitCursor& C, int32_t Length);
// TU: a BS count of UTF-16 units, then the units; given back as UTF-8.
std::string ReadTU(TdwgBitCursor& C);
// Units UTF-16 units (no count before them) as UTF-8.
std::string ReadUnitsUTF8(TdwgBitCursor& C, uint64_t Units);
// TU, but empty unless more than K bits remain before End (before the
// length and again before the characters).
std::string ReadTUBounded(TdwgBitCursor& C, const TdwgBitCursor& End, uint64_t K);
// RS units up to a zero unit; printable ASCII as such, others as "\U+XXXX".
std::string ReadZeroTerminatedUnicode(TdwgBitCursor& C);
// A text in the encoding of the release: TU from R2007 on, else T.
std::string ReadTextOfRelease(TdwgBitCursor& C, uint8_t Release);
// As ReadTextOfRelease; tabs become "^I", line feeds "^J".
std::string ReadControlText(TdwgBitCursor& C, uint8_t Release);

// Colours: a BS index; from R2004 on an index above 4095 is a flag word
// (ENC) and index 0 a true colour.
TkxColorCAD ReadColor(TdwgBitCursor& C, uint8_t Release, std::string* ColorName = nullptr,
                      std::string* BookName = nullptr);
TkxColorCAD ReadEntityColorFlags(int32_t Flags, TdwgBitCursor& C);
TkxColorCAD ReadTrueColor(TdwgBitCursor& C, uint8_t Release, std::string* ColorName = nullptr,
                          std::string* BookName = nullptr);
// The colour as the entity model's 32-bit value.
int32_t ColorCADToValue(const TkxColorCAD& Color);

// Byte-aligned numbers of the object map and the object headers. They read
// from P up to End and leave P after what they consumed; a number cut off
// by End ends there.
uint64_t ReadUnsignedMC(const uint8_t*& P, const uint8_t* End);
int32_t ReadSignedMC(const uint8_t*& P, const uint8_t* End);
int32_t ReadMS(const uint8_t*& P, const uint8_t* End);
uint16_t ReadRSBigEndian(const uint8_t*& P, const uint8_t* End);

// Field kinds for SkipFields.
enum TdwgFieldKind : uint8_t {
  fkB = 0, fkBB = 1, fkBS = 2, fkBL = 3, fkBD = 4, fk2RD = 5, fk3RD = 6, fk2BD = 7, fk3BD = 8,
  fkRS = 9, fkRC = 10, fkRL = 11, fkTrueColor = 12, fkBLL = 13
};
void SkipFields(TdwgBitCursor& C, std::span<const uint8_t> Kinds);

#undef KV_DWG_INLINE

}  // namespace kv::cad
