#include <benchmark/benchmark.h>

#include <memory>

#include "heapbelegt.h"
#include <string>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxpens.h"

namespace kv::cad {
// A line as the entity classes build it on the pen line: the base point is
// its first end point.
class TkxDXFBenchPenLine : public TkxDXFPenLine {
  KX_CLASS_DECL(TkxDXFBenchPenLine)
  uint8_t GetEntType() const override { return ceLine; }
  TFPoint Point2{0, 0, 0};
};
KX_CLASS_DEF(TkxDXFBenchPenLine, TkxDXFPenLine)
}  // namespace kv::cad

using namespace kv::cad;

namespace {

// Loading pen lines: each finds its BYLAYER line type at end of load.
// Reports the heap bytes per line, the database's lists and handle index
// included.
void BM_CadStiftLinienLaden(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  double bytesProLinie = 0;
  for (auto _ : state) {
    auto c = std::make_unique<TkxDXFConverter>();
    c->FindOrCreateTableEntry("BYLAYER", skLType);
    TkxDXFLayer* layer = c->LayerByName("0");
    TkxDXFBlock* model = c->GetLayoutBlock(c->GetModelLayout());
    c->SetLoading(true);
    std::size_t vorher = heapbelegt();
    for (int32_t i = 0; i < n; ++i) {
      auto* l = new TkxDXFBenchPenLine();
      l->Point = {double(i), 0, 0};
      l->Point2 = {double(i), 1, 0};
      l->SetLayer(layer);
      model->AddEntity(l);
      c->Loads(l);
    }
    c->SetLoading(false);
    bytesProLinie = double(heapbelegt() - vorher) / n;
    benchmark::DoNotOptimize(model->GetEntity(n / 2)->GetLines());
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["Bytes/Linie"] = bytesProLinie;
}
BENCHMARK(BM_CadStiftLinienLaden)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Finding layers by name, in other letter case, in a table of many layers.
void BM_CadStiftLayerSuchen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxDXFConverter c;
  for (int32_t i = 0; i < n; ++i) c.LayerByName("Ebene " + std::to_string(i));
  TkxDXFTable* layers = c.Layers;
  std::string name;
  uint32_t k = 1;
  for (auto _ : state) {
    k = k * 1664525u + 1013904223u;
    name = "EBENE " + std::to_string(k % uint32_t(n));
    benchmark::DoNotOptimize(layers->FindEntityByName(name));
  }
}
BENCHMARK(BM_CadStiftLayerSuchen)->Arg(10000);

}  // namespace
