#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "cad/entities/kinds/kxattributes.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

using namespace kv::cad;

namespace cad_aufloesen_bench {

// Colour, layer and line weight of lines seen through three nested inserts
// (BYBLOCK and layer "0" on the inner ones, so that every look-up climbs the
// whole chain), as the image and the import ask for each entity of a walk.
void BM_CadAttributeAufloesen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxDXFConverter c;
  TkxDXFLayer* zero = c.LayerByName("0");
  TkxDXFLayer* outerLayer = c.LayerByName("AUSSEN");
  outerLayer->SetColorCAD(TkxColorCAD(0, 5));
  outerLayer->SetLineWeight(0.7);
  TkxDXFInsert outer, mid, inner;
  outer.SetLayer(outerLayer);
  outer.SetColorCAD(TkxColorCAD(0, 3));
  outer.SetLineWeight(0.35);
  for (TkxDXFInsert* i : {&mid, &inner}) {
    i->SetLayer(zero);
    i->SetColorCAD(TkxColorCAD(0, clByBlock));
    i->SetLineWeight(lwByBlock);
  }
  mid.OwnerInsert = &outer;
  inner.OwnerInsert = &mid;
  std::vector<std::unique_ptr<TkxDXFLine>> lines;
  lines.reserve(std::size_t(n));
  for (int32_t i = 0; i < n; ++i) {
    auto l = std::make_unique<TkxDXFLine>();
    l->SetLayer(zero);
    l->SetColorCAD(TkxColorCAD(0, i % 2 ? clByBlock : clByLayer));
    l->SetLineWeight(i % 2 ? lwByBlock : lwByLayer);
    lines.push_back(std::move(l));
  }
  for (auto _ : state) {
    int64_t sum = 0;
    double weights = 0;
    for (const auto& l : lines) {
      sum += ResolveEntityColor(l.get(), &inner);
      weights += ResolveEntityLineWeight(l.get(), &inner);
      benchmark::DoNotOptimize(ResolveEntityLayer(l.get(), &inner));
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(weights);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadAttributeAufloesen)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace cad_aufloesen_bench
