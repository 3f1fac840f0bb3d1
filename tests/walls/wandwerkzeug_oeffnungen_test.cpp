// Windows, doors and wall openings placed into a wall by the wall tools:
// what the second click creates, where it lies along the face, the side a
// door opens to, the previews, and that the wall itself stays unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../tools/werkzeugtest.h"
#include "core/attribute.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/steuerelemente.h"
#include "core/texte.h"
#include "core/undo.h"
#include "walls/architektur_unit.h"
#include "walls/waende.h"
#include "walls/wandplan.h"
#include "walls/wandverschnitt.h"

namespace kv::walls {
namespace {

using namespace kv::global;
using Texte = std::vector<std::string>;

struct Strecke {
  double x1, y1, x2, y2;
};

// A 10 m wall, 365 mm thick, at 1:100 along y = 20 from x = 0 to 100
// (drawing units); the view shows 10 pixels per unit. Face A lies at
// y = 21.825 (pixel 218.25), face B at y = 18.175.
struct Oeffnungen : ::testing::Test {
  test::Werkzeugumgebung u;
  core::Steuerelemente el;
  int32_t wand = 0;
  Texte umriss;

  void SetUp() override {
    u.beizoom1();
    test::zeigerauswahleinstellungen();
    Fangradius = 3;
    Wanduhr = [] { return uint32_t(0); };
    Wandabstand = 0;
    Massstab = 100;
    Einheitenfaktor = 1;
    Zeichenfarbe = 255;
    Zweitfarbe = 0x123456;
    Tuerstift = 4, Tuerbogenstift = 6, Fensterstift = 7, Bruestungsstift = 8;
    Tuerstil = 1, Fensterstil = 1;
    wandzustand() = {};
    wand = test::wandanlegen(0, 20, 100, 20, 3.65);
    Verschmelzen(1);
    umriss = test::umrisstexte();
    core::undoschrittanlegen();
    Zoomfaktor = 0.1;
    el("ComboBox16").Text = "1010";
    el("ComboBox17").Text = "1260";
    core::hauptfenster().elemente = [this] { return &el; };
  }
  void TearDown() override {
    core::hauptfenster().elemente = nullptr;
    Wanduhr = nullptr;
  }
  // Clicks and moves in pixels.
  void oeffnung(uint16_t code, double x1, double y1, double x2, double y2) {
    Funktionscode = code;
    wand_bewegung1(int32_t(x1), int32_t(y1));
    wand_klick1(int32_t(x1), int32_t(y1));
    wand_bewegung2(int32_t(x2), int32_t(y2));
    wand_klick2(int32_t(x2), int32_t(y2));
  }
  // The group start named `name` after the wall; 0 when none.
  int32_t gruppe(const char* name) const {
    for (int32_t i = wand + 1; i <= core::Objektanzahl; ++i)
      if (core::Objektart[i] == core::artGruppenanfang && core::holegruppenname(i) == name) return i;
    return 0;
  }
  static Strecke linie(int32_t i) {
    Strecke l{};
    core::holelinie(i, l.x1, l.y1, l.x2, l.y2);
    return l;
  }
};

TEST_F(Oeffnungen, FensterInDerMitteEinerZehnMeterWand) {
  oeffnung(705, 500, 218, 500, 218);
  const int32_t g = gruppe("Fenster");
  ASSERT_NE(g, 0);
  ASSERT_EQ(core::Objektart[g + 10], core::artGruppenende);  // nine members
  EXPECT_EQ(core::Objektart[g + 1], core::artPolygon);
  for (int k = 2; k <= 9; ++k) EXPECT_EQ(core::Objektart[g + k], core::artLinie);
  // c = (0, 1) out of face A, the window runs along e = (-1, 0) from x = 50
  const Strecke bruestungA = linie(g + 2), scheibeA = linie(g + 4), scheibeB = linie(g + 5);
  const Strecke rahmen1 = linie(g + 6), rahmen2 = linie(g + 7);
  EXPECT_NEAR(bruestungA.x1, 50, 1e-9);
  EXPECT_NEAR(bruestungA.x2, 37.4, 1e-9);  // 12.6 units long
  EXPECT_NEAR(bruestungA.y1, 21.825, 1e-9);
  EXPECT_NEAR(scheibeA.y1, 21.825 - 1.325, 1e-9);
  EXPECT_NEAR(scheibeB.y1, 21.825 - 2.325, 1e-9);
  EXPECT_NEAR(rahmen1.x1, 48.8, 1e-9);
  EXPECT_NEAR(rahmen2.x1, 38.6, 1e-9);
  EXPECT_EQ(core::holeobjektstift(g + 2), 8);
  EXPECT_EQ(core::holeobjektstift(g + 4), 7);
  int32_t farbe = 0;
  core::holefarbe(g + 8, farbe);
  EXPECT_EQ(farbe, 255);  // the reveals take the wall's colour
  EXPECT_EQ(Zweitfarbe, 0x123456);
  EXPECT_EQ(Klick1, 1);
  // the wall is unchanged, and undo removes the whole window
  EXPECT_EQ(test::umrisstexte(), umriss);
  core::undoausfuehren();
  for (int32_t i = g; i <= g + 10; ++i) EXPECT_FALSE(core::imzeichnungsstand(i));
}

TEST_F(Oeffnungen, FensterUeberDasFlaechenendeEndetGenauAnIhm) {
  oeffnung(705, 500, 218, 1050, 218);  // the second click beyond A2 at x = 100
  const int32_t g = gruppe("Fenster");
  ASSERT_NE(g, 0);
  EXPECT_NEAR(linie(g + 2).x1, 100, 1e-9);
  EXPECT_NEAR(linie(g + 2).x2, 87.4, 1e-9);
}

TEST_F(Oeffnungen, TuerOeffnetZurSeiteDesZeigers) {
  struct Fall {
    double zeigery;  // pixel of the last move
    double seite;    // y of the hinge's face
    double aufy;     // y of the leaf's open end
  };
  // below the wall's middle (face A side) and above it (face B side)
  for (const Fall f : {Fall{230, 21.825, 21.825 + 10.1}, Fall{170, 18.175, 18.175 - 10.1}}) {
    SCOPED_TRACE(f.zeigery);
    Funktionscode = 704;
    wand_bewegung1(500, 218);
    wand_klick1(500, 218);
    wand_bewegung2(500, int32_t(f.zeigery));
    wand_klick2(500, int32_t(f.zeigery));
    int32_t g = 0;
    for (int32_t i = core::Objektanzahl; i > wand && g == 0; --i)
      if (core::Objektart[i] == core::artGruppenanfang && core::holegruppenname(i) == "Tür") g = i;
    ASSERT_NE(g, 0);
    ASSERT_EQ(core::Objektart[g + 5], core::artBogen);
    const Strecke blatt = linie(g + 4);
    EXPECT_NEAR(blatt.x1, 50, 1e-9);
    EXPECT_NEAR(blatt.y1, f.seite, 1e-9);
    EXPECT_NEAR(blatt.y2, f.aufy, 1e-9);
    EXPECT_EQ(core::holeobjektstift(g + 4), 4);
    const core::tbogendaten& b = core::bogensatz(g + 5);
    EXPECT_NEAR(b.rx, 10.1, 1e-9);
    EXPECT_NEAR(double(b.endwinkel - b.startwinkel), 90, 1e-3);  // a quarter circle
    EXPECT_EQ(b.stift, 6);
  }
}

TEST_F(Oeffnungen, DurchbruchUndNische) {
  struct Fall {
    double y2;  // pixel of the second click
    double tiefe;
    int32_t rueckfarbe;
  };
  // through the wall (beyond face B): the back line is white; half way: a niche
  for (const Fall f : {Fall{150, 3.65, 16777215}, Fall{200, 1.825, 255}}) {
    SCOPED_TRACE(f.y2);
    oeffnung(703, 300, 218, 400, f.y2);
    int32_t g = 0;
    for (int32_t i = core::Objektanzahl; i > wand && g == 0; --i)
      if (core::Objektart[i] == core::artGruppenanfang && core::holegruppenname(i) == "Mauerdurchbruch") g = i;
    ASSERT_NE(g, 0);
    ASSERT_EQ(core::Objektart[g + 5], core::artGruppenende);
    const Strecke rueck = linie(g + 2);
    EXPECT_NEAR(rueck.x1, 30, 1e-9);
    EXPECT_NEAR(rueck.x2, 40, 1e-9);
    EXPECT_NEAR(rueck.y1, 21.825 - f.tiefe, 1e-9);
    int32_t farbe = 0;
    core::holefarbe(g + 2, farbe);
    EXPECT_EQ(farbe, f.rueckfarbe);
  }
  EXPECT_EQ(test::umrisstexte(), umriss);
}

TEST_F(Oeffnungen, KlickNebenDieWandBleibtInStufeEins) {
  Funktionscode = 704;
  wand_bewegung1(500, 20);
  wand_klick1(500, 20);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick2, 0);
}

TEST_F(Oeffnungen, VorschauenHinterlassenKeineSpur) {
  Zoomfaktor = 0.25;  // the wall at pixel y 80, 4 pixels per unit
  for (uint16_t code : {703, 704, 705}) {
    SCOPED_TRACE(code);
    Funktionscode = code;
    wand_bewegung1(200, 87);
    wand_klick1(200, 87);
    ASSERT_EQ(Klick2, 1);
    wand_bewegung2(150, 95);
    EXPECT_GT(u.gesetztepixel(), 0);
    wand_bewegung2(250, 60);  // the door flips to face B
    wand_bewegung2(390, 75);  // near the face end
    wand_abbruch();
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

}  // namespace
}  // namespace kv::walls
