// RTF reading of arbitrary bytes: never fails on a file that starts like RTF,
// and what is written from the result reads back to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzzpruefung.h"
#include "properties/texts/rtf.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::properties;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);
  Textdokument dok;
  if (!rtflesen(eingabe, dok)) {
    pruefe(!istrtf(eingabe));
    // the same bytes behind an RTF header are read
    pruefe(rtflesen("{\\rtf1 " + std::string(eingabe), dok));
  }
  const std::string geschrieben = rtfschreiben(dok);
  Textdokument wieder;
  pruefe(rtflesen(geschrieben, wieder));
  pruefe(rtfschreiben(wieder) == geschrieben);
  return 0;
}
