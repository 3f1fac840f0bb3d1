// Quick-access files "standard.ksm" of arbitrary bytes: reading never fails
// or reads out of bounds, names stay within their record, and what is
// written reads back to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/global.h"
#include "fuzz/fuzzpruefung.h"
#include "properties/pens/schnellzugriff.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);
  global::Stiftkombinationen = {};
  global::Schnellzugriffposition = {};
  const auto erg = properties::stiftmakroslesen(eingabe);
  pruefe(erg.eintraege >= 0 && erg.eintraege <= 24);
  pruefe(erg.position == erg.fehler.empty());
  for (size_t n = 1; n <= 24; ++n) pruefe(properties::kombinationsname(global::Stiftkombinationen[n]).size() <= 200);

  const std::string bytes = properties::stiftmakrosbytes();
  global::Stiftkombinationen = {};
  global::Schnellzugriffposition = {};
  const auto wieder = properties::stiftmakroslesen(bytes);
  pruefe(wieder.fehler.empty() && wieder.eintraege == 24);
  pruefe(properties::stiftmakrosbytes() == bytes);
  return 0;
}
