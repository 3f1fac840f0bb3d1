// The extended font: width, weight, escapement and orientation carried in
// the name, the direction styles and the font description built from it.

#include <gtest/gtest.h>

#include <string>

#include "cad/fonts/kxmvfont.h"

namespace c9f_mvfont {
using namespace kv::cad;

TEST(C9fExtFont, AnglesAreReducedAndTravelTogether) {
  struct Case {
    int32_t Set;
    int16_t Stored;
    int32_t InLogFont;
  } cases[] = {{4500, 900, 900}, {-4500, -900, 2700}, {3600, 0, 0}, {-10, -10, 3590}, {3599, 3599, 3599}};
  for (const auto& c : cases) {
    TmvExtFont f;
    f.SetName("Arial");
    f.SetOrientation(77);  // kept apart from the escapement
    f.SetEscapement(c.Set);
    EXPECT_EQ(f.GetEscapement(), c.Stored) << c.Set;
    EXPECT_EQ(f.GetOrientation(), 77);
    EXPECT_EQ(f.GetLogFont().lfEscapement, c.InLogFont) << c.Set;
  }

  TmvExtFont f;
  f.SetName("Arial");
  f.SetEscapement(450);
  EXPECT_EQ(f.GetOrientation(), 450);  // was equal to the escapement, moves along
  f.SetOrientation(100);
  f.SetEscapement(300);
  EXPECT_EQ(f.GetOrientation(), 100);
  EXPECT_EQ(f.GetEscapement(), 300);
  kv::platform::LogFont lf = f.GetLogFont();
  EXPECT_EQ(lf.lfEscapement, 300);
  EXPECT_EQ(lf.lfOrientation, 100);
  EXPECT_EQ(lf.lfFaceName, "Arial");
}

TEST(C9fExtFont, NameIsCutPaddedAndResetsTheWords) {
  TmvExtFont f;
  f.SetName("Arial");
  f.SetWidth(12);
  f.SetWeight(650);
  EXPECT_EQ(f.GetWidth(), 12);
  EXPECT_EQ(f.GetWeight(), 650);
  EXPECT_EQ(f.GetName(), "Arial");
  EXPECT_EQ(f.GetRawName().size(), 31u);
  kv::platform::LogFont lf = f.GetLogFont();
  EXPECT_EQ(lf.lfWidth, 12);
  EXPECT_EQ(lf.lfWeight, 650);

  f.SetName("Arial");
  EXPECT_EQ(f.GetWidth(), 0);
  EXPECT_EQ(f.GetWeight(), 0);
  EXPECT_EQ(f.GetName(), "Arial");

  f.SetName("");
  EXPECT_EQ(f.GetName(), "Arial");

  f.SetName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  EXPECT_EQ(f.GetName(), "ABCDEFGHIJKLMNOPQRSTUV");

  // A font without a name takes no words.
  TmvExtFont empty;
  empty.SetWidth(10);
  EXPECT_EQ(empty.GetWidth(), 0);
  EXPECT_EQ(empty.GetRawName(), "");
}

TEST(C9fFontStyle, DirectionsExcludeEachOther) {
  struct Case {
    TmvFontStyles Before, Set, After;
  } cases[] = {
      {fsUpward, fsUpward | fsDownward, fsDownward},
      {fsDownward, fsUpward | fsDownward | fsBold, fsUpward | fsBold},
      {0, fsUpward | fsDownward | fsItalic, fsItalic},
      {fsBold, fsUpward, fsUpward},
  };
  for (const auto& c : cases) {
    TmvFont f;
    f.SetStyle(c.Before);
    f.SetStyle(c.Set);
    EXPECT_EQ(f.GetStyle(), c.After) << int(c.Before) << " " << int(c.Set);
  }

  TmvExtFont f;
  f.SetName("Liberation Sans");
  f.SetHeight(-20);
  f.SetStyle(fsBold | fsItalic | fsUnderline | fsStrikeOut | fsDownward);
  f.SetPitch(TmvFontPitch::Fixed);
  kv::platform::LogFont lf = f.GetLogFont();
  EXPECT_EQ(lf.lfHeight, -20);
  EXPECT_EQ(lf.lfWeight, 700);
  EXPECT_EQ(lf.lfItalic, 1);
  EXPECT_EQ(lf.lfUnderline, 1);
  EXPECT_EQ(lf.lfStrikeOut, 1);
  EXPECT_EQ(lf.lfEscapement, 2700);
  EXPECT_EQ(lf.lfOrientation, 2700);
  EXPECT_EQ(lf.lfPitchAndFamily, 1);
  EXPECT_EQ(lf.lfWidth, 0);
}

TEST(C9fFontStyle, CondensedIsTwoThirdsOfTheNaturalWidth) {
  TmvExtFont f;
  f.SetName("Liberation Sans");
  f.SetHeight(-30);
  f.SetStyle(fsCondensed);
  int32_t condensed = f.GetCondensedWidth();
  EXPECT_GT(condensed, 5);
  EXPECT_LT(condensed, 20);
  EXPECT_EQ(f.GetLogFont().lfWidth, condensed);
  // Twice the height, twice the width (within the rounding).
  f.SetHeight(-60);
  EXPECT_NEAR(f.GetCondensedWidth(), 2 * condensed, 1);
  // The rounding: one size of width 8 and height 16 gives a 20-pixel font
  // (20 * 8 * 2 + 24) div 48 = 7; no height, no width.
  EXPECT_EQ(TmvFont::CondensedWidthOf(20, 8, 16), 7);
  EXPECT_EQ(TmvFont::CondensedWidthOf(-20, 8, 16), 7);
  EXPECT_EQ(TmvFont::CondensedWidthOf(20, 8, 0), 0);
  // A width of its own wins over the condensed style.
  f.SetWidth(9);
  EXPECT_EQ(f.GetLogFont().lfWidth, 9);
}

}  // namespace c9f_mvfont
