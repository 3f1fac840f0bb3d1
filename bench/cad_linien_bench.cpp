#include <benchmark/benchmark.h>

#include <memory>

#include "heapbelegt.h"

#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

using namespace kv::cad;

namespace {

// A million LINE entities added to the model space of a drawing and
// finished with their handles, as a reader does. Reports the heap bytes per
// line (entity, lists and handle index) and the object size of a line.
void BM_CadLinienHinzufuegen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  double bytesProLinie = 0;
  for (auto _ : state) {
    auto c = std::make_unique<TkxDXFConverter>();
    TkxDXFLayer* layer = c->LayerByName("0");
    TkxDXFBlock* model = c->GetLayoutBlock(c->GetModelLayout());
    c->SetLoading(true);
    const std::size_t vorher = heapbelegt();
    for (int32_t i = 0; i < n; ++i) {
      auto* l = new TkxDXFLine();
      l->SetPoint({double(i), 0, 0});
      l->Point1 = {double(i), 1, 0};
      l->SetLayer(layer);
      model->AddEntity(l);
      c->Loads(l);
    }
    c->SetLoading(false);
    bytesProLinie = double(heapbelegt() - vorher) / n;
    benchmark::DoNotOptimize(c->EntityByHandle(uint64_t(n) / 2));
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["Bytes/Linie"] = bytesProLinie;
  state.counters["sizeof"] = double(sizeof(TkxDXFLine));
}
BENCHMARK(BM_CadLinienHinzufuegen)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
