// One A4 page band at 300 dpi (2480 x 3508, 24 bit) becoming a compressed
// RGB image object, as the PDF export writes it; zlib level 1 on the same
// bytes alone for comparison. Throughput counts the uncompressed RGB bytes.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "pdf/device/bildobjekte.h"
#include "pdf/objects/stroeme.h"

using namespace kv::pdf;
using kv::platform::Image;

namespace {

constexpr int32_t kBreite = 2480, kHoehe = 3508;

// White paper with a grid of dark lines and a few coloured fields.
const Image& band() {
  static Image b = [] {
    Image i(kBreite, kHoehe);
    for (int32_t y = 0; y < kHoehe; ++y) {
      uint8_t* z = i.scanLine(y);
      for (int32_t x = 0; x < kBreite; ++x) {
        uint8_t* p = z + x * 3;
        p[0] = p[1] = p[2] = 255;
        if (x % 97 == 0 || y % 131 == 0 || (x + y) % 509 == 0) p[0] = p[1] = p[2] = 20;
        else if ((x / 300 + y / 400) % 5 == 0) { p[0] = 200; p[1] = 120; p[2] = 40; }
      }
    }
    return i;
  }();
  return b;
}

struct Speicherausgabe : TKPPDFOutput {
  std::stringstream mem;
  Speicherausgabe() {
    OutputStream = &mem;
    OutputIsCallers = true;
    OutputInMemory = true;
    DocumentOpen = true;
  }
};

void BM_Bandbild(benchmark::State& state) {
  const Image& b = band();
  size_t geschrieben = 0;
  for (auto _ : state) {
    Speicherausgabe o;
    o.CompressStreamMethod = static_cast<uint8_t>(state.range(0));
    TKPImages bilder(&o);
    benchmark::DoNotOptimize(bilder.RegisterBitmap(&b, false));
    geschrieben = static_cast<size_t>(o.OutputPosition());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBreite * 3 * kHoehe);
  state.counters["PDF-Bytes"] = double(geschrieben);
}

void BM_ZlibStufe1(benchmark::State& state) {
  const Image& b = band();
  std::string roh;
  roh.reserve(size_t(kBreite) * 3 * kHoehe);
  for (int32_t y = 0; y < kHoehe; ++y) roh.append(reinterpret_cast<const char*>(b.scanLine(y)), size_t(kBreite) * 3);
  for (auto _ : state) benchmark::DoNotOptimize(ZCompress(roh, 1));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(roh.size()));
}

}  // namespace

// argument: compression method (1 Flate at the default level, 3 fast Flate at level 1)
BENCHMARK(BM_Bandbild)->Arg(kpCompressFlate)->Arg(kpCompressFastFlate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibStufe1)->Unit(benchmark::kMillisecond);
