// The DWG bit stream over any bytes: the first byte chooses the release and
// the bit offset, the rest is decoded as a run of every value type, texts in
// both encodings, colours, handle references, modular numbers and skipped
// fields. No read may touch memory past the buffer, no text may grow past
// what the buffer holds, and damaged doubles read as finite numbers.
#include <cmath>
#include <cstdint>
#include <string>

#include "cad/readers/dwg/dwgbits.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  if (size < 1) return 0;
  const uint8_t release = uint8_t(4 + data[0] % 7);
  const uint64_t start = data[0] >> 5;
  // A copy of exactly the bytes, so that the sanitizer sees any read past it.
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  TdwgBitCursor c(b, bytes.size(), start);
  const uint64_t bits = uint64_t(bytes.size()) * 8;
  for (int runde = 0; runde < 64 && c.Pos < bits; ++runde) {
    const uint64_t vorher = c.Pos;
    switch (ReadThreeBits(c)) {
      case 0: pruefe(std::isfinite(ReadBD(c)) && std::isfinite(ReadDD(c, 1.0))); break;
      case 1: {
        const TFPoint p = Read3BD(c);
        const TFPoint e = ReadBE(c, release);
        pruefe(std::isfinite(p.X + p.Y + p.Z + e.X + e.Y + e.Z + ReadBT(c, release) + ReadRD(c)));
        break;
      }
      case 2: (void)ReadBS(c), (void)ReadBL(c), (void)ReadBLL(c), (void)ReadRL(c); break;
      case 3: {
        const std::string t = ReadTextOfRelease(c, release);
        // UTF-16 units give at most 3 bytes each; 8-bit texts one per byte.
        pruefe(t.size() <= bytes.size() * 2);
        pruefe(ReadControlText(c, release).size() <= bytes.size() * 4);
        break;
      }
      case 4: {
        std::string name, book;
        const TkxColorCAD col = ReadColor(c, release, &name, &book);
        pruefe(col.Kind <= 1);
        pruefe(name.size() <= bytes.size() * 2 && book.size() <= bytes.size() * 2);
        (void)ColorCADToValue(col);
        break;
      }
      case 5: {
        uint8_t code = 0;
        (void)ReadHandleRef(c, code, 0x1234);
        pruefe(code <= 15);
        break;
      }
      case 6: {
        const uint8_t kinds[] = {fkB, fkBS, fkBL, fkBD, fk3BD, fkTrueColor, fkBLL, fkRC};
        SkipFields(c, kinds);
        break;
      }
      default: {
        const uint8_t* p = b + std::min<uint64_t>(c.Pos / 8, bytes.size());
        const uint8_t* e = b + bytes.size();
        (void)ReadUnsignedMC(p, e);
        (void)ReadSignedMC(p, e);
        (void)ReadMS(p, e);
        (void)ReadRSBigEndian(p, e);
        pruefe(p >= b && p <= e);
        c.Pos = uint64_t(p - b) * 8;
        (void)ReadZeroTerminatedUnicode(c);
        break;
      }
    }
    pruefe(c.Pos >= vorher);
  }
  TdwgBitCursor ende(b, bytes.size(), bits);
  TdwgBitCursor t(b, bytes.size(), start);
  pruefe(ReadTUBounded(t, ende, 0).size() <= bytes.size() * 2);
  return 0;
}
