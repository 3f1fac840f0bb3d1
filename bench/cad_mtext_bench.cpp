#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "cad/entities/base/kxmtextparser.h"

using namespace kv::cad;

namespace {

// Contents as drawings carry them: plain labels, formatted paragraphs,
// fractions and escapes, mixed in fixed proportions.
std::vector<std::string> mtextInhalte(size_t n) {
  static const char* const kMuster[] = {
      "Raum 1.04 Küche",
      "{\\fArial|b1|i0;\\H2.5x;Grundriss} EG\\P\\C1;Maßstab 1:100",
      "Ø%%c20 \\S1/2; Zoll\\P\\pi2,l3,t4,8;Pos.^I12^I\\U+00B1\\U+0030,5",
      "\\A1;{\\H0.7x;\\S+0,1^-0,2;}\\~mm \\LUnterstrichen\\l und \\Ooben\\o",
      "\\W0.8;\\Q15;Schräg und schmal {\\T1.1;gesperrt} %%d%%p",
  };
  std::vector<std::string> v(n);
  std::mt19937 zufall(11);
  for (size_t i = 0; i < n; ++i) v[i] = std::string(kMuster[zufall() % 5]) + std::to_string(i);
  return v;
}

void BM_CadMTextParse(benchmark::State& state) {
  const auto inhalte = mtextInhalte(100000);
  TkxMTextParser parser;
  parser.Base.FontName = "txt.shx";
  size_t teile = 0;
  for (auto _ : state) {
    for (const auto& s : inhalte) {
      parser.Parse(s);
      teile += parser.Pieces.size();
    }
  }
  benchmark::DoNotOptimize(teile);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(inhalte.size()));
}
BENCHMARK(BM_CadMTextParse)->Unit(benchmark::kMillisecond);

}  // namespace
