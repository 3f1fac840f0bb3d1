#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/readers/dxf/dxfreader.h"

using namespace kv::cad;

namespace cad_dxfreihenfolge_bench {

// A DXF file of n lines in model space with a sort table that draws them
// in reverse order (Sharing: every second line shares its handle with the
// one before, so the table is applied by keys instead of slots).
std::string reihenfolgeDatei(int32_t n, bool Sharing) {
  std::string s =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n0\nBLOCK_RECORD\n5\n1F\n2\n*Model_Space\n0\nENDTAB\n0\n"
      "ENDSEC\n0\nSECTION\n2\nENTITIES\n";
  char buf[160];
  for (int32_t i = 0; i < n; ++i) {
    const int32_t h = 0x100 + (Sharing ? i / 2 * 2 : i);
    std::snprintf(buf, sizeof buf, "0\nLINE\n5\n%X\n8\n0\n10\n%d\n20\n0\n11\n%d\n21\n1\n", h, i, i);
    s += buf;
  }
  s += "0\nENDSEC\n0\nSECTION\n2\nOBJECTS\n0\nSORTENTSTABLE\n5\n50\n330\n1F\n100\nAcDbSortentsTable\n";
  for (int32_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "331\n%X\n5\n%X\n", 0x100 + i, 0x100 + (n - 1 - i));
    s += buf;
  }
  s += "0\nENDSEC\n0\nEOF\n";
  return s;
}

void BM_CadDxfReihenfolge(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const std::string datei = reihenfolgeDatei(n, state.range(1) != 0);
  for (auto _ : state) {
    TkxDXFConverter c;
    LoadDXFFromText(c, datei);
    benchmark::DoNotOptimize(c.GetModelLayout()->GetEntity(0));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadDxfReihenfolge)
    ->ArgsProduct({{1000, 8000, 64000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace cad_dxfreihenfolge_bench
