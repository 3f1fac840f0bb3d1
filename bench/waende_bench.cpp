// The wall join computation over a layer: plans of 200 and 2,000 walls (a
// grid of rooms whose walls meet in corners, T-junctions and crossings), and
// the join after one more wall is drawn beside 2,000 others.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/global.h"
#include "tests/testzeichnung.h"
#include "tests/walls/wandplan.h"
#include "walls/wandverschnitt.h"

namespace {

// `anzahl` walls along the lines of a grid of rooms 400 wide, thickness 24:
// each wall runs from one grid node to the next.
void raster(int64_t anzahl) {
  kv::test::leerezeichnungimschritt1();
  kv::walls::Wanduhr = nullptr;
  int32_t m = 1;
  while (2 * int64_t(m) * (m + 1) < anzahl) ++m;
  int64_t n = 0;
  for (int32_t j = 0; j <= m && n < anzahl; ++j)
    for (int32_t i = 0; i <= m && n < anzahl; ++i) {
      const double x = 400.0 * i, y = 400.0 * j;
      if (i < m) kv::test::wandanlegen(x, y, x + 400, y, 24), ++n;
      if (j < m && n < anzahl) kv::test::wandanlegen(x, y, x, y + 400, 24), ++n;
    }
}

void BM_Waendeverschneiden(benchmark::State& state) {
  raster(state.range(0));
  kv::walls::Verschmelzen(1);
  for (auto _ : state) kv::walls::Verschmelzen(1);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetLabel("items = walls");
}
BENCHMARK(BM_Waendeverschneiden)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_NeueWandNeben2000(benchmark::State& state) {
  raster(2000);
  kv::walls::Verschmelzen(1);
  double y = -1000;
  for (auto _ : state) {
    state.PauseTiming();
    kv::test::wandanlegen(-1000, y, -400, y, 24);  // a new wall in its undo step
    y -= 100;
    state.ResumeTiming();
    kv::walls::Verschmelzen(1);
  }
}
BENCHMARK(BM_NeueWandNeben2000)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
