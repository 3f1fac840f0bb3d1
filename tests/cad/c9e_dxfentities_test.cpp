/*
 * Feeds small DXF texts, built in memory from group code and value pairs, through the DXF loader
 * and checks the entities that come out. The pairs are wrapped as an ENTITIES section, loaded into
 * a converter, and the result is read back from the model layout. A table of cases pairs the input
 * of one entity kind with a check that casts to the expected class and compares its fields. Two
 * further tests cover a circle with an extrusion direction and a batch of extreme or inconsistent
 * values. The converter owns what the checks look at, so it has to outlive them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxhelix.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxsplines.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c9e_dxfentities {

using namespace kv::cad;

using Pairs = std::vector<std::pair<int, std::string>>;

// Writes each pair as two lines, code first, then value, so {62, "3"} becomes "62\n3\n". The order
// of P is kept and repeated codes stay separate, which the polyline and spline cases depend on.
std::string entitiesText(const Pairs& P) {
  std::string s = "0\nSECTION\n2\nENTITIES\n";
  for (const auto& [c, v] : P) s += std::to_string(c) + "\n" + v + "\n";
  return s + "0\nENDSEC\n0\nEOF\n";
}

// Loads in the constructor and turns an EDxfReadError into text in Error, so a test can assert on
// it; an empty Error means that no such exception came. Other exception types pass through and end
// the test. Entities returned by At belong to C, so keep the EntLoaded object alive while using
// them.
struct EntLoaded {
  TkxDXFConverter C;
  std::string Error;
  explicit EntLoaded(const Pairs& P) {
    try {
      LoadDXFFromText(C, entitiesText(P));
    } catch (const EDxfReadError& e) {
      Error = e.what();
    }
  }
  // A converter without a model layout counts as empty, which lets a failed load show up as a
  // wrong count and not as a null dereference.
  int32_t Count() { return C.GetModelLayout() ? C.GetModelLayout()->GetEntityCount() : 0; }
  // Has no check for a missing layout, unlike Count. Assert on Count or loop up to it before
  // calling this.
  TkxDXFEntity* At(int32_t I) { return C.GetModelLayout()->GetEntity(I); }
};

void expectPoint(const TFPoint& P, double X, double Y, double Z, const char* What) {
  EXPECT_NEAR(P.X, X, 1e-9) << What;
  EXPECT_NEAR(P.Y, Y, 1e-9) << What;
  EXPECT_NEAR(P.Z, Z, 1e-9) << What;
}

// One row of the table: Check receives the single entity loaded from P. An ASSERT inside Check
// leaves only that lambda, so the remaining rows still run.
struct EntCase {
  const char* Name;
  Pairs P;
  std::function<void(TkxDXFEntity*)> Check;
};

TEST(C9eDxfEntities, EachKindTakesItsGroups) {
  const std::vector<EntCase> cases{
      {"LINE",
       {{0, "LINE"}, {8, "Kanten"}, {62, "3"}, {39, "2.5"}, {10, "1"}, {20, "2"}, {30, "3"}, {11, "4"}, {21, "6"},
        {31, "3"}},
       [](TkxDXFEntity* e) {
         auto* l = kx_cast<TkxDXFLine>(e);
         ASSERT_NE(l, nullptr);
         expectPoint(l->GetPoint(), 1, 2, 3, "start");
         expectPoint(l->Point1, 4, 6, 3, "end");
         EXPECT_DOUBLE_EQ(l->GetThickness(), 2.5);
         EXPECT_EQ(l->GetLayer()->GetName(), "Kanten");
         EXPECT_EQ(l->GetColorCAD().Value, 3);
         // From (1,2,3) to (4,6,3) the differences are 3, 4 and 0, so the length is 5.
         EXPECT_NEAR(l->GetLength(), 5.0, 1e-9);
       }},
      {"3DLINE", {{0, "3DLINE"}, {11, "1"}}, [](TkxDXFEntity* e) { EXPECT_NE(kx_cast<TkxDXFLine>(e), nullptr); }},
      {"SOLID",
       {{0, "SOLID"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "1"}, {23, "1"}},
       [](TkxDXFEntity* e) {
         auto* s = kx_cast<TkxDXFSolid>(e);
         ASSERT_NE(s, nullptr);
         // SOLID and TRACE use the same corner groups but must stay distinct classes, so the cast
         // to the other kind has to fail.
         EXPECT_EQ(kx_cast<TkxDXFTrace>(e), nullptr);
         // The digit after the 1 or 2 in the code picks the corner: 11/21 is Point1, 12/22 is
         // GetPoint2 and 13/23 is GetPoint3. The fourth corner here is (1,1), diagonal to the
         // first.
         expectPoint(s->Point1, 1, 0, 0, "second");
         expectPoint(s->GetPoint2(), 0, 1, 0, "third");
         expectPoint(s->GetPoint3(), 1, 1, 0, "fourth");
       }},
      {"TRACE", {{0, "TRACE"}, {12, "5"}}, [](TkxDXFEntity* e) {
         auto* t = kx_cast<TkxDXFTrace>(e);
         ASSERT_NE(t, nullptr);
         EXPECT_DOUBLE_EQ(t->GetPoint2().X, 5);
       }},
      {"3DFACE", {{0, "3DFACE"}, {13, "2"}, {33, "7"}, {70, "5"}}, [](TkxDXFEntity* e) {
         auto* f = kx_cast<TkxDXF3dFace>(e);
         ASSERT_NE(f, nullptr);
         EXPECT_EQ(f->InvisibleEdges, 5);
         // Group 23 is not given, so Y stays 0 while X and Z come from 13 and 33.
         expectPoint(f->GetPoint3(), 2, 0, 7, "fourth");
       }},
      {"POINT", {{0, "POINT"}, {10, "7"}, {20, "8"}, {30, "9"}, {39, "1.5"}}, [](TkxDXFEntity* e) {
         auto* p = kx_cast<TkxDXFPoint>(e);
         ASSERT_NE(p, nullptr);
         expectPoint(p->GetPoint(), 7, 8, 9, "position");
         EXPECT_DOUBLE_EQ(p->GetThickness(), 1.5);
       }},
      {"CIRCLE", {{0, "CIRCLE"}, {10, "10"}, {20, "20"}, {40, "5"}}, [](TkxDXFEntity* e) {
         auto* c = kx_cast<TkxDXFCircle>(e);
         ASSERT_NE(c, nullptr);
         EXPECT_DOUBLE_EQ(c->GetRadius(), 5);
         // Without this the loop below would pass on a circle that was never flattened.
         ASSERT_GT(c->GetPointCount(), 8);
         // Every flattened point lies on the circle.
         for (int32_t i = 0; i < c->GetPointCount(); ++i) {
           TFPoint p;
           c->GetPoint(i, p);
           EXPECT_NEAR(std::hypot(p.X - 10, p.Y - 20), 5, 1e-6);
         }
       }},
      {"CIRCLE without radius", {{0, "CIRCLE"}, {10, "1"}}, [](TkxDXFEntity* e) {
         // Group 40 is absent, so the radius is the default of 1 and not 0.
         EXPECT_DOUBLE_EQ(kx_cast<TkxDXFCircle>(e)->GetRadius(), 1.0);
       }},
      {"ARC", {{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "2"}, {50, "90"}}, [](TkxDXFEntity* e) {
         auto* a = kx_cast<TkxDXFArc>(e);
         ASSERT_NE(a, nullptr);
         EXPECT_DOUBLE_EQ(a->GetStartAngle(), 90);
         // Group 51 is absent, so the end angle defaults to 360 and not to 0.
         EXPECT_DOUBLE_EQ(a->GetEndAngle(), 360);
         // At 90 degrees with radius 2 the point is (0,2); the default end at 360 degrees gives
         // (2,0).
         expectPoint(a->GetStartPoint(), 0, 2, 0, "start");
         expectPoint(a->GetEndPoint(), 2, 0, 0, "end");
       }},
      {"ELLIPSE",
       {{0, "ELLIPSE"}, {10, "1"}, {20, "1"}, {11, "4"}, {21, "0"}, {40, "0.5"}, {41, "1.5707963267948966"}},
       [](TkxDXFEntity* e) {
         auto* el = kx_cast<TkxDXFEllipse>(e);
         ASSERT_NE(el, nullptr);
         // Ellipse parameters arrive in radians but are read back in degrees: 1.5707963 in group
         // 41 becomes 90. The absent group 42 leaves the end at a full turn.
         EXPECT_NEAR(el->GetStartAngle(), 90, 1e-9);
         EXPECT_NEAR(el->GetEndAngle(), 360, 1e-9);
         EXPECT_DOUBLE_EQ(el->GetRatio(), 0.5);
         expectPoint(el->GetMajorAxis(), 4, 0, 0, "major axis");
         // The curve stays within the ellipse's box around its centre.
         for (int32_t i = 0; i < el->GetPointCount(); ++i) {
           TFPoint p;
           el->GetPoint(i, p);
           // The half axes are 4 along X and 4 * 0.5 = 2 along Y, measured from the centre (1,1).
           // The 1e-6 allows for rounding.
           EXPECT_LE(std::abs(p.X - 1), 4 + 1e-6);
           EXPECT_LE(std::abs(p.Y - 1), 2 + 1e-6);
         }
       }},
      {"LWPOLYLINE",
       {{0, "LWPOLYLINE"}, {90, "3"}, {70, "1"}, {38, "2.5"}, {10, "0"}, {20, "0"}, {40, "0.5"}, {10, "10"},
        {20, "0"}, {42, "1"}, {10, "10"}, {20, "10"}},
       [](TkxDXFEntity* e) {
         auto* p = kx_cast<TkxDXFLWPolyline>(e);
         ASSERT_NE(p, nullptr);
         ASSERT_EQ(p->GetVertexCount(), 3);
         // Each group 10 opens a new vertex, and groups 40 and 42 apply to the vertex opened last.
         // The 42 stands between the second and third 10, so only the second vertex has a bulge.
         const double bulges[3] = {0, 1, 0};
         for (int32_t i = 0; i < 3; ++i) {
           EXPECT_DOUBLE_EQ(p->GetVertex(i)->Bulge, bulges[i]) << i;
           // The single elevation in group 38 ends up as the Z of all three vertices.
           EXPECT_DOUBLE_EQ(p->GetVertex(i)->Point.Z, 2.5) << i;
         }
         EXPECT_DOUBLE_EQ(p->GetVertex(0)->StartWidth, 0.5);
         EXPECT_DOUBLE_EQ(p->GetVertex(1)->StartWidth, 0);
         expectPoint(p->GetVertex(2)->Point, 10, 10, 2.5, "third vertex");
         EXPECT_TRUE(p->GetClosed());
         EXPECT_DOUBLE_EQ(p->GetElevation(), 2.5);
         // The bulge of the second vertex makes an arc: more points than vertices.
         EXPECT_GT(p->GetPointCount(), 4);
       }},
      {"POLYLINE with vertices",
       {{0, "POLYLINE"}, {66, "1"}, {10, "0"}, {20, "0"}, {30, "4"}, {40, "1e39"}, {71, "3"}, {72, "4"},
        {73, "5"}, {74, "6"}, {0, "VERTEX"}, {10, "1"}, {20, "2"}, {42, "0.5"}, {70, "288"}, {0, "VERTEX"},
        {10, "3"}, {20, "4"}, {71, "1"}, {72, "-2"}, {73, "3"}, {74, "4"}, {0, "SEQEND"}},
       [](TkxDXFEntity* e) {
         auto* p = kx_cast<TkxDXFPolyline>(e);
         ASSERT_NE(p, nullptr);
         // The counts come from groups 73 and 74, not from 71 and 72: the input has 3, 4, 5, 6 in
         // 71 to 74, and 5 and 6 are expected.
         EXPECT_EQ(p->MCount, 5);
         EXPECT_EQ(p->NCount, 6);
         // 1e39 is beyond the range of a float, so the width is limited to 3.4e38 and does not
         // become infinite.
         EXPECT_FLOAT_EQ(float(p->StartWidth), 3.4e38f);
         EXPECT_DOUBLE_EQ(p->GetElevation(), 4);
         ASSERT_EQ(p->GetVertexCount(), 2);
         // The polyline's elevation of 4 is not added to its vertices: without a group 30 of its
         // own, the vertex keeps Z = 0.
         expectPoint(p->GetVertex(0)->Point, 1, 2, 0, "first vertex");
         EXPECT_DOUBLE_EQ(p->GetVertex(0)->Bulge, 0.5);
         // 288 is 256 + 32. Only 32 is left, the value of the low eight bits.
         EXPECT_EQ(p->GetVertex(0)->Flags, 32);
         // The sign of a face index must survive reading; in a polyface mesh it marks an edge as
         // invisible.
         EXPECT_EQ(p->GetVertex(1)->GetFaceIndex2(), -2);
         EXPECT_EQ(p->GetVertex(1)->GetFaceIndex4(), 4);
       }},
      {"SPLINE",
       {{0, "SPLINE"}, {70, "8"}, {71, "3"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "0"}, {40, "1"}, {40, "1"},
        {40, "1"}, {40, "1"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "2"}, {10, "3"}, {20, "2"}, {10, "4"},
        {20, "0"}, {41, "1"}, {12, "1"}, {13, "-1"}},
       [](TkxDXFEntity* e) {
         auto* s = kx_cast<TkxDXFSpline>(e);
         ASSERT_NE(s, nullptr);
         ASSERT_EQ(s->GetControlPointCount(), 4);
         const double xs[4] = {0, 1, 3, 4};
         for (int32_t i = 0; i < 4; ++i) {
           TFPoint p;
           s->GetControlPoint(i, p);
           EXPECT_DOUBLE_EQ(p.X, xs[i]) << i;
         }
         // Four control points of degree 3 need 4 + 3 + 1 = 8 knots, which is what the repeated
         // group 40 supplies.
         EXPECT_EQ(s->GetKnotCount(), 8);
         // The weights are kept as read: one group 41 gives one weight, not one per control point.
         EXPECT_EQ(s->Weights.GetCount(), 1);
         EXPECT_EQ(s->GetDegree(), 3);
         EXPECT_DOUBLE_EQ(s->StartTangent.X, 1);
         EXPECT_DOUBLE_EQ(s->EndTangent.X, -1);
         // The curve begins and ends at the outer control points.
         ASSERT_GT(s->GetPointCount(), 2);
         TFPoint first, last;
         s->GetPoint(0, first);
         s->GetPoint(s->GetPointCount() - 1, last);
         // The first and last knot values each occur four times, degree + 1, which pins the curve
         // to its end control points.
         expectPoint(first, 0, 0, 0, "curve start");
         expectPoint(last, 4, 0, 0, "curve end");
       }},
      {"SPLINE with fit points",
       {{0, "SPLINE"}, {11, "0"}, {21, "0"}, {11, "5"}, {21, "5"}, {11, "10"}, {21, "0"}},
       [](TkxDXFEntity* e) {
         auto* s = kx_cast<TkxDXFSpline>(e);
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->GetFitPointCount(), 3);
         EXPECT_EQ(s->GetControlPointCount(), 0);
       }},
      {"HELIX",
       {{0, "HELIX"}, {100, "AcDbSpline"}, {71, "3"}, {100, "AcDbHelix"}, {10, "1"}, {20, "1"}, {30, "0"},
        {11, "3"}, {21, "1"}, {31, "0"}, {40, "2"}, {41, "2"}, {42, "5"}, {290, "0"}},
       [](TkxDXFEntity* e) {
         auto* h = kx_cast<TkxCADHelix>(e);
         ASSERT_NE(h, nullptr);
         expectPoint(h->GetPoint(), 1, 1, 0, "axis base");
         expectPoint(h->StartPoint, 3, 1, 0, "start");
         // Groups 40, 41 and 42 stand after the AcDbHelix marker and so mean radius, turns and
         // turn height, not the knots and weights they would be in a spline.
         EXPECT_DOUBLE_EQ(h->Radius, 2);
         EXPECT_DOUBLE_EQ(h->Turns, 2);
         EXPECT_DOUBLE_EQ(h->TurnHeight, 5);
         EXPECT_EQ(h->Clockwise, 1);
         // Two turns of sixteen points each, and the last point.
         EXPECT_EQ(h->GetFitPointCount(), 2 * kxHelixPointsPerTurn + 1);
         // Two whole turns lead back to the start's X and Y, and 2 turns * height 5 raise Z to 10.
         TFPoint last = h->FitPoints.GetPoint(h->GetFitPointCount() - 1);
         expectPoint(last, 3, 1, 10, "top of the spiral");
       }},
  };
  for (const EntCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EntLoaded d(c.P);
    // These ASSERTs, unlike those in the lambdas, end the whole test. The count of 1 also shows
    // that VERTEX and SEQEND records do not appear as entities of the layout.
    ASSERT_EQ(d.Error, "");
    ASSERT_EQ(d.Count(), 1);
    c.Check(d.At(0));
  }
}

TEST(C9eDxfEntities, ExtrudedCircleLiesInItsPlane) {
  // A circle in the plane x = 0 (extrusion along X): its world points have X
  // equal to the elevation given by the centre's Z in its own system.
  EntLoaded d({{0, "CIRCLE"}, {10, "0"}, {20, "0"}, {30, "3"}, {40, "1"}, {210, "1"}, {220, "0"}, {230, "0"}});
  ASSERT_EQ(d.Count(), 1);
  auto* c = kx_cast<TkxDXFCircle>(d.At(0));
  ASSERT_NE(c, nullptr);
  ASSERT_GT(c->GetPointCount(), 4);
  for (int32_t i = 0; i < c->GetPointCount(); ++i) {
    TFPoint p;
    c->GetPoint(i, p);
    EXPECT_NEAR(p.X, 3, 1e-6);
    // The centre is (0,0) in the circle's own plane, so the distance in Y and Z is the radius
    // itself.
    EXPECT_NEAR(std::hypot(p.Y, p.Z), 1, 1e-6);
  }
}

TEST(C9eDxfEntities, HostileValuesLoadWithoutHarm) {
  // Lying counts, missing groups, huge values: every entity loads, nothing
  // hangs.
  EntLoaded d({{0, "LWPOLYLINE"}, {90, "2000000000"}, {42, "1e308"},
               {0, "SPLINE"}, {71, "200"}, {72, "99999"}, {40, "nan"}, {10, "1e308"},
               {0, "HELIX"}, {100, "AcDbHelix"}, {41, "1e300"}, {40, "1"},
               {0, "ELLIPSE"}, {40, "0"}, {41, "1e308"}, {42, "-1e308"},
               {0, "POLYLINE"}, {66, "1"}, {0, "VERTEX"}, {10, "1"}, {0, "LINE"}, {0, "VERTEX"}, {10, "2"},
               {0, "SEQEND"},
               {0, "ARC"}, {40, "-3"}, {50, "1e300"}});
  // The six entities are LWPOLYLINE, SPLINE, HELIX, ELLIPSE, POLYLINE and ARC; the LINE inside the
  // vertex sequence is not among them. The loop's second cast excludes the LWPOLYLINE, leaving the
  // POLYLINE with its two vertices.
  EXPECT_EQ(d.Error, "");
  // A value that is no number ("nan") does not put the pairs out of step.
  EXPECT_EQ(d.Count(), 6);
  // The stray LINE among the vertices is not taken as a vertex.
  for (int32_t i = 0; i < d.Count(); ++i)
    if (auto* p = kx_cast<TkxDXFPolyline>(d.At(i)); p && !kx_cast<TkxDXFLWPolyline>(p))
      EXPECT_EQ(p->GetVertexCount(), 2);
}

}  // namespace c9e_dxfentities
