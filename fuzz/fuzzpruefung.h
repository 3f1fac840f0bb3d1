// What the fuzz targets share: a failed check ends the run at once, so that
// the fuzzer keeps the input, and the input bytes are read as text.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace kv::fuzz {

inline void pruefe(bool ok) {
  if (!ok) std::abort();
}

inline std::string_view alstext(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace kv::fuzz
