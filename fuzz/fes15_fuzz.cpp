// FE input files (*.s15) of arbitrary bytes: reading never reads out of
// bounds or allocates beyond the file's size, and a file that was read
// holds the counts it promised.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzzpruefung.h"
#include "structural/fe_datei.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::structural;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);
  FEDatei d;
  std::string fehler;
  const bool gelesen = fedateilesen(eingabe, d, fehler);
  pruefe(gelesen == fehler.empty());
  if (gelesen) {
    pruefe(d.bereiche.size() == d.xteilung.size() * d.yteilung.size());
    pruefe(d.aussparungen.size() + d.dicken.size() + d.lager.size() + d.bettungen.size() <= size);
  }
  return 0;
}
