#include <benchmark/benchmark.h>

#include <memory>

#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/image/kximage.h"

using namespace kv::cad;

namespace cad_image_bench {

// An image over n lines in the model space, finished as a reader leaves them.
void fillModel(TkxCADImage& Image, int32_t N) {
  TkxDXFConverter& c = *Image.Converter();
  TkxDXFLayout* model = c.GetModelLayout();
  c.SetLoading(true);
  for (int32_t i = 0; i < N; ++i) {
    auto* l = new TkxDXFLine();
    l->SetPoint({double(i), 0, 0});
    l->Point1 = {double(i) + 0.5, double(i % 97), 0};
    model->AddEntity(l);
    c.Loads(l);
  }
  c.SetLoading(false);
}

// The last step of every load: the entities finished again and the model
// layout selected (box, extents, picture size).
void BM_CadImageRefresh(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxCADImage image;
  fillModel(image, n);
  for (auto _ : state) {
    image.RefreshCurrentLayout();
    benchmark::DoNotOptimize(image.GetWidth());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadImageRefresh)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Switching between layouts: extents and size from the stored boxes only.
void BM_CadImageSelectLayout(benchmark::State& state) {
  TkxCADImage image;
  fillModel(image, 100000);
  image.RefreshCurrentLayout();
  TkxDXFLayout* layouts[2] = {image.LayoutAt(0), image.LayoutAt(1)};
  int64_t i = 0;
  for (auto _ : state) {
    image.SelectLayout(layouts[i++ & 1]);
    benchmark::DoNotOptimize(image.GetHeight());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CadImageSelectLayout);

// A second image sharing the drawing of the first, then let go.
void BM_CadImageShare(benchmark::State& state) {
  TkxCADImage first;
  fillModel(first, 100000);
  first.RefreshCurrentLayout();
  for (auto _ : state) {
    TkxCADImage second;
    second.Assign(first);
    benchmark::DoNotOptimize(second.GetWidth());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CadImageShare);

}  // namespace cad_image_bench
