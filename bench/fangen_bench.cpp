#include <benchmark/benchmark.h>

#include <cmath>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "snap/fangen.h"
#include "tests/testzeichnung.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// The snap settings of a drawing tool after its first click: snapping on, a
// capture radius of 10, the active sub-layer only, the cursor at the origin.
// Which kinds of points snap is the caller's choice.
void fangeinstellungen() {
  Funktionscode = 1;
  Klick1 = 1;
  Fangenaktiv = 1;
  Fangradius = 10;
  Fangaktiveunterebene = 1;
  Linienanzeige = 1;
  kv::snap::fangumgebung().mausposition = [] { return std::array<int32_t, 2>{0, 0}; };
}

// A drawing of n short lines on a square raster (20 units apart, 12 long,
// every second one upright), the snap settings of a drawing tool with end
// points, mid points, edges and line intersections on.
void zeichnunganlegen(int32_t n) {
  kv::test::leerezeichnung();
  undozuruecksetzen();
  undoschrittanlegen();
  const int32_t seite = int32_t(std::ceil(std::sqrt(double(n))));
  for (int32_t k = 0; k < n; ++k) {
    const double x = (k % seite) * 20.0, y = (k / seite) * 20.0;
    if (k % 2 == 0)
      linieanlegen(0, 0, x, y, x + 12, y, 0);
    else
      linieanlegen(0, 0, x, y, x, y + 12, 0);
    setzeerstellstempel(Objektanzahl, Undoschritt);
  }
  fangeinstellungen();
  Fangendpunkte = Fangmittelpunkte = Fangkanten = Fangschnittlinielinie = 1;
}

// One snap search at a cursor in the middle of the drawing.
void BM_Fangpunktsuchen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  zeichnunganlegen(n);
  const int32_t mitte = int32_t(std::sqrt(double(n))) * 10 + 3;
  double px = 0, py = 0;
  for (auto _ : state) {
    kv::snap::fangpunktsuchen(mitte, mitte, px, py);
    benchmark::DoNotOptimize(px);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
}
BENCHMARK(BM_Fangpunktsuchen)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The worst case of the intersection search: n circles whose rings all pass
// through the capture box (centres spread on a line, radii reaching the
// cursor), every pair crossing near it. The search is bounded in time.
void BM_Fangpunktsuchen_Kreisschnitte(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  kv::test::leerezeichnung();
  undozuruecksetzen();
  undoschrittanlegen();
  for (int32_t k = 0; k < n; ++k) {
    const double mx = 1000 + 3.0 * k;
    bogenanlegen(0, 0, mx, 1000, mx - 500 + 2, mx - 500 + 2, 0, 360, 0, 0);
    setzeerstellstempel(Objektanzahl, Undoschritt);
  }
  fangeinstellungen();
  Fangendpunkte = Fangmittelpunkte = Fangkanten = Fangschnittlinielinie = 0;
  Fangschnittkreiskreis = 1;
  double px = 0, py = 0;
  for (auto _ : state) {
    kv::snap::fangpunktsuchen(500, 1000, px, py);
    benchmark::DoNotOptimize(px);
  }
  state.SetItemsProcessed(state.iterations() * int64_t(n));
  Fangschnittkreiskreis = 0;
}
BENCHMARK(BM_Fangpunktsuchen_Kreisschnitte)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
