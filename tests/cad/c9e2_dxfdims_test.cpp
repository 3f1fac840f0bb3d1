/*
 * Builds small DXF drawings as lists of group code and value pairs, loads each into a fresh
 * converter and checks what dimensions, tolerances and leaders hold afterwards. Entity pairs are
 * wrapped by dimsDrawing in a fixed header and tables, turned into text and read with
 * LoadDXFFromText; dimsModel then lists layout 0 in file order, so tests address entities by
 * position. Expected values come either from those shared tables, from the entity's own groups or
 * from its extended data, and the numbers differ so that the source can be told. The entity
 * pointers belong to the loaded drawing and are used while its converter is in scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxdimensions.h"
#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxleaders.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxtolerance.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c9e2_dxfdims {

using namespace kv::cad;

using c9_dxfpaare::Pairs;

std::string dimsText(const Pairs& P) { return c9_dxfpaare::dxfPairsText(P); }

// Handles in these tables are fixed points for the tests: text style 12 is Ohne, block record 20
// is Pfeil, and ISO-25 is also the header's default dimension style. Anders has no groups 77, 140,
// 144 or 340, so such values on a dimension using it must come from somewhere else. OBJECTS
// follows ENTITIES, so objects refer back to entities already read.
Pairs dimsDrawing(const Pairs& Entities, const Pairs& Objects = {}) {
  Pairs p{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1018"}, {9, "$DIMSTYLE"}, {2, "ISO-25"},
          {0, "ENDSEC"},
          {0, "SECTION"}, {2, "TABLES"},
          {0, "TABLE"}, {2, "STYLE"},
          {0, "STYLE"}, {5, "11"}, {2, "Norm"}, {70, "0"}, {40, "0"}, {41, "1"}, {3, "txt.shx"},
          {0, "STYLE"}, {5, "12"}, {2, "Ohne"}, {70, "0"}, {40, "2"}, {41, "1"}, {3, "txt.shx"},
          {0, "ENDTAB"},
          {0, "TABLE"}, {2, "BLOCK_RECORD"},
          {0, "BLOCK_RECORD"}, {5, "1F"}, {2, "*Model_Space"},
          {0, "BLOCK_RECORD"}, {5, "20"}, {2, "Pfeil"},
          {0, "BLOCK_RECORD"}, {5, "21"}, {2, "*D1"},
          {0, "ENDTAB"},
          {0, "TABLE"}, {2, "DIMSTYLE"},
          {0, "DIMSTYLE"}, {105, "30"}, {2, "ISO-25"}, {70, "0"}, {41, "3.0"}, {77, "1"}, {140, "2.5"},
          {144, "1"}, {271, "2"}, {340, "11"},
          {0, "DIMSTYLE"}, {105, "31"}, {2, "Anders"}, {70, "0"}, {41, "1.0"}, {271, "4"},
          {0, "ENDTAB"},
          {0, "ENDSEC"},
          {0, "SECTION"}, {2, "ENTITIES"}};
  p.insert(p.end(), Entities.begin(), Entities.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "OBJECTS"}});
  p.insert(p.end(), Objects.begin(), Objects.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return p;
}

// Gives an empty list when there is no layout 0, so the size assertion in a test fails before an
// entity is indexed.
std::vector<TkxDXFEntity*> dimsModel(TkxDXFConverter& C) {
  std::vector<TkxDXFEntity*> out;
  if (TkxDXFLayout* l = C.GetLayout(0))
    for (int32_t i = 0; i < l->GetEntityCount(); ++i) out.push_back(l->GetEntity(i));
  return out;
}

// An empty Style leaves out group 3 altogether, which is how a test reaches the header's default
// style. An empty XData leaves out the whole DSTYLE list, not just its contents.
Pairs dimsDimension(const char* Handle, const Pairs& Style, const Pairs& XData) {
  Pairs p{{0, "DIMENSION"}, {5, Handle}, {2, "*D1"}};
  p.insert(p.end(), Style.begin(), Style.end());
  // Group 50 is 45 and group 54 is 15, so the angle shows which of the two was taken.
  Pairs rest{{10, "10"}, {20, "5"}, {30, "0"}, {11, "5"}, {21, "6"}, {31, "0"}, {12, "1"}, {22, "2"}, {32, "0"},
             {13, "0"}, {23, "0"}, {33, "0"}, {14, "10"}, {24, "0"}, {34, "0"}, {15, "7"}, {25, "8"}, {35, "0"},
             {16, "3"}, {26, "4"}, {36, "0"}, {70, "32"}, {1, "<> mm"}, {53, "30"}, {50, "45"}, {54, "15"}};
  p.insert(p.end(), rest.begin(), rest.end());
  // Overrides count as a DSTYLE list between braces under the ACAD application name, so the caller
  // passes just the inner pairs.
  if (!XData.empty()) {
    p.push_back({1001, "ACAD"});
    p.push_back({1000, "DSTYLE"});
    p.push_back({1002, "{"});
    p.insert(p.end(), XData.begin(), XData.end());
    p.push_back({1002, "}"});
  }
  return p;
}

TEST(C9e2DxfDims, DimensionPointsStyleAndOverrides) {
  // Each override is a 1070 with the variable's number followed by its value, whose code depends
  // on the type: 1070 for integers, 1040 for reals, 1005 for handles. The second 1070 of "271",
  // "0" is therefore a value and not another variable. The list ends with number 999, for which
  // there is no expectation; the values before it must still hold.
  Pairs ents = dimsDimension("40", {{3, "Anders"}},
                             {{1070, "271"}, {1070, "0"}, {1070, "342"}, {1005, "0"}, {1070, "344"}, {1005, "20"},
                              {1070, "41"}, {1040, "-4"}, {1070, "140"}, {1040, "3.5"}, {1070, "144"}, {1040, "2"},
                              {1070, "340"}, {1005, "12"}, {1070, "77"}, {1070, "0"}, {1070, "173"}, {1070, "1"},
                              {1070, "999"}, {1070, "5"}});
  Pairs plain = dimsDimension("41", {}, {});
  ents.insert(ents.end(), plain.begin(), plain.end());
  TkxDXFConverter c;
  LoadDXFFromText(c, dimsText(dimsDrawing(ents)));
  auto model = dimsModel(c);
  ASSERT_EQ(model.size(), 2u);

  auto* d = kx_cast<TkxDXFDimension>(model[0]);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetHandle(), 0x40u);
  ASSERT_NE(d->GetBlock(), nullptr);
  EXPECT_EQ(d->GetBlock()->GetName(), "*D1");
  ASSERT_NE(d->GetStyle(), nullptr);
  EXPECT_EQ(d->GetStyle()->GetName(), "Anders");
  EXPECT_FLOAT_EQ(d->GetAngle(), 15) << "the insert angle is group 54";
  EXPECT_EQ(d->GetDefPoint().X, 10);
  EXPECT_EQ(d->TextMidPoint.Y, 6);
  EXPECT_EQ(d->GetPoint().X, 1);
  EXPECT_EQ(d->GetDefPoint4().X, 10);
  EXPECT_EQ(d->GetDefPoint5().Y, 8);
  EXPECT_EQ(d->GetArcDefPoint().X, 3);
  EXPECT_EQ(d->DimType, 32);
  EXPECT_EQ(d->GetTextOverride(), "<> mm");
  EXPECT_EQ(d->GetTextRotation(), 30);

  ASSERT_TRUE(d->HasProperties());
  // Anders says 4, so 0 also shows that an override of zero is not taken for an absent one.
  EXPECT_EQ(d->GetDecimalPlaces(), 0) << "DIMDEC 0 from the extended data";
  EXPECT_EQ(d->GetArrowSize(), 4) << "the absolute value";
  EXPECT_EQ(d->GetTextHeight(), 3.5);
  EXPECT_EQ(d->GetLinearScale(), 2);
  EXPECT_EQ(d->GetTextAbove(), 0);
  ASSERT_NE(d->GetTextStyle(), nullptr);
  // Handle 12 comes from override 340, as the style Anders names no text style.
  EXPECT_EQ(d->GetTextStyle()->GetName(), "Ohne");
  TkxDXFDimensionProperties* p = d->GetProperties();
  EXPECT_EQ(p->GetArrowType1(), 1) << "DIMBLK handle 0 is closed filled";
  ASSERT_NE(p->GetArrowBlock3(), nullptr) << "DIMBLK2 names a block record";
  EXPECT_EQ(p->GetArrowBlock3()->GetName(), "Pfeil");

  auto* e = kx_cast<TkxDXFDimension>(model[1]);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->GetStyle(), nullptr);
  EXPECT_EQ(e->GetStyle()->GetName(), "ISO-25") << "the header's $DIMSTYLE";
  EXPECT_EQ(e->GetDecimalPlaces(), 2) << "DIMDEC of the style";
  // ISO-25 itself has 77 set to 1, so this getter does not pass on the style's value the way
  // GetDecimalPlaces does one line above.
  EXPECT_EQ(e->GetTextAbove(), 0) << "DIMTAD is 0 unless given";
}

TEST(C9e2DxfDims, DimensionOfALaterBlockWaitsAndDamagedDataLoads) {
  // Several kinds of damage at once: a block and a style that no table defines, a coordinate that
  // is not a number, overrides without the DSTYLE name and braces, a handle too long for 64 bits,
  // and a last variable number with no value after it.
  Pairs ents{{0, "DIMENSION"}, {5, "42"}, {2, "*Spaeter"}, {3, "Gibtsnicht"}, {70, "999"}, {10, "nan"},
             {1001, "ACAD"}, {1070, "41"}, {1040, "1e308"}, {1070, "271"}, {1005, "FFFFFFFFFFFFFFFFFF"},
             {1070, "343"}, {1005, "123456789"}, {1070, "174"}};
  TkxDXFConverter c;
  EXPECT_NO_THROW(LoadDXFFromText(c, dimsText(dimsDrawing(ents))));
  auto model = dimsModel(c);
  ASSERT_EQ(model.size(), 1u);
  auto* d = kx_cast<TkxDXFDimension>(model[0]);
  ASSERT_NE(d, nullptr);
  // Just the low byte is kept: 999 - 3 * 256 = 231.
  EXPECT_EQ(d->DimType, 999 & 0xFF);
  EXPECT_EQ(d->GetBlock(), nullptr);
  EXPECT_EQ(d->BlockName, "*Spaeter") << "kept for the end of the read";
}

TEST(C9e2DxfDims, ToleranceAndDimensionAssociation) {
  Pairs ents{{0, "TOLERANCE"}, {5, "50"}, {3, "ISO-25"}, {10, "4"}, {20, "5"}, {30, "0"}, {1, "{\\Fgdt;j}%%v0.1"},
             {11, "0"}, {21, "1"}, {31, "0"},
             {1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, "40"}, {1040, "-2"}, {1070, "140"},
             {1040, "0.5"}, {1070, "176"}, {1070, "3"}, {1070, "340"}, {1005, "12"}, {1002, "}"}};
  Pairs dim = dimsDimension("52", {}, {});
  ents.insert(ents.end(), dim.begin(), dim.end());
  // Three associations: dimension 52 to tolerance 50, then the reverse, then 52 again with handle
  // 0. The last check expects the first one to stand, so neither a non-dimension owner nor a zero
  // handle may overwrite it.
  const Pairs objects{{0, "DIMASSOC"}, {5, "60"}, {330, "52"}, {331, "50"},
                      {0, "DIMASSOC"}, {5, "61"}, {330, "50"}, {331, "52"},
                      {0, "DIMASSOC"}, {5, "62"}, {330, "52"}, {331, "0"}};
  TkxDXFConverter c;
  LoadDXFFromText(c, dimsText(dimsDrawing(ents, objects)));
  auto model = dimsModel(c);
  ASSERT_EQ(model.size(), 2u);

  auto* t = kx_cast<TkxDXFTolerance>(model[0]);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetContents(), "{\\Fgdt;j}%%v0.1");
  EXPECT_EQ(t->GetPoint().X, 4);
  EXPECT_EQ(t->GetDirection().Y, 1);
  EXPECT_FLOAT_EQ(t->GetDimScale(), 2);
  // The height is the plain override; it is not multiplied by the scale of 2.
  EXPECT_EQ(t->GetTextHeight(), 0.5);
  EXPECT_EQ(t->GetDimLineColor().Value, 3);
  ASSERT_NE(t->GetStyle(), nullptr);
  // ISO-25 refers to text style 11, so Ohne can only be the override with handle 12.
  EXPECT_EQ(t->GetStyle()->GetName(), "Ohne");
  ASSERT_NE(t->GetDimStyle(), nullptr);
  EXPECT_EQ(t->GetDimStyle()->GetName(), "ISO-25");

  auto* d = kx_cast<TkxDXFDimension>(model[1]);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->AssociatedEntity, t) << "the association owned by the tolerance changed nothing";
}

// Both leaders are equal except for handle and group 73, so a difference in their paths comes from
// the annotation type. Groups 10, 20 and 30 repeat once per vertex, and their order in the file is
// the order of the path.
Pairs dimsLeader(const char* Handle, const char* AnnotationType) {
  return {{0, "LEADER"}, {5, Handle}, {3, "ISO-25"}, {71, "1"}, {72, "0"}, {73, AnnotationType}, {74, "1"},
          {75, "1"}, {40, "2.5"}, {41, "4"}, {76, "3"}, {10, "0"}, {20, "0"}, {30, "0"}, {10, "5"}, {20, "5"},
          {30, "0"}, {10, "10"}, {20, "5"}, {30, "0"}, {211, "1"}, {221, "0"}, {231, "0"},
          {1001, "ACAD"}, {1000, "DSTYLE"}, {1002, "{"}, {1070, "41"}, {1040, "-2"}, {1070, "147"}, {1040, "1"},
          {1070, "341"}, {1005, "20"}, {1002, "}"}};
}

TEST(C9e2DxfDims, LeaderPathArrowAndHookLine) {
  Pairs ents = dimsLeader("70", "0");
  Pairs without = dimsLeader("71", "3");
  ents.insert(ents.end(), without.begin(), without.end());
  TkxDXFConverter c;
  LoadDXFFromText(c, dimsText(dimsDrawing(ents)));
  auto model = dimsModel(c);
  ASSERT_EQ(model.size(), 2u);
  // With annotation type 0 the last vertex moves back from 10 by the width 4 of group 41 plus the
  // gap 1 of override 147, which gives 5. With type 3 it stays at 10.
  struct Case {
    int Index;
    double LastX;
  } cases[] = {{0, 10 - (4 + 1)}, {1, 10}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Index);
    auto* l = kx_cast<TkxDXFLeader>(model[std::size_t(k.Index)]);
    ASSERT_NE(l, nullptr);
    ASSERT_NE(l->GetStyle(), nullptr);
    EXPECT_EQ(l->GetStyle()->GetName(), "ISO-25");
    EXPECT_EQ(l->ArrowHeadFlag, 1);
    EXPECT_EQ(l->PathType, 0);
    // Override -2 replaces the style's 3.0 and loses its sign.
    EXPECT_EQ(l->GetArrowSize(), 2);
    ASSERT_EQ(l->GetControlPointCount(), 3);
    TFPoint p;
    l->GetControlPoint(1, p);
    // The middle vertex stays where the file put it; just the end of the path is adjusted.
    EXPECT_EQ(p.Y, 5);
    l->GetControlPoint(2, p);
    EXPECT_EQ(p.X, k.LastX) << "the underline of the annotation (DIMTAD 1 of the style) ends the path";
    ASSERT_NE(l->GetProperties()->GetArrowBlock4(), nullptr);
    EXPECT_EQ(l->GetProperties()->GetArrowBlock4()->GetName(), "Pfeil");
  }
}

}  // namespace c9e2_dxfdims
