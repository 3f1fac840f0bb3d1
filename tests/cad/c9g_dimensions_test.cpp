// Dimension entities: names of generated blocks, when a block is generated
// and when the drawing's block is kept, the overrides object and its parent
// style, copying, the overrides written as extended data, and the measured
// text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "c9t_fakefonts.h"
#include "cad/entities/kinds/kxcircles.h"
#include "cad/entities/kinds/kxdimensions.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxextdata.h"

namespace c9g_dimensions {
using namespace kv::cad;

// A drawing whose standard text style is a TrueType face of the fake font
// service, so that texts have simple boxes.
struct TkxC9gDrawing {
  c9t_fake::TkxFakeFontsScope Fake;
  TkxDXFConverter Conv;
  TkxC9gDrawing() { Conv.StyleByName("STANDARD")->TrueTypeName = "Fake Sans"; }

  TkxDXFBlock* addBlock(const std::string& Name, bool WithCircle) {
    auto* b = new TkxDXFBlock();
    b->SetName(Name);
    if (WithCircle) {
      auto* c = new TkxDXFCircle();
      c->SetRadius(1);
      b->AddEntity(c);
    }
    Conv.GetSection(skBlocks)->AddEntity(b);
    Conv.Loads(b);
    return b;
  }
  // A horizontal dimension of 100 with its line at Y 20, not yet loaded.
  TkxDXFDimension* dimension(uint8_t Type) {
    auto* d = new TkxDXFDimension();
    d->DimType = Type;
    d->SetDefPoint3({0, 0, 0});
    d->SetDefPoint4({100, 0, 0});
    d->SetDefPoint({100, 20, 0});
    d->TextMidPoint = {50, 20, 0};
    Conv.GetCurrentLayoutBlock()->AddEntity(d);
    return d;
  }
};

bool c9gHasText(TkxDXFBlock* B) {
  for (int32_t i = 0; i < B->GetEntityCount(); ++i)
    if (B->GetEntity(i)->GetEntType() == ceText) return true;
  return false;
}

TEST(C9gDimensions, GeneratedBlockNamesCountUpAndSkipTakenNames) {
  TkxC9gDrawing d;
  EXPECT_EQ(d.Conv.DimBlockCounter, 0);
  EXPECT_EQ(TkxDXFDimension::NewBlockName(d.Conv), "*kxDim0");
  EXPECT_EQ(TkxDXFDimension::NewBlockName(d.Conv), "*kxDim1");
  d.addBlock("*kxDim2", false);
  d.addBlock("*kxDim3", false);
  EXPECT_EQ(TkxDXFDimension::NewBlockName(d.Conv), "*kxDim4");
  EXPECT_EQ(d.Conv.DimBlockCounter, 5);

  // A loaded dimension without block gets the next name.
  TkxDXFDimension* dim = d.dimension(0);
  d.Conv.Loads(dim);
  ASSERT_NE(dim->GetBlock(), nullptr);
  EXPECT_EQ(dim->GetBlock()->GetName(), "*kxDim5");
  EXPECT_EQ(d.Conv.BlockByName("*kxDim5"), dim->GetBlock());
  EXPECT_TRUE(dim->IsGenerated());
  EXPECT_EQ(dim->GetBlock()->BlockFlags, 1);
  EXPECT_TRUE(dim->GetBlock()->IsLoaded());
  EXPECT_EQ(dim->GetStyle(), d.Conv.DimStyleByName("STANDARD"));
  EXPECT_NE(d.Conv.BlockByName("kxCLOSEDFILEDLINE"), nullptr);
  // The block carries world coordinates: the insert sits at the origin.
  EXPECT_EQ(dim->GetPoint().X, 0);
  EXPECT_EQ(dim->GetPoint().Y, 0);
}

TEST(C9gDimensions, WhichDimensionsReplaceTheDrawingsBlock) {
  struct Case {
    uint8_t Type;
    bool Replaced;
  } cases[] = {
      {0, true},  {1, true},   {128, true},  {129, true}, {32, false},
      {2, false}, {3, false},  {4, false},   {6, false},  {160, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.Type));
    TkxC9gDrawing d;
    TkxDXFBlock* own = d.addBlock("*D5", true);
    TkxDXFDimension* dim = d.dimension(k.Type);
    dim->FindBlockByName(&d.Conv, "*D5");
    dim->SetBlock(own);
    d.Conv.Loads(dim);  // its block is not generated: nothing yet
    EXPECT_EQ(own->GetEntityCount(), 1);
    dim->GenerateBlock(d.Conv);
    EXPECT_EQ(dim->GetBlock(), own);
    EXPECT_EQ(c9gHasText(own), k.Replaced);
    EXPECT_EQ(own->GetEntityCount() == 1, !k.Replaced);
    EXPECT_EQ(own->IsLoaded(), true);
  }
}

TEST(C9gDimensions, DimensionsWithoutBlockOrMidPointAndTheLoadingState) {
  TkxC9gDrawing d;
  // A radius dimension without block builds one.
  TkxDXFDimension* radial = d.dimension(4);
  d.Conv.Loads(radial);
  ASSERT_NE(radial->GetBlock(), nullptr);
  EXPECT_TRUE(c9gHasText(radial->GetBlock()));

  // A text middle point equal to the definition point: left as read.
  TkxDXFDimension* unset = d.dimension(0);
  unset->TextMidPoint = unset->GetDefPoint();
  d.Conv.Loads(unset);
  EXPECT_EQ(unset->GetBlock(), nullptr);

  // During a load nothing is generated; resolving the blocks afterwards
  // binds pending names and generates the rest.
  d.Conv.SetLoading(true);
  TkxDXFDimension* pending = d.dimension(0);
  pending->FindBlockByName(&d.Conv, "*D9");
  TkxDXFDimension* plain = d.dimension(0);
  d.Conv.Loads(pending);
  d.Conv.Loads(plain);
  EXPECT_EQ(pending->GetBlock(), nullptr);
  EXPECT_EQ(plain->GetBlock(), nullptr);
  TkxDXFBlock* late = d.addBlock("*D9", true);
  d.Conv.SetLoading(false);
  d.Conv.ResolveInsertBlocks(nullptr);
  EXPECT_EQ(pending->GetBlock(), late);
  EXPECT_EQ(late->GetEntityCount(), 1);
  ASSERT_NE(plain->GetBlock(), nullptr);
  EXPECT_TRUE(plain->IsGenerated());
  EXPECT_TRUE(c9gHasText(plain->GetBlock()));
}

TEST(C9gDimensions, OverridesFollowTheStyleSetAfterThem) {
  TkxC9gDrawing d;
  TkxDXFDimensionStyle* style = d.Conv.DimStyleByName("MINE");
  style->SetTextHeight(2.5);
  style->SetArrowSize(0.7);
  TkxDXFDimension dim;
  EXPECT_FALSE(dim.HasProperties());
  dim.SetTextHeight(5);
  ASSERT_TRUE(dim.HasProperties());
  EXPECT_EQ(dim.GetProperties()->GetParentStyle(), nullptr);
  EXPECT_DOUBLE_EQ(dim.GetTextHeight(), 5);
  dim.SetStyle(style);
  // The overrides start over as a copy of the style.
  EXPECT_EQ(dim.GetProperties()->GetParentStyle(), style);
  EXPECT_EQ(dim.GetProperties()->GetSetMask(), 0u);
  EXPECT_DOUBLE_EQ(dim.GetTextHeight(), 2.5);
  // Set after the style, an override wins; the rest follows the style.
  dim.SetTextHeight(1);
  style->SetTextHeight(3);
  style->SetArrowSize(0.9);
  EXPECT_DOUBLE_EQ(dim.GetTextHeight(), 1);
  EXPECT_DOUBLE_EQ(dim.GetArrowSize(), 0.9);

  // Made on first read, the overrides have the style as parent at once.
  TkxDXFDimension other;
  other.SetStyle(style);
  EXPECT_DOUBLE_EQ(other.GetArrowSize(), 0.9);
  EXPECT_EQ(other.GetProperties()->GetParentStyle(), style);
}

TEST(C9gDimensions, CopiesKeepTheirOwnGeneratedBlock) {
  TkxC9gDrawing d;
  TkxDXFDimension* src = d.dimension(0);
  src->SetStyle(d.Conv.DimStyleByName("STANDARD"));
  src->SetTextOverride("abc");
  src->SetTextRotation(30);
  src->SetDefPoint5({7, 7, 0});
  src->SetArrowSize(2);
  d.Conv.Loads(src);
  ASSERT_TRUE(src->IsGenerated());
  ASSERT_NE(src->GetBlock(), nullptr);

  TkxDXFDimension copy;
  copy.AssignEntity(src);
  EXPECT_EQ(copy.GetBlock(), nullptr);
  EXPECT_EQ(copy.GetTextOverride(), "abc");
  EXPECT_DOUBLE_EQ(copy.GetTextRotation(), 30);
  EXPECT_EQ(copy.GetDefPoint4().X, 100);
  EXPECT_EQ(copy.GetDefPoint5().X, 0);  // not copied
  EXPECT_EQ(copy.GetStyle(), src->GetStyle());
  EXPECT_DOUBLE_EQ(copy.GetArrowSize(), 2);
  EXPECT_NE(copy.GetProperties(), src->GetProperties());

  // A block of the drawing is shared; a source without overrides drops the
  // copy's overrides.
  TkxDXFBlock* own = d.addBlock("*D5", true);
  TkxDXFDimension* withBlock = d.dimension(4);
  withBlock->SetBlock(own);
  copy.AssignEntity(withBlock);
  EXPECT_EQ(copy.GetBlock(), own);
  EXPECT_FALSE(copy.HasProperties());
}

TEST(C9gDimensions, OverridesAreWrittenInsideTheirFrame) {
  TkxC9gDrawing d;
  TkxDXFDimension dim;
  {
    TkxCADExtendedData none;
    EXPECT_FALSE(dim.GetStyleOverrides(none));
    EXPECT_EQ(none.GetCount(), 0);
  }
  dim.SetStyle(d.Conv.DimStyleByName("STANDARD"));
  dim.SetArrowSize(0.25);
  TkxCADExtendedData x;
  EXPECT_TRUE(dim.GetStyleOverrides(x));
  ASSERT_GE(x.GetCount(), 6);
  EXPECT_EQ(x.GetDataCode(0), 1001);
  EXPECT_EQ(x.GetDataString(0), "ACAD");
  EXPECT_EQ(x.GetDataCode(1), 1000);
  EXPECT_EQ(x.GetDataString(1), "DSTYLE");
  EXPECT_EQ(x.GetDataCode(2), 1002);
  EXPECT_EQ(x.GetDataString(2), "{");
  EXPECT_EQ(x.GetDataInt16(3), 41);
  EXPECT_DOUBLE_EQ(x.GetDataDouble(4), 0.25);
  EXPECT_EQ(x.GetDataCode(x.GetCount() - 1), 1002);
  EXPECT_EQ(x.GetDataString(x.GetCount() - 1), "}");
}

TEST(C9gDimensions, MeasuredValuesAreWrittenWithACommaAndFixedDecimals) {
  struct Case {
    double Value;
    int32_t Decimals;
    const char* Text;
  } cases[] = {
      {100, 4, "100,0000"},     {1234.5678, 2, "1234,57"},      {3.14159, 0, "3"},
      {1.5, 3, "1,500"},        {123456.789, 3, "123456,800"},  {-0.00001, 4, "0,0000"},
      {-12.25, 1, "-12,3"},     {12345678, 2, "1,234568E+007"}, {0, 2, "0,00"},
      {2.5, -3, "3"},
  };
  for (const Case& k : cases) EXPECT_EQ(FormatDimensionValue(k.Value, k.Decimals), k.Text) << k.Value;

  TkxC9gDrawing d;
  TkxDXFDimension dim;
  dim.SetStyle(d.Conv.DimStyleByName("STANDARD"));
  dim.SetLinearScale(0.5);
  dim.SetDecimalPlaces(2);
  EXPECT_EQ(dim.MeasurementText(100), "50,00");
  // An override is shown unchanged, "<>" included.
  dim.SetTextOverride("<> mm");
  EXPECT_EQ(dim.MeasurementText(100), "<> mm");
}

}  // namespace c9g_dimensions
