#pragma once
// A small random source for test drawings: the same seed gives the same
// drawing on every machine, so a failing case can be drawn again.
#include <cstdint>

namespace kv::test {

struct Wuerfel {
  uint64_t s = 0x2545F4914F6CDD1Dull;
  double naechste() {  // 0 .. 1
    s = s * 6364136223846793005ull + 1442695040888963407ull;
    return double(s >> 11) / double(1ull << 53);
  }
  int32_t bis(int32_t n) { return int32_t(naechste() * n) % n; }
};

}  // namespace kv::test
