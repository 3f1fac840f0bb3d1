// Attribute definitions and attributes: what they show, which of them the
// walk reaches inside an insert and with which matrix, their value setters
// and copies; shapes placed from a small shape font.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "c9s_shxbuilder.h"
#include "c9t_fakefonts.h"
#include "cad/entities/base/kxgeometry.h"
#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/fonts/kxshxfonts.h"

namespace c9a_attribs {
using namespace kv::cad;
using c9t_fake::TkxFakeFontsScope;

TkxDXFAttdef* c9aAttdef(const std::string& Tag, const std::string& Value, uint8_t Flags, const TFPoint& P) {
  auto* d = new TkxDXFAttdef();
  d->SetValue(Value);
  d->SetTag(Tag);
  d->SetAttributeFlags(Flags);
  d->SetPoint(P);
  d->SetHeight(1);
  return d;
}

TkxDXFAttrib* c9aAttrib(const std::string& Tag, const std::string& Value, uint8_t Flags, const TFPoint& P) {
  auto* a = new TkxDXFAttrib();
  a->SetValue(Value);
  a->SetTag(Tag);
  a->SetAttributeFlags(Flags);
  a->SetPoint(P);
  a->SetHeight(1);
  return a;
}

struct TC9aSeen {
  std::string Kind, Text;
  TFPoint At;  // the entity's point through the walk's matrix
  TkxDXFInsert* Current;
};

// Walks the model space and notes every attribute and definition reached.
std::vector<TC9aSeen> c9aWalk(TkxDXFConverter& C) {
  std::vector<TC9aSeen> seen;
  TkxIterateState state;
  TkxIterateStateScope scope(&C, &state);
  WalkLayoutEntities(C.GetModelLayout(), &C, [&](TkxDXFEntity* e) {
    if (auto* a = kx_cast<TkxDXFAttdef>(e))
      seen.push_back({e->GetEntType() == ceAttrib ? "att" : "def", a->GetText(),
                      TransformPointByMatrix(a->GetPoint(), C.IterateState->Matrix), C.IterateState->CurrentInsert});
    return 1;
  }, nullptr);
  return seen;
}

// Inside an insert a definition is drawn, with its default value, only when
// it is constant or preset and neither invisible nor to be verified.
TEST(C9aAttribs, DefinitionsInsideAnInsertByTheirFlags) {
  TkxFakeFontsScope fonts;
  struct Case {
    uint8_t Flags;
    bool Drawn;
  } cases[] = {{0, false}, {2, true}, {8, true}, {2 | 1, false}, {8 | 4, false}, {2 | 8, true}};
  for (const Case& t : cases) {
    TkxDXFConverter conv;
    conv.ExpandInserts = true;
    auto* blk = static_cast<TkxDXFBlock*>(conv.CreateEntry(conv.Blocks, TkxDXFBlock::ClassInfo, "B"));
    TkxDXFAttdef* def = c9aAttdef("NUMMER", "17", t.Flags, {1, 2, 0});
    blk->AddEntity(def);
    def->FinishLoading(&conv);
    EXPECT_EQ(def->GetText(), "NUMMER");  // outside an insert a definition shows its tag
    auto* ins = new TkxDXFInsert();
    ins->SetBlock(blk);
    ins->SetPoint({100, 0, 0});
    ins->SetScale({2, 2, 2});
    ins->RebuildMatrix();
    conv.GetModelLayout()->AddEntity(ins);
    // The definitions of a block are walked through the insert's attributes.
    TkxDXFAttrib* other = c9aAttrib("ANDERES", "x", 0, {0, 0, 0});
    ins->AddEntity(other);
    std::vector<TC9aSeen> seen = c9aWalk(conv);
    const TC9aSeen* d = nullptr;
    for (const TC9aSeen& s : seen)
      if (s.Kind == "def") d = &s;
    ASSERT_EQ(d != nullptr, t.Drawn) << int(t.Flags);
    if (!d) continue;
    EXPECT_EQ(d->Text, "17");
    EXPECT_EQ(d->Current, ins);
    // The definition lies in the block: it reaches the walker through the
    // insert's placement.
    EXPECT_NEAR(d->At.X, 102, 1e-9);
    EXPECT_NEAR(d->At.Y, 4, 1e-9);
  }
}

// An attribute that carries a definition's value hides that definition for
// one walk step; invisible attributes are never walked; the attributes are
// walked with the insert as the current one.
TEST(C9aAttribs, AttributesAgainstTheirDefinitions) {
  TkxFakeFontsScope fonts;
  struct Case {
    const char* What;
    uint8_t DefFlags, AttFlags;
    std::vector<std::string> Seen;
  } cases[] = {
      {"preset definition, attribute carries the value", 8, 0, {"att 42"}},
      {"constant definition stays drawn", 2, 0, {"att 42", "def 7"}},
      {"invisible attribute with a matching definition", 8, 1, {}},
  };
  for (const Case& t : cases) {
    TkxDXFConverter conv;
    conv.ExpandInserts = true;
    auto* blk = static_cast<TkxDXFBlock*>(conv.CreateEntry(conv.Blocks, TkxDXFBlock::ClassInfo, "B"));
    TkxDXFAttdef* def = c9aAttdef("POS", "7", t.DefFlags, {0, 0, 0});
    blk->AddEntity(def);
    auto* ins = new TkxDXFInsert();
    ins->SetBlock(blk);
    ins->SetPoint({5, 5, 0});
    ins->RebuildMatrix();
    conv.GetModelLayout()->AddEntity(ins);
    TkxDXFAttrib* att = c9aAttrib("POS", "42", t.AttFlags, {5, 5, 0});
    ins->AddEntity(att);
    att->FinishLoading(&conv);
    EXPECT_EQ(att->GetText(), "42");  // an attribute shows its value
    std::vector<TC9aSeen> seen = c9aWalk(conv);
    std::vector<std::string> got;
    for (const TC9aSeen& s : seen) {
      got.push_back(s.Kind + " " + s.Text);
      EXPECT_EQ(s.Current, ins) << t.What;
      if (s.Kind == "att") EXPECT_NEAR(s.At.X, 5, 1e-9) << t.What;  // stored where it is drawn
    }
    EXPECT_EQ(got, t.Seen) << t.What;
    EXPECT_FALSE(def->GetSkipOnce()) << t.What;  // the skip lasts one step only
  }
}

TEST(C9aAttribs, ValuesTagsNamesAndCopies) {
  TkxDXFAttdef def;
  def.SetTag("TAG");
  def.SetValue("alt");
  EXPECT_TRUE(def.SetValueAsString("neu"));
  EXPECT_EQ(def.GetValue(), "neu");
  EXPECT_EQ(def.GetText(), "TAG");  // a definition's text stays its tag
  EXPECT_EQ(def.GetValueAsString(), "neu");

  TkxDXFAttrib att;
  att.SetTag("TAG");
  EXPECT_EQ(att.GetText(), "");  // an attribute's tag is no text
  EXPECT_TRUE(att.SetValueAsString("50%%d"));
  EXPECT_NE(att.GetText().find("50"), std::string::npos);
  EXPECT_EQ(att.GetText().find("%%"), std::string::npos);  // the special codes are replaced
  EXPECT_EQ(att.GetValue(), att.GetText());

  const std::string name = def.GetEntName();
  const std::size_t blank = name.find(' ');
  ASSERT_NE(blank, std::string::npos);
  EXPECT_EQ(name.substr(blank + 1, 6), "TAG = ");

  def.SetAttributeFlags(8 | 1);
  def.SetHasValue(true);
  TkxDXFAttrib copy;
  copy.AssignEntity(&def);
  EXPECT_EQ(copy.GetAttributeFlags(), 9);
  EXPECT_FALSE(copy.GetSkipOnce());
  EXPECT_EQ(copy.GetTag(), "TAG");
  EXPECT_EQ(copy.GetText(), "neu");  // copied into an attribute, the value is shown

  auto props = def.CreatePropertyList();
  bool hasTextValue = false, hasTag = false, hasFlags = false;
  for (int32_t i = 0; i < props->GetCount(); ++i) {
    const TkxObject* o = props->GetItem(i);
    hasTextValue |= kx_cast<TkxTextValue>(o) != nullptr;
    if (auto* t = kx_cast<TkxTag>(o)) hasTag = t->Value == "TAG";
    if (auto* f = kx_cast<TkxFlags>(o)) hasFlags = f->Value == 9;
  }
  EXPECT_FALSE(hasTextValue);
  EXPECT_TRUE(hasTag);
  EXPECT_TRUE(hasFlags);
  TkxTag newTag("NEU");
  EXPECT_TRUE(def.ApplyProperty(newTag));
  EXPECT_EQ(def.GetTag(), "NEU");
  EXPECT_EQ(def.GetText(), "NEU");
}

// ---- shapes ----

class C9aShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string templ = (std::filesystem::temp_directory_path() / "c9a_shapes_XXXXXX").string();
    Dir = mkdtemp(templ.data());
    Dir += "/";
    SHXClearExistenceCaches();
    // Shape 1 "box": 4 units east; shape 2 "Tri": 4 units north.
    c9s_shxbuilder::WriteFile(Dir + "shapes.shx",
                              c9s_shxbuilder::ShapesFont({{1, "box", {1, 0x40, 0}}, {2, "Tri", {1, 0x42, 0}}}));
    Conv.SHXSearchPath = Dir;
    Conv.SHXFonts = std::make_shared<TkxSHXFontList>(Dir, "shapes.shx");
    CreateShapeTextStyle(Conv.SHXFonts.get(), "", "shapes", 1, 0, false, false, false, "");
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(Dir, ec);
    SHXClearExistenceCaches();
  }
  std::string Dir;
  TkxDXFConverter Conv;
};

TEST_F(C9aShapes, FoundByNameOrNumberAndPlaced) {
  struct Case {
    const char* Name;
    int32_t Number;
    double Height, Rotation;
    int32_t WantNumber;
    std::string WantName;
    double W, H;  // the box's extent
  } cases[] = {
      {"Tri", 0, 1, 0, 2, "Tri", 4, 4},
      {"", 1, 1, 0, 1, "BOX", 4, 0},
      {"", 1, 2.5, 0, 1, "BOX", 10, 0},
      {"", 1, 2, 90, 1, "BOX", 0, 8},
  };
  for (const Case& t : cases) {
    TkxDXFShape s;
    s.SetShapeName(t.Name);
    s.SetShapeNumber(t.Number);
    s.SetHeight(t.Height);
    s.SetRotation(float(t.Rotation));
    s.SetPoint({10, 20, 0});
    s.FinishLoading(&Conv);
    EXPECT_EQ(s.GetShapeNumber(), t.WantNumber) << t.Name << t.Number;
    EXPECT_EQ(s.GetShapeName(), t.WantName);
    EXPECT_EQ(s.GetText(), std::string(1, char(t.WantNumber)));
    EXPECT_EQ(s.GetEntType(), ceShape);
    TFRect b;
    s.GetBox(b);
    ASSERT_FALSE(IsBadRect(b)) << t.Name << t.Number;
    EXPECT_NEAR(b.Left, 10, 1e-6);
    EXPECT_NEAR(b.Right - b.Left, t.W, 1e-6) << t.Name << t.Number;
    EXPECT_NEAR(b.Top - b.Bottom, t.H, 1e-6) << t.Name << t.Number;
    EXPECT_NEAR(std::min(b.Top, b.Bottom), 20, 1e-6);
  }
}

TEST_F(C9aShapes, UnknownShapeDrawsNothing) {
  TkxDXFShape s;
  s.SetShapeName("FEHLT");
  s.SetHeight(1);
  s.FinishLoading(&Conv);
  EXPECT_EQ(s.GetShapeNumber(), 0);
  TFRect b;
  s.GetBox(b);
  EXPECT_TRUE(IsBadRect(b));
  EXPECT_TRUE(s.IsBlank());

  TkxDXFShape copy;
  s.SetShapeNumber(2);
  copy.AssignEntity(&s);
  EXPECT_EQ(copy.GetShapeName(), "FEHLT");
  EXPECT_EQ(copy.GetShapeNumber(), 2);
}

}  // namespace c9a_attribs
