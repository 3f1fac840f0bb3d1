// Fax-coded rows (group 4) of any kind: unknown and truncated codes, runs
// past the row, endless make-up codes, uncompressed cells that never exit.
// The first two bytes choose the row width and count. Decoding ends with
// no more rows than asked for, every cell black or white.
#include <cstdint>
#include <vector>

#include "cad/readers/cgm/cgmfax.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t width = 1 + data[0] * 4, rows = 1 + data[1];
  std::vector<uint8_t> cells;
  const kv::cad::TkxFaxResult r = kv::cad::CgmDecodeGroup4(data + 2, size - 2, width, rows, cells);
  pruefe(r.Rows >= 0 && r.Rows <= rows);
  pruefe(cells.size() == size_t(width) * size_t(rows));
  for (uint8_t c : cells) pruefe(c <= 1);
  return 0;
}
