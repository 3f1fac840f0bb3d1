#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxdimstyles.h"

using namespace kv::cad;

namespace cad_tabellen_bench {

// A square table of n x n cells, every cell asked for its rectangle (as the
// table generator does) and its text height resolved through the linked
// table style. Items: cells.
void BM_CadTabelleZellen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxDXFAcadTableStyle style;
  TkxDXFAcadTable t;
  t.SetSize(n, n);
  for (int32_t i = 0; i < n; ++i) {
    t.SetColumnWidth(i, 1.0 + i % 3);
    t.SetRowHeight(i, 0.5 + i % 2);
  }
  t.SetTableStyle(&style);
  for (auto _ : state) {
    double sum = 0;
    TFRect r;
    for (int32_t row = 0; row < n; ++row)
      for (int32_t col = 0; col < n; ++col) {
        TkxAcadTableCell* c = t.GetCell(col, row);
        if (c->GetRect(r)) sum += r.Right - r.Bottom;
        sum += c->GetTextHeight();
      }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n) * n);
}
BENCHMARK(BM_CadTabelleZellen)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// Making a table of n x n cells (grid and every cell) and freeing it.
// Items: cells. Dominated by the heap: one allocation per cell.
void BM_CadTabelleAufbau(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  for (auto _ : state) {
    TkxDXFAcadTable t;
    t.SetSize(n, n);
    for (int32_t row = 0; row < n; ++row)
      for (int32_t col = 0; col < n; ++col) benchmark::DoNotOptimize(t.GetCell(col, row));
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n) * n);
  state.counters["sizeof"] = double(sizeof(TkxAcadTableCell));
}
BENCHMARK(BM_CadTabelleAufbau)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// Variables read through a chain of overrides objects of the given depth
// down to a style. Items: variables read.
void BM_CadBemassungsstilKette(benchmark::State& state) {
  const int32_t depth = int32_t(state.range(0));
  TkxDXFDimensionStyle style;
  std::vector<std::unique_ptr<TkxDXFDimensionProperties>> chain;
  TkxDXFDimensionStyle* parent = &style;
  for (int32_t i = 0; i < depth; ++i) {
    chain.push_back(std::make_unique<TkxDXFDimensionProperties>());
    chain.back()->SetParentStyle(parent);
    parent = chain.back().get();
  }
  chain.front()->SetTextHeight(2.5);
  for (auto _ : state) {
    double sum = 0;
    for (int k = 0; k < 1000; ++k) sum += parent->GetTextHeight() + parent->GetArrowSize() + parent->GetTextGap();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * 3000);
}
BENCHMARK(BM_CadBemassungsstilKette)->Arg(1)->Arg(4)->Arg(16);

}  // namespace cad_tabellen_bench
