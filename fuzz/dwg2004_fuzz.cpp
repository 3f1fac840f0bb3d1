// The container of DWG files from R2004 on over any bytes: the page
// decompression alone (first byte even) with an output bound taken from the
// input, or the whole decoder (first byte odd). Nothing is written past an
// output, and the rebuilt image stays within 64 times the file per section.
#include <cstdint>
#include <vector>

#include "cad/readers/dwg/dwg2004.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  if (size < 3) return 0;
  const std::vector<uint8_t> in(data + 3, data + size);
  if (data[0] % 2 == 0) {
    const std::size_t grenze = std::size_t(data[1]) << 8 | data[2];
    std::vector<uint8_t> out(grenze);
    pruefe(Decompress2004(in, out) <= grenze);
  } else {
    const TdwgBild bild = DecodeContainer2004(in);
    pruefe(bild.empty() || bild.size() >= 88);
    pruefe(bild.size() <= 88 + 5 * 64 * in.size());
    (void)FindSections2004(in);
  }
  return 0;
}
