// Leaders: the arrowhead's place, turn, size and visibility, straight and
// spline paths, hook lines at the annotation end, the walk into the arrow
// block, and the overrides.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/entities/base/kxdimvars.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxleaders.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxextdata.h"

namespace c9a_leaders {
using namespace kv::cad;

// Builds leaders from plain point lists, loads them through a converter and checks what loading
// derives: the arrowhead insert at the first vertex, the path, and the default style. The helper
// only adds the leader to the model layout and does not load it, so a test can still set the flag,
// path type, style or arrow block before calling FinishLoading, which acts on them. Hook lines are
// the exception, as they are requested directly. Further tests walk into the arrow block and
// follow the overrides a leader keeps apart from its style.
TkxDXFLeader* c9aLeader(TkxDXFConverter& C, const std::vector<TFPoint>& Points) {
  auto* l = new TkxDXFLeader();
  for (const TFPoint& p : Points) l->ControlPoints.Add(p);
  C.GetModelLayout()->AddEntity(l);
  return l;
}

TEST(C9aLeaders, ArrowheadPlacedAlongTheFirstSegment) {
  struct Case {
    const char* What;
    std::vector<TFPoint> Points;
    // Direction in degrees from the next distinct vertex back to the tip. A path leaving to the
    // right therefore gives 180 and one going up gives -90. With the doubled tip the zero-length
    // segment is passed over and (-5, 0) decides, which gives 0.
    double Angle;
    // A first segment of 0.3 hides the arrowhead although it is longer than the arrow size of
    // 0.18, and the long segment after it does not help.
    bool Visible;
  } cases[] = {
      {"to the right", {{0, 0, 0}, {10, 0, 0}}, 180, true},
      {"upwards", {{0, 0, 0}, {0, 10, 0}}, -90, true},
      {"downwards", {{0, 0, 0}, {0, -10, 0}}, 90, true},
      {"to the left, the tip doubled", {{0, 0, 0}, {0, 0, 0}, {-5, 0, 0}, {-5, 5, 0}}, 0, true},
      {"first segment too short", {{0, 0, 0}, {0.3, 0, 0}, {10, 0, 0}}, 180, false},
      {"all points coincide", {{1, 1, 0}, {1, 1, 0}}, 0, false},
  };
  for (const Case& t : cases) {
    TkxDXFConverter conv;
    TkxDXFLeader* l = c9aLeader(conv, t.Points);
    l->FinishLoading(&conv);
    // No style was set, so loading has to bind STANDARD, whose arrow size of 0.18 returns below as
    // the insert's scale.
    EXPECT_EQ(l->GetStyle(), conv.DimStyleByName("STANDARD")) << t.What;
    TkxDXFInsert* arrow = l->GetArrowInsert();
    EXPECT_EQ(arrow->GetVisible(), t.Visible) << t.What;
    EXPECT_EQ(l->GetArrowPoint().X, t.Points.front().X);
    EXPECT_EQ(l->GetLastPoint().Y, t.Points.back().Y);
    // For a hidden arrowhead neither angle, scale nor block is laid down here, only that it is
    // hidden.
    if (!t.Visible) continue;
    EXPECT_NEAR(arrow->GetAngle(), t.Angle, 1e-4) << t.What;
    EXPECT_NEAR(arrow->GetScale().X, 0.18, 1e-12) << t.What;
    EXPECT_EQ(arrow->GetPoint().X, t.Points.front().X);
    ASSERT_NE(arrow->GetBlock(), nullptr) << t.What;  // the standard arrow block of the leader's kind
    EXPECT_EQ(arrow->GetBlock()->GetName(), std::string(StandardArrowBlockName(l->GetArrowType4())));
  }
}

TEST(C9aLeaders, NoArrowheadWithTheFlagClearOrOneVertex) {
  TkxDXFConverter conv;
  TkxDXFLeader* off = c9aLeader(conv, {{0, 0, 0}, {10, 0, 0}});
  // Has to be cleared before loading, because FinishLoading is where the arrow block gets bound.
  off->ArrowHeadFlag = 0;
  off->FinishLoading(&conv);
  EXPECT_FALSE(off->GetArrowInsert()->GetVisible());
  EXPECT_EQ(off->GetArrowInsert()->GetBlock(), nullptr);
  // A single vertex has no segment to take a direction from, so no block is bound.
  TkxDXFLeader* one = c9aLeader(conv, {{3, 3, 0}});
  one->FinishLoading(&conv);
  EXPECT_EQ(one->GetArrowInsert()->GetBlock(), nullptr);
}

TEST(C9aLeaders, StraightAndSplinePaths) {
  TkxDXFConverter conv;
  // The chords measure 5 (a 3-4-5 triangle), 6 and 5, so the running totals used as knots further
  // down are 5, 11 and 16.
  const std::vector<TFPoint> pts{{0, 0, 0}, {3, 4, 0}, {3, 10, 0}, {8, 10, 0}};
  TkxDXFLeader* straight = c9aLeader(conv, pts);
  straight->FinishLoading(&conv);
  ASSERT_EQ(straight->GetPointCount(), 4);
  TFPoint p;
  straight->GetPoint(1, p);
  EXPECT_EQ(p.X, 3);
  EXPECT_EQ(p.Y, 4);

  TkxDXFLeader* curved = c9aLeader(conv, pts);
  curved->PathType = 1;
  curved->FinishLoading(&conv);
  // Knots from the chord lengths: 0, 0, 5, 11, 16, then the total three more times.
  const std::vector<float> want{0, 0, 5, 11, 16, 16, 16, 16};
  ASSERT_EQ(curved->Knots.GetCount(), int32_t(want.size()));
  for (int32_t i = 0; i < curved->Knots.GetCount(); ++i) EXPECT_FLOAT_EQ(curved->Knots.GetItem(i), want[i]);
  EXPECT_GT(curved->GetPointCount(), 4);  // a curve, not the control polygon
  TFRect box;
  curved->GetBox(box);
  EXPECT_LE(box.Left, 0);
  // The last vertex lies at X 8; the bound leaves a little slack below it.
  EXPECT_GE(box.Right, 7.9);
}

TEST(C9aLeaders, HookLines) {
  struct Case {
    const char* What;
    std::vector<TFPoint> Points;
    bool Hook;
    int32_t HookDirection;
    double Width, Gap, TextAbove;
    TFPoint Direction;
    // Without a hook, a point one arrow size (0.18) to the right or left of the last vertex is put
    // in before it, giving 10.18 or 9.82. With a hook and text above, the line is carried on by
    // width plus gap, 4 + 1 = 5, along the direction: after a slanted segment as a new vertex at X
    // 15, after a level one by moving the last vertex from 10 to 15.
    std::vector<TFPoint> Want;
  } cases[] = {
      {"no hook, to the right", {{0, 0, 0}, {10, 0, 0}}, false, 1, 0, 0, 0, {1, 0, 0},
       {{0, 0, 0}, {10.18, 0, 0}, {10, 0, 0}}},
      {"no hook, to the left", {{0, 0, 0}, {10, 0, 0}}, false, 0, 0, 0, 0, {1, 0, 0},
       {{0, 0, 0}, {9.82, 0, 0}, {10, 0, 0}}},
      {"hook without text above", {{0, 0, 0}, {10, 5, 0}}, true, 1, 4, 1, 0, {1, 0, 0}, {{0, 0, 0}, {10, 5, 0}}},
      {"underline after a slanted segment", {{0, 0, 0}, {10, 5, 0}}, true, 0, 4, 1, 1, {1, 0, 0},
       {{0, 0, 0}, {10, 5, 0}, {15, 5, 0}}},
      {"underline after a level segment", {{0, 5, 0}, {10, 5, 0}}, true, 0, 4, 1, 1, {1, 0, 0},
       {{0, 5, 0}, {15, 5, 0}}},
  };
  for (const Case& t : cases) {
    TkxDXFConverter conv;
    TkxDXFLeader* l = c9aLeader(conv, t.Points);
    // The hook line is added without loading, so the default style has not been bound yet and is
    // set by hand.
    l->SetStyle(conv.DimStyleByName("STANDARD"));
    l->AddHookLine(t.Hook, t.HookDirection, t.Width, t.Gap, t.TextAbove, t.Direction);
    ASSERT_EQ(l->ControlPoints.GetCount(), int32_t(t.Want.size())) << t.What;
    for (std::size_t i = 0; i < t.Want.size(); ++i) {
      EXPECT_NEAR(l->ControlPoints.GetPoint(int32_t(i)).X, t.Want[i].X, 1e-12) << t.What << " " << i;
      EXPECT_NEAR(l->ControlPoints.GetPoint(int32_t(i)).Y, t.Want[i].Y, 1e-12) << t.What << " " << i;
    }
  }
}

// The walk reaches the path and then the arrow block, turned and scaled at
// the tip, whatever the drawing's expand setting.
TEST(C9aLeaders, WalkEntersTheArrowBlock) {
  TkxDXFConverter conv;
  auto* blk = static_cast<TkxDXFBlock*>(conv.CreateEntry(conv.Blocks, TkxDXFBlock::ClassInfo, "PFEIL"));
  auto* line = new TkxDXFLine();
  line->SetPoint({0, 0, 0});
  line->Point1 = {-1, 0.5, 0};
  blk->AddEntity(line);
  TkxDXFLeader* l = c9aLeader(conv, {{2, 3, 0}, {12, 3, 0}});
  l->SetArrowSize(2);
  l->SetArrowBlock4(blk);
  l->FinishLoading(&conv);
  ASSERT_EQ(l->GetArrowInsert()->GetBlock(), blk);
  // Switched off so that the walk has to turn it on for the arrow block itself; the callback sees
  // it on, and it must be off again afterwards.
  conv.ExpandInserts = false;
  std::vector<std::string> seen;
  TFPoint end{};
  TkxIterateState state;
  // The state has to be in place during the walk, since the callback reads the current matrix from
  // the converter's IterateState.
  TkxIterateStateScope scope(&conv, &state);
  l->Iterate(&conv, [&](TkxDXFEntity* e) {
    if (e == l) seen.push_back("leader");
    if (e == line) {
      seen.push_back("line");
      EXPECT_TRUE(conv.ExpandInserts);
      end = TransformPointByMatrix(line->Point1, conv.IterateState->Matrix);
    }
    // The insert itself must not reach the callback, only the block's contents; otherwise the
    // expected list would hold a third entry.
    if (e == l->GetArrowInsert()) seen.push_back("insert");
    return 1;
  }, nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"leader", "line"}));
  EXPECT_FALSE(conv.ExpandInserts);
  // (-1, 0.5) scaled by 2 and turned by 180 degrees about the tip (2, 3).
  EXPECT_NEAR(end.X, 4, 1e-6);
  EXPECT_NEAR(end.Y, 2, 1e-6);
  // The leader's box takes in the arrowhead.
  TFRect box;
  l->GetBox(box);
  // The path lies level at Y 3, so a lower edge of 2 can only come from the arrow block's line.
  EXPECT_NEAR(box.Bottom, 2, 1e-6);

  l->SetVisible(false);
  seen.clear();
  l->Iterate(&conv, [&](TkxDXFEntity* e) {
    seen.push_back(e == l ? "leader" : "other");
    return 1;
  }, nullptr);
  // The callback judges the hidden leader itself; its arrow block is not entered.
  EXPECT_EQ(seen, std::vector<std::string>{"leader"});
}

TEST(C9aLeaders, OverridesAndCopies) {
  TkxDXFConverter conv;
  TkxDXFLeader* l = c9aLeader(conv, {{0, 0, 0}, {10, 0, 0}});
  l->SetStyle(conv.DimStyleByName("STANDARD"));
  // Set to something other than 1 first, so the check below shows that SetArrowSize puts the scale
  // back to 1 and does not just meet a default.
  l->SetDimScale(4);
  l->SetArrowSize(2.5);
  EXPECT_EQ(l->GetDimScale(), 1);  // the size is taken as it is
  EXPECT_EQ(l->GetArrowSize(), 2.5);
  EXPECT_TRUE(l->GetOwnProperties()->IsOverridden(dvScale));
  EXPECT_EQ(conv.DimStyleByName("STANDARD")->GetArrowSize(), 0.18);  // the style keeps its value

  TkxCADExtendedData data;
  ASSERT_TRUE(l->GetStyleOverrides(data));
  // Two names come first, then the code and value pairs for scale (40) at 3 and 4 and for arrow
  // size (41) at 5 and 6, and the closing brace at 7.
  ASSERT_EQ(data.GetCount(), 8);  // no arrow block bound yet
  EXPECT_EQ(data.GetDataString(0), "ACAD");
  EXPECT_EQ(data.GetDataString(1), "DSTYLE");
  EXPECT_EQ(data.GetDataInt16(3), 40);
  EXPECT_EQ(data.GetDataDouble(4), 1);
  EXPECT_EQ(data.GetDataInt16(5), 41);
  EXPECT_EQ(data.GetDataDouble(6), 2.5);
  EXPECT_EQ(data.GetDataString(data.GetCount() - 1), "}");

  TkxArrowSize size(0.5);
  EXPECT_TRUE(l->ApplyProperty(size));
  EXPECT_EQ(l->GetArrowSize(), 0.5);
  auto props = l->CreatePropertyList();
  bool listed = false;
  for (int32_t i = 0; i < props->GetCount(); ++i) {
    EXPECT_EQ(kx_cast<TkxControlPoints>(props->GetItem(i)), nullptr);
    if (auto* a = kx_cast<TkxArrowSize>(props->GetItem(i))) listed = a->Value == 0.5;
  }
  EXPECT_TRUE(listed);

  l->PathType = 1;
  // Loading before copying gives the source an arrow block, so the missing block in the copy shows
  // that the binding is not copied.
  l->FinishLoading(&conv);
  TkxDXFLeader copy;
  copy.AssignEntity(l);
  EXPECT_EQ(copy.PathType, 1);
  EXPECT_EQ(copy.GetStyle(), l->GetStyle());
  ASSERT_NE(copy.GetOwnProperties(), nullptr);
  // The overrides are equal in content but held in a separate object, so a later change to one
  // leader does not reach the other.
  EXPECT_NE(copy.GetOwnProperties(), l->GetOwnProperties());
  EXPECT_EQ(copy.GetArrowSize(), 0.5);
  EXPECT_EQ(copy.GetArrowInsert()->GetBlock(), nullptr);  // bound again at the next load
}

}  // namespace c9a_leaders
