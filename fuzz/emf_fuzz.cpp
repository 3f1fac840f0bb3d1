// Enhanced metafiles from arbitrary bytes: loading must fail cleanly or give a
// metafile whose records fill its bytes exactly; the player must read any
// bytes (checked or not) without harm, and playing a loaded metafile into the
// recorder must give a valid metafile again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/metafile.h"
#include "platform/metafilecanvas.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv::platform;
  const Rect ziel{0, 0, 48, 40};
  Image bild(48, 40);
  std::string fehler;
  {
    RasterCanvas c(bild);
    if (!playEmf(c, data, size, ziel, &fehler) && fehler.empty()) std::abort();
  }

  Metafile mf;
  fehler.clear();
  if (!mf.loadFromMemory(data, size, &fehler)) {
    if (fehler.empty() || !mf.empty()) std::abort();
    return 0;
  }
  MetafileHeader h;
  if (!parseEmf(mf.bytes().data(), mf.bytes().size(), h)) std::abort();
  size_t summe = 0, anzahl = 0;
  for (const MetafileRecord& r : mf.records()) {
    if (r.size < 8 || r.size % 4 != 0) std::abort();
    summe += r.size;
    ++anzahl;
  }
  if (summe != mf.bytes().size() || anzahl != h.records) std::abort();

  RasterCanvas c(bild);
  if (!playMetafile(c, mf, ziel)) std::abort();
  Metafile kopie;
  {
    MetafileCanvas rec(kopie, 48, 40);
    playMetafile(rec, mf, ziel);
  }
  if (!parseEmf(kopie.bytes().data(), kopie.bytes().size(), h)) std::abort();
  return 0;
}
