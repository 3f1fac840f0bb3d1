#include <benchmark/benchmark.h>

#include <memory>

#include "heapbelegt.h"

#include "cad/entities/kinds/kxdimensions.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

using namespace kv::cad;

namespace cad_bemassung_bench {

// Dimensions of a drawing read without blocks (linear, aligned, short ones
// with their text outside, user-placed text), whose blocks are generated
// when the blocks are resolved after the load: extension lines, dimension
// line, text in an installed TrueType face (Liberation Sans), arrowheads.
// Reports dimensions per second and the heap bytes one generated block holds.
// Several runs each, so that the first touch of fresh memory does not set
// the figure of the large drawing alone.
void BM_CadBemassungErzeugen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  double bytesProBemassung = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto c = std::make_unique<TkxDXFConverter>();
    c->StyleByName("STANDARD")->TrueTypeName = "Liberation Sans";
    TkxDXFDimensionStyle* style = c->DimStyleByName("STANDARD");
    TkxDXFBlock* model = c->GetLayoutBlock(c->GetModelLayout());
    c->SetLoading(true);
    for (int32_t i = 0; i < n; ++i) {
      auto* d = new TkxDXFDimension();
      const double x = double(i % 1000) * 30, y = double(i / 1000) * 30;
      const double len = i % 7 == 0 ? 0.6 : 10 + i % 13;
      d->DimType = uint8_t(i % 4 == 1 ? dtAligned : i % 11 == 0 ? dtUserText : dtRotated);
      d->SetStyle(style);
      d->SetDefPoint3({x, y, 0});
      d->SetDefPoint4({x + len, y + (i % 4 == 1 ? 3 : 0), 0});
      d->SetDefPoint({x + len, y + 5, 0});
      d->TextMidPoint = {x + len / 2, y + 5, 0};
      model->AddEntity(d);
      c->Loads(d);
    }
    c->SetLoading(false);
    const std::size_t vorher = heapbelegt();
    state.ResumeTiming();
    c->ResolveInsertBlocks(nullptr);
    state.PauseTiming();
    bytesProBemassung = double(heapbelegt() - vorher) / n;
    benchmark::DoNotOptimize(c->BlockByName("*kxDim0"));
    c.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["Bytes/Bemassung"] = bytesProBemassung;
}
BENCHMARK(BM_CadBemassungErzeugen)->Arg(10000)->Arg(100000)->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace cad_bemassung_bench
