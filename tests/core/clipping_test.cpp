#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/clipping.h"
#include "core/global.h"
#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"

using namespace kv::core;
using namespace kv::global;

namespace {

using Punkte = std::vector<std::pair<double, double>>;

void puffer(const Punkte& p) {
  for (size_t k = 0; k < p.size(); ++k) {
    Punktx[k + 1] = p[k].first;
    Punkty[k + 1] = p[k].second;
  }
  Punktanzahl = static_cast<uint16_t>(p.size());
}

Punkte pufferinhalt(int32_t n) {
  Punkte p;
  for (int32_t k = 1; k <= n; ++k) p.emplace_back(Punktx[k], Punkty[k]);
  return p;
}

// Square of side 10, clockwise on the screen (y grows downwards), closed.
const Punkte Quadrat = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
const Punkte QuadratGegen = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}};

// Measures at scale 1 in millimetres, outside the tributary-area module.
class PolygonmassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Massstab = 1;
    Planteilmassstab.fill(0);
    aktuellesPlanteil = 1;
    Einheitenfaktor = 1;
    LESystemaktiv = 0;
    Flaecheungerundet = 0;
    aktuellesObjekt = 0;
  }
  void TearDown() override {
    Planteilmassstab.fill(0);
    LESystemaktiv = 0;
    Flaecheungerundet = 0;
    Einheitenfaktor = 1;
  }
};

}  // namespace

TEST(Clipping, Outcodes) {
  struct Fall {
    double x, y;
    uint8_t code;
  };
  const Fall faelle[] = {{5, 5, 0},   {0, 0, 0},   {10, 10, 0}, {-1, 5, 1},  {11, 5, 2},
                         {5, -1, 4},  {5, 11, 8},  {-1, -1, 5}, {11, 11, 10}, {-1, 11, 9}};
  for (const Fall& f : faelle) EXPECT_EQ(bereichscode(f.x, f.y, 0, 0, 10, 10), f.code) << f.x << ", " << f.y;
}

TEST(Clipping, Segments) {
  struct Fall {
    double a[4];
    bool sichtbar;
    double e[4];
  };
  const Fall faelle[] = {
      {{2, 3, 7, 8}, true, {2, 3, 7, 8}},                // inside
      {{0, 0, 10, 0}, true, {0, 0, 10, 0}},              // on the border
      {{-5, -3, 15, -3}, false, {-5, -3, 15, -3}},       // above: not moved
      {{-5, 5, 15, 5}, true, {0, 5, 10, 5}},             // through
      {{5, 5, 15, 20}, true, {5, 5, 25.0 / 3, 10}},      // below-right end: onto the bottom
      {{5, 5, 20, 12}, true, {5, 5, 10, 5 + 5 * 7 / 15.0}},  // below-right end, crossing the right border
      {{20, 12, 5, 5}, true, {10, 5 + 5 * 7 / 15.0, 5, 5}},
      {{-5, 3, 3, -5}, false, {0, -2, 3, -5}},           // misses the corner: point 1 moved, then rejected
      {{-5, 15, 15, -5}, true, {0, 10, 10, 0}},          // diagonal through two corners
  };
  for (const Fall& f : faelle) {
    double x1 = f.a[0], y1 = f.a[1], x2 = f.a[2], y2 = f.a[3];
    EXPECT_EQ(streckeclippen(x1, y1, 0, 0, 10, 10, x2, y2), f.sichtbar) << f.a[0] << " " << f.a[1];
    EXPECT_NEAR(x1, f.e[0], 1e-12);
    EXPECT_NEAR(y1, f.e[1], 1e-12);
    EXPECT_NEAR(x2, f.e[2], 1e-12);
    EXPECT_NEAR(y2, f.e[3], 1e-12);
  }
}

TEST(Clipping, ExtendingALineToTheRectangle) {
  struct Fall {
    double a[4];
    double e[4];
  };
  const Fall faelle[] = {
      {{2, 5, 4, 5}, {0, 5, 10, 5}},    // horizontal: left, then right border
      {{5, 2, 5, 4}, {5, 0, 5, 10}},    // vertical: top, then bottom border
      {{1, 3, 3, 1}, {4, 0, 0, 4}},     // top first, left second
      {{2, 2, 4, 4}, {2, 2, 4, 4}},     // through two corners: no crossing counts
      {{1, 2, 2, 4}, {5, 10, 2, 4}},    // through a corner and the bottom: one crossing
      {{20, 0, 20, 5}, {20, 0, 20, 5}}, // outside: nothing
  };
  for (const Fall& f : faelle) {
    double x1 = f.a[0], y1 = f.a[1], x2 = f.a[2], y2 = f.a[3];
    geradeverlaengern(x1, y1, 0, 0, 10, 10, x2, y2);
    EXPECT_NEAR(x1, f.e[0], 1e-12) << f.a[0] << " " << f.a[1] << " " << f.a[2] << " " << f.a[3];
    EXPECT_NEAR(y1, f.e[1], 1e-12) << f.a[0] << " " << f.a[1] << " " << f.a[2] << " " << f.a[3];
    EXPECT_NEAR(x2, f.e[2], 1e-12) << f.a[0] << " " << f.a[1] << " " << f.a[2] << " " << f.a[3];
    EXPECT_NEAR(y2, f.e[3], 1e-12) << f.a[0] << " " << f.a[1] << " " << f.a[2] << " " << f.a[3];
  }
}

TEST(Clipping, Polygons) {
  struct Fall {
    const char* name;
    Punkte polygon;
    Punkte ergebnis;  // without the closing point
  };
  const Fall faelle[] = {
      {"inside: same corners from the second point on",
       {{2, 2}, {8, 2}, {8, 8}, {2, 8}, {2, 2}},
       {{8, 2}, {8, 8}, {2, 8}, {2, 2}}},
      {"surrounding: the rectangle's corners",
       {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}, {-5, -5}},
       {{10, 0}, {10, 10}, {0, 10}, {0, 0}}},
      {"across the right border",
       {{5, 2}, {15, 2}, {5, 8}, {5, 2}},
       {{10, 2}, {10, 5}, {5, 8}, {5, 2}}},
      {"around a corner: turning vertex",
       {{5, 5}, {20, 5}, {5, 20}, {5, 5}},
       {{10, 5}, {10, 10}, {5, 10}, {5, 5}}},
      {"wholly outside", {{20, 20}, {30, 20}, {30, 30}, {20, 30}, {20, 20}}, {}},
  };
  for (const Fall& f : faelle) {
    puffer(f.polygon);
    int32_t m = -1;
    punktlisteclippen(static_cast<int32_t>(f.polygon.size()), m, 0, 0, 10, 10);
    ASSERT_EQ(m, static_cast<int32_t>(f.ergebnis.size())) << f.name;
    EXPECT_EQ(Punktanzahl, m + 1) << f.name;
    const Punkte p = pufferinhalt(m);
    for (int32_t k = 0; k < m; ++k) {
      EXPECT_NEAR(p[k].first, f.ergebnis[k].first, 1e-12) << f.name << " point " << k + 1;
      EXPECT_NEAR(p[k].second, f.ergebnis[k].second, 1e-12) << f.name << " point " << k + 1;
    }
    EXPECT_EQ(Punktx[m + 1], Punktx[1]) << f.name;  // closed
    EXPECT_EQ(Punkty[m + 1], Punkty[1]) << f.name;
  }
}

TEST(Clipping, LargePolygonsAreNotLimitedTo8192Points) {
  // 6000 edges zigzagging across the rectangle emit two points each
  Punkte zickzack;
  for (int k = 0; k < 6000; ++k) zickzack.emplace_back(k % 2 ? 15 : -5, 0.5 + 9.0 * k / 6000);
  zickzack.push_back(zickzack.front());
  puffer(zickzack);
  int32_t m = 0;
  punktlisteclippen(static_cast<int32_t>(zickzack.size()), m, 0, 0, 10, 10);
  EXPECT_EQ(m, 12000);
  EXPECT_EQ(Punktanzahl, m + 1);
  for (int32_t k = 1; k <= m; ++k) {
    ASSERT_GE(Punktx[k], 0);
    ASSERT_LE(Punktx[k], 10);
  }
}

TEST(Clipping, GdiRange) {
  EXPECT_TRUE(gdibereichpruefen(-32767, 0, 32766, 0));
  EXPECT_FALSE(gdibereichpruefen(-32768, 0, 0, 0));
  EXPECT_FALSE(gdibereichpruefen(0, 0, 32767, 0));
  EXPECT_FALSE(gdibereichpruefen(0, 40000, 0, 0));
  EXPECT_FALSE(gdibereichpruefen(0, 0, 0, -40000));
}

TEST_F(PolygonmassTest, AreaOfSquares) {
  struct Fall {
    Punkte polygon;
    uint8_t ungerundet;
    double flaeche;
  };
  const Punkte offen(Quadrat.begin(), Quadrat.end() - 1);
  const Fall faelle[] = {
      {Quadrat, 0, 100},      {QuadratGegen, 0, 100}, {Quadrat, 1, 100},
      {QuadratGegen, 1, -100}, {offen, 0, 100},        {offen, 1, 100},
  };
  for (const Fall& f : faelle) {
    puffer(f.polygon);
    Flaecheungerundet = f.ungerundet;
    EXPECT_DOUBLE_EQ(polygonflaeche(0, static_cast<int32_t>(f.polygon.size())), f.flaeche);
  }
  // the open list is closed in the buffer, its count left alone
  puffer(offen);
  Punktx[5] = 99;
  Punkty[5] = 99;
  polygonflaeche(0, 4);
  EXPECT_EQ(Punktx[5], 0);
  EXPECT_EQ(Punkty[5], 0);
  EXPECT_EQ(Punktanzahl, 4);
}

TEST_F(PolygonmassTest, AreaRounding) {
  puffer({{0, 0}, {1, 0}, {0, 2.0 / 3}});
  EXPECT_DOUBLE_EQ(polygonflaeche(0, 3), 0.333);
  Flaecheungerundet = 1;
  EXPECT_DOUBLE_EQ(polygonflaeche(0, 3), 1.0 / 3);

  // tributary-area module: square metres to 1/100, whatever the unit was
  Flaecheungerundet = 0;
  LESystemaktiv = 1;
  puffer({{0, 0}, {1000, 0}, {0, 2000.0 / 3}});
  EXPECT_DOUBLE_EQ(polygonflaeche(0, 3), 0.33);
  EXPECT_EQ(Einheitenfaktor, 0.001);
}

TEST_F(PolygonmassTest, AreaAtTheLayerScale) {
  puffer(Quadrat);
  Planteilmassstab[1] = 50;
  Einheitenfaktor = 0.001;  // m
  EXPECT_DOUBLE_EQ(polygonflaeche(0, 5), 0.25);
  EXPECT_NEAR(kantenflaeche(0, 10, 10, 0, 10), 0.25, 1e-12);
  EXPECT_NEAR(kantenflaeche(0, 0, 10, 10, 10), 0.25, 1e-12);  // direction does not matter
  EXPECT_EQ(Massstab, 1);

  // entry in layer 2 with its own scale; layer 1 stays at 50
  for (int32_t s = 1; s <= Linienliste.kapazitaet(); ++s) delete Linienliste.entnehmen(s);
  objektspeicherzuruecksetzen();
  Zoomfaktor = 1;
  Bildursprungx = 0;
  Bildursprungy = 0;
  aktuellesPlanteil = 2;
  aktuelleFolie = 1;
  linieanlegen(0, 0, 0, 0, 1, 1, 0);
  aktuellesPlanteil = 1;
  Planteilmassstab[2] = 100;
  puffer(Quadrat);
  EXPECT_DOUBLE_EQ(polygonflaeche(1, 5), 1);
  Planteilmassstab[2] = 0;  // falls back to Massstab
  Massstab = 20;
  EXPECT_DOUBLE_EQ(polygonflaeche(1, 5), 0.04);
  for (int32_t s = 1; s <= Linienliste.kapazitaet(); ++s) delete Linienliste.entnehmen(s);
  objektspeicherzuruecksetzen();
}

TEST_F(PolygonmassTest, Perimeter) {
  const Punkte offen(Quadrat.begin(), Quadrat.end() - 1);
  struct Fall {
    Punkte polygon;
    bool schliessen;
    double umfang;
  };
  const Fall faelle[] = {
      {Quadrat, false, 40}, {Quadrat, true, 40},          {offen, true, 40},
      {offen, false, 30},   {{{0, 0}, {1, 1}}, false, 1.414}, {{{0, 0}}, true, 0},
  };
  for (const Fall& f : faelle) {
    puffer(f.polygon);
    EXPECT_DOUBLE_EQ(polygonumfang(0, static_cast<int32_t>(f.polygon.size()), f.schliessen), f.umfang);
  }
  // scale 1:100 in cm
  Massstab = 100;
  Einheitenfaktor = 0.1;
  aktuellesPlanteil = 3;
  Objektplanteil = 0;
  puffer(Quadrat);
  EXPECT_DOUBLE_EQ(polygonumfang(0, 5, true), 400);
  EXPECT_EQ(Objektplanteil, 3);
}

TEST_F(PolygonmassTest, AreaFactor) {
  struct Fall {
    Punkte polygon;
    double soll, faktor;
  };
  const Fall faelle[] = {
      {Quadrat, 400, 2},       {QuadratGegen, 25, 0.5}, {{}, 100, 1},  // empty: no area
      {{{0, 0}, {5, 0}, {10, 0}}, 100, 1},                           // no area
      {Quadrat, -100, 1},                                             // negative wish
  };
  for (const Fall& f : faelle) {
    puffer(f.polygon);
    double faktor = 0;
    flaechenfaktorberechnen(f.soll, faktor);
    EXPECT_DOUBLE_EQ(faktor, f.faktor);
    EXPECT_EQ(Flaecheungerundet, 0);
  }
}
