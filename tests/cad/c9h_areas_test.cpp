// Poly-polygons, wipeouts, gradient polygons and the hatch's own settings:
// closing loops, boxes, outlines from clip boundaries, gradient names and
// colours, pattern kinds, turning and scaling of pattern lines, MPOLYGON
// offsets and copies.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"

namespace c9h_areas {
using namespace kv::cad;

TEST(C9hAreas, PolyPolygonLoopsAreClosedAndBoxed) {
  TkxDXFConverter conv;
  TkxCADPolyPolygon p;
  auto* tri = p.AddPolygon();
  tri->Add({0, 0});
  tri->Add({4, 0});
  tri->Add({0, 3});
  auto* closed = p.AddPolygon();
  closed->Add({-1, -2});
  closed->Add({1, -2});
  closed->Add({1, 1});
  // Ends 1e-10 away from its start, which still counts as closed, so Loaded adds no fifth point.
  closed->Add({-1, -2 + 1e-10});
  p.AddPolygon();  // empty: left alone
  // Closes open loops by appending a copy of their first point: tri goes from three points to
  // four. The empty third loop must not get a point, as it has no first one to copy.
  p.Loaded(&conv);
  EXPECT_EQ(tri->GetCount(), 4);
  EXPECT_EQ(tri->GetLast().X, 0);
  EXPECT_EQ(tri->GetLast().Y, 0);
  EXPECT_EQ(closed->GetCount(), 4);
  EXPECT_EQ(p.GetPolygon(2)->GetCount(), 0);
  TFRect b;
  // The box joins both filled loops: left -1 and bottom -2 come from the second, right 4 and top 3
  // from the triangle. Y runs up, so Bottom is the smaller value.
  p.GetBox(b);
  EXPECT_EQ(b.Left, -1);
  EXPECT_EQ(b.Right, 4);
  EXPECT_EQ(b.Bottom, -2);
  EXPECT_EQ(b.Top, 3);
  EXPECT_EQ(b.Z1, 0);
  ASSERT_NE(p.GetLayer(), nullptr);
  EXPECT_EQ(p.GetLayer()->GetName(), "0");
  EXPECT_EQ(p.GetPatternName(), "SOLID");
  EXPECT_TRUE(p.GetSolidFill());
  auto props = p.CreatePropertyList();
  ASSERT_NE(p.FindPropertyByClass(TkxHatchName::ClassInfo), nullptr);

  // A copy takes the non-empty loops only.
  TkxCADPolyPolygon q;
  // Three loops become two, so loop indices in a copy can differ from those in its source. The
  // loops are new objects and not shared.
  q.AssignEntity(&p);
  EXPECT_EQ(q.GetPolygonCount(), 2);
  EXPECT_NE(q.GetPolygon(0), tri);
}

TEST(C9hAreas, EmptyAreasKeepTheEmptyBoxAndNoPattern) {
  TkxDXFConverter conv;
  TkxCADHatch h;
  // Kind 2 supplies one pattern line, so the empty output checked below comes from the missing
  // area and not from a missing pattern.
  h.SetHatchStyle(2);
  h.SetHatchStyle(8);  // keeps the horizontal line
  ASSERT_EQ(h.PatternLines.size(), 1u);
  h.AddBoundary(1);  // a path without edges
  h.Loaded(&conv);
  TFRect b;
  h.GetBox(b);
  EXPECT_TRUE(IsBadRect(b));
  EXPECT_EQ(h.GetPatternOutput().GetCount(), 0);
  int corners = 0;
  // A box that was never filled must give no corners at all; otherwise its placeholder limits
  // would leak into the extents of a caller.
  h.EnumPoints(true, [&](const TFPoint&) { ++corners; });
  EXPECT_EQ(corners, 0);
}

TEST(C9hAreas, WipeoutOutlinesFromClipBoundaries) {
  struct Case {
    std::string Name;
    // Type 1 takes two opposite corners and expands them to four points, and with a single corner
    // gives no outline; type 2 takes the vertices as they are.
    uint8_t ClipType;
    std::vector<TF2DPoint> Clip;
    std::vector<TFPoint> Want;
  } cases[] = {
      {"rectangle", 1, {{-0.5, -0.5}, {0.5, 0.5}}, {{10, 23, 0}, {14, 23, 0}, {14, 20, 0}, {10, 20, 0}}},
      {"rectangle with one corner", 1, {{-0.5, -0.5}}, {}},
      {"polygon", 2, {{-0.5, -0.5}, {0.5, -0.5}, {0, 0.5}}, {{10, 23, 0}, {14, 23, 0}, {12, 20, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxDXFConverter conv;
    TkxCADWipeout w;
    w.SetPoint({10, 20, 0});
    w.UVector = {4, 0, 0};
    w.VVector = {0, 3, 0};
    w.ClipType = c.ClipType;
    // Clip points count in units of UVector and VVector from the middle of the frame, with Y
    // running down. For (-0.5, -0.5), X is 10 + (-0.5 + 0.5) * 4 = 10 and Y is 20 + (0.5 + 0.5) *
    // 3 = 23.
    for (const auto& p : c.Clip) w.AddClipPoint(p.X, p.Y);
    w.Loaded(&conv);
    ASSERT_EQ(w.GetPointCount(), int32_t(c.Want.size()));
    for (std::size_t i = 0; i < c.Want.size(); ++i) {
      TFPoint p;
      w.GetPoint(int32_t(i), p);
      EXPECT_NEAR(p.X, c.Want[i].X, 1e-12) << i;
      EXPECT_NEAR(p.Y, c.Want[i].Y, 1e-12) << i;
    }
    EXPECT_TRUE(w.GetClosed());
    // The outline of a wipeout stays closed whatever the setter is given.
    w.SetClosed(false);
    EXPECT_TRUE(w.GetClosed());
  }
}

TEST(C9hAreas, WipeoutFrameSizes) {
  TkxCADWipeout w;
  EXPECT_EQ(w.GetFlags32() & 0xFF, 7u);
  w.SetPoint({10, 20, 0});
  w.UVector = {4, 0, 0};
  w.VVector = {0, 3, 0};
  EXPECT_EQ(w.GetWidth(), 4);
  // Width and height keep their ratio: 8 / 4 = 2 scales both vectors, so VVector goes from 3 to 6.
  w.SetWidth(8);
  EXPECT_EQ(w.UVector.X, 8);
  EXPECT_EQ(w.VVector.Y, 6);
  EXPECT_EQ(w.GetHeight(), 6);
  TkxHeight h(12);
  // A height property works the same way: 12 / 6 = 2 doubles the width from 8 to 16 too.
  EXPECT_TRUE(w.ApplyProperty(h));
  EXPECT_EQ(w.GetWidth(), 16);
  // Only the size of the factor counts, so the frame halves without being mirrored; the corners
  // below still lie on the positive side. A factor of zero is ignored, since the vectors could not
  // be scaled back from nothing.
  w.ScaleVectors(-0.5);
  EXPECT_EQ(w.GetWidth(), 8);
  w.ScaleVectors(0);
  EXPECT_EQ(w.GetWidth(), 8);
  // The corners are the insertion point (10, 20) plus UVector (8, 0), VVector (0, 6) or both.
  const TFPoint o = w.GetOppositeCorner(), u = w.GetUCorner(), v = w.GetVCorner();
  EXPECT_EQ(o.X, 18);
  EXPECT_EQ(o.Y, 26);
  EXPECT_EQ(u.X, 18);
  EXPECT_EQ(u.Y, 20);
  EXPECT_EQ(v.X, 10);
  EXPECT_EQ(v.Y, 26);
  // A frame without width keeps its vectors.
  TkxCADWipeout z;
  z.UVector = {0, 0, 0};
  // No factor can be derived from a width of 0, so both vectors stay as they are.
  z.SetWidth(5);
  EXPECT_EQ(z.UVector.X, 0);
  EXPECT_EQ(z.VVector.Y, 1);
  TkxCADWipeout copy;
  w.AddClipPoint(1, 2);
  copy.AssignEntity(&w);
  EXPECT_EQ(copy.GetClipPointCount(), 1);
  EXPECT_EQ(copy.UVector.X, w.UVector.X);
}

TEST(C9hAreas, GradientNamesAndColours) {
  struct Case {
    std::string Name;
    uint8_t Type;
  } cases[] = {{"linear", 4},           {std::string("Linear\0\0", 8), 4},
               {"", 0},                 {std::string("\0", 1), 0},
               {"CURVED", 1},           {"invsPherical", 9},
               {"INVHEMISPHERICAL", 8}, {"RADIAL", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxCADGradientPolygon g;
    // Names match in any letter case and with trailing NUL characters. The table builds those
    // strings with an explicit length, because a plain literal would end at the first NUL. An
    // empty name means type 0, a solid fill.
    g.SetGradientName(c.Name);
    EXPECT_EQ(g.GradientType, c.Type);
    EXPECT_EQ(g.GetPatternName(), c.Type ? "GRADIENT" : "SOLID");
  }
  TkxCADGradientPolygon g;
  EXPECT_EQ(g.GetGradientColorRGB(0), 0xFF0000);  // blue
  EXPECT_EQ(g.GetGradientColorRGB(1), 0xFFFFFF);
  // Index 2 lies beyond the two gradient colours: the value 1 set here is not read back, and the
  // getter answers 7.
  g.SetGradientColor(2, MakeColorCAD(0, 1));
  g.SetGradientColor(1, MakeColorCAD(0, 1));
  EXPECT_EQ(g.GetGradientColor(2).Kind, 0);
  EXPECT_EQ(g.GetGradientColor(2).Value, 7);
  EXPECT_EQ(g.GetGradientColorRGB(1), ColorCADToRGB(MakeColorCAD(0, 1), nullptr));
  g.SetGradientAngle(30);
  g.GradientCentered = false;
  g.SetGradientName("SPHERICAL");
  TkxCADCurvePolygon c;
  // Copying between the two kinds carries the gradient over, while the target keeps its own entity
  // type.
  c.AssignEntity(&g);
  EXPECT_EQ(c.GradientType, 5);
  EXPECT_EQ(c.GetGradientAngle(), 30);
  EXPECT_FALSE(c.GradientCentered);
  EXPECT_EQ(c.GetGradientColor(1).Value, 1);
  EXPECT_EQ(c.GetEntType(), ceCurvePolygon);
}

TEST(C9hAreas, HatchKindsReplaceOrKeepPatternLines) {
  struct Case {
    uint8_t Kind;
    std::vector<double> Angles;
    std::vector<double> OffsetY;
  } cases[] = {{2, {0}, {1}},        {3, {90}, {1}},           {4, {-45}, {1}},  {5, {45}, {-1}},
               {6, {0, 90}, {1, 1}}, {7, {45, -45}, {-1, 1}}, {1, {}, {}},      {9, {}, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.Kind));
    TkxCADHatch h;
    EXPECT_EQ(h.GetHatchStyle(), 8);
    // This line must vanish for each kind in the table, including 1 and 9, which leave no lines.
    // The base point of 0 checked below shows that kinds 2 to 7 build new lines and don't alter
    // this one.
    h.AddPatternLine({1, 2, 0}, 3, 10);
    h.SetHatchStyle(c.Kind);
    EXPECT_EQ(h.GetHatchStyle(), c.Kind);
    ASSERT_EQ(h.PatternLines.size(), c.Angles.size());
    for (std::size_t i = 0; i < c.Angles.size(); ++i) {
      EXPECT_EQ(h.PatternLines[i]->Angle, c.Angles[i]);
      EXPECT_EQ(h.PatternLines[i]->Offset.X, 1);
      EXPECT_EQ(h.PatternLines[i]->Offset.Y, c.OffsetY[i]);
      EXPECT_EQ(h.PatternLines[i]->BasePoint.X, 0);
      EXPECT_FALSE(h.PatternLines[i]->HasDashes);
    }
  }
  // The raw setter changes nothing else; a kind of 8 keeps the lines.
  TkxCADHatch h;
  h.AddPatternLine({0, 0, 0}, 1, 0);
  h.SetHatchStyleRaw(3);
  EXPECT_EQ(h.PatternLines.size(), 1u);
  // Kind 3 would have built a line at 90 degrees; the angle of 0 shows that the lines were left
  // alone.
  EXPECT_EQ(h.PatternLines[0]->Angle, 0);
  h.SetHatchStyle(8);
  EXPECT_EQ(h.PatternLines.size(), 1u);
}

TEST(C9hAreas, HatchAngleAndScaleTransformTheLines) {
  TkxCADHatch h;
  auto* l = h.AddPatternLine({1, 0, 0}, 0, 0);
  l->Offset = {0, 2, 0};
  l->SetDashes({4, -1});
  // A scale of zero is ignored, as it would collapse the lines for good.
  h.SetPatternScale(0);
  EXPECT_EQ(l->Offset.Y, 2);
  h.SetPatternScale(2);
  EXPECT_EQ(l->Offset.Y, 4);
  EXPECT_EQ(l->BasePoint.X, 2);
  EXPECT_EQ(l->Dashes->GetItem(0), 8);
  // The scale is absolute, so the lines grow by new over old: 4 / 2 = 2 takes the offset from 4 to
  // 8 and the second dash from -2 to -4.
  h.SetPatternScale(4);
  EXPECT_EQ(l->Offset.Y, 8);
  EXPECT_EQ(l->Dashes->GetItem(1), -4);
  // The lines turn about the origin by the difference to the stored angle: base (4, 0) goes to (0,
  // 4) and offset (0, 8) to (-8, 0).
  h.SetPatternAngle(90);
  EXPECT_EQ(l->Angle, 90);
  EXPECT_NEAR(l->BasePoint.X, 0, 1e-12);
  EXPECT_NEAR(l->BasePoint.Y, 4, 1e-12);
  EXPECT_NEAR(l->Offset.X, -8, 1e-12);
  h.SetPatternAngle(90);  // no change
  EXPECT_EQ(l->Angle, 90);
  TkxAngle a(30);
  EXPECT_TRUE(h.ApplyProperty(a));
  EXPECT_NEAR(l->Angle, 30, 1e-12);
  TkxName n("ANSI31");
  EXPECT_TRUE(h.ApplyProperty(n));
  EXPECT_EQ(h.GetPatternName(), "ANSI31");
  // Another kind switches back to pattern lines when turned.
  h.SetHatchStyle(2);
  // The stored angle is still 30 although kind 2 has just built a line at 0, so the line turns by
  // the difference only and ends at 15, not 45.
  h.SetPatternAngle(45);
  EXPECT_EQ(h.GetHatchStyle(), 8);
  ASSERT_EQ(h.PatternLines.size(), 1u);
  EXPECT_NEAR(h.PatternLines[0]->Angle, 15, 1e-12);  // 0 + (45 - 30)
}

TEST(C9hAreas, CopiesAreDeepAndReloadable) {
  TkxDXFConverter conv;
  TkxCADHatch h;
  auto* p = h.AddBoundary(1);
  auto* pl = new Tkx2DPolyline();
  for (TF2DPoint v : {TF2DPoint{0, 0}, TF2DPoint{10, 0}, TF2DPoint{10, 10}, TF2DPoint{0, 10}}) pl->AddVertex(v);
  p->AddCurve(pl);
  auto* rec = h.AddPatternLine({0, 0.5, 0}, 0, 0);
  rec->Offset = {0, 1, 0};
  rec->SetDashes({2, -1});
  h.PatternName = "X";
  h.SetLineWeight(0.35);
  h.Loaded(&conv);
  // Without output here the comparison with the copy would hold trivially.
  ASSERT_GT(h.GetPatternOutput().GetCount(), 0);

  TkxCADHatch c;
  c.AssignEntity(&h);
  // Generated output is not copied; the copy has to be loaded before it has a pattern to draw.
  EXPECT_EQ(c.GetPatternOutput().GetCount(), 0);
  EXPECT_EQ(c.PatternName, "X");
  EXPECT_EQ(c.GetLineWeight(), 0.35);
  ASSERT_EQ(c.PatternLines.size(), 1u);
  EXPECT_NE(c.PatternLines[0].get(), rec);
  EXPECT_NE(c.PatternLines[0]->Dashes.get(), rec->Dashes.get());
  ASSERT_EQ(c.GetBoundaryCount(), 1);
  EXPECT_NE(c.Boundaries[0], h.Boundaries[0]);
  c.Loaded(&conv);
  ASSERT_EQ(c.GetPatternOutput().GetCount(), h.GetPatternOutput().GetCount());
  for (int32_t i = 0; i < c.GetPatternOutput().GetCount(); ++i) {
    EXPECT_EQ(c.GetPatternOutput().GetPoint(i).X, h.GetPatternOutput().GetPoint(i).X);
    EXPECT_EQ(c.GetPatternOutput().GetPoint(i).Y, h.GetPatternOutput().GetPoint(i).Y);
  }
  // Reloading the original gives the same pattern again.
  const int32_t before = h.GetPatternOutput().GetCount();
  // Loading has to discard the earlier output first, or the count would double.
  h.Loaded(&conv);
  EXPECT_EQ(h.GetPatternOutput().GetCount(), before);
}

TEST(C9hAreas, MPolygonOffsetAndElevationMoveTheBox) {
  TkxDXFConverter conv;
  TkxCADMPolygon m;
  EXPECT_TRUE(m.GetSolidFill());
  EXPECT_TRUE(m.HasTransform());
  m.Offset = {5, 0};
  auto* pl = new Tkx2DPolyline();
  for (TF2DPoint v : {TF2DPoint{0, 0}, TF2DPoint{2, 0}, TF2DPoint{2, 1}}) pl->AddVertex(v);
  m.AddBoundary(1)->AddCurve(pl);
  m.Loaded(&conv);
  TFRect b;
  m.GetBox(b);
  EXPECT_EQ(b.Left, 5);
  EXPECT_EQ(b.Right, 7);
  // GetBox adds the offset, 0..2 becoming 5..7, while the stored box stays in the area's own
  // coordinates.
  EXPECT_EQ(m.GetStoredBox().Left, 0);
  EXPECT_EQ(m.GetOffset().X, 5);
  // In conversion mode the stored box is answered.
  conv.ConversionMode = 1;
  m.GetBox(b);
  EXPECT_EQ(b.Left, 0);
  conv.ConversionMode = 0;
  m.SetSolidFill(false);
  EXPECT_FALSE(m.GetSolidFill());
  // The walk's matrix puts the area's own matrix first.
  const TFMatrix w = m.GetIterateMatrix(MakeTranslateMatrixXYZ(0, 10, 0));
  const TFPoint p = TransformPointByMatrix({1, 1, 0}, w);
  EXPECT_EQ(p.X, 6);
  EXPECT_EQ(p.Y, 11);
  // The filter applies just the matrix it is given to the stored box 0..2, so a clip of 1..3
  // passes although the shifted box 5..7 misses it. A caller has to put the area's offset into the
  // matrix.
  EXPECT_TRUE(m.PassesClipBox(IdentityMatrix, MakeFRect(1, 5, 0, 3, -5, 0)));
  EXPECT_FALSE(m.PassesClipBox(IdentityMatrix, MakeFRect(10, 5, 0, 30, -5, 0)));

  TkxCADCurvePolygon c;
  EXPECT_FALSE(c.HasTransform());
  // Only Z is kept from an elevation, and setting it is what gives this area a transform.
  c.SetElevation({7, 8, 3});
  EXPECT_EQ(c.GetElevation().X, 0);
  EXPECT_EQ(c.GetElevation().Z, 3);
  EXPECT_TRUE(c.HasTransform());
  c.AddBoundary(1)->AddCurve(new Tkx2DArc());
  c.Loaded(&conv);
  EXPECT_EQ(c.GetMatrix().M[3][2], 3);
}

// Walking a layout: an area with a transform of its own reaches the callback
// with its matrix in front of the walk's, and the clip filter of a conversion
// looks at the area where it is drawn.
TEST(C9hAreas, WalkPutsTheAreaMatrixFirst) {
  struct Case {
    std::string Name;
    bool Convert;
    TFRect Clip;
    bool Called;
  } cases[] = {
      {"drawing", false, MakeFRect(100, 100, 0, 200, 50, 0), true},
      {"converting, clip meets the shifted area", true, MakeFRect(105.5, 11, 0, 106, 10.5, 0), true},
      {"converting, clip meets only the unshifted place", true, MakeFRect(100.5, 11, 0, 101, 10.5, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TkxDXFConverter conv;
    TkxDXFLayout* model = conv.GetModelLayout();
    auto* m = new TkxCADMPolygon();
    m->Offset = {5, 0};
    auto* pl = new Tkx2DPolyline();
    for (TF2DPoint v : {TF2DPoint{0, 0}, TF2DPoint{2, 0}, TF2DPoint{2, 1}}) pl->AddVertex(v);
    m->AddBoundary(1)->AddCurve(pl);
    model->AddEntity(m);
    conv.Loads(m);
    auto* plain = new TkxCADHatch();  // no transform: the walk's matrix as it is
    plain->AddBoundary(1)->AddCurve(new Tkx2DArc());
    model->AddEntity(plain);
    conv.Loads(plain);
    conv.ConversionMode = c.Convert ? 1 : 0;
    // The filter works only in conversion mode: the first case has a clip with Y from 50 to 100,
    // far from the area at Y 10 to 11, and is still called.
    conv.ClipByBox = true;
    conv.ClipBox = c.Clip;

    TkxIterateState state;
    // With this shift the area is drawn at X 105 to 107; without its own offset it would lie at
    // 100 to 102, which the last two clips tell apart.
    state.Matrix = MakeTranslateMatrixXYZ(100, 10, 0);
    // The callback reads the state through the converter, so the scope must be in place before the
    // walk and outlive it.
    TkxIterateStateScope scope(&conv, &state);
    std::vector<TFPoint> seen;
    WalkLayoutEntities(model, &conv, [&](TkxDXFEntity* e) {
      if (e == m) {
        seen.push_back(TransformPointByMatrix({1, 1, 0}, conv.IterateState->Matrix));
        EXPECT_EQ(conv.IterateState->XScale, 0);
      } else {
        EXPECT_EQ(conv.IterateState->Matrix.M[3][0], 100);
      }
      return 1;
    }, nullptr);
    ASSERT_EQ(seen.size(), c.Called ? 1u : 0u);
    if (c.Called) {
      EXPECT_EQ(seen[0].X, 106);
      EXPECT_EQ(seen[0].Y, 11);
    }
    // The walk has to put its matrix back after the area, or the offset of 5 would carry on into
    // the entities that follow.
    EXPECT_EQ(state.Matrix.M[3][0], 100);
  }
}

}  // namespace c9h_areas
