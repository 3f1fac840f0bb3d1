#include <benchmark/benchmark.h>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/drehen.h"
#include "edit/duplizieren.h"
#include "edit/verschieben.h"
#include "tests/testzeichnung.h"
#include "bench/undozeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// A drawing of n marked lines created in step 1.
void markiertelinien(int32_t n) {
  kv::bench::linienimundoschritt(n, [](int32_t) { Markiert[Objektanzahl] = 1; });
}

// The move and rotate commands: the undo copy of the marked lines, then the transform.
template <class Transform>
void transformmitundo(benchmark::State& state, Transform transform) {
  const int32_t n = int32_t(state.range(0));
  // once untimed: the records' storage is then taken from the system
  markiertelinien(n);
  undokopieanlegen();
  for (auto _ : state) {
    state.PauseTiming();
    markiertelinien(n);
    state.ResumeTiming();
    undokopieanlegen();
    transform();
    benchmark::DoNotOptimize(Objektanzahl);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Verschieben(benchmark::State& state) {
  transformmitundo(state, [] { kv::edit::objekteverschieben(12.5, -3); });
}
BENCHMARK(BM_Verschieben)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

void BM_Drehen(benchmark::State& state) {
  transformmitundo(state, [] { kv::edit::objektedrehen(0, 100, 50, 33); });
}
BENCHMARK(BM_Drehen)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

// The transforms alone, on a drawing set up once.
void BM_Verschiebenohneundo(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  markiertelinien(n);
  for (auto _ : state) kv::edit::objekteverschieben(0.5, -0.5);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Verschiebenohneundo)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

void BM_Drehenohneundo(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  markiertelinien(n);
  for (auto _ : state) kv::edit::objektedrehen(0, 100, 50, 1);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Drehenohneundo)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

// Duplicating n marked lines in one undo step.
void BM_Duplizieren(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    markiertelinien(n);
    state.ResumeTiming();
    undoschrittanlegen();
    kv::edit::markierteduplizieren();
    benchmark::DoNotOptimize(Objektanzahl);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Duplizieren)->RangeMultiplier(10)->Range(10000, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
