// Path and figure commands: what each adds to the store, where the current
// point ends, and the attributes of the line and fill sets.
#include <cmath>

#include "macro/makrozeichnen.h"
#include "m4_umgebung.h"

namespace kv::macro::m4 {
namespace {

using namespace kv::global;

// Checks what the path and figure commands put into the object store and where they leave the
// current point. Operands go in through lauf, the command converts them to world millimetres and
// adds lines, polygons, splines or arcs, and the helpers below read the records back by number,
// starting at 1. Expected y values carry the opposite sign of the macro values, because world y
// runs downward. Commands that build on the current point depend on the ones before them, so the
// order inside a test matters.
struct Weltpunkt {
  double x, y;
};

// Reads as many points as anzahl states, not as many as the arrays could hold. Objects count from
// 1, points from 0.
std::vector<Weltpunkt> punkteaus(int32_t i) {
  const auto& s = core::polygonsatz(i);
  std::vector<Weltpunkt> p;
  for (int32_t k = 0; k < s.anzahl; ++k) p.push_back({s.punktex[size_t(k)], s.punktey[size_t(k)]});
  return p;
}

// The size is compared first because the loop indexes both lists. ASSERT_EQ leaves just this
// helper, and the calling test goes on.
void erwartepunkte(int32_t i, std::vector<Weltpunkt> erwartet) {
  auto p = punkteaus(i);
  ASSERT_EQ(p.size(), erwartet.size());
  for (size_t k = 0; k < p.size(); ++k) {
    EXPECT_NEAR(p[k].x, erwartet[k].x, 1e-9) << "Punkt " << k;
    EXPECT_NEAR(p[k].y, erwartet[k].y, 1e-9) << "Punkt " << k;
  }
}

// The current point is kept in world millimetres: after MOVETO 10 10 at scale 1 its y is -10.
Weltpunkt aktuellerpunkt() { return {makrozustand().aktuellx, makrozustand().aktuelly}; }

// The kind is asserted before the record is read, since a line record means nothing for another
// kind of object.
void erwartelinie(int32_t i, double x1, double y1, double x2, double y2) {
  ASSERT_EQ(core::Objektart[i], core::artLinie);
  const auto& s = core::liniensatz(i);
  EXPECT_NEAR(s.x1, x1, 1e-9);
  EXPECT_NEAR(s.y1, y1, 1e-9);
  EXPECT_NEAR(s.x2, x2, 1e-9);
  EXPECT_NEAR(s.y2, y2, 1e-9);
}

// The count lies on top and the pairs are taken from the top down, so the pair pushed last, (10,
// 10), becomes the first point.
TEST_F(Makrozeichnung, PolylinieNimmtDiePunkteInUmgekehrterReihenfolge) {
  lauf({"0", "0", "10", "0", "10", "10", "3"}, "POLYLINE");
  EXPECT_EQ(Stackzeiger, 0);
  ASSERT_EQ(neue(), 1);
  EXPECT_EQ(core::Objektart[1], core::artPolygon);
  erwartepunkte(1, {{10, -10}, {10, 0}, {0, 0}});
  const auto& s = core::polygonsatz(1);
  EXPECT_EQ(s.farbe, 0x112233);
  EXPECT_EQ(s.linienart, 2);
  EXPECT_EQ(s.schraffur, "");
}

// gefuellt decides which line style is expected, and schraffur whether the pattern reaches the
// record.
struct Listenfall {
  const char* wort;
  uint8_t art;
  bool gefuellt;
  int32_t farbe;
  bool schraffur;
};

// Filling and colour are separate matters: AREA takes the fill colour 0x445566, while FSPLINE is
// filled but keeps the line colour 0x112233. Border switch, border colour and transparency are
// stored for all four, even for the unfilled ones.
TEST_F(Makrozeichnung, PunktlistenfamilienUndIhreAttribute) {
  const Listenfall faelle[] = {
      {"AREA", core::artPolygon, true, 0x445566, true},   {"POLYLINE", core::artPolygon, false, 0x112233, false},
      {"SPLINE", core::artSpline, false, 0x112233, false}, {"FSPLINE", core::artSpline, true, 0x112233, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wort);
    SetUp();
    auto& z = makrozustand();
    z.makrolinienstil = 6;
    z.schraffur = "Beton";
    z.mitrand = true;
    z.randfarbe = 0x0A0B0C;
    z.transparenz = 99;
    lauf({"0", "0", "20", "0", "20", "20", "3"}, f.wort);
    ASSERT_EQ(neue(), 1);
    EXPECT_EQ(core::Objektart[1], f.art);
    const auto& s = core::polygonsatz(1);
    EXPECT_EQ(s.farbe, f.farbe);
    // A filled figure is recognised by its style: the macro's style 6 is stored as -6, while an
    // outline keeps the current style 2.
    EXPECT_EQ(s.linienart, f.gefuellt ? -6 : 2);
    EXPECT_EQ(s.schraffur, f.schraffur ? "Beton" : "");
    EXPECT_EQ(s.mitrand, 1);
    EXPECT_EQ(s.farbe2, 0x0A0B0C);
    EXPECT_EQ(s.transparenz, 99);
    EXPECT_EQ(s.textur, 0);
    // After a filled figure the current line style is the macro's.
    EXPECT_EQ(Zeichenlinienstil, f.gefuellt ? 6 : 2);
  }
}

// Each offset counts from the point before it. From (5, 5) the top pair (10, 0) leads to (15, 5),
// and (0, 10) leads on to (15, 15), where the current point stays.
TEST_F(Makrozeichnung, RelativePunktlistenWandernMitDemAktuellenPunkt) {
  lauf({"5", "5"}, "MOVETO");
  lauf({"0", "10", "10", "0", "2"}, "RPOLYLINE");
  ASSERT_EQ(neue(), 1);
  erwartepunkte(1, {{15, -5}, {15, -15}});
  EXPECT_NEAR(aktuellerpunkt().x, 15, 1e-9);
  EXPECT_NEAR(aktuellerpunkt().y, -15, 1e-9);
  for (const char* wort : {"RAREA", "RSPLINE", "RFSPLINE"}) {
    SCOPED_TRACE(wort);
    const int32_t vorher = neue();
    lauf({"1", "0", "0", "1", "2"}, wort);
    EXPECT_EQ(neue(), vorher + 1);
  }
}

// A count of 5 needs ten values, but four lie below it. The pairs are used up before the shortage
// shows, so the stack is empty afterwards, unlike with commands of fixed operand number.
TEST_F(Makrozeichnung, PunktlisteMitZuGrosserAnzahl) {
  // Too few pairs: error 1 after taking those that were there, nothing added.
  lauf({"1", "2", "3", "4", "5"}, "AREA");
  EXPECT_EQ(Letzterfehlercode, 1);
  EXPECT_EQ(Stackzeiger, 0);
  EXPECT_EQ(neue(), 0);
  // Beyond the point buffer: refused.
  Letzterfehlercode = 0;
  lauf({"40000"}, "POLYLINE");
  EXPECT_EQ(Letzterfehlercode, 5);
  EXPECT_EQ(neue(), 0);
  // A count that is no integer ends as a hard error.
  lauf({"1", "2", "x"}, "SPLINE");
  EXPECT_EQ(Letzterfehlercode, 13);
}

// CLOSEPATH returns to the start of the latest subpath. RMOVETO began a new one, so the third line
// runs to (15, 15) and not to the first MOVETO point (10, 10).
TEST_F(Makrozeichnung, PfadRelativUndSchliessen) {
  lauf({"10", "10"}, "MOVETO");
  lauf({"5", "0"}, "RLINETO");
  EXPECT_NEAR(aktuellerpunkt().x, 15, 1e-9);
  EXPECT_NEAR(aktuellerpunkt().y, -10, 1e-9);
  lauf({"0", "5"}, "RMOVETO");  // new path start (15, 15)
  lauf({"5", "0"}, "RLINETO");
  ausfuehren("CLOSEPATH");
  ASSERT_EQ(neue(), 3);
  erwartelinie(1, 10, -10, 15, -10);
  erwartelinie(2, 15, -15, 20, -15);
  erwartelinie(3, 20, -15, 15, -15);
  EXPECT_NEAR(aktuellerpunkt().x, 15, 1e-9);
}

// An offset is turned just like a point: at 90 degrees (10, 0) becomes (0, -10) in the world.
TEST_F(Makrozeichnung, GedrehtesSystemDrehtVersaetze) {
  Koordinatenwinkel = 90;
  lauf({"0", "0"}, "MOVETO");
  lauf({"10", "0"}, "RLINETO");
  ASSERT_EQ(neue(), 1);
  erwartelinie(1, 0, 0, 0, -10);  // upward on the screen
}

// A marker is a line of zero length whose two attributes carry symbol and size, here 22 and 24 for
// the settings 3 and -1. istmarkerpunkt tells it from an ordinary line.
TEST_F(Makrozeichnung, MarkerpunkteUndIhreEinstellung) {
  lauf({"3", "-1"}, "SETPOINT");
  lauf({"4", "5"}, "POINT");
  lauf({"1", "0"}, "RPOINT");
  ASSERT_EQ(neue(), 2);
  erwartelinie(1, 4, -5, 4, -5);
  erwartelinie(2, 5, -5, 5, -5);
  EXPECT_EQ(core::liniensatz(1).attribut1, 22);
  EXPECT_EQ(core::liniensatz(1).attribut2, 24);
  EXPECT_TRUE(core::istmarkerpunkt(1));
  // Limits, and a failed value becomes 0 while the other is still set.
  lauf({"20", "9"}, "SETPOINT");
  // The symbol is cut to 14 at most and the size to the range -2 to 2, so 20 and 9 become 14 and
  // 2, without an error.
  EXPECT_EQ(makrozustand().punktsymbol, 14);
  EXPECT_EQ(makrozustand().punktgroesse, 2);
  lauf({"x", "-7"}, "SETPOINT");
  EXPECT_EQ(Letzterfehlercode, 5);
  EXPECT_EQ(makrozustand().punktsymbol, 0);
  EXPECT_EQ(makrozustand().punktgroesse, -2);
}

// The paper variables give the sheet edges as seen from the new zero point. The right edge is 210
// - 10 = 200, and as macro y runs upward, the bottom is 20 - 297 = -277.
TEST_F(Makrozeichnung, NullpunktVersetztBezugspunktUndPapiervariablen) {
  Blattx = 0;
  Blatty = 0;
  Blattbreite = 210;
  Blatthoehe = 297;
  lauf({"10", "-20"}, "SETZEROPOINT");
  EXPECT_DOUBLE_EQ(Bezugspunktx, 10);
  EXPECT_DOUBLE_EQ(Bezugspunkty, 20);
  EXPECT_EQ(Variablen[Zeile_paperleft].wert, "-10");
  EXPECT_EQ(Variablen[Zeile_paperright].wert, "200");
  EXPECT_EQ(Variablen[Zeile_papertop].wert, "20");
  EXPECT_EQ(Variablen[Zeile_paperbottom].wert, "-277");
  EXPECT_EQ(neue(), 0);
  // There is no MOVETO before this, yet the line starts at (10, 20): the current point lies at the
  // new zero point.
  lauf({"1", "1"}, "LINETO");
  erwartelinie(1, 10, 20, 11, 19);
}

// The operands name the opposite corner. The last side ends back at the start, but the current
// point moves to that corner, hence x = 10.
TEST_F(Makrozeichnung, RechteckeFolgenDenAchsen) {
  lauf({"0", "0"}, "MOVETO");
  lauf({"10", "5"}, "BOX");
  ASSERT_EQ(neue(), 4);
  erwartelinie(1, 0, 0, 10, 0);
  erwartelinie(2, 10, 0, 10, -5);
  erwartelinie(3, 10, -5, 0, -5);
  erwartelinie(4, 0, -5, 0, 0);
  EXPECT_NEAR(aktuellerpunkt().x, 10, 1e-9);
  // Turned by 90 degrees the box's sides run along the turned axes.
  SetUp();
  // At 90 degrees the macro x axis points to world (0, -1) and the y axis to (-1, 0), so the first
  // side runs to (0, -10) and the second on to (-5, -10).
  Koordinatenwinkel = 90;
  lauf({"0", "0"}, "MOVETO");
  lauf({"10", "5"}, "RBOX");
  ASSERT_EQ(neue(), 4);
  erwartelinie(1, 0, 0, 0, -10);
  erwartelinie(2, 0, -10, -5, -10);
}

// A filled box is one polygon of five points, the first repeated to close it. FBOX always gets a
// black border and leaves the current point alone; RFBOX uses the border colour and moves the
// point.
TEST_F(Makrozeichnung, GefuellteRechtecke) {
  makrozustand().randfarbe = 0x0F0F0F;
  lauf({"0", "0"}, "MOVETO");
  lauf({"10", "5"}, "FBOX");
  ASSERT_EQ(neue(), 1);
  erwartepunkte(1, {{0, 0}, {10, 0}, {10, -5}, {0, -5}, {0, 0}});
  EXPECT_EQ(core::polygonsatz(1).farbe, 0x445566);
  EXPECT_EQ(core::polygonsatz(1).farbe2, 0);  // black border
  EXPECT_NEAR(aktuellerpunkt().x, 0, 1e-9);   // unchanged
  lauf({"10", "5"}, "RFBOX");
  ASSERT_EQ(neue(), 2);
  EXPECT_EQ(core::polygonsatz(2).farbe2, 0x0F0F0F);
  EXPECT_NEAR(aktuellerpunkt().x, 10, 1e-9);
  EXPECT_NEAR(aktuellerpunkt().y, -5, 1e-9);
}

TEST_F(Makrozeichnung, KreiseBoegenUndEllipsen) {
  // This value does not last: the commands set the scale anew from Massstab, which is why (10, 10)
  // lands on (5, -5).
  Befehlsmassstab = 1;
  Massstab = 2;
  makrozustand().schraffur = "Kies";
  makrozustand().randfarbe = 0x0A0A0A;
  lauf({"10", "10"}, "MOVETO");  // world (5, -5)
  lauf({"4"}, "CIRCLE");
  lauf({"0"}, "CIRCLE");
  lauf({"4"}, "FCIRCLE");
  // Set after the circles, so that the angle affects the arcs and ellipses but not the centre
  // already stored by MOVETO.
  Koordinatenwinkel = 10;
  lauf({"20", "0", "6", "0", "90"}, "ARC");
  lauf({"20", "0", "6", "0", "90"}, "ARCN");
  lauf({"20", "0", "6", "0", "90"}, "PIE");
  lauf({"8", "4"}, "ELLIPSE");
  lauf({"8", "4"}, "FELLIPSE");
  ASSERT_EQ(neue(), 8);
  for (int32_t i = 1; i <= 8; ++i) EXPECT_EQ(core::Objektart[i], core::artBogen) << i;
  const auto& k = core::bogensatz(1);
  EXPECT_DOUBLE_EQ(k.mx, 5);
  EXPECT_DOUBLE_EQ(k.my, -5);
  EXPECT_DOUBLE_EQ(k.rx, 2);
  EXPECT_EQ(k.farbe, 0x112233);
  EXPECT_EQ(k.schraffur, "");
  EXPECT_EQ(core::bogensatz(2).rx, 0);  // a radius of 0 is kept
  const auto& f = core::bogensatz(3);
  EXPECT_EQ(f.farbe, 0x445566);
  // Below 1 means filled, whatever the style is.
  EXPECT_LT(f.linienart, 1);
  EXPECT_EQ(f.schraffur, "Kies");
  EXPECT_EQ(f.farbe2, 0x0A0A0A);
  const auto& b = core::bogensatz(4);
  // The centre (20, 0) / 2 turned by 10 degrees.
  EXPECT_NEAR(b.mx, 10 * std::cos(M_PI / 18), 1e-9);
  EXPECT_NEAR(b.my, -10 * std::sin(M_PI / 18), 1e-9);
  EXPECT_DOUBLE_EQ(b.rx, 3);
  // The system's angle is added to both arc angles: 0 and 90 become 10 and 100.
  EXPECT_FLOAT_EQ(b.startwinkel, 10);
  EXPECT_FLOAT_EQ(b.endwinkel, 100);
  // ARCN swaps the two angles and adds 360 to the new end, so that the end stays larger than the
  // start: 100 to 370.
  EXPECT_FLOAT_EQ(core::bogensatz(5).startwinkel, 100);
  EXPECT_FLOAT_EQ(core::bogensatz(5).endwinkel, 370);  // the other side, from 100 round to 10
  EXPECT_FLOAT_EQ(Winkel1, 10);
  EXPECT_FLOAT_EQ(Winkel2, 100);
  // PIE fills with the negated current style (1 since FCIRCLE set the macro
  // line style) and gives it back.
  EXPECT_EQ(core::bogensatz(6).linienart, -1);
  EXPECT_EQ(Zeichenlinienstil, 1);
  const auto& e = core::bogensatz(7);
  // The operands are half axes and are scaled like lengths, 8 / 2 = 4 and 4 / 2 = 2, while the
  // rotation takes the system's angle.
  EXPECT_DOUBLE_EQ(e.rx, 4);
  EXPECT_DOUBLE_EQ(e.ry, 2);
  EXPECT_FLOAT_EQ(e.drehung, 10);
  EXPECT_LT(core::bogensatz(8).linienart, 1);
  EXPECT_NEAR(aktuellerpunkt().x, 5, 1e-9);  // none of them moves it
}

// The last pair is the end point and becomes the current point; the pair before it shapes the
// curve.
TEST_F(Makrozeichnung, KurvenUndKreisabschnitte) {
  lauf({"0", "0"}, "MOVETO");
  lauf({"5", "5", "10", "0"}, "CURVETO");
  ASSERT_EQ(neue(), 1);
  EXPECT_EQ(core::Objektart[1], core::artSpline);
  EXPECT_NEAR(aktuellerpunkt().x, 10, 1e-9);
  // The second offset counts from P1, not from the start: (10, 0) plus (5, 5) is (15, 5), and
  // adding (5, -5) gives (20, 0).
  lauf({"5", "5", "5", "-5"}, "RCURVETO");  // P1 (15, 5), P2 (20, 0)
  EXPECT_NEAR(aktuellerpunkt().x, 20, 1e-9);
  EXPECT_NEAR(aktuellerpunkt().y, 0, 1e-9);
  lauf({"1", "1", "1", "1"}, "FCURVETO");
  lauf({"1", "1", "1", "1"}, "RFCURVETO");
  ASSERT_EQ(neue(), 4);
  // Filled curves keep the line colour, as FSPLINE does, and differ from the plain ones in the
  // sign of their style.
  EXPECT_EQ(core::polygonsatz(3).farbe, 0x112233);
  EXPECT_LT(core::polygonsatz(3).linienart, 1);

  // SECTION: C (0,0), P1 (20, 0), P2 (10, 10): centre (10, 0), radius 10,
  // counterclockwise from 180 to 360 degrees (the lower half on the screen).
  SetUp();
  lauf({"0", "0"}, "MOVETO");
  lauf({"20", "0", "10", "10"}, "SECTION");
  ASSERT_EQ(neue(), 1);
  const auto& b = core::bogensatz(1);
  EXPECT_NEAR(b.mx, 10, 1e-9);
  EXPECT_NEAR(b.my, 0, 1e-9);
  EXPECT_NEAR(b.rx, 10, 1e-9);
  EXPECT_FLOAT_EQ(b.startwinkel, 180);
  EXPECT_FLOAT_EQ(b.endwinkel, 360);
  EXPECT_NEAR(aktuellerpunkt().x, 20, 1e-9);
  lauf({"-20", "0", "-10", "10"}, "RSECTION");
  EXPECT_NEAR(aktuellerpunkt().x, 0, 1e-9);
  lauf({"20", "0", "10", "10"}, "FSECTION");
  ASSERT_EQ(neue(), 3);
  auto p = punkteaus(3);
  ASSERT_EQ(p.size(), 182u);  // 180..359, the end point, back to C, which closes the outline
  // Index 90 is 180 + 90 = 270 degrees, the lowest point of the circle at macro (10, -10), so
  // world y is +10.
  EXPECT_NEAR(p[90].x, 10, 1e-9);
  EXPECT_NEAR(p[90].y, 10, 1e-9);
  lauf({"-20", "0", "-10", "10"}, "RFSECTION");
  ASSERT_EQ(neue(), 4);
  // Points on one line fix no circle: nothing added, the point still moves.
  lauf({"10", "0", "5", "0"}, "SECTION");
  EXPECT_EQ(neue(), 4);
  EXPECT_NEAR(aktuellerpunkt().x, 10, 1e-9);
}

TEST_F(Makrozeichnung, Ringe) {
  lauf({"0", "0"}, "MOVETO");
  lauf({"10", "2"}, "RING");
  ASSERT_EQ(neue(), 1);
  auto p = punkteaus(1);
  // The inner circle gives 361 points from 0 to 360 degrees, the outer one another 361, and the
  // return to the first point makes 723.
  ASSERT_EQ(p.size(), 723u);
  EXPECT_NEAR(p[0].x, 10, 1e-9);
  EXPECT_NEAR(p[361].x, 12, 1e-9);
  EXPECT_NEAR(p.back().x, 10, 1e-9);
  EXPECT_LT(core::polygonsatz(1).linienart, 1);
  lauf({"20", "0", "10", "10", "3"}, "RINGPART");
  ASSERT_EQ(neue(), 2);
  p = punkteaus(2);
  // Inner arc 180..360, outer arc 360..180 at radius 13, back to C.
  EXPECT_NEAR(p[181].x, 23, 1e-9);
  EXPECT_NEAR(p[361].x, -3, 1e-9);
  EXPECT_NEAR(p.back().x, 0, 1e-9);
  // The current point goes to P1, not to C where the outline ends.
  EXPECT_NEAR(aktuellerpunkt().x, 20, 1e-9);
  lauf({"-20", "0", "-10", "10", "3"}, "RRINGPART");
  EXPECT_EQ(neue(), 3);
}

// Objects are marked as they are created while the group is open, so the line drawn before that
// stays unmarked. gezeichnet shows that each object is drawn once, in order of creation.
TEST_F(Makrozeichnung, NeueObjekteWerdenGezeichnetUndInDerGruppeMarkiert) {
  lauf({"0", "0"}, "MOVETO");
  lauf({"1", "0"}, "LINETO");
  Makrogruppeoffen = 1;
  lauf({"2"}, "CIRCLE");
  lauf({"1", "1", "2", "2", "2"}, "AREA");
  ASSERT_EQ(neue(), 3);
  EXPECT_EQ(gezeichnet, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(core::Markiert[1], 0);
  EXPECT_EQ(core::Markiert[2], 1);
  EXPECT_EQ(core::Markiert[3], 1);
}

// The number is how many operands a word needs at least, and the loop pushes one less. For AREA
// that is the count itself, so it runs on an empty stack.
TEST_F(Makrozeichnung, FigurenbefehleMitZuWenigOperanden) {
  const std::pair<const char*, int> faelle[] = {
      {"RMOVETO", 2}, {"RLINETO", 2}, {"POINT", 2},    {"RPOINT", 2},    {"SETPOINT", 2},  {"SETZEROPOINT", 2},
      {"BOX", 2},     {"RBOX", 2},    {"FBOX", 2},     {"RFBOX", 2},     {"CIRCLE", 1},    {"FCIRCLE", 1},
      {"ARC", 5},     {"ARCN", 5},    {"PIE", 5},      {"ELLIPSE", 2},   {"FELLIPSE", 2},  {"CURVETO", 4},
      {"FCURVETO", 4}, {"RCURVETO", 4}, {"RFCURVETO", 4}, {"SECTION", 4}, {"FSECTION", 4}, {"RSECTION", 4},
      {"RFSECTION", 4}, {"RINGPART", 5}, {"RRINGPART", 5}, {"RING", 2}, {"AREA", 1}};
  for (const auto& [wort, n] : faelle) {
    SCOPED_TRACE(wort);
    Stackzeiger = 0;
    Letzterfehlercode = 0;
    for (int k = 1; k < n; ++k) push("1");
    ausfuehren(wort);
    EXPECT_EQ(Letzterfehlercode, 1);
    // The operands are counted before any is taken, so all n - 1 are still there.
    EXPECT_EQ(Stackzeiger, n - 1);
  }
  EXPECT_EQ(neue(), 0);
  // The check also comes before the undo step is opened; otherwise a failed command would leave an
  // empty step behind.
  EXPECT_EQ(Undoschrittoffen, 0);
}

}  // namespace
}  // namespace kv::macro::m4
