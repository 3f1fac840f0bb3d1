// The point handles of a single object and the dragging of its points.
#include <cmath>

#include "core/attribute.h"
#include "core/bemassung.h"
#include "core/sichttransformation.h"
#include "core/texte.h"
#include "edit/auswerten.h"
#include "edit/markieren.h"
#include "pfeil_test.h"
#include "platform/image.h"
#include "testansichten.h"

namespace kv::tools {
namespace {

using namespace kv::global;
using core::objektpunkteX;
using core::objektpunkteY;
using P = std::vector<std::pair<double, double>>;

class Pfeilgriffe : public test::Pfeiltest {
 protected:
  // The handle list of entry i as world points (list × Zoomfaktor), all
  // listed points, and the number of handles.
  static P griffe(int32_t i, int32_t listenlaenge) {
    core::markierungaufheben();
    aktuellesObjekt = i;
    core::setzemarkierung(i, 1);
    einzelobjektgriffe();
    P p;
    for (int32_t k = 1; k <= listenlaenge; ++k)
      p.emplace_back(objektpunkteX[size_t(k)] * Zoomfaktor, objektpunkteY[size_t(k)] * Zoomfaktor);
    return p;
  }
  // A bitmap with corners at pixels of the view (the adder counts pixels
  // from the world origin).
  static int32_t bitmap(double x1, double y1, double x2, double y2, double x3, double y3) {
    const double ox = core::ursprungpixelx(), oy = core::ursprungpixely();
    core::bitmapanlegen(0, platform::Image(4, 4), x1 + ox, y1 + oy, x2 + ox, y2 + oy, x3 + ox, y3 + oy, 0);
    return fertig();
  }
  static int32_t bemassung(uint8_t art, P p) {
    core::bemassunganlegen(art, 0, p[0].first, p[0].second, p[1].first, p[1].second, p[2].first, p[2].second,
                           p[3].first, p[3].second, 0, 0);
    return fertig();
  }
  // The world points of a dimension as its getter returns them.
  static P bemassungspunkte(int32_t i) {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    uint8_t art;
    core::holebemassung(i, 0, 0, x1, y1, x2, y2, x3, y3, x4, y4, art);
    return {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}};
  }
  // A press on list point k (pixels from the world origin), a move to
  // (x, y), the release.
  void punktziehen(int32_t k, double x, double y) {
    const double px = objektpunkteX[size_t(k)] - core::ursprungpixelx();
    const double py = objektpunkteY[size_t(k)] - core::ursprungpixely();
    Funktionscode = 100;
    druecken(int32_t(std::lround(px)), int32_t(std::lround(py)));
    ASSERT_EQ(Funktionscode, 606);
    ASSERT_EQ(Griffindex, k);
    bewegen(int32_t(x), int32_t(y));
    loslassen(int32_t(x), int32_t(y));
    EXPECT_EQ(Funktionscode, 100);
  }
};

TEST_F(Pfeilgriffe, EveryKindListsItsHandlesInScaledWorldUnitsAtAnyZoom) {
  test::millimeterpixelansichtsetzen();  // the objects made at zoom 1: world points are the pixels
  const int32_t l = linie(10, 20, 110, 70);
  const int32_t m = linie(30, 40, 30, 40);
  core::setzemarker(m, 23, 1);
  const int32_t g = linie(0, 0, 10, 10);
  core::setzelinienart(g, 63);
  core::bezieranlegen(0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0);
  const int32_t b = fertig();
  const int32_t bild = bitmap(10, 10, 50, 10, 10, 30);
  const int32_t poly = polygon({{0, 0}, {40, 0}, {40, 30}});
  const int32_t lin = bemassung(0, {{0, 50}, {100, 50}, {0, 80}, {100, 80}});
  const int32_t pfeil = bemassung(7, {{10, 10}, {60, 10}, {70, 30}, {80, 40}});
  const int32_t kote = bemassung(12, {{10, 10}, {10, 40}, {30, 40}, {50, 60}});

  struct Fall {
    int32_t eintrag, anzahl;
    P erwartet;
  };
  const Fall faelle[] = {
      {l, 2, {{10, 20}, {110, 70}}},
      {m, 1, {{30, 40}}},
      {g, 0, {}},
      {b, 4, {{1, 2}, {7, 8}, {3, 4}, {5, 6}}},  // end points first
      {bild, 4, {{10, 10}, {50, 10}, {10, 30}, {50, 30}}},
      {poly, 3, {{0, 0}, {40, 0}, {40, 30}}},
      {lin, 3, {{0, 80}, {100, 80}, {0, 50}, {100, 50}}},  // point 4 listed, not counted
      {pfeil, 2, {{70, 30}, {80, 40}, {10, 10}, {60, 10}}},
      {kote, 3, {{10, 10}, {30, 40}, {50, 60}}},
  };
  // the objects stay where they are in the world; the view moves over them
  for (const test::Testansicht& v : test::Testansichten) {
    SCOPED_TRACE(v.name);
    Zoomfaktor = v.zoom;
    Bildursprungx = v.ursprungx;  // the origin is not in the list
    Bildursprungy = v.ursprungy;
    for (const Fall& f : faelle) {
      const P p = griffe(f.eintrag, int32_t(f.erwartet.size()));
      EXPECT_EQ(objektpunktanzahl, f.anzahl) << "entry " << f.eintrag;
      EXPECT_EQ(Einzelobjektaktiv, 1) << "entry " << f.eintrag;
      for (size_t k = 0; k < f.erwartet.size(); ++k) {
        EXPECT_NEAR(p[k].first, f.erwartet[k].first, 1e-9) << "entry " << f.eintrag << " point " << k + 1;
        EXPECT_NEAR(p[k].second, f.erwartet[k].second, 1e-9) << "entry " << f.eintrag << " point " << k + 1;
      }
    }
  }
  test::millimeterpixelansichtsetzen();
  griffe(lin, 0);
  EXPECT_NEAR(Griffmasslaenge, 30, 1e-9);
  griffe(pfeil, 0);
  EXPECT_FLOAT_EQ(Griffmasswinkel, 10);
  // An angle dimension has no handles: an ordinary marked frame instead.
  const int32_t winkel = bemassung(10, {{0, 0}, {50, 0}, {0, 50}, {20, 20}});
  griffe(winkel, 0);
  EXPECT_EQ(Einzelobjektaktiv, 0);
  EXPECT_EQ(Markierungaktiv, 1);
  EXPECT_EQ(Rahmensichtbar, 1);
}

TEST_F(Pfeilgriffe, ThePressTakesTheLaterOfTwoNearMarkers) {
  const int32_t l = linie(100, 100, 106, 103);
  griffe(l, 2);
  Punkt1x = 103, Punkt1y = 101;
  Funktionscode = 100;
  druecken(103, 101);
  EXPECT_EQ(Funktionscode, 606);
  EXPECT_EQ(Griffindex, 2);
  pfeil_abbruch();
  EXPECT_EQ(Funktionscode, 100);
  // With Alt the object itself is dragged.
  Alttaste = 1;
  druecken(100, 100);
  EXPECT_EQ(Funktionscode, 119);
}

// Dragging a point rewrites the object in one undo step, which undo takes back.
TEST_F(Pfeilgriffe, DraggedPointsAreWrittenBackAsOneUndoStep) {
  Zoomfaktor = 2;
  Bildursprungx = 20;
  Bildursprungy = 10;
  const int32_t l = linie(10, 10, 60, 10);  // pixels: world (40, 30)..(140, 30)
  griffe(l, 2);
  const int32_t schritt = core::Undoschritt;
  punktziehen(2, 80, 40);
  EXPECT_EQ(core::Undoschritt, schritt + 1);
  int32_t neu = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artLinie) neu = i;
  double x1, y1, x2, y2;
  core::holelinie(neu, x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x1, 40);
  EXPECT_DOUBLE_EQ(y1, 30);
  EXPECT_DOUBLE_EQ(x2, 180);
  EXPECT_DOUBLE_EQ(y2, 90);
  EXPECT_EQ(Einzelobjektaktiv, 1);  // the handles stay
  core::undoausfuehren();
  int32_t alt = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i) && core::holeobjektart(i) == core::artLinie) alt = i;
  core::holelinie(alt, x1, y1, x2, y2);
  EXPECT_DOUBLE_EQ(x2, 140);
  EXPECT_DOUBLE_EQ(y2, 30);
}

// After an undo the drag's step drops an entry in front of the dragged line:
// the point moves on that line, and the line behind it stays.
TEST_F(Pfeilgriffe, ADragAfterAnUndoMovesThePointOfTheDraggedLine) {
  Zoomfaktor = 2;
  Bildursprungx = 20;
  Bildursprungy = 10;
  const int32_t davor = linie(10, 100, 60, 100);
  linie(10, 10, 60, 10);  // pixels: world (40, 30)..(140, 30)
  linie(10, 50, 60, 50);
  test::geaendertundzurueckgenommen(davor);
  // the dragged line is now the third entry: the changed first one comes before it
  griffe(3, 2);
  punktziehen(2, 80, 40);
  P l;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i) || core::holeobjektart(i) != core::artLinie) continue;
    double x1, y1, x2, y2;
    core::holelinie(i, x1, y1, x2, y2);
    l.emplace_back(x1, y1);
    l.emplace_back(x2, y2);
  }
  EXPECT_EQ(l, (P{{40, 210}, {140, 210}, {40, 30}, {180, 90}, {40, 110}, {140, 110}}));
  core::undoausfuehren();
  P zurueck;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i) {
    if (!core::imzeichnungsstand(i) || core::holeobjektart(i) != core::artLinie) continue;
    double x1, y1, x2, y2;
    core::holelinie(i, x1, y1, x2, y2);
    zurueck.emplace_back(x2, y2);
  }
  EXPECT_EQ(zurueck, (P{{140, 210}, {140, 30}, {140, 110}}));
}

// The latest live entry of a kind (a changed object is a new entry).
int32_t letzte(uint8_t art) {
  int32_t e = 0;
  for (int32_t i = 1; i <= core::Objektanzahl; ++i)
    if (core::imzeichnungsstand(i) && core::holeobjektart(i) == art) e = i;
  return e;
}



TEST_F(Pfeilgriffe, PreviewsOfEveryKindVanishWhenDrawnTwice) {
  test::millimeterpixelansichtsetzen();  // figures in whole pixels read as millimetres
  const int32_t l = linie(10, 10, 60, 10);
  const int32_t poly = polygon({{100, 20}, {150, 20}, {150, 70}});
  const int32_t spline = polygon({{200, 20}, {240, 60}, {280, 20}, {320, 60}}, true);
  core::bezieranlegen(0, 0, 10, 250, 30, 220, 50, 220, 70, 250, 0);
  const int32_t bz = fertig();
  const int32_t bild = bitmap(200, 200, 240, 200, 200, 230);
  const int32_t lin = bemassung(0, {{50, 100}, {150, 100}, {50, 130}, {150, 130}});
  for (int32_t e : {l, poly, spline, bz, bild, lin}) {
    griffe(e, 0);
    const double px = objektpunkteX[1], py = objektpunkteY[1];
    Funktionscode = 100;
    druecken(int32_t(px), int32_t(py));
    ASSERT_EQ(Funktionscode, 606) << "entry " << e;
    bewegen(int32_t(px) + 17, int32_t(py) + 9);
    bewegen(int32_t(px) + 23, int32_t(py) + 13);
    EXPECT_GT(u.gesetztepixel(), 0) << "entry " << e;
    pfeil_abbruch();  // cancelled: nothing written
    EXPECT_EQ(u.gesetztepixel(), 0) << "entry " << e;
    EXPECT_EQ(Funktionscode, 100);
  }
  EXPECT_EQ(core::Undoschritt, 1);
}

// In every shared view: objects and presses at pixels of the view, the
// points read back in world units.
class PfeilgriffeInAnsichten : public Pfeilgriffe, public ::testing::WithParamInterface<test::Testansicht> {
 protected:
  void SetUp() override {
    Pfeilgriffe::SetUp();
    test::ansichtanwenden(GetParam());  // put back by the environment
  }
  // The points are the world points of the pixels, worked out by the view's table entry.
  void erwartewelt(const P& ist, const P& pixel) const {
    ASSERT_EQ(ist.size(), pixel.size());
    for (size_t k = 0; k < ist.size(); ++k) {
      const double x = GetParam().weltx(pixel[k].first), y = GetParam().welty(pixel[k].second);
      EXPECT_NEAR(ist[k].first, x, 1e-9 * (1 + std::fabs(x))) << "point " << k;
      EXPECT_NEAR(ist[k].second, y, 1e-9 * (1 + std::fabs(y))) << "point " << k;
    }
  }
};

TEST_P(PfeilgriffeInAnsichten, DimensionLinesFollowTheirMeasuredPoints) {
  const test::Testansicht& a = GetParam();
  const int32_t lin = bemassung(0, {{50, 100}, {150, 100}, {50, 130}, {150, 130}});
  griffe(lin, 4);
  // Dragging the dimension line moves it parallel at the cursor's distance.
  punktziehen(3, 90, 80);
  P p = bemassungspunkte(letzte(core::artBemassung));
  erwartewelt(p, {{50, 80}, {150, 80}, {50, 130}, {150, 130}});
  // Dragging a measured point turns the dimension line with it.
  griffe(letzte(core::artBemassung), 4);
  punktziehen(2, 50, 230);  // the measured direction turns by 90 degrees
  p = bemassungspunkte(letzte(core::artBemassung));
  erwartewelt({p[3]}, {{50, 230}});
  EXPECT_NEAR(std::hypot(p[0].first - p[2].first, p[0].second - p[2].second), 50 * a.zoom, a.zoom);
  EXPECT_NEAR(p[0].first, p[1].first, 1e-9 * (1 + std::fabs(p[1].first)));  // the line runs along the new direction
}

TEST_P(PfeilgriffeInAnsichten, EachKindKeepsItsRulesWhenAPointIsDragged) {
  // A marker point keeps zero length.
  const int32_t m = linie(30, 30, 30, 30);
  core::setzemarker(m, 22, 1);
  griffe(m, 1);
  punktziehen(1, 50, 60);
  double x1, y1, x2, y2;
  core::holelinie(letzte(core::artLinie), x1, y1, x2, y2);
  erwartewelt({{x1, y1}, {x2, y2}}, {{50, 60}, {50, 60}});

  // The last vertex of a closed polygon carries the first along.
  Zeichenlinienstil = -1;
  const int32_t poly = polygon({{100, 100}, {150, 100}, {150, 150}});
  Zeichenlinienstil = 1;
  griffe(poly, 0);
  const int32_t n = objektpunktanzahl;
  ASSERT_EQ(n, 4);  // the closing repeat of the first vertex
  punktziehen(n, 90, 95);  // found as the last point
  const int32_t k = core::holepolygonpunkte(letzte(core::artPolygon));
  ASSERT_EQ(k, 4);
  erwartewelt({{core::Punktx[1], core::Punkty[1]}, {core::Punktx[4], core::Punkty[4]}}, {{90, 95}, {90, 95}});

  // Bitmaps: a first corner keeps the other two; the fourth moves the first.
  const int32_t bild = bitmap(200, 200, 240, 200, 200, 230);
  griffe(bild, 4);
  punktziehen(2, 250, 210);
  double a, b, c, d, e, f;
  core::holebitmaplage(letzte(core::artBitmap), a, b, c, d, e, f);
  erwartewelt({{a, b}, {c, d}, {e, f}}, {{200, 200}, {250, 210}, {200, 230}});
  griffe(letzte(core::artBitmap), 4);
  punktziehen(4, 260, 250);  // B + C − A was (250, 240)
  core::holebitmaplage(letzte(core::artBitmap), a, b, c, d, e, f);
  erwartewelt({{a, b}, {c, d}, {e, f}}, {{190, 190}, {250, 210}, {200, 230}});

  // A level mark's second point stays under the first.
  const int32_t kote = bemassung(12, {{300, 50}, {300, 80}, {320, 80}, {340, 100}});
  griffe(kote, 3);
  punktziehen(2, 330, 90);
  const P pk = bemassungspunkte(letzte(core::artBemassung));
  erwartewelt(pk, {{300, 50}, {300, 90}, {330, 90}, {340, 100}});

  // The Bézier curve goes back into its record order.
  core::bezieranlegen(0, 0, 10, 250, 30, 220, 50, 220, 70, 250, 0);
  const int32_t bz = fertig();
  griffe(bz, 4);
  punktziehen(3, 35, 200);  // an inner control point (record point 2)
  double q[8];
  core::holebezier(letzte(core::artBezier), q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7]);
  erwartewelt({{q[0], q[1]}, {q[2], q[3]}, {q[4], q[5]}, {q[6], q[7]}}, {{10, 250}, {35, 200}, {50, 220}, {70, 250}});
}

INSTANTIATE_TEST_SUITE_P(Ansichten, PfeilgriffeInAnsichten, ::testing::ValuesIn(test::Testansichten),
                         test::ansichtsname<::testing::TestParamInfo<test::Testansicht>>);

}  // namespace
}  // namespace kv::tools
