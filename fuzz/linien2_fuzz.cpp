// The line-style selection "Linien2.dat" of arbitrary bytes: reading never
// fails or goes beyond the master list, and a written selection reads back
// to the same ticks and bytes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzpruefung.h"
#include "properties/linestyles/linienauswahl.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);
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
