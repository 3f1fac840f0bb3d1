// Aligning, line chains, multiple copies and their dialogs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "edit/auswerten.h"
#include "core/global.h"
#include "core/sichttransformation.h"
#include "core/markierung.h"
#include "core/objektdaten.h"
#include "core/undo.h"
#include "edit/ausrichten.h"
#include "edit/duplizieren.h"
#include "edit/mehrfachkopie.h"
#include "edit/transformbefehle.h"
#include "platform/messagebox.h"
#include "render/renderer_dienste.h"
#include "core/kurven.h"
#include "testansichten.h"
#include "transformzeichnung.h"

using namespace kv::core;
using namespace kv::global;
using namespace kv::edit;
using namespace kv::test;
namespace render = kv::render;

namespace {

// SetUp also serves inside a test: MatrixGrids and DuplicatingOntoLayersAndSubLayers call it again
// to go back to an empty drawing. With scale 1, unit factor 1 and layer scale 0, typed lengths and
// drawing units are the same number unless a test changes that.
class Mehrfach : public ::testing::Test {
 protected:
  kv::test::Zeichnungsgrundstand grundstand_;  // puts back the view and attributes an empty drawing sets
  void SetUp() override {
    transformgrundzustand();
    Abbruchwunsch = 0;
    Massstab = 1;
    Planteilmassstab[1] = 0;
    Einheitenfaktor = 1;
    Einheitentext = "mm";
  }
  void TearDown() override { leerezeichnung(); }

  // Gives the x1 of the line entries in entry order, so a comparison checks both the positions and
  // the order in which copies were appended. Other kinds are skipped.
  static std::vector<double> anfangsx() {
    std::vector<double> x;
    for (int32_t i = 1; i <= Objektanzahl; ++i)
      if (Objektart[i] == artLinie) x.push_back(liniensatz(i).x1);
    return x;
  }
};

// ---- aligning ----

TEST_F(Mehrfach, AligningMovesGroupsWholeAndEveryObjectToTheSelectionEdge) {
  // The group is entries 1 to 3: start, line, end. The end is placed by hand, with its kind and
  // stamp, and gets no record. Entry 4 is the free line whose x1 = 10 is the leftmost edge, so the
  // group has to travel by -40 and its line goes from 50..60 to 10..20.
  auto& g = eintrag(Gruppenliste, gruppentabelleerweitern, artGruppenanfang);
  g.x1 = 50, g.y1 = 50, g.x2 = 60, g.y2 = 70;
  testlinie(50, 50, 60, 70);
  {
    const int32_t i = eintragplatzieren();
    Objektart[i] = artGruppenende;
    Erstellstufe[i] = 1;
  }
  testlinie(10, 100, 20, 120);
  for (int32_t i = 1; i <= 4; ++i) Markiert[i] = 1;
  markierungauswerten();
  ausrichtenbefehl(ausrichtenlinks);
  EXPECT_EQ(g.x1, 10);
  EXPECT_EQ(liniensatz(2).x1, 10);
  EXPECT_EQ(liniensatz(2).x2, 20);
  EXPECT_EQ(liniensatz(4).x1, 10);
  // Taken between the two commands: the single undo below must return to the left-aligned state,
  // not to the start, so each alignment has to be an undo step of its own.
  const std::string bild = zeichnungsabbild();
  ausrichtenbefehl(ausrichtenoben);
  EXPECT_EQ(g.y1, 50);
  EXPECT_EQ(liniensatz(4).y1, 50);
  EXPECT_EQ(Markiert[4], 1);  // the marks are as before
  undoausfuehren();
  EXPECT_EQ(zeichnungsabbild(), bild);
}

TEST_F(Mehrfach, CentringOnTheMidpointCentresEveryObject) {
  // Together the lines span 0 to 100 in x and y, so the common centre is 50. The first moves from
  // 0..10 to 45..55 and the second from 90..100 to the same place.
  testlinie(0, 0, 10, 10);
  testlinie(90, 90, 100, 100);
  Markiert[1] = Markiert[2] = 1;
  ausrichtenbefehl(7);
  for (int32_t i : {1, 2}) {
    EXPECT_EQ((liniensatz(i).x1 + liniensatz(i).x2) / 2, 50);
    EXPECT_EQ((liniensatz(i).y1 + liniensatz(i).y2) / 2, 50);
  }
}

TEST_F(Mehrfach, MarksCopyKeepsEntriesAboveTheDrawing) {
  testlinie(0, 0, 1, 1);
  testlinie(0, 0, 1, 1);
  testlinie(0, 0, 1, 1);
  // Lowering the count leaves the third entry and its mark in the tables. A saved copy that ran
  // just to Objektanzahl would lose that mark on restoring.
  Objektanzahl = 2;  // the third is kept above the drawing
  Markiert[1] = Markiert[3] = 1;
  Markierungaktiv = 1;
  markierungsichern();
  markierungaufheben();
  EXPECT_EQ(Markierungaktiv, 0);
  markierungwiederherstellen();
  EXPECT_EQ(Markiert[1], 1);
  EXPECT_EQ(Markiert[2], 0);
  EXPECT_EQ(Markiert[3], 1);
  EXPECT_EQ(Markierungaktiv, 1);
}

// ---- chains and shapes ----

TEST_F(Mehrfach, LineChainsJoinOnlyExactlyMeetingLines) {
  testlinie(0, 0, 10, 0);
  testlinie(10, 0, 10, 10);
  testlinie(10, 10, 0, 10);
  testlinie(0, 10.000001, 0, 20);  // a tiny gap ends the chain
  // The start is the middle line, so the search has to extend the chain at both ends. Three joined
  // lines give four points, running from (0, 0) to (0, 10).
  aktuellesObjekt = 2;
  Zoomfaktor = 2;
  linienzugsammeln();
  ASSERT_EQ(Punktanzahl, 4);  // pixels of the view at zoom 2
  EXPECT_EQ(Punktx[1], pixelx(0));
  EXPECT_EQ(Punktx[2], pixelx(10));
  EXPECT_EQ(Punkty[4], pixely(10));
  // A line found by the search is recoloured, while the line it started from is not.
  EXPECT_EQ(liniensatz(1).farbe, 0x8000);
  EXPECT_NE(liniensatz(2).farbe, 0x8000);
  EXPECT_EQ(Markiert[1] + Markiert[2] + Markiert[3], 3);
  EXPECT_EQ(Markiert[4], 0);
}

// The chain's points are pixels of the view the user works in: a shape made from
// them lies on the chain's lines at any zoom and view origin.
class Linienzug : public Mehrfach, public ::testing::WithParamInterface<Testansicht> {};

TEST_P(Linienzug, AChainBecomesAShapeOnItsLinesAtEveryView) {
  const Ansichtsetzen sicht(GetParam());
  // The last corner repeats the first, so the chain is a closed triangle: three lines, four
  // points, and the search must not go round again. The fractional corners would miss the 1e-9
  // tolerance below if the points were rounded to whole pixels on the way.
  const double ecken[4][2] = {{-120.5, 40}, {310, 40}, {310, 275.25}, {-120.5, 40}};
  for (int k = 0; k < 3; ++k) testlinie(ecken[k][0], ecken[k][1], ecken[k + 1][0], ecken[k + 1][1]);
  aktuellesObjekt = 3;
  linienzugsammeln();
  ASSERT_EQ(Punktanzahl, 4);
  EXPECT_EQ(Markiert[1] + Markiert[2] + Markiert[3], 3);
  polygonanlegen(7, 0);
  ASSERT_EQ(Objektart[Objektanzahl], artPolygon);
  const auto& p = polygonsatz(Objektanzahl);
  ASSERT_GE(p.anzahl, 4);
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(p.punktex[k], ecken[k][0], 1e-9) << k;
    EXPECT_NEAR(p.punktey[k], ecken[k][1], 1e-9) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Linienzug, ::testing::ValuesIn(Testansichten), ansichtsname<::testing::TestParamInfo<Testansicht>>);

TEST_F(Mehrfach, PolygonsBreakIntoLinesAndShapesCloseAndOpen) {
  testpunktliste(artPolygon, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 2}});
  testpunktliste(artPolygon, {{0, 0}});
  Zeichenfarbe = 99;
  // Five points give four lines and no closing one, appended as entries 3 to 6 behind the two
  // polygons. They take the current drawing colour and undo step. The second polygon has a single
  // point and therefore yields no line.
  polygoninlinienzerlegen(1);
  ASSERT_EQ(Objektanzahl, 6);
  EXPECT_EQ(liniensatz(6).x2, 0.5);
  EXPECT_EQ(liniensatz(6).farbe, 99);
  EXPECT_EQ(Erstellstufe[6], Undoschritt);
  polygoninlinienzerlegen(2);
  EXPECT_EQ(Objektanzahl, 6);

  // These become entries 7 and 8. A negative linienart means closed: the spline goes from 3 to -3
  // and back, while opening the curve of style -7 gives 1 and not 7.
  auto& s = testpunktliste(artSpline, {{0, 0}, {1, 1}});
  s.linienart = 3;
  auto& b = eintrag(Bezierliste, beziertabelleerweitern, artBezier);
  b.linienart = -7;
  formschliessen(7);
  EXPECT_EQ(s.linienart, -3);
  formoeffnen(7);
  EXPECT_EQ(s.linienart, 3);
  formoeffnen(8);
  EXPECT_EQ(b.linienart, 1);
}

// ---- multiple copies ----

TEST_F(Mehrfach, LinearCopiesStepFromEachOtherAndTheSourcesStayMarked) {
  testlinie(0, 0, 1, 0);
  Markiert[1] = 1;
  // linearkopieren stamps its copies with the current undo step and leaves opening one to the
  // caller. Without this call the undo below would not take away just the three copies.
  undoschrittanlegen();
  ASSERT_TRUE(linearkopieren(3, 1000, 0));
  EXPECT_EQ(anfangsx(), (std::vector<double>{0, 1000, 2000, 3000}));
  EXPECT_EQ(Markiert[1], 1);
  EXPECT_EQ(Markiert[2] + Markiert[3] + Markiert[4], 0);
  EXPECT_FALSE(render::Fortschrittsanzeige2.Visible);
  undoausfuehren();
  EXPECT_EQ(zeichnungsabbild(), eintragsabbild(1) + "\n");
}

TEST_F(Mehrfach, AnAbortKeepsTheCopiesMadeSoFar) {
  testlinie(0, 0, 1, 0);
  Markiert[1] = 1;
  // Five copies advance the display by 20 each, so the wish to abort arrives with the second copy
  // at 40. The source and two copies make the three entries expected.
  render::fortschrittgeaendert = [] {
    if (render::Fortschrittsanzeige2.Position >= 40) Abbruchwunsch = 1;
  };
  linearkopieren(5, 10, 0);
  // The hook is global; left in place it would go on setting Abbruchwunsch in later tests.
  render::fortschrittgeaendert = nullptr;
  EXPECT_EQ(Objektanzahl, 3);
  EXPECT_EQ(Markiert[1], 1);
}

TEST_F(Mehrfach, MatrixGrids) {
  // nx and ny count the additional columns and rows, so the source's own place is included: (2 +
  // 1) * (1 + 1) = 6 positions. A zero in one direction still leaves a single row or column.
  struct {
    int32_t nx, ny;
    size_t positionen;
  } faelle[] = {{2, 1, 6}, {0, 2, 3}, {3, 0, 4}};
  for (auto f : faelle) {
    SCOPED_TRACE(std::to_string(f.nx) + "x" + std::to_string(f.ny));
    SetUp();
    testlinie(0, 0, 1, 0);
    Markiert[1] = 1;
    ASSERT_TRUE(matrixkopieren(f.nx, f.ny, 10, 5));
    EXPECT_EQ(size_t(Objektanzahl), f.positionen);
    std::vector<std::pair<double, double>> orte;
    // The places are searched rather than compared in sequence, which leaves the order of copying
    // open. As the entry count equals the number of places, finding each place also rules out
    // doubles.
    for (int32_t i = 1; i <= Objektanzahl; ++i) orte.push_back({liniensatz(i).x1, liniensatz(i).y1});
    for (int32_t r = 0; r <= f.ny; ++r)
      for (int32_t c = 0; c <= f.nx; ++c)
        EXPECT_NE(std::find(orte.begin(), orte.end(), std::pair<double, double>{c * 10.0, r * 5.0}), orte.end());
    EXPECT_EQ(Markiert[1], 1);
  }
}

TEST_F(Mehrfach, AMatrixOnARotatedDrawingRunsAlongTheRotatedAxes) {
  testlinie(0, 0, 1, 0);
  Markiert[1] = 1;
  // A quarter turn takes the column step (10, 0) to (0, -10) and the row step (0, -5) to (-5, 0).
  Koordinatenwinkel = 90;
  matrixkopieren(1, 1, 10, -5);  // typed upwards
  // Columns go up the screen (negative y), rows to the left.
  EXPECT_NEAR(liniensatz(2).y1, -10, 1e-9);
  EXPECT_NEAR(liniensatz(3).x1, -5, 1e-9);
}

TEST_F(Mehrfach, RadialAndRotatingCopiesGoRoundThePivot) {
  testlinie(10, 0, 12, 0);
  Markiert[1] = 1;
  Radialanzahl = 3;
  Radialwinkel = 90;
  ASSERT_TRUE(radialkopieren(0, 0, 0));
  // The centre (11, 0) travels round the origin; the copies keep their direction.
  EXPECT_NEAR(liniensatz(2).x1, -1, 1e-9);
  EXPECT_NEAR(liniensatz(2).y1, -11, 1e-9);
  EXPECT_NEAR(liniensatz(2).y2, -11, 1e-9);
  EXPECT_NEAR(liniensatz(3).x1, -12, 1e-9);
  // The first run left just the source marked, so this one again makes three copies, now entries 5
  // to 7. With 1 as first argument the line itself turns: (10, 0) goes to (0, -10) and (12, 0) to
  // (0, -12).
  ASSERT_TRUE(radialkopieren(1, 0, 0));
  EXPECT_NEAR(liniensatz(5).x1, 0, 1e-9);  // turned: the line now points up
  EXPECT_NEAR(liniensatz(5).y1, -10, 1e-9);
  EXPECT_NEAR(liniensatz(5).y2, -12, 1e-9);
}

TEST_F(Mehrfach, TheRadialCommandTurnsAboutTheChosenPointAndEndsWithThePointer) {
  testlinie(10, 0, 12, 0);
  Markiert[1] = 1;
  Radialanzahl = 1;
  Radialwinkel = 180;
  zirkulardialog.RadioGroup1 = 2;  // "den Nullpunkt": the reference point
  Bezugspunktx = 20, Bezugspunkty = 0;
  // Half a turn about x = 20 takes 10 to 30 and 12 to 28. The start ending up right of the end
  // shows that the copy was turned and not merely shifted. The command opens its own undo step, as
  // the undo below needs.
  radialbefehl(1);
  ASSERT_EQ(Objektanzahl, 2);
  EXPECT_NEAR(liniensatz(2).x1, 30, 1e-9);
  EXPECT_NEAR(liniensatz(2).x2, 28, 1e-9);
  EXPECT_EQ(Funktionscode, 100);
  EXPECT_EQ(Markiert[1], 1);
  EXPECT_EQ(Markiert[2], 0);
  undoausfuehren();
  EXPECT_EQ(zeichnungsabbild(), eintragsabbild(1) + "\n");
  // The dialog object is global and would carry the chosen pivot into the next test.
  zirkulardialog = {};
}

TEST_F(Mehrfach, RunsBeyondTheEntryLimitAreRefusedAndChangeNothing) {
  testlinie(0, 0, 1, 0);
  testlinie(0, 0, 2, 0);
  Markiert[1] = Markiert[2] = 1;
  const std::string bild = zeichnungsabbild();
  kv::platform::MessageBoxRecorder boxen;
  // Two marked entries times 30 million copies are too many. The matrix asks for 100,000 * 100,000
  // places and the radial run for 4 billion entries, both beyond 32 bits, so a count that wrapped
  // round could look small enough to pass.
  EXPECT_FALSE(linearkopieren(30'000'000, 1, 0));
  EXPECT_FALSE(matrixkopieren(99'999, 99'999, 1, 1));
  Radialanzahl = 2'000'000'000;
  Radialwinkel = 1;
  EXPECT_FALSE(radialkopieren(0, 0, 0));
  // A step that is no number is refused silently, hence three messages for four refusals.
  EXPECT_FALSE(linearkopieren(3, std::nan(""), 0));
  EXPECT_EQ(zeichnungsabbild(), bild);
  EXPECT_EQ(Objektanzahl, 2);
  EXPECT_EQ(Markiert[1] + Markiert[2], 2);
  ASSERT_EQ(boxen.shown.size(), 3u);
  EXPECT_EQ(boxen.shown[0].text, Speichermeldung);
  // Nothing marked: even a huge count returns at once.
  Markiert[1] = Markiert[2] = 0;
  EXPECT_FALSE(radialkopieren(0, 0, 0));
  EXPECT_FALSE(linearkopieren(2'000'000'000, 1, 0));
  EXPECT_EQ(Objektanzahl, 2);
}

TEST_F(Mehrfach, DuplicatingOntoLayersAndSubLayers) {
  // SetUp leaves the layer names alone, so the test clears them first and again at the end. The
  // second half relies on the names surviving its SetUp call.
  for (auto& l : Planteilname) l.clear();
  for (auto& l : Folienname)
    for (auto& u : l) u.clear();
  Planteilname[1] = "EG", Planteilname[2] = "OG", Planteilname[3] = "DG";
  Folienname[1][1] = "Wände", Folienname[1][2] = "Möbel";
  Folienname[2][4] = "Möbel", Folienname[2][5] = "Wände";
  Folienname[3][1] = "Dach";
  aktuellesPlanteil = 1, aktuelleFolie = 1;
  testlinie(0, 0, 1, 0, 1, 1, 1);
  Markiert[1] = 1;
  const int8_t schritt = Undoschritt;
  EXPECT_EQ(duplizierenaufebenen(aufalleebenen), 2);
  ASSERT_EQ(Objektanzahl, 3);
  // one undo step holds all copies, and one undo takes them all away
  EXPECT_EQ(Undoschritt, schritt + 1);
  EXPECT_EQ(Erstellstufe[2], Undoschritt);
  EXPECT_EQ(Erstellstufe[3], Undoschritt);
  // The copies: OG's "Wände" (sub-layer 5), DG gets a sub-layer "Wände" in its first free slot.
  EXPECT_EQ(liniensatz(2).planteil, 2);
  EXPECT_EQ(liniensatz(2).folie, 5);
  EXPECT_EQ(liniensatz(3).planteil, 3);
  EXPECT_EQ(liniensatz(3).folie, 2);
  EXPECT_EQ(Folienname[3][2], "Wände");
  EXPECT_EQ(aktuellesPlanteil, 1);
  // Left set, this would keep sending later duplicates to a fixed layer.
  EXPECT_EQ(Duplizierenaufebene, 0);

  SetUp();
  aktuellesPlanteil = 1, aktuelleFolie = 1;
  testlinie(0, 0, 1, 0, 1, 1, 1);
  Markiert[1] = 1;
  EXPECT_EQ(duplizierenaufebenen(aufunterebenenderaktiven), 1);
  EXPECT_EQ(liniensatz(2).folie, 2);
  Markiert[2] = 0, Markiert[1] = 1;
  Anzeigemodus = 0;
  EXPECT_EQ(duplizierenaufebenen(aufunterebenendersichtbaren), 1);  // only the active layer is visible
  // The three layers have two sub-layers each by now, counting the "Wände" that the first half
  // added to DG. Six less the source's own gives 5.
  EXPECT_EQ(duplizierenaufebenen(aufunterebenenaller), 5);
  for (auto& l : Planteilname) l.clear();
  for (auto& l : Folienname)
    for (auto& u : l) u.clear();
}

// ---- dialogs ----

TEST_F(Mehrfach, LinearDialogConvertsToDrawingUnits) {
  Planteilmassstab[1] = 100;
  aktuellesPlanteil = 1;
  Einheitenfaktor = 0.001;  // metres
  Einheitentext = "m";
  TLineardialog d;
  d.FormShow();
  EXPECT_EQ(d.Label4, "m");
  EXPECT_EQ(d.MaxValue, 100);
  d.edit1 = 3;
  // 100 m / 0.001 = 100,000 mm, which at layer scale 100 is 1000 in the drawing. Likewise 5 m
  // gives 50, negated because y grows downwards.
  d.edit2 = 100;
  d.edit3 = 5;
  d.BitBtn1Click();
  EXPECT_EQ(Linearanzahl, 3);
  EXPECT_DOUBLE_EQ(Linearabstandx, 1000);
  EXPECT_DOUBLE_EQ(Linearabstandy, -50);  // typed upwards
  d.FormShow();
  EXPECT_EQ(d.edit2, 100);  // remembered
  d.BitBtn2Click();
  EXPECT_EQ(Linearanzahl, 0);
  d.edit1 = 500;
  d.edit1Exit();
  EXPECT_EQ(d.edit1, 99);
  Einheitenfaktor = 0;  // no unit: no copy rather than infinite steps
  d.BitBtn1Click();
  EXPECT_EQ(Linearanzahl, 0);
  Planteilmassstab[1] = 0;
}

TEST_F(Mehrfach, MatrixDialogCancelMakesNoCopy) {
  Tmatrixdialog d;
  d.FormShow();
  d.edit1 = 2, d.edit3 = 1, d.edit2 = 10, d.edit4 = 10;
  d.BitBtn1Click();
  EXPECT_EQ(Matrixanzahlx, 2);
  EXPECT_EQ(Matrixabstandy, -10);
  // Cancelling clears both counts, although valid ones were accepted just before, and with zero
  // counts the command adds nothing.
  d.BitBtn2Click();
  EXPECT_EQ(Matrixanzahlx, 0);
  EXPECT_EQ(Matrixanzahly, 0);
  testlinie(0, 0, 1, 0);
  Markiert[1] = 1;
  matrixbefehl();
  EXPECT_EQ(Objektanzahl, 1);
}

TEST_F(Mehrfach, CircularDialogAngles) {
  struct {
    int32_t anzahl;
    bool vollkreis;
    double winkel;
    int32_t erwanzahl;
    float erwwinkel;
  } faelle[] = {{3, true, 0, 3, 90}, {4, false, -90, 4, 270}, {0, false, 30, 0, -1}, {1001, false, 30, 0, -1}};
  for (auto f : faelle) {
    Radialwinkel = -1;
    Tzirkulardialog d;
    d.FormShow();
    EXPECT_EQ(d.RadioGroup1, 1);
    d.edit1 = f.anzahl;
    d.CheckBox1 = f.vollkreis;
    d.edit2 = f.winkel;
    d.BitBtn1Click();
    EXPECT_EQ(Radialanzahl, f.erwanzahl);
    EXPECT_FLOAT_EQ(Radialwinkel, f.erwwinkel);
    if (f.vollkreis) EXPECT_EQ(d.edit2, 90);
  }
}

}  // namespace
