// Figures created through the open-figure tool's click entries, one undo step
// each: the cost per figure must stay flat as the drawing grows.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "tests/testzeichnung.h"
#include "tools/zeichenfunktionen.h"

using namespace kv::global;

namespace {

// The first and second click of a two-click tool, with the points the input
// dispatch leaves in point 1 and point 2.
void zweiklicks(double x1, double y1, double x2, double y2) {
  Punkt1x = x1;
  Punkt1y = y1;
  kv::tools::zeichnen_klick1(int32_t(x1), int32_t(y1));
  Punkt2x = x2;
  Punkt2y = y2;
  kv::tools::zeichnen_klick2(int32_t(x2), int32_t(y2));
}

void vorbereiten(uint16_t code) {
  kv::test::leerezeichnungimschritt1();
  Funktionscode = code;
  Klick1 = 1;
  Klick2 = Klick3 = Klick4 = 0;
  Ankerx = Ankery = -1;
  Mehrfachlinienmodus = 0;
  Massstab = 1;
}

void BM_LinienZeichnen(benchmark::State& state) {
  const int32_t anzahl = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    vorbereiten(1);
    state.ResumeTiming();
    for (int32_t k = 0; k < anzahl; ++k) zweiklicks(k % 400, k % 300, k % 400 + 17.0, k % 300 + 9.0);
    benchmark::DoNotOptimize(kv::core::Objektanzahl);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * anzahl);
  kv::test::leerezeichnungimschritt1();
}
BENCHMARK(BM_LinienZeichnen)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Circles by centre: the radius is the one the rubber band of the second
// stage computed.
void BM_KreiseZeichnen(benchmark::State& state) {
  const int32_t anzahl = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    vorbereiten(2);
    state.ResumeTiming();
    for (int32_t k = 0; k < anzahl; ++k) {
      Deltax = Deltay = Abstand = 5 + k % 50;
      zweiklicks(k % 400, k % 300, k % 400 + Abstand, k % 300);
    }
    benchmark::DoNotOptimize(kv::core::Objektanzahl);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * anzahl);
  kv::test::leerezeichnungimschritt1();
}
BENCHMARK(BM_KreiseZeichnen)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
