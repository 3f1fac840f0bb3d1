/*
 * Checks the string, number, byte, list and folder helpers of kxstrings.h, mostly by running rows
 * of inputs and expected results through one function. Text positions are 1-based with 0 for "not
 * found", whereas list indices and memory offsets start at 0. Strings are UTF-8, so case folding
 * and code page conversion are also tried on broken sequences. The folder tests build their own
 * temporary directories, and the AutoCAD search gets its registry through callbacks that read
 * local maps.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cad/entities/base/kxstrings.h"

namespace c3_kxstrings_test {

using namespace kv::cad;
using namespace std::string_literals;

struct SuchFall {
  std::string sub, s;
  std::size_t offset, erwartet;
};

TEST(KxStrings, PositionSearches) {
  // An offset of 0 or past the end finds nothing. "cb" starts at position 3 of "abcb", so a search
  // from 4 misses it.
  const SuchFall posFrom[] = {
      {"b", "abcb", 3, 4}, {"b", "abcb", 5, 0}, {"b", "abcb", 0, 0}, {"b", "abcb", 1, 2},
      {"", "abc", 1, 0},   {"cb", "abcb", 4, 0}, {"c", "ab\0c"s, 1, 0},  // stops at a zero character
  };
  for (const SuchFall& f : posFrom) EXPECT_EQ(PosFrom(f.sub, f.s, f.offset), f.erwartet) << f.sub << " " << f.offset;

  // Unlike PosFrom, this search passes over a zero character and finds the "c" at position 4.
  const SuchFall posFromEx[] = {
      {"c", "ab\0c"s, 1, 4}, {"bc", "abc", 3, 0}, {"bc", "abc", 2, 2}, {"", "abc", 1, 0}, {"a", "", 1, 0},
      {"a", "abc", 0, 0},   {"a", "abc", 9, 0},
  };
  for (const SuchFall& f : posFromEx) EXPECT_EQ(PosFromEx(f.sub, f.s, f.offset), f.erwartet) << f.sub << " " << f.offset;

  EXPECT_EQ(CharPosFrom('b', "abcb", 3), 4u);
  EXPECT_EQ(CharPosFrom('b', "abcb", 5), 0u);  // one past the end is allowed
  EXPECT_EQ(CharPosFrom('b', "abcb", 6), 0u);  // beyond: nothing, no read
  EXPECT_EQ(CharPosFrom('b', "abcb", 0), 0u);

  // Overlapping hits count: "aa" starts at 1, 2 and 3 of "aaaa".
  EXPECT_EQ(CountSubStr("aa", "aaaa"), 3u);
  EXPECT_EQ(CountSubStr("", "aaaa"), 0u);
  // The third argument is the number of the hit and the fourth the start position. "a" stands at
  // 2, 4 and 6 of "banana", so the second hit from 1 is 4, and a fourth does not exist.
  EXPECT_EQ(NthPos("a", "banana", 2, 1), 4u);
  EXPECT_EQ(NthPos("a", "banana", 4, 1), 0u);
  EXPECT_EQ(NthPos("a", "banana", 1, 3), 4u);
  EXPECT_EQ(NthPos("a", "banana", 0, 1), 0u);
  EXPECT_EQ(NthPos("ana", "banana", 2, 1), 4u);  // overlapping
}

TEST(KxStrings, PiecesOfText) {
  struct Fall {
    std::string s;
    char auf, zu;
    bool innen;
    std::string erwartet;
  };
  // The range runs from the first opening character to the last closing one, so "a{b}c}d" yields
  // "b}c". With innen false the text outside is returned without the two delimiters. A closing
  // character that comes before the opening one gives no range.
  const Fall faelle[] = {
      {"ab(cd)ef", '(', ')', true, "cd"}, {"ab(cd)ef", '(', ')', false, "abef"}, {"abc", '(', ')', true, ""},
      {"a{b}c}d", '{', '}', true, "b}c"}, {"a)b(c", '(', ')', true, ""},       {"()", '(', ')', true, ""},
      {"x()", '(', ')', false, "x"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(ExtractBetween(f.s, f.auf, f.zu, f.innen), f.erwartet) << f.s;

  EXPECT_EQ(TrimSpaces("  a\tb  "), "a\tb");
  EXPECT_EQ(TrimSpaces("   "), "");
  // Brackets go only as a pair, and the spaces inside them go too; a lone "(" is left as it is.
  EXPECT_EQ(RemoveBrackets("( abc )"), "abc");
  EXPECT_EQ(RemoveBrackets("("), "(");
  EXPECT_EQ(RemoveBrackets("()"), "");
  EXPECT_EQ(RemoveBrackets("(a"), "(a");
  EXPECT_EQ(AddSuffixIfMissing("datei", ".dxf"), "datei.dxf");
  EXPECT_EQ(AddSuffixIfMissing("datei.dxf", ".dxf"), "datei.dxf");
  // The suffix is compared with case, so ".DXF" does not count as ".dxf". An empty name stays
  // empty instead of becoming a bare extension.
  EXPECT_EQ(AddSuffixIfMissing("datei.DXF", ".dxf"), "datei.DXF.dxf");
  EXPECT_EQ(AddSuffixIfMissing("", ".dxf"), "");
  EXPECT_TRUE(IsSubStrAbsent("Größe", "x"));
  EXPECT_FALSE(IsSubStrAbsent("Größe", "öß"));

  // The number is how many leading characters to drop: "TsgDXF" has 6, and the rest is returned in
  // upper case. A count beyond the end gives an empty name. The name starting with "Tkx" comes
  // back uncut despite its count of 5.
  EXPECT_EQ(GetEntityClassName("TsgDXFLine", 6), "LINE");
  EXPECT_EQ(GetEntityClassName("TsgDXFLine", 40), "");
  EXPECT_EQ(GetEntityClassName("TkxDXFLine", 5), "TKXDXFLINE");

  const std::vector<std::string> namen = {"Eins", "zwei", "EINS"};
  // The default comparison respects case and passes over "Eins" at 0; with CompareText the same
  // entry is the first hit.
  EXPECT_EQ(IndexOfStringCmp("EINS", namen), 2);
  EXPECT_EQ(IndexOfStringCmp("drei", namen), -1);
  EXPECT_EQ(IndexOfStringCmp("eins", namen, [](std::string_view a, std::string_view b) { return CompareText(a, b); }), 0);
}

TEST(KxStrings, CaseFoldingKeepsLengthAndSurvivesBrokenUtf8) {
  // ß stays as it is, while ÿ and Ÿ both take two bytes, so the folded text has the length of the
  // input.
  EXPECT_EQ(UpperCase("straße äöü ĳ ÿ α я"), "STRAßE ÄÖÜ Ĳ Ÿ Α Я");
  EXPECT_EQ(LowerCase("ÄÖÜ Ł Ÿ Ω Ё"), "äöü ł ÿ ω ё");
  const std::string kaputt = "A\xC3"s;  // cut off after the lead byte
  EXPECT_EQ(LowerCase(kaputt), "a\xC3"s);
  // The lead byte 0xC3 is followed by "z", which is no continuation byte. The lead byte is kept
  // alone and "z" is folded as a character of its own.
  EXPECT_EQ(UpperCase("\xC3z\xE4"s), "\xC3Z\xE4"s);
  struct VergleichFall {
    std::string a, b;
    int text;
  };
  // Results are exactly -1, 0 or 1. A text that is the beginning of the other sorts first, as
  // "abc" before "ABCD", and a cut-off sequence sorts before the complete character.
  const VergleichFall vergleiche[] = {
      {"Äpfel", "äPFEL", 0}, {"abc", "ABCD", -1}, {"Z", "ä", -1}, {"", "", 0},      {"", "a", -1},
      {"ÿ", "Ÿ", 0},         {"\xC3"s, "\xC3\xA4"s, -1},           {"\xC3("s, "\xC3\x84"s, -1},
  };
  for (const VergleichFall& v : vergleiche) {
    EXPECT_EQ(CompareText(v.a, v.b), v.text) << v.a << " " << v.b;
    // Swapping the arguments must flip the sign, also for broken UTF-8, or a sort using this
    // comparison would have no consistent order.
    EXPECT_EQ(CompareText(v.b, v.a), -v.text) << v.a << " " << v.b;
  }
  // This is not byte order, in which "B" would precede "a". Letters are ordered first, and case
  // only separates equal letters, with the capital in front; texts that differ in case are never
  // equal.
  EXPECT_LT(CompareStr("a", "B"), 0);
  EXPECT_LT(CompareStr("B", "b"), 0);
  EXPECT_NE(CompareStr("a", "A"), 0);
}

TEST(KxStrings, Replacing) {
  // The search ignores case, and nullopt as replacement deletes the hits.
  std::string s = "xAbyAb";
  StringReplaceAllText(s, "ab", std::nullopt);
  EXPECT_EQ(s, "xy");
  s = "xAbyAb";
  StringReplaceAllText(s, "ab", "Q");
  EXPECT_EQ(s, "xQyQ");
  s = "aaa";
  StringReplaceAllText(s, "a", "aa");  // replaced text is not searched again
  EXPECT_EQ(s, "aaaaaa");

  s = "abab";
  // ReplaceAllStr respects case and returns whether anything was replaced. The inserted "abab"
  // holds the searched text twice but is not searched again.
  EXPECT_TRUE(ReplaceAllStr(s, "ab", "abab"));
  EXPECT_EQ(s, "abababab");
  s = "ABab";
  EXPECT_TRUE(ReplaceAllStr(s, "ab", "x"));
  EXPECT_EQ(s, "ABx");
  s = "abc";
  EXPECT_FALSE(ReplaceAllStr(s, "x", "y"));
  s.clear();
  EXPECT_FALSE(ReplaceAllStr(s, "x", "y"));

  // One call takes pairs of spaces without looking again at what it inserted. Four spaces become
  // two in the first round and one in the second; the call after that replaces nothing and ends
  // the loop.
  s = "a    b  c";
  int runden = 0;
  while (DeleteSubStrings(s, "  ", " ", std::string::npos) > 0) ++runden;
  EXPECT_EQ(s, "a b c");
  EXPECT_LT(runden, 5);

  s = "xx..yy..zz";
  EXPECT_EQ(DeleteSubStrings(s, "..", std::nullopt, 3), 1);  // the second lies after the limit
  EXPECT_EQ(s, "xxyy..zz");

  // A replacement that holds the searched text must not run for ever.
  s = "a-b-c";
  EXPECT_EQ(DeleteSubStrings(s, "-", "--", std::string::npos), 2);
  EXPECT_EQ(s, "a--b--c");

  // Hits are found without regard to case and numbered from the left: odd ones get the first
  // replacement, even ones the second. Three hits therefore leave the last "<u>" without a
  // partner.
  s = "\\La\\lb\\Lc";
  ReplaceAlternating(s, "\\l", "<u>", "</u>");
  EXPECT_EQ(s, "<u>a</u>b<u>c");
  s = "x\\Ly\\L";
  ReplaceAlternating(s, "\\L", std::nullopt, "|");
  EXPECT_EQ(s, "xy|");
  // The replacements contain "%%u" themselves, so hits must be counted in the source text and not
  // in what was inserted.
  s = "%%u%%U";
  ReplaceAlternating(s, "%%u", "%%u on ", "%%u off");
  EXPECT_EQ(s, "%%u on %%u off");
}

TEST(KxStrings, NumberText) {
  struct Fall {
    const char* text;
    double wert;
  };
  // The longest numeric beginning counts: "1e" and "1,5" both give 1, and "$" introduces
  // hexadecimal. The default 3 is returned when no number starts the text or when it overflows; an
  // underflow such as 1e-400 gives 0 instead.
  const Fall def[] = {{"12.5mm", 12.5}, {"mm", 3}, {"", 3},       {"-1.5e2", -150}, {"  7", 7},
                      {".5", 0.5},      {"1e", 1}, {"1,5", 1},    {"$1F", 31},      {"0", 0},
                      {"1e400", 3},     {"-1e400mm", 3}, {"1e-400", 0}, {"12.", 12}};
  for (const Fall& f : def) EXPECT_DOUBLE_EQ(StrToFloatDef(f.text, 3), f.wert) << f.text;

  // Begins at -1 so that the 0 for success must be written by the call. On failure it receives the
  // 1-based position of the first wrong character: 4 for the "x" in "2.2x". Empty text is read as
  // 0 without an error.
  int fehler = -1;
  EXPECT_DOUBLE_EQ(ValDot("", fehler), 0);
  EXPECT_EQ(fehler, 0);
  EXPECT_DOUBLE_EQ(ValDot("2.25", fehler), 2.25);
  EXPECT_EQ(fehler, 0);
  ValDot("2.2x", fehler);
  EXPECT_EQ(fehler, 4);
  ValDot("abc", fehler);
  EXPECT_EQ(fehler, 1);

  EXPECT_EQ(FloatToStrWithSeparator(1.5, ','), "1,5");
  EXPECT_EQ(FloatToStrWithSeparator(-0.25, '.'), "-0.25");
  EXPECT_EQ(FloatToStrWithSeparator(1e20, ','), "1E20");
  EXPECT_EQ(FloatToStrWithSeparator(0.1 + 0.2, '.'), "0.3");
  EXPECT_EQ(FloatToStrFixedWithSeparator(1.23456789, 4, ','), "1,2346");
  // The value is rounded to seven significant digits first, giving 123456.8, and only then filled
  // to two decimals. Direct rounding would give 123456.79.
  EXPECT_EQ(FloatToStrFixedWithSeparator(123456.789, 2, '.'), "123456.80");
  EXPECT_EQ(FloatToStrFixedWithSeparator(2, 0, '.'), "2");
  // The whole text must be a number with exactly this separator; only surrounding spaces are
  // tolerated. Anything else returns 0, even if it starts with digits.
  EXPECT_DOUBLE_EQ(StrToFloatWithSeparator("1,5", ','), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloatWithSeparator(" 1,5 ", ','), 1.5);
  EXPECT_DOUBLE_EQ(StrToFloatWithSeparator("1.5", ','), 0);
  EXPECT_DOUBLE_EQ(StrToFloatWithSeparator("1,5x", ','), 0);
  EXPECT_DOUBLE_EQ(StrToFloatWithSeparator("1.5", '.'), 1.5);

  struct HexFall {
    const char* text;
    int64_t wert;
  };
  // The "$" that StrToFloatDef accepts is an error here. Seventeen digits do not fit 64 bits and
  // give the default.
  const HexFall hex[] = {{"1F", 31},   {"xyz", -1},  {"", -1},   {"ffffffffffffffff", -1},
                         {"7fffffffffffffff", INT64_MAX}, {"10000000000000000", -1}, {"$1F", -1},
                         {"A0B", 0xA0B}};
  for (const HexFall& f : hex) EXPECT_EQ(HexToInt64Def(f.text, -1), f.wert) << f.text;
  EXPECT_EQ(HexToInt64Def("", 7), 7);
}

TEST(KxStrings, BitsAndBytes) {
  // 258 is 0x0102 and becomes 0x0201, which is 513. The next check shows that the upper 16 bits
  // stay untouched.
  EXPECT_EQ(SwapBytes16(258), 513u);
  EXPECT_EQ(SwapBytes16(0xABCD0102u), 0xABCD0201u);
  EXPECT_EQ(SwapBytes32(1), 16777216u);
  EXPECT_EQ(SwapBytes32(0x11223344u), 0x44332211u);
  // Bit n lies in word n / 32 at place n % 32. Bit 33 is thus place 1 of the second word, which is
  // set, and bit 32 is its place 0, which is not.
  const uint32_t bits[2] = {0x80000001u, 0x2u};
  EXPECT_TRUE(TestBit(0, bits));
  EXPECT_TRUE(TestBit(31, bits));
  EXPECT_TRUE(TestBit(33, bits));
  EXPECT_FALSE(TestBit(32, bits));
  EXPECT_FALSE(TestBit(64, bits));  // beyond the words given
  // One of the sixteen bits has no flag and is dropped.
  EXPECT_EQ(IntToPlotLayoutFlags(0xFFFFu).count(), 15u);
  EXPECT_TRUE(IntToPlotLayoutFlags(4u).test(2));
  // The marker is sixteen bytes long including the final 0x01, so a length of 15 must be refused.
  // The text variant below has sixteen characters too, so it fails by content and not by length.
  const char acis[] = "ACIS BinaryFile\x01";
  EXPECT_TRUE(IsACISBinaryData(acis, 16));
  EXPECT_FALSE(IsACISBinaryData(acis, 15));
  EXPECT_FALSE(IsACISBinaryData("ACIS TextFile 12", 16));
  const auto& hexTabelle = GetHexTable();
  // Exactly two characters are taken from the entry, so the check does not depend on a terminating
  // zero.
  EXPECT_EQ(std::string(hexTabelle[0xA5].data(), 2), "A5");
  EXPECT_EQ(std::string(hexTabelle[0x0F].data(), 2), "0F");
}

TEST(KxStrings, CodePagesAndDoubleBytes) {
  // Indices outside the range give 0, but so do some inside it, such as 31.
  const std::pair<int, int> dwg[] = {{30, 1252}, {61, 0}, {1, 0}, {28, 1250}, {37, 874},
                                     {44, 1258}, {31, 0}, {-1, 0}, {60, 0}};
  for (auto [index, cp] : dwg) EXPECT_EQ(DWGCodePageToCodePage(index), cp) << index;

  EXPECT_EQ(StrToWideCodePage("\xE4\x80", 1252), "ä€");
  // Code page 0 converts this byte as 1252 does.
  EXPECT_EQ(StrToWideCodePage("\xE4", 0), "ä");
  EXPECT_EQ(StrToWideCodePage("\xC0", 1251), "А");
  EXPECT_EQ(StrToWideCodePage("\x82\xA0", 932), "あ");
  // A lead byte cut off at the end, and a byte that starts nothing.
  EXPECT_EQ(StrToWideCodePage("a\x82", 932), "a\uFFFD");
  EXPECT_EQ(StrToWideCodePage("\xC3(", 65001), "\uFFFD(");
  // An unknown code page yields empty text, the same result as empty input.
  EXPECT_EQ(StrToWideCodePage("abc", 12345), "");
  EXPECT_EQ(StrToWideCodePage("", 1252), "");

  // The third argument selects the character set: the pair B0 A1 is 가 with 3 and 啊 with 5. With 0
  // no pair is formed and the first byte alone is the character.
  EXPECT_EQ(DoubleByteToWideChar(0x82, 0xA0, 1), U'あ');
  EXPECT_EQ(DoubleByteToWideChar(0xA4, 0x40, 2), U'一');
  EXPECT_EQ(DoubleByteToWideChar(0xB0, 0xA1, 3), U'가');
  EXPECT_EQ(DoubleByteToWideChar(0xB0, 0xA1, 5), U'啊');
  EXPECT_EQ(DoubleByteToWideChar('A', 'B', 0), U'A');
}

// The Korean converter takes an invalid pair whole before it reports it:
// the text must not be skipped past its end, nor a character behind it
// lost. Each input lies in a buffer of exactly its size, so that a read
// past it is seen by the sanitizers.
TEST(KxStrings, InvalidPairsEndTheirConversionInsideTheText) {
  struct Fall {
    // Some literals are split before "B", which would otherwise be read as another digit of the
    // hex escape.
    const char* Bytes;
    int CodePage;
    const char* Utf8;
  } faelle[] = {
      {"\xA2\xE8", 949, "\uFFFD"},
      {"\xA2\xE8\xC9", 949, "\uFFFD\uFFFD"},
      {"A\xA2\xE8" "B", 949, "A\uFFFD" "B"},
      {"\xA2\xE8\xB0\xA1", 949, "\uFFFD가"},
      {"\xB0\xA1\xA2\xE8", 949, "가\uFFFD"},
      {"\x82", 932, "\uFFFD"},
      {"\x81\x20" "x", 932, "\uFFFD x"},
  };
  // An invalid Korean pair gives one replacement character for both bytes. In 932 only the lead
  // byte is replaced: after 0x81 the space survives as a character of its own.
  for (const Fall& f : faelle) {
    const std::string_view bytes(f.Bytes);
    const auto genau = std::make_unique<char[]>(bytes.size());
    std::memcpy(genau.get(), bytes.data(), bytes.size());
    EXPECT_EQ(StrToWideCodePage(std::string_view(genau.get(), bytes.size()), f.CodePage), f.Utf8)
        << f.CodePage << " " << bytes.size() << " bytes";
  }
  // The double-byte escape of the damaged MTEXT: an invalid Korean pair.
  EXPECT_EQ(DoubleByteToWideChar(0xA2, 0xE8, 3), U'\uFFFD');
}

TEST(KxStrings, ArrowNames) {
  struct Fall {
    const char* name;
    int art;
  };
  // Case and one leading underscore do not matter. A name that matches no known arrow, such as
  // "MeinPfeil", gives 20, and only the empty name returns the default 7.
  const Fall faelle[] = {{"closedfilled", 1}, {"_ClosedFilled", 1}, {"_NONE", 21}, {"none", 21},
                         {"MeinPfeil", 20},   {"_", 20},            {"_USERARROW", 20}, {"integral", 19},
                         {"", 7}};
  for (const Fall& f : faelle) EXPECT_EQ(GetDimArrowType(f.name, 7), f.art) << f.name;
}

TEST(KxStrings, PointerListsAndMemory) {
  std::vector<int> werte = {5, 3, 9, 1, 5, 7, 2, 8, 0, 6, 4};
  std::vector<void*> liste;
  for (int& w : werte) liste.push_back(&w);
  // The procedure receives the stored pointers themselves, not the addresses of list slots as with
  // qsort.
  QuickSortList(liste, [](const void* a, const void* b) {
    return *static_cast<const int*>(a) - *static_cast<const int*>(b);
  });
  for (std::size_t i = 1; i < liste.size(); ++i)
    EXPECT_LE(*static_cast<int*>(liste[i - 1]), *static_cast<int*>(liste[i]));
  std::vector<void*> leer;
  QuickSortList(leer, nullptr);  // an empty list never calls the procedure

  double punkte[3][2] = {{5, 1}, {1, 2}, {3, 1}};
  std::vector<void*> pp = {punkte[0], punkte[1], punkte[2]};
  // Y is compared first and X only decides ties: (3,1), (5,1), (1,2).
  QuickSortList(pp, CompareF2DPointPointersYX);
  EXPECT_EQ(pp[0], punkte[2]);
  EXPECT_EQ(pp[1], punkte[0]);
  EXPECT_EQ(pp[2], punkte[1]);

  // Level 0 counts the outer entries including the null one. Level 1 adds up the inner sizes, 2 +
  // 1 + 0, and passes over null.
  std::vector<void*> a = {nullptr, nullptr}, b = {nullptr}, c;
  std::vector<void*> aussen = {&a, nullptr, &b, &c};
  EXPECT_EQ(GetNestedListCount(aussen, 0), 4u);
  EXPECT_EQ(GetNestedListCount(aussen, 1), 3u);
  // The inner vectors are local variables, so the call must not free them. The outer list keeps
  // its four entries.
  ClearListPointers(aussen);
  EXPECT_EQ(aussen.size(), 4u);
  EXPECT_EQ(GetNestedListCount(aussen, 1), 0u);

  const char puffer[] = "abcABCabc";
  std::size_t offset = 99;
  EXPECT_EQ(FindMemory(puffer, 9, "ABC", 3, offset), puffer + 3);
  EXPECT_EQ(offset, 3u);
  // A search without a hit sets the offset to 0, but a buffer shorter than the pattern returns
  // early and leaves the old offset, as the 42 below shows.
  EXPECT_EQ(FindMemory(puffer, 9, "xyz", 3, offset), nullptr);
  EXPECT_EQ(offset, 0u);
  offset = 42;
  EXPECT_EQ(FindMemory(puffer, 2, "abc", 3, offset), nullptr);
  EXPECT_EQ(offset, 42u);
  EXPECT_EQ(FindMemory(puffer, 5, "CA", 2, offset), nullptr);  // lies past BufLen
}

TEST(KxStrings, WritableFolderTestLeavesExistingFilesAlone) {
  // mkdtemp needs the six X at the end and overwrites them in place, so the path may only be taken
  // from the string after the call.
  std::string muster = GetTempDir() + "kv_c3_XXXXXX";
  ASSERT_NE(mkdtemp(muster.data()), nullptr);
  const std::filesystem::path ordner = muster;
  {
    std::ofstream(ordner / "testfile.tmp") << "Inhalt";
  }
  EXPECT_TRUE(IsDirectoryWritable(ordner.string()));
  std::ifstream ein(ordner / "testfile.tmp");
  std::string inhalt;
  std::getline(ein, inhalt);
  EXPECT_EQ(inhalt, "Inhalt");
  // One entry means that a probe file made by the check has been removed again.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner), {}), 1);
  EXPECT_FALSE(IsDirectoryWritable((ordner / "fehlt").string()));
  std::filesystem::remove_all(ordner);
}

TEST(KxStrings, SupportFoldersOfAllProfilesWithShxFonts) {
  std::string muster = GetTempDir() + "kv_c3_XXXXXX";
  ASSERT_NE(mkdtemp(muster.data()), nullptr);
  const std::filesystem::path wurzel = muster;
  for (const char* ordner : {"A", "B", "C", "D", "E"}) std::filesystem::create_directory(wurzel / ordner);
  // B has its font in upper case and still counts; D holds no .shx file and must be left out.
  for (const char* datei : {"A/txt.shx", "B/ISO.SHX", "C/romans.shx", "D/keine.ttf", "E/letzte.shx"})
    std::ofstream(wurzel / datei) << "x";
  const std::string w = wurzel.string() + "/";

  // Each key lists its subkeys, from the program over release and product to the profiles. "Ohne"
  // has no entry in the value map, so its lookup fails and the search must go on without it.
  const std::map<std::string, std::vector<std::string>> schluessel = {
      {"Software\\Autodesk\\AutoCAD", {"R24.0", "R23.1"}},
      {"Software\\Autodesk\\AutoCAD\\R24.0", {"ACAD-4101:407"}},
      {"Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:407\\Profiles", {"<<Unbenannt>>", "Zweit"}},
      {"Software\\Autodesk\\AutoCAD\\R23.1", {"ACAD-3001:409"}},
      {"Software\\Autodesk\\AutoCAD\\R23.1\\ACAD-3001:409\\Profiles", {"Ohne"}},
  };
  // The lists include a missing folder, a trailing semicolon and an empty part, none of which may
  // reach the result.
  const std::map<std::string, std::string> werte = {
      {"Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:407\\Profiles\\<<Unbenannt>>\\General",
       w + "A;" + w + "B/;" + w + "fehlt;"},
      {"Software\\Autodesk\\AutoCAD\\R24.0\\ACAD-4101:407\\Profiles\\Zweit\\General",
       w + "C;;" + w + "D;" + w + "E"},
  };
  TkxRegistryReader leser;
  leser.SubKeyNames = [&](const std::string& key) {
    auto it = schluessel.find(key);
    return it == schluessel.end() ? std::vector<std::string>() : it->second;
  };
  leser.ReadString = [&](const std::string& key, const std::string& name) -> std::optional<std::string> {
    auto it = werte.find(key);
    if (name != "ACAD" || it == werte.end()) return std::nullopt;
    return it->second;
  };

  std::vector<std::string> ordner;
  EXPECT_TRUE(GetAutoCADSupportPaths(&ordner, leser));
  // Folders come in the order of the profiles and of their lists, spelt as stored: "B/" keeps its
  // slash.
  EXPECT_EQ(ordner, (std::vector<std::string>{w + "A", w + "B/", w + "C", w + "E"}));
  EXPECT_FALSE(GetAutoCADSupportPaths(nullptr, leser));
  std::vector<std::string> keine;
  // A reader without callbacks must end in false, not in a call through an empty function.
  EXPECT_FALSE(GetAutoCADSupportPaths(&keine, TkxRegistryReader{}));
  std::filesystem::remove_all(wurzel);
}

}  // namespace c3_kxstrings_test
