#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/model/kxconverter.h"

using namespace kv::cad;

namespace cad_schraffur_bench {

// A square area of Size x Size metres with one closed polyline path.
std::unique_ptr<TkxCADHatch> flaeche(double Size) {
  auto h = std::make_unique<TkxCADHatch>();
  auto* pl = new Tkx2DPolyline();
  for (TF2DPoint v : {TF2DPoint{0, 0}, TF2DPoint{Size, 0}, TF2DPoint{Size, Size}, TF2DPoint{0, Size}})
    pl->AddVertex(v);
  pl->SetClosed(true);
  h->AddBoundary(2)->AddCurve(pl);
  return h;
}

// A gear of N teeth (2N vertices) 1000 m across with a 10 x 10 grid of
// square holes.
std::unique_ptr<TkxCADHatch> zahnrad(int32_t N) {
  auto h = std::make_unique<TkxCADHatch>();
  auto* pl = new Tkx2DPolyline();
  for (int32_t i = 0; i < 2 * N; ++i) {
    const double a = 3.14159265358979 * i / N, r = i % 2 ? 480 : 500;
    pl->AddVertex({500 + r * std::cos(a), 500 + r * std::sin(a)});
  }
  h->AddBoundary(2)->AddCurve(pl);
  for (int32_t i = 0; i < 10; ++i)
    for (int32_t j = 0; j < 10; ++j) {
      auto* q = new Tkx2DPolyline();
      const double x = 220 + 60 * i, y = 220 + 60 * j;
      for (TF2DPoint v : {TF2DPoint{x, y}, TF2DPoint{x + 20, y}, TF2DPoint{x + 20, y + 20}, TF2DPoint{x, y + 20}})
        q->AddVertex(v);
      h->AddBoundary(2)->AddCurve(q);
    }
  return h;
}

// ANSI31-like: solid lines at 45 degrees, Spacing apart.
void diagonal(TkxCADHatch& H, double Spacing) {
  auto* l = H.AddPatternLine({0, 0, 0}, 0, 45);
  l->Offset = {-0.707107 * Spacing, 0.707107 * Spacing, 0};
}

// Brick-like: courses Spacing apart, joints dashed (Spacing, -Spacing) and
// staggered.
void ziegel(TkxCADHatch& H, double Spacing) {
  auto* c = H.AddPatternLine({0, 0, 0}, 0, 0);
  c->Offset = {0, Spacing, 0};
  auto* j = H.AddPatternLine({0, 0, 0}, 0, 90);
  j->Offset = {Spacing, Spacing, 0};
  j->SetDashes({Spacing, -Spacing});
}

// Loading the hatch, which builds its boundary loop and its pattern; the
// items are the pattern pieces produced. The counters give the family lines
// and the memory counter reached (also where the limit stopped the
// pattern), and the bytes the pattern output keeps.
template <void (*Muster)(TkxCADHatch&, double)>
void schraffieren(benchmark::State& State) {
  const double size = double(State.range(0));
  const double spacing = double(State.range(1)) / 1000.0;
  auto h = flaeche(size);
  Muster(*h, spacing);
  TkxDXFConverter conv;
  int64_t stuecke = 0;
  double ausgabe = 0;
  for (auto _ : State) {
    h->Loaded(&conv);
    ausgabe = double(h->GetPatternOutput().GetCapacity()) * sizeof(TFPoint);
    stuecke = h->GetPatternOutput().GetCount() / 2;
    benchmark::DoNotOptimize(stuecke);
  }
  // The counts of one generation, the limit included.
  std::vector<const TF2DPointList*> loops{h->GetPolygon(0)};
  TFPointList out;
  TkxHatchPatternStats stats;
  bool begrenzt = false;
  try {
    GenerateHatchPattern(h->PatternLines, loops, h->GetStoredBox(), out, &stats);
  } catch (const EkxLimitMemoryUsesException&) {
    begrenzt = true;
  }
  State.SetItemsProcessed(State.iterations() * (stuecke ? stuecke : stats.Lines));
  State.counters["Linien"] = double(stats.Lines);
  State.counters["Stuecke"] = double(stuecke);
  State.counters["Zaehler-Bytes"] = double(stats.Bytes);
  State.counters["Ausgabe-Bytes"] = ausgabe;
  State.counters["Grenze"] = begrenzt ? 1 : 0;
}

void BM_CadSchraffurDiagonal(benchmark::State& State) { schraffieren<diagonal>(State); }

// The diagonal pattern (1 m) over the gear: the cost of a line grows with
// the edges of the loops whose box holds its pieces.
void BM_CadSchraffurZahnrad(benchmark::State& State) {
  auto h = zahnrad(int32_t(State.range(0)));
  diagonal(*h, 1.0);
  TkxDXFConverter conv;
  int64_t stuecke = 0;
  for (auto _ : State) {
    h->Loaded(&conv);
    stuecke = h->GetPatternOutput().GetCount() / 2;
  }
  State.SetItemsProcessed(State.iterations() * stuecke);
  State.counters["Stuecke"] = double(stuecke);
  State.counters["Kanten"] = double(2 * State.range(0) + 400);
}
BENCHMARK(BM_CadSchraffurZahnrad)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
void BM_CadSchraffurZiegel(benchmark::State& State) { schraffieren<ziegel>(State); }

// Area side in metres, spacing in millimetres.
BENCHMARK(BM_CadSchraffurDiagonal)
    ->Args({250, 1000})
    ->Args({500, 1000})
    ->Args({1000, 1000})
    ->Args({1000, 100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CadSchraffurZiegel)
    ->Args({250, 1000})
    ->Args({500, 1000})
    ->Args({1000, 1000})
    ->Args({1000, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace cad_schraffur_bench
