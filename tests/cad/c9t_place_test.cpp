// Placement of texts at loading: alignment codes, aligned and fit texts,
// mirroring, oblique angle and width factor in the matrix, the shape-font
// route with its outlines, and texts handed to an MText.

#include <gtest/gtest.h>

#include <cmath>

#include "c9t_fakefonts.h"
#include "cad/entities/kinds/kxtextplace.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"

namespace kv::cad {
// A stand-in for the MText a text with underline codes becomes.
class TkxDXFC9tProxy : public TkxDXFObjectEntity {
  KX_CLASS_DECL(TkxDXFC9tProxy)
 public:
  std::string Contents;
  bool WasLoaded = false;
  // The box is a fixed left 1, top 2, right 3, bottom 1, which no text at (10, 20) would give, so
  // a test can tell that the answer came from the proxy.
  void GetBox(TFRect& B) const override { B = {1, 2, 0, 3, 1, 0}; }
  // The flag goes up after the base class has loaded, so WasLoaded shows that the text loads its
  // proxy itself and does not merely create it.
  void Loaded(TkxDXFConverter* C) override {
    TkxDXFObjectEntity::Loaded(C);
    WasLoaded = true;
  }
};
KX_CLASS_DEF(TkxDXFC9tProxy, TkxDXFObjectEntity)
}  // namespace kv::cad

namespace c9t_place {
using namespace kv::cad;
using c9t_fake::TkxFakeFontsScope;

// The fake metrics are round numbers, so only rounding noise separates the results from the
// expected values.
constexpr double c9tEps = 1e-9;

// A converter whose standard style is a TrueType face of the fake service.
struct TkxC9tDrawing {
  // The order of these members matters. The fake service is installed before the converter exists
  // and is put back only after the converter is gone, so no font call of the converter meets the
  // old service.
  TkxFakeFontsScope Fake;
  TkxDXFConverter Conv;
  // Points at the style held by Conv. It is initialised from Conv and must therefore stay declared
  // after it.
  TkxDXFStyle* Style;
  TkxC9tDrawing() : Style(Conv.StyleByName("STANDARD")) { Style->TrueTypeName = "Fake Sans"; }
  // A text "ABCD" of height 2 (4 units wide) at (10, 20), loaded.
  void load(TkxDXFText& T, const char* Text = "ABCD") {
    // Only what a test left open is filled in: an empty text and a height of 0 count as not set.
    // Values a test needs in the placement must be set before this call, because Loaded computes
    // the placement.
    if (T.GetText().empty()) T.SetText(Text);
    if (T.GetHeight() == 0) T.SetHeight(2);
    T.Loaded(&Conv);
  }
};

// The caller owns the returned text. The first point is fixed at (10, 20); the default second
// point lies 20 to the right on the same base line.
TkxDXFText* c9tText(uint8_t H, uint8_t V, TFPoint P1 = {30, 20, 0}) {
  auto* t = new TkxDXFText();
  t->SetPoint({10, 20, 0});
  t->SetPoint1(P1);
  t->HAlign = H;
  t->VAlign = V;
  return t;
}

// Code 0/0 starts at the first point, and the other pairs are measured from the second, (30, 20).
// With a width of 4 and a height of 2, centred gives X = 30 - 4 / 2 = 28 and right gives 30 - 4 =
// 26. Vertical code 1 lifts the text by a third of its height, 2 / 3, code 2 lowers it by half, to
// 19, and code 3 by all of it, to 18. H4 centres both ways, with or without V2.
TEST(C9tPlace, EveryAlignmentCodeMovesTheOrigin) {
  struct Case {
    uint8_t H, V;
    double X, Y;
  } cases[] = {
      {0, 0, 10, 20},        {1, 0, 28, 20},       {2, 0, 26, 20}, {4, 0, 28, 19},
      {0, 1, 30, 20 + 2.0 / 3}, {0, 2, 30, 19},    {0, 3, 30, 18}, {1, 1, 28, 20 + 2.0 / 3},
      {1, 2, 28, 19},        {1, 3, 28, 18},       {2, 1, 26, 20 + 2.0 / 3}, {2, 2, 26, 19},
      {2, 3, 26, 18},        {4, 2, 28, 19},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "H" << int(k.H) << " V" << int(k.V));
    // Each case gets its own drawing, so no style, font or measuring record carries over from the
    // case before.
    TkxC9tDrawing d;
    std::unique_ptr<TkxDXFText> t(c9tText(k.H, k.V));
    d.load(*t);
    EXPECT_NEAR(t->GetOrigin().X, k.X, c9tEps);
    EXPECT_NEAR(t->GetOrigin().Y, k.Y, c9tEps);
    TFRect b;
    t->GetBox(b);
    EXPECT_NEAR(b.Left, k.X, c9tEps);
    EXPECT_NEAR(b.Right, k.X + 4, c9tEps);
    EXPECT_NEAR(b.Bottom, k.Y, c9tEps);
    EXPECT_NEAR(b.Top, k.Y + 2, c9tEps);
  }
}

// Right and top alignment need the second point. When it is unset, loading resets both codes in
// the text itself and the first point becomes the origin.
TEST(C9tPlace, WithoutSecondPointTheCodesAreDropped) {
  TkxC9tDrawing d;
  std::unique_ptr<TkxDXFText> t(c9tText(2, 3, UnsetFPoint));
  d.load(*t);
  EXPECT_EQ(t->HAlign, 0);
  EXPECT_EQ(t->VAlign, 0);
  EXPECT_NEAR(t->GetOrigin().X, 10, c9tEps);
  EXPECT_NEAR(t->GetOrigin().Y, 20, c9tEps);
}

// The distance of 20 over the natural width of 4 gives a factor of 5. Aligned texts put it into
// the height, 2 * 5 = 10, and keep width factor 1; fit texts keep height 2 and get width factor 5.
// The rotation follows the line between the points, so an aligned text running up from (10, 20)
// has its height to the left, X from 0 to 10, and one running down has it to the right, X from 10
// to 20. Coinciding points give no usable factor, so height and width stay as they were.
TEST(C9tPlace, AlignedAndFitTextsSpanTheirPoints) {
  struct Case {
    uint8_t H, V;
    TFPoint P1;
    double Height, Width, Rotation;
    TFRect Box;  // left, top, -, right, bottom
  } cases[] = {
      // 20 apart, natural width 4: aligned grows five times, fit widens.
      {3, 0, {30, 20, 0}, 10, 1, 0, {10, 30, 0, 30, 20, 0}},
      {5, 0, {30, 20, 0}, 2, 5, 0, {10, 22, 0, 30, 20, 0}},
      // Straight up and straight down.
      {3, 0, {10, 40, 0}, 10, 1, 90, {0, 40, 0, 10, 20, 0}},
      {3, 0, {10, 0, 0}, 10, 1, 270, {10, 20, 0, 20, 0, 0}},
      {5, 0, {10, 40, 0}, 2, 5, 90, {8, 40, 0, 10, 20, 0}},
      // A fit text with a vertical code keeps its rotation and sits middle.
      {5, 2, {30, 20, 0}, 2, 5, 0, {10, 21, 0, 30, 19, 0}},
      // Aligned between two points that coincide: the height as given, from the point.
      {3, 0, {10, 20, 0}, 2, 1, 0, {10, 22, 0, 14, 20, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "H" << int(k.H) << " to " << k.P1.X << "," << k.P1.Y);
    TkxC9tDrawing d;
    std::unique_ptr<TkxDXFText> t(c9tText(k.H, k.V, k.P1));
    d.load(*t);
    EXPECT_NEAR(t->GetHeight(), k.Height, c9tEps);
    EXPECT_NEAR(t->GetWidthFactor(), k.Width, c9tEps);
    EXPECT_NEAR(t->GetRotation(), k.Rotation, 1e-4);
    TFRect b;
    t->GetBox(b);
    EXPECT_NEAR(b.Left, k.Box.Left, 1e-5);
    EXPECT_NEAR(b.Right, k.Box.Right, 1e-5);
    EXPECT_NEAR(b.Top, k.Box.Top, 1e-5);
    EXPECT_NEAR(b.Bottom, k.Box.Bottom, 1e-5);
  }
}

// The shift for centring follows the text direction, not the X axis: at 90 degrees half the width,
// 2, is taken off Y, giving 20 - 2 = 18. The text then runs up to 18 + 4 = 22, and its height
// reaches left from 30 to 28.
TEST(C9tPlace, RotatedCentredText) {
  TkxC9tDrawing d;
  std::unique_ptr<TkxDXFText> t(c9tText(1, 0));
  t->SetRotation(90);
  d.load(*t);
  EXPECT_NEAR(t->GetOrigin().X, 30, c9tEps);
  EXPECT_NEAR(t->GetOrigin().Y, 18, c9tEps);
  TFRect b;
  t->GetBox(b);
  EXPECT_NEAR(b.Left, 28, c9tEps);
  EXPECT_NEAR(b.Right, 30, c9tEps);
  EXPECT_NEAR(b.Bottom, 18, c9tEps);
  EXPECT_NEAR(b.Top, 22, c9tEps);
}

// XS turns negative when the style or the text runs backward, and the two flags do not cancel each
// other. YS follows the upside-down flag alone. ZS is 1 only where the style is backward and the
// text itself is not.
TEST(C9tPlace, MirrorSigns) {
  struct Case {
    bool StyleBack, TextBack, Upside;
    double XS, YS, ZS;
  } cases[] = {
      {false, false, false, 1, 1, -1}, {true, false, false, -1, 1, 1},  {false, true, false, -1, 1, -1},
      {true, true, false, -1, 1, -1},  {false, false, true, 1, -1, -1}, {true, false, true, -1, -1, 1},
  };
  for (const Case& k : cases) {
    const TkxTextMirror m = TextMirrorSigns(k.StyleBack, k.TextBack, k.Upside);
    EXPECT_EQ(m.XS, k.XS);
    EXPECT_EQ(m.YS, k.YS);
    EXPECT_EQ(m.ZS, k.ZS);
  }
}

// The slant sits in M[1][0] as the tangent of the oblique angle and is not multiplied by the width
// factor: 30 degrees at width 2 gives 2 and tan 30. An angle of -15 is stored as 165, which has
// the same tangent. Backward negates both M[0][0] and M[1][0], so width 3 at 20 degrees gives -3
// and -tan 20. M[1][1] turns negative for an upside-down text, and also when NoMirror is off.
TEST(C9tPlace, ObliqueAngleAndWidthFactorInTheMatrix) {
  struct Case {
    double Oblique, Width;
    bool NoMirror, Backward, UpsideDown;
    double M00, M10, M11;
  } cases[] = {
      {0, 1, true, false, false, 1, 0, 1},
      {30, 1, true, false, false, 1, std::tan(M_PI / 6), 1},
      {30, 2, true, false, false, 2, std::tan(M_PI / 6), 1},
      {-15, 0.5, true, false, false, 0.5, std::tan(165 * M_PI / 180), 1},
      {0, 1, false, false, false, 1, 0, -1},
      {0, 1, true, true, false, -1, 0, 1},
      {0, 1, true, false, true, 1, 0, -1},
      {20, 3, true, true, false, -3, -std::tan(M_PI / 9), 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.Oblique << " " << k.Width);
    TkxC9tDrawing d;
    // NoMirror is read while the text loads, so it has to be set before load.
    d.Conv.NoMirror = k.NoMirror;
    TkxDXFText t;
    t.SetHeight(1000);  // glyph units become drawing units
    t.SetObliqueAngle(k.Oblique);
    t.SetWidthFactor(k.Width);
    t.SetBackward(k.Backward);
    t.SetUpsideDown(k.UpsideDown);
    d.load(t);
    const TFMatrix& m = t.GetMatrix();
    EXPECT_NEAR(m.M[0][0], k.M00, 1e-9);
    EXPECT_NEAR(m.M[1][0], k.M10, 1e-9);
    EXPECT_NEAR(m.M[1][1], k.M11, 1e-9);
    EXPECT_NEAR(m.M[0][1], 0, 1e-9);
  }
}

// The text is mirrored about its origin, so its 4 units run from X = 10 back to 6 while the origin
// stays at the insertion point.
TEST(C9tPlace, BackwardTextRunsToTheLeft) {
  TkxC9tDrawing d;
  std::unique_ptr<TkxDXFText> t(c9tText(0, 0));
  t->SetBackward(true);
  d.load(*t);
  TFRect b;
  t->GetBox(b);
  EXPECT_NEAR(b.Left, 6, c9tEps);
  EXPECT_NEAR(b.Right, 10, c9tEps);
}

// The fake service would return a box 1500 units wide for three spaces. The empty Measured list
// shows that a blank text never gets as far as the font.
TEST(C9tPlace, BlankTextsGetNoBox) {
  TkxC9tDrawing d;
  TkxDXFText t;
  d.load(t, "   ");
  TFRect b;
  t.GetBox(b);
  EXPECT_TRUE(IsBadRect(b));
  EXPECT_TRUE(d.Fake.Fonts.Measured.empty());
}

// The count in the piece's layout overrides the text: "x" is replaced by three spaces, and the
// font is asked for three stops instead. At height 2 each is 1 wide, so the box and the advance in
// m[2] are 3, while m[0] and m[7] hold the height, 2.
TEST(C9tPlace, PiecesOfNonBreakingSpacesAreMeasuredAsStops) {
  TkxC9tDrawing d;
  TkxDXFText t;
  t.SetMTextPiece(true);
  t.CreatePieceInfo().Layout.NbspCount = 3;
  t.GetFont().SetName("Fake Sans");
  // The fake service calls for a substitute for each face missing from this table, so without the
  // entry the check on GetFontSubstituted would fail.
  d.Fake.Fonts.FaceByFile["fake.ttf"] = "Fake Sans";
  d.load(t, "x");
  EXPECT_EQ(t.GetText(), "   ");
  ASSERT_FALSE(d.Fake.Fonts.Measured.empty());
  EXPECT_EQ(d.Fake.Fonts.Measured.back(), "...");
  EXPECT_FALSE(t.GetFontSubstituted());
  TFRect b;
  t.GetBox(b);
  EXPECT_NEAR(b.Right - b.Left, 3, 1e-9);
  const auto& m = t.GetPieceInfo()->Metrics;
  EXPECT_EQ(m[0], 2);
  EXPECT_NEAR(m[2], 3, 1e-9);
  EXPECT_NEAR(m[7], 2, 1e-9);
}

// With an empty font table no face counts as installed, so loading has to ask for a replacement.
TEST(C9tPlace, UnknownFacesAreSubstituted) {
  TkxC9tDrawing d;
  d.Style->TrueTypeName.clear();
  d.Style->PrimaryFont = "gibtsnicht.shx";
  d.Conv.TextOption = false;  // shape fonts are not drawn as outlines
  std::string asked;
  // Name works both ways: it arrives as the face that was not found, here the default Arial, and
  // what the callback leaves in it becomes the font of the text.
  d.Conv.FontSubstitution = [&](TkxDXFEntity*, TkxDXFConverter&, bool, std::string& Name, void*) {
    asked = Name;
    Name = "Fake Sans";
  };
  TkxDXFText t;
  d.load(t, "ABCD");
  EXPECT_TRUE(t.GetFontSubstituted());
  EXPECT_EQ(asked, "Arial");
  EXPECT_EQ(t.GetFont().GetName(), "Fake Sans");
  TFRect b;
  t.GetBox(b);
  // The fake service measures all faces alike, so the substituted text has the usual width of 4.
  EXPECT_NEAR(b.Right - b.Left, 4, 1e-9);
}

// The fake service has glyphs only below U+2000. The diameter code becomes U+2205 and needs a
// replacement, while the degree and plus-minus signs lie below the limit and pass unchanged.
TEST(C9tPlace, SpecialCodesReachTheFont) {
  TkxC9tDrawing d;
  TkxDXFText t;
  d.load(t, "%%c20 %%d %%p1");
  // The fake face has no diameter sign: the slashed O stands in.
  EXPECT_EQ(t.GetUnicodeText(), "\xC3\x98" "20 \xC2\xB0 \xC2\xB1" "1");
  ASSERT_FALSE(d.Fake.Fonts.Measured.empty());
  // The font has to see the decoded text; measuring the raw codes would count their percent signs
  // and letters as characters.
  EXPECT_EQ(d.Fake.Fonts.Measured.back(), t.GetUnicodeText());
}

// A code needs three digits, so "%%17" stays as it is. Code 128 gives the euro sign and 176 the
// degree sign, 127 and 179 become a question mark, and 220 a plain U.
TEST(C9tPlace, ConversionReducesCodesToAnsi) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {{"%%127%%128", "?\xE2\x82\xAC"}, {"%%176C", "\xC2\xB0" "C"}, {"%%179 %%220", "? U"}, {"%%17", "%%17"}};
  for (const Case& k : cases) {
    // The function edits its argument in place, so it works on a copy of the table entry.
    std::string s = k.In;
    ReduceTextCodesToAnsi(s);
    EXPECT_EQ(s, k.Out);
  }
}

// Each %%u or %%o toggles its line, whatever its case: the first turns it on with a capital \L or
// \O, the next turns it off with the small letter. The last %%u therefore opens an underline again
// and leaves a \L at the end.
TEST(C9tPlace, UnderlinedTextsBecomeAnMText) {
  TkxC9tDrawing d;
  int created = 0;
  // The cast gives null for entities of other classes, so only proxies are counted.
  d.Conv.OnCreateEntity = [&](TkxDXFEntity* E) { created += kx_cast<TkxDXFC9tProxy>(E) != nullptr; };
  TkxDXFC9tProxy* made = nullptr;
  MakeTextProxy = [&](const TkxDXFText&, const std::string& Contents) {
    made = new TkxDXFC9tProxy();
    made->Contents = Contents;
    return made;
  };
  TkxDXFText t;
  d.load(t, "%%uUnter%%U und %%oober%%o %%u");
  // MakeTextProxy is global and its lambda refers to locals of this test, so it must be cleared
  // before the test returns. The second load below also depends on it being empty.
  MakeTextProxy = nullptr;
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(t.GetMTextProxy(), made);
  EXPECT_EQ(made->Contents, "\\LUnter\\l und \\Oober\\o \\L");
  EXPECT_TRUE(made->WasLoaded);
  EXPECT_EQ(created, 1);
  TFRect b;
  t.GetBox(b);
  // These are the fixed values of the proxy's GetBox: the text passes the question on.
  EXPECT_EQ(b.Left, 1);
  EXPECT_EQ(b.Right, 3);

  // A walk meets the MText in place of the text.
  std::vector<TkxDXFEntity*> walked;
  t.Iterate(&d.Conv, [&](TkxDXFEntity* E) {
    walked.push_back(E);
    return 0;
  }, nullptr);
  EXPECT_EQ(walked, (std::vector<TkxDXFEntity*>{made}));

  // Loading again replaces the proxy; without MText classes the codes go.
  t.Loaded(&d.Conv);
  EXPECT_EQ(t.GetMTextProxy(), nullptr);
  // The codes are dropped but the spaces around them stay, which leaves one at the end.
  EXPECT_EQ(t.GetUnicodeText(), "Unter und ober ");
  t.GetBox(b);
  EXPECT_FALSE(IsBadRect(b));
  walked.clear();
  t.Iterate(&d.Conv, [&](TkxDXFEntity* E) {
    walked.push_back(E);
    return 0;
  }, nullptr);
  EXPECT_EQ(walked, (std::vector<TkxDXFEntity*>{&t}));
}

// In conversion mode the diameter code alone is enough to call for an MText. Its contents carry
// the sign as a \U+2205 escape and not as the slashed O used for a face that lacks it.
TEST(C9tPlace, DiameterSignGoesToAnMTextWhileConverting) {
  TkxC9tDrawing d;
  d.Conv.ConversionMode = 1;
  std::string contents;
  MakeTextProxy = [&](const TkxDXFText&, const std::string& Contents) {
    contents = Contents;
    return new TkxDXFC9tProxy();
  };
  TkxDXFText t;
  d.load(t, "%%c12");
  MakeTextProxy = nullptr;
  EXPECT_NE(t.GetMTextProxy(), nullptr);
  EXPECT_EQ(contents, "\\U+2205" "12");
}

// ---- shape-font route ----

struct TkxC9tShapeDrawing : TkxC9tDrawing {
  // The face set by the base constructor has to be cleared, or it would win over the shape font.
  // Eight parts per circle fix the number of arc points that the outline test counts.
  TkxC9tShapeDrawing() {
    Style->TrueTypeName.clear();
    Style->PrimaryFont = "fake.shx";
    Conv.NumberOfPartsInCircle = 8;
  }
};

// Height 2 over 10 units gives a scale of 0.2. Centred is then 30 - 3.6 / 2 = 28.2 and right 30 -
// 3.6 = 26.4.
TEST(C9tPlace, ShapeFontTextsArePlacedFromTheirMetrics) {
  struct Case {
    uint8_t H, V;
    double X, Y;
  } cases[] = {{0, 0, 10, 20}, {1, 0, 28.2, 20}, {2, 0, 26.4, 20}, {0, 3, 30, 18}, {4, 0, 28.2, 19}};  // middle: centred on the height, whatever the ink
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "H" << int(k.H) << " V" << int(k.V));
    TkxC9tShapeDrawing d;
    std::unique_ptr<TkxDXFText> t(c9tText(k.H, k.V));
    d.load(*t, "ABC");  // 18 units advance at 10 units high: 3.6 wide at height 2
    EXPECT_FALSE(t->IsTrueType());
    EXPECT_EQ(t->GetDrawText(), "ABC");
    ASSERT_FALSE(d.Fake.Fonts.ShapeQueries.empty());
    EXPECT_EQ(d.Fake.Fonts.ShapeQueries.back().FontFile, "fake.shx");
    EXPECT_NEAR(t->GetOrigin().X, k.X, 1e-9);
    EXPECT_NEAR(t->GetOrigin().Y, k.Y, 1e-9);
    TFRect b;
    t->GetBox(b);
    EXPECT_NEAR(b.Left, k.X, 1e-9);
    EXPECT_NEAR(b.Right, k.X + 3.6, 1e-9);
    EXPECT_NEAR(b.Top, k.Y + 2, 1e-9);
    // The fake metrics reach 2 units below the base line, and 2 * 0.2 = 0.4. The box includes this
    // part although the placement does not count it.
    EXPECT_NEAR(b.Bottom, k.Y - 0.4, 1e-9);
    EXPECT_TRUE(d.Fake.Fonts.Measured.empty());  // no TrueType measuring
  }
}

// When the font reports Unicode shapes, the decoded text goes into the wide string and the narrow
// one stays empty, both in the text and in the query sent to the font.
TEST(C9tPlace, ShapeFontUnicodeTextGoesWide) {
  TkxC9tShapeDrawing d;
  d.Fake.Fonts.UnicodeShape = true;
  TkxDXFText t;
  d.load(t, "A\\U+00C4");
  EXPECT_TRUE(t.GetDrawText().empty());
  EXPECT_EQ(t.GetDrawTextW(), "A\xC3\x84");
  EXPECT_EQ(d.Fake.Fonts.ShapeQueries.back().WideText, "A\xC3\x84");
}

// The second letter starts 6 * 0.2 = 1.2 further right. The arc has a radius of 2 units around the
// middle of the upper edge, so its top lies at 20 + 10 * 0.2 = 22.
TEST(C9tPlace, OutlinesInFloatAndIntegerMode) {
  TkxC9tShapeDrawing d;
  TkxDXFText t;
  t.SetPoint({10, 20, 0});
  d.load(t, "AB");  // scale 0.2: each square 0.8 by 1.6, arc top at 2
  std::vector<std::vector<TFPoint>> lines;
  t.GetOutlines(&lines, 0, nullptr, nullptr, nullptr);
  ASSERT_EQ(lines.size(), 2u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& l = lines[i];
    ASSERT_EQ(l.size(), 3u + 8u);  // three corners, eight arc points
    const double x0 = 10 + 1.2 * double(i);
    EXPECT_NEAR(l[0].X, x0, 1e-9);
    EXPECT_NEAR(l[0].Y, 20, 1e-9);
    EXPECT_NEAR(l[2].X, x0 + 0.8, 1e-9);
    EXPECT_NEAR(l[2].Y, 21.6, 1e-9);
    EXPECT_NEAR(l[6].X, x0 + 0.4, 1e-9);  // a quarter of the way round: the top
    EXPECT_NEAR(l[6].Y, 22, 1e-9);
    EXPECT_NEAR(l.back().X, x0, 1e-9);
    EXPECT_NEAR(l.back().Y, 21.6, 1e-9);
  }

  std::vector<int32_t> counts;
  std::vector<TPoint> pts;
  // Scaled by ten, the corners fall on whole numbers, such as 10.8 to 108 and 21.6 to 216, so the
  // integer points can be compared exactly. This form returns one flat list of points, with the
  // length of each polyline in counts.
  const TFMatrix times10 = MakeUniformScaleMatrix(10);
  t.GetOutlines(nullptr, 0, &counts, &pts, &times10);
  EXPECT_EQ(counts, (std::vector<int32_t>{11, 11}));
  ASSERT_EQ(pts.size(), 22u);
  EXPECT_EQ(pts[0].X, 100);
  EXPECT_EQ(pts[0].Y, 200);
  EXPECT_EQ(pts[2].X, 108);
  EXPECT_EQ(pts[2].Y, 216);
}

TEST(C9tPlace, LonePointsMakeNoPolylines) {
  TkxC9tShapeDrawing d;
  // A false flag lifts the pen and starts a new run. Only the point at 3 is drawn to, from 2, so
  // one line of two points remains, and the points at 0, 1 and 4 vanish.
  d.Fake.Fonts.FixedOutline = {
      {0, 0, 0, false}, {1, 0, 0, false}, {2, 0, 0, false}, {3, 0, 0, true}, {4, 0, 0, false},
  };
  TkxDXFText t;
  d.load(t, "A");
  std::vector<int32_t> counts;
  std::vector<TPoint> pts;
  const TFMatrix times10 = MakeUniformScaleMatrix(10);
  t.GetOutlines(nullptr, 0, &counts, &pts, &times10);
  EXPECT_EQ(counts, (std::vector<int32_t>{2}));
  EXPECT_EQ(pts.size(), 2u);
  std::vector<std::vector<TFPoint>> lines;
  t.GetOutlines(&lines, 0, nullptr, nullptr, nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].size(), 2u);
  // Neither list given: nothing happens.
  t.GetOutlines(nullptr, 0, &counts, nullptr, nullptr);
  // The single entry is left from the first call: without a point list, counts is neither cleared
  // nor extended.
  EXPECT_EQ(counts.size(), 1u);
}

}  // namespace c9t_place
