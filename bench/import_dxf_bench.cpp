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
#include "import/cadimport.h"
#include "platform/messagebox.h"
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

// Each round imports the file into an empty drawing (only the import is
// timed); the objects the last one made.
int32_t importmessen(benchmark::State& state, const std::string& datei) {
  int32_t objekte = 0;
  for (auto _ : state) {
    state.PauseTiming();
    leer();
    state.ResumeTiming();
    auto e = kv::import::DWG2007Importdialog().importieren(datei);
    objekte = e.Objekte;
    state.PauseTiming();
    kv::import::DWG2007Importdialog().Importbild.reset();
    state.ResumeTiming();
  }
  return objekte;
}

// A 2 KB file of blocks inserting each other: `stufen` levels of four
// inserts each, a line at the bottom, 4^(stufen-1) lines in all. What the
// user waits for between choosing such a file and seeing it (or the refusal).
void BM_ImportFaecher(benchmark::State& state) {
  const int stufen = int(state.range(0));
  std::string d = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n";
  for (int s = 0; s < stufen; ++s) {
    d += "0\nBLOCK\n8\n0\n2\nF" + std::to_string(s) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
    if (s + 1 < stufen) {
      for (int k = 0; k < 4; ++k)
        d += "0\nINSERT\n8\n0\n2\nF" + std::to_string(s + 1) + "\n10\n" + std::to_string(k) + "\n20\n0\n30\n0\n";
    } else {
      d += "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n";
    }
    d += "0\nENDBLK\n8\n0\n";
  }
  d += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nF0\n10\n0\n20\n0\n30\n0\n0\nENDSEC\n0\nEOF\n";
  const std::string datei = (std::filesystem::temp_directory_path() / ("kv_faecher_" + std::to_string(stufen) + ".dxf")).string();
  std::ofstream(datei, std::ios::binary) << d;
  // The refusal's message is answered here.
  kv::platform::MessageBoxRecorder boxen;
  state.counters["Objekte"] = importmessen(state, datei);
}

// "Blockweise importieren" of a block library: n blocks of two lines each,
// every block a group of its own. Grouping a block moves its own objects,
// not the drawing made so far: the time per block stays the same from a
// few thousand blocks to tens of thousands.
void BM_ImportBlockweise(benchmark::State& state) {
  const int bloecke = int(state.range(0));
  std::string d = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n";
  for (int b = 0; b < bloecke; ++b) {
    const std::string y = std::to_string(b);
    d += "0\nBLOCK\n8\n0\n2\nB" + y + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
    for (int k = 0; k < 2; ++k)
      d += "0\nLINE\n8\n0\n10\n" + std::to_string(k) + "\n20\n" + y + "\n30\n0\n11\n" + std::to_string(k + 1) +
           "\n21\n" + y + "\n31\n0\n";
    d += "0\nENDBLK\n8\n0\n";
  }
  d += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
  const std::string datei =
      (std::filesystem::temp_directory_path() / ("kv_bloecke_" + std::to_string(bloecke) + ".dxf")).string();
  std::ofstream(datei, std::ios::binary) << d;
  kv::platform::MessageBoxRecorder boxen;
  const uint8_t blockweise = kv::global::Blockweiseimportieren;
  kv::global::Blockweiseimportieren = 1;
  state.counters["Objekte"] = importmessen(state, datei);
  kv::global::Blockweiseimportieren = blockweise;
  std::filesystem::remove(datei);
  state.SetItemsProcessed(state.iterations() * bloecke);
}

// A text-heavy drawing: TEXT at every alignment, with width factors and
// turned, in TrueType and SHX styles, and MTEXT at its nine attachments.
// Each text is measured with the font the renderer draws: the time per
// text stays the same from 20,000 texts to 80,000.
void BM_ImportDXFTexte(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const std::string& datei = kv::bench::textdatei(std::size_t(n));
  kv::platform::MessageBoxRecorder boxen;
  state.counters["Objekte"] = importmessen(state, datei);
  state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(BM_ImportDXFTexte)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK(BM_ImportBlockweise)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond)->Iterations(2);

// 11 levels: a million lines, imported; 16 levels: a billion, refused.
BENCHMARK(BM_ImportFaecher)->Arg(11)->Arg(16)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_CAPTURE(BM_ImportDXF, linien, false)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_ImportDXF, gemischt, true)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace import_dxf_bench
