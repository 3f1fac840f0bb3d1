// PNG decoding of arbitrary bytes: must fail cleanly or give an image that
// encodes and decodes to itself.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::platform;
  Image bild;
  std::string fehler;
  if (!pngDecode(data, size, bild, &fehler)) {
    if (fehler.empty() || !bild.empty()) std::abort();
    return 0;
  }
  if (bild.empty() || bild.bits().size() != size_t(bild.stride()) * size_t(bild.height())) std::abort();
  if (int64_t(bild.width()) * bild.height() <= 4096) {
    const std::vector<uint8_t> png = pngEncode(bild, 1);
    Image zurueck;
    if (!pngDecode(png.data(), png.size(), zurueck) || !(zurueck == bild)) std::abort();
  }
  return 0;
}
