#pragma once
// Two-dimensional fax coding of black-and-white rows (group 4, the coding
// CGM tiles of compression type 2 carry): mode codes, the white and black
// run-length codes and the uncompressed mode, bits most significant first.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::cad {

struct TkxFaxResult {
  int32_t Rows = 0;   // rows completed
  bool Ok = false;    // false when an unknown code or a broken run ended decoding
};

// Decodes up to Rows rows of Width cells into Cells (Width × Rows entries,
// 0 white, 1 black; rows not reached stay white). The end of the data, an
// end-of-line code, an unknown code or a failed extension ends decoding.
TkxFaxResult CgmDecodeGroup4(const uint8_t* Data, std::size_t Size, int32_t Width, int32_t Rows,
                             std::vector<uint8_t>& Cells);

}  // namespace kv::cad
