// Layer operations over drawings of growing size: deleting a layer (its
// objects removed, every object above renumbered, the tables and views moved
// down) and moving all objects onto the active layer by sub-layer name.
#include <benchmark/benchmark.h>

#include <string>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/ebenenwechsel.h"
#include "layers/ebenen.h"
#include "layers/ebenenschalten.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::global;

namespace {

constexpr int kEbenen = 10;

// n lines spread over layers 1..10, sub-layers 1..3 each.
void zeichnung(int64_t n) {
  kv::test::leerezeichnungimschritt1();
  layers::ebenennamenloeschen();
  for (int l = 1; l <= kEbenen; ++l) {
    Planteilname[size_t(l)] = "Ebene " + std::to_string(l);
    for (int s = 1; s <= 3; ++s) Folienname[size_t(l)][size_t(s)] = "Unterebene " + std::to_string(s);
  }
  for (int64_t k = 0; k < n; ++k)
    kv::test::eintrag(core::Linienliste, core::linientabelleerweitern, core::artLinie, uint8_t(1 + k % kEbenen),
                      uint8_t(1 + (k / kEbenen) % 3))
        .linienart = 1;
}

void BM_Ebeneloeschen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    zeichnung(state.range(0));
    aktuellesPlanteil = 3;
    aktuelleFolie = 1;
    state.ResumeTiming();
    layers::AktuellenPlanteillschen1Click(false);
    benchmark::DoNotOptimize(core::Objektanzahl);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_Ebeneuebertragen(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    zeichnung(state.range(0));
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) core::Markiert[i] = 1;
    aktuellesPlanteil = 2;
    state.ResumeTiming();
    edit::aufebeneuebertragen(1);
    benchmark::DoNotOptimize(core::Objektanzahl);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

BENCHMARK(BM_Ebeneloeschen)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ebeneuebertragen)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace
