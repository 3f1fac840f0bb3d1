#pragma once
// Draws a CAD image again and again onto a full-HD raster canvas, as a
// screen repaint would, and counts `anzahl` items per pass.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "cad/image/kximage.h"
#include "platform/rastercanvas.h"

namespace kv::bench {

inline void cadbildzeichnen(benchmark::State& state, kv::cad::TkxCADImage& bild, int64_t anzahl) {
  kv::platform::Image bits(1920, 1080);
  kv::platform::RasterCanvas canvas(bits);
  for (auto _ : state) {
    bild.Draw(canvas, kv::platform::Rect{0, 0, 1920, 1080});
    benchmark::DoNotOptimize(bits.pixel(960, 540));
  }
  state.SetItemsProcessed(state.iterations() * anzahl);
}

}  // namespace kv::bench
