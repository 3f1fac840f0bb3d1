// PCL and RTL raster data as anyone may send them: every compression with
// damaged commands, seeds shorter than their offsets, counts that lie, and
// raster blocks whose dimensions promise more than the file holds. Rows stay
// within their limit; pictures stay within what the rows give.
#include <cstdint>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxrasterimage.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/hpgl/hpglimage.h"
#include "cad/readers/hpgl/pclreader.h"
#include "fuzz/fuzzpruefung.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::cad;
  // The first byte picks a compression for the row decoder, the second a
  // seed length; the rest is the row.
  if (size >= 2) {
    static const int32_t modes[] = {0, 1, 2, 3, 9, 10};
    std::vector<uint8_t> row(std::size_t(data[1]) * 3, 0x5A);
    PCLDecodeRow(modes[data[0] % 6], data + 2, size - 2, row);
    pruefe(row.size() <= PCLMaxRowBytes);
  }
  // The whole input as raster data of an escape stream.
  std::string text = "\x1b*r1A";
  text.append(kv::fuzz::alstext(data, size));
  text += "\x1b*rB";
  TkxHPGLConverter c;
  c.SetLoading(true);
  LoadHPGLFromBytes(c, text);
  c.SetLoading(false);
  for (int32_t i = 0; i < c.GetLayoutsCount(); ++i) {
    TkxDXFLayout* l = c.GetLayout(i);
    for (int32_t k = 0; l && k < l->GetEntityCount(); ++k)
      if (auto* im = kx_cast<TkxDXFImageEnt>(l->GetEntity(k)))
        if (const TkxPicture* p = im->GetPicture()) {
          pruefe(p->GetHeight() <= int32_t(PCLMaxRows));
          pruefe(int64_t(p->GetWidth()) <= int64_t(8 * PCLMaxRowBytes));
        }
  }
  return 0;
}
