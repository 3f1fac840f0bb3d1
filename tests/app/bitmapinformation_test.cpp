// The picture and gradient information dialogs on objects of a small
// drawing; the tests answer the show hooks in place of the windows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "../edit/transformzeichnung.h"
#include "app/infobefehle.h"
#include "app/infobefehle2.h"
#include "core/sichttransformation.h"
#include "core/attribute.h"
#include "core/benutzereinheiten.h"
#include "core/fuellattribute.h"
#include "core/global.h"
#include "core/texte.h"
#include "core/undo.h"
#include "core/verlauf.h"
#include "properties/info/bitmapinformation.h"
#include "properties/info/infodialoge.h"
#include "properties/info/infooeffner2.h"
#include "tests/app/apptesthilfen.h"
#include "properties/info/verlaufinformation.h"

namespace {

using namespace kv;
using namespace kv::global;
using properties::TBitmapinformation;
using properties::TVerlaufinformation;

using kv::test::lebend;

// The placement of object i as one text: the x and y of P1, P2 and P3 in the drawing's own units,
// then the sub-layer, such as "10 5 40 0 10 55 folie4". One string comparison thus covers geometry
// and sub-layer together, before and after an undo.
std::string lage(int32_t i) {
  double p[6];
  // Metafiles and bitmaps have separate read functions for the same six values, so the kind of the
  // object decides which one is called.
  if (core::Objektart[i] == core::artMetafile) core::holemetafilelage(i, p[0], p[1], p[2], p[3], p[4], p[5]);
  else core::holebitmaplage(i, p[0], p[1], p[2], p[3], p[4], p[5]);
  std::string t;
  for (double v : p) t += test::zahl(v) + " ";
  return t + "folie" + std::to_string(core::holeunterebene(i));
}

// Reads a field back as a number, so that the tests can compare values without depending on how
// the dialog formats them.
double zahl(const core::Steuerelement& f) { return core::zahlauslesen(f.Text); }

// The state shared by all tests here: an empty drawing with fixed units and limits. A test opens a
// dialog through its show function, and the hook it has set plays the user: it edits fields, calls
// the handlers itself and returns true for OK or false for cancel.
struct Bildinfo : ::testing::Test {
  // As a member it is constructed before SetUp and destroyed after TearDown, so it encloses
  // everything the fixture changes.
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    test::transformgrundzustand();
    test::leerezeichnungimschritt1();
    app::infobearbeitunginstallieren();
    app::infobearbeitung2installieren();
    // With unit factor and scale 1 and the base point at 0, the dialog's numbers equal the
    // drawing's, apart from the sign of y. The expected values below rely on this.
    Einheitenfaktor = 1;
    Einheitentext = "mm";
    Massstab = 1;
    Planteilmassstab.fill(0);
    Bezugspunktx = Bezugspunkty = 0;
    // These extents match the limits checked in GrenzenBeimVerlassen: coordinates end at 10000 and
    // -10000.
    Zeichnungsbreite = Zeichnungshoehe = 10000;
    aktuelleFolie = 1;
  }
  // The hooks are global and outlive a test. Some of the lambdas capture locals by reference, so a
  // hook left in place could be called after those locals are gone.
  void TearDown() override {
    properties::infoformulare().bitmap = nullptr;
    properties::infoformulare().verlauf = nullptr;
  }
};

// A bitmap 40 × 20 pixels at (100, 10) with 1 mm per pixel: P2 to the right,
// P3 below (the dialog's angles 0 and 90).
TEST_F(Bildinfo, BitmapWirdGelesen) {
  const int32_t i = test::testbitmap(100, 10, 40, 20);
  properties::infoformulare().bitmap = [](TBitmapinformation& d) {
    EXPECT_EQ(d.Caption, "Bitmapinformation");
    EXPECT_EQ(d.Label9.Caption, "Auflösung: 40*20 Pixel");
    EXPECT_EQ(d.x1.Text, properties::bildzahltext(100));
    // The dialog counts y upwards while the drawing counts it downwards, so y = 10 is shown as
    // -10.
    EXPECT_EQ(d.y1.Text, properties::bildzahltext(-10));
    EXPECT_EQ(d.breite.Text, properties::bildzahltext(40));
    EXPECT_EQ(d.hoehe.Text, properties::bildzahltext(20));
    EXPECT_DOUBLE_EQ(zahl(d.winkel1), 0);
    EXPECT_DOUBLE_EQ(zahl(d.winkel2), 90);
    EXPECT_TRUE(d.CheckBox1.Checked);
    EXPECT_FALSE(d.x2.Enabled);
    EXPECT_TRUE(d.CheckBox2.Visible);
    // 40 / 20 = 2, width over height.
    EXPECT_DOUBLE_EQ(Seitenverhaeltnis, 2);
    return false;
  };
  EXPECT_FALSE(properties::bitmapinfozeigen(i));
}

TEST_F(Bildinfo, LiveNeuberechnung) {
  const int32_t i = test::testbitmap(0, 0, 40, 20);
  properties::infoformulare().bitmap = [](TBitmapinformation& d) {
    // The angle turns both sides; the height side stays at W1 - 90.
    d.winkel1.Text = "30";
    d.winkel1Change();
    // 30 - 90 = -60, which is brought into the range of a full circle as 300; below, 100 - 90 = 10
    // needs no such step.
    EXPECT_DOUBLE_EQ(zahl(d.winkel2), 300);
    d.winkel1.Text = "100";
    d.winkel1Change();
    EXPECT_DOUBLE_EQ(zahl(d.winkel2), 10);
    // The points follow the angles, and the angles come back from the points.
    d.x1Change();
    // These values have gone from angles to points and back, so they are compared with a
    // tolerance.
    EXPECT_NEAR(zahl(d.winkel1), 100, 0.002);
    EXPECT_NEAR(zahl(d.winkel2), 10, 0.002);
    EXPECT_NEAR(zahl(d.breite), 40, 0.002);
    // The arrows double the width: the height follows the proportions.
    d.breite.Text = "80";
    d.breiteUpDownClick();
    // The ratio stays 2 from the 40 × 20 start: a width of 80 gives a height of 40, and a height
    // of 10 gives a width of 20.
    EXPECT_DOUBLE_EQ(zahl(d.hoehe), 40);
    d.hoehe.Text = "10";
    d.hoeheUpDownClick();
    EXPECT_DOUBLE_EQ(zahl(d.breite), 20);
    return false;
  };
  properties::bitmapinfozeigen(i);
}

// Moving P1 alone leaves P2 and P3 where they are; both sides and their angles are derived anew
// from the three points. With P1 at (10, 0), P2 at (40, 0) is 30 away, and P3 at (0, 20) lies 10
// to the left and 20 below, which gives the length hypot(10, 20).
TEST_F(Bildinfo, NurP1Bewegt) {
  const int32_t i = test::testbitmap(0, 0, 40, 20);
  properties::infoformulare().bitmap = [](TBitmapinformation& d) {
    d.x1.Text = "10";
    d.x1Change();
    EXPECT_EQ(d.x2.Text, properties::bildzahltext(40));
    EXPECT_EQ(d.breite.Text, properties::bildzahltext(30));
    EXPECT_NEAR(zahl(d.hoehe), std::hypot(10, 20), 0.001);
    EXPECT_NEAR(zahl(d.winkel2), 116.565, 0.001);  // P3 down and left of the new P1
    return false;
  };
  properties::bitmapinfozeigen(i);
}

TEST_F(Bildinfo, GrenzenBeimVerlassen) {
  const int32_t i = test::testbitmap(0, 0, 4, 2);
  properties::infoformulare().bitmap = [](TBitmapinformation& d) {
    d.x1.Text = "99999";
    d.x1Exit();
    EXPECT_DOUBLE_EQ(zahl(d.x1), 10000);
    // The field takes an expression: -2*10000 is -20000, which is then cut to the lower limit.
    d.y1.Text = "-2*10000";
    d.y1Exit();
    EXPECT_DOUBLE_EQ(zahl(d.y1), -10000);
    d.breite.Text = "50000";
    d.breiteExit();
    // A side may be as long as the whole span from -10000 to 10000. The height follows from the
    // limited width, 20000 / 2, not from the 50000 typed in.
    EXPECT_DOUBLE_EQ(zahl(d.breite), 20000);
    EXPECT_DOUBLE_EQ(zahl(d.hoehe), 10000) << "proportions kept";
    return false;
  };
  properties::bitmapinfozeigen(i);
}

// OK writes the placement, the mask flag and the sub-layer in one undo step;
// the active sub-layer stays; undo restores; cancel changes nothing.
TEST_F(Bildinfo, BitmapOKUndUndo) {
  const int32_t i = test::testbitmap(0, 0, 40, 20, true);
  const std::string vorher = lage(i);
  const auto schritt = core::Undoschritt;
  aktuelleFolie = 1;
  properties::infoformulare().bitmap = [](TBitmapinformation& d) {
    EXPECT_EQ(d.CheckBox2.Caption, "Alpha-Transparenz verwenden");
    d.x1.Text = "10";
    d.y1.Text = "-5";
    d.x1Change();
    d.CheckBox1.Checked = false;
    d.CheckBox1Click();
    // No change handler is called for P3, so OK has to take its position from the field texts as
    // they stand.
    d.x3.Text = "10";
    d.y3.Text = "-55";
    d.CheckBox2.Checked = false;
    // The list counts from 0 and the sub-layers from 1: index 3 is folie4.
    d.EbenenBox.ItemIndex = 3;
    return true;
  };
  ASSERT_TRUE(properties::bitmapinfozeigen(i));
  // The object is looked up again by its kind after OK and after undo, so the test does not depend
  // on index i still naming it.
  const int32_t b = lebend(core::artBitmap);
  // P1 and P3 have the y signs turned back, -5 to 5 and -55 to 55; P2 was not edited and stays at
  // (40, 0).
  EXPECT_EQ(lage(b), "10 5 40 0 10 55 folie4");
  EXPECT_EQ(core::Bitmapliste[core::Objektindex[b]]->maskeaktiv, 0);
  EXPECT_EQ(aktuelleFolie, 1);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  EXPECT_EQ(Markierungaktiv, 0);
  core::undoausfuehren();
  EXPECT_EQ(lage(lebend(core::artBitmap)), vorher);

  properties::infoformulare().bitmap = [](TBitmapinformation& d) {
    d.x1.Text = "77";
    d.EbenenBox.ItemIndex = 2;
    return false;
  };
  // Taken after the undo above, so that the comparison covers the cancelled dialog alone.
  const auto s2 = core::Undoschritt;
  EXPECT_FALSE(properties::bitmapinfozeigen(lebend(core::artBitmap)));
  EXPECT_EQ(lage(lebend(core::artBitmap)), vorher);
  EXPECT_EQ(core::Undoschritt, s2);
}

TEST_F(Bildinfo, MetafileLage) {
  test::testmetafile(150, 10);
  const int32_t i = core::Objektanzahl;
  const std::string vorher = lage(i);
  properties::infoformulare().bitmap = [](TBitmapinformation& d) {
    EXPECT_EQ(d.Caption, "Metafileinformation");
    EXPECT_FALSE(d.CheckBox2.Visible);
    // With the box off, the new x2 widens the metafile from P1 to P2 only; P3 stays at (150, 30)
    // and the height at 20.
    d.CheckBox1.Checked = false;
    d.CheckBox1Click();
    d.x2.Text = "200";
    return true;
  };
  ASSERT_TRUE(properties::metafileinfozeigen(i));
  EXPECT_EQ(lage(lebend(core::artMetafile)), "150 10 200 10 150 30 folie1");
  core::undoausfuehren();
  EXPECT_EQ(lage(lebend(core::artMetafile)), vorher);
}

// A fill half white, half coloured: half the parallelogram; with a black
// bottom-left pixel the white half is counted.
TEST_F(Bildinfo, FlaecheSchaetzen) {
  struct Fall {
    uint32_t farbe;
    const char* text;
  } faelle[] = {{0x0000FF, "Fläche (geschätzt): ca. 400 mm²"}, {0x000000, "Fläche (geschätzt): ca. 400 mm²"}};
  for (const auto& f : faelle) {
    // Each case starts again from an empty drawing, so the bitmap of the case before does not
    // remain.
    SetUp();
    platform::Image bild(10, 4);
    for (int32_t y = 0; y < 4; ++y)
      for (int32_t x = 0; x < 10; ++x) bild.setPixel(x, y, x < 3 ? f.farbe : 0xFFFFFF);
    Funktionscode = 141;
    // corners (0, 0), (40, 0), (10, 20) in world units, as pixels counted from the world origin
    core::bitmapanlegen(0, bild, 0, 0, core::pixellaenge(40), 0, core::pixellaenge(10), core::pixellaenge(20), 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    std::string text;
    properties::infoformulare().bitmap = [&](TBitmapinformation& d) {
      EXPECT_EQ(d.Caption, "Flächenfüllungsinformation");
      EXPECT_EQ(d.BitBtn3Click(), 549);
      // The text is carried out of the hook and compared after the dialog has closed. A hidden
      // label yields an empty text, so a result the user could not see fails the test.
      text = d.Label22.Visible ? d.Label22.Caption : "";
      return false;
    };
    properties::bitmapinfozeigen(core::Objektanzahl);
    // 40 × 20 = 800 mm²; 3 of 10 columns coloured = 240, or the 7 white ones = 560 when black.
    EXPECT_EQ(text, f.farbe == 0 ? "Fläche (geschätzt): ca. 560 mm²" : "Fläche (geschätzt): ca. 240 mm²");
  }
}

// ---- gradients

int32_t verlauf() {
  // The reference leads into the drawing's own record, so the assignments below change the new
  // object directly. Unedited, it reads "255 65280 art3 t0 folie1" in verlaufsabbild.
  auto& v = test::testpunktliste(core::artVerlauf, {{60, 0}, {80, 0}, {80, 20}, {60, 20}});
  v.verlaufart = 3;
  v.farbe = 0x0000FF;
  v.verlauffarbe = 0x00FF00;
  return core::Objektanzahl;
}

std::string verlaufsabbild(int32_t i) {
  const auto& s = core::polygonsatz(i);
  return std::to_string(s.farbe) + " " + std::to_string(s.verlauffarbe) + " art" + std::to_string(s.verlaufart) +
         " t" + std::to_string(s.transparenz) + " folie" + std::to_string(s.folie);
}

// Each case changes one setting and expects the rest of the record unchanged. HLS adds 50 to the
// gradient kind 3 and the opposite direction another 100, giving 53 and 153. A transparency of 50
// is stored as 128, while 100 is stored as 1.
TEST_F(Bildinfo, VerlaufJedesFeldUndUndo) {
  struct Fall {
    const char* name;
    std::function<void(TVerlaufinformation&)> aendern;
    const char* erwartet;
  } faelle[] = {
      {"Farben", [](auto& d) { d.Farbe1 = 1, d.Farbe2 = 2; }, "1 2 art3 t0 folie1"},
      {"HLS", [](auto& d) { d.vHLSClick(); }, "255 65280 art53 t0 folie1"},
      {"HLS gegen", [](auto& d) {
         d.vHLSClick();
         d.CheckBox9.Checked = true;
         d.CheckBox9Click();
       },
       "255 65280 art153 t0 folie1"},
      {"Transparenz 100", [](auto& d) { d.SpinEdit2.Position = 100; }, "255 65280 art3 t1 folie1"},
      {"Transparenz 50", [](auto& d) { d.SpinEdit2.Position = 50; }, "255 65280 art3 t128 folie1"},
      {"Unterebene", [](auto& d) { d.EbenenBox.ItemIndex = 4; }, "255 65280 art3 t0 folie5"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    const int32_t i = verlauf();
    const std::string vorher = verlaufsabbild(i);
    properties::infoformulare().verlauf = [&](TVerlaufinformation& d) {
      f.aendern(d);
      return true;
    };
    ASSERT_TRUE(properties::verlaufinfozeigen(i));
    EXPECT_EQ(verlaufsabbild(lebend(core::artVerlauf)), f.erwartet);
    EXPECT_EQ(aktuelleFolie, 1);
    core::undoausfuehren();
    EXPECT_EQ(verlaufsabbild(lebend(core::artVerlauf)), vorher);
  }
}

TEST_F(Bildinfo, VerlaufRGBLoeschtHLSUndAbbrechenStelltHer) {
  const int32_t i = verlauf();
  // Both flags are packed into the kind, and the dialog must unpack them into vHLS and CheckBox9.
  core::polygonsatz(i).verlaufart = core::verlaufartpacken(3, 1, 1);
  core::polygonsatz(i).transparenz = 1;
  // These four globals get values that differ from the gradient's own, so anything the dialog
  // leaves behind in them after cancel shows up below.
  Zeichenfarbe = 0x111;
  Zweitfarbe = 0x222;
  VerlaufHLS = 0;
  VerlaufGegenuhrzeigersinn = 0;
  const std::string vorher = verlaufsabbild(i);
  properties::infoformulare().verlauf = [](TVerlaufinformation& d) {
    EXPECT_TRUE(d.vHLS.Checked);
    EXPECT_TRUE(d.CheckBox9.Visible);
    EXPECT_TRUE(d.CheckBox9.Checked);
    EXPECT_EQ(d.SpinEdit2.Position, 100);
    EXPECT_EQ(Zeichenfarbe, 0xFF) << "the swatches work through the drawing colours";
    d.vRGBClick();
    EXPECT_FALSE(d.CheckBox9.Visible);
    d.Farbe1 = 5;
    return false;
  };
  EXPECT_FALSE(properties::verlaufinfozeigen(i));
  EXPECT_EQ(verlaufsabbild(i), vorher);
  EXPECT_EQ(Zeichenfarbe, 0x111);
  EXPECT_EQ(Zweitfarbe, 0x222);
  EXPECT_EQ(VerlaufHLS, 0);
  EXPECT_EQ(VerlaufGegenuhrzeigersinn, 0);
  // The cancelled run left the object with both flags set, so this second run, closed with OK,
  // shows that choosing RGB clears them and keeps the kind 3.
  properties::infoformulare().verlauf = [](TVerlaufinformation& d) {
    d.vRGBClick();
    return true;
  };
  properties::verlaufinfozeigen(i);
  EXPECT_EQ(core::polygonsatz(lebend(core::artVerlauf)).verlaufart, 3) << "no flag left";
}

}  // namespace
