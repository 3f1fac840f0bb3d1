/*
 * Times loading a generated DXF text into a fresh converter, with hatches and dictionaries growing
 * together. The text is built once per size, before timing starts, and each pass parses it again
 * from memory, so no file access is measured. Item and byte rates are reported per size so that
 * growth can be compared.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dxf/dxfreader.h"

using namespace kv::cad;

namespace cad_dxfobjekte_bench {

// Writes one DXF group as two lines, code then value, so V must not contain a line break.
void add(std::string& S, int Code, const std::string& V) {
  S += std::to_string(Code);
  S += '\n';
  S += V;
  S += '\n';
}

// N hatches of one square polyline path and two pattern lines, and as many
// dictionaries under one root that name them.
std::string drawing(int32_t N) {
  std::string s;
  add(s, 0, "SECTION");
  add(s, 2, "ENTITIES");
  for (int32_t i = 0; i < N; ++i) {
    const std::string x = std::to_string(i * 20);
    add(s, 0, "HATCH");
    // Decimal digits serve as the handle: i = 0 gives 4096. The dictionaries start at 1048576, so
    // the two ranges stay apart for the sizes run here.
    add(s, 5, std::to_string(0x1000 + i));
    add(s, 2, "ANSI31");
    add(s, 70, "0");
    add(s, 91, "1");
    add(s, 92, "2");
    add(s, 72, "0");
    add(s, 73, "1");
    // Must match the number of points in the loop below.
    add(s, 93, "4");
    for (const char* p : {"0 0", "10 0", "10 10", "0 10"}) {
      const std::string q(p);
      // Shifts each square by 20: for i = 2, "10 0" becomes x 50, y 0.
      add(s, 10, std::to_string(i * 20 + std::stoi(q.substr(0, q.find(' ')))));
      add(s, 20, q.substr(q.find(' ') + 1));
    }
    add(s, 97, "0");
    add(s, 75, "1");
    add(s, 76, "1");
    add(s, 52, "0");
    add(s, 41, "1");
    add(s, 78, "2");
    for (const char* a : {"45", "135"}) {
      add(s, 53, a);
      add(s, 43, "0");
      add(s, 44, "0");
      add(s, 45, "-1");
      add(s, 46, "1");
      add(s, 79, "2");
      add(s, 49, "2");
      add(s, 49, "-1");
    }
  }
  add(s, 0, "ENDSEC");
  add(s, 0, "SECTION");
  add(s, 2, "OBJECTS");
  add(s, 0, "DICTIONARY");
  add(s, 5, "C");
  // The root names its children before they appear in the text.
  for (int32_t i = 0; i < N; ++i) {
    add(s, 3, "D" + std::to_string(i));
    add(s, 350, std::to_string(0x100000 + i));
  }
  for (int32_t i = 0; i < N; ++i) {
    add(s, 0, "DICTIONARY");
    add(s, 5, std::to_string(0x100000 + i));
    add(s, 330, "C");
    add(s, 3, "E");
    // Same number as hatch i's handle above.
    add(s, 350, std::to_string(0x1000 + i));
  }
  add(s, 0, "ENDSEC");
  add(s, 0, "EOF");
  return s;
}

// Reads N hatches and 2N dictionaries; items are hatches. Growth with N
// shows whether finding the root's children stays linear.
void BM_CadDxfSchraffurenUndVerzeichnisse(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const std::string text = drawing(n);
  for (auto _ : state) {
    auto c = std::make_unique<TkxDXFConverter>();
    LoadDXFFromText(*c, text);
    benchmark::DoNotOptimize(c.get());
    state.PauseTiming();
    // Frees the drawing while the clock is stopped; left to the end of the scope, it would be
    // timed.
    c.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_CadDxfSchraffurenUndVerzeichnisse)->Arg(1000)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace cad_dxfobjekte_bench
