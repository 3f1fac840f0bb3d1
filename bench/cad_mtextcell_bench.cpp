#include <benchmark/benchmark.h>

#include <string>

#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

using namespace kv::cad;

namespace cad_mtextcell_bench {

// A table-cell text of n words, every fifth one longer than the cell, so
// that it is cut by characters over several lines.
std::string zellenText(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += (i % 5 == 4) ? "Bewehrungsstahlmatten" : "Wand";
    s += std::to_string(i % 100);
    s += ' ';
  }
  return s;
}

// One cell text of n words laid out in a cell 12 units wide at height 2.5
// (Liberation Sans): every word becomes a piece, is wrapped and long ones
// are cut. Items are words; growth from 1,000 to 10,000 words shows whether
// the work per word stays constant.
void BM_CadMTextCellWrap(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  TkxDXFConverter conv;
  conv.StyleByName("STANDARD")->TrueTypeName = "Liberation Sans";
  TkxDXFMText m;
  m.TextHeight = 2.5;
  m.RectWidth = 12;
  m.Attachment = 1;
  m.TableCellText = 1;
  m.Contents = zellenText(n);
  size_t teile = 0;
  for (auto _ : state) {
    m.Loaded(&conv);
    teile += size_t(m.GetBlock()->GetEntityCount());
  }
  benchmark::DoNotOptimize(teile);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(n));
}
BENCHMARK(BM_CadMTextCellWrap)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace cad_mtextcell_bench
