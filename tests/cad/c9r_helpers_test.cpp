// The shared routines of the entity model: dash pattern classes, handle
// order, special line-type names, text codes, boxes under a matrix and the
// walk over a table's handles.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/base/kxlinetype.h"
#include "cad/entities/base/kxstringlist.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxresolve.h"
#include "cad/entities/model/kxtables.h"

namespace c9r_helpers {

using namespace kv::cad;

// Each row gives the dashes of one pattern, with gaps as negative lengths. Small differences
// decide the class: a gap of 0.2 after a stroke of 1.0 is dashed while 0.3 is already dotted, and
// a third element of 0.1 makes a dash-dot pattern while 0.2 leaves it dashed.
TEST(C9rHelpers, LineStyleClassesFollowTheFirstElements) {
  const struct {
    std::vector<double> Dashes;
    uint8_t Expected;
  } cases[] = {
      {{1.0, -0.2}, lsDashed},    {{1.0, -0.3}, lsDotted},        {{1.0, -0.2, 0.1}, lsDashDot},
      {{1.0, -0.2, 0.2}, lsDashed}, {{0, -0.5}, lsDotted},        {{1.0}, lsContinuous},
      {{}, lsContinuous},
  };
  TkxDXFConverter c;
  // The loop uses GetSection(skLType) without a null check, so an entry is put into that section
  // first.
  c.FindOrCreateTableEntry("BYLAYER", skLType);
  int n = 0;
  for (const auto& k : cases) {
    auto* lt = new TkxDXFLineType();
    // The counter gives the seven types separate names, LT0 to LT6, and the name is what a failed
    // expectation prints.
    lt->SetName("LT" + std::to_string(n++));
    for (double d : k.Dashes) lt->GetLines()->AddDash(d);
    c.GetSection(skLType)->AddEntity(lt);
    // Name and dashes are complete before Loads runs.
    c.Loads(lt);
    TkxDXFLine line;
    line.SetLineType(lt);
    EXPECT_EQ(ClassifyLineStyle(&line), k.Expected) << lt->GetName();
  }
  // Entities that are no pen lines never have a class.
  TkxDXFLayer layer;
  EXPECT_EQ(ClassifyLineStyle(&layer), lsContinuous);
  EXPECT_EQ(ClassifyLineStyle(nullptr), lsContinuous);
}

// The sign runs against the usual convention: a smaller A gives 1. High words decide first, so
// 0x0000000100000000 outranks 0x00000000FFFFFFFF although its low word is 0. With equal high
// words, FFFFFFFF counts as larger than 1, where a signed reading would make it -1.
TEST(C9rHelpers, HandlesCompareByHighWordSignedThenLowWordUnsigned) {
  const struct {
    uint64_t A, B;
    int32_t Expected;
  } cases[] = {
      {0x10, 0x10, 0},
      {0x10, 0x20, 1},
      {0x20, 0x10, -1},
      {0x00000000FFFFFFFFull, 0x0000000000000001ull, -1},  // low words unsigned
      {0x8000000000000000ull, 0x0000000100000000ull, 1},   // high words signed: negative first
      {0x0000000100000000ull, 0x00000000FFFFFFFFull, -1},
  };
  for (const auto& k : cases) EXPECT_EQ(CompareHandles(k.A, k.B), k.Expected) << std::hex << k.A << " " << k.B;

  TkxDXFLine a, b;
  a.SetHandle(0x30);
  b.SetHandle(0x1F);
  std::vector<const TkxDXFEntity*> v{&a, &b};
  // CompareEntitiesByHandle has the opposite sign to CompareHandles: it is negative when the first
  // handle is the lower one, as a sort predicate with "< 0" needs. Swapping one function for the
  // other would reverse the order.
  std::sort(v.begin(), v.end(), [](auto* x, auto* y) { return CompareEntitiesByHandle(x, y) < 0; });
  EXPECT_EQ(v.front(), &b) << "sorting puts the lower handle first";
}

TEST(C9rHelpers, SpecialNamesAndTexts) {
  const struct {
    const char* In;
    const char* Out;
    bool Changed;
  } names[] = {
      {"bylayer", "BYLAYER", true}, {"Continuous", "CONTINUOUS", true}, {"ByBlock", "BYBLOCK", true},
      {"DASHED", "DASHED", false},  {"", "", false},                     {"BYLAYERX", "BYLAYERX", false},
  };
  // The name is rewritten in place and the result tells whether that happened. The whole name has
  // to match, so BYLAYERX keeps its text.
  for (const auto& k : names) {
    std::string s = k.In;
    EXPECT_EQ(NormalizeSpecialLineTypeName(s), k.Changed) << k.In;
    EXPECT_EQ(s, k.Out);
  }
  // The search is case-sensitive and counts from 0, with -1 for no match.
  EXPECT_EQ(IndexOfString(".DXF", {".dxf", ".dwg"}), -1);
  EXPECT_EQ(IndexOfString(".dwg", {".dxf", ".dwg"}), 1);
  std::vector<std::string> loaded{"plan.dwg"};
  // With no list at all each name counts as unlisted. Otherwise only the part after the last slash
  // is compared, and case matters.
  EXPECT_TRUE(IsFileNameUnlisted(nullptr, "/a/plan.dwg"));
  EXPECT_FALSE(IsFileNameUnlisted(&loaded, "/a/b/plan.dwg"));
  EXPECT_TRUE(IsFileNameUnlisted(&loaded, "/a/b/Plan.dwg"));
  EXPECT_TRUE(IsURLString("http://x") && IsURLString("www.x") && !IsURLString("HTTP://x") && !IsURLString("ftp://x"));
  // Unlike IndexOfString, this counts from 1 and returns 0 for no match; the first of two hits
  // wins, so "abcb" gives 2 and not 4.
  EXPECT_EQ(PosOfWideChar(U'b', U"abcb"), 2);
  EXPECT_EQ(PosOfWideChar(U'z', U"abc"), 0);

  TkxStringList replacements;
  AddNameValuePair(replacements, "<Firma>", "Kartevo GmbH");
  // The replacement list is shared beyond this test, so the pointer found here is put back at the
  // end; later users would otherwise be left with the null set below.
  TkxStringList* before = TextReplacements();
  SetTextReplacements(&replacements);
  // The name matches in any case, and so do the letters after %%. The diameter code becomes the
  // text escape \U+2205 followed by the untouched digits 20, and a single percent sign stays.
  EXPECT_EQ(ReplaceSpecialTextCodes("<FIRMA>: 90%%D %%p0.5 %%C20 100%"),
            "Kartevo GmbH: 90\u00B0 \u00B10.5 \\U+220520 100%");
  SetTextReplacements(nullptr);
  EXPECT_EQ(ReplaceSpecialTextCodes("<Firma> %%"), "<Firma> %%");
  SetTextReplacements(before);
}

TEST(C9rHelpers, NumbersAndAngles) {
  // A double beyond the float range stops at a finite limit instead of turning into infinity.
  EXPECT_EQ(ClampToSingle(1e300), 3.4e38f);
  EXPECT_EQ(ClampToSingle(-1e300), -3.4e38f);
  EXPECT_EQ(ClampToSingle(2.5), 2.5f);
  // Rounding can push a cosine slightly above 1, where std::acos would return NaN.
  EXPECT_NEAR(ArcCosSafe(1.0000001), 0, 1e-3);
  EXPECT_NEAR(ArcCosSafe(-1), M_PI, 1e-12);
  const struct {
    double In;
    int32_t Count;
    double Out;
  } angles[] = {{120, 1, 300}, {180, 1, 0}, {270, 1, 90}, {90, 1, 90}, {300, 1, 300}, {120, 0, 0}};
  // The rows 120, 180 and 270 get a half turn and are wrapped to one circle: 120 + 180 = 300, 180
  // + 180 = 360 gives 0, 270 + 180 = 450 gives 90. In the last row a count of 0 turns the same 120
  // into 0.
  for (const auto& k : angles) EXPECT_DOUBLE_EQ(NormalizeTextAngle(k.In, k.Count), k.Out) << k.In;
}

TEST(C9rHelpers, BoxesUnderAMatrix) {
  TFRect clip{0, 10, 0, 10, 0, 0};
  TFRect box{1, 2, 0, 2, 1, 0};
  // 1 means inside, 0 crossing the edge, -1 outside. The box spans 1 to 2 in X: moved by 8.5 it
  // reaches from 9.5 to 10.5 and crosses the limit of 10. In the last row the mirror acts first,
  // giving -2 to -1, and the move by 5 then gives 3 to 4; the other order would end at -7 to -6,
  // outside.
  const struct {
    TFMatrix M;
    int32_t Expected;
  } cases[] = {
      {IdentityMatrix, 1},
      {MakeTranslateMatrixXYZ(20, 0, 0), -1},
      {MakeTranslateMatrixXYZ(8.5, 0, 0), 0},
      {MakeScaleMatrixXYZ(-1, 1, 1), -1},  // mirrored to negative X: outside
      {MakeScaleMatrixXYZ(-1, -1, 1), -1},
      {MultiplyMatrices(MakeScaleMatrixXYZ(-1, 1, 1), MakeTranslateMatrixXYZ(5, 0, 0)), 1},
  };
  for (const auto& k : cases) EXPECT_EQ(TransformedBoxRelation(box, clip, k.M), k.Expected);
  TFRect bad;
  SetBadRect(bad);
  EXPECT_EQ(TransformedBoxRelation(bad, clip, IdentityMatrix), -1);

  TFRect grown = box;
  // A bad box adds nothing to a union, so the result can be gathered without testing each part
  // first.
  UnionFRect(grown, bad);
  EXPECT_EQ(grown.Right, 2);
  UnionFRect(grown, {-5, 7, -1, -4, 6, 3});
  EXPECT_EQ(grown.Left, -5);
  EXPECT_EQ(grown.Top, 7);
  EXPECT_EQ(grown.Z2, 3);
}

TEST(C9rHelpers, HandlesOfATableAreResetDepthFirst) {
  TkxDXFConverter c;
  TkxDXFLayer* a = c.LayerByName("A");
  TkxDXFLayer* b = c.LayerByName("B");
  TkxDXFTable* layers = c.Layers;
  ASSERT_NE(layers, nullptr);
  ASSERT_NE(a->GetHandle(), 0u);
  ASSERT_NE(b->GetHandle(), 0u);
  int32_t index = -1;
  EXPECT_TRUE(FindEntityIndexByHandle(layers, b->GetHandle(), index));
  EXPECT_EQ(layers->GetEntity(index), b);
  // By type name, from the last child.
  EXPECT_TRUE(FindEntityIndexByName(layers, "layer", false, index));
  EXPECT_EQ(index, layers->GetEntityCount() - 1);
  // A failed search also sets the index to -1, so the hit from the call before does not linger.
  EXPECT_FALSE(FindEntityIndexByName(layers, "layer", true, index));
  EXPECT_EQ(index, -1);
  // Both handles are read before the swap, because afterwards neither entity holds its old value.
  const uint64_t ha = a->GetHandle(), hb = b->GetHandle();
  SwapEntityHandles(a, b);
  EXPECT_EQ(a->GetHandle(), hb);
  EXPECT_EQ(b->GetHandle(), ha);
  // The table's own handle is cleared along with those of its children. This comes last because
  // the lookups above need the handles.
  ResetHandlesRecursive(layers);
  EXPECT_EQ(layers->GetHandle(), 0u);
  for (int32_t i = 0; i < layers->GetEntityCount(); ++i) EXPECT_EQ(layers->GetEntity(i)->GetHandle(), 0u);
  ResetHandlesRecursive(nullptr);
}

}  // namespace c9r_helpers
