#include <benchmark/benchmark.h>

#include "core/bemassung.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "tests/testzeichnung.h"
#include "tools/messflaechen.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// n distance dimensions side by side in one row, all shown and selectable.
void bemassungsreihe(int32_t n) {
  kv::test::leerezeichnungimschritt1();
  kv::test::zeigerauswahleinstellungen();
  Funktionscode = 316;
  Bemassungsanzeige = 1;
  Einheitenfaktor = 1;
  Nachkommastellen = 2;
  for (int32_t k = 0; k < n; ++k) {
    const double x = k * 20.0;
    Eingabetext.clear();
    bemassunganlegen(bemStrecke, 0, x, 20, x + 15, 20, x, 0, x + 15, 0, 0, 0);
    setzeerstellstempel(Objektanzahl, 1);
  }
}

// The frame of "Maße addieren" around the whole row: marking and adding up.
void BM_Masseaddieren(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  bemassungsreihe(n);
  for (auto _ : state) {
    state.PauseTiming();
    for (int32_t i = 1; i <= Objektanzahl; ++i) setzemarkierung(i, 0);
    state.ResumeTiming();
    int32_t gezaehlt = 0;
    const double summe = kv::tools::bemassungenimrahmensummieren(-10, -100, n * 20.0 + 10, 100, gezaehlt);
    benchmark::DoNotOptimize(summe);
    if (gezaehlt != n) state.SkipWithError("not every dimension was counted");
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_Masseaddieren)->Arg(25000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
