#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "cad/entities/kinds/kxhelix.h"
#include "cad/entities/kinds/kxmlines.h"
#include "cad/entities/model/kxconverter.h"

using namespace kv::cad;

namespace cad_mlines_bench {

// A zig-zag multiline of N vertices with three elements and the fill on,
// loaded once per iteration: element lines and the fill ring. Items are
// vertices; the time per vertex should not grow with N.
void BM_CadMLineLaden(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxDXFConverter c;
  auto* style = kx_cast<TkxMLineStyle>(c.FindOrCreateTableEntry("STANDARD", skMLineStyles));
  for (double offset : {0.5, 0.0, -0.5}) style->AddEntry(TkxColorCAD(0, 1), nullptr, offset);
  style->Flags = TkxMLineStyle::msFillOn;
  auto* m = new TkxCADMLine();
  m->SetStyle(style);
  c.GetModelLayout()->AddEntity(m);
  for (int32_t i = 0; i < n; ++i) {
    auto* v = new TkxMVertex();
    v->Position = {double(i), double(i % 2), 0};
    v->Direction = {1, i % 2 ? -1.0 : 1.0, 0};
    v->Miter = {0, 1, 0};
    for (double offset : {0.5, 0.0, -0.5}) {
      v->NewParamList();
      v->AddParam(float(offset));
      v->AddParam(0);
      v->AddParam(std::sqrt(2.0f));
    }
    v->CompleteParams();
    m->AddEntity(v);
  }
  for (auto _ : state) {
    m->Loaded(&c);
    benchmark::DoNotOptimize(m->GetFillRing().GetCount());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadMLineLaden)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A helix of T turns turned into fit points and a spline. Items are fit points.
void BM_CadHelixLaden(benchmark::State& state) {
  TkxDXFConverter c;
  TkxCADHelix h;
  h.StartPoint = {10, 0, 0};
  h.Radius = 20;
  h.Turns = double(state.range(0));
  h.TurnHeight = 1;
  for (auto _ : state) {
    h.Loaded(&c);
    benchmark::DoNotOptimize(h.GetPointCount());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(state.range(0)) * kxHelixPointsPerTurn);
}
BENCHMARK(BM_CadHelixLaden)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace cad_mlines_bench
