// The macro interpreter: items per second on the fast path (a counted loop of
// arithmetic, with and without a variable) and a macro that draws 1,000,000
// lines with MOVETO/LINETO.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/global.h"
#include "core/zahlformat.h"
#include "macro/makrolauf.h"
#include "macro/maschine.h"

namespace {

using namespace kv::macro;

void programmsetzen(std::vector<std::string> items) {
  Programmlaenge = int32_t(items.size());
  items.push_back("#");
  items.push_back("#");
  Programm = std::move(items);
}

void laufvorbereiten() {
  kv::global::Massstab = 1;
  kv::global::Einheitenfaktor = 1;
  kv::global::Funktionscode = 100;
  kv::global::Makrowartet = 0;
  kv::core::setzedezimaltrennzeichen('.');
  Makrodatei.clear();
  Makroabbruch = 0;
}

// `schritte` items of the loop body and its "}" per pass.
void schleifenlauf(benchmark::State& state, std::vector<std::string> vorher, std::vector<std::string> rumpf) {
  const int64_t durchlaeufe = state.range(0) / int64_t(rumpf.size() + 1);
  std::vector<std::string> p = std::move(vorher);
  p.push_back(std::to_string(durchlaeufe));
  p.push_back("{");
  const size_t schritte = rumpf.size() + 1;
  p.insert(p.end(), rumpf.begin(), rumpf.end());
  p.push_back("}");
  for (auto _ : state) {
    state.PauseTiming();
    programmsetzen(p);
    laufvorbereiten();
    state.ResumeTiming();
    interpreter();
    if (Makroabbruch) state.SkipWithError("Der Lauf wurde abgebrochen");
  }
  state.counters["Schritte/s"] =
      benchmark::Counter(double(durchlaeufe) * double(schritte), benchmark::Counter::kIsIterationInvariantRate);
}

// The user's case: a macro that sums in a loop (0 n { 1 ADD }), n being the
// argument: n additions, each with a push and a loop end. Reported as
// additions per second, to compare with a script language's loop of n
// additions.
void BM_Makroarithmetik(benchmark::State& state) {
  const int64_t n = state.range(0);
  std::vector<std::string> p = {"0", std::to_string(n), "{", "1", "ADD", "}"};
  for (auto _ : state) {
    state.PauseTiming();
    programmsetzen(p);
    laufvorbereiten();
    state.ResumeTiming();
    interpreter();
    if (Makroabbruch) state.SkipWithError("Der Lauf wurde abgebrochen");
  }
  state.counters["Additionen/s"] = benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
}
// /x 0 DEF n { /x x 3 MUL 2 SUB 9 ADD 3 DIV DEF }: a variable read, DEF, fractions
void BM_Makrovariable(benchmark::State& state) {
  schleifenlauf(state, {"/x", "0", "DEF"}, {"/x", "x", "3", "MUL", "2", "SUB", "9", "ADD", "3", "DIV", "DEF"});
}
// 0 0 MOVETO n { 10 10 LINETO }: one line per pass
void BM_Makrolinien(benchmark::State& state) {
  schleifenlauf(state, {"0", "0", "MOVETO"}, {"10", "10", "LINETO"});
}

BENCHMARK(BM_Makroarithmetik)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Makrovariable)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Makrolinien)->Arg(4'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
