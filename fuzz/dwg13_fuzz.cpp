// DWG files of R13 to R2004 as anyone may send them: the object map, the
// classes and every object reader over damaged and hostile bytes. The first
// six bytes choose the release; inputs without a known one are read as
// R2000 and as R2004 to reach the objects. The reader must end with a
// drawing or EdwgError, bound everything by the file and leave a database
// that can be walked.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/dwg/dwgimage.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  std::vector<uint8_t> b(data, data + size);
  for (const char* id : {"", "AC1015", "AC1014", "AC1018"}) {
    if (*id && b.size() >= 6) std::copy(id, id + 6, b.begin());
    TkxDXFConverter c;
    try {
      LoadDwgFromBytes(c, b);
    } catch (const EdwgError&) {
      continue;
    }
    for (int32_t i = 0; i < c.GetLayoutsCount(); ++i)
      if (TkxDXFLayout* l = c.GetLayout(i)) pruefe(l->GetEntityCount() <= int32_t(size));
  }
  return 0;
}
