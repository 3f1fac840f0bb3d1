// Dragging with the pointer tool: the preview drawn for each mouse move
// (erase at the old point, draw at the new one) and the scaling applied by a
// frame handle on release.
#include <benchmark/benchmark.h>

#include "bench/undozeichnung.h"
#include "bench/zeichenflaeche.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "edit/auswerten.h"
#include "tools/pfeilziehen.h"
#include "tools/werkzeugrahmen.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// n marked lines, zoomed so that they fill about 1000 pixels.
void markiertelinien(int32_t n) {
  kv::bench::linienimundoschritt(n, [](int32_t) { Markiert[Objektanzahl] = 1; });
  Zoomfaktor = double(n) / 1000.0;
  Fangenaktiv = 0;
  Punktfixiert = 0;
  kv::edit::markierungauswerten();
}

// One drag of n marked lines: each iteration is one mouse move. `nurrahmen`
// is what the evaluation chooses for large selections (the frame only).
void ziehen(benchmark::State& state, bool nurrahmen) {
  const int32_t n = int32_t(state.range(0));
  kv::bench::Zeichenflaeche flaeche;
  markiertelinien(n);
  Rahmenvorschauverschieben = nurrahmen ? 1 : 0;
  Funktionscode = 119;
  Punkt1x = 500;
  Punkt1y = 300;
  kv::tools::ankerloeschen();
  int32_t x = 0;
  for (auto _ : state) {
    x = (x + 7) % 200;
    kv::tools::ziehenbewegung(520 + x, 320 + x / 2);
  }
  kv::tools::ziehengummiband();
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_Ziehenobjektvorschau(benchmark::State& state) { ziehen(state, false); }
BENCHMARK(BM_Ziehenobjektvorschau)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Ziehenrahmenvorschau(benchmark::State& state) { ziehen(state, true); }
BENCHMARK(BM_Ziehenrahmenvorschau)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Scaling n marked lines by the bottom-right handle: the undo copy, the
// scaling, the evaluation and the move back onto the fixed corner. The
// drawing is made anew (untimed) for each run, so the store keeps its size.
void BM_Griffskalieren(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    markiertelinien(n);
    Funktionscode = 112;
    Klick1 = 0;
    Klick2 = 1;
    Punkt1x = (Rahmenrechts - Bildursprungx) / Zoomfaktor;
    Punkt1y = (Rahmenoben - Bildursprungy) / Zoomfaktor;
    Punkt2x = Punkt1x * 1.5;
    Punkt2y = Punkt1y;
    kv::tools::ankerloeschen();
    state.ResumeTiming();
    kv::tools::ziehenklick(0, 0);
    benchmark::DoNotOptimize(Rahmenrechts);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Griffskalieren)->Arg(250000)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
