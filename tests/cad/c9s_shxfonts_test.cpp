// Shape fonts built in code: the interpretation of every shape command, text
// outlines and measures, big fonts, unicode fonts, the font list's search and
// fallbacks, and damaged files.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cad/fonts/kxshxfonts.h"
#include "tests/cad/c9s_shxbuilder.h"

namespace c9s_shxfonts {
using namespace kv::cad;
using namespace c9s_shxbuilder;

const double kS7 = std::sin(7 * M_PI / 15);  // highest sample of a sampled half circle

// The test text font: above 10, below 2.
std::vector<Shape> c9sTestShapes() {
  return {
      {0, "TEST", {10, 2, 0, 0}},
      {'L', "", {1, 0x44, 2, 0x4C, 1, 0x40, 2, 0x20, 0}},
      {'O', "", {1, 10, 5, 0x40, 2, 8, 12, 0, 0}},
      {'A', "", {1, 10, 4, 0x02, 0}},
      {'B', "", {1, 12, 8, 0, 127, 0}},
      {'S', "", {7, 'L', 7, 'L', 0}},
      {'K', "", {4, 2, 1, 0x10, 3, 4, 0x10, 0}},
      {'P', "", {5, 1, 0x20, 6, 0x10, 0}},
      {'V', "", {14, 8, 0, 14, 0x10, 0}},
      {'E', "", {6, 0x10, 0}},
      {'M', "", {9, 2, 0, 0, 3, 0, 0, 13, 4, 0, 127, 0, 0, 0}},
      {'F', "", {1, 11, 0, 0, 0, 10, 0x02, 0}},
      {'G', "", {1, 11, 128, 0, 0, 10, 0x01, 0}},
      {'H', "", {14, 13, 4, 0, 127, 0, 0, 0x10, 0}},
      {'T', "", {8, 1}},
      {'X', "", {7, 200, 0}},
      {'R', "", {7, 'R', 0}},
      {'Q', "", {7, 'W', 0}},
      {'W', "", {7, 'Q', 0}},
      {'?', "", {1, 0x24, 2, 0x2C, 0x30, 0}},
      {' ', "", {2, 0x30, 0}},
  };
}

class C9sShx : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string Templ = (std::filesystem::temp_directory_path() / "c9s_shx_XXXXXX").string();
    Dir = mkdtemp(Templ.data());
    Dir += "/";
    SHXClearExistenceCaches();
  }
  void TearDown() override {
    std::error_code Ec;
    std::filesystem::remove_all(Dir, Ec);
    SHXClearExistenceCaches();
  }
  std::string Write(const std::string& Name, const Bytes& B) {
    WriteFile(Dir + Name, B);
    return Dir + Name;
  }
  std::string Dir;
};

struct Pt {
  double X, Y, Bulge;
  int Down;
};

void c9sExpectPoints(const TkxSHXPointList& Got, const std::vector<Pt>& Want, const std::string& What) {
  ASSERT_EQ(Got.size(), Want.size()) << What;
  for (std::size_t I = 0; I < Want.size(); ++I) {
    EXPECT_NEAR(Got[I].X, Want[I].X, 1e-9) << What << " point " << I;
    EXPECT_NEAR(Got[I].Y, Want[I].Y, 1e-9) << What << " point " << I;
    EXPECT_NEAR(Got[I].Bulge, Want[I].Bulge, 1e-9) << What << " point " << I;
    EXPECT_EQ(Got[I].PenDown, Want[I].Down) << What << " point " << I;
  }
}

TEST_F(C9sShx, ShapeCommandsGiveTheirPointsAdvanceAndBox) {
  TkxSHXFont F(Write("test.shx", ShapesFont(c9sTestShapes())));
  ASSERT_TRUE(F.LoadFont());
  ASSERT_TRUE(F.IsLoaded());
  EXPECT_EQ(F.GetKind(), kSHXShapes);
  EXPECT_FALSE(F.IsShapeFile());
  EXPECT_EQ(F.GetAbove(), 10);
  EXPECT_EQ(F.GetBelow(), 2);

  const double T8 = std::tan(M_PI / 8);
  const double G0 = 23 * M_PI / 180, G1 = M_PI / 4;
  struct Case {
    char Code;
    bool Vertical;
    std::vector<Pt> Points;
    double AdvX, AdvY, Final;
    double MinX, MaxX, MaxY, MinY;
  } Cases[] = {
      // vectors, pen up and down
      {'L', false, {{0, 0, 0, 0}, {0, 4, 0, 1}, {0, 0, 0, 0}, {4, 0, 0, 1}, {6, 0, 0, 0}}, 6, 0, 1, 0, 4, 4, 0},
      // full octant circle from the pen: two half circles, the pen back at the start
      {'O', false, {{0, 0, 0, 0}, {10, 0, -1, 1}, {0, 0, -1, 1}, {12, 0, 0, 0}}, 12, 0, 1, 0, 10, 5 * kS7, -5 * kS7},
      // quarter octant arc counter-clockwise
      {'A', false, {{0, 0, 0, 0}, {-4, 4, T8, 1}}, -4, 4, 1, -4, 0, 4, 0},
      // bulge arc: half circle below the chord
      {'B', false, {{0, 0, 0, 0}, {8, 0, 1, 1}}, 8, 0, 1, 0, 8, 0, -4 * kS7},
      // subshape twice, the pen going on from the first
      {'S',
       false,
       {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 4, 0, 1}, {0, 0, 0, 0}, {4, 0, 0, 1}, {6, 0, 0, 0},
        {6, 0, 0, 0}, {6, 4, 0, 1}, {6, 0, 0, 0}, {10, 0, 0, 1}, {12, 0, 0, 0}},
       12, 0, 1, 0, 10, 4, 0},
      // scale codes: *2, then /4
      {'K', false, {{0, 0, 0, 0}, {2, 0, 0, 1}, {2.5, 0, 0, 1}}, 2.5, 0, 0.5, 0, 2.5, 0, 0},
      // push and pop
      {'P', false, {{0, 0, 0, 0}, {2, 0, 0, 1}, {0, 0, 0, 0}, {1, 0, 0, 1}}, 1, 0, 1, 0, 2, 0, 0},
      // code 14: skipped in horizontal text, performed in vertical text
      {'V', false, {{0, 0, 0, 0}, {1, 0, 0, 1}}, 1, 0, 1, 0, 1, 0, 0},
      {'V', true, {{0, 0, 0, 0}, {0, 14, 0, 1}, {1, 14, 0, 1}}, 1, 14, 1, 0, 1, 14, 0},
      // pop from an empty stack is ignored
      {'E', false, {{0, 0, 0, 0}, {1, 0, 0, 1}}, 1, 0, 1, 0, 1, 0, 0},
      // code 9 and code 13 lists
      {'M', false, {{0, 0, 0, 0}, {2, 0, 0, 1}, {2, 3, 0, 1}, {6, 3, 1, 1}}, 6, 3, 1, 0, 6, 3, 0},
      // fractional arcs: end offset 0 ends on the octant boundary
      {'F', false, {{0, 0, 0, 0}, {-10, 10, T8, 1}}, -10, 10, 1, -10, 0, 10, 0},
      {'G',
       false,
       {{0, 0, 0, 0},
        {10 * (std::cos(G1) - std::cos(G0)), 10 * (std::sin(G1) - std::sin(G0)), std::tan((G1 - G0) / 4), 1}},
       10 * (std::cos(G1) - std::cos(G0)), 10 * (std::sin(G1) - std::sin(G0)), 1,
       10 * (std::cos(G1) - std::cos(G0)), 0, 10 * (std::sin(G1) - std::sin(G0)), 0},
      // code 13 skipped whole in horizontal text
      {'H', false, {{0, 0, 0, 0}, {1, 0, 0, 1}}, 1, 0, 1, 0, 1, 0, 0},
      // a command cut off by the end of the definition ends the shape
      {'T', false, {{0, 0, 0, 0}}, 0, 0, 1, 0, 0, 0, 0},
  };
  for (const Case& C : Cases) {
    const std::string What = std::string("shape ") + C.Code + (C.Vertical ? " vertical" : "");
    TkxSHXPointList Got;
    double X = 0, Y = 0, Scale = 1;
    ASSERT_TRUE(F.GetShapeOutline(uint8_t(C.Code), C.Vertical, X, Y, Scale, Got)) << What;
    c9sExpectPoints(Got, C.Points, What);
    EXPECT_NEAR(X, C.AdvX, 1e-9) << What;
    EXPECT_NEAR(Y, C.AdvY, 1e-9) << What;
    EXPECT_NEAR(Scale, C.Final, 1e-9) << What;
    TkxSHXShapeMetrics M;
    ASSERT_TRUE(F.GetShapeMetrics(uint8_t(C.Code), C.Vertical, M)) << What;
    EXPECT_NEAR(M.MinX, C.MinX, 1e-6) << What;
    EXPECT_NEAR(M.MaxX, C.MaxX, 1e-6) << What;
    EXPECT_NEAR(M.MaxY, C.MaxY, 1e-6) << What;
    EXPECT_NEAR(M.MinY, C.MinY, 1e-6) << What;
  }

  // A cached shape placed again: scaled and moved, the pen advanced by the
  // scaled advance.
  TkxSHXPointList Got;
  double X = 100, Y = 50, Scale = 2;
  ASSERT_TRUE(F.GetShapeOutline('L', false, X, Y, Scale, Got));
  c9sExpectPoints(Got, {{100, 50, 0, 0}, {100, 58, 0, 1}, {100, 50, 0, 0}, {108, 50, 0, 1}, {112, 50, 0, 0}},
                  "placed L");
  EXPECT_DOUBLE_EQ(X, 112);
  EXPECT_DOUBLE_EQ(Scale, 2);
}

TEST_F(C9sShx, BrokenShapesFailWithoutEndlessRecursion) {
  TkxSHXFont F(Write("test.shx", ShapesFont(c9sTestShapes())));
  ASSERT_TRUE(F.LoadFont());
  for (char Code : {'X', 'R', 'Q', 'W', 'Z'}) {
    TkxSHXPointList Got;
    double X = 0, Y = 0, Scale = 1;
    EXPECT_FALSE(F.GetShapeOutline(uint8_t(Code), false, X, Y, Scale, Got)) << Code;
    EXPECT_TRUE(Got.empty()) << Code;
    EXPECT_EQ(X, 0) << Code;
  }
  EXPECT_EQ(F.IndexOfShape(0), -1);
  EXPECT_EQ(F.IndexOfShape(300), -1);
}

TEST_F(C9sShx, TextOutlinesAndMeasuresInThePrimaryFont) {
  Write("test.shx", ShapesFont(c9sTestShapes()));
  TkxSHXFontList List(Dir, "test.shx");
  TkxTextStyle* S = CreateShapeTextStyle(&List, "Standard", "test", 1, 0, false, false, false, "");
  ASSERT_NE(S, nullptr);
  struct Case {
    std::string Text;
    int Style;
    std::size_t Points;
    double EndX, Left, Right, Advance, Bottom, Top;
  } Cases[] = {
      {"LL", 0, 10, 12, 0, 10, 12, 0, 4},
      // blanks at both ends count with their advance
      {" L ", 0, 9, 12, 0, 12, 12, 0, 4},
      // a missing character is drawn as "?", a failing shape too
      {"Z", 0, 4, 3, 0, 3, 3, 0, 2},
      {"LX", 0, 9, 9, 0, 6, 9, 0, 4},
      // underline and overline at -0.2 and 1.2 times above, shifted left by
      // 15 % of the character's advance
      {"L", kSHXUnderline, 7, 6, 0, 6, 6, -2, 4},
      {"L", kSHXOverline, 7, 6, 0, 6, 6, 0, 12},
  };
  for (const Case& C : Cases) {
    TkxSHXPointList Pts;
    TkxShapeTextMetrics M;
    EXPECT_TRUE(GetShapeTextOutlinesByTextStyle(&List, S, C.Text, M, C.Style, Pts, false, 0)) << C.Text;
    EXPECT_EQ(Pts.size(), C.Points) << C.Text;
    EXPECT_DOUBLE_EQ(M[0], 10) << C.Text;
    EXPECT_DOUBLE_EQ(M[1], 2) << C.Text;
    EXPECT_DOUBLE_EQ(M[2], C.Advance) << C.Text;
    EXPECT_DOUBLE_EQ(M[4], C.Left) << C.Text;
    EXPECT_DOUBLE_EQ(M[5], C.Bottom) << C.Text;
    EXPECT_DOUBLE_EQ(M[6], C.Right) << C.Text;
    EXPECT_DOUBLE_EQ(M[7], C.Top) << C.Text;
    EXPECT_DOUBLE_EQ(M[8], C.EndX) << C.Text;
    TkxShapeTextMetrics M2;
    EXPECT_TRUE(MeasureShapeTextByStyleName(&List, "STANDARD", C.Text, M2, C.Style));
    EXPECT_EQ(M, M2) << C.Text;
  }
  TkxSHXPointList Pts;
  TkxShapeTextMetrics M;
  ASSERT_TRUE(GetShapeTextOutlinesByTextStyle(&List, S, "L", M, kSHXUnderline, Pts, false, 0));
  c9sExpectPoints({Pts.end() - 2, Pts.end()}, {{-0.9, -2, 0, 0}, {5.1, -2, 0, 1}}, "underline");

  // Wide text takes the place of an empty single-byte text.
  Pts.clear();
  TkxSHXOutlineResult R;
  ASSERT_TRUE(List.GetTextOutlineByStyle(S, "", 0, Pts, u"LL", R));
  EXPECT_DOUBLE_EQ(R.EndX, 12);
  EXPECT_DOUBLE_EQ(R.Above, 10);

  // Vertical text runs by the shapes' vertical advances.
  TkxTextStyle* V = CreateShapeTextStyle(&List, "Vertical", "test", 1, 0, false, false, true, "");
  TkxSHXTextBox Box;
  ASSERT_TRUE(List.MeasureTextByStyle(V, "VV", 0, {}, Box));
  EXPECT_DOUBLE_EQ(Box.Height, -28);
  EXPECT_DOUBLE_EQ(Box.Left, 0);
  EXPECT_DOUBLE_EQ(Box.Width, 1);
  Pts.clear();
  ASSERT_TRUE(List.GetTextOutlineByStyle(V, "VV", 0, Pts, {}, R));
  EXPECT_DOUBLE_EQ(Pts.back().Y, 28);

  // Unknown style: nothing, metrics 0.
  Pts.clear();
  EXPECT_FALSE(GetShapeTextOutlinesByStyleName(&List, "NONE", "LL", M, 0, Pts, 0));
  EXPECT_TRUE(Pts.empty());
  EXPECT_EQ(M[0], 0);
}

TEST_F(C9sShx, BigFontCharactersAndMixedText) {
  Write("test.shx", ShapesFont(c9sTestShapes()));
  // 0x8150 calls a subshape the font lacks.
  Write("big.shx", BigFont({{0x81, 0x9F}}, {{0, "BIG", {20, 5, 0, 0}},
                                            {0x8141, "", {1, 0x80, 2, 0x20, 0}},
                                            {0x8150, "", {7, 0x99, 0x99, 0}}}));
  // Extended: the information's length is the name's + 6.
  Write("ext.shx", BigFont({{0x81, 0x9F}}, {{0, "EXT", {30, 0, 0, 30, 0}}, {0x8141, "", {1, 0x80, 0}}}));
  TkxSHXFontList List(Dir, "test.shx");
  TkxTextStyle* S = CreateShapeTextStyle(&List, "Big", "test", 1, 0, false, false, false, "big");
  ASSERT_GE(S->BigIndex, 0);
  TkxSHXFont* B = List.Font(S->BigIndex);
  ASSERT_TRUE(B->IsLoaded());
  EXPECT_EQ(B->GetKind(), kSHXBigFont);
  EXPECT_TRUE(B->IsLeadByte(0x81));
  EXPECT_TRUE(B->IsLeadByte(0x9F));
  EXPECT_FALSE(B->IsLeadByte(0x41));
  EXPECT_TRUE(B->IsDoubleByteChar(0x81, 0x41));
  EXPECT_FALSE(B->IsDoubleByteChar(0x81, 0x42));
  EXPECT_TRUE(B->IsBigFontCode(0x8141));

  // Mixed text: the primary font's characters scaled by 20 / 10, the heights
  // the big font's.
  TkxSHXPointList Pts;
  TkxShapeTextMetrics M;
  ASSERT_TRUE(GetShapeTextOutlinesByTextStyle(&List, S, "L\x81\x41", M, 0, Pts, false, 0));
  c9sExpectPoints(Pts,
                  {{0, 0, 0, 0}, {0, 8, 0, 1}, {0, 0, 0, 0}, {8, 0, 0, 1}, {12, 0, 0, 0},
                   {12, 0, 0, 0}, {20, 0, 0, 1}, {22, 0, 0, 0}},
                  "mixed");
  EXPECT_DOUBLE_EQ(M[0], 20);
  EXPECT_DOUBLE_EQ(M[1], 5);
  EXPECT_DOUBLE_EQ(M[7], 8);
  EXPECT_DOUBLE_EQ(M[8], 22);
  // The same as wide text.
  TkxSHXPointList Wide;
  TkxShapeTextMetrics MW;
  ASSERT_TRUE(GetShapeTextOutlinesByTextStyle(&List, S, "", MW, 0, Wide, false, 0, u"L\x8141"));
  EXPECT_EQ(Wide.size(), Pts.size());
  EXPECT_EQ(M, MW);
  // A big-font character that cannot be drawn becomes a scaled "?".
  Pts.clear();
  ASSERT_TRUE(GetShapeTextOutlinesByTextStyle(&List, S, "\x81\x50", M, 0, Pts, false, 0));
  EXPECT_DOUBLE_EQ(M[8], 6);
  // Plain text with a big font stays in the primary font's units.
  Pts.clear();
  ASSERT_TRUE(GetShapeTextOutlinesByTextStyle(&List, S, "L", M, 0, Pts, false, 0));
  EXPECT_DOUBLE_EQ(M[0], 10);
  EXPECT_DOUBLE_EQ(M[8], 6);

  // An extended big font leaves all drawing to the primary font.
  TkxTextStyle* E = CreateShapeTextStyle(&List, "Ext", "test", 1, 0, false, false, false, "ext.shx");
  ASSERT_TRUE(List.Font(E->BigIndex)->IsExtendedBigFont());
  Pts.clear();
  ASSERT_TRUE(GetShapeTextOutlinesByTextStyle(&List, E, "L\x81\x41", M, 0, Pts, false, 0));
  EXPECT_DOUBLE_EQ(M[0], 10);
  EXPECT_DOUBLE_EQ(M[8], 6 + 3 - 4);  // L, "?" for 0x81, and "A" whose advance is (-4, 4)
}

TEST_F(C9sShx, UnicodeFontLooksUpSixteenBitCodes) {
  Write("test.shx", ShapesFont(c9sTestShapes()));
  Write("uni.shx", UniFont({{0, "UNI", {10, 2, 0, 0, 0, 0}},
                            {0x4E2E, "", {7, 0x4E, 0x2D, 0}},
                            {0x41, "", {1, 0x40, 0}},
                            {0x4E2D, "", {1, 0x80, 0}}}));
  TkxSHXFontList List(Dir, "test.shx");
  EXPECT_TRUE(IsUnicodeShapeFont(&List, nullptr, "uni"));
  EXPECT_TRUE(IsUnicodeShapeFont(&List, nullptr, "UNI.SHX"));
  EXPECT_FALSE(IsUnicodeShapeFont(&List, nullptr, "test"));
  TkxTextStyle* S = CreateShapeTextStyle(&List, "U", "uni", 1, 0, false, false, false, "");
  EXPECT_TRUE(IsUnicodeShapeFont(&List, S, ""));
  TkxSHXFont* U = List.Font(S->PrimaryIndex);
  EXPECT_EQ(U->IndexOfShape(0x41), 1);
  EXPECT_EQ(U->IndexOfShape(0x4E2D), 2);
  EXPECT_EQ(U->IndexOfShape(0x4E2F), -1);
  TkxSHXPointList Pts;
  TkxShapeTextMetrics M;
  ASSERT_TRUE(GetShapeTextOutlinesByTextStyle(&List, S, "", M, 0, Pts, false, 0, u"\x4E2D\x4E2E" u"A"));
  EXPECT_DOUBLE_EQ(M[8], 8 + 8 + 4);
  EXPECT_DOUBLE_EQ(M[0], 10);
}

TEST_F(C9sShx, FontListSearchSubstitutionAndDefault) {
  const std::string Sub = Dir + "Fonts/";
  std::filesystem::create_directory(Sub);
  WriteFile(Sub + "Simplex.SHX", ShapesFont(c9sTestShapes()));
  WriteFile(Sub + "test.shx", ShapesFont(c9sTestShapes()));
  WriteFile(Sub + "shapes.shx", ShapesFont({{1, "box", {1, 0x40, 0}}, {2, "Tri", {1, 0x42, 0}}}));
  TkxSHXFontList List(" " + Dir + "nothing ; " + Dir + "Fonts ;", "simplex.shx");
  ASSERT_EQ(List.SearchDirs().size(), 1u);
  EXPECT_EQ(List.SearchDirs()[0], Sub);
  // The default font is found without regard to the case of its name.
  EXPECT_EQ(List.DefaultFontPath(), Sub + "Simplex.SHX");
  EXPECT_EQ(List.DefaultFontName(), "SIMPLEX.SHX");

  TkxTextStyle* S = CreateShapeTextStyle(&List, "Standard", "TEST", 0.8, 15, true, false, false, "");
  EXPECT_EQ(S->StyleName, "STANDARD");
  EXPECT_EQ(S->Found, 1);
  EXPECT_DOUBLE_EQ(S->WidthFactor, 0.8);
  EXPECT_EQ(S->BigIndex, -1);
  EXPECT_EQ(List.Font(S->PrimaryIndex)->GetPath(), Sub + "test.shx");

  // A missing font: the default one, listed as missing once.
  TkxTextStyle* M1 = CreateShapeTextStyle(&List, "M1", "gone", 1, 0, false, false, false, "");
  TkxTextStyle* M2 = CreateShapeTextStyle(&List, "M2", "C:\\Fonts\\gone.shx", 1, 0, false, false, false, "");
  EXPECT_EQ(M1->Found, 0);
  EXPECT_EQ(M2->Found, 0);
  EXPECT_EQ(List.Font(M1->PrimaryIndex)->GetPath(), Sub + "Simplex.SHX");
  EXPECT_EQ(M1->PrimaryIndex, M2->PrimaryIndex);
  EXPECT_EQ(List.MissingFonts(), std::vector<std::string>{"GONE.SHX"});
  TkxShapeTextMetrics Mt;
  EXPECT_TRUE(MeasureShapeTextByTextStyle(&List, M1, "L", Mt, 0));

  // A folder name that exists is taken as it is.
  TkxTextStyle* Full = CreateShapeTextStyle(&List, "Full", Sub + "test.shx", 1, 0, false, false, false, "");
  EXPECT_EQ(Full->Found, 1);

  // Substitution of a font name.
  List.Substitutions().Add("ALIAS.SHX=test.shx");
  TkxTextStyle* A = CreateShapeTextStyle(&List, "Alias", "alias", 1, 0, false, false, false, "");
  EXPECT_EQ(A->Found, 1);
  EXPECT_EQ(A->PrimaryIndex, S->PrimaryIndex);
  EXPECT_EQ(List.FindStyle("alias"), A);

  // A shape file, found by name and by number.
  CreateShapeTextStyle(&List, "", "shapes", 1, 0, false, false, false, "");
  ASSERT_EQ(List.ShapeFileCount(), 1);
  int Number = 0;
  std::string Name = "tri", File;
  ASSERT_TRUE(FindShape(&List, Number, Name, File));
  EXPECT_EQ(Number, 2);
  EXPECT_EQ(File, Sub + "shapes.shx");
  Number = 1;
  Name.clear();
  ASSERT_TRUE(FindShape(&List, Number, Name, File));
  EXPECT_EQ(Name, "BOX");
  Name = "circle";
  EXPECT_FALSE(FindShape(&List, Number, Name, File));
  // A font loaded before as a text font is registered without its object,
  // so its shapes are not searched; a text font met first is not registered.
  CreateShapeTextStyle(&List, "", "test", 1, 0, false, false, false, "");
  EXPECT_EQ(List.ShapeFileCount(), 2);
  Name.clear();
  Number = 'L';
  EXPECT_FALSE(FindShape(&List, Number, Name, File));
  WriteFile(Sub + "other.shx", ShapesFont(c9sTestShapes()));
  SHXClearExistenceCaches();
  CreateShapeTextStyle(&List, "", "other", 1, 0, false, false, false, "");
  EXPECT_EQ(List.ShapeFileCount(), 2);
  // Only missing shape fonts are listed.
  CreateShapeTextStyle(&List, "T", "arial.ttf", 1, 0, false, false, false, "");
  EXPECT_EQ(List.MissingFonts().size(), 1u);

  // A font given by its file name, found or replaced by the default.
  TkxSHXPointList Pts;
  EXPECT_TRUE(GetShapeTextOutlinesByFont(&List, "TEST.SHX", "L", Mt, 0, Pts, false, 0));
  EXPECT_EQ(Pts.size(), 5u);
  Pts.clear();
  EXPECT_TRUE(GetShapeTextOutlinesByFont(&List, "unknown.shx", "L", Mt, 0, Pts, false, 0));
  EXPECT_EQ(Pts.size(), 5u);
  EXPECT_DOUBLE_EQ(Mt[0], 10);
}

TEST_F(C9sShx, WithoutAnyFontNothingIsDrawn) {
  TkxSHXFontList List(Dir + "none;", "simplex.shx");
  EXPECT_TRUE(List.SearchDirs().empty());
  EXPECT_TRUE(List.DefaultFontPath().empty());
  TkxTextStyle* S = CreateShapeTextStyle(&List, "Standard", "txt", 1, 0, false, false, false, "");
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->Found, 0);
  TkxSHXPointList Pts;
  TkxShapeTextMetrics M;
  EXPECT_FALSE(GetShapeTextOutlinesByTextStyle(&List, S, "abc", M, 0, Pts, false, 0));
  EXPECT_FALSE(GetShapeTextOutlinesByFont(&List, "txt", "abc", M, 0, Pts, false, 0));
  EXPECT_TRUE(Pts.empty());
  EXPECT_EQ(M[0], 0);
  EXPECT_FALSE(MeasureShapeTextByTextStyle(nullptr, S, "abc", M, 0));
  EXPECT_EQ(CreateShapeTextStyle(nullptr, "S", "txt", 1, 0, false, false, false, ""), nullptr);
}

TEST_F(C9sShx, DamagedFilesLoadBoundedAndDrawWithoutHarm) {
  Bytes Good = ShapesFont(c9sTestShapes());
  Bytes LyingCount = Good;
  LyingCount[28] = 0xFF;
  LyingCount[29] = 0xFF;
  Bytes LyingLength = ShapesFont({{0, "F", {10, 2, 0}}, {'L', "", {1, 0x40, 0}}});
  LyingLength[30 + 4 + 2] = 0xFF;  // shape L's length
  LyingLength[30 + 4 + 3] = 0xFF;
  Bytes Truncated(Good.begin(), Good.begin() + std::ptrdiff_t(Good.size() / 2));
  Bytes BigLies = BigFont({{0x81, 0x9F}}, {{0, "BIG", {20, 5, 0, 0}}, {0x8141, "", {1, 0x80, 0}}});
  BigLies[29] = 0xFF;  // range count
  BigLies[30] = 0xFF;
  Bytes BigOffsets = BigFont({{0x81, 0x9F}}, {{0, "BIG", {20, 5, 0, 0}}, {0x8141, "", {1, 0x80, 0}}});
  for (std::size_t I = 35 + 12; I < 35 + 16; ++I) BigOffsets[I] = 0xFF;  // second entry's offset
  Bytes UniLies = UniFont({{0, "UNI", {10, 2, 0, 0, 0, 0}}, {0x41, "", {1, 0x40, 0}}});
  UniLies[25] = 0xFF;
  UniLies[26] = 0xFF;
  UniLies[29] = 0xFF;  // information length
  UniLies[30] = 0xFF;
  // Subshape chains: 1 draws 100 vectors, every later shape draws the one
  // before it 50 times, and a chain of calls deeper than any font needs.
  std::vector<Shape> Bomb = {{0, "B", {10, 2, 0}}, {1, "", Bytes(100, 0x11)}};
  Bomb[1].Code.push_back(0);
  for (uint16_t N = 2; N < 120; ++N) {
    Bytes C;
    for (int K = 0; K < 50; ++K) {
      C.push_back(7);
      C.push_back(uint8_t(N - 1));
    }
    C.push_back(0);
    Bomb.push_back({N, "", C});
  }
  for (uint16_t N = 120; N < 255; ++N) Bomb.push_back({N, "", {7, uint8_t(N + 1), 0}});
  Bomb.push_back({255, "", {0x10, 0}});
  struct Case {
    const char* Name;
    Bytes Data;
    bool Loads;
    bool Loaded;
  } Cases[] = {
      {"empty", {}, true, false},
      {"not a font", {'h', 'e', 'l', 'l', 'o'}, true, false},
      {"header only", Bytes(Good.begin(), Good.begin() + 24), false, false},
      {"lying count", LyingCount, true, true},
      {"lying length", LyingLength, true, true},
      {"truncated", Truncated, true, true},
      {"big font lying range count", BigLies, true, true},
      {"big font offset beyond the file", BigOffsets, true, true},
      {"unicode font lying count and length", UniLies, true, true},
      {"subshape bomb", ShapesFont(Bomb), true, true},
  };
  for (const Case& C : Cases) {
    TkxSHXFont F(Write("damaged.shx", C.Data));
    SHXClearExistenceCaches();
    EXPECT_EQ(F.LoadFont(), C.Loads) << C.Name;
    EXPECT_EQ(F.IsLoaded(), C.Loaded) << C.Name;
    std::size_t Total = 0;
    for (uint32_t Code = 1; Code < 0x10000; Code += (Code < 256 ? 1 : 97)) {
      TkxSHXPointList Pts;
      double X1 = 0, Y1 = 0;
      F.DrawChar(uint16_t(Code), Code & 1, Pts, kSHXUnderline, 0, 0, X1, Y1);
      EXPECT_TRUE(std::isfinite(X1) && std::isfinite(Y1)) << C.Name;
      Total += Pts.size();
    }
    EXPECT_LT(Total, 100000000u) << C.Name;
  }
}

TEST_F(C9sShx, MissingFileLoadsNothing) {
  TkxSHXFont F(Dir + "absent.shx");
  EXPECT_FALSE(F.LoadFont());
  EXPECT_FALSE(F.IsLoaded());
  EXPECT_EQ(F.IndexOfShape('A'), -1);
  uint16_t N = 1;
  std::string Name;
  EXPECT_FALSE(F.FindShape(N, Name));
}

}  // namespace c9s_shxfonts
