// The pointer tool's selection entries: pick, dragged frames, the fence, and
// the hooks they install.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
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
#include "tools/pfeilfunktionen.h"

using namespace kv;
using namespace kv::app;
using namespace kv::global;

namespace {

class Zeigerauswahl : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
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
    core::fensterdienste() = core::Fensterdienste{};
    sysdebuggerdienste() = Sysdebuggerdienste{};
    werkzeugeintraege(Werkzeugeinheit::pfeil) = Werkzeugeintraege{};
    tools::pfeildienste() = tools::Pfeildienste{};
    Fenster = nullptr;
    test::leerezeichnung();
  }

  // A line where the view shows it between the drawing-area pixels given.
  static int32_t linie(double x1, double y1, double x2, double y2) {
    const test::Testansicht& a = test::Standardansicht();
    auto& l = test::eintrag(core::Linienliste, core::linientabelleerweitern, core::artLinie);
    l.x1 = a.weltx(x1), l.y1 = a.welty(y1), l.x2 = a.weltx(x2), l.y2 = a.welty(y2);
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

// The routing table carries the pointer tool's entries: press and release
// select, the hook of the pick toggles like a click, the right button closes
// a fence.
TEST_F(Zeigerauswahl, ThePointerToolIsReachedThroughTheRoutingTable) {
  werkzeugeinheiteninstallieren();
  const int32_t a = linie(0, 10, 100, 10);
  const int32_t b = linie(0, 50, 100, 50);
  Punkt1x = 50, Punkt1y = 11;
  ASSERT_TRUE(werkzeugklick(1, 100, 50, 11));
  werkzeugeintraege(Werkzeugeinheit::pfeil).klick[1](50, 11);  // the release, as the dispatch calls it
  EXPECT_EQ(markierte(), std::vector<int32_t>{a});
  EXPECT_EQ(Einzelobjektaktiv, 1);  // a line gets its point handles
  EXPECT_EQ(objektpunktanzahl, 2);
  EXPECT_EQ(core::fensterdienste().objektanwaehlen(50, 51), b);
  EXPECT_EQ(markierte(), (std::vector<int32_t>{a, b}));

  polygonauswahlstarten(0);
  EXPECT_EQ(Funktionscode, 139);
  Punkt1x = 0, Punkt1y = 0;
  werkzeugklick(1, 139, 0, 0);
  for (auto [x, y] : {std::pair{200, 0}, {200, 30}, {0, 30}}) {
    Punkt2x = x, Punkt2y = y;
    werkzeugklick(2, 139, x, y);
  }
  werkzeugabbruch(139);
  EXPECT_EQ(markierte(), std::vector<int32_t>{a});
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_EQ(Klick1, 1);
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
  EXPECT_DOUBLE_EQ(Rahmenrechts, test::Standardansicht().weltx(10));  // the line's right end
}

// The debugger's "F" column asks the snap folder's filter: an entry of the
// active layer and sub-layer may be snapped to, one of another layer only
// while the snap scope takes in all visible layers; neither an undone entry
// nor a group bracket.
TEST_F(Zeigerauswahl, TheDebuggerShowsWhatMaySnap) {
  ASSERT_TRUE(bool(sysdebuggerdienste().objektfangbar));
  const auto vorher = std::tuple(aktuellesPlanteil, aktuelleFolie, Fangaktiveunterebene, Fangsichtbareebenen,
                                 Fangsichtbareunterebenen, Alleebenensichtbar, Anzeigemodus);
  aktuellesPlanteil = 1;
  aktuelleFolie = 1;
  Fangaktiveunterebene = 1;
  Fangsichtbareebenen = Fangsichtbareunterebenen = Alleebenensichtbar = Anzeigemodus = 0;
  const int32_t a = linie(0, 0, 10, 0);
  auto& l = test::eintrag(core::Linienliste, core::linientabelleerweitern, core::artLinie, 2, 1);
  l.x2 = 10;
  l.linienart = 1;
  const int32_t b = core::Objektanzahl;
  const int32_t klammer = core::eintragplatzieren();
  core::Objektart[klammer] = core::artGruppenanfang;
  core::Objektindex[klammer] = 0;
  core::Erstellstufe[klammer] = 1;
  auto fangbar = [](int32_t i) { return debuggerzeile(i, 0).find('F') != std::string::npos; };

  EXPECT_TRUE(fangbar(a));
  EXPECT_FALSE(fangbar(b));
  EXPECT_FALSE(fangbar(klammer));
  Fangsichtbareebenen = Alleebenensichtbar = 1;
  EXPECT_TRUE(fangbar(b));
  core::Erstellstufe[a] = -1;
  EXPECT_FALSE(fangbar(a));
  EXPECT_FALSE(sysdebuggerdienste().objektfangbar(core::Eintraganzahl + 1));
  std::tie(aktuellesPlanteil, aktuelleFolie, Fangaktiveunterebene, Fangsichtbareebenen, Fangsichtbareunterebenen,
           Alleebenensichtbar, Anzeigemodus) = vorher;
}

}  // namespace
