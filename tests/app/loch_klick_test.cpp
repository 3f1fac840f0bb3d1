// The hole tool through the drawing area's mouse dispatch, without snapping:
// the first click near a corner of a polygon starts the hole at that corner,
// as the other tools take an object within the catch radius. At a zoom like
// 0,37 no pixel falls on a corner exactly.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/einstellungenladen.h"
#include "app/fenster.h"
#include "app/fenster_maus.h"
#include "app/werkzeugeinheiten.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "platform/image.h"
#include "platform/messagebox.h"
#include "platform/rastercanvas.h"
#include "tests/app/apptesthilfen.h"
#include "tests/globalsicherung.h"
#include "tests/testansichten.h"
#include "tests/testzeichnung.h"

namespace kv::app {
namespace {

using namespace kv::global;
using Punkte = std::vector<std::array<double, 2>>;

class LochKlick : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  kv::test::Auswahlstand auswahlstand_;  // and the selection the tests make
  kv::test::Registrierungsstand registrierungen_;  // the button handlers the tool units register
  kv::test::Globalsicherung sicherung_;  // and the settings and click state set here
  TFenster f;
  platform::Image bild{400, 300};
  platform::RasterCanvas leinwand{bild, platform::CanvasRole::DrawingArea};
  platform::MessageBoxRecorder boxen;

  LochKlick() {
    sicherung_.sichern(Koordinatenwinkel, Fangenaktiv, Rasteraktiv, Winkelraster, Laengenraster, Fangradius,
                       Polygonanzeige, Flaechenanzeige, Klick1, Klick2, Klick3, Klick4, Klick5, Ankerx, Ankery, Bereit,
                       Beschaeftigt, Punktfixiert, Tastaturklick, Bewegungssperre, Druckjobaktiv, Makrobefehlaktiv,
                       Dateizugriff, Freihandaktiv, Panaktiv, Kontextmenuklick, Uebersichtklick, Markierungaktiv,
                       Einzelobjektaktiv, aktuellesObjekt, Fangsuche, Umschalttaste, Strgtaste, Alttaste,
                       Planteilschutz, Folienschutz, Symbolziehen, Funktionscode);
  }

  void SetUp() override {
    test::leerezeichnungimschritt1();
    werkzeugeinheiteninstallieren();
    test::zeigerauswahleinstellungen(sicherung_);
    Fenster = &f;
    f.zeichenflaechengroesse(400, 300);
    core::hauptfenster().zeichenflaeche = [this]() -> platform::Canvas* { return &leinwand; };
    Koordinatenwinkel = 0;
    Fangenaktiv = Rasteraktiv = Winkelraster = Laengenraster = 0;
    Fangradius = 5;
    Polygonanzeige = Flaechenanzeige = 1;
    test::klickbereit();
    Fangsuche = 1;
  }
  void TearDown() override {
    for (int u = 0; u < Werkzeugeinheitenanzahl; ++u) werkzeugeintraege(Werkzeugeinheit(u)) = Werkzeugeintraege{};
    core::fensterdienste() = core::Fensterdienste{};
    f.cursorclip(0);  // a tool left waiting holds the cursor in the drawing area
    core::hauptfenster().zeichenflaeche = nullptr;
    Fenster = nullptr;
  }

  void klick(Maustaste b, int32_t x, int32_t y) {
    f.ZeichenflaecheMouseMove(0, x, y);
    f.ZeichenflaecheMouseDown(b, b == Maustaste::mbLeft ? ssLeft : ssRight, x, y);
    f.ZeichenflaecheMouseUp(b, 0, x, y);
  }
  // A polygon of corners given in pixels of the view, in the drawing since step 1.
  static int32_t polygonanlegen(const Punkte& pixel) {
    core::Punktanzahl = uint16_t(pixel.size());
    for (size_t k = 0; k < pixel.size(); ++k) {
      core::Punktx[k + 1] = pixel[k][0];
      core::Punkty[k + 1] = pixel[k][1];
    }
    core::polygonanlegen(Zeichenfarbe, 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    return core::Objektanzahl;
  }
  // The one polygon the drawing shows now.
  static int32_t lebendespolygon() {
    int32_t p = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artPolygon) {
        EXPECT_EQ(p, 0) << "one polygon";
        p = i;
      }
    return p;
  }
  static Punkte punkte(int32_t i) {
    const int32_t n = core::holepolygonpunkte(i);
    Punkte p;
    for (int32_t k = 1; k <= n; ++k) p.push_back({core::Punktx[size_t(k)], core::Punkty[size_t(k)]});
    return p;
  }
};

TEST_F(LochKlick, DerErsteKlickNebenDerEckeBeginntDasLoch) {
  std::vector<test::Testansicht> ansichten = {
      {"Zoom 0,37, Ursprung 130/-70, 1:1, mm", 0.37, 130, -70, 1, 1, 1, "mm"}};
  ansichten.insert(ansichten.end(), std::begin(test::Testansichten), std::end(test::Testansichten));
  for (const test::Testansicht& a : ansichten) {
    SCOPED_TRACE(a.name);
    SetUp();
    test::Ansichtsetzen sicht(a);
    // The corners lie between pixels, a third of a pixel off the clicked one.
    const int32_t polygon = polygonanlegen({{100.3, 100.3}, {200.3, 100.3}, {200.3, 200.3}, {100.3, 200.3}});
    const Punkte umriss = punkte(polygon);
    ASSERT_NEAR(umriss[0][0], a.weltx(100.3), 1e-9);
    ASSERT_NEAR(umriss[0][1], a.welty(100.3), 1e-9);

    Funktionscode = 144;
    klick(Maustaste::mbLeft, 100, 100);  // beside the first corner
    klick(Maustaste::mbLeft, 120, 120);
    klick(Maustaste::mbLeft, 140, 120);
    klick(Maustaste::mbLeft, 140, 140);
    klick(Maustaste::mbRight, 140, 140);

    const Punkte p = punkte(polygon);
    ASSERT_EQ(p.size(), 9u) << "the hole was cut: corner, three hole corners, back over the bridge";
    // The bridge leaves the corner itself and comes back to it.
    EXPECT_EQ(p[0], umriss[0]);
    EXPECT_EQ(p[5], umriss[0]);
    EXPECT_EQ(p[6], umriss[1]);
    for (size_t k : {size_t(1), size_t(4)}) {
      EXPECT_NEAR(p[k][0], a.weltx(120), 1e-9);
      EXPECT_NEAR(p[k][1], a.welty(120), 1e-9);
    }
    EXPECT_EQ(Klick1, 1);
    core::undoausfuehren();
    EXPECT_EQ(punkte(lebendespolygon()), umriss);
  }
}

// A click farther from every corner than the catch radius starts nothing.
TEST_F(LochKlick, AusserhalbDesFangradiusBleibtDasPolygon) {
  test::Ansichtsetzen sicht({"Zoom 0,37", 0.37, 130, -70, 1, 1, 1, "mm"});
  const int32_t polygon = polygonanlegen({{100, 100}, {200, 100}, {200, 200}, {100, 200}});
  const Punkte umriss = punkte(polygon);
  Funktionscode = 144;
  klick(Maustaste::mbLeft, 107, 104);  // inside, 8 pixels from the corner
  EXPECT_EQ(Klick1, 1);
  klick(Maustaste::mbLeft, 120, 120);
  klick(Maustaste::mbRight, 120, 120);
  EXPECT_EQ(punkte(polygon), umriss);
}

}  // namespace
}  // namespace kv::app
