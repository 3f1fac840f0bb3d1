// Multilines: element lines from the per-vertex parameters (offsets along
// the miter, pieces along the direction), joins at vertices, closed runs,
// the fill ring between the outermost elements, and copies that keep their
// own block.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmlines.h"
#include "cad/entities/kinds/kxpolypolygon.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/model/kxconverter.h"

namespace c9a_mlines {
using namespace kv::cad;

// Describes multiline vertices as plain data, turns them into entities and checks the polylines
// that loading generates from them in the multiline's own block. The fixture supplies a style with
// coloured elements and a multiline already placed in the model layout; a test then adds vertices
// and calls FinishLoading, in that order, because the block is built from the vertices present at
// that moment. The generated lines are read back as point lists. Other tests cover closed runs,
// the fill, repeated loading and copies, whose vertices and block must be separate from the
// source's.
struct TC9aVertex {
  TFPoint Position, Direction, Miter;
  std::vector<std::vector<float>> Params;  // one list per element
};

TkxMVertex* c9aVertex(const TC9aVertex& V) {
  auto* v = new TkxMVertex();
  v->Position = V.Position;
  v->Direction = V.Direction;
  v->Miter = V.Miter;
  for (std::size_t e = 0; e < V.Params.size(); ++e) {
    // Opens the list that the following AddParam calls fill, so it has to come first for every
    // element.
    v->NewParamList();
    for (float p : V.Params[e]) v->AddParam(p);
  }
  // Closes the last list; earlier ones are completed when the next is opened. With no lists at all
  // it does nothing, which the case of a vertex without parameters relies on.
  v->CompleteParams();
  return v;
}

// The element pieces of the generated block, as point lists.
std::vector<std::vector<TFPoint>> c9aPieces(const TkxCADMLine& M) {
  std::vector<std::vector<TFPoint>> r;
  TkxDXFBlock* b = M.GetOwnBlock();
  for (int32_t i = 0; i < b->GetEntityCount(); ++i) {
    auto* p = kx_cast<TkxDXFPolyline>(b->GetEntity(i));
    // The block may also hold the fill area, which is not a polyline and is left out of the
    // pieces.
    if (!p) continue;
    std::vector<TFPoint> pts;
    for (int32_t j = 0; j < p->GetVertexCount(); ++j) pts.push_back(p->GetVertex(j)->Point);
    r.push_back(pts);
  }
  return r;
}

struct TC9aMLineFixture {
  TkxDXFConverter Conv;
  TkxMLineStyle* Style;
  TkxCADMLine* MLine;
  explicit TC9aMLineFixture(int32_t Elements, int32_t Flags = 0) {
    Style = kx_cast<TkxMLineStyle>(Conv.FindOrCreateTableEntry("STANDARD", skMLineStyles));
    // The gtest ASSERT macros cannot be used in a constructor, so a missing table is reported by
    // an exception, which fails the test.
    if (!Style) throw std::runtime_error("no multiline style table");
    // Elements get the colours 10, 11 and so on. Their style offsets are all 0, so the offsets
    // seen in the results can only come from the vertices' parameters.
    for (int32_t e = 0; e < Elements; ++e) Style->AddEntry(TkxColorCAD(0, 10 + e), nullptr, 0);
    Style->Flags = Flags;
    Style->SetColorCAD(TkxColorCAD(0, 5));
    MLine = new TkxCADMLine();
    MLine->SetStyle(Style);
    Conv.GetModelLayout()->AddEntity(MLine);
  }
};

TEST(C9aMLines, ElementLinesFromTheParameters) {
  const TFPoint x{1, 0, 0}, y{0, 1, 0};
  // Component of a unit miter at 45 degrees. At the corner (10, 0) an offset of sqrt(2) along (-r,
  // r) moves the point by (-1, 1) to (9, 1), and the negative offset leads to (11, -1).
  const double r = std::sqrt(0.5);
  struct Case {
    const char* What;
    int32_t Elements;
    int32_t StyleFlags;
    // In each parameter list the first value is the offset along the miter, and the rest are
    // distances along the direction that alternately start and end a piece. {1, 0, 4, 6, 10} thus
    // gives pieces from 0 to 4 and from 6 to 10 at offset 1. A start without an end, as in {1, 0},
    // runs on to the next vertex.
    std::vector<TC9aVertex> Vertices;
    std::vector<std::vector<TFPoint>> Want;
  } cases[] = {
      {"one element on the axis", 1, 0,
       {{{0, 0, 0}, x, y, {{0, 0, 10}}}},
       {{{0, 0, 0}, {10, 0, 0}}}},
      {"two pieces with a gap", 1, 0,
       {{{0, 0, 0}, x, y, {{1, 0, 4, 6, 10}}}},
       {{{0, 1, 0}, {4, 1, 0}}, {{6, 1, 0}, {10, 1, 0}}}},
      // An L-shaped run: the corner vertex's miter halves the angle, and its
      // offset parameter is the element's offset over the miter's sine.
      {"joined at a corner", 2, 0,
       {{{0, 0, 0}, x, y, {{1, 0}, {-1, 0}}},
        {{10, 0, 0}, y, {-r, r, 0}, {{float(std::sqrt(2.0)), 0}, {-float(std::sqrt(2.0)), 0}}},
        {{10, 10, 0}, y, {-1, 0, 0}, {{1, 0}, {-1, 0}}}},
       {{{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}, {{0, -1, 0}, {11, -1, 0}, {11, 10, 0}}}},
      // Caps and miter display of the style do not add lines.
      {"cap bits of the style", 1, 0x10 | 0x20 | 0x100 | 0x200,
       {{{0, 0, 0}, x, y, {{0, 0}}}, {{5, 0, 0}, x, y, {{0, 0}}}},
       {{{0, 0, 0}, {5, 0, 0}}}},
      {"a vertex without parameters adds no point", 1, 0,
       {{{0, 0, 0}, x, y, {}}, {{5, 0, 0}, x, y, {{0, 0, 1}}}},
       {{{5, 0, 0}, {6, 0, 0}}}},
  };
  for (const Case& t : cases) {
    TC9aMLineFixture f(t.Elements, t.StyleFlags);
    for (const TC9aVertex& v : t.Vertices) f.MLine->AddEntity(c9aVertex(v));
    f.MLine->FinishLoading(&f.Conv);
    const auto got = c9aPieces(*f.MLine);
    ASSERT_EQ(got.size(), t.Want.size()) << t.What;
    for (std::size_t i = 0; i < got.size(); ++i) {
      ASSERT_EQ(got[i].size(), t.Want[i].size()) << t.What << " piece " << i;
      for (std::size_t j = 0; j < got[i].size(); ++j) {
        // The parameters are floats, so sqrt(2) arrives with float precision and a tighter
        // tolerance would fail.
        EXPECT_NEAR(got[i][j].X, t.Want[i][j].X, 1e-6) << t.What << " piece " << i << " point " << j;
        EXPECT_NEAR(got[i][j].Y, t.Want[i][j].Y, 1e-6) << t.What << " piece " << i << " point " << j;
      }
    }
    // The pieces take their element's colour; the multiline draws BYBLOCK.
    auto* first = kx_cast<TkxDXFPolyline>(f.MLine->GetOwnBlock()->GetEntity(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetColorCAD().Value, 10);
    EXPECT_TRUE(first->GetContinuousLineType());
    EXPECT_FALSE(first->GetClosed());
    EXPECT_EQ(f.MLine->GetColorCAD().Value, 0);
    ASSERT_NE(f.MLine->GetLineType(), nullptr);
    EXPECT_EQ(f.MLine->GetLineType()->GetName(), "BYBLOCK");
  }
}

TEST(C9aMLines, ClosedRunsAndStyleless) {
  TC9aMLineFixture f(2);
  // The way from the last vertex back to the first shows in the closed flag of the polylines, so
  // there is still one polyline per element.
  f.MLine->Flags = TkxCADMLine::mfClosed;
  for (const TC9aVertex& v : std::vector<TC9aVertex>{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{0.5, 0}, {-0.5, 0}}},
                                                     {{4, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {{0.5, 0}, {-0.5, 0}}},
                                                     {{4, 4, 0}, {-1, 0, 0}, {0, -1, 0}, {{0.5, 0}, {-0.5, 0}}}})
    f.MLine->AddEntity(c9aVertex(v));
  f.MLine->FinishLoading(&f.Conv);
  ASSERT_EQ(f.MLine->GetOwnBlock()->GetEntityCount(), 2);
  for (int32_t i = 0; i < 2; ++i) EXPECT_TRUE(kx_cast<TkxDXFPolyline>(f.MLine->GetOwnBlock()->GetEntity(i))->GetClosed());
  // Loading again regenerates rather than adds.
  f.MLine->Loaded(&f.Conv);
  EXPECT_EQ(f.MLine->GetOwnBlock()->GetEntityCount(), 2);

  // Without a style there are no elements to draw, so the block stays empty although the vertex
  // carries a complete piece.
  TkxCADMLine bare;
  bare.AddEntity(c9aVertex({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{0, 0, 1}}}));
  bare.Loaded(&f.Conv);
  EXPECT_EQ(bare.GetOwnBlock()->GetEntityCount(), 0);
  TkxMLineEntry notAVertex;
  // Only vertices are accepted as children; anything else is answered with false.
  EXPECT_FALSE(bare.InsertEntity(0, &notAVertex));
}

TEST(C9aMLines, FillRingBetweenTheOutermostElements) {
  TC9aMLineFixture f(3, TkxMLineStyle::msFillOn);
  const TFPoint x{1, 0, 0}, y{0, 1, 0};
  for (double px : {0.0, 10.0, 20.0})
    f.MLine->AddEntity(c9aVertex({{px, 0, 0}, x, y, {{0.5, 0}, {0, 0}, {-0.5, 0}}}));
  f.MLine->FinishLoading(&f.Conv);
  // The ring runs forward along the +0.5 element and back along the -0.5 one. The middle element
  // at 0 adds nothing to it, so three vertices give six points.
  const std::vector<TF2DPoint> want{{0, 0.5}, {10, 0.5}, {20, 0.5}, {20, -0.5}, {10, -0.5}, {0, -0.5}};
  ASSERT_EQ(f.MLine->GetFillRing().GetCount(), int32_t(want.size()));
  TkxDXFBlock* b = f.MLine->GetOwnBlock();
  // The fill and one polyline for each of the three elements.
  ASSERT_EQ(b->GetEntityCount(), 4);
  // The fill comes first, in the style's colour, as one closed area along the ring.
  auto* fill = kx_cast<TkxCADPolyPolygon>(b->GetEntity(0));
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->GetColorCAD().Value, 5);
  ASSERT_EQ(fill->GetPolygonCount(), 1);
  const TF2DPointList& loop = *fill->GetPolygon(0);
  ASSERT_EQ(loop.GetCount(), int32_t(want.size()) + 1);  // closed
  for (std::size_t i = 0; i <= want.size(); ++i) {
    // The loop repeats its first point at the end: index 6 wraps round to 0.
    const TF2DPoint w = want[i % want.size()];
    EXPECT_NEAR(loop.GetPoint(int32_t(i)).X, w.X, 1e-6) << i;
    EXPECT_NEAR(loop.GetPoint(int32_t(i)).Y, w.Y, 1e-6) << i;
  }
  TFRect box;
  fill->GetBox(box);
  EXPECT_NEAR(box.Left, 0, 1e-9);
  EXPECT_NEAR(box.Right, 20, 1e-9);

  // Without fill the ring stays empty and the block holds the elements only.
  f.Style->Flags = 0;
  // The second load sees the changed style and has to empty the ring filled by the first one, not
  // just skip filling it.
  f.MLine->Loaded(&f.Conv);
  EXPECT_EQ(f.MLine->GetFillRing().GetCount(), 0);
  EXPECT_EQ(b->GetEntityCount(), 3);
}

TEST(C9aMLines, CopiesKeepTheirOwnBlock) {
  TC9aMLineFixture f(1);
  f.MLine->SetJustification(2);
  f.MLine->AddEntity(c9aVertex({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {{0, 0, 3}}}));
  f.MLine->FinishLoading(&f.Conv);
  auto* copy = new TkxCADMLine();
  f.Conv.GetModelLayout()->AddEntity(copy);
  copy->AssignEntity(f.MLine);
  EXPECT_EQ(copy->GetBlock(), copy->GetOwnBlock());
  EXPECT_NE(copy->GetOwnBlock(), f.MLine->GetOwnBlock());
  EXPECT_EQ(copy->GetStyle(), f.Style);
  EXPECT_EQ(copy->GetJustification(), 2);
  ASSERT_EQ(copy->GetVertexCount(), 1);
  // The vertices are cloned, not shared, while the style above is the same object in both.
  EXPECT_NE(copy->GetVertex(0), f.MLine->GetVertex(0));
  EXPECT_EQ(copy->GetVertex(0)->GetParam(0, 2), 3);
  // The copy's pieces are generated by its own load, and that load must leave the source's block
  // with its single polyline.
  copy->FinishLoading(&f.Conv);
  const auto pieces = c9aPieces(*copy);
  ASSERT_EQ(pieces.size(), 1u);
  ASSERT_EQ(pieces[0].size(), 2u);
  EXPECT_EQ(pieces[0][1].X, 3);
  EXPECT_EQ(f.MLine->GetOwnBlock()->GetEntityCount(), 1);
  // The insertion point stays put; the multiline's children are its vertices.
  copy->SetPoint({5, 5, 0});
  EXPECT_EQ(copy->GetPoint().X, 0);
  TkxDXFLine notAVertex;
  EXPECT_FALSE(copy->InsertEntity(0, &notAVertex));
  EXPECT_EQ(copy->GetEntityCount(), 1);
}

TEST(C9aMLines, VertexParameterLists) {
  TkxMVertex v;
  v.CompleteParams();  // nothing without lists
  EXPECT_EQ(v.GetParamListCount(), 0);
  v.NewParamList();
  v.AddParam(1.5f);
  v.NewParamList();  // completes the first list to two values
  v.AddParam(2);
  v.AddParam(3);
  v.AddParam(4);
  v.CompleteParams();
  EXPECT_EQ(v.GetParamListCount(), 2);
  EXPECT_EQ(v.GetParamCount(0), 2);
  // The first list held only an offset, so it was padded with a 0 to reach two values, while the
  // second already had three and keeps them.
  EXPECT_EQ(v.GetParam(0, 1), 0);
  EXPECT_EQ(v.GetParamCount(1), 3);
  EXPECT_EQ(v.GetParam(1, 2), 4);
  EXPECT_EQ(v.GetParam(5, 0), 0);  // outside the lists
  EXPECT_EQ(v.GetParamCount(-1), 0);
}

}  // namespace c9a_mlines
