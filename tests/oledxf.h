#pragma once
// A DXF drawing of one line from (0, 0) to (400, 100) and an OLE frame
// beside it that embeds a compound document of many bytes, written as CAD
// programs write it: the document in group-310 lines of 127 bytes (254 hex
// digits) each. For the tests that the data arrives whole and the benchmark
// that reads it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::test {

// `bytes` bytes (at least the eight of the signature) of a compound
// document: its signature, then a fixed run of pseudo-random bytes.
inline std::vector<uint8_t> oledokument(std::size_t bytes) {
  std::vector<uint8_t> d{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  d.reserve(bytes);
  uint32_t x = 0x2545F491u;
  while (d.size() < bytes) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    d.push_back(uint8_t(x >> 11));
  }
  d.resize(bytes);
  return d;
}

// The drawing with that document in its OLE frame.
inline std::string oledxf(const std::vector<uint8_t>& dokument) {
  static constexpr char ziffern[] = "0123456789ABCDEF";
  std::string s =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n400\n21\n100\n31\n0\n"
      "0\nOLE2FRAME\n5\n80\n8\n0\n70\n2\n3\nPaintbrush Picture\n10\n100\n20\n90\n30\n0\n11\n150\n21\n60\n31\n0\n"
      "71\n2\n72\n0\n90\n" +
      std::to_string(dokument.size()) + "\n";
  s.reserve(s.size() + dokument.size() * 2 + dokument.size() / 127 * 6 + 64);
  for (std::size_t i = 0; i < dokument.size(); i += 127) {
    s += "310\n";
    for (std::size_t k = i; k < i + 127 && k < dokument.size(); ++k) {
      s += ziffern[dokument[k] >> 4];
      s += ziffern[dokument[k] & 15];
    }
    s += '\n';
  }
  s += "1\nOLE\n0\nENDSEC\n0\nEOF\n";
  return s;
}

}  // namespace kv::test
