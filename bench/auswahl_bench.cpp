#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/anwaehlen.h"
#include "edit/fenstermarkieren.h"
#include "edit/loeschen.h"
#include "tests/testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// n short lines on a grid of 1000 columns, all on the active layer and
// sub-layer, shown, created in step 1.
void zeichnunganlegen(int32_t n) {
  kv::test::leerezeichnungimschritt1();
  kv::test::zeigerauswahleinstellungen();
  for (int32_t k = 0; k < n; ++k) {
    const double x = (k % 1000) * 10.0, y = (k / 1000) * 10.0;
    linieanlegen(0, 0, x, y, x + 6, y + 3, 0);
    Erstellstufe[Objektanzahl] = 1;
  }
}

// One click in the middle of the drawing.
void BM_Objektanwaehlen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  zeichnunganlegen(n);
  const int32_t reihen = std::max(1, n / 1000);
  for (auto _ : state) {
    int32_t e = 0;
    kv::edit::objektanwaehlen(5003, (reihen / 2) * 10 + 1, e);
    Markiert[e] = 0;
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_Objektanwaehlen)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

// A window over a quarter of the drawing.
void BM_Fenstermarkieren(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  zeichnunganlegen(n);
  const int32_t reihen = std::max(1, n / 1000);
  for (auto _ : state) {
    kv::edit::fenstermarkieren(-1, -1, 5000, reihen * 5.0);
    benchmark::DoNotOptimize(Markiert.data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_Fenstermarkieren)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

// Deleting every second entry: one compaction pass.
void BM_Markierteloeschen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    zeichnunganlegen(n);
    for (int32_t i = 1; i <= n; i += 2) Markiert[i] = 1;
    Markierungaktiv = 1;
    state.ResumeTiming();
    kv::edit::markierteloeschen();
    benchmark::DoNotOptimize(Objektanzahl);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_Markierteloeschen)->RangeMultiplier(10)->Range(10000, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
