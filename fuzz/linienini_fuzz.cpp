// Simple-pattern files "Linien.ini" of arbitrary bytes: reading never fails,
// and the values taken are usable lengths.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/global.h"
#include "fuzz/fuzzpruefung.h"
#include "properties/linestyles/linienini.h"
#include "properties/linestyles/linienmuster.h"
#include "render/linienrenderer.h"

using kv::fuzz::pruefe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kv;
  using namespace kv::global;
  properties::linienmusterzuruecksetzen();
  properties::linieninilesen(kv::fuzz::alstext(data, size));
  for (size_t k = 1; k <= 20; ++k) {
    pruefe(Linienstilperiode[11 + k].anzahl == 6);
    for (size_t j = 1; j <= 6; ++j) {
      const double w = Linienstildaten[11 + k][j];
      pruefe(std::isfinite(w) && w >= 0 && w <= 1e6);
    }
  }
  return 0;
}
