#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/texte.h"
#include "core/undo.h"
#include "files/datenstrom.h"
#include "files/ladeabbruch.h"
#include "files/zeichnungsdatei.h"
#include "platform/messagebox.h"
#include "platform/sicherdatei.h"
#include "tests/testzeichnung.h"
#include "frischerprozess.h"

using namespace kv;
using namespace kv::core;
using namespace kv::global;

namespace {

void zeichnungvorbereiten() {
  kv::test::leerezeichnung();
  undozuruecksetzen();
  Undotiefe = 50;
  Undoschritt = 1;
  Planteilname[1] = "Ebene 1";
  Folienname[1][1] = "Unterebene 1";
  Blattbreite = 420;
  Blatthoehe = 297;
}

void stempeln() { setzeerstellstempel(Objektanzahl, 1); }

// n lines with changing colours, so the state records vary now and then.
void dateilinienanlegen(int32_t n) {
  zeichnungvorbereiten();
  for (int32_t k = 0; k < n; ++k) {
    linieanlegen(k % 7 == 0 ? 0xFF : 0, 0, k % 1000, k / 1000, k % 1000 + 5, k / 1000 + 3, 0);
    stempeln();
  }
}

// n objects: lines, arcs, polygons of eight points and one-line texts.
void gemischtanlegen(int32_t n) {
  zeichnungvorbereiten();
  for (int32_t k = 0; k < n; ++k) {
    const double x = k % 1000, y = k / 1000;
    switch (k % 4) {
      case 0:
        linieanlegen(0, 0, x, y, x + 5, y + 5, 0);
        break;
      case 1:
        bogenanlegen(0xFF00, 0, x, y, 3, 2, 0, 270, 15, 0);
        break;
      case 2:
        for (int p = 1; p <= 8; ++p) {
          Punktx[p] = x + p;
          Punkty[p] = y + (p % 2);
        }
        Punktanzahl = 8;
        polygonanlegen(0xFF0000, 0);
        break;
      default:
        Textzeilen[1] = "Text " + std::to_string(k);
        Textformate[1] = std::string(Textzeilen[1].size(), '0');
        textanlegen("Arial", 1, x, y, 20, 3.5f, 0, 0, 0, 0xFFFFFF, 0, 0, 0, 100);
        break;
    }
    stempeln();
  }
}

// Saving and loading run in a fresh process each round, as a user waits
// for them after starting the program: the drawing is made (or the file's
// bytes read) before the clock starts, the buffer and the store then come
// from memory never touched.
void speichern(benchmark::State& state, void (*anlegen)(int32_t)) {
  const int32_t n = int32_t(state.range(0));
  double cpus = 0;
  for (auto _ : state) {
    size_t groesse = 0;
    const kv::bench::Messung m = kv::bench::imfrischenprozess([&] { anlegen(n); }, [&] {
      platform::MessageBoxRecorder meldungen;
      Notsicherungaktiv = 1;  // no preview: the file and its records only
      files::Dateischreiber s;
      files::zeichnungerzeugen(s, "bench.kxz");
      groesse = s.groesse();
      benchmark::DoNotOptimize(s.daten().data());
      return groesse > 0;
    });
    if (!m.ok) {
      state.SkipWithError("nothing was written");
      break;
    }
    state.SetIterationTime(m.sekunden);
    cpus += m.cpusekunden;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  state.counters["CPU-ms"] = benchmark::Counter(cpus * 1000, benchmark::Counter::kAvgIterations);
}

// The drawing's file bytes, made by a child process, so that this process
// keeps a cold heap, and read as opening reads them.
void dateibytes(void (*anlegen)(int32_t), int32_t n, files::Dateipuffer& daten) {
  const std::string datei =
      (std::filesystem::temp_directory_path() / ("kv_bench_laden_" + std::to_string(::getpid()) + ".kxz")).string();
  kv::bench::imfrischenprozess([] {}, [&] {
    platform::MessageBoxRecorder meldungen;
    anlegen(n);
    Notsicherungaktiv = 1;
    files::Dateischreiber s;
    files::zeichnungerzeugen(s, "bench.kxz");
    return platform::dateisicherschreiben(datei, s.daten());
  });
  daten.lesen(datei);
  std::filesystem::remove(datei);
}

void laden(benchmark::State& state, void (*anlegen)(int32_t)) {
  const int32_t n = int32_t(state.range(0));
  files::Dateipuffer daten;
  dateibytes(anlegen, n, daten);
  double cpus = 0;
  for (auto _ : state) {
    const kv::bench::Messung m = kv::bench::imfrischenprozess([] {}, [&] {
      platform::MessageBoxRecorder meldungen;
      files::escgedrueckt = [] { return false; };
      files::zeichnungladendaten(daten.daten(), "bench.kxz");
      return Objektanzahl == n;
    });
    if (!m.ok) {
      state.SkipWithError("the load did not give back every object");
      break;
    }
    state.SetIterationTime(m.sekunden);
    cpus += m.cpusekunden;
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(daten.daten().size()));
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
  state.counters["CPU-ms"] = benchmark::Counter(cpus * 1000, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK_CAPTURE(speichern, linien, dateilinienanlegen)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(laden, linien, dateilinienanlegen)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(speichern, gemischt, gemischtanlegen)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(laden, gemischt, gemischtanlegen)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);
