// Reading DXF tables: one large table (its cells, a field per row and the
// block made from the cells), and many small tables, each with its own
// style and field. Both should grow linearly with their size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "cad/entities/kinds/kxacadtables.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dxf/dxfreader.h"

namespace cad_dxftabellen_bench {

using namespace kv::cad;

void pair(std::string& s, int Code, const std::string& Value) {
  s += std::to_string(Code);
  s += '\n';
  s += Value;
  s += '\n';
}

std::string hex(int V) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", V);
  return buf;
}

void tableHead(std::string& s, int Handle, int Style, int Columns, int Rows) {
  pair(s, 0, "ACAD_TABLE");
  pair(s, 5, hex(Handle));
  pair(s, 100, "AcDbEntity");
  pair(s, 8, "0");
  pair(s, 100, "AcDbBlockReference");
  pair(s, 10, "0");
  pair(s, 20, "0");
  pair(s, 100, "AcDbTable");
  pair(s, 342, hex(Style));
  pair(s, 91, std::to_string(Rows));
  pair(s, 92, std::to_string(Columns));
  for (int r = 0; r < Rows; ++r) pair(s, 141, "0.8");
  for (int c = 0; c < Columns; ++c) pair(s, 142, "3.0");
}

void style(std::string& s, int Handle) {
  pair(s, 0, "TABLESTYLE");
  pair(s, 5, hex(Handle));
  pair(s, 100, "AcDbTableStyle");
  for (int k = 0; k < 3; ++k) {
    pair(s, 7, "STANDARD");
    pair(s, 140, "0.25");
  }
}

void field(std::string& s, int Handle) {
  pair(s, 0, "FIELD");
  pair(s, 5, hex(Handle));
  pair(s, 100, "AcDbField");
  pair(s, 1, "_text");
  pair(s, 2, "%<\\AcVar Date>%");
  pair(s, 7, "ACFD_FIELD_VALUE");
  pair(s, 301, "Wert");
}

// One table of Rows rows and 4 columns; the first cell of every row shows a
// field.
std::string largeTable(int Rows) {
  std::string s;
  pair(s, 0, "SECTION");
  pair(s, 2, "ENTITIES");
  tableHead(s, 0x100, 0x200, 4, Rows);
  for (int r = 0; r < Rows; ++r)
    for (int c = 0; c < 4; ++c) {
      pair(s, 171, "1");
      if (c == 0) pair(s, 344, hex(0x1000 + r));
      pair(s, 1, "Zelle " + std::to_string(r) + "/" + std::to_string(c));
    }
  pair(s, 0, "ENDSEC");
  pair(s, 0, "SECTION");
  pair(s, 2, "OBJECTS");
  style(s, 0x200);
  pair(s, 0, "FIELDLIST");
  pair(s, 5, "300");
  for (int r = 0; r < Rows; ++r) field(s, 0x1000 + r);
  pair(s, 0, "ENDSEC");
  pair(s, 0, "EOF");
  return s;
}

// Count tables of 2 x 2 cells, each with its style and one field.
std::string manyTables(int Count) {
  std::string s;
  pair(s, 0, "SECTION");
  pair(s, 2, "ENTITIES");
  for (int i = 0; i < Count; ++i) {
    tableHead(s, 0x10000 + i, 0x40000 + i, 2, 2);
    for (int k = 0; k < 4; ++k) {
      pair(s, 171, "1");
      if (k == 0) pair(s, 344, hex(0x80000 + i));
      pair(s, 1, "T" + std::to_string(i));
    }
  }
  pair(s, 0, "ENDSEC");
  pair(s, 0, "SECTION");
  pair(s, 2, "OBJECTS");
  pair(s, 0, "FIELDLIST");
  pair(s, 5, "300");
  for (int i = 0; i < Count; ++i) {
    style(s, 0x40000 + i);
    field(s, 0x80000 + i);
  }
  pair(s, 0, "ENDSEC");
  pair(s, 0, "EOF");
  return s;
}

// Loads the text again and again into a new drawing; freeing it is not timed.
void laden(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    auto c = std::make_unique<TkxDXFConverter>();
    LoadDXFFromText(*c, text);
    benchmark::DoNotOptimize(c->GetCount(skBlocks));
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
}

void BM_CadDxfGrosseTabelle(benchmark::State& state) {
  const int rows = int(state.range(0));
  const std::string text = largeTable(rows);
  laden(state, text);
  state.SetItemsProcessed(state.iterations() * rows * 4);
  state.counters["Zellen"] = double(rows) * 4;
}
BENCHMARK(BM_CadDxfGrosseTabelle)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_CadDxfVieleTabellen(benchmark::State& state) {
  const int count = int(state.range(0));
  const std::string text = manyTables(count);
  laden(state, text);
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["Tabellen"] = double(count);
}
BENCHMARK(BM_CadDxfVieleTabellen)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The same without making the tables' blocks: the reader's own share.
void BM_CadDxfVieleTabellenOhneBlock(benchmark::State& state) {
  const int count = int(state.range(0));
  const std::string text = manyTables(count);
  auto generator = TableBlockGenerator;
  TableBlockGenerator = nullptr;
  laden(state, text);
  TableBlockGenerator = generator;
  state.SetItemsProcessed(state.iterations() * count);
  state.counters["Tabellen"] = double(count);
}
BENCHMARK(BM_CadDxfVieleTabellenOhneBlock)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace cad_dxftabellen_bench
