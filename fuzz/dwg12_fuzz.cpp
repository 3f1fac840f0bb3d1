// DWG files up to R12 as anyone may send them: cut anywhere, with lying
// section addresses, table counts and record lengths. The reader must end
// with a drawing or EdwgError, bound everything by the file and leave a
// database that can be walked.
#include <cstdint>
#include <vector>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/dwg/dwgimage.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  // The first six bytes choose the release; inputs without a known one are
  // read as R12 (and as the oldest form) to reach the records.
  std::vector<uint8_t> b(data, data + size);
  for (const char* id : {"", "AC1009", "AC1004"}) {
    if (*id && b.size() >= 6) std::copy(id, id + 6, b.begin());
    TkxDXFConverter c;
    try {
      LoadDwgFromBytes(c, b);
    } catch (const EdwgError&) {
      continue;
    }
    const int64_t n = c.LoadReport.EntitiesReadCount();
    pruefe(n >= 0 && n <= int64_t(size));
    for (int32_t i = 0; i < c.GetLayoutsCount(); ++i)
      if (TkxDXFLayout* l = c.GetLayout(i)) pruefe(l->GetEntityCount() <= int32_t(size));
  }
  return 0;
}
