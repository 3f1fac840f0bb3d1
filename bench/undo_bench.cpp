#include <benchmark/benchmark.h>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "tests/testzeichnung.h"
#include "bench/undozeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// A drawing of n lines created in step 1; every `abstand`-th line is marked.
void zeichnunganlegen(int32_t n, int32_t abstand) {
  kv::bench::linienimundoschritt(n, [abstand](int32_t k) {
    if (k % abstand == 0) setzemarkierung(Objektanzahl, 1);
  });
}

// Copy on write of the marked lines: one run (all marked) or a run per line
// (every second marked).
void BM_Undokopieanlegen(benchmark::State& state, int32_t abstand) {
  const int32_t n = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    zeichnunganlegen(n, abstand);
    state.ResumeTiming();
    undokopieanlegen();
    benchmark::DoNotOptimize(Objektanzahl);
  }
  state.SetItemsProcessed(state.iterations() * ((n + abstand - 1) / abstand));
}
BENCHMARK_CAPTURE(BM_Undokopieanlegen, alle_markiert, 1)->RangeMultiplier(10)->Range(10000, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Undokopieanlegen, jede_zweite_markiert, 2)->RangeMultiplier(10)->Range(10000, 100000)
    ->Unit(benchmark::kMillisecond);

// Undo and redo of that step (two passes over the stamps per iteration).
void BM_Undoredo(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  zeichnunganlegen(n, 1);
  undokopieanlegen();
  for (auto _ : state) {
    undoausfuehren();
    redoausfuehren();
    benchmark::DoNotOptimize(Undoschritt);
  }
  state.SetItemsProcessed(state.iterations() * 2 * int64_t(n));
}
BENCHMARK(BM_Undoredo)->RangeMultiplier(10)->Range(10000, 100000)->Unit(benchmark::kMicrosecond);

// Opening a step that removes the deleted half of the drawing for good.
void BM_Bereinigen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    zeichnunganlegen(n, 2);
    markierteloeschenundo();
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (Erstellstufe[i] < 0) Erstellstufe[i] = -1;  // as if merged into the base step
    state.ResumeTiming();
    undoschrittanlegen();
    benchmark::DoNotOptimize(Objektanzahl);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_Bereinigen)->RangeMultiplier(10)->Range(10000, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
