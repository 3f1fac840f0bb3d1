/*
 * Feeds MTEXT content strings to the parser and checks the pieces it cuts them into: their text,
 * their formatting and the layout record with breaks, tabs, indents and stacking. A test sets up
 * the base formatting and the mode switches, calls Parse and then reads Pieces. Each Parse
 * replaces the pieces of the one before, so a parser can be reused within a test, but its base and
 * switches stay as they were set. The tables therefore build a new parser for each row. Text is
 * compared as UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/entities/base/kxmtextparser.h"

namespace c8_mtext_test {

using namespace kv::cad;

// The base height of 2 is what the relative heights in the tests start from: a factor of 2 gives 4
// and a factor of 0.5 gives 1.
TkxMTextParser MakeParser() {
  TkxMTextParser M;
  M.Base.FontName = "txt.shx";
  M.Base.Height = 2;
  return M;
}

std::vector<std::string> Texts(const TkxMTextParser& M) {
  std::vector<std::string> T;
  for (const auto& P : M.Pieces) T.push_back(P.Text);
  return T;
}

TEST(C8MText, SplitsContentsIntoPieces) {
  struct Case {
    const char* Contents;
    std::vector<std::string> Expected;
  };
  // Format codes leave no text, while unknown or unfinished ones such as \q, \S1/2 without its
  // semicolon or \U+00 stay as written. Neighbouring Unicode escapes share a piece, but the plain
  // text after them starts a new one. In \M+182A0 the 1 selects Japanese and 82A0 is the Shift-JIS
  // code of U+3042, hence the three UTF-8 bytes.
  const Case Cases[] = {
      {"{\\H2x;AB}C", {"AB", "C"}},
      {"A\\PB", {"A", "B"}},
      {"\\U+0041\\U+0042x", {"AB", "x"}},
      {"a\\~b", {"a", " ", "b"}},
      {"x\\qy", {"x", "\\qy"}},
      {"a\\\\b", {"a\\b"}},
      {"ab\\", {"ab\\"}},
      {"\\S1/2", {"\\S1/2"}},
      {"a^Ib", {"a", "b"}},
      {"a^xb", {"a^xb"}},
      {"ab^", {"ab"}},
      {"a;b", {"a;b"}},
      {"\\\\x", {"\\x"}},
      {"\\fArial|b0|i0|c0|p34;x;", {"x;"}},
      {"\\A1;;", {";"}},
      {"\\Mx", {"\\Mx"}},
      {"\\U+00", {"\\U+00"}},
      {"\\M+182A0z", {"\xE3\x81\x82", "z"}},
      // An invalid Korean pair: a replacement character, the text goes on.
      {"A\\M+3A2E8B", {"A", "\xEF\xBF\xBD", "B"}},
      {"%%d%%P", {"\xC2\xB0\xC2\xB1"}},
      {"%%c20", {"\xE2\x88\x85", "20"}},
      {"%%127", {"%%127"}},
      {"\\fArial|b1|i0;Text", {"Text"}},
      {"\\T2;\\W0.8;x", {"x"}},
      {"\\pxqc;Mitte", {"Mitte"}},
      {"{}{}", {}},
  };
  for (const auto& C : Cases) {
    auto M = MakeParser();
    M.Parse(C.Contents);
    EXPECT_EQ(Texts(M), C.Expected) << C.Contents;
  }
}

// Parse reports whether there is something to show; blanks alone, even inside a group, do not
// count.
TEST(C8MText, BlankContentsGiveNothing) {
  for (const char* S : {"", "   ", "{ }"}) {
    auto M = MakeParser();
    EXPECT_FALSE(M.Parse(S)) << S;
  }
  auto M = MakeParser();
  EXPECT_TRUE(M.Parse("a"));
}

TEST(C8MText, FormatCodesSetPieceAttributes) {
  struct Case {
    const char* Contents;
    // A plain function pointer is enough because the lambdas capture nothing.
    bool (*Check)(const TkxMTextPiece&);
  };
  // Oblique angles are shifted by half turns into the range from 0 to 180: 400 - 360 = 40 and -30
  // + 180 = 150. Y moves with the height against the base of 2: 3.5 gives 1.5 and 1 gives -1, but
  // centred text (\A1) takes half, (4 - 2) / 2 = 1. A font name that cannot be used falls back to
  // simplex.shx after \F and to Arial after \f, whereas an empty name keeps the base font.
  const Case Cases[] = {
      {"\\Q100;x", [](const TkxMTextPiece& P) { return P.ObliqueAngle == 100; }},
      {"\\Q400;x", [](const TkxMTextPiece& P) { return P.ObliqueAngle == 40; }},
      {"\\Q-30;x", [](const TkxMTextPiece& P) { return P.ObliqueAngle == 150; }},
      {"\\fArial|b1|i0;x",
       [](const TkxMTextPiece& P) {
         // The style is a set of bits, so bold and italic are tested one by one.
         return P.TrueType && P.FontName == "Arial" && (P.FontStyle & kxMTextBold) && !(P.FontStyle & kxMTextItalic);
       }},
      {"\\Fromans;x", [](const TkxMTextPiece& P) { return !P.TrueType && P.FontName == "romans.shx"; }},
      {"\\fromans.SHX;x", [](const TkxMTextPiece& P) { return !P.TrueType && P.FontName == "romans.shx"; }},
      {"\\Farial.ttf;x", [](const TkxMTextPiece& P) { return P.TrueType && P.FontName == "arial.ttf"; }},
      {"\\F\\U+4E2D;x", [](const TkxMTextPiece& P) { return !P.TrueType && P.FontName == "simplex.shx"; }},
      {"\\f\\U+4E2D;x", [](const TkxMTextPiece& P) { return P.TrueType && P.FontName == "Arial"; }},
      {"\\f;x", [](const TkxMTextPiece& P) { return P.FontName == "txt.shx"; }},
      {"\\fArial|c238;x", [](const TkxMTextPiece& P) { return P.CharSet == 238 && P.Color.Value == 256; }},
      // A character set out of the range of a byte keeps the default.
      {"\\fArial|c1e30;x", [](const TkxMTextPiece& P) { return P.CharSet == 1; }},
      {"\\C1;x", [](const TkxMTextPiece& P) { return P.Color.Kind == 0 && P.Color.Value == 1; }},
      {"\\Crot;x", [](const TkxMTextPiece& P) { return P.Color.Kind == 0 && P.Color.Value == 0; }},
      {"\\c16711680;x", [](const TkxMTextPiece& P) { return P.Color.Kind == 1 && P.Color.Value == 0xFF0000; }},
      {"\\W0.8;x", [](const TkxMTextPiece& P) { return P.WidthFactor == 0.8; }},
      {"\\W;x", [](const TkxMTextPiece& P) { return P.WidthFactor == 1; }},
      {"\\A1;x", [](const TkxMTextPiece& P) { return P.VAlign == 4; }},
      {"\\A2;x", [](const TkxMTextPiece& P) { return P.VAlign == 5; }},
      {"\\A0;x", [](const TkxMTextPiece& P) { return P.VAlign == 3; }},
      {"\\Lx", [](const TkxMTextPiece& P) { return P.FontStyle == kxMTextUnderline; }},
      {"\\O\\Lx", [](const TkxMTextPiece& P) { return P.FontStyle == (kxMTextUnderline | kxMTextOverline); }},
      {"\\L\\lx", [](const TkxMTextPiece& P) { return P.FontStyle == 0; }},
      {"\\H3.5;x", [](const TkxMTextPiece& P) { return P.Height == 3.5 && P.Y == 1.5; }},
      {"\\H0.5x;x", [](const TkxMTextPiece& P) { return P.Height == 1 && P.Y == -1; }},
      {"\\A1;\\H4;x", [](const TkxMTextPiece& P) { return P.Height == 4 && P.Y == 1; }},
      {"\\H;x", [](const TkxMTextPiece& P) { return P.Height == 1; }},
      {"\\I1;x", [](const TkxMTextPiece& P) { return P.ObliqueAngle == 15; }},
      {"\\fArial|i1;x", [](const TkxMTextPiece& P) { return P.ObliqueAngle == 0; }},
  };
  for (const auto& C : Cases) {
    auto M = MakeParser();
    M.Parse(C.Contents);
    ASSERT_EQ(M.Pieces.size(), 1u) << C.Contents;
    EXPECT_EQ(M.Pieces[0].Text, "x") << C.Contents;
    EXPECT_TRUE(C.Check(M.Pieces[0])) << C.Contents;
  }
}

TEST(C8MText, GroupsKeepAndRestoreFormatting) {
  auto M = MakeParser();
  // The factor applies to the height in force, 2 * 2 = 4, and the closing brace brings back 2 for
  // the C.
  M.Parse("{\\H2x;AB}C");
  ASSERT_EQ(M.Pieces.size(), 2u);
  EXPECT_EQ(M.Pieces[0].Height, 4);
  EXPECT_EQ(M.Pieces[1].Height, 2);

  // Later codes build on the formatting of the piece before them.
  M.Parse("\\H3;A\\C1;B");
  ASSERT_EQ(M.Pieces.size(), 2u);
  EXPECT_EQ(M.Pieces[1].Height, 3);
  EXPECT_EQ(M.Pieces[1].Color.Value, 1);

  // A group inside formatted text starts from that formatting, and the text
  // after the group returns to it.
  M.Parse("\\H3;A{\\C1;B}C");
  ASSERT_EQ(Texts(M), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(M.Pieces[1].Height, 3);
  EXPECT_EQ(M.Pieces[1].Color.Value, 1);
  EXPECT_EQ(M.Pieces[2].Height, 3);
  EXPECT_EQ(M.Pieces[2].Color.Value, 256);

  // Text after a Unicode escape keeps the formatting in force.
  M.Parse("\\H5;\\U+0041x");
  ASSERT_EQ(M.Pieces.size(), 2u);
  EXPECT_EQ(M.Pieces[1].Height, 5);
}

TEST(C8MText, ParagraphsTabsAndLines) {
  auto M = MakeParser();
  M.Parse("A\\PB");
  ASSERT_EQ(M.Pieces.size(), 2u);
  EXPECT_EQ(M.Pieces[0].Rec.StartsParagraph, 1);
  EXPECT_EQ(M.Pieces[1].Rec.StartsParagraph, 1);
  EXPECT_EQ(M.Pieces[1].Rec.StartsLine, 1);
  EXPECT_EQ(M.Pieces[1].Rec.ParagraphBreaks, 1);

  // Both paragraph codes are counted on the next piece with text, as no empty piece is made for
  // the blank paragraph. The |P splits the text too, but adds no break.
  M.Parse("A\\P\\PB|PC");
  ASSERT_EQ(Texts(M), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(M.Pieces[1].Rec.ParagraphBreaks, 2);
  EXPECT_EQ(M.Pieces[2].Rec.ParagraphBreaks, 0);

  // Tabs are counted on the piece that follows them. The line feed ^J starts a new line, and the
  // count does not carry over to c.
  M.Parse("a^I^Ib^Jc");
  ASSERT_EQ(Texts(M), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(M.Pieces[1].Rec.TabCount, 2);
  EXPECT_EQ(M.Pieces[2].Rec.TabCount, 0);
  EXPECT_EQ(M.Pieces[2].Rec.StartsLine, 1);

  M.Parse("\\pi2,l3,t4,8;x");
  ASSERT_EQ(M.Pieces.size(), 1u);
  // Indents and tab stops are all scaled by 0.999963199872, so 2 becomes 1.999926399744. The stops
  // are compared as float, the indents as double. The reference points into Pieces and must not be
  // used after the next Parse.
  const auto& R = M.Pieces[0].Rec;
  EXPECT_DOUBLE_EQ(R.FirstIndent, 1.999926399744);
  EXPECT_DOUBLE_EQ(R.LeftIndent, 2.999889599616);
  ASSERT_EQ(R.TabStopCount, 2);
  EXPECT_FLOAT_EQ(R.TabStops[0], 3.999852799488f);
  EXPECT_FLOAT_EQ(R.TabStops[1], 7.999705598976f);

  // Indents and tab stops carry on to later pieces; a new tab code replaces
  // the stops; more than fifteen are dropped.
  M.Parse("\\pt1,2;a\\C1;b\\pt5;c\\pt1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17;d");
  ASSERT_EQ(M.Pieces.size(), 4u);
  EXPECT_EQ(M.Pieces[1].Rec.TabStopCount, 2);
  EXPECT_EQ(M.Pieces[2].Rec.TabStopCount, 1);
  // Seventeen stops were given; the last two are gone.
  EXPECT_EQ(M.Pieces[3].Rec.TabStopCount, 15);
}

// Texts of other programs: a colour code without its ";" inside an open
// group keeps the rest of its paragraph, and a column break goes on in a
// new paragraph instead of standing in the text.
TEST(C8MText, ColumnBreaksAndColourCodesWithoutTheirEnd) {
  struct Case {
    const char* Contents;
    std::vector<std::string> Texts;
    std::vector<int> Colours;      // colour index of each piece
    std::vector<int> Paragraphs;   // paragraph breaks before each piece
  };
  // In the first row the index ends at the R, the first character that is no digit, and since the
  // group is never closed colour 1 also holds after the paragraph break. A closed group returns to
  // 256, as in the third row. A colour code with no text after it gives no piece.
  const Case Cases[] = {
      {"{\\C1Rot weiter\\Pzweite", {"Rot weiter", "zweite"}, {1, 1}, {0, 1}},
      {"{\\C1;Rot\\Pweiter", {"Rot", "weiter"}, {1, 1}, {0, 1}},
      {"A {\\C3gr\xC3\xBCn} B", {"A ", "gr\xC3\xBCn", " B"}, {256, 3, 256}, {0, 0, 0}},
      {"Spalte 1\\NSpalte 2", {"Spalte 1", "Spalte 2"}, {256, 256}, {0, 1}},
      {"{\\C2;a\\Nb}c", {"a", "b", "c"}, {2, 2, 256}, {0, 1, 0}},
      {"\\C5", {}, {}, {}},
  };
  for (const auto& C : Cases) {
    auto M = MakeParser();
    M.Base.Color = TkxColorCAD(0, 256);
    M.Parse(C.Contents);
    ASSERT_EQ(Texts(M), C.Texts) << C.Contents;
    // The ASSERT on the texts has fixed the number of pieces, so the indices stay within the row's
    // lists.
    for (std::size_t I = 0; I < M.Pieces.size(); ++I) {
      EXPECT_EQ(M.Pieces[I].Color.Value, C.Colours[I]) << C.Contents << " piece " << I;
      EXPECT_EQ(M.Pieces[I].Rec.ParagraphBreaks, C.Paragraphs[I]) << C.Contents << " piece " << I;
    }
  }
}

// A non-breaking space becomes a blank piece of its own, and its count does not carry over to the
// b.
TEST(C8MText, NonBreakingSpaces) {
  auto M = MakeParser();
  M.Parse("a\\~b");
  ASSERT_EQ(M.Pieces.size(), 3u);
  EXPECT_EQ(M.Pieces[1].Rec.NbspCount, 1);
  EXPECT_EQ(M.Pieces[1].Rec.IsBlank, 1);
  EXPECT_EQ(M.Pieces[2].Rec.NbspCount, 0);
}

TEST(C8MText, StackedText) {
  struct Case {
    const char* Contents;
    std::vector<std::string> Texts;
    // The kind tells both the separator and the place. A full pair gives 1 and 3 for a slash, 2
    // and 3 for a caret, 8 and 9 for a hash; a part standing alone after a slash or hash gets a
    // kind of its own, 5 to 7 or 10. Text that is not stacked has 0.
    std::vector<int> Kinds;
    bool Bars;
  };
  // A part that is empty or blank gives no piece, so a blank before the caret counts as no upper
  // part. Blanks leading the lower part are dropped, while a short upper part is padded on both
  // sides over a longer lower one.
  const Case Cases[] = {
      {"\\S1/2;", {"1", "2"}, {1, 3}, false},
      {"\\S1^2;", {"1", "2"}, {2, 3}, false},
      {"\\S1#2;", {"1", "2"}, {8, 9}, true},
      {"\\S^2;", {"2"}, {3}, false},
      {"\\S ^2;", {"2"}, {3}, false},
      {"\\S#2;", {"2"}, {10}, true},
      {"\\S1/;", {"1"}, {5}, false},
      {"\\S1#;", {"1"}, {7}, true},
      {"\\S/2;", {"2"}, {6}, false},
      {"\\S/;", {}, {}, false},
      {"\\S12;", {"12"}, {0}, false},
      {"\\S1/1000;", {"  1  ", "1000"}, {1, 3}, false},
      {"\\S1/  2;x", {"1", "2", "x"}, {1, 3, 0}, false},
  };
  for (const auto& C : Cases) {
    auto M = MakeParser();
    M.Parse(C.Contents);
    EXPECT_EQ(Texts(M), C.Texts) << C.Contents;
    std::vector<int> Kinds;
    for (const auto& P : M.Pieces) Kinds.push_back(P.Rec.StackKind);
    EXPECT_EQ(Kinds, C.Kinds) << C.Contents;
    EXPECT_EQ(M.DiagonalBars, C.Bars) << C.Contents;
  }
}

TEST(C8MText, SpecialCodesAndAnsiMode) {
  TkxMTextParser M;
  // The literal is split because a hex escape would otherwise take the following 1 as another
  // digit. Without ANSI mode the numeric code stays as written, and so does the pair of percent
  // signs at the end.
  EXPECT_EQ(M.ReplaceSpecialCodes("%%D1%%177%%"), "\xC2\xB0" "1%%177%%");
  M.UsesAnsiText = true;
  // ANSI mode replaces 177 by the plus-minus sign, but neither the code 000 nor one with fewer
  // than three digits.
  EXPECT_EQ(M.ReplaceSpecialCodes("%%177%%000%%1"), "\xC2\xB1%%000%%1");

  // In ANSI mode a diameter escape is not merged into the piece before it.
  M.Parse("\\U+0041\\U+2205");
  EXPECT_EQ(Texts(M), (std::vector<std::string>{"A", "\xE2\x88\x85"}));
  M.UsesAnsiText = false;
  M.Parse("\\U+0041\\U+2205");
  EXPECT_EQ(Texts(M), (std::vector<std::string>{"A\xE2\x88\x85"}));
}

// In frame mode %%v, in either case, ends a piece and marks the next one, so the first piece has
// no mark. Without that mode the code is ordinary text.
TEST(C8MText, FrameSeparators) {
  auto M = MakeParser();
  M.FrameMode = true;
  M.Parse("a%%vb%%Vc");
  ASSERT_EQ(Texts(M), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(M.Pieces[0].Rec.FrameSeparator, 0);
  EXPECT_EQ(M.Pieces[1].Rec.FrameSeparator, 1);
  EXPECT_EQ(M.Pieces[2].Rec.FrameSeparator, 1);
  M.FrameMode = false;
  M.Parse("a%%vb");
  EXPECT_EQ(Texts(M), (std::vector<std::string>{"a%%vb"}));
}

TEST(C8MText, DamagedContentsEndSoundly) {
  const char* Cases[] = {
      "\\",       "|",        "^",          "{",        "}}}}a",       "\\H",     "\\H1.2.3,4x",
      "\\pt",     "\\pi,,,",  "\\U+",       "\\U+12",   "\\M+1",       "\\M+9ZZZZ", "\\S",
      "\\fArial", "\\f\\U+",  "\\C",        "\\c|",     "\\Q",         "\\A",     "\\W",
      "%%",       "%%v",      "\\~",        "\\$",      "|||",         "\\H1e999;x", "\\U+D800x",
  };
  for (const char* S : Cases) {
    auto M = MakeParser();
    M.Parse(S);
    // Whatever the damage, a piece must carry text in one of its two fields. The return value of
    // Parse is not checked, because some of these strings hold nothing to show.
    for (const auto& P : M.Pieces) EXPECT_FALSE(P.Text.empty() && P.UnicodeText.empty()) << S;
  }
  auto M = MakeParser();
  M.Parse("\\U+D800x");
  EXPECT_EQ(Texts(M), (std::vector<std::string>{"\xEF\xBF\xBD", "x"}));

  // Deep nesting and long runs of codes stay linear.
  const std::string Deep = std::string(200000, '{') + "x" + std::string(200000, '}');
  M.Parse(Deep);
  EXPECT_EQ(Texts(M), (std::vector<std::string>{"x"}));
  std::string Heights;
  // Unlimited, 2 * 10^5000 would overflow a double, whose largest value is about 1.8e308, so the
  // height has to be kept finite.
  for (int I = 0; I < 5000; ++I) Heights += "\\H10x;";
  M.Parse(Heights + "y");
  ASSERT_EQ(M.Pieces.size(), 1u);
  EXPECT_TRUE(std::isfinite(M.Pieces[0].Height));
}

}  // namespace c8_mtext_test
