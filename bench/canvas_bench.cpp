// Lines on the raster canvas of a full-HD back buffer: one-pixel pens in XOR
// mode (rubber bands, cursor cross) and in copy mode (the drawing itself).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/rastercanvas.h"

using namespace kv::platform;

namespace {

constexpr int32_t kBreite = 1920, kHoehe = 1080;
constexpr int64_t kLinien = 1000000;

// End points spread over the image, the same on every run.
const std::vector<Point>& endpunkte() {
  static std::vector<Point> p = [] {
    std::vector<Point> v(size_t(kLinien) * 2);
    uint32_t s = 4711;
    for (auto& q : v) {
      s = s * 1664525u + 1013904223u;
      q.x = int32_t((s >> 8) % kBreite);
      s = s * 1664525u + 1013904223u;
      q.y = int32_t((s >> 8) % kHoehe);
    }
    return v;
  }();
  return p;
}

void linien(benchmark::State& state, PenMode mode) {
  Image bild(kBreite, kHoehe);
  RasterCanvas leinwand(bild, CanvasRole::BackBuffer);
  leinwand.setPen(Pen{rgb(0, 255, 255), 1, PenStyle::Solid, mode});
  const auto& p = endpunkte();
  for (auto _ : state) {
    for (int64_t k = 0; k < kLinien; ++k) {
      leinwand.moveTo(p[size_t(2 * k)].x, p[size_t(2 * k)].y);
      leinwand.lineTo(p[size_t(2 * k + 1)].x, p[size_t(2 * k + 1)].y);
    }
    benchmark::DoNotOptimize(bild.bits().data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLinien);
}

void BM_XorLinien(benchmark::State& state) { linien(state, PenMode::Xor); }
void BM_Kopierlinien(benchmark::State& state) { linien(state, PenMode::Copy); }

BENCHMARK(BM_XorLinien)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Kopierlinien)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
