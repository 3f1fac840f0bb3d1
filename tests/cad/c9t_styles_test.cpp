// Text styles: defaults, font resolution on loading, copies and the TrueType
// description written into style overrides.

#include <gtest/gtest.h>

#include "c9t_fakefonts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

namespace c9t_styles {
using namespace kv::cad;
using c9t_fake::TkxFakeFontsScope;

// StyleByName creates a style that is missing, stores its name in capitals and finds it again
// whatever the case. An index past the end gives null, and so does treating a layer as a text
// style.
TEST(C9tStyles, DefaultsAndTheDatabaseMakesStyles) {
  TkxDXFStyle s;
  EXPECT_EQ(s.GetName(), "STANDARD");
  EXPECT_EQ(s.WidthFactor, 1.0f);
  EXPECT_EQ(s.LastHeight, 2.5f);
  EXPECT_EQ(s.PrimaryFont, "txt");
  EXPECT_TRUE(s.BigFont.empty());
  EXPECT_EQ(s.TextStyle, nullptr);

  TkxDXFConverter c;
  TkxDXFStyle* a = c.StyleByName("Beschriftung");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetName(), "BESCHRIFTUNG");
  EXPECT_EQ(c.StyleByName("beschriftung"), a);
  EXPECT_EQ(c.GetStyle(0), a);
  EXPECT_EQ(c.GetStyle(5), nullptr);
  EXPECT_EQ(AsTextStyle(c.LayerByName("0")), nullptr);
}

// Loading repairs and resolves the fields: a width factor of 0 becomes 1, an empty primary font
// becomes simplex.shx, and table flag 1 empties the name. A font file is looked up without its
// folder, and the style words of its face move into FontStyle: "Arial Bold Italic" gives "Arial"
// with 1 + 2 = 3. When nothing but style words is found, as with " Bold", the file name without
// its extension serves as the face. A file that is not installed leaves the face empty.
TEST(C9tStyles, LoadingResolvesTheFonts) {
  TkxFakeFontsScope fake;
  fake.Fonts.FaceByFile["arialbi.ttf"] = "Arial Bold Italic";
  fake.Fonts.FaceByFile["odd.ttf"] = " Bold";
  struct Case {
    const char* Name;
    const char* Primary;
    float Width;
    uint32_t Flags;
    const char* WantName;
    const char* WantPrimary;
    const char* WantFace;
    uint8_t WantStyle;
    float WantWidth;
  } cases[] = {
      {"A", "romans.shx", 0.0f, 0, "A", "romans.shx", "", 0, 1.0f},
      {"B", "", 0.5f, 0, "B", "simplex.shx", "", 0, 0.5f},
      {"C", "C:\\Fonts\\arialbi.ttf", 1, 0, "C", "C:\\Fonts\\arialbi.ttf", "Arial", 3, 1},
      {"D", "unknown.ttf", 1, 0, "D", "unknown.ttf", "", 0, 1},
      {"E", "odd.ttf", 1, 0, "E", "odd.ttf", "odd", 1, 1},
      {"F", "ltypeshp.shx", 1, 1, "", "ltypeshp.shx", "", 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    TkxDXFConverter c;
    TkxDXFStyle s;
    s.SetName(k.Name);
    s.SetPrimaryFont(k.Primary);
    s.WidthFactor = k.Width;
    s.SetTableFlags(k.Flags);
    s.Loaded(&c);
    EXPECT_EQ(s.GetRawName(), k.WantName);
    EXPECT_EQ(s.PrimaryFont, k.WantPrimary);
    EXPECT_EQ(s.TrueTypeName, k.WantFace);
    EXPECT_EQ(s.FontStyle, k.WantStyle);
    EXPECT_EQ(s.WidthFactor, k.WantWidth);
    // The shape style is requested in all cases, including those with a TrueType face. The fake
    // pointer is only a mark to compare and must not be dereferenced.
    EXPECT_EQ(s.TextStyle, fake.Fonts.ShapeStyle);
  }
}

// Generation flags 6 combine backward, 2, and upside down, 4; table flag 4 makes the style
// vertical.
TEST(C9tStyles, CopiesResolveTheirShapeStyleAgain) {
  TkxFakeFontsScope fake;
  TkxDXFConverter c;
  TkxDXFStyle s;
  s.SetName("X");
  s.BigFont = "bigfont.shx";
  s.FixedHeight = 3;
  s.TrueTypeName = "Liberation Sans";
  s.FontStyle = kxFontBold;
  s.ObliqueAngle = 15;
  s.PrimaryFont = "x.ttf";
  s.GenerationFlags = 6;
  s.WidthFactor = 0.8f;
  s.SetTableFlags(4);
  s.Loaded(&c);
  // Without a shape style in the source, the null expected in the copy at the end would prove
  // nothing.
  ASSERT_NE(s.TextStyle, nullptr);
  TkxDXFStyle t;
  t.AssignEntity(&s);
  EXPECT_EQ(t.GetName(), "X");
  EXPECT_EQ(t.BigFont, "bigfont.shx");
  EXPECT_EQ(t.FixedHeight, 3);
  EXPECT_EQ(t.TrueTypeName, "Liberation Sans");
  EXPECT_EQ(t.FontStyle, kxFontBold);
  EXPECT_EQ(t.ObliqueAngle, 15);
  EXPECT_EQ(t.PrimaryFont, "x.ttf");
  EXPECT_TRUE(t.GetBackward());
  EXPECT_TRUE(t.GetUpsideDown());
  EXPECT_TRUE(t.IsVertical());
  EXPECT_EQ(t.WidthFactor, 0.8f);
  // The shape style is the one field checked here that is not copied. The copy holds null until it
  // is loaded itself.
  EXPECT_EQ(t.TextStyle, nullptr);
}

// The description is written when the style has a face or its primary font is a .ttf file, even if
// the face then comes out empty; a plain shape font writes nothing. Bold sets 0x2000000 and italic
// 0x1000000, so both together give 0x3000000. The styles are not loaded here, so the result comes
// from the fields as set.
TEST(C9tStyles, TrueTypeDescriptionInStyleOverrides) {
  TkxFakeFontsScope fake;
  fake.Fonts.FaceByFile["arial.ttf"] = "Arial";
  struct Case {
    const char* Face;
    const char* Primary;
    uint8_t Style;
    bool Written;
    const char* WantFace;
    int32_t WantBits;
  } cases[] = {
      {"Liberation Sans", "txt", kxFontBold | kxFontItalic, true, "Liberation Sans", 0x3000000},
      {"Liberation Serif", "txt", kxFontItalic, true, "Liberation Serif", 0x1000000},
      {"", "C:\\FONTS\\ARIAL.TTF", 0, true, "", 0},
      {"", "fonts/arial.ttf", kxFontBold, true, "Arial", 0x2000000},
      {"", "romans.shx", 0, false, "", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Primary);
    TkxDXFStyle s;
    s.TrueTypeName = k.Face;
    s.PrimaryFont = k.Primary;
    s.FontStyle = k.Style;
    TkxCADExtendedData x;
    EXPECT_EQ(s.GetStyleOverrides(x), k.Written);
    if (!k.Written) {
      // A refusal must leave the data untouched, and the checks below would index entries that do
      // not exist.
      EXPECT_EQ(x.GetCount(), 0);
      continue;
    }
    // The entries have a fixed order: the application name, the face, a zero, then the style bits.
    ASSERT_EQ(x.GetCount(), 4);
    EXPECT_EQ(x.GetDataCode(0), 1001);
    EXPECT_EQ(x.GetDataString(0), "ACAD");
    EXPECT_EQ(x.GetDataCode(1), 1000);
    EXPECT_EQ(x.GetDataString(1), k.WantFace);
    EXPECT_EQ(x.GetDataCode(2), 1071);
    EXPECT_EQ(x.GetDataLongInt(2), 0);
    EXPECT_EQ(x.GetDataCode(3), 1071);
    EXPECT_EQ(x.GetDataLongInt(3), k.WantBits);
  }
}

}  // namespace c9t_styles
