// Trimming, filleting and chamfering two lines with the modify tools.
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>

#include "core/attribute.h"
#include "core/geometrie.h"
#include "core/hauptfenster.h"
#include "core/kurven.h"
#include "testansichten.h"
#include "werkzeug_umgebung.h"

namespace kv::test {
namespace {

using namespace kv::global;
using tools::ankergesetzt;

const char* const Parallel = "Die gewählte Funktion kann bei parallel verlaufenden Linien nicht angewendet werden.";

// A horizontal line (50,100)-(250,100) and a vertical one (150,50)-(150,250)
// crossing at (150,100).
class Kreuzfigur : public Werkzeugtest {
 protected:
  const Strecke waagrecht{50, 100, 250, 100}, senkrecht{150, 50, 150, 250};
  void kreuzanlegen() {
    linie(50, 100, 250, 100);
    linie(150, 50, 150, 250);
  }
};

// The cross in every shared view: clicked and read back in pixels of the view.
class Kreuz : public Kreuzfigur, public ::testing::WithParamInterface<Testansicht> {
 protected:
  void SetUp() override {
    Werkzeugtest::SetUp();
    ansichtanwenden(GetParam());  // put back by the environment
    kreuzanlegen();
  }
};

// The cross at zoom 1 in millimetres: fillet radii and chamfer lengths are
// millimetres drawn as pixels.
class KreuzMillimeter : public Kreuzfigur {
 protected:
  void SetUp() override {
    Werkzeugtest::SetUp();
    millimeterpixelansichtsetzen();
    kreuzanlegen();
  }
};

TEST(Werkzeugseite, DiePickseiteEntscheidetStrengZwischenEndeUndSchnitt) {
  struct Fall {
    double x1, y1, mx, my, sx, sy;
    bool erstes;
  } faelle[] = {
      {0, 0, 5, 0, 10, 0, true},     // between in x
      {0, 0, 15, 0, 10, 0, false},   // beyond the cut
      {0, 0, -5, 0, 10, 0, false},   // behind the first end
      {0, 0, 0, 0, 10, 0, false},    // on the first end: not strictly between
      {5, 0, 5, 3, 5, 10, true},     // vertical line: decided by y
      {0, 0, 10, 5, 10, 10, true},   // x equal to the cut, y between
      {10, 0, 5, 0, 0, 0, true},     // cut left of the first end
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(tools::ersteendebleibt(f.x1, f.y1, f.mx, f.my, f.sx, f.sy), f.erstes)
        << f.mx << "," << f.my;
}

TEST_P(Kreuz, TrimmenHaeltDieSeiteDerPicksUndIstEinUndoschritt) {
  struct Fall {
    uint8_t variante;
    double p1x, p1y, p2x, p2y;
    Strecke erste, zweite;
  } faelle[] = {
      {0, 80, 100, 150, 200, {50, 100, 150, 100}, {150, 50, 150, 250}},
      {0, 220, 100, 150, 200, {150, 100, 250, 100}, {150, 50, 150, 250}},
      {1, 80, 100, 150, 200, {50, 100, 150, 100}, {150, 100, 150, 250}},
      {1, 220, 100, 150, 70, {150, 100, 250, 100}, {150, 50, 150, 100}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(int(f.variante) * 1000 + int(f.p1x));
    Trimmvariante = f.variante;
    start(101);
    klick(f.p1x, f.p1y);
    EXPECT_EQ(Klick2, 1);
    klick(f.p2x, f.p2y);
    EXPECT_EQ(Klick1, 1);
    EXPECT_EQ(core::Undoschritt, 2);
    auto l = linien();
    ASSERT_EQ(l.size(), 2u);
    erwartestrecke(l[0], f.erste);
    erwartestrecke(l[1], f.zweite);
    core::undoausfuehren();
    l = linien();
    ASSERT_EQ(l.size(), 2u);
    erwartestrecke(l[0], waagrecht);
    erwartestrecke(l[1], senkrecht);
  }
  EXPECT_TRUE(boxen.shown.empty());
}

// The first pick point is the snapped point, the second the cursor itself.
TEST_P(Kreuz, ErsterPickGefangenZweiterRoh) {
  Trimmvariante = 1;
  start(101);
  Punkt1x = 80, Punkt1y = 100;  // snapped onto the left arm
  tools::werkzeug_klick1(220, 100);
  ASSERT_EQ(Klick2, 1);
  Punkt2x = 150, Punkt2y = 70;  // snapped above the crossing
  tools::werkzeug_klick2(150, 200);
  auto l = linien();
  erwartestrecke(l[0], {50, 100, 150, 100});
  erwartestrecke(l[1], {150, 100, 150, 250});
}

TEST_F(Werkzeugtest, TrimmenVerlaengertBisZumSchnittpunkt) {
  linie(50, 100, 120, 100);
  linie(150, 50, 150, 250);
  start(101);
  klick(80, 100);
  klick(150, 200);
  erwartestrecke(linien()[0], {50, 100, 150, 100});
}

TEST_F(Werkzeugtest, EineUnendlicheHilfslinieIstNurZweiterPick) {
  linie(50, 100, 250, 100);
  const int32_t hilfslinie = linie(150, 50, 150, 60);  // infinite: the points give the direction
  core::liniensatz(hilfslinie).linienart = 60;
  Hilfslinienanzeige = 1;
  start(101);
  klick(150, 55);  // the guide line cannot be changed
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(blinkstarts, 0);
  klick(220, 100);
  EXPECT_EQ(blinkstarts, 1);
  klick(150, 55);
  erwartestrecke(linien()[0], {150, 100, 250, 100});
}

TEST_F(Werkzeugtest, ParalleleLinienMeldenUndAendernNichts) {
  linie(50, 100, 250, 100);
  linie(50, 140, 250, 140);
  for (uint16_t code : {101, 102, 103}) {
    SCOPED_TRACE(code);
    boxen.shown.clear();
    Abrundvariante = Fasenvariante = 2;
    start(code);
    klick(80, 100);
    klick(80, 140);
    ASSERT_EQ(boxen.shown.size(), 1u);
    EXPECT_EQ(boxen.shown[0].text, Parallel);
    EXPECT_EQ(boxen.shown[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(core::Undoschritt, 1);
    EXPECT_EQ(linien().size(), 2u);
    erwartestrecke(linien()[0], {50, 100, 250, 100});
    EXPECT_EQ(Klick1, 1);
  }
}

TEST_P(Kreuz, EinPickNebenAllenLinienBleibtInStufeEins) {
  start(101);
  klick(300, 280);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(blinkstarts, 0);
  klick(80, 100);
  klick(80, 100);  // the first line again: nothing happens
  EXPECT_EQ(core::Undoschritt, 1);
  erwartestrecke(linien()[0], waagrecht);
}

TEST_P(Kreuz, RechtsklickBeendetDasBlinken) {
  start(102);
  const int freigaben = u.cursorfreigaben;
  klick(80, 100);
  EXPECT_EQ(Klick2, 1);
  EXPECT_EQ(Blinkende, 0);
  rechtsklick(10, 10);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Klick2, 0);
  EXPECT_EQ(Blinkende, 1);
  EXPECT_GT(u.cursorfreigaben, freigaben);
  EXPECT_EQ(core::Undoschritt, 1);
}

// The cursor cross is drawn by XOR: every cross that the moves draw is drawn
// a second time by the next move or the click.
TEST_P(Kreuz, DasFadenkreuzWirdVorJedemSchrittGeloescht) {
  std::map<std::pair<double, double>, int> kreuze;
  core::hauptfenster().fadenkreuzzeichnen = [&](double x, double y) { ++kreuze[{x, y}]; };
  start(101);
  u.bewegen(20, 20);
  u.bewegen(30, 25);
  klick(80, 100);
  u.bewegen(40, 40);
  u.bewegen(150, 200);
  klick(150, 200);
  u.bewegen(60, 60);
  tools::werkzeug_clr();
  core::hauptfenster().fadenkreuzzeichnen = nullptr;
  EXPECT_EQ(kreuze.size(), 6u);  // the clicks' own moves: 80,100 is new
  for (const auto& [punkt, anzahl] : kreuze) EXPECT_EQ(anzahl % 2, 0) << punkt.first << "," << punkt.second;
  EXPECT_FALSE(ankergesetzt());
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Kreuz, ::testing::ValuesIn(Testansichten),
                         ansichtsname<::testing::TestParamInfo<Testansicht>>);

// Fillet of the two perpendicular lines, the left arm of the first and the
// lower arm of the second kept, R = 20: the touching points lie 20 from the
// corner, the arc's centre at (130, 120).
TEST_F(KreuzMillimeter, AbrundenJeVariante) {
  struct Fall {
    uint8_t variante;
    Strecke erste, zweite;
  } faelle[] = {
      {0, {50, 100, 250, 100}, {150, 50, 150, 250}},
      {1, {50, 100, 130, 100}, {150, 50, 150, 250}},
      {2, {50, 100, 130, 100}, {150, 250, 150, 120}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(int(f.variante));
    Abrundvariante = f.variante;
    start(102);
    klick(80, 100);
    klick(150, 200);
    EXPECT_EQ(core::Undoschritt, 2);
    // the arc follows the first line in the drawing order
    ASSERT_EQ(core::holeobjektart(2), core::artBogen);
    EXPECT_EQ(core::Erstellstufe[2], 2);
    double mx, my, rx, ry;
    float s, e, d;
    core::holebogen(2, mx, my, rx, ry, s, e, d);
    EXPECT_NEAR(mx, 130, 1e-6);
    EXPECT_NEAR(my, 120, 1e-6);
    EXPECT_NEAR(rx, 20, 1e-6);
    // the arc's middle point lies (√2 − 1) R from the corner on the bisector
    const double q = (std::sqrt(2.0) - 1) * 20 / std::sqrt(2.0);
    EXPECT_NEAR(std::hypot(150 - q - mx, 100 + q - my), 20, 1e-6);
    auto l = linien();
    ASSERT_EQ(l.size(), 2u);
    erwartestrecke(l[0], f.erste);
    erwartestrecke(l[1], f.zweite);
    core::undoausfuehren();
    EXPECT_TRUE(eintraege(core::artBogen).empty());
    l = linien();
    erwartestrecke(l[0], waagrecht);
    erwartestrecke(l[1], senkrecht);
  }
}

// The radius field holds real units at the active layer's scale.
TEST_F(KreuzMillimeter, AbrundradiusInEchtenEinheitenJeEbenenmassstab) {
  struct Fall {
    double massstab;
    const char* feld;
    double radius;
  } faelle[] = {{50, "1000", 20}, {100, "1000", 10}, {100, "0,0001", 0.01}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.massstab);
    Planteilmassstab[aktuellesPlanteil] = f.massstab;
    el("FSpinEdit9").Text = f.feld;
    start(102);
    klick(80, 100);
    klick(150, 200);
    ASSERT_EQ(eintraege(core::artBogen).size(), 1u);
    double mx, my, rx, ry;
    float s, e, d;
    core::holebogen(eintraege(core::artBogen)[0], mx, my, rx, ry, s, e, d);
    EXPECT_NEAR(rx, f.radius, 1e-9);
    core::undoausfuehren();
  }
}

TEST_F(KreuzMillimeter, BefasenNachLaengeOderAbstand) {
  const double h = 20 / std::sqrt(2.0);
  struct Fall {
    const char* beschriftung;
    uint8_t variante;
    Strecke fase, erste, zweite;
  } faelle[] = {
      {"Fasenlänge: ", 0, {150 - h, 100, 150, 100 + h}, {50, 100, 250, 100}, {150, 50, 150, 250}},
      {"Abstand: ", 2, {130, 100, 150, 120}, {50, 100, 130, 100}, {150, 250, 150, 120}},
      {"Fasenlänge: ", 1, {150 - h, 100, 150, 100 + h}, {50, 100, 150 - h, 100}, {150, 50, 150, 250}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.beschriftung);
    el("Label35").Caption = f.beschriftung;
    Fasenvariante = f.variante;
    start(103);
    klick(80, 100);
    klick(150, 200);
    auto l = linien();
    ASSERT_EQ(l.size(), 3u);
    // the chamfer line follows the first line
    erwartestrecke(l[0], f.erste, 1e-4);
    erwartestrecke(l[1], f.fase, 1e-4);
    erwartestrecke(l[2], f.zweite, 1e-4);
    EXPECT_EQ(core::Undoschritt, 2);
    core::undoausfuehren();
    ASSERT_EQ(linien().size(), 2u);
    erwartestrecke(linien()[0], waagrecht);
  }
}

TEST_F(Werkzeugtest, EigenschaftenUebernehmenGibtDieAttributeDerErstenLinie) {
  Zeichenfarbe = 0xFF0000;
  Zeichenstift = 5;
  Zeichenlinienstil = 3;
  linie(50, 100, 250, 100);
  Zeichenfarbe = 0x112233;
  Zeichenstift = 1;
  Zeichenlinienstil = 1;
  linie(150, 50, 150, 250);
  el("CheckBox15").Checked = true;
  for (uint16_t code : {102, 103}) {
    SCOPED_TRACE(code);
    start(code);
    klick(80, 100);
    klick(150, 200);
    const int32_t neu = 2;
    int32_t farbe = 0;
    core::holefarbe(neu, farbe);
    EXPECT_EQ(farbe, 0xFF0000);
    EXPECT_EQ(core::holeobjektstift(neu), 5);
    EXPECT_EQ(core::holelinienart(neu), 3);
    EXPECT_EQ(Zeichenfarbe, 0x112233);
    EXPECT_EQ(Zeichenstift, 1);
    EXPECT_EQ(Zeichenlinienstil, 1);
    core::undoausfuehren();
  }
}

// Polygon edges may be the lines of a fillet without trimming; each polygon
// is read with the edge its own pick found, also when both picks hit
// polygons.
TEST_F(Werkzeugtest, AbrundenZwischenKantenZweierPolygone) {
  millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  auto polygon = [](std::initializer_list<std::array<double, 2>> punkte) {
    core::Punktanzahl = 0;
    for (const auto& p : punkte) {
      ++core::Punktanzahl;
      core::Punktx[size_t(core::Punktanzahl)] = p[0];
      core::Punkty[size_t(core::Punktanzahl)] = p[1];
    }
    core::polygonanlegen(Zeichenfarbe, 0);
    core::Erstellstufe[core::Objektanzahl] = 1;
  };
  polygon({{250, 40}, {250, 100}, {50, 100}});   // its second edge runs along y = 100
  polygon({{150, 50}, {150, 250}, {30, 250}});   // its first edge along x = 150
  Abrundvariante = 0;
  start(102);
  klick(80, 100);
  ASSERT_EQ(Klick2, 1);
  klick(150, 200);
  EXPECT_TRUE(boxen.shown.empty());
  const auto boegen = eintraege(core::artBogen);
  ASSERT_EQ(boegen.size(), 1u);
  double mx, my, rx, ry;
  float a, e, d;
  core::holebogen(boegen[0], mx, my, rx, ry, a, e, d);
  EXPECT_NEAR(mx, 130, 1e-6);
  EXPECT_NEAR(my, 120, 1e-6);
}

// Three horizontal lines collected, one of them picked twice (out of the list
// again), then cut at a vertical line after the view was zoomed.
TEST_F(Werkzeugtest, MehrfachtrimmenNachZoom) {
  millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  linie(50, 60, 250, 60);
  linie(50, 100, 250, 100);
  linie(50, 140, 250, 140);
  linie(150, 20, 150, 280);
  Mehrfachtrimmen = 1;
  start(101);
  klick(80, 60);
  klick(80, 100);
  klick(220, 140);
  EXPECT_EQ(Trimmanzahl, 3);
  klick(90, 100);
  EXPECT_EQ(Trimmanzahl, 2);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(Gruppenliste2.size(), 2u);
  EXPECT_EQ(Gruppenliste2aktiv, 1);
  EXPECT_GE(blinkstarts, 1);
  klick(290, 290);  // beside every line: nothing changes
  EXPECT_EQ(Trimmanzahl, 2);

  Zoomfaktor = 2;
  rechtsklick(75, 100);  // the vertical line at world (150, 200)
  Zoomfaktor = 1;         // read back in pixels of the view the lines were drawn in
  EXPECT_EQ(Trimmanzahl, 0);
  EXPECT_EQ(Gruppenliste2aktiv, 0);
  EXPECT_EQ(core::Undoschritt, 2);
  auto l = linien();
  ASSERT_EQ(l.size(), 4u);
  erwartestrecke(l[0], {50, 60, 150, 60});
  erwartestrecke(l[1], {50, 100, 250, 100});
  erwartestrecke(l[2], {150, 140, 250, 140});
  erwartestrecke(l[3], {150, 20, 150, 280});
  core::undoausfuehren();
  l = linien();
  erwartestrecke(l[0], {50, 60, 250, 60});
  erwartestrecke(l[2], {50, 140, 250, 140});
}

TEST_F(Werkzeugtest, MehrfachtrimmenOhneSchnittlinieBrauchtKeinenUndoschritt) {
  linie(50, 60, 250, 60);
  linie(150, 20, 150, 280);
  Mehrfachtrimmen = 1;
  start(101);
  klick(80, 60);
  rechtsklick(300, 290);
  EXPECT_EQ(Trimmanzahl, 0);
  EXPECT_EQ(Blinkende, 1);
  EXPECT_EQ(core::Undoschritt, 1);
  erwartestrecke(linien()[0], {50, 60, 250, 60});
}

TEST_F(Werkzeugtest, AbbruchLeertDieSammlung) {
  linie(50, 60, 250, 60);
  Mehrfachtrimmen = 1;
  start(101);
  klick(80, 60);
  EXPECT_EQ(Trimmanzahl, 1);
  tools::werkzeug_abbruch();
  EXPECT_EQ(Trimmanzahl, 0);
  EXPECT_EQ(Gruppenliste2aktiv, 0);
  EXPECT_EQ(Blinkende, 1);
  EXPECT_EQ(Klick1, 1);
  EXPECT_EQ(core::Undoschritt, 1);
}

}  // namespace
}  // namespace kv::test
