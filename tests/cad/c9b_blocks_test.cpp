// Blocks and their records, inserts with their placement matrices and boxes,
// clipped and multiple inserts.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"

namespace c9b_blocks {
using namespace kv::cad;

// Compares with a small tolerance because turned placements go through sines and cosines, which
// are not exact in floating point. What names the table row in a failure message.
void c9bExpectPoint(const TFPoint& A, const TFPoint& B, const std::string& What) {
  EXPECT_NEAR(A.X, B.X, 1e-9) << What;
  EXPECT_NEAR(A.Y, B.Y, 1e-9) << What;
  EXPECT_NEAR(A.Z, B.Z, 1e-9) << What;
}

// A block in the drawing with one line from (0, 0) to (1, 1).
TkxDXFBlock* c9bBlockWithLine(TkxDXFConverter& C, const std::string& Name, const TFPoint& Base = {0, 0, 0}) {
  // Created through the converter, so the block is in its Blocks table and can be found by name.
  // The line added below belongs to the block once AddEntity has accepted it.
  auto* b = static_cast<TkxDXFBlock*>(C.CreateEntry(C.Blocks, TkxDXFBlock::ClassInfo, Name));
  b->BasePoint = Base;
  auto* l = new TkxDXFLine();
  l->SetPoint({0, 0, 0});
  l->Point1 = {1, 1, 0};
  b->AddEntity(l);
  return b;
}

// The matrix takes off the base point, scales, turns, and then adds the insert point. In the
// combined row (2, 1) less the base (1, 0) is (1, 1), doubled (2, 2), and turned by 180 degrees
// (-2, -2).
TEST(C9bBlocks, InsertMatrixPlacesBlockPoints) {
  struct Case {
    const char* What;
    TFPoint Base, Point, Scale;
    float Angle;
    // The extrusion is applied last and covers the insert point too: in the downward row (1, 2)
    // moves to (11, 2), and only then does X change sign to give -11.
    TFPoint Extrusion, In, Out;
  } cases[] = {
      {"moved", {0, 0, 0}, {10, 0, 0}, {1, 1, 1}, 0, {0, 0, 1}, {1, 2, 0}, {11, 2, 0}},
      {"base point", {1, 1, 0}, {10, 0, 0}, {1, 1, 1}, 0, {0, 0, 1}, {1, 2, 0}, {10, 1, 0}},
      {"scaled", {0, 0, 0}, {10, 0, 0}, {2, 3, 1}, 0, {0, 0, 1}, {1, 2, 0}, {12, 6, 0}},
      {"turned", {0, 0, 0}, {10, 0, 0}, {1, 1, 1}, 90, {0, 0, 1}, {1, 0, 0}, {10, 1, 0}},
      {"mirrored", {0, 0, 0}, {10, 0, 0}, {-1, 1, 1}, 0, {0, 0, 1}, {1, 2, 0}, {9, 2, 0}},
      {"base, scale and turn", {1, 0, 0}, {0, 0, 0}, {2, 2, 1}, 180, {0, 0, 1}, {2, 1, 0}, {-2, -2, 0}},
      // Seen from below: the object X axis is the world's -X.
      {"extrusion down", {0, 0, 0}, {10, 0, 0}, {1, 1, 1}, 0, {0, 0, -1}, {1, 2, 0}, {-11, 2, 0}},
  };
  for (const Case& c : cases) {
    TkxDXFConverter conv;
    TkxDXFBlock* b = c9bBlockWithLine(conv, "B", c.Base);
    // Declared after the converter, so it is destroyed first and can leave the block's reference
    // list while the block still exists.
    TkxDXFInsert ins;
    ins.SetBlock(b);
    ins.SetPoint(c.Point);
    ins.SetScale(c.Scale);
    ins.SetAngle(c.Angle);
    ins.SetExtrusion(c.Extrusion);
    // The insert is never loaded in this test, so its matrix has to be built explicitly after the
    // last setter.
    ins.RebuildMatrix();
    c9bExpectPoint(TransformPointByMatrix(c.In, ins.GetMatrix()), c.Out, c.What);
  }
}

TEST(C9bBlocks, InsertLoadsItsBoxAndMatrix) {
  TkxDXFConverter conv;
  TkxDXFBlock* b = c9bBlockWithLine(conv, "B");
  auto* ins = new TkxDXFInsert();
  ins->SetBlock(b);
  ins->SetPoint({5, 5, 0});
  ins->SetScale({2, 2, 1});
  conv.GetLayoutBlock(conv.GetModelLayout())->AddEntity(ins);
  conv.Loads(ins);
  EXPECT_TRUE(b->IsLoaded());  // finished on the insert's request
  TFRect box;
  // The line spans 0 to 1. Scaled by 2 and moved by 5, it spans 5 to 7 in both directions.
  ins->GetBox(box);
  EXPECT_DOUBLE_EQ(box.Left, 5);
  EXPECT_DOUBLE_EQ(box.Right, 7);
  EXPECT_DOUBLE_EQ(box.Bottom, 5);
  EXPECT_DOUBLE_EQ(box.Top, 7);
  ASSERT_NE(ins->GetLayer(), nullptr);
  // No layer was set, so the insert falls back to layer "0".
  EXPECT_EQ(ins->GetLayer()->GetName(), "0");
  EXPECT_EQ(ins->GetEntName(), "INSERT B");

  // Without a block: an empty box and nothing to place.
  TkxDXFInsert lone;
  lone.Loaded(&conv);
  lone.GetBox(box);
  EXPECT_TRUE(IsBadRect(box));
  // A zero vector has no direction, so the default (0, 0, 1) takes its place.
  lone.SetExtrusion({0, 0, 0});
  c9bExpectPoint(lone.GetExtrusion(), {0, 0, 1}, "zero extrusion");
}

TEST(C9bBlocks, InsertReadBeforeItsBlockIsBoundOnDemand) {
  TkxDXFConverter conv;
  auto* ins = new TkxDXFInsert();
  // The failed search still stores the name, which is what lets the insert be bound later.
  EXPECT_EQ(ins->FindBlockByName(&conv, "Later"), nullptr);
  EXPECT_EQ(ins->BlockName, "Later");
  ins->BoxConverter = &conv;
  conv.GetLayoutBlock(conv.GetModelLayout())->AddEntity(ins);
  TkxDXFBlock* b = c9bBlockWithLine(conv, "Later");
  TFRect box;
  // Asking for the box triggers the binding: the stored name is looked up through BoxConverter,
  // and both are cleared once the block is found.
  ins->GetBox(box);
  EXPECT_EQ(ins->GetBlock(), b);
  EXPECT_TRUE(ins->BlockName.empty());
  EXPECT_EQ(ins->BoxConverter, nullptr);
  EXPECT_DOUBLE_EQ(box.Right, 1);
}

TEST(C9bBlocks, PendingChildBoxKeepsOuterBlockOpen) {
  TkxDXFConverter conv;
  auto* inner = new TkxDXFInsert();
  // This name never gets a block, so the inner insert can never supply a box. The outer block must
  // then stay unfinished instead of settling on a box without that child.
  inner->FindBlockByName(&conv, "Missing");
  inner->BoxConverter = &conv;
  auto* outer = static_cast<TkxDXFBlock*>(conv.CreateEntry(conv.Blocks, TkxDXFBlock::ClassInfo, "Outer"));
  outer->AddEntity(inner);
  TkxDXFInsert ins;
  ins.SetBlock(outer);
  ins.Loaded(&conv);
  TFRect box;
  ins.GetBox(box);
  EXPECT_TRUE(IsBadRect(box));
  EXPECT_FALSE(outer->IsLoaded());
  // Position 0 is that of the inner insert, the only child.
  EXPECT_EQ(outer->PendingIndex, 0);
}

TEST(C9bBlocks, BlockNamesAndFlags) {
  struct Case {
    const char* Name;
    bool Layout, Table;
  } cases[] = {
      {"$MODEL_SPACE", true, false}, {"*Paper_Space", false, false}, {"*PAPER_SPACE", true, false},
      {"*T5", false, true},          {"*t12", false, true},          {"*U5", false, false},
      {"*TkxTbl_x", false, true},    {"T5", false, false},
  };
  // Layout names match in all capitals only, so "*Paper_Space" is an ordinary block. Table names
  // need the asterisk and either a T of any case with a number or the TkxTbl prefix, so "T5"
  // fails.
  for (const Case& c : cases) {
    TkxDXFBlock b;
    b.SetName(c.Name);
    EXPECT_EQ(b.GetName(), c.Name);  // the name itself is kept
    EXPECT_EQ(b.IsLayoutBlock(), c.Layout) << c.Name;
    EXPECT_EQ(b.IsTableBlock(), c.Table) << c.Name;
    EXPECT_EQ(b.GetBlockRecord()->GetName(), c.Name);
  }
}

TEST(C9bBlocks, LoadedBlockRefusesChildren) {
  TkxDXFConverter conv;
  TkxDXFBlock* b = c9bBlockWithLine(conv, "B");
  auto* seqend = new TkxDXFSeqend();
  // An end-of-sequence entity is refused even while the block is open. A refused child stays with
  // the caller, hence the delete.
  EXPECT_EQ(b->AddEntity(seqend), -1);
  delete seqend;
  conv.Loads(b);
  auto* late = new TkxDXFLine();
  EXPECT_EQ(b->AddEntity(late), -1);
  delete late;
  // Clearing opens the block again. The new line gets index 0, which shows that the old one is
  // gone.
  b->Clear(true);
  EXPECT_FALSE(b->IsLoaded());
  EXPECT_EQ(b->AddEntity(new TkxDXFLine()), 0);
}

TEST(C9bBlocks, DestroyedBlockReleasesItsInserts) {
  TkxDXFConverter conv;
  TkxDXFBlock* b = c9bBlockWithLine(conv, "B");
  // These inserts outlive the block, so its deletion must reset their pointers, or they would keep
  // a dangling one.
  TkxDXFInsert a, c;
  a.SetBlock(b);
  c.SetBlock(b);
  a.SetBlock(b);  // listed once
  EXPECT_EQ(b->GetReferences().size(), 2u);
  conv.DeleteBlock(b, true);
  EXPECT_EQ(a.GetBlock(), nullptr);
  EXPECT_EQ(c.GetBlock(), nullptr);
  EXPECT_EQ(a.GetName(), "");
}

// A block with one insert (the own block of each imported shape) lets it
// go when destroyed, also when its list was never asked for.
TEST(C9bBlocks, DestroyedBlockReleasesItsOnlyInsert) {
  for (const bool gefragt : {false, true}) {
    SCOPED_TRACE(gefragt);
    TkxDXFConverter conv;
    TkxDXFBlock* b = c9bBlockWithLine(conv, "B");
    TkxDXFInsert a;
    a.SetBlock(b);
    a.SetBlock(b);  // listed once
    EXPECT_TRUE(b->HasReferences());
    if (gefragt) EXPECT_EQ(b->GetReferences(), std::vector<TkxDXFEntity*>{&a});
    conv.DeleteBlock(b, true);
    EXPECT_EQ(a.GetBlock(), nullptr);
  }
}

TEST(C9bBlocks, ReferencesStaySortedWithoutDuplicates) {
  TkxDXFConverter conv;
  TkxDXFBlock* b = c9bBlockWithLine(conv, "B");
  std::vector<std::unique_ptr<TkxDXFInsert>> inserts;
  for (int i = 0; i < 8; ++i) inserts.push_back(std::make_unique<TkxDXFInsert>());
  // Index 1 comes twice and must be listed once. Taking out 0, 6 and 3 afterwards leaves 1, 2, 4,
  // 5 and 7.
  for (int i : {5, 1, 7, 0, 3, 1, 6, 2, 4}) inserts[i]->SetBlock(b);
  for (int i : {0, 6, 3}) inserts[i]->SetBlock(nullptr);
  std::vector<TkxDXFEntity*> want;
  for (int i : {1, 2, 4, 5, 7}) want.push_back(inserts[i].get());
  // The list is ordered by address, not by creation or insertion, so the expected list is sorted
  // the same way.
  std::sort(want.begin(), want.end());
  EXPECT_EQ(b->GetReferences(), want);
  b->RemoveReference(inserts[0].get());  // not listed: nothing happens
  inserts[3]->SetBlock(b);
  want.insert(std::lower_bound(want.begin(), want.end(), inserts[3].get()), inserts[3].get());
  EXPECT_EQ(b->GetReferences(), want);
  inserts.clear();  // each leaves the list as it goes
  EXPECT_FALSE(b->HasReferences());
}

// Blocks of a few inserts and of many: inserts set, reset, set again and
// destroyed in a random order keep the list exactly the inserts that name
// the block, each once, sorted on request, past the count where the list
// gets its index and back below it.
TEST(C9bBlocks, ReferencesFollowEveryInsertAtEveryCount) {
  for (const int anzahl : {1, 2, 5, 16, 17, 60}) {
    SCOPED_TRACE(anzahl);
    TkxDXFConverter conv;
    TkxDXFBlock* b = c9bBlockWithLine(conv, "B");
    std::vector<std::unique_ptr<TkxDXFInsert>> inserts;
    for (int i = 0; i < anzahl; ++i) inserts.push_back(std::make_unique<TkxDXFInsert>());
    // Seeded with the count, so every run repeats the same sequence and a failure can be
    // reproduced from the traced count and step.
    std::mt19937 zufall{uint32_t(anzahl)};
    // The reference model. A set of pointers is ordered by address and free of duplicates, as the
    // block's list must be.
    std::set<TkxDXFEntity*> soll;
    for (int schritt = 0; schritt < 40 * anzahl; ++schritt) {
      const std::size_t i = zufall() % inserts.size();
      // Two of the four outcomes set the block, so the list tends to fill up while the others keep
      // taking inserts out.
      switch (zufall() % 4) {
        case 0:
        case 1:
          inserts[i]->SetBlock(b);
          soll.insert(inserts[i].get());
          break;
        case 2:
          inserts[i]->SetBlock(nullptr);
          soll.erase(inserts[i].get());
          break;
        default:
          // Must come before the assignment below, which destroys the old insert and loses its
          // address. A later insert may be given that address again, and a stale entry would then
          // pass for it.
          soll.erase(inserts[i].get());
          inserts[i] = std::make_unique<TkxDXFInsert>();
          break;
      }
      ASSERT_EQ(b->HasReferences(), !soll.empty()) << schritt;
      // The sorted list is requested only at every seventh step, so several changes gather between
      // requests. The cheaper question above is asked at each step.
      if (schritt % 7 == 0) {
        const std::vector<TkxDXFEntity*> want(soll.begin(), soll.end());
        ASSERT_EQ(b->GetReferences(), want) << schritt;
      }
    }
    inserts.clear();
    EXPECT_FALSE(b->HasReferences());
  }
}

TEST(C9bBlocks, BlockRecordTableIsAViewOfTheBlocks) {
  TkxDXFConverter conv;
  conv.CreateTables();
  TkxDXFBlock* b = c9bBlockWithLine(conv, "Tisch");
  TkxDXFBlock* s = c9bBlockWithLine(conv, "Stuhl");
  // Brings the record table in line with the blocks created since CreateTables. Records then have
  // the same count and positions as their blocks.
  conv.LinkBlockRecords();
  TkxDXFBlockRecords* table = conv.BlockRecords;
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->GetEntityCount(), conv.Blocks->GetEntityCount());
  EXPECT_EQ(table->FindEntityByName("tisch"), b->GetBlockRecord());
  EXPECT_EQ(table->IndexOfEntity(s->GetBlockRecord()), conv.Blocks->IndexOfEntity(s));
  EXPECT_EQ(table->FindEntityByName("Sofa"), nullptr);
  // Block and record share one name, so renaming the record also changes what BlockByName finds.
  s->GetBlockRecord()->SetName("Sessel");
  EXPECT_EQ(s->GetName(), "Sessel");
  EXPECT_EQ(conv.BlockByName("Sessel"), s);
  EXPECT_EQ(b->GetConverter(), &conv);
  b->GetBlockRecord()->SetHandle(0x33);
  // The name comes back in capitals although the block was created as "Tisch".
  EXPECT_EQ(conv.BlockRecordNameByHandle(0x33), "TISCH");
  // A record cannot be made on its own.
  EXPECT_THROW(conv.CreateEntry(nullptr, TkxDXFBlockRecord::ClassInfo, "X"), std::runtime_error);
}

TEST(C9bBlocks, ClipInsertBoxes) {
  TkxDXFConverter conv;
  TkxDXFBlock* b = c9bBlockWithLine(conv, "B");
  TkxCADClipInsert ins;
  ins.SetBlock(b);
  ins.SetScale({10, 10, 1});
  ins.Loaded(&conv);
  TFRect box;
  ins.GetBox(box);
  // The empty clip box of a new clip insert clips everything away.
  EXPECT_TRUE(IsBadRect(box));
  // The values are left, top, Z, right, bottom, Z. The scaled line fills 0 to 10 both ways, so the
  // clip box lies wholly inside and is itself the result.
  ins.SetClipBox({2, 8, 0, 6, 3, 0});
  ins.GetBox(box);
  EXPECT_DOUBLE_EQ(box.Left, 2);
  EXPECT_DOUBLE_EQ(box.Right, 6);
  EXPECT_DOUBLE_EQ(box.Top, 8);
  EXPECT_DOUBLE_EQ(box.Bottom, 3);
  // Moving the insert moves the clip box along.
  ins.SetPoint({1, 1, 0});
  EXPECT_DOUBLE_EQ(ins.GetClipBox().Left, 3);
  EXPECT_DOUBLE_EQ(ins.GetClipBox().Top, 9);
  TkxCADClipInsert copy;
  // Copied after the move, so the right edge is 6 + 1 = 7.
  copy.AssignEntity(&ins);
  EXPECT_DOUBLE_EQ(copy.GetClipBox().Right, 7);
  EXPECT_EQ(copy.GetBlock(), b);
}

TEST(C9bBlocks, MultipleInsertCountsAndBox) {
  TkxDXFConverter conv;
  TkxDXFBlock* b = c9bBlockWithLine(conv, "B");
  TkxCADMInsert m;
  m.SetBlock(b);
  // Counts below 1 or above 16 bits are ignored, and the initial 1 stays.
  for (int32_t bad : {0, -1, 65536}) {
    m.SetColumnCount(bad);
    m.SetRowCount(bad);
  }
  EXPECT_EQ(m.GetColumnCount(), 1);
  EXPECT_EQ(m.GetRowCount(), 1);
  m.SetColumnCount(3);
  m.SetRowCount(2);
  m.SetColumnSpacing(10);
  m.SetRowSpacing(5);
  m.Loaded(&conv);
  TFRect box;
  // The third column starts at 2 * 10 and its line is 1 wide, which gives 21. The second row
  // starts at 5 and gives 6.
  m.GetBox(box);
  EXPECT_DOUBLE_EQ(box.Left, 0);
  EXPECT_DOUBLE_EQ(box.Right, 21);
  EXPECT_DOUBLE_EQ(box.Bottom, 0);
  EXPECT_DOUBLE_EQ(box.Top, 6);
  // Unlike the setter, which refuses 65536, the property path cuts the value down: 65540 becomes
  // 4.
  TkxColumnCount big(65536 + 4);
  EXPECT_TRUE(m.ApplyProperty(big));
  EXPECT_EQ(m.GetColumnCount(), 4);  // the low 16 bits
}

}  // namespace c9b_blocks
