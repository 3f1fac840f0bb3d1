// The constructed guide lines: clicks in pixels at two views give guide
// lines (pen 0, guide colour, style 50 + index for segments and round guide
// lines, 60 + index for infinite ones) in one undo step each, every band
// erased; picks that construct nothing create nothing.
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

struct Klickpunkt {
  double x, y;  // pixels
};
struct Klickstrecke {
  Klickpunkt a, b;
};

constexpr int32_t kFarbe = 0xABCDEF;

struct Hilfsumgebung : test::Konstruktionsumgebung {
  test::Ansichtsetzen sicht;
  Hilfsumgebung(uint16_t code, uint8_t geraden, const Ansicht& a) : Konstruktionsumgebung(code), sicht(a) {
    grundstand.sichern(Hilfsgeraden, Hilfslinienfarbe, Hilfslinienstil, Hilfslinienteilung, Hilfslinienwinkel,
                       Konzentrischabstand);
    Hilfsgeraden = geraden;
    Hilfslinienstil = 2;
    Hilfslinienfarbe = kFarbe;
    Hilfslinienwinkel = 30;
    Hilfslinienteilung = 50;
    Konzentrischabstand = 0;
    Planteilmassstab[aktuellesPlanteil] = 0;
    Massstab = 1;
    Einheitenfaktor = 1;
    el("hlanzahl").Text = "1";
    el("lanzahl").Text = "5";  // the construction tools' count is not read
  }
};

double weltabstand(Klickpunkt q, Klickstrecke s) {  // world distance of the world point q from the line s (pixels)
  const double ax = wx(s.a.x), ay = wy(s.a.y), bx = wx(s.b.x), by = wy(s.b.y);
  return std::fabs((bx - ax) * (q.y - ay) - (by - ay) * (q.x - ax)) / std::hypot(bx - ax, by - ay);
}

// Entry i is a guide line: exactly `soll` for a segment; for an infinite
// guide line two distinct points on the line through `soll`.
void hilfsliniepruefen(int32_t i, const Klickstrecke& soll, bool unendlich, const std::string& fall) {
  ASSERT_EQ(core::Objektart[i], core::artLinie) << fall;
  const core::tliniendaten& l = core::liniensatz(i);
  EXPECT_EQ(l.farbe, kFarbe) << fall;
  EXPECT_EQ(l.stift, 0) << fall;
  EXPECT_EQ(l.linienart, unendlich ? 62 : 52) << fall;
  EXPECT_EQ(core::Erstellstufe[i], core::Undoschritt) << fall;
  if (unendlich) {
    EXPECT_NEAR(weltabstand({l.x1, l.y1}, soll), 0, 1e-6) << fall;
    EXPECT_NEAR(weltabstand({l.x2, l.y2}, soll), 0, 1e-6) << fall;
    EXPECT_GT(std::hypot(l.x2 - l.x1, l.y2 - l.y1), 1e-6) << fall;
  } else {
    EXPECT_NEAR(l.x1, wx(soll.a.x), 1e-6) << fall;
    EXPECT_NEAR(l.y1, wy(soll.a.y), 1e-6) << fall;
    EXPECT_NEAR(l.x2, wx(soll.b.x), 1e-6) << fall;
    EXPECT_NEAR(l.y2, wy(soll.b.y), 1e-6) << fall;
  }
}

const double kTan30 = std::tan(M_PI / 6);

struct Hilfslinienfall {
  const char* name;
  uint16_t code;
  uint8_t geraden;
  const char* anzahl;
  std::vector<Klickstrecke> linien;  // the drawing
  std::vector<Klickpunkt> klicks;
  std::vector<Klickstrecke> soll;
};

TEST(KonstruktionHilfslinien, CodesErzeugenHilfslinien) {
  const Klickstrecke waag{{50, 200}, {350, 200}};
  const Klickstrecke senk{{200, 50}, {200, 280}};
  const std::vector<Hilfslinienfall> faelle = {
      {"Senkrechte, Gerade", 803, 1, "1", {waag}, {{120, 200}}, {{{120, 200}, {120, 100}}}},
      // 30 degrees counter-clockwise from the reference direction
      {"Winklige, Gerade", 804, 1, "1", {waag}, {{120, 200}}, {{{120, 200}, {120 + 100 * std::cos(M_PI / 6), 150}}}},
      {"Senkrechte, Strecke", 803, 0, "1", {waag}, {{120, 200}, {300, 100}}, {{{120, 100}, {120, 200}}}},
      {"Winklige, Strecke", 804, 0, "1", {waag}, {{120, 200}, {300, 100}}, {{{120 + 100 / kTan30, 100}, {120, 200}}}},
      {"Parallele, Gerade", 805, 1, "1", {waag}, {{120, 200}, {300, 100}}, {{{50, 100}, {350, 100}}}},
      // the segment starts at the second click and stays on its parallel,
      // against the reference direction here, as long as the cursor's
      // distance: the move puts the end there, the press snaps from the
      // pixel nearest to it
      {"Parallele, Strecke", 805, 0, "1", {waag}, {{120, 200}, {300, 100}, {200, 130}},
       {{{300, 100}, {std::round(300 - std::hypot(100, 30)), 100}}}},
      {"Parallele, Strecke vorwärts", 805, 0, "1", {waag}, {{120, 200}, {300, 100}, {340, 60}},
       {{{300, 100}, {std::round(300 + std::hypot(40, 40)), 100}}}},
      // "Anzahl:" 2: at one and two thirds
      {"Mittige, Geraden", 806, 1, "2", {}, {{100, 200}, {310, 200}},
       {{{170, 200}, {170, 100}}, {{240, 200}, {240, 100}}}},
      {"Mittige, Strecke", 806, 0, "1", {}, {{100, 200}, {300, 200}, {250, 100}}, {{{200, 100}, {200, 200}}}},
      {"Winkelhalbierende, Gerade", 809, 1, "1", {waag, senk}, {{100, 200}, {200, 100}},
       {{{200, 200}, {100, 100}}}},
      {"Winkelhalbierende, Strecke", 809, 0, "1", {waag, senk}, {{100, 200}, {200, 100}, {150, 150}, {100, 100}},
       {{{150, 150}, {100, 100}}}},
  };
  for (const Ansicht& a : kAnsichten) {
    for (const Hilfslinienfall& f : faelle) {
      const std::string fall = std::string(f.name) + " zoom " + std::to_string(a.zoom);
      Hilfsumgebung u(f.code, f.geraden, a);
      u.el("hlanzahl").Text = f.anzahl;
      for (const Klickstrecke& s : f.linien) test::linieanlegen(s.a.x, s.a.y, s.b.x, s.b.y);
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      for (size_t k = 0; k < f.klicks.size(); ++k) {
        EXPECT_EQ(core::Objektanzahl, vorher) << fall << " before click " << k;
        u.klicken(int32_t(f.klicks[k].x), int32_t(f.klicks[k].y));
      }
      ASSERT_EQ(core::Objektanzahl, vorher + int32_t(f.soll.size())) << fall;
      EXPECT_EQ(core::Undoschritt, schritt + 1) << fall;
      for (size_t k = 0; k < f.soll.size(); ++k)
        hilfsliniepruefen(vorher + 1 + int32_t(k), f.soll[k], f.geraden == 1, fall);
      EXPECT_EQ(aktuellestufe(), 1) << fall;
      EXPECT_EQ(Funktionscode, f.code) << fall;
      EXPECT_EQ(u.gesetztepixel(), 0) << fall;
      EXPECT_EQ(Zeichenstift, 3) << fall;  // the drawing attributes are untouched
      EXPECT_EQ(Zeichenlinienstil, 2) << fall;
    }
  }
}

TEST(KonstruktionHilfslinien, SenkrechteGeradeVorschau) {
  for (const Ansicht& a : kAnsichten) {
    Hilfsumgebung u(803, 1, a);
    test::linieanlegen(50, 200, 350, 200);
    u.bewegen(120, 20);
    const int64_t nurkreuz = u.gesetztepixel();
    u.bewegen(120, 200);
    // the whole height of the area, less the cross's own pixels on it
    EXPECT_GT(u.gesetztepixel(), nurkreuz + 250);
    u.bewegen(130, 20);  // off the line: only the cross remains
    EXPECT_EQ(u.gesetztepixel(), nurkreuz);
    const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    u.klicken(130, 20);
    EXPECT_EQ(core::Objektanzahl, vorher);
    EXPECT_EQ(core::Undoschritt, schritt);
    EXPECT_EQ(aktuellestufe(), 1);
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

// "Hilfsgeraden" switched on between the clicks: the perpendicular and the
// middle lines take the infinite style for their segments, the angled one
// keeps the segment style; cancel returns the middle lines to 806.
TEST(KonstruktionHilfslinien, UmschaltenZwischenDenKlicks) {
  const Ansicht a = kAnsichten[0];
  struct UFall {
    uint16_t code;
    std::vector<Klickpunkt> klicks;
    int16_t stil;
  };
  for (const UFall& f : {UFall{803, {{120, 200}, {300, 100}}, 62}, UFall{804, {{120, 200}, {300, 100}}, 52},
                         UFall{806, {{100, 200}, {300, 200}, {250, 100}}, 62}}) {
    Hilfsumgebung u(f.code, 0, a);
    if (f.code != 806) test::linieanlegen(50, 200, 350, 200);
    const int32_t vorher = core::Objektanzahl;
    for (size_t k = 0; k < f.klicks.size(); ++k) {
      if (k + 1 == f.klicks.size()) Hilfsgeraden = 1;
      u.klicken(int32_t(f.klicks[k].x), int32_t(f.klicks[k].y));
    }
    ASSERT_EQ(core::Objektanzahl, vorher + 1) << f.code;
    EXPECT_EQ(core::liniensatz(core::Objektanzahl).linienart, f.stil) << f.code;
    EXPECT_EQ(Funktionscode, f.code);
  }
  Hilfsumgebung u(806, 0, a);
  u.klicken(100, 200);
  u.klicken(300, 200);
  EXPECT_EQ(Funktionscode, 808);
  EXPECT_EQ(aktuellestufe(), 2);
  u.e.abbruch();
  EXPECT_EQ(Funktionscode, 806);
  EXPECT_EQ(aktuellestufe(), 1);
  EXPECT_EQ(u.gesetztepixel(), 0);
}

TEST(KonstruktionHilfslinien, NichtsZuKonstruieren) {
  const Ansicht a = kAnsichten[0];
  struct Leer {
    const char* name;
    uint16_t code;
    uint8_t geraden;
    std::vector<Klickstrecke> linien;
    std::vector<Klickpunkt> klicks;
  };
  const std::vector<Leer> faelle = {
      {"Winklige neben der Linie", 804, 1, {{{50, 200}, {350, 200}}}, {{120, 100}}},
      {"Mittige ohne Strecke", 806, 1, {}, {{100, 200}, {100, 200}}},
      {"Winkelhalbierende paralleler Linien", 809, 1, {{{50, 200}, {350, 200}}, {{50, 100}, {350, 100}}},
       {{100, 200}, {200, 100}}},
      // field 0 and the dialog cancelled
      {"Parallele, fester Abstand abgebrochen", 807, 1, {{{50, 200}, {350, 200}}}, {{120, 200}, {300, 100}}},
  };
  for (const Leer& f : faelle) {
    Hilfsumgebung u(f.code, f.geraden, a);
    u.el("FSpinEdit3").Text = "0";
    for (const Klickstrecke& s : f.linien) test::linieanlegen(s.a.x, s.a.y, s.b.x, s.b.y);
    const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
    for (const Klickpunkt& k : f.klicks) u.klicken(int32_t(k.x), int32_t(k.y));
    EXPECT_EQ(core::Objektanzahl, vorher) << f.name;
    EXPECT_EQ(core::Undoschritt, schritt) << f.name;
    EXPECT_EQ(aktuellestufe(), 1) << f.name;
    EXPECT_EQ(Funktionscode, f.code) << f.name;
    EXPECT_EQ(u.gesetztepixel(), 0) << f.name;
  }
}

TEST(KonstruktionHilfslinien, ParalleleMitFestemAbstand) {
  for (const Ansicht& a : kAnsichten) {
    for (const uint8_t geraden : {0, 1}) {
      const std::string fall = "zoom " + std::to_string(a.zoom) + " geraden " + std::to_string(geraden);
      Hilfsumgebung u(807, geraden, a);
      u.el("FSpinEdit3").Text = "10";
      u.el("FSpinEdit5").Text = "99";  // the construction tools' field is not read
      test::linieanlegen(50, 200, 350, 200);
      const int32_t vorher = core::Objektanzahl;
      u.klicken(120, 200);
      u.klicken(300, 100);
      if (geraden == 0) u.klicken(340, 120);
      ASSERT_EQ(core::Objektanzahl, vorher + 1) << fall;
      const core::tliniendaten& l = core::liniensatz(core::Objektanzahl);
      EXPECT_NEAR(l.y1, wy(200) - 10, 1e-6) << fall;  // 10 world units above the reference
      EXPECT_NEAR(l.y2, wy(200) - 10, 1e-6) << fall;
      EXPECT_EQ(l.linienart, geraden ? 62 : 52) << fall;
      if (geraden == 0) EXPECT_NEAR(l.x1, wx(300), 1e-6) << fall;  // starts above the second click
      EXPECT_TRUE(u.dialoge.empty()) << fall;
      EXPECT_EQ(u.gesetztepixel(), 0) << fall;
    }
  }
}

TEST(KonstruktionHilfslinien, KonzentrischeHilfslinien) {
  struct KFall {
    uint16_t code;
    const char* feld;
    double sollradius;  // pixels
  };
  for (const Ansicht& a : kAnsichten) {
    for (const KFall& f : {KFall{811, "0", 80}, KFall{812, "5", 50 + 5 / a.zoom}}) {
      const std::string fall = std::to_string(f.code) + " zoom " + std::to_string(a.zoom);
      Hilfsumgebung u(f.code, 1, a);  // round guide lines are never infinite
      u.el("FSpinEdit3").Text = f.feld;
      Zeichenfarbe = 0x123456;
      core::bogenanlegen(1, 0, 200, 150, 50, 50, 30, 120, 0, 0);
      core::Erstellstufe[core::Objektanzahl] = 1;
      const int32_t vorher = core::Objektanzahl, schritt = core::Undoschritt;
      u.klicken(int32_t(200 + 50 * std::cos(M_PI / 3)), int32_t(150 - 50 * std::sin(M_PI / 3)));
      ASSERT_EQ(aktuellestufe(), 2) << fall;
      u.klicken(280, 150);
      ASSERT_EQ(core::Objektanzahl, vorher + 1) << fall;
      EXPECT_EQ(core::Undoschritt, schritt + 1) << fall;
      const core::tbogendaten& b = core::bogensatz(core::Objektanzahl);
      EXPECT_NEAR(b.rx, f.sollradius * a.zoom, 1e-6) << fall;
      EXPECT_NEAR(b.startwinkel, 30, 1e-3) << fall;
      EXPECT_NEAR(b.endwinkel, 120, 1e-3) << fall;
      EXPECT_EQ(b.farbe, kFarbe) << fall;
      EXPECT_EQ(b.stift, 0) << fall;
      EXPECT_EQ(b.linienart, 52) << fall;
      EXPECT_EQ(Zeichenfarbe, 0x123456) << fall;
      EXPECT_EQ(Zeichenstift, 3) << fall;
      EXPECT_EQ(Parallelabstand, 0) << fall;
      if (f.code == 812) EXPECT_NEAR(Konzentrischabstand, 5, 1e-9) << fall;
      EXPECT_EQ(u.gesetztepixel(), 0) << fall;
    }
  }
}

}  // namespace
}  // namespace kv::tools
