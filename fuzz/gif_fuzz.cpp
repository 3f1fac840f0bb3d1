// GIF pictures through giflib: arbitrary bytes are refused with a message or
// give a picture within the limits.
#include <cstdint>

#include "fuzz/bilddatei_fuzzpruefung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kv::fuzz::bilddateipruefen(kv::platform::Bildart::GIF, data, size);
  return 0;
}
