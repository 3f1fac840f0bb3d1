// Reading the symbol tables of a DXF file: a file of Count text styles
// (STYLE), of Count dimension styles (DIMSTYLE), and of text styles that
// carry a second name in group 2, read in a fresh process each time. The
// time per entry should stay the same as the table grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"
#include "cad/readers/dxf/dxfimage.h"
#include "frischerprozess.h"

namespace cad_dxfsymboltabellen_bench {

using namespace kv::cad;

void paar(std::string& s, int Code, const std::string& Wert) {
  s += std::to_string(Code);
  s += '\n';
  s += Wert;
  s += '\n';
}

enum class Art { Textstile, Bemassungsstile, ZweiteNamen };

// Names in random order, as a file written by hand or merged from several
// drawings holds them.
std::string tabellendatei(Art art, int Anzahl) {
  std::mt19937 zufall(uint32_t(Anzahl) * 7 + uint32_t(art));
  std::string s;
  paar(s, 0, "SECTION");
  paar(s, 2, "TABLES");
  paar(s, 0, "TABLE");
  paar(s, 2, art == Art::Bemassungsstile ? "DIMSTYLE" : "STYLE");
  paar(s, 70, std::to_string(Anzahl));
  for (int i = 0; i < Anzahl; ++i) {
    const std::string name = "S" + std::to_string(zufall() % 1000000) + "_" + std::to_string(i);
    if (art == Art::Bemassungsstile) {
      paar(s, 0, "DIMSTYLE");
      paar(s, 2, name);
      paar(s, 70, "0");
      paar(s, 40, "1.0");
      paar(s, 41, "2.5");
      paar(s, 140, "2.5");
    } else {
      paar(s, 0, "STYLE");
      paar(s, 2, name);
      if (art == Art::ZweiteNamen) paar(s, 2, name + "_B");
      paar(s, 70, "0");
      paar(s, 40, "0.0");
      paar(s, 41, "1.0");
      paar(s, 50, "0.0");
      paar(s, 71, "0");
      paar(s, 42, "2.5");
      paar(s, 3, "txt");
      paar(s, 4, "");
    }
  }
  paar(s, 0, "ENDTAB");
  paar(s, 0, "ENDSEC");
  paar(s, 0, "EOF");
  return s;
}

void lesen(benchmark::State& state, Art art) {
  const int anzahl = int(state.range(0));
  const std::string text = tabellendatei(art, anzahl);
  for (auto _ : state) {
    const kv::bench::Messung m = kv::bench::imfrischenprozess([] {}, [&] {
      auto bild = std::make_unique<TkxCADdxfImage>();
      bild->ProgressEnabled = false;
      std::istringstream strom(text);
      bild->LoadFromStream(strom);
      TkxDXFConverter* c = bild->Converter();
      const TkxDXFTable* t = art == Art::Bemassungsstile ? c->DimStyles : c->Styles;
      kv::bench::bericht() = t ? t->GetEntityCount() : 0;
      [[maybe_unused]] auto* behalten = bild.release();
      return true;
    });
    if (!m.ok || m.wert < anzahl) {
      state.SkipWithError("the table did not keep every entry");
      break;
    }
    state.SetIterationTime(m.sekunden);
    state.counters["us_pro_Eintrag"] = m.sekunden * 1e6 / anzahl;
    state.counters["SpitzeMiB"] = m.spitzemib - m.startmib;
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * anzahl);
}

void BM_DxfTextstile(benchmark::State& state) { lesen(state, Art::Textstile); }
void BM_DxfBemassungsstile(benchmark::State& state) { lesen(state, Art::Bemassungsstile); }
void BM_DxfTextstileZweiteNamen(benchmark::State& state) { lesen(state, Art::ZweiteNamen); }

BENCHMARK(BM_DxfTextstile)->Arg(10000)->Arg(20000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfBemassungsstile)->Arg(10000)->Arg(20000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DxfTextstileZweiteNamen)->Arg(10000)->Arg(20000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace cad_dxfsymboltabellen_bench
