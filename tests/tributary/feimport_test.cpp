// An FE slab input written by the FE module's writer, taken over as a
// tributary-area system; a damaged file leaves the system as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "lesystemtest.h"
#include "structural/fe_datei.h"
#include "tributary/feimport.h"
#include "tributary/tabellen.h"

namespace kv::tributary {
namespace {

using namespace kv::global;

std::string schreiben(const std::filesystem::path& ordner, const structural::FEDateieingabe& e) {
  std::string bytes, fehler;
  EXPECT_TRUE(structural::fedateitext(e, bytes, fehler)) << fehler;
  const std::string datei = (ordner / "platte.s15").string();
  std::ofstream(datei, std::ios::binary) << bytes;
  return datei;
}

// A 6 m × 4 m slab of one element per metre, without supports yet.
structural::FEDateieingabe platte6x4() {
  structural::FEDateieingabe e;
  e.lx = "6";
  e.ly = "4";
  e.dicke = "0.2";
  e.bettungsziffer = "0";
  e.xtabelle = {{"6", "6", "6", "1", "0"}};
  e.ytabelle = {{"4", "4", "4", "1", "0"}};
  return e;
}

TEST(LEFEImport, PlatteRasterAussparungenundLager) {
  kv::test::lesystemleeren({0.5, 13, 21, 100});
  Blattx = 300;
  Blatty = 200;
  const auto ordner = std::filesystem::temp_directory_path() / ("kv_le_fe_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  structural::FEDateieingabe e = platte6x4();
  e.aussparungen = {{2, 2, 1, 1, 3}, {4, 4, 3, 3, 1}};
  e.lager = {{1, 1, 1, 7, 1},   // strong wall along x at y = Y[1] = 0, the whole length
             {2, 7, 1, 5, 2},   // weak wall along y at x = X[7] = 6
             {1, 3, 4, 4, 5},   // strong column at (X[4], Y[3]) = (3, 2)
             {1, 4, 2, 2, 3},   // weak column at (1, 3)
             {1, 2, 2, 3, 4}};  // type 4: nothing
  const std::string datei = schreiben(ordner, e);
  ASSERT_EQ(feeingabeimportieren(datei), "");

  // the slab: 60 × 40 world units, its top-left corner 20 mm from the sheet's corner, file y upwards
  const auto platten = systemeintraege(LEPlattename, kv::core::artPolygon);
  ASSERT_EQ(platten.size(), 1u);
  ASSERT_EQ(kv::core::holepolygonpunkte(platten[0]), 5);
  auto welt = [](double x, double y) { return std::array<double, 2>{300 + 20 + 10 * x, 200 + 20 + 10 * (4 - y)}; };
  for (int32_t k = 1; k <= 4; ++k) {
    const std::array<double, 2> soll =
        k == 1 ? welt(0, 0) : k == 2 ? welt(6, 0) : k == 3 ? welt(6, 4) : welt(0, 4);
    EXPECT_NEAR(kv::core::Punktx[k], soll[0], 1e-9) << k;
    EXPECT_NEAR(kv::core::Punkty[k], soll[1], 1e-9) << k;
  }
  // six vertical and four horizontal grid lines on the slab's sub-layer
  EXPECT_EQ(systemeintraege(LEPlattename, kv::core::artLinie).size(), 10u);
  // opening type 3 with i1 = i2 = 2, j1 = j2 = 1: the triangle (X2, Y2), (X3, Y2), (X3, Y1)
  const auto loecher = systemeintraege(LEAussparungsname, kv::core::artPolygon);
  ASSERT_EQ(loecher.size(), 2u);
  ASSERT_EQ(kv::core::holepolygonpunkte(loecher[0]), 4);
  EXPECT_NEAR(kv::core::Punktx[1], welt(1, 1)[0], 1e-9);
  EXPECT_NEAR(kv::core::Punkty[1], welt(1, 1)[1], 1e-9);
  EXPECT_NEAR(kv::core::Punktx[2], welt(2, 1)[0], 1e-9);
  EXPECT_NEAR(kv::core::Punktx[3], welt(2, 0)[0], 1e-9);
  EXPECT_NEAR(kv::core::Punkty[3], welt(2, 0)[1], 1e-9);
  // walls and columns with their kinds
  const auto waende = systemeintraege(LELagername, kv::core::artLinie);
  const auto stuetzen = systemeintraege(LELagername, kv::core::artBogen);
  ASSERT_EQ(waende.size(), 2u);
  ASSERT_EQ(stuetzen.size(), 2u);
  int32_t farbe = 0;
  double x1, y1, x2, y2;
  kv::core::holelinie(waende[0], x1, y1, x2, y2);
  kv::core::holefarbe(waende[0], farbe);
  EXPECT_EQ(farbe, LEStarkfarbe);
  EXPECT_NEAR(x1, welt(0, 0)[0], 1e-9);
  EXPECT_NEAR(x2, welt(6, 0)[0], 1e-9);
  EXPECT_NEAR(y1, welt(0, 0)[1], 1e-9);
  kv::core::holefarbe(waende[1], farbe);
  EXPECT_EQ(farbe, LESchwachfarbe);
  double mx, my, rx, ry;
  float a, b, c;
  kv::core::holebogen(stuetzen[0], mx, my, rx, ry, a, b, c);
  EXPECT_NEAR(mx, welt(3, 2)[0], 1e-9);
  EXPECT_NEAR(my, welt(3, 2)[1], 1e-9);
  kv::core::holefarbe(stuetzen[1], farbe);
  EXPECT_EQ(farbe, LESchwachfarbe);
  // the tables and the slab test follow the new system
  EXPECT_EQ(letabellen().stabelle.datenzeilen(), 2);
  EXPECT_EQ(checkplatte((welt(3, 2)[0] - Bildursprungx) / Zoomfaktor, (welt(3, 2)[1] - Bildursprungy) / Zoomfaktor), 1);

  // a damaged file: its message, and the system stays
  const std::string kaputt = (ordner / "kaputt.s15").string();
  std::ofstream(kaputt, std::ios::binary) << "6\r\n4\r\nabc\r\n";
  const int32_t vorher = kv::core::Objektanzahl;
  EXPECT_NE(feeingabeimportieren(kaputt).find("beschädigt"), std::string::npos);
  EXPECT_EQ(kv::core::Objektanzahl, vorher);
  EXPECT_EQ(systemeintraege(LELagername, kv::core::artBogen).size(), 2u);
  // an empty file says so, and the system stays as well
  const std::string leer = (ordner / "leer.s15").string();
  std::ofstream(leer, std::ios::binary).flush();
  EXPECT_EQ(feeingabeimportieren(leer), "Die FE-Eingabedatei ist leer.");
  EXPECT_EQ(kv::core::Objektanzahl, vorher);
  std::filesystem::remove_all(ordner);
}

// The project texts go into the file as they were typed (the partner
// program reads them so); quotes, commas and umlauts in them must not keep
// the module from taking its own file back.
TEST(LEFEImport, ProjekttexteMitAnfuehrungszeichenKommasUndUmlauten) {
  struct Fall {
    const char *projekt, *position, *datum, *bemerkung;
  };
  const Fall faelle[] = {
      {"Haus \"B\", Mitte", "Pos. 3", "16.12.2026", "Decke"},
      {"Müller", "Pos \"4a\", Süd", "16.12.2026", ""},
      {"Straße", "Pos 5", "16. Dez. 2026, \"Entwurf\"", "\"Öffnung\", groß"},
      {"\"", "\",\"", "\"\"", "\",\""},
  };
  const auto ordner = std::filesystem::temp_directory_path() / ("kv_le_fe_texte_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.projekt);
    kv::test::lesystemleeren({0.5, 13, 21, 100});
    structural::FEDateieingabe e = platte6x4();
    e.lager = {{1, 3, 4, 4, 5}};
    e.projekt = {f.projekt, f.position, f.datum, f.bemerkung, 12};
    const std::string datei = schreiben(ordner, e);
    ASSERT_EQ(feeingabeimportieren(datei), "");
    EXPECT_EQ(systemeintraege(LEPlattename, kv::core::artPolygon).size(), 1u);
    EXPECT_EQ(systemeintraege(LELagername, kv::core::artBogen).size(), 1u);
  }
  std::filesystem::remove_all(ordner);
}

}  // namespace
}  // namespace kv::tributary
