// Pen entities, line types and layers: special line-type names, the pattern
// an entity draws with, the DXF conventions applied at end of load, the
// extrusion kept only when it differs from the default, and the host layer
// of an external drawing.

#include <gtest/gtest.h>

#include <cmath>

#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxpens.h"
#include "cad/entities/model/kxtables.h"

namespace c6_pens {
using namespace kv::cad;

// A line type added to the LTYPE table with the given dashes, then loaded.
TkxDXFLineType* c6AddLineType(TkxDXFConverter& C, const char* Name, std::initializer_list<double> Dashes) {
  // Asking for BYLAYER first creates the LTYPE table, so GetSection has a section to return; it
  // also means that each drawing filled through this helper has a BYLAYER entry.
  C.FindOrCreateTableEntry("BYLAYER", skLType);
  auto* lt = new TkxDXFLineType();
  lt->SetName(Name);
  for (double d : Dashes) lt->GetLines()->AddDash(d);
  // Name and dashes are set before the line type is added and loaded, so both steps see the
  // finished definition; CONTINUOUS comes out of them with no dashes.
  C.GetSection(skLType)->AddEntity(lt);
  C.Loads(lt);
  return lt;
}

TEST(C6Pens, SpecialLineTypeNamesAreStoredInCapitals) {
  const struct {
    const char* In;
    const char* Stored;
  } cases[] = {{"continuous", "CONTINUOUS"}, {"ByLayer", "BYLAYER"}, {"byblock", "BYBLOCK"},
               {"Dashed", "Dashed"},         {"continuous2", "continuous2"}};
  for (const auto& c : cases) {
    TkxDXFLineType lt;
    // Only the whole name counts, in any case: continuous2 merely starts with a special name and
    // keeps its spelling.
    lt.SetName(c.In);
    EXPECT_EQ(lt.GetRawName(), c.Stored) << c.In;
  }
}

TEST(C6Pens, ContinuousDrawsSolidWhateverItsDefinition) {
  TkxDXFConverter c;
  TkxDXFLineType* cont = c6AddLineType(c, "Continuous", {5, -2});
  TkxDXFLineType* dashed = c6AddLineType(c, "DASHED", {5, -2});
  EXPECT_EQ(cont->GetLines()->GetCount(), 0);
  EXPECT_TRUE(cont->GetLines()->IsSolid());
  EXPECT_EQ(dashed->GetLines()->GetCount(), 2);
  // Gaps are negative dashes and count by their size: 5 + 2 = 7.
  EXPECT_DOUBLE_EQ(dashed->GetLines()->GetPatternLength(), 7);
  // The scale travels to the pattern.
  dashed->SetLineTypeScale(2.5);
  EXPECT_DOUBLE_EQ(dashed->GetLines()->GetScale(), 2.5);
  // A copy carries the pattern.
  TkxDXFLineType copy;
  copy.AssignEntity(dashed);
  EXPECT_EQ(copy.GetRawName(), "DASHED");
  EXPECT_EQ(copy.GetLines()->GetCount(), 2);
}

TEST(C6Pens, PatternAnEntityDrawsWith) {
  TkxDXFConverter c;
  TkxDXFLineType* dashed = c6AddLineType(c, "DASHED", {5, -2});
  TkxDXFLineType* center = c6AddLineType(c, "CENTER", {8, -1, 1, -1});
  TkxDXFLineType* bylayer = c.LineTypeByName("BYLAYER");
  ASSERT_NE(bylayer, nullptr);
  TkxDXFLayer* walls = c.LayerByName("Walls");
  walls->SetLineType(dashed);
  TkxDXFLayer* plain = c.LayerByName("Plain");
  // The line type is cleared explicitly so that the BYLAYER case finds nothing on the layer and
  // must fall back to ContinuousLines.
  plain->SetLineType(nullptr);

  const struct {
    const char* What;
    TkxDXFLineType* Own;
    TkxDXFLayer* Layer;
    TkxLines* Expected;
  } cases[] = {
      {"BYLAYER on a dashed layer", bylayer, walls, dashed->GetLines()},
      {"BYLAYER without a layer", bylayer, nullptr, ContinuousLines},
      {"own line type wins over the layer", center, walls, center->GetLines()},
      {"BYLAYER on a layer without line type", bylayer, plain, ContinuousLines},
      {"no line type at all on a dashed layer", nullptr, walls, dashed->GetLines()},
  };
  for (const auto& k : cases) {
    TkxDXFPenLine e;
    e.SetLineType(k.Own);
    e.SetLayer(k.Layer);
    // The pointers are compared, not the dashes: an entity hands out the pattern object of the
    // line type itself. Its own line type comes first, then the layer's if it has none or BYLAYER,
    // then ContinuousLines.
    EXPECT_EQ(e.GetLines(), k.Expected) << k.What;
  }
}

TEST(C6Pens, SolidLineFollowsThePattern) {
  TkxDXFConverter c;
  TkxDXFLineType* cont = c6AddLineType(c, "continuous", {5, -2});
  TkxDXFLineType* dashed = c6AddLineType(c, "DASHED", {5, -2});
  TkxDXFLineType* dot = c6AddLineType(c, "ONE", {5});
  const struct {
    TkxDXFLineType* Lt;
    bool Solid;
  } cases[] = {{cont, true}, {dashed, false}, {dot, true}, {nullptr, true}};
  // A single dash without a gap is solid, and so is an entity with no line type; the dashes given
  // to continuous do not count.
  for (const auto& k : cases) {
    TkxDXFPenLine e;
    e.SetLineType(k.Lt);
    EXPECT_EQ(e.IsSolidLine(), k.Solid) << (k.Lt ? k.Lt->GetName() : "none");
  }
}

TEST(C6Pens, PropertiesRoundTrip) {
  TkxDXFConverter c;
  TkxDXFLineType* dashed = c6AddLineType(c, "DASHED", {5, -2});
  TkxDXFPenLine e;
  e.Point = {1, 2, 3};
  e.SetLineTypeScale(4);
  e.SetLineType(dashed);
  auto props = e.CreatePropertyList();
  TkxDXFPenLine f;
  for (int32_t i = 0; i < props->GetCount(); ++i) f.ApplyProperty(*props->GetItem(i));
  EXPECT_EQ(f.GetLineType(), dashed);
  EXPECT_DOUBLE_EQ(f.GetLineTypeScale(), 4);
  EXPECT_DOUBLE_EQ(f.Point.Z, 3);
  TFRect b;
  f.GetBox(b);
  EXPECT_TRUE(b.Left == 1 && b.Right == 1 && b.Top == 2 && b.Bottom == 2);
}

TEST(C6Pens, EndOfLoadFindsBylayerWhenItExists) {
  TkxDXFConverter c;
  TkxDXFPenLine early;
  // Loading looks BYLAYER up but does not create it; once the entry exists, a newly loaded entity
  // gets it.
  c.Loads(&early);
  EXPECT_EQ(early.GetLineType(), nullptr);  // no LTYPE table yet
  c.FindOrCreateTableEntry("BYLAYER", skLType);
  TkxDXFPenLine late;
  c.Loads(&late);
  ASSERT_NE(late.GetLineType(), nullptr);
  EXPECT_EQ(late.GetLineType()->GetName(), "BYLAYER");
}

TEST(C6Pens, LayerDefaultsAndEndOfLoad) {
  TkxDXFLayer fresh;
  EXPECT_EQ(fresh.GetColorCAD().Value, 7);
  EXPECT_DOUBLE_EQ(fresh.GetLineWeight(), lwDefault);
  EXPECT_TRUE(fresh.Plottable);
  EXPECT_TRUE(fresh.IsVisible());
  EXPECT_EQ(fresh.GetLineType(), nullptr);

  TkxDXFConverter c;
  // CONTINUOUS must be in the table before the layers load, as it is what replaces their BYBLOCK.
  TkxDXFLineType* cont = c6AddLineType(c, "CONTINUOUS", {});
  TkxDXFLineType* byblock = c6AddLineType(c, "ByBlock", {});
  const struct {
    int32_t Colour;
    int32_t ColourAfter;
    bool On;
  } cases[] = {{-5, 5, false}, {5, 5, true}, {-256, 256, false}};
  for (const auto& k : cases) {
    TkxDXFLayer l;
    l.SetColorCAD(TkxColorCAD(0, k.Colour));
    l.SetLineType(byblock);
    // The sign of the colour number is the on/off switch, read at load: -5 turns into colour 5 on
    // a hidden layer, and 5 stays visible.
    c.Loads(&l);
    EXPECT_EQ(l.GetColorCAD().Value, k.ColourAfter) << k.Colour;
    EXPECT_EQ(l.IsVisible(), k.On) << k.Colour;
    EXPECT_EQ(l.GetLineType(), cont) << "BYBLOCK on a layer means CONTINUOUS";
  }
}

TEST(C6Pens, DrawableLayers) {
  const struct {
    const char* Name;
    bool Plottable;
    bool Drawable;
  } cases[] = {{"defpoints", true, false}, {"DefPoints", true, false}, {"Walls", true, true},
               {"Walls", false, false},   {"defpoints2", true, true}};
  for (const auto& k : cases) {
    TkxDXFLayer l;
    l.SetName(k.Name);
    l.Plottable = k.Plottable;
    // Two things stop a layer from drawing: Plottable off, or the whole name defpoints in any
    // case.
    EXPECT_EQ(l.IsDrawable(), k.Drawable) << k.Name << " " << k.Plottable;
    // A copy plots only when the source is drawable.
    TkxDXFLayer copy;
    copy.AssignEntity(&l);
    // The copy bakes the result in: defpoints with Plottable true gives a copy with Plottable
    // false.
    EXPECT_EQ(copy.Plottable, k.Drawable) << k.Name;
  }
}

TEST(C6Pens, ExtrusionKeptOnlyWhenNotDefault) {
  const struct {
    TFPoint N;
    bool Kept;
  } cases[] = {{{0, 0, 1}, false}, {{0, 0, 1.0000000001}, false}, {{1e-10, -1e-10, 1}, false},
               {{0, 0, -1}, true}, {{0, 0, 1.00001}, true},        {{1, 0, 0}, true}};
  for (const auto& k : cases) {
    TkxDXFPenLine e;
    e.SetExtrusion({0, 1, 0});  // an own one first: setting the default frees it
    // The comparison with (0, 0, 1) has a tolerance: a deviation of 1e-10 counts as the default,
    // one of 1e-5 is kept.
    e.SetExtrusion(k.N);
    EXPECT_EQ(e.HasExtrusion(), k.Kept) << k.N.X << " " << k.N.Y << " " << k.N.Z;
    if (k.Kept) EXPECT_DOUBLE_EQ(e.GetExtrusion().Z, k.N.Z);
  }
}

TEST(C6Pens, InitLineWeightOnlyOverTheDefault) {
  const struct {
    double Before;
    int32_t Init;
    double After;
  } cases[] = {{lwByLayer, 35, 0.35}, {0.5, 35, 0.5}, {lwByBlock, 35, lwByBlock}, {lwByLayer, 0, 0}};
  for (const auto& k : cases) {
    TkxDXFPenLine e;
    e.SetLineWeight(k.Before);
    // The argument is in hundredths, so 35 becomes 0.35. Only lwByLayer is replaced: a set weight
    // and lwByBlock stay, and 0 is a real weight, not a sign for nothing to do.
    e.InitLineWeight(k.Init);
    EXPECT_DOUBLE_EQ(e.GetLineWeight(), k.After) << k.Before << " " << k.Init;
  }
}

TEST(C6Pens, PenLineLoadAndCopy) {
  TkxDXFConverter c;
  TkxDXFPenLine e;
  e.Point = {1, 2, 3};
  e.SetExtrusion({0, 0, -1});
  // Loading turns the point from the entity's own axes into world axes. For (0, 0, -1) the axes
  // are (-1, 0, 0), (0, 1, 0) and (0, 0, -1), so (1, 2, 3) becomes (-1, 2, -3).
  c.Loads(&e);
  // The arbitrary-axis rule for (0, 0, -1) mirrors X and Z.
  EXPECT_NEAR(e.Point.X, -1, 1e-12);
  EXPECT_NEAR(e.Point.Y, 2, 1e-12);
  EXPECT_NEAR(e.Point.Z, -3, 1e-12);

  e.SetThickness(4);
  e.SetLineWeight(0.25);
  e.SetLayer(c.LayerByName("A"));
  TkxDXFPenLine copy;
  copy.SetExtrusion({1, 0, 0});
  copy.AssignEntity(&e);
  EXPECT_TRUE(copy.HasExtrusion());
  EXPECT_DOUBLE_EQ(copy.GetExtrusion().Z, -1);
  EXPECT_DOUBLE_EQ(copy.GetThickness(), 4);
  EXPECT_DOUBLE_EQ(copy.GetLineWeight(), 0.25);
  EXPECT_EQ(copy.GetLayer(), e.GetLayer());
  EXPECT_EQ(copy.GetLineType(), e.GetLineType());
  // From a source without an extrusion, the copy's own goes.
  TkxDXFPenLine flat;
  copy.AssignEntity(&flat);
  EXPECT_FALSE(copy.HasExtrusion());
  EXPECT_DOUBLE_EQ(copy.GetThickness(), 0);
}

// Values are set back to their defaults while another is not, because clearing one must not take
// the others with it. Without an own extrusion the getter still answers (0, 0, 1).
TEST(C6Pens, ScaleThicknessAndExtrusionAreIndependent) {
  TkxDXFPenLine e;
  EXPECT_DOUBLE_EQ(e.GetLineTypeScale(), 1);
  e.SetLineTypeScale(2);
  e.SetThickness(2);
  e.SetLineTypeScale(1);
  EXPECT_DOUBLE_EQ(e.GetThickness(), 2);
  e.SetLineTypeScale(0.5);
  e.SetThickness(0);
  EXPECT_DOUBLE_EQ(e.GetLineTypeScale(), 0.5);
  e.SetLineTypeScale(1);
  e.SetThickness(2);
  EXPECT_FALSE(e.HasExtrusion());
  EXPECT_DOUBLE_EQ(e.GetExtrusion().Z, 1);
  e.SetExtrusion({0, 0, -1});
  e.SetThickness(0);
  EXPECT_TRUE(e.HasExtrusion());
  e.SetThickness(3);
  e.SetExtrusion({0, 0, 1});
  EXPECT_FALSE(e.HasExtrusion());
  EXPECT_DOUBLE_EQ(e.GetThickness(), 3);
  EXPECT_DOUBLE_EQ(e.GetExtrusion().Z, 1);
  EXPECT_DOUBLE_EQ(e.GetLineTypeScale(), 1);
}

TEST(C6Pens, HostLayerOfAnExternalDrawing) {
  TkxDXFConverter host;
  // The host names a layer of an external drawing as block name, bar, layer name; layer 0 is
  // shared and has no prefix. Thus Walls in block PLAN finds PLAN|WALLS, with case ignored, and 0
  // finds 0.
  TkxDXFLayer* hostWalls = host.LayerByName("PLAN|WALLS");
  TkxDXFLayer* hostZero = host.LayerByName("0");
  TkxDXFLayer* hostOwn = host.LayerByName("WALLS");
  TkxDXFConverter xref;
  TkxDXFLayer* walls = xref.LayerByName("Walls");
  TkxDXFLayer* zero = xref.LayerByName("0");
  // Not an external drawing yet.
  EXPECT_EQ(walls->GetHostLayer(), nullptr);

  TkxDXFObjectEntity insert;
  xref.IsXref = true;
  xref.OwnerConverter = &host;
  xref.OwnerXref = &insert;
  // XrefBlockNameOf outlives this test and the lambda refers to the local insert, so the old value
  // must be put back before the test ends.
  auto saved = XrefBlockNameOf;
  XrefBlockNameOf = [&](const TkxDXFEntity* E) { return E == &insert ? std::string("PLAN") : std::string(); };
  EXPECT_EQ(walls->GetHostLayer(), hostWalls);
  EXPECT_EQ(zero->GetHostLayer(), hostZero);
  // Without the block's name the layer's own name is looked for.
  XrefBlockNameOf = nullptr;
  EXPECT_EQ(walls->GetHostLayer(), hostOwn);
  XrefBlockNameOf = saved;
  // insert is destroyed before xref, as it was declared later, so the links are cut while
  // everything they point to still lives.
  xref.OwnerConverter = nullptr;
  xref.OwnerXref = nullptr;
}

}  // namespace c6_pens
