/*
 * Measures outlining and measuring short texts in a shape font that the code generates itself. The
 * font's bytes are built in memory and written to a directory of their own, from which a font list
 * loads them; a style and a set of pseudo-random texts complete the fixture. Both benchmarks build
 * the fixture before their timed loop, so writing the font is not measured.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/fonts/kxshxfonts.h"

using namespace kv::cad;

namespace cad_shx_bench {

using Bytes = std::vector<uint8_t>;

// Low byte first; bits above 16 are dropped.
void putU16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v & 0xFF));
  b.push_back(uint8_t(v >> 8));
}

// A text font of 96 characters: letters drawn with vectors, digits with
// octant and bulge arcs, a few characters made of subshapes.
Bytes textFont() {
  std::vector<std::pair<uint16_t, Bytes>> shapes;
  // Shape 0 describes the font: the name B with its end byte, 10 units above and 2 below the
  // baseline, the mode and the end code.
  shapes.push_back({0, {'B', 0, 10, 2, 0, 0}});
  for (uint16_t c = 32; c < 127; ++c) {
    Bytes d{0};  // no name
    if (c >= 'A' && c <= 'Z') {
      // In a vector byte the high half is the length and the low half the direction in steps of
      // 22.5 degrees: 0x44 goes 4 up, 0x48 4 left. Codes 1 and 2 lower and lift the pen.
      d.insert(d.end(), {1, 0x44, 0x42, 0x4E, 0x4C, 2, 0x24, 1, 0x48, 2, 0x60});
    } else if (c >= '0' && c <= '9') {
      d.insert(d.end(), {2, 8, 3, 5, 1, 10, 3, 0x00, 12, 4, 4, 60, 2, 8, 3, (uint8_t)-5});
    } else if (c >= 'a' && c <= 'z') {
      // Code 7 calls another shape: 'a' (97) draws 'A' (65), then the digit 0 at half size. The
      // closing 4, 2 undoes the 3, 2, otherwise the scale would carry on.
      d.insert(d.end(), {7, uint8_t(c - 32), 3, 2, 7, '0', 4, 2});
    } else {
      d.insert(d.end(), {2, 0x60});
    }
    d.push_back(0);
    shapes.push_back({c, d});
  }
  Bytes b;
  const std::string sig = "AutoCAD-86 shapes 1.0\r\n\x1A";
  b.assign(sig.begin(), sig.end());
  putU16(b, 0);
  putU16(b, 0);
  putU16(b, uint32_t(shapes.size()));
  // The index holds only number and length, so the bodies must follow in the same order; a body's
  // place is the sum of the lengths before it.
  for (const auto& [n, d] : shapes) {
    putU16(b, n);
    putU16(b, uint32_t(d.size()));
  }
  for (const auto& [n, d] : shapes) b.insert(b.end(), d.begin(), d.end());
  return b;
}

struct Fixture {
  std::string dir;
  std::unique_ptr<TkxSHXFontList> list;
  TkxTextStyle* style = nullptr;
  std::vector<std::string> texts;

  explicit Fixture(int64_t n) {
    // The process id keeps runs at the same time from sharing, and deleting, one directory.
    dir = (std::filesystem::temp_directory_path() / ("kv_shx_bench_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    const Bytes b = textFont();
    std::ofstream(dir + "/bench.shx", std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                              std::streamsize(b.size()));
    list = std::make_unique<TkxSHXFontList>(dir, "bench.shx");
    style = CreateShapeTextStyle(list.get(), "Standard", "bench", 1, 0, false, false, false, "");
    uint32_t x = 12345;
    texts.reserve(std::size_t(n));
    for (int64_t i = 0; i < n; ++i) {
      std::string t;
      const int len = 4 + int(i % 9);
      for (int k = 0; k < len; ++k) {
        x = x * 1103515245u + 12345u;
        // Gives 32 to 126, exactly the characters the font defines. The fixed seed makes the texts
        // the same in every run.
        t.push_back(char(32 + (x >> 16) % 95));
      }
      texts.push_back(std::move(t));
    }
  }
  ~Fixture() {
    list.reset();
    // With an error code the removal does not throw for a file system error, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// Outlines and metrics of short strings (4 to 12 characters) in one style,
// as the texts of a drawing ask for them.
void BM_CadShxOutlines(benchmark::State& state) {
  Fixture f(state.range(0));
  TkxSHXPointList points;
  TkxShapeTextMetrics m;
  std::size_t total = 0;
  for (auto _ : state) {
    for (const std::string& t : f.texts) {
      points.clear();
      GetShapeTextOutlinesByTextStyle(f.list.get(), f.style, t, m, 0, points, false, 0);
      total += points.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The total grows over all rounds, hence the division by rounds times texts.
  state.counters["Punkte/Text"] = double(total) / double(state.iterations() * state.range(0));
}
BENCHMARK(BM_CadShxOutlines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The measure alone.
void BM_CadShxMeasure(benchmark::State& state) {
  Fixture f(state.range(0));
  TkxShapeTextMetrics m;
  for (auto _ : state) {
    for (const std::string& t : f.texts) {
      MeasureShapeTextByTextStyle(f.list.get(), f.style, t, m, 0);
      benchmark::DoNotOptimize(m);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CadShxMeasure)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace cad_shx_bench
