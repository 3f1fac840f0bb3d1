// Clear-text metafiles as anyone may send them: unknown keywords, quotes and
// comments that never close, parentheses out of place, numbers that are no
// numbers, colour indexes past the table. The read must end without raising
// and leave a database that can be walked.
#include <cstdint>
#include <string>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/cgm/cgmimage.h"
#include "cad/readers/cgm/cgmreader.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  std::string text(kv::fuzz::alstext(data, size));
  if (CreateCGMReader(text)->IsBinary()) return 0;
  TkxDXFConverter c;
  c.SetLoading(true);
  LoadCGMFromBytes(c, text);
  c.SetLoading(false);
  pruefe(c.GetLayoutsCount() <= int32_t(size) + 2);
  return 0;
}
