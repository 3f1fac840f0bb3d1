#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "snap/fangen.h"
#include "tools/zeichenfunktionen.h"
#include "tests/testzeichnung.h"
#include "a1linien.h"
#include "zeichenflaeche.h"

using namespace kv::core;
using namespace kv::global;

namespace {

// The snap settings of a drawing tool after its first click: snapping on, a
// capture radius of 10, the active sub-layer only, the system's mouse and
// clock as the program's start installs them. Which kinds of points snap is
// the caller's choice.
void fangeinstellungen() {
  Funktionscode = 1;
  Klick1 = 1;
  Fangenaktiv = 1;
  Fangradius = 10;
  Fangaktiveunterebene = 1;
  Linienanzeige = 1;
  kv::snap::fangeninstallieren();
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

namespace {

constexpr int32_t Schnittfangmausx = 640, Schnittfangmausy = 400;

// The line tool after its first click at one pixel per millimetre, snapping
// to end points, mid points, edges and line intersections, with the hooks
// the program's start installs (the system's mouse and clock).
void schnittfangwerkzeug() {
  kv::test::leerezeichnung();
  undozuruecksetzen();
  undoschrittanlegen();
  kv::snap::fangeninstallieren();
  Funktionscode = 1;
  Klick1 = 0;
  Klick2 = 1;
  Fangenaktiv = 1;
  Fangradius = 10;
  Fangaktiveunterebene = 1;
  Linienanzeige = Polygonanzeige = Flaechenanzeige = 1;
  Fangendpunkte = Fangmittelpunkte = Fangkanten = Fangschnittlinielinie = 1;
  Zoomfaktor = 1;
  Bildursprungx = Bildursprungy = 0;
  Punkt1x = Punkt1y = 100;
  Ankerx = Ankery = -1;
}

// A polygon from points around the cursor (pixels at this view), line style `stil`.
void schnittfangpolygon(const std::vector<std::array<double, 2>>& punkte, int16_t stil) {
  const int16_t vorher = Zeichenlinienstil;
  Zeichenlinienstil = stil;
  Punktanzahl = 0;
  for (const auto& p : punkte) {
    ++Punktanzahl;
    Punktx[size_t(Punktanzahl)] = Schnittfangmausx + p[0];
    Punkty[size_t(Punktanzahl)] = Schnittfangmausy + p[1];
  }
  polygonanlegen(0x204080, 0);
  setzeerstellstempel(Objektanzahl, Undoschritt);
  Zeichenlinienstil = vorher;
}

// One mouse move as the user waits for it, over n lines of 200 pixels that
// all cross each other inside the capture box (each passes within 2 pixels
// of the cursor); with `polygon` one polygon drawn as lines passes there
// too, so that both intersection searches run. The mouse goes to and fro
// by a pixel; each iteration is the line tool's move: the snap search, the
// old rubber band erased, the new one drawn.
void BM_Schnittfangbewegung(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  schnittfangwerkzeug();
  kv::bench::Zufall z;
  for (int32_t k = 0; k < n; ++k) {
    const double w = z.naechste() * 3.141592653589793;
    const double mx = Schnittfangmausx + (z.naechste() - 0.5) * 4, my = Schnittfangmausy + (z.naechste() - 0.5) * 4;
    auto& s = kv::test::eintrag(Linienliste, &linientabelleerweitern, artLinie, 1);
    s.x1 = mx - 100 * std::cos(w), s.y1 = my - 100 * std::sin(w);
    s.x2 = mx + 100 * std::cos(w), s.y2 = my + 100 * std::sin(w);
    s.linienart = 1, s.stift = 1;
  }
  if (state.range(1) == 1) schnittfangpolygon({{-50, -50}, {50, 50}, {50, -50}}, 1);
  kv::bench::Zeichenflaeche flaeche;
  int32_t k = 0, gefunden = 0;
  for (auto _ : state) {
    kv::tools::zeichnen_bewegung2(Schnittfangmausx + (k++ & 1), Schnittfangmausy);
    gefunden += Fangpunktgefunden;
  }
  kv::tools::zeichnen_gummiband2();
  state.counters["Treffer"] = benchmark::Counter(double(gefunden) / double(state.iterations()));
  Fangendpunkte = Fangmittelpunkte = Fangkanten = Fangschnittlinielinie = 0;
  kv::test::leerezeichnung();
}
// Arguments: lines, a polygon among them (1) or not (0).
BENCHMARK(BM_Schnittfangbewegung)
    ->ArgsProduct({{500, 2000, 8000, 20000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// The same move over two filled areas of p points each whose edges zigzag
// across each other inside the capture box (a freehand outline seen from
// far): every edge of one meets many of the other's.
void BM_Schnittfangbewegung_Flaechen(benchmark::State& state) {
  const int32_t p = int32_t(state.range(0));
  schnittfangwerkzeug();
  for (int v = 0; v < 2; ++v) {
    std::vector<std::array<double, 2>> punkte;
    for (int32_t k = 0; k < p; ++k) {
      const double t = -8 + 16.0 * k / p, u = (k & 1) ? 8 : -8;
      punkte.push_back(v == 0 ? std::array<double, 2>{t, u} : std::array<double, 2>{u, t});
    }
    schnittfangpolygon(punkte, -1);
  }
  kv::bench::Zeichenflaeche flaeche;
  Fangschnittpolygonpolygon = 1;
  int32_t k = 0;
  for (auto _ : state) kv::tools::zeichnen_bewegung2(Schnittfangmausx + (k++ & 1), Schnittfangmausy);
  kv::tools::zeichnen_gummiband2();
  Fangendpunkte = Fangmittelpunkte = Fangkanten = Fangschnittlinielinie = Fangschnittpolygonpolygon = 0;
  kv::test::leerezeichnung();
}
BENCHMARK(BM_Schnittfangbewegung_Flaechen)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The same move over n small circles around the cursor (radius 8 pixels,
// centres within 2 pixels of it): every chord of each lies in the capture
// box, and each pair crosses there.
void BM_Schnittfangbewegung_Kreise(benchmark::State& state) {
  const int32_t n = int32_t(state.range(0));
  schnittfangwerkzeug();
  kv::bench::Zufall z;
  for (int32_t k = 0; k < n; ++k) {
    bogenanlegen(0, 0, Schnittfangmausx + (z.naechste() - 0.5) * 4, Schnittfangmausy + (z.naechste() - 0.5) * 4, 8,
                 8, 0, 360, 0, 0);
    setzeerstellstempel(Objektanzahl, Undoschritt);
  }
  kv::bench::Zeichenflaeche flaeche;
  Fangschnittkreiskreis = 1;
  int32_t k = 0;
  for (auto _ : state) kv::tools::zeichnen_bewegung2(Schnittfangmausx + (k++ & 1), Schnittfangmausy);
  kv::tools::zeichnen_gummiband2();
  Fangendpunkte = Fangmittelpunkte = Fangkanten = Fangschnittlinielinie = Fangschnittkreiskreis = 0;
  kv::test::leerezeichnung();
}
BENCHMARK(BM_Schnittfangbewegung_Kreise)->Arg(2)->Arg(5)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
