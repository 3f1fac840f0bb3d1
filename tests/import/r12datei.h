// An R12 DWG drawing written byte by byte: the header, one layer and the
// entity records the test appends, in the little-endian layout of the format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace importcore_hilfe {

struct R12Datei {
  std::vector<uint8_t> b = std::vector<uint8_t>(0x100, 0);
  std::size_t anfang = 0;  // the first entity record

  R12Datei(const char* Version, const std::string& Ebene, int Farbe) {
    std::memcpy(b.data(), Version, 6);
    const std::size_t ebene = b.size();
    b.push_back(0);
    std::string n = Ebene;
    n.resize(34, '\0');
    b.insert(b.end(), n.begin(), n.end());
    rs(Farbe), rs(0);
    b.resize(b.size() + 32, 0);
    b[0x36] = 39, b[0x38] = 1;
    rl(0x3C, uint32_t(ebene));
    anfang = b.size();
  }
  void rs(int v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); }
  void rd(double d) {
    uint8_t x[8];
    std::memcpy(x, &d, 8);
    b.insert(b.end(), x, x + 8);
  }
  void rl(std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = uint8_t(v >> (8 * i));
  }
  // The entity section ends where the records end.
  std::string fertig() {
    rl(0x14, uint32_t(anfang));
    rl(0x18, uint32_t(b.size()));
    rl(0x1C, uint32_t(b.size()));
    rl(0x24, uint32_t(b.size()));
    return std::string(b.begin(), b.end());
  }
};

}  // namespace importcore_hilfe
