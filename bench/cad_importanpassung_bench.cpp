#include <benchmark/benchmark.h>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "import/importanpassung.h"
#include "tests/testzeichnung.h"

namespace cad_importanpassung {

using namespace kv::core;
using namespace kv::global;

// A drawing of `vorher` lines, then n imported lines after them, as the
// import leaves them (created in step 1).
void importanlegen(int32_t vorher, int32_t n) {
  kv::test::leerezeichnungimschritt1();
  for (int32_t k = 0; k < vorher + n; ++k) {
    const double x = (k % 1000) * 10.0, y = -(k / 1000) * 10.0;
    linieanlegen(0, 0, x, y, x + 6, y - 3, 0);
    Erstellstufe[Objektanzahl] = 1;
  }
  Blattx = 10;
  Blatty = 20;
  Blattbreite = 297;
  Blatthoehe = 210;
}

// The import command's work after the dialog: mark the n imported entries
// behind 100000 lines of the drawing, scale them about the origin and place
// them on the sheet. Scaled by 2 and 0.5 in turn so that the drawing keeps
// its size.
void BM_CadImporteinpassen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  constexpr int32_t vorher = 100000;
  importanlegen(vorher, n);
  bool gross = true;
  for (auto _ : state) {
    Importfaktor = gross ? 2 : 0.5;
    gross = !gross;
    kv::import::importmarkieren(vorher);
    kv::import::importeinpassen();
    benchmark::DoNotOptimize(Rahmenlinks);
  }
  Importfaktor = 1;
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_CadImporteinpassen)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace cad_importanpassung
