// Points with the figures of the point style, vertices' face records, lines,
// solids and their corner order, the class registry and the size of a line.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxregistry.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace c7_points {
using namespace kv::cad;

// The point mode, size and layer all come from the converter, so each row gets a fresh one. A plus
// or a cross is two runs of 2 points, a circle of n parts one run of n + 1 and a square one run of
// 5. Mode 99 is 3 + 32 + 64: cross, circle and square in that order.
TEST(C7Points, FiguresByPointStyle) {
  const int32_t n = 12;
  struct Case {
    int32_t Mode;
    double Size;
    const char* Layer;
    std::vector<int32_t> Runs;  // empty: drawn as a dot
    // Distance from the point to the edge of its box. Cross arms reach the full size along the
    // diagonal, so size 4 gives 4 * 0.7071 = 2.83, past the circle and the square, which reach
    // half the size.
    double HalfExtent;
  } cases[] = {
      {0, 2, "0", {}, 0},
      {1, 2, "0", {}, 0},
      {2, 0, "0", {2, 2}, 1},  // size 0 counts as 1: plus with arms of 1
      {3, 2, "0", {2, 2}, 2 * 0.7071067811865476},
      {33, 2, "0", {n + 1}, 1},
      {99, 4, "0", {2, 2, n + 1, 5}, 2 * 0.7071067811865476 * 2},
      {34, 2, "DEFPOINTS", {}, 0},
      {64, 2, "defpoints", {1, 5}, 1},  // base figure 0: the point itself
  };
  for (const auto& c : cases) {
    TkxDXFConverter conv;
    conv.NumberOfPartsInCircle = n;
    conv.SetPointDisplayMode(c.Mode);
    conv.GetHeadVarStruct().PointSize = c.Size;
    TkxDXFPoint p;
    p.SetPoint({10, 20, 0});
    p.SetLayer(conv.LayerByName(c.Layer));
    // Loading builds the figure, so mode, size, position and layer have to be set before it.
    p.Loaded(&conv);
    const TkxPointFigure* f = p.GetFigure();
    if (c.Runs.empty()) {
      EXPECT_EQ(f, nullptr) << c.Mode;
      continue;
    }
    ASSERT_NE(f, nullptr) << c.Mode;
    EXPECT_EQ(f->RunCounts, c.Runs) << c.Mode;
    TFRect b;
    p.GetBox(b);
    EXPECT_NEAR(b.Right - 10, c.HalfExtent, 1e-9) << c.Mode;
    EXPECT_NEAR(20 - b.Bottom, c.HalfExtent, 1e-9) << c.Mode;
  }
}

// Thickness 3 doubles the plus from two runs to four. The raised copies come last, so the final
// point has Z 0 + 3.
TEST(C7Points, ThickFigureRepeatsRunsRaised) {
  TkxDXFConverter conv;
  conv.SetPointDisplayMode(2);
  TkxDXFPoint p;
  p.SetThickness(3);
  p.Loaded(&conv);
  ASSERT_NE(p.GetFigure(), nullptr);
  EXPECT_EQ(p.GetFigure()->RunCounts, (std::vector<int32_t>{2, 2, 2, 2}));
  EXPECT_EQ(p.GetFigure()->Points.back().Z, 3);
  // A copy drops the figure until it is loaded again.
  TkxDXFPoint q;
  q.AssignEntity(&p);
  EXPECT_EQ(q.GetFigure(), nullptr);
  EXPECT_EQ(q.GetThickness(), 3);
}

// The getters give 0 when a vertex has no face record, and setting a single index creates one with
// the others at 0. Assigning from a vertex without a record removes the target's.
TEST(C7Points, VertexFaceRecord) {
  TkxDXFVertex v;
  EXPECT_EQ(v.GetFaceIndex3(), 0);
  v.SetFaceIndex3(7);
  EXPECT_EQ(v.GetFaceIndex1(), 0);
  EXPECT_EQ(v.GetFaceIndex3(), 7);
  TkxDXFVertex plain;
  plain.Bulge = 0.5;
  v.AssignEntity(&plain);
  EXPECT_FALSE(v.HasFaceRecord());
  EXPECT_EQ(v.Bulge, 0.5);
}

TEST(C7Points, LineBoxAndLength) {
  TkxDXFLine l;
  l.SetPoint({0, 0, 0});
  l.Point1 = {10, 0, 0};
  l.SetThickness(5);
  TFRect b;
  l.GetBox(b);
  EXPECT_EQ(b.Left, 0);
  EXPECT_EQ(b.Right, 10);
  EXPECT_EQ(b.Z1, 0);
  EXPECT_EQ(b.Z2, 5);
  EXPECT_EQ(l.GetLength(), 10);
  // A length this small is reported as exactly 0.
  l.Point1 = {0, 0, 1e-5};
  EXPECT_EQ(l.GetLength(), 0);
}

TEST(C7Points, SolidCornerOrder) {
  struct Case {
    TFPoint Extrusion;
    // Corners in order around the outline: points 2 and 3 swap places, so the (0,10) set as point
    // 2 comes last. By the DXF rule for object coordinates an extrusion of -Z mirrors X, turning
    // 10 into -10.
    std::array<TFPoint, 4> Expected;
  } cases[] = {
      {{0, 0, 1}, {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}}},
      {{0, 0, -1}, {{{0, 0, 0}, {-10, 0, 0}, {-10, 10, 0}, {0, 10, 0}}}},
  };
  for (const auto& c : cases) {
    // The casts give both elements one type, which the braced list needs. A 3D face has to meet
    // the same expectations as a solid.
    for (TkxDXFSolid* s : {static_cast<TkxDXFSolid*>(new TkxDXFSolid()), static_cast<TkxDXFSolid*>(new TkxDXF3dFace())}) {
      s->SetPoint({0, 0, 0});
      s->Point1 = {10, 0, 0};
      s->SetPoint2({0, 10, 0});
      s->SetPoint3({10, 10, 0});
      s->SetExtrusion(c.Extrusion);
      s->Loaded(nullptr);
      std::array<TFPoint, 4> got;
      s->GetCorners(got);
      for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(got[i].X, c.Expected[i].X, 1e-12) << c.Extrusion.Z << " " << i;
        EXPECT_NEAR(got[i].Y, c.Expected[i].Y, 1e-12) << c.Extrusion.Z << " " << i;
      }
      EXPECT_EQ(s->HasOutline(), c.Extrusion.Z < 0);
      // Loading again with the default extrusion has to drop the outline left from the mirrored
      // load.
      s->SetExtrusion({0, 0, 1});
      s->Loaded(nullptr);
      EXPECT_FALSE(s->HasOutline());
      delete s;
    }
  }
}

// The registry outlives a single test, so it is emptied first and last to keep entries from
// leaking into other tests. An entry is found by its name, in either case, together with its
// number.
TEST(C7Points, ClassRegistry) {
  TkxCADExtendedData data;
  ReleaseEntityClassRegistry();
  EXPECT_EQ(CreateRegisteredEntity("SVG", 3, nullptr, data), nullptr);
  RegisterEntityClass("SVG", 3, TkxDXFLine::ClassInfo);
  // Apart from case this repeats the key registered just before. The first registration wins, so
  // the lookup below still creates a line.
  RegisterEntityClass("svg", 3, TkxDXFSolid::ClassInfo);
  RegisterEntityClass("Svg", 4, TkxDXFPoint::ClassInfo);
  std::unique_ptr<TkxDXFEntity> a(CreateRegisteredEntity("svg", 3, nullptr, data));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(&a->GetClass(), &TkxDXFLine::ClassInfo);
  std::unique_ptr<TkxDXFEntity> b(CreateRegisteredEntity("SVG", 4, nullptr, data));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetEntType(), cePoint);
  EXPECT_EQ(CreateRegisteredEntity("SVG", 5, nullptr, data), nullptr);
  EXPECT_EQ(CreateRegisteredEntity("PDF", 3, nullptr, data), nullptr);
  ReleaseEntityClassRegistry();
  EXPECT_EQ(CreateRegisteredEntity("SVG", 3, nullptr, data), nullptr);
}

TEST(C7Points, LineStaysLean) {
  // 120 bytes fit a 128-byte heap chunk; with the model list and the handle
  // index a line then stays below 150 bytes.
  EXPECT_LE(sizeof(TkxDXFLine), 120u);
  TkxDXFLine l;
  l.SetLineWeight(lwByLayer);
  l.SetLineTypeScale(1);
  l.SetThickness(0);
  l.SetExtrusion({0, 0, 1});
  EXPECT_FALSE(l.HasExtrusion());
  // A deviation of 1e-10 from the default direction still counts as the default.
  l.SetExtrusion({0, 0, 1.0000000001});
  EXPECT_FALSE(l.HasExtrusion());
  l.SetExtrusion({0, 0, -1});
  EXPECT_TRUE(l.HasExtrusion());
  EXPECT_EQ(l.GetExtrusion().Z, -1);
  l.InitLineWeight(35);
  EXPECT_DOUBLE_EQ(l.GetLineWeight(), 0.35);
  // The first call turned 35 into 0.35; a second call leaves a weight that is already set alone.
  l.InitLineWeight(50);
  EXPECT_DOUBLE_EQ(l.GetLineWeight(), 0.35);
}

}  // namespace c7_points

namespace c7_points {

TEST(C7Points, LinePropertiesApplyPresentCoordinates) {
  TkxDXFLine l;
  l.Point1 = {1, 2, 3};
  TkxPoint1 p;
  p.Point = {7, 8, 9};
  // The mask decides which coordinates are taken over, so the 8 and 9 are ignored and the line
  // keeps its 2 and 3.
  p.Mask = 1;  // only X present
  EXPECT_TRUE(l.ApplyProperty(p));
  EXPECT_EQ(l.Point1.X, 7);
  EXPECT_EQ(l.Point1.Y, 2);
  EXPECT_EQ(l.Point1.Z, 3);
  TkxLineTypeScale s(2.5);
  l.ApplyProperty(s);
  EXPECT_EQ(l.GetLineTypeScale(), 2.5);
}

}  // namespace c7_points

namespace c7_points {

TEST(C7Points, SortEntsTableOrders) {
  // The same reordering through slots (small handle range) and through
  // sorting by keys (a range of 5,000,000 or more).
  struct Case {
    uint64_t Base;
    uint64_t FarHandle;  // an extra table entry widening the range, or 0
  } cases[] = {{0, 0}, {0, 0x10 + 5000000}};
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<TkxDXFLine>> owned;
    std::vector<TkxDXFEntity*> list;
    for (uint64_t h : {0x10, 0x20, 0x21}) {
      owned.push_back(std::make_unique<TkxDXFLine>());
      owned.back()->SetHandle(h);
      list.push_back(owned.back().get());
    }
    TkxDXFSortEntsTable t;
    // An entity without an entry sorts by its own handle. The keys are 0x10 for 0x10, 0x30 for
    // 0x20 and 0x10 or 0x11 for 0x21, which puts 0x21 between the other two.
    t.EntityHandles.Add(0x20);
    t.SortHandles.Add(0x30);
    t.EntityHandles.Add(0x21);
    t.SortHandles.Add(c.FarHandle ? 0x11 : 0x10);  // 0x10: joins the slot of 0x10 after it
    if (c.FarHandle) {
      // No entity in the list has this handle; the entry only stretches the range.
      t.EntityHandles.Add(int64_t(c.FarHandle));
      t.SortHandles.Add(int64_t(c.FarHandle));
    }
    t.SortEntities(list);
    std::vector<uint64_t> got;
    for (auto* e : list) got.push_back(e->GetHandle());
    EXPECT_EQ(got, (std::vector<uint64_t>{0x10, 0x21, 0x20})) << c.FarHandle;
  }
  TkxDXFSortEntsTable t;
  TkxDXFLine notAGroup;
  EXPECT_FALSE(t.ApplyToGroup(&notAGroup));
}

}  // namespace c7_points
