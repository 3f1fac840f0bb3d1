#include <benchmark/benchmark.h>

#include "cadzeichnen.h"

#include <memory>

#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"
#include "cad/image/kximage.h"
#include "platform/rastercanvas.h"

using namespace kv::cad;

namespace cad_zeichnen_bench {

// A CAD image of n short lines spread over the model space in rows, drawn
// as a whole onto a 1920 x 1080 raster canvas.
std::unique_ptr<TkxCADImage> zeichnung(int32_t n, bool gestrichelt = false) {
  auto image = std::make_unique<TkxCADImage>();
  TkxDXFConverter& c = *image->Converter();
  TkxDXFLayer* layer = c.LayerByName("0");
  TkxDXFLineType* strich = nullptr;
  if (gestrichelt) {
    strich = kx_cast<TkxDXFLineType>(c.FindOrCreateTableEntry("STRICH", skLType));
    strich->GetLines()->AddDash(1.0);
    strich->GetLines()->AddDash(-0.5);
    strich->Loaded(&c);
  }
  TkxDXFBlock* model = c.GetLayoutBlock(c.GetModelLayout());
  c.SetLoading(true);
  const int32_t spalten = 1000;
  for (int32_t i = 0; i < n; ++i) {
    const double x = i % spalten, y = double(i / spalten) * 1000.0 / (n / spalten + 1);
    auto* l = new TkxDXFLine();
    l->SetPoint({x, y, 0});
    l->Point1 = {x + 3, y + 2, 0};
    l->SetLayer(layer);
    l->SetColorCAD(TkxColorCAD(0, 1 + i % 7));
    if (strich) l->SetLineType(strich);
    model->AddEntity(l);
    c.Loads(l);
  }
  c.SetLoading(false);
  image->RefreshCurrentLayout();
  return image;
}

void BM_CadZeichnenLinien(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  std::unique_ptr<TkxCADImage> image = zeichnung(n);
  kv::bench::cadbildzeichnen(state, *image, n);
}
BENCHMARK(BM_CadZeichnenLinien)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The same with a dash pattern of a few pixels: each line becomes dashes.
void BM_CadZeichnenGestrichelt(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  std::unique_ptr<TkxCADImage> image = zeichnung(n, true);
  kv::bench::cadbildzeichnen(state, *image, n);
}
BENCHMARK(BM_CadZeichnenGestrichelt)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace cad_zeichnen_bench
