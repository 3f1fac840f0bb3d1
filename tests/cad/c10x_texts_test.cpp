// Texts drawn by the CAD image onto a small raster canvas: TrueType texts
// written plainly, turned and mirrored, texts too small to read, a text in
// a shape font, a text whose face has no glyph cache, a two-line MText; and
// the font cell and advance arithmetic.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "c9t_fakefonts.h"
#include "cad/entities/kinds/kxattribs.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/model/kxlayouts.h"
#include "cad/fonts/kxglyphs.h"
#include "cad/image/kximage.h"
#include "cad/image/kxrendertexts.h"
#include "platform/rastercanvas.h"

namespace c10x_texts {
using namespace kv::cad;
namespace pf = kv::platform;

constexpr int32_t c10xRed = 0x0000FF;
constexpr uint32_t c10xWhite = 0xFFFFFF;
constexpr int32_t c10xSide = 200;  // pixels; the drawing 0 .. 100 in X and Y

// The image: drawing point (x, y) lands on pixel (2 x, 200 - 2 y).
class C10xImage : public TkxCADImage {
 public:
  C10xImage() {
    SetBorderType(bkAbsolute);
    SetBorderSize(0);
  }
  TkxDXFConverter& Conv() { return *Converter(); }
  TkxDXFBlock* Model() { return Conv().GetLayoutBlock(Conv().GetModelLayout()); }
  // Adds and loads the entity in the model space.
  template <class T>
  T* Add(T* E) {
    Model()->AddEntity(E);
    E->SetColorCAD(TkxColorCAD(1, c10xRed));
    Conv().Loads(E);
    return E;
  }
  void Finish() {
    RefreshCurrentLayout();
    SelectLayout(LayoutAt(0));
    SetExtents(TFRect{0, 100, 0, 100, 0, 0});
  }
};

// The pixels with ink (not white) after drawing, and their box.
struct C10xInk {
  pf::Image Bits{c10xSide, c10xSide};
  int32_t Count = 0;
  int32_t Left = c10xSide, Top = c10xSide, Right = -1, Bottom = -1;
  std::vector<int32_t> RowCounts;

  explicit C10xInk(C10xImage& Image) {
    pf::RasterCanvas canvas(Bits);
    Image.Draw(canvas, pf::Rect{0, 0, c10xSide, c10xSide});
    RowCounts.assign(c10xSide, 0);
    for (int32_t y = 0; y < c10xSide; ++y)
      for (int32_t x = 0; x < c10xSide; ++x) {
        if (Bits.pixel(x, y) == c10xWhite) continue;
        ++Count;
        ++RowCounts[size_t(y)];
        Left = std::min(Left, x);
        Right = std::max(Right, x);
        Top = std::min(Top, y);
        Bottom = std::max(Bottom, y);
      }
  }
  // All ink lies within the drawing box (with Slack pixels around it).
  bool Within(const TFRect& B, int32_t Slack = 2) const {
    return Count > 0 && Left >= int32_t(2 * B.Left) - Slack && Right <= int32_t(2 * B.Right) + Slack &&
           Top >= int32_t(c10xSide - 2 * B.Top) - Slack && Bottom <= int32_t(c10xSide - 2 * B.Bottom) + Slack;
  }
  // Runs of rows with ink.
  int32_t Lines() const {
    int32_t n = 0;
    for (size_t y = 0; y < RowCounts.size(); ++y)
      if (RowCounts[y] > 0 && (y == 0 || RowCounts[y - 1] == 0)) ++n;
    return n;
  }
};

TkxDXFText* c10xText(const char* S, double Height, TFPoint P, float Rotation = 0) {
  auto* t = new TkxDXFText();
  t->SetText(S);
  t->SetHeight(Height);
  t->SetPoint(P);
  t->SetRotation(Rotation);
  return t;
}

TFRect c10xBox(const TkxDXFEntity* E) {
  TFRect b;
  E->GetBox(b);
  return b;
}

// A drawing whose standard style is an installed TrueType face.
struct C10xTrueTypeDrawing {
  C10xImage Image;
  C10xTrueTypeDrawing() { Image.Conv().StyleByName("STANDARD")->TrueTypeName = "Liberation Sans"; }
};

TEST(C10xTexts, PlainTextInkStaysInItsBox) {
  struct Case {
    const char* What;
    uint8_t HAlign;
    TFPoint Point1;
  } cases[] = {
      {"left", 0, UnsetFPoint}, {"centred on (50, 50)", 1, {50, 50, 0}}, {"right at (90, 50)", 2, {90, 50, 0}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    C10xTrueTypeDrawing d;
    TkxDXFText* t = c10xText("HALLO", 10, {10, 50, 0});
    t->HAlign = k.HAlign;
    t->SetPoint1(k.Point1);
    d.Image.Add(t);
    d.Image.Finish();
    const TFRect box = c10xBox(t);
    ASSERT_FALSE(IsBadRect(box));
    C10xInk ink(d.Image);
    EXPECT_TRUE(ink.Within(box)) << ink.Left << "," << ink.Top << " - " << ink.Right << "," << ink.Bottom;
    // Written from the start of the box along the base line, across most
    // of it (the canvas's own face may be narrower than the measured one).
    EXPECT_NEAR(ink.Left, 2 * box.Left, 3);
    EXPECT_LE(ink.Bottom, 101);
    EXPECT_GT(ink.Right - ink.Left, int32_t(2 * (box.Right - box.Left) * 0.6));
    bool red = false;
    for (int32_t x = ink.Left; x <= ink.Right && !red; ++x) red = ink.Bits.pixel(x, 95) == uint32_t(c10xRed);
    EXPECT_TRUE(red) << "the text in its colour";
  }
}

TEST(C10xTexts, TurnedAndMirroredTextsAreFilledOutlines) {
  struct Case {
    const char* What;
    float Rotation;
    uint8_t Flags;  // 2 backward, 4 upside down
  } cases[] = {{"turned by 30 degrees", 30, 0}, {"backward", 0, 2}, {"upside down", 0, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    C10xTrueTypeDrawing d;
    TkxDXFText* t = c10xText("HALLO", 8, {50, 50, 0}, k.Rotation);
    t->SetGenerationFlags(k.Flags);
    d.Image.Add(t);
    d.Image.Finish();
    const TFRect box = c10xBox(t);
    C10xInk ink(d.Image);
    EXPECT_TRUE(ink.Within(box)) << ink.Left << "," << ink.Top << " - " << ink.Right << "," << ink.Bottom;
    EXPECT_TRUE(d.Image.IsTextMirrored(t) == (k.Flags != 0));
    if (k.Flags & 2) EXPECT_LE(ink.Right, 101) << "a backward text runs to the left of its point";
    if (k.Flags & 4) EXPECT_GE(ink.Top, 99) << "an upside-down text hangs below its point";
    if (k.Rotation != 0) {
      // Turned: the ink climbs to the right, well above the cap height.
      EXPECT_GT(ink.Bottom - ink.Top, 2 * 8 + 10);
      EXPECT_LT(ink.Top, 100 - 16 - 10);
    }
  }
}

TEST(C10xTexts, NothingForZeroWidthOrBlankTexts) {
  struct Case {
    const char* What;
    const char* Text;
    double WidthFactor;
  } cases[] = {{"width factor 0", "HALLO", 0}, {"spaces only", "    ", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    C10xTrueTypeDrawing d;
    TkxDXFText* t = c10xText(k.Text, 10, {10, 50, 0});
    t->SetWidthFactor(k.WidthFactor);
    d.Image.Add(t);
    d.Image.Finish();
    C10xInk ink(d.Image);
    EXPECT_EQ(ink.Count, 0);
  }
}

TEST(C10xTexts, OutOfRangeSizesDrawNothing) {
  struct Case {
    double Height;
    int32_t MostPixels;
  } cases[] = {{1e200, 0}, {std::nan(""), 0}, {1e-300, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Height);
    C10xTrueTypeDrawing d;
    d.Image.Add(c10xText("HALLO", k.Height, {10, 50, 0}, 30));
    d.Image.Add(c10xText("HALLO", k.Height, {10, 50, 0}, 0));
    d.Image.Finish();
    C10xInk ink(d.Image);
    EXPECT_LE(ink.Count, k.MostPixels);
  }
}

TEST(C10xTexts, TextTooSmallToReadBecomesAFilledBox) {
  C10xTrueTypeDrawing d;
  // 0.3 units high at 2 pixels per unit: a font cell of 1 pixel.
  TkxDXFText* t = d.Image.Add(c10xText("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", 0.3, {10, 50, 0}));
  d.Image.Finish();
  const TFRect box = c10xBox(t);
  C10xInk ink(d.Image);
  EXPECT_TRUE(ink.Within(box, 1));
  EXPECT_EQ(ink.Lines(), 1);
  // One solid bar as long as the text in its colour, not letters.
  EXPECT_GE(ink.Right - ink.Left, int32_t(2 * (box.Right - box.Left)) - 2);
  for (int32_t x = ink.Left; x <= ink.Right; ++x) EXPECT_EQ(ink.Bits.pixel(x, ink.Top), uint32_t(c10xRed)) << x;
}

TEST(C10xTexts, ShapeFontTextIsDrawnFromItsStrokes) {
  c9t_fake::TkxFakeFontsScope fake;
  C10xImage image;
  TkxDXFStyle* style = image.Conv().StyleByName("STANDARD");
  style->TrueTypeName.clear();
  style->PrimaryFont = "fake.shx";
  // Each character: a foot 4 units long, a right side 8 high and a half
  // circle back over the top, 6 units apart, at 10 units per text height.
  TkxDXFText* t = image.Add(c10xText("ABC", 10, {10, 20, 0}));
  image.Finish();
  ASSERT_FALSE(t->IsTrueType());
  const TFRect box = c10xBox(t);
  EXPECT_NEAR(box.Right, 28, 1e-9);
  C10xInk ink(image);
  EXPECT_TRUE(ink.Within(box, 1)) << ink.Left << "," << ink.Top << " - " << ink.Right << "," << ink.Bottom;
  // The first character: its foot from (10, 20) to (14, 20), its right
  // side, nothing on the left and inside, the top of the half circle.
  EXPECT_EQ(ink.Bits.pixel(24, 160), uint32_t(c10xRed));
  EXPECT_EQ(ink.Bits.pixel(28, 150), uint32_t(c10xRed));
  EXPECT_EQ(ink.Bits.pixel(20, 150), c10xWhite);
  EXPECT_EQ(ink.Bits.pixel(24, 150), c10xWhite);
  EXPECT_EQ(ink.Bits.pixel(24, 140), uint32_t(c10xRed));
  // The third character's right side, 12 units further.
  EXPECT_EQ(ink.Bits.pixel(52, 150), uint32_t(c10xRed));
  EXPECT_EQ(ink.Bits.pixel(44, 150), c10xWhite);
}

TEST(C10xTexts, FaceWithoutGlyphCacheIsWrittenAlongTheText) {
  // The fake font service measures any face; no glyph cache is made.
  c9t_fake::TkxFakeFontsScope fake;
  struct Case {
    float Rotation;
    bool Upright;
  } cases[] = {{0, false}, {90, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Rotation);
    C10xImage image;
    image.Conv().StyleByName("STANDARD")->TrueTypeName = "C10x Ohne Zwischenspeicher";
    TkxDXFText* t = image.Add(c10xText("HALLO", 8, {50, 50, 0}, k.Rotation));
    image.Finish();
    ASSERT_EQ(TextGlyphs().IndexOfFont("C10x Ohne Zwischenspeicher", 0), -1);
    ASSERT_FALSE(IsBadRect(c10xBox(t)));
    C10xInk ink(image);
    ASSERT_GT(ink.Count, 0);
    const int32_t w = ink.Right - ink.Left, h = ink.Bottom - ink.Top;
    EXPECT_EQ(h > w, k.Upright) << w << " x " << h;
    // The text starts at its point and runs right, or up.
    if (k.Upright) {
      EXPECT_LE(ink.Bottom, 101);
      EXPECT_NEAR((ink.Left + ink.Right) / 2, 95, 12);
    } else {
      EXPECT_GE(ink.Left, 99);
      EXPECT_LE(ink.Bottom, 104);
    }
  }
}

TEST(C10xTexts, MTextDrawsBothLines) {
  C10xTrueTypeDrawing d;
  auto* m = new TkxDXFMText();
  m->Contents = "Erste\\PZweite";
  m->TextHeight = 8;
  m->Attachment = 1;
  m->SetPoint({10, 90, 0});
  d.Image.Add(m);
  d.Image.Finish();
  const TFRect box = c10xBox(m);
  ASSERT_FALSE(IsBadRect(box));
  C10xInk ink(d.Image);
  EXPECT_TRUE(ink.Within(box)) << ink.Left << "," << ink.Top << " - " << ink.Right << "," << ink.Bottom;
  EXPECT_EQ(ink.Lines(), 2);
  EXPECT_NEAR(ink.Top, 20, 2) << "the first line hangs from the insertion point";
}

TEST(C10xTexts, AttributesFollowTheAttributeMode) {
  for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(mode));
    C10xTrueTypeDrawing d;
    d.Image.Conv().GetHeadVarStruct().AttMode = mode;
    auto* a = new TkxDXFAttrib();
    a->SetTag("NR");
    a->SetValue("42");
    a->SetHeight(10);
    a->SetPoint({10, 50, 0});
    d.Image.Add(a);
    d.Image.Finish();
    C10xInk ink(d.Image);
    if (mode == 0) {
      EXPECT_EQ(ink.Count, 0);
    } else {
      EXPECT_TRUE(ink.Within(c10xBox(a)));
    }
  }
}

TEST(C10xTexts, FontCellFollowsHeightWidthAndScale) {
  struct Case {
    double Height, WidthFactor, YScale;
    int32_t Cell, Width;
  } cases[] = {
      {2.5, 1, 4, 16, 6},      // Round(2.5 x 1.6 x 4), Round(2.5 x 0.64 x 4)
      {-2.5, 2, 4, 16, 13},    // the height counts by its size
      {0.1, 1, 1, 1, 0},       // never below one pixel
      {10, 0.5, 0.5, 8, 2},
      {1e30, 1, 1, 10000000, 10000000},  // kept within a window font
  };
  for (const auto& k : cases) {
    const TkxTextFontCell c = TextFontCell(k.Height, k.WidthFactor, k.YScale);
    EXPECT_EQ(c.Height, k.Cell) << k.Height;
    EXPECT_EQ(c.Width, k.Width) << k.Height;
  }
}

TEST(C10xTexts, AdvancesCarryTheirFractions) {
  std::vector<int32_t> out;
  const double even[] = {10.3, 10.3, 10.3, 10.3, 10.3};
  TextAdvances(even, 5, out);
  EXPECT_EQ(out, (std::vector<int32_t>{10, 10, 10, 11, 10}));
  const double mixed[] = {7.5, 7.5, 0, 2.995, -3, std::nan("")};
  TextAdvances(mixed, 6, out);
  EXPECT_EQ(out, (std::vector<int32_t>{7, 8, 0, 3, 0, 0}));
  TextAdvances(mixed, 0, out);
  EXPECT_TRUE(out.empty());
}

}  // namespace c10x_texts
