/*
 * Loads drawings made of block records, blocks and entities, and checks how inserts find their
 * blocks, how repeated, cyclic or unfinished blocks are handled, and how text entities are read.
 * Most tests build pairs with blkDrawing, load them through BlkLoaded and first assert that its
 * Error is empty, since a failed read leaves the drawing in no defined state for the other checks.
 * Tests of nesting also use blkWalkLines, which follows inserts from the model and returns
 * transformed line ends. Entities are owned by the loaded drawing, so the pointers taken from it
 * last as long as the BlkLoaded object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "c9_dxfpaare.h"
#include "cad/readers/dxf/dxfreader.h"

namespace c9e_dxfblocks {

using namespace kv::cad;

using c9_dxfpaare::Pairs;

// A drawing of a BLOCK_RECORD table (records given), a BLOCKS section and
// an ENTITIES section.
Pairs blkDrawing(const Pairs& Records, const Pairs& Blocks, const Pairs& Entities) {
  // Norm is the only text style in the file, so another style name on a loaded text does not come
  // from this table.
  Pairs p{{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "STYLE"}, {70, "1"},
          {0, "STYLE"}, {5, "11"}, {2, "Norm"}, {70, "0"}, {40, "0"}, {41, "1"}, {3, "txt"},
          {0, "ENDTAB"}, {0, "TABLE"}, {2, "BLOCK_RECORD"}, {70, "1"}};
  p.insert(p.end(), Records.begin(), Records.end());
  p.insert(p.end(), {{0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}});
  p.insert(p.end(), Blocks.begin(), Blocks.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}});
  p.insert(p.end(), Entities.begin(), Entities.end());
  p.insert(p.end(), {{0, "ENDSEC"}, {0, "EOF"}});
  return p;
}

std::string blkText(const Pairs& P) { return c9_dxfpaare::dxfPairsText(P); }

std::string blkBinary(const Pairs& P) { return c9_dxfpaare::dxfPairsBinary(P); }

// Keeps the converter together with the outcome of the load. Just EDxfReadError is turned into
// text; another exception leaves the constructor and fails the test by itself.
struct BlkLoaded {
  TkxDXFConverter C;
  std::string Error;
  explicit BlkLoaded(std::string_view Data) {
    try {
      LoadDXFFromText(C, Data);
    } catch (const EDxfReadError& e) {
      Error = e.what();
    }
  }
  // A drawing without a model layout counts as empty. At has no such check, so tests assert Count
  // before they index.
  int32_t Count() { return C.GetModelLayout() ? C.GetModelLayout()->GetEntityCount() : 0; }
  TkxDXFEntity* At(int32_t I) { return C.GetModelLayout()->GetEntity(I); }
};

// World points of every line the walk of the model reaches.
std::vector<TFPoint> blkWalkLines(TkxDXFConverter& C) {
  std::vector<TFPoint> out;
  TkxIterateState state;
  // The scope makes this state the converter's current one for the duration of the walk. It is
  // declared after the state and so is destroyed before it, which keeps the converter from
  // pointing at a dead object.
  TkxIterateStateScope scope(&C, &state);
  WalkLayoutEntities(C.GetModelLayout(), &C, [&](TkxDXFEntity* e) {
    if (auto* l = kx_cast<TkxDXFLine>(e)) {
      // The matrix is read anew at each call because it belongs to the inserts around the current
      // entity; one taken before the walk would be that of the model. Each visit adds two points,
      // so the size of the result is twice the number of line visits.
      out.push_back(TransformPointByMatrix(l->GetPoint(), C.IterateState->Matrix));
      out.push_back(TransformPointByMatrix(l->Point1, C.IterateState->Matrix));
    }
    // The same value for every entity, so finding a line does not change the course of the walk.
    return 1;
  }, nullptr);
  return out;
}

// From (0, 0) to (1, 1), so the first point of a walked line shows the offset and the difference
// to the second the scale.
const Pairs blkLine{{0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}};

TEST(C9eDxfBlocks, InsertsOfLaterBlocksAreResolvedAndNestedBlocksFinishedFirst) {
  // Block A (read first) inserts B, which comes later; the model inserts A.
  Pairs blocks{{0, "BLOCK"}, {2, "A"}, {70, "0"}, {10, "0"}, {20, "0"},
               {0, "INSERT"}, {2, "B"}, {10, "10"}, {20, "0"},
               {0, "ENDBLK"},
               {0, "BLOCK"}, {2, "B"}, {70, "0"}, {10, "0"}, {20, "0"}};
  blocks.insert(blocks.end(), blkLine.begin(), blkLine.end());
  blocks.push_back({0, "ENDBLK"});
  // The lower case name has to find block A, so the lookup ignores case. Scale 2 shows whether the
  // inner offset is scaled along with the line.
  const Pairs entities{{0, "INSERT"}, {2, "a"}, {10, "100"}, {20, "0"}, {41, "2"}, {42, "2"}};
  const Pairs all = blkDrawing({}, blocks, entities);
  // The same pairs run through the text and the binary form and must give the same drawing.
  for (const std::string& data : {blkText(all), blkBinary(all)}) {
    BlkLoaded d(data);
    ASSERT_EQ(d.Error, "");
    TkxDXFBlock* a = d.C.BlockByName("A");
    TkxDXFBlock* b = d.C.BlockByName("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(a->GetEntityCount(), 1);
    auto* inner = kx_cast<TkxDXFInsert>(a->GetEntity(0));
    ASSERT_NE(inner, nullptr);
    // B was unknown when this insert was read, so the link was made later.
    EXPECT_EQ(inner->GetBlock(), b);
    ASSERT_EQ(d.Count(), 1);
    auto* outer = kx_cast<TkxDXFInsert>(d.At(0));
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetBlock(), a);
    // The boxes were built bottom-up: the outer insert's box holds the line
    // at (120, 0)-(122, 2).
    TFRect box;
    outer->GetBox(box);
    // The inner offset 10 doubles to 20 and is added to 100, which gives 120. The line's end lies
    // at (10 + 1) * 2 + 100 = 122, and its height is 1 * 2 = 2.
    EXPECT_NEAR(box.Left, 120, 1e-9);
    EXPECT_NEAR(box.Right, 122, 1e-9);
    const std::vector<TFPoint> pts = blkWalkLines(d.C);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_NEAR(pts[0].X, 120, 1e-9);
    EXPECT_NEAR(pts[1].X, 122, 1e-9);
    EXPECT_NEAR(pts[1].Y, 2, 1e-9);
  }
}

TEST(C9eDxfBlocks, MInsertsAndAttributes) {
  Pairs blocks{{0, "BLOCK"}, {2, "K"}, {70, "2"},
               {0, "ATTDEF"}, {1, "?"}, {2, " NUMMER "}, {3, "Nummer"}, {40, "1"}, {70, "0"}, {0, "ENDBLK"}};
  // Four inserts of one block: 3 columns by 2 rows, an array of 1 by 1, one followed by an
  // attribute and its SEQEND, and one with a row count that does not fit into 16 bits.
  const Pairs entities{
      {0, "INSERT"}, {2, "K"}, {70, "3"}, {71, "2"}, {44, "5"}, {45, "7"},
      {0, "INSERT"}, {2, "K"}, {70, "1"}, {71, "1"},
      {0, "INSERT"}, {66, "1"}, {2, "K"}, {10, "1"}, {20, "2"},
      {0, "ATTRIB"}, {1, "A-17"}, {2, "NUMMER"}, {10, "1"}, {20, "2"}, {11, "1"}, {21, "2"}, {40, "1"}, {70, "0"}, {73, "0"},
      {74, "2"},
      {0, "SEQEND"},
      {0, "INSERT"}, {2, "K"}, {70, "0"}, {71, "70000"}};
  BlkLoaded d(blkText(blkDrawing({}, blocks, entities)));
  ASSERT_EQ(d.Error, "");
  // The attribute and the SEQEND do not count as entities of the model, so the index of an insert
  // is its place among the four.
  ASSERT_EQ(d.Count(), 4);
  auto* m = kx_cast<TkxCADMInsert>(d.At(0));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetColumnCount(), 3);
  EXPECT_EQ(m->GetRowCount(), 2);
  EXPECT_DOUBLE_EQ(m->GetColumnSpacing(), 5);
  EXPECT_DOUBLE_EQ(m->GetRowSpacing(), 7);
  EXPECT_NE(m->GetBlock(), nullptr);
  // An array of 1 by 1 is read as an ordinary insert.
  EXPECT_EQ(kx_cast<TkxCADMInsert>(d.At(1)), nullptr);
  EXPECT_NE(kx_cast<TkxDXFInsert>(d.At(1)), nullptr);
  // A row count beyond 65535 makes no MINSERT of 70000 rows.
  if (auto* big = kx_cast<TkxCADMInsert>(d.At(3))) EXPECT_LE(big->GetRowCount(), 1);

  auto* withAttribs = kx_cast<TkxDXFInsert>(d.At(2));
  ASSERT_NE(withAttribs, nullptr);
  ASSERT_EQ(withAttribs->GetEntityCount(), 1);
  auto* at = kx_cast<TkxDXFAttrib>(withAttribs->GetEntity(0));
  ASSERT_NE(at, nullptr);
  // The definition in the block has blanks around its tag and is expected to have lost them, so
  // both tags compare equal.
  EXPECT_EQ(at->GetTag(), "NUMMER");
  EXPECT_EQ(at->GetValue(), "A-17");
  // Comes from group 74; group 73 is 0 in this record and would give another result.
  EXPECT_EQ(at->GetVAlign(), 2);

  TkxDXFBlock* k = d.C.BlockByName("K");
  ASSERT_NE(k, nullptr);
  ASSERT_EQ(k->GetEntityCount(), 1);
  auto* def = kx_cast<TkxDXFAttdef>(k->GetEntity(0));
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->GetTag(), "NUMMER");
}

TEST(C9eDxfBlocks, BlocksAreTiedToTheirRecords) {
  // The block names this record as its owner through 330, but calls itself "Anders". The link by
  // handle decides, and the record's name is the one that remains.
  const Pairs records{{0, "BLOCK_RECORD"}, {5, "1F"}, {2, "Rahmen"}};
  Pairs blocks{{0, "BLOCK"}, {5, "20"}, {330, "1F"}, {2, "Anders"}, {10, "0"}, {20, "0"}};
  blocks.insert(blocks.end(), blkLine.begin(), blkLine.end());
  blocks.insert(blocks.end(), {{0, "ENDBLK"},
                               // Two blocks of one name: the second fills the first.
                               {0, "BLOCK"}, {2, "Doppelt"}, {0, "POINT"}, {0, "ENDBLK"},
                               {0, "BLOCK"}, {2, "DOPPELT"}, {0, "LINE"}, {0, "LINE"}, {0, "ENDBLK"}});
  BlkLoaded d(blkText(blkDrawing(records, blocks, {{0, "INSERT"}, {2, "Doppelt"}})));
  ASSERT_EQ(d.Error, "");
  TkxDXFBlock* r = d.C.BlockByName("Rahmen");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(d.C.BlockByName("Anders"), nullptr);
  EXPECT_EQ(r->GetEntityCount(), 1);
  EXPECT_EQ(r->GetBlockRecord()->GetName(), "Rahmen");

  // Counts both spellings, since they are one name to the lookup and just one block may be left
  // under it.
  int32_t named = 0;
  for (int32_t i = 0; i < d.C.GetCount(skBlocks); ++i)
    if (TkxDXFBlock* b = d.C.GetBlock(i); b && (b->GetName() == "Doppelt" || b->GetName() == "DOPPELT")) ++named;
  EXPECT_EQ(named, 1);
  TkxDXFBlock* twice = d.C.BlockByName("Doppelt");
  ASSERT_NE(twice, nullptr);
  // Two lines and no point: the second definition replaces the contents of the first instead of
  // adding to them, which would give 3.
  EXPECT_EQ(twice->GetEntityCount(), 2);
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(kx_cast<TkxDXFInsert>(d.At(0))->GetBlock(), twice);
}

TEST(C9eDxfBlocks, CyclicAndSelfInsertingBlocksLoad) {
  Pairs blocks{
      // P inserts Q before Q exists, Q inserts P: a cycle through two blocks.
      {0, "BLOCK"}, {2, "P"}, {0, "INSERT"}, {2, "Q"}, {0, "LINE"}, {11, "1"}, {0, "ENDBLK"},
      {0, "BLOCK"}, {2, "Q"}, {0, "INSERT"}, {2, "P"}, {10, "5"}, {0, "ENDBLK"},
      // S inserts itself.
      {0, "BLOCK"}, {2, "S"}, {0, "INSERT"}, {2, "S"}, {0, "LINE"}, {11, "2"}, {0, "ENDBLK"}};
  // A long chain of blocks, each inserting the next one, defined from the
  // first: every block waits for the next.
  const int chain = 3000;
  // C0 is the outermost block and C2999 the only one with a line. Nothing can be finished before
  // the last block is there, and a solution by recursion would then need a call depth of 3000.
  for (int i = 0; i < chain; ++i) {
    blocks.insert(blocks.end(), {{0, "BLOCK"}, {2, "C" + std::to_string(i)}});
    if (i + 1 < chain) blocks.insert(blocks.end(), {{0, "INSERT"}, {2, "C" + std::to_string(i + 1)}});
    else blocks.insert(blocks.end(), blkLine.begin(), blkLine.end());
    blocks.push_back({0, "ENDBLK"});
  }
  // The last insert names a block that is defined nowhere.
  BlkLoaded d(blkText(blkDrawing({}, blocks,
                                 {{0, "INSERT"}, {2, "P"}, {0, "INSERT"}, {2, "S"}, {0, "INSERT"}, {2, "C0"},
                                  {0, "INSERT"}, {2, "FEHLT"}})));
  ASSERT_EQ(d.Error, "");
  ASSERT_EQ(d.Count(), 4);
  TkxDXFBlock* p = d.C.BlockByName("P");
  TkxDXFBlock* q = d.C.BlockByName("Q");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(q, nullptr);
  // The insert comes before the line in P, so it is entity 0. Both directions of the cycle must be
  // linked, although neither block can be finished before the other.
  EXPECT_EQ(kx_cast<TkxDXFInsert>(p->GetEntity(0))->GetBlock(), q);
  EXPECT_EQ(kx_cast<TkxDXFInsert>(q->GetEntity(0))->GetBlock(), p);
  TkxDXFBlock* s = d.C.BlockByName("S");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(kx_cast<TkxDXFInsert>(s->GetEntity(0))->GetBlock(), s);
  // An insert whose block is never found stays in the model without one, so users of GetBlock must
  // expect null.
  EXPECT_EQ(kx_cast<TkxDXFInsert>(d.At(3))->GetBlock(), nullptr);
  // The walk ends: cycles are entered once, and the chain's line is reached.
  const std::vector<TFPoint> pts = blkWalkLines(d.C);
  // The lines in P, S and C2999 give two points each. The check is a lower bound and leaves open
  // how often the walk passes through a block.
  EXPECT_GE(pts.size(), 4u);
}

TEST(C9eDxfBlocks, ExtendedDataWithoutTheDrawingsCommentStaysAnInsert) {
  const Pairs blocks{{0, "BLOCK"}, {2, "E"}, {0, "ENDBLK"}};
  const Pairs entities{{0, "INSERT"}, {2, "E"}, {1001, "KARTEVO_SVG"}, {1000, "SVG"}, {1070, "70"},
                       {1070, "2"},   {1070, "62"}, {1070, "5"}, {1070, "10"}, {1010, "1"}, {1020, "2"}};
  BlkLoaded d(blkText(blkDrawing({}, blocks, entities)));
  ASSERT_EQ(d.Error, "");
  ASSERT_EQ(d.Count(), 1);
  auto* ins = kx_cast<TkxDXFInsert>(d.At(0));
  ASSERT_NE(ins, nullptr);
  // The extended data by itself changes neither the kind of the entity nor its link to the block.
  EXPECT_EQ(ins->GetBlock(), d.C.BlockByName("E"));
}

TEST(C9eDxfBlocks, ARedefinedBlockLetsGoOfItsWaitingInserts) {
  // Z waits for W; a second BLOCKS section fills Z anew, which frees the
  // waiting insert: the end of the read must not reach it any more.
  const Pairs p{{0, "SECTION"}, {2, "BLOCKS"},
                {0, "BLOCK"}, {2, "Z"}, {0, "INSERT"}, {2, "W"}, {0, "ENDBLK"}, {0, "ENDSEC"},
                {0, "SECTION"}, {2, "BLOCKS"},
                {0, "BLOCK"}, {2, "Z"}, {0, "LINE"}, {11, "1"}, {0, "ENDBLK"},
                {0, "BLOCK"}, {2, "W"}, {0, "ENDBLK"}, {0, "ENDSEC"},
                {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {2, "Z"}, {0, "ENDSEC"}, {0, "EOF"}};
  // W is defined after Z has been refilled, so an insert still listed as waiting for W would find
  // its block at last and be written to after it was freed.
  BlkLoaded d(blkText(p));
  ASSERT_EQ(d.Error, "");
  TkxDXFBlock* z = d.C.BlockByName("Z");
  ASSERT_NE(z, nullptr);
  ASSERT_EQ(z->GetEntityCount(), 1);
  EXPECT_NE(kx_cast<TkxDXFLine>(z->GetEntity(0)), nullptr);
  // One line seen once, so two points: the model's insert shows the new contents of Z.
  EXPECT_EQ(blkWalkLines(d.C).size(), 2u);
}

TEST(C9eDxfBlocks, ABlockWithoutEndMarkEndsAtTheNextSection) {
  // ENDBLK and ENDSEC are missing; the next section still comes to the root,
  // and a table section put inside a block leaves nothing twice in the drawing.
  const Pairs p{{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "OFFEN"}, {0, "LINE"}, {11, "1"},
                {0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "BLOCK_RECORD"},
                {0, "BLOCK_RECORD"}, {5, "1F"}, {2, "E"}, {0, "ENDTAB"}, {0, "ENDSEC"},
                {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {2, "OFFEN"}, {0, "ENDSEC"}, {0, "EOF"}};
  // Kept on the heap so that the test itself chooses the moment of destruction.
  auto* d = new BlkLoaded(blkText(p));
  ASSERT_EQ(d->Error, "");
  TkxDXFBlock* b = d->C.BlockByName("OFFEN");
  ASSERT_NE(b, nullptr);
  // Just the line: the tables that follow without an ENDBLK do not end up in the block.
  EXPECT_EQ(b->GetEntityCount(), 1);
  // E has a record but no BLOCK entry, and the record alone is enough for a block of that name.
  EXPECT_NE(d->C.BlockByName("E"), nullptr);
  ASSERT_EQ(d->Count(), 1);
  EXPECT_EQ(kx_cast<TkxDXFInsert>(d->At(0))->GetBlock(), b);
  // Destruction is part of the check, since an object listed twice in the drawing could be
  // released twice here.
  delete d;
}

// One record to load and the check for it. A failed ASSERT returns from the lambda only, so the
// loop goes on with the remaining cases.
struct TxtCase {
  const char* Name;
  Pairs P;
  std::function<void(TkxDXFEntity*, TkxDXFConverter&)> Check;
};

TEST(C9eDxfBlocks, TextsAttributesAndShapes) {
  const std::vector<TxtCase> cases{
      {"TEXT",
       {{0, "TEXT"}, {1, "a^ b^Jc"}, {7, "Norm"}, {10, "1"}, {20, "2"}, {11, "5"}, {21, "2"}, {40, "2.5"},
        {41, "0.8"}, {50, "30"}, {51, "15"}, {71, "2"}, {72, "1"}, {73, "3"}},
       [](TkxDXFEntity* e, TkxDXFConverter&) {
         auto* t = kx_cast<TkxDXFText>(e);
         ASSERT_NE(t, nullptr);
         // A caret followed by a blank stands for a plain caret, so "a^ b" becomes "a^b". The ^J
         // after it is left as it is at this stage.
         EXPECT_EQ(t->GetText(), "a^b^Jc");
         ASSERT_NE(t->GetStyle(), nullptr);
         EXPECT_EQ(UpperCase(t->GetStyle()->GetName()), "NORM");
         EXPECT_DOUBLE_EQ(t->GetPoint().X, 1);
         EXPECT_DOUBLE_EQ(t->GetPoint1().X, 5);
         EXPECT_DOUBLE_EQ(t->GetHeight(), 2.5);
         EXPECT_DOUBLE_EQ(t->GetWidthFactor(), 0.8);
         EXPECT_FLOAT_EQ(t->GetRotation(), 30);
         EXPECT_EQ(t->GetGenerationFlags(), 2);
         EXPECT_EQ(t->GetHAlign(), 1);
         EXPECT_EQ(t->GetVAlign(), 3);
       }},
      {"TEXT without alignment point and style", {{0, "TEXT"}, {1, "x"}, {40, "1"}},
       [](TkxDXFEntity* e, TkxDXFConverter&) {
         auto* t = kx_cast<TkxDXFText>(e);
         ASSERT_NE(t, nullptr);
         // Without groups 11 and 21 GetPoint1 still returns a value, but not a usable position, so
         // callers must ask HasPoint1 first.
         EXPECT_FALSE(t->HasPoint1());
         EXPECT_DOUBLE_EQ(t->GetPoint1().X, -93823560581120.0);
         ASSERT_NE(t->GetStyle(), nullptr);
         // The file defines no such style and the text names none, so the load supplies one; a
         // text is not left without a style.
         EXPECT_EQ(UpperCase(t->GetStyle()->GetName()), "STANDARD");
         EXPECT_DOUBLE_EQ(t->GetWidthFactor(), 1.0);
       }},
      {"ATTDEF", {{0, "ATTDEF"}, {1, "vorgabe"}, {2, "  TAG  "}, {70, "9"}, {73, "1"}},
       [](TkxDXFEntity* e, TkxDXFConverter&) {
         auto* a = kx_cast<TkxDXFAttdef>(e);
         ASSERT_NE(a, nullptr);
         // Definition and attribute are separate types to the cast, so code that looks for
         // attributes does not pick up definitions.
         EXPECT_EQ(kx_cast<TkxDXFAttrib>(e), nullptr);
         EXPECT_EQ(a->GetTag(), "TAG");
         EXPECT_EQ(a->GetValue(), "vorgabe");
         EXPECT_EQ(a->GetAttributeFlags(), 9);
         // Group 73 is not the vertical justification of attributes.
         EXPECT_EQ(a->GetVAlign(), 0);
       }},
      {"ATTRIB", {{0, "ATTRIB"}, {1, "wert"}, {2, "T"}, {11, "1"}, {21, "1"}, {73, "0"}, {74, "2"}},
       [](TkxDXFEntity* e, TkxDXFConverter&) {
         auto* a = kx_cast<TkxDXFAttrib>(e);
         ASSERT_NE(a, nullptr);
         EXPECT_EQ(a->GetValue(), "wert");
         EXPECT_EQ(a->GetVAlign(), 2);
       }},
      {"MTEXT",
       {{0, "MTEXT"}, {3, "erster "}, {3, "zweiter "}, {1, "letzter"}, {7, "Norm"}, {10, "3"}, {20, "4"},
        {11, "0"}, {21, "1"}, {40, "2"}, {41, "50"}, {71, "5"}, {44, "1.5"}},
       [](TkxDXFEntity* e, TkxDXFConverter&) {
         auto* m = kx_cast<TkxDXFMText>(e);
         ASSERT_NE(m, nullptr);
         // The pieces in group 3 come first and group 1 closes the text. They are joined in file
         // order with nothing between them, so the blanks at their ends must survive.
         EXPECT_EQ(m->GetContents(), "erster zweiter letzter");
         EXPECT_DOUBLE_EQ(m->GetPoint().X, 3);
         EXPECT_DOUBLE_EQ(m->GetDirection().Y, 1);
         EXPECT_DOUBLE_EQ(m->GetTextHeight(), 2);
         EXPECT_FLOAT_EQ(m->GetRectWidth(), 50);
         EXPECT_EQ(m->GetAttachment(), 5);
         EXPECT_FLOAT_EQ(m->GetLineSpacingFactor(), 1.5f);
         // The record has no group 73, so 1 is the default.
         EXPECT_EQ(m->GetLineSpacingStyle(), 1);
         EXPECT_EQ(m->GetTableCellText(), 0);
         ASSERT_NE(m->GetStyle(), nullptr);
       }},
      {"SHAPE", {{0, "SHAPE"}, {2, " PFEIL "}, {10, "7"}, {40, "3"}, {50, "45"}},
       [](TkxDXFEntity* e, TkxDXFConverter&) {
         auto* s = kx_cast<TkxDXFShape>(e);
         ASSERT_NE(s, nullptr);
         EXPECT_EQ(s->GetShapeName(), "PFEIL");
         EXPECT_DOUBLE_EQ(s->GetPoint().X, 7);
         EXPECT_DOUBLE_EQ(s->GetHeight(), 3);
         EXPECT_FLOAT_EQ(s->GetRotation(), 45);
         // No group 41 is given, and the width factor is 1 rather than 0, which would flatten the
         // shape.
         EXPECT_DOUBLE_EQ(s->GetWidthFactor(), 1.0);
       }},
  };
  for (const TxtCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a drawing of its own, so its entity is at index 0 and nothing carries over
    // from the case before.
    BlkLoaded d(blkText(blkDrawing({}, {}, c.P)));
    ASSERT_EQ(d.Error, "");
    ASSERT_EQ(d.Count(), 1);
    c.Check(d.At(0), d.C);
  }
}

TEST(C9eDxfBlocks, MTextOfATableBlockIsCellText) {
  const Pairs blocks{{0, "BLOCK"}, {2, "*T1"}, {70, "1"}, {0, "MTEXT"}, {1, "Zelle"}, {0, "ENDBLK"}};
  BlkLoaded d(blkText(blkDrawing({}, blocks, {})));
  ASSERT_EQ(d.Error, "");
  TkxDXFBlock* t = d.C.BlockByName("*T1");
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->GetEntityCount(), 1);
  auto* m = kx_cast<TkxDXFMText>(t->GetEntity(0));
  ASSERT_NE(m, nullptr);
  // The mtext has no group that says so; it is the block around it that makes the difference, as
  // the mtext read directly into the model gives 0.
  EXPECT_EQ(m->GetTableCellText(), 1);
}

}  // namespace c9e_dxfblocks
