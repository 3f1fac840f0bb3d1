#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "heapbelegt.h"

#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

using namespace kv::cad;

namespace cad_texte_bench {

// Texts of a drawing placed and measured at loading in an installed
// TrueType face (Liberation Sans), with every alignment code in turn, a
// second point for the aligned ones and a diameter sign to look up: the
// load step only (the texts are made beforehand). Reports texts per second
// and the heap bytes a loaded text holds.
void BM_CadTexteLaden(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  double bytesProText = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto c = std::make_unique<TkxDXFConverter>();
    c->StyleByName("STANDARD")->TrueTypeName = "Liberation Sans";
    std::vector<std::unique_ptr<TkxDXFText>> texte;
    texte.reserve(std::size_t(n));
    for (int32_t i = 0; i < n; ++i) {
      auto t = std::make_unique<TkxDXFText>();
      t->SetText("Raum " + std::to_string(i) + " %%c20");
      t->SetHeight(2.5);
      t->SetPoint({double(i % 1000) * 20, double(i / 1000) * 5, 0});
      t->SetPoint1({double(i % 1000) * 20 + 15, double(i / 1000) * 5, 0});
      t->HAlign = uint8_t(i % 6);
      t->VAlign = uint8_t(i % 4);
      t->SetRotation(float(i % 360));
      texte.push_back(std::move(t));
    }
    const std::size_t vorher = heapbelegt();
    state.ResumeTiming();
    for (auto& t : texte) t->Loaded(c.get());
    state.PauseTiming();
    bytesProText = double(heapbelegt() - vorher) / n;
    TFRect b;
    texte[std::size_t(n) / 2]->GetBox(b);
    benchmark::DoNotOptimize(b);
    texte.clear();
    c.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["Bytes/Text"] = bytesProText;
  state.counters["sizeof"] = double(sizeof(TkxDXFText));
}
BENCHMARK(BM_CadTexteLaden)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace cad_texte_bench
