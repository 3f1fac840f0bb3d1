// Palette files of arbitrary bytes: reading never reads out of bounds, either
// takes the file whole or leaves the palette untouched with a message, and a
// palette that was read writes and reads back to the same bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzzpruefung.h"
#include "properties/palettendatei.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::properties;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);
  const Palette vorher = standardpalette();
  Palette p = vorher;
  const Palettenergebnis e = palettelesen(eingabe, p);
  pruefe(e.gelesen == e.fehler.empty());
  pruefe(e.farben >= 0 && e.farben <= Palettenzellen);
  if (!e.gelesen) pruefe(p == vorher);
  for (int32_t i = e.farben + 1; i <= Palettenzellen; ++i) pruefe(p[size_t(i)] == vorher[size_t(i)]);

  const std::string bytes = palettenbytes(p);
  Palette wieder{};
  const Palettenergebnis w = palettelesen(bytes, wieder);
  pruefe(w.gelesen && w.farben == Palettenzellen);
  pruefe(wieder == p && palettenbytes(wieder) == bytes);
  return 0;
}
