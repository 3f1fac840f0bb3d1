// The user's case: the whole drawing area (1920 x 1080) drawn anew over a
// plan of n random lines in seven colours on 20 layers (a1linien.h), with
// the pens shown at their width (0.25 mm): once with the A1 sheet fitting
// the area (pens thinner than a pixel) and once zoomed in ten times around
// the sheet's centre (pens several pixels wide; most lines culled).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "tests/testzeichnung.h"
#include "a1linien.h"

namespace neuzeichnen_bench {

void BM_NeuzeichnenPlan(benchmark::State& state) {
  using namespace kv::global;
  constexpr int32_t breite = 1920, hoehe = 1080;
  const int32_t n = int32_t(state.range(0));
  const double vergroesserung = double(state.range(1));
  kv::bench::linienanlegen(n);
  Stiftanzeige = 1;
  const double zoom =
      std::max(kv::bench::A1breite / breite, kv::bench::A1hoehe / hoehe) / vergroesserung;
  const int32_t ox = int32_t(kv::bench::A1breite / 2 - breite * zoom / 2);
  const int32_t oy = int32_t(kv::bench::A1hoehe / 2 - hoehe * zoom / 2);
  kv::platform::Image bild(breite, hoehe);
  kv::platform::RasterCanvas leinwand(bild, kv::platform::CanvasRole::BackBuffer);
  for (auto _ : state) {
    leinwand.fillRect({0, 0, breite, hoehe}, kv::platform::Brush{});
    kv::render::objektbereichzeichnen(leinwand, 0, kv::core::Objektanzahl, ox, oy, breite, hoehe, 0, 0, breite, hoehe,
                                      zoom, 1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  Stiftanzeige = 0;
  kv::test::leerezeichnung();
}
// Arguments: lines, zoom (1: the sheet fits, 10: a tenth of its width shown).
BENCHMARK(BM_NeuzeichnenPlan)
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 10}})
    ->Unit(benchmark::kMillisecond);

}  // namespace neuzeichnen_bench
