// Tables as a reader fills them, turned into their block: damaged sizes,
// spans reaching past the table, borders, fills, texts and field codes
// with any index after "_FldIdx". Measured by a small font service of fixed
// character widths. Generation must end and give no more entities than
// cells and grid segments allow.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxtablegen.h"
#include "cad/entities/kinds/kxtextfonts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxdictionaries.h"
#include "fuzz/cadschriften.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace cadtabellenblock_fuzz {
using namespace kv::cad;

// Every byte is 500 units wide.
struct TkxFuzzBreite {
  double operator()(unsigned char) const { return 500.0; }
};
using TkxFuzzFonts = kv::fuzz::CadFuzzSchriften<TkxFuzzBreite>;

}  // namespace cadtabellenblock_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  static cadtabellenblock_fuzz::TkxFuzzFonts fonts;
  if (size < 3) return 0;
  UseTextFonts(&fonts);
  InstallTableGeneratorHooks();
  const int32_t cols = 1 + data[0] % 6, rows = 1 + data[1] % 6;
  const uint8_t sizes = data[2];
  size_t pos = 3;
  TkxDXFConverter conv;
  conv.StyleByName("STANDARD")->TrueTypeName = "Fuzz Sans";
  TkxDXFField children[3];
  std::vector<TkxDXFField> fields(size_t(cols * rows));
  {
    TkxDXFAcadTable t;
    t.SetSize(cols, rows);
    for (int32_t c = 0; c < cols; ++c) t.SetColumnWidth(c, (sizes & 1) ? 0 : 1.0 + c % 3);
    for (int32_t r = 0; r < rows; ++r) t.SetRowHeight(r, (sizes & 2) ? -1.0 : 0.5 + r % 2);
    for (int32_t r = 0; r < rows && pos + 4 <= size; ++r)
      for (int32_t c = 0; c < cols && pos + 4 <= size; ++c) {
        const uint8_t a = data[pos], b = data[pos + 1], col = data[pos + 2], len = data[pos + 3] % 16;
        pos += 4;
        TkxAcadTableCell* cell = t.GetCell(c, r);
        cell->SetSpanColumns(int32_t(int8_t(a)) % 9);
        cell->SetSpanRows(int32_t(int8_t(b)) % 9);
        if (a & 0x80) cell->SetFillColor(TkxColorCAD(0, col));
        for (int32_t e : {cbTop, cbRight, cbBottom, cbLeft}) {
          cell->SetBorderVisible(e, (b >> (e % 4)) & 1);
          if (col & (1 << (e % 8))) cell->SetBorderColor(e, TkxColorCAD(0, col % 8));
        }
        cell->SetAlignment(1 + col % 9);
        cell->SetTextHeight((sizes & 4) ? 0 : 0.5);
        const std::string text(kv::fuzz::alstext(data + pos, std::min<size_t>(len, size - pos)));
        pos += text.size();
        if (b & 0x40) {
          TkxDXFField& f = fields[size_t(r * cols + c)];
          f.FieldCode = text;
          for (auto& ch : children) f.ChildFields.push_back(&ch);
          children[col % 3].ValueData.AddString(301, text, 1000);
          cell->SetFieldObject(&f);
        } else {
          cell->SetText(text);
        }
      }
    t.Loaded(&conv);
    TkxDXFBlock* b = t.GetBlock();
    const int64_t cells = int64_t(cols) * rows;
    const int64_t segments = int64_t(rows + 1) * cols + int64_t(cols + 1) * rows;
    pruefe(b != nullptr && b->GetEntityCount() <= 2 * cells + segments);
    t.SetBlock(nullptr);
  }
  UseTextFonts(nullptr);
  return 0;
}
