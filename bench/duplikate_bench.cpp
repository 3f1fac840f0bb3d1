#include <benchmark/benchmark.h>

#include <algorithm>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "edit/duplikate.h"
#include "tests/testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace duplikate_bench {

// n lines in step 1, every tenth a copy of an earlier line (every other copy
// reversed), the rest on a grid of distinct lines.
void linienanlegen(int32_t n) {
  kv::test::leerezeichnung();
  Undoschritt = Redoschritt = 1;
  for (int32_t k = 0; k < n; ++k) {
    auto& l = kv::test::eintrag(Linienliste, linientabelleerweitern, artLinie);
    l.linienart = 1;
    l.stift = 1;
    if (k % 10 == 9) {
      const auto& q = liniensatz(Objektanzahl - 1 - (k * 7) % (k - 1 > 0 ? k - 1 : 1));
      l.x1 = q.x1, l.y1 = q.y1, l.x2 = q.x2, l.y2 = q.y2;
      if (k % 20 == 19) std::swap(l.x1, l.x2), std::swap(l.y1, l.y2);
    } else {
      l.x1 = k % 1000, l.y1 = k / 1000;
      l.x2 = l.x1 + 0.5, l.y2 = l.y1 + 0.25 * (k % 7);
    }
  }
}

// n circles and ellipses, every tenth a near copy (within the tolerances) of
// an earlier one.
void kreiseanlegen(int32_t n) {
  kv::test::leerezeichnung();
  Undoschritt = Redoschritt = 1;
  for (int32_t k = 0; k < n; ++k) {
    auto& b = kv::test::eintrag(Bogenliste, boegentabelleerweitern, artBogen);
    b.linienart = 1;
    b.stift = 1;
    b.endwinkel = 360;
    if (k % 10 == 9) {
      const auto q = bogensatz(Objektanzahl - 1 - (k * 7) % (k - 1));
      b.mx = q.mx + 0.00005, b.my = q.my, b.rx = q.rx, b.ry = q.ry + 0.0005;
    } else {
      b.mx = k % 1000, b.my = k / 1000;
      b.rx = 1 + (k % 13) * 0.1, b.ry = 1;
    }
  }
}

void BM_Duplikatsuche(benchmark::State& state, kv::edit::Duplikatart art) {
  const int32_t n = int32_t(state.range(0));
  if (art == kv::edit::Duplikatart::kreise)
    kreiseanlegen(n);
  else
    linienanlegen(n);
  int32_t gefunden = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(Markiert.begin(), Markiert.end(), uint8_t(0));
    state.ResumeTiming();
    gefunden = kv::edit::duplikatemarkieren(art, 0, true);
    benchmark::DoNotOptimize(gefunden);
  }
  state.counters["Duplikate"] = gefunden;
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK_CAPTURE(BM_Duplikatsuche, linien, kv::edit::Duplikatart::linien)
    ->Arg(2000)->Arg(20000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Duplikatsuche, kreise, kv::edit::Duplikatart::kreise)
    ->Arg(2000)->Arg(20000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace duplikate_bench
