#include <benchmark/benchmark.h>

#include <memory>

#include "heapbelegt.h"

#include "cad/entities/model/kxconverter.h"

namespace kv::cad {
// A line as the entity classes will hold it: the coloured entity base and its
// two end points.
class TkxDXFBenchLine : public TkxDXFObjectEntityColor {
  KX_CLASS_DECL(TkxDXFBenchLine)
  uint8_t GetEntType() const override { return ceLine; }
  TFPoint Point1{0, 0, 0}, Point2{0, 0, 0};
};
KX_CLASS_DEF(TkxDXFBenchLine, TkxDXFObjectEntityColor)
}  // namespace kv::cad

using namespace kv::cad;

namespace {

// Filling a drawing with lines as a reader does: made, added to the model
// space and finished, each getting its handle (from the counter, or queued
// during the first load of a drawing that keeps handles). Reports the heap
// bytes per line, the database's lists and handle index included.
void BM_CadDatenbankLinienLaden(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const bool queued = state.range(1) != 0;
  double bytesProLinie = 0;
  for (auto _ : state) {
    TkxConverterParams p;
    p.UseHandles = queued;
    auto c = std::make_unique<TkxDXFConverter>(p);
    TkxDXFLayer* layer = c->LayerByName("0");
    TkxDXFBlock* model = c->GetLayoutBlock(c->GetModelLayout());
    c->SetLoading(true);
    std::size_t vorher = heapbelegt();
    for (int32_t i = 0; i < n; ++i) {
      auto* l = new TkxDXFBenchLine();
      l->Point1 = {double(i), 0, 0};
      l->Point2 = {double(i), 1, 0};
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
}
BENCHMARK(BM_CadDatenbankLinienLaden)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

// Looking entities up by handle in a drawing of a million lines.
void BM_CadDatenbankHandleSuchen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxDXFConverter c;
  TkxDXFBlock* model = c.GetLayoutBlock(c.GetModelLayout());
  for (int32_t i = 0; i < n; ++i) {
    auto* l = new TkxDXFBenchLine();
    model->AddEntity(l);
    c.Loads(l);
  }
  uint64_t h = 1;
  const uint64_t top = c.GetHandSeed();
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.EntityByHandle(h));
    h = h * 6364136223846793005ull + 1442695040888963407ull;
    h = h % top + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CadDatenbankHandleSuchen)->Arg(1000000);

}  // namespace
