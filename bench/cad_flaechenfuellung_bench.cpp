#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "heapbelegt.h"

#include "cad/entities/kinds/kxfills.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxproxy.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

using namespace kv::cad;

namespace cad_flaechenfuellung_bench {

// Polylines of four points (closed: five stored) packed into flat polys as
// the plotter readers do, a new flat poly whenever one is full; reports the
// heap bytes per stored point.
void BM_CadFlachPolysPacken(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxDXFConverter conv;
  auto* p = new TkxDXFLWPolyline();
  for (TFPoint q : {TFPoint{0, 0, 0}, TFPoint{4, 0, 0}, TFPoint{4, 3, 0}, TFPoint{0, 3, 0}}) {
    auto* v = new TkxDXFVertex();
    v->Point = q;
    p->AddEntity(v);
  }
  p->SetClosed(true);
  conv.Loads(p);
  double bytesProPunkt = 0;
  for (auto _ : state) {
    const std::size_t vorher = heapbelegt();
    std::vector<std::unique_ptr<TkxFlatPoly>> flats;
    flats.push_back(std::make_unique<TkxFlatPoly>());
    int64_t punkte = 0;
    for (int32_t i = 0; i < n; ++i) {
      if (!flats.back()->CanAppend(*p)) flats.push_back(std::make_unique<TkxFlatPoly>());
      flats.back()->AppendPolyline(*p);
      punkte += 5;
    }
    bytesProPunkt = double(heapbelegt() - vorher) / double(punkte);
    benchmark::DoNotOptimize(flats.back()->GetPointCount());
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["Bytes/Punkt"] = bytesProPunkt;
  delete p;
}
BENCHMARK(BM_CadFlachPolysPacken)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One full flat poly (16,383 points in parts of five) expanded into its draw
// group of LW polylines.
void BM_CadFlachPolyAufklappen(benchmark::State& state) {
  TkxDXFConverter conv;
  TkxFlatPoly flat;
  auto* p = new TkxDXFLWPolyline();
  for (int32_t i = 0; i < int32_t(state.range(0)); ++i) {
    auto* v = new TkxDXFVertex();
    v->Point = {double(i), double(i % 7), 0};
    p->AddEntity(v);
  }
  conv.Loads(p);
  while (flat.CanAppend(*p)) flat.AppendPolyline(*p);
  for (auto _ : state) {
    flat.MakeDrawGroup(&conv);
    benchmark::DoNotOptimize(flat.GetDrawGroup()->GetEntityCount());
    flat.FreeDrawGroup();
  }
  state.SetItemsProcessed(state.iterations() * flat.GetPointCount());
  delete p;
}
BENCHMARK(BM_CadFlachPolyAufklappen)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

// The tile bitmap of a square area of the given side in pixels, tiles of 16
// pixels; the bitmap is built anew each time (two sizes in turn).
void BM_CadFuellungKacheln(benchmark::State& state) {
  const int32_t side = int32_t(state.range(0));
  TkxDXFConverter conv;
  TkxCADStylePattern pattern;
  pattern.SetEndX(16.0 / side);
  pattern.SetEndY(16.0 / side);
  TkxCADFill fill;
  fill.SetStyle(&pattern);
  auto* pl = new Tkx2DPolyline();
  for (TF2DPoint v : {TF2DPoint{0, 0}, TF2DPoint{1, 0}, TF2DPoint{1, 1}, TF2DPoint{0, 1}}) pl->AddVertex(v);
  fill.AddBoundary(1)->AddCurve(pl);
  conv.Loads(&fill);
  TFMatrix a = IdentityMatrix, b = IdentityMatrix;
  a.M[0][0] = a.M[1][1] = side;
  b.M[0][0] = b.M[1][1] = side - 1;
  bool odd = false;
  for (auto _ : state) {
    odd = !odd;
    benchmark::DoNotOptimize(fill.PreparePatternBitmap(odd ? a : b, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * int64_t(side) * side);
}
BENCHMARK(BM_CadFuellungKacheln)->Arg(256)->Arg(1024)->Arg(4095)->Unit(benchmark::kMillisecond);

}  // namespace cad_flaechenfuellung_bench
