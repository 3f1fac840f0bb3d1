// Dividing lines, arcs to full circles, and cutting parts out of lines and
// circles with the modify tools.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/attribute.h"
#include "core/kurven.h"
#include "werkzeug_umgebung.h"
#include "testansichten.h"

namespace kv::test {
namespace {

using namespace kv::global;

constexpr double Pi = 3.14159265358979323846;

struct Bogen {
  double mx, my, rx, ry;
  float s, e, r;
};

class Teilen : public Werkzeugtest {
 protected:
  static std::vector<Bogen> boegen() {
    std::vector<Bogen> v;
    for (int32_t i : eintraege(core::artBogen)) {
      Bogen b{};
      core::holebogen(i, b.mx, b.my, b.rx, b.ry, b.s, b.e, b.r);
      v.push_back(b);
    }
    return v;
  }
  void aendern(bool an) {
    el("RadioButton7").Checked = !an;
    el("RadioButton8").Checked = an;
  }
  // A point of the circle (200,150) r 50 at `grad`, counter-clockwise.
  // The pixel nearest to the point at `grad` on the circle of radius 50
  // about (200, 150): where the mouse can click.
  static std::array<double, 2> aufkreis(double grad) {
    return {std::round(200 + 50 * std::cos(grad * Pi / 180)), std::round(150 - 50 * std::sin(grad * Pi / 180))};
  }
  // The angle of that pixel from the centre, in the turn of `grad`.
  static double geklickterwinkel(double grad) {
    const auto p = aufkreis(grad);
    const double w = std::atan2(150 - p[1], p[0] - 200) * 180 / Pi;
    return grad + std::remainder(w - grad, 360.0);
  }

  // The views the pieces must come out right in: objects are made and
  // clicked in pixels, lines read back in pixels, the rest in world units.
  using Ansicht = test::Testansicht;
  static constexpr auto& ansichten = test::Testansichten;
  static double wx(double px) { return px * Zoomfaktor + Bildursprungx; }
  static double wy(double py) { return py * Zoomfaktor + Bildursprungy; }
};

TEST_F(Teilen, LinieInGleicheSegmenteTeilen) {
  struct Fall {
    const char* anzahl;
    std::vector<Strecke> soll;
  } faelle[] = {
      {"4", {{100, 100, 102.5, 100}, {102.5, 100, 105, 100}, {105, 100, 107.5, 100}, {107.5, 100, 110, 100}}},
      {"", {{100, 100, 105, 100}, {105, 100, 110, 100}}},  // the field's default
      {"2,6", {{100, 100, 103 + 1.0 / 3, 100}, {103 + 1.0 / 3, 100, 106 + 2.0 / 3, 100}, {106 + 2.0 / 3, 100, 110, 100}}},
      {"1", {{100, 100, 110, 100}}},  // below 2: unchanged
  };
  for (const Ansicht& a : ansichten)
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.anzahl) + " zoom " + std::to_string(a.zoom));
    leerezeichnungimschritt1();
    const test::Ansichtsetzen sicht(a);
    Zeichenfarbe = 0x445566;
    Zeichenstift = 3;
    Zeichenlinienstil = 2;
    const int32_t l = linie(100, 100, 110, 100);
    core::setzeebene(l, 4);
    aktuellesPlanteil = 4;
    Zeichenfarbe = 0x112233;
    Zeichenstift = 1;
    Zeichenlinienstil = 1;
    el("FSpinEdit10").Text = f.anzahl;
    start(123);
    klick(105, 100);
    EXPECT_EQ(Klick1, 1);
    const auto l2 = linien();
    ASSERT_EQ(l2.size(), f.soll.size());
    for (size_t k = 0; k < l2.size(); ++k) erwartestrecke(l2[k], f.soll[k]);
    for (int32_t i : eintraege(core::artLinie)) {
      int32_t farbe = 0;
      core::holefarbe(i, farbe);
      EXPECT_EQ(farbe, 0x445566);
      EXPECT_EQ(core::holeobjektstift(i), 3);
      EXPECT_EQ(core::holelinienart(i), 2);
      EXPECT_EQ(core::holeebene(i), 4);
    }
    // the user's attributes are back
    EXPECT_EQ(Zeichenfarbe, 0x112233);
    EXPECT_EQ(Zeichenstift, 1);
    EXPECT_EQ(Zeichenlinienstil, 1);
    if (f.soll.size() > 1) {
      EXPECT_EQ(core::Undoschritt, 2);
      core::undoausfuehren();
      ASSERT_EQ(linien().size(), 1u);
      erwartestrecke(linien()[0], Strecke({100, 100, 110, 100}));
    } else {
      EXPECT_EQ(core::Undoschritt, 1);
    }
  }
}

TEST_F(Teilen, NichtsGetroffenLaesstDieZeichnungStehen) {
  linie(100, 100, 200, 100);
  bogen(200, 200, 30, 30, 0, 90);
  for (uint16_t code : {123, 125, 126, 127}) {
    SCOPED_TRACE(code);
    start(code);
    klick(350, 280);
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(core::Undoschritt, 1);
  }
  // two picks on different objects
  start(126);
  klick(150, 100);
  klick(230, 200);
  start(127);
  klick(230, 200);
  klick(150, 100);
  EXPECT_EQ(core::Undoschritt, 1);
  EXPECT_EQ(linien().size(), 1u);
  EXPECT_EQ(boegen().size(), 1u);
}

TEST_F(Teilen, BogenZumVollkreisBehaeltDieDrehung) {
  struct Fall {
    double rx, ry;
    float s, e, r;
    double px, py;
  } faelle[] = {
      {50, 50, 0, 90, 0, 200 + 50 * std::cos(Pi / 4), 150 - 50 * std::sin(Pi / 4)},
      {50, 50, 0, 90, 30, 200 + 50 * std::cos(Pi / 3), 150 - 50 * std::sin(Pi / 3)},
      {60, 30, 0, 90, 0, 200 + 60 * std::cos(Pi / 4), 150 - 30 * std::sin(Pi / 4)},
  };
  for (const Ansicht& a : ansichten)
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(a.name) + " " + std::to_string(f.r * 100 + f.ry));
    leerezeichnungimschritt1();
    const test::Ansichtsetzen sicht(a);
    core::bogenanlegen(Zeichenfarbe, 0, 200, 150, f.rx, f.ry, f.s, f.e, f.r, 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
    start(125);
    klick(std::round(f.px), std::round(f.py));
    auto b = boegen();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FLOAT_EQ(b[0].s, 0);
    EXPECT_FLOAT_EQ(b[0].e, 360);
    EXPECT_FLOAT_EQ(b[0].r, f.r);
    EXPECT_NEAR(b[0].rx, f.rx * a.zoom, 1e-9);  // the radii given in pixels of the view
    EXPECT_NEAR(b[0].ry, f.ry * a.zoom, 1e-9);
    EXPECT_EQ(core::Undoschritt, 2);
    core::undoausfuehren();
    b = boegen();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_FLOAT_EQ(b[0].e - b[0].s, f.e - f.s);
  }
}

// An undo before the tool: opening the tool's step moves the arc down by one
// entry. The arc is closed, not the line behind it, and undo takes it back.
TEST_F(Teilen, BogenZumVollkreisNachEinemUndo) {
  const int32_t davor = linie(10, 10, 60, 10);
  bogen(200, 150, 50, 50, 0, 90);
  linie(100, 280, 300, 280);
  geaendertundzurueckgenommen(davor);
  start(125);
  const auto p = aufkreis(45);
  klick(std::round(p[0]), std::round(p[1]));
  auto b = boegen();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_FLOAT_EQ(b[0].s, 0);
  EXPECT_FLOAT_EQ(b[0].e, 360);
  const auto l = linien();
  ASSERT_EQ(l.size(), 2u);
  erwartestrecke(l[0], {10, 10, 60, 10});
  erwartestrecke(l[1], {100, 280, 300, 280});
  core::undoausfuehren();
  b = boegen();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_FLOAT_EQ(b[0].e - b[0].s, 90);
}

// The same for the part of a line and of a circle: the pieces take the place
// of the picked object, also when an undo moved it.
TEST_F(Teilen, TeilstueckeNachEinemUndo) {
  {
    SCOPED_TRACE("Linie");
    const int32_t davor = linie(10, 10, 60, 10);
    linie(50, 100, 250, 100);
    linie(50, 200, 250, 200);
    geaendertundzurueckgenommen(davor);
    aendern(false);
    start(126);
    klick(100, 100);
    klick(150, 100);
    const auto l = linien();
    ASSERT_EQ(l.size(), 4u);
    erwartestrecke(l[0], {10, 10, 60, 10});
    erwartestrecke(l[1], {50, 100, 100, 100});
    erwartestrecke(l[2], {150, 100, 250, 100});
    erwartestrecke(l[3], {50, 200, 250, 200});
  }
  {
    SCOPED_TRACE("Kreis");
    leerezeichnungimschritt1();
    const int32_t davor = linie(10, 10, 60, 10);
    bogen(200, 150, 50, 50, 0, 180);
    linie(50, 280, 250, 280);
    geaendertundzurueckgenommen(davor);
    aendern(false);
    start(127);
    const auto p1 = aufkreis(45), p2 = aufkreis(135);
    klick(p1[0], p1[1]);
    klick(p2[0], p2[1]);
    EXPECT_EQ(boegen().size(), 2u);
    const auto e = eintraege(core::artBogen);
    ASSERT_EQ(e.size(), 2u);
    // the pieces lie between the line before and the line behind
    EXPECT_LT(eintraege(core::artLinie)[0], e[0]);
    EXPECT_GT(eintraege(core::artLinie)[1], e[1]);
    EXPECT_EQ(linien().size(), 2u);
  }
}

TEST_F(Teilen, TeilstueckAusLinie) {
  const Strecke ganz{50, 100, 250, 100};
  struct Fall {
    const char* name;
    double p1x, p2x;
    bool aendern;
    std::vector<Strecke> soll;
  } faelle[] = {
      {"löschen", 100, 150, false, {{50, 100, 100, 100}, {150, 100, 250, 100}}},
      {"umgekehrt", 150, 100, false, {{50, 100, 100, 100}, {150, 100, 250, 100}}},
      {"ein Punkt", 120, 120, false, {{50, 100, 120, 100}, {120, 100, 250, 100}}},
      {"am Ende", 50, 150, false, {{150, 100, 250, 100}}},
      {"ändern", 100, 150, true, {{50, 100, 100, 100}, {150, 100, 250, 100}, {100, 100, 150, 100}}},
  };
  for (const Ansicht& a : ansichten)
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.name) + " zoom " + std::to_string(a.zoom));
    leerezeichnungimschritt1();
    const test::Ansichtsetzen sicht(a);
    Zeichenfarbe = 0x445566;
    Zeichenstift = 3;
    linie(ganz[0], ganz[1], ganz[2], ganz[3]);
    Zeichenfarbe = 0x112233;
    Zeichenstift = 1;
    linie(50, 200, 250, 200);  // a later entry: the pieces take the line's place
    aendern(f.aendern);
    start(126);
    klick(f.p1x, 100);
    EXPECT_EQ(Klick2, 1);
    klick(f.p2x, 100);
    EXPECT_EQ(Klick1, 1);
    const auto l = linien();
    ASSERT_EQ(l.size(), f.soll.size() + 1);
    for (size_t k = 0; k < f.soll.size(); ++k) erwartestrecke(l[k], f.soll[k]);
    erwartestrecke(l.back(), Strecke({50, 200, 250, 200}));
    const auto e = eintraege(core::artLinie);
    for (size_t k = 0; k < f.soll.size(); ++k) {
      int32_t farbe = 0;
      core::holefarbe(e[k], farbe);
      const bool mitte = f.aendern && k == 2;
      EXPECT_EQ(farbe, mitte ? 0x112233 : 0x445566) << k;
      EXPECT_EQ(core::holeobjektstift(e[k]), mitte ? 1 : 3) << k;
    }
    EXPECT_EQ(Zeichenfarbe, 0x112233);
    EXPECT_EQ(core::Undoschritt, 2);
    core::undoausfuehren();
    ASSERT_EQ(linien().size(), 2u);
    erwartestrecke(linien()[0], ganz);
  }
}

TEST_F(Teilen, TeilstueckAusKreisUndBogen) {
  struct Fall {
    const char* name;
    float s, e;
    double a1, a2;
    bool aendern;
    std::vector<std::array<float, 2>> soll;
  } faelle[] = {
      {"Vollkreis", 0, 360, 0, 90, false, {{90, 360}}},
      {"Vollkreis andersherum", 0, 360, 90, 0, false, {{0, 90}}},
      {"Vollkreis ändern", 0, 360, 30, 90, true, {{90, 390}, {30, 90}}},
      {"Bogen", 0, 180, 45, 135, false, {{0, 45}, {135, 180}}},
      {"Bogen umgekehrt", 0, 180, 135, 45, false, {{0, 45}, {135, 180}}},
      {"Bogen ändern", 0, 180, 45, 135, true, {{0, 45}, {135, 180}, {45, 135}}},
  };
  for (const Ansicht& a : ansichten)
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.name) + " zoom " + std::to_string(a.zoom));
    leerezeichnungimschritt1();
    const test::Ansichtsetzen sicht(a);
    bogen(200, 150, 50, 50, f.s, f.e);
    aendern(f.aendern);
    start(127);
    const auto p1 = aufkreis(f.a1), p2 = aufkreis(f.a2);
    klick(p1[0], p1[1]);
    EXPECT_EQ(Klick2, 1);
    klick(p2[0], p2[1]);
    const auto b = boegen();
    ASSERT_EQ(b.size(), f.soll.size());
    for (size_t k = 0; k < b.size(); ++k) {
      EXPECT_NEAR(b[k].mx, wx(200), 1e-9);
      EXPECT_NEAR(b[k].my, wy(150), 1e-9);
      EXPECT_NEAR(b[k].rx, 50 * a.zoom, 1e-9);
      EXPECT_NEAR(b[k].ry, 50 * a.zoom, 1e-9);
      // the adder keeps angles within a turn; the pieces end at the angles of
      // the pixels clicked
      const double von = geklickterwinkel(f.soll[k][0]), bis = geklickterwinkel(f.soll[k][1]);
      const double s = std::fmod(von + 360.0, 360.0), lauf = bis - von;
      EXPECT_NEAR(std::fmod(b[k].s + 360.0, 360.0), s, 0.01) << k;
      EXPECT_NEAR(std::fmod(b[k].e - b[k].s + 720.0, 360.0) == 0 ? 360 : std::fmod(b[k].e - b[k].s + 720.0, 360.0), lauf,
                  0.01)
          << k;
    }
    EXPECT_EQ(core::Undoschritt, 2);
    core::undoausfuehren();
    ASSERT_EQ(boegen().size(), 1u);
  }
}

// "Form schließen": lines joined end to start become one polygon through
// their points, in the picked line's attributes, at any view; the undo brings
// the lines back as they were. A picked arc becomes a closed shape.
TEST_F(Teilen, FormSchliessen) {
  for (const Ansicht& a : ansichten) {
    SCOPED_TRACE(a.zoom);
    leerezeichnungimschritt1();
    const test::Ansichtsetzen sicht(a);
    linie(20, 250, 60, 250);  // not joined to the chain
    Zeichenfarbe = 0x445566;
    linie(100, 100, 200, 100);
    linie(200, 100, 200, 200);
    linie(200, 200, 100, 100);
    Zeichenfarbe = 0x112233;
    start(128);
    klick(200, 150);
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(core::Undoschritt, 2);
    const auto p = eintraege(core::artPolygon);
    ASSERT_EQ(p.size(), 1u);
    const int32_t n = core::holepolygonpunkte(p[0]);
    ASSERT_EQ(n, 4);
    const double soll[4][2] = {{100, 100}, {200, 100}, {200, 200}, {100, 100}};
    for (int32_t k = 1; k <= n; ++k) {
      EXPECT_DOUBLE_EQ(core::Punktx[size_t(k)], wx(soll[k - 1][0])) << k;
      EXPECT_DOUBLE_EQ(core::Punkty[size_t(k)], wy(soll[k - 1][1])) << k;
    }
    int32_t farbe = 0;
    core::holefarbe(p[0], farbe);
    EXPECT_EQ(farbe, 0x445566);
    EXPECT_EQ(Zeichenfarbe, 0x112233);
    ASSERT_EQ(linien().size(), 1u);
    core::undoausfuehren();
    EXPECT_TRUE(eintraege(core::artPolygon).empty());
    const auto l = eintraege(core::artLinie);
    ASSERT_EQ(l.size(), 4u);
    for (size_t k = 1; k < 4; ++k) {
      core::holefarbe(l[k], farbe);
      EXPECT_EQ(farbe, 0x445566) << k;  // not the collector's marking colour
    }
  }
  // A single line is no chain: nothing changes.
  leerezeichnungimschritt1();
  linie(100, 100, 200, 100);
  start(128);
  klick(150, 100);
  EXPECT_EQ(core::Undoschritt, 1);
  EXPECT_EQ(linien().size(), 1u);

  // An open arc becomes a closed shape in one step.
  leerezeichnungimschritt1();
  const int32_t b = bogen(200, 150, 50, 50, 0, 180);
  start(128);
  const auto q = aufkreis(90);
  klick(q[0], q[1]);
  EXPECT_EQ(core::Undoschritt, 2);
  ASSERT_EQ(eintraege(core::artBogen).size(), 1u);
  EXPECT_LT(core::holelinienart(eintraege(core::artBogen)[0]), 0);
  core::undoausfuehren();
  EXPECT_GT(core::holelinienart(eintraege(core::artBogen)[0]), 0);
  (void)b;
}

// "Form öffnen" after "Form schließen": the polygon falls apart into its edges
// again, in the polygon's colour and an outline style even when it was drawn
// filled, at any view, in one step that undo takes back. Open shapes are left
// alone; a closed arc opens.
TEST_F(Teilen, FormOeffnen) {
  for (const Ansicht& a : ansichten) {
    SCOPED_TRACE(a.zoom);
    leerezeichnungimschritt1();
    const test::Ansichtsetzen sicht(a);
    Zeichenfarbe = 0x445566;
    linie(100, 100, 200, 100);
    linie(200, 100, 200, 200);
    linie(200, 200, 100, 200);
    start(128);
    klick(200, 150);
    const auto p = eintraege(core::artPolygon);
    ASSERT_EQ(p.size(), 1u);
    core::polygonsatz(p[0]).linienart = -3;  // drawn filled
    Zeichenfarbe = 0x112233;
    const int8_t schritt = core::Undoschritt;
    start(129);
    klick(150, 200);  // on the last edge
    EXPECT_EQ(core::Undoschritt, schritt + 1);
    EXPECT_TRUE(eintraege(core::artPolygon).empty());
    const auto l = linien();
    ASSERT_EQ(l.size(), 3u);
    const Strecke soll[3] = {{100, 100, 200, 100}, {200, 100, 200, 200}, {200, 200, 100, 200}};
    for (size_t k = 0; k < 3; ++k) {
      erwartestrecke(l[k], soll[k]);
      const int32_t e = eintraege(core::artLinie)[k];
      int32_t farbe = 0;
      core::holefarbe(e, farbe);
      EXPECT_EQ(farbe, 0x445566) << k;
      EXPECT_EQ(core::holelinienart(e), 3) << k;
    }
    EXPECT_EQ(Zeichenfarbe, 0x112233);
    EXPECT_EQ(Zeichenlinienstil, 1);
    core::undoausfuehren();
    ASSERT_EQ(eintraege(core::artPolygon).size(), 1u);
    EXPECT_TRUE(linien().empty());
    core::redoausfuehren();
    EXPECT_EQ(linien().size(), 3u);
  }

  // A closed arc opens; an open one and an empty spot change nothing.
  leerezeichnungimschritt1();
  bogen(200, 150, 50, 50, 0, 180);
  const auto q = aufkreis(90);
  start(128);
  klick(q[0], q[1]);
  ASSERT_LT(core::holelinienart(eintraege(core::artBogen)[0]), 0);
  start(129);
  klick(q[0], q[1]);
  EXPECT_EQ(core::Undoschritt, 3);
  EXPECT_GT(core::holelinienart(eintraege(core::artBogen)[0]), 0);
  klick(q[0], q[1]);
  klick(10, 10);
  EXPECT_EQ(core::Undoschritt, 3);
  core::undoausfuehren();
  EXPECT_LT(core::holelinienart(eintraege(core::artBogen)[0]), 0);
}

TEST_F(Teilen, EllipseBleibtBeimKreisausschnitt) {
  bogen(200, 150, 60, 30);
  start(127);
  klick(260, 150);
  klick(200, 120);
  EXPECT_EQ(core::Undoschritt, 1);
  EXPECT_EQ(boegen().size(), 1u);
}

}  // namespace
}  // namespace kv::test
