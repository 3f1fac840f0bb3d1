/*
 * Times the walk over a layout whose lines are reached indirectly: through a paper viewport with
 * frozen layers, or through inserts of an external reference. Each benchmark builds its drawing
 * before the timed loop and attaches a TkxIterateState to the converter through a scope object.
 * WalkLayoutEntities then hands entities to a callback, which places line points with the matrix
 * it finds in the converter's IterateState. The summed X values serve just to keep that work from
 * being optimised away.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxviewports.h"
#include "cad/entities/kinds/kxxref.h"
#include "cad/entities/model/kxconverter.h"

using namespace kv::cad;

namespace cad_xrefvp_bench {

// Model space with Lines lines spread over Layers layers, and a paper layout
// with its own viewport and one that shows all of model space, every other
// layer frozen in it.
std::unique_ptr<TkxDXFConverter> makeViewportDrawing(int32_t Lines, int32_t Layers, TkxDXFViewport*& View) {
  auto c = std::make_unique<TkxDXFConverter>();
  std::vector<TkxDXFLayer*> layers;
  for (int32_t i = 0; i < Layers; ++i) {
    auto* l = kx_cast<TkxDXFLayer>(c->FindOrCreateTableEntry("L" + std::to_string(i), skLayer));
    // The viewport's frozen list below names layers by these handles, so both places must use the
    // same base 0x1000.
    l->SetHandle(uint64_t(0x1000 + i));
    layers.push_back(l);
  }
  TkxDXFLayout* model = c->GetModelLayout();
  for (int32_t i = 0; i < Lines; ++i) {
    auto* l = new TkxDXFLine();
    l->SetPoint({double(i % 1000), double(i / 1000), 0});
    l->Point1 = {double(i % 1000) + 0.5, double(i / 1000), 0};
    l->SetLayer(layers[std::size_t(i % Layers)]);
    model->AddEntity(l);
    c->Loads(l);
  }
  TkxDXFLayout* paper = c->GetLayout(1);
  auto* main = new TkxDXFViewport();
  main->SetHandle(0x10);
  paper->AddEntity(main);
  View = new TkxDXFViewport();
  View->SetHandle(0x20);
  // Equal centres and equal heights in paper and model give a 1:1 view from -500 to 1500 on both
  // axes. That covers 100000 lines, which end at x 999.5 and y 99.
  View->SetPSpaceCenter({500, 500, 0});
  View->SetPSpaceWidth(2000);
  View->SetPSpaceHeight(2000);
  View->ViewHeight = 2000;
  View->SetMSpaceCenter({500, 500, 0});
  for (int32_t i = 0; i < Layers; i += 2) View->FrozenLayers.Add(0x1000 + i);
  paper->AddEntity(View);
  c->Loads(main);
  c->Loads(View);
  return c;
}

// Walks the paper layout while converting (clip filter on); the callback
// drops entities on layers frozen in the viewport, as the image does.
void BM_CadViewportWalk(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const int32_t layers = int32_t(state.range(1));
  TkxDXFViewport* view = nullptr;
  auto c = makeViewportDrawing(n, layers, view);
  c->ConversionMode = 1;
  TkxIterateState walkState;
  TkxIterateStateScope scope(c.get(), &walkState);
  double sum = 0;
  int64_t entities = 0;
  TkxIterateProc proc = [&](TkxDXFEntity* e) {
    ++entities;
    // The type test comes first because the cast below holds for lines only. Entities dropped here
    // have already been counted.
    if (e->GetEntType() != ceLine || e->GetLayer()->FrozenInViewport) return 1;
    sum += TransformPointByMatrix(static_cast<TkxDXFLine*>(e)->GetPoint(), c->IterateState->Matrix).X;
    return 1;
  };
  for (auto _ : state) WalkLayoutEntities(c->GetLayout(1), c.get(), proc, nullptr);
  benchmark::DoNotOptimize(sum);
  // The count has grown over all iterations, so it is not multiplied by their number.
  state.SetItemsProcessed(entities);
  state.counters["Layers"] = layers;
}
// Arguments are lines, then layers. The last two runs raise the layers alone: with 100000 of them
// 50000 handles are frozen, yet the 1000 lines use just the first 1000 layers.
BENCHMARK(BM_CadViewportWalk)
    ->Args({10000, 100})
    ->Args({100000, 100})
    ->Args({1000, 10000})
    ->Args({1000, 100000})
    ->Unit(benchmark::kMillisecond);

// Model space of A holds N inserts of one external reference whose drawing
// has 100 lines; the reference is read once and walked through every insert.
void BM_CadXrefWalk(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  namespace fs = std::filesystem;
  // The process id keeps runs going on at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("cad_xrefvp_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "B.dxf") << "0\nEOF\n";
  // The hooks outlive this benchmark, so they are saved here and put back at the end; a return
  // added in between must restore them too.
  auto savedLoad = LoadXrefHook;
  auto savedBase = XrefInsBaseHook;
  auto savedName = XrefBlockNameOf;
  auto savedReader = XrefDrawingReader;
  InstallXrefHooks();
  // Assigned after InstallXrefHooks so that this reader is the one left in place. It ignores the
  // path and builds the 100 lines itself, so the content of B.dxf does not matter.
  XrefDrawingReader = [](const std::string&, TkxDXFConverter& C) {
    TkxDXFLayout* model = C.GetModelLayout();
    for (int i = 0; i < 100; ++i) {
      auto* l = new TkxDXFLine();
      l->SetPoint({double(i), 0, 0});
      l->Point1 = {double(i), 1, 0};
      model->AddEntity(l);
      C.Loads(l);
    }
    model->UpdateBox();
    return true;
  };
  {
    // The enclosing block frees the converter before the hooks are restored and the directory is
    // removed.
    auto c = std::make_unique<TkxDXFConverter>(TkxConverterParams{true, (dir / "A.dxf").string()});
    c->ExpandInserts = true;
    auto* block = static_cast<TkxDXFBlock*>(c->CreateEntry(c->Blocks, TkxDXFBlock::ClassInfo, "B"));
    block->BlockFlags = 4;
    block->XrefPath = (dir / "B").string();
    TkxDXFLayout* model = c->GetModelLayout();
    for (int32_t i = 0; i < n; ++i) {
      auto* ins = new TkxDXFInsert();
      ins->SetBlock(block);
      // The referenced lines span 99 by 1 units, so steps of 200 and 10 keep the copies apart:
      // insert 250 lands at (10000, 20).
      ins->SetPoint({double(i % 100) * 200, double(i / 100) * 10, 0});
      model->AddEntity(ins);
      c->Loads(ins);
    }
    TkxIterateState walkState;
    TkxIterateStateScope scope(c.get(), &walkState);
    double sum = 0;
    int64_t lines = 0;
    TkxIterateProc proc = [&](TkxDXFEntity* e) {
      if (e->GetEntType() == ceLine) {
        sum += TransformPointByMatrix(static_cast<TkxDXFLine*>(e)->GetPoint(), c->IterateState->Matrix).X;
        ++lines;
      }
      return 1;
    };
    for (auto _ : state) WalkLayoutEntities(model, c.get(), proc, nullptr);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(lines);
  }
  LoadXrefHook = savedLoad;
  XrefInsBaseHook = savedBase;
  XrefBlockNameOf = savedName;
  XrefDrawingReader = savedReader;
  std::error_code ec;
  // With the error code passed, a failed removal does not throw.
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_CadXrefWalk)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace cad_xrefvp_bench
