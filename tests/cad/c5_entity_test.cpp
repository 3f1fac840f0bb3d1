// The entity base: defaults, visibility, flag bits, child lists, names and
// copying.

#include <gtest/gtest.h>

#include <vector>

#include "cad/entities/model/kxconverter.h"

namespace kv::cad {
// A drawable entity with a box, named as the entity classes are.
class TkxDXFC5Box : public TkxDXFObjectEntityColor {
  // Gives the class its runtime entry; the matching KX_CLASS_DEF below names the same base class,
  // and GetEntName later builds its answer from the class name.
  KX_CLASS_DECL(TkxDXFC5Box)
  void GetBox(TFRect& B) const override { B = Box; }
  // Starts out empty, so a new entity has no extent until a test assigns one.
  TFRect Box = EmptyFRect;
};
// Derives from the colourless base and has no TkxDXF prefix: the naming test needs the latter, the
// copying test the former.
class C5Plain : public TkxDXFObjectEntity {
  KX_CLASS_DECL(C5Plain)
};
KX_CLASS_DEF(TkxDXFC5Box, TkxDXFObjectEntityColor)
KX_CLASS_DEF(C5Plain, TkxDXFObjectEntity)
}  // namespace kv::cad

namespace c5_entity {
using namespace kv::cad;

TEST(C5Entity, BaseDefaults) {
  TkxDXFEntity e;
  TFRect b;
  e.GetBox(b);
  // An empty box is recognised by its sides being the wrong way round, left beyond right.
  EXPECT_GT(b.Left, b.Right);
  EXPECT_EQ(e.GetEntType(), 0);
  EXPECT_EQ(e.GetColorCAD().Value, 256);
  EXPECT_EQ(e.GetLineWeight(), -1);
  EXPECT_EQ(e.GetLineTypeScale(), 1.0);
  EXPECT_EQ(e.GetExtrusion().Z, 1);
  EXPECT_TRUE(e.IsVisible());
  EXPECT_EQ(e.GetEntityCount(), 0);
  EXPECT_EQ(e.GetHandle(), 0u);
  EXPECT_FALSE(e.IsRegistered());
  TkxDXFEntity child;
  // The base class holds no children and refuses with -1, so the local child stays with this
  // function.
  EXPECT_EQ(e.AddEntity(&child), -1);
  TkxDXFObjectEntityColor c;
  EXPECT_TRUE(c.IsRegistered());
  EXPECT_EQ(c.GetColorCAD().Value, 256);
  EXPECT_EQ(c.GetFlagsNibble2() | c.GetFlagsNibble3(), 0);
}

TEST(C5Entity, Visibility) {
  // Without a layer, Frozen and LayerOn have no effect, as the layer is never attached. With one,
  // a frozen layer hides the entity even while switched on (fourth row).
  struct Case {
    bool HasLayer, Frozen, LayerOn, Hidden, Visible;
  } cases[] = {
      {false, false, true, false, true}, {false, false, true, true, false},
      {true, false, true, false, true},  {true, true, true, false, false},
      {true, false, false, false, false}, {true, false, true, true, false},
  };
  for (const Case& c : cases) {
    TkxDXFLayer layer;
    layer.SetLayerFlags(c.Frozen ? 1 : 0);
    layer.SetIsVisible(c.LayerOn);
    TkxDXFObjectEntity e;
    if (c.HasLayer) e.SetLayer(&layer);
    e.SetVisible(!c.Hidden);
    EXPECT_EQ(e.IsVisible(), c.Visible) << c.HasLayer << c.Frozen << c.LayerOn << c.Hidden;
  }
}

TEST(C5Entity, FlagBitsStayApart) {
  TkxDXFObjectEntity e;
  // Set before visibility is switched off and on again, so a write to one flag that spilled into
  // the other would show up.
  e.SetFlag4(true);
  e.SetVisible(false);
  EXPECT_FALSE(e.GetVisible());
  EXPECT_TRUE(e.GetFlag4());
  e.SetVisible(true);
  EXPECT_TRUE(e.GetVisible());
  EXPECT_TRUE(e.GetFlag4());
  e.SetFlagsNibble3(0x2000);
  // Only the bits under 0x0F00 are taken: 0x1234 leaves 0x0200. Its 0x1000 must not reach the
  // neighbouring nibble, which keeps 0x2000.
  e.SetFlagsNibble2(0x1234);
  EXPECT_EQ(e.GetFlagsNibble2(), 0x0200);
  EXPECT_EQ(e.GetFlagsNibble3(), 0x2000);
  EXPECT_TRUE(e.GetFlag4());
}

TEST(C5Entity, CornersOfTheBox) {
  TkxDXFC5Box e;
  std::vector<TFPoint> got;
  auto collect = [&](const TFPoint& p) { got.push_back(p); };
  e.EnumPoints(true, collect);
  EXPECT_TRUE(got.empty());
  // The first three numbers are one corner (left, top, Z) and the last three the opposite one, so
  // top 2 lies above bottom 1.
  e.Box = {0, 2, -1, 4, 1, 3};
  e.EnumPoints(false, collect);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].X, 0);
  EXPECT_EQ(got[0].Z, -1);
  EXPECT_EQ(got[1].X, 4);
  EXPECT_EQ(got[1].Y, 1);
  got.clear();
  e.EnumPoints(true, collect);
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[7].X, 4);
  EXPECT_EQ(got[7].Y, 1);
  // The eighth corner has the first Z, -1, and not 3: the full list does not end at the opposite
  // corner as the short one does.
  EXPECT_EQ(got[7].Z, -1);
}

TEST(C5Entity, ChildListsOfAGroup) {
  TkxDXFGroup g;
  auto* a = new TkxDXFObjectEntity();
  auto* b = new TkxDXFObjectEntity();
  a->SetHandle(0x10);
  b->SetHandle(0x11);
  EXPECT_EQ(g.AddEntity(a), 0);
  EXPECT_EQ(g.AddEntity(b), 1);
  // Index 2 equals the count, so this appends; index 5 is beyond the three entries and is refused.
  EXPECT_TRUE(g.InsertEntity(2, a));  // listed twice
  EXPECT_FALSE(g.InsertEntity(5, b));
  EXPECT_EQ(g.FindEntityByHandle(0x11), b);
  EXPECT_EQ(g.IndexOfHandle(0x12), -1);
  // One call drops both listings of the entity, taking the count from 3 to 1, which is why the
  // second call finds nothing.
  EXPECT_TRUE(g.RemoveEntity(a));
  EXPECT_EQ(g.GetEntityCount(), 1);
  EXPECT_FALSE(g.RemoveEntity(a));
  delete a;  // taken out, so the caller frees it
}

TEST(C5Entity, NamesOfClassesAndEntries) {
  TkxDXFC5Box box;
  // The TkxDXF prefix is cut off and the rest put in capitals; a name without the prefix is only
  // capitalised.
  EXPECT_EQ(box.GetEntName(), "C5BOX");
  C5Plain plain;
  EXPECT_EQ(plain.GetEntName(), "C5PLAIN");
  TkxDXFLayer layer;
  // A layer with no name of its own answers with its class's entity name.
  EXPECT_EQ(layer.GetName(), "LAYER");
  layer.SetName("Mauer");
  EXPECT_EQ(layer.GetName(), "Mauer");
}

TEST(C5Entity, CopyingLeavesTheHandle) {
  TkxDXFConverter conv;
  TkxDXFLayer* layer = conv.LayerByName("A");
  TkxDXFC5Box src;
  src.SetHandle(0x77);
  src.SetLayer(layer);
  src.SetVisible(false);
  src.SetFlagsNibble2(0x0100);
  TkxColorCAD c(1, 0x102030);
  c.SetBookName("Buch");
  src.SetColorCAD(c);
  TkxDXFC5Box dst;
  dst.AssignEntity(&src);
  EXPECT_EQ(dst.GetHandle(), 0u);
  EXPECT_EQ(dst.GetLayer(), layer);
  EXPECT_FALSE(dst.GetVisible());
  EXPECT_EQ(dst.GetFlagsNibble2(), 0x0100);
  EXPECT_EQ(dst.GetColorCAD().Value, 0x102030);
  EXPECT_EQ(dst.GetColorCAD().GetBookName(), "Buch");
  // This variant copies the handle too, so both entities now carry 0x77; neither was added to the
  // drawing.
  dst.AssignWithHandle(&src);
  EXPECT_EQ(dst.GetHandle(), 0x77u);
  // Between classes only what they share: a plain object entity has no colour.
  C5Plain plain;
  plain.AssignEntity(&src);
  EXPECT_EQ(plain.GetLayer(), layer);
  // A null source changes nothing: the layer copied earlier is still there.
  dst.AssignEntity(nullptr);
  EXPECT_EQ(dst.GetLayer(), layer);
}

}  // namespace c5_entity
