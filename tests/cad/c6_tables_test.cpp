// Groups, tables and sections: look-up by name (last of a name in plain
// groups, case-blind through the index in tables, backwards without an
// index), entries refused or swallowed, viewport numbering, handle order and
// copies of children.

#include <gtest/gtest.h>

#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxtables.h"

namespace kv::cad {
// A viewport as far as groups number it.
class TkxDXFC6Viewport : public TkxDXFObjectEntity, public IkxNumberedViewport {
  // KX_CLASS_DECL here and KX_CLASS_DEF after the class belong together, and the second has to
  // name the same base class.
  KX_CLASS_DECL(TkxDXFC6Viewport)
  uint8_t GetEntType() const override { return ceViewport; }
  int32_t GetViewportNumber() const override { return Number; }
  void SetViewportNumber(int32_t N) override { Number = N; }
  void SetViewportOwner(TkxDXFEntity* O) override { Owner = O; }
  // -1 means not numbered yet. 0 would not do as a start value, because it is the main viewport's
  // number.
  int32_t Number = -1;
  // Stays null unless SetViewportOwner is called, which is how the tests tell numbering by a table
  // from numbering by a block.
  TkxDXFEntity* Owner = nullptr;
};
KX_CLASS_DEF(TkxDXFC6Viewport, TkxDXFObjectEntity)
}  // namespace kv::cad

namespace c6_tables {
using namespace kv::cad;

// The entity is created with new and not deleted in these tests; callers pass it on to a group,
// table or section.
TkxDXFEntity* c6Named(const char* Name, uint64_t Handle = 0) {
  auto* e = new TkxDXFStyle();
  e->SetName(Name);
  e->SetHandle(Handle);
  return e;
}

TEST(C6Tables, LookupByName) {
  // Plain group: the last child of the name, case-blind.
  TkxDXFGroup g;
  g.AddEntity(c6Named("B"));
  g.AddEntity(c6Named("A"));
  g.AddEntity(c6Named("B"));
  // "B" sits at 0 and 2, and the later one wins. A name that does not occur gives -1.
  EXPECT_EQ(g.IndexOfName("b"), 2);
  EXPECT_EQ(g.IndexOfName("a"), 1);
  EXPECT_EQ(g.IndexOfName("C"), -1);

  // Named tables look up through their index, case-blind.
  for (const char* tableName : {"LAYER", "ENTITIES", "HEADER", ""}) {
    TkxDXFTable t;
    t.SetName(tableName);
    TkxDXFEntity* walls = c6Named("Walls");
    t.AddEntity(c6Named("Doors"));
    t.AddEntity(walls);
    // The names in this table are unique, so the result must be the same whether the table's name
    // gives it an index or leaves it to the backward search.
    EXPECT_EQ(t.FindEntityByName("WALLS"), walls) << tableName;
    EXPECT_EQ(t.IndexOfName("walls"), 1) << tableName;
    EXPECT_EQ(t.FindEntityByName("Windows"), nullptr) << tableName;
  }

  // Without an index the backward search finds the last of a name.
  TkxDXFTable t;
  t.SetName("LAYER");
  EXPECT_TRUE(t.HasNameIndex());
  // Whether a table has an index depends on its current name, so renaming it drops the index. This
  // happens before any entry is added.
  t.SetName("ENTITIES");
  EXPECT_FALSE(t.HasNameIndex());
  t.AddEntity(c6Named("X"));
  TkxDXFEntity* second = c6Named("x");
  t.AddEntity(second);
  EXPECT_EQ(t.FindEntityByName("X"), second);
}

TEST(C6Tables, RenamedEntryIsFoundUnderItsNewName) {
  TkxDXFTable t;
  t.SetName("STYLE");
  TkxDXFEntity* e = c6Named("Old");
  t.AddEntity(e);
  // Looking the entry up under its old name first makes sure the table knows it by that name. An
  // index that did not follow the rename would then fail both checks below.
  ASSERT_EQ(t.FindEntityByName("old"), e);
  e->SetName("New");
  EXPECT_EQ(t.FindEntityByName("NEW"), e);
  EXPECT_EQ(t.FindEntityByName("OLD"), nullptr);
}

TEST(C6Tables, RefusedAndSwallowedEntries) {
  TkxDXFConverter c;
  TkxDXFTable table;
  table.SetName("LAYER");
  TkxDXFBlock block;
  block.SetName("B1");
  for (TkxDXFEntity* owner : {static_cast<TkxDXFEntity*>(&table), static_cast<TkxDXFEntity*>(&block)}) {
    // On the stack, so the owner must not keep it. The result -1 together with a count of 0 shows
    // that the entry was refused and still belongs to the caller.
    TkxDXFSeqend seqend;
    EXPECT_EQ(owner->AddEntity(&seqend), -1) << owner->GetName();
    EXPECT_EQ(owner->GetEntityCount(), 0);
  }
  TkxDXFSection section;
  section.SetName("OBJECTS");
  TkxDXFLayout layout;
  // True does not mean stored here: the section accepts the layout but does not list it, so the
  // count stays 0 and the index is -1. Callers must not conclude from the result that the entity
  // is now a child.
  EXPECT_TRUE(section.InsertEntity(0, &layout));
  EXPECT_EQ(section.GetEntityCount(), 0);
  EXPECT_EQ(section.IndexOfEntity(&layout), -1);
  TkxDXFEntity* other = c6Named("Other");
  EXPECT_TRUE(section.InsertEntity(0, other));
  EXPECT_EQ(section.GetEntityCount(), 1);
}

TEST(C6Tables, ViewportNumberZeroGoesToTheSmallestHandle) {
  const struct {
    // Handles in order of insertion. For 0x30, 0x20, 0x10 the first viewport gets 0; 0x20 is
    // smaller, takes the 0 and leaves 1 to 0x30; 0x10 then takes the 0 and leaves 2 to 0x20. The
    // numbers end as 1, 2, 0, not sorted by handle.
    std::vector<uint64_t> Handles;
    std::vector<int32_t> Numbers;
    int Main;
  } cases[] = {
      {{0x30, 0x20, 0x40}, {1, 0, 2}, 1},
      {{0x10, 0x20, 0x30}, {0, 1, 2}, 0},
      // Only the main viewport exchanges numbers with a newcomer.
      {{0x30, 0x20, 0x10}, {1, 2, 0}, 2},
  };
  for (const auto& k : cases) {
    TkxDXFTable t;
    t.SetName("VPORT");
    TkxDXFGroup block;
    std::vector<TkxDXFC6Viewport*> vps;
    for (uint64_t h : k.Handles) {
      auto* v = new TkxDXFC6Viewport();
      // The handle must be set before AddEntity, because numbering compares handles as the
      // viewport is added.
      v->SetHandle(h);
      v->SetName("");
      vps.push_back(v);
      t.AddEntity(v);
    }
    for (std::size_t i = 0; i < vps.size(); ++i) {
      EXPECT_EQ(vps[i]->Number, k.Numbers[i]) << "viewport " << i;
      EXPECT_EQ(vps[i]->Owner, nullptr);  // tables number without owning
    }
    EXPECT_EQ(t.GetMainViewport(), vps[std::size_t(k.Main)]);
  }
  // Blocks number with themselves as owner.
  TkxDXFGroup g;
  TkxDXFC6Viewport v;
  // The viewport is numbered without being added as a child, so it can live on the stack. The
  // first one in a group gets 0.
  g.NumberViewport(&v, true);
  EXPECT_EQ(v.Owner, &g);
  EXPECT_EQ(v.Number, 0);
}

TEST(C6Tables, SortByHandle) {
  TkxDXFTable t;
  t.SetName("LTYPE");
  for (auto [name, h] : {std::pair{"A", 0x1A}, {"B", 0x3}, {"C", 0x10}}) t.AddEntity(c6Named(name, uint64_t(h)));
  // The handles are 26, 3 and 16 in decimal, so the order becomes B, C, A. "A" moves from 0 to 2,
  // and positions remembered from before the sort would be wrong.
  t.SortByHandle();
  ASSERT_EQ(t.GetEntityCount(), 3);
  EXPECT_EQ(t.GetEntity(0)->GetHandle(), 0x3u);
  EXPECT_EQ(t.GetEntity(1)->GetHandle(), 0x10u);
  EXPECT_EQ(t.GetEntity(2)->GetHandle(), 0x1Au);
  // Look-ups still work after reordering.
  EXPECT_EQ(t.IndexOfName("a"), 2);
}

TEST(C6Tables, CopiesOfChildrenAreLoadedAndIndependent) {
  // Declared before the groups so that it outlives them: the copies in the target point to this
  // converter.
  TkxDXFConverter c;
  TkxDXFGroup source;
  auto* lt = new TkxDXFLineType();
  lt->SetName("Dashed");
  lt->GetLines()->AddDash(2);
  lt->GetLines()->AddDash(-1);
  source.AddEntity(lt);
  source.AddEntity(c6Named("S"));
  TkxDXFTable target;
  target.SetName("LTYPE");
  target.AddCopiesOf(&source, &c);
  ASSERT_EQ(target.GetEntityCount(), 2);
  auto* copy = kx_cast<TkxDXFLineType>(target.GetEntity(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, lt);
  EXPECT_EQ(copy->GetRawName(), "Dashed");
  EXPECT_EQ(copy->GetConverter(), &c);
  EXPECT_NE(copy->GetHandle(), 0u);  // finished through the drawing
  // The pattern length adds absolute values: a dash of 2 and a gap of -1 give 3, not 1. It also
  // shows that the dashes were copied along with the name.
  EXPECT_DOUBLE_EQ(copy->GetLines()->GetPatternLength(), 3);
  EXPECT_EQ(target.FindEntityByName("DASHED"), copy);
}

TEST(C6Tables, GroupNameAndRasterVariables) {
  TkxDXFGroupName g;
  EXPECT_EQ(g.GetName(), "GROUPNAME");
  g.SetName("Walls");
  TkxDXFTable t;
  // The source is of another class than the table. The name still comes across, and look-ups in
  // the renamed table work.
  t.AssignEntity(&g);
  EXPECT_EQ(t.GetName(), "Walls");
  t.AddEntity(c6Named("e"));
  EXPECT_EQ(t.FindEntityByName("E"), t.GetEntity(0));
  TkxCADRasterVariables rv;
  EXPECT_EQ(rv.GetName(), "RASTERVARIABLES");
  EXPECT_EQ(rv.GetEntName(), "RASTERVARIABLES");
  TkxDXFSeqend s;
  EXPECT_EQ(s.GetEntType(), ceSeqend);
}

}  // namespace c6_tables
