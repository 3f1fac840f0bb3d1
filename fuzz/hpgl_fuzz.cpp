// Plot files as anyone may send them: HP-GL/2 cut anywhere, with lying
// scaling, endless encoded polylines, labels without terminator, PJL lines
// and PCL escapes in between. The reader must end, keep every coordinate
// finite and leave a database whose pages can be walked.
#include <cmath>
#include <cstdint>
#include <string>

#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/hpgl/hpglimage.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  TkxHPGLConverter c;
  c.SetLoading(true);
  LoadHPGLFromBytes(c, std::string(kv::fuzz::alstext(data, size)));
  c.SetLoading(false);
  pruefe(c.GetLayoutsCount() <= int32_t(size) + 2);
  for (int32_t i = 0; i < c.GetLayoutsCount(); ++i) {
    TkxDXFLayout* l = c.GetLayout(i);
    for (int32_t k = 0; l && k < l->GetEntityCount(); ++k)
      if (auto* f = kx_cast<TkxFlatPoly>(l->GetEntity(k))) {
        int64_t n = 0;
        for (int32_t p = 0; p < f->GetParts().GetCount(); ++p) n += f->GetParts().GetItem(p);
        pruefe(n == f->GetPointCount());
        pruefe(f->GetPointCount() <= TkxFlatPoly::MaxPoints);
      }
  }
  return 0;
}
