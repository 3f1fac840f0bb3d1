// Base64 decoding (groups, padding, skipped characters, continuation lines)
// and the number, unit and hexadecimal routines that the XML readers share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/entities/base/kxxmlparser.h"

namespace c2base64 {

using namespace kv::cad;

TEST(KxBase64, DecodesGroupsAndShortEnds) {
  // The short ends follow from the bit layout: T is 19 and Q is 16, so "TQ" gives 19 * 4 + 16 / 16
  // = 77, the letter M. A lone T gives 19 * 4 = 76 = 0x4c. A leading '=' is skipped like other
  // foreign characters and does not end the text.
  const struct {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"TWFu", "Man"},
      {"TWE=", "Ma"},
      {"TQ", "M"},
      {"TQ==", "M"},
      {"T", std::string(1, '\x4c')},  // one character still keeps a byte
      {"", ""},
      {"TW\r\nF u\t", "Man"},
      {"=T!W-F*u", "Man"},
      {"////", "\xff\xff\xff"},
      {"AAAA", std::string(3, '\0')},
      {"SGVsbG8sIFdlbHQh", "Hello, Welt!"},
  };
  for (const auto& c : cases) {
    std::string out;
    DecodeBase64(c.text, nullptr, &out);
    EXPECT_EQ(out, c.bytes) << c.text;
  }
}

TEST(KxBase64, LinesContinueTheTextAndReplaceIt) {
  // The second line has only three characters, so its group is completed by the first character of
  // the last line. Decoding each line by itself would give wrong bytes.
  const std::vector<std::string> lines = {"SGVs", "bG8", "", "sIFdlbHQh"};
  std::string out;
  DecodeBase64("ignored", &lines, &out);
  EXPECT_EQ(out, "Hello, Welt!");

  const std::vector<std::string> none;
  out.clear();
  // An empty list does not replace the text; only a list with lines does.
  DecodeBase64("TWFu", &none, &out);
  EXPECT_EQ(out, "Man");

  // A long text crosses the decoder's internal block size.
  std::string big, expected;
  for (int i = 0; i < 3000; ++i) {
    big += "TWFu";
    expected += "Man";
  }
  out.clear();
  DecodeBase64(big, nullptr, &out);
  EXPECT_EQ(out, expected);

  DecodeBase64("TWFu", nullptr, nullptr);  // nothing to write to
}

TEST(KxXmlTextRoutines, LeadingNumbers) {
  // The longest usable start of the text counts and the rest is ignored. An exponent may have a
  // minus sign but no plus, so "1e+5" stops at 1. An exponent without digits after its minus sign,
  // or a value too large for a double, gives 0 instead of an error.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"  7", 7},     {"7 8", 7},     {"-0.5", -0.5}, {"--5", 0},    {"12.5px", 12.5}, {"1e-3", 0.001},
      {"1e+5", 1},    {"1,5", 1},     {"+5", 0},      {"", 0},       {"-", 0},         {".5", 0.5},
      {"1.2.3", 1.2}, {"2e", 2},      {"3E2", 300},   {"1e-", 0},    {"abc", 0},       {"1e999", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseLeadingFloat(c.text), c.value) << c.text;
  EXPECT_DOUBLE_EQ(StrToFloatDot("0.25"), 0.25);

  KxNodeAttrib a;
  a.SetValue("42px");
  EXPECT_DOUBLE_EQ(a.GetValueAsDouble(), 42);
  // The integer reading needs the whole text to be a number, unlike the floating one, so the unit
  // turns 42 into 0. A value beyond the int range gives 0 as well.
  EXPECT_EQ(a.GetValueAsInteger(), 0);
  EXPECT_EQ(a.GetValueUnit(), 2);
  a.SetValue("-17");
  EXPECT_EQ(a.GetValueAsInteger(), -17);
  a.SetValue("99999999999");
  EXPECT_EQ(a.GetValueAsInteger(), 0);
}

TEST(KxXmlTextRoutines, UnitsHexAndMarkers) {
  const struct {
    const char* text;
    int code;
  } units[] = {{"12px", 2}, {"3mm", 3}, {"5m", 5},  {"50%", 1},  {" 2in ", 6}, {"1em", 9},
               {"4pt", 7},  {"1pc", 8}, {"2cm", 4}, {"7", 0},    {"", 0},      {"1pr", 1},
               // A text longer than the short ones.
               {"1000000000000000000000000000000000000000000000000000000000000000000000000 mm", 3}};
  for (const auto& u : units) EXPECT_EQ(GetUnitCode(u.text), u.code) << u.text;

  // Up to eight digits are read into 32 bits, so FFFFFFFF becomes -1, while a ninth digit makes
  // the result 0. A single character also gives 0, even when it is a valid digit.
  const struct {
    const char* text;
    int value;
  } hex[] = {{"#FF", 255}, {" ff ", 255}, {"$10", 16}, {"F", 0},   {"zz", 0},
             {"#", 0},     {"FFFFFFFF", -1}, {"123456789", 0}, {"#00ff00", 0xff00}};
  for (const auto& h : hex) EXPECT_EQ(TrimmedHexToInt(h.text), h.value) << h.text;

  EXPECT_EQ(MakeHexLiteral("#12"), "$12");
  EXPECT_EQ(MakeHexLiteral("$12"), "$12");
  EXPECT_EQ(MakeHexLiteral("1"), "");
  // The expected text is joined from two literals because "\x02FF" would be read as one long
  // hexadecimal escape.
  EXPECT_EQ(MakeNodeMarker(255), std::string("\x01\x02") + "FF\x01");
  // The line check expects the marker without its first byte, which is why substr(1) drops it.
  EXPECT_TRUE(IsEntityMarkerLine(MakeNodeMarker(3).substr(1)));
  EXPECT_FALSE(IsEntityMarkerLine(""));
  EXPECT_EQ(StripNamespacePrefix("svg:rect"), "rect");
  EXPECT_EQ(StripNamespacePrefix("rect"), "rect");
  EXPECT_EQ(EscapeXMLText("<a&b>"), "&lt;a&amp;b&gt;");

  std::vector<std::string> list = {"", "a", "", "b", ""};
  RemoveEmptyStrings(list);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b"}));

  const auto& table = BuildSVGAttributeTable();
  EXPECT_EQ(table.at("ViewBox"), 23);
  EXPECT_EQ(table.at("opacity"), 60);
  EXPECT_EQ(table.at(""), 0);
  // Asked with count because at() would throw for a missing name. The empty name, in contrast, is
  // an entry of its own with code 0.
  EXPECT_EQ(table.count("fill-colour"), 0u);
}

}  // namespace c2base64
