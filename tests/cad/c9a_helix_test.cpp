// Helix fit points (turns, height, radius, handedness) and surfaces holding
// the entities that draw them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxhelix.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"

namespace c9a_helix {
using namespace kv::cad;

// Loads a helix from a base point, a start point, an end radius, a turn count and a height per
// turn, and compares the resulting fit points with a spiral computed from the same numbers.
// Unusable turn counts have to give no points. Start point, turns and the like are also read and
// written through property objects and carried over by a copy. The last test fills a surface with
// lines and checks its box and how a walk passes through it.
TEST(C9aHelix, FitPointsOfTheSpiral) {
  struct Case {
    const char* What;
    TFPoint Base, Start;
    double Radius, Turns, TurnHeight;
    bool Clockwise;
    // One more than the number of intervals: 1.5 turns are 540 degrees, which at 22.5 degrees a
    // step make 24 intervals and 25 points. A hundredth of a turn is a single interval of 3.6
    // degrees with 2 points.
    int32_t Count;
    double AngleStep;  // degrees
    // Growth per interval. The conical case starts 2 from its axis and ends at radius 4, so each
    // of its 32 intervals adds 2/32; two turns of height 1 give the same step in Z.
    double RadiusStep, ZStep;
  } cases[] = {
      {"one turn", {0, 0, 0}, {1, 0, 0}, 1, 1, 2, false, 17, 22.5, 0, 0.125},
      {"one and a half turns", {0, 0, 0}, {1, 0, 0}, 1, 1.5, 2, false, 25, 22.5, 0, 0.125},
      {"a hundredth of a turn", {0, 0, 0}, {1, 0, 0}, 1, 0.01, 1, false, 2, 3.6, 0, 0.01},
      {"clockwise", {0, 0, 0}, {1, 0, 0}, 1, 1, 2, true, 17, -22.5, 0, 0.125},
      {"conical, off the origin", {5, 5, 1}, {5, 7, 3}, 4, 2, 1, false, 33, 22.5, 2.0 / 32, 2.0 / 32},
  };
  for (const Case& t : cases) {
    TkxDXFConverter conv;
    TkxCADHelix h;
    h.SetPoint(t.Base);
    h.StartPoint = t.Start;
    h.Radius = t.Radius;
    h.Turns = t.Turns;
    h.TurnHeight = t.TurnHeight;
    h.Clockwise = t.Clockwise;
    h.ControlPoints.Add({9, 9, 9});  // replaced
    h.FinishLoading(&conv);
    ASSERT_EQ(h.GetFitPointCount(), t.Count) << t.What;
    EXPECT_EQ(h.GetControlPointCount(), 0) << t.What;
    const double a0 = std::atan2(t.Start.Y - t.Base.Y, t.Start.X - t.Base.X);
    const double r0 = std::hypot(t.Start.X - t.Base.X, t.Start.Y - t.Base.Y);
    for (int32_t i = 0; i < t.Count; ++i) {
      const TFPoint p = h.FitPoints.GetPoint(i);
      const double a = a0 + i * t.AngleStep * M_PI / 180, r = r0 + i * t.RadiusStep;
      EXPECT_NEAR(p.X, t.Base.X + r * std::cos(a), 1e-9) << t.What << " " << i;
      EXPECT_NEAR(p.Y, t.Base.Y + r * std::sin(a), 1e-9) << t.What << " " << i;
      // Heights count from the start point, not from the base: the conical case begins at Z 3 over
      // a base at Z 1 and ends at 5.
      EXPECT_NEAR(p.Z, t.Start.Z + i * t.ZStep, 1e-9) << t.What << " " << i;
    }
    // The last point lies at the end radius, all turns up.
    const TFPoint last = h.FitPoints.GetPoint(t.Count - 1);
    EXPECT_NEAR(std::hypot(last.X - t.Base.X, last.Y - t.Base.Y), t.Radius, 1e-9) << t.What;
    EXPECT_NEAR(last.Z, t.Start.Z + t.Turns * t.TurnHeight, 1e-9) << t.What;
    EXPECT_GT(h.GetPointCount(), 1) << t.What;  // drawn as a spline through them
  }
}

TEST(C9aHelix, NoTurnsGiveNoPoints) {
  // At 1e300 turns the number of points would not fit an int32_t, so this count is answered like
  // zero, negative and NaN ones.
  for (double turns : {0.0, -1.0, std::nan(""), 1e300}) {
    TkxCADHelix h;
    h.StartPoint = {1, 0, 0};
    h.Radius = 1;
    h.Turns = turns;
    h.Loaded(nullptr);
    EXPECT_EQ(h.GetFitPointCount(), 0) << turns;
  }
}

TEST(C9aHelix, PropertiesAndCopies) {
  TkxCADHelix h;
  h.StartPoint = {1, 2, 3};
  h.Turns = 3;
  auto props = h.CreatePropertyList();
  bool start = false, turns = false;
  for (int32_t i = 0; i < props->GetCount(); ++i) {
    const TkxObject* o = props->GetItem(i);
    EXPECT_EQ(kx_cast<TkxFitPoints>(o), nullptr);
    EXPECT_EQ(kx_cast<TkxDegree>(o), nullptr);
    // Both flags stay false when the property is missing from the list, so absence fails the test
    // just as a wrong value does.
    if (auto* s = kx_cast<TkxStart>(o)) start = s->Point.Y == 2;
    if (auto* t = kx_cast<TkxTurns>(o)) turns = t->Value == 3;
  }
  EXPECT_TRUE(start);
  EXPECT_TRUE(turns);
  TkxStart moveY;
  moveY.Mask = 2;  // only Y is given
  moveY.Point = {0, 7, 0};
  EXPECT_TRUE(h.ApplyProperty(moveY));
  EXPECT_EQ(h.StartPoint.X, 1);
  EXPECT_EQ(h.StartPoint.Y, 7);
  TkxClockwise cw(true);
  EXPECT_TRUE(h.ApplyProperty(cw));
  TkxTurnHeight th(0.5);
  EXPECT_TRUE(h.ApplyProperty(th));

  TkxCADHelix copy;
  copy.AssignEntity(&h);
  EXPECT_EQ(copy.StartPoint.Y, 7);
  EXPECT_EQ(copy.Turns, 3);
  EXPECT_EQ(copy.TurnHeight, 0.5);
  EXPECT_EQ(copy.Clockwise, 1);
  EXPECT_EQ(copy.GetEntType(), ceHelix);
}

TEST(C9aHelix, SurfaceIsAProxyWithItsOwnTypeCode) {
  TkxDXFConverter conv;
  TkxDXFSurface s;
  EXPECT_EQ(s.GetEntType(), 43);
  for (double x : {0.0, 5.0}) {
    auto* l = new TkxDXFLine();
    l->SetPoint({x, 0, 0});
    l->Point1 = {x + 1, 2, 0};
    EXPECT_TRUE(s.InsertEntity(s.GetEntityCount(), l));
  }
  s.FinishLoading(&conv);
  TFRect b;
  s.GetBox(b);
  EXPECT_EQ(b.Left, 0);
  // The second line runs from X 5 to X 6, which sets the right edge.
  EXPECT_EQ(b.Right, 6);
  EXPECT_EQ(b.Top, 2);
  // As a proxy: the surface itself reaches the callback, then its children.
  int32_t lines = 0, surfaces = 0;
  s.Iterate(&conv, [&](TkxDXFEntity* e) {
    lines += kx_cast<TkxDXFLine>(e) ? 1 : 0;
    surfaces += e == &s ? 1 : 0;
    return 1;
  }, nullptr);
  EXPECT_EQ(lines, 2);
  EXPECT_EQ(surfaces, 1);
}

}  // namespace c9a_helix
