// Base64 from arbitrary bytes, as one text and as lines: the output never
// exceeds three bytes for every four characters (one more for a short end).
#include <cstdint>
#include <string>
#include <vector>

#include "cad/entities/base/kxxmlparser.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = kv::fuzz::alstext(data, size);
  std::string whole;
  kv::cad::DecodeBase64(text, nullptr, &whole);
  pruefe(whole.size() <= size / 4 * 3 + 2);

  std::vector<std::string> lines;
  size_t from = 0;
  for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', from)) {
    lines.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  lines.emplace_back(text.substr(from));
  std::string split;
  kv::cad::DecodeBase64("", &lines, &split);
  // Line breaks are skipped, so the lines decode like the whole text.
  pruefe(split == whole);
  return 0;
}
