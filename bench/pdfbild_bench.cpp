// The page band of an A1 sheet at "Normal" (150 dpi, 4967 x 3508, 24 bit)
// becoming a compressed RGB image object, as the PDF export writes it. The
// band is rendered as the export renders it, from a million random short
// lines on the sheet (a synthetic pattern deflates several times faster than
// such a band), or left white (the empty sheet). zlib alone on the same RGB
// bytes (level 1 and the default level the image takes) and, where it is
// installed, libdeflate at the same level for comparison. Throughput counts
// the uncompressed RGB bytes; the counters give the compressed size. The
// band is also written as the export writes a sheet of few colours: in
// strips, as indices into a table of its colours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>

#if defined(KV_LIBDEFLATE)
#include <libdeflate.h>
#endif

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "pdf/device/bildobjekte.h"
#include "pdf/export/pdfexport.h"
#include "pdf/objects/stroeme.h"
#include "pdf/objects/zstrom.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "tests/testzeichnung.h"
#include "a1linien.h"

using namespace kv::pdf;
using kv::platform::Image;

namespace pdfbild_bench {

constexpr int32_t kLinien = 1000000;

// The band with the lines (`linien`) or white, as the export draws it.
Image bandzeichnen(bool linien) {
  using namespace kv::core;
  using kv::bench::A1breite;
  using kv::bench::A1hoehe;
  kv::bench::linienanlegen(linien ? kLinien : 0);
  const Seitenraster r = seitenraster(1, A1breite, A1hoehe);
  Image i(r.breite, r.hoehe);
  kv::platform::RasterCanvas leinwand(i, kv::platform::CanvasRole::PrintBand);
  leinwand.setResolution(r.dpi, r.dpi);
  kv::bench::bandweiss(leinwand, r);
  kv::render::objektbereichzeichnen(leinwand, 0, Objektanzahl, 0, 0, r.breite, r.hoehe, 0, -100, r.breite,
                                    r.hoehe + 100, r.t, kv::global::Massstab);
  kv::test::leerezeichnung();
  return i;
}

const Image& band(bool linien) {
  static const Image mitLinien = bandzeichnen(true);
  static const Image weiss = bandzeichnen(false);
  return linien ? mitLinien : weiss;
}

// The band as tightly packed RGB rows.
std::string rgbRoh(const Image& b) {
  std::string roh;
  roh.reserve(size_t(b.width()) * 3 * size_t(b.height()));
  for (int32_t y = 0; y < b.height(); ++y) {
    const uint8_t* z = b.scanLine(y);
    for (int32_t x = 0; x < b.width(); ++x) {
      roh.push_back(char(z[x * 3 + 2]));
      roh.push_back(char(z[x * 3 + 1]));
      roh.push_back(char(z[x * 3]));
    }
  }
  return roh;
}

const std::string& rgb(bool linien) {
  static const std::string mitLinien = rgbRoh(band(true));
  static const std::string weiss = rgbRoh(band(false));
  return linien ? mitLinien : weiss;
}

// CPU time of every thread of the process, in seconds.
double prozesszeit() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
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

// Writes the picture through `schreiben` into a document in memory once an
// iteration; reports the bytes of the RGB rows written per second, the
// PDF's size and the work of all threads together (the time shows how much
// of it ran side by side).
template <class Schreiben>
void bildermessen(benchmark::State& state, int64_t rohbytes, Schreiben schreiben) {
  size_t geschrieben = 0;
  const double cpu0 = prozesszeit();
  for (auto _ : state) {
    Speicherausgabe o;
    o.CompressStreamMethod = kpCompressFlate;
    TKPImages bilder(&o);
    benchmark::DoNotOptimize(schreiben(bilder));
    geschrieben = static_cast<size_t>(o.OutputPosition());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * rohbytes);
  state.counters["PDF-Bytes"] = double(geschrieben);
  state.counters["CPU-ms"] =
      benchmark::Counter((prozesszeit() - cpu0) * 1000, benchmark::Counter::kAvgIterations);
}

// Arguments: the band (1 lines, 0 white); threads deflating it in pieces
// (0: in one piece, the bytes of zlib alone).
void BM_Bandbild(benchmark::State& state) {
  const bool linien = state.range(0) != 0;
  const size_t threads = size_t(state.range(1));
  const Image& b = band(linien);
  const std::string& roh = rgb(linien);
  {
    // the image body must inflate to the RGB rows; in one piece it is zlib's deflate at the default level
    Speicherausgabe o;
    o.CompressStreamMethod = kpCompressFlate;
    TKPImages bilder(&o);
    bilder.RegisterBitmap(&b, false, 0, threads);
    const std::string pdf = o.mem.str();
    const size_t anfang = pdf.find("stream\r\n"), ende = pdf.rfind("\r\nendstream");
    if (anfang == std::string::npos || ende == std::string::npos) {
      state.SkipWithError("no image stream");
      return;
    }
    const std::string koerper = pdf.substr(anfang + 8, ende - anfang - 8);
    if (ZDecompress(koerper) != roh || (threads == 0 && koerper != ZCompress(roh, 2))) {
      state.SkipWithError("image body differs from the deflated RGB rows");
      return;
    }
  }
  bildermessen(state, int64_t(roh.size()), [&](TKPImages& bilder) { return bilder.RegisterBitmap(&b, false, 0, threads); });
}
BENCHMARK(BM_Bandbild)
    ->ArgsProduct({{1, 0}, {0, 1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The band with the lines and a small picture of `farben` shades (a
// scanned stamp, 40 pixels high) at its top or at its foot.
Image mitStempel(int32_t farben, bool unten) {
  Image b = band(true);
  if (farben == 0) return b;
  const int32_t hoehe = 40, y0 = unten ? b.height() - hoehe - 10 : 10;
  for (int32_t k = 0; k < farben * 2; ++k)
    for (int32_t r = 0; r < hoehe; ++r) b.setPixel(20 + k, y0 + r, 0x204000u + uint32_t(k % farben) * 0x010103u);
  return b;
}

// The band written as the export writes the sheet: one image made in four
// strips (the strip bitmap of 16 MB) with a table of its colours, the
// strips' rows copied in where the export draws them. Arguments: shades of
// a stamp on the sheet besides the plan's eight colours (0; 9: seventeen
// colours, indices of eight bits; 300: RGB), the stamp at the top (0) or at
// the foot (1: the strips before are written again at the new depth).
void BM_BandbildInStreifen(benchmark::State& state) {
  const int32_t farben = int32_t(state.range(0));
  const Image bild = mitStempel(farben, state.range(1) != 0);
  const int32_t w = bild.width(), h = bild.height();
  const int32_t zeilen = (h + 3) / 4;
  Image streifen(w, zeilen);
  auto streifenmachen = [&](int32_t y) -> const Image* {
    if (y >= h) return nullptr;
    for (int32_t r = 0; r < zeilen && y + r < h; ++r)
      std::memcpy(streifen.scanLine(r), bild.scanLine(y + r), size_t(w) * 3);
    return &streifen;
  };
  bildermessen(state, int64_t(w) * 3 * h,
               [&](TKPImages& bilder) { return bilder.RegisterBands(w, h, streifenmachen, 2, true); });
}
BENCHMARK(BM_BandbildInStreifen)
    ->ArgsProduct({{0, 9, 300}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// zlib alone on the band with the lines; argument: binding level (1 fastest, 2 default)
void BM_Zlib(benchmark::State& state) {
  const std::string& roh = rgb(true);
  const int stufe = static_cast<int>(state.range(0));
  size_t groesse = 0;
  for (auto _ : state) {
    const std::string z = ZCompress(roh, stufe);
    groesse = z.size();
    benchmark::DoNotOptimize(z.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(roh.size()));
  state.counters["Bytes"] = double(groesse);
}
BENCHMARK(BM_Zlib)->Name("BM_ZlibStufe1")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Zlib)->Name("BM_ZlibStandard")->Arg(2)->Unit(benchmark::kMillisecond);

#if defined(KV_LIBDEFLATE)
// libdeflate's zlib format on the same band; argument: its level (6: zlib's default)
void BM_Libdeflate(benchmark::State& state) {
  const std::string& roh = rgb(true);
  libdeflate_compressor* c = libdeflate_alloc_compressor(int(state.range(0)));
  if (!c) {
    state.SkipWithError("no compressor");
    return;
  }
  std::string z(libdeflate_zlib_compress_bound(c, roh.size()), '\0');
  size_t groesse = 0;
  for (auto _ : state) {
    groesse = libdeflate_zlib_compress(c, roh.data(), roh.size(), z.data(), z.size());
    benchmark::DoNotOptimize(groesse);
  }
  libdeflate_free_compressor(c);
  if (groesse == 0 || ZDecompress(std::string_view(z.data(), groesse)) != roh) {
    state.SkipWithError("libdeflate's stream does not inflate to the band");
    return;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(roh.size()));
  state.counters["Bytes"] = double(groesse);
}
BENCHMARK(BM_Libdeflate)->Arg(6)->Unit(benchmark::kMillisecond);
#endif

}  // namespace pdfbild_bench
