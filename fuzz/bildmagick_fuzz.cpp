// PSD, PCD and PCX pictures through ImageMagick with its resource limits:
// arbitrary bytes are refused with a message or give a picture within the
// limits, read as each of the three kinds.
#include <cstdint>

#include "fuzz/bilddatei_fuzzpruefung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using kv::platform::Bildart;
  for (Bildart art : {Bildart::PSD, Bildart::PCD, Bildart::PCX}) kv::fuzz::bilddateipruefen(art, data, size);
  return 0;
}
