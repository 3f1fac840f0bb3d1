/*
 * Times two basic operations of the CAD geometry code on 65536 random values: transforming points
 * by a matrix and filling a sorted list of doubles. Both draw their input from a generator with a
 * fixed seed before the timed loop starts, so runs work on the same data and its creation is not
 * measured.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxlists.h"
#include "cad/entities/base/kxocs.h"

using namespace kv::cad;

namespace {

// Placing every vertex of an imported drawing through an insert's matrix.
void BM_CadPunkteTransformieren(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  std::vector<TFPoint> punkte(n);
  std::mt19937 zufall(1);
  std::uniform_real_distribution<double> w(-1000, 1000);
  for (auto& p : punkte) p = {w(zufall), w(zufall), 0};
  const TFMatrix m =
      MakeInsertMatrix({10, 20, 0}, {2, 3, 1}, {0.1, 0.2, 0.97}, {1, 1, 0}, 33, MakeRotateMatrixZ(12));
  for (auto _ : state) {
    // The sum uses every result, so the compiler cannot drop the transformations as dead code.
    double summe = 0;
    for (const auto& p : punkte) summe += TransformPointByMatrix(p, m).X;
    benchmark::DoNotOptimize(summe);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadPunkteTransformieren)->Arg(1 << 16);

// Filling a sorted handle list, as the handle lists of a large drawing do.
void BM_CadSortierteListeFuellen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  std::vector<double> werte(n);
  std::mt19937 zufall(2);
  std::uniform_real_distribution<double> w(0, 1e6);
  for (auto& v : werte) v = w(zufall);
  for (auto _ : state) {
    // A new list per iteration keeps the size at n; its construction and destruction count in the
    // time. Sorting is switched on only after the values have been added in random order.
    TkxDoubleList l;
    for (double v : werte) l.Add(v);
    l.SetSorted(true);
    benchmark::DoNotOptimize(l.GetList());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadSortierteListeFuellen)->Arg(1 << 16);

}  // namespace
