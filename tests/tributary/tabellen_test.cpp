// The coordinate tables: rebuilt from the drawing in centimetres of the
// structure, and cell edits written into the objects (letters become "0",
// angles set the take-up kind).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "lesystemtest.h"
#include "tributary/eingabe.h"
#include "tributary/tabellen.h"

namespace kv::tributary {
namespace {

using namespace kv::global;

void aufbauen() {
  const int32_t d = deckeanlegen({{100, 200}, {300, 200}, {300, 350}, {100, 350}});
  refreshdeckenrahmen(d, kv::core::holepolygonpunkte(d));
  stuetzeanlegen(150, 250, Lasteinzugsart::schwach);
  wandanlegen(120, 300, 280, 300, Lasteinzugsart::stark, 60, false, true);
  aussparunganlegen({{200, 220}, {230.25, 220}, {230.25, 240}, {200, 240}});
}

TEST(LETabellen, AusderZeichnunginZentimeternvomBezugspunkt) {
  struct Fall {
    double massstab;
    std::vector<std::string> decke1, decke3, stuetze, wand, aussparung2;
  };
  const std::vector<Fall> faelle = {
      {100, {"1", "0", "1500"}, {"3", "2000", "0"}, {"1", "500", "1000", "45"},
       {"1", "200", "500", "1800", "500", "60", "0", "1"}, {"2", "1302.5", "1300"}},
      {50, {"1", "0", "750"}, {"3", "1000", "0"}, {"1", "250", "500", "45"},
       {"1", "100", "250", "900", "250", "60", "0", "1"}, {"2", "651.3", "650"}},
  };
  for (const Fall& f : faelle) {
    kv::test::lesystemleeren({0.4, 77, 180, f.massstab});
    Bezugspunktx = 100;
    Bezugspunkty = 350;  // the slab's lower left corner
    aufbauen();
    refreshtabellen();
    const auto& t = letabellen();
    ASSERT_EQ(t.Ptabelle.datenzeilen(), 5);
    EXPECT_EQ(t.Ptabelle.zeilen[0], (std::vector<std::string>{"", "x-Koordinate [cm]", "y-Koordinate [cm]"}));
    EXPECT_EQ(t.Ptabelle.zeilen[1], f.decke1);
    EXPECT_EQ(t.Ptabelle.zeilen[3], f.decke3);
    ASSERT_EQ(t.stabelle.datenzeilen(), 1);
    EXPECT_EQ(t.stabelle.zeilen[1], f.stuetze);
    ASSERT_EQ(t.wtabelle.datenzeilen(), 1);
    EXPECT_EQ(t.wtabelle.zeilen[0][5], "LE [°]");
    EXPECT_EQ(t.wtabelle.zeilen[1], f.wand);
    ASSERT_EQ(t.Atabelle.datenzeilen(), 5);
    EXPECT_EQ(t.Atabelle.zeilen[2], f.aussparung2);
    EXPECT_EQ(lezustand().LEAussparungsanzahl, 1);
    EXPECT_EQ(lezustand().LELageranzahl, 2);
  }
}

TEST(LETabellen, ZelleneingabeindieObjekte) {
  kv::test::lesystemleeren({0.4, 77, 180, 100});
  Bezugspunktx = 100;
  Bezugspunkty = 350;
  aufbauen();
  refreshtabellen();
  // wall x2 to 150 cm = 15 world units from the reference point
  zelleauswaehlen(Tabellenart::Waende, 1, 3);
  ASSERT_GT(letabellen().objekt, 0);
  zelleaendern(Tabellenart::Waende, "150");
  double x1, y1, x2, y2;
  kv::core::holelinie(letabellen().objekt, x1, y1, x2, y2);
  EXPECT_NEAR(x2, 115, 1e-9);
  EXPECT_EQ(letabellen().wtabelle.zeilen[1][0], "1");
  // letters become 0: the end moves onto the reference point's x
  zelleaendern(Tabellenart::Waende, "abc");
  EXPECT_EQ(letabellen().wtabelle.zeilen[1][3], "0");
  kv::core::holelinie(letabellen().objekt, x1, y1, x2, y2);
  EXPECT_NEAR(x2, 100, 1e-9);
  // y2 below the slab: flagged, kept
  zelleauswaehlen(Tabellenart::Waende, 1, 4);
  zelleaendern(Tabellenart::Waende, "-200");
  EXPECT_EQ(letabellen().wtabelle.zeilen[1][0], "  !  ");
  kv::core::holelinie(letabellen().objekt, x1, y1, x2, y2);
  EXPECT_NEAR(y2, 370, 1e-9);
  // the angle column sets the kind
  struct Fall {
    std::string text, zelle;
    int32_t farbe;
  };
  for (const Fall& f : std::vector<Fall>{{"52.7", "52", rgb(255, 52, 128)},
                                         {"70", "60", rgb(0, 0, 255)},
                                         {"30", "45", rgb(255, 201, 14)},
                                         {"x", "45", rgb(255, 201, 14)}}) {
    zelleauswaehlen(Tabellenart::Stuetzen, 1, 3);
    const int32_t i = letabellen().objekt;
    ASSERT_GT(i, 0);
    zelleaendern(Tabellenart::Stuetzen, f.text);
    EXPECT_EQ(letabellen().stabelle.zeilen[1][3], f.zelle) << f.text;
    kv::core::setzemarkierung(i, 0);  // a marked support reads as red
    int32_t farbe = 0;
    kv::core::holefarbe(i, farbe);
    EXPECT_EQ(farbe, f.farbe) << f.text;
  }
  // a slab point moved through its cell moves the slab test along
  auto pixel = [](double x, double y) { return checkplatte((x - Bildursprungx) / Zoomfaktor, (y - Bildursprungy) / Zoomfaktor); };
  EXPECT_EQ(pixel(350, 205), 0);
  zelleauswaehlen(Tabellenart::Decke, 2, 1);
  zelleaendern(Tabellenart::Decke, "3000");
  EXPECT_NEAR(lezustand().LEDeckenrahmen[0], 400, 1e-9);
  EXPECT_EQ(pixel(350, 205), 1);
}

}  // namespace
}  // namespace kv::tributary

namespace kv::tributary {
namespace {

// The buttons below the tables: slab, opening, wall and column made from the
// tables; points inserted and deleted through the rows' texts.
TEST(LETabellen, KnoepfeunterdenTabellen) {
  kv::test::lesystemleeren({0.4, 77, 180, 100});
  Bezugspunktx = 200;
  Bezugspunkty = 300;
  // "Neue Decke anlegen": a 10 m square from the reference point
  tabellepolygonneu(Tabellenart::Decke);
  EXPECT_NEAR(lezustand().LEDeckenflaeche, 100.0, 1e-9);
  EXPECT_FALSE(lezustand().deckeeingabe);
  ASSERT_EQ(letabellen().Ptabelle.datenzeilen(), 5);
  EXPECT_EQ(letabellen().Ptabelle.zeilen[3], (std::vector<std::string>{"3", "1000", "1000"}));
  tabellepolygonneu(Tabellenart::Decke);  // one slab only
  EXPECT_EQ(systemeintraege(LEPlattename, kv::core::artPolygon).size(), 1u);
  // "Neue Aussparung anlegen": 1 m × 1 m, inside the slab
  tabellepolygonneu(Tabellenart::Aussparungen);
  ASSERT_EQ(letabellen().Atabelle.datenzeilen(), 5);
  EXPECT_EQ(letabellen().Atabelle.zeilen[1][0], "1");
  EXPECT_EQ(systemeintraege(LEAussparungsname, kv::core::artPolygon).size(), 1u);
  // a point inserted after slab row 2, then moved, then deleted again
  zelleauswaehlen(Tabellenart::Decke, 2, 1);
  tabelleneu(Tabellenart::Decke);
  ASSERT_EQ(letabellen().Ptabelle.datenzeilen(), 6);
  EXPECT_EQ(letabellen().Ptabelle.zeilen[3], (std::vector<std::string>{"3", "0", "0"}));
  zelleauswaehlen(Tabellenart::Decke, 3, 1);
  zelleaendern(Tabellenart::Decke, "1200");
  zelleauswaehlen(Tabellenart::Decke, 3, 2);
  zelleaendern(Tabellenart::Decke, "500");
  EXPECT_NEAR(lezustand().LEDeckenflaeche, 100.0 + 0.5 * 2 * 10, 1e-6);  // a triangle 2 m deep on the 10 m edge
  zelleauswaehlen(Tabellenart::Decke, 3, 0);
  tabelleloeschen(Tabellenart::Decke);
  EXPECT_EQ(letabellen().Ptabelle.datenzeilen(), 5);
  EXPECT_NEAR(lezustand().LEDeckenflaeche, 100.0, 1e-9);
  // a wall from the table starts at the reference point with length 0 and angle 60
  tabelleneu(Tabellenart::Waende);
  ASSERT_EQ(letabellen().wtabelle.datenzeilen(), 1);
  EXPECT_EQ(letabellen().wtabelle.zeilen[1], (std::vector<std::string>{"1", "0", "0", "0", "0", "60", "0", "0"}));
  zelleauswaehlen(Tabellenart::Waende, 1, 3);
  zelleaendern(Tabellenart::Waende, "800");
  double x1, y1, x2, y2;
  kv::core::holelinie(systemeintraege(LELagername, kv::core::artLinie)[0], x1, y1, x2, y2);
  EXPECT_NEAR(x2 - x1, 80, 1e-9);
  // a column, then deleted
  tabelleneu(Tabellenart::Stuetzen);
  EXPECT_EQ(letabellen().stabelle.datenzeilen(), 1);
  EXPECT_EQ(lezustand().LELageranzahl, 2);
  zelleauswaehlen(Tabellenart::Stuetzen, 1, 1);
  tabelleloeschen(Tabellenart::Stuetzen);
  EXPECT_EQ(letabellen().stabelle.datenzeilen(), 0);
  EXPECT_EQ(lezustand().LELageranzahl, 1);
  // "Aussparung löschen"
  zelleauswaehlen(Tabellenart::Aussparungen, 1, 1);
  aussparungloeschen();
  EXPECT_TRUE(systemeintraege(LEAussparungsname, kv::core::artPolygon).empty());
  EXPECT_EQ(lezustand().LEAussparungsanzahl, 0);
}

}  // namespace
}  // namespace kv::tributary
