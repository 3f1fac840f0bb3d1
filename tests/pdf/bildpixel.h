#pragma once
// The pixels a reader takes from an image of the PDF writer: its
// dictionary's colour space (DeviceRGB, or Indexed over DeviceRGB with its
// table as a hex string) and bits per component, its data inflated. One
// colour per pixel as the bitmaps give it (0x00BBGGRR), rows top first.
// Empty when the image is of another kind or its data does not fit its
// dictionary (an index past the table, rows too short).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pdf/objects/stroeme.h"

namespace kv::testhilfe {

inline std::vector<uint32_t> bildpixel(const std::string& dict, const std::string& data, int32_t w, int32_t h) {
  const size_t b = dict.find("/BitsPerComponent ");
  if (b == std::string::npos) return {};
  const int bits = std::atoi(dict.c_str() + b + 18);
  std::vector<uint32_t> tafel;
  const bool indiziert = dict.find("/Indexed") != std::string::npos;
  if (indiziert) {
    const size_t basis = dict.find("/Indexed /DeviceRGB ");
    const size_t auf = dict.find('<', basis), zu = dict.find('>', auf);
    if (basis == std::string::npos || auf == std::string::npos || zu == std::string::npos) return {};
    const int hoechster = std::atoi(dict.c_str() + basis + 20);
    const std::string hex = dict.substr(auf + 1, zu - auf - 1);
    if (hex.size() != size_t(hoechster + 1) * 6) return {};
    for (size_t i = 0; i < hex.size(); i += 6) {
      const uint32_t rgb = uint32_t(std::stoul(hex.substr(i, 6), nullptr, 16));
      tafel.push_back((rgb >> 16) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8) return {};
  } else if (dict.find("/ColorSpace/DeviceRGB") == std::string::npos || bits != 8) {
    return {};
  }
  const std::string roh = kv::pdf::ZDecompress(data);
  const size_t zeile = indiziert ? (size_t(w) * size_t(bits) + 7) / 8 : size_t(w) * 3;
  if (roh.size() < zeile * size_t(h)) return {};
  std::vector<uint32_t> pixel(size_t(w) * size_t(h));
  uint32_t* p = pixel.data();
  for (int32_t y = 0; y < h; ++y) {
    const auto* r = reinterpret_cast<const uint8_t*>(roh.data()) + zeile * size_t(y);
    for (int32_t x = 0; x < w; ++x, ++p) {
      if (!indiziert) {
        *p = uint32_t(r[3 * x]) | uint32_t(r[3 * x + 1]) << 8 | uint32_t(r[3 * x + 2]) << 16;
        continue;
      }
      const size_t bit = size_t(x) * size_t(bits);
      const unsigned i = (r[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      if (i >= tafel.size()) return {};
      *p = tafel[i];
    }
  }
  return pixel;
}

// The dictionary (from "<<" up to its /Length) and the data of the last
// object written to a document's text.
struct Bilddaten {
  std::string dict, data;
};
inline Bilddaten letztesbild(const std::string& text) {
  const size_t a = text.rfind(" 0 obj\r\n<<");
  const size_t b = text.find("/Length", a);
  const size_t c = text.rfind("stream\r\n", text.rfind("endstream"));
  const size_t d = text.rfind("\r\nendstream");
  if (a == std::string::npos || b == std::string::npos || c == std::string::npos || d == std::string::npos) return {};
  return {text.substr(a + 10, b - a - 10), text.substr(c + 8, d - c - 8)};
}

}  // namespace kv::testhilfe
