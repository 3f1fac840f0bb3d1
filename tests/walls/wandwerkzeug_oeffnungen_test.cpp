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
#include "core/sichttransformation.h"
#include "testansichten.h"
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

// The openings are a few units of a wall 3.65 units thick: the view shows 10
// pixels per unit, so that the faces lie well apart on the screen, scrolled
// away from the world origin, the layer at 1:100, in centimetres.
const test::Testansicht Oeffnungsansicht{"Zoom 0,1, Ursprung 5/-15, 1:100, cm", 0.1, 5, -15, 100, 2, 0.1, "cm"};

// A 10 m wall, 365 mm thick, at 1:100 along y = 20 from x = 0 to 100
// (drawing units). Face A lies at y = 21.825, face B at y = 18.175.
struct Oeffnungen : ::testing::Test {
  test::Werkzeugumgebung u;  // an empty drawing in the standard view
  test::Globalsicherung sicherung;
  core::Steuerelemente el;
  int32_t wand = 0;
  Texte umriss;

  void SetUp() override {
    test::zeigerauswahleinstellungen(sicherung);
    sicherung.sichern(Wandabstand, Zeichenfarbe, Zweitfarbe, Tuerstift, Tuerbogenstift, Fensterstift, Bruestungsstift,
                      Tuerstil, Fensterstil);
    Fangradius = 3;
    Wanduhr = [] { return uint32_t(0); };
    Wandabstand = 0;
    Massstab = 100;
    Zeichenfarbe = 255;
    Zweitfarbe = 0x123456;
    Tuerstift = 4, Tuerbogenstift = 6, Fensterstift = 7, Bruestungsstift = 8;
    Tuerstil = 1, Fensterstil = 1;
    wandzustand() = {};
    wand = test::weltwandanlegen(0, 20, 100, 20, 3.65);
    Verschmelzen(1);
    umriss = test::umrisstexte();
    core::undoschrittanlegen();
    test::ansichtanwenden(Oeffnungsansicht);
    el("ComboBox16").Text = "101";  // cm
    el("ComboBox17").Text = "126";
    core::hauptfenster().elemente = [this] { return &el; };
  }
  void TearDown() override {
    core::hauptfenster().elemente = nullptr;
    Wanduhr = nullptr;
  }
  // The pixel of a world point.
  static int32_t px(double x) { return int32_t(std::lround(core::pixelx(x))); }
  static int32_t py(double y) { return int32_t(std::lround(core::pixely(y))); }
  // Clicks and moves at the pixels of world points.
  void oeffnung(uint16_t code, double x1, double y1, double x2, double y2) {
    Funktionscode = code;
    wand_bewegung1(px(x1), py(y1));
    wand_klick1(px(x1), py(y1));
    wand_bewegung2(px(x2), py(y2));
    wand_klick2(px(x2), py(y2));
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
  oeffnung(705, 50, 21.8, 50, 21.8);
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
  oeffnung(705, 50, 21.8, 105, 21.8);  // the second click beyond A2 at x = 100
  const int32_t g = gruppe("Fenster");
  ASSERT_NE(g, 0);
  EXPECT_NEAR(linie(g + 2).x1, 100, 1e-9);
  EXPECT_NEAR(linie(g + 2).x2, 87.4, 1e-9);
}

TEST_F(Oeffnungen, TuerOeffnetZurSeiteDesZeigers) {
  struct Fall {
    double zeigery;  // world y of the last move
    double seite;    // y of the hinge's face
    double aufy;     // y of the leaf's open end
  };
  // below the wall's middle (face A side) and above it (face B side)
  for (const Fall f : {Fall{23, 21.825, 21.825 + 10.1}, Fall{17, 18.175, 18.175 - 10.1}}) {
    SCOPED_TRACE(f.zeigery);
    Funktionscode = 704;
    wand_bewegung1(px(50), py(21.8));
    wand_klick1(px(50), py(21.8));
    wand_bewegung2(px(50), py(f.zeigery));
    wand_klick2(px(50), py(f.zeigery));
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
    double y2;  // world y of the second click
    double tiefe;
    int32_t rueckfarbe;
  };
  // through the wall (beyond face B): the back line is white; half way: a niche
  for (const Fall f : {Fall{15, 3.65, 16777215}, Fall{20, 1.825, 255}}) {
    SCOPED_TRACE(f.y2);
    oeffnung(703, 30, 21.8, 40, f.y2);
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
  wand_bewegung1(px(50), py(2));
  wand_klick1(px(50), py(2));
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick2, 0);
}

TEST_F(Oeffnungen, VorschauenHinterlassenKeineSpur) {
  Zoomfaktor = 0.25;  // 4 pixels per unit: the previews lie on the drawing area
  for (uint16_t code : {703, 704, 705}) {
    SCOPED_TRACE(code);
    Funktionscode = code;
    wand_bewegung1(px(50), py(21.75));
    wand_klick1(px(50), py(21.75));
    ASSERT_EQ(Klick2, 1);
    wand_bewegung2(px(37.5), py(23.75));
    EXPECT_GT(u.gesetztepixel(), 0);
    wand_bewegung2(px(62.5), py(15));     // the door flips to face B
    wand_bewegung2(px(97.5), py(18.75));  // near the face end
    wand_abbruch();
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

}  // namespace
}  // namespace kv::walls
