// Dimension styles and the overrides of one entity: the built-in defaults,
// every variable read through a style and through an overrides object, the
// arrow slots with their blocks and kinds, and the overrides written as
// extended data and read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "cad/entities/base/kxdimvars.h"
#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

namespace c9d_dimstyles {
using namespace kv::cad;

// One variable (the arrow slots apart: their kinds are read from the object
// itself, see the arrow tests): its number, a setter that stores one of two distinct values
// (1 or 2) and a getter that reads it back as a number.
struct DimVarCase {
  const char* Name;
  int32_t Number;
  std::function<void(TkxDXFDimensionStyle&, int)> Set;
  std::function<double(TkxDXFDimensionStyle&)> Get;
};

TkxDXFStyle* c9dTextStyleA() {
  static TkxDXFStyle s;
  return &s;
}
TkxDXFStyle* c9dTextStyleB() {
  static TkxDXFStyle s;
  return &s;
}

std::vector<DimVarCase> c9dAllVariables() {
  using S = TkxDXFDimensionStyle;
  return {
      {"DIMASZ", dvArrowSize, [](S& s, int v) { s.SetArrowSize(v * 0.5); }, [](S& s) { return s.GetArrowSize(); }},
      {"DIMSD1", dvSuppressDimLine1, [](S& s, int v) { s.SetSuppressDimLine1(v == 2); },
       [](S& s) { return double(s.GetSuppressDimLine1()); }},
      {"DIMSD2", dvSuppressDimLine2, [](S& s, int v) { s.SetSuppressDimLine2(v == 2); },
       [](S& s) { return double(s.GetSuppressDimLine2()); }},
      {"DIMSE1", dvSuppressExtLine1, [](S& s, int v) { s.SetSuppressExtLine1(v == 2); },
       [](S& s) { return double(s.GetSuppressExtLine1()); }},
      {"DIMSE2", dvSuppressExtLine2, [](S& s, int v) { s.SetSuppressExtLine2(v == 2); },
       [](S& s) { return double(s.GetSuppressExtLine2()); }},
      {"DIMCLRD", dvDimLineColor, [](S& s, int v) { s.SetDimLineColor(TkxColorCAD(0, v * 3)); },
       [](S& s) { return double(s.GetDimLineColor().Value); }},
      {"DIMCLRE", dvExtLineColor, [](S& s, int v) { s.SetExtLineColor(TkxColorCAD(0, v * 4)); },
       [](S& s) { return double(s.GetExtLineColor().Value); }},
      {"DIMCLRT", dvTextColor, [](S& s, int v) { s.SetTextColor(TkxColorCAD(0, v * 5)); },
       [](S& s) { return double(s.GetTextColor().Value); }},
      {"DIMLWD", dvDimLineWeight, [](S& s, int v) { s.SetDimLineWeight(v * 0.25); },
       [](S& s) { return s.GetDimLineWeight(); }},
      {"DIMLWE", dvExtLineWeight, [](S& s, int v) { s.SetExtLineWeight(v * 0.35); },
       [](S& s) { return s.GetExtLineWeight(); }},
      {"DIMTIX", dvTextInside, [](S& s, int v) { s.SetTextInside(v); }, [](S& s) { return double(s.GetTextInside()); }},
      {"DIMLFAC", dvLinearScale, [](S& s, int v) { s.SetLinearScale(v * 10.0); },
       [](S& s) { return s.GetLinearScale(); }},
      {"DIMDEC", dvDecimalPlaces, [](S& s, int v) { s.SetDecimalPlaces(v); },
       [](S& s) { return double(s.GetDecimalPlaces()); }},
      {"DIMTXT", dvTextHeight, [](S& s, int v) { s.SetTextHeight(v * 1.25); }, [](S& s) { return s.GetTextHeight(); }},
      {"DIMTAD", dvTextAbove, [](S& s, int v) { s.SetTextAbove(uint8_t(v)); },
       [](S& s) { return double(s.GetTextAbove()); }},
      {"DIMCEN", dvCenterMarkSize, [](S& s, int v) { s.SetCenterMarkSize(v * 0.3); },
       [](S& s) { return s.GetCenterMarkSize(); }},
      {"DIMTXSTY", dvTextStyle, [](S& s, int v) { s.SetTextStyle(v == 1 ? c9dTextStyleA() : c9dTextStyleB()); },
       [](S& s) { return s.GetTextStyle() == c9dTextStyleA() ? 1.0 : s.GetTextStyle() == c9dTextStyleB() ? 2.0 : 0.0; }},
      {"DIMGAP", dvTextGap, [](S& s, int v) { s.SetTextGap(v * 0.2); }, [](S& s) { return s.GetTextGap(); }},
      {"DIMEXE", dvExtLineExtension, [](S& s, int v) { s.SetExtLineExtension(v * 0.7); },
       [](S& s) { return s.GetExtLineExtension(); }},
      {"DIMEXO", dvExtLineOffset, [](S& s, int v) { s.SetExtLineOffset(v * 0.9); },
       [](S& s) { return s.GetExtLineOffset(); }},
      {"DIMTIH", dvTextInsideHorizontal, [](S& s, int v) { s.SetTextInsideHorizontal(v == 2); },
       [](S& s) { return double(s.GetTextInsideHorizontal()); }},
      {"DIMTOH", dvTextOutsideHorizontal, [](S& s, int v) { s.SetTextOutsideHorizontal(v == 2); },
       [](S& s) { return double(s.GetTextOutsideHorizontal()); }},
      {"DIMSCALE", dvScale, [](S& s, int v) { s.SetScale(v * 4.0); }, [](S& s) { return s.GetScale(); }},
      {"DIMSAH", dvSeparateArrows, [](S& s, int v) { s.SetSeparateArrows(v == 2); },
       [](S& s) { return double(s.GetSeparateArrows()); }},
  };
}

TEST(C9dDimStyles, NewStyleHasTheBuiltInDefaults) {
  TkxDXFDimensionStyle s;
  EXPECT_EQ(s.GetName(), "STANDARD");
  EXPECT_DOUBLE_EQ(s.GetArrowSize(), 0.18);
  EXPECT_DOUBLE_EQ(s.GetExtLineOffset(), 0.0625);
  EXPECT_DOUBLE_EQ(s.GetTextGap(), 0.0625);
  EXPECT_DOUBLE_EQ(s.GetExtLineExtension(), 0.18);
  EXPECT_DOUBLE_EQ(s.GetCenterMarkSize(), 0.09);
  EXPECT_DOUBLE_EQ(s.GetTextHeight(), 0.18);
  EXPECT_DOUBLE_EQ(s.GetDimLineWeight(), -1.0);
  EXPECT_EQ(s.GetDecimalPlaces(), 4);
  EXPECT_TRUE(s.GetTextInsideHorizontal());
  EXPECT_TRUE(s.GetTextOutsideHorizontal());
  EXPECT_EQ(s.GetTextAlignment(), 0);
  EXPECT_EQ(s.GetDimLineColor().Value, 0);
  EXPECT_EQ(s.GetTextStyle(), nullptr);
  for (uint8_t k : {s.GetArrowType1(), s.GetArrowType2(), s.GetArrowType3(), s.GetArrowType4()}) EXPECT_EQ(k, 1);

  // The header values of a drawing replace the defaults; null brings them back.
  TkxHeadVarStruct h;
  h.DimStyle.ArrowSize = 2.5;
  h.DimStyle.DecimalPlaces = 2;
  s.SetTextStyle(c9dTextStyleA());
  EXPECT_EQ(s.InitFromHeadVars(&h), &s);
  EXPECT_DOUBLE_EQ(s.GetArrowSize(), 2.5);
  EXPECT_EQ(s.GetDecimalPlaces(), 2);
  EXPECT_EQ(s.GetTextStyle(), nullptr);
  s.InitFromHeadVars(nullptr);
  EXPECT_DOUBLE_EQ(s.GetArrowSize(), 0.18);
}

TEST(C9dDimStyles, EveryVariableThroughStyleAndOverrides) {
  for (const DimVarCase& c : c9dAllVariables()) {
    SCOPED_TRACE(c.Name);
    TkxDXFDimensionStyle parent;
    c.Set(parent, 1);
    EXPECT_EQ(c.Get(parent), [&] {
      TkxDXFDimensionStyle probe;
      c.Set(probe, 1);
      return c.Get(probe);
    }());
    TkxDXFDimensionProperties over;
    over.SetParentStyle(&parent);
    EXPECT_EQ(over.GetSetMask(), 0u);
    // Missing: falls back to the parent, also after the parent changes.
    c.Set(parent, 2);
    const double two = c.Get(parent);
    EXPECT_EQ(c.Get(over), two);
    c.Set(parent, 1);
    const double one = c.Get(parent);
    EXPECT_NE(one, two);
    EXPECT_EQ(c.Get(over), one);
    // Set on the overrides: it wins and is marked; the parent keeps its value.
    c.Set(over, 2);
    EXPECT_EQ(c.Get(over), two);
    EXPECT_EQ(c.Get(parent), one);
    EXPECT_EQ(over.GetSetMask(), 1u << c.Number);
    c.Set(parent, 2);
    c.Set(parent, 1);
    EXPECT_EQ(c.Get(over), two) << "a parent change does not reach an overridden variable";
    // A second level of overrides resolves upward through the first.
    TkxDXFDimensionProperties inner;
    inner.SetParentStyle(&over);
    EXPECT_EQ(c.Get(inner), two);
  }
}

TEST(C9dDimStyles, OverridesStartAsCopyOfTheParent) {
  TkxDXFDimensionStyle parent;
  parent.SetTextHeight(3.5);
  TkxDXFDimensionProperties over;
  over.SetTextHeight(2.5);  // before the parent is known: the object's own value
  EXPECT_DOUBLE_EQ(over.GetTextHeight(), 2.5);
  over.SetParentStyle(&parent);
  EXPECT_EQ(over.GetSetMask(), 0u);
  EXPECT_DOUBLE_EQ(over.GetTextHeight(), 3.5);
  over.SetTextHeight(2.5);
  parent.SetTextGap(0.4);
  EXPECT_DOUBLE_EQ(over.GetTextHeight(), 2.5);
  EXPECT_DOUBLE_EQ(over.GetTextGap(), 0.4);

  // A copy takes the parent and the marks.
  TkxDXFDimensionProperties copy;
  copy.AssignEntity(&over);
  EXPECT_EQ(copy.GetParentStyle(), &parent);
  EXPECT_EQ(copy.GetSetMask(), 1u << dvTextHeight);
  EXPECT_DOUBLE_EQ(copy.GetTextHeight(), 2.5);

  // A parent chain that leads back to the object itself is refused.
  TkxDXFDimensionProperties a, b;
  b.SetParentStyle(&a);
  a.SetParentStyle(&b);
  EXPECT_EQ(a.GetParentStyle(), nullptr);
  EXPECT_DOUBLE_EQ(a.GetTextHeight(), 0.18);
  a.AssignEntity(&b);
  EXPECT_EQ(a.GetParentStyle(), nullptr);
  EXPECT_DOUBLE_EQ(b.GetArrowSize(), 0.18);
}

TEST(C9dDimStyles, TextAlignmentAndArrowKinds) {
  TkxDXFDimensionStyle s;
  s.SetTextInsideHorizontal(false);
  EXPECT_EQ(s.GetTextAlignment(), 2);
  s.SetTextOutsideHorizontal(false);
  EXPECT_EQ(s.GetTextAlignment(), 1);

  // Kind 0 falls back: slot 2 to slot 1, slot 1 to closed filled.
  s.SetArrowType2(akNone);
  s.SetArrowType1(akNone);
  EXPECT_EQ(s.GetArrowType2(), 1);
  s.SetArrowType1(akUserArrow);
  EXPECT_EQ(s.GetArrowType2(), akUserArrow);
  s.SetArrowType3(akUserArrow);
  EXPECT_EQ(s.GetFirstArrowType(), akUserArrow);
  // Separate arrows: the first arrow is slot 2's, the second slot 3's.
  TkxDXFDimensionStyle t;
  t.SetArrowType2(akUserArrow);
  EXPECT_EQ(t.GetFirstArrowType(), 1);
  t.SetSeparateArrows(true);
  EXPECT_EQ(t.GetFirstArrowType(), akUserArrow);
  EXPECT_EQ(t.GetSecondArrowType(), 1);

  EXPECT_EQ(TkxDXFDimensionStyle::GetArrowTypeOfBlock(nullptr), 1);
  TkxDXFBlock b;
  b.SetName("_archTick");
  EXPECT_EQ(TkxDXFDimensionStyle::GetArrowTypeOfBlock(&b), akArchTick);
  b.SetName("MyArrow");
  EXPECT_EQ(TkxDXFDimensionStyle::GetArrowTypeOfBlock(&b), akUserArrow);

  EXPECT_EQ(StandardArrowBlockName(akArchTick), "_ARCHTICK");
  EXPECT_EQ(StandardArrowBlockName(akNoArrow), "_NONE");
  EXPECT_EQ(StandardArrowBlockName(0), "");
  EXPECT_EQ(StandardArrowBlockName(22), "");
}

// Whether the block lists the style among its references.
bool c9dUses(TkxDXFBlock& B, const TkxDXFEntity* S) {
  const auto& r = B.GetReferences();
  return std::find(r.begin(), r.end(), S) != r.end();
}

TEST(C9dDimStyles, ArrowBlocksKnowTheirStyles) {
  TkxDXFBlock first, second;
  first.SetName("_DOT");
  second.SetName("Pfeil");
  {
    TkxDXFDimensionStyle s;
    EXPECT_EQ(s.SetArrowBlock1(&first), akDot);
    EXPECT_EQ(s.SetArrowBlock2(&first), akDot);
    EXPECT_EQ(s.SetArrowBlock1(&second), akUserArrow);
    EXPECT_TRUE(c9dUses(first, &s)) << "slot 2 still uses the first block";
    EXPECT_TRUE(c9dUses(second, &s));
    EXPECT_EQ(s.GetArrowBlock1(), &second);
    EXPECT_EQ(s.GetArrowBlock2(), &first);
    EXPECT_EQ(s.GetArrowBlock3(), &second) << "an empty slot shows slot 1's block";
    s.SetArrowBlock2(nullptr);
    EXPECT_FALSE(c9dUses(first, &s));
    EXPECT_EQ(s.GetValues().ArrowTypes[1], 1);
    // A block that is replaced (or goes away) leaves every slot.
    s.SetArrowBlock4(&second);
    EXPECT_TRUE(s.ReplaceArrowBlock(&second, &first));
    EXPECT_EQ(s.GetArrowBlock1(), &first);
    EXPECT_EQ(s.GetArrowBlock4(), &first);
    EXPECT_FALSE(c9dUses(second, &s));
    EXPECT_FALSE(s.ReplaceArrowBlock(&second, nullptr));
    EXPECT_TRUE(c9dUses(first, &s));
  }
  EXPECT_FALSE(first.HasReferences()) << "a freed style leaves its blocks";
  // Overrides put their blocks in their own slots, never in the parent's.
  TkxDXFDimensionStyle parent;
  {
    TkxDXFDimensionProperties over;
    over.SetParentStyle(&parent);
    over.SetArrowBlock2(&second);
    EXPECT_TRUE(c9dUses(second, &over));
    EXPECT_EQ(parent.GetArrowBlock2(), nullptr);
    EXPECT_TRUE(over.IsOverridden(dvArrowSlot2));
  }
  EXPECT_FALSE(second.HasReferences());
  // A block that goes away leaves the slots that hold it.
  {
    auto* doomed = new TkxDXFBlock();
    doomed->SetName("_DOT");
    parent.SetArrowBlock3(doomed);
    EXPECT_TRUE(c9dUses(*doomed, &parent));
    delete doomed;
    EXPECT_EQ(parent.GetArrowBlock3(), nullptr);
  }
}

TEST(C9dDimStyles, ArrowKindsFindOrMakeStandardBlocks) {
  TkxDXFConverter conv;
  TkxDXFDimensionStyle* std = conv.DimStyleByName("STANDARD");
  ASSERT_NE(std, nullptr);
  // A loaded style got the standard block of its kind in every slot.
  TkxDXFBlock* filled = conv.BlockByName("_CLOSEDFILLED");
  ASSERT_NE(filled, nullptr);
  EXPECT_EQ(std->GetArrowBlock1(), filled);
  EXPECT_EQ(std->GetArrowBlock4(), filled);

  const int before = conv.GetSection(skBlocks)->GetEntityCount();
  std->SetArrowType2(akUserArrow);
  EXPECT_EQ(std->GetArrowType2(), akUserArrow);
  EXPECT_EQ(conv.GetSection(skBlocks)->GetEntityCount(), before) << "kind 20 makes no block";

  std::vector<int> made;
  ArrowBlockGeometry = [&](TkxDXFBlock&, int32_t Kind, TkxDXFConverter&) { made.push_back(Kind); };
  std->SetArrowType3(akArchTick);
  std->SetArrowType4(akArchTick);
  std->SetArrowBlockByName(1, "_Oblique", &conv);
  std->SetArrowBlockByName(2, "", &conv);  // no name: nothing
  ArrowBlockGeometry = nullptr;
  TkxDXFBlock* tick = conv.BlockByName("_ARCHTICK");
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(std->GetArrowBlock3(), tick);
  EXPECT_EQ(std->GetArrowBlock4(), tick);
  EXPECT_EQ(std->GetArrowType3(), akArchTick);
  EXPECT_EQ(std->GetArrowType1(), akOblique);
  EXPECT_EQ(made, (std::vector<int>{akArchTick, akOblique})) << "each block made once";
  EXPECT_EQ(conv.GetSection(skBlocks)->GetEntityCount(), before + 2);

  // Without a converter nothing is made and the slot keeps its block.
  TkxDXFDimensionStyle loose;
  loose.SetArrowType1(akDot);
  EXPECT_EQ(loose.GetArrowBlock1(), nullptr);
  EXPECT_EQ(loose.GetArrowType1(), 1);
}

// An overrides object of a dimension: writes the ACAD frame around its
// overrides, as its entity does.
class TkxC9dFramedProperties : public TkxDXFDimensionProperties {
 public:
  bool BeginStyleOverrides(TkxCADExtendedData& D) override {
    D.AddString(1001, "ACAD", 1001);
    D.AddString(1000, "DSTYLE", 1000);
    D.AddString(1002, "{", 1002);
    return true;
  }
  void EndStyleOverrides(TkxCADExtendedData& D) override { D.AddString(1002, "}", 1002); }
};

// Reads the overrides of an ACAD "DSTYLE" frame back, as a format reader
// does; keys it does not know are collected.
void c9dReadOverrides(const TkxCADExtendedData& D, TkxDXFDimensionStyle& Into, TkxDXFConverter* Conv,
                      std::vector<int>& Unknown) {
  bool inside = false;
  for (int i = 0; i < D.GetCount(); ++i) {
    int code = D.GetDataCode(i);
    if (code == 1000 && D.GetDataString(i) == "DSTYLE") inside = true;
    if (!inside || code != 1070 || i + 1 >= D.GetCount()) continue;
    int key = D.GetDataInt16(i);
    ++i;
    int vc = D.GetDataCode(i);
    double real = vc == 1040 ? D.GetDataDouble(i) : 0;
    int whole = vc == 1070 ? D.GetDataInt16(i) : 0;
    uint64_t h = vc == 1005 ? D.GetDataInt64(i) : 0;
    switch (key) {
      case 144: Into.SetLinearScale(real); break;
      case 73: Into.SetTextInsideHorizontal(whole != 0); break;
      case 74: Into.SetTextOutsideHorizontal(whole != 0); break;
      case 77: Into.SetTextAbove(uint8_t(whole)); break;
      case 174: Into.SetTextInside(whole); break;
      case 176: Into.SetDimLineColor(TkxColorCAD(0, whole)); break;
      case 177: Into.SetExtLineColor(TkxColorCAD(0, whole)); break;
      case 178: Into.SetTextColor(TkxColorCAD(0, whole)); break;
      case 271: Into.SetDecimalPlaces(whole); break;
      case 41: Into.SetArrowSize(real); break;
      case 140: Into.SetTextHeight(real); break;
      case 147: Into.SetTextGap(real); break;
      case 173: Into.SetSeparateArrows(whole == 1); break;
      case 340: Into.SetTextStyle(Conv ? kx_cast<TkxDXFStyle>(Conv->EntityByHandle(h)) : nullptr); break;
      case 371: Into.SetDimLineWeight(whole / 100.0); break;
      case 372: Into.SetExtLineWeight(whole / 100.0); break;
      default: Unknown.push_back(key); break;
    }
  }
}

TEST(C9dDimStyles, OverridesWrittenAsExtendedDataAndReadAgain) {
  TkxDXFConverter conv(TkxConverterParams{true, ""});
  conv.SetLoading(true);
  TkxDXFStyle* txt = conv.StyleByName("ROMANS");
  conv.SetLoading(false);
  ASSERT_NE(txt->GetHandle(), 0u);
  TkxDXFDimensionStyle* parent = conv.DimStyleByName("STANDARD");

  TkxC9dFramedProperties over;
  over.SetParentStyle(parent);
  TkxCADExtendedData none;
  EXPECT_FALSE(over.GetStyleOverrides(none)) << "nothing overridden, nothing written";
  EXPECT_EQ(none.GetCount(), 0);

  over.SetLinearScale(50);
  over.SetTextInsideHorizontal(false);
  over.SetTextAbove(1);
  over.SetTextInside(1);
  over.SetDimLineColor(TkxColorCAD(0, 1));
  over.SetExtLineColor(TkxColorCAD(0, 2));
  over.SetTextColor(TkxColorCAD(1, 0x0000FF));  // true colour: written as the nearest index (red)
  over.SetDecimalPlaces(2);
  over.SetArrowSize(2.5);
  over.SetTextHeight(3.5);
  over.SetTextGap(0.625);
  over.SetSeparateArrows(true);
  over.SetTextStyle(txt);
  over.SetDimLineWeight(0.33);  // not a standard weight: cut down to 0.30
  over.SetExtLineWeight(-2);    // BYBLOCK stays as it is
  over.SetScale(7);             // not among the written variables

  TkxCADExtendedData data;
  data.AddString(1001, "OTHERAPP", 1001);  // what the entity had before stays
  data.AddInt16(1070, 42, 1070);
  EXPECT_TRUE(over.GetStyleOverrides(data));
  ASSERT_GE(data.GetCount(), 5);
  EXPECT_EQ(data.GetDataString(0), "OTHERAPP");
  EXPECT_EQ(data.GetDataInt16(1), 42);
  EXPECT_EQ(data.GetDataString(2), "ACAD");
  EXPECT_EQ(data.GetDataString(3), "DSTYLE");
  EXPECT_EQ(data.GetDataString(4), "{");
  EXPECT_EQ(data.GetDataString(data.GetCount() - 1), "}");
  // The first pair is DIMLFAC as a real.
  EXPECT_EQ(data.GetDataInt16(5), 144);
  EXPECT_EQ(data.GetDataCode(6), 1040);

  // An unknown key in the frame is passed over; the others arrive.
  data.AddInt16(1070, 999, 1070);
  data.AddInt16(1070, 5, 1070);
  TkxDXFDimensionProperties back;
  back.SetParentStyle(parent);
  std::vector<int> unknown;
  c9dReadOverrides(data, back, &conv, unknown);
  EXPECT_EQ(unknown, std::vector<int>{999});
  EXPECT_DOUBLE_EQ(back.GetLinearScale(), 50);
  EXPECT_FALSE(back.GetTextInsideHorizontal());
  EXPECT_EQ(back.GetTextAbove(), 1);
  EXPECT_EQ(back.GetTextInside(), 1);
  EXPECT_EQ(back.GetDimLineColor().Value, 1);
  EXPECT_EQ(back.GetExtLineColor().Value, 2);
  EXPECT_EQ(back.GetTextColor().Value, 1);
  EXPECT_EQ(back.GetDecimalPlaces(), 2);
  EXPECT_DOUBLE_EQ(back.GetArrowSize(), 2.5);
  EXPECT_DOUBLE_EQ(back.GetTextHeight(), 3.5);
  EXPECT_DOUBLE_EQ(back.GetTextGap(), 0.625);
  EXPECT_TRUE(back.GetSeparateArrows());
  EXPECT_EQ(back.GetTextStyle(), txt);
  EXPECT_DOUBLE_EQ(back.GetDimLineWeight(), 0.30);
  EXPECT_DOUBLE_EQ(back.GetExtLineWeight(), -0.02) << "a weight <= 0 is only rounded";
  EXPECT_DOUBLE_EQ(back.GetScale(), parent->GetScale()) << "not written, so from the style";
  EXPECT_EQ(back.GetSetMask() & (1u << dvScale), 0u);
}

TEST(C9dDimStyles, ArrowOverridesWriteBlockRecordHandles) {
  TkxDXFConverter conv(TkxConverterParams{true, ""});
  TkxDXFDimensionProperties over;
  conv.SetLoading(true);
  over.SetParentStyle(conv.DimStyleByName("STANDARD"));
  over.SetArrowType2(akUserArrow);  // marked, but no block: handle 0
  TkxCADExtendedData data;
  ASSERT_TRUE(over.GetStyleOverrides(data));
  ASSERT_EQ(data.GetCount(), 2);
  EXPECT_EQ(data.GetDataInt16(0), 343);
  EXPECT_EQ(data.GetDataCode(1), 1005);
  EXPECT_EQ(data.GetDataInt64(1), 0u);
  // With a block: the handle of its record, keys in the order 341 342 343 344.
  over.SetArrowType4(akDot);
  over.SetArrowType1(akOblique);
  conv.SetLoading(false);
  TkxCADExtendedData more;
  ASSERT_TRUE(over.GetStyleOverrides(more));
  ASSERT_EQ(more.GetCount(), 6);
  EXPECT_EQ(more.GetDataInt16(0), 341);
  EXPECT_EQ(more.GetDataInt16(2), 342);
  EXPECT_EQ(more.GetDataInt16(4), 343);
  TkxDXFEntity* dot = conv.BlockByName("_DOT")->GetBlockRecord();
  TkxDXFEntity* oblique = conv.BlockByName("_OBLIQUE")->GetBlockRecord();
  ASSERT_NE(dot, nullptr);
  ASSERT_NE(oblique, nullptr);
  EXPECT_EQ(more.GetDataInt64(1), dot->GetHandle());
  EXPECT_EQ(more.GetDataInt64(3), oblique->GetHandle());
  EXPECT_NE(dot->GetHandle(), oblique->GetHandle());
  // Without a converter the arrow keys are left out.
  TkxDXFDimensionProperties loose;
  loose.SetArrowType2(akUserArrow);
  TkxCADExtendedData empty;
  EXPECT_TRUE(loose.GetStyleOverrides(empty));
  EXPECT_EQ(empty.GetCount(), 0);
}

}  // namespace c9d_dimstyles
