// The pointer tool's selection entries: pick, dragged frames, the fence, and
// the hooks they install.
#include <gtest/gtest.h>

#include <vector>

#include "app/fenster.h"
#include "app/sysdebugger.h"
#include "app/werkzeugeinheiten.h"
#include "app/zeigerauswahl.h"
#include "core/dienste.h"
#include "core/fenster_dienste.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/auswahl_dienste.h"
#include "edit/markieren.h"
#include "tests/testzeichnung.h"

using namespace kv;
using namespace kv::app;
using namespace kv::global;

namespace {

class Zeigerauswahl : public ::testing::Test {
 protected:
  TFenster f;

  void SetUp() override {
    test::leerezeichnung();
    core::undozuruecksetzen();
    core::Undoschritt = 1;
    Fenster = &f;
    f.zeichenflaechengroesse(400, 300);
    test::zeigerauswahleinstellungen();
    Klick1 = 1;
    Klick2 = 0;
    Umschalttaste = Strgtaste = 0;
    auswahlinstallieren();
  }
  void TearDown() override {
    core::markierungauswertendienst = nullptr;
    core::bereichsbefehledeaktivieren = nullptr;
    core::punktmarkenloeschen = nullptr;
    edit::rahmenloeschen = nullptr;
    edit::auswahldienste() = {};
    fensterdienste() = Fensterdienste{};
    sysdebuggerdienste() = Sysdebuggerdienste{};
    werkzeugeintraege(Werkzeugeinheit::pfeil) = Werkzeugeintraege{};
    Fenster = nullptr;
    test::leerezeichnung();
  }

  static int32_t linie(double x1, double y1, double x2, double y2) {
    auto& l = test::eintrag(core::Linienliste, core::linientabelleerweitern, core::artLinie);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    l.linienart = 1;
    return core::Objektanzahl;
  }
  static std::vector<int32_t> markierte() {
    std::vector<int32_t> m;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::Markiert[i]) m.push_back(i);
    return m;
  }
};

TEST_F(Zeigerauswahl, ClickPicksAndShiftAdds) {
  const int32_t a = linie(0, 10, 100, 10);
  const int32_t b = linie(0, 50, 100, 50);
  werkzeugeintraege(Werkzeugeinheit::pfeil).klick[0](50, 11);
  EXPECT_EQ(markierte(), std::vector<int32_t>{a});
  EXPECT_EQ(Markierungaktiv, 1);
  EXPECT_EQ(Auswahlrahmen, (std::array<int32_t, 4>{-10, 0, 110, 20}));
  zeigerklick(50, 51);  // without Shift the old selection goes
  EXPECT_EQ(markierte(), std::vector<int32_t>{b});
  Umschalttaste = 1;
  zeigerklick(50, 11);
  EXPECT_EQ(markierte(), (std::vector<int32_t>{a, b}));
  EXPECT_EQ(fensterdienste().objektanwaehlen(50, 51), b);  // the hook toggles like a click
  EXPECT_EQ(markierte(), std::vector<int32_t>{a});
}

TEST_F(Zeigerauswahl, DraggedFramesSelectByWindowOrCrossing) {
  const int32_t innen = linie(20, 20, 60, 20);
  const int32_t halb = linie(20, 40, 200, 40);
  zeigerklick(10, 10);  // empty space: a frame starts
  EXPECT_EQ(Klick2, 1);
  zeigerrahmenbewegung(100, 100);
  zeigerloslassen(100, 100);
  EXPECT_EQ(markierte(), std::vector<int32_t>{innen});
  EXPECT_EQ(core::Rahmenmarkiert[halb], 1);
  EXPECT_EQ(Klick1, 1);
  EXPECT_DOUBLE_EQ(AufgezogenerRahmen[2], 100);

  zeigerklick(100, 100);
  zeigerrahmenbewegung(10, 10);
  zeigerloslassen(10, 10);  // right to left
  EXPECT_EQ(markierte(), (std::vector<int32_t>{innen, halb}));
  EXPECT_EQ(Kreuzendaktiv, 0);

  zeigerklick(300, 300);  // a click without a drag selects nothing
  zeigerloslassen(300, 300);
  EXPECT_TRUE(markierte().empty());
}

TEST_F(Zeigerauswahl, AFenceIsClosedOnItsFirstCorner) {
  const int32_t innen = linie(20, 20, 60, 60);
  linie(20, 20, 160, 60);
  polygonauswahlstarten(0);
  EXPECT_EQ(Funktionscode, 139);
  werkzeugeintraege(Werkzeugeinheit::pfeil).klick[0](0, 0);
  werkzeugeintraege(Werkzeugeinheit::pfeil).klick[1](100, 0);
  zaunbewegung(100, 100);
  zaunklick(100, 100);
  zaunklick(0, 100);
  zaunklick(2, 1);  // on the first corner
  EXPECT_EQ(markierte(), std::vector<int32_t>{innen});
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(core::Punktanzahl, 0);
}

TEST_F(Zeigerauswahl, TheDebuggerAndTheStoreReachTheSelection) {
  const int32_t a = linie(0, 0, 10, 0);
  EXPECT_TRUE(sysdebuggerdienste().objektwaehlbar(a, 0));
  core::Erstellstufe[a] = -1;
  EXPECT_FALSE(sysdebuggerdienste().objektwaehlbar(a, 0));
  core::Erstellstufe[a] = 1;
  core::Markiert[a] = 1;
  core::dienstaufrufen(core::markierungauswertendienst);
  EXPECT_EQ(Markierungaktiv, 1);
  EXPECT_DOUBLE_EQ(Rahmenrechts, 10);
}

}  // namespace
