// Single-line texts: accessors, special codes, escapes, styles and forced
// fonts.

#include <gtest/gtest.h>

#include "c9t_fakefonts.h"
#include "cad/entities/kinds/kxtexts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/entities/model/kxconverter.h"
#include "cad/entities/base/kxstringlist.h"
#include "cad/entities/model/kxresolve.h"

namespace c9t_texts {
using namespace kv::cad;
using c9t_fake::TkxFakeFontsScope;

// A new text has option 0, the TrueType flag, already set, so adding options 1 and 2 gives 1 + 2 +
// 4 = 7. Until it is loaded, a text has no valid box.
TEST(C9tTexts, NewTextAndItsOptions) {
  TkxDXFText t;
  EXPECT_EQ(t.GetEntType(), ceText);
  EXPECT_EQ(t.GetFont().GetName(), "Arial");
  EXPECT_EQ(t.GetOwnFontName(), "Arial");
  EXPECT_TRUE(t.IsTrueType());
  EXPECT_EQ(t.GetWidthFactor(), 1.0);
  EXPECT_EQ(t.GetExtrusion().Z, 1.0);
  EXPECT_FALSE(t.HasPoint1());
  TFRect b;
  t.GetBox(b);
  EXPECT_TRUE(IsBadRect(b));

  t.SetOption(1, true);
  t.SetOption(2, true);
  t.SetOption(8, true);  // out of range: nothing
  EXPECT_EQ(t.GetOptions(), 7u);
  t.SetOption(0, false);
  EXPECT_FALSE(t.IsTrueType());
  EXPECT_TRUE(t.IsMTextPiece());
  EXPECT_TRUE(t.GetFontSubstituted());
  EXPECT_TRUE(t.UsesStyleFont());
}

// One coordinate equal to the marker is enough to make the point unset. The comparison is exact: a
// value only 0.5 away from it, which a double can still hold at this size, counts as a real point.
TEST(C9tTexts, UnsetCoordinateMarkerOfTheSecondPoint) {
  struct Case {
    double X, Y;
    bool Has;
  } cases[] = {
      {0, 0, true},
      {UnsetCoordinate, UnsetCoordinate, false},
      {UnsetCoordinate, 5, false},
      {5, UnsetCoordinate, false},
      {-93823560581120.5, 1, true},
  };
  for (const Case& k : cases) {
    TkxDXFText t;
    t.SetPoint1({k.X, k.Y, 0});
    EXPECT_EQ(t.HasPoint1(), k.Has) << k.X << " " << k.Y;
  }
  EXPECT_EQ(UnsetCoordinate, -21845.0 * 4294967296.0);
}

// Angles are brought into the range from 0 up to 180, so -15 becomes 165 and 195 becomes 15. The
// upright angles 90 and 270 become 0, because the slant is used as a tangent, which has no value
// there.
TEST(C9tTexts, ObliqueAngleIsNormalised) {
  struct Case {
    double In, Out;
  } cases[] = {{-15, 165}, {90, 0}, {270, 0}, {180, 0}, {30, 30}, {195, 15}, {-180, 0}, {0, 0}};
  for (const Case& k : cases) {
    TkxDXFText t;
    t.SetObliqueAngle(k.In);
    EXPECT_FLOAT_EQ(t.GetObliqueAngle(), float(k.Out)) << k.In;
  }
}

// SetText replaces the sign codes at once, in either case: degree and plus-minus as characters,
// the diameter as a \U+2205 escape. The underline and overline codes stay in the text, since
// loading decides on an MText by them. Percent signs without a code are kept.
TEST(C9tTexts, SpecialCodesOnStore) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"%%c25", "\\U+2205" "25"},
      {"20%%d", "20\xC2\xB0"},
      {"%%P0,5 %%D", "\xC2\xB1" "0,5 \xC2\xB0"},
      {"%%u unterstrichen %%o", "%%u unterstrichen %%o"},
      {"50%", "50%"},
      {"%%", "%%"},
      {"", ""},
  };
  for (const Case& k : cases) {
    TkxDXFText t;
    t.SetText(k.In);
    EXPECT_EQ(t.GetText(), k.Out) << k.In;
  }
}

// The key is found whatever its case, and the %%d in its value still turns into a degree sign, so
// the replacement must run before the special codes are reduced.
TEST(C9tTexts, DrawingWideReplacementsComeFirst) {
  TkxStringList list;
  list.Add("$PROJEKT=Neubau %%d");
  SetTextReplacements(&list);
  TkxDXFText t;
  t.SetText("Projekt $projekt");
  // The list is a local of this test, so the global setting has to let go of it before the test
  // ends. The stored text already holds the result.
  SetTextReplacements(nullptr);
  EXPECT_EQ(t.GetText(), "Projekt Neubau \xC2\xB0");
}

// The Unicode text stays empty when nothing could be decoded, which is why "plain" and a lone cut
// escape both give an empty string. Once something has been decoded, a cut escape is kept as
// written. The surrogate pair D83D, DE00 joins to 0x10000 + 0x3D * 0x400 + 0x200 = U+1F600. Code 0
// yields no character.
TEST(C9tTexts, EscapesDecodeIntoTheUnicodeText) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {"%%65%%66", "AB"},
      {"abc%%", "abc"},
      {"A\\U+0042C", "ABC"},
      {"\\U+004", ""},                        // too short: nothing decoded
      {"x\\u+00e4y", "x\xC3\xA4y"},           // lower case escape
      {"%%c25", "\xE2\x88\x85" "25"},         // through SetText
      {"A\\U+0042\\U+00", "AB\\U+00"},       // stops at the cut escape, keeps it
      {"\\U+00G1", ""},                       // not hexadecimal
      {"%%2550", "\xC3\xBF" "0"},             // three digits at most
      {"plain", ""},
      {"\\U+D83D\\U+DE00!", "\xF0\x9F\x98\x80!"},  // a surrogate pair joined
      {"\\U+D800x\\U+DC00", "\xEF\xBF\xBDx\xEF\xBF\xBD"},  // lone halves replaced
      {"%%0a", "a"},
      {"\\M+18140", "\xE3\x80\x80"},           // code page 932 pair: ideographic space
  };
  for (const Case& k : cases) {
    TkxDXFText t;
    t.SetText(k.In);
    t.DecodeEscapes();
    EXPECT_EQ(t.GetUnicodeText(), k.Out) << k.In;
  }
}

TEST(C9tTexts, MultiByteEscapeOfAShapeFontTextKeepsItsCode) {
  TkxDXFConverter c;
  TkxDXFText t;
  t.SetConverter(&c);
  // This has to come before DecodeEscapes: for a shape font the four hexadecimal digits are taken
  // as the character itself and not converted through a code page.
  t.SetTrueType(false);
  t.SetText("\\M+2A4A1");
  t.DecodeEscapes();
  EXPECT_EQ(t.GetUnicodeText(), "\xEA\x92\xA1");  // U+A4A1
}

// Font names lose their folder and, except for a .ttf primary font, their extension. A big font
// leaves the text's own font name empty, while the font still carries the name of the primary one.
TEST(C9tTexts, StylesGiveFontsAndFactors) {
  TkxFakeFontsScope fake;
  struct Case {
    const char* Face;
    const char* Primary;
    const char* Big;
    const char* WantFontName;
    const char* WantFont;
    bool TrueType;
  } cases[] = {
      {"Liberation Sans.ttf", "txt", "", "Liberation Sans", "Liberation Sans", true},
      {"", "C:\\fonts\\romans.shx", "", "romans", "romans", false},
      {"", "txt", "", "txt", "txt", false},
      {"", "arial.ttf", "", "arial.ttf", "arial.ttf", true},
      {"", "vera.pfb", "", "vera", "vera", true},
      {"", "txt.shx", "bigfont.shx", "", "txt", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Primary);
    TkxDXFStyle s;
    s.TrueTypeName = k.Face;
    s.PrimaryFont = k.Primary;
    s.BigFont = k.Big;
    s.FontStyle = kxFontItalic;
    TkxDXFText t;
    t.ApplyStyle(&s);
    EXPECT_EQ(t.GetStyle(), &s);
    EXPECT_EQ(t.GetOwnFontName(), k.WantFontName);
    EXPECT_EQ(t.GetFont().GetName(), k.WantFont);
    EXPECT_EQ(t.IsTrueType(), k.TrueType);
    // The style's bold and italic bits reach the font only when the style names a face; with a
    // primary font alone they are ignored.
    EXPECT_EQ(t.GetFont().GetStyle(), *k.Face ? kxFontItalic : 0);
    EXPECT_EQ(t.GetFontName(), s.GetFontFileName());
  }

  // Pieces of an MText take the style's factors while theirs are the defaults.
  TkxDXFStyle s;
  s.ObliqueAngle = 12;
  s.WidthFactor = 0.75f;
  TkxDXFText piece;
  piece.SetMTextPiece(true);
  piece.ApplyStyle(&s);
  EXPECT_FLOAT_EQ(piece.GetObliqueAngle(), 12);
  EXPECT_DOUBLE_EQ(piece.GetWidthFactor(), 0.75);
  // A piece reports the name of its own font, where an ordinary text reports the style's font
  // file.
  EXPECT_EQ(piece.GetFontName(), piece.GetFont().GetName());
  TkxDXFText plain;
  // An ordinary text does not take the factors along with the style; that needs the separate call
  // to TakeStyleFactors below.
  plain.ApplyStyle(&s);
  EXPECT_FLOAT_EQ(plain.GetObliqueAngle(), 0);
  plain.TakeStyleFactors(&s);
  EXPECT_FLOAT_EQ(plain.GetObliqueAngle(), 12);
  EXPECT_DOUBLE_EQ(plain.GetWidthFactor(), 0.75);
  // Passing null does not detach the style; the text keeps the one it has.
  plain.SetStyle(nullptr);
  EXPECT_EQ(plain.GetStyle(), &s);
}

// The text is upside down when its own flag or bit 4 of its style says so. The style's bit is not
// copied into the text: after SetBackward its own flags are just 2.
TEST(C9tTexts, UpsideDownCountsTheStyle) {
  TkxDXFStyle s;
  s.GenerationFlags = 4;
  TkxDXFText t;
  EXPECT_FALSE(t.GetUpsideDown());
  t.SetStyle(&s);
  EXPECT_TRUE(t.GetUpsideDown());
  EXPECT_FALSE(t.GetBackward());
  t.SetBackward(true);
  EXPECT_EQ(t.GetGenerationFlags(), 2);
  s.GenerationFlags = 0;
  t.SetUpsideDown(true);
  EXPECT_TRUE(t.GetUpsideDown());
}

// A name ending in .shx, or a bare name that is not an installed face, selects a shape font, while
// an installed face or its file name selects TrueType under the face name.
TEST(C9tTexts, ForcedFonts) {
  TkxFakeFontsScope fake;
  fake.Fonts.FaceByFile["LiberationSans-Regular.ttf"] = "Liberation Sans";
  struct Case {
    const char* Name;
    bool TrueType;
    const char* FontName;
  } cases[] = {
      {"romans.shx", false, "romans"},
      {"ROMANS.SHX", false, "ROMANS"},
      {"isocp", false, "isocp"},
      {"Liberation Sans", true, "Liberation Sans"},
      {"LiberationSans-Regular.ttf", true, "Liberation Sans"},
      {"vera.pfb", true, "Arial"},  // neither route takes it: unchanged
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    TkxDXFText t;
    t.SetFontOverride(k.Name);
    // The override counts as set even when no font could be found for it, as with vera.pfb.
    EXPECT_FALSE(t.UsesStyleFont());
    EXPECT_EQ(t.IsTrueType(), k.TrueType);
    EXPECT_EQ(t.GetOwnFontName(), k.FontName);
    EXPECT_EQ(t.GetShapeFontFile(), k.TrueType ? "" : std::string(k.FontName) + ".shx");
    // An empty name ends the override, but the font chosen by it stays in place.
    t.SetFontOverride("");
    EXPECT_TRUE(t.UsesStyleFont());
    EXPECT_EQ(t.GetOwnFontName(), k.FontName);
  }
}

TEST(C9tTexts, CopiesTakeDefinitionsNotCaches) {
  TkxDXFStyle s;
  TkxDXFText a;
  a.SetText("Maß %%d");
  a.SetHeight(2.5);
  a.SetRotation(30);
  a.SetObliqueAngle(10);
  a.SetWidthFactor(0.8);
  a.SetPoint({1, 2, 3});
  a.SetPoint1({4, 5, 6});
  a.HAlign = 2;
  a.VAlign = 3;
  a.SetGenerationFlags(6);
  a.SetLineWeight(0.35);
  a.SetStyle(&s);
  a.SetOption(9, true);
  a.DecodeEscapes();
  TkxDXFText b;
  // The style is shared, not cloned: both texts point at s, which has to outlive them. The decoded
  // text is left out of the copy.
  b.AssignEntity(&a);
  EXPECT_EQ(b.GetText(), a.GetText());
  EXPECT_EQ(b.GetHeight(), 2.5);
  EXPECT_EQ(b.GetRotation(), 30);
  EXPECT_EQ(b.GetObliqueAngle(), 10);
  EXPECT_EQ(b.GetWidthFactor(), 0.8);
  EXPECT_EQ(b.GetPoint().Z, 3);
  EXPECT_EQ(b.GetPoint1().Y, 5);
  EXPECT_EQ(b.HAlign, 2);
  EXPECT_EQ(b.VAlign, 3);
  EXPECT_EQ(b.GetGenerationFlags(), 6);
  EXPECT_EQ(b.GetLineWeight(), 0.35);
  EXPECT_EQ(b.GetStyle(), &s);
  EXPECT_TRUE(b.GetUnicodeText().empty());
  EXPECT_EQ(b.GetEntName(), "TEXT " + a.GetText());
  EXPECT_TRUE(b.IsSolidLine());
  b.SetText("   ");
  EXPECT_TRUE(b.IsBlank());
  // A text without visible characters draws nothing, so it does not count as a solid line.
  EXPECT_FALSE(b.IsSolidLine());
}

TEST(C9tTexts, PropertiesReadAndWrite) {
  TkxDXFText t;
  t.SetText("x");
  auto l = t.CreatePropertyList();
  bool seenText = false;
  // The last text value in the list decides, and a list without one leaves the result false.
  for (int32_t i = 0; i < l->GetCount(); ++i)
    if (auto* v = kx_cast<TkxTextValue>(l->GetItem(i))) seenText = v->Value == "x";
  EXPECT_TRUE(seenText);
  TkxObliquing o(-15);
  // Properties go through the same rules as the setters: -15 is normalised to 165, and the %%d
  // below is stored as a degree sign.
  EXPECT_TRUE(t.ApplyProperty(o));
  EXPECT_FLOAT_EQ(t.GetObliqueAngle(), 165);
  TkxTextValue v("%%d");
  EXPECT_TRUE(t.ApplyProperty(v));
  EXPECT_EQ(t.GetText(), "\xC2\xB0");
}

}  // namespace c9t_texts
