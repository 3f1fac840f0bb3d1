// One A4 page band at 300 dpi (2480 x 3508, 24 bit) becoming a compressed
// RGB image object, as the PDF export writes it; zlib alone on the same RGB
// bytes (level 1 and the default level the image takes) for comparison.
// The band is rendered as the export renders it, from random short lines at
// the density of a million lines on an A1 sheet (a synthetic pattern
// deflates several times faster than such a band). Throughput counts the
// uncompressed RGB bytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <string>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "pdf/device/bildobjekte.h"
#include "pdf/objects/stroeme.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "tests/testzeichnung.h"

using namespace kv::pdf;
using kv::platform::Image;

namespace {

constexpr int32_t kBreite = 2480, kHoehe = 3508, kDpi = 300;
constexpr int32_t kLinien = 125000;  // an eighth of a million: A4 is an eighth of A1

// The rendered band.
const Image& band() {
  static Image b = [] {
    using namespace kv::core;
    using namespace kv::global;
    kv::test::leerezeichnung();
    Undoschritt = 1;
    Allesichtbarmodus = Anzeigemodus = 0;
    Planteilfolie.fill(1);
    Folienmodus.fill(0);
    Linienanzeige = 1;
    Stiftanzeige = 0;
    Massstab = 1;
    Stiftbreite.fill(0.25);
    uint64_t z = 0x9E3779B97F4A7C15ull;
    auto zufall = [&z] {
      z = z * 6364136223846793005ull + 1442695040888963407ull;
      return double(z >> 11) / double(1ull << 53);
    };
    for (int32_t k = 0; k < kLinien; ++k) {
      const double x = 5 + zufall() * 200, y = 5 + zufall() * 287, w = zufall() * 6.283185307179586,
                   l = zufall() * 20;
      auto& s = kv::test::eintrag(Linienliste, &linientabelleerweitern, artLinie);
      s.x1 = x, s.y1 = y, s.x2 = x + l * std::cos(w), s.y2 = y + l * std::sin(w);
      s.linienart = 1, s.stift = 1;
    }
    Image i(kBreite, kHoehe);
    kv::platform::RasterCanvas leinwand(i, kv::platform::CanvasRole::PrintBand);
    leinwand.setResolution(kDpi, kDpi);
    leinwand.setBrush(kv::platform::Brush{});
    leinwand.setPen(kv::platform::Pen{kv::platform::clWhite});
    leinwand.rectangle(0, 0, kBreite + 1, kHoehe + 1);
    kv::render::objektbereichzeichnen(leinwand, 0, Objektanzahl, 0, 0, kBreite, kHoehe, 0, -100, kBreite,
                                      kHoehe + 100, 25.4 / kDpi, 1);
    kv::test::leerezeichnung();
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
