// Lines drawn by macros: a million LINETO steps (conversion from macro
// coordinates, the line record, stamping, the drawing hook) against the
// store's own cost per line.
#include <benchmark/benchmark.h>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "macro/ausfuehren.h"
#include "macro/makrodienste.h"
#include "macro/makrozeichnen.h"
#include "macro/makrozustand.h"
#include "macro/maschine.h"
#include "tests/testzeichnung.h"

namespace {

void makrozeichnungvorbereiten() {
  using namespace kv::global;
  kv::test::leerezeichnung();
  kv::core::undozuruecksetzen();
  kv::core::Undoschritt = kv::core::Redoschritt = 1;
  Einheitenfaktor = 0.1;
  kv::macro::Befehlsmassstab = 50;
  Bezugspunktx = 100;
  Bezugspunkty = 200;
  Koordinatenwinkel = 15;
  kv::macro::Undoschrittoffen = 0;
  kv::macro::Makrogruppeoffen = 0;
  kv::macro::makromoveto(0, 0);
}

void BM_MakroLineto(benchmark::State& state) {
  const int32_t anzahl = int32_t(state.range(0));
  int64_t gezeichnet = 0;
  kv::macro::makrodienste().objektzeichnen = [&](int32_t) { ++gezeichnet; };
  for (auto _ : state) {
    state.PauseTiming();
    makrozeichnungvorbereiten();
    state.ResumeTiming();
    for (int32_t k = 0; k < anzahl; ++k) kv::macro::makrolineto(double(k % 1000), double(k / 1000));
    benchmark::DoNotOptimize(kv::core::Objektanzahl);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * anzahl);
  benchmark::DoNotOptimize(gezeichnet);
  kv::macro::makrodienste().objektzeichnen = nullptr;
  kv::test::leerezeichnung();
}
BENCHMARK(BM_MakroLineto)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
