// The line reader of macro data files on arbitrary bytes: every line is
// non-empty, holds no line end, starts with no blank, and the lines never
// hold more bytes than the input; the code page conversion keeps each line.
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzzpruefung.h"
#include "macro/makrodateikanaele.h"
#include "platform/codepage.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream ein{std::string(kv::fuzz::alstext(data, size))};
  std::string zeile;
  size_t summe = 0;
  while (kv::macro::dateizeilelesen(ein, zeile)) {
    pruefe(!zeile.empty());
    pruefe(zeile.find_first_of("\r\n") == std::string::npos);
    pruefe(zeile[0] != ' ' && zeile[0] != '\t');
    summe += zeile.size();
    pruefe(summe <= size);
    pruefe(kv::platform::fromUtf8(kv::platform::toUtf8(zeile)) == zeile);
  }
  return 0;
}
