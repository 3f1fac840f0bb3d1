// The area tools driven through their move and click entries: what each
// figure stores (in world units, at two views), as one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/kurven.h"
#include "core/objektspeicher.h"
#include "core/undo.h"
#include "flaechen_umgebung.h"
#include "testansichten.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using core::Objektanzahl;

using Ansicht = test::Testansicht;
constexpr auto& Ansichten = test::Testansichten;
Pkt welt(const Ansicht& a, Pkt p) { return {a.weltx(p.x), a.welty(p.y)}; }

double winkelmod(double w) {
  w = std::fmod(w, 360.0);
  return w < 0 ? w + 360 : w;
}

Punktliste polygonpunkte(int32_t n) {
  const core::Tpolygondaten& s = core::polygonsatz(n);
  Punktliste p;
  for (size_t k = 0; k < s.anzahl; ++k) p.push_back({s.punktex[k], s.punktey[k]});
  return p;
}

void gleich(Pkt ist, Pkt soll, double toleranz = 1e-6) {
  EXPECT_NEAR(ist.x, soll.x, toleranz);
  EXPECT_NEAR(ist.y, soll.y, toleranz);
}

void polygongleich(int32_t n, const Ansicht& a, const Punktliste& pixel) {
  const Punktliste ist = polygonpunkte(n);
  ASSERT_EQ(ist.size(), pixel.size());
  for (size_t k = 0; k < ist.size(); ++k) gleich(ist[k], welt(a, pixel[k]));
}

void bogengleich(int32_t n, const Ansicht& a, Pkt mitte, double rx, double ry, double anfang, double bogen) {
  const core::tbogendaten& b = core::bogensatz(n);
  gleich({b.mx, b.my}, welt(a, mitte));
  EXPECT_NEAR(b.rx, rx * a.zoom, 1e-9);
  EXPECT_NEAR(b.ry, ry * a.zoom, 1e-9);
  EXPECT_NEAR(winkelmod(b.startwinkel), anfang, 1e-3);
  EXPECT_NEAR(b.endwinkel - b.startwinkel, bogen, 1e-3);
}

struct Werkzeugfall {
  uint16_t code;
  std::vector<Pkt> klicks;
  uint8_t art;
  std::function<void(int32_t, const Ansicht&)> pruefen;
};

TEST(Flaechenwerkzeuge, JedeFigurWirdEineGefuellteFlaecheInEinemUndoschritt) {
  const std::vector<Werkzeugfall> faelle = {
      {16, {{20, 30}, {80, 70}}, core::artPolygon,
       [](int32_t n, const Ansicht& a) { polygongleich(n, a, {{20, 30}, {80, 30}, {80, 70}, {20, 70}, {20, 30}}); }},
      {51, {{50, 50}, {70, 60}}, core::artPolygon,
       [](int32_t n, const Ansicht& a) { polygongleich(n, a, {{70, 60}, {70, 40}, {30, 40}, {30, 60}, {70, 60}}); }},
      {37, {{100, 100}, {140, 100}}, core::artPolygon,
       [](int32_t n, const Ansicht& a) {
         const Punktliste p = polygonpunkte(n);
         ASSERT_GE(p.size(), 6u);  // five corners and the closing point
         gleich(p.front(), welt(a, {140, 100}));
         gleich(p.back(), p.front(), 0);
         for (const Pkt& q : p) EXPECT_NEAR(std::hypot(q.x - welt(a, {100, 100}).x, q.y - welt(a, {100, 100}).y), 40 * a.zoom, 1e-6);
       }},
      {17, {{100, 100}, {130, 140}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {100, 100}, 50, 50, 0, 360); }},
      {52, {{100, 100}, {140, 130}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {120, 115}, 25, 25, 0, 360); }},
      {18, {{100, 100}, {140, 80}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {100, 100}, 40, 20, 0, 360); }},
      {32, {{100, 100}, {140, 80}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {120, 90}, 20, 10, 0, 360); }},
      {30, {{50, 50}, {60, 70}, {70, 50}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {60, 57.5}, 12.5, 12.5, 0, 360); }},
      {31, {{50, 50}, {60, 40}, {70, 50}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {60, 50}, 10, 10, 0, 180); }},
      {19, {{100, 100}, {110, 100}, {100, 50}, {50, 100}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {100, 100}, 10, 10, 90, 90); }},
      {20, {{100, 100}, {110, 100}, {100, 50}, {50, 100}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {100, 100}, 10, 10, 180, 270); }},
      {21, {{100, 100}, {120, 90}, {150, 100}, {100, 150}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {100, 100}, 20, 10, 0, 270); }},
      {22, {{100, 100}, {120, 90}, {150, 100}, {100, 150}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {100, 100}, 20, 10, 270, 90); }},
      {23, {{100, 100}, {130, 100}, {100, 150}}, core::artPolygon,
       [](int32_t n, const Ansicht&) { EXPECT_EQ(core::polygonsatz(n).anzahl, 723); }},
      {24, {{100, 100}, {160, 100}, {100, 70}, {50, 100}}, core::artPolygon,
       [](int32_t n, const Ansicht& a) {
         const Punktliste p = polygonpunkte(n);
         ASSERT_EQ(p.size(), 184u);
         gleich(p[0], welt(a, {100, 40}), 1e-6);
         gleich(p[90], welt(a, {40, 100}), 1e-6);
       }},
      {34, {{20, 20}, {120, 20}, {40, 80}, {100, 80}}, core::artBezier,
       [](int32_t n, const Ansicht& a) {
         const core::Tbezierdaten& b = core::beziersatz(n);
         gleich({b.x1, b.y1}, welt(a, {20, 20}));
         gleich({b.x2, b.y2}, welt(a, {40, 80}));
         gleich({b.x3, b.y3}, welt(a, {100, 80}));
         gleich({b.x4, b.y4}, welt(a, {120, 20}));
       }},
      {38, {{50, 100}, {150, 100}, {100, 50}}, core::artPolygon,
       [](int32_t n, const Ansicht& a) {
         const Punktliste p = polygonpunkte(n);
         ASSERT_GE(p.size(), 180u);
         for (const Pkt& q : p) EXPECT_NEAR(std::hypot(q.x - welt(a, {100, 100}).x, q.y - welt(a, {100, 100}).y), 50 * a.zoom, 1e-6);
       }},
      {48, {{100, 100}, {150, 100}, {100, 80}}, core::artPolygon,
       [](int32_t n, const Ansicht&) { EXPECT_EQ(core::polygonsatz(n).anzahl, 11); }},
      // the second corner snaps onto the horizontal through the first
      {49, {{20, 20}, {80, 25}, {100, 60}}, core::artPolygon,
       [](int32_t n, const Ansicht& a) { polygongleich(n, a, {{20, 20}, {80, 20}, {100, 60}, {40, 60}, {20, 20}}); }},
      {50, {{20, 20}, {80, 25}, {60, 60}}, core::artPolygon,
       [](int32_t n, const Ansicht& a) { polygongleich(n, a, {{20, 20}, {80, 20}, {60, 60}, {40, 60}, {20, 20}}); }},
      // the fixed radius is a real length in display units: 500 mm at 1:100 are 5 mm on paper
      {56, {{100, 100}}, core::artBogen,
       [](int32_t n, const Ansicht& a) { bogengleich(n, a, {100, 100}, 5 / a.faktor / a.zoom, 5 / a.faktor / a.zoom, 0, 360); }},
  };
  for (const Ansicht& a : Ansichten) {
    for (const Werkzeugfall& f : faelle) {
      SCOPED_TRACE(testing::Message() << "code " << f.code << " zoom " << a.zoom);
      test::Flaechenumgebung u;
      Planteilmassstab.fill(0);  // every layer at the drawing's scale
      const test::Ansichtsetzen sicht(a);
      Massstab = 100;
      aktuellesPlanteil = 2;
      aktuelleFolie = 4;
      u.el("FSpinEdit17").Text = "5";
      u.el("FSpinEdit23").Text = "500";
      u.werkzeug(f.code);
      const int8_t schritt = core::Undoschritt;
      for (const Pkt& k : f.klicks) u.setzen(int32_t(k.x), int32_t(k.y));

      ASSERT_EQ(Objektanzahl, 1);
      EXPECT_EQ(core::holeobjektart(1), f.art);
      f.pruefen(1, a);
      EXPECT_EQ(core::Undoschritt, schritt + 1);
      EXPECT_EQ(core::holeerstellstempel(1), core::Undoschritt);
      EXPECT_EQ(core::holesicherungsstempel(1), 0);
      ASSERT_FALSE(u.gezeichnet.empty());
      EXPECT_EQ(u.gezeichnet.back(), std::make_pair(int32_t(1), uint8_t(1)));
      EXPECT_EQ(u.stufe(), 1);
      EXPECT_EQ(Gummibandaktiv, 0);
      EXPECT_EQ(Zeichenlinienstil, 3);  // negated for the new area only
      EXPECT_EQ(u.gesetztepixel(), 0);  // no rubber band left behind
      // The record: a filled area with the current attributes.
      int16_t stil = 0;
      int32_t farbe = 0, rand = 0;
      uint8_t planteil = 0, folie = 0;
      if (f.art == core::artBogen) {
        const auto& s = core::bogensatz(1);
        stil = s.linienart, farbe = s.farbe, rand = s.farbe2, planteil = s.planteil, folie = s.folie;
      } else if (f.art == core::artBezier) {
        const auto& s = core::beziersatz(1);
        stil = s.linienart, farbe = s.farbe, rand = s.farbe2, planteil = s.planteil, folie = s.folie;
      } else {
        const auto& s = core::polygonsatz(1);
        stil = s.linienart, farbe = s.farbe, rand = s.farbe2, planteil = s.planteil, folie = s.folie;
      }
      EXPECT_EQ(stil, -3);
      EXPECT_EQ(farbe, 0x00FF00);
      EXPECT_EQ(rand, 0x0000FF);
      EXPECT_EQ(planteil, 2);
      EXPECT_EQ(folie, 4);
      // One undo takes the whole figure away.
      core::undoausfuehren();
      EXPECT_FALSE(core::imzeichnungsstand(1));
    }
  }
}

TEST(Flaechenwerkzeuge, PolygonUndSplineEndenMitDerRechtenTaste) {
  for (const Ansicht& a : Ansichten) {
    SCOPED_TRACE(a.name);
    test::Flaechenumgebung u;
    test::ansichtanwenden(a);  // put back by the environment
    // Three corners and the right button: a closed triangle.
    u.werkzeug(9);
    u.setzen(10, 10);
    u.setzen(60, 10);
    u.setzen(60, 50);
    u.bewegen(30, 70);
    EXPECT_EQ(u.stufe(), 2);
    EXPECT_EQ(Objektanzahl, 0);
    flaeche_abbruch();
    ASSERT_EQ(Objektanzahl, 1);
    polygongleich(1, a, {{10, 10}, {60, 10}, {60, 50}, {10, 10}});
    EXPECT_EQ(u.stufe(), 1);
    EXPECT_EQ(u.gesetztepixel(), 0);

    // Two corners are no area.
    u.setzen(10, 10);
    u.setzen(60, 10);
    flaeche_abbruch();
    EXPECT_EQ(Objektanzahl, 1);

    // Cancelled from outside (another tool, a dialog): the corners are dropped.
    u.setzen(10, 10);
    u.setzen(60, 10);
    u.setzen(60, 50);
    Abbruchlaeuft = 1;
    flaeche_abbruch();
    Abbruchlaeuft = 0;
    EXPECT_EQ(Objektanzahl, 1);
    EXPECT_EQ(u.gesetztepixel(), 0);
    // ... and never come back with a later right click at stage 1.
    flaeche_abbruch();
    EXPECT_EQ(Objektanzahl, 1);

    // A click on the previous corner adds nothing.
    u.setzen(10, 10);
    u.setzen(60, 10);
    u.klicken(60, 10);
    u.setzen(60, 50);
    flaeche_abbruch();
    ASSERT_EQ(Objektanzahl, 2);
    EXPECT_EQ(core::polygonsatz(2).anzahl, 4);

    // Spline: two clicks and the right button give a spline through three
    // points, the last one where the cursor was.
    u.werkzeug(35);
    Flaechensplinedefinition = 1;
    u.setzen(10, 10);
    u.setzen(60, 10);
    u.bewegen(80, 60);
    flaeche_abbruch();
    ASSERT_EQ(Objektanzahl, 3);
    EXPECT_EQ(core::holeobjektart(3), core::artSpline);
    EXPECT_EQ(core::holesplinedefinition(3), 1);
    EXPECT_EQ(polygonpunkte(3).size(), 3u);
    EXPECT_EQ(core::polygonsatz(3).linienart, -3);
    EXPECT_EQ(u.gesetztepixel(), 0);
  }
}

TEST(Flaechenwerkzeuge, UnbrauchbareEingabenErzeugenNichts) {
  struct Fall {
    uint16_t code;
    std::vector<Pkt> klicks;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Fall> faelle = {
      {16, {{20, 30}, {80, 30}}},                          // rectangle without height
      {18, {{100, 100}, {140, 100}}},                      // ellipse without height
      {32, {{100, 100}, {100, 140}}},                      // ellipse without width
      {30, {{10, 10}, {20, 20}, {30, 30}}},                // three points on one line
      {31, {{10, 10}, {20, 20}, {10, 10}}},                // the start point twice
      {38, {{10, 10}, {50, 10}, {30, 10}}},                // segment on its chord
      {23, {{100, 100}, {130, 100}, {100, 130}}},          // ring of equal radii
      {24, {{100, 100}, {130, 100}, {100, 70}, {100, 70}}},  // ring segment without sweep
      {49, {{20, 20}, {80, 20}, {90, 20}}},                // flat parallelogram
      {34, {{20, 20}, {80, 20}, {40, 20}, {60, 20}}},      // Bézier on one line
      {17, {{100, 100}, {nan, 100}}},                      // a typed point that is no number
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(testing::Message() << "code " << f.code);
    test::Flaechenumgebung u;
    u.werkzeug(f.code);
    const int8_t schritt = core::Undoschritt;
    for (const Pkt& k : f.klicks) {
      if (std::isfinite(k.x)) {
        u.setzen(int32_t(k.x), int32_t(k.y));
      } else {
        // the coordinate panel hands its point to the tool as it stands
        Punkt2x = k.x, Punkt2y = k.y;
        Tastaturklick = 1;
        app::werkzeugklick(u.stufe(), Funktionscode, 0, 0);
        Tastaturklick = 0;
      }
    }
    EXPECT_EQ(Objektanzahl, 0);
    EXPECT_EQ(core::Undoschritt, schritt);  // not even an empty step
    EXPECT_EQ(u.stufe(), 1);
    EXPECT_EQ(u.gesetztepixel(), 0);
  }

  // "Radius" with a field that holds no length makes no circle.
  test::Flaechenumgebung u;
  u.werkzeug(56);
  for (const char* text : {"", "abc", "0", "-5"}) {
    u.el("FSpinEdit23").Text = text;
    u.setzen(100, 100);
  }
  EXPECT_EQ(Objektanzahl, 0);
}

TEST(Flaechenwerkzeuge, ZweiterKlickAufDenErstenPunktUndEingabefeld) {
  test::Flaechenumgebung u;
  u.werkzeug(16);
  u.setzen(50, 50);
  u.bewegen(80, 80);
  const int64_t band = u.gesetztepixel();
  EXPECT_GT(band, 0);
  // the click on the first point changes nothing: the tool waits for the
  // second corner with the first one kept
  u.klicken(50, 50);
  EXPECT_EQ(u.stufe(), 2);
  EXPECT_EQ(Objektanzahl, 0);
  u.bewegen(80, 80);
  EXPECT_EQ(u.gesetztepixel(), band);
  flaeche_abbruch();
  EXPECT_EQ(u.gesetztepixel(), 0);

  // While the coordinate-entry panel is shown a mouse click acts at every
  // stage as without it.
  u.el("Koordinateneingabe").Visible = true;
  u.el("x1eingabe").Visible = true;
  u.el("x2eingabe").Visible = true;
  u.werkzeug(49);
  u.setzen(20, 20);
  EXPECT_EQ(u.stufe(), 2);
  u.setzen(80, 20);
  EXPECT_EQ(u.stufe(), 3);
  u.setzen(100, 60);
  EXPECT_EQ(Objektanzahl, 1);
  EXPECT_EQ(u.stufe(), 1);
}

TEST(Flaechenwerkzeuge, FlaechenImHintergrund) {
  for (const Ansicht& a : Ansichten) {
    SCOPED_TRACE(a.name);
    test::Flaechenumgebung u;
    test::ansichtanwenden(a);  // put back by the environment
    int repaints = 0;
    core::hauptfenster().figurzeichnen = [&] { ++repaints; };
    u.werkzeug(16);
    u.setzen(10, 10);
    u.setzen(40, 40);
    ASSERT_EQ(Objektanzahl, 1);
    u.el("SpeedButton62").Down = true;
    Rahmensichtbar = 1;
    u.setzen(100, 100);
    u.setzen(150, 120);
    core::hauptfenster().figurzeichnen = nullptr;
    ASSERT_EQ(Objektanzahl, 2);
    // the new area is entry 1, behind the older one, and the whole area is repainted
    gleich(polygonpunkte(1).front(), welt(a, {100, 100}));
    gleich(polygonpunkte(2).front(), welt(a, {10, 10}));
    EXPECT_EQ(core::holeerstellstempel(1), core::Undoschritt);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(Rahmensichtbar, 0);
    core::undoausfuehren();
    EXPECT_FALSE(core::imzeichnungsstand(1));
    EXPECT_TRUE(core::imzeichnungsstand(2));
  }
}

// An area behind every object right after an undo (of one step, of several)
// or a redo: its step removes the undone areas, and the drawing then holds
// the areas left and the new one in front of them, no entry more.
TEST(Flaechenwerkzeuge, FlaechenImHintergrundNachUndoUndRedo) {
  struct Fall {
    const char* name;
    int vorne, undos, redos;
  };
  const Fall faelle[] = {
      {"frisch", 1, 0, 0},
      {"nach einem Undo", 2, 1, 0},
      {"nach zwei Undos", 3, 2, 0},
      {"nach zwei Undos und einem Redo", 3, 2, 1},
  };
  size_t fallnummer = 0;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    test::Flaechenumgebung u;
    const Ansicht& a = Ansichten[fallnummer++ % std::size(Ansichten)];
    test::ansichtanwenden(a);  // put back by the environment
    u.werkzeug(16);
    for (int k = 0; k < f.vorne; ++k) {
      u.setzen(10 + 5 * k, 10);
      u.setzen(40 + 5 * k, 40);
    }
    ASSERT_EQ(Objektanzahl, f.vorne);
    for (int k = 0; k < f.undos; ++k) core::undoausfuehren();
    for (int k = 0; k < f.redos; ++k) core::redoausfuehren();
    const int32_t bleiben = f.vorne - f.undos + f.redos;
    u.el("SpeedButton62").Down = true;
    u.setzen(100, 100);
    u.setzen(150, 120);
    u.el("SpeedButton62").Down = false;
    ASSERT_EQ(Objektanzahl, bleiben + 1);
    ASSERT_LE(Objektanzahl, core::Eintraganzahl);
    // the new area first, then the areas left in their order
    gleich(polygonpunkte(1).front(), welt(a, {100, 100}));
    EXPECT_EQ(core::holeerstellstempel(1), core::Undoschritt);
    for (int32_t k = 0; k < bleiben; ++k) {
      EXPECT_TRUE(core::imzeichnungsstand(k + 2));
      gleich(polygonpunkte(k + 2).front(), welt(a, {10.0 + 5 * k, 10}));
    }
    core::undoausfuehren();
    EXPECT_FALSE(core::imzeichnungsstand(1));
    for (int32_t k = 2; k <= Objektanzahl; ++k) EXPECT_TRUE(core::imzeichnungsstand(k));
  }
}

}  // namespace
}  // namespace kv::tools
