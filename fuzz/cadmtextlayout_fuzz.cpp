// Multi-line CAD texts laid out as MTEXT entities: damaged contents under
// any wrapping width, attachment, table-cell and frame setting. Measured by
// a small font service of fixed character widths, so that the run depends
// on no installed font. Layout must end, keep the number of pieces within
// the size of the input and leave the MText's box empty or finite.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtextfonts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "fuzz/cadschriften.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace cadmtextlayout_fuzz {
using namespace kv::cad;

// Every byte of a character adds 100 to 700 units of width.
struct TkxFuzzBreite {
  double operator()(unsigned char c) const { return 100.0 * (c % 7 + 1); }
};
using TkxFuzzFonts = kv::fuzz::CadFuzzSchriften<TkxFuzzBreite>;

}  // namespace cadmtextlayout_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  static cadmtextlayout_fuzz::TkxFuzzFonts fonts;
  UseTextFonts(&fonts);
  if (size < 2) return 0;
  const uint8_t a = data[0], b = data[1];
  const std::string_view contents = kv::fuzz::alstext(data + 2, size - 2);
  TkxDXFConverter conv;
  conv.StyleByName("STANDARD")->TrueTypeName = "Fuzz Sans";
  conv.ConversionMode = (b & 0x80) ? 1 : 0;
  TkxDXFMText m;
  m.Contents = contents;
  m.TextHeight = 1 + (b & 3);
  m.RectWidth = float(a % 16) * 0.75f;
  m.Attachment = uint8_t(1 + (a >> 4) % 10);
  m.TableCellText = (b & 4) ? 1 : 0;
  m.LineSpacingStyle = (b & 8) ? 2 : 1;
  if (b & 0x40) {
    std::vector<TkxDXFEntity*> frames;
    m.ParseContents(&conv, &frames, 1.5, TkxColorCAD());
    for (TkxDXFEntity* e : frames) delete e;
  } else {
    m.Loaded(&conv);
  }
  const int32_t n = m.GetBlock()->GetEntityCount();
  pruefe(n >= 0 && size_t(n) <= 4 * contents.size() + 8);
  TFRect box;
  m.GetBox(box);
  if (!IsBadRect(box) && m.TextHeight > 0) pruefe(std::isfinite(box.Left) && std::isfinite(box.Top));
  UseTextFonts(nullptr);
  return 0;
}
