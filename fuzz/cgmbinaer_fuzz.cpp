// Binary metafiles as anyone may send them: element headers with wrong
// lengths, long-form partitions that point past the end, precisions of any
// size, colour indexes past the table, cell arrays whose counts lie. The
// read must end without raising and leave a database that can be walked.
#include <cstdint>
#include <string>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/cgm/cgmimage.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

namespace cgmbinaer_fuzz {

int64_t zaehlen(kv::cad::TkxDXFEntity* G, int Tiefe) {
  using namespace kv::cad;
  int64_t n = 0;
  for (int32_t i = 0; G && Tiefe < 8 && i < G->GetEntityCount(); ++i) {
    TkxDXFEntity* e = G->GetEntity(i);
    ++n;
    if (auto* ins = kx_cast<TkxDXFInsert>(e)) n += zaehlen(ins->GetBlock(), Tiefe + 1);
  }
  return n;
}

}  // namespace cgmbinaer_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  // Always binary: BEGIN METAFILE comes first.
  std::string bytes("\x00\x22\x01m", 4);
  bytes.append(kv::fuzz::alstext(data, size));
  TkxDXFConverter c;
  c.SetLoading(true);
  LoadCGMFromBytes(c, bytes);
  c.SetLoading(false);
  int64_t n = 0;
  for (int32_t i = 0; i < c.GetLayoutsCount(); ++i) n += cgmbinaer_fuzz::zaehlen(c.GetLayoutBlock(c.GetLayout(i)), 0);
  pruefe(n <= int64_t(size) * 8 + 64);
  return 0;
}
