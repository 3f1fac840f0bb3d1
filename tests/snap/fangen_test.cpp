// The snap search: which point wins for a mouse position, under the snap
// modes, the capture radius, the priority rules, the scope and the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/global.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "fangtest.h"
#include "snap/fangen.h"
#include "snap/hilfslinien.h"
#include "testansichten.h"

using namespace kv;
using namespace kv::global;
using kv::test::bogen;
using kv::test::linie;
using kv::test::polygon;

namespace {

class Fangbasis : public ::testing::Test {
 protected:
  test::Fanggrundstand grundstand;
  test::Globalsicherung sicherung;

  Fangbasis() {
    sicherung.sichern(Rasterabstandx, Rasterabstandy, Rasterwinkel, Bezugspunktvorgabex, Bezugspunktvorgabey,
                      Rahmenlinks, Rahmenrechts, Rahmenunten, Rahmenoben, Blattx, Blatty, Blattbreite, Blatthoehe,
                      Heftrandlinks, Planteilfolie, Folienmodus);
  }

  // Snaps at (x, y); the point, or nothing when the search found none.
  std::optional<std::array<double, 2>> fang(int32_t x, int32_t y) {
    double px = -1, py = -1;
    snap::fangpunktsuchen(x, y, px, py);
    if (Fangpunktgefunden != 1) {
      EXPECT_EQ(px, x);
      EXPECT_EQ(py, y);
      return std::nullopt;
    }
    return std::array<double, 2>{px, py};
  }
};

// In every shared view: the drawing is made and searched in pixels of the
// view, so the same figures hold in each; what the program keeps in world
// units (frames, sheet, grid, reference point) is given through the view.
class Fangen : public Fangbasis, public ::testing::WithParamInterface<test::Testansicht> {
 protected:
  void SetUp() override { neu(); }
  // An empty drawing with the snap settings, in the view of the test.
  void neu() const { test::fangeinstellungen(GetParam()); }
};

// A drawing made in the standard view and searched in every shared view.
class FangenInJederAnsicht : public Fangbasis {
 protected:
  void SetUp() override { test::fangeinstellungen(); }
};

struct Fall {
  std::string name;
  std::function<void()> aufbau;  // drawing and modes
  int32_t x, y;                  // mouse
  std::optional<std::array<double, 2>> erwartet;
};

TEST_P(Fangen, PunkteImFangradiusUndNichtDarueber) {
  const Fall faelle[] = {
      {"Endpunkt", [] { Fangendpunkte = 1; linie(100, 100, 200, 100); }, 105, 103, {{100, 100}}},
      {"Endpunkt genau im Radius", [] { Fangendpunkte = 1; linie(100, 90, 200, 90); }, 100, 100, {{100, 90}}},
      {"Endpunkt knapp jenseits", [] { Fangendpunkte = 1; linie(100, 89.99, 200, 89.99); }, 100, 100, std::nullopt},
      {"naeherer Endpunkt gewinnt", [] { Fangendpunkte = 1; linie(100, 100, 104, 100); }, 103, 101, {{104, 100}}},
      {"Mittelpunkt", [] { Fangmittelpunkte = 1; linie(100, 100, 200, 100); }, 152, 104, {{150, 100}}},
      {"Mittelpunkt ohne Modus", [] { Fangendpunkte = 1; linie(100, 100, 200, 100); }, 152, 104, std::nullopt},
      {"Kante", [] { Fangkanten = 1; linie(100, 100, 200, 100); }, 150, 105, {{150, 100}}},
      {"Kante neben der Strecke", [] { Fangkanten = 1; linie(100, 100, 200, 100); }, 205, 103, std::nullopt},
      {"Quadrant rechts", [] { Fangquadrantenpunkte = 1; bogen(300, 300, 50, 50); }, 352, 302, {{350, 300}}},
      {"Quadrant oben", [] { Fangquadrantenpunkte = 1; bogen(300, 300, 50, 50); }, 301, 255, {{300, 250}}},
      {"Kreismitte", [] { Fangmittelpunkte = 1; bogen(300, 300, 50, 50); }, 296, 302, {{300, 300}}},
      {"Vollkreis ohne Endpunkte", [] { Fangendpunkte = 1; bogen(300, 300, 50, 50); }, 352, 302, std::nullopt},
      {"Bogen: Quadrant ab Startwinkel", [] { Fangquadrantenpunkte = 1; bogen(0, 0, 100, 100, 30, 200); },
       -51, -86, {{100 * std::cos(120 * M_PI / 180), -100 * std::sin(120 * M_PI / 180)}}},
      {"Bogen: kein Quadrant bei 0 Grad", [] { Fangquadrantenpunkte = 1; bogen(0, 0, 100, 100, 30, 200); }, 99, 1,
       std::nullopt},
      {"Bogen: Endpunkt am Endwinkel", [] { Fangendpunkte = 1; bogen(0, 0, 100, 100, 0, 90); }, 1, -98, {{0, -100}}},
      {"Schnittpunkt zweier Linien",
       [] { Fangschnittlinielinie = 1; linie(350, 400, 450, 400); linie(400, 350, 400, 450); }, 405, 404,
       {{400, 400}}},
      {"Schnittpunkt ausserhalb des Radius",
       [] { Fangschnittlinielinie = 1; linie(350, 400, 450, 400); linie(400, 350, 400, 450); }, 412, 409,
       std::nullopt},
      {"Schnitt Linie-Kreis", [] { Fangschnittliniekreis = 1; bogen(0, 0, 100, 100); linie(-200, 0, 200, 0); }, 97,
       3, {{100, 0}}},
      {"Schnitt Kreis-Kreis",
       [] { Fangschnittkreiskreis = 1; bogen(0, 0, 100, 100); bogen(120, 0, 100, 100); }, 61, -79,
       {{60, -80}}},
      {"Schnitt Linie-Polygonkante",
       [] { Fangschnittliniepolygon = 1; polygon({{{0, 0}}, {{100, 0}}, {{100, 100}}}, -1); linie(50, -50, 50, 50); },
       53, 2, {{50, 0}}},
      {"Wandlinie der Art 11 gibt nichts",
       [] { Fangendpunkte = 1; core::wandlinie11anlegen(0, 100, 100, 200, 100);
            core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt); }, 101, 101, std::nullopt},
      {"Wandlinie der Art 12 gibt Endpunkte",
       [] { Fangendpunkte = 1; core::wandlinie12anlegen(0, 100, 100, 200, 100);
            core::setzeerstellstempel(core::Objektanzahl, core::Undoschritt); }, 101, 101, {{100, 100}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    neu();
    f.aufbau();
    const auto p = fang(f.x, f.y);
    ASSERT_EQ(p.has_value(), f.erwartet.has_value());
    if (p) {
      EXPECT_NEAR((*p)[0], (*f.erwartet)[0], 0.05);
      EXPECT_NEAR((*p)[1], (*f.erwartet)[1], 0.05);
    }
  }
}

TEST_P(Fangen, EndpunktSchlaegtNaehereKanteUndErsteKanteGewinnt) {
  // End point 3 px away, edge foot 1 px away, R = 10: the edge counts as 9 px.
  Fangendpunkte = Fangkanten = 1;
  linie(100, 100, 200, 100);
  auto p = fang(103, 101);
  ASSERT_TRUE(p);
  EXPECT_EQ((*p)[0], 100);
  EXPECT_EQ((*p)[1], 100);

  // Only edges: the first line in entry order wins though the second is nearer.
  neu();
  Fangkanten = 1;
  linie(0, 108, 300, 108);
  linie(0, 101, 300, 101);
  p = fang(150, 100);
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[1], 108, 1e-9);
  EXPECT_NEAR(Kantentreffery, 108, 1e-9);
  EXPECT_NEAR(Kantenlinie[1], 108, 1e-9);

  // An intersection replaces an end point only when strictly nearer.
  neu();
  Fangendpunkte = Fangschnittlinielinie = 1;
  linie(100, 100, 200, 100);
  linie(104, 50, 104, 150);
  p = fang(101, 100);  // end point 1 px, intersection 3 px
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[0], 100, 1e-9);
  p = fang(103, 100);  // end point 3 px, intersection 1 px
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[0], 104, 1e-9);
}

TEST_P(Fangen, KeinObjektfangOhneFangenOderImZeigerOhneMarkierung) {
  Fangendpunkte = 1;
  linie(100, 100, 200, 100);
  Fangenaktiv = 0;
  EXPECT_FALSE(fang(101, 101));
  Fangenaktiv = 1;
  Funktionscode = 107;
  EXPECT_FALSE(fang(101, 101));
  Funktionscode = 100;
  EXPECT_FALSE(fang(101, 101));
  Einzelobjektaktiv = 1;
  EXPECT_TRUE(fang(101, 101));
}

TEST_P(Fangen, FesteUndGezogeneObjekteUndUndoSchritte) {
  Fangendpunkte = 1;
  const int32_t l = linie(100, 100, 200, 100);
  core::setzemarkierung(l, 1);
  Funktionscode = 119;  // the marked objects are dragged: they never snap to themselves
  EXPECT_FALSE(fang(101, 101));
  Funktionscode = 1;
  EXPECT_TRUE(fang(101, 101));
  core::setzeerstellstempel(l, int8_t(core::Undoschritt + 1));  // an undone step
  EXPECT_FALSE(fang(101, 101));
}

TEST_P(Fangen, Fangbereich) {
  Fangendpunkte = 1;
  aktuellesPlanteil = 1;
  aktuelleFolie = 1;
  Planteilfolie[1] = 1;
  Planteilfolie[2] = 1;
  aktuelleFolie = 2;
  linie(100, 100, 200, 100);  // layer 1, sub-layer 2: the active one
  aktuelleFolie = 1;
  linie(300, 100, 400, 100);  // layer 1, sub-layer 1
  aktuellesPlanteil = 2;
  linie(500, 100, 600, 100, 65);  // a construction line on layer 2
  linie(700, 100, 800, 100);      // a plain line on layer 2
  aktuellesPlanteil = 1;
  aktuelleFolie = 2;
  Anzeigemodus = 1;

  EXPECT_TRUE(fang(101, 101));
  EXPECT_FALSE(fang(301, 101));  // another sub-layer of the active layer
  // construction lines snap on any layer; their ends lie on the view's border
  const auto g = fang(3, 101);
  ASSERT_TRUE(g);
  EXPECT_EQ((*g)[0], 0);
  EXPECT_FALSE(fang(599, 101));
  EXPECT_FALSE(fang(701, 101));

  Fangaktiveunterebene = 0;
  Fangsichtbareunterebenen = 1;
  Folienmodus[1] = 1;
  EXPECT_TRUE(fang(301, 101));
  EXPECT_FALSE(fang(701, 101));
  Fangsichtbareebenen = 1;
  EXPECT_TRUE(fang(701, 101));

  // No scope flag: nothing is a candidate.
  Fangsichtbareunterebenen = Fangsichtbareebenen = 0;
  EXPECT_FALSE(fang(101, 101));
}

TEST_P(Fangen, RasterknotenUndEingabepunkt) {
  // Grid 10 × 10 pixels, origin at pixel (3, 3), nothing else to snap; the
  // grid is kept in world units, the entered point in pixels from the world
  // origin.
  Rasteraktiv = 1;
  Rasterabstandx = Rasterabstandy = core::weltlaenge(10);
  Rasterwinkel = 0;
  Bezugspunktvorgabex = core::weltx(3);
  Bezugspunktvorgabey = core::welty(3);
  auto p = fang(17, 9);
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[0], 13, 1e-9);
  EXPECT_NEAR((*p)[1], 13, 1e-9);
  EXPECT_NEAR(Fangabstand, std::hypot(4, 4), 1e-9);
  p = fang(-4, 9);  // left of the origin
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[0], -7, 1e-9);
  EXPECT_NEAR((*p)[1], 13, 1e-9);

  // The entered point beats a farther grid node, also when the grid is too fine.
  Eingabepunktx = 16 + core::ursprungpixelx();
  Eingabepunkty = 10 + core::ursprungpixely();
  p = fang(17, 9);
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[0], 16, 1e-9);
  Rasterabstandx = Rasterabstandy = core::weltlaenge(0.5);
  Eingabepunktx = 40 + core::ursprungpixelx();
  p = fang(17, 9);
  EXPECT_FALSE(p);
}

TEST_P(Fangen, GriffeDesMarkiertenBereichs) {
  Funktionscode = 100;
  Markierungaktiv = 1;
  Fangendpunkte = 1;
  // the marked objects' frame (world) spans the pixels 100..200 by 250..300
  Rahmenlinks = core::weltx(100);
  Rahmenrechts = core::weltx(200);
  Rahmenunten = core::welty(300);
  Rahmenoben = core::welty(250);
  auto p = fang(152, 248);
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[0], 150, 1e-9);
  EXPECT_NEAR((*p)[1], 250, 1e-9);
}

TEST_P(Fangen, BlattrandUndInnenrahmen) {
  // The sheet and its inner frame are kept in world units (the inner frame 5
  // and 20 units inside), the cursor stands a few pixels from their points.
  Layoutansicht = Blattrandanzeige = 1;
  Blattx = int32_t(std::lround(core::weltx(40)));
  Blatty = int32_t(std::lround(core::welty(30)));
  Blattbreite = 297;
  Blatthoehe = 210;  // small and landscape: binding margin at the top
  Heftrandlinks = 0;
  Fangkanten = 1;
  auto maus = [](double wx, double wy, int32_t dx, int32_t dy) {
    return std::array<int32_t, 2>{int32_t(std::lround(core::pixelx(wx))) + dx,
                                  int32_t(std::lround(core::pixely(wy))) + dy};
  };
  const double rechts = Blattx + 297.0, unten = Blatty + 210.0;
  auto m = maus(Blattx + 150.0, Blatty, 0, 3);  // 3 pixels below the sheet's top edge
  auto p = fang(m[0], m[1]);
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[1], core::pixely(Blatty), 1e-9);
  m = maus(rechts, unten, 5, 5);  // beyond the far corner; the inner frame's corner lies more than R - 1 away
  p = fang(m[0], m[1]);
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[0], core::pixelx(rechts), 1e-9);
  EXPECT_NEAR((*p)[1], core::pixely(unten), 1e-9);
  m = maus(rechts - 5, unten - 5, -1, 1);  // nearer to the inner frame's far corner: it beats the sheet corner
  p = fang(m[0], m[1]);
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[0], core::pixelx(rechts - 5), 1e-9);
  EXPECT_NEAR((*p)[1], core::pixely(unten - 5), 1e-9);
  m = maus(Blattx + 150.0, Blatty + 20.0, 0, 3);  // 3 pixels below the inner frame's top edge, beyond R from the sheet's
  p = fang(m[0], m[1]);
  ASSERT_TRUE(p);
  EXPECT_NEAR((*p)[1], core::pixely(Blatty + 20.0), 1e-9);
}

// End and mid points on a few thousand random lines: the point taken is the
// nearest one within the capture radius among the lines the scope admits
// (ordinary lines of the active sub-layer and guide lines of any layer that
// are part of the drawing), at several zooms and view origins, wherever the cursor stands.
TEST_F(FangenInJederAnsicht, NaechsterPunktAufZufallslinien) {
  using Ansicht = test::Testansicht;
  constexpr auto& ansichten = test::Testansichten;
  uint64_t zustand = 12345;
  auto zufall = [&zustand] {
    zustand = zustand * 6364136223846793005ull + 1442695040888963407ull;
    return double(zustand >> 11) / double(1ull << 53);
  };
  Fangendpunkte = Fangmittelpunkte = 1;
  struct Strecke {
    double x1, y1, x2, y2;
    bool zaehlt;
  };
  std::vector<Strecke> strecken;
  for (int k = 0; k < 3000; ++k) {
    const double x = zufall() * 800, y = zufall() * 600, w = zufall() * 6.283185307179586, l = zufall() * 40;
    const double x2 = x + l * std::cos(w), y2 = y + l * std::sin(w);
    // every 10th a guide line of its own length, every 7th on another layer
    // (guide lines snap from every layer), every 11th not yet part of the
    // drawing (a later step)
    const bool hilfslinie = k % 10 == 0;
    const int32_t i = linie(core::pixelx(x), core::pixely(y), core::pixelx(x2), core::pixely(y2), hilfslinie ? 55 : 1);
    bool zaehlt = true;
    if (k % 7 == 0) {
      core::liniensatz(i).planteil = 2;
      zaehlt = hilfslinie;
    }
    if (k % 11 == 0) {
      core::setzeerstellstempel(i, int8_t(core::Undoschritt + 1));
      zaehlt = false;
    }
    strecken.push_back({x, y, x2, y2, zaehlt});
  }
  for (const Ansicht& a : ansichten) {
    SCOPED_TRACE("Zoom " + std::to_string(a.zoom));
    const test::Ansichtsetzen sicht(a);
    for (int m = 0; m < 60; ++m) {
      // cursors over the drawing as this view shows it
      const int32_t mx = int32_t((zufall() * 800 - a.ursprungx) / a.zoom), my = int32_t((zufall() * 600 - a.ursprungy) / a.zoom);
      double bester = 1e300, bx = 0, by = 0;
      auto pruefen = [&](double wx, double wy) {
        const double px = (wx - a.ursprungx) / a.zoom, py = (wy - a.ursprungy) / a.zoom;
        const double d = std::hypot(px - mx, py - my);
        if (d <= Fangradius && d < bester) bester = d, bx = px, by = py;
      };
      for (const Strecke& t : strecken) {
        if (!t.zaehlt) continue;
        pruefen(t.x1, t.y1);
        pruefen(t.x2, t.y2);
        pruefen((t.x1 + t.x2) / 2, (t.y1 + t.y2) / 2);
      }
      const auto p = fang(mx, my);
      ASSERT_EQ(p.has_value(), bester < 1e300) << mx << ", " << my;
      if (p) {
        EXPECT_NEAR((*p)[0], bx, 1e-9) << mx << ", " << my;
        EXPECT_NEAR((*p)[1], by, 1e-9) << mx << ", " << my;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ansichten, Fangen, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

}  // namespace
