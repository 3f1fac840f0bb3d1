#include "cad/readers/dwg/dwgbits.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

namespace dwgbits {

// The byte at index I, zero beyond the buffer.
inline uint8_t byteAt(const TdwgBitCursor& C, uint64_t I) { return I < C.Size ? C.Data[I] : 0; }

// Eight bits at the cursor.
inline uint8_t take8(TdwgBitCursor& C) {
  const uint64_t i = C.Pos >> 3;
  const unsigned off = unsigned(C.Pos & 7);
  C.Pos += 8;
  if (off == 0) return byteAt(C, i);
  const unsigned w = (unsigned(byteAt(C, i)) << 8) | byteAt(C, i + 1);
  return uint8_t(w >> (8 - off));
}

inline uint8_t take1(TdwgBitCursor& C) {
  const uint8_t b = byteAt(C, C.Pos >> 3);
  const uint8_t bit = uint8_t((b >> (7 - (C.Pos & 7))) & 1);
  ++C.Pos;
  return bit;
}

inline double checked(double V) { return geprueft(V); }

void appendUtf8(std::string& S, char32_t U) {
  if (U < 0x80) S += char(U);
  else if (U < 0x800) {
    S += char(0xC0 | (U >> 6));
    S += char(0x80 | (U & 0x3F));
  } else if (U < 0x10000) {
    S += char(0xE0 | (U >> 12));
    S += char(0x80 | ((U >> 6) & 0x3F));
    S += char(0x80 | (U & 0x3F));
  } else {
    S += char(0xF0 | (U >> 18));
    S += char(0x80 | ((U >> 12) & 0x3F));
    S += char(0x80 | ((U >> 6) & 0x3F));
    S += char(0x80 | (U & 0x3F));
  }
}

// UTF-16 units as UTF-8; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(const uint16_t* Units, std::size_t N) {
  std::string s;
  s.reserve(N);
  for (std::size_t i = 0; i < N; ++i) {
    char32_t u = Units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < N && Units[i + 1] >= 0xDC00 && Units[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (Units[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = 0xFFFD;
    }
    appendUtf8(s, u);
  }
  return s;
}

// Bits that remain in the buffer after the cursor.
inline uint64_t bitsLeft(const TdwgBitCursor& C) { return C.Pos >= C.Size * 8 ? 0 : C.Size * 8 - C.Pos; }

// The RGB of a stored true colour (blue, green, red in bytes 0..2) as a
// Windows colour (red in the low byte).
inline int32_t storedRGBToColor(uint32_t V) {
  return int32_t(((V >> 16) & 0xFF) | (V & 0xFF00) | ((V & 0xFF) << 16));
}

// N UTF-16 units at the cursor as UTF-8; units beyond the buffer are
// skipped, not allocated; trailing zero units are dropped.
std::string readUnits(TdwgBitCursor& C, uint64_t N) {
  const uint64_t have = std::min<uint64_t>(N, bitsLeft(C) / 16);
  std::vector<uint16_t> u(static_cast<std::size_t>(have));
  for (uint16_t& x : u) {
    const uint8_t lo = take8(C);
    x = uint16_t(lo | (take8(C) << 8));
  }
  C.Pos += (N - have) * 16;
  while (!u.empty() && u.back() == 0) u.pop_back();
  return utf16ToUtf8(u.data(), u.size());
}

}  // namespace dwgbits

using namespace dwgbits;

void AdvanceBits(TdwgBitCursor& C, uint64_t N) { C.Pos += N; }
void RewindBits(TdwgBitCursor& C, uint64_t N) { C.Pos = N > C.Pos ? 0 : C.Pos - N; }
bool CursorBefore(const TdwgBitCursor& A, const TdwgBitCursor& B) { return A.Pos < B.Pos; }
bool HasBitsLeft(const TdwgBitCursor& C, const TdwgBitCursor& End, uint64_t K) {
  return C.Pos < End.Pos && End.Pos - C.Pos > K;
}

uint8_t dwgbits::randBB(TdwgBitCursor& C) {
  const uint8_t a = take1(C);
  return uint8_t((a << 1) | take1(C));
}
uint8_t ReadThreeBits(TdwgBitCursor& C) {
  const uint8_t a = ReadBB(C);
  return uint8_t((a << 1) | take1(C));
}
uint8_t dwgbits::randRC(TdwgBitCursor& C) { return take8(C); }
uint64_t dwgbits::randFenster(const TdwgBitCursor& C, uint64_t I) {
  uint64_t v = 0;
  for (unsigned k = 0; k < 8 && I + k < C.Size; ++k) v |= uint64_t(C.Data[I + k]) << (56 - 8 * k);
  return v;
}
double dwgbits::randRD(TdwgBitCursor& C) {
  uint8_t b[8];
  for (uint8_t& x : b) x = take8(C);
  double d;
  std::memcpy(&d, b, 8);
  return checked(d);
}
uint64_t ReadBLL(TdwgBitCursor& C) {
  const uint8_t n = ReadThreeBits(C);
  uint64_t v = 0;
  for (uint8_t i = 0; i < n; ++i) v |= uint64_t(take8(C)) << (8 * i);
  return v;
}
double ReadDD(TdwgBitCursor& C, double Default) {
  uint8_t b[8];
  std::memcpy(b, &Default, 8);
  switch (ReadBB(C)) {
    case 0: return checked(Default);
    case 1:
      for (int i = 0; i < 4; ++i) b[i] = take8(C);
      break;
    case 2:
      b[4] = take8(C);
      b[5] = take8(C);
      for (int i = 0; i < 4; ++i) b[i] = take8(C);
      break;
    default: return ReadRD(C);
  }
  double d;
  std::memcpy(&d, b, 8);
  return checked(d);
}
void ReadRawBytes(TdwgBitCursor& C, uint8_t* Buffer, std::size_t N) {
  if ((C.Pos & 7) == 0) {
    const uint64_t i = C.Pos >> 3;
    const std::size_t have = i >= C.Size ? 0 : std::size_t(std::min<uint64_t>(N, C.Size - i));
    if (have) std::memcpy(Buffer, C.Data + i, have);
    if (have < N) std::memset(Buffer + have, 0, N - have);
    C.Pos += uint64_t(N) * 8;
    return;
  }
  for (std::size_t k = 0; k < N; ++k) Buffer[k] = take8(C);
}

uint64_t ReadHandleBytes(TdwgBitCursor& C, uint8_t Count) {
  uint64_t v = 0;
  for (uint8_t i = 0; i < Count; ++i) v = (v << 8) | take8(C);
  return v;
}
uint64_t dwgbits::randHandleRef(TdwgBitCursor& C, uint8_t& Code, uint64_t RefHandle) {
  const uint8_t b = ReadRC(C);
  Code = uint8_t(b >> 4);
  uint64_t v = 0;
  for (unsigned i = 0; i < unsigned(b & 0x0F); ++i) v = (v << 8) | ReadRC(C);
  return dwgbits::handlevoncode(Code, v, RefHandle);
}

std::string ReadFixedText(TdwgBitCursor& C, int32_t Length) {
  if (Length <= 0) return {};
  // A length beyond the buffer is cut to what the buffer still holds.
  const uint64_t n = std::min<uint64_t>(uint64_t(Length), bitsLeft(C) / 8);
  std::string s(std::size_t(n), '\0');
  ReadRawBytes(C, reinterpret_cast<uint8_t*>(s.data()), s.size());
  C.Pos += (uint64_t(Length) - n) * 8;
  if (!s.empty() && s.back() == '\0') s.pop_back();
  return s;
}
std::string ReadT(TdwgBitCursor& C, bool XDataLengthForm, int* CodePage) {
  int32_t n;
  if (XDataLengthForm) {
    n = ReadRS(C);
    const int cp = DWGCodePageToCodePage(ReadRC(C));
    if (CodePage) *CodePage = cp;
  } else {
    n = ReadBS(C);
  }
  return ReadFixedText(C, n);
}
std::string ReadTU(TdwgBitCursor& C) {
  const int32_t n = ReadBS(C);
  return n <= 0 ? std::string() : readUnits(C, uint64_t(n));
}
std::string ReadUnitsUTF8(TdwgBitCursor& C, uint64_t Units) { return readUnits(C, Units); }
std::string ReadTUBounded(TdwgBitCursor& C, const TdwgBitCursor& End, uint64_t K) {
  if (!HasBitsLeft(C, End, K)) return {};
  const int32_t n = ReadBS(C);
  if (n <= 0 || !HasBitsLeft(C, End, K)) return {};
  return readUnits(C, uint64_t(n));
}
std::string ReadZeroTerminatedUnicode(TdwgBitCursor& C) {
  static const char hex[] = "0123456789ABCDEF";
  std::string s;
  while (bitsLeft(C) >= 16) {
    const uint16_t u = uint16_t(ReadRS(C));
    if (u == 0) break;
    if (u >= 0x20 && u <= 0x7E) {
      s += char(u);
    } else {
      s += "\\U+";
      for (int sh = 12; sh >= 0; sh -= 4) s += hex[(u >> sh) & 0xF];
    }
  }
  return s;
}
std::string ReadTextOfRelease(TdwgBitCursor& C, uint8_t Release) {
  return Release >= dwgR2007 ? ReadTU(C) : ReadT(C);
}
std::string ReadControlText(TdwgBitCursor& C, uint8_t Release) {
  std::string s = ReadTextOfRelease(C, Release);
  std::string r;
  r.reserve(s.size());
  for (char ch : s) {
    if (ch == '\t') r += "^I";
    else if (ch == '\n') r += "^J";
    else r += ch;
  }
  if (!r.empty() && r.back() == '\0') r.pop_back();
  return r;
}

TkxColorCAD ReadEntityColorFlags(int32_t Flags, TdwgBitCursor& C) {
  TkxColorCAD col(0, Flags & 0xFFF);
  const bool rgb = (Flags & 0x8000) && !(Flags & 0x4000);
  if (rgb) col = TkxColorCAD(1, storedRGBToColor(uint32_t(ReadBL(C))));
  if (Flags & 0x2000) (void)ReadBL(C);
  return col;
}
TkxColorCAD ReadTrueColor(TdwgBitCursor& C, uint8_t Release, std::string* ColorName, std::string* BookName) {
  const uint32_t v = uint32_t(ReadBL(C));
  const uint8_t flags = ReadRC(C);
  if (flags & 1) {
    std::string n = ReadTextOfRelease(C, Release);
    if (ColorName) *ColorName = std::move(n);
  }
  if (flags & 2) {
    std::string n = ReadTextOfRelease(C, Release);
    if (BookName) *BookName = std::move(n);
  }
  switch (v >> 24) {
    case 0xC1: return TkxColorCAD(0, 0);
    case 0xC2: return TkxColorCAD(1, storedRGBToColor(v & 0xFFFFFF));
    case 0xC3: return TkxColorCAD(0, int32_t(v & 0xFFFFFF));
    // No colour of its own: index 257, as DXF files write it (drawn, as
    // every index from 256 on, by layer).
    case 0xC8: return TkxColorCAD(0, 257);
    default: return TkxColorCAD(0, 256);
  }
}
TkxColorCAD ReadColor(TdwgBitCursor& C, uint8_t Release, std::string* ColorName, std::string* BookName) {
  int32_t i = ReadBS(C);
  if (Release <= dwgR2000) return TkxColorCAD(0, i);
  // From R2004 on the value is a 16-bit word whose top bits are flags.
  i &= 0xFFFF;
  if (i >= 1 && i <= 4095) return TkxColorCAD(0, i);
  if (i > 4095) return ReadEntityColorFlags(i, C);
  if (i == 0) return ReadTrueColor(C, Release, ColorName, BookName);
  return TkxColorCAD(0, i);
}
int32_t ColorCADToValue(const TkxColorCAD& Color) {
  if (Color.Kind == 0) return ColorIndexToValue(Color.Value < 0 ? 7 : Color.Value, nullptr);
  if (Color.Kind == 1) return Color.Value;
  return 0x1FFFFFFF;
}

uint64_t ReadUnsignedMC(const uint8_t*& P, const uint8_t* End) {
  uint64_t v = 0;
  unsigned shift = 0;
  while (P < End) {
    const uint8_t b = *P++;
    if (shift < 64) v |= uint64_t(b & 0x7F) << shift;
    shift += 7;
    if (!(b & 0x80)) break;
  }
  return v;
}
int32_t ReadSignedMC(const uint8_t*& P, const uint8_t* End) {
  uint32_t v = 0;
  unsigned shift = 0;
  while (P < End) {
    const uint8_t b = *P++;
    if (b & 0x80) {
      if (shift < 32) v |= uint32_t(b & 0x7F) << shift;
      shift += 7;
      continue;
    }
    if (shift < 32) v |= uint32_t(b & 0x3F) << shift;
    return (b & 0x40) ? -int32_t(v) : int32_t(v);
  }
  return int32_t(v);
}
int32_t ReadMS(const uint8_t*& P, const uint8_t* End) {
  uint32_t v = 0;
  unsigned shift = 0;
  while (End - P >= 2) {
    const uint16_t w = uint16_t(P[0] | (P[1] << 8));
    P += 2;
    if (shift < 32) v |= uint32_t(w & 0x7FFF) << shift;
    shift += 15;
    if (!(w & 0x8000)) break;
  }
  return int32_t(v);
}
uint16_t ReadRSBigEndian(const uint8_t*& P, const uint8_t* End) {
  if (End - P < 2) {
    P = End;
    return 0;
  }
  const uint16_t v = uint16_t((P[0] << 8) | P[1]);
  P += 2;
  return v;
}

void SkipFields(TdwgBitCursor& C, std::span<const uint8_t> Kinds) {
  uint64_t fixed = 0;
  auto flush = [&] {
    C.Pos += fixed;
    fixed = 0;
  };
  auto skipBD = [&] {
    flush();
    if (ReadBB(C) == 0) C.Pos += 64;
  };
  for (uint8_t k : Kinds) {
    switch (k) {
      case fkB: fixed += 1; break;
      case fkBB: fixed += 2; break;
      case fkBS:
      case fkBL: {
        flush();
        const uint8_t code = ReadBB(C);
        if (code == 0) C.Pos += k == fkBS ? 16 : 32;
        else if (code == 1) C.Pos += 8;
        break;
      }
      case fkBD: skipBD(); break;
      case fk2RD: fixed += 128; break;
      case fk3RD: fixed += 192; break;
      case fk2BD: skipBD(); skipBD(); break;
      case fk3BD: skipBD(); skipBD(); skipBD(); break;
      case fkRS: fixed += 16; break;
      case fkRC: fixed += 8; break;
      case fkRL: fixed += 32; break;
      case fkTrueColor: {
        flush();
        uint8_t code = ReadBB(C);
        if (code == 0) C.Pos += 16;
        else if (code == 1) C.Pos += 8;
        code = ReadBB(C);
        if (code == 0) C.Pos += 32;
        else if (code == 1) C.Pos += 8;
        C.Pos += 8;
        break;
      }
      case fkBLL: flush(); C.Pos += uint64_t(ReadThreeBits(C)) * 8; break;
      default: break;
    }
  }
  flush();
}

}  // namespace kv::cad
