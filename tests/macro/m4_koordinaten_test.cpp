// Macro coordinates to world millimetres and back, MOVETO and LINETO.
#include <cmath>

#include "macro/makrozeichnen.h"
#include "m4_umgebung.h"

namespace kv::macro::m4 {
namespace {

using namespace kv::global;

// Converts macro points to world millimetres and back, then checks that MOVETO and LINETO use the
// same conversion. A row holds the unit factor, scale, reference point and angle that go into the
// globals, a macro point and the world point expected for it. MOVETO sets the current point, and
// LINETO stores a line from there and moves the point on. The commands take their scale from the
// active layer, so the later tests set that and not Befehlsmassstab.
struct Koordinatenfall {
  const char* name;
  double faktor, massstab, bx, by;
  float winkel;
  double x, y;           // macro point
  double weltx, welty;   // expected world mm
};

// Unit factor and scale divide, y turns downward, the reference point shifts
// and the rotation turns about it.
const Koordinatenfall Koordinatenfaelle[] = {
    {"schlicht", 1, 1, 0, 0, 0, 10, 20, 10, -20},
    {"zentimeter", 0.1, 1, 0, 0, 0, 1, 2, 10, -20},
    {"massstab50", 1, 50, 0, 0, 0, 100, -50, 2, 1},
    {"meter_massstab100", 0.001, 100, 0, 0, 0, 1, 1, 10, -10},
    {"bezugspunkt", 1, 1, 100, 200, 0, 10, 20, 110, 180},
    {"gedreht90", 1, 1, 100, 200, 90, 10, 0, 100, 190},
    {"gedreht180", 1, 1, 0, 0, 180, 10, 5, -10, 5},
    {"gedreht30_massstab2", 1, 2, 5, 5, 30, 20, 0, 5 + 10 * std::cos(M_PI / 6), 5 - 10 * std::sin(M_PI / 6)},
};

// In the last row (20, 0) is divided by scale 2 to (10, 0), turned by 30 degrees and shifted by
// (5, 5), which gives about (13.66, 0). Turning after the shift would move the reference point
// too.
TEST_F(Makrozeichnung, KoordinatenHinUndZurueck) {
  for (const auto& f : Koordinatenfaelle) {
    SCOPED_TRACE(f.name);
    Einheitenfaktor = f.faktor;
    Befehlsmassstab = f.massstab;
    Bezugspunktx = f.bx;
    Bezugspunkty = f.by;
    Koordinatenwinkel = f.winkel;
    double wx, wy;
    makrozuwelt(f.x, f.y, wx, wy);
    EXPECT_NEAR(wx, f.weltx, 1e-9);
    EXPECT_NEAR(wy, f.welty, 1e-9);
    double x, y;
    // The way back starts from the computed world point, so it must undo shift, rotation and scale
    // in reverse order.
    weltzumakro(wx, wy, x, y);
    EXPECT_NEAR(x, f.x, 1e-9);
    EXPECT_NEAR(y, f.y, 1e-9);
  }
}

// A length is divided by factor times scale: 4 / (0.1 * 20) = 2. There is no sign change for y and
// no shift.
TEST_F(Makrozeichnung, LaengenFolgenEinheitUndMassstab) {
  Einheitenfaktor = 0.1;
  Befehlsmassstab = 20;
  Koordinatenwinkel = 45;  // lengths are not turned
  EXPECT_DOUBLE_EQ(makrolaengezuwelt(4), 2);
  EXPECT_DOUBLE_EQ(weltlaengezumakro(2), 4);
}

TEST_F(Makrozeichnung, BefehlsmassstabKommtVonDerAktivenEbene) {
  Planteilmassstab[4] = 50;
  lauf({"100", "0"}, "MOVETO");
  lauf({"100", "100"}, "LINETO");
  ASSERT_EQ(neue(), 1);
  const auto& s = core::liniensatz(1);
  EXPECT_DOUBLE_EQ(s.x1, 2);
  EXPECT_DOUBLE_EQ(s.y2, -2);
  // A layer scale of 0 means that the layer has none, and the general Massstab applies: 100 / 10 =
  // 10.
  Planteilmassstab[4] = 0;
  Massstab = 10;
  lauf({"100", "0"}, "lineto");
  ASSERT_EQ(neue(), 2);
  EXPECT_DOUBLE_EQ(core::liniensatz(2).x2, 10);
  EXPECT_DOUBLE_EQ(core::liniensatz(2).y2, 0);
}

// With the reference point at (50, 60), macro (1, 2) becomes (51, 58) and (4, 6) becomes (54, 54).
TEST_F(Makrozeichnung, LinetoZeichnetMitDemZeichenzustand) {
  Bezugspunktx = 50;
  Bezugspunkty = 60;
  makrozustand().zweitlinienfarbe = 0x0000FF;
  makrozustand().zweifarbig = true;
  lauf({"1", "2"}, "MOVETO");
  lauf({"4", "6"}, "LINETO");
  EXPECT_EQ(Stackzeiger, 0);
  ASSERT_EQ(neue(), 1);
  const auto& s = core::liniensatz(1);
  EXPECT_EQ(core::Objektart[1], core::artLinie);
  EXPECT_DOUBLE_EQ(s.x1, 51);
  EXPECT_DOUBLE_EQ(s.y1, 58);
  EXPECT_DOUBLE_EQ(s.x2, 54);
  EXPECT_DOUBLE_EQ(s.y2, 54);
  EXPECT_EQ(s.farbe, 0x112233);
  EXPECT_EQ(s.farbe2, 0x0000FF);
  EXPECT_EQ(s.zweifarbig, 1);
  EXPECT_EQ(s.stift, 3);
  EXPECT_EQ(s.linienart, 2);
  EXPECT_EQ(s.planteil, 4);
  EXPECT_EQ(s.folie, 7);
  EXPECT_EQ(core::Erstellstufe[1], core::Undoschritt);
  EXPECT_EQ(core::Sicherungsstufe[1], 0);
  EXPECT_EQ(gezeichnet, std::vector<int32_t>{1});
  // The current point moved on: the next line starts where this one ended.
  makrolineto(4, 0);
  ASSERT_EQ(neue(), 2);
  EXPECT_DOUBLE_EQ(core::liniensatz(2).x1, 54);
  EXPECT_DOUBLE_EQ(core::liniensatz(2).y1, 54);
}

// Moving stores nothing and so opens no undo step. The first line raises Undoschritt and sets
// Undoschrittoffen; the next two find it set and share the step.
TEST_F(Makrozeichnung, ErsterZeichenbefehlOeffnetGenauEinenUndoschritt) {
  const int8_t vorher = core::Undoschritt;
  makromoveto(0, 0);
  EXPECT_EQ(core::Undoschritt, vorher);
  EXPECT_EQ(Undoschrittoffen, 0);
  makrolineto(1, 0);
  makrolineto(2, 0);
  makrolineto(3, 0);
  EXPECT_EQ(core::Undoschritt, vorher + 1);
  EXPECT_EQ(Undoschrittoffen, 1);
  for (int32_t i = 1; i <= 3; ++i) EXPECT_EQ(core::Erstellstufe[i], vorher + 1);
}

TEST_F(Makrozeichnung, ZuWenigeOperandenFuerMovetoUndLineto) {
  for (const char* wort : {"MOVETO", "LINETO"}) {
    SCOPED_TRACE(wort);
    Stackzeiger = 0;
    Letzterfehlercode = 0;
    lauf({"5"}, wort);
    EXPECT_EQ(Letzterfehlercode, 1);
    EXPECT_EQ(stapel(), std::vector<std::string>{"5"});
  }
  // A refused LINETO must not leave a partly filled record in the store.
  EXPECT_EQ(neue(), 0);
}

}  // namespace
}  // namespace kv::macro::m4
