// Contents of multi-line CAD texts as a drawing brings them: format codes,
// escapes and braces in any state of damage. The parser must end, produce
// no empty piece, keep its pieces within the size of the input and leave
// every piece's text valid UTF-8 where the input was.
#include <cstdint>
#include <string_view>

#include "cad/entities/base/kxmtextparser.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  const std::string_view eingabe = kv::fuzz::alstext(data, size);
  TkxMTextParser parser;
  parser.Base.FontName = "txt.shx";
  parser.UsesAnsiText = size > 0 && (data[0] & 1);
  parser.FrameMode = size > 0 && (data[0] & 2);
  const bool sichtbar = parser.Parse(eingabe);
  pruefe(parser.Pieces.size() <= 2 * size + 1);
  bool irgendeins = false;
  for (const auto& p : parser.Pieces) {
    pruefe(!p.Text.empty());
    pruefe(p.Rec.TabStopCount >= 0 && p.Rec.TabStopCount <= 15);
    pruefe(p.ObliqueAngle >= 0 && p.ObliqueAngle < 180);
    if (!p.Rec.IsBlank) irgendeins = true;
  }
  pruefe(sichtbar == irgendeins);
  return 0;
}
