#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"

using namespace kv::cad;

namespace cad_walk_bench {

// A drawing whose model space holds N inserts of one block of ten lines,
// each insert moved, turned and scaled differently.
std::unique_ptr<TkxDXFConverter> makeDrawing(int32_t N) {
  auto c = std::make_unique<TkxDXFConverter>();
  auto* block = static_cast<TkxDXFBlock*>(c->CreateEntry(c->Blocks, TkxDXFBlock::ClassInfo, "Teil"));
  for (int i = 0; i < 10; ++i) {
    auto* l = new TkxDXFLine();
    l->SetPoint({double(i), 0, 0});
    l->Point1 = {double(i), 1, 0};
    block->AddEntity(l);
  }
  c->Loads(block);
  TkxDXFLayout* model = c->GetModelLayout();
  for (int32_t i = 0; i < N; ++i) {
    auto* ins = new TkxDXFInsert();
    ins->SetBlock(block);
    ins->SetPoint({double(i % 1000) * 20, double(i / 1000) * 20, 0});
    ins->SetScale({double(1 + i % 3), double(1 + i % 3), 1});
    ins->SetAngle(float(i % 360));
    model->AddEntity(ins);
    c->Loads(ins);
  }
  return c;
}

// Walks the model space with the inserts expanded, as the import does; the
// callback places one point of every line through the walk's matrix.
void BM_CadWalkInserts(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  auto c = makeDrawing(n);
  c->ExpandInserts = true;
  TkxIterateState walkState;
  TkxIterateStateScope scope(c.get(), &walkState);
  TkxDXFLayout* model = c->GetModelLayout();
  double sum = 0;
  int64_t entities = 0;
  TkxIterateProc proc = [&](TkxDXFEntity* e) {
    auto* l = static_cast<TkxDXFLine*>(e);
    sum += TransformPointByMatrix(l->GetPoint(), c->IterateState->Matrix).X;
    ++entities;
    return 1;
  };
  for (auto _ : state) WalkLayoutEntities(model, c.get(), proc, nullptr);
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(entities);
  state.counters["Inserts"] = n;
}
BENCHMARK(BM_CadWalkInserts)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// N inserts of one block bound in a scattered order, then the drawing freed:
// the block's list of referrers grows and shrinks with them.
void BM_CadBlockReferences(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto c = std::make_unique<TkxDXFConverter>();
    auto* block = static_cast<TkxDXFBlock*>(c->CreateEntry(c->Blocks, TkxDXFBlock::ClassInfo, "Teil"));
    block->AddEntity(new TkxDXFLine());
    TkxDXFLayout* model = c->GetModelLayout();
    std::vector<TkxDXFInsert*> inserts;
    inserts.reserve(std::size_t(n));
    for (int32_t i = 0; i < n; ++i) inserts.push_back(new TkxDXFInsert());
    std::shuffle(inserts.begin(), inserts.end(), std::mt19937(7));
    state.ResumeTiming();
    for (TkxDXFInsert* i : inserts) {
      i->SetBlock(block);
      model->AddEntity(i);
    }
    c.reset();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadBlockReferences)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace cad_walk_bench
