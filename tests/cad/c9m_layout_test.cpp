// Laying out multi-line texts: format codes split into pieces and placed,
// word wrap under a given width, tab stops, paragraph indents, stacked
// fractions with their diagonal bars, line spacing and frames. Measured
// through a font service with fixed metrics (characters 0.5 h wide and h
// high) and through Liberation Sans.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "c9s_shxbuilder.h"
#include "c9t_fakefonts.h"
#include "cad/entities/kinds/kxlinesolid.h"
#include "cad/entities/kinds/kxmtext.h"
#include "cad/entities/kinds/kxpolylines.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/fonts/kxfonttable.h"

namespace c9m_layout {
using namespace kv::cad;

constexpr double c9mEps = 1e-6;
// Paragraph codes carry this factor.
constexpr double c9mPara = 0.999963199872;

struct TkxC9mDrawing {
  c9t_fake::TkxFakeFontsScope Fake;
  TkxDXFConverter Conv;
  TkxC9mDrawing() { Conv.StyleByName("STANDARD")->TrueTypeName = "Fake Sans"; }
  std::unique_ptr<TkxDXFMText> load(const std::string& Contents, float Width = 0, uint8_t Attachment = 1,
                                    bool Cell = false) {
    auto m = std::make_unique<TkxDXFMText>();
    m->Contents = Contents;
    m->TextHeight = 1;
    m->RectWidth = Width;
    m->Attachment = Attachment;
    m->TableCellText = Cell;
    m->Loaded(&Conv);
    return m;
  }
};

std::vector<TkxDXFText*> c9mPieces(const TkxDXFMText& M) {
  std::vector<TkxDXFText*> v;
  for (int32_t i = 0; i < M.GetBlock()->GetEntityCount(); ++i)
    if (auto* t = kx_cast<TkxDXFText>(M.GetBlock()->GetEntity(i))) v.push_back(t);
  return v;
}

// The texts of the lines, each the pieces of the line joined.
std::vector<std::string> c9mLines(const TkxDXFMText& M) {
  std::vector<std::string> lines;
  for (TkxDXFText* t : c9mPieces(M)) {
    if (lines.empty() || MTextPieceRecord(*t).StartsLine) lines.emplace_back();
    lines.back() += t->GetText();
  }
  return lines;
}

struct C9mPiece {
  const char* Text;
  double X, Y;
  int Kind;
};

void c9mExpectPieces(const TkxDXFMText& M, const std::vector<C9mPiece>& Want, double Tol = c9mEps) {
  const auto got = c9mPieces(M);
  ASSERT_EQ(got.size(), Want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "piece " << i);
    EXPECT_EQ(got[i]->GetText(), Want[i].Text);
    EXPECT_NEAR(got[i]->GetPoint1().X, Want[i].X, Tol);
    EXPECT_NEAR(got[i]->GetPoint1().Y, Want[i].Y, Tol);
    EXPECT_EQ(MTextPieceRecord(*got[i]).StackKind, Want[i].Kind);
  }
}

TEST(C9mLayout, FormatCodesSplitAndPlaced) {
  struct Case {
    const char* Contents;
    std::vector<C9mPiece> Pieces;
  } cases[] = {
      {"AB\\PCD", {{"AB", 0, 0, 0}, {"CD", 0, -1, 0}}},
      // The taller piece sets the line: the small one shares its base line.
      {"{\\H2x;AB}C", {{"AB", 0, 0, 0}, {"C", 2, -1, 0}}},
      {"{\\H0.5;AB}CD", {{"AB", 0, -0.5, 0}, {"CD", 0.5, 0, 0}}},
      {"A^JB", {{"A", 0, 0, 0}, {"B", 0, -1, 0}}},
      {"\\U+0041\\U+0042x", {{"AB", 0, 0, 0}, {"x", 1, 0, 0}}},
      // The diameter sign becomes an escape of its own piece.
      {"%%dC %%p1 %%c2", {{"\xC2\xB0" "C \xC2\xB1" "1 ", 0, 0, 0}, {"\xE2\x88\x85", 3, 0, 0}, {"2", 3.5, 0, 0}}},
      {"a\\~b", {{"a", 0, 0, 0}, {" ", 0.5, 0, 0}, {"b", 1, 0, 0}}},
      // A second break adds an empty line.
      {"A\\P\\PB", {{"A", 0, 0, 0}, {"B", 0, -2, 0}}},
      {"\\fArial|b1;X\\W2;Y", {{"X", 0, 0, 0}, {"Y", 0.5, 0, 0}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Contents);
    TkxC9mDrawing d;
    auto m = d.load(k.Contents);
    c9mExpectPieces(*m, k.Pieces);
  }
}

TEST(C9mLayout, FontCodesReachThePieces) {
  TkxC9mDrawing d;
  auto m = d.load("{\\fArial|b1|i0;X}\\Fromans;Y");
  const auto p = c9mPieces(*m);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_TRUE(p[0]->IsTrueType());
  EXPECT_EQ(p[0]->GetFont().GetStyle() & 3, 1);
  EXPECT_FALSE(p[1]->IsTrueType());
  EXPECT_EQ(p[1]->GetShapeFontFile(), "romans.shx");
  EXPECT_EQ(p[0]->GetHeight(), 1);
}

TEST(C9mLayout, WordWrapUnderAWidth) {
  struct Case {
    float Width;
    const char* Contents;
    bool Cell;
    std::vector<std::string> Lines;
  } cases[] = {
      {4, "aaa bbb ccc ddd", false, {"aaa bbb", "ccc ddd"}},
      // The rest of a wrapped line is wrapped again.
      {2, "aaa bbb ccc", false, {"aaa", "bbb", "ccc"}},
      {0, "aaa bbb ccc", false, {"aaa bbb ccc"}},
      {100, "aaa bbb ccc", false, {"aaa bbb ccc"}},
      // A single word wider than the width stays whole.
      {1, "aaaaaaaa", false, {"aaaaaaaa"}},
      // A piece that begins with a blank moves to the next line.
      {4, "aaa {\\C1;bbb} ccc", false, {"aaa bbb", "ccc"}},
      {4, "aaa bb{\\C1;b ccc}", false, {"aaa bbb", "ccc"}},
      // A word split by a format change wraps as one.
      {4, "aaa bbb{\\C1;ccc}", false, {"aaa", "bbbccc"}},
      // Table cells cut long words by characters.
      {1, "aaaaaaaa", true, {"aa", "aa", "aa", "aa"}},
      // Each word keeps its blank; only centred and right cells trim it.
      {2, "aaa bbbbbbbbbb", true, {"aaa ", "bbbb", "bbbb", "bb"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.Contents << " width " << k.Width);
    TkxC9mDrawing d;
    auto m = d.load(k.Contents, k.Width, 1, k.Cell);
    EXPECT_EQ(c9mLines(*m), k.Lines);
    // Lines go down by one text height each, all starting at x 0.
    const auto p = c9mPieces(*m);
    int line = -1;
    for (TkxDXFText* t : p) {
      if (!MTextPieceRecord(*t).StartsLine) continue;
      ++line;
      EXPECT_NEAR(t->GetPoint1().X, 0, c9mEps);
      EXPECT_NEAR(t->GetPoint1().Y, -line, c9mEps);
    }
  }
}

TEST(C9mLayout, TabStops) {
  struct Case {
    const char* Contents;
    double X;  // of the last piece
  } cases[] = {
      // Without stops: the next multiple of four text heights, one more per tab.
      {"A^IB", 4},
      {"A^I^IB", 8},
      {"AAAAAAAAAA^IB", 8},
      {"\\pt3,7;A^IB", 3 * c9mPara},
      {"\\pt3,7;A^I^IB", 7 * c9mPara},
      {"\\pt3,7;A^IB^IC", 7 * c9mPara},
      // Beyond the last stop: the default width again.
      {"\\pt3,7;AAAAAAAAAAAAAAAAA^IB", 12},
      {"\\pt3,7;AAAAAAAAAAAA^I^IB", 12},
      // A hanging first line: the indent is the first stop.
      {"\\pi-2,l2;A^IB", 2 * c9mPara},
      {"\\pl2;A^IB", 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Contents);
    TkxC9mDrawing d;
    auto m = d.load(k.Contents);
    const auto p = c9mPieces(*m);
    ASSERT_GE(p.size(), 2u);
    EXPECT_NEAR(p.back()->GetPoint1().X, k.X, 1e-4);
    EXPECT_NEAR(p.back()->GetPoint1().Y, 0, c9mEps);
  }
}

TEST(C9mLayout, ParagraphIndents) {
  struct Case {
    const char* Contents;
    float Width;
    std::vector<double> LineX;
  } cases[] = {
      // The first line of a paragraph takes both indents, wrapped lines the left one.
      {"\\pi1,l2;aaa bbb", 3, {3 * c9mPara, 2 * c9mPara}},
      {"\\pi-1,l2;AAA\\PBBB", 0, {1 * c9mPara, 1 * c9mPara}},
      // A negative first line ends at the margin.
      {"\\pi-3,l2;AAA", 0, {0}},
      {"AAA\\P\\pi1;BBB", 0, {0, 1 * c9mPara}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Contents);
    TkxC9mDrawing d;
    auto m = d.load(k.Contents, k.Width);
    std::vector<double> xs;
    for (TkxDXFText* t : c9mPieces(*m))
      if (MTextPieceRecord(*t).StartsLine) xs.push_back(t->GetPoint1().X);
    ASSERT_EQ(xs.size(), k.LineX.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], k.LineX[i], 1e-4);
  }
}

TEST(C9mLayout, StackedFractions) {
  struct Case {
    const char* Contents;
    std::vector<C9mPiece> Pieces;
  } cases[] = {
      {"\\S1/2;", {{"1", 0, 0, 1}, {"2", 0, -1, 3}}},
      // The stack is taller than the plain text: the text sits at its bottom.
      {"AB\\S1/2;", {{"AB", 0, -1, 0}, {"1", 1, 0, 1}, {"2", 1, -1, 3}}},
      {"\\S1^2;", {{"1", 0, 0, 2}, {"2", 0, -1, 3}}},
      // The narrower part is centred by blanks.
      {"\\S1/2345;", {{"  1  ", 0, 0, 1}, {"2345", 0, -1, 3}}},
      {"\\S1/234;", {{"1", 0, 0, 1}, {"234", 0, -1, 3}}},
      {"\\S1#2;", {{"1", 0, 0, 8}, {"2", 0.5, -1, 9}}},
      {"\\S^2;", {{"2", 0, -1, 3}}},
      {"\\S1^;", {{"1", 0, 0, 5}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Contents);
    TkxC9mDrawing d;
    auto m = d.load(k.Contents);
    c9mExpectPieces(*m, k.Pieces);
  }
  // The upper part of a "/" fraction draws the bar as its underline.
  TkxC9mDrawing d;
  auto m = d.load("\\S1/2;");
  EXPECT_TRUE(c9mPieces(*m)[0]->GetFont().GetStyle() & kxMTextUnderline);
}

TEST(C9mLayout, DiagonalBarOfHashStack) {
  TkxC9mDrawing d;
  auto m = d.load("\\S1#2;");
  TkxDXFLine* bar = nullptr;
  int lines = 0;
  for (int32_t i = 0; i < m->GetBlock()->GetEntityCount(); ++i)
    if (auto* l = kx_cast<TkxDXFLine>(m->GetBlock()->GetEntity(i))) {
      bar = l;
      ++lines;
    }
  ASSERT_EQ(lines, 1);
  const TFPoint a = bar->GetPoint(), b = bar->Point1;
  // Through the point between the parts, twice the piece height long, at 55 degrees.
  EXPECT_NEAR((a.X + b.X) / 2, 0.5, c9mEps);
  EXPECT_NEAR((a.Y + b.Y) / 2, -1, c9mEps);
  EXPECT_NEAR(std::hypot(a.X - b.X, a.Y - b.Y), 2, c9mEps);
  EXPECT_NEAR(std::atan2(a.Y - b.Y, a.X - b.X) * 180 / M_PI, 55, 1e-6);
}

TEST(C9mLayout, LineSpacing) {
  struct Case {
    float Factor;
    uint8_t Style;
    double SecondY;
  } cases[] = {{1, 1, -1}, {2, 1, -2}, {0.5f, 2, -0.5}};
  for (const Case& k : cases) {
    TkxC9mDrawing d;
    TkxDXFMText m;
    m.Contents = "A\\PB\\PC";
    m.TextHeight = 1;
    m.LineSpacingFactor = k.Factor;
    m.LineSpacingStyle = k.Style;
    m.Loaded(&d.Conv);
    const auto p = c9mPieces(m);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NEAR(p[1]->GetPoint1().Y, k.SecondY, c9mEps);
    EXPECT_NEAR(p[2]->GetPoint1().Y, 2 * k.SecondY, c9mEps);
  }
  // Drawings that are not mirrored build their lines upwards.
  TkxC9mDrawing d;
  d.Conv.NoMirror = false;
  auto m = d.load("A\\PB");
  EXPECT_NEAR(c9mPieces(*m)[1]->GetPoint1().Y, 1, c9mEps);
}

TEST(C9mLayout, CentredAndRightLinesInTheWidth) {
  struct Case {
    uint8_t Attachment;
    float Width;
    std::vector<double> X;  // of the line starts
  } cases[] = {
      {1, 4, {0, 0}},
      {2, 4, {1.5, 1}},  // a line of 1 and one of 2 in 4
      {3, 4, {3, 2}},
      {9, 4, {3, 2}},
      // Without a width the widest line sets it.
      {2, 0, {0.5, 0}},
      // The widest line raises a smaller width.
      {2, 1.5f, {0.5, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << int(k.Attachment) << " width " << k.Width);
    TkxC9mDrawing d;
    auto m = d.load("AB\\PCDEF", k.Width, k.Attachment);
    std::vector<double> xs;
    for (TkxDXFText* t : c9mPieces(*m)) xs.push_back(t->GetPoint1().X);
    ASSERT_EQ(xs.size(), k.X.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], k.X[i], c9mEps);
  }
}

TEST(C9mLayout, TableCellsTrimBlankEnds) {
  TkxC9mDrawing d;
  auto m = d.load("  AB  {\\C1; }", 4, 2, true);
  const auto p = c9mPieces(*m);
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0]->GetText(), "AB");
  EXPECT_NEAR(p[0]->GetPoint1().X, 1.5, c9mEps);
}

TEST(C9mLayout, FramesOfToleranceRows) {
  TkxC9mDrawing d;
  TkxDXFMText m;
  m.Contents = "%%vAB%%vC\\PD";
  m.TextHeight = 1;
  std::vector<TkxDXFEntity*> frames;
  ASSERT_TRUE(m.ParseContents(&d.Conv, &frames, 4, TkxColorCAD()));
  int polylines = 0, lines = 0;
  for (TkxDXFEntity* e : frames) {
    if (auto* l = kx_cast<TkxDXFLine>(e)) {
      ++lines;
      EXPECT_NEAR(l->GetPoint().Y, 0, c9mEps);  // first row: from 0 down to -4
      EXPECT_NEAR(l->Point1.Y, -4, c9mEps);
    }
    if (kx_cast<TkxDXFLWPolyline>(e)) ++polylines;
  }
  EXPECT_EQ(polylines, 2);  // one box per row
  EXPECT_EQ(lines, 1);      // one separator between AB and C
  const auto p = c9mPieces(m);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[0]->GetPoint1().X, 1, c9mEps);  // a quarter gap in
  EXPECT_NEAR(p[0]->GetPoint1().Y, -1, c9mEps);
  EXPECT_NEAR(p[1]->GetPoint1().X, 2 + 2, c9mEps);  // half a gap after AB
  EXPECT_NEAR(p[2]->GetPoint1().Y, -4 - 1, c9mEps);  // second row
  for (TkxDXFEntity* e : frames) delete e;
}

TEST(C9mLayout, HostileContentsStayBounded) {
  const char* cases[] = {"\\", "{{{{", "}}}}", "\\S", "\\S/;", "\\S#;", "^", "\\P\\P\\P", "\\pt;", "\\H;X",
                         "\\H0;X", "\\W0;X", "\\pi-1e300;X", "\\S1/2;\\S3#4;\\S5^6;^I^I^I"};
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    TkxC9mDrawing d;
    auto m = d.load(c, 0.001f);
    for (TkxDXFText* t : c9mPieces(*m)) EXPECT_FALSE(std::isnan(t->GetPoint1().Y));
  }
}

// ---- a real face ----

TEST(C9mLayout, LiberationSansLinesAndWrapping) {
  if (GetFontFileName("Liberation Sans").empty()) GTEST_SKIP() << "Liberation Sans is not installed";
  IkxTextFonts* old = UseTextFonts(nullptr);
  TkxDXFConverter c;
  c.StyleByName("STANDARD")->TrueTypeName = "Liberation Sans";
  const auto make = [&](const char* S, float W) {
    auto m = std::make_unique<TkxDXFMText>();
    m->Contents = S;
    m->TextHeight = 10;
    m->RectWidth = W;
    m->Loaded(&c);
    return m;
  };
  const auto width = [](const TkxDXFMText& M) {
    TFRect b;
    M.GetBlock()->GetBox(b);
    return b.Right - b.Left;
  };
  const auto one = make("Wort", 0), two = make("Wort Wort", 0);
  ASSERT_GT(width(*one), 0);
  // The blank adds about 0.28 em beside the word's advance.
  EXPECT_NEAR((width(*two) - 2 * width(*one)) / 10, 0.28 + 0.03, 0.1);
  // Four words in a width of a little more than two wrap into two lines.
  const auto four = make("Wort Wort Wort Wort", float(width(*two) * 1.05));
  EXPECT_EQ(c9mLines(*four), (std::vector<std::string>{"Wort Wort", "Wort Wort"}));
  const auto p = c9mPieces(*four);
  ASSERT_EQ(p.size(), 2u);
  // Lines follow each other at about five thirds of the text height: the
  // face's ascent and descent and the descent of "0".
  EXPECT_NEAR(p[1]->GetPoint1().Y / -10, 5.0 / 3, 0.05);
  EXPECT_NEAR(width(*four) / width(*two), 1.0, 1e-6);
  // A taller piece pushes its line's base line down by the height difference.
  const auto mixed = make("{\\H2x;W}w", 0);
  const auto q = c9mPieces(*mixed);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_NEAR(q[1]->GetPoint1().Y, -10, 1e-6);
  UseTextFonts(old);
}

// ---- a small shape font ----

struct TkxC9mShapeFontDir {
  std::string Dir;
  TkxC9mShapeFontDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "c9m_shx_XXXXXX").string();
    Dir = mkdtemp(templ.data()) ? templ : "";
    using namespace c9s_shxbuilder;
    // Each letter: a square 4 wide and 8 high, then a step of 6; 10 units
    // above the base line, 2 below.
    const Bytes square{1, 0x84, 0x40, 0x8C, 0x48, 2, 0x60, 0};
    WriteFile(Dir + "/c9mbox.shx", ShapesFont({{0, "C9M", {10, 2, 0, 0}},
                                               {32, "", {2, 0x60, 0}},
                                               {48, "", square},
                                               {64, "", square},
                                               {65, "", square},
                                               {66, "", square},
                                               {67, "", square}}));
  }
  ~TkxC9mShapeFontDir() {
    std::error_code e;
    std::filesystem::remove_all(Dir, e);
  }
};

TEST(C9mLayout, ShapeFontPiecesFollowTheirAdvance) {
  TkxC9mShapeFontDir fonts;
  ASSERT_FALSE(fonts.Dir.empty());
  IkxTextFonts* old = UseTextFonts(nullptr);
  TkxDXFConverter c;
  c.SHXSearchPath = fonts.Dir + ";";
  c.StyleByName("STANDARD")->PrimaryFont = "c9mbox.shx";
  c.StyleByName("STANDARD")->Loaded(&c);
  TkxDXFMText m;
  m.Contents = "AB{\\C1;C}\\PA B C";
  m.TextHeight = 2;  // 0.2 per unit
  m.Loaded(&c);
  const auto p = c9mPieces(m);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_FALSE(p[0]->IsTrueType());
  // C starts one advance (12 units) after A, not at the ink of B.
  EXPECT_NEAR(p[1]->GetPoint1().X, 2.4, 1e-6);
  EXPECT_NEAR(p[0]->GetPoint1().Y, 0, 1e-6);
  TFRect b;
  p[0]->GetBox(b);
  // The line's top is the text height above the base line; the squares
  // reach 8 of its 10 units.
  EXPECT_NEAR(b.Bottom, -2, 1e-6);
  EXPECT_NEAR(b.Top, -0.4, 1e-6);
  // The next line starts below the first line's letters.
  EXPECT_LT(p[2]->GetPoint1().Y, -2);
  // Wrapped at the blanks into three lines of one letter each.
  m.RectWidth = 1.5;
  m.Contents = "A B C";
  m.Loaded(&c);
  EXPECT_EQ(c9mLines(m), (std::vector<std::string>{"A", "B", "C"}));
  UseTextFonts(old);
}

}  // namespace c9m_layout
