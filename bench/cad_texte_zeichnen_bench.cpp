#include <benchmark/benchmark.h>

#include "cadzeichnen.h"

#include <memory>
#include <string>

#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"
#include "cad/image/kximage.h"
#include "platform/fontprovider.h"
#include "platform/freetypefonts.h"
#include "platform/rastercanvas.h"

using namespace kv::cad;

namespace cad_texte_zeichnen_bench {

// A CAD image of n texts ("Raum 1234", 8 units high, Liberation Sans)
// spread over a drawing of 1920 x 1080 units, all of them upright or all
// turned by 30 degrees, and its extents set to that drawing, so that it is
// drawn at one pixel per unit.
std::unique_ptr<TkxCADImage> zeichnung(int32_t n, float winkel) {
  auto image = std::make_unique<TkxCADImage>();
  image->SetBorderType(bkAbsolute);
  image->SetBorderSize(0);
  TkxDXFConverter& c = *image->Converter();
  c.StyleByName("STANDARD")->TrueTypeName = "Liberation Sans";
  TkxDXFLayer* layer = c.LayerByName("0");
  TkxDXFBlock* model = c.GetLayoutBlock(c.GetModelLayout());
  c.SetLoading(true);
  uint32_t zufall = 12345;
  auto naechste = [&zufall](uint32_t bis) {
    zufall = zufall * 1664525u + 1013904223u;
    return (zufall >> 8) % bis;
  };
  for (int32_t i = 0; i < n; ++i) {
    auto* t = new TkxDXFText();
    t->SetText("Raum " + std::to_string(i % 10000));
    t->SetHeight(8);
    t->SetPoint({double(naechste(1860)), double(naechste(1060)), 0});
    t->SetRotation(winkel);
    t->SetLayer(layer);
    t->SetColorCAD(TkxColorCAD(0, 1 + i % 7));
    model->AddEntity(t);
    c.Loads(t);
  }
  c.SetLoading(false);
  image->RefreshCurrentLayout();
  image->SetExtents(TFRect{0, 1080, 0, 1920, 0, 0});
  return image;
}

void zeichnen(benchmark::State& state, float winkel) {
  const int32_t n = int32_t(state.range(0));
  kv::platform::setFontProvider(std::make_shared<kv::platform::FreeTypeFontProvider>());
  std::unique_ptr<TkxCADImage> image = zeichnung(n, winkel);
  kv::bench::cadbildzeichnen(state, *image, n);
  kv::platform::setFontProvider(nullptr);
}

// Upright texts: the canvas writes each string with scaled advances.
void BM_CadTexteZeichnen(benchmark::State& state) { zeichnen(state, 0); }
BENCHMARK(BM_CadTexteZeichnen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Turned texts: the glyph outlines are filled through each text's matrix.
void BM_CadTexteZeichnenGedreht(benchmark::State& state) { zeichnen(state, 30); }
BENCHMARK(BM_CadTexteZeichnenGedreht)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace cad_texte_zeichnen_bench
