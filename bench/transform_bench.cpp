#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/drehen.h"
#include "edit/duplizieren.h"
#include "edit/verschieben.h"
#include "tests/testzeichnung.h"
#include "bench/undozeichnung.h"
#include "bench/a1linien.h"
#include "edit/auswerten.h"
#include "edit/fenstermarkieren.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// A drawing of n marked lines created in step 1.
void transformlinien(int32_t n) {
  kv::bench::linienimundoschritt(n, [](int32_t) { Markiert[Objektanzahl] = 1; });
}

// The move and rotate commands: the undo copy of the marked lines, then the transform.
template <class Transform>
void transformmitundo(benchmark::State& state, Transform transform) {
  const int32_t n = int32_t(state.range(0));
  // once untimed: the records' storage is then taken from the system
  transformlinien(n);
  undokopieanlegen();
  for (auto _ : state) {
    state.PauseTiming();
    transformlinien(n);
    state.ResumeTiming();
    undokopieanlegen();
    transform();
    benchmark::DoNotOptimize(Objektanzahl);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

// The user's case: a window dragged over the left half of a plan of n random
// lines (seven colours on 20 layers), then "Verschieben": the undo copy of
// the marked lines as the move command takes it (their places), the move,
// and the selection frame computed anew. The marked lines lie scattered
// among the others. Reports the memory the undo copy adds per moved line:
// the store's per-entry arrays (by capacity), the record table, the line
// records and the undo's position lists.
void fenstermitverschieben(int32_t n) {
  kv::bench::linienanlegen(n);
  Zoomfaktor = 1;
  Bildursprungx = Bildursprungy = 0;
  Funktionscode = 100;
  // the selection reaches every shown layer and sub-layer
  Auswahlplanteile = Auswahlfolien = Auswahlaktivefolie = 1;
  kv::edit::fenstermarkieren(0, 0, kv::bench::A1breite / 2, kv::bench::A1hoehe);
}

double speicherbytes() {
  double b = 0;
  auto feld = [&b](const auto& f) { b += double(f.capacity()) * sizeof(f[0]); };
  feld(Objektart), feld(Objektindex), feld(Markiert), feld(Erstellstufe), feld(Sicherungsstufe);
  feld(Markiertkopie), feld(Rahmenmarkiert), feld(Eintragsbyte), feld(Zeichenbyte), feld(Fangkandidat);
  feld(Naehekandidat), feld(Markiertkopie2);
  b += double(Linienliste.kapazitaet() + 1) * sizeof(void*);
  for (int32_t i = 1; i <= Eintraganzahl; ++i)
    if (Objektart[i] == artLinie && Objektindex[i] > 0) b += sizeof(tliniendaten);
  b += double(undolagenbytes());
  return b;
}

int64_t markierte() {
  int64_t m = 0;
  for (int32_t i = 1; i <= Objektanzahl; ++i) m += Markiert[i] == 1;
  return m;
}

void BM_Verschieben(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  int64_t markiert = 0;
  // the three steps' shares, in ms per round
  using Uhr = std::chrono::steady_clock;
  double kopie = 0, schieben = 0, rahmen = 0, rueck = 0;
  auto ms = [](Uhr::time_point a, Uhr::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  for (auto _ : state) {
    state.PauseTiming();
    fenstermitverschieben(n);
    markiert = markierte();
    state.ResumeTiming();
    const auto t0 = Uhr::now();
    undolagekopieanlegen();
    const auto t1 = Uhr::now();
    kv::edit::objekteverschieben(12.5, -3);
    const auto t2 = Uhr::now();
    kv::edit::markierungsgrenzenberechnen();
    benchmark::DoNotOptimize(Rahmenlinks);
    const auto t3 = Uhr::now();
    kopie += ms(t0, t1), schieben += ms(t1, t2), rahmen += ms(t2, t3);
    // the undo the user may ask for next, reported apart
    state.PauseTiming();
    const auto t4 = Uhr::now();
    undoausfuehren();
    rueck += ms(t4, Uhr::now());
    state.ResumeTiming();
  }
  const double runden = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["UndokopieMs"] = kopie / runden;
  state.counters["VerschiebenMs"] = schieben / runden;
  state.counters["RahmenMs"] = rahmen / runden;
  state.counters["UndoMs"] = rueck / runden;
  // The memory the store holds after the last round's copy, against a drawing
  // marked alike without it.
  const double mit = speicherbytes();
  fenstermitverschieben(n);
  const double ohne = speicherbytes();
  state.SetItemsProcessed(state.iterations() * markiert);
  state.counters["Markiert"] = double(markiert);
  state.counters["UndoBytesProLinie"] = (mit - ohne) / double(std::max<int64_t>(markiert, 1));
  Auswahlplanteile = Auswahlfolien = Auswahlaktivefolie = 0;
  kv::test::leerezeichnung();
}
BENCHMARK(BM_Verschieben)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

// The move of every line of a drawing: one run of marked entries.
void BM_VerschiebenAlles(benchmark::State& state) {
  transformmitundo(state, [] { kv::edit::objekteverschieben(12.5, -3); });
}
BENCHMARK(BM_VerschiebenAlles)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

void BM_Drehen(benchmark::State& state) {
  transformmitundo(state, [] { kv::edit::objektedrehen(0, 100, 50, 33); });
}
BENCHMARK(BM_Drehen)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

// The transforms alone, on a drawing set up once.
void BM_Verschiebenohneundo(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  transformlinien(n);
  for (auto _ : state) kv::edit::objekteverschieben(0.5, -0.5);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Verschiebenohneundo)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

void BM_Drehenohneundo(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  transformlinien(n);
  for (auto _ : state) kv::edit::objektedrehen(0, 100, 50, 1);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Drehenohneundo)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

// Duplicating n marked lines in one undo step.
void BM_Duplizieren(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    transformlinien(n);
    state.ResumeTiming();
    undoschrittanlegen();
    kv::edit::markierteduplizieren();
    benchmark::DoNotOptimize(Objektanzahl);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Duplizieren)->RangeMultiplier(10)->Range(10000, 100000)->Unit(benchmark::kMillisecond);

}  // namespace
