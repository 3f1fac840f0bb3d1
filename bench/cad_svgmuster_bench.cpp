// An SVG drawing of many rectangles filled with one pattern placed "als
// Bild": read, then drawn into the metafile the picture keeps (800,000 units
// along its longer side, as the program places it), in a process of its own
// so that time and peak memory are what the user meets. Reports the
// metafile's size and whether the picture was refused as too large.
#include <benchmark/benchmark.h>

#include "frischerprozess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cad/image/kxmetafile.h"
#include "cad/readers/svg/svgimage.h"
#include "platform/metafile.h"

using namespace kv::cad;

namespace cad_svgmuster_bench {

// Rechtecke squares of 20 units with gaps of 5, 100 to a row, each filled
// with a pattern of 10 units holding a circle and a stroke.
std::string musterdatei(int64_t Rechtecke) {
  const std::string n = (std::filesystem::temp_directory_path() /
                         ("kartevo_bench_muster_" + std::to_string(Rechtecke) + ".svg"))
                            .string();
  std::error_code ec;
  if (std::filesystem::exists(n, ec)) return n;
  const int64_t zeilen = (Rechtecke + 99) / 100;
  std::ofstream f(n + ".tmp", std::ios::binary);
  f << "<svg xmlns='http://www.w3.org/2000/svg' width='2500' height='" << zeilen * 25 << "' viewBox='0 0 2500 "
    << zeilen * 25 << "'>\n<defs><pattern id='p' patternUnits='userSpaceOnUse' width='10' height='10'>"
    << "<circle cx='5' cy='5' r='3' fill='teal'/><path d='M0 0 L10 10' stroke='maroon'/></pattern></defs>\n";
  char b[160];
  for (int64_t i = 0; i < Rechtecke; ++i) {
    std::snprintf(b, sizeof b, "<rect x='%lld' y='%lld' width='20' height='20' fill='url(#p)' stroke='black'/>\n",
                  static_cast<long long>(i % 100 * 25), static_cast<long long>(i / 100 * 25));
    f << b;
  }
  f << "</svg>\n";
  f.close();
  std::filesystem::rename(n + ".tmp", n, ec);
  return n;
}

// The value reported: the metafile's bytes, or -1 when it was refused.
bool musterkind(int64_t Rechtecke) {
  std::unique_ptr<TkxMetafilePicture> bild = LoadSVGPicture(musterdatei(Rechtecke));
  if (!bild) return false;
  const double bw = bild->Width(), bh = bild->Height();
  constexpr double laengs = 800000;
  const double mw = bw >= bh ? laengs : bw * laengs / bh, mh = bw >= bh ? bh * laengs / bw : laengs;
  kv::platform::Metafile mf;
  const bool gezeichnet = bild->RenderToMetafile(int32_t(mw), int32_t(mh), mf);
  kv::bench::bericht() = gezeichnet ? double(mf.bytes().size()) : (bild->TooLarge() ? -1.0 : -2.0);
  return gezeichnet || bild->TooLarge();
}
[[maybe_unused]] const bool musterkindbereit = kv::bench::neuerprozessarbeit(
    "BM_CadSvgMusterAlsBildKind", [](int64_t Rechtecke) { (void)musterdatei(Rechtecke); }, &musterkind);

void BM_CadSvgMusterAlsBild(benchmark::State& state) {
  const int64_t n = state.range(0);
  (void)musterdatei(n);
  double spitze = 0, metafile = 0;
  for (auto _ : state) {
    const kv::bench::Messung m = kv::bench::imneuenprozess("BM_CadSvgMusterAlsBildKind", n);
    if (!m.ok) {
      state.SkipWithError("the picture was not made");
      break;
    }
    state.SetIterationTime(m.sekunden);
    spitze = std::max(spitze, m.spitzemib);
    metafile = m.wert;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  state.counters["Spitze-MiB"] = spitze;
  // The metafile's MiB; -1 when it was refused as too large.
  state.counters["Metafile-MiB"] = metafile < 0 ? metafile : metafile / (1024.0 * 1024.0);
}
BENCHMARK(BM_CadSvgMusterAlsBild)->Arg(5000)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace cad_svgmuster_bench
