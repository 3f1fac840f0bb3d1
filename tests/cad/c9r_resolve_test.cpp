// Attribute resolution through nested inserts: three levels of inserts
// (scaled, mirrored) walked from the model space, checking the layer,
// colour and line weight each entity is drawn with, and the native arc
// parameters under the mirrored matrix.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxarcdraw.h"
#include "cad/entities/kinds/kxattributes.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/entities/model/kxtables.h"

namespace c9r_resolve {

using namespace kv::cad;

// Expected colours go through the same conversion as resolved ones, so plain integers can be
// compared. A first argument of 0 marks an indexed colour; the explicit colour further down uses
// 1.
int32_t c9rAci(int32_t Index) { return ColorCADToInt(TkxColorCAD(0, Index)); }

// A drawing with four layers and three nested blocks:
//   model space: insert OUTER on layer C, colour BYLAYER, weight BYLAYER, scale 3
//   OUTER:       insert MID on layer B, colour 6, weight 0.35, mirrored in X
//                lines "o-bylayer" (layer 0, BYLAYER, BYBLOCK weight), "o-byblock" (layer 0, BYBLOCK)
//   MID:         insert INNER on layer 0, colour BYBLOCK, weight BYBLOCK, scale 2
//   INNER:       lines "i-*" and an arc
struct C9rDrawing {
  TkxDXFConverter C;
  // Labels are kept by address. Reading an unknown entity through operator[] would add an empty
  // label, which then shows up as a surplus entry in the result count.
  std::map<const TkxDXFEntity*, std::string> Names;
  // Points to the arc inside INNER so that the walk can recognise it.
  TkxDXFArc* Arc = nullptr;

  TkxDXFLayer* layer(const char* Name, int32_t Color, double Weight) {
    TkxDXFLayer* l = C.LayerByName(Name);
    l->SetColorCAD(TkxColorCAD(0, Color));
    l->SetLineWeight(Weight);
    return l;
  }
  // Builds an entity with its attributes set but does not load it; block() or the model-space loop
  // does that once the rest of its data is in place.
  template <class T>
  T* entity(const std::string& Name, const char* Layer, int32_t Color, double Weight) {
    auto* e = new T();
    e->SetLayer(C.LayerByName(Layer));
    e->SetColorCAD(TkxColorCAD(0, Color));
    e->SetLineWeight(Weight);
    Names[e] = Name;
    return e;
  }
  // The children are loaded and added first, and the block itself is loaded only when it is
  // complete and in its section. Blocks therefore have to be built from the innermost outwards, as
  // an insert needs a finished block to point to.
  TkxDXFBlock* block(const char* Name, const std::vector<TkxDXFEntity*>& Entities) {
    auto* b = new TkxDXFBlock();
    b->SetName(Name);
    for (TkxDXFEntity* e : Entities) {
      C.Loads(e);
      b->AddEntity(e);
    }
    C.GetSection(skBlocks)->AddEntity(b);
    C.Loads(b);
    return b;
  }
  TkxDXFInsert* insert(const std::string& Name, TkxDXFBlock* B, const char* Layer, int32_t Color, double Weight,
                       const TFPoint& Scale) {
    auto* i = entity<TkxDXFInsert>(Name, Layer, Color, Weight);
    i->SetBlock(B);
    i->SetScale(Scale);
    return i;
  }

  C9rDrawing() {
    // block() uses GetSection(skBlocks) without a null check, so an entry is put into that section
    // first.
    C.FindOrCreateTableEntry("*PLACEHOLDER", skBlocks);
    // The layers differ in both colour and weight, so a wrong result shows which layer it was
    // taken from.
    layer("0", 7, lwDefault);
    layer("A", 1, 0.5);
    layer("B", 3, 0.3);
    layer("C", 5, 0.7);
    Arc = entity<TkxDXFArc>("i-arc", "0", clByBlock, lwByLayer);
    // Radius and angles must be set before block() loads the arc, because the drawing parameters
    // rely on the flattened points made by loading.
    Arc->SetRadius(1);
    Arc->SetStartAngle(0);
    Arc->SetEndAngle(90);
    TkxDXFBlock* inner = block("INNER", {
                                            entity<TkxDXFLine>("i-0-bylayer", "0", clByLayer, lwByLayer),
                                            entity<TkxDXFLine>("i-0-byblock", "0", clByBlock, lwByBlock),
                                            entity<TkxDXFLine>("i-A-bylayer", "A", clByLayer, lwByLayer),
                                            entity<TkxDXFLine>("i-0-own", "0", 2, 0.25),
                                            entity<TkxDXFLine>("i-0-default", "0", clByLayer, lwDefault),
                                            Arc,
                                        });
    TkxDXFBlock* mid = block("MID", {insert("mid->inner", inner, "0", clByBlock, lwByBlock, {2, 2, 1})});
    TkxDXFBlock* outer = block("OUTER", {
                                            insert("outer->mid", mid, "B", 6, 0.35, {-1, 1, 1}),
                                            entity<TkxDXFLine>("o-0-bylayer", "0", clByLayer, lwByBlock),
                                            entity<TkxDXFLine>("o-0-byblock", "0", clByBlock, lwByLayer),
                                        });
    TkxDXFBlock* model = C.GetLayoutBlock(C.GetModelLayout());
    C.SetLoading(true);
    for (TkxDXFEntity* e : std::vector<TkxDXFEntity*>{
             insert("model->outer", outer, "C", clByLayer, lwByLayer, {3, 3, 1}),
             entity<TkxDXFLine>("t-0-bylayer", "0", clByLayer, lwByLayer),
             entity<TkxDXFLine>("t-0-byblock", "0", clByBlock, lwByBlock),
             entity<TkxDXFLine>("t-A-weight", "A", 4, -1.5),
         }) {
      model->AddEntity(e);
      C.Loads(e);
    }
    C.SetLoading(false);
  }
};

// What the walk found for one entity. Results are stored by label, so a second visit to the same
// entity would overwrite the first.
struct C9rSeen {
  std::string Layer;
  int32_t Color;
  double Weight;
};

TEST(C9rResolve, NestedInsertsResolveLayerColourAndWeight) {
  C9rDrawing d;
  std::map<std::string, C9rSeen> seen;
  TkxIterateState state;
  // The scope has to stay alive during the whole walk, as the callback reads the current insert
  // and matrix through the converter's IterateState.
  TkxIterateStateScope scope(&d.C, &state);
  TkxArcDrawParams arc{};
  WalkLayoutEntities(d.C.GetModelLayout(), &d.C, [&](TkxDXFEntity* e) -> int32_t {
    // Inserts are left out of the results, but returning 1 lets the walk continue into their
    // blocks. Recording them would add three entries that the table does not expect.
    if (e->IsInsert()) return 1;
    const TkxDXFInsert* through = d.C.IterateState->CurrentInsert;
    TkxDXFLayer* l = ResolveEntityLayer(e, through);
    seen[d.Names[e]] = {l ? l->GetName() : "-", ResolveEntityColor(e, through), ResolveEntityLineWeight(e, through)};
    // This has to happen inside the callback: the state holds the arc's accumulated matrix only
    // while the arc is being visited.
    if (e == d.Arc) CalcArcDrawParams(e, *d.C.IterateState, arc);
    return 1;
  }, nullptr);

  // Colour, weight and layer are followed separately. For "i-0-byblock" the insert of INNER is
  // BYBLOCK too, so the search moves on to the insert of MID with colour 6 and weight 0.35.
  // "i-arc" takes its colour the same way, but its BYLAYER weight comes from layer B, 0.3. For
  // "o-0-bylayer" the BYBLOCK weight leads to the outermost insert, whose BYLAYER leads to layer
  // C, 0.7. The stored weight -1.5 of "t-A-weight" gives way to the 0.5 of layer A.
  const struct {
    const char* Entity;
    const char* Layer;
    int32_t Color;
    double Weight;
  } expected[] = {
      // Layer "0" inside the blocks takes the first named layer outwards (B).
      {"i-0-bylayer", "B", c9rAci(3), 0.3},
      // BYBLOCK through the BYBLOCK insert takes the next insert's values.
      {"i-0-byblock", "B", c9rAci(6), 0.35},
      {"i-A-bylayer", "A", c9rAci(1), 0.5},
      {"i-0-own", "B", c9rAci(2), 0.25},
      {"i-0-default", "B", c9rAci(3), 0},
      {"i-arc", "B", c9rAci(6), 0.3},
      // One level deep: the outermost insert's layer C.
      {"o-0-bylayer", "C", c9rAci(5), 0.7},
      {"o-0-byblock", "C", c9rAci(5), 0.7},
      // Top level: layer "0" itself; BYBLOCK has nothing to inherit.
      {"t-0-bylayer", "0", clForegroundCAD, 0},
      {"t-0-byblock", "0", clForegroundCAD, 0},
      {"t-A-weight", "A", c9rAci(4), 0.5},
  };
  // Comparing the counts first catches surplus entities, which the loop over the expected rows
  // would never notice.
  ASSERT_EQ(seen.size(), std::size(expected));
  for (const auto& k : expected) {
    SCOPED_TRACE(k.Entity);
    // The presence check comes first because operator[] would silently create a missing entry.
    ASSERT_TRUE(seen.count(k.Entity));
    EXPECT_EQ(seen[k.Entity].Layer, k.Layer);
    EXPECT_EQ(seen[k.Entity].Color, k.Color);
    EXPECT_DOUBLE_EQ(seen[k.Entity].Weight, k.Weight);
  }

  // The arc from 0 to 90 degrees through scale 3, mirror and scale 2: X is
  // multiplied by -6, so the ends swap and the arc runs from 90 to 180.
  ASSERT_EQ(arc.Valid, 1);
  EXPECT_NEAR(arc.RadiusX, 6, 1e-9);
  EXPECT_NEAR(arc.RadiusY, 6, 1e-9);
  // The point at 90 degrees, (0, 1), lands on (0, 6) and becomes the start; the point at 0
  // degrees, (1, 0), lands on (-6, 0) and becomes the end. The radii stay positive despite the
  // factor of -6.
  EXPECT_NEAR(arc.StartPoint.X, 0, 1e-9);
  EXPECT_NEAR(arc.StartPoint.Y, 6, 1e-9);
  EXPECT_NEAR(arc.EndPoint.X, -6, 1e-9);
  EXPECT_NEAR(arc.StartAngle, M_PI / 2, 1e-9);
  EXPECT_NEAR(arc.EndAngle, M_PI, 1e-9);
}

TEST(C9rResolve, WithoutLayersAndInsertsTheForegroundColourRemains) {
  TkxDXFLine free;
  free.SetColorCAD(TkxColorCAD(1, 0x123456));
  EXPECT_EQ(ResolveEntityColor(&free, nullptr), clForegroundCAD) << "no layer: the explicit colour is not used";
  EXPECT_EQ(ResolveEntityLayer(&free, nullptr), nullptr);
  // The same stored weight on an entity with a layer resolves to the layer's weight, as
  // "t-A-weight" shows.
  free.SetLineWeight(-1.5);
  EXPECT_DOUBLE_EQ(ResolveEntityLineWeight(&free, nullptr), -1.5) << "no layer: the stored weight stays";
  free.SetLineWeight(lwDefault);
  EXPECT_DOUBLE_EQ(ResolveEntityLineWeight(&free, nullptr), 0);
  EXPECT_EQ(ResolveEntityColor(nullptr, nullptr), clForegroundCAD);
  EXPECT_DOUBLE_EQ(ResolveEntityLineWeight(nullptr, nullptr), 0);

  // Through an insert without any layer the special value reaches the caller.
  TkxDXFInsert bare;
  free.SetColorCAD(TkxColorCAD(0, clByLayer));
  EXPECT_EQ(ResolveEntityColor(&free, &bare), clByLayerCAD);

  // A damaged, circular chain of BYBLOCK inserts ends instead of looping.
  TkxDXFConverter c;
  TkxDXFLayer* zero = c.LayerByName("0");
  TkxDXFInsert a, b;
  for (TkxDXFInsert* i : {&a, &b}) {
    i->SetLayer(zero);
    i->SetColorCAD(TkxColorCAD(0, clByBlock));
    i->SetLineWeight(lwByBlock);
  }
  // Each insert owns the other. Both are BYBLOCK and lie on layer "0", so the searches for colour,
  // weight and layer each find nothing final and would go round this ring. They end at the
  // foreground colour, weight 0 and layer "0".
  a.OwnerInsert = &b;
  b.OwnerInsert = &a;
  TkxDXFLine inside;
  inside.SetLayer(zero);
  inside.SetColorCAD(TkxColorCAD(0, clByBlock));
  inside.SetLineWeight(lwByBlock);
  EXPECT_EQ(ResolveEntityColor(&inside, &a), clForegroundCAD);
  EXPECT_DOUBLE_EQ(ResolveEntityLineWeight(&inside, &a), 0);
  EXPECT_EQ(ResolveEntityLayer(&inside, &a), zero);
}

TEST(C9rResolve, MatrixScaleAndAngleAreComputedOnce) {
  // A mirror in X shows up twice, as a negative XScale and as a rotation of 180, because the image
  // of the X axis points to the left. The zero matrix has no direction and must give 0 instead of
  // NaN.
  const struct {
    TFMatrix M;
    float XScale, YScale, Rotation;
  } cases[] = {
      {IdentityMatrix, 1, 1, 0},
      {MakeScaleMatrixXYZ(-2, 3, 1), -2, 3, 180},
      {MakeRotateMatrixZ(90), 1, 1, 90},
      {MakeScaleMatrixXYZ(0, 0, 1), 0, 0, 0},
  };
  for (const auto& k : cases) {
    TkxIterateState s;
    s.Matrix = k.M;
    UpdateMatrixScaleAngle(s);
    EXPECT_NEAR(s.XScale, k.XScale, 1e-6);
    EXPECT_NEAR(s.YScale, k.YScale, 1e-6);
    EXPECT_NEAR(s.Rotation, k.Rotation, 1e-4);
  }
  // A scale that is already set counts as computed, so the new matrix is ignored: XScale stays 5
  // and YScale stays 0. Code that changes the matrix of a used state must clear the old values to
  // get new ones.
  TkxIterateState cached;
  cached.XScale = 5;
  cached.Matrix = MakeScaleMatrixXYZ(2, 2, 1);
  UpdateMatrixScaleAngle(cached);
  EXPECT_EQ(cached.XScale, 5);
  EXPECT_EQ(cached.YScale, 0);
}

// Mirrored parts of real drawings carry the extrusion (0, 0, -1): their arcs
// are drawn like upright ones, at their mirrored place and turned the
// mirrored way, under any placement.
TEST(C9rResolve, MirroredArcsGiveTheirWorldPlace) {
  // With extrusion Z of -1 the arc's own X axis points to the world's negative X. The centre (5,
  // 0) moves to (-5, 0), the point at 0 degrees from (6, 0) to (-6, 0) and the one at 90 from (5,
  // 1) to (-5, 1). Mirroring reverses the direction, so start and end change places to keep the
  // arc counter-clockwise. The placement's shift comes on top: -5 + 100 = 95.
  struct Case {
    double ExtrusionZ;
    double ShiftX;  // the placement's move in X
    TFPoint Centre, Start, End;
  } cases[] = {
      {1, 0, {5, 0, 0}, {6, 0, 0}, {5, 1, 0}},
      {-1, 0, {-5, 0, 0}, {-5, 1, 0}, {-6, 0, 0}},
      {-1, 100, {95, 0, 0}, {95, 1, 0}, {94, 0, 0}},
  };
  for (const Case& k : cases) {
    TkxDXFConverter c;
    TkxDXFArc arc;
    arc.SetPoint({5, 0, 0});
    arc.SetRadius(1);
    arc.SetStartAngle(0);
    arc.SetEndAngle(90);
    arc.SetExtrusion({0, 0, k.ExtrusionZ});
    c.Loads(&arc);
    TkxIterateState s;
    s.Matrix = MakeTranslateMatrixXYZ(k.ShiftX, 0, 0);
    TkxArcDrawParams out{};
    CalcArcDrawParams(&arc, s, out);
    // The remaining values are read only when the arc was accepted.
    ASSERT_EQ(out.Valid, 1) << k.ExtrusionZ;
    for (auto [got, want, what] : {std::tuple{out.Center, k.Centre, "centre"}, std::tuple{out.StartPoint, k.Start, "start"},
                                   std::tuple{out.EndPoint, k.End, "end"}}) {
      EXPECT_NEAR(got.X, want.X, 1e-6) << k.ExtrusionZ << " " << k.ShiftX << " " << what;
      EXPECT_NEAR(got.Y, want.Y, 1e-6) << k.ExtrusionZ << " " << k.ShiftX << " " << what;
    }
    EXPECT_NEAR(out.RadiusX, 1, 1e-9);
    EXPECT_NEAR(out.StartAngle, k.ExtrusionZ > 0 ? 0 : M_PI / 2, 1e-6) << "counter-clockwise from the start";
  }
}

TEST(C9rResolve, ArcParametersRefuseWhatCannotBeDrawnNatively) {
  TkxDXFConverter c;
  TkxIterateState s;
  // The same result record serves all the calls, so each refusal has to write Valid = 0 itself.
  // The last call shows this best, as it follows a successful one.
  TkxArcDrawParams out{};
  TkxDXFCircle tilted;
  tilted.SetRadius(1);
  // The normal points along Y, so seen from above the circle is edge-on.
  tilted.SetExtrusion({0, 1, 0});
  c.Loads(&tilted);
  CalcArcDrawParams(&tilted, s, out);
  EXPECT_EQ(out.Valid, 0);
  TkxDXFEllipse slanted;
  // The major axis lies at 45 degrees, parallel to neither X nor Y, which radii in X and Y alone
  // cannot describe.
  slanted.SetMajorAxis({1, 1, 0});
  slanted.SetRatio(0.5);
  c.Loads(&slanted);
  CalcArcDrawParams(&slanted, s, out);
  EXPECT_EQ(out.Valid, 0);
  TkxDXFCircle unloaded;
  unloaded.SetRadius(1);
  CalcArcDrawParams(&unloaded, s, out);
  EXPECT_EQ(out.Valid, 0) << "without flattened points there is no start or end";
  TkxDXFEllipse upright;
  // Here the major axis runs along Y, so the larger radius, 2, belongs to Y and the ratio of 0.5
  // leaves 1 for X.
  upright.SetMajorAxis({0, 2, 0});
  upright.SetRatio(0.5);
  c.Loads(&upright);
  CalcArcDrawParams(&upright, s, out);
  ASSERT_EQ(out.Valid, 1);
  EXPECT_NEAR(out.RadiusX, 1, 1e-9);
  EXPECT_NEAR(out.RadiusY, 2, 1e-9);
  // A matrix that collapses everything to one point leaves nothing to draw.
  s.Matrix = MakeScaleMatrixXYZ(0, 0, 0);
  CalcArcDrawParams(&upright, s, out);
  EXPECT_EQ(out.Valid, 0);
}

}  // namespace c9r_resolve

namespace c9r_resolve {

TEST(C9rResolve, ArcBuildersAddVerticesOnTheCircle) {
  TkxDXFPolyline half;
  // Through (1, 0), (0, 1), (-1, 0): centre at the origin, radius 1; the arc
  // from A towards C3 is a half circle.
  ASSERT_TRUE(AddArcVerticesByThreePoints(&half, {1, 0, 0}, {0, 1, 0}, false, 4, {-1, 0, 0}));
  // The arc is given in segments, and a run of 4 segments has 5 vertices.
  ASSERT_EQ(half.GetVertexCount(), 5);
  for (int32_t i = 0; i < 5; ++i) {
    const TFPoint p = half.GetVertex(i)->Point;
    EXPECT_NEAR(std::hypot(p.X, p.Y), 1, 1e-9) << i;
  }
  EXPECT_NEAR(half.GetVertex(4)->Point.X, -1, 1e-9);
  TkxDXFPolyline full;
  // The three points lie at distance 1 around (2, 2). With the flag set the whole circle is
  // divided, so 8 segments give 9 vertices.
  ASSERT_TRUE(AddArcVerticesByThreePoints(&full, {3, 2, 0}, {2, 3, 0}, true, 8, {1, 2, 0}));
  ASSERT_EQ(full.GetVertexCount(), 9);
  for (int32_t i = 0; i < 9; ++i) {
    const TFPoint p = full.GetVertex(i)->Point;
    EXPECT_NEAR(std::hypot(p.X - 2, p.Y - 2), 1, 1e-9) << i;
  }
  // A straight line has no circle through its points, so the call fails and leaves the polyline
  // empty. That is why the next step can use it again.
  TkxDXFPolyline none;
  EXPECT_FALSE(AddArcVerticesByThreePoints(&none, {0, 0, 0}, {1, 1, 0}, false, 4, {2, 2, 0})) << "collinear";
  EXPECT_EQ(none.GetVertexCount(), 0);
  // No segments: the start point alone, no division by zero.
  ASSERT_TRUE(AddArcVerticesByAxes(&none, {0, 0, 0}, {0, 0, 1}, 0, {1, 0, 0}, M_PI, 2));
  ASSERT_EQ(none.GetVertexCount(), 1);
  // The start is the direction (1, 0, 0) times the radius 2.
  EXPECT_NEAR(none.GetVertex(0)->Point.X, 2, 1e-12);
}

TEST(C9rResolve, EllipsesAndArcsFromPoints) {
  // The points are axis ends, not vectors. Taken from the centre (1, 1) they give (3, 0) and (0,
  // 1), hence a major axis of 3 and a ratio of 1/3. The caller owns the returned ellipse.
  std::unique_ptr<TkxDXFEllipse> e(MakeEllipseEntity({1, 1, 0}, {4, 1, 0}, {1, 2, 0}, nullptr, nullptr));
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->GetMajorAxis().X, 3, 1e-12);
  EXPECT_NEAR(e->GetRatio(), 1.0 / 3, 1e-12);
  EXPECT_EQ(e->GetEndAngle(), 360);
  std::unique_ptr<TkxDXFEllipse> tie(MakeEllipseEntity({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, nullptr, nullptr));
  ASSERT_NE(tie, nullptr);
  EXPECT_NEAR(tie->GetMajorAxis().Y, 2, 1e-12) << "equal axes: the second one is the major axis";
  // An axis of length zero gives no ellipse but a null pointer, which callers have to test for.
  EXPECT_EQ(MakeEllipseEntity({0, 0, 0}, {0, 0, 0}, {0, 2, 0}, nullptr, nullptr), nullptr);

  TkxDXFArc arc;
  // The bulge is the tangent of a quarter of the included angle, so 1 means 4 * 45 = 180 degrees.
  // The chord is then the diameter, with its midpoint as centre.
  SetArcFromBulge(&arc, {1, 0, 0}, {-1, 0, 0}, 1);  // a half circle counter-clockwise
  EXPECT_NEAR(arc.GetRadius(), 1, 1e-9);
  EXPECT_NEAR(arc.GetPoint().X, 0, 1e-9);
  EXPECT_NEAR(arc.GetStartAngle(), 0, 1e-9);
  EXPECT_NEAR(arc.GetEndAngle(), 180, 1e-9);

  TkxList list;
  TkxDXFVertex* v = AddVertexToTList(list, {1, 2, 3}, 0.5);
  // The callback form takes the address of the list and appends a vertex just as the direct call
  // does.
  AddVertexCallback(&list, {4, 5, 6});
  ASSERT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetItem(0), v);
  EXPECT_EQ(v->Bulge, 0.5);
  EXPECT_EQ(static_cast<TkxDXFVertex*>(list.GetItem(1))->Point.Z, 6);
  // Clearing comes last, after the final read through the vertex pointers.
  ClearPointerList(list, 2, true);
}

}  // namespace c9r_resolve

namespace c9r_resolve {

TEST(C9rResolve, InsertsFindTheirBlockByTheRememberedName) {
  TkxDXFConverter c;
  c.FindOrCreateTableEntry("*PLACEHOLDER", skBlocks);
  auto* ins = new TkxDXFInsert();
  c.Loads(ins);
  // The failed lookup leaves a trace: the insert remembers the name, and ResolveInsertBlock, which
  // is given no name, later searches for it.
  EXPECT_EQ(ins->FindBlockByName(&c, "SPAETER"), nullptr);
  EXPECT_FALSE(ResolveInsertBlock(ins)) << "the block is not there yet";
  auto* b = new TkxDXFBlock();
  b->SetName("SPAETER");
  c.GetSection(skBlocks)->AddEntity(b);
  c.Loads(b);
  // True is returned only by the call that fills in the block, so it signals a change and not
  // merely that a block is present.
  EXPECT_TRUE(ResolveInsertBlock(ins));
  EXPECT_EQ(ins->GetBlock(), b);
  EXPECT_FALSE(ResolveInsertBlock(ins)) << "an insert with its block has nothing to resolve";
  TkxDXFLine line;
  // Other entity kinds and null are accepted and simply give false, so a caller may pass whatever
  // it walks over.
  EXPECT_FALSE(ResolveInsertBlock(&line));
  EXPECT_FALSE(ResolveInsertBlock(nullptr));
  // The insert was loaded but never added to a section or block, so the test deletes it itself.
  delete ins;
}

}  // namespace c9r_resolve
