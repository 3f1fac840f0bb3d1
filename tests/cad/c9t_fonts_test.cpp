// Texts measured with real fonts: an installed TrueType face (Liberation
// Sans) and a small shape font written for the test.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "c9s_shxbuilder.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/fonts/kxfonttable.h"

namespace c9t_fonts {
using namespace kv::cad;

// The box of a loaded text.
TFRect c9tFontBox(TkxDXFConverter& C, const char* S, double Height, uint8_t H = 0, TFPoint P1 = UnsetFPoint) {
  TkxDXFText t;
  t.SetText(S);
  t.SetHeight(Height);
  t.SetPoint({10, 20, 0});
  t.SetPoint1(P1);
  t.HAlign = H;
  t.Loaded(&C);
  TFRect b;
  t.GetBox(b);
  return b;
}

TEST(C9tFonts, LiberationSansMeasuresInProportion) {
  if (GetFontFileName("Liberation Sans").empty()) GTEST_SKIP() << "Liberation Sans is not installed";
  TkxDXFConverter c;
  c.StyleByName("STANDARD")->TrueTypeName = "Liberation Sans";
  const auto width = [](const TFRect& B) { return B.Right - B.Left; };
  const auto height = [](const TFRect& B) { return B.Top - B.Bottom; };
  const TFRect h1 = c9tFontBox(c, "H", 10), h2 = c9tFontBox(c, "HH", 10), h4 = c9tFontBox(c, "HHHH", 10);
  ASSERT_FALSE(IsBadRect(h1));
  // Each further H adds one advance.
  EXPECT_NEAR((width(h4) - width(h2)) / (width(h2) - width(h1)), 2.0, 1e-6);
  // The height is that of capitals (0.69 em), the advance of H 0.72 em.
  EXPECT_NEAR((width(h2) - width(h1)) / 10, 0.722 / 0.688, 0.05);
  EXPECT_NEAR(height(h1) / 10, 1.0, 0.1);
  EXPECT_NEAR(h1.Left, 10, 1.5);
  EXPECT_NEAR(h1.Bottom, 20, 1e-6);
  // Twice the height, twice the size.
  const TFRect big = c9tFontBox(c, "HH", 20);
  EXPECT_NEAR(width(big) / width(h2), 2.0, 1e-6);
  EXPECT_NEAR(height(big) / height(h2), 2.0, 1e-6);
  // "i" is much narrower than "W"; "g" reaches below the base line.
  EXPECT_LT(width(c9tFontBox(c, "i", 10)) / width(c9tFontBox(c, "W", 10)), 0.4);
  EXPECT_LT(c9tFontBox(c, "g", 10).Bottom, 19);
  // Fit and aligned texts end at their second point.
  const TFRect fit = c9tFontBox(c, "Wand", 10, 5, {60, 20, 0});
  EXPECT_NEAR(fit.Left, 10, 1e-6);
  EXPECT_NEAR(fit.Right, 60, 1e-6);
  const TFRect aligned = c9tFontBox(c, "Wand", 10, 3, {60, 20, 0});
  EXPECT_NEAR(aligned.Right, 60, 1e-6);
  EXPECT_GT(height(aligned), height(fit) * 1.2);
}

struct TkxC9tShapeFontDir {
  std::string Dir;
  TkxC9tShapeFontDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "c9t_shx_XXXXXX").string();
    Dir = mkdtemp(templ.data()) ? templ : "";
    using namespace c9s_shxbuilder;
    // Each letter: a square 4 wide and 8 high, then a step of 6.
    const Bytes square{1, 0x84, 0x40, 0x8C, 0x48, 2, 0x60, 0};
    WriteFile(Dir + "/c9tbox.shx",
              ShapesFont({{0, "C9T", {10, 2, 0, 0}}, {65, "", square}, {66, "", square}, {67, "", square}}));
  }
  ~TkxC9tShapeFontDir() {
    std::error_code e;
    std::filesystem::remove_all(Dir, e);
  }
};

TEST(C9tFonts, ShapeFontMeasuresAndOutlines) {
  TkxC9tShapeFontDir fonts;
  ASSERT_FALSE(fonts.Dir.empty());
  struct Case {
    uint8_t H;
    double Left;
  } cases[] = {{0, 10}, {1, 30 - 1.2}, {2, 30 - 2.4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.H));
    TkxDXFConverter c;
    c.SHXSearchPath = fonts.Dir + ";";
    c.StyleByName("STANDARD")->PrimaryFont = "c9tbox.shx";
    c.StyleByName("STANDARD")->Loaded(&c);
    TkxDXFText t;
    t.SetText("AB");
    t.SetHeight(2);  // 10 units above the base line: 0.2 per unit
    t.SetPoint({10, 20, 0});
    t.SetPoint1({30, 20, 0});
    t.HAlign = k.H;
    t.Loaded(&c);
    EXPECT_FALSE(t.IsTrueType());
    TFRect b;
    t.GetBox(b);
    ASSERT_FALSE(IsBadRect(b));
    EXPECT_NEAR(b.Left, k.Left, 1e-6);
    EXPECT_NEAR(b.Right, k.Left + 2.0, 1e-6);  // ink of two squares: 10 units
    EXPECT_NEAR(b.Bottom, 20, 1e-6);
    EXPECT_NEAR(b.Top, 21.6, 1e-6);

    std::vector<std::vector<TFPoint>> lines;
    t.GetOutlines(&lines, 0, nullptr, nullptr, nullptr);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].size(), 5u);
    EXPECT_NEAR(lines[1][0].X, k.Left + 1.2, 1e-6);
    EXPECT_NEAR(lines[1][1].Y, 21.6, 1e-6);
  }
}

}  // namespace c9t_fonts
