// The container of R2007 DWG files over any bytes: the page decompression
// alone with an output bound taken from the input (first byte 0 mod 3), the
// Reed-Solomon de-interleaving of a few blocks (1 mod 3) or the whole
// decoder (2 mod 3). Nothing is written past an output, every failure is an
// EdwgError, and the rebuilt image stays within 64 times the file per
// section.
#include <cstdint>
#include <vector>

#include "cad/readers/dwg/dwg2007.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  if (size < 3) return 0;
  const std::vector<uint8_t> in(data + 3, data + size);
  try {
    switch (data[0] % 3) {
      case 0: {
        const std::size_t grenze = std::size_t(data[1]) << 8 | data[2];
        std::vector<uint8_t> out(grenze);
        pruefe(Decompress2007(in, out) <= grenze);
        break;
      }
      case 1: {
        const std::size_t bloecke = data[1] % 8 + 1;
        const TkxRSCoder& c = data[2] & 1 ? HeaderCoder2007() : DataCoder2007();
        pruefe(DecodeInterleaved2007(in, bloecke, c, 2000).size() <= 2000);
        break;
      }
      default: {
        const TdwgBild bild = DecodeContainer2007(in);
        pruefe(bild.size() >= 88);
        pruefe(bild.size() <= 88 + 6 * (64 * in.size() + 4096));
      }
    }
  } catch (const EdwgError&) {
  }
  return 0;
}
