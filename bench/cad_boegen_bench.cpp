#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "cad/entities/base/kxflatten.h"

using namespace kv::cad;

namespace {

struct BogenSegment {
  TFPoint p1, p2;
  double bulge;
};

std::vector<BogenSegment> zufallsBoegen(size_t n) {
  std::vector<BogenSegment> b(n);
  std::mt19937 zufall(7);
  std::uniform_real_distribution<double> w(-1000, 1000), bulge(-3, 3);
  for (auto& s : b) {
    s = {{w(zufall), w(zufall), 0}, {w(zufall), w(zufall), 0}, bulge(zufall)};
    if (s.bulge == 0) s.bulge = 0.5;
  }
  return b;
}

// Polyline arcs of an imported drawing flattened into one point list, at the
// default 48 parts per arc; the list is emptied (keeping its memory) every
// thousand arcs as a drawing pass would.
void BM_CadBoegenFlach(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  const auto boegen = zufallsBoegen(n);
  TkxGeneratorShapeEdge g;
  TFPointList punkte;
  g.SetOutputList(&punkte);
  TkxArc arc{};
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) {
      if ((i & 1023) == 0) punkte.Clear(false);
      g.AddBulgeArc(boegen[i].p1, boegen[i].p2, arc, boegen[i].bulge);
    }
    benchmark::DoNotOptimize(punkte.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_CadBoegenFlach)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Elliptical arcs of the same count.
void BM_CadEllipsenFlach(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  const auto boegen = zufallsBoegen(n);
  TkxGeneratorShapeEdge g;
  TFPointList punkte;
  g.SetOutputList(&punkte);
  for (auto _ : state) {
    for (size_t i = 0; i < n; ++i) {
      if ((i & 1023) == 0) punkte.Clear(false);
      g.AddEllipse(boegen[i].p1, boegen[i].p2, 0.5, 30 * boegen[i].bulge, 270);
    }
    benchmark::DoNotOptimize(punkte.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_CadEllipsenFlach)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
