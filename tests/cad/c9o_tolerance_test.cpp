// Tolerance frames: the frame text codes become boxes, separators and text
// pieces in the entity's own block; the scale, the fallbacks to the
// dimension style and the frame colour; style overrides, properties and
// copies.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "c9t_fakefonts.h"
#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxtolerance.h"
#include "cad/entities/model/kxblocks.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxextdata.h"
#include "cad/entities/model/kxproperties.h"

namespace c9o_tolerance {
using namespace kv::cad;

constexpr double c9otEps = 1e-6;

struct TkxC9otDrawing {
  c9t_fake::TkxFakeFontsScope Fake;
  TkxDXFConverter Conv;
  TkxC9otDrawing() { Conv.StyleByName("STANDARD")->TrueTypeName = "Fake Sans"; }
};

// What the own block holds after a load, in block coordinates.
struct TkxC9otFrame {
  std::vector<std::string> Texts, Fonts;
  std::vector<double> TextX, TextHeights;
  std::vector<double> SeparatorX;          // x of each separator line
  std::vector<std::pair<double, double>> SeparatorY;  // top, bottom
  std::vector<TFRect> Boxes;               // one closed polyline per frame row
  std::vector<int32_t> FrameColors;
};

TkxC9otFrame c9otRead(const TkxDXFTolerance& T) {
  TkxC9otFrame f;
  const TkxDXFBlock* b = T.GetBlock();
  for (int32_t i = 0; i < b->GetEntityCount(); ++i) {
    TkxDXFEntity* e = b->GetEntity(i);
    if (auto* x = kx_cast<TkxDXFText>(e)) {
      f.Texts.push_back(x->GetText());
      f.Fonts.push_back(x->GetFontName());
      f.TextX.push_back(x->GetPoint1().X);
      f.TextHeights.push_back(x->GetHeight());
    } else if (auto* p = kx_cast<TkxDXFLWPolyline>(e)) {
      EXPECT_TRUE(p->GetClosed());
      TFRect r;
      p->GetBox(r);
      f.Boxes.push_back(r);
      f.FrameColors.push_back(p->GetColorCAD().Value);
    } else if (auto* l = kx_cast<TkxDXFLine>(e)) {
      EXPECT_NEAR(l->GetPoint().X, l->Point1.X, c9otEps) << "separators are vertical";
      f.SeparatorX.push_back(l->GetPoint().X);
      f.SeparatorY.emplace_back(l->GetPoint().Y, l->Point1.Y);
      f.FrameColors.push_back(l->GetColorCAD().Value);
    }
  }
  return f;
}

TEST(C9oTolerance, FrameCodesBecomeBoxesSeparatorsAndPieces) {
  // Height 1, so the frame gap is 2: each row is 2 high, the pieces start a
  // quarter gap (0.5) in, and a box ends a quarter gap after its last piece.
  // Characters are 0.5 wide; a separator sits between the neighbouring
  // pieces' ink, a symbol-font piece is measured as a shape.
  struct Case {
    const char* Contents;
    std::vector<std::string> Texts;
    std::vector<double> SeparatorX;
    std::vector<TFRect> Boxes;
  } cases[] = {
      {"0.5", {"0.5"}, {}, {{0, 0, 0, 2.5, -2, 0}}},
      {"0.5%%vA", {"0.5", "A"}, {2.5}, {{0, 0, 0, 4, -2, 0}}},
      {"{\\Fgdt;j}%%v0.5%%vA", {"j", "0.5", "A"}, {1.6, 4.1}, {{0, 0, 0, 5.6, -2, 0}}},
      // "^J" starts the next frame row one gap further down.
      {"{\\Fgdt;j}%%v0.5%%vA^J{\\Fgdt;r}%%v1",
       {"j", "0.5", "A", "r", "1"},
       {1.6, 4.1, 1.6},
       {{0, 0, 0, 5.6, -2, 0}, {0, -2, 0, 3.1, -4, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Contents);
    TkxC9otDrawing d;
    TkxDXFTolerance t;
    t.Contents = k.Contents;
    t.TextHeight = 1;
    t.SetPoint({10, 20, 0});
    t.Loaded(&d.Conv);
    const TkxC9otFrame f = c9otRead(t);
    EXPECT_EQ(f.Texts, k.Texts);
    ASSERT_EQ(f.SeparatorX.size(), k.SeparatorX.size());
    for (std::size_t i = 0; i < k.SeparatorX.size(); ++i) EXPECT_NEAR(f.SeparatorX[i], k.SeparatorX[i], c9otEps);
    ASSERT_EQ(f.Boxes.size(), k.Boxes.size());
    for (std::size_t i = 0; i < k.Boxes.size(); ++i) {
      EXPECT_NEAR(f.Boxes[i].Left, k.Boxes[i].Left, c9otEps);
      EXPECT_NEAR(f.Boxes[i].Top, k.Boxes[i].Top, c9otEps);
      EXPECT_NEAR(f.Boxes[i].Right, k.Boxes[i].Right, c9otEps);
      EXPECT_NEAR(f.Boxes[i].Bottom, k.Boxes[i].Bottom, c9otEps);
    }
    // A separator spans its row from top to bottom.
    for (std::size_t i = 0; i < f.SeparatorY.size(); ++i)
      EXPECT_NEAR(f.SeparatorY[i].first - f.SeparatorY[i].second, 2, c9otEps);
    for (std::size_t i = 0; i < f.Texts.size(); ++i) {
      EXPECT_EQ(f.Fonts[i] == "gdt", f.Texts[i] == "j" || f.Texts[i] == "r") << f.Texts[i];
      EXPECT_GE(f.TextX[i], 0.5 - c9otEps) << "inside the box";
    }
    // The frame's top lies one text height above the insertion point.
    TFRect box;
    t.GetBox(box);
    EXPECT_NEAR(box.Top, 21, c9otEps);
    EXPECT_NEAR(box.Left, 10, c9otEps);
    EXPECT_NEAR(box.Bottom, 21 - 2.0 * double(k.Boxes.size()), c9otEps);
  }
}

TEST(C9oTolerance, ScaleAndStyleFallbacksAreUsedOnlyForTheBuild) {
  TkxC9otDrawing d;
  TkxDXFStyle dimText;
  dimText.SetName("DIMTEXT");
  dimText.TrueTypeName = "Fake Sans";
  TkxDXFDimensionStyle* standard = d.Conv.DimStyleByName("STANDARD");
  ASSERT_NE(standard, nullptr);
  standard->SetTextStyle(&dimText);

  // Height 0 takes DIMTXT (0.18) for good; the scale only for the build.
  TkxDXFTolerance t;
  t.Contents = "A%%vB";
  t.SetDimScale(2);
  t.SetPoint({1, 2, 0});
  t.Loaded(&d.Conv);
  EXPECT_EQ(t.GetDimStyle(), standard);
  EXPECT_EQ(t.GetStyle(), &dimText);
  EXPECT_DOUBLE_EQ(t.TextHeight, 0.18);
  EXPECT_DOUBLE_EQ(t.GetPoint().X, 1);
  EXPECT_DOUBLE_EQ(t.GetPoint().Y, 2);
  const TkxC9otFrame f = c9otRead(t);
  ASSERT_EQ(f.TextHeights.size(), 2u);
  EXPECT_NEAR(f.TextHeights[0], 0.36, c9otEps);
  ASSERT_EQ(f.Boxes.size(), 1u);
  EXPECT_NEAR(f.Boxes[0].Top - f.Boxes[0].Bottom, 0.72, c9otEps) << "gap 2 x the scaled height";
  TFRect box;
  t.GetBox(box);
  EXPECT_NEAR(box.Top, 2 + 0.36, c9otEps) << "raised by the scaled height";

  // Loading again gives the same frame, not a second one.
  t.Loaded(&d.Conv);
  EXPECT_EQ(c9otRead(t).Boxes.size(), 1u);
  EXPECT_DOUBLE_EQ(t.TextHeight, 0.18);

  // Without a text style on the dimension style the drawing's STANDARD.
  standard->SetTextStyle(nullptr);
  TkxDXFTolerance u;
  u.Contents = "A";
  u.TextHeight = 1;
  u.Loaded(&d.Conv);
  EXPECT_EQ(u.GetStyle(), d.Conv.StyleByName("STANDARD"));
  EXPECT_DOUBLE_EQ(u.TextHeight, 1);
}

TEST(C9oTolerance, FrameLinesTakeTheFrameColour) {
  for (int32_t colour : {256, 1}) {
    SCOPED_TRACE(colour);
    TkxC9otDrawing d;
    TkxDXFTolerance t;
    t.Contents = "A%%vB^JC";
    t.TextHeight = 1;
    if (colour != 256) t.SetDimLineColor(TkxColorCAD(0, colour));
    t.SetColorCAD(TkxColorCAD(0, 5));
    t.Loaded(&d.Conv);
    const TkxC9otFrame f = c9otRead(t);
    ASSERT_EQ(f.FrameColors.size(), 3u) << "two boxes and one separator";
    for (int32_t c : f.FrameColors) EXPECT_EQ(c, colour);
  }
}

TEST(C9oTolerance, OldDrawingsAreLaidOutLikeNewOnes) {
  // R13/R14 drawings (version 5) get the same frame as 2000 drawings; the
  // version is back afterwards.
  TkxC9otDrawing d;
  d.Conv.GetHeadVarStruct().Version = 5;
  TkxDXFTolerance t;
  t.Contents = "A%%vB";
  t.TextHeight = 1;
  t.Loaded(&d.Conv);
  EXPECT_EQ(d.Conv.GetHeadVarStruct().Version, 5);
  const TkxC9otFrame f = c9otRead(t);
  ASSERT_EQ(f.Boxes.size(), 1u);
  EXPECT_NEAR(f.Boxes[0].Top, 0, c9otEps);
  EXPECT_NEAR(f.Boxes[0].Bottom, -2, c9otEps);
}

TEST(C9oTolerance, StyleOverridesPropertiesAndCopies) {
  TkxDXFStyle style;
  style.SetHandle(0x2A);
  TkxDXFTolerance t;
  t.SetDimLineColor(TkxColorCAD(0, 3));
  t.SetDimScale(1.5f);
  t.TextHeight = 0.25;
  t.SetStyle(&style);
  TkxCADExtendedData x;
  ASSERT_TRUE(t.GetStyleOverrides(x));
  ASSERT_EQ(x.GetCount(), 12);
  EXPECT_EQ(x.GetDataString(0), "ACAD");
  EXPECT_EQ(x.GetDataString(1), "DSTYLE");
  EXPECT_EQ(x.GetDataString(2), "{");
  EXPECT_EQ(x.GetDataInt16(3), 176);
  EXPECT_EQ(x.GetDataInt16(4), 3);
  EXPECT_EQ(x.GetDataInt16(5), 340);
  EXPECT_EQ(x.GetDataInt64(6), 0x2Au);
  EXPECT_EQ(x.GetDataInt16(7), 40);
  EXPECT_DOUBLE_EQ(x.GetDataDouble(8), 1.5);
  EXPECT_EQ(x.GetDataInt16(9), 140);
  EXPECT_DOUBLE_EQ(x.GetDataDouble(10), 0.25);
  EXPECT_EQ(x.GetDataString(11), "}");
  // Without a style handle there is no 340 pair.
  TkxDXFTolerance plain;
  TkxCADExtendedData y;
  ASSERT_TRUE(plain.GetStyleOverrides(y));
  EXPECT_EQ(y.GetCount(), 10);
  EXPECT_EQ(y.GetDataInt16(4), 256);

  auto props = t.CreatePropertyList();
  bool scale = false;
  for (int32_t i = 0; i < props->GetCount(); ++i) {
    EXPECT_EQ(kx_cast<TkxAngle>(props->GetItem(i)), nullptr);
    EXPECT_EQ(kx_cast<TkxWidth>(props->GetItem(i)), nullptr);
    if (auto* s = kx_cast<TkxDimScaleOverall>(props->GetItem(i))) scale = s->Value == 1.5;
  }
  EXPECT_TRUE(scale);
  TkxDimScaleOverall p(4);
  EXPECT_TRUE(t.ApplyProperty(p));
  EXPECT_FLOAT_EQ(t.GetDimScale(), 4);

  t.SetOptionalValue(7.5);
  ASSERT_NE(t.GetOptionalValue(), nullptr);
  TkxDXFTolerance copy;
  copy.AssignEntity(&t);
  EXPECT_EQ(copy.GetDimLineColor().Value, 3);
  EXPECT_FLOAT_EQ(copy.GetDimScale(), 4);
  ASSERT_NE(copy.GetOptionalValue(), nullptr);
  EXPECT_NE(copy.GetOptionalValue(), t.GetOptionalValue()) << "its own copy";
  EXPECT_DOUBLE_EQ(*copy.GetOptionalValue(), 7.5);
  t.SetOptionalValue(5e-7);
  EXPECT_EQ(t.GetOptionalValue(), nullptr);
  copy.AssignEntity(&t);
  EXPECT_EQ(copy.GetOptionalValue(), nullptr);
  EXPECT_EQ(copy.GetEntType(), ceTolerance);
}

}  // namespace c9o_tolerance
