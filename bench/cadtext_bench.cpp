// Name lists and code-page text of the CAD library over growing sizes: filling
// a sorted name list (one binary search and insertion per name) and looking
// every name up again; converting 8-bit drawing text through the byte tables
// and through the system converters (opened once per thread).
#include <benchmark/benchmark.h>

#include <string>

#include "cad/entities/base/codepages.h"
#include "cad/entities/base/kxstringlist.h"
#include "cad/entities/base/kxstrings.h"

namespace {

void BM_NamenlisteFuellenUndSuchen(benchmark::State& state) {
  const int n = int(state.range(0));
  std::vector<std::string> namen;
  for (int i = 0; i < n; ++i) namen.push_back("LAYER" + std::to_string((i * 7919) % n) + "=" + std::to_string(i));
  for (auto _ : state) {
    kv::cad::TkxStringListNamed liste;
    for (const std::string& e : namen) liste.Add(e);
    int gefunden = 0;
    for (int i = 0; i < n; ++i) gefunden += liste.IndexOfName("LAYER" + std::to_string(i)) >= 0;
    benchmark::DoNotOptimize(gefunden);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_NamenlisteFuellenUndSuchen)->RangeMultiplier(4)->Range(64, 16384)->Complexity();

std::string text8Bit(int64_t n) {
  std::string s;
  for (int64_t i = 0; i < n; ++i) s += char(0x40 + (i * 37) % 0xC0);
  return s;
}

void BM_AnsiToWideByCodePage(benchmark::State& state) {
  const std::string s = text8Bit(state.range(0));
  std::string wide;
  for (auto _ : state) {
    kv::cad::AnsiToWideByCodePage(1251, s, wide);
    benchmark::DoNotOptimize(wide.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AnsiToWideByCodePage)->Arg(64)->Arg(65536);

void BM_StrToWideCodePage(benchmark::State& state) {
  const std::string s = text8Bit(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(kv::cad::StrToWideCodePage(s, 1252));
  state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_StrToWideCodePage)->Arg(64)->Arg(65536);

}  // namespace
