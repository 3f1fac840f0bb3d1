// Rectangles, regular polygons, parallelograms, cones and stars of the
// open-figure unit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/kurven.h"
#include "core/linien.h"
#include "core/objektspeicher.h"
#include "core/sichttransformation.h"
#include "core/undo.h"
#include "tools/zeichenfunktionen.h"
#include "zeichnen_testhilfe.h"

namespace kv::test {
namespace {

using namespace kv::global;

// Drives the figure tools through simulated clicks and compares the stored objects with corners
// worked out by hand. A test sets the form controls, calls start with a tool code, feeds the
// clicks and reads the newest objects back from the store. RadioGroup2 picks the form being
// stored: 1 gives one closed polyline, 0 a bracketed group of lines, 2 loose lines. Corners are
// compared in pixels, where y grows downward, so the same expectations hold at different zooms.
struct Ecke {
  double x, y;
};

// The closed polyline just created, without its repeated first point, in
// drawing-area pixels.
std::vector<Ecke> polygonecken(int32_t e) {
  // An object of another kind yields an empty list, so the callers' size checks fail instead of a
  // foreign record being read.
  std::vector<Ecke> r;
  if (core::holeobjektart(e) != 3) return r;
  const core::Tpolygondaten& s = core::polygonsatz(e);
  // Writing i + 1 < anzahl instead of subtracting keeps an empty record from wrapping around to a
  // huge unsigned bound.
  for (size_t i = 0; i + 1 < s.anzahl; ++i)
    r.push_back({core::pixelx(s.punktex[i]), core::pixely(s.punktey[i])});
  if (s.anzahl > 0) {
    // Closure is compared in stored coordinates, before the pixel conversion can add rounding.
    EXPECT_DOUBLE_EQ(s.punktex[0], s.punktex[s.anzahl - 1u]);
    EXPECT_DOUBLE_EQ(s.punktey[0], s.punktey[s.anzahl - 1u]);
  }
  return r;
}

// Order and starting corner count, not just the set of points. The size assertion prevents reading
// past the shorter list, but it leaves only this helper, so the calling test runs on after a
// mismatch.
void gleicheecken(const std::vector<Ecke>& ist, const std::vector<Ecke>& soll, double tol = 1e-6) {
  ASSERT_EQ(ist.size(), soll.size());
  for (size_t i = 0; i < soll.size(); ++i) {
    EXPECT_NEAR(ist[i].x, soll[i].x, tol) << "corner " << i;
    EXPECT_NEAR(ist[i].y, soll[i].y, tol) << "corner " << i;
  }
}

// Figures created as one closed polyline: their corners in drawing order.
TEST_F(Zeichenwerkzeug, EckfigurenAlsPolygonzug) {
  struct Fall {
    const char* name;
    uint16_t code;
    int definition;  // "Definition über" of the regular polygon
    int ecken;
    std::vector<std::pair<double, double>> klicks;
    std::vector<Ecke> soll;
  };
  const double s3 = std::sqrt(3.0);
  // Worked values: the hexagon has centre (100,100) and radius 40, so its upper corners lie 20 *
  // s3 above the centre. The inner-circle square has its second click in the middle of a side, 100
  // from the centre, which puts the corners 100 away in both directions. The parallelogram's
  // second click (50,12) drops to y = 10, and the fourth corner is 60 - 40 = 20. The cone mirrors
  // x = 40 about the base's middle, 30, giving 20.
  const Fall faelle[] = {
      {"rectangle by corners", 3, 0, 6, {{10, 10}, {50, 30}}, {{10, 10}, {50, 10}, {50, 30}, {10, 30}}},
      {"rectangle by centre", 47, 0, 6, {{30, 20}, {50, 30}}, {{50, 30}, {50, 10}, {10, 10}, {10, 30}}},
      {"square by height", 36, 2, 4, {{100, 100}, {140, 100}}, {{140, 100}, {120, 80}, {100, 100}, {120, 120}}},
      {"hexagon, corner at the second click", 36, 0, 6, {{100, 100}, {140, 100}},
       {{140, 100}, {120, 100 - 20 * s3}, {80, 100 - 20 * s3}, {60, 100}, {80, 100 + 20 * s3}, {120, 100 + 20 * s3}}},
      {"square by inner circle", 36, 1, 4, {{100, 100}, {200, 100}}, {{200, 0}, {0, 0}, {0, 200}, {200, 200}}},
      {"parallelogram", 44, 0, 6, {{10, 10}, {50, 12}, {60, 40}}, {{10, 10}, {50, 10}, {60, 40}, {20, 40}}},
      {"cone", 45, 0, 6, {{10, 10}, {50, 12}, {40, 40}}, {{10, 10}, {50, 10}, {40, 40}, {20, 40}}},
  };
  el("RadioGroup2").ItemIndex = 1;
  for (const Ansicht& a : Ansichten) {
    for (const Fall& c : faelle) {
      SCOPED_TRACE(testing::Message() << c.name << ", zoom " << a.zoom);
      ansicht(a);
      el("RadioGroup3").ItemIndex = c.definition;
      el("FSpinEdit16").Text = std::to_string(c.ecken);
      start(c.code);
      // Figures pile up across cases and views, so the new object is found relative to this count.
      const int32_t n = core::Objektanzahl;
      int stufe = 1;
      for (const auto& [x, y] : c.klicks) klick(stufe++, x, y);
      ASSERT_EQ(core::Objektanzahl, n + 1);
      EXPECT_EQ(core::Erstellstufe[n + 1], core::Undoschritt);
      gleicheecken(polygonecken(n + 1), c.soll);
      const core::Tpolygondaten& s = core::polygonsatz(n + 1);
      EXPECT_EQ(s.farbe, 0x123456);
      EXPECT_EQ(s.stift, 3);
      EXPECT_EQ(s.linienart, 2);
      EXPECT_EQ(s.planteil, 4);
      EXPECT_EQ(s.folie, 7);
      EXPECT_EQ(Klick1, 1);
    }
  }
}

TEST_F(Zeichenwerkzeug, VieleckUeberHoeheMitUngeraderEckenzahl) {
  el("RadioGroup2").ItemIndex = 1;
  el("RadioGroup3").ItemIndex = 2;
  // Cutting off the fraction would give 4, and with an even count the second click would be a
  // corner, not the middle of a side.
  el("FSpinEdit16").Text = "4.6";  // taken to 5
  start(36);
  figur({{100, 100}, {100, 200}});
  EXPECT_EQ(Eckenzahl, 5);
  const std::vector<Ecke> e = polygonecken(core::Objektanzahl);
  ASSERT_EQ(e.size(), 5u);
  // the first click is a corner, the second the middle of the opposite side
  bool ecke = false;
  for (const Ecke& p : e) ecke = ecke || (std::fabs(p.x - 100) < 1e-6 && std::fabs(p.y - 100) < 1e-6);
  EXPECT_TRUE(ecke);
  std::vector<double> mitten;
  // With height 100 the pentagon's radius is 100 / (1 + cos 36°), about 55.3. The opposite side is
  // then horizontal at y = 200, and exactly one side may have its middle at the second click.
  for (size_t i = 0; i < 5; ++i) {
    const Ecke &a = e[i], &b = e[(i + 1) % 5];
    if (std::fabs((a.x + b.x) / 2 - 100) < 1e-6 && std::fabs((a.y + b.y) / 2 - 200) < 1e-6) mitten.push_back(i);
  }
  EXPECT_EQ(mitten.size(), 1u);
}

TEST_F(Zeichenwerkzeug, EckenzahlAusserhalbDesBereichs) {
  el("RadioGroup2").ItemIndex = 1;
  el("RadioGroup3").ItemIndex = 0;
  // Too small a number is raised to 3, too large a one is cut to 99, and text that is no number
  // also ends at 99. The corner count of the figure is checked as well as the variable.
  for (const auto& [text, soll] : std::vector<std::pair<std::string, int>>{{"0", 3}, {"1000", 99}, {"x", 99}}) {
    SCOPED_TRACE(text);
    el("FSpinEdit16").Text = text;
    start(36);
    figur({{100, 100}, {140, 100}});
    EXPECT_EQ(Eckenzahl, soll);
    EXPECT_EQ(polygonecken(core::Objektanzahl).size(), size_t(soll));
  }
}

TEST_F(Zeichenwerkzeug, ParallelogrammSeiteAufDieNaechsteAchse) {
  el("RadioGroup2").ItemIndex = 1;
  struct Fall {
    double winkel;
    bool waagerecht;
  };
  // The two angles lie just either side of the 45 degree diagonal, where the nearest axis changes
  // from horizontal to vertical.
  for (const Fall& f : {Fall{44, true}, Fall{46, false}}) {
    SCOPED_TRACE(f.winkel);
    start(44);
    // The sine is subtracted below because pixel y grows downward while the angle is counted
    // upward.
    const double r = f.winkel * M_PI / 180;
    figur({{100, 100}, {100 + 50 * std::cos(r), 100 - 50 * std::sin(r)}, {150, 30}});
    const std::vector<Ecke> e = polygonecken(core::Objektanzahl);
    ASSERT_EQ(e.size(), 4u);
    if (f.waagerecht) {
      EXPECT_NEAR(e[1].y, 100, 1e-9);
    } else {
      EXPECT_NEAR(e[1].x, 100, 1e-9);
    }
  }
}

// Figures of several lines: one group, unmarked, removed by one undo.
TEST_F(Zeichenwerkzeug, EckfigurenAlsLiniengruppeUndLinien) {
  struct Fall {
    uint16_t code;
    int art;
    std::vector<std::pair<double, double>> klicks;
    int linien;
  };
  const Fall faelle[] = {
      {3, 0, {{10, 10}, {50, 30}}, 4},
      {3, 2, {{10, 10}, {50, 30}}, 4},
      {46, 0, {{100, 100}, {100, 50}, {100, 80}}, 10},
      {36, 2, {{100, 100}, {140, 100}}, 6},
  };
  for (const Fall& c : faelle) {
    SCOPED_TRACE(testing::Message() << c.code << " as " << c.art);
    // Starting from an empty store lets the checks below use absolute object numbers from 1.
    frisch();
    el("RadioGroup2").ItemIndex = c.art;
    el("RadioGroup3").ItemIndex = 0;
    // A star has two corners per tip, so 5 tips give the 10 lines expected; the hexagon needs 6.
    el("FSpinEdit16").Text = c.code == 46 ? "5" : "6";
    Linienanfang = 4;  // these lines carry no markers
    start(c.code);
    int stufe = 1;
    for (const auto& [x, y] : c.klicks) klick(stufe++, x, y);
    // A group adds two objects, its start (kind 8) and its end (kind 9), around the lines.
    const int gruppe = c.art == 0 ? 2 : 0;
    ASSERT_EQ(neue(), c.linien + gruppe);
    if (c.art == 0) {
      EXPECT_EQ(core::holeobjektart(1), 8);
      EXPECT_EQ(core::holeobjektart(core::Objektanzahl), 9);
    }
    // the outline is closed: each line starts where the one before ended
    const int32_t erste = 1 + gruppe / 2;
    double x1, y1, x2, y2, vx, vy, ax, ay;
    // ax, ay keep the very first point for the closing check, while vx, vy carry the end of the
    // previous line through the loop.
    core::holelinie(erste, ax, ay, vx, vy);
    for (int32_t i = erste + 1; i < erste + c.linien; ++i) {
      core::holelinie(i, x1, y1, x2, y2);
      EXPECT_NEAR(x1, vx, 1e-9);
      EXPECT_NEAR(y1, vy, 1e-9);
      EXPECT_EQ(core::liniensatz(i).attribut1, 0);
      vx = x2, vy = y2;
    }
    EXPECT_NEAR(vx, ax, 1e-9);
    EXPECT_NEAR(vy, ay, 1e-9);
    for (int32_t i = 1; i <= core::Objektanzahl; ++i) EXPECT_EQ(core::holemarkierung(i), 0);
    // One drawing call per line: the group's start and end objects draw nothing.
    ASSERT_EQ(u.gezeichnet.size(), size_t(c.linien));
    EXPECT_EQ(u.gezeichnet.back().second, 1);
    core::undoausfuehren();
    EXPECT_EQ(sichtbare(), 0);
    // Emptied so that the next case counts only its own drawing calls.
    u.gezeichnet.clear();
  }
}

TEST_F(Zeichenwerkzeug, SternSpitzenUndInnenradius) {
  el("RadioGroup2").ItemIndex = 1;
  el("FSpinEdit16").Text = "5";
  start(46);
  // The third click sets only a distance: it lies at 0 degrees, whereas the nearest inner corners
  // are at 18 degrees either side.
  figur({{200, 150}, {200, 100}, {230, 150}});  // outer radius 50, inner 30
  const std::vector<Ecke> e = polygonecken(core::Objektanzahl);
  ASSERT_EQ(e.size(), 10u);
  gleicheecken({e[0]}, {{200, 100}});  // the first tip at the second click
  for (size_t j = 0; j < 10; ++j)
    EXPECT_NEAR(std::hypot(e[j].x - 200, e[j].y - 150), j % 2 == 0 ? 50 : 30, 1e-9) << j;
}

// Objects marked before the figure do not end up in its group.
TEST_F(Zeichenwerkzeug, GruppeNimmtNurDieFigur) {
  start(1);
  figur({{10, 10}, {50, 10}});
  const int32_t alt = core::Objektanzahl;
  // Marked between the two figures, so that a grouping which collected every marked object would
  // pull this line in.
  core::setzemarkierung(alt, 1);
  el("RadioGroup2").ItemIndex = 0;
  start(3);
  figur({{100, 100}, {150, 150}});
  // Four sides plus the group's start and end make six new objects.
  ASSERT_EQ(core::Objektanzahl, alt + 6);
  EXPECT_EQ(core::holeobjektart(alt + 1), 8);
  // The old line must keep its number and coordinates, which leaves it ahead of the group's start.
  EXPECT_TRUE(linieist(alt, 10, 10, 50, 10));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

using namespace kv::global;

// In a system turned by 30 degrees a rectangle's sides run along 30 and 120
// degrees; by corners it has the two clicks as opposite corners, by centre
// the second click is a corner and the first the centre.
TEST_F(Zeichenwerkzeug, RechteckImGedrehtenSystem) {
  el("RadioGroup2").ItemIndex = 1;
  Koordinatenwinkel = 30;
  for (uint16_t code : {3, 47}) {
    SCOPED_TRACE(code);
    start(code);
    figur({{200, 150}, {260, 100}});
    const std::vector<Ecke> e = polygonecken(core::Objektanzahl);
    ASSERT_EQ(e.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      // Indices wrap around, so the closing side and the angles at its ends are tested too.
      const Ecke &a = e[i], &b = e[(i + 1) % 4], &c = e[(i + 2) % 4];
      // right angles
      EXPECT_NEAR((b.x - a.x) * (c.x - b.x) + (b.y - a.y) * (c.y - b.y), 0, 1e-6) << i;
      // sides along 30 or 120 degrees: the cross product with dir(30) or its dot is 0
      const double ux = std::cos(M_PI / 6), uy = -std::sin(M_PI / 6);
      // kreuz vanishes for a side parallel to the 30 degree direction, punkt for one at right
      // angles to it.
      const double kreuz = (b.x - a.x) * uy - (b.y - a.y) * ux, punkt = (b.x - a.x) * ux + (b.y - a.y) * uy;
      EXPECT_TRUE(std::fabs(kreuz) < 1e-6 || std::fabs(punkt) < 1e-6) << i;
    }
    const double mx = (e[0].x + e[2].x) / 2, my = (e[0].y + e[2].y) / 2;
    if (code == 3) {
      gleicheecken({e[0], e[2]}, {{200, 150}, {260, 100}});
    } else {
      EXPECT_NEAR(mx, 200, 1e-6);
      EXPECT_NEAR(my, 150, 1e-6);
      // Here the second click comes out as the third corner, while the unturned centre case above
      // lists it first. The starting corner therefore does not simply follow the click.
      gleicheecken({e[2]}, {{260, 100}});
    }
  }
}

}  // namespace
}  // namespace kv::test
