// Saving the line patterns: the pattern file of 20 complex and 20 simple
// patterns with lengths as users type them (whole millimetres, tenths,
// hundredths, thirds of a unit), each number in its shortest form. Also the
// numbers alone, as the number fields and setting files write them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/zahlformat.h"
#include "properties/linestyles/linienmuster.h"
#include "render/linienrenderer.h"

namespace {

// Lengths of the kinds users type, from a fixed seed.
struct Musterlaengen {
  uint64_t z;
  explicit Musterlaengen(uint64_t saat) : z(saat) {}
  double naechste() {
    z = z * 6364136223846793005ull + 1442695040888963407ull;
    const double g = double((z >> 20) % 5000);
    switch ((z >> 8) % 4) {
      case 0: return g / 100;  // whole millimetres up to 50
      case 1: return g / 10;
      case 2: return g / 1000;
      default: return g / 3;
    }
  }
};

void musterdateifuellen(uint64_t saat) {
  using namespace kv::global;
  kv::properties::linienmusterzuruecksetzen();
  Musterlaengen l(saat);
  for (size_t k = 1; k <= 20; ++k) {
    Abschnittslaenge[k] = float(l.naechste());
    double summe = 0;
    for (size_t j = 1; j <= 12; ++j) summe += Linienstildaten[11 + k][j] = l.naechste();
    Linienstilperiode[11 + k].summe = summe;
  }
}

void BM_LinienmusterdateiSchreiben(benchmark::State& state) {
  musterdateifuellen(uint64_t(state.range(0)) + 1);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = kv::properties::klmtext();
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(int64_t(bytes));
}

void BM_ZahlenInKuerzesterForm(benchmark::State& state) {
  Musterlaengen l(uint64_t(state.range(0)) + 7);
  std::vector<double> werte(4096);
  for (double& w : werte) w = l.naechste();
  for (auto _ : state) {
    size_t n = 0;
    for (double w : werte) n += kv::core::zahlallgemein(w, 15, 0, ',').size();
    benchmark::DoNotOptimize(n);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(werte.size()));
}

}  // namespace

BENCHMARK(BM_LinienmusterdateiSchreiben)->Arg(0)->Arg(1)->ArgName("Saat")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ZahlenInKuerzesterForm)->Arg(0)->ArgName("Saat")->Unit(benchmark::kMicrosecond);
