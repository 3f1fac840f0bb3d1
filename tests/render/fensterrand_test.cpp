// Lines along the edges of the window: the render pass culls a line whose
// ends both lie beyond one edge, farther than its pen and ends reach, before
// it converts the line to pixels. A line on the edge row or column, a
// fraction of a pixel inside, or a fraction outside (its pixels land on the
// edge) must be drawn at every view; one beyond its reach is not drawn, as
// the converted ends decide. The window is a part of the picture
// (links/oben/rechts/unten inside it), so that what the cull wrongly keeps
// shows beside the window as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/rastercanvas.h"
#include "render/renderer.h"
#include "durchgangszustand.h"
#include "testansichten.h"
#include "testzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using kv::platform::CanvasRole;
using kv::platform::Image;
using kv::platform::RasterCanvas;
using kv::test::Testansicht;

namespace fensterrand_test {

constexpr int32_t Randbreite = 200, Randhoehe = 150;
constexpr int32_t L = 40, T = 30, R = 160, B = 120;  // the window, in pixels of the picture

// A line across the window's edge zone, at `lage` pixels from an edge
// (negative: outside), parallel to it.
struct Randlinie {
  const char* kante;  // "links", "rechts", "oben", "unten"
  double lage;
  bool gezeichnet;  // its pixels show
};
const Randlinie Randlinien[] = {
    {"links", 0.05, true},   {"links", 0.3, true},    {"links", -0.2, true},  {"links", -6, false},
    {"links", -3, false},    {"rechts", 0.05, true},  {"rechts", 0.4, true},  {"rechts", -0.3, true},
    {"rechts", -5, false},   {"oben", 0.05, true},    {"oben", 0.45, true},   {"oben", -0.2, true},
    {"oben", -4, false},     {"unten", 0.05, true},   {"unten", 0.2, true},   {"unten", -0.3, true},
    {"unten", -3.5, false},
};

class Fensterrand : public ::testing::TestWithParam<Testansicht> {
 protected:
  kv::test::Ansichtshalter ansicht;
  Image bild{Randbreite, Randhoehe};

  void SetUp() override {
    kv::test::durchgangvorbereiten();
    ansicht.setzen(GetParam());
    Anzeigemodus = 1;
    Stiftbreite.fill(GetParam().zoom);  // one pixel at every view
  }
  void TearDown() override {
    Anzeigemodus = 0;
    kv::test::leerezeichnung();
  }

  // The picture of one line from (px1, py1) to (px2, py2), in pixels of the picture.
  int32_t gemalt(double px1, double py1, double px2, double py2) {
    kv::test::leerezeichnung();
    Undoschritt = 5;
    const Testansicht& a = GetParam();
    auto& s = kv::test::eintrag(Linienliste, &linientabelleerweitern, artLinie);
    s.x1 = a.weltx(px1), s.y1 = a.welty(py1), s.x2 = a.weltx(px2), s.y2 = a.welty(py2);
    s.linienart = 1, s.stift = 1, s.farbe = 0;
    for (int32_t y = 0; y < Randhoehe; ++y)
      for (int32_t x = 0; x < Randbreite; ++x) bild.setPixel(x, y, 0xFFFFFF);
    RasterCanvas leinwand(bild, CanvasRole::BackBuffer);
    kv::render::objektbereichzeichnen(leinwand, 0, Objektanzahl, a.ursprungx, a.ursprungy, Randbreite, Randhoehe,
                                      L, T, R, B, a.zoom, 1);
    int32_t n = 0;
    // (the pass frames the back buffer's border: not counted)
    for (int32_t y = 1; y + 1 < Randhoehe; ++y)
      for (int32_t x = 1; x + 1 < Randbreite; ++x) n += bild.pixel(x, y) != 0xFFFFFF;
    return n;
  }
};

TEST_P(Fensterrand, LinienAmRandGezeichnetJenseitsNicht) {
  for (const Randlinie& r : Randlinien) {
    SCOPED_TRACE(std::string(r.kante) + " " + std::to_string(r.lage));
    const std::string k = r.kante;
    int32_t n = 0;
    if (k == "links") n = gemalt(L - (-r.lage), 60, L - (-r.lage), 90);
    if (k == "rechts") n = gemalt(R + (-r.lage), 60, R + (-r.lage), 90);
    if (k == "oben") n = gemalt(80, T - (-r.lage), 120, T - (-r.lage));
    if (k == "unten") n = gemalt(80, B + (-r.lage), 120, B + (-r.lage));
    if (r.gezeichnet)
      EXPECT_GE(n, 29);
    else
      EXPECT_EQ(n, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Fensterrand, ::testing::ValuesIn(kv::test::Testansichten),
                         kv::test::ansichtsname<::testing::TestParamInfo<Testansicht>>);

}  // namespace fensterrand_test
