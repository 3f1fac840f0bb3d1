#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "cad/entities/base/kxmtextparser.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

using namespace kv::cad;

namespace cad_mtext_bench {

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

// The same contents laid out as MTEXT entities of height 2.5 in a width of
// 40 units (wrapped), in Liberation Sans through the font library: each
// string is parsed, its pieces measured, wrapped and placed in lines, and
// the MText placed by its attachment point. Growth from 10,000 to 100,000
// strings shows whether the work per string stays constant.
void BM_CadMTextLayout(benchmark::State& state) {
  const auto inhalte = mtextInhalte(size_t(state.range(0)));
  TkxDXFConverter conv;
  conv.StyleByName("STANDARD")->TrueTypeName = "Liberation Sans";
  TkxDXFMText m;
  m.TextHeight = 2.5;
  m.RectWidth = 40;
  m.Attachment = 5;
  size_t teile = 0;
  for (auto _ : state) {
    for (const auto& s : inhalte) {
      m.Contents = s;
      m.Loaded(&conv);
      teile += size_t(m.GetBlock()->GetEntityCount());
    }
  }
  benchmark::DoNotOptimize(teile);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(inhalte.size()));
}
BENCHMARK(BM_CadMTextLayout)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace cad_mtext_bench
