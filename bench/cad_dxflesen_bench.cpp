#include <benchmark/benchmark.h>

#include "cadzeichnen.h"
#include "dxfdateien.h"

#include <cstdio>
#include <filesystem>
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

void BM_CadDxfLesenLinien(benchmark::State& state) { lesen(state, false); }
BENCHMARK(BM_CadDxfLesenLinien)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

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
