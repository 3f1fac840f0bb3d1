// Pictures inside symbol files: JPEG textures, the pixel block of bitmap records.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>


#include "files/symbol_intern.h"
#include "platform/jpeg.h"

namespace kv::files::symbol {

using platform::Image;

bool jpegdekodieren(std::string_view daten, Image& bild) { return platform::jpegDecode(daten, bild); }

std::string jpegkodieren(const Image& bild, int qualitaet) { return platform::jpegEncode(bild, qualitaet); }

std::string pixelblock(const Image& bild) {
  const size_t w3 = size_t(bild.width()) * 3;
  const size_t stride = size_t(bild.stride());
  const size_t gesamt = w3 * size_t(bild.height());
  std::string block;
  block.reserve(gesamt);
  // The memory image runs bottom row first; take its first w*3*h bytes.
  for (int32_t r = 0; block.size() < gesamt; ++r) {
    const uint8_t* q = bild.scanLine(bild.height() - 1 - r);
    block.append(reinterpret_cast<const char*>(q), std::min(stride, gesamt - block.size()));
  }
  return block;
}

void pixelblocklesen(std::string_view block, int32_t breite, int32_t hoehe, Image& bild) {
  bild.resize(breite, hoehe);
  const size_t stride = size_t(bild.stride());
  size_t p = 0;
  for (int32_t r = 0; r < hoehe && p < block.size(); ++r) {
    const size_t n = std::min(stride, block.size() - p);
    std::memcpy(bild.scanLine(hoehe - 1 - r), block.data() + p, n);
    p += n;
  }
}

}  // namespace kv::files::symbol
