// What a user waits for with a large drawing: a sheet of A1 (841 x 594 mm)
// covered with random short lines. Opening a drawing file and adding lines
// run in a fresh process each time (a warm heap from an earlier round hides
// most of their cost: allocation and page faults), timed inside that
// process; the whole path (open the file, export the sheet at "Normal" to a
// PDF file) also reports the process's peak memory. The band benchmark
// renders the lines onto the band the export uses for A1 at "Normal"
// (150 dpi, 4967 x 3508 pixels).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "files/datenstrom.h"
#include "files/ladeabbruch.h"
#include "files/zeichnungsdatei.h"
#include "pdf/export/pdfexport.h"
#include "platform/filedialog.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "platform/sicherdatei.h"
#include "render/renderer.h"
#include "tests/testzeichnung.h"
#include "a1linien.h"
#include "frischerprozess.h"

using namespace kv;
using namespace kv::core;
using namespace kv::global;

namespace {

using kv::bench::A1breite;
using kv::bench::A1hoehe;
using kv::bench::ansichteinrichten;
using kv::bench::linienanlegen;

// The drawing file of n lines written by the process `prozess`.
std::string dateiname(int32_t n, long prozess) {
  return (std::filesystem::temp_directory_path() / ("kv_bench_" + std::to_string(prozess) + "_" + std::to_string(n) + ".kxz"))
      .string();
}

// The drawing file of n lines, written once by a child process (so that
// this process keeps a cold heap).
std::string zeichnungsdatei(int32_t n) {
  const std::string datei = dateiname(n, long(::getpid()));
  if (std::filesystem::exists(datei)) return datei;
  kv::bench::imfrischenprozess([] {}, [&] {
    platform::MessageBoxRecorder meldungen;
    linienanlegen(n);
    Notsicherungaktiv = 1;  // no preview: the file and its records only
    files::Dateischreiber s;
    files::zeichnungerzeugen(s, datei);
    return platform::dateisicherschreiben(datei, s.daten());
  });
  return datei;
}

void oeffnen(const std::string& datei) {
  platform::MessageBoxRecorder meldungen;
  files::escgedrueckt = [] { return false; };
  files::zeichnungladen(datei);
}

void BM_OeffnenFrisch(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const std::string datei = zeichnungsdatei(n);
  double cpus = 0, spitze = 0;
  for (auto _ : state) {
    const kv::bench::Messung m = kv::bench::imfrischenprozess([] {}, [&] {
      oeffnen(datei);
      return Objektanzahl == n;
    });
    if (!m.ok) {
      state.SkipWithError("the file did not give back every line");
      break;
    }
    state.SetIterationTime(m.sekunden);
    cpus += m.cpusekunden;
    spitze = std::max(spitze, m.spitzemib);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  state.counters["Spitze-MiB"] = spitze;
  state.counters["CPU-ms"] = benchmark::Counter(cpus * 1000, benchmark::Counter::kAvgIterations);
  std::filesystem::remove(datei);
}
BENCHMARK(BM_OeffnenFrisch)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The user's case: a reader or a macro adding n lines right after the
// program started. The work runs in the benchmark program started anew
// (exec), so that it depends on nothing an earlier benchmark of this
// process did (a fork would share that one's pages and copy them on write).
// The empty drawing the program sets up at its start comes first and is
// timed apart (Start-ms): at 10,000 lines it would be most of the time, and
// it is the program's start, which the user waits for once, not the adding.
void leerezeichnungbeimstart(int64_t) { kv::test::leerezeichnung(); }

bool linienanlegenneu(int64_t n) {
  for (int64_t k = 0; k < n; ++k) {
    linieanlegen(0, 0, double(k), double(k), k + 10.0, k + 5.0, 0);
    setzeerstellstempel(Objektanzahl, 1);
  }
  return Objektanzahl == n;
}
[[maybe_unused]] const bool linienanlegenkind = kv::bench::neuerprozessarbeit("BM_LinienAnlegenKind", &leerezeichnungbeimstart, &linienanlegenneu);

void BM_LinienAnlegenFrisch(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  double cpus = 0, start = 0, spitze = 0;
  for (auto _ : state) {
    const kv::bench::Messung m = kv::bench::imneuenprozess("BM_LinienAnlegenKind", n);
    if (!m.ok) {
      state.SkipWithError("lines missing");
      break;
    }
    state.SetIterationTime(m.sekunden);
    cpus += m.cpusekunden;
    start += m.vorbereitungssekunden;
    spitze = std::max(spitze, (m.spitzemib - m.startmib) * 1024.0 * 1024.0 / double(n));
  }
  // The memory the adding touched per line (what the system had to clear).
  state.counters["SpitzeBytesProLinie"] = spitze;
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  state.counters["CPU-ms"] = benchmark::Counter(cpus * 1000, benchmark::Counter::kAvgIterations);
  state.counters["Start-ms"] = benchmark::Counter(start * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LinienAnlegenFrisch)
    ->RangeMultiplier(10)
    ->Range(10000, 1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

using kv::bench::bandweiss;

// The A1 band at "Normal" as the export renders it.
void BM_A1BandLinien(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  linienanlegen(n);
  const pdf::Seitenraster s = pdf::seitenraster(1, A1breite, A1hoehe);
  platform::Image band(s.breite, s.hoehe);
  platform::RasterCanvas leinwand(band, platform::CanvasRole::PrintBand);
  leinwand.setResolution(s.dpi, s.dpi);
  for (auto _ : state) {
    bandweiss(leinwand, s);
    render::objektbereichzeichnen(leinwand, 0, Objektanzahl, 0, 0, s.breite, s.hoehe, 0, -100, s.breite,
                                  s.hoehe + 100, s.t, Massstab);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  kv::test::leerezeichnung();
}
BENCHMARK(BM_A1BandLinien)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Clearing the A1 band to white, as every band pass of the export begins.
void BM_A1BandWeiss(benchmark::State& state) {
  const pdf::Seitenraster s = pdf::seitenraster(1, A1breite, A1hoehe);
  platform::Image band(s.breite, s.hoehe);
  platform::RasterCanvas leinwand(band, platform::CanvasRole::PrintBand);
  leinwand.setResolution(s.dpi, s.dpi);
  for (auto _ : state) {
    bandweiss(leinwand, s);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_A1BandWeiss)->Unit(benchmark::kMillisecond)->UseRealTime();

// Answers the save dialog with a fixed name.
struct Speicherdialog : platform::DialogHandler {
  std::string antwort;
  bool fileDialog(platform::FileDialog& d) override {
    d.FileName = antwort;
    return true;
  }
  bool colorDialog(uint32_t&, const std::string&) override { return false; }
  bool folderDialog(std::string&, const std::string&) override { return false; }
};

// The user's case: opening a plan of n random lines in seven colours on 20
// layers (a1linien.h) and exporting its A1 sheet. The program is started
// anew for it (exec, see frischerprozess.h): a fork of this process would
// share its pages and count its resident memory in the peak, and its heap
// and font caches would hold what earlier benchmarks left. The empty drawing
// the program sets up at its start is timed apart (Start-ms). The work: open
// the drawing file, then "Speichern als PDF" of its sheet at the quality
// `qualitaet` (1: "Normal"), with `threads` bands deflated beside the drawing
// of the next one. The drawing file is written by the benchmark process
// (the parent of the one that opens it).
struct Exportauftrag {
  int32_t linien = 0, qualitaet = 1, threads = 1;
  int64_t zahl() const { return int64_t(linien) * 100 + qualitaet * 10 + threads; }
  static Exportauftrag aus(int64_t z) { return {int32_t(z / 100), int32_t(z / 10 % 10), int32_t(z % 10)}; }
};

bool oeffnenundexportierenkind(int64_t zahl) {
  const Exportauftrag a = Exportauftrag::aus(zahl);
  const std::string datei = dateiname(a.linien, long(::getppid()));
  oeffnen(datei);
  if (Objektanzahl != a.linien) return false;
  ansichteinrichten();
  Speicherdialog dialog;
  dialog.antwort = datei + ".pdf";
  platform::setDialogHandler(&dialog);
  platform::MessageBoxRecorder meldungen;
  pdf::Tpdfexport d;
  d.FormShow();
  d.RadioGroup1ItemIndex = a.qualitaet;
  d.Kompressionsthreads = a.threads;
  d.Button5Click();  // every sheet
  d.Button1Click();
  return meldungen.shown.empty() && std::filesystem::exists(dialog.antwort);
}
[[maybe_unused]] const bool exportkind =
    kv::bench::neuerprozessarbeit("BM_OeffnenUndPdfExportKind", &leerezeichnungbeimstart, &oeffnenundexportierenkind);

void oeffnenUndExportieren(benchmark::State& state, int32_t qualitaet, int32_t threads) {
  const int32_t n = int32_t(state.range(0));
  const std::string datei = zeichnungsdatei(n);
  const std::string pdfdatei = datei + ".pdf";
  double spitze = 0, bytes = 0, cpus = 0, start = 0;
  for (auto _ : state) {
    const kv::bench::Messung m = kv::bench::imneuenprozess("BM_OeffnenUndPdfExportKind", Exportauftrag{n, qualitaet, threads}.zahl());
    if (!m.ok) {
      state.SkipWithError("the PDF file was not written");
      break;
    }
    state.SetIterationTime(m.sekunden);
    spitze = std::max(spitze, m.spitzemib);
    cpus += m.cpusekunden;
    start += m.vorbereitungssekunden;
    bytes = double(std::filesystem::file_size(pdfdatei));
  }
  state.counters["Spitze-MiB"] = spitze;
  state.counters["PDF-Bytes"] = bytes;
  state.counters["CPU-ms"] = benchmark::Counter(cpus * 1000, benchmark::Counter::kAvgIterations);
  state.counters["Start-ms"] = benchmark::Counter(start * 1000, benchmark::Counter::kAvgIterations);
  std::filesystem::remove(datei);
  // KV_PDF_KOPIE=name keeps a copy of the PDF (to compare the files of two builds)
  if (const char* kopie = std::getenv("KV_PDF_KOPIE"))
    std::filesystem::copy_file(pdfdatei, std::string(kopie) + "_" + std::to_string(n) + ".pdf",
                               std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(pdfdatei);
}

// Arguments: lines (0: the empty sheet; 10,000 to 1,000,000 show how the
// cost grows with the drawing).
void BM_OeffnenUndPdfExport(benchmark::State& state) { oeffnenUndExportieren(state, 1, 1); }
BENCHMARK(BM_OeffnenUndPdfExport)
    ->Arg(0)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The next quality: 300 dpi on A1, two bands. Second argument: bands deflated
// beside the drawing (0: one after the other).
void BM_OeffnenUndPdfExportZweiBaender(benchmark::State& state) {
  oeffnenUndExportieren(state, 2, int32_t(state.range(1)));
}
BENCHMARK(BM_OeffnenUndPdfExportZweiBaender)
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
