// One A4 page band at 300 dpi (2480 x 3508, 24 bit) becoming a compressed
// RGB image object, as the PDF export writes it; zlib alone on the same RGB
// bytes (level 1 and the default level the image takes) for comparison.
// Throughput counts the uncompressed RGB bytes.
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

// The band as tightly packed RGB rows.
const std::string& rgbRoh() {
  static const std::string r = [] {
    const Image& b = band();
    std::string roh;
    roh.reserve(size_t(kBreite) * 3 * kHoehe);
    for (int32_t y = 0; y < kHoehe; ++y) {
      const uint8_t* z = b.scanLine(y);
      for (int32_t x = 0; x < kBreite; ++x) {
        roh.push_back(char(z[x * 3 + 2]));
        roh.push_back(char(z[x * 3 + 1]));
        roh.push_back(char(z[x * 3]));
      }
    }
    return roh;
  }();
  return r;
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
  const auto methode = static_cast<uint8_t>(state.range(0));
  {
    // the image body must be the plain deflate of the RGB rows at the default level
    Speicherausgabe o;
    o.CompressStreamMethod = methode;
    TKPImages bilder(&o);
    bilder.RegisterBitmap(&b, false);
    const std::string pdf = o.mem.str();
    const size_t anfang = pdf.find("stream\r\n"), ende = pdf.rfind("\r\nendstream");
    if (anfang == std::string::npos || ende == std::string::npos ||
        pdf.compare(anfang + 8, ende - anfang - 8, ZCompress(rgbRoh(), 2)) != 0) {
      state.SkipWithError("image body differs from the deflated RGB rows");
      return;
    }
  }
  size_t geschrieben = 0;
  for (auto _ : state) {
    Speicherausgabe o;
    o.CompressStreamMethod = methode;
    TKPImages bilder(&o);
    benchmark::DoNotOptimize(bilder.RegisterBitmap(&b, false));
    geschrieben = static_cast<size_t>(o.OutputPosition());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * kBreite * 3 * kHoehe);
  state.counters["PDF-Bytes"] = double(geschrieben);
}

// zlib alone; argument: binding level (1 fastest, 2 default)
void BM_Zlib(benchmark::State& state) {
  const std::string& roh = rgbRoh();
  const int stufe = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ZCompress(roh, stufe));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(roh.size()));
}

}  // namespace

// argument: compression method (1 Flate, 3 fast Flate; both deflate data of this size at the default level)
BENCHMARK(BM_Bandbild)->Arg(kpCompressFlate)->Arg(kpCompressFastFlate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zlib)->Name("BM_ZlibStufe1")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zlib)->Name("BM_ZlibStandard")->Arg(2)->Unit(benchmark::kMillisecond);
