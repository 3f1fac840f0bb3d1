// Polylines: bulge arcs between vertices with their point counts per vertex, meshes and
// polyface meshes, repeated vertices, DWG elevation and thickness copies.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/model/kxconverter.h"

namespace c7_polylines {
using namespace kv::cad;

struct C7Vert {
  TFPoint P;
  double Bulge = 0;
  uint8_t Flags = 0;
};

// Appends in list order, as each insert goes to the current count. A failed ASSERT leaves only
// this helper, so the calling test would carry on with fewer vertices.
void c7AddVertices(TkxDXFPolyline& L, const std::vector<C7Vert>& Vs) {
  for (const auto& v : Vs) {
    auto* x = new TkxDXFVertex();
    x->Point = v.P;
    x->Bulge = v.Bulge;
    x->Flags = v.Flags;
    ASSERT_TRUE(L.InsertEntity(L.GetVertexCount(), x));
  }
}

std::vector<int32_t> c7Parts(const TkxDXFPolyline& L) {
  std::vector<int32_t> r;
  for (int32_t i = 0; i < L.GetPartList().GetCount(); ++i) r.push_back(L.GetPartList().GetItem(i));
  return r;
}

TEST(C7Polylines, BulgeArcsFollowTheirCircle) {
  // bulge 1: a half circle; bulge -1: the same turning clockwise;
  // bulge tan(22.5 degrees): a quarter circle.
  struct Case {
    // The tangent of a quarter of the arc's angle: 1 gives 180 degrees, tan(22.5 degrees) gives
    // 90. With a chord of 10 the quarter circle's radius is 10 / (2 * sin(45 degrees)) = 7.07, the
    // root of 50.
    double Bulge;
    TFPoint Centre;
    double Radius;
  } cases[] = {
      {1, {10, 5, 0}, 5},
      {-1, {10, 5, 0}, 5},
      {std::tan(M_PI / 8), {5, 5, 0}, std::sqrt(50.0)},
  };
  for (const auto& c : cases) {
    TkxDXFConverter conv;
    conv.NumberOfPartsInCircle = 16;
    TkxDXFLWPolyline L;
    L.SetClosed(true);
    // A bulge shapes the segment from its own vertex to the next, here the side from (10,0) to
    // (10,10).
    c7AddVertices(L, {{{0, 0, 0}}, {{10, 0, 0}, c.Bulge}, {{10, 10, 0}}, {{0, 10, 0}}});
    L.Loaded(&conv);
    const auto parts = c7Parts(L);
    ASSERT_EQ(parts.size(), 4u) << c.Bulge;
    EXPECT_EQ(parts[0], 1);
    EXPECT_EQ(parts[2], 1);
    EXPECT_EQ(parts[3], 1);
    const int32_t k = parts[1];
    ASSERT_GT(k, 2);
    // The three plain vertices give one point each and the arc gives k, both ends included, so the
    // arc fills the indices 1 to k.
    ASSERT_EQ(L.GetPointCount(), 3 + k);
    TFPoint p;
    L.GetPoint(0, p);
    EXPECT_DOUBLE_EQ(p.X, 0);
    L.GetPoint(1, p);
    EXPECT_NEAR(p.X, 10, 1e-9);
    EXPECT_NEAR(p.Y, 0, 1e-9);
    L.GetPoint(k, p);
    EXPECT_NEAR(p.X, 10, 1e-9);
    EXPECT_NEAR(p.Y, 10, 1e-9);
    for (int32_t i = 1; i <= k; ++i) {
      L.GetPoint(i, p);
      EXPECT_NEAR(std::hypot(p.X - c.Centre.X, p.Y - c.Centre.Y), c.Radius, 1e-9) << c.Bulge << " " << i;
    }
    // A positive bulge bends to the right of the way from (10,0) to (10,10).
    L.GetPoint(1 + k / 2, p);
    // The middle of a half circle lies one radius from the centre, at X 10 + 5 or 10 - 5. The
    // quarter circle takes neither check.
    if (c.Bulge == 1) EXPECT_GT(p.X, 14.9);
    if (c.Bulge == -1) EXPECT_LT(p.X, 5.1);
  }
}

// Equal neighbours leave a chord of length 0, from which no circle follows, so the bulged vertex
// gives a single point.
TEST(C7Polylines, RepeatedVertexWithBulgeGivesOnePoint) {
  TkxDXFPolyline L;
  c7AddVertices(L, {{{1, 1, 0}, 0.5}, {{1, 1, 0}}, {{5, 1, 0}}});
  L.Loaded(nullptr);
  EXPECT_EQ(c7Parts(L), (std::vector<int32_t>{1, 1, 1}));
  EXPECT_EQ(L.GetPointCount(), 3);
}

// The 3 * 4 = 12 mesh vertices must come through without the mirrored X that the -Z extrusion
// would cause, and loading clears that extrusion.
TEST(C7Polylines, PolygonMeshKeepsVerticesUnmapped) {
  TkxDXFPolyline L;
  L.SetFlags32(16);
  L.MCount = 3;
  L.NCount = 4;
  L.SetExtrusion({0, 0, -1});
  std::vector<C7Vert> vs;
  for (int i = 0; i < 12; ++i) vs.push_back({{double(i % 4), double(i / 4), double(i)}});
  c7AddVertices(L, vs);
  L.Loaded(nullptr);
  ASSERT_EQ(L.GetPointCount(), 12);
  for (int i = 0; i < 12; ++i) {
    TFPoint p;
    L.GetPoint(i, p);
    EXPECT_EQ(p.X, vs[i].P.X);
    EXPECT_EQ(p.Z, vs[i].P.Z);
  }
  EXPECT_TRUE(L.IsPolygonMesh());
  EXPECT_FALSE(L.HasExtrusion());
}

TEST(C7Polylines, PolyfaceMeshCollectsFaces) {
  TkxDXFPolyline L;
  L.SetFlags32(64);
  L.MCount = 4;
  L.NCount = 2;
  // Flags 192 (128 + 64) mark a position, 128 alone a face that refers to the positions by indices
  // starting at 1.
  c7AddVertices(L, {{{0, 0, 0}, 0, 192}, {{1, 0, 0}, 0, 192}, {{1, 1, 0}, 0, 192}, {{0, 1, 0}, 0, 192}});
  auto* f1 = new TkxDXFVertex();
  f1->Flags = 128;
  f1->SetFaceIndex1(1);
  f1->SetFaceIndex2(2);
  f1->SetFaceIndex3(3);
  auto* f2 = new TkxDXFVertex();
  f2->Flags = 128;
  f2->SetFaceIndex1(1);
  f2->SetFaceIndex2(3);
  f2->SetFaceIndex3(-4);
  L.InsertEntity(4, f1);
  L.InsertEntity(5, f2);
  L.Loaded(nullptr);
  EXPECT_EQ(L.GetPointCount(), 4);
  ASSERT_NE(L.GetFaceList(), nullptr);
  // Each face takes four entries, with 0 for an absent corner. The sign of -4 has to survive,
  // because DXF marks an invisible edge with it.
  EXPECT_EQ(*L.GetFaceList(), (std::vector<int32_t>{1, 2, 3, 0, 1, 3, -4, 0}));
  EXPECT_EQ(c7Parts(L), (std::vector<int32_t>{1, 1, 1, 1, 4, 4}));
  EXPECT_TRUE(L.IsPolyFaceMesh());
}

TEST(C7Polylines, ThicknessAppendsRaisedCopy) {
  TkxDXFPolyline L;
  L.SetThickness(2);
  c7AddVertices(L, {{{0, 0, 0}}, {{3, 0, 0}}});
  L.Loaded(nullptr);
  ASSERT_EQ(L.GetPointCount(), 4);
  TFPoint p;
  // Points 0 and 1 are the base, 2 and 3 their copies raised by 2.
  L.GetPoint(3, p);
  EXPECT_EQ(p.X, 3);
  EXPECT_EQ(p.Z, 2);
  TFRect b;
  L.GetBox(b);
  EXPECT_EQ(b.Z2, 2);
}

TEST(C7Polylines, DwgVerticesTakeElevation) {
  TkxDWGPolyline L;
  L.SetElevation(5);
  c7AddVertices(L, {{{0, 0, 0}}, {{1, 0, 3}}});
  // The elevation set before the insert replaces a Z of 0; a vertex with a Z of its own keeps it.
  EXPECT_EQ(L.GetVertex(0)->Point.Z, 5);
  EXPECT_EQ(L.GetVertex(1)->Point.Z, 3);
  TkxDXFLine notAVertex;
  // A refused entity stays with the caller, which matters here because this one lives on the
  // stack.
  EXPECT_FALSE(L.InsertEntity(0, &notAVertex));
}

TEST(C7Polylines, ConversionModeMakesSegmentEntities) {
  TkxDXFConverter conv;
  conv.ConversionMode = 1;
  conv.VertexAccess = false;
  TkxDXFPolyline L;
  c7AddVertices(L, {{{0, 0, 0}}, {{10, 0, 0}, 1}, {{10, 10, 0}}});
  L.Loaded(&conv);
  // Three vertices of an open polyline make two segments: the straight one becomes a line, the one
  // with bulge 1 an arc of radius 5 around (10,5).
  ASSERT_EQ(L.GetEntityCount(), 2);
  auto* line = dynamic_cast<TkxDXFLine*>(L.GetEntity(0));
  auto* arc = dynamic_cast<TkxDXFArc*>(L.GetEntity(1));
  ASSERT_NE(line, nullptr);
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(line->Point1.X, 10);
  EXPECT_NEAR(arc->GetRadius(), 5, 1e-9);
  EXPECT_NEAR(arc->GetPoint().Y, 5, 1e-9);
}

}  // namespace c7_polylines
