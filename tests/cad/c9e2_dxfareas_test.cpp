/*
 * Checks that hatch and multi-polygon areas in DXF data reach the drawing model with their paths,
 * edges, pattern lines, fills and gradients. The tests list group code and value pairs,
 * areasDrawing wraps them in a header and an ENTITIES section, and areasText or areasBinary turns
 * the result into loader input. After loading into a fresh converter, areasModel fetches the
 * entities of layout 0 and areasPath picks a boundary path out of one. The order of the pairs
 * matters throughout, because a group code takes its meaning from what was read before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxboundary.h"
#include "cad/entities/kinds/kxhatch.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c9e2_dxfareas {

using namespace kv::cad;

using c9_dxfpaare::Pairs;

std::string areasText(const Pairs& P) { return c9_dxfpaare::dxfPairsText(P); }

std::string areasBinary(const Pairs& P) { return c9_dxfpaare::dxfPairsBinary(P); }

// A drawing of that version with the given entities.
Pairs areasDrawing(const Pairs& Entities, const char* Version = "AC1015") {
  // ENTITIES stays open here so that the caller's pairs fall inside it; the ENDSEC and EOF
  // appended below close it. The version stands ahead of the entities because it changes how some
  // of their groups are read, as the spline fit test shows.
  Pairs p{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, Version}, {0, "ENDSEC"},
          {0, "SECTION"}, {2, "ENTITIES"}};
  p.insert(p.end(), Entities.begin(), Entities.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return p;
}

// Gives an empty list when there is no layout 0, so a size check fails cleanly instead of a null
// pointer being followed. The pointers are borrowed from the converter; use them only while it
// lives.
std::vector<TkxDXFEntity*> areasModel(TkxDXFConverter& C) {
  std::vector<TkxDXFEntity*> out;
  TkxDXFLayout* l = C.GetLayout(0);
  if (!l) return out;
  for (int32_t i = 0; i < l->GetEntityCount(); ++i) out.push_back(l->GetEntity(i));
  return out;
}

Tkx2DBoundaryList* areasPath(TkxCADCurvePolygon* A, int I) {
  return I < A->GetBoundaryCount() ? kx_cast<Tkx2DBoundaryList>(A->Boundaries[std::size_t(I)]) : nullptr;
}

// A square path of four bulged vertices, then a second path with a line, an
// arc, an elliptic arc and a spline edge, and two pattern lines.
Pairs areasHatch() {
  // The same codes change meaning along the way: 72 tells whether bulges follow in the first path
  // but gives the edge kind in the second, 93 counts vertices and then edges, and 42 is a bulge
  // and later a spline weight. Moving a pair can therefore change what it means, not just where it
  // is stored.
  return {{0, "HATCH"}, {5, "3F"}, {8, "0"}, {30, "2.5"}, {2, "ANSI31"}, {70, "0"}, {71, "0"}, {91, "2"},
          {92, "2"}, {72, "1"}, {73, "1"}, {93, "4"},
          {10, "0"}, {20, "0"}, {42, "0.5"}, {10, "10"}, {20, "0"}, {42, "0"},
          {10, "10"}, {20, "10"}, {42, "0"}, {10, "0"}, {20, "10"}, {42, "-0.25"},
          {97, "0"},
          {92, "1"}, {93, "4"},
          {72, "1"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"},
          {72, "2"}, {10, "4"}, {20, "2"}, {40, "2"}, {50, "-90"}, {51, "90"}, {73, "1"},
          {72, "3"}, {10, "2"}, {20, "4"}, {11, "2"}, {21, "0"}, {40, "0.5"}, {50, "0"}, {51, "180"}, {73, "1"},
          {72, "4"}, {94, "1"}, {73, "1"}, {74, "0"}, {95, "4"}, {96, "2"},
          {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"}, {10, "0"}, {20, "4"}, {42, "2"}, {10, "0"}, {20, "0"}, {42, "0.5"},
          {97, "0"},
          {75, "1"}, {76, "1"}, {52, "45"}, {41, "2"}, {77, "0"}, {78, "2"},
          {53, "45"}, {43, "0"}, {44, "0"}, {45, "-2.2"}, {46, "2.2"}, {79, "0"},
          {53, "135"}, {43, "1"}, {44, "2"}, {45, "3"}, {46, "4"}, {79, "2"}, {49, "5"}, {49, "-2.5"},
          {98, "1"}, {10, "3"}, {20, "3"}};
}

// Shared by the text and binary runs, so both must give the same model. The function is void
// because gtest's ASSERT macros need that; a failed one leaves this function but not the calling
// test.
void areasCheckHatch(TkxDXFConverter& C) {
  auto model = areasModel(C);
  ASSERT_EQ(model.size(), 1u);
  auto* h = kx_cast<TkxCADHatch>(model[0]);
  ASSERT_NE(h, nullptr);
  // Handles are hexadecimal text, so "3F" is 63.
  EXPECT_EQ(h->GetHandle(), 0x3Fu);
  EXPECT_EQ(h->GetPatternName(), "ANSI31");
  EXPECT_DOUBLE_EQ(h->GetElevation().Z, 2.5);
  EXPECT_DOUBLE_EQ(h->PatternAngle, 45);
  EXPECT_DOUBLE_EQ(h->PatternScale, 2);
  ASSERT_EQ(h->GetBoundaryCount(), 2);

  Tkx2DBoundaryList* square = areasPath(h, 0);
  ASSERT_NE(square, nullptr);
  EXPECT_EQ(square->Flags, 2);
  ASSERT_EQ(square->GetCount(), 1) << "a polyline path is one polyline edge";
  auto* poly = kx_cast<Tkx2DPolyline>(square->GetCurve(0));
  ASSERT_NE(poly, nullptr);
  EXPECT_TRUE(poly->IsClosed());
  ASSERT_EQ(poly->GetVertexes().GetCount(), 4);
  EXPECT_EQ(poly->GetVertexes().GetPoint(2).X, 10);
  EXPECT_EQ(poly->GetVertexes().GetPoint(2).Y, 10);
  ASSERT_NE(poly->GetBulges(), nullptr);
  ASSERT_EQ(poly->GetBulges()->GetCount(), 4);
  EXPECT_FLOAT_EQ(poly->GetBulge(0), 0.5f);
  // A 42 belongs to the vertex before it, so -0.25 bends the closing side from (0, 10) back to (0,
  // 0).
  EXPECT_FLOAT_EQ(poly->GetBulge(3), -0.25f);

  Tkx2DBoundaryList* edges = areasPath(h, 1);
  ASSERT_NE(edges, nullptr) << "group 97 ended the first path";
  EXPECT_EQ(edges->Flags, 1);
  ASSERT_EQ(edges->GetCount(), 4);
  // The four edges join into one loop: the line ends at (4, 0), the arc about (4, 2) with radius 2
  // runs from there to (4, 4), the half ellipse goes on to (0, 4), and the spline returns to (0,
  // 0). Keep the ends meeting when changing a number.
  auto* line = kx_cast<Tkx2DLine>(edges->GetCurve(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->StartPoint.X, 0);
  EXPECT_EQ(line->StartPoint.Y, 0);
  EXPECT_EQ(line->EndPoint.X, 4);
  EXPECT_EQ(line->EndPoint.Y, 0);
  auto* arc = kx_cast<Tkx2DArc>(edges->GetCurve(1));
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->GetEdgeType(), etArc);
  EXPECT_EQ(arc->Center.X, 4);
  EXPECT_EQ(arc->Center.Y, 2);
  EXPECT_EQ(arc->Radius, 2);
  EXPECT_EQ(arc->EndParam, 90);
  EXPECT_TRUE(arc->IsCounterClockWise());
  auto* ell = kx_cast<Tkx2DEllipse>(edges->GetCurve(2));
  ASSERT_NE(ell, nullptr);
  EXPECT_EQ(ell->Center.X, 2);
  EXPECT_EQ(ell->Center.Y, 4);
  EXPECT_EQ(ell->MajorPoint.X, 2);
  // For an ellipse, Radius holds the ratio of the axes from group 40, not a length: 0.5 of the
  // major length 2 gives a minor half axis of 1.
  EXPECT_EQ(ell->Radius, 0.5);
  EXPECT_EQ(ell->EndParam, 180);
  EXPECT_TRUE(ell->IsCounterClockWise());
  auto* spl = kx_cast<Tkx2DSpline>(edges->GetCurve(3));
  ASSERT_NE(spl, nullptr);
  EXPECT_EQ(spl->GetDegree(), 1);
  EXPECT_TRUE(spl->IsRational());
  // Knots number control points plus degree plus one: 2 + 1 + 1 = 4.
  EXPECT_EQ(spl->GetKnots().GetCount(), 4);
  ASSERT_EQ(spl->GetControlPoints().GetCount(), 2);
  EXPECT_EQ(spl->GetControlPoints().GetPoint(0).Y, 4);
  EXPECT_EQ(spl->GetControlPoints().GetPoint(1).Y, 0);
  ASSERT_NE(spl->GetWeights(), nullptr);
  EXPECT_EQ(spl->GetWeights()->GetCount(), 2);

  ASSERT_EQ(h->PatternLines.size(), 2u);
  const TkxHatchPatternLine& first = *h->PatternLines[0];
  EXPECT_EQ(first.Angle, 45);
  EXPECT_EQ(first.Offset.X, -2.2);
  // Group 79 was 0 for this line, which means a continuous line.
  EXPECT_FALSE(first.HasDashes);
  const TkxHatchPatternLine& second = *h->PatternLines[1];
  EXPECT_EQ(second.Angle, 135);
  EXPECT_EQ(second.BasePoint.X, 1);
  EXPECT_EQ(second.BasePoint.Y, 2);
  EXPECT_EQ(second.Offset.Y, 4);
  EXPECT_EQ(second.DashCount, 2);
  EXPECT_TRUE(second.HasDashes);
  ASSERT_NE(second.Dashes, nullptr);
  ASSERT_EQ(second.Dashes->GetCount(), 2);
  // The sign must survive loading, since a negative dash length is a gap.
  EXPECT_EQ(second.Dashes->GetItem(1), -2.5);
}

TEST(C9e2DxfAreas, HatchPathsEdgesAndPatternLinesInTextAndBinary) {
  {
    TkxDXFConverter c;
    LoadDXFFromText(c, areasText(areasDrawing(areasHatch())));
    areasCheckHatch(c);
    auto* h = kx_cast<TkxCADHatch>(areasModel(c)[0]);
    ASSERT_NE(h, nullptr);
    // The square path is loaded into a closed outline in the object plane.
    ASSERT_GE(h->GetPolygonCount(), 1);
    // The box has to span at least the square's corners, x from 0 to 10.
    const TFRect box = h->GetStoredBox();
    EXPECT_LE(box.Left, 0);
    EXPECT_GE(box.Right, 10);
  }
  {
    TkxDXFConverter c;
    // Binary DXF contains zero bytes; the string and the stream carry them by length, so nothing
    // is cut off.
    std::istringstream in(areasBinary(areasDrawing(areasHatch())));
    LoadDXFFromStream(c, in);
    areasCheckHatch(c);
  }
}

// Before AC1024 the 97 after the spline ends the path, so the line edge that follows opens a
// second one: two paths, one edge in the first. From AC1024 it is the spline's own fit point
// count, here 0, and the line joins the same path: one path, two edges. The announced edge count
// of 2 is the same in all three cases and does not decide this.
TEST(C9e2DxfAreas, SplineFitDataDependsOnTheVersion) {
  // A spline edge followed by its fit data count, then a line edge.
  const Pairs edges{{0, "HATCH"}, {70, "0"}, {91, "1"}, {92, "1"}, {93, "2"},
                    {72, "4"}, {94, "1"}, {73, "0"}, {74, "0"}, {95, "4"}, {96, "2"}, {40, "0"}, {40, "0"},
                    {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "1"},
                    {97, "0"},
                    {72, "1"}, {10, "1"}, {20, "1"}, {11, "0"}, {21, "0"}, {97, "0"}};
  struct Case {
    const char* Version;
    int Paths;
    int EdgesOfFirst;
  } cases[] = {{"AC1015", 2, 1}, {"AC1021", 2, 1}, {"AC1024", 1, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Version);
    TkxDXFConverter c;
    LoadDXFFromText(c, areasText(areasDrawing(edges, k.Version)));
    auto model = areasModel(c);
    ASSERT_EQ(model.size(), 1u);
    auto* h = kx_cast<TkxCADHatch>(model[0]);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->GetBoundaryCount(), k.Paths);
    EXPECT_EQ(areasPath(h, 0)->GetCount(), k.EdgesOfFirst);
  }
}

TEST(C9e2DxfAreas, SolidHatchBecomesACurvePolygonWithGradient) {
  const Pairs solid{{0, "HATCH"}, {5, "A1"}, {2, "SOLID"}, {70, "1"}, {91, "1"}, {92, "2"}, {72, "0"}, {73, "1"},
                    {93, "3"}, {10, "0"}, {20, "0"}, {10, "4"}, {20, "0"}, {10, "4"}, {20, "3"}, {97, "0"},
                    {450, "1"}, {451, "0"}, {452, "0"}, {453, "2"}, {460, "1.5707963267948966"}, {461, "0"},
                    {463, "0"}, {63, "5"}, {421, "16711680"}, {463, "1"}, {421, "255"}, {470, "LINEAR"}};
  TkxDXFConverter c;
  LoadDXFFromText(c, areasText(areasDrawing(solid)));
  auto model = areasModel(c);
  ASSERT_EQ(model.size(), 1u);
  auto* a = kx_cast<TkxCADCurvePolygon>(model[0]);
  ASSERT_NE(a, nullptr);
  // TkxCADHatch is itself a TkxCADCurvePolygon, so the cast above would also succeed for a pattern
  // hatch; this one tells them apart.
  EXPECT_EQ(kx_cast<TkxCADHatch>(a), nullptr) << "a solid hatch is a plain curve polygon";
  EXPECT_EQ(a->GetHandle(), 0xA1u);
  ASSERT_EQ(a->GetBoundaryCount(), 1);
  EXPECT_EQ(areasPath(a, 0)->GetCount(), 1);
  // Group 460 is in radians, so 1.5707963 becomes 90 degrees; the tolerance covers the conversion.
  EXPECT_NEAR(a->GetGradientAngle(), 90, 1e-9);
  EXPECT_TRUE(a->GradientCentered);
  EXPECT_NE(a->GradientType, 0);
  // The file's 16711680 is 0xFF0000 and comes back as 0x0000FF, while 255 becomes 0xFF0000. The
  // 421 value counts here, not the colour index 63 ahead of it.
  EXPECT_EQ(a->GetGradientColorRGB(0), 0x0000FF) << "red and blue are swapped";
  EXPECT_EQ(a->GetGradientColorRGB(1), 0xFF0000);
}

// Groups 11 and 21 give the offset here, not an edge's end point, and the 63 after the path is the
// fill colour, not a gradient colour.
TEST(C9e2DxfAreas, MPolygonHasClosedPolylinesFillColourAndOffset) {
  const Pairs mp{{0, "MPOLYGON"}, {70, "1"}, {2, "SOLID"}, {11, "2"}, {21, "3"}, {71, "1"}, {91, "1"},
                 {92, "2"}, {72, "0"}, {73, "0"}, {93, "3"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "0"},
                 {10, "1"}, {20, "1"}, {97, "0"}, {63, "3"}};
  TkxDXFConverter c;
  LoadDXFFromText(c, areasText(areasDrawing(mp)));
  auto model = areasModel(c);
  ASSERT_EQ(model.size(), 1u);
  auto* m = kx_cast<TkxCADMPolygon>(model[0]);
  ASSERT_NE(m, nullptr) << "a solid MPOLYGON stays one";
  EXPECT_TRUE(m->GetSolidFill());
  EXPECT_EQ(m->Offset.X, 2);
  EXPECT_EQ(m->Offset.Y, 3);
  EXPECT_EQ(m->FillColor.Value, 3);
  ASSERT_EQ(m->GetBoundaryCount(), 1);
  auto* poly = kx_cast<Tkx2DPolyline>(areasPath(m, 0)->GetCurve(0));
  ASSERT_NE(poly, nullptr);
  EXPECT_TRUE(poly->IsClosed()) << "group 73 is no closed flag for MPOLYGON";
  EXPECT_EQ(poly->GetVertexes().GetCount(), 3);
}

TEST(C9e2DxfAreas, DamagedHatchDataLoadsWhatItCan) {
  // Edges before any path, unknown edge kinds, pattern data without a line,
  // a huge dash count and groups of edges that do not have them.
  const Pairs bad{{0, "HATCH"}, {10, "1"}, {20, "2"}, {42, "1"}, {49, "3"}, {43, "1"}, {79, "2000000000"},
                  {91, "99999"}, {72, "9"}, {72, "-1"}, {92, "0"}, {72, "2"}, {11, "1"}, {42, "0.5"}, {94, "7"},
                  {72, "1"}, {40, "3"}, {51, "10"}, {73, "1"}, {53, "0"}, {79, "2000000000"}, {49, "1"},
                  {63, "1"}, {63, "2"}, {63, "3"}, {421, "1"}, {421, "2"}, {421, "3"}, {460, "nan"}};
  TkxDXFConverter c;
  EXPECT_NO_THROW(LoadDXFFromText(c, areasText(areasDrawing(bad))));
  auto model = areasModel(c);
  ASSERT_EQ(model.size(), 1u);
  auto* h = kx_cast<TkxCADHatch>(model[0]);
  ASSERT_NE(h, nullptr);
  int edges = 0;
  // Edges are summed over all paths, so the test does not fix which path receives them. Only the
  // arc (72 = 2) and the line (72 = 1) count.
  for (int i = 0; i < h->GetBoundaryCount(); ++i) edges += areasPath(h, i)->GetCount();
  EXPECT_EQ(edges, 2) << "kind 9 and -1 make no edge";
  ASSERT_EQ(h->PatternLines.size(), 1u);
  // Just the 53 opens a pattern line; the 49, 43 and 79 ahead of it are dropped. The dash list
  // grows with the values actually read, so one 49 gives one entry although 79 announces two
  // thousand million.
  EXPECT_EQ(h->PatternLines[0]->Dashes->GetCount(), 1);
}

}  // namespace c9e2_dxfareas
