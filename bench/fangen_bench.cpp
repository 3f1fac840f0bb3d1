#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "snap/fangen.h"
#include "tests/testzeichnung.h"
#include "a1linien.h"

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

// The user's case: a drawing tool after its first click, moving the mouse
// over a plan of n random lines that cross each other (seven colours on 20
// layers, see a1linien.h), with end points, mid points, edges and line
// intersections on. The view shows the whole A1 sheet on a 1920 x 1080
// drawing area (fit) or a tenth of it around the sheet's centre (zoom 10);
// the scope is the active sub-layer or every visible layer. Each round
// snaps at one of 16 random cursor places of the view, so that no lucky
// place (empty paper, or a place the caches remember) decides the figure.
void BM_Fangpunktsuchen(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  const double zoom = double(state.range(1));
  kv::bench::linienanlegen(n);
  fangeinstellungen();
  Fangendpunkte = Fangmittelpunkte = Fangkanten = Fangschnittlinielinie = 1;
  if (state.range(2) == 1) Fangsichtbareebenen = Fangsichtbareunterebenen = 1;
  const double breite = 1920, hoehe = 1080;
  Zoomfaktor = std::max(kv::bench::A1breite / breite, kv::bench::A1hoehe / hoehe) / zoom;
  Bildursprungx = kv::bench::A1breite / 2 - breite * Zoomfaktor / 2;
  Bildursprungy = kv::bench::A1hoehe / 2 - hoehe * Zoomfaktor / 2;
  kv::bench::Zufall z;
  int32_t orte[16][2];
  for (auto& o : orte) o[0] = int32_t(z.naechste() * breite), o[1] = int32_t(z.naechste() * hoehe);
  double px = 0, py = 0;
  int32_t gefunden = 0, k = 0;
  for (auto _ : state) {
    const auto& o = orte[k++ & 15];
    kv::snap::fangpunktsuchen(o[0], o[1], px, py);
    gefunden += Fangpunktgefunden;
    benchmark::DoNotOptimize(px);
  }
  state.counters["Treffer"] = benchmark::Counter(double(gefunden) / double(state.iterations()));
  state.SetItemsProcessed(state.iterations() * int64_t(n));
  Fangsichtbareebenen = Fangsichtbareunterebenen = 0;
  kv::test::leerezeichnung();
}
// Arguments: lines, zoom (1: the sheet fits), scope (0: active sub-layer, 1: every visible layer).
BENCHMARK(BM_Fangpunktsuchen)
    ->ArgsProduct({{10000, 100000, 1000000}, {1, 10}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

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
