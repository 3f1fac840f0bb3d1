// Input masks and symbol attribute files of arbitrary bytes: reading never
// fails, a damaged file gives the defaults with a message, and what is taken
// holds no line break (each label and value is one line of the dialog).
#include <cstdint>
#include <string>

#include "fuzz/fuzzpruefung.h"
#include "properties/symbols/symbolattribute.h"

using kv::fuzz::pruefe;

namespace {

bool einzeilig(const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::properties;
  const auto bytes = kv::fuzz::alstext(data, size);
  const bool lesbar = initextlesbar(bytes);

  std::string meldung;
  const Feldtexte maske = maskeauslesen(bytes, &meldung);
  pruefe(lesbar == meldung.empty());
  for (const std::string& l : maske) pruefe(einzeilig(l) && (lesbar || l.empty()));

  meldung.clear();
  const Symbolattribute a = symbolattributeauslesen(bytes, "Tisch.kxs", &meldung);
  pruefe(lesbar == meldung.empty());
  if (!lesbar) pruefe(a.beschriftungen == standardbeschriftungen() && a.maske == "Standard");
  for (const std::string& l : a.beschriftungen) pruefe(einzeilig(l));
  for (const std::string& w : a.werte) pruefe(einzeilig(w) && (lesbar || w.empty()));
  pruefe(einzeilig(a.maske));
  return 0;
}
