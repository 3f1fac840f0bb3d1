// Guide lines, markers, the rotation of the coordinate system and the
// macro's point requests of the open-figure unit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/fenster_dienste.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektdaten.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "edit/auswahl_dienste.h"
#include "tools/zeichenfunktionen.h"
#include "zeichnen_testhilfe.h"

namespace kv::test {
namespace {

using namespace kv::global;

// Differs from the drawing colours 0x123456 and 0x654321 that the marker test expects, so an
// object made with the wrong set of attributes is noticed.
constexpr int32_t kGuidecolour = 0x00AA00;

// Adds the guide line settings to the drawing tool fixture and counts the calls that leave the
// tool: repaints of the figure, continued macros and openings of the macro editor. The counters
// start at 0 for each test, but a loop over several cases has to reset them itself.
struct Hilfslinien : Zeichenwerkzeug {
  int neugezeichnet = 0;
  int fortgesetzt = 0, editorgezeigt = 0;

  void SetUp() override {
    // Saved ahead of the base SetUp and the assignments below, so that the copy holds the values
    // from before the test.
    u.grundstand.sichern(Hilfsgeraden, Hilfslinienfarbe, Hilfslinienstil, Rastermitdrehen, Rasterwinkel);
    Zeichenwerkzeug::SetUp();
    Hilfslinienfarbe = kGuidecolour;
    // Style index 2 is what the expected styles build on: 50 + 2 = 52 for segments and round guide
    // lines, 60 + 2 = 62 for infinite ones.
    Hilfslinienstil = 2;
    Hilfsgeraden = 1;
    Rastermitdrehen = 0;
    Rasterwinkel = 0;
    core::hauptfenster().figurzeichnen = [this] { ++neugezeichnet; };
    auto& d = core::fensterdienste();
    d.makrofortsetzen = [this] { ++fortgesetzt; };
    d.makroeditorzeigen = [this] { ++editorgezeigt; };
  }
  // Passes the points as stages 1, 2, 3 and so on, so one call must hold the clicks of a single
  // figure, starting with its first.
  void klicks(const std::vector<std::pair<double, double>>& punkte) {
    int stufe = 1;
    for (const auto& [x, y] : punkte) klick(stufe++, x, y);
  }
  void TearDown() override {
    // The callbacks capture this, so they must be gone before the fixture is destroyed; a later
    // call would reach a dead object.
    core::hauptfenster().figurzeichnen = nullptr;
    auto& d = core::fensterdienste();
    d.makrofortsetzen = nullptr;
    d.makroeditorzeigen = nullptr;
    Zeichenwerkzeug::TearDown();
  }
};

// A guide object: pen 0, guide colour, no second colour, style `stil`.
void hilfsattribute(int32_t e, int16_t stil, int32_t schritt = core::Undoschritt) {
  const core::tliniendaten& s = core::liniensatz(e);
  EXPECT_EQ(s.stift, 0);
  EXPECT_EQ(s.linienart, stil);
  EXPECT_EQ(s.farbe, kGuidecolour);
  EXPECT_EQ(s.farbe2, 0);
  EXPECT_EQ(s.zweifarbig, 0);
  // The default for schritt is evaluated at each call and means the undo step current at the
  // check. A caller that has made further steps since must pass the older number.
  EXPECT_EQ(core::holeerstellstempel(e), schritt);
}

TEST_F(Hilfslinien, GuideLinesOfEachKindFromPixelClicks) {
  // Expected end points in pixels, with y running downwards, in the order in which the tool stores
  // them.
  struct Linie {
    double x1, y1, x2, y2;
  };
  struct Fall {
    const char* name;
    uint16_t code;
    uint8_t geraden;
    // Angle of the coordinate system in degrees, counter-clockwise on the screen.
    float k;
    std::vector<std::pair<double, double>> klicks;
    int16_t stil;
    std::vector<Linie> soll;
  };
  // A step of 100 pixels along the 30-degree axis: 86.6 to the right and 50 up, which is
  // subtracted because pixel y runs down. An infinite line is stored as two points this far apart,
  // here (100, 50) and (186.6, 0).
  const double c30 = 100 * std::cos(M_PI / 6), s30 = 100 * std::sin(M_PI / 6);
  // For the crosses, the centre (100, 80) and the click (130, 100) give half arms of 30 and 20,
  // hence x from 130 to 70 and y from 100 to 60. The diagonal from (100, 100) to (140, 120) spans
  // a box whose middle (120, 110) carries both lines.
  const Fall faelle[] = {
      {"infinite horizontal", 800, 1, 0, {{100, 50}}, 62, {{100, 50, 200, 50}}},
      {"infinite vertical", 801, 1, 0, {{100, 50}}, 62, {{100, 50, 100, -50}}},
      {"infinite horizontal, rotated", 800, 1, 30, {{100, 50}}, 62, {{100, 50, 100 + c30, 50 - s30}}},
      // the end point onto the horizontal through the first click
      {"horizontal segment", 800, 0, 0, {{100, 50}, {180, 70}}, 52, {{100, 50, 180, 50}}},
      {"vertical segment", 801, 0, 0, {{100, 50}, {180, 70}}, 52, {{100, 50, 100, 70}}},
      // rotated: the foot of the perpendicular on the 30-degree line, 173
      // pixels to the right of the first click: 173 cos 30 along it
      {"horizontal segment, rotated", 800, 0, 30, {{100, 100}, {273, 100}}, 52,
       {{100, 100, 100 + 1.73 * c30 * c30 / 100, 100 - 1.73 * c30 * s30 / 100}}},
      {"free segment", 802, 0, 0, {{10, 20}, {30, 45}}, 52, {{10, 20, 30, 45}}},
      {"free infinite line", 802, 1, 0, {{10, 20}, {30, 45}}, 62, {{10, 20, 30, 45}}},
      {"infinite cross", 815, 1, 0, {{100, 80}}, 62, {{100, 80, 200, 80}, {100, 80, 100, -20}}},
      {"cross by centre", 815, 0, 0, {{100, 80}, {130, 100}}, 52, {{130, 80, 70, 80}, {100, 100, 100, 60}}},
      {"cross by diagonal", 816, 0, 0, {{100, 100}, {140, 120}}, 52, {{100, 110, 140, 110}, {120, 100, 120, 120}}},
      {"infinite cross by diagonal", 816, 1, 0, {{100, 100}, {140, 120}}, 62,
       {{120, 110, 220, 110}, {120, 110, 120, 10}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    frisch();
    Hilfsgeraden = f.geraden;
    Koordinatenwinkel = f.k;
    start(f.code);
    // Read after the start and compared after the clicks: the guide style and pen 0 belong to the
    // stored object only and must not stay behind in the drawing attributes.
    const int16_t stil = Zeichenlinienstil;
    const int8_t stift = Zeichenstift;
    const int32_t schritt = core::Undoschritt;
    klicks(f.klicks);
    // Stops here on a wrong count, because the loop below reads the records by number.
    ASSERT_EQ(neue(), int32_t(f.soll.size()));
    EXPECT_EQ(core::Undoschritt, schritt + 1);  // one step for the whole figure
    for (size_t i = 0; i < f.soll.size(); ++i) {
      // New objects are numbered on from vorher, so the order of soll is also the order of
      // creation.
      const int32_t e = vorher + 1 + int32_t(i);
      hilfsattribute(e, f.stil);
      const Linie& l = f.soll[i];
      EXPECT_TRUE(linieist(e, l.x1, l.y1, l.x2, l.y2, 1e-6));
    }
    EXPECT_EQ(u.gesetztepixel(), 0);  // no band left behind
    EXPECT_EQ(Klick1, 1);  // back at, or never left, the first click
    EXPECT_EQ(Klick2, 0);
    EXPECT_EQ(Zeichenlinienstil, stil);
    EXPECT_EQ(Zeichenstift, stift);
  }
}

TEST_F(Hilfslinien, SwitchingToSegmentsTakesEffectAtTheNextClick) {
  start(800);
  klick(1, 100, 50);
  EXPECT_EQ(neue(), 1);
  Hilfsgeraden = 0;
  // Stage 1 again, since the infinite line was complete after one click. Hilfsgeraden is now 0, so
  // this click only opens a segment.
  klick(1, 60, 60);
  EXPECT_EQ(neue(), 1);  // the segment waits for its end
  EXPECT_EQ(Klick2, 1);
  klick(2, 90, 75);
  ASSERT_EQ(neue(), 2);
  // The end click (90, 75) is dropped onto the horizontal through (60, 60), which gives (90, 60).
  EXPECT_TRUE(linieist(vorher + 2, 60, 60, 90, 60));
  EXPECT_EQ(core::liniensatz(vorher + 2).linienart, 52);
}

TEST_F(Hilfslinien, GuideStyleStaysInItsReservedRange) {
  start(800);
  // The index is held within 0 to 9: 60 + 40 would be 100 and becomes 69, and -3 becomes 60. Both
  // clicks follow a single start, so the style is read at the click.
  Hilfslinienstil = 40;
  klick(1, 10, 10);
  Hilfslinienstil = -3;
  klick(1, 20, 20);
  ASSERT_EQ(neue(), 2);
  EXPECT_EQ(core::liniensatz(vorher + 1).linienart, 69);
  EXPECT_EQ(core::liniensatz(vorher + 2).linienart, 60);
}

TEST_F(Hilfslinien, RoundGuideLinesTakeGuideAttributesAndTheSystemAngle) {
  struct Fall {
    const char* name;
    uint16_t code;
    std::vector<std::pair<double, double>> klicks;
    double mx, my, r;
  };
  // The radii follow from the clicks: the offset (30, 40) from the centre gives 50, a diameter of
  // 40 gives 20, and the three points lie 50 away from (150, 100).
  const Fall faelle[] = {
      {"by centre", 810, {{100, 100}, {130, 140}}, 100, 100, 50},
      {"by diameter", 813, {{100, 100}, {140, 100}}, 120, 100, 20},
      {"through three points", 814, {{100, 100}, {150, 50}, {200, 100}}, 150, 100, 50},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    frisch();
    // The angle of the system becomes the rotation of the stored arc, although a full circle looks
    // the same at any angle.
    Koordinatenwinkel = 30;
    start(f.code);
    klicks(f.klicks);
    ASSERT_EQ(neue(), 1);
    const int32_t e = vorher + 1;
    ASSERT_EQ(core::holeobjektart(e), 2);
    const core::tbogendaten& b = core::bogensatz(e);
    EXPECT_NEAR(b.mx, wx(f.mx), 1e-6);
    EXPECT_NEAR(b.my, wy(f.my), 1e-6);
    EXPECT_NEAR(b.rx, f.r * Zoomfaktor, 1e-6);  // the radius in pixels, in world units
    EXPECT_NEAR(b.ry, f.r * Zoomfaktor, 1e-6);
    EXPECT_NEAR(b.drehung, 30, 1e-4);
    EXPECT_EQ(b.stift, 0);
    EXPECT_EQ(b.linienart, 52);  // never the infinite style
    EXPECT_EQ(b.farbe, kGuidecolour);
    EXPECT_EQ(b.farbe2, 0);
    EXPECT_EQ(Zeichenlinienstil, 2);
    EXPECT_EQ(Zeichenstift, 3);
    EXPECT_EQ(Klick1, 1);
  }
  // three points on a line make no circle
  frisch();
  start(814);
  figur({{100, 100}, {150, 100}, {200, 100}});
  EXPECT_EQ(neue(), 0);
  EXPECT_EQ(Klick1, 1);
}

TEST_F(Hilfslinien, MarkersStoreSizeAndTypeCodes) {
  // The size code is 23 plus the slider position: 2 gives 25 for the guide marker, -1 gives 22 for
  // the drawn one. The type code comes from the button's image index, 13 giving 21 and 35 giving
  // 25.
  el("TrackBar8").Position = 2;
  el("ToolButton67").ImageIndex = 13;
  el("TrackBar7").Position = -1;
  el("ToolButton37").ImageIndex = 35;
  start(817);
  klick(1, 40, 30);
  start(54);
  klick(1, 60, 70);
  ASSERT_EQ(neue(), 2);

  const int32_t h = vorher + 1;
  // Each marker is an undo step of its own, so the first one carries the step before the current
  // one.
  hilfsattribute(h, 51, core::Undoschritt - 1);
  // A marker is stored as a line of zero length, with both ends at the click.
  EXPECT_TRUE(linieist(h, 40, 30, 40, 30));
  EXPECT_EQ(core::liniensatz(h).attribut1, 25);
  EXPECT_EQ(core::liniensatz(h).attribut2, 21);

  const core::tliniendaten& m = core::liniensatz(vorher + 2);
  EXPECT_TRUE(linieist(vorher + 2, 60, 70, 60, 70));
  EXPECT_EQ(m.farbe, 0x123456);
  EXPECT_EQ(m.farbe2, 0x654321);
  EXPECT_EQ(m.stift, 3);
  EXPECT_EQ(m.linienart, 2);
  EXPECT_EQ(m.attribut1, 22);
  EXPECT_EQ(m.attribut2, 25);
  EXPECT_TRUE(core::istmarkerpunkt(vorher + 2));
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Zeichenlinienstil, 2);
  EXPECT_EQ(Zeichenstift, 3);

  // missing controls: the first type and the middle size
  el("TrackBar8").Position = 0;
  el("ToolButton67").ImageIndex = -1;
  start(817);
  klick(1, 10, 10);
  EXPECT_EQ(core::liniensatz(vorher + 3).attribut1, 23);
  EXPECT_EQ(core::liniensatz(vorher + 3).attribut2, 21);
}

TEST_F(Hilfslinien, RotationByTwoClicksTurnsTheSystemAndRepaints) {
  struct Fall {
    const char* name;
    float k;
    uint8_t mitraster;
    int32_t dx, dy;  // the second click from the first, in pixels, dy upwards
    float sollraster;  // the grid's angle after: 7 kept, or -1 for the system's
  };
  // The new angle is the direction from the first click to the second, not a turn added to the old
  // one: (80, 80) gives 45, (46, 66) about 55.1 and (75, 27) about 19.8 degrees.
  const Fall faelle[] = {
      {"from 0 by 45", 0, 0, 80, 80, 7},
      {"from 10, the grid follows", 10, 1, 46, 66, -1},
      {"beyond a full turn", 350, 0, 75, 27, 7},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    frisch();
    neugezeichnet = 0;
    Koordinatenwinkel = f.k;
    Rasterwinkel = 7;
    Rastermitdrehen = f.mitraster;
    start(135);
    const int32_t schritt = core::Undoschritt;
    figur({{100, 100}, {100 + f.dx, 100 - f.dy}});
    const double sollk = std::atan2(f.dy, f.dx) * 180 / M_PI;
    // The remainder compares modulo 360, so 19.8 and -340.2 both pass; the next check keeps the
    // stored angle within one turn.
    EXPECT_NEAR(std::remainder(Koordinatenwinkel - sollk, 360.0), 0, 1e-3);
    EXPECT_LT(std::fabs(Koordinatenwinkel), 360.0f);
    EXPECT_NEAR(Rasterwinkel, f.sollraster < 0 ? sollk : f.sollraster, 1e-3);
    EXPECT_EQ(neugezeichnet, 1);
    EXPECT_EQ(neue(), 0);
    // Turning the system creates no object and opens no undo step, so undo does not take it back.
    EXPECT_EQ(core::Undoschritt, schritt);
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(Klick2, 0);
  }
}

TEST_F(Hilfslinien, RotationClickIsNotTakenByTheEntryPanel) {
  // With the entry fields open, the second click must still count as a point: 80 pixels straight
  // up give 90 degrees.
  el("Koordinateneingabe").Visible = true;
  el("x2eingabe").Visible = true;
  start(135);
  klick(1, 100, 100);
  klick(2, 100, 20);
  EXPECT_NEAR(Koordinatenwinkel, 90, 1e-3);
}

// Sets up a macro waiting for a point. The tool answers through Cursorergebnis, 1 for a click and
// 2 for a cancel, and through Cursorobjekt, then continues the macro or shows the editor.
struct Makroanfrage : Hilfslinien {
  void SetUp() override {
    u.grundstand.sichern(Alleebenensichtbar, Anklickenaktivieren, Anzeigemodus, Auswahlaktivefolie, Auswahlfolien,
                         Auswahlplanteile, Bereichsfunktionen, Cursorbogenwaehlen, Cursorergebnis,
                         Cursorgruppewaehlen, Cursorliniewaehlen, Cursorobjekt, Fangradius, Fixierungaus, Folienmodus,
                         Gruppeninnenauswahl, Makrolaeuft, Makroloeschen, Makrorahmenmodus, Markierfarbmodus,
                         Planteilfolie, Rahmenanzeige, Undotiefe, Linienanzeige, Flaechenanzeige, Textanzeige,
                         Bitmapanzeige, Verlaufanzeige, Hilfslinienanzeige, Markerpunktanzeige, Kommentaranzeige,
                         Polygonanzeige, Symbolanzeige, Bemassungsanzeige, Schraffuranzeige, edit::auswahldienste());
    Hilfslinien::SetUp();
    Undotiefe = 50;
    Fangradius = 5;
    Markierungaktiv = 0;
    Bereichsfunktionen = 0;
    Umschalttaste = 0;
    Gruppeninnenauswahl = 0;
    Fixierungaus = 0;
    Anzeigemodus = 1;
    Alleebenensichtbar = 0;
    Auswahlaktivefolie = 1;
    Auswahlfolien = 0;
    Auswahlplanteile = 0;
    Anklickenaktivieren = 0;
    Rahmenanzeige = 0;
    Markierfarbmodus = 3;
    for (uint8_t* s : {&Linienanzeige, &Flaechenanzeige, &Textanzeige, &Bitmapanzeige, &Verlaufanzeige,
                       &Hilfslinienanzeige, &Markerpunktanzeige, &Kommentaranzeige, &Polygonanzeige, &Symbolanzeige,
                       &Bemassungsanzeige, &Schraffuranzeige})
      *s = 1;
    Planteilschutz.fill(0);
    for (auto& f : Folienschutz) f.fill(0);
    Planteilfolie.fill(1);
    Folienmodus.fill(1);
    edit::auswahldienste() = {};
    aktuellesPlanteil = 1;
    aktuelleFolie = 1;
    Makrorahmenmodus = 0;
    Makroloeschen = 0;
    Makrolaeuft = 1;
    Cursorliniewaehlen = Cursorbogenwaehlen = Cursorgruppewaehlen = 0;
    Cursorergebnis = 0;
    // Starts at -1 so that an answer of 0, nothing found, differs from no answer at all.
    Cursorobjekt = -1;
    aktuellesObjekt = 0;
  }
  void TearDown() override {
    edit::auswahldienste() = {};
    Makrolaeuft = 0;
    Hilfslinien::TearDown();
  }
  // Adds a line directly, without the tool, and returns its number; the new entry is always the
  // last. The stamp ties it to the current undo step.
  int32_t linie(double x1, double y1, double x2, double y2) {
    core::linieanlegen(1, 0, x1, y1, x2, y2, 0);
    core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt);
    return core::Objektanzahl;
  }
};

TEST_F(Makroanfrage, PointRequestAnsweredByClickReportsNearestLine) {
  const int32_t l = linie(0, 100, 300, 100);
  Cursorliniewaehlen = 1;
  start(39);
  // The click lies 3 off the line at y = 100, within the pick radius of 5; the later one at 160 is
  // 60 away and finds nothing.
  klick(1, 150, 103);
  EXPECT_EQ(Cursorergebnis, 1);
  EXPECT_EQ(Cursorobjekt, l);
  EXPECT_EQ(fortgesetzt, 1);
  EXPECT_EQ(Klick1, 1);

  // nothing within the pick radius: 0; without a running macro the editor shows
  Makrolaeuft = 0;
  klick(1, 150, 160);
  EXPECT_EQ(Cursorergebnis, 1);
  EXPECT_EQ(Cursorobjekt, 0);
  EXPECT_EQ(editorgezeigt, 1);
  EXPECT_EQ(neue(), 1);  // the request creates nothing
}

TEST_F(Makroanfrage, PointRequestCancelledByTheRightButton) {
  linie(0, 100, 300, 100);
  Cursorliniewaehlen = 1;
  // Set to a nonzero number so that the reset by the cancel can be seen.
  aktuellesObjekt = 1;
  start(39);
  // The move draws the cross first; without it the pixel check below would prove nothing.
  bewegung(1, 150, 100);
  tools::zeichnen_abbruch();
  EXPECT_EQ(Cursorergebnis, 2);
  EXPECT_EQ(aktuellesObjekt, 0);
  EXPECT_EQ(fortgesetzt, 1);
  EXPECT_EQ(u.gesetztepixel(), 0);  // the cross is gone

  // a cancel while the program winds the function down tells the macro nothing
  Cursorergebnis = 0;
  Abbruchlaeuft = 1;
  tools::zeichnen_abbruch();
  EXPECT_EQ(Cursorergebnis, 0);
  EXPECT_EQ(fortgesetzt, 1);
}

TEST_F(Makroanfrage, FrameModeMovesTheMarkedObjectsToTheClick) {
  millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  const int32_t l = linie(10, 20, 50, 40);
  core::setzemarkierung(l, 1);
  Markierungaktiv = 1;
  // the marked frame in world units; with zoom 1 and origin 0 world = pixels
  Rahmenlinks = 10, Rahmenrechts = 50, Rahmenunten = 20, Rahmenoben = 40;
  Makrorahmenmodus = 1;
  Makroverschiebebezug = 1;  // left-bottom corner
  start(39);
  // The corner (10, 20) goes to the click, a shift of 100 in x and y, so the line ends up from
  // (110, 120) to (150, 140).
  klick(1, 110, 120);
  EXPECT_TRUE(linieist(l, 110, 120, 150, 140));
  // The mode holds for one click: the frame request and the marking are both cleared afterwards.
  EXPECT_EQ(Makrorahmenmodus, 0);
  EXPECT_EQ(Markierungaktiv, 0);
  EXPECT_EQ(core::holemarkierung(l), 0);
  EXPECT_GE(neugezeichnet, 1);
  EXPECT_EQ(fortgesetzt, 1);
  core::undoausfuehren();  // the move can be taken back: the kept copy shows again
  ASSERT_EQ(sichtbare(), 1);
  // The restored copy may have another number than l, so the visible entry is searched for among
  // all of them.
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i)) EXPECT_TRUE(linieist(i, 10, 20, 50, 40));
}

TEST_F(Makroanfrage, FrameModeDeletesWhenAskedAndUndoRestores) {
  const int32_t l = linie(10, 20, 50, 40);
  core::setzemarkierung(l, 1);
  Markierungaktiv = 1;
  Makrorahmenmodus = 1;
  // With this flag set the click deletes the marked objects instead of moving them, so its
  // position does not matter.
  Makroloeschen = 1;
  Rahmensichtbar = 0;
  start(39);
  klick(1, 110, 120);
  // Deleting only takes the object out of the current state of the drawing; its entry remains,
  // which is why undo brings it back under the same number.
  EXPECT_FALSE(core::imzeichnungsstand(l));
  EXPECT_EQ(Rahmensichtbar, 1);
  EXPECT_EQ(Makrorahmenmodus, 0);
  EXPECT_EQ(fortgesetzt, 1);
  core::undoausfuehren();
  EXPECT_TRUE(core::imzeichnungsstand(l));
}

}  // namespace
}  // namespace kv::test
