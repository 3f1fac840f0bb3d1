#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "heapbelegt.h"

#include "cad/entities/base/kxgeometry.h"
#include "cad/fonts/kxglyphs.h"

using namespace kv::cad;

namespace cad_glyphs_bench {

// Short texts as drawings label rooms, axes and heights.
std::vector<std::string> shortTexts(int32_t N) {
  static const char* const words[] = {"Raum ", "Achse ", "OK FFB ", "Tuer ", "Fenster ", "Wand "};
  std::vector<std::string> texts;
  texts.reserve(size_t(N));
  for (int32_t i = 0; i < N; ++i) texts.push_back(words[i % 6] + std::to_string(i % 997) + "." + std::to_string(i % 7));
  return texts;
}

// Outlines of N short texts from a warm glyph cache, each through its own
// placement matrix. Reports strings per second and the points per string.
void BM_CadGlyphOutlines(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxContainerOfTextGlyphs container;
  TkxTextGlyph* cache = container.AddFont("Arial", 0, 0);
  const std::vector<std::string> texts = shortTexts(n);
  for (const std::string& t : texts) PrepareGlyphs(cache, t, u"", nullptr);
  const double s = 2.5 * cache->GetSizeFactor() / GlyphFontHeight;
  size_t points = 0;
  TkxGlyphOutlines lines;
  for (auto _ : state) {
    points = 0;
    for (int32_t i = 0; i < n; ++i) {
      lines.clear();
      TFMatrix m = MakeScaleMatrixXYZ(s, s, 1);
      m.M[3][0] = i;
      GetTextPolylines(cache, texts[size_t(i)], u"", nullptr, nullptr, lines, m, 0);
      for (const auto& l : lines) points += l.size();
    }
    benchmark::DoNotOptimize(points);
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["Punkte/Text"] = double(points) / n;
}
BENCHMARK(BM_CadGlyphOutlines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Boxes of N short texts from a warm cache.
void BM_CadGlyphBoxes(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  TkxContainerOfTextGlyphs container;
  TkxTextGlyph* cache = container.AddFont("Arial", 0, 0);
  const std::vector<std::string> texts = shortTexts(n);
  for (const std::string& t : texts) PrepareGlyphs(cache, t, u"", nullptr);
  const TFMatrix m = MakeRotateMatrixZ(30);
  double metrics[11];
  for (auto _ : state) {
    double sum = 0;
    for (int32_t i = 0; i < n; ++i) {
      TFRect box;
      GetGlyphBox(cache, texts[size_t(i)], u"", box, metrics, m);
      sum += box.Right;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CadGlyphBoxes)->Arg(100000)->Unit(benchmark::kMillisecond);

// A cold cache: the glyphs of the printable ASCII characters read from the
// font and flattened. Reports characters per second and heap bytes per glyph.
void BM_CadGlyphsMake(benchmark::State& state) {
  std::string ascii;
  for (char c = 0x20; c < 0x7F; ++c) ascii += c;
  double bytesPerGlyph = 0;
  for (auto _ : state) {
    TkxContainerOfTextGlyphs container;
    const size_t before = heapbelegt();
    TkxTextGlyph* cache = container.AddFont("Liberation Serif", 0, 0);
    PrepareGlyphs(cache, ascii, u"", nullptr);
    bytesPerGlyph = double(heapbelegt() - before) / double(ascii.size());
    benchmark::DoNotOptimize(cache->GetGlyph('W'));
  }
  state.SetItemsProcessed(state.iterations() * int64_t(ascii.size()));
  state.counters["Bytes/Glyphe"] = bytesPerGlyph;
}
BENCHMARK(BM_CadGlyphsMake)->Unit(benchmark::kMillisecond);

}  // namespace cad_glyphs_bench
