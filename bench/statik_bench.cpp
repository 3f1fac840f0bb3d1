// The structural modules on large systems: what the user waits for when a
// plane frame of many bars or a bracing core of many walls is written
// (node list and file), when such a system is read back into the dialog's
// table, and when one more bar is entered into it (the T-junction search).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "core/textzuzahl.h"
#include "core/zahlformat.h"
#include "structural/aussteifungskern.h"
#include "structural/partnerdatei.h"
#include "structural/stabwerk.h"
#include "tests/testzeichnung.h"

namespace {

using namespace kv;

std::string metertext(int32_t dezimeter) { return core::zahlallgemein(dezimeter / 10.0, 15, 0, ','); }

// A plane frame of n bars on a grid of nodes 0.1 m apart (random storey
// lengths, so that the coordinates have decimals), joined at their ends, and
// a support under every tenth bottom node.
void rahmen(int32_t n, std::vector<structural::Stabzeile>& staebe, std::vector<structural::Auflagerzeile>& lager) {
  std::mt19937 zufall(4711);
  std::uniform_int_distribution<int32_t> laenge(25, 80);
  const int32_t breite = 100;
  std::vector<int32_t> xs(breite + 1), zs(n / breite + 3);
  for (size_t i = 1; i < xs.size(); ++i) xs[i] = xs[i - 1] + laenge(zufall);
  for (size_t i = 1; i < zs.size(); ++i) zs[i] = zs[i - 1] + laenge(zufall);
  staebe.clear();
  lager.clear();
  for (int32_t k = 0; int32_t(staebe.size()) < n; ++k) {
    const int32_t reihe = k / breite, spalte = k % breite;
    // a column and a beam from each grid node
    staebe.push_back({metertext(xs[size_t(spalte)]), metertext(zs[size_t(reihe)]), metertext(xs[size_t(spalte)]),
                      metertext(zs[size_t(reihe + 1)])});
    if (int32_t(staebe.size()) < n)
      staebe.push_back({metertext(xs[size_t(spalte)]), metertext(zs[size_t(reihe + 1)]),
                        metertext(xs[size_t(spalte + 1)]), metertext(zs[size_t(reihe + 1)])});
    if (reihe == 0 && spalte % 10 == 0) lager.push_back({metertext(xs[size_t(spalte)]), metertext(0), 1 + spalte % 6});
  }
}

// Node list and ".a01" text of a frame of n bars, and the safe write.
void BM_StabwerkDateiSchreiben(benchmark::State& state) {
  std::vector<structural::Stabzeile> staebe;
  std::vector<structural::Auflagerzeile> lager;
  rahmen(int32_t(state.range(0)), staebe, lager);
  const std::string datei = (std::filesystem::temp_directory_path() / "kv_bench_stabwerk.a01").string();
  for (auto _ : state) {
    const std::string text = structural::a01text(staebe, lager, true, "0", "0");
    std::string fehler;
    benchmark::DoNotOptimize(structural::partnertextschreiben(datei, text, fehler));
  }
  std::filesystem::remove(datei);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StabwerkDateiSchreiben)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity();

// Node list and ".s23" text of a bracing core of n walls: random walls
// between points of a 0.5 m raster (so that ends are shared), and the write.
void BM_AussteifungskernDatei(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  std::mt19937 zufall(815);
  std::uniform_int_distribution<int32_t> raster(0, 60);
  std::vector<structural::Knotenglied> waende;
  for (int32_t i = 0; i < n; ++i) {
    const double ya = raster(zufall) * 0.5, za = raster(zufall) * 0.5;
    const bool waagerecht = i % 2 == 0;
    const double l = 0.5 * (1 + raster(zufall) % 8);
    waende.push_back({ya, za, waagerecht ? ya + l : ya, waagerecht ? za : za + l, i % 3 ? "24" : "36,5"});
  }
  const auto art = structural::akart();
  const std::string datei = (std::filesystem::temp_directory_path() / "kv_bench_kern.s23").string();
  for (auto _ : state) {
    const std::string text = structural::knotendateitext(waende, art, 0, 0);
    std::string fehler;
    benchmark::DoNotOptimize(structural::partnertextschreiben(datei, text, fehler));
  }
  std::filesystem::remove(datei);
  state.SetComplexityN(n);
}
BENCHMARK(BM_AussteifungskernDatei)->RangeMultiplier(2)->Range(250, 2000)->Unit(benchmark::kMillisecond)->Complexity();

// A plane frame of n bars kept in the drawing: reading it back into the
// dialog's table (reopening), and the T-junction search after one more bar
// whose end lies on the middle of a beam.
void stabwerkzeichnung(int32_t n) {
  using namespace kv::global;
  test::leerezeichnung();
  core::undozuruecksetzen();
  core::Undoschritt = core::Redoschritt = 1;
  for (auto& name : Planteilname) name.clear();
  Planteilname[1] = "SW-System";
  Folienname[1][1] = "SW-Stäbe";
  Planteilfolie[1] = 1;
  Blattx = Blatty = 0;
  Blattbreite = 420;
  Blatthoehe = 297;
  Massstab = 100;
  std::vector<structural::Stabzeile> staebe;
  std::vector<structural::Auflagerzeile> lager;
  rahmen(n, staebe, lager);
  for (const auto& s : staebe) {
    core::linieanlegen(0, 0, 0, 0, 0, 0, 0);
    // table metres at 1:100 are 10 world millimetres; z upwards from the sheet's bottom
    core::setzelinie(core::Objektanzahl, core::textzuzahl(s[0]) * 10, 297 - core::textzuzahl(s[1]) * 10,
                     core::textzuzahl(s[2]) * 10, 297 - core::textzuzahl(s[3]) * 10);
    core::setzeerstellstempel(core::Objektanzahl, 1);
  }
}

void BM_StabwerkWiederoeffnen(benchmark::State& state) {
  stabwerkzeichnung(int32_t(state.range(0)));
  global::SWSystemaktiv = 1;
  auto& d = structural::SWDialog();
  for (auto _ : state) {
    d.refreshtabelle();
    benchmark::DoNotOptimize(d.Tabellenzeilen);
  }
  global::SWSystemaktiv = 0;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_StabwerkWiederoeffnen)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_StabwerkTStossSuche(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  global::SWSystemaktiv = 1;
  auto& d = structural::SWDialog();
  for (auto _ : state) {
    state.PauseTiming();
    stabwerkzeichnung(n);
    core::undoschrittanlegen();
    // a new bar hanging from the middle of the second beam
    double x1, y1, x2, y2;
    core::holelinie(4, x1, y1, x2, y2);
    core::linieanlegen(0, 0, 0, 0, 0, 0, 0);
    core::setzelinie(core::Objektanzahl, (x1 + x2) / 2, y1, (x1 + x2) / 2, y1 + 3.7);
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    state.ResumeTiming();
    benchmark::DoNotOptimize(d.sucheschnittpunkte());
  }
  global::SWSystemaktiv = 0;
  state.SetComplexityN(n);
}
BENCHMARK(BM_StabwerkTStossSuche)->RangeMultiplier(2)->Range(1250, 10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
