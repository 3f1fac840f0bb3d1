// The pointer tool's short functions: zoom window, pickers, origins,
// property transfer, parallel rotation and mirroring about two clicks.
#include <cmath>

#include "core/attribute.h"
#include "core/texte.h"
#include "edit/auswerten.h"
#include "edit/markieren.h"
#include "pfeil_test.h"
#include "testansichten.h"
#include "platform/image.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using P = std::vector<std::pair<double, double>>;

class Pfeilkurz : public test::Pfeiltest {
 protected:
  static void starten(uint16_t code) {
    Funktionscode = code;
    stufenzuruecksetzen();
    ankerloeschen();
  }
  static int32_t letzte(uint8_t art) {
    int32_t e = 0;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i)
      if (core::imzeichnungsstand(i) && core::holeobjektart(i) == art) e = i;
    return e;
  }
  static P lebendelinien() {
    P p;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      if (!core::imzeichnungsstand(i) || core::holeobjektart(i) != core::artLinie) continue;
      double x1, y1, x2, y2;
      core::holelinie(i, x1, y1, x2, y2);
      p.emplace_back(std::round(x1 * 1e6) / 1e6, std::round(y1 * 1e6) / 1e6);
      p.emplace_back(std::round(x2 * 1e6) / 1e6, std::round(y2 * 1e6) / 1e6);
    }
    return p;
  }
};

// In every shared view: objects and clicks at pixels of the view, the lines
// read back in world units.
class PfeilkurzInAnsichten : public Pfeilkurz, public ::testing::WithParamInterface<test::Testansicht> {
 protected:
  void SetUp() override {
    Pfeilkurz::SetUp();
    test::ansichtanwenden(GetParam());  // put back by the environment
  }
  // The world points of pixels of the view, worked out by the view's table
  // entry and rounded as lebendelinien rounds.
  P welt(const P& pixel) const {
    P w;
    for (const auto& [x, y] : pixel)
      w.emplace_back(std::round(GetParam().weltx(x) * 1e6) / 1e6, std::round(GetParam().welty(y) * 1e6) / 1e6);
    return w;
  }
};

TEST_F(Pfeilkurz, TheColourPickerTakesObjectColourOrScreenPixelAndReturns) {
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  const int32_t l = linie(10, 10, 100, 10);
  core::setzefarbe(l, 0x123456);
  core::bitmapanlegen(0, platform::Image(4, 4), 200, 200, 260, 200, 200, 240, 0);
  fertig();
  u.leinwand->setPixel(230, 220, platform::Color(0x0A0B0C));
  Zeichenfarbe = Zweitfarbe = 0;
  starten(130);
  druecken(50, 10);
  EXPECT_EQ(Zeichenfarbe, 0x123456);
  EXPECT_EQ(Zweitfarbe, 0x123456);
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_EQ(core::Markiert[l], 0);
  starten(130);
  druecken(230, 220);  // a bitmap gives the pixel under the cursor
  EXPECT_EQ(Zeichenfarbe, 0x0A0B0C);
  EXPECT_EQ(Zweitfarbe, 0x0A0B0C);
  starten(130);
  druecken(350, 100);  // empty space: no colour, back to the pointer all the same
  EXPECT_EQ(Zeichenfarbe, 0x0A0B0C);
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_EQ(Klick1, 1);
}

TEST_F(Pfeilkurz, ThePropertyPickerTakesPenStyleSubLayerAndStays) {
  aktuelleFolie = 2;
  const int32_t l = linie(10, 10, 100, 10);
  core::setzeobjektstift(l, 4);
  core::setzelinienart(l, 7);
  core::setzefarbe(l, 0xFF);
  aktuelleFolie = 1;
  Auswahlaktivefolie = 0;
  Auswahlfolien = 1;
  Zeichenstift = 1;
  Zeichenlinienstil = 1;
  int unterebenen = 0;
  pfeildienste().unterebenenlistefuellen = [&] { ++unterebenen; };
  starten(131);
  druecken(50, 10);
  EXPECT_EQ(Zeichenfarbe, 0xFF);
  EXPECT_EQ(Zeichenstift, 4);
  EXPECT_EQ(Zeichenlinienstil, 7);
  EXPECT_EQ(aktuelleFolie, 2);
  EXPECT_EQ(unterebenen, 1);
  EXPECT_EQ(Funktionscode, 131);
  EXPECT_EQ(Klick1, 1);
}

TEST_F(Pfeilkurz, OriginsAndReferencePointTakeTheClickAndTheirMarksVanish) {
  Zoomfaktor = 2;
  Bildursprungx = 100;
  Bildursprungy = 50;
  Ursprungsetzen = 1;
  Rasterursprungsetzen = 1;
  starten(132);
  bewegen(40, 30);
  EXPECT_GT(u.gesetztepixel(), 0);
  pfeil_clr();
  EXPECT_EQ(u.gesetztepixel(), 0);
  druecken(40, 30);
  EXPECT_EQ((P{{Bezugspunktx, Bezugspunkty}, {Bezugspunktvorgabex, Bezugspunktvorgabey}}),
            (P{{180, 110}, {180, 110}}));
  EXPECT_EQ(Funktionscode, 132);
  EXPECT_EQ(Klick1, 1);

  Ursprungsetzen = Rasterursprungsetzen = 0;
  starten(134);
  bewegen(10, 20);
  EXPECT_GT(u.gesetztepixel(), 0);
  pfeil_clr();
  EXPECT_EQ(u.gesetztepixel(), 0);
  druecken(10, 20);
  EXPECT_DOUBLE_EQ(Eingabepunktx, 10 + 50);
  EXPECT_DOUBLE_EQ(Eingabepunkty, 20 + 25);
  EXPECT_DOUBLE_EQ(Bezugspunktx, 180);  // the origin stays
}

TEST_F(Pfeilkurz, PropertyTransferWritesTheSourceOntoEveryTargetOneStepEach) {
  const int32_t quelle = linie(10, 10, 100, 10);
  core::setzefarbe(quelle, 0x0000FF);
  core::setzeobjektstift(quelle, 6);
  linie(10, 50, 100, 50);
  linie(10, 90, 100, 90);
  std::vector<std::string> bilder;
  pfeildienste().pipettebild = [&](const char* b) { bilder.push_back(b); };
  starten(140);
  druecken(200, 200);  // nothing picked: the source stage stays
  EXPECT_EQ(Klick1, 1);
  druecken(50, 10);
  EXPECT_EQ(Klick2, 1);
  druecken(50, 50);
  druecken(50, 90);
  EXPECT_EQ(core::Undoschritt, 3);
  EXPECT_EQ(Klick2, 1);  // still transferring
  EXPECT_EQ(Funktionscode, 140);
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i)) continue;
    int32_t farbe = 0;
    core::holefarbe(i, farbe);
    EXPECT_EQ(farbe, 0x0000FF) << "entry " << i;
    EXPECT_EQ(core::holeobjektstift(i), 6) << "entry " << i;
    EXPECT_EQ(core::Markiert[i], 0);
  }
  core::undoausfuehren();
  int32_t farbe = 0;
  core::holefarbe(letzte(core::artLinie), farbe);
  EXPECT_NE(farbe, 0x0000FF);  // the last target is back
  pfeil_abbruch();
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Funktionscode, 140);
  EXPECT_EQ(bilder, (std::vector<std::string>{"pipette_leer", "pipette_voll", "pipette_leer"}));
}

TEST_P(PfeilkurzInAnsichten, ParallelRotationTurnsTheMarkedOntoTheReferenceLineOnTheClickedSide) {
  struct Fall {
    int32_t zweitklicky;
    P erwartet;
  };
  const Fall faelle[] = {{80, {{150, 150}, {150, 50}}}, {220, {{150, 150}, {150, 250}}}};
  for (const Fall& f : faelle) {
    test::leerezeichnungimschritt1();
    test::ansichtanwenden(GetParam());
    const int32_t a = linie(150, 150, 250, 150);
    linie(150, 250, 150, 40);
    core::setzemarkierung(a, 1);
    edit::markierungauswerten();
    starten(142);
    druecken(220, 150);
    ASSERT_EQ(Klick2, 1);
    druecken(150, f.zweitklicky);
    P erwartet = f.erwartet;  // the reference line stays where it is
    erwartet.insert(erwartet.end(), {{150, 250}, {150, 40}});
    EXPECT_EQ(lebendelinien(), welt(erwartet)) << f.zweitklicky;
    EXPECT_EQ(core::Undoschritt, 2);
    EXPECT_EQ(Funktionscode, 100);
  }
  // Parallel lines have no crossing: nothing turns, no step is taken.
  test::leerezeichnungimschritt1();
  test::ansichtanwenden(GetParam());
  const int32_t a = linie(150, 150, 250, 150);
  linie(150, 200, 250, 200);
  core::setzemarkierung(a, 1);
  edit::markierungauswerten();
  starten(142);
  druecken(200, 150);
  druecken(200, 200);
  EXPECT_EQ(core::Undoschritt, 1);
  EXPECT_EQ(Funktionscode, 142);
  EXPECT_EQ(Klick1, 1);

  // Lines that really cross at the world origin turn all the same (at zoom 1).
  test::leerezeichnungimschritt1();
  test::millimeterpixelansichtsetzen();
  Bildursprungx = Bildursprungy = -50;  // world (0, 0) is pixel (50, 50)
  const int32_t c = linie(50, 50, 150, 50);
  linie(50, 50, 50, 150);
  core::setzemarkierung(c, 1);
  edit::markierungauswerten();
  starten(142);
  druecken(120, 50);
  druecken(50, 120);
  EXPECT_EQ(lebendelinien(), (P{{0, 0}, {0, 100}, {0, 0}, {0, 100}}));
  EXPECT_EQ(core::Undoschritt, 2);
}

TEST_P(PfeilkurzInAnsichten, MirroringAboutTwoClicksWithoutAndWithCopy) {
  const int32_t a = linie(100, 100, 150, 120);
  core::setzemarkierung(a, 1);
  edit::markierungauswerten();
  starten(601);
  druecken(200, 10);
  bewegen(200, 200);
  EXPECT_GT(u.gesetztepixel(), 0);  // the axis
  bewegen(200, 250);
  druecken(200, 250);
  EXPECT_EQ(u.gesetztepixel(), 0);
  EXPECT_EQ(lebendelinien(), welt({{300, 100}, {250, 120}}));
  EXPECT_EQ(core::Undoschritt, 2);
  EXPECT_EQ(Funktionscode, 100);
  core::undoausfuehren();
  EXPECT_EQ(lebendelinien(), welt({{100, 100}, {150, 120}}));

  core::markierungaufheben();
  core::setzemarkierung(letzte(core::artLinie), 1);
  edit::markierungauswerten();
  starten(602);
  druecken(10, 200);
  // a large selection previews only the mirrored frame
  Rahmenvorschauspiegeln = 1;
  bewegen(300, 200);
  EXPECT_GT(u.gesetztepixel(), 0);
  druecken(300, 200);
  EXPECT_EQ(u.gesetztepixel(), 0);
  EXPECT_EQ(lebendelinien(), welt({{100, 100}, {150, 120}, {100, 300}, {150, 280}}));
  // the copy is the marked one
  EXPECT_EQ(core::Markiert[letzte(core::artLinie)], 1);
  EXPECT_EQ(core::Markiert[letzte(core::artLinie) - 1], 0);
}

// After an undo the target's step drops an entry in front of it: the
// properties still go onto the clicked line, not the one behind it.
TEST_P(PfeilkurzInAnsichten, PropertyTransferAfterAnUndoChangesTheClickedTarget) {
  const int32_t davor = linie(10, 130, 100, 130);
  const int32_t quelle = linie(10, 10, 100, 10);
  core::setzefarbe(quelle, 0x0000FF);
  linie(10, 50, 100, 50);
  linie(10, 90, 100, 90);
  test::geaendertundzurueckgenommen(davor);
  starten(140);
  druecken(50, 10);
  druecken(50, 50);
  // the colour of the line at pixel row y of the view
  auto farbebei = [this](double y) {
    const double w = GetParam().welty(y);
    int32_t farbe = -1;
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
      if (!core::imzeichnungsstand(i) || core::holeobjektart(i) != core::artLinie) continue;
      double x1, y1, x2, y2;
      core::holelinie(i, x1, y1, x2, y2);
      if (std::fabs(y1 - w) < 1e-9 * (1 + std::fabs(w))) core::holefarbe(i, farbe);
    }
    return farbe;
  };
  EXPECT_EQ(farbebei(50), 0x0000FF);
  EXPECT_EQ(farbebei(90), 0);
  EXPECT_EQ(farbebei(130), 0);
  core::undoausfuehren();
  EXPECT_EQ(farbebei(50), 0);
  pfeil_abbruch();
}

INSTANTIATE_TEST_SUITE_P(Ansichten, PfeilkurzInAnsichten, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

// The zoom panel's buttons choose the kind in Zoomart; the tool reads it.
TEST_F(Pfeilkurz, TheZoomWindowFillsTheAreaAndStaysUntilCancelled) {
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  std::vector<std::array<double, 4>> fenster;
  std::vector<double> hinein, heraus;
  pfeildienste().ausschnittzoomen = [&](double a, double b, double c, double d) { fenster.push_back({a, b, c, d}); };
  pfeildienste().hineinzoomen = [&](double f) { hinein.push_back(f); };
  pfeildienste().herauszoomen = [&](double f) { heraus.push_back(f); };
  Zoomfaktor = 2;
  Zoomart = 0;
  starten(107);
  druecken(10, 20);
  bewegen(60, 20);
  EXPECT_GT(u.gesetztepixel(), 0);
  loslassen(60, 20);  // no height: widened to one pixel
  EXPECT_EQ(u.gesetztepixel(), 0);
  ASSERT_EQ(fenster.size(), 1u);
  EXPECT_EQ(fenster[0], (std::array<double, 4>{20, 40, 120, 42}));
  EXPECT_DOUBLE_EQ(Vorzoomfaktor, 2);
  EXPECT_EQ(Funktionscode, 107);
  EXPECT_EQ(Klick1, 1);

  Zoomart = 1;  // centred: the press is the middle
  druecken(100, 100);
  bewegen(120, 110);
  loslassen(120, 110);
  ASSERT_EQ(fenster.size(), 2u);
  EXPECT_EQ(fenster[1], (std::array<double, 4>{160, 180, 240, 220}));

  Zoomart = 2;
  druecken(50, 50);
  EXPECT_EQ(hinein, std::vector<double>{2.0});
  EXPECT_EQ(Klick1, 1);
  Zoomart = 3;
  druecken(50, 50);
  EXPECT_EQ(heraus, std::vector<double>{2.0});
  EXPECT_EQ(hinein.size(), 1u);
  EXPECT_EQ(fenster.size(), 2u);
  EXPECT_EQ(Klick1, 1);

  Zoomart = 0;
  druecken(10, 10);
  pfeil_abbruch();
  EXPECT_EQ(Funktionscode, 0);
  EXPECT_EQ(Klick1, 1);
}

}  // namespace
}  // namespace kv::tools
