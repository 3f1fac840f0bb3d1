// Plot files read into the entity model as the user waits for them: a
// generated HP-GL/2 file of a million vectors in several pens, random
// directions and crossing strokes, loaded from disk into a plot picture.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/readers/cgm/cgmimage.h"
#include "cad/readers/hpgl/hpglimage.h"

using namespace kv::cad;

namespace cad_plotdateien_bench {

// Strokes of 1 to 8 vectors; every 64th stroke changes the pen.
const std::string& plotDatei(std::size_t Vectors) {
  // The name and size of the last file written are kept, so asking for the same size again writes
  // nothing. A call with another size changes the string that earlier returned references refer
  // to.
  static std::string name;
  static std::size_t made = 0;
  if (made == Vectors) return name;
  name = (std::filesystem::temp_directory_path() / ("kv_bench_plot_" + std::to_string(Vectors) + ".plt")).string();
  std::mt19937 rng(47);
  std::uniform_int_distribution<int> coord(0, 40000), len(1, 8), pen(1, 8);
  std::string s = "IN;SP1;PW0.25;";
  std::size_t done = 0, strokes = 0;
  char buf[32];
  while (done < Vectors) {
    // The counter is still 0 at the first stroke, so a pen is chosen before strokes 0, 64, 128 and
    // so on.
    if (strokes++ % 64 == 0) s += "SP" + std::to_string(pen(rng)) + ";";
    std::snprintf(buf, sizeof buf, "PU%d,%d;PD", coord(rng), coord(rng));
    s += buf;
    const int n = len(rng);
    // The second condition cuts the last stroke short, so the file holds exactly Vectors vectors,
    // the number later reported as items. The first pair follows PD directly, the others need a
    // comma in front.
    for (int i = 0; i < n && done < Vectors; ++i, ++done) {
      std::snprintf(buf, sizeof buf, i ? ",%d,%d" : "%d,%d", coord(rng), coord(rng));
      s += buf;
    }
    s += ";";
  }
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // its size is asked for or it is loaded.
  std::ofstream(name, std::ios::binary) << s;
  made = Vectors;
  return name;
}

void BM_CadPlotdateiLesen(benchmark::State& state) {
  const std::size_t count = std::size_t(state.range(0));
  const std::string& name = plotDatei(count);
  const double bytes = double(std::filesystem::file_size(name));
  int64_t entities = 0;
  for (auto _ : state) {
    auto image = std::make_unique<TkxHPGLImage>();
    image->LoadFromFile(name);
    // Counting the entities and freeing the picture stay outside the measured time, which covers
    // construction and loading.
    state.PauseTiming();
    entities = 0;
    for (int32_t i = 0; i < image->Converter()->GetLayoutsCount(); ++i)
      entities += image->Converter()->GetLayout(i)->GetEntityCount();
    image.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(double(state.iterations()) * bytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
  state.counters["Entitaeten"] = double(entities);
  state.counters["MB"] = bytes / 1e6;
}
BENCHMARK(BM_CadPlotdateiLesen)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace cad_plotdateien_bench

namespace cad_plotdateien_bench {

// A binary metafile of polylines: a million points in elements of 1000
// points, ten colours from the table, random directions.
const std::string& cgmDatei(std::size_t Points) {
  static std::string name;
  static std::size_t made = 0;
  if (made == Points) return name;
  name = (std::filesystem::temp_directory_path() / ("kv_bench_cgm_" + std::to_string(Points) + ".cgm")).string();
  std::mt19937 rng(4711);
  std::uniform_int_distribution<int> coord(-30000, 30000), colour(1, 10);
  std::string s;
  // Appends one element: a 16-bit header with 4 bits of class, 7 bits of id and 5 bits of length,
  // then the parameters. The id straddles both bytes. Length 31 announces the long form, so 30
  // bytes is the most the short form carries. The colour table below has 1 + 30 = 31 bytes and
  // already takes the long form, with header bytes 0x54 0x5F.
  auto element = [&s](int Cls, int Id, const std::string& P) {
    const std::size_t n = P.size();
    if (n < 31) {
      s += char(Cls << 4 | Id >> 3);
      s += char((Id & 7) << 5 | int(n));
      s += P;
    } else {
      s += char(Cls << 4 | Id >> 3);
      s += char((Id & 7) << 5 | 31);
      // Each partition has its own length word, whose top bit says that another follows. A
      // polyline of 1000 points has 4000 bytes and fits in one partition with the word 0x0FA0.
      for (std::size_t at = 0; at < n;) {
        const std::size_t k = std::min<std::size_t>(32000, n - at);
        const int w = int(k) | (at + k < n ? 0x8000 : 0);
        s += char(w >> 8);
        s += char(w & 255);
        s += P.substr(at, k);
        at += k;
      }
    }
    // Elements start at even offsets. The padding byte is not counted in the length.
    if (s.size() & 1) s += '\0';
  };
  // High byte first, in two's complement: -32000 becomes 0x83 0x00.
  auto i16 = [](int v) { return std::string{char((v >> 8) & 255), char(v & 255)}; };
  element(0, 1, std::string(1, char(5)) + "Bench");
  element(0, 3, std::string("\x01P", 2));
  element(2, 6, i16(-32000) + i16(-32000) + i16(32000) + i16(32000));
  element(0, 4, "");
  // The table starts at index 1, matching the colours 1 to 10 drawn at random for the lines. The
  // largest component is 10 * 25 = 250, so each fits in a byte.
  std::string table(1, char(1));
  for (int c = 1; c <= 10; ++c) table += std::string{char(c * 25), char(255 - c * 20), char(c * 13)};
  element(5, 34, table);
  // Points are written in whole thousands, so Points should be a multiple of 1000 for the item
  // count to match the file.
  for (std::size_t done = 0; done < Points; done += 1000) {
    element(5, 4, std::string(1, char(colour(rng))));
    std::string pts;
    for (int i = 0; i < 1000; ++i) pts += i16(coord(rng)) + i16(coord(rng));
    element(4, 1, pts);
  }
  element(0, 5, "");
  element(0, 2, "");
  std::ofstream(name, std::ios::binary) << s;
  made = Points;
  return name;
}

void BM_CadCgmLesen(benchmark::State& state) {
  const std::size_t count = std::size_t(state.range(0));
  const std::string& name = cgmDatei(count);
  const double bytes = double(std::filesystem::file_size(name));
  int64_t entities = 0;
  for (auto _ : state) {
    auto image = std::make_unique<TkxCGMImage>();
    image->LoadFromFile(name);
    state.PauseTiming();
    entities = 0;
    TkxDXFConverter* c = image->Converter();
    // Here the entities are counted over the blocks, not over the layouts as for the plot file.
    for (int32_t b = 0; b < c->GetCount(skBlocks); ++b)
      if (TkxDXFBlock* bl = c->GetBlock(b)) entities += bl->GetEntityCount();
    image.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(double(state.iterations()) * bytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
  state.counters["Entitaeten"] = double(entities);
  state.counters["MB"] = bytes / 1e6;
}
BENCHMARK(BM_CadCgmLesen)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace cad_plotdateien_bench
