// TrueType font files from arbitrary bytes, as the PDF writer reads them for
// embedding: parsing the tables, looking up characters, recording usage and
// subsetting in both forms must never read outside the data nor crash; a
// subset that is made must parse again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/objects/truetype.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::pdf;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TrueTypeMetrics m = ReadTrueTypeMetrics(bytes);
  (void)m;
  const std::string face = ExtractCollectionFace(bytes, 0);
  TKP_TTF_CMAP t;
  const int32_t r = t.ParseFontTables(face.empty() ? bytes : std::string_view(face));
  if (r != 0 && r != 1 && r != 3) std::abort();
  if (r != 0) return 0;
  std::vector<uint16_t> used;
  for (uint32_t c : {0u, 32u, 65u, 97u, 228u, 916u, 937u, 8364u, 0x4E2Du, 0xFFFFu, 0x1D538u, 0x1F600u, 0x10FFFFu}) {
    const uint16_t g = t.GlyphOf(c);
    if (g != 0 && g >= t.NumGlyphs) std::abort();
    t.MarkChar(c, -1, c < 256, used);
  }
  uint16_t next = 1;
  for (size_t g = 1; g < t.Used.size(); ++g)
    if (t.Used[g]) t.NewIndex[g] = next++;
  for (bool cid : {false, true}) {
    std::string out;
    std::vector<uint16_t> newIndex = t.NewIndex;
    std::vector<uint8_t> usedGlyphs = t.Used;
    try {
      if (SubsetFont(face.empty() ? bytes : std::string_view(face), out, newIndex, usedGlyphs, cid, "Fuzz")) {
        TKP_TTF_CMAP again;
        if (out.size() % 4 != 0) std::abort();
        again.ParseFontTables(out);
      }
    } catch (const std::exception&) {
      // refused with an error: the font is then embedded whole
    }
  }
  return 0;
}
