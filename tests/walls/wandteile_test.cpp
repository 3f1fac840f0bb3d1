// The building blocks of the wall computation: the two point tests, the
// collinearity test, the segment cut, and the neighbour search.
#include <gtest/gtest.h>

#include "core/sichttransformation.h"

#include <cmath>
#include <vector>

#include "core/attribute.h"
#include "core/global.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "edit/objektsuche.h"
#include "testzeichnung.h"
#include "walls/waende.h"
#include "walls/wandplan.h"
#include "walls/wandverschnitt.h"
#include "walls/wandverschnitt_intern.h"

namespace kv::walls {
namespace {

TEST(Wandpunkte, PunktgleichUndPunktauflinie) {
  global::Wandabstand = 36.5;
  EXPECT_TRUE(punktgleich(0, 0, 3, 0));
  EXPECT_FALSE(punktgleich(0, 0, 3.65, 0));
  EXPECT_FALSE(punktgleich(200001, 0, 200001, 0));
  global::Wandabstand = 30;
  EXPECT_FALSE(punktgleich(0, 0, 3, 0));
  global::Wandabstand = 0;
  EXPECT_FALSE(punktgleich(1, 1, 1, 1));

  EXPECT_TRUE(Punktauflinie(10.0005, 5, 0, 0, 10, 10));
  EXPECT_TRUE(Punktauflinie(5, -0.0005, 10, 10, 0, 0));
  EXPECT_FALSE(Punktauflinie(10.002, 5, 0, 0, 10, 10));
  EXPECT_FALSE(Punktauflinie(5, 5, 0, 0, 200001, 10));
}

TEST(Wandpunkte, Ueberlappung) {
  struct Fall {
    double g[4], h[4];
    bool erwartet;
  };
  const std::vector<Fall> faelle = {
      {{0, 5, 100, 5}, {40, 5, 60, 5}, true},           // on it
      {{0, 5, 100, 5}, {60, 5, 40, 5}, true},           // the other way round
      {{0, 5, 100, 5}, {40, 5, 120, 5}, false},         // sticks out
      {{0, 5, 100, 5}, {40, 6, 60, 6}, false},          // parallel beside it
      {{0, 0, 100, 100}, {10, 10, 30, 30}, true},       // through the fixed point (20, 20)
      {{0, 5, 100, 5}, {50, 5, 50.0005, 5}, false},     // too short
      {{0, 5, 100, 5}, {40, 5, 60, 8}, false},          // another direction
      {{30, -10, 30, 50}, {30, 0, 30, 20}, true},       // vertical
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Ueberlappung(f.g[0], f.g[1], f.g[2], f.g[3], f.h[0], f.h[1], f.h[2], f.h[3]), f.erwartet)
        << f.g[0] << "," << f.g[1] << " " << f.h[0] << "," << f.h[1] << "-" << f.h[2] << "," << f.h[3];
}

TEST(Wandpunkte, Wandsegmentloeschen) {
  kv::test::Zeichnungsgrundstand grundstand;
  struct Fall {
    double p[2], q[2];
    std::vector<double> linie;  // line i afterwards, then the added piece if any
  };
  // line from (0, 0) to (100, 0)
  const std::vector<Fall> faelle = {
      {{40, 0}, {60, 0}, {0, 0, 40, 0, 60, 0, 100, 0}},  // the middle goes
      {{60, 0}, {40, 0}, {0, 0, 40, 0, 60, 0, 100, 0}},  // either order
      {{0, 0}, {30, 0}, {30, 0, 100, 0}},                // from the start: shortened, nothing added
      {{70, 0}, {100, 0}, {0, 0, 70, 0}},                // up to the end: nothing added
      {{100, 0}, {0, 0}, {0, 0, 100, 0}},                // the whole line: unchanged
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.p[0]);
    kv::test::leerezeichnungimschritt1();
    global::Zeichenlinienstil = 3;
    global::Zeichenstift = 5;
    global::aktuelleFolie = 2;
    // world points, made in the standard view
    core::wandlinie12anlegen(0xAB, core::pixelx(0), core::pixely(0), core::pixelx(100), core::pixely(0));
    core::setzeerstellstempel(1, 1);
    core::setzesicherungsstempel(1, 1);
    global::Zeichenlinienstil = 1;
    core::linieanlegen(0, 0, core::pixelx(0), core::pixely(50), core::pixelx(0), core::pixely(50), 0);  // a line behind it
    core::setzeerstellstempel(2, 1);
    Wandsegmentloeschen(1, f.p[0], f.p[1], f.q[0], f.q[1]);
    const int32_t erwartet = f.linie.size() == 8 ? 3 : 2;
    ASSERT_EQ(core::Objektanzahl, erwartet);
    ASSERT_EQ(core::Eintraganzahl, erwartet);
    for (int32_t i = 1; i < erwartet; ++i) {
      double x1, y1, x2, y2;
      core::holelinie(i, x1, y1, x2, y2);
      EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}),
                (std::vector<double>(f.linie.begin() + 4 * (i - 1), f.linie.begin() + 4 * i)));
    }
    if (erwartet == 3) {
      // the piece sits behind the line with its attributes and stamps
      int32_t farbe = 0;
      core::holefarbe(2, farbe);
      EXPECT_EQ(core::Objektart[2], core::artWandumriss);
      EXPECT_EQ(farbe, 0xAB);
      EXPECT_EQ(core::holelinienart(2), 3);
      EXPECT_EQ(core::holeobjektstift(2), 5);
      EXPECT_EQ(core::holeunterebene(2), 2);
      EXPECT_EQ(core::Erstellstufe[2], 1);
      EXPECT_EQ(core::Sicherungsstufe[2], 1);
      EXPECT_EQ(core::Objektart[3], core::artLinie);
    }
    EXPECT_EQ(global::Zeichenlinienstil, 1);
  }
}

// The search through the grid answers as the store's own search does.
TEST(Wandnachbarn, GitterSucheWieSpeichersuche) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::Globalsicherung sicherung;
  sicherung.sichern(global::Wandabstand);
  kv::test::leerezeichnungimschritt1();
  kv::test::weltwandanlegen(0, 0, 100, 0, 10);
  kv::test::weltwandanlegen(100, 0, 100, 100, 10);
  kv::test::weltwandanlegen(100, 100, 0, 100, 20);
  kv::test::weltwandanlegen(50, 0, 50, 100, 10);
  kv::test::weltwandanlegen(30, 30, 80, 70, 10);
  global::aktuellesPlanteil = 2;
  kv::test::weltwandanlegen(0, 0, 100, 0, 10);  // another layer
  global::aktuellesPlanteil = 1;
  const intern::Nachbarsuche suche(1);
  int32_t unterschiede = 0, treffer = 0;
  for (double t : {0.0, 10.0, 40.0}) {
    global::Wandabstand = t;
    for (double x = -8; x <= 108; x += 2.5)
      for (double y = -8; y <= 108; y += 2.5) {
        const int32_t aus[6] = {2, 0, 0, 0, 0, 0};
        const double px[3] = {x, x + 0.3, 100}, py[3] = {y, y, y};
        int32_t a[3], b[3];
        edit::wandlinienanpunkten(1, aus, px, py, a);
        suche.suchen(aus, px, py, b);
        for (int k = 0; k < 3; ++k) {
          unterschiede += a[k] != b[k];
          treffer += a[k] > 0;
        }
      }
  }
  EXPECT_EQ(unterschiede, 0);
  EXPECT_GT(treffer, 100);
}

// When the first wall found at an end runs along this one, the search looks
// past it and takes the other wall there.
TEST(Wandnachbarn, ParallelerNachbarWirdUebergangen) {
  kv::test::Zeichnungsgrundstand grundstand;
  kv::test::Globalsicherung sicherung;
  sicherung.sichern(global::Wandabstand);
  kv::test::leerezeichnungimschritt1();
  global::Wandabstand = 10;
  const int32_t lang = kv::test::weltwandanlegen(-100, 0, 200, 0, 10);   // along it, under the end
  const int32_t quer = kv::test::weltwandanlegen(100, -50, 100, 50, 10);  // across it at the end
  int32_t r1 = 0, r2 = 0, r3 = 0;
  // the end of a wall from (0, 0) to (100, 0): face A (100, 5), face B (100, -5), axis (100, 0)
  ASSERT_TRUE(Wandtest(1, 0, 0, 0, 100, 5, 100, -5, 100, 0, r1, r2, r3));
  for (int32_t r : {r1, r2, r3}) {
    EXPECT_GE(r, quer + 1);
    EXPECT_LE(r, quer + 3);
  }
  (void)lang;
}

}  // namespace
}  // namespace kv::walls
