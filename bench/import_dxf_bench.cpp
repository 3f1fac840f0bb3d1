#include <benchmark/benchmark.h>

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

// A DXF file of n entities on 20 layers: only lines, or a mix of lines,
// polylines with bulges, circles, arcs, solids and texts.
std::string dxfschreiben(int32_t n, bool gemischt) {
  const auto pfad = std::filesystem::temp_directory_path() /
                    ("kv_import_bench_" + std::to_string(n) + (gemischt ? "_gemischt" : "") + ".dxf");
  if (std::filesystem::exists(pfad)) return pfad.string();
  std::string s =
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n";
  for (int l = 0; l < 20; ++l)
    s += "0\nLAYER\n2\nEbene" + std::to_string(l) + "\n70\n0\n62\n" + std::to_string(l + 1) + "\n6\nCONTINUOUS\n";
  s += "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  char b[512];
  for (int32_t i = 0; i < n; ++i) {
    const double x = i % 1000, y = i / 1000;
    const int l = i % 20;
    switch (gemischt ? i % 6 : 0) {
      case 0:
        std::snprintf(b, sizeof b, "0\nLINE\n8\nEbene%d\n10\n%g\n20\n%g\n30\n0\n11\n%g\n21\n%g\n31\n0\n", l, x, y,
                      x + 0.8, y + 0.5);
        break;
      case 1:
        std::snprintf(
            b, sizeof b,
            "0\nLWPOLYLINE\n8\nEbene%d\n90\n3\n70\n1\n10\n%g\n20\n%g\n42\n0.4\n10\n%g\n20\n%g\n10\n%g\n20\n%g\n", l, x,
            y, x + 0.5, y, x + 0.5, y + 0.5);
        break;
      case 2:
        std::snprintf(b, sizeof b, "0\nCIRCLE\n8\nEbene%d\n10\n%g\n20\n%g\n30\n0\n40\n0.3\n", l, x, y);
        break;
      case 3:
        std::snprintf(b, sizeof b, "0\nARC\n8\nEbene%d\n10\n%g\n20\n%g\n30\n0\n40\n0.3\n50\n10\n51\n100\n", l, x, y);
        break;
      case 4:
        std::snprintf(b, sizeof b,
                      "0\nSOLID\n8\nEbene%d\n10\n%g\n20\n%g\n30\n0\n11\n%g\n21\n%g\n31\n0\n12\n%g\n22\n%g\n32\n0\n13\n%"
                      "g\n23\n%g\n33\n0\n",
                      l, x, y, x + 0.5, y, x, y + 0.5, x + 0.5, y + 0.5);
        break;
      default:
        std::snprintf(b, sizeof b, "0\nTEXT\n8\nEbene%d\n10\n%g\n20\n%g\n30\n0\n40\n0.25\n1\nRaum %d\n", l, x, y, i);
        break;
    }
    s += b;
  }
  s += "0\nENDSEC\n0\nEOF\n";
  std::ofstream(pfad, std::ios::binary) << s;
  return pfad.string();
}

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
  const std::string datei = dxfschreiben(n, gemischt);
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
