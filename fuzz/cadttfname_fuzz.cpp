// The "name" table of TrueType files as the installed font table reads it:
// offset table, table directory, name records and strings in any state of
// damage. The reader must end without reading outside the bytes, and a name
// it finds is valid UTF-8, without character 0 and no longer than the
// input allows.
#include <cstdint>
#include <string>

#include "cad/fonts/kxfonttable.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace {

bool gueltigesUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = kv::cad::ReadTrueTypeFullNameFromBytes(data, size);
  pruefe(name.size() <= 2 * size);
  pruefe(name.find('\0') == std::string::npos);
  pruefe(gueltigesUtf8(name));
  return 0;
}
