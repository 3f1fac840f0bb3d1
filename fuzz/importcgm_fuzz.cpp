// CGM files of any content (binary and clear text) imported into an empty
// drawing through "Datei > Importieren", as importcad.h describes.
#include "fuzz/importcad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return kv::fuzz::importcadpruefen(data, size, ".cgm");
}
