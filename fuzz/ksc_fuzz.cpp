// Hatch files (".ksc") of arbitrary bytes: reading never fails badly; a file
// that is refused says why and leaves the definition alone; what is read is
// written, read and written again to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/zahlformat.h"
#include "fuzz/fuzzpruefung.h"
#include "properties/hatches/schraffurdateien.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::properties;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);
  for (char trenner : {',', '.'}) {
    kv::core::setzedezimaltrennzeichen(trenner);
    TMBSchraffur s;
    const std::string vorher = kscschreiben(s);
    std::string fehler;
    if (!ksclesen(eingabe, s, fehler)) {
      pruefe(!fehler.empty());
      pruefe(kscschreiben(s) == vorher);
      continue;
    }
    const std::string text = kscschreiben(s);
    TMBSchraffur wieder;
    pruefe(ksclesen(text, wieder, fehler));
    pruefe(kscschreiben(wieder) == text);
  }
  return 0;
}
