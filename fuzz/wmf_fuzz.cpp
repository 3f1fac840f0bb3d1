// Old-style metafiles from arbitrary bytes: the conversion must fail cleanly
// or give a valid enhanced metafile that plays.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"
#include "platform/wmf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::platform;
  Metafile mf;
  std::string fehler;
  if (!wmfToMetafile(data, size, mf, &fehler)) {
    if (fehler.empty() || !mf.empty()) std::abort();
    return 0;
  }
  MetafileHeader h;
  if (!parseEmf(mf.bytes().data(), mf.bytes().size(), h)) std::abort();
  Image bild(48, 40);
  RasterCanvas c(bild);
  if (!playMetafile(c, mf, Rect{0, 0, 48, 40})) std::abort();
  return 0;
}
