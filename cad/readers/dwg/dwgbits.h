#pragma once
// The bit stream of DWG files from R13 on: values are not aligned to bytes
// and most numbers are stored in bit-coded forms. A cursor is a bit position
// into a section buffer held in memory; bits are taken most significant
// first. Reading past the end of the buffer yields zero bits and never
// touches memory beyond it, so a damaged size costs garbage values, not a
// crash; the section readers compare the cursor with the sizes the file
// states and report damage.

#include <cstddef>
#include <cstdint>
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

uint8_t ReadB(TdwgBitCursor& C);
uint8_t ReadBB(TdwgBitCursor& C);
uint8_t ReadThreeBits(TdwgBitCursor& C);
inline uint8_t ReadBLLSize(TdwgBitCursor& C) { return ReadThreeBits(C); }
uint8_t ReadRC(TdwgBitCursor& C);
int16_t ReadRS(TdwgBitCursor& C);
int32_t ReadRL(TdwgBitCursor& C);
// NaN and magnitudes above 1e101 read as 0.0.
double ReadRD(TdwgBitCursor& C);
int32_t ReadBS(TdwgBitCursor& C);
int32_t ReadBL(TdwgBitCursor& C);
uint64_t ReadBLL(TdwgBitCursor& C);
double ReadBD(TdwgBitCursor& C);
double ReadDD(TdwgBitCursor& C, double Default);
double ReadBT(TdwgBitCursor& C, uint8_t Release);
TFPoint ReadBE(TdwgBitCursor& C, uint8_t Release);
TFPoint Read2RD(TdwgBitCursor& C, double Z = 0.0);
TFPoint Read3RD(TdwgBitCursor& C);
TFPoint Read2BD(TdwgBitCursor& C);
TFPoint Read3BD(TdwgBitCursor& C);
// Copies N bytes from any bit position.
void ReadRawBytes(TdwgBitCursor& C, uint8_t* Buffer, std::size_t N);

// The value bytes of a handle, big-endian; more than eight shift the first
// ones out.
uint64_t ReadHandleBytes(TdwgBitCursor& C, uint8_t Count);
// A handle reference: the code is the high nibble of its first byte.
// Codes 6, 8, 10 and 12 are relative to RefHandle (the handle of the object
// being read).
uint64_t ReadHandleRef(TdwgBitCursor& C, uint8_t& Code, uint64_t RefHandle);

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

}  // namespace kv::cad
