// The FE mesh of a 30 m x 20 m slab with ten openings (random rectangles),
// a few line supports and point supports: the generation the user waits for
// after "Netz generieren", from the system's objects to the mesh lines in the
// drawing and the record tables. Element lengths from the optimal 0.5 m
// (t = 0.2 m, factor 2.5) down to 2.45 cm, which gives about a million
// elements. Reports elements per second and the heap the result and the
// mesh lines take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "bench/heapbelegt.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "structural/fe_netz.h"
#include "tests/testzeichnung.h"

namespace {

using namespace kv::structural;

// Drawing units at 1:100 with the view origin at (0, 0): 1 m = 10 mm.
FEPunkt fenetzpunkt(double mx, double my) { return {mx * 10.0, my * 10.0}; }

std::vector<FEPunkt> fenetzrechteck(double x1, double y1, double x2, double y2) {
  return {fenetzpunkt(x1, y1), fenetzpunkt(x2, y1), fenetzpunkt(x2, y2), fenetzpunkt(x1, y2), fenetzpunkt(x1, y1)};
}

FENetzeingabe fenetzsystem(double faktor) {
  FENetzeingabe e;
  e.zoomfaktor = 0.5;
  e.massstab = 100;
  e.dicke = 0.2;
  e.faktor = faktor;
  const auto add = [&](FEFolie folie, uint8_t art, int32_t farbe, std::vector<FEPunkt> p) {
    FEObjekt o;
    o.eintrag = int32_t(e.objekte.size() + 1);
    o.folie = folie;
    o.art = art;
    o.farbe = farbe;
    o.linienart = o.linienartreduziert = art == 1 ? 1 : -1;
    o.punkte = std::move(p);
    e.objekte.push_back(std::move(o));
  };
  add(FEFolie::Platte, 3, FEFarbePlatte, fenetzrechteck(0, 0, 30, 20));
  febox(e.objekte[0].punkte, e.platte);
  // ten openings on a 5 x 2 raster of cells 6 m x 10 m, each at a random
  // place and size inside its cell, so that they neither touch nor overlap
  std::mt19937 zufall(4711);
  std::uniform_real_distribution<double> w(0.0, 1.0);
  for (int i = 0; i < 10; ++i) {
    const double cx = 6.0 * (i % 5), cy = 10.0 * (i / 5);
    const double bx = 0.8 + 2.5 * w(zufall), by = 0.8 + 4.0 * w(zufall);
    const double x = cx + 0.5 + (5.0 - bx) * w(zufall), y = cy + 0.5 + (9.0 - by) * w(zufall);
    // whole centimetres, as users draw with snapping
    const auto cm = [](double v) { return std::round(v * 100) / 100; };
    add(FEFolie::Aussparungen, 3, FEFarbeAussparung, fenetzrechteck(cm(x), cm(y), cm(x + bx), cm(y + by)));
  }
  add(FEFolie::Linienlager, 1, FEFarbeLagerGelenkig, {fenetzpunkt(0, 0), fenetzpunkt(30, 0)});
  add(FEFolie::Linienlager, 1, FEFarbeLagerEingespannt, {fenetzpunkt(0, 20), fenetzpunkt(30, 20)});
  add(FEFolie::Linienlager, 1, FEFarbeLagerGelenkig, {fenetzpunkt(0, 0), fenetzpunkt(0, 20)});
  add(FEFolie::Linienlager, 1, FEFarbeLagerGelenkig, {fenetzpunkt(30, 0), fenetzpunkt(30, 20)});
  for (int i = 1; i <= 4; ++i) add(FEFolie::Punktlager, 2, FEFarbePunktGelenkig, {fenetzpunkt(6.0 * i, 10)});
  return e;
}

// Argument: the optimal element length in tenths of a millimetre.
void BM_FENetzGenerieren(benchmark::State& state) {
  const double laenge = double(state.range(0)) / 10000.0;
  const FENetzeingabe e = fenetzsystem(laenge / 0.2);
  int64_t elemente = 0;
  size_t spitze = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kv::test::leerezeichnungimschritt1();
    const size_t vorher = heapbelegt();
    state.ResumeTiming();
    FENetzergebnis n = fenetzerzeugen(e);
    kv::core::undoschrittanlegen();
    for (const FENetzlinie& l : n.linien) kv::core::linieanlegen(l.farbe, 0, l.x1, l.y1, l.x2, l.y2, 0);
    benchmark::DoNotOptimize(n.lager.data());
    state.PauseTiming();
    elemente = int64_t(std::max<size_t>(n.netzx.size(), 1) - 1) * int64_t(std::max<size_t>(n.netzy.size(), 1) - 1);
    spitze = std::max(spitze, heapbelegt() - vorher);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * elemente);
  state.counters["Elemente"] = double(elemente);
  state.counters["Speicher_MB"] = double(spitze) / 1e6;
  state.SetLabel("items = elements");
}
BENCHMARK(BM_FENetzGenerieren)->Arg(5000)->Arg(1000)->Arg(500)->Arg(245)->Unit(benchmark::kMillisecond);

}  // namespace
