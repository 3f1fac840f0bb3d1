#include <benchmark/benchmark.h>

#include "bench/undozeichnung.h"
#include "edit/attributzuweisung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// The pen of n marked lines, with the undo copy of every line it changes.
void BM_Stiftzuweisen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    kv::bench::linienimundoschritt(n, [](int32_t) { setzemarkierung(Objektanzahl, 1); });
    Objektbearbeitung = 0;
    Zeichenstift = 7;
    state.ResumeTiming();
    kv::edit::stiftzuweisen();
    benchmark::DoNotOptimize(Objektanzahl);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_Stiftzuweisen)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace
