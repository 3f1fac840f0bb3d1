#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

#include "cad/entities/base/kxobjectsmap.h"
#include "cad/entities/kinds/kxrasterimage.h"

using namespace kv::cad;

namespace cad_solids_bench {

// A reader's handle map: handles added in file order (shuffled), sorted
// once, then every handle looked up.
void BM_CadObjectsMap(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  std::vector<uint64_t> handles(static_cast<std::size_t>(n));
  std::iota(handles.begin(), handles.end(), uint64_t(1));
  std::shuffle(handles.begin(), handles.end(), std::mt19937_64(7));
  for (auto _ : state) {
    TkxObjectsMap m;
    for (uint64_t h : handles) m.AddEntry(h);
    m.Sort();
    int64_t found = 0;
    for (uint64_t h : handles) found += m.IndexOf(h) >= 0;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadObjectsMap)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

kv::platform::Image testPicture(int32_t W, int32_t H) {
  kv::platform::Image p(W, H);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) p.setPixel(x, y, ((x ^ y) & 8) ? 0xFFFFFF : 0);
  return p;
}

// The reduced copy of a huge monochrome picture (factor 4); items are
// source pixels.
void BM_CadImageReduce(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxDXFImageEnt img;
  img.SetGraphic(TkxRasterGraphic(TkxGraphicKind::Bitmap, testPicture(n, n), pf1bit));
  for (auto _ : state) {
    img.PrepareReducedBitmap(4);
    benchmark::DoNotOptimize(img.GetReducedBitmap());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n) * n);
}
BENCHMARK(BM_CadImageReduce)->Arg(4500)->Arg(6400)->Unit(benchmark::kMillisecond);

// A quarter turn of a picture given directly; items are pixels.
void BM_CadImageRotate(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxDXFImageEnt img;
  img.SetGraphic(TkxRasterGraphic(TkxGraphicKind::SgBitmap, testPicture(n, n / 2), pf24bit));
  for (auto _ : state) benchmark::DoNotOptimize(img.RotateBy90(nullptr, 90));
  state.SetItemsProcessed(state.iterations() * int64_t(n) * (n / 2));
}
BENCHMARK(BM_CadImageRotate)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace cad_solids_bench
