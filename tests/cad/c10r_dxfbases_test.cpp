// A DIMENSION is read as an insert of its block and a LEADER as a spline:
// what the base readers do for inserts and splines holds for them too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/kinds/kxdimensions.h"
#include "cad/entities/kinds/kxleaders.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c10r_dxfbases {

using namespace kv::cad;
using c9_dxfpaare::Pairs;

std::string basesText(const Pairs& P) { return c9_dxfpaare::dxfPairsText(P); }

Pairs basesDrawing(const Pairs& Blocks, const Pairs& Entities) {
  Pairs p{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "DIMSTYLE"}, {0, "DIMSTYLE"}, {105, "30"},
          {2, "STANDARD"}, {70, "0"}, {41, "2.5"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}};
  p.insert(p.end(), Blocks.begin(), Blocks.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
  p.insert(p.end(), Entities.begin(), Entities.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return p;
}

TkxDXFEntity* basesModelEntity(TkxDXFConverter& C, int32_t I) {
  TkxDXFLayout* l = C.GetModelLayout();
  return l && I < l->GetEntityCount() ? l->GetEntity(I) : nullptr;
}

// A dimension inside block A whose own block comes after A: like an insert
// of a later block, it makes A wait, so A is finished once the dimension has
// its block and A's box holds the dimension's lines.
TEST(C10rDxfBases, ADimensionInABlockMakesTheBlockWaitForItsBlock) {
  const Pairs blocks{
      {0, "BLOCK"}, {2, "A"}, {70, "0"}, {10, "0"}, {20, "0"},
      {0, "DIMENSION"}, {2, "*D7"}, {3, "STANDARD"}, {10, "100"}, {20, "100"}, {70, "0"},
      {41, "7"}, {42, "14.1"}, {50, "99"}, {54, "30"},
      {0, "ENDBLK"},
      {0, "BLOCK"}, {2, "*D7"}, {70, "1"}, {10, "0"}, {20, "0"},
      {0, "LINE"}, {10, "100"}, {20, "100"}, {11, "110"}, {21, "110"},
      {0, "ENDBLK"}};
  const Pairs entities{{0, "INSERT"}, {2, "A"}, {10, "0"}, {20, "0"}};
  TkxDXFConverter c;
  ASSERT_NO_THROW(LoadDXFFromText(c, basesText(basesDrawing(blocks, entities))));
  TkxDXFBlock* a = c.BlockByName("A");
  TkxDXFBlock* d7 = c.BlockByName("*D7");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(d7, nullptr);
  ASSERT_EQ(a->GetEntityCount(), 1);
  auto* dim = kx_cast<TkxDXFDimension>(a->GetEntity(0));
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->GetBlock(), d7);
  EXPECT_FLOAT_EQ(dim->GetAngle(), 30) << "the block is inserted by group 54, not 50";
  EXPECT_EQ(dim->GetScale().X, 1) << "groups 41 and 42 are no scale of a dimension";
  EXPECT_EQ(dim->GetScale().Y, 1);
  TFRect box;
  a->GetBox(box);
  // The line of *D7 turned by 30 degrees about the origin.
  EXPECT_NEAR(box.Top, 110 * (std::sin(M_PI / 6) + std::cos(M_PI / 6)), 1e-3)
      << "the dimension's lines are in the box of the block that holds it";
}

// A leader's vertices are the control points of its spline path; group 71
// is its arrowhead flag, and its groups 40 and 41 are no knots or weights.
TEST(C10rDxfBases, ALeaderIsReadAsASpline) {
  const Pairs entities{{0, "LEADER"}, {3, "STANDARD"}, {71, "0"}, {72, "0"}, {73, "3"}, {40, "2"}, {41, "6"},
                       {76, "4"}, {10, "0"}, {20, "0"}, {30, "0"}, {10, "5"}, {20, "5"}, {30, "1"}, {10, "10"},
                       {20, "5"}, {30, "0"}, {10, "15"}, {20, "0"}, {30, "0"}};
  TkxDXFConverter c;
  ASSERT_NO_THROW(LoadDXFFromText(c, basesText(basesDrawing({}, entities))));
  auto* l = kx_cast<TkxDXFLeader>(basesModelEntity(c, 0));
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->ArrowHeadFlag, 0);
  EXPECT_EQ(l->PathType, 0);
  ASSERT_EQ(l->GetControlPointCount(), 4);
  const double expected[4][3] = {{0, 0, 0}, {5, 5, 1}, {10, 5, 0}, {15, 0, 0}};
  for (int32_t i = 0; i < 4; ++i) {
    TFPoint p;
    l->GetControlPoint(i, p);
    EXPECT_EQ(p.X, expected[i][0]) << i;
    EXPECT_EQ(p.Y, expected[i][1]) << i;
    EXPECT_EQ(p.Z, expected[i][2]) << i;
  }
  EXPECT_EQ(l->Knots.GetCount(), 0);
  ASSERT_NE(l->GetStyle(), nullptr);
  EXPECT_EQ(l->GetStyle()->GetName(), "STANDARD");
}

}  // namespace c10r_dxfbases
