// The standard arrowhead blocks (their entities, drawn BYBLOCK) and the
// default line types a drawing is given on demand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cad/entities/base/kxdimvars.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/kinds/kxarrows.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxvertex.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"

namespace c9g_arrows {
using namespace kv::cad;

// Formats with four decimals so that geometry can be compared as text. Values below 5e-5 in
// magnitude are replaced by 0.0 first, because a tiny negative remainder such as -0.00001 would
// otherwise print as "-0.0000" and fail to match "0.0000".
std::string c9gNum(double V) {
  char b[32];
  std::snprintf(b, sizeof b, "%.4f", std::fabs(V) < 5e-5 ? 0.0 : V);
  return b;
}
std::string c9gPt(const TFPoint& P) { return c9gNum(P.X) + "," + c9gNum(P.Y); }

// One entity as text: kind letter and its defining values.
std::string c9gSignature(TkxDXFEntity* E) {
  // The first cast that succeeds decides the kind letter. Arcs are asked for before circles, so an
  // arc is reported with its angles even if the circle cast would accept it too.
  if (auto* s = kx_cast<TkxDXFSolid>(E))
    return "S " + c9gPt(s->Point) + " " + c9gPt(s->Point1) + " " + c9gPt(s->Point2) + " " + c9gPt(s->Point3);
  if (auto* l = kx_cast<TkxDXFLine>(E)) return "L " + c9gPt(l->Point) + " " + c9gPt(l->Point1);
  if (auto* a = kx_cast<TkxDXFArc>(E))
    return "A " + c9gPt(a->Point) + " " + c9gNum(a->GetRadius()) + " " + c9gNum(a->GetStartAngle()) + " " +
           c9gNum(a->GetEndAngle());
  if (auto* c = kx_cast<TkxDXFCircle>(E)) return "C " + c9gPt(c->Point) + " " + c9gNum(c->GetRadius());
  // Width and closed state come first, then each vertex with its bulge. A bulge of 1 is a half
  // circle, so two vertices at X -0.25 and 0.25 with width 0.5 describe a ring of centre radius
  // 0.25 whose stroke reaches from 0 to 0.5: a filled disc.
  if (auto* p = kx_cast<TkxDXFLWPolyline>(E)) {
    std::string s = "P " + c9gNum(p->ConstantWidth) + (p->GetClosed() ? " closed" : " open");
    for (int32_t i = 0; i < p->GetVertexCount(); ++i)
      s += " " + c9gPt(p->GetVertex(i)->Point) + " b" + c9gNum(p->GetVertex(i)->Bulge);
    return s;
  }
  // An unexpected kind still yields text, so a failed comparison shows the entity's name instead
  // of just a missing entry.
  return "? " + E->GetEntName();
}

// The signatures of the block's entities; Announced counts those of them
// that were announced to the drawing.
std::vector<std::string> c9gArrowEntities(uint8_t Type, int* Announced = nullptr) {
  // The converter is declared before the block and therefore destroyed after it. Both end with
  // this function, which is why strings are returned and not entity pointers.
  TkxDXFConverter c;
  std::vector<TkxDXFEntity*> created;
  // The hook has to be set before the entities are created, since it only collects pointers as
  // they are announced.
  c.OnCreateEntity = [&](TkxDXFEntity* E) { created.push_back(E); };
  TkxDXFBlock b;
  CreateArrowBlockEntities(c, b, Type);
  std::vector<std::string> out;
  for (int32_t i = 0; i < b.GetEntityCount(); ++i) {
    TkxDXFEntity* e = b.GetEntity(i);
    out.push_back(c9gSignature(e));
    // Adds to the caller's counter, which must start at 0. Occurrences are counted, so an entity
    // announced twice adds 2.
    if (Announced) *Announced += int(std::count(created.begin(), created.end(), e));
    // Every arrow entity takes the dimension's colour and weight.
    EXPECT_EQ(e->GetColorCAD().Kind, 0);
    EXPECT_EQ(e->GetColorCAD().Value, 0) << out.back();
    EXPECT_EQ(e->GetLineWeight(), lwByBlock) << out.back();
    EXPECT_EQ(e->GetConverter(), &c);
  }
  return out;
}

// Compares whole signature lists, so the order of the entities and the direction of each line
// matter as well as the shape. The tip lies at the origin in the filled and blank heads, and the
// stem runs towards negative X. With a head length of 1, t15 and t30 are the tangents of 15 and 30
// degrees.
TEST(C9gArrows, EveryKindHasItsStandardGeometry) {
  const std::string s = "0.1667", t15 = "0.2679", t30 = "0.5774";
  // The third corner repeats the first, which reduces the four-cornered solid to a triangle.
  const std::vector<std::string> filled = {"S -1.0000," + s + " 0.0000,0.0000 -1.0000," + s + " -1.0000,-" + s,
                                           "L -1.0000,0.0000 -2.0000,0.0000"};
  const std::vector<std::string> blank = {"L -1.0000," + s + " 0.0000,0.0000", "L 0.0000,0.0000 -1.0000,-" + s,
                                          "L -1.0000," + s + " -1.0000,-" + s};
  std::vector<std::string> closed = blank;
  closed.push_back("L 0.0000,0.0000 -1.0000,0.0000");
  // Type 21 expects no entities, while 99, beyond the listed kinds, expects the filled head. In
  // type 19 the second arc is the first turned by 180 degrees about the origin: the centre changes
  // sign, and 102 to 168 becomes 282 to 348.
  struct Case {
    int Type;
    std::vector<std::string> Entities;
  } cases[] = {
      {0, filled},
      {1, filled},
      {2, blank},
      {3, closed},
      {4, {"P 0.5000 closed -0.2500,0.0000 b1.0000 0.2500,0.0000 b1.0000", "L -0.5000,0.0000 -1.0000,0.0000"}},
      {5, {"P 0.1500 closed -0.5000,-0.5000 b0.0000 0.5000,0.5000 b0.0000"}},
      {6, {"L -0.5000,-0.5000 0.5000,0.5000"}},
      {7, {blank[0], blank[1], "L 0.0000,0.0000 -1.0000,0.0000"}},
      {8, {"C 0.0000,0.0000 0.5000", "L 0.0000,0.0000 -1.0000,0.0000"}},
      {9, {"C 0.0000,0.0000 0.5000", "C 0.0000,0.0000 0.2500", "L -0.5000,0.0000 -1.0000,0.0000"}},
      {10,
       {"L -0.5000,0.5000 0.0000,0.0000", "L 0.0000,0.0000 -0.5000,-0.5000", "L 0.0000,0.0000 -1.0000,0.0000"}},
      {11,
       {"L -1.0000," + t15 + " 0.0000,0.0000", "L 0.0000,0.0000 -1.0000,-" + t15,
        "L 0.0000,0.0000 -1.0000,0.0000"}},
      {12, {"P 0.5000 closed -0.0625,0.0000 b1.0000 0.0625,0.0000 b1.0000"}},
      {13, {"C 0.0000,0.0000 0.5000", "L -0.5000,0.0000 -1.0000,0.0000"}},
      {14, {"C 0.0000,0.0000 0.2500"}},
      {15,
       {"L -0.5000,-0.5000 0.5000,-0.5000", "L 0.5000,-0.5000 0.5000,0.5000", "L 0.5000,0.5000 -0.5000,0.5000",
        "L -0.5000,0.5000 -0.5000,-0.5000", "L -0.5000,0.0000 -1.0000,0.0000"}},
      {16,
       {"S -0.5000,0.5000 0.5000,0.5000 -0.5000,-0.5000 0.5000,-0.5000", "L -0.5000,0.0000 -1.0000,0.0000"}},
      {17,
       {"L 0.0000," + t30 + " -1.0000,0.0000", "L -1.0000,0.0000 0.0000,-" + t30,
        "L 0.0000,-" + t30 + " 0.0000," + t30}},
      {18, {"S 0.0000," + t30 + " -1.0000,0.0000 0.0000,-" + t30 + " 0.0000,-" + t30}},
      {19, {"A 0.4449,-0.0913 0.4542 102.0000 168.0000", "A -0.4449,0.0913 0.4542 282.0000 348.0000"}},
      {20, filled},
      {21, {}},
      {99, filled},
  };
  for (const Case& k : cases) {
    // Type is kept as an int so that the trace prints a number; a uint8_t would be printed as a
    // character.
    SCOPED_TRACE(k.Type);
    int announced = 0;
    std::vector<std::string> got = c9gArrowEntities(uint8_t(k.Type), &announced);
    EXPECT_EQ(got, k.Entities);
    EXPECT_EQ(announced, int(k.Entities.size()));
  }
}

TEST(C9gArrows, StandardArrowBlocksOfStylesGetTheirGeometry) {
  TkxDXFConverter c;
  TkxDXFDimensionStyle* style = c.DimStyleByName("STANDARD");
  style->SetArrowType(2, akDot);
  TkxDXFBlock* dot = c.BlockByName("_DOT");
  ASSERT_NE(dot, nullptr);
  // Asserted, not just expected, because entity 1 is read below. That entity is the stem, as in
  // row 4 of the table above.
  ASSERT_EQ(dot->GetEntityCount(), 2);
  EXPECT_TRUE(dot->IsLoaded());
  EXPECT_EQ(c9gSignature(dot->GetEntity(1)), "L -0.5000,0.0000 -1.0000,0.0000");
  // A block the drawing already has is taken as it is.
  auto* own = new TkxDXFBlock();
  own->SetName("_OPEN");
  c.GetSection(skBlocks)->AddEntity(own);
  style->SetArrowType(3, akOpen);
  // The block was added empty, so a count of 0 after the style is set shows that no arrow geometry
  // was put into it.
  EXPECT_EQ(own->GetEntityCount(), 0);
}

// In the expected patterns a positive length is a dash, a negative one a gap and 0 a dot; CENTER
// is thus dash, gap, short dash, gap. The continuous type has no elements at all.
TEST(C9gLineTypes, PlainLineTypesArePrefixedAndAddedOnce) {
  TkxDXFConverter c;
  AddDefaultLineTypes(c, "CGM ", false, true);
  struct Case {
    const char* Name;
    std::vector<double> Lengths;
  } cases[] = {
      {"CGM CONTINUOUS", {}},
      {"CGM CENTER", {1.25, -0.25, 0.25, -0.25}},
      {"CGM ISO dash", {1.2, -0.3}},
      {"CGM ISO dot", {0, -0.3}},
      {"CGM ISO dash dot", {1.2, -0.3, 0, -0.3}},
      {"CGM ISO dash double-dot", {1.2, -0.3, 0, -0.3, 0, -0.3}},
      {"CGM ISO dash triple-dot", {1.2, -0.3, 0, -0.3, 0, -0.3, 0, -0.3}},
      {"CGM ISO dash long gaps", {1.2, -1.8}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    TkxDXFLineType* lt = c.LineTypeByName(k.Name);
    ASSERT_NE(lt, nullptr);
    EXPECT_EQ(lt->GetConverter(), &c);
    TkxLines& lines = *lt->GetLines();
    EXPECT_TRUE(lines.GetSimplePattern());
    // Stops the test on a different count, which keeps the index into Lengths below within range.
    ASSERT_EQ(lines.GetCount(), int32_t(k.Lengths.size()));
    for (int32_t i = 0; i < lines.GetCount(); ++i) EXPECT_DOUBLE_EQ(lines.GetElement(i)->Length, k.Lengths[i]);
  }
  const int32_t count = c.GetCount(skLType);
  // Equal to the number of rows above, so no further line type was added.
  EXPECT_EQ(count, 8);
  EXPECT_EQ(c.LineTypeByName("BETON"), nullptr);
  // Present names are kept: a second call adds nothing and changes nothing.
  c.LineTypeByName("CGM CENTER")->GetLines()->SetFlag(false);
  AddDefaultLineTypes(c, "CGM ", false, true);
  EXPECT_EQ(c.GetCount(skLType), count);
  EXPECT_FALSE(c.LineTypeByName("CGM CENTER")->GetLines()->GetSimplePattern());
  // Another prefix is another set; the pattern flag follows the call.
  AddDefaultLineTypes(c, "", false, false);
  // The unprefixed names differ from the "CGM " ones, so 8 more types join the first 8.
  EXPECT_EQ(c.GetCount(skLType), 2 * count);
  EXPECT_FALSE(c.LineTypeByName("ISO dash")->GetLines()->GetSimplePattern());
}

TEST(C9gLineTypes, ShapeLineTypesUseTheShapeFileStyle) {
  TkxDXFConverter c;
  AddDefaultLineTypes(c, "X ", true, false);
  // The shape line types carry no prefix.
  EXPECT_EQ(c.LineTypeByName("X BETON"), nullptr);
  TkxDXFLineType* beton = c.LineTypeByName("BETON");
  TkxDXFLineType* high = c.LineTypeByName("HVoltageTL");
  ASSERT_NE(beton, nullptr);
  ASSERT_NE(high, nullptr);
  EXPECT_NE(c.LineTypeByName("STRELA10"), nullptr);
  // The 8 plain types, here prefixed "X ", plus 18 shape types.
  EXPECT_EQ(c.GetCount(skLType), 8 + 18);

  // The style of the shape file: made once, with an empty name.
  TkxDXFStyle* shapes = nullptr;
  // With an empty style name the font file is the only key to search by.
  for (int32_t i = 0; i < c.GetCount(skStyle); ++i)
    if (c.GetStyle(i)->GetFontFileName() == "kxShapes.shx") shapes = c.GetStyle(i);
  ASSERT_NE(shapes, nullptr);
  EXPECT_TRUE(shapes->IsShapeFileEntry());

  TkxLines& b = *beton->GetLines();
  ASSERT_EQ(b.GetCount(), 3);
  // Lengths, offsets and the shape scale are all multiplied by 0.03: the first dash of 120 becomes
  // 3.6, and the shape scale of 5 becomes 0.15.
  EXPECT_NEAR(b.GetElement(0)->Length, 120 * 0.03, 1e-12);
  const TkxLTypeElement& s = *b.GetElement(1);
  EXPECT_EQ(s.Flags, TkxLTypeElement::flagShape);
  EXPECT_EQ(s.ShapeNumber, 2);
  // Compares pointers: the element must refer to the very style found in the drawing, not to an
  // equal one.
  EXPECT_EQ(s.Style, shapes);
  EXPECT_NEAR(s.OffsetY, -10 * 0.03, 1e-12);
  EXPECT_NEAR(s.OffsetX, -18.05 * 0.03, 1e-12);
  EXPECT_NEAR(s.Scale, 5 * 0.03, 1e-12);
  EXPECT_NEAR(s.Length, -0.01 * 0.03, 1e-12);
  EXPECT_NEAR(b.GetElement(2)->Length, -0.1 * 0.03, 1e-12);

  TkxLines& h = *high->GetLines();
  ASSERT_EQ(h.GetCount(), 4);
  EXPECT_EQ(h.GetElement(2)->ShapeNumber, 13);
  EXPECT_DOUBLE_EQ(h.GetElement(2)->Rotation, 270);  // degrees, not scaled
  EXPECT_NEAR(h.GetElement(2)->Length, 1483.333 * 0.03, 1e-9);

  // A second run finds the style by its font file and adds nothing.
  const int32_t styles = c.GetCount(skStyle), types = c.GetCount(skLType);
  AddDefaultLineTypes(c, "X ", true, false);
  EXPECT_EQ(c.GetCount(skStyle), styles);
  EXPECT_EQ(c.GetCount(skLType), types);
}

}  // namespace c9g_arrows
