#include "cad/readers/dwg/dwgpreview.h"

#include <cstring>

namespace kv::cad {

namespace dwgvorschau {

uint32_t vorschauRL(std::span<const uint8_t> b, uint64_t at) {
  if (at > b.size() || b.size() - at < 4) return 0;
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

constexpr uint8_t vorschauMarke[16] = {0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28,
                                       0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};

}  // namespace dwgvorschau

using namespace dwgvorschau;

std::vector<uint8_t> DwgPreviewBitmap(std::span<const uint8_t> File) {
  const uint64_t ort = vorschauRL(File, 13);
  if (ort < 25 || ort > File.size() || File.size() - ort < 21) return {};
  if (std::memcmp(File.data() + ort, vorschauMarke, 16) != 0) return {};
  const uint8_t eintraege = File[std::size_t(ort + 20)];
  for (uint8_t i = 0; i < eintraege; ++i) {
    const uint64_t e = ort + 21 + 9 * uint64_t(i);
    if (e + 9 > File.size()) return {};
    if (File[std::size_t(e)] != 2) continue;
    const uint64_t start = vorschauRL(File, e + 1), groesse = vorschauRL(File, e + 5);
    // The bitmap's header (40 bytes) at least, and within the file.
    if (groesse < 40 || start > File.size() || File.size() - start < groesse) return {};
    const std::span<const uint8_t> dib = File.subspan(std::size_t(start), std::size_t(groesse));
    // The pixels begin after the header and the palette: the total size
    // less the image size the header states.
    const uint32_t bildGroesse = vorschauRL(dib, 20);
    const uint64_t gesamt = 14 + groesse;
    if (bildGroesse == 0 || bildGroesse > groesse - 40) return {};
    const uint64_t pixel = gesamt - bildGroesse;
    std::vector<uint8_t> bmp{'B', 'M'};
    for (int k = 0; k < 4; ++k) bmp.push_back(uint8_t(gesamt >> (8 * k)));
    bmp.insert(bmp.end(), 4, 0);
    for (int k = 0; k < 4; ++k) bmp.push_back(uint8_t(pixel >> (8 * k)));
    bmp.insert(bmp.end(), dib.begin(), dib.end());
    return bmp;
  }
  return {};
}

}  // namespace kv::cad
