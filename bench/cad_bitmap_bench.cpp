/*
 * Times a quarter turn and a clipped, enlarged draw of a bitmap, both on a square picture filled
 * once with a byte pattern before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "cad/image/kxbitmap.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"

using namespace kv::cad;

namespace cad_bitmap_bench {

void FillPicture(TkxBitmap& B, TkxPixelFormatKind F, int32_t Side) {
  B.SetPixelFormat(F);
  B.SetWidth(Side);
  B.SetHeight(Side);
  for (int32_t y = 0; y < Side; ++y) {
    uint8_t* r = B.GetScanLine(y);
    // Counts bytes, not pixels, so one loop serves every format; values wrap at 256, e.g. i = 40,
    // y = 1 gives 281, stored as 25.
    for (size_t i = 0; i < B.GetRowSize(); ++i) r[i] = uint8_t(i * 7 + y);
  }
}

// A square picture turned by a quarter; items are pixels.
void BM_CadBitmapRotate(benchmark::State& state) {
  const auto format = TkxPixelFormatKind(state.range(0));
  const int32_t side = int32_t(state.range(1));
  TkxBitmap b;
  FillPicture(b, format, side);
  for (auto _ : state) {
    // Each pass turns the previous pass's result; the square shape keeps width and height equal
    // throughout.
    b.Rotate(90);
    benchmark::DoNotOptimize(b.GetBits().data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}
BENCHMARK(BM_CadBitmapRotate)
    ->ArgsProduct({{pf1bit, pf8bit, pf24bit}, {256, 1024, 4096}})
    ->Unit(benchmark::kMillisecond);

// A picture drawn twice its size into a 1024 x 1024 canvas clipped to a
// quarter; items are picture pixels.
void BM_CadBitmapDrawClipped(benchmark::State& state) {
  const int32_t side = int32_t(state.range(0));
  TkxBitmap b;
  FillPicture(b, pf24bit, side);
  kv::platform::Image target(1024, 1024);
  kv::platform::RasterCanvas c(target);
  c.intersectClipRect(0, 0, 512, 512);
  for (auto _ : state) {
    // Side 256 just fills the 512 x 512 clip; side 4096 spans 8192, leaving 1/256 of its area
    // inside.
    b.Draw(c, kv::platform::Rect{0, 0, 2 * side, 2 * side});
    benchmark::DoNotOptimize(target.bits().data());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}
BENCHMARK(BM_CadBitmapDrawClipped)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace cad_bitmap_bench
