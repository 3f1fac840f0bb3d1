/*
 * Turns one list of group codes and value strings into the bytes of a DXF file, as text or as
 * binary, so that both forms can be tested with the same content. Nothing is added to the list, so
 * the caller supplies the sections and the end marker.
 */
#pragma once
// DXF files written from group-code and value pairs for the reader tests:
// as text (with the given line end) and as binary with two-byte group codes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace c9_dxfpaare {

using Pairs = std::vector<std::pair<int, std::string>>;

inline std::string dxfPairsText(const Pairs& P, const char* Eol = "\n") {
  std::string s;
  for (const auto& [c, v] : P) s += std::to_string(c) + Eol + v + Eol;
  return s;
}

inline std::string dxfPairsBinary(const Pairs& P) {
  // The explicit length takes the 21 bytes of the signature; the zero byte that ends it is added
  // separately.
  std::string s("AutoCAD Binary DXF\r\n\x1a", 21);
  s += '\0';
  auto put = [&](const void* d, std::size_t n) { s.append(static_cast<const char*>(d), n); };
  for (const auto& [c, v] : P) {
    int16_t code = int16_t(c);
    put(&code, 2);
    // The group code alone decides the width of a value. A code outside the listed ranges is
    // written as a zero-terminated string, and a value that is no number throws.
    if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 460 && c <= 469)) {
      double d = std::stod(v);
      put(&d, 8);
    } else if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) || (c >= 370 && c <= 389)) {
      int16_t i = int16_t(std::stoi(v));
      put(&i, 2);
    } else if ((c >= 90 && c <= 99) || (c >= 420 && c <= 429) || (c >= 450 && c <= 459) || c == 1071) {
      int32_t i = std::stoi(v);
      put(&i, 4);
    } else if (c >= 160 && c <= 169) {
      int64_t i = std::stoll(v);
      put(&i, 8);
    } else if (c >= 400 && c <= 409) {
      int16_t i = int16_t(std::stoi(v));
      put(&i, 2);
    } else if (c >= 290 && c <= 299) {
      s += char(std::stoi(v));
    } else {
      s += v;
      s += '\0';
    }
  }
  return s;
}

}  // namespace c9_dxfpaare
