// BMP and PNG pictures through Qt's readers (PNG with its alpha channel):
// arbitrary bytes are refused with a message or give a picture within the
// limits, read as either kind.
#include <cstdint>

#include "fuzz/bilddatei_fuzzpruefung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::fuzz::bilddateipruefen(kv::platform::Bildart::PNG, data, size);
  kv::fuzz::bilddateipruefen(kv::platform::Bildart::BMP, data, size);
  return 0;
}
