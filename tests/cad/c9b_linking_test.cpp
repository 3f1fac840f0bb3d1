// The steps that bind a loaded drawing together: blocks and their records,
// inserts read before their blocks, the draw-order objects, and the boxes of
// the layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/model/kxconverter.h"

namespace c9b_linking {
using namespace kv::cad;

// Adds a line from (X, 0) to (X + 1, 1), so its right edge is at X + 1. The result of AddEntity is
// not looked at, so Owner must still accept children. The returned pointer is for further setup
// only, as the line belongs to Owner.
TkxDXFLine* c9bLinkLine(TkxDXFEntity* Owner, double X, uint64_t Handle = 0) {
  auto* l = new TkxDXFLine();
  l->SetPoint({X, 0, 0});
  l->Point1 = {X + 1, 1, 0};
  l->SetHandle(Handle);
  Owner->AddEntity(l);
  return l;
}

TEST(C9bLinking, InsertsFindBlocksReadAfterThem) {
  TkxDXFConverter conv;
  TkxDXFBlock* model = conv.GetLayoutBlock(conv.GetModelLayout());
  auto* early = new TkxDXFInsert();
  // Only the name is stored here. The block created further down is spelled "SPAETER", so the
  // later search must ignore case.
  early->FindBlockByName(&conv, "Spaeter");
  model->AddEntity(early);
  auto* bound = new TkxDXFInsert();
  auto* other = static_cast<TkxDXFBlock*>(conv.CreateEntry(conv.Blocks, TkxDXFBlock::ClassInfo, "Da"));
  bound->SetBlock(other);
  model->AddEntity(bound);
  // A plain line among the inserts, which the search has to pass over.
  c9bLinkLine(model, 0);

  EXPECT_FALSE(conv.ResolveInsertBlocks(nullptr));  // nothing there yet
  auto* later = static_cast<TkxDXFBlock*>(conv.CreateEntry(conv.Blocks, TkxDXFBlock::ClassInfo, "SPAETER"));
  // Without a list the inserts are looked for in the drawing itself. The result is true only when
  // an insert was newly bound, so the same call gave false before the block existed.
  EXPECT_TRUE(conv.ResolveInsertBlocks(nullptr));
  EXPECT_EQ(early->GetBlock(), later);
  EXPECT_TRUE(early->BlockName.empty());
  EXPECT_EQ(bound->GetBlock(), other);
  // Already bound: nothing more to do.
  std::vector<TkxDXFEntity*> list{early, bound};
  EXPECT_FALSE(conv.ResolveInsertBlocks(&list));
  EXPECT_EQ(later->GetReferences(), std::vector<TkxDXFEntity*>{early});
}

TEST(C9bLinking, BlockRecordsFollowTheirBlocks) {
  TkxDXFConverter conv;
  conv.CreateTables();
  auto* b = new TkxDXFBlock();
  b->SetName("Fenster");
  conv.Blocks->AddEntity(b);  // read without being attached
  EXPECT_EQ(b->GetConverter(), nullptr);
  // Attaches both the block and its record to the converter, and gives the record the same
  // position in its table as the block has in Blocks.
  conv.LinkBlockRecords();
  EXPECT_EQ(b->GetConverter(), &conv);
  EXPECT_EQ(b->GetBlockRecord()->GetConverter(), &conv);
  EXPECT_EQ(conv.BlockRecords->FindEntityByName("FENSTER"), b->GetBlockRecord());
  EXPECT_EQ(conv.BlockRecords->GetEntity(conv.Blocks->IndexOfEntity(b)), b->GetBlockRecord());
}

TEST(C9bLinking, DrawOrderObjectsReorderTheirBlocks) {
  TkxDXFConverter conv;
  conv.CreateTables();
  TkxDXFBlock* model = conv.GetLayoutBlock(conv.GetModelLayout());
  // The handle by which the draw-order object below finds its block: it names the block's record,
  // not the block.
  model->GetBlockRecord()->SetHandle(0x1F);
  for (uint64_t h : {0x10, 0x20, 0x21}) c9bLinkLine(model, double(h), h);
  auto* t = new TkxDXFSortEntsTable();
  // The two lists are read in pairs by position, so each entity handle needs its sort handle at
  // the same index.
  t->EntityHandles.Add(0x20);
  t->SortHandles.Add(0x30);
  t->EntityHandles.Add(0x21);
  t->SortHandles.Add(0x10);
  conv.AddSortEntsTable(t, 0x1F);
  conv.AddSortEntsTable(new TkxDXFSortEntsTable(), 0x99);  // no such record: skipped
  conv.ApplySortEntsTables();
  std::vector<uint64_t> got;
  for (int32_t i = 0; i < model->GetEntityCount(); ++i) got.push_back(model->GetEntity(i)->GetHandle());
  EXPECT_EQ(got, (std::vector<uint64_t>{0x10, 0x21, 0x20}));
  conv.ClearDrawing();
  EXPECT_TRUE(conv.SortEntsTables.empty());
}

TEST(C9bLinking, LayoutBoxCountsDrawableEntities) {
  TkxDXFConverter conv;
  TkxDXFLayer* off = conv.LayerByName("Aus");
  off->SetIsVisible(false);
  TkxDXFLayer* frozen = conv.LayerByName("Eis");
  frozen->SetFrozen(true);
  TkxDXFLayer* on = conv.LayerByName("An");

  // A block whose line lies on a visible layer.
  auto* blk = static_cast<TkxDXFBlock*>(conv.CreateEntry(conv.Blocks, TkxDXFBlock::ClassInfo, "B"));
  c9bLinkLine(blk, 0)->SetLayer(on);

  struct Case {
    const char* What;
    TkxDXFLayer* LineLayer;
    TkxDXFLayer* InsertLayer;
    // The expected right edge tells which entities counted: 1001 is the insert at 1000 plus its
    // line, 101 the loose line at 100, and -1e20 an empty box. Switching off the insert's layer
    // leaves its content in the box, while freezing that layer removes it.
    double Right;
  } cases[] = {
      {"all on", on, on, 1001},
      {"line off", off, on, 1001},
      {"insert off, its content on", on, off, 1001},
      {"insert frozen", on, frozen, 101},
      {"both away", frozen, frozen, -1e20},
  };
  for (const Case& c : cases) {
    auto* sheet = new TkxDXFLayout();
    sheet->SetName(c.What);
    conv.AddLayout(sheet);
    c9bLinkLine(sheet, 100)->SetLayer(c.LineLayer);
    auto* ins = new TkxDXFInsert();
    ins->SetBlock(blk);
    ins->SetPoint({1000, 0, 0});
    ins->SetLayer(c.InsertLayer);
    sheet->AddEntity(ins);
    // The insert is loaded before the sheet so that its box is ready when the sheet gathers its
    // own.
    conv.Loads(ins);
    sheet->Loaded(&conv);
    TFRect box;
    sheet->GetBox(box);
    EXPECT_DOUBLE_EQ(box.Right, c.Right) << c.What;
    EXPECT_FALSE(sheet->GetBlock()->IsLoaded()) << c.What;  // still takes entities
  }
}

TEST(C9bLinking, LayoutCopiesAndPlotSettings) {
  TkxDXFConverter conv;
  TkxDXFLayout* model = conv.GetModelLayout();
  EXPECT_TRUE(model->IsModel());
  EXPECT_TRUE(model->IsEmpty());
  TkxDXFLayout* paper = conv.GetLayout(1);
  EXPECT_FALSE(paper->IsModel());
  TkxDXFLayout copy;
  copy.AssignEntity(paper);
  EXPECT_EQ(copy.GetName(), "Layout1");
  // Taking the plot settings away also leaves the copy without a block.
  copy.SetPlotSettings(nullptr);
  EXPECT_EQ(copy.GetBlock(), nullptr);
  TkxDXFLayout alone;
  EXPECT_TRUE(alone.IsModel());  // no drawing of its own
  EXPECT_EQ(alone.GetEntityCount(), 0);
  auto* seqend = new TkxDXFSeqend();
  EXPECT_EQ(alone.AddEntity(seqend), -1);  // nothing to hold it
  delete seqend;
}

}  // namespace c9b_linking
