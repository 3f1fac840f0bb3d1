#include <benchmark/benchmark.h>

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
#include "tests/testzeichnung.h"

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
void linienanlegen(int32_t n) {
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

void speichern(benchmark::State& state, void (*anlegen)(int32_t)) {
  platform::MessageBoxRecorder meldungen;
  const int32_t n = int32_t(state.range(0));
  anlegen(n);
  Notsicherungaktiv = 1;  // no preview: the file and its records only
  size_t bytes = 0;
  for (auto _ : state) {
    files::Dateischreiber s;
    files::zeichnungerzeugen(s, "bench.kxz");
    bytes = s.groesse();
    benchmark::DoNotOptimize(s.daten().data());
  }
  Notsicherungaktiv = 0;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

void laden(benchmark::State& state, void (*anlegen)(int32_t)) {
  platform::MessageBoxRecorder meldungen;
  files::escgedrueckt = [] { return false; };
  const int32_t n = int32_t(state.range(0));
  anlegen(n);
  Notsicherungaktiv = 1;
  files::Dateischreiber s;
  files::zeichnungerzeugen(s, "bench.kxz");
  Notsicherungaktiv = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kv::test::leerezeichnung();
    undozuruecksetzen();
    state.ResumeTiming();
    files::zeichnungladendaten(s.daten(), "bench.kxz");
    benchmark::DoNotOptimize(Objektanzahl);
  }
  if (Objektanzahl != n) state.SkipWithError("the load did not give back every object");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s.groesse()));
  state.SetItemsProcessed(int64_t(state.iterations()) * n);
}

}  // namespace

BENCHMARK_CAPTURE(speichern, linien, linienanlegen)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(laden, linien, linienanlegen)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(speichern, gemischt, gemischtanlegen)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(laden, gemischt, gemischtanlegen)->Arg(100000)->Unit(benchmark::kMillisecond);
