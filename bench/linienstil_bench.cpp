// Drawing lines in five complex line styles (dots, dash-dot, fence, circles,
// filled squares) onto a 1920 x 1080 back buffer. Lines per second should
// stay flat from 10,000 to 100,000 lines.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/global.h"
#include "platform/rastercanvas.h"
#include "properties/linestyles/linienmuster.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"

using namespace kv::global;

namespace {

constexpr int32_t Breite = 1920, Hoehe = 1080;

struct Strecke {
  double x1, y1, x2, y2;
};

std::vector<Strecke> strecken(int64_t anzahl) {
  std::vector<Strecke> s;
  s.reserve(size_t(anzahl));
  uint64_t z = 0x9E3779B97F4A7C15ull;
  auto zufall = [&z] {
    z = z * 6364136223846793005ull + 1442695040888963407ull;
    return double(z >> 11) / double(1ull << 53);
  };
  for (int64_t i = 0; i < anzahl; ++i) {
    const double x = zufall() * Breite, y = zufall() * Hoehe;
    s.push_back({x, y, x + (zufall() - 0.5) * 400, y + (zufall() - 0.5) * 400});
  }
  return s;
}

void musterfestlegen() {
  kv::properties::linienmusterzuruecksetzen();
  const std::array<std::array<uint8_t, 12>, 5> muster = {{
      {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0},       // dots
      {2, 2, 2, 0, 1, 0, 2, 2, 2, 0, 1, 0},       // dash-dot
      {2, 2, 4, 2, 2, 4, 2, 2, 4, 2, 2, 4},       // fence
      {128, 0, 128, 0, 128, 0, 128, 0, 128, 0, 128, 0},  // circles
      {33, 0, 2, 2, 33, 0, 2, 2, 33, 0, 2, 2},    // filled squares
  }};
  for (size_t k = 1; k <= 5; ++k) {
    Festeabschnittslaenge[k] = 1;
    Abschnittslaenge[k] = 2.0f;
    for (size_t j = 1; j <= 12; ++j) Linienstilflags[11 + k][j] = muster[k - 1][j - 1];
  }
}

void BM_Linienstil(benchmark::State& state) {
  const int16_t code = int16_t(12 + state.range(0));
  const auto s = strecken(state.range(1));
  musterfestlegen();
  Zoomfaktor = 0.25;  // 2 mm sections are 8 pixels
  Ausgabezoom = 0;
  Stiftanzeige = 0;
  kv::platform::Image bild(Breite, Hoehe);
  kv::platform::RasterCanvas leinwand(bild, kv::platform::CanvasRole::BackBuffer);
  for (auto _ : state) {
    for (const Strecke& st : s) kv::render::linienzeichnen(leinwand, 2, st.x1, st.y1, st.x2, st.y2, code, 0);
    benchmark::DoNotOptimize(bild.scanLine(0));
  }
  state.SetItemsProcessed(state.iterations() * state.range(1));
}

}  // namespace

BENCHMARK(BM_Linienstil)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {10000, 100000}})
    ->ArgNames({"Muster", "Linien"})
    ->Unit(benchmark::kMillisecond);
