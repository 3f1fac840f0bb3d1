#pragma once
// Helpers every DXF reader unit uses. Each unit names them in its own helper
// namespace (`using dxfshared::make;`), so that the units can be translated
// together.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cad/readers/dxf/dxfreader.h"

namespace kv::cad::dxfshared {

// The maker of a reader object of type R, for the registration tables.
template <class R>
TdxfObject* make() {
  return new R;
}

inline std::string upper(std::string_view s) { return DxfUpper(s); }
inline std::string trim(std::string_view s) { return DxfTrim(s); }

// A handle as the file writes it: upper-case hexadecimal digits.
inline std::string hexHandle(uint64_t H) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(H));
  return buf;
}

}  // namespace kv::cad::dxfshared
