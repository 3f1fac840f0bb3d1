#include <benchmark/benchmark.h>
#include "dxfdateien.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cad/image/kximage.h"
#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "heapbelegt.h"
#include "import/dwg2007.h"
#include "tests/testzeichnung.h"

namespace import_dxf_bench {


void leer() {
  kv::test::leerezeichnung();
  kv::core::undozuruecksetzen();
  kv::global::Planteilname.fill("");
  for (auto& f : kv::global::Folienname) f.fill("");
  kv::global::Planteilname[1] = "Grundriss";
  kv::global::aktuellesPlanteil = 1;
  kv::global::aktuelleFolie = 1;
}

// File to store: read, walk and convert, one undo step. The heap is sampled
// after the load and at every progress step of the walk (each 1000 objects):
// its highest value above the empty drawing is the peak.
void BM_ImportDXF(benchmark::State& state, bool gemischt) {
  const int32_t n = int32_t(state.range(0));
  const std::string datei = kv::bench::datei(gemischt, std::size_t(n));
  double spitze = 0;
  int32_t objekte = 0;
  std::size_t vorher = 0, hoechst = 0;
  kv::import::importdienste().pause = [&] { hoechst = std::max(hoechst, heapbelegt()); };
  for (auto _ : state) {
    state.PauseTiming();
    leer();
    vorher = heapbelegt();
    hoechst = vorher;
    state.ResumeTiming();
    auto e = kv::import::DWG2007Importdialog().importieren(datei);
    objekte = e.Objekte;
    state.PauseTiming();
    hoechst = std::max(hoechst, heapbelegt());
    spitze = double(hoechst - vorher);
    // The image stays with the driver until the next import: freed here.
    kv::import::DWG2007Importdialog().Importbild.reset();
    state.ResumeTiming();
  }
  kv::import::importdienste().pause = nullptr;
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["Objekte"] = objekte;
  state.counters["MB Spitze"] = spitze / 1e6;
}

BENCHMARK_CAPTURE(BM_ImportDXF, linien, false)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_ImportDXF, gemischt, true)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace import_dxf_bench
