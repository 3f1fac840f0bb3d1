// The pixel operations of the bitmap menu on a 10,000 x 10,000 picture
// (100 megapixels, 300 MB a copy): the row loops the operations run, without
// the decode and PNG store around them. Items per second are pixels per second.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/image.h"
#include "raster/bitmapoperationen.h"

using kv::platform::Image;
using namespace kv::raster;

namespace {

constexpr int32_t kSeite = 10000;

// A photograph-like picture: smooth gradients with noise in the low bits.
const Image& vorlage() {
  static const Image bild = [] {
    Image b(kSeite, kSeite);
    uint32_t s = 4711;
    for (int32_t y = 0; y < kSeite; ++y) {
      uint8_t* p = b.scanLine(y);
      for (int32_t x = 0; x < kSeite; ++x, p += 3) {
        s = s * 1664525u + 1013904223u;
        p[0] = uint8_t((x >> 5) + (s >> 29));
        p[1] = uint8_t((y >> 5) + (s >> 26 & 7));
        p[2] = uint8_t(((x + y) >> 6) + (s >> 23 & 7));
      }
    }
    return b;
  }();
  return bild;
}

// A picture of one-coloured blocks for the neighbourhood operations.
const Image& flaechen() {
  static const Image bild = [] {
    Image b(kSeite, kSeite);
    for (int32_t y = 0; y < kSeite; ++y)
      for (int32_t x = 0; x < kSeite; ++x) b.setPixel(x, y, ((x / 50 + y / 70) % 3 == 0) ? 0xFFFFFFu : 0x204080u);
    return b;
  }();
  return bild;
}

template <class Zeile>
void proZeile(benchmark::State& state, Zeile zeile) {
  Image bild = vorlage();
  for (auto _ : state) {
    for (int32_t y = 0; y < bild.height(); ++y) zeile(bild.scanLine(y), bild.width());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kSeite) * kSeite);
}

void BM_Graustufen(benchmark::State& s) { proZeile(s, zeilegraustufen); }
void BM_Invertieren(benchmark::State& s) { proZeile(s, zeileinvertieren); }
void BM_Stufenreduzieren(benchmark::State& s) {
  const Bytetabelle t = stufentabelle();
  proZeile(s, [&t](uint8_t* z, int32_t b) { zeiletabelle(z, b, t); });
}
void BM_Kontrast(benchmark::State& s) {
  const Bytetabelle t = kontrasttabelle(25.5);
  proZeile(s, [&t](uint8_t* z, int32_t b) { zeiletabelle(z, b, t); });
}
void BM_FarbenRGB(benchmark::State& s) {
  const Bytetabelle r = verschiebungstabelle(25.5), g = verschiebungstabelle(-2.55), b = verschiebungstabelle(0);
  proZeile(s, [&](uint8_t* z, int32_t w) { zeilergb(z, w, r, g, b); });
}
void BM_FarbenHLS(benchmark::State& s) {
  proZeile(s, [](uint8_t* z, int32_t w) { zeilehls(z, w, 36, 2.55, -25.5); });
}
void BM_Alphatransparenz(benchmark::State& s) {
  proZeile(s, [](uint8_t* z, int32_t w) { zeilealpha(z, w, -25.5); });
}

template <class Zeile>
void nachbarn(benchmark::State& state, Zeile zeile) {
  const Image& bild = flaechen();
  Image kopie = bild;
  for (auto _ : state) {
    for (int32_t y = 1; y < bild.height() - 1; ++y) zeile(bild, kopie, y);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kSeite) * kSeite);
}

void BM_Einzelpixel(benchmark::State& s) { nachbarn(s, zeileeinzelpixel); }
void BM_Umrisse(benchmark::State& s) { nachbarn(s, zeileumrisse); }

void BM_Aufloesung50(benchmark::State& state) {
  const Image& bild = vorlage();
  for (auto _ : state) benchmark::DoNotOptimize(gestreckt(bild, kSeite / 2, kSeite / 2));
  state.SetItemsProcessed(state.iterations() * int64_t(kSeite) * kSeite);
}

void BM_WeicherRand(benchmark::State& state) {
  Image maske = vorlage();
  for (auto _ : state) benchmark::DoNotOptimize(weicherrandzeichnen(maske, 255));
  state.SetItemsProcessed(state.iterations() * int64_t(kSeite) * kSeite);
}

}  // namespace

BENCHMARK(BM_Graustufen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Invertieren)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Stufenreduzieren)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Kontrast)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FarbenRGB)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FarbenHLS)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Alphatransparenz)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Einzelpixel)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Umrisse)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Aufloesung50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WeicherRand)->Unit(benchmark::kMillisecond)->Iterations(3);
