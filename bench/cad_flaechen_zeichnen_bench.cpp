/*
 * Measures how long a CAD image full of holed square areas takes to draw, once for each kind of
 * filling. Each benchmark passes its Art to zeichnen, which has flaechen build the drawing and
 * then hands the finished image and its area count to cadbildzeichnen. Within flaechen the Art
 * decides both the class of the entities and whether a pattern line or gradient colours are set.
 */
#include <benchmark/benchmark.h>

#include "cadzeichnen.h"

#include <cmath>
#include <memory>

#include "cad/entities/kinds/kxboundary.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"
#include "cad/image/kximage.h"
#include "platform/rastercanvas.h"

using namespace kv::cad;

namespace cad_flaechen_zeichnen_bench {

enum class Art { Voll, Muster, Verlauf };

Tkx2DPolyline* quadrat(double X0, double Y0, double X1, double Y1) {
  auto* pl = new Tkx2DPolyline();
  for (TF2DPoint v : {TF2DPoint{X0, Y0}, TF2DPoint{X1, Y0}, TF2DPoint{X1, Y1}, TF2DPoint{X0, Y1}}) pl->AddVertex(v);
  return pl;
}

// A CAD image of n square areas with a square hole each, in a grid of the
// canvas's proportions over 1600 x 900 drawing units: solid fills (as the
// DXF reader makes solid hatches), hatches of 45-degree lines about eight
// to an area, or linear two-colour gradients.
std::unique_ptr<TkxCADImage> flaechen(int32_t n, Art art) {
  auto image = std::make_unique<TkxCADImage>();
  TkxDXFConverter& c = *image->Converter();
  TkxDXFLayer* layer = c.LayerByName("0");
  TkxDXFBlock* model = c.GetLayoutBlock(c.GetModelLayout());
  // With w columns the cells are 1600 / w wide, and w = sqrt(n * 16 / 9) makes the rows fill about
  // 900 units. For n = 1000 that is 42.2, rounded up to 43 columns of 37.2 units and 24 rows, 893
  // units high.
  const int32_t spalten = std::max(1, int32_t(std::ceil(std::sqrt(n * 16.0 / 9.0))));
  const double zelle = 1600.0 / spalten;
  c.SetLoading(true);
  for (int32_t i = 0; i < n; ++i) {
    const double x = (i % spalten) * zelle, y = (i / spalten) * zelle;
    TkxCADCurvePolygon* a = art == Art::Muster ? new TkxCADHatch() : new TkxCADCurvePolygon();
    // The outer square stops at 0.9 of the cell, so neighbouring areas never touch.
    a->AddBoundary(1)->AddCurve(quadrat(x, y, x + zelle * 0.9, y + zelle * 0.9));
    a->AddBoundary(1)->AddCurve(quadrat(x + zelle * 0.3, y + zelle * 0.3, x + zelle * 0.6, y + zelle * 0.6));
    // The cast yields null for the plain polygons, so only Muster gets a pattern line.
    if (auto* h = kx_cast<TkxCADHatch>(a)) h->AddPatternLine({0, 0, 0}, zelle / 8, 45);
    if (art == Art::Verlauf) {
      a->SetGradientName("LINEAR");
      a->SetGradientColor(0, TkxColorCAD(0, 1 + i % 7));
      // The shift by 3 modulo 7 keeps the two colours different: i = 5 gives 6 and 2.
      a->SetGradientColor(1, TkxColorCAD(0, 1 + (i + 3) % 7));
    }
    a->SetLayer(layer);
    a->SetColorCAD(TkxColorCAD(0, 1 + i % 7));
    model->AddEntity(a);
    c.Loads(a);
  }
  c.SetLoading(false);
  // Has to follow the loop, since box and extents are taken from the entities present.
  image->RefreshCurrentLayout();
  return image;
}

void zeichnen(benchmark::State& state, Art art) {
  const int32_t n = int32_t(state.range(0));
  std::unique_ptr<TkxCADImage> image = flaechen(n, art);
  kv::bench::cadbildzeichnen(state, *image, n);
}

void BM_CadFlaechenVoll(benchmark::State& state) { zeichnen(state, Art::Voll); }
BENCHMARK(BM_CadFlaechenVoll)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CadFlaechenMuster(benchmark::State& state) { zeichnen(state, Art::Muster); }
BENCHMARK(BM_CadFlaechenMuster)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_CadFlaechenVerlauf(benchmark::State& state) { zeichnen(state, Art::Verlauf); }
BENCHMARK(BM_CadFlaechenVerlauf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace cad_flaechen_zeichnen_bench
