// Line-pattern files ".klm" of arbitrary bytes: reading never fails or reads
// out of bounds, the patterns read draw without harm, and what is written
// reads back to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/global.h"
#include "fuzz/fuzzpruefung.h"
#include "platform/rastercanvas.h"
#include "properties/linestyles/linienmuster.h"
#include "render/linienrenderer.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);
  for (auto modus : {properties::Klmmodus::Laden, properties::Klmmodus::Start}) {
    properties::linienmusterzuruecksetzen();
    const auto erg = properties::klmlesen(eingabe, modus);
    pruefe(erg.vollstaendig == erg.fehler.empty());
  }

  // The patterns read draw on a small picture.
  global::Zoomfaktor = 0.1;
  platform::Image bild(64, 8);
  platform::RasterCanvas leinwand(bild);
  render::linienzeichnen(leinwand, 2, 0, 4, 63, 4, int16_t(12 + size % 20), 0);
  render::linienzeichnen(leinwand, 99, 0, 4, 63, 4, int16_t(71 + size % 20), 0);

  // Write, read, write: the same bytes.
  const std::string text = properties::klmtext();
  properties::linienmusterzuruecksetzen();
  const auto wieder = properties::klmlesen(text, properties::Klmmodus::Laden);
  pruefe(wieder.vollstaendig);
  pruefe(properties::klmtext() == text);
  return 0;
}
