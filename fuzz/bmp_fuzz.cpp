// Windows bitmaps from arbitrary bytes, through the BMP reader of the drawing
// and symbol files (previews, transparency masks) and through the picture
// decoder: each must refuse the bytes or give a picture no larger than the
// bytes can describe, and a picture read is written as a 24-bit BMP again and
// reads back the same.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/bildexport.h"
#include "files/dokumentsaetze.h"
#include "fuzz/fuzzpruefung.h"
#include "platform/image.h"

using kv::fuzz::pruefe;

namespace {

// A picture read from `size` bytes: at most eight pixels per byte (one bit
// each), and its pixel rows fill its bits exactly.
void bildpruefen(const kv::platform::Image& bild, size_t size) {
  pruefe(!bild.empty());
  pruefe(bild.bits().size() == size_t(bild.stride()) * size_t(bild.height()));
  pruefe(uint64_t(bild.width()) * uint64_t(bild.height()) <= uint64_t(size) * 8);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  const std::string_view daten = kv::fuzz::alstext(data, size);

  platform::Image bild;
  if (files::bmpdekodieren(daten, bild)) {
    bildpruefen(bild, size);
    pruefe(bild.width() <= 65535 && bild.height() <= 65535);
    platform::Image zurueck;
    pruefe(files::bmpdekodieren(files::bmpkodieren(bild), zurueck) && zurueck == bild);
  }

  // The picture decoder takes the same bytes by their "BM" signature.
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') {
    const std::vector<uint8_t> bytes(data, data + size);
    platform::Image bild2;
    if (files::bilddekodieren(bytes, bild2)) {
      bildpruefen(bild2, size);
      platform::Image zurueck;
      pruefe(files::bilddekodieren(files::bmpkodieren(bild2, 24), zurueck) && zurueck == bild2);
    }
  }
  return 0;
}
