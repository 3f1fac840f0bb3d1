// Line types seen through a block reference: a line on layer "0" inside a
// block takes the line type of the reference's layer, a BYBLOCK line the
// reference's own line type. Each drawing is read from DXF text and drawn
// onto a small bitmap; the row of the line is then checked for gaps.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfimage.h"
#include "platform/rastercanvas.h"

namespace c10l_layerzero {
using namespace kv::cad;
using c9_dxfpaare::Pairs;

// Tables: CONTINUOUS and a dashed type STRICHE (5 on, 5 off); layer "0"
// continuous, layer GESTR dashed.
Pairs layerZeroTables() {
  return {{0, "SECTION"}, {2, "TABLES"},
          {0, "TABLE"},   {2, "LTYPE"},   {70, "2"},
          {0, "LTYPE"},   {2, "CONTINUOUS"}, {70, "0"}, {3, "Solid line"}, {72, "65"}, {73, "0"}, {40, "0.0"},
          {0, "LTYPE"},   {2, "STRICHE"}, {70, "0"}, {3, "- - -"}, {72, "65"}, {73, "2"}, {40, "10.0"},
          {49, "5.0"},    {74, "0"},      {49, "-5.0"}, {74, "0"},
          {0, "ENDTAB"},
          {0, "TABLE"},   {2, "LAYER"},   {70, "2"},
          {0, "LAYER"},   {2, "0"},       {70, "0"}, {62, "7"}, {6, "CONTINUOUS"},
          {0, "LAYER"},   {2, "GESTR"},   {70, "0"}, {62, "7"}, {6, "STRICHE"},
          {0, "ENDTAB"},  {0, "ENDSEC"}};
}

// A red line from (0, 0) to (100, 0) on the given layer with the given line
// type; an empty line type writes no group 6 (BYLAYER, as most files have it).
Pairs layerZeroLine(const char* Layer, const char* LineType) {
  Pairs p{{0, "LINE"}, {8, Layer}};
  if (*LineType) p.push_back({6, LineType});
  p.insert(p.end(), {{62, "1"}, {10, "0"}, {20, "0"}, {30, "0"}, {11, "100"}, {21, "0"}, {31, "0"}});
  return p;
}

// A reference at the origin; an empty line type leaves it BYLAYER.
Pairs layerZeroInsert(const char* Block, const char* Layer, const char* LineType) {
  Pairs p{{0, "INSERT"}, {8, Layer}};
  if (*LineType) p.push_back({6, LineType});
  p.insert(p.end(), {{2, Block}, {10, "0"}, {20, "0"}, {30, "0"}});
  return p;
}

Pairs layerZeroBlock(const char* Name, const Pairs& Content) {
  Pairs p{{0, "BLOCK"}, {8, "0"}, {2, Name}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, Name}};
  p.insert(p.end(), Content.begin(), Content.end());
  p.insert(p.end(), {{0, "ENDBLK"}, {8, "0"}});
  return p;
}

// The tables come first, as usual, or after the entities (some writers put
// them last; the reader must not care).
std::string layerZeroDxf(const std::vector<Pairs>& Blocks, const Pairs& Entities, bool TablesLast = false) {
  const Pairs tables = layerZeroTables();
  Pairs all;
  if (!TablesLast) all = tables;
  all.insert(all.end(), {{0, "SECTION"}, {2, "BLOCKS"}});
  for (const Pairs& b : Blocks) all.insert(all.end(), b.begin(), b.end());
  all.insert(all.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
  all.insert(all.end(), Entities.begin(), Entities.end());
  // A point far off gives the drawing its height.
  all.insert(all.end(), {{0, "POINT"}, {8, "0"}, {10, "0"}, {20, "50"}, {30, "0"}});
  all.insert(all.end(), {{0, "ENDSEC"}});
  if (TablesLast) all.insert(all.end(), tables.begin(), tables.end());
  all.insert(all.end(), {{0, "EOF"}});
  return c9_dxfpaare::dxfPairsText(all);
}

// What the line's row looks like: its longest stroke and the number of gaps
// between strokes (ink, no ink, ink), both in pixels of a 220 x 120 bitmap,
// about 2.2 pixels per drawing unit, so a dash of 5 units is 11 pixels long.
struct LayerZeroRow {
  int32_t Longest = 0;
  int32_t Gaps = 0;
  int32_t Ink = 0;
};

LayerZeroRow layerZeroDraw(const std::string& Dxf) {
  TkxCADdxfImage image;
  std::istringstream in(Dxf);
  image.LoadFromStream(in);
  kv::platform::Image bits(220, 120);
  kv::platform::RasterCanvas canvas(bits);
  image.Draw(canvas, kv::platform::Rect{0, 0, 220, 120});
  const uint32_t empty = bits.pixel(0, 0);  // the background in the border
  // The row with the most ink is the line's.
  int32_t bestRow = -1, bestInk = 0;
  for (int32_t y = 0; y < 120; ++y) {
    int32_t ink = 0;
    for (int32_t x = 0; x < 220; ++x) ink += bits.pixel(x, y) != empty;
    if (ink > bestInk) bestInk = ink, bestRow = y;
  }
  LayerZeroRow r;
  r.Ink = bestInk;
  if (bestRow < 0) return r;
  bool seenInk = false, inGap = false;
  for (int32_t x = 0, run = 0; x < 220; ++x) {
    const bool ink = bits.pixel(x, bestRow) != empty;
    run = ink ? run + 1 : 0;
    r.Longest = std::max(r.Longest, run);
    if (ink) {
      if (inGap) ++r.Gaps;
      seenInk = true;
      inGap = false;
    } else if (seenInk) {
      inGap = true;
    }
  }
  return r;
}

TEST(C10lLayerZero, LineTypesReachLinesInsideBlocks) {
  struct Case {
    const char* What;
    std::vector<Pairs> Blocks;
    Pairs Entities;
    bool Dashed;
    bool TablesLast = false;
  };
  const Pairs byLayerOnZero = layerZeroLine("0", "BYLAYER");
  const Pairs byBlockOnZero = layerZeroLine("0", "BYBLOCK");
  const std::vector<Case> cases{
      {"model space, BYLAYER on the dashed layer", {}, layerZeroLine("GESTR", "BYLAYER"), true},
      {"model space, layer 0 is continuous", {}, byLayerOnZero, false},
      {"layer 0 BYLAYER in a block referenced on the dashed layer",
       {layerZeroBlock("B", byLayerOnZero)}, layerZeroInsert("B", "GESTR", ""), true},
      {"layer 0 without a line type group in a block referenced on the dashed layer",
       {layerZeroBlock("B", layerZeroLine("0", ""))}, layerZeroInsert("B", "GESTR", ""), true},
      {"layer 0 BYLAYER in a block referenced on layer 0",
       {layerZeroBlock("B", byLayerOnZero)}, layerZeroInsert("B", "0", ""), false},
      {"BYBLOCK in a block whose reference has the dashed line type",
       {layerZeroBlock("B", byBlockOnZero)}, layerZeroInsert("B", "0", "STRICHE"), true},
      {"BYBLOCK in a block whose reference is BYLAYER on the dashed layer",
       {layerZeroBlock("B", byBlockOnZero)}, layerZeroInsert("B", "GESTR", ""), true},
      {"BYBLOCK in a block whose reference is continuous",
       {layerZeroBlock("B", byBlockOnZero)}, layerZeroInsert("B", "GESTR", "CONTINUOUS"), false},
      {"layer 0 BYLAYER two blocks deep, the outer reference on the dashed layer",
       {layerZeroBlock("B", byLayerOnZero), layerZeroBlock("C", layerZeroInsert("B", "0", ""))},
       layerZeroInsert("C", "GESTR", ""), true},
      {"tables after the entities, model space on the dashed layer", {}, layerZeroLine("GESTR", ""), true, true},
      {"tables after the entities, layer 0 in a block referenced on the dashed layer",
       {layerZeroBlock("B", layerZeroLine("0", ""))}, layerZeroInsert("B", "GESTR", ""), true, true},
  };
  for (const Case& t : cases) {
    const LayerZeroRow r = layerZeroDraw(layerZeroDxf(t.Blocks, t.Entities, t.TablesLast));
    EXPECT_GT(r.Ink, 60) << t.What << ": the line is drawn";
    if (t.Dashed) {
      EXPECT_GE(r.Gaps, 5) << t.What << ": dashes leave gaps";
      EXPECT_LT(r.Longest, 30) << t.What << ": no dash is longer than a few pattern lengths";
    } else {
      EXPECT_EQ(r.Gaps, 0) << t.What << ": drawn solid";
      EXPECT_GT(r.Longest, 150) << t.What << ": drawn solid";
    }
  }
}

}  // namespace c10l_layerzero
