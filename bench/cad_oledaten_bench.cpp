#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>

#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dxf/dxfimage.h"
#include "dxfdateien.h"
#include "tests/oledxf.h"

// An OLE frame whose embedded document fills megabytes of group-310 lines,
// read as a DXF drawing, beside a drawing of lines of the same size: the
// time per megabyte of the frame stays that of the lines at every size
// (the frame's data grows linearly, not once a line).
namespace cad_oledaten_bench {

using namespace kv::cad;

// Reads the text as the import and "DXF/DWG als Bild" read a file.
void lesen(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto image = std::make_unique<TkxCADdxfImage>();
    image->ProgressEnabled = false;
    std::istringstream in(text);
    image->LoadFromStream(in);
    benchmark::DoNotOptimize(image->Converter()->GetModelLayout());
    state.PauseTiming();
    image.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
  state.counters["MB"] = double(text.size()) / 1e6;
}

// The document's size in MB (2^20 bytes) is the argument.
std::string oletext(int64_t mb) { return kv::test::oledxf(kv::test::oledokument(std::size_t(mb) << 20)); }

void BM_CadDxfOleRahmen(benchmark::State& state) { lesen(state, oletext(state.range(0))); }
BENCHMARK(BM_CadDxfOleRahmen)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// Lines of about the size of the OLE drawing of the same argument.
void BM_CadDxfOleGleichGrossLinien(benchmark::State& state) {
  const std::size_t groesse = oletext(state.range(0)).size();
  std::string linien = kv::bench::dxflinien(groesse / 170);
  lesen(state, linien);
}
BENCHMARK(BM_CadDxfOleGleichGrossLinien)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace cad_oledaten_bench
