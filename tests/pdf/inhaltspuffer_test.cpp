/*
 * Runs the content buffer of the PDF device and the free functions beside it through small tables
 * of input and exact expected text. Numbers, colours and strings are appended to a buffer and read
 * back with GetText, so separators and trailing blanks count as part of the result. Colour output
 * also depends on a TKPBufferOwner, whose conversion flags and tint the buffer consults when it
 * writes. The last test follows the storage itself through growth, cutting, clearing and reuse.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <string>
#include <vector>

#include "pdf/device/inhaltspuffer.h"

using namespace kv::pdf;

namespace {

// WriteNumbers takes the index of the last element, not a count, hence size minus one. An empty
// vector passes -1, which has to write nothing.
std::string numbers(std::vector<long double> v, int decimals) {
  TKPPDFDeviceWorkBuffer b;
  b.WriteNumbers(v.data(), int32_t(v.size()) - 1, decimals);
  return b.GetText();
}

}  // namespace

TEST(Inhaltspuffer, WriteNumbersFormat) {
  struct Case {
    std::vector<long double> v;
    int decimals;
    const char* out;
  } cases[] = {
      {{0, 1, 0.5, 12.3456}, 3, "0 1 0.5 12.346"},
      {{100}, 3, "100"},
      {{-0.25, 2.0, 1000.0004}, 3, "-0.25 2 1000"},
      {{0.5004}, 3, "0.5"},
      {{0.00001}, 3, "0"},        // no "-0" or "0." left over
      {{-0.00001}, 3, "0"},
      {{1.23456789}, 4, "1.2346"},
      {{10}, 0, "10"},            // zeros before the point stay
  };
  // Values are parted by one blank with none at the end; rounding comes first, then trailing zeros
  // go: 1000.0004 becomes 1000.000 and then 1000.
  for (const auto& c : cases) EXPECT_EQ(numbers(c.v, c.decimals), c.out) << c.out;
  EXPECT_EQ(numbers({}, 3), "");
}

TEST(Inhaltspuffer, FloatsAndCoordinates) {
  TKPPDFDeviceWorkBuffer b;
  b.WriteCoord(1.23456789f);
  EXPECT_EQ(b.GetText(), "1.23457 ");
  b.Clear();
  // The flags of WriteFloat and WriteInt work in opposite senses: true suppresses the blank after
  // a float, but adds it after an integer.
  b.WriteFloat(2, true, 0.123456);  // fewer than 5 decimals asked: 5
  EXPECT_EQ(b.GetText(), "0.12346");
  b.Clear();
  b.WriteFloat(8, false, -2.5);
  EXPECT_EQ(b.GetText(), "-2.5 ");
  b.Clear();
  b.WriteInt(-42, true);
  b.WriteInt(7, false);
  EXPECT_EQ(b.GetText(), "-42 7");

  struct Case {
    int32_t divisor;
    int32_t value;
    const char* out;
  } cases[] = {{10, 25, "2.5 "}, {1, 25, "25 "}, {0, -25, "-25 "}, {4, 3, "0.75 "}};
  // Divisors 0 and 1 both leave the value undivided, so a zero never reaches a division; 3 with
  // divisor 4 gives 0.75.
  for (const auto& c : cases) {
    TKPPDFDeviceWorkBuffer d;
    d.Divisor = c.divisor;
    d.WriteIntCoord(c.value);
    EXPECT_EQ(d.GetText(), c.out) << c.divisor;
  }
  TKPPDFDeviceWorkBuffer d;
  d.Divisor = 10;
  d.WriteCoord(12.5f);
  EXPECT_EQ(d.GetText(), "1.25 ");
}

TEST(Inhaltspuffer, HugeAndNonFiniteValuesStayPdfNumbers) {
  // Exponent forms are no PDF syntax.
  for (double v : {1e15, -3.5e18, 1e300}) {
    std::string s = FormatFixed(v, 5);
    EXPECT_EQ(s.find_first_of("eE"), std::string::npos) << s;
    // Reading the text back must give the same double, so the long digit string may not lose
    // precision either.
    EXPECT_EQ(std::stod(s), v);
  }
  // Twelve digits before the point leave room for three decimals, although five were asked for.
  EXPECT_EQ(FormatFixed(123456789012.345678, 5), "123456789012.346");  // 15 digits
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::infinity(), 5), "0");
  EXPECT_EQ(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 5), "0");
}

TEST(Inhaltspuffer, DecimalPointWhateverTheLocale) {
  // A comma as decimal separator in both the C and the C++ locale.
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the facet, so nothing deletes it here. The combined locale has
  // no name, so the C locale has to be switched separately below.
  const std::locale oldGlobal = std::locale::global(std::locale(std::locale::classic(), new Comma));
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the returned text.
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "de_DE");
  long double v[] = {0.5, 12.3456};
  TKPPDFDeviceWorkBuffer b;
  b.WriteNumbers(v, 1, 3);
  b.WriteFloat(5, true, 1.25);
  const std::string rgb = FormatRGB(0x0000FF);
  // Both locales are put back before the expectations run, so a failing check cannot leave the
  // comma behind for other tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  std::locale::global(oldGlobal);
  // WriteNumbers ends without a blank, so the 1.25 follows 12.346 directly.
  EXPECT_EQ(b.GetText(), "0.5 12.3461.25");
  EXPECT_EQ(rgb, "1.00 0.00 0.00");
}

TEST(Inhaltspuffer, ColourOperators) {
  TKPBufferOwner owner;
  struct Case {
    // Red sits in the low byte: 0xFF8000 is red 0, green 128 and blue 255, written as 0 0.502 1.
    TColor color;
    int32_t recordKind;
    int32_t kind;  // 0 stroke, 1 fill, else no operator
    bool cmyk, gray;
    const char* out;
  } cases[] = {
      {0x808080, 0, 1, false, false, "0.502 g "},
      {0x808080, 0, 0, false, false, "0.502 G "},
      {0x0000FF, 0, 0, false, false, "1 0 0 RG "},
      {0xFF8000, 0, 1, false, false, "0 0.502 1 rg "},
      {0x000000, 0, 0, false, false, "0 G "},  // black is grey: luminance
      {0x0000FF, 0, 2, false, false, "1 0 0"},
      {0x0000FF, 0, 0, true, false, "0 1 1 0 K "},
      {0x000000, 0, 1, true, false, "0 0 0 1 k "},
      {0x0000FF, 0, 1, false, true, "0.213 g "},
      {0x0000FF, -3, 1, false, false, "1 g "},  // computed fractions, written as grey
  };
  for (const auto& c : cases) {
    // All cases share one owner, so both flags are set each time; otherwise a row would inherit
    // the conversion of the one before.
    owner.ConvertColorsToCMYK = c.cmyk;
    owner.ConvertColorsToGray = c.gray;
    TKPPDFDeviceWorkBuffer b(2000, &owner);
    TKPColorRecord rec;
    rec.Kind = c.recordKind;
    b.WriteColor(c.color, rec, "", c.kind);
    EXPECT_EQ(b.GetText(), c.out) << std::hex << c.color << " kind " << c.kind;
  }
  // Stored components of the record.
  TKPPDFDeviceWorkBuffer b(2000, &owner);
  owner.ConvertColorsToCMYK = owner.ConvertColorsToGray = false;
  // Kind 1 supplies three components and kind 2 four; the colour argument 0 is ignored for both.
  TKPColorRecord rgb{1, {0.25f, 0.5f, 1.0f, 0}};
  b.WriteColor(0, rgb, "", 1);
  TKPColorRecord cmyk{2, {0.1f, 0.2f, 0.3f, 0.4f}};
  b.WriteColor(0, cmyk, "", 0);
  EXPECT_EQ(b.GetText(), "0.25 0.5 1 rg 0.1 0.2 0.3 0.4 K ");
  // An operator text wins over the record.
  b.Clear();
  // The text is appended as it stands, with its own leading blank, and replaces both the stroke
  // operator and the blank after it.
  b.WriteColor(0x00FF00, cmyk, " SC\n", 0);
  EXPECT_EQ(b.GetText(), "0 1 0 SC\n");
  // Without an owner a grey colour is written as RGB.
  TKPPDFDeviceWorkBuffer lone;
  TKPColorRecord plain;
  lone.WriteColor(0x808080, plain, "", 1);
  EXPECT_EQ(lone.GetText(), "0.502 0.502 0.502 rg ");
  lone.Clear();
  // Black still gets the short grey operator here, but with a blank in front as well, so two calls
  // in a row leave two blanks between them.
  lone.WriteColor(0x000000, plain, "", 0);
  lone.WriteColor(0x000000, plain, "", 1);
  EXPECT_EQ(lone.GetText(), " 0 G  0 g ");
}

TEST(Inhaltspuffer, TintAndColourHelpers) {
  const TColor c = kv::platform::rgb(100, 0, 200);
  EXPECT_EQ(TintColor(c, -50), kv::platform::rgb(50, 0, 100));
  // Positive percentages move each channel towards white: 100 + 155 * 0.5 = 177.5, rounded to 178.
  // Negative ones scale towards black.
  EXPECT_EQ(TintColor(c, 50), kv::platform::rgb(178, 128, 228));
  EXPECT_EQ(TintColor(c, 0), c);
  // Out-of-range percentages stay inside the channel range.
  EXPECT_EQ(TintColor(c, 300), kv::platform::rgb(255, 255, 255));
  EXPECT_EQ(TintColor(c, -300), kv::platform::rgb(0, 0, 0));

  TKPBufferOwner owner;
  // The owner's tint changes the colour before its components are written; half of 255 ends as
  // 127, not 128.
  owner.TintPercentage = -50;
  TKPPDFDeviceWorkBuffer b(2000, &owner);
  TKPColorRecord rec;
  b.WriteColor(0xFFFFFF, rec, "", 1);
  EXPECT_EQ(b.GetText(), "0.498 g ");  // 127/255

  EXPECT_TRUE(IsGray(0x404040));
  EXPECT_FALSE(IsGray(0x404041));
  EXPECT_EQ(FormatRGB(kv::platform::rgb(255, 128, 0)), "1.00 0.50 0.00");
}

TEST(Inhaltspuffer, StringEscaping) {
  const char b200 = char(200);
  EXPECT_EQ(EscapeText(&b200, 1), "\\310");
  const std::string mixed = "a(b)\\\b\t\n\r\x01\x1f\x7f~";
  // Control characters without a letter escape become three octal digits, while 0x7F passes
  // through unchanged.
  EXPECT_EQ(EscapeText(mixed.data(), mixed.size()), "a\\(b\\)\\\\\\b\\t\\n\\r\\001\\037\x7f~");
  EXPECT_EQ(EscapeText("", 0), "");
  EXPECT_EQ(EscapeCString("x)"), "x\\)");
  EXPECT_EQ(EscapeCString(nullptr), "");
  // EscapeBytes puts a backslash only before brackets and backslashes; the line feed and the high
  // byte stay raw.
  EXPECT_EQ(EscapeBytes("(\\)\n\xC8", 5), "\\(\\\\\\)\n\xC8");
  // Low byte first, with the backslash before the bracket's low byte only. The explicit length
  // keeps the zero bytes in the expected string.
  EXPECT_EQ(EscapeWideBytes(u"(A"), std::string("\\(\0A\0", 5));
  // The odd fifth byte has no partner and stays in place.
  EXPECT_EQ(SwapBytes16(std::string("\x01\x02\x03\x04\x05", 5), 5), std::string("\x02\x01\x04\x03\x05", 5));

  TKPPDFDeviceWorkBuffer b;
  b.WriteEscaped(std::string("(\x01\xC8\\)\t", 6));  // no octal escapes here
  EXPECT_EQ(b.GetText(), std::string("\\(\x01\xC8\\\\\\)\\t"));
}

TEST(Inhaltspuffer, CharsetToCodePage) {
  struct Case {
    int32_t charset, cp;
  } cases[] = {{0, 1252},   {128, 932},  {129, 949},  {134, 936},  {136, 950},
               {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
               {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 1252},
               {256, 1252}, {300, 1252}, {-1, 1252}};
  // Charsets outside the known list, negative ones and those above 255 included, fall back to
  // 1252.
  for (const auto& c : cases) EXPECT_EQ(CharsetToCodePage(c.charset), c.cp) << c.charset;
}

TEST(Inhaltspuffer, GrowthTruncateClearAndWriteTo) {
  TKPPDFDeviceWorkBuffer b(2000);
  EXPECT_EQ(b.Capacity(), 4096);
  std::string big(4095, 'x');
  b.Write(big);
  EXPECT_EQ(b.Capacity(), 4096);
  b.Write("y");  // small request: one growth step, and the step doubles
  // Growth is counted from the length, 4095, not from the old capacity, and it starts although
  // 4096 bytes would just hold the text.
  EXPECT_EQ(b.Capacity(), 4095 + 1024);
  EXPECT_EQ(b.GrowthStep(), 2048);
  std::string more(10000, 'z');
  b.Write(more);
  EXPECT_EQ(b.Length(), 4096 + 10000);
  EXPECT_EQ(b.GetText(), big + "y" + more);

  // Lengths that would not shorten the text are ignored, and so is 0: emptying the buffer is left
  // to Clear.
  for (int32_t bad : {0, -1, b.Length(), b.Length() + 5}) {
    b.Truncate(bad);
    EXPECT_EQ(b.Length(), 14096);
  }
  b.Truncate(4095);
  EXPECT_EQ(b.GetText(), big);

  b.Clear();
  EXPECT_EQ(b.Length(), 0);
  EXPECT_EQ(b.Capacity(), 256);
  EXPECT_EQ(b.GrowthStep(), 256);
  int calls = 0;
  b.WriteTo([&](const char*, size_t) { ++calls; });
  EXPECT_EQ(calls, 0);  // nothing written when empty
  b.Write("q ");
  b.WriteInt(5, false);
  std::string got;
  b.WriteTo([&](const char* p, size_t n) { got.append(p, n); });
  EXPECT_EQ(got, "q 5");
  // reused after Clear: appends again from the start
  b.Clear();
  // 300 characters exceed the 256 that Clear leaves, so the reused buffer has to grow again.
  b.Write(std::string(300, 'a'));
  EXPECT_EQ(b.GetText(), std::string(300, 'a'));
}
