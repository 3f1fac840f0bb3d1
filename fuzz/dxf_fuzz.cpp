// DXF files as anyone may send them: text or binary, cut anywhere, with
// wrong group codes, lying values, missing end marks and any bytes in their
// texts. The reader must end with a drawing or a read error, keep every text
// it hands on valid UTF-8, leave a database that can be walked and report
// what it met.
#include <cstdint>
#include <string>
#include <string_view>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dxf/dxfreader.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace dxf_fuzz {

bool gueltigesUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = uint8_t(s[i]);
    std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((uint8_t(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

}  // namespace dxf_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  TkxDXFConverter c;
  try {
    LoadDXFFromText(c, kv::fuzz::alstext(data, size));
  } catch (const EDxfReadError&) {
    // A damaged file may end in a read error; the database stays usable.
  }
  for (int32_t k : {skLayer, skLType, skStyle, skDimStyle, skVPort, skBlocks}) {
    TkxDXFEntity* t = c.GetSection(k);
    const int32_t n = c.GetCount(k);
    pruefe(n >= 0 && n <= int32_t(size) + 16);
    for (int32_t i = 0; t && i < t->GetEntityCount(); ++i)
      if (TkxDXFEntity* e = t->GetEntity(i)) pruefe(dxf_fuzz::gueltigesUtf8(e->GetName()));
  }
  pruefe(c.GetSourceStart() == nullptr);
  // The report of the load counts what is in the file, and damage has a
  // place in it.
  const TkxLoadReport& r = c.LoadReport;
  pruefe(r.BadGroupCodeLines >= 0 && r.BadGroupCodeLines <= int32_t(size));
  pruefe(r.EntitiesReadCount() >= 0 && r.EntitiesReadCount() <= int64_t(size));
  pruefe(!r.Damaged() || (r.FirstDamageOffset >= 0 && r.FirstDamageOffset <= int64_t(size)));
  pruefe(r.SelfInsertingBlocks.size() <= std::size_t(c.GetCount(skBlocks)));
  // The expansion is counted without a walk and within the limit asked.
  if (TkxDXFLayout* model = c.GetModelLayout()) {
    const int64_t n = CountExpandedEntities(*model, 1000000);
    pruefe(n >= 0 && n <= 1000000);
  }
  return 0;
}
