// The line-style selection "Linien2.dat" of arbitrary bytes: reading never
// fails or goes beyond the master list, and a written selection reads back
// to the same ticks and bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "properties/linestyles/linienauswahl.h"

namespace {

void pruefe(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  const std::string_view eingabe(reinterpret_cast<const char*>(data), size);
  std::vector<uint8_t> markiert(87, 1);
  const auto erg = properties::linien2lesen(eingabe, markiert);
  pruefe(markiert.size() == 87);
  pruefe(erg.gelesen == erg.fehler.empty());
  for (uint8_t m : markiert) pruefe(m <= 1);

  const std::string text = properties::linien2text(markiert);
  std::vector<uint8_t> zurueck(87, 7);
  pruefe(properties::linien2lesen(text, zurueck).gelesen);
  pruefe(zurueck == markiert);
  pruefe(properties::linien2text(zurueck) == text);
  return 0;
}
