// Paper-space viewports: the model-to-paper matrix, numbering, the state
// tests, the walk through model space with clipping and frozen layers, clip
// boundaries, the "MVIEW" overrides; the VPORT entry and the active view.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxocs.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/kinds/kxviewports.h"
#include "cad/entities/model/kxconverter.h"

namespace c9v_viewports {
using namespace kv::cad;

// The tolerance is absolute and the checks are non-fatal, so a wrong X still lets Y and Z be
// reported under the same label.
void c9vVpNear(const TFPoint& A, const TFPoint& B, const char* What) {
  EXPECT_NEAR(A.X, B.X, 1e-9) << What;
  EXPECT_NEAR(A.Y, B.Y, 1e-9) << What;
  EXPECT_NEAR(A.Z, B.Z, 1e-9) << What;
}

TEST(C9vViewports, MatrixFromCentreHeightTwistAndDirection) {
  struct Case {
    const char* Name;
    TFPoint PCenter;
    double PHeight, VHeight;
    TFPoint MCenter, Target, Direction;
    double Twist;
    TFPoint Model, Paper;  // a model point and where it lands
  } cases[] = {
      {"centre", {100, 50, 0}, 20, 10, {5, 5, 0}, {0, 0, 0}, {0, 0, 1}, 0, {5, 5, 0}, {100, 50, 0}},
      {"scale 2", {100, 50, 0}, 20, 10, {5, 5, 0}, {0, 0, 0}, {0, 0, 1}, 0, {6, 4, 0}, {102, 48, 0}},
      {"both heights 0: scale 1", {0, 0, 0}, 0, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0, {3, 4, 0}, {3, 4, 0}},
      {"view height 0: scale 1", {0, 0, 0}, 10, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 0, {3, 4, 0}, {3, 4, 0}},
      {"zero direction is plan", {0, 0, 0}, 10, 5, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, {3, 4, 0}, {6, 8, 0}},
      {"target moves the view", {10, 10, 0}, 1, 1, {0, 0, 0}, {7, 3, 0}, {0, 0, 1}, 0, {7, 3, 0}, {10, 10, 0}},
      // A twisted view turns model space the other way round.
      {"twist 90", {0, 0, 0}, 1, 1, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}, 90, {1, 0, 0}, {0, 1, 0}},
      // Looking from +X: model Y goes right, model Z goes up.
      {"side view Y", {0, 0, 0}, 1, 1, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0, {0, 1, 0}, {1, 0, 0}},
      {"side view Z", {0, 0, 0}, 1, 1, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, 0, {0, 0, 1}, {0, 1, 0}},
  };
  for (const Case& t : cases) {
    TkxDXFViewport vp;
    vp.SetPSpaceCenter(t.PCenter);
    vp.SetPSpaceHeight(t.PHeight);
    // The width is the same in each case and plays no part in the scale, which comes from the two
    // heights. It fixes the box edges at 15 to either side of the centre.
    vp.SetPSpaceWidth(30);
    vp.ViewHeight = t.VHeight;
    vp.SetMSpaceCenter(t.MCenter);
    vp.SetViewTarget(t.Target);
    vp.SetViewDirection(t.Direction);
    vp.SetTwistAngle(t.Twist);
    // The load step runs after the setters, because the matrix and the box checked below are
    // derived from the values they stored.
    vp.Loaded(nullptr);
    // In "scale 2" the factor is 20 / 10 = 2. The model point (6, 4) lies (1, -1) from the view
    // centre (5, 5), which becomes (2, -2) on paper and lands at (102, 48).
    c9vVpNear(TransformPointByMatrix(t.Model, vp.GetMatrix()), t.Paper, t.Name);
    // A zero direction must read back as (0, 0, 1), so the plan cases expect Z = 1 and the side
    // views, looking along (1, 0, 0), expect 0.
    EXPECT_EQ(vp.GetViewDirection().Z, t.Direction.X == 0 && t.Direction.Y == 0 ? 1 : 0) << t.Name;
    // Left-top to right-bottom around the paper centre.
    EXPECT_EQ(vp.Box.Left, t.PCenter.X - 15) << t.Name;
    // Top is the larger Y here: a centre at Y = 50 with height 20 gives Top 60 and Bottom 40. With
    // height 0 both edges fall on the centre.
    EXPECT_EQ(vp.Box.Top, t.PCenter.Y + t.PHeight / 2) << t.Name;
    EXPECT_EQ(vp.Box.Bottom, t.PCenter.Y - t.PHeight / 2) << t.Name;
    EXPECT_EQ(vp.GetFrameRect().Right, t.PCenter.X + 15) << t.Name;
  }
  TkxDXFViewport vp;
  vp.SetMSpaceCenter({1, 2, 3});
  vp.OffsetMSpaceCenter({10, 20, 30});
  c9vVpNear(vp.GetMSpaceCenter(), {11, 22, 3}, "offset keeps Z");
}

TEST(C9vViewports, NumberedByHandleAndOffInModelSpace) {
  TkxDXFConverter conv;
  TkxDXFLayout* paper = conv.GetLayout(1);
  std::vector<TkxDXFViewport*> vps;
  // The handles are deliberately out of order, so that numbering by order of insertion would give
  // different indices from numbering by handle.
  for (uint64_t h : {0x30, 0x20, 0x40}) {
    auto* vp = new TkxDXFViewport();
    vp->SetHandle(h);
    ASSERT_GE(paper->AddEntity(vp), 0);
    vps.push_back(vp);
  }
  EXPECT_EQ(vps[0]->GetIndex(), 1);
  EXPECT_EQ(vps[1]->GetIndex(), 0);  // the smallest handle: the layout's own viewport
  EXPECT_EQ(vps[2]->GetIndex(), 2);
  EXPECT_EQ(vps[0]->GetOwner(), paper->GetPaperSpaceBlock());
  // Loading starts after all three are in the layout, since a viewport's number depends on the
  // handles of the others.
  for (TkxDXFViewport* vp : vps) conv.Loads(vp);
  // Number 0 is what keeps this one inactive; its neighbours were set up in the same way and
  // differ in their handles alone.
  EXPECT_FALSE(vps[1]->IsActive());
  EXPECT_TRUE(vps[0]->IsActive());
  EXPECT_TRUE(vps[2]->IsDrawn());

  // A viewport of the model-space block is off for good.
  auto* m = new TkxDXFViewport();
  // A real size is given so that the bad box expected below cannot be blamed on an empty
  // rectangle. The second viewport keeps its defaults and must behave the same.
  m->SetPSpaceWidth(10);
  m->SetPSpaceHeight(10);
  m->SetHandle(0x50);
  conv.GetModelLayout()->AddEntity(m);
  conv.GetModelLayout()->AddEntity(new TkxDXFViewport());
  auto* second = kx_cast<TkxDXFViewport>(conv.GetModelLayout()->GetEntity(1));
  conv.Loads(m);
  conv.Loads(second);
  for (TkxDXFViewport* v : {m, second}) {
    EXPECT_TRUE(v->InModelSpaceBlock());
    EXPECT_TRUE(v->IsOff());
    EXPECT_FALSE(v->IsActive());
    EXPECT_EQ(v->GetFrameFlag(), 0);
    EXPECT_FALSE(v->IsDrawn());
    TFRect b;
    v->GetBox(b);
    EXPECT_TRUE(IsBadRect(b));
    // The setter has no effect in the model-space block: the flag still reads 0 afterwards.
    v->SetFrameFlag(1);
    EXPECT_EQ(v->GetFrameFlag(), 0);
    // Switching on is refused as well. Status stays 0 here, while a viewport without an owner
    // would go to -1.
    v->SetOff(false);
    EXPECT_TRUE(v->IsOff());
    EXPECT_EQ(v->Status, 0);
  }
}

TEST(C9vViewports, ActiveAndBoxWithoutOwner) {
  struct Case {
    int32_t Status, ID, Index;
    uint32_t Flags;
    bool Active, HasBox;
  } cases[] = {
      {1, 1, 0, 0, false, false},  {1, 2, 0, 0, true, true},        {1, 1, 1, 0, true, true},
      {0, 2, 1, 0, false, true},   {-1, 2, 1, 0, false, false},     {1, 2, 1, 0x20000, false, false},
      {3, 5, 0, 0x10000, true, true},
  };
  // The first three cases show that ViewportID 1 and Index 0 must come together to make a viewport
  // inactive; either one alone does not. Status 0 is inactive but keeps its box, whereas -1 or the
  // flag 0x20000 takes the box away too. The flag 0x10000 changes neither result.
  for (const Case& t : cases) {
    TkxDXFViewport vp;
    vp.SetPSpaceWidth(4);
    vp.SetPSpaceHeight(2);
    vp.Loaded(nullptr);
    // The state fields are written directly and after loading, so the tests below see exactly the
    // combination in the table.
    vp.Status = t.Status;
    vp.ViewportID = t.ID;
    vp.Index = t.Index;
    vp.StatusFlags = t.Flags;
    EXPECT_EQ(vp.IsActive(), t.Active) << t.Status << " " << t.ID << " " << t.Index;
    TFRect b;
    vp.GetBox(b);
    EXPECT_EQ(!IsBadRect(b), t.HasBox) << t.Status << " " << t.ID << " " << t.Index;
  }
  TkxDXFViewport vp;
  vp.SetOff(true);
  EXPECT_EQ(vp.StatusFlags, 0x20000u);
  EXPECT_EQ(vp.Status, 0);
  // Switching on again clears the flag but does not make the viewport active: Status becomes -1,
  // not a positive number.
  vp.SetOff(false);
  EXPECT_EQ(vp.StatusFlags, 0u);
  EXPECT_EQ(vp.Status, -1);
}

// A drawing with three model lines (one on a layer frozen in the viewport,
// one far outside its view) and a paper layout with its own viewport and
// one that shows model space at scale 2.
struct TC9vVpDrawing {
  TkxDXFConverter Conv;
  TkxDXFLayer* Shown;
  TkxDXFLayer* Frozen;
  TkxDXFViewport* Main;
  TkxDXFViewport* View;
  TC9vVpDrawing() {
    Shown = kx_cast<TkxDXFLayer>(Conv.FindOrCreateTableEntry("SHOWN", skLayer));
    Frozen = kx_cast<TkxDXFLayer>(Conv.FindOrCreateTableEntry("FROZEN", skLayer));
    // The layers need known handles because a viewport lists its frozen layers by handle, not by
    // name or pointer.
    Shown->SetHandle(0x61);
    Frozen->SetHandle(0x62);
    TkxDXFLayout* model = Conv.GetModelLayout();
    // View shows model X from -5 to 15 and Y from -2.5 to 7.5, that is 40 x 20 paper units at
    // scale 2 around (5, 2.5). The first two lines lie inside, and the one at 500 is far outside.
    for (auto [a, b, layer] : {std::tuple{TFPoint{0, 0, 0}, TFPoint{10, 0, 0}, Shown},
                               std::tuple{TFPoint{0, 5, 0}, TFPoint{10, 5, 0}, Frozen},
                               std::tuple{TFPoint{500, 500, 0}, TFPoint{510, 500, 0}, Shown}}) {
      auto* l = new TkxDXFLine();
      l->SetPoint(a);
      l->Point1 = b;
      l->SetLayer(layer);
      model->AddEntity(l);
      Conv.Loads(l);
    }
    TkxDXFLayout* paper = Conv.GetLayout(1);
    Main = new TkxDXFViewport();
    // The handle must stay below View's 0x20, so that this viewport gets number 0 and View gets
    // number 1.
    Main->SetHandle(0x10);
    Main->SetPSpaceCenter({150, 100, 0});
    Main->SetPSpaceWidth(300);
    Main->SetPSpaceHeight(200);
    View = new TkxDXFViewport();
    View->SetHandle(0x20);
    View->SetPSpaceCenter({200, 100, 0});
    View->SetPSpaceWidth(40);
    View->SetPSpaceHeight(20);
    // The paper height 20 over this view height gives the scale of 2 on which the expected
    // coordinates depend.
    View->ViewHeight = 10;
    View->SetMSpaceCenter({5, 2.5, 0});
    // This must equal the handle given to the FROZEN layer above, otherwise its line would be
    // drawn like the others.
    View->FrozenLayers.Add(0x62);
    paper->AddEntity(Main);
    paper->AddEntity(View);
    Conv.Loads(Main);
    Conv.Loads(View);
  }
};

TEST(C9vViewports, WalkShowsModelSpaceClippedWithoutFrozenLayers) {
  struct Case {
    const char* Name;
    TFMatrix Walker;
    TFPoint Start, End;
  } cases[] = {
      {"plain", IdentityMatrix, {190, 95, 0}, {210, 95, 0}},
      {"walker scale", {{{0.5, 0, 0}, {0, 0.5, 0}, {0, 0, 1}, {1, 1, 0}}}, {96, 48.5, 0}, {106, 48.5, 0}},
  };
  for (const Case& t : cases) {
    TC9vVpDrawing d;
    d.Conv.ConversionMode = 1;  // the clip filter works while converting
    TkxIterateState state;
    state.Matrix = t.Walker;
    // While the scope lives, the converter's IterateState is this state. The callbacks read the
    // current matrix from it, and the walk has to hand it back unchanged.
    TkxIterateStateScope scope(&d.Conv, &state);
    std::vector<std::string> calls;
    std::vector<TFPoint> points;
    int frozenSeen = 0;
    TFRect clipSeen = EmptyFRect;
    WalkLayoutEntities(
        d.Conv.GetLayout(1), &d.Conv,
        [&](TkxDXFEntity* e) {
          if (auto* vp = kx_cast<TkxDXFViewport>(e)) {
            calls.push_back("vp" + std::to_string(vp->GetIndex()));
            // The result 1 lets the walk go on into model space through this viewport.
            return 1;
          }
          // The clip box has to be caught during the walk, because it is reset to a bad rectangle
          // by the time the walk returns.
          clipSeen = d.Conv.ClipBox;
          // The image skips entities on layers frozen in the viewport.
          if (e->GetLayer() == d.Frozen) {
            // The walk marks the layer for as long as this viewport is being shown. It still
            // passes the line on, and leaves skipping it to the callback.
            EXPECT_TRUE(d.Frozen->FrozenInViewport);
            ++frozenSeen;
            return 0;
          }
          EXPECT_FALSE(d.Shown->FrozenInViewport);
          EXPECT_TRUE(d.View->IsBusy());
          auto* l = kx_cast<TkxDXFLine>(e);
          calls.push_back("line");
          // The state's matrix already combines the viewport with the walker. Model (0, 0) is (-5,
          // -2.5) from the view centre, so it goes to (190, 95) on paper; the second walker halves
          // that and adds 1, giving (96, 48.5).
          points.push_back(TransformPointByMatrix(l->GetPoint(), d.Conv.IterateState->Matrix));
          points.push_back(TransformPointByMatrix(l->Point1, d.Conv.IterateState->Matrix));
          return 1;
        },
        [&](TkxDXFEntity* e) {
          calls.push_back("finish " + std::string(kx_cast<TkxDXFViewport>(e) ? "vp" : "other"));
          return 1;
        });
    // The layout's own viewport shows nothing; the far line is clipped.
    EXPECT_EQ(calls, (std::vector<std::string>{"vp1", "line", "finish vp"})) << t.Name;
    EXPECT_EQ(frozenSeen, 1) << t.Name;
    // This check is fatal because the next lines index into the vector.
    ASSERT_EQ(points.size(), 2u) << t.Name;
    c9vVpNear(points[0], t.Start, t.Name);
    c9vVpNear(points[1], t.End, t.Name);
    // The clip box is the viewport's rectangle as the walker sees it.
    TFRect expect = d.View->Box;
    // View's box runs from Left 180, Top 110 to Bottom 90. The scaling walker turns these into 91,
    // 56 and 46.
    TransformRect(expect, t.Walker);
    EXPECT_NEAR(clipSeen.Left, expect.Left, 1e-9) << t.Name;
    EXPECT_NEAR(clipSeen.Top, expect.Top, 1e-9) << t.Name;
    EXPECT_NEAR(clipSeen.Bottom, expect.Bottom, 1e-9) << t.Name;
    // Everything is back.
    EXPECT_FALSE(d.Frozen->FrozenInViewport);
    EXPECT_FALSE(d.Conv.ClipByBox);
    EXPECT_TRUE(IsBadRect(d.Conv.ClipBox));
    EXPECT_FALSE(d.View->IsBusy());
    // The scope is still open here, so this proves that the walk itself restored the matrix and
    // not the scope's end.
    EXPECT_EQ(state.Matrix.M[0][0], t.Walker.M[0][0]);
    EXPECT_EQ(d.Conv.GetMatrix().M[0][0], 1);
  }
}

TEST(C9vViewports, WalkOfViewportsNotShowingModelSpace) {
  struct Case {
    const char* Name;
    int32_t Status;
    bool Off;
    std::vector<std::string> Calls;
  } cases[] = {
      {"on, not active", -1, false, {}},
      {"off", 0, true, {"vp", "finish"}},
  };
  for (const Case& t : cases) {
    TkxDXFViewport vp;
    vp.Loaded(nullptr);
    vp.Status = t.Status;
    vp.ViewportID = 1;
    vp.Index = 0;
    // An off viewport is still reported to both callbacks, whereas one that is on but not active
    // is passed over without a call.
    if (t.Off) vp.SetOff(true);
    std::vector<std::string> calls;
    // No converter is needed, since neither case goes into model space.
    vp.Iterate(
        nullptr, [&](TkxDXFEntity*) { calls.push_back("vp"); return 1; },
        [&](TkxDXFEntity*) { calls.push_back("finish"); return 1; });
    EXPECT_EQ(calls, t.Calls) << t.Name;
  }
}

TEST(C9vViewports, ViewportReachedAgainWhileBusyAddsNothing) {
  TC9vVpDrawing d;
  // Model space inserts the paper layout's block, and with it the viewport.
  auto* ins = new TkxDXFInsert();
  // This closes a loop: the paper layout leads to View, View to model space, and the insert back
  // to the block that holds View. The busy mark is what ends it.
  ins->SetBlock(d.Conv.GetLayout(1)->GetPaperSpaceBlock());
  d.Conv.GetModelLayout()->AddEntity(ins);
  // Without this the walk would not go through the insert, and the loop would never be tried.
  d.Conv.ExpandInserts = true;
  int views = 0, lines = 0;
  WalkLayoutEntities(d.Conv.GetLayout(1), &d.Conv, [&](TkxDXFEntity* e) {
    if (e == d.View) ++views;
    if (e->GetEntType() == ceLine) ++lines;
    return 1;
  }, nullptr);
  EXPECT_EQ(views, 1);
  // The lines on the frozen layer and far outside the view count too, as this callback accepts
  // whatever it is given.
  EXPECT_EQ(lines, 3);  // no clipping outside conversion mode
  EXPECT_FALSE(d.View->IsBusy());
}

TEST(C9vViewports, ClipBoundaryByHandleAndKind) {
  TkxDXFConverter conv;
  TkxDXFBlock* paper = conv.GetLayout(1)->GetPaperSpaceBlock();
  auto* vp = new TkxDXFViewport();
  vp->SetHandle(0x40);
  // Being in the paper block gives the viewport an owner, and the polylines go into the same block
  // so that the search by handle can find them.
  paper->AddEntity(vp);
  struct Case {
    int Points;
    bool Clips;
  } cases[] = {{2, false}, {3, true}, {5, true}};
  uint64_t handle = 0x100;
  for (const Case& t : cases) {
    auto* pl = new TkxDXFLWPolyline();
    for (int i = 0; i < t.Points; ++i) {
      auto* v = new TkxDXFVertex();
      // The points follow a parabola, (0, 0), (1, 1), (2, 4), so three or more of them enclose an
      // area and do not fall on one line.
      v->Point = {double(i), double(i * i), 0};
      pl->InsertEntity(pl->GetVertexCount(), v);
    }
    pl->SetHandle(++handle);
    paper->AddEntity(pl);
    pl->Loaded(&conv);
    // The link from the previous round is dropped first, so that the new handle has to be looked
    // up.
    vp->ClipBoundary = nullptr;
    vp->ClipBoundaryHandle = int64_t(handle);
    EXPECT_EQ(vp->ResolveClipBoundary(nullptr), nullptr);  // no drawing, nothing searched
    // Resolving and judging are separate steps: the polyline with two points is found and linked,
    // yet null is returned because it cannot clip.
    EXPECT_EQ(vp->GetClipBoundary(&conv), t.Clips ? pl : nullptr) << t.Points;
    EXPECT_EQ(vp->ClipBoundary, pl);  // linked through the owner
    // Once the link is made the handle is spent and set to 0. A handle that finds nothing, such as
    // 0x999 below, is kept.
    EXPECT_EQ(vp->ClipBoundaryHandle, 0);
  }
  vp->ClipBoundary = nullptr;
  vp->ClipBoundaryHandle = 0x999;
  EXPECT_EQ(vp->ResolveClipBoundary(&conv), nullptr);
  EXPECT_EQ(vp->ClipBoundaryHandle, 0x999);

  // Without an owner the current layout is searched and nothing is linked.
  auto* line = new TkxDXFLine();
  line->SetHandle(0x300);
  conv.GetModelLayout()->AddEntity(line);
  TkxDXFViewport free;
  free.ClipBoundaryHandle = 0x300;
  EXPECT_EQ(free.ResolveClipBoundary(&conv), line);
  EXPECT_EQ(free.ClipBoundary, nullptr);
  EXPECT_EQ(free.GetClipBoundary(&conv), nullptr);  // a line cannot clip
  // Setting a boundary raises the flag 0x10000 even for a line, which GetClipBoundary has just
  // turned down.
  free.SetClipBoundary(line);
  EXPECT_EQ(free.StatusFlags & 0x10000u, 0x10000u);
}

TEST(C9vViewports, MViewOverridesAndCopies) {
  TkxDXFViewport vp;
  vp.SetViewTarget({1, 2, 3});
  vp.SetViewDirection({0, 1, 1});
  vp.SetTwistAngle(30);
  vp.ViewHeight = 40;
  vp.SetMSpaceCenter({5, 6, 0});
  vp.SetFrontClip(7);
  vp.SetBackClip(-8);
  TkxCADExtendedData data;
  EXPECT_TRUE(vp.GetStyleOverrides(data));
  // The 14 items are the application name, "MVIEW", the opening brace, one integer, two points,
  // seven reals and the closing brace. Their order is fixed, so the checks below go by position.
  ASSERT_EQ(data.GetCount(), 14);
  EXPECT_EQ(data.GetDataCode(0), 1001);
  EXPECT_EQ(data.GetDataString(0), "ACAD");
  EXPECT_EQ(data.GetDataString(1), "MVIEW");
  EXPECT_EQ(data.GetDataString(2), "{");
  EXPECT_EQ(data.GetDataInt16(3), 16);
  c9vVpNear(data.GetDataPoint(4), {1, 2, 3}, "target");
  c9vVpNear(data.GetDataPoint(5), {0, 1, 1}, "direction");
  // In order: twist, view height, the view centre's X and Y, a value this test does not set, then
  // front and back clip.
  const double reals[] = {30, 40, 5, 6, 50, 7, -8};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(data.GetDataCode(6 + i), 1040);
    EXPECT_NEAR(data.GetDataDouble(6 + i), reals[i], 1e-6) << i;
  }
  EXPECT_EQ(data.GetDataString(13), "}");

  vp.FrozenLayers.Add(0x77);
  vp.Status = 4;
  vp.XDataAppName = "ACAD";
  // The source is loaded before copying so that it has a matrix and a box; the copy must take over
  // the first and not the second.
  vp.Loaded(nullptr);
  TkxDXFViewport copy;
  copy.AssignEntity(&vp);
  EXPECT_EQ(copy.FrozenLayers.GetCount(), 1);
  EXPECT_EQ(copy.Status, 4);
  EXPECT_EQ(copy.GetTwistAngle(), 30);
  EXPECT_EQ(copy.XDataAppName, "ACAD");
  EXPECT_EQ(copy.GetMatrix().M[0][0], vp.GetMatrix().M[0][0]);
  EXPECT_TRUE(IsBadRect(copy.Box));  // recomputed by its own load step
}

TEST(C9vViewports, ActiveVportGivesTheModelView) {
  TkxDXFConverter conv;
  // A converter that has read no drawing must still provide an active view entry.
  TkxDXFVport* v = conv.GetActiveVPort();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->GetEntName(), "*ACTIVE");
  v->SetViewDirection({0, 0, 0});
  c9vVpNear(v->GetViewDirection(), {0, 0, 1}, "zero direction");
  struct Case {
    TFPoint Direction;
    double Twist;
  } cases[] = {{{0, 0, 1}, 0}, {{0, 0, 1}, 45}, {{1, 1, 1}, 0}, {{0, -1, 0.5}, 10}};
  for (const Case& t : cases) {
    v->SetViewDirection(t.Direction);
    v->SetTwistAngle(t.Twist);
    v->SetViewHeight(25);
    // The entry is handed over again in each round, after its setters, before the converter's view
    // matrix and twist are read.
    conv.SetActiveVPort(v);
    TFMatrix expect = MakeViewDirectionMatrix(t.Direction, t.Twist);
    // Three columns cover the whole matrix, as points are row vectors: rows 0 to 2 hold the axes
    // and row 3 the shift.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(conv.GetViewMatrix().M[r][c], expect.M[r][c], 1e-6);
    // A twist alone does not make the view 3D: (0, 0, 1) turned by 45 is still flat, while (0, -1,
    // 0.5) is not.
    EXPECT_EQ(conv.IsActiveView3D(), t.Direction.X != 0 || t.Direction.Y != 0);
    EXPECT_NEAR(conv.GetActiveTwistAngle(), t.Twist, 1e-5);
  }
  EXPECT_EQ(v->GetViewHeight(), 25);
  // An entry without a name falls back to its type name.
  TkxDXFVport unnamed;
  EXPECT_EQ(unnamed.GetEntName(), "VPORT");
  TkxDXFVport copy;
  v->ViewCenter = {3, 4, 0};
  v->UCSPerViewport = 1;
  copy.AssignEntity(v);
  EXPECT_EQ(copy.ViewCenter.Y, 4);
  EXPECT_EQ(copy.UCSPerViewport, 1);
  EXPECT_EQ(copy.GetName(), "*ACTIVE");
}

}  // namespace c9v_viewports
