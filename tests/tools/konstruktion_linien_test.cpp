// The constructions on lines: clicks in pixels at two views give lines in
// world units, each construction one undo step, every band erased; failed
// picks, parallel lines and a cancelled distance create nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/kurven.h"
#include "core/undo.h"
#include "konstruktion_umgebung.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using test::wx;
using test::wy;

using Ansicht = test::Testansicht;
using test::kAnsichten;

struct Strecke {
  double x1, y1, x2, y2;  // pixels
};

// The new entries since `vorher` are the expected lines (world units), in
// the drawing attributes, created in one undo step and drawn; no band left.
void neuelinienpruefen(test::Konstruktionsumgebung& u, int32_t vorher, int32_t schritt,
                       const std::vector<Strecke>& soll, const std::string& fall) {
  ASSERT_EQ(core::Objektanzahl, vorher + int32_t(soll.size())) << fall;
  EXPECT_EQ(core::Undoschritt, schritt + 1) << fall;
  for (size_t k = 0; k < soll.size(); ++k) {
    const int32_t i = vorher + 1 + int32_t(k);
    ASSERT_EQ(core::Objektart[i], core::artLinie) << fall;
    double x1, y1, x2, y2;
    core::holelinie(i, x1, y1, x2, y2);
    EXPECT_NEAR(x1, wx(soll[k].x1), 1e-6) << fall << " line " << k;
    EXPECT_NEAR(y1, wy(soll[k].y1), 1e-6) << fall << " line " << k;
    EXPECT_NEAR(x2, wx(soll[k].x2), 1e-6) << fall << " line " << k;
    EXPECT_NEAR(y2, wy(soll[k].y2), 1e-6) << fall << " line " << k;
    EXPECT_EQ(core::liniensatz(i).farbe, Zeichenfarbe) << fall;
    EXPECT_EQ(core::liniensatz(i).stift, Zeichenstift) << fall;
    EXPECT_EQ(core::Erstellstufe[i], core::Undoschritt) << fall;
    EXPECT_EQ(core::Sicherungsstufe[i], 0) << fall;
  }
  EXPECT_EQ(u.gezeichnet.size(), soll.size()) << fall;
  EXPECT_EQ(aktuellestufe(), 1) << fall;
  EXPECT_EQ(u.gesetztepixel(), 0) << fall;
}

struct Linienfall {
  const char* name;
  uint16_t code;
  Strecke bezug;        // the reference line
  int32_t k1x, k1y;     // first click (on the reference)
  int32_t zx, zy;       // where the cursor wanders at stage 2 before the click
  int32_t k2x, k2y;     // second click
  std::vector<Strecke> soll;
};

TEST(Konstruktion, LinienAufEinerReferenz) {
  const std::vector<Linienfall> faelle = {
      // the stage-2 point stays on the vertical through x = 120 whatever the cursor's x
      {"Lot", 200, {50, 200, 350, 200}, 120, 200, 330, 40, 300, 100, {{120, 100, 120, 200}}},
      // an oblique reference: the foot of the first click, the perpendicular through it
      {"Lot schräg", 200, {100, 100, 300, 300}, 150, 150, 60, 300, 150, 250, {{100, 200, 150, 150}}},
      // 45 degrees to a line drawn left to right rises to the upper right
      {"Winkel", 209, {50, 200, 350, 200}, 120, 200, 10, 10, 300, 100, {{220, 100, 120, 200}}},
      // drawn right to left: the direction turned by 180 degrees, the same line
      {"Winkel umgekehrt", 209, {350, 200, 50, 200}, 120, 200, 10, 10, 300, 100, {{220, 100, 120, 200}}},
      // the reference's length, moved perpendicular until it passes the cursor
      {"Parallele", 201, {50, 200, 350, 200}, 120, 200, 10, 10, 300, 100, {{50, 100, 350, 100}}},
      {"Parallele schräg", 201, {100, 100, 300, 300}, 150, 150, 10, 10, 200, 100, {{150, 50, 350, 250}}},
      {"Parallelogramm", 204, {50, 200, 350, 200}, 120, 200, 10, 10, 80, 120,
       {{50, 200, 80, 120}, {80, 120, 380, 120}, {380, 120, 350, 200}}},
  };
  for (const Ansicht& a : kAnsichten) {
    for (const Linienfall& f : faelle) {
      const std::string fall = std::string(f.name) + " zoom " + std::to_string(a.zoom);
      test::Konstruktionsumgebung u(f.code);
      const test::Ansichtsetzen sicht(a);
      test::linieanlegen(f.bezug.x1, f.bezug.y1, f.bezug.x2, f.bezug.y2);
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      u.klicken(f.k1x, f.k1y);
      ASSERT_EQ(aktuellestufe(), 2) << fall;
      u.bewegen(f.zx, f.zy);
      u.bewegen(f.k2x, f.k2y);
      EXPECT_GT(u.gesetztepixel(), 0) << fall;  // the band shows
      EXPECT_EQ(core::Objektanzahl, vorher) << fall;
      u.klicken(f.k2x, f.k2y);
      neuelinienpruefen(u, vorher, schritt, f.soll, fall);
    }
  }
}

TEST(Konstruktion, ErsterKlickNebenJederLinie) {
  for (const uint16_t code : {200, 201, 204, 208, 209, 212}) {
    test::Konstruktionsumgebung u(code);
    test::linieanlegen(50, 200, 350, 200);
    const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(120, 100);
    EXPECT_EQ(aktuellestufe(), 1) << code;
    u.klicken(200, 50);
    EXPECT_EQ(aktuellestufe(), 1) << code;
    EXPECT_EQ(core::Objektanzahl, vorher) << code;
    EXPECT_EQ(core::Undoschritt, schritt) << code;
  }
}

TEST(Konstruktion, ParalleleMitFestemAbstand) {
  struct AbstandFall {
    double zoom, massstab, einheit, feld;
    int32_t cursory;
    double sollwelty;  // y of the parallel in world units (reference at world y 200 × zoom + origin)
  };
  for (const Ansicht& a : kAnsichten) {
    const double bezugy = 200 * a.zoom + a.ursprungy;
    const std::vector<AbstandFall> faelle = {
        {a.zoom, 0, 1, 10, 100, bezugy - 10},      // cursor above: 10 units above
        {a.zoom, 0, 1, 10, 260, bezugy + 10},      // below
        {a.zoom, 50, 1, 10, 100, bezugy - 0.2},    // the layer's scale 1:50
        {a.zoom, 0, 10, 10, 260, bezugy + 1},      // display unit cm
        {a.zoom, 0, 1, -10, 100, bezugy + 10},     // negative: the other side
    };
    for (const AbstandFall& f : faelle) {
      test::Konstruktionsumgebung u(208);
      const test::Ansichtsetzen sicht(a);
      Planteilmassstab[aktuellesPlanteil] = f.massstab;
      Massstab = 1;
      Einheitenfaktor = f.einheit;
      u.el("FSpinEdit5").Text = std::to_string(f.feld);
      test::linieanlegen(50, 200, 350, 200);
      const int32_t vorher = core::Objektanzahl;
      u.klicken(120, 200);
      u.klicken(300, f.cursory);
      ASSERT_EQ(core::Objektanzahl, vorher + 1) << f.feld << " " << f.massstab;
      double x1, y1, x2, y2;
      core::holelinie(core::Objektanzahl, x1, y1, x2, y2);
      EXPECT_NEAR(y1, f.sollwelty, 1e-9);
      EXPECT_NEAR(y2, f.sollwelty, 1e-9);
      EXPECT_NEAR(x1, wx(50), 1e-9);
      EXPECT_NEAR(x2, wx(350), 1e-9);
      EXPECT_TRUE(u.dialoge.empty());
      EXPECT_EQ(Parallelabstand, 0);  // the field path leaves the last distance
      EXPECT_EQ(u.gesetztepixel(), 0);
    }
  }
}

TEST(Konstruktion, AbstandImDialog) {
  struct DialogFall {
    const char* name;
    const char* feld;
    uint8_t strg;
    std::optional<std::string> antwort;
    bool erzeugt;
    double sollwelty;
  };
  const std::vector<DialogFall> faelle = {
      {"Feld 0, OK 7", "0", 0, "7", true, 193},
      {"Feld 0, OK mit Komma und Rechnung", "0", 0, "2,5*2", true, 195},
      {"Feld 0, Abbrechen", "0", 0, std::nullopt, false, 0},
      {"Feld 0, OK 0", "0", 0, "0", false, 0},
      {"Strg trotz Feld 10", "10", 1, "4", true, 196},
  };
  for (const DialogFall& f : faelle) {
    test::Konstruktionsumgebung u(208);
    test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
    Einheitenfaktor = 1;
    Parallelabstand = 3;
    Strgtaste = f.strg;
    u.antwort = f.antwort;
    u.el("FSpinEdit5").Text = f.feld;
    test::linieanlegen(50, 200, 350, 200);
    const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(120, 200);
    u.klicken(300, 100);
    ASSERT_EQ(u.dialoge.size(), 1u) << f.name;
    const edit::TEingabefenster& d = u.dialoge[0];
    EXPECT_EQ(d.Caption, "Abstand paralleler Linien") << f.name;
    EXPECT_EQ(d.Label1, "Abstand zur Referenzlinie") << f.name;
    EXPECT_EQ(d.Label2, "mm") << f.name;
    EXPECT_EQ(d.Edit1, "3") << f.name;  // preset with the last distance
    EXPECT_DOUBLE_EQ(d.Eingabeobergrenze, 10000) << f.name;
    EXPECT_DOUBLE_EQ(d.Eingabeuntergrenze, -10000) << f.name;
    EXPECT_EQ(Strgtaste, 0) << f.name;
    EXPECT_EQ(aktuellestufe(), 1) << f.name;
    EXPECT_EQ(u.gesetztepixel(), 0) << f.name;
    if (!f.erzeugt) {
      EXPECT_EQ(core::Objektanzahl, vorher) << f.name;
      EXPECT_EQ(core::Undoschritt, schritt) << f.name;
      continue;
    }
    ASSERT_EQ(core::Objektanzahl, vorher + 1) << f.name;
    EXPECT_EQ(core::Undoschritt, schritt + 1) << f.name;
    double x1, y1, x2, y2;
    core::holelinie(core::Objektanzahl, x1, y1, x2, y2);
    EXPECT_NEAR(y1, f.sollwelty, 1e-9) << f.name;
    EXPECT_NEAR(y2, f.sollwelty, 1e-9) << f.name;
    EXPECT_NEAR(Parallelabstand, 200 - f.sollwelty, 1e-9) << f.name;
  }
}

// A cursor right on the reference still gets a parallel at the distance,
// not one lying on the reference.
TEST(Konstruktion, FesterAbstandMitCursorAufDerLinie) {
  test::Konstruktionsumgebung u(208);
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  Einheitenfaktor = 1;
  u.el("FSpinEdit5").Text = "10";
  test::linieanlegen(50, 200, 350, 200);
  u.klicken(120, 200);
  u.klicken(300, 200);
  double x1, y1, x2, y2;
  core::holelinie(core::Objektanzahl, x1, y1, x2, y2);
  EXPECT_NEAR(std::fabs(y1 - 200), 10, 1e-9);
  EXPECT_NEAR(y2, y1, 1e-9);
}

TEST(Konstruktion, MittigeLinien) {
  struct MittelFall {
    const char* anzahl;
    double teilung;
    std::vector<Strecke> soll;
    double teilungdanach;
  };
  const std::vector<MittelFall> faelle = {
      {"3", 50, {{150, 60, 150, 100}, {200, 60, 200, 100}, {250, 60, 250, 100}}, 25},
      {"1", 50, {{200, 60, 200, 100}}, 50},
      {"1", 25, {{150, 60, 150, 100}}, 25},
  };
  for (const Ansicht& a : kAnsichten) {
    for (const MittelFall& f : faelle) {
      const std::string fall = std::string("Anzahl ") + f.anzahl + " zoom " + std::to_string(a.zoom);
      test::Konstruktionsumgebung u(210);
      const test::Ansichtsetzen sicht(a);
      Konstruktionsteilung = f.teilung;
      u.el("lanzahl").Text = f.anzahl;
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      u.klicken(100, 100);
      u.bewegen(250, 180);
      EXPECT_GT(u.gesetztepixel(), 0) << fall;
      u.klicken(300, 100);
      EXPECT_EQ(Funktionscode, 211) << fall;
      EXPECT_EQ(aktuellestufe(), 2) << fall;
      EXPECT_EQ(u.gesetztepixel(), 0) << fall;
      EXPECT_EQ(core::Objektanzahl, vorher) << fall;
      // the cursor's x does not matter: the lines stand on the division points
      u.bewegen(20, 30);
      u.klicken(f.soll[0].x1 + 20, 60);
      EXPECT_EQ(Funktionscode, 210) << fall;
      EXPECT_DOUBLE_EQ(Konstruktionsteilung, f.teilungdanach) << fall;
      neuelinienpruefen(u, vorher, schritt, f.soll, fall);
    }
  }
}

TEST(Konstruktion, MittigeLinieAbbrechenNachDemZweitenPunkt) {
  test::Konstruktionsumgebung u(210);
  u.klicken(100, 100);
  u.klicken(300, 100);
  u.bewegen(200, 50);
  ASSERT_EQ(Funktionscode, 211);
  u.e.abbruch();
  EXPECT_EQ(Funktionscode, 210);
  EXPECT_EQ(aktuellestufe(), 1);
  EXPECT_EQ(u.gesetztepixel(), 0);
  // the next click is a new first point
  u.klicken(50, 50);
  EXPECT_EQ(aktuellestufe(), 2);
  EXPECT_EQ(Funktionscode, 210);
}

// Two arms meeting at (100, 200): the bisector of the angle between the
// rays towards the picks; an arm picked beyond the crossing gives the other.
TEST(Konstruktion, Winkelhalbierende) {
  struct HalbFall {
    const char* name;
    int32_t k1x, k1y, k2x, k2y;
    double winkel;  // direction of the new line from its start
  };
  const std::vector<HalbFall> faelle = {
      {"rechts und oben", 250, 200, 100, 80, 45},
      {"links und oben", 40, 200, 100, 80, 135},
      {"oben und rechts", 100, 80, 250, 200, 45},
  };
  for (const Ansicht& a : kAnsichten) {
    for (const HalbFall& f : faelle) {
      const std::string fall = std::string(f.name) + " zoom " + std::to_string(a.zoom);
      test::Konstruktionsumgebung u(212);
      const test::Ansichtsetzen sicht(a);
      const int32_t l1 = test::linieanlegen(0, 200, 300, 200);
      test::linieanlegen(100, 250, 100, 0);
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      u.klicken(f.k1x, f.k1y);
      EXPECT_EQ(aktuellesObjekt, f.k1x == 100 ? l1 + 1 : l1) << fall;
      u.klicken(f.k2x, f.k2y);
      ASSERT_EQ(aktuellestufe(), 3) << fall;
      // stage 3: the start point at the cursor's distance from the crossing, on the bisector
      const double rad = f.winkel * M_PI / 180;
      const int32_t sx = int32_t(std::lround(100 + 80 * std::cos(rad) + 3));
      const int32_t sy = int32_t(std::lround(200 - 80 * std::sin(rad)));
      u.bewegen(sx + 5, sy + 5);
      u.klicken(sx, sy);
      ASSERT_EQ(aktuellestufe(), 4) << fall;
      u.bewegen(sx + 40, sy - 10);
      u.klicken(int32_t(sx + 40 * std::cos(rad) + 2), int32_t(sy - 40 * std::sin(rad)));
      ASSERT_EQ(core::Objektanzahl, vorher + 1) << fall;
      EXPECT_EQ(core::Undoschritt, schritt + 1) << fall;
      double x1, y1, x2, y2;
      core::holelinie(core::Objektanzahl, x1, y1, x2, y2);
      // the move puts the point on the bisector; the press snaps from the
      // pixel nearest to it, and the click takes that pixel's distance
      const double rho0 = std::hypot(sx - 100.0, sy - 200.0);
      const double qx = std::lround(100 + rho0 * std::cos(rad)), qy = std::lround(200 - rho0 * std::sin(rad));
      const double rho = std::hypot(qx - 100, qy - 200);
      EXPECT_NEAR(x1, wx(100 + rho * std::cos(rad)), 1e-6) << fall;
      EXPECT_NEAR(y1, wy(200 - rho * std::sin(rad)), 1e-6) << fall;
      const double richtung = std::atan2(-(y2 - y1), x2 - x1) * 180 / M_PI;
      EXPECT_NEAR(richtung, f.winkel, 1e-6) << fall;
      EXPECT_EQ(u.gesetztepixel(), 0) << fall;
      ASSERT_FALSE(u.blinkschalter.empty()) << fall;
      EXPECT_TRUE(u.blinkschalter.front()) << fall;
      EXPECT_FALSE(u.blinkschalter.back()) << fall;
      EXPECT_EQ(Blinkende, 1) << fall;
    }
  }
}

TEST(Konstruktion, WinkelhalbierendeGibtAuf) {
  struct AufgabeFall {
    const char* name;
    int32_t k2x, k2y;
  };
  // first line (50, 200)-(350, 200), picked at (120, 200)
  const std::vector<AufgabeFall> faelle = {
      {"parallel", 200, 250},
      {"dieselbe Linie", 300, 200},
      {"nichts", 200, 100},
  };
  for (const AufgabeFall& f : faelle) {
    test::Konstruktionsumgebung u(212);
    const int32_t l1 = test::linieanlegen(50, 200, 350, 200);
    test::linieanlegen(50, 250, 350, 250);
    const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(120, 200);
    u.gezeichnet.clear();
    u.klicken(f.k2x, f.k2y);
    EXPECT_EQ(aktuellestufe(), 1) << f.name;
    EXPECT_EQ(core::Objektanzahl, vorher) << f.name;
    EXPECT_EQ(core::Undoschritt, schritt) << f.name;
    EXPECT_EQ(u.gesetztepixel(), 0) << f.name;
    ASSERT_FALSE(u.blinkschalter.empty()) << f.name;
    EXPECT_FALSE(u.blinkschalter.back()) << f.name;
    // the first line is drawn normally once more
    ASSERT_FALSE(u.gezeichnet.empty()) << f.name;
    EXPECT_EQ(u.gezeichnet.back().first, l1) << f.name;
  }
}

TEST(Konstruktion, WinkelhalbierendeAbbrechen) {
  for (const int stufe : {3, 4}) {
    test::Konstruktionsumgebung u(212);
    const int32_t l1 = test::linieanlegen(0, 200, 300, 200);
    test::linieanlegen(100, 250, 100, 0);
    u.klicken(250, 200);
    u.klicken(100, 80);
    if (stufe == 4) u.klicken(160, 140);
    u.bewegen(200, 100);
    ASSERT_EQ(aktuellestufe(), stufe);
    EXPECT_GT(u.gesetztepixel(), 0);
    u.gezeichnet.clear();
    u.e.abbruch();
    EXPECT_EQ(aktuellestufe(), 1);
    EXPECT_EQ(u.gesetztepixel(), 0) << stufe;
    EXPECT_FALSE(u.blinkschalter.back()) << stufe;
    ASSERT_FALSE(u.gezeichnet.empty());
    EXPECT_EQ(u.gezeichnet.back().first, l1);
  }
}

// Two edges of one polygon: the first edge is kept although the second pick
// reads another edge of the same entry.
TEST(Konstruktion, WinkelhalbierendeAnPolygonkanten) {
  for (const Ansicht& a : kAnsichten) {
    SCOPED_TRACE(a.name);
    test::Konstruktionsumgebung u(212);
    test::ansichtanwenden(a);  // put back by the environment
    test::winkelpolygonanlegen();
    const int32_t vorher = core::Objektanzahl;
    u.klicken(200, 200);
    u.klicken(250, 200);  // the same edge again
    EXPECT_EQ(aktuellestufe(), 1);
    u.klicken(200, 200);
    u.klicken(300, 120);
    ASSERT_EQ(aktuellestufe(), 3);
    u.klicken(260, 160);
    u.klicken(200, 100);
    ASSERT_EQ(core::Objektanzahl, vorher + 1);
    double x1, y1, x2, y2;
    core::holelinie(core::Objektanzahl, x1, y1, x2, y2);
    // on the bisector at 135 degrees (up and left) from the corner (300, 200)
    const double ex = a.weltx(300), ey = a.welty(200);
    EXPECT_NEAR(x1 - ex, y1 - ey, 1e-9);
    EXPECT_NEAR(x2 - ex, y2 - ey, 1e-9);
    EXPECT_LT(x2, x1);
  }
}

}  // namespace
}  // namespace kv::tools
