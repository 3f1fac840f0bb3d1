#include <benchmark/benchmark.h>

#include <string>

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/kinds/kxtablegen.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"

using namespace kv::cad;

namespace cad_tabellenblock_bench {

// A parts list of the given rows and 10 columns: a title row merged over
// all columns, every cell with a short text, every fifth row filled and a
// coloured rule under every tenth row.
void tabelleFuellen(TkxDXFAcadTable& t, int32_t rows) {
  t.SetSize(10, rows);
  for (int32_t c = 0; c < 10; ++c) t.SetColumnWidth(c, c == 1 ? 60 : 20);
  for (int32_t r = 0; r < rows; ++r) t.SetRowHeight(r, 8);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < 10; ++c) {
      TkxAcadTableCell* cell = t.GetCell(c, r);
      cell->SetTextHeight(2.5);
      cell->SetText(c == 1 ? "Stahlträger HEB " + std::to_string(100 + r % 20 * 20) : std::to_string(r * 10 + c));
      if (r % 5 == 4) cell->SetFillColor(TkxColorCAD(0, 254));
      if (r % 10 == 9) cell->SetBorderColor(cbBottom, TkxColorCAD(0, 1));
    }
  t.SetMergeRange(0, 0, 9, 0);
}

// Generating the block of a table: fills, cell texts laid out in Liberation
// Sans and grid lines. Items: cells. Growth from 100 to 1000 rows shows
// whether the work per cell stays constant.
void BM_CadTabellenblock(benchmark::State& state) {
  const int32_t rows = int32_t(state.range(0));
  TkxDXFConverter conv;
  conv.StyleByName("STANDARD")->TrueTypeName = "Liberation Sans";
  TkxDXFAcadTable t;
  tabelleFuellen(t, rows);
  int64_t entities = 0;
  for (auto _ : state) {
    TkxAcadTableGenerator g(&conv, &t);
    TkxDXFBlock* b = g.Generate();
    entities = b ? b->GetEntityCount() : 0;
  }
  state.SetItemsProcessed(state.iterations() * int64_t(rows) * 10);
  state.counters["entities"] = double(entities);
}
BENCHMARK(BM_CadTabellenblock)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Only the grid lines of the same tables (both directions). Items: cells.
void BM_CadTabellenGitter(benchmark::State& state) {
  const int32_t rows = int32_t(state.range(0));
  TkxDXFConverter conv;
  TkxDXFAcadTable t;
  tabelleFuellen(t, rows);
  size_t lines = 0;
  for (auto _ : state) {
    TkxAcadTableGenerator g(&conv, &t);
    std::vector<TkxDXFEntity*> out;
    g.MakeGridLines(out, 1);
    g.MakeGridLines(out, 0);
    lines = out.size();
    for (TkxDXFEntity* e : out) delete e;
  }
  state.SetItemsProcessed(state.iterations() * int64_t(rows) * 10);
  state.counters["lines"] = double(lines);
}
BENCHMARK(BM_CadTabellenGitter)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace cad_tabellenblock_bench
