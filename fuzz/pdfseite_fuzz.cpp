// A PDF page as a picture on arbitrary bytes: the document opens or is
// refused with a German message; an opened document has pages, and its
// first and last page render at 25 dpi to exactly the size worked out
// beforehand, or are refused with a message when they exceed the limit.
// Rendering keeps to the time the program gives a page's preview: a page
// that takes longer is refused with the preview's message, as in the
// program, instead of holding up the run.
#include <cstdint>
#include <string>

#include "fuzz/fuzzpruefung.h"
#include "platform/bildvorschau.h"
#include "platform/pdfseiten.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
#ifdef LLVMFuzzerTestOneInput
  // The replay of every build: poppler spends about a millisecond on each
  // document it opens (several with fonts), so the replay takes its seeds and
  // every 50th generated input; the fuzzing run takes them all.
  static int aufrufe = 0;
  if (++aufrufe > 16 && aufrufe % 50 != 0) return 0;
#endif
  platform::Pdfdokument d;
  std::string fehler;
  if (!d.ausdaten(std::string(reinterpret_cast<const char*>(data), size), fehler)) {
    pruefe(!fehler.empty());
    pruefe(d.seitenzahl() == 0);
    return 0;
  }
  const int32_t n = d.seitenzahl();
  pruefe(n > 0);
  platform::Pdfrenderung grenzen;
  grenzen.pixelgrenze = 2'000'000;
  grenzen.bandpixel = 250'000;
  grenzen.zeitgrenzems = platform::Vorschaugrenzen{}.zeitms;
  for (int32_t index : {0, n - 1, n, -1}) {
    int32_t w = 0, h = 0;
    const bool passt = d.seitenpixel(index, 25, w, h, fehler, grenzen);
    platform::Image bild;
    const bool gerendert = d.seiterendern(index, 25, bild, fehler, grenzen);
    if (!gerendert) {
      pruefe(!fehler.empty());
      pruefe(fehler != platform::Pdfseiteabgebrochen);
      pruefe(bild.empty());
      continue;
    }
    pruefe(passt && index >= 0 && index < n);
    pruefe(bild.width() == w && bild.height() == h);
    pruefe(int64_t(w) * h <= grenzen.pixelgrenze);
  }
  return 0;
}
