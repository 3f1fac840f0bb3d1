#include <benchmark/benchmark.h>

#include "cadzeichnen.h"
#include "dxfdateien.h"

#include <cstdio>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dxf/dxfimage.h"
#include "platform/rastercanvas.h"
#include "bench/heapbelegt.h"
#include "frischerprozess.h"

using namespace kv::cad;

namespace cad_dxflesen_bench {

using kv::bench::datei;



int32_t entitaeten(TkxCADImage& image) {
  TkxDXFConverter* c = image.Converter();
  return c && c->GetModelLayout() ? c->GetModelLayout()->GetEntityCount() : 0;
}

// Reads the file into a DXF picture; reports MB/s, entities/s and the heap
// the load held at its end (file copy and entities) per entity.
void lesen(benchmark::State& state, bool mischung) {
  const std::size_t count = std::size_t(state.range(0));
  const std::string& name = datei(mischung, count);
  const double bytes = double(std::filesystem::file_size(name));
  int32_t n = 0;
  double spitze = 0;
  for (auto _ : state) {
    const std::size_t vorher = heapbelegt();
    auto image = std::make_unique<TkxCADdxfImage>();
    std::size_t amEnde = 0;
    image->Converter()->OnLoadEnd = [&](TkxDXFConverter*) { amEnde = heapbelegt(); };
    image->LoadFromFile(name);
    state.PauseTiming();
    n = entitaeten(*image);
    spitze = double(std::max(amEnde, heapbelegt()) - vorher) / double(count);
    image.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(int64_t(double(state.iterations()) * bytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
  state.counters["Entitaeten"] = n;
  state.counters["MB"] = bytes / 1e6;
  state.counters["SpitzeBytesProEntitaet"] = spitze;
}

// The user's case: opening a large DXF file of lines right after the
// program started (or in the import's own run), on a heap that has never
// held a drawing. Each read runs in a fresh child process and is timed
// there: MB/s, and the peak resident memory the read added per LINE
// (SpitzeBytesProLinie, run the benchmark on its own for that figure), and
// the heap held at the end per LINE.
void BM_CadDxfLesenLinien(benchmark::State& state) {
  const std::size_t count = std::size_t(state.range(0));
  const std::string& name = datei(false, count);
  const double bytes = double(std::filesystem::file_size(name));
  double spitze = 0, heap = 0, cpus = 0;
  for (auto _ : state) {
    const kv::bench::Messung m = kv::bench::imfrischenprozess([] {}, [&] {
      const std::size_t vorher = heapbelegt();
      auto image = std::make_unique<TkxCADdxfImage>();
      std::size_t amEnde = 0;
      image->Converter()->OnLoadEnd = [&](TkxDXFConverter*) { amEnde = heapbelegt(); };
      image->LoadFromFile(name);
      kv::bench::bericht() = double(std::max(amEnde, heapbelegt()) - vorher) / double(count);
      // The child ends without freeing, as the timed read ends here.
      [[maybe_unused]] auto* behalten = image.release();
      return entitaeten(*behalten) >= int32_t(count);
    });
    if (!m.ok) {
      state.SkipWithError("the file did not give back every line");
      break;
    }
    state.SetIterationTime(m.sekunden);
    cpus += m.cpusekunden;
    spitze = std::max(spitze, (m.spitzemib - m.startmib) * 1024.0 * 1024.0 / double(count));
    heap = m.wert;
  }
  state.SetBytesProcessed(int64_t(double(state.iterations()) * bytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(count));
  state.counters["MB"] = bytes / 1e6;
  state.counters["SpitzeBytesProLinie"] = spitze;
  state.counters["HeapBytesProLinie"] = heap;
  state.counters["CPU-ms"] = benchmark::Counter(cpus * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CadDxfLesenLinien)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Reading on a warm heap, in this process (a second file opened in one run).
void BM_CadDxfLesenLinienWarm(benchmark::State& state) { lesen(state, false); }
BENCHMARK(BM_CadDxfLesenLinienWarm)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CadDxfLesenGemischt(benchmark::State& state) { lesen(state, true); }
BENCHMARK(BM_CadDxfLesenGemischt)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Draws the read file as a whole onto a 1920 x 1080 raster canvas.
void zeichnen(benchmark::State& state, bool mischung) {
  const std::size_t count = std::size_t(state.range(0));
  TkxCADdxfImage image;
  image.LoadFromFile(datei(mischung, count));
  kv::bench::cadbildzeichnen(state, image, int64_t(count));
  state.counters["Entitaeten"] = entitaeten(image);
}

void BM_CadDxfZeichnenLinien(benchmark::State& state) { zeichnen(state, false); }
BENCHMARK(BM_CadDxfZeichnenLinien)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_CadDxfZeichnenGemischt(benchmark::State& state) { zeichnen(state, true); }
BENCHMARK(BM_CadDxfZeichnenGemischt)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace cad_dxflesen_bench
