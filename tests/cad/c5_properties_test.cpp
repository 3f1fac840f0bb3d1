// Property objects: type names, values as text, property look-ups and the
// registries; colour records and their one-value form.

#include <gtest/gtest.h>

#include "cad/entities/kinds/kxboundary.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxproperties.h"

namespace kv::cad {
// A class named as the entity classes are not, for the type-name rules.
class C5PlainName : public TkxDXFObjectEntity {
  KX_CLASS_DECL(C5PlainName)
};
KX_CLASS_DEF(C5PlainName, TkxDXFObjectEntity)
}  // namespace kv::cad

namespace c5_properties {
using namespace kv::cad;

// The name is not one fixed cut: TkxRadius loses three letters and TkxDXFLayer six, TkxFitPoints
// stays whole, and hLine and Drawing are names of their own. An entity class without the usual
// prefix, such as C5PlainName, also stays whole.
TEST(C5Properties, TypeNamesFollowTheClassKind) {
  struct Case {
    const TkxClass* Class;
    const char* Expected;
  } cases[] = {
      {&TkxRadius::ClassInfo, "Radius"},        {&TkxCADColor::ClassInfo, "CADColor"},
      {&TkxDXFLayer::ClassInfo, "Layer"},       {&Tkx2DLine::ClassInfo, "hLine"},
      {&TkxFitPoints::ClassInfo, "TkxFitPoints"}, {&TkxDXFConverter::ClassInfo, "Drawing"},
      {&TkxHandle::ClassInfo, "Handle"},        {&C5PlainName::ClassInfo, "C5PlainName"},
  };
  for (const Case& c : cases) EXPECT_EQ(TkxObject::GetTypeNameOf(*c.Class), c.Expected) << c.Class->Name;
}

TEST(C5Properties, ValuesAsText) {
  auto* p = new TkxFPoint(TFPoint{1, 2, 3});
  auto* q = new TkxF2DPoint(TF2DPoint{1.5, -2});
  TkxColorCAD rgb(1, 0x00FF8000);
  rgb.SetBookName("RAL");
  struct Case {
    const TkxObject* Object;
    const char* Expected;
  } cases[] = {
      {p, "1, 2, 3"},
      {q, "1.5, -2"},
      {new TkxBoolean(true), "True"},
      {new TkxUInt64(0x1Full), "1F"},
      {new TkxUInt64(0x2u, 0x1u), "100000002"},
      {new TkxSizeMode(2), "Custom"},
      {new TkxCADColor(TkxColorCAD(0, 256)), "0;256;"},
      {new TkxCADColor(rgb), "1;$FF8000;RAL"},
      {new TkxInteger(-7), "-7"},
  };
  // Kind 0 colours print their value in decimal, kind 1 in hex after a $, each followed by the
  // book name. TkxUInt64(2, 1) takes the low half first, so it is 1 * 2^32 + 2, in hex 100000002.
  for (const Case& c : cases) EXPECT_EQ(c.Object->GetValueAsString(), c.Expected);
  // The value objects made above are left to the object registry.
  int before = GlobalObjectCount();
  // The pointers p, q and those in cases dangle after this call, so the texts must be compared
  // before it.
  FreeGlobalObjects();
  EXPECT_LT(GlobalObjectCount(), before);
  EXPECT_EQ(GlobalObjectCount(), 0);
}

TEST(C5Properties, SettingFromText) {
  TkxDouble d(4);
  EXPECT_FALSE(d.SetValueAsString("vier"));
  EXPECT_EQ(d.Value, 4);
  EXPECT_TRUE(d.SetValueAsString("2.5"));
  EXPECT_EQ(d.Value, 2.5);

  TkxBoolean b;
  EXPECT_TRUE(b.SetValueAsString("True"));
  EXPECT_TRUE(b.Value);
  // False here means the text was refused, not that it was parsed: the value stays true.
  EXPECT_FALSE(b.SetValueAsString("false"));
  EXPECT_TRUE(b.Value);

  TkxSizeMode m;
  EXPECT_TRUE(m.SetValueAsString("custom"));
  EXPECT_EQ(m.Value, 2);
  EXPECT_FALSE(m.SetValueAsString("other"));
  EXPECT_EQ(m.Value, 2);

  TkxIndex idx;
  EXPECT_EQ(idx.Value, -1);
  idx.MaxIndex = 3;
  // The result is true even though 4 lies above MaxIndex and is not stored, so a caller must look
  // at Value; 3, the limit itself, is accepted.
  EXPECT_TRUE(idx.SetValueAsString("4"));
  EXPECT_EQ(idx.Value, -1);
  EXPECT_TRUE(idx.SetValueAsString("3"));
  EXPECT_EQ(idx.Value, 3);

  TkxInteger i(9);
  // TkxInteger reports bad text by an exception, where TkxDouble above returns false; in both
  // cases the old value stays.
  EXPECT_THROW(i.SetValueAsString("neun"), EkxConvertError);
  EXPECT_EQ(i.Value, 9);

  TkxCADColor c;
  EXPECT_TRUE(c.SetValueAsString("5;$FF;Buch"));
  EXPECT_EQ(c.Value.Kind, 1);  // kind clamped
  EXPECT_EQ(c.Value.Value, 0xFF);
  EXPECT_EQ(c.Value.GetBookName(), "Buch");
  EXPECT_FALSE(c.SetValueAsString("kein Farbtext"));
}

TEST(C5Properties, PointComponentsFollowTheMask) {
  TkxFPoint p(TFPoint{1, 2, 3});
  // One number fills every component the mask allows: all three here, but only Y for the partial
  // point below.
  EXPECT_TRUE(p.SetValueAsString("5"));
  EXPECT_EQ(p.GetValueAsString(), "5, 5, 5");

  TkxBasePoint partial;
  partial.Mask = 2;  // Y only
  partial.Point = {0, 8, 0};
  EXPECT_EQ(partial.GetY(), 8);
  // A component outside the mask throws, although Point.X holds 0, so a missing value can't be
  // mistaken for a zero.
  try {
    partial.GetX();
    ADD_FAILURE() << "X is not set";
  } catch (const EkxNoSetValue& e) {
    EXPECT_STREQ(e.what(), "No set value");
  }
  TFPoint merged;
  // Components in the mask come from the partial point and the others from the given one: (1, 2,
  // 3) with Y 8 gives (1, 8, 3).
  partial.MergeInto({1, 2, 3}, merged);
  EXPECT_EQ(merged.X, 1);
  EXPECT_EQ(merged.Y, 8);
  EXPECT_EQ(merged.Z, 3);
  EXPECT_TRUE(partial.SetValueAsString("4"));
  EXPECT_EQ(partial.Point.X, 0);
  EXPECT_EQ(partial.Point.Y, 4);

  TkxF2DPoint q(TF2DPoint{7, -1});
  EXPECT_EQ(q.GetPoint().X, 7);
  EXPECT_EQ(q.GetPoint().Y, -1);
  TkxValidateData none;
  EXPECT_EQ(none.Mask, 0);
}

TEST(C5Properties, Equality) {
  // Coordinates are compared with a tolerance: a difference of 1e-10 counts as equal, 0.1 does
  // not.
  TkxFPoint a(TFPoint{1, 2, 3}), b(TFPoint{1 + 1e-10, 2, 3}), c(TFPoint{1.1, 2, 3});
  EXPECT_TRUE(a.IsEqual(b));
  EXPECT_FALSE(a.IsEqual(c));
  TkxString s1("Abc"), s2("abc");
  // String values are compared with case, unlike the property names in look-ups.
  EXPECT_FALSE(s1.IsEqual(s2));
  TkxDouble d(1);
  TkxInteger i(1);
  EXPECT_FALSE(d.IsEqual(i));
  TkxRadius r(1);
  EXPECT_TRUE(d.IsEqual(r));  // a radius is a double
}

TEST(C5Properties, LookupsHandOutLiveObjects) {
  TkxDXFObjectEntityColor e;
  e.SetHandle(0xAB);
  e.SetColorCAD(TkxColorCAD(0, 3));
  auto h = e.FindPropertyByName("HANDLE");
  ASSERT_TRUE(h);
  EXPECT_EQ(static_cast<TkxUInt64&>(*h).Value, 0xABu);
  auto c = e.FindPropertyByClass(TkxCADColor::ClassInfo);
  ASSERT_TRUE(c);
  EXPECT_EQ(static_cast<TkxCADColor&>(*c).Value.Value, 3);
  EXPECT_FALSE(e.FindPropertyByName("Radius"));
  EXPECT_FALSE(e.FindPropertyByClass(TkxUInt64::ClassInfo));  // exactly that class only

  auto list = e.CreatePropertyList();
  int count = list->GetCount();
  list->RemoveByClass(TkxHandle::ClassInfo);
  EXPECT_EQ(list->GetCount(), count - 1);
}

TEST(C5Properties, ApplyingProperties) {
  TkxDXFConverter conv;
  TkxDXFObjectEntityColor e;
  TkxCADColor red(TkxColorCAD(0, 1));
  EXPECT_TRUE(e.ApplyProperty(red));
  EXPECT_EQ(e.GetColorCAD().Value, 1);
  TkxRadius r(2);
  EXPECT_FALSE(e.ApplyProperty(r));

  TkxLayerName name("Wände");
  // True means the property belongs to this entity, not that it took effect: the layer stays null
  // until Loads has tied the entity to a drawing.
  EXPECT_TRUE(e.ApplyProperty(name));
  EXPECT_EQ(e.GetLayer(), nullptr);  // without a drawing there is no layer table
  conv.Loads(&e);
  EXPECT_TRUE(e.ApplyProperty(name));
  ASSERT_NE(e.GetLayer(), nullptr);
  // ApplyProperty made the missing layer under the spelling Wände; this look-up finds the same
  // object whatever the case.
  EXPECT_EQ(e.GetLayer(), conv.LayerByName("wände"));
  auto list = e.CreatePropertyList();
  bool layerPublished = false;
  for (int i = 0; i < list->GetCount(); ++i) layerPublished |= list->GetItem(i) == e.GetLayer();
  EXPECT_TRUE(layerPublished);
  list.reset();
  EXPECT_EQ(conv.LayerByName("WÄNDE")->GetName(), "Wände");  // published, not freed with the list
}

TEST(C5Properties, Registries) {
  EXPECT_EQ(FindPropertyType("RADIUS"), &TkxRadius::ClassInfo);
  // A list object keeps its whole class name as type name.
  EXPECT_EQ(FindPropertyType("TkxBoundaryData"), &TkxBoundaryData::ClassInfo);
  EXPECT_EQ(FindPropertyType("Rotation"), nullptr);  // not entered
  EXPECT_EQ(GetObjectInfoIdentifier(TkxJpegQuality::ClassInfo), 15);
  // A class without an identifier of its own gives 0.
  EXPECT_EQ(GetObjectInfoIdentifier(TkxRadius::ClassInfo), 0);

  auto made = CreateObject(*FindPropertyType("radius"));
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->IsExactly(TkxRadius::ClassInfo));

  // Objects freed by their owners leave the registry; an index never enters.
  int before = GlobalObjectCount();
  {
    TkxDouble a;
    TkxIndex b;
    auto l = std::make_unique<TkxListAutoDeleted>();
    l->Add(std::make_unique<TkxWidth>(3));
    // Three objects were added: a, the list and the TkxWidth inside it; b is the index that stays
    // out.
    EXPECT_EQ(GlobalObjectCount(), before + 3);
  }
  EXPECT_EQ(GlobalObjectCount(), before);
  // The object in made was already counted in before, so freeing it goes one below.
  made.reset();
  EXPECT_EQ(GlobalObjectCount(), before - 1);
}

TEST(C5Colors, RecordsAndValues) {
  struct Case {
    TkxColorCAD Record;
    int32_t Value;
    TkxColorCAD Back;
  } cases[] = {
      {TkxColorCAD(0, 256), 0x2FFFFFFF, TkxColorCAD(0, 256)},
      {TkxColorCAD(0, 0), 0x3FFFFFFF, TkxColorCAD(0, 0)},
      {TkxColorCAD(0, 7), 0x1FFFFFFF, TkxColorCAD(0, 7)},
      {TkxColorCAD(0, 1), int32_t(AciPalette[1]), TkxColorCAD(0, 1)},
      {TkxColorCAD(1, 0x123457), 0x123457, TkxColorCAD(1, 0x123457)},
      {TkxColorCAD(0, 300), 0x2FFFFFFF, TkxColorCAD(0, 256)},
      {TkxColorCAD(0, -5), -5, TkxColorCAD(1, -5)},
  };
  // Not every record survives the round trip: index 300 becomes 256, and -5 keeps its number but
  // returns as kind 1. A palette colour returns as its index, because IntToColorCAD recognises the
  // palette value.
  for (const Case& c : cases) {
    EXPECT_EQ(ColorCADToInt(c.Record), c.Value) << c.Record.Value;
    TkxColorCAD back = IntToColorCAD(c.Value);
    EXPECT_EQ(back.Kind, c.Back.Kind) << c.Value;
    EXPECT_EQ(back.Value, c.Back.Value) << c.Value;
  }
  TkxDXFObjectEntityColor e;
  e.SetColorByValue(int32_t(AciPalette[30]));
  EXPECT_EQ(e.GetColorCAD().Kind, 0);
  EXPECT_EQ(e.GetColorRGB(), int32_t(AciPalette[30]));
}

}  // namespace c5_properties
