// TrueType glyph caches: glyphs made at height 5472, text outlines and boxes
// through a matrix, characters without a prepared glyph, extra codes above
// 255, underline and strike-out, the container of caches and drawing.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/entities/base/kxgeometry.h"
#include "cad/fonts/kxfonts.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"

namespace c9f_glyphs {
using namespace kv::cad;

// A scale matrix for text of the given height (capital height), as the
// text entities build it.
TFMatrix c9fTextMatrix(const TkxTextGlyph& Cache, double Height, double X = 0, double Y = 0) {
  const double s = Height * Cache.GetSizeFactor() / GlyphFontHeight;
  TFMatrix m = MakeScaleMatrixXYZ(s, s, 1);
  m.M[3][0] = X;
  m.M[3][1] = Y;
  return m;
}

class C9fGlyphs : public ::testing::Test {
 protected:
  void SetUp() override {
    Cache = Container.AddFont("Arial", 0, 0);
    ASSERT_NE(Cache, nullptr);
  }
  TkxContainerOfTextGlyphs Container;
  TkxTextGlyph* Cache = nullptr;
};

TEST_F(C9fGlyphs, BoxesGrowWithTheTextHeight) {
  PrepareGlyphs(Cache, "Kartevo W", u"", nullptr);
  ASSERT_GT(Cache->GetScale(), 1);
  EXPECT_GT(Cache->GetAscent(), 0);
  EXPECT_GT(Cache->GetDescent(), 0);
  double width1 = 0;
  for (double h : {1.0, 2.5, 10.0, 1000.0}) {
    // The reference capital is exactly as high as the text.
    TFRect w;
    GetTextBox(Cache, "W", u"", w, nullptr, c9fTextMatrix(*Cache, h));
    EXPECT_NEAR(w.Top - w.Bottom, h, h * 1e-4);
    TFRect box;
    GetTextBox(Cache, "Kartevo", u"", box, nullptr, c9fTextMatrix(*Cache, h, 100, 50));
    EXPECT_NEAR(box.Left, 100, 1e-9);
    EXPECT_GT(box.Right - box.Left, 3 * h);
    if (h == 1.0) width1 = box.Right - box.Left;
    EXPECT_NEAR(box.Right - box.Left, width1 * h, width1 * h * 1e-6);
    EXPECT_GT(box.Top, 50 + 0.7 * h);
    EXPECT_NEAR(box.Bottom, 50, 0.05 * h);  // "Kartevo" has no descender
  }
  // Wide text gives the same box as the single-byte text.
  TFRect a, b;
  GetTextBox(Cache, "Kartevo", u"", a, nullptr, IdentityMatrix);
  GetTextBox(Cache, "", u"Kartevo", b, nullptr, IdentityMatrix);
  EXPECT_EQ(a.Left, b.Left);
  EXPECT_EQ(a.Right, b.Right);
}

TEST_F(C9fGlyphs, HeightsRecordAndEmptyText) {
  PrepareGlyphs(Cache, "Ag", u"", nullptr);
  double heights[11];
  std::fill(std::begin(heights), std::end(heights), 7.0);
  TFRect box;
  const TFMatrix m = MultiplyMatrices(MakeUniformScaleMatrix(0.01), MakeRotateMatrixZ(30));
  GetTextBox(Cache, "Ag", u"", box, heights, m);
  EXPECT_NEAR(heights[0], Cache->GetAscent() * 0.01, 1e-9);
  EXPECT_NEAR(heights[1], Cache->GetDescent() * 0.01, 1e-9);
  for (int i = 2; i < 11; ++i) EXPECT_EQ(heights[i], 0) << i;

  std::fill(std::begin(heights), std::end(heights), 7.0);
  GetTextBox(Cache, "", u"", box, heights, m);
  for (double h : heights) EXPECT_EQ(h, 0);
  EXPECT_TRUE(IsBadRect(box) || box.Left > box.Right);
}

TEST_F(C9fGlyphs, OutlinesAreClosedAndInsideTheBox) {
  const std::string text = "Kartevo 8&Qg";
  PrepareGlyphs(Cache, text, u"", nullptr);
  const TFMatrix m = c9fTextMatrix(*Cache, 2.5, 10, -3);
  TFRect box;
  GetTextBox(Cache, text, u"", box, nullptr, m);
  TkxGlyphOutlines lines;
  int32_t n = GetTextPolylines(Cache, text, u"", nullptr, nullptr, lines, m, 0);
  ASSERT_EQ(size_t(n), lines.size());
  EXPECT_GT(n, 12);  // "a", "e", "o", "8", "&", "Q", "g" have holes
  for (const auto& line : lines) {
    ASSERT_GE(line.size(), 3u);
    EXPECT_EQ(line.front().X, line.back().X);
    EXPECT_EQ(line.front().Y, line.back().Y);
    for (const TFPoint& p : line) {
      EXPECT_GE(p.X, box.Left - 1e-6);
      EXPECT_LE(p.X, box.Right + 1e-6);
      EXPECT_GE(p.Y, box.Bottom - 1e-6);
      EXPECT_LE(p.Y, box.Top + 1e-6);
    }
  }

  // Leaving out points closer than a tolerance keeps the contours but
  // shortens them.
  TkxGlyphOutlines thin;
  const TFPoint tolerance{0.05, 0.05, 0.05};
  EXPECT_EQ(GetTextPolylines(Cache, text, u"", &tolerance, nullptr, thin, m, 0), n);
  size_t all = 0, kept = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    all += lines[i].size();
    kept += thin[i].size();
  }
  EXPECT_LT(kept, all);
}

TEST_F(C9fGlyphs, CurvesAreFlattenedFinely) {
  // A quadratic segment from (0, 0) over (1000, 2000) to (2000, 0): every
  // point lies on the curve, and the chords stay close to it.
  TkxGlyph g;
  g.Contours.push_back({{0, 0}});
  g.AddQuadratic({1000, 2000}, {2000, 0});
  const auto& c = g.Contours.back();
  ASSERT_GT(c.size(), 20u);
  EXPECT_EQ(c.back().X, 2000);
  EXPECT_EQ(c.back().Y, 0);
  for (const auto& p : c) {
    // On the parabola y = 2x - x^2/1000 (t = x / 2000).
    const double y = 2 * p.X - p.X * p.X / 1000;
    EXPECT_NEAR(p.Y, y, 0.5);
  }
  // Between the points the chord stays within about a unit of the curve.
  for (size_t i = 1; i < c.size(); ++i) {
    const double mx = (c[i - 1].X + c[i].X) / 2, my = (c[i - 1].Y + c[i].Y) / 2;
    EXPECT_NEAR(my, 2 * mx - mx * mx / 1000, 1.0);
  }
}

TEST_F(C9fGlyphs, UnpreparedCharactersAreSkippedAndSpacesAdvance) {
  PrepareGlyphs(Cache, "AB a", u"", nullptr);
  ASSERT_EQ(Cache->GetGlyph('C'), nullptr);
  auto outline = [&](const std::string& Text) {
    TkxGlyphOutlines lines;
    GetTextPolylines(Cache, Text, u"", nullptr, nullptr, lines, IdentityMatrix, 0);
    return lines;
  };
  // "C" is not prepared: "ACB" is outlined as "AB".
  TkxGlyphOutlines acb = outline("ACB"), ab = outline("AB");
  ASSERT_EQ(acb.size(), ab.size());
  for (size_t i = 0; i < ab.size(); ++i) {
    ASSERT_EQ(acb[i].size(), ab[i].size());
    EXPECT_EQ(acb[i].back().X, ab[i].back().X);
  }
  // A space has no contours but moves the next character on by its advance.
  const TkxGlyph* space = Cache->GetGlyph(' ');
  ASSERT_NE(space, nullptr);
  EXPECT_TRUE(space->Contours.empty());
  EXPECT_GT(space->Advance(), 0);
  TkxGlyphOutlines a = outline("a"), sa = outline(" a");
  ASSERT_EQ(a.size(), sa.size());
  EXPECT_NEAR(sa[0][0].X - a[0][0].X, space->Advance(), 1e-3);
  EXPECT_FALSE(Cache->GetCharOutline('C', 0, nullptr, a, IdentityMatrix));
}

TEST_F(C9fGlyphs, UnderlineStrikeOutAndBoxes) {
  PrepareGlyphs(Cache, "Hi", u"", nullptr);
  TkxGlyphOutlines plain, lined, boxes;
  int32_t n = GetTextPolylines(Cache, "Hi", u"", nullptr, nullptr, plain, IdentityMatrix, 0);
  int32_t m = GetTextPolylines(Cache, "Hi", u"", nullptr, &boxes, lined, IdentityMatrix,
                               GlyphUnderline | GlyphStrikeOut);
  ASSERT_EQ(m, n + 2);
  const double advance = Cache->GetGlyph('H')->Advance() + Cache->GetGlyph('i')->Advance();
  const auto& under = lined[size_t(n)];
  const auto& strike = lined[size_t(n) + 1];
  ASSERT_EQ(under.size(), 2u);
  EXPECT_EQ(under[0].X, 0);
  EXPECT_NEAR(under[1].X, advance, 1e-3);
  EXPECT_EQ(under[0].Y, Cache->GetGlyph('y')->Bottom);
  EXPECT_LT(under[0].Y, 0);
  EXPECT_NEAR(strike[0].Y, (Cache->GetGlyph('Q')->Top + Cache->GetGlyph('y')->Bottom) / 2, 1e-3);
  // One closed rectangle per glyph, from the ascent down to the descent.
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& b : boxes) {
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0].X, b[4].X);
    EXPECT_EQ(b[0].Y, b[4].Y);
    EXPECT_GE(b[0].Y, Cache->GetAscent());
    EXPECT_LE(b[2].Y, -Cache->GetDescent());
  }
  EXPECT_NEAR(boxes[1][0].X, Cache->GetGlyph('H')->Advance() + Cache->GetGlyph('i')->BlackBoxLeft, 1e-3);

  TkxGlyphOutlines one;
  TFRect box;
  ASSERT_TRUE(Cache->GetCharOutline('H', GlyphUnderline, &box, one, IdentityMatrix));
  EXPECT_EQ(one.size(), Cache->GetGlyph('H')->Contours.size() + 1);
  EXPECT_NEAR(box.Right - box.Left, Cache->GetGlyph('H')->Advance(), 1e-3);
}

TEST_F(C9fGlyphs, ExtraCodesAreAppendedAfterTheFirst256) {
  // U+012C (code 300) drawn for the first time: made on the spot and drawn.
  kv::platform::Image image(200, 100);
  kv::platform::RasterCanvas canvas(image);
  struct Recorder : TkxGDIAdapter {
    int Polygons = 0, Lines = 0;
    void PolyPolygon(const kv::platform::Point* P, const int32_t* C, int32_t N) override {
      ++Polygons;
      TkxGDIAdapter::PolyPolygon(P, C, N);
    }
    void Polyline(const kv::platform::Point* P, int32_t N) override {
      ++Lines;
      TkxGDIAdapter::Polyline(P, N);
    }
  } recorder;
  ASSERT_EQ(Cache->GetGlyph(300), nullptr);
  const TFMatrix m = MultiplyMatrices(c9fTextMatrix(*Cache, 40), MakeMatrix2D(1, 0, 0, -1, 10, 80));
  DrawTextGDI(Cache, canvas, GlyphUnderline, m, u"\u012CA\u0394", "", &recorder);
  EXPECT_EQ(recorder.Polygons, 3);
  EXPECT_EQ(recorder.Lines, 1);
  EXPECT_EQ(Cache->GetExtraCodes(), (std::vector<uint32_t>{300, 0x394}));
  EXPECT_EQ(Cache->GlyphCount(), 258);
  ASSERT_NE(Cache->GetGlyph(300), nullptr);
  EXPECT_FALSE(Cache->GetGlyph(300)->Contours.empty());
  EXPECT_EQ(Cache->GetGlyph(0x394), Cache->EnsureGlyph(0x394));
  int inked = 0;
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x) inked += image.pixel(x, y) != 0;
  EXPECT_GT(inked, 100);

  // Surrogate pairs of the wide text are one character.
  PrepareGlyphs(Cache, "", u"\U0001D400", nullptr);
  EXPECT_EQ(Cache->GetExtraCodes().back(), 0x1D400u);
}

TEST_F(C9fGlyphs, WideTextInUtf8OrUtf16) {
  // "Δ€", a stray byte 0xFF (taken as "ÿ") and a cut-off sequence (its lead
  // byte 0xE2 taken as "â").
  PrepareGlyphs(Cache, "", std::string("\xCE\x94\xE2\x82\xAC\xFF\xE2\x82"), nullptr);
  EXPECT_EQ(Cache->GetExtraCodes(), (std::vector<uint32_t>{0x394, 0x20AC}));
  EXPECT_NE(Cache->GetGlyph(0xFF), nullptr);
  EXPECT_NE(Cache->GetGlyph(0xE2), nullptr);
  EXPECT_NE(Cache->GetGlyph(0x82), nullptr);

  TFRect a, b;
  GetGlyphBox(Cache, "", std::string("\xCE\x94\xE2\x82\xAC"), a, nullptr, IdentityMatrix);
  GetGlyphBox(Cache, "", std::u16string(u"\u0394\u20AC"), b, nullptr, IdentityMatrix);
  EXPECT_EQ(a.Left, b.Left);
  EXPECT_EQ(a.Right, b.Right);
  EXPECT_EQ(a.Top, b.Top);
  TkxGlyphOutlines l8, l16;
  EXPECT_EQ(GetTextPolylines(Cache, "", std::string("\xE2\x82\xAC"), nullptr, nullptr, l8, IdentityMatrix, 0),
            GetTextPolylines(Cache, "", std::u16string(u"\u20AC"), nullptr, nullptr, l16, IdentityMatrix, 0));
  EXPECT_GT(l8.size(), 0u);
}

TEST(C9fGlyphContainer, CachesByNameAndStyle) {
  TkxContainerOfTextGlyphs c;
  TmvExtFont font;
  font.SetName("DejaVu Sans");
  font.SetStyle(fsBold);
  EXPECT_EQ(c.IndexOfFont("DejaVu Sans", fsBold), -1);
  TkxTextGlyph* bold = c.GetGlyphCache(font);
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->GetFontName(), "DejaVu Sans");
  EXPECT_EQ(c.GetGlyphCache(font), bold);
  font.SetStyle(0);
  TkxTextGlyph* regular = c.GetGlyphCache(font);
  EXPECT_NE(regular, bold);
  EXPECT_EQ(c.GetTextGlyph(c.IndexOfFont("DejaVu Sans", fsBold)), bold);
  EXPECT_EQ(c.GetTextGlyph(c.IndexOfFont("dejavu sans", 0)), regular);
  EXPECT_EQ(c.GetTextGlyph(2), nullptr);
  // Name and style decide, not the joined key alone.
  TkxTextGlyph* odd = c.AddFont("DejaVu Sans1", 0, 0);
  EXPECT_EQ(c.IndexOfFont("DejaVu Sans", 10), -1);
  EXPECT_EQ(c.GetTextGlyph(c.IndexOfFont("DejaVu Sans1", 0)), odd);
  EXPECT_EQ(c.GetTextGlyph(c.IndexOfFont("DejaVu Sans", fsBold)), bold);
  EXPECT_EQ(c.GetTextGlyph(-1), nullptr);
  // Bold glyphs are wider.
  EXPECT_GT(bold->GetGlyph('Q')->Advance(), regular->GetGlyph('Q')->Advance());

  c.AddRef();
  c.AddRef();
  c.Release();
  EXPECT_EQ(c.Count(), 3);
  c.Release();
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.GetUseCount(), 0);
  c.AddFont("Liberation Serif", 0, 0);
  c.Release();  // at 0 already: stays 0, the caches go
  EXPECT_EQ(c.GetUseCount(), 0);
  EXPECT_EQ(c.Count(), 0);
}

TEST(C9fGlyphContainer, MissingFontFallsBackToAStandardFace) {
  TkxContainerOfTextGlyphs c;
  TkxTextGlyph* missing = c.AddFont("Keine Schrift XYZ", 0, 0);
  TkxTextGlyph* standard = c.AddFont("Liberation Sans", 0, 0);
  PrepareGlyphs(missing, "Ab", u"", nullptr);
  PrepareGlyphs(standard, "Ab", u"", nullptr);
  ASSERT_GT(missing->GetScale(), 0);
  EXPECT_FALSE(missing->GetGlyph('A')->Contours.empty());
  EXPECT_GT(missing->GetGlyph('b')->Advance(), 0);
  EXPECT_EQ(missing->GetGlyph('A')->Advance(), standard->GetGlyph('A')->Advance());
  // A character the face cannot outline: an empty glyph that still advances.
  PrepareGlyphs(standard, "", u"\U0010FFFD", nullptr);
  const TkxGlyph* none = standard->GetGlyph(0x10FFFD);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->Contours.empty());
  EXPECT_GT(none->Advance(), 0);
}

}  // namespace c9f_glyphs
