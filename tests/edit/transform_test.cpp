// Moving, stretching, scaling, rotating, mirroring and duplicating the marked objects.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iomanip>
#include <string>
#include <vector>

#include "edit/auswerten.h"
#include "core/global.h"
#include "core/markierung.h"
#include "core/undo.h"
#include "core/zahlformat.h"
#include "edit/drehen.h"
#include "edit/duplizieren.h"
#include "edit/skalieren.h"
#include "edit/verschieben.h"
#include "platform/messagebox.h"
#include "transformzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using namespace kv::edit;
using namespace kv::test;

namespace {

class Transform : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    transformgrundzustand();
    Unterebeneverschieben = 0;
    Massstabwechsel = 0;
    Texthoehenmassstabsabhaengig = 0;
    Duplizierenaufebene = 0;
    Punktmarkensichtbar = 0;
    AufgezogenerRahmen = {0, 0, 0, 0};
    setzedezimaltrennzeichen(',');
  }
  void TearDown() override { leerezeichnung(); }

  static void allesmarkieren() {
    for (int32_t i = 1; i <= Objektanzahl; ++i) Markiert[i] = 1;
  }
};

// ---- every transform handles every kind, and undo gives the drawing back ----

struct Fall {
  const char* name;
  std::function<void()> ausfuehren;
};

TEST_F(Transform, EveryKindChangesAndOneUndoRestoresTheDrawing) {
  const std::vector<Fall> faelle = {
      {"verschieben", [] { objekteverschieben(7, -3); }},
      {"skalieren", [] { objekteskalieren(2, 2); }},
      {"verzerren", [] { objekteskalieren(2, 0.5); }},
      {"drehen", [] { objektedrehen(1, 10, 10, 33); }},
      {"drehen90", [] { objektedrehen(1, 0, 0, 90); }},
      {"spiegeln", [] { objektespiegeln(5, 0, 12, 40); }},
      {"spiegelnsenkrecht", [] { objektespiegeln(5, 0, 5, 40); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    SetUp();
    jedeart();
    const int32_t n = Objektanzahl;
    std::vector<std::string> vorher;
    for (int32_t i = 1; i <= n; ++i) vorher.push_back(eintragsabbild(i));
    const std::string bild = zeichnungsabbild();
    allesmarkieren();
    undokopieanlegen();
    f.ausfuehren();
    markierungauswerten();
    // The marked entries keep their numbers; every one with a record changed.
    for (int32_t i = 1; i <= n; ++i) {
      if (Objektart[i] == artGruppenende) continue;
      EXPECT_NE(eintragsabbild(i), vorher[size_t(i - 1)]) << "entry " << i << " kind " << int(Objektart[i]);
    }
    undoausfuehren();
    EXPECT_EQ(zeichnungsabbild(), bild);
  }
}

TEST_F(Transform, DuplicatesOfEveryKindAreAppendedMarkedAndUndoneInOneStep) {
  jedeart();
  const int32_t n = Objektanzahl;
  const std::string bild = zeichnungsabbild();
  allesmarkieren();
  undoschrittanlegen();
  markierteduplizieren();
  ASSERT_EQ(Objektanzahl, 2 * n);
  for (int32_t i = 1; i <= n; ++i) {
    EXPECT_EQ(Markiert[i], 0);
    EXPECT_EQ(Markiert[n + i], 1);
    EXPECT_EQ(Erstellstufe[n + i], Undoschritt);
    EXPECT_EQ(eintragsabbild(n + i), eintragsabbild(i));
    if (Objektindex[i] != 0) EXPECT_NE(Objektindex[n + i], Objektindex[i]) << "own record for entry " << i;
  }
  undoausfuehren();
  EXPECT_EQ(zeichnungsabbild(), bild);
}

// ---- moving ----

TEST_F(Transform, GuideLinesMoveOnlyWhenMovableButCurvesAlways) {
  testlinie(0, 0, 10, 0, 55);
  auto& b = eintrag(Bezierliste, beziertabelleerweitern, artBezier);
  b.linienart = 55;
  allesmarkieren();
  objekteverschieben(5, 5);
  EXPECT_EQ(liniensatz(1).x1, 0);
  EXPECT_EQ(beziersatz(2).x1, 5);
  Hilfslinienverschiebbar = 1;
  objekteverschieben(5, 5);
  EXPECT_EQ(liniensatz(1).x1, 5);
  EXPECT_EQ(AufgezogenerRahmen[0], 10);  // the dragged frame moved along twice
  // What a reader has just added moves whole, guide lines included, and no layer block joins it.
  Hilfslinienverschiebbar = 0;
  Bereichsfunktionen = 1;
  testlinie(0, 0, 1, 1);
  Markiert[3] = 0;
  eingelesenesverschieben(100, 0);
  EXPECT_EQ(liniensatz(1).x1, 105);
  EXPECT_EQ(liniensatz(3).x1, 0);
  // A vector that is no finite number moves nothing.
  Bereichsfunktionen = 0;
  const std::string bild = zeichnungsabbild();
  for (double d : {std::nan(""), double(INFINITY)}) {
    objekteverschieben(d, 0);
    teilmarkierteverschieben(0, d);
    eingelesenesverschieben(d, d);
  }
  EXPECT_EQ(zeichnungsabbild(), bild);
}

TEST_F(Transform, BlockRuleMovesTheWholeActiveLayerOrSubLayer) {
  testlinie(0, 0, 1, 1, 1, 1, 1);
  testlinie(0, 0, 1, 1, 1, 1, 2);  // a sub-layer the marking left out
  testlinie(0, 0, 1, 1, 1, 2, 1);  // another layer
  testlinie(0, 0, 1, 1, 1, 1, 1);
  Erstellstufe[4] = -1;  // retired, unmarked
  Bereichsfunktionen = 1;
  aktuellesPlanteil = 1;
  aktuelleFolie = 1;
  objekteverschieben(10, 0);
  EXPECT_EQ(liniensatz(1).x1, 10);
  EXPECT_EQ(liniensatz(2).x1, 10);
  EXPECT_EQ(liniensatz(3).x1, 0);
  EXPECT_EQ(liniensatz(4).x1, 0);
  Unterebeneverschieben = 1;
  objekteverschieben(10, 0);
  EXPECT_EQ(liniensatz(1).x1, 20);
  EXPECT_EQ(liniensatz(2).x1, 10);
}

TEST_F(Transform, DimensionsKeepAnAutomaticTextAndTheAngleLengths) {
  auto& m = testbemassung(bemStrecke, 0, 0, 10, 0);
  auto& w = testbemassung(bemWinkel, 0, 0, 10, 0);
  w.x4 = 3, w.y4 = 4;
  allesmarkieren();
  objekteverschieben(1, 2);
  EXPECT_EQ(m.textx, 0);
  EXPECT_EQ(m.texty, 0);
  EXPECT_EQ(m.x4, 11);
  EXPECT_EQ(w.x4, 3);
  EXPECT_EQ(w.y4, 4);
  setzemasstextposition(1, 7, 8);
  setzemasstextposition(1 + 1, 7, 8);
  objekteverschieben(1, 1);
  EXPECT_EQ(m.textx, 8);
  testlinie(0, 0, 1, 1);
  setzemasstextposition(3, 5, 5);  // no dimension: nothing happens
  EXPECT_EQ(liniensatz(3).x1, 0);
}

TEST_F(Transform, StretchMovesOnlyPointsStrictlyInsideTheFrame) {
  Globalsicherung auswahl;
  zeigerauswahleinstellungen(auswahl);  // what the pointer may take: lines shown, the active sub-layer
  Funktionscode = 0;
  testlinie(0, 0, 10, 0);
  testlinie(0, 5, 20, 5);
  auto& p = testpunktliste(artPolygon, {{0, 0}, {5, 1}, {20, 20}});
  testlinie(100, 100, 101, 101);
  AufgezogenerRahmen = {-1, -1, 10, 10};  // passes exactly through the first line's end
  Markiert[1] = 1;
  Rahmenmarkiert[2] = 1;  // caught only by crossing
  Markiert[3] = 1;
  Markiert[4] = 1;
  teilmarkierteverschieben(3, 0);
  EXPECT_EQ(liniensatz(1).x1, 3);
  EXPECT_EQ(liniensatz(1).x2, 10);
  EXPECT_EQ(liniensatz(2).x1, 3);
  EXPECT_EQ(liniensatz(2).x2, 20);
  EXPECT_EQ(p.punktex[1], 8);
  EXPECT_EQ(p.punktex[2], 20);
  EXPECT_EQ(liniensatz(4).x1, 100);  // a line outside the frame keeps both points
}

// ---- scaling ----

TEST_F(Transform, ScalingLinesAndRefusingBadFactors) {
  auto& l = testlinie(1, 2, 3, 4);
  l.z1 = 5, l.z2 = 6;
  Markiert[1] = 1;
  objekteskalieren(2, 2);
  EXPECT_EQ(l.z1, 10);
  objekteskalieren(2, 3);
  EXPECT_EQ(l.z1, 10);
  EXPECT_EQ(l.y2, 24);
  const std::string bild = zeichnungsabbild();
  for (double f : {0.0, std::nan(""), double(INFINITY), -double(INFINITY)}) {
    objekteskalieren(f, 1);
    objekteskalieren(1, f);
  }
  EXPECT_EQ(zeichnungsabbild(), bild);
}

TEST_F(Transform, ScalingArcs) {
  auto& kreis = testbogen(0, 0, 10, 10, 0, 90, 30);
  Markiert[1] = 1;
  objekteskalieren(2, 1);
  EXPECT_EQ(Objektart[1], artBogen);
  EXPECT_EQ(kreis.drehung, 0);
  EXPECT_EQ(kreis.startwinkel, 30);
  EXPECT_EQ(kreis.endwinkel, 120);
  EXPECT_EQ(kreis.rx, 20);

  leerezeichnung();
  auto& viertel = testbogen(0, 0, 10, 5, 0, 360, 90);
  Markiert[1] = 1;
  objekteskalieren(2, 1);
  EXPECT_EQ(viertel.drehung, 0);
  EXPECT_EQ(viertel.rx, 10);
  EXPECT_EQ(viertel.ry, 10);

  leerezeichnung();
  auto& bogen = testbogen(0, 0, 10, 10, 0, 90, 0);
  Markiert[1] = 1;
  objekteskalieren(-1, 1);
  EXPECT_EQ(bogen.rx, 10);
  EXPECT_EQ(bogen.drehung, 180);
  EXPECT_EQ(bogen.startwinkel, 270);
  EXPECT_EQ(bogen.endwinkel, 360);
}

// A whole circle turned by an odd angle and scaled unequally becomes a whole
// ellipse from that angle on (its end start + 360, which a float rarely holds
// exactly); mirrored, mirrored by a negative factor, quarter-turned and
// scaled again it stays a whole turn: end − start is 360 after every step,
// as the renderer, the picking and the symbol and drawing readers take it.
TEST_F(Transform, AWholeTurnStaysWholeThroughEveryTransform) {
  const std::function<void()> schritte[] = {
      [] { objekteskalieren(1.5, 0.75); },
      [] { objektespiegeln(0, 0, 0, -10); },
      [] { objekteskalieren(-1, 1); },
      [] { objekteskalieren(1, -1); },
      [] { objekteskalieren(-0.5, -0.5); },
      [] { objektedrehen(0, 0, 0, 90), objekteskalieren(1, 2); },  // a quarter-turned ellipse: radii exchanged
      [] { objektedrehen(0, 0, 0, 180), objekteskalieren(3, 1); },
      [] { objektespiegeln(-3, 1, 7, 4.5); },  // last: an ellipse turned so is a spline once scaled unequally
  };
  uint32_t zufall = 12345;
  for (int k = 0; k < 200; ++k) {
    zufall = zufall * 1664525u + 1013904223u;
    // the angle of the issue first, then odd angles with all their float digits
    const double winkel = k == 0 ? 28.837677 : double(zufall >> 8) / double(1u << 24) * 360;
    leerezeichnung();
    transformgrundzustand();
    auto& kreis = testbogen(0, 0, 10, 10, 0, 360, 0);
    Markiert[1] = 1;
    objektedrehen(0, 0, 0, winkel);
    objekteskalieren(1, 0.5);  // the turn goes into the angles
    for (size_t n = 0; n < std::size(schritte); ++n) {
      SCOPED_TRACE(::testing::Message() << "um " << winkel << "° gedreht, Schritt " << n);
      ASSERT_EQ(Objektart[1], artBogen);
      const double bogen = double(kreis.endwinkel) - double(kreis.startwinkel);
      EXPECT_EQ(bogen, 360.0) << std::setprecision(12) << "überstrichen " << bogen << "°: " << kreis.startwinkel
                              << " .. " << kreis.endwinkel;
      schritte[n]();
    }
    ASSERT_EQ(Objektart[1], artBogen);
    EXPECT_EQ(double(kreis.endwinkel) - double(kreis.startwinkel), 360.0) << winkel;
  }
}

TEST_F(Transform, ARotatedEllipseScaledUnequallyBecomesASplineAndUndoGivesTheArcBack) {
  testbogen(0, 0, 10, 5, 0, 90, 45);
  const std::string bild = zeichnungsabbild();
  Markiert[1] = 1;
  undokopieanlegen();
  objekteskalieren(2, 1);
  ASSERT_EQ(Objektart[1], artSpline);
  const Tpolygondaten& s = polygonsatz(1);
  ASSERT_EQ(s.anzahl, 11);
  const double c = std::cos(M_PI / 4);
  // t = 0: (rx cos r, -rx sin r) stretched by 2 in x.
  EXPECT_NEAR(s.punktex[0], 2 * 10 * c, 1e-9);
  EXPECT_NEAR(s.punktey[0], -10 * c, 1e-9);
  // t = 90: (-ry sin r, -ry cos r).
  EXPECT_NEAR(s.punktex[10], 2 * -5 * c, 1e-6);
  EXPECT_NEAR(s.punktey[10], -5 * c, 1e-6);
  undoausfuehren();
  EXPECT_EQ(zeichnungsabbild(), bild);
}

TEST_F(Transform, DimensionValueTextsAndHeightsFollowTheirRules) {
  auto& m = testbemassung(bemStrecke, 0, 0, 10, 0);
  m.masstext = "2,5";
  Markiert[1] = 1;
  objekteskalieren(2, 1);
  EXPECT_EQ(m.masstext, "2,5");
  objekteskalieren(2, 2);
  EXPECT_EQ(m.masstext, "5");
  EXPECT_EQ(m.texthoehe, 3.5f);
  Massstabwechsel = 1;
  Texthoehenmassstabsabhaengig = 1;
  objekteskalieren(2, 2);
  EXPECT_EQ(m.texthoehe, 7.0f);
  EXPECT_EQ(m.pfeilgroesse, 4.0f);
  EXPECT_EQ(m.hilfslaenge, -1.0f);  // "down to the measured point" stays so
}

TEST_F(Transform, ScalingATextUnequallyWidensItsFrameAndKeepsItsHeight) {
  auto& t = testtext(10, 10);
  std::vector<int32_t> umgebrochen;
  textneuumbrechen = [&](int32_t i) { umgebrochen.push_back(i); };
  Markiert[1] = 1;
  objekteskalieren(2, 1);
  textneuumbrechen = nullptr;
  EXPECT_EQ(t.x, 20);
  EXPECT_EQ(t.texthoehe, 5);
  EXPECT_EQ(t.rahmenbreite, 80);
  EXPECT_EQ(umgebrochen, std::vector<int32_t>{1});
  objekteskalieren(-2, -2);
  EXPECT_EQ(t.texthoehe, 10);  // a mirrored text keeps a positive height
}

TEST_F(Transform, LayerScaleKeepsEntriesOfTheSameScaleAndScalesOthersAboutTheSheet) {
  Massstab = 100;
  Planteilmassstab[1] = 0;  // layer 1 takes the drawing's scale
  Planteilmassstab[2] = 50;
  Blattx = 10, Blatty = 20;
  testlinie(30, 40, 50, 60, 1, 1);
  testlinie(30, 40, 50, 60, 1, 2);
  allesmarkieren();
  ebeneskalieren(100);
  EXPECT_EQ(liniensatz(1).x1, 30);
  EXPECT_EQ(liniensatz(2).x1, 20);  // (30 - 10) / 2 + 10
  EXPECT_EQ(liniensatz(2).y2, 40);  // (60 - 20) / 2 + 20
  const std::string bild = zeichnungsabbild();
  ebeneskalieren(0);
  ebeneskalieren(std::nan(""));
  EXPECT_EQ(zeichnungsabbild(), bild);
  Planteilmassstab[2] = 0;
}

// ---- rotating and mirroring ----

TEST_F(Transform, RotationAnglesAreNormalised) {
  struct {
    double winkel;
    double x, y;
  } faelle[] = {{450, 0, -10}, {-400, 10 * std::cos(40 * M_PI / 180), 10 * std::sin(40 * M_PI / 180)},
                {1e300, 0, 0}};
  for (auto f : faelle) {
    SCOPED_TRACE(f.winkel);
    leerezeichnung();
    testlinie(10, 0, 10, 0);
    Markiert[1] = 1;
    objektedrehen(0, 0, 0, f.winkel);  // a huge angle must not hang
    if (f.winkel < 1e10) {
      EXPECT_NEAR(liniensatz(1).x1, f.x, 1e-5);
      EXPECT_NEAR(liniensatz(1).y1, f.y, 1e-5);
    }
  }
  leerezeichnung();
  testlinie(10, 0, 10, 0);
  Markiert[1] = 1;
  objektedrehen(0, 0, 0, std::nan(""));
  EXPECT_EQ(liniensatz(1).x1, 10);
}

TEST_F(Transform, TextAndHatchAnglesAndDimensionTexts) {
  auto& a = testtext(0, 0, 350);
  auto& b = testtext(0, 0, 10);
  auto& p = testpunktliste(artPolygon, {{0, 0}, {1, 0}, {1, 1}});
  p.linienart = -1;
  p.schraffurdrehung = 350;
  auto& m = testbemassung(bemStrecke, 0, 0, 10, 0);
  m.textx = 5, m.texty = 5;
  auto& pfeil = testbemassung(bemPfeilStrecke, 0, 0, 10, 0);
  pfeil.x3 = 10, pfeil.y3 = 0, pfeil.x4 = 15, pfeil.y4 = 3;
  Markiert[1] = Markiert[3] = Markiert[4] = Markiert[5] = 1;
  objektedrehen(1, 0, 0, 20);
  EXPECT_FLOAT_EQ(a.winkel, 10);
  EXPECT_FLOAT_EQ(p.schraffurdrehung, 10);
  EXPECT_EQ(m.textx, 0);  // back to the automatic place
  EXPECT_DOUBLE_EQ(pfeil.x4 - pfeil.x3, 5);
  EXPECT_DOUBLE_EQ(pfeil.y4, pfeil.y3);
  Markiert[1] = Markiert[3] = Markiert[4] = Markiert[5] = 0;
  Markiert[2] = 1;
  objektedrehen(0, 0, 0, -20);
  EXPECT_FLOAT_EQ(b.winkel, -10);
}

TEST_F(Transform, BitmapsTurnTheirPixelsOnlyByRightAnglesWhenAxisAligned) {
  const int32_t i = testbitmap(0, 0, 3, 2);
  Markiert[i] = 1;
  objektedrehen(0, 0, 0, 90);
  double x1, y1, x2, y2, x3, y3;
  uint8_t maske;
  kv::platform::Image bild;
  holebitmap(i, x1, y1, x2, y2, x3, y3, maske, bild);
  ASSERT_EQ(bild.width(), 2);
  ASSERT_EQ(bild.height(), 3);
  EXPECT_EQ(bild.pixel(0, 2), 0u);        // the top-left pixel went to the bottom left
  EXPECT_EQ(bild.pixel(0, 0), 2u);        // the top-right pixel to the top left
  EXPECT_EQ(x2 - x1, 2);                  // width and height exchanged, axis-aligned
  EXPECT_EQ(y3 - y1, 3);
  EXPECT_EQ(y1, y2);
  objektedrehen(0, 0, 0, 45);
  kv::platform::Image bild45;
  holebitmap(i, x1, y1, x2, y2, x3, y3, maske, bild45);
  EXPECT_EQ(bild45, bild);  // pixels kept, placement turned
  EXPECT_NE(y1, y2);
}

TEST_F(Transform, PointMirror) {
  struct {
    double x, y, x1, y1, x2, y2, ex, ey;
  } faelle[] = {{3, 1, 0, 0, 0, 5, -3, 1}, {3, 1, 0, 0, 4, 4, 1, 3}, {3, 1, 0, 2, 9, 2, 3, 3}, {3, 1, 2, 2, 2, 2, 1, 1}};
  for (auto f : faelle) {
    double x = f.x, y = f.y;
    punktspiegeln(x, y, f.x1, f.y1, f.x2, f.y2);
    EXPECT_NEAR(x, f.ex, 1e-12);
    EXPECT_NEAR(y, f.ey, 1e-12);
  }
}

TEST_F(Transform, MirroredArcsTextsAndMaskedBitmaps) {
  auto& b = testbogen(0, 0, 10, 10, 0, 90, 0);
  auto& t = testtext(10, 10, 0);
  const int32_t i = testbitmap(0, 0, 2, 2, true);
  allesmarkieren();
  double px1, py1, px2, py2, px3, py3, px4, py4;
  holetextrahmen(2, px1, py1, px2, py2, px3, py3, px4, py4);
  objektespiegeln(0, 0, 0, -10);  // vertical axis, A = 90
  EXPECT_EQ(b.drehung, 180);
  EXPECT_EQ(b.startwinkel, 270);
  EXPECT_EQ(b.endwinkel, 360);
  EXPECT_EQ(t.winkel, 0);
  EXPECT_DOUBLE_EQ(t.x, -px2);
  Markiert[1] = Markiert[2] = 0;
  objektespiegeln(-5, 5, 5, 5);  // horizontal axis: image and mask flipped top to bottom
  kv::platform::Image maske = holebitmapmaske(i);
  EXPECT_EQ(maske.pixel(0, 0), 0u);
  EXPECT_EQ(maske.pixel(0, 1), 0xFFFFFFu);
}

// ---- duplicating ----

TEST_F(Transform, DuplicatingKeepsAttributesLayersAndTheDrawingSettings) {
  testlinie(0, 0, 1, 1, 1, 3, 4);
  auto& offen = testpunktliste(artSpline, {{0, 0}, {1, 1}, {2, 0}});
  offen.schraffur = "Beton";
  auto& zu = testpunktliste(artSpline, {{0, 0}, {1, 1}, {2, 0}});
  zu.linienart = -3;
  zu.schraffur = "Beton";
  Zeichenfarbe = 77, Zeichenlinienstil = 5, Zeichenstift = 2;
  allesmarkieren();
  markierteduplizieren();
  EXPECT_EQ(liniensatz(4).planteil, 3);
  EXPECT_EQ(liniensatz(4).folie, 4);
  EXPECT_EQ(polygonsatz(5).schraffur, "");
  EXPECT_EQ(polygonsatz(6).schraffur, "Beton");
  EXPECT_EQ(Zeichenfarbe, 77);
  EXPECT_EQ(Zeichenlinienstil, 5);
  EXPECT_EQ(Zeichenstift, 2);
  Duplizierenaufebene = 1;
  aktuellesPlanteil = 7;
  Duplikatunterebene = 9;
  markierteduplizieren();
  EXPECT_EQ(liniensatz(7).planteil, 7);
  EXPECT_EQ(liniensatz(7).folie, 9);
}

TEST_F(Transform, ABitmapCopyOwnsItsImage) {
  const int32_t i = testbitmap(0, 0, 400, 300);
  Markiert[i] = 1;
  markierteduplizieren();
  ASSERT_EQ(Objektanzahl, 2);
  EXPECT_EQ(bitmapsatz(2).bildstrom, bitmapsatz(1).bildstrom);
  kv::platform::Image leer(1, 1);
  setzebitmap(2, leer);
  EXPECT_NE(bitmapsatz(2).bildstrom, bitmapsatz(1).bildstrom);
}

TEST_F(Transform, CopiesGoBeforeTheEntriesKeptAboveTheDrawing) {
  testlinie(1, 0, 0, 0);
  testlinie(2, 0, 0, 0);
  testlinie(3, 0, 0, 0);
  // Two entries kept above the drawing (as for redo).
  Objektanzahl = 1;
  Markiert[1] = 1;
  markierteduplizieren();
  EXPECT_EQ(Objektanzahl, 2);
  EXPECT_EQ(Eintraganzahl, 4);
  EXPECT_EQ(liniensatz(2).x1, 1);
  EXPECT_EQ(liniensatz(3).x1, 2);
  EXPECT_EQ(liniensatz(4).x1, 3);
}

}  // namespace

// Without a watcher the lines are laid out anew for the scaled frame: a
// narrower frame takes more lines, a wider one fewer; the words and their
// codes stay in order.
TEST_F(Transform, UnequalScalingBreaksTheLinesForTheNewWidth) {
  auto& t = testtext(0, 0);
  t.zeilen[1] = "eins zwei drei vier fuenf sechs";
  t.formate[1] = std::string(t.zeilen[1].size(), '0');
  t.formate[1][5] = '1';  // "z" of "zwei" bold
  t.rahmenbreite = 400;
  Zoomfaktor = 0.1;
  Markiert[1] = 1;
  objekteskalieren(0.1, 1);  // a frame of 40 mm, 400 pixels: a few words a line
  ASSERT_GT(t.zeilenanzahl, 1);
  std::string text, formate;
  for (int z = 1; z <= t.zeilenanzahl; ++z) text += t.zeilen[z], formate += t.formate[z];
  EXPECT_EQ(text, "eins zwei drei vier fuenf sechs");
  EXPECT_EQ(formate.find('1'), 5u);
  const int schmal = t.zeilenanzahl;
  objekteskalieren(20, 1);  // back to a wide frame
  EXPECT_LT(t.zeilenanzahl, schmal);
  EXPECT_EQ(t.zeilen[1], "eins zwei drei vier fuenf sechs");
}
