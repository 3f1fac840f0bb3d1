// Typed points and mouse clicks make the same objects: a line whose second
// point is typed relative or polar in the coordinate-entry panel lands on the
// drawing exactly where the line of two clicks on the same pixels lands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/koordinateneingabe_uebernehmen.h"
#include "app/werkzeugeinheiten.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"
#include "snap/koordinateneingabe.h"
#include "testzeichnung.h"
#include "tools/zeichenfunktionen.h"

namespace kv::app {
namespace {

using namespace kv::global;

struct Linie {
  double x1, y1, x2, y2;
};

class EingabeWieKlick : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    test::leerezeichnungimschritt1();
    werkzeugeinheiteninstallieren();
    snap::koordinateneingabeanlegen(el);
    core::hauptfenster().zeichenflaeche = [this]() -> platform::Canvas* { return &leinwand; };
    Zoomfaktor = 2;
    Bildursprungx = 100;
    Bildursprungy = -50;
    Einheitenfaktor = 1;
    Massstab = 1;
    Planteilmassstab.fill(0);
    Koordinatenwinkel = 0;
    Fangenaktiv = 0;
    Rasteraktiv = 0;
    Tastaturklick = 0;
    Punktfixiert = 0;
    Funktionscode = 1;
    Mehrfachlinienmodus = 0;
    Klick1 = 1;
    Klick2 = Klick3 = Klick4 = 0;
    Ankerx = Ankery = -1;
  }
  void TearDown() override { core::hauptfenster().zeichenflaeche = nullptr; }

  void gruppe(int n, const std::string& x, const std::string& y, bool relativ, bool polar) {
    const snap::Punktgruppe& g = snap::Punktgruppen[size_t(n - 1)];
    el(g.xfeld).Text = x;
    el(g.yfeld).Text = y;
    el(g.relativ).Checked = relativ;
    el(g.polar).Checked = polar;
  }
  void ok() {
    snap::koordinateneingabeeinrichten(el);
    koordinateneingabeuebernehmen(el);
  }
  static Linie letzte() {
    Linie l{};
    core::holelinie(core::Objektanzahl, l.x1, l.y1, l.x2, l.y2);
    return l;
  }
  // The line of two clicks as the input dispatch makes them: the move puts
  // the point of the stage, the click takes it.
  static Linie geklickt(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    tools::zeichnen_bewegung1(x1, y1);
    Punkt1x = x1, Punkt1y = y1;
    tools::zeichnen_klick1(x1, y1);
    tools::zeichnen_bewegung2(x2, y2);
    Punkt2x = x2, Punkt2y = y2;
    tools::zeichnen_klick2(x2, y2);
    return letzte();
  }

  core::Steuerelemente el;
  platform::Image bild{400, 300};
  platform::RasterCanvas leinwand{bild, platform::CanvasRole::DrawingArea};
};

TEST_F(EingabeWieKlick, RelativUndPolarWieZweiKlicks) {
  // mm at 1:1, zoom 2: 30 mm right and 40 mm up are 15 and -20 pixels
  struct {
    const char* name;
    const char* x;
    const char* y;
    bool polar;
  } faelle[] = {{"relativ", "30", "40", false}, {"polar", "50", "53.13010235415598", true}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // the first point clicked, as the input dispatch does it
    const int32_t kx = 120, ky = 90;
    tools::zeichnen_bewegung1(kx, ky);
    Punkt1x = kx, Punkt1y = ky;
    Eingabepunktx = kx + Bildursprungx / Zoomfaktor;
    Eingabepunkty = ky + Bildursprungy / Zoomfaktor;
    tools::zeichnen_klick1(kx, ky);
    ASSERT_EQ(Klick2, 1);
    const double p1x = Punkt1x, p1y = Punkt1y;
    const int32_t vorher = core::Objektanzahl;
    gruppe(2, f.x, f.y, true, f.polar);
    ok();
    ASSERT_EQ(core::Objektanzahl, vorher + 1);
    const Linie getippt = letzte();

    const Linie klick = geklickt(int32_t(std::lround(p1x)), int32_t(std::lround(p1y)), int32_t(std::lround(p1x)) + 15,
                                 int32_t(std::lround(p1y)) - 20);
    ASSERT_EQ(core::Objektanzahl, vorher + 2);
    EXPECT_NEAR(getippt.x1, (kx * Zoomfaktor + Bildursprungx), 1e-9);
    // a polar angle passes through single precision: a hundredth of a micrometre
    EXPECT_NEAR(getippt.x1, klick.x1, 1e-5);
    EXPECT_NEAR(getippt.y1, klick.y1, 1e-5);
    EXPECT_NEAR(getippt.x2, klick.x2, 1e-5);
    EXPECT_NEAR(getippt.y2, klick.y2, 1e-5);
    EXPECT_NEAR(klick.x2 - klick.x1, 30, 1e-6);
    EXPECT_NEAR(klick.y2 - klick.y1, -40, 1e-6);
  }
}

}  // namespace
}  // namespace kv::app
