/*
 * Checks two ways from a name to a code page number and the step from single bytes to UTF-8. The
 * table lookup matches registered names and aliases and writes -1 on a miss, while the parser for
 * names such as ANSI_1252 returns 0. The two may disagree on one name: "ascii" is 1252 in the
 * table and 20127 from the parser. Cases mostly sit in arrays, and the failing input is printed
 * with the check.
 */
#include <gtest/gtest.h>

#include <string>

#include "cad/entities/base/codepages.h"

namespace c3_codepages_test {

using namespace kv::cad;

struct NameFall {
  const char* name;
  int id;
};

TEST(CodePageTable, NamesAndAliasesKeepTheFirstRegistration) {
  const NameFall faelle[] = {
      // Later registrations of these names are skipped.
      {"ascii", 1252},       {"us-ascii", 1252},    {"iso-8859-1", 1252}, {"latin1", 1252},
      {"iso-8859-9", 1254},  {"iso-8859-8", 1255},  {"visual", 1255},     {"ISO_8859-8", 1255},
      // Names only the skipped rows bring never get in.
      {"l1", -1},            {"csISOLatin1", -1},   {"iso-ir-6us", -1},   {"l5", -1},
      // Case does not matter.
      {"Latin2", 28592},     {"utf-8", 65001},      {"SHIFT_JIS", 932},   {"windows-1251", 1251},
      // The primary name of 28594 is spelt 8869; its aliases work.
      {"iso-8859-4", -1},    {"iso-8869-4", 28594}, {"ISO_8859-4", 28594}, {"latin4", 28594},
      {"koi8-r", 20866},     {"csKOI8R", 20866},    {"DOS-437", 437},     {"", -1},
      {"Windows-12520", -1},
  };
  for (const NameFall& f : faelle) {
    // Starts at 0 so that the -1 expected for a miss must have been written by the lookup itself.
    int id = 0;
    EXPECT_EQ(GetCodePageByName(f.name, id), f.id != -1) << f.name;
    EXPECT_EQ(id, f.id) << f.name;
  }
}

TEST(CodePageTable, SkippedRowsAddNothing) {
  EXPECT_EQ(CodePageTable().NameCount(), 35u);
  EXPECT_EQ(CodePageTable().AliasCount(), 106u);
}

TEST(CodePageTable, AddCodePageSkipsKnownNamesAndAliases) {
  TCodePageIdTable t;
  t.AddCodePage(1, "eins", {"a", "b"});
  t.AddCodePage(2, "EINS", {"c"});  // known name: skipped whole
  t.AddCodePage(3, "drei", {"B", "d"});  // known alias skipped alone
  // A row with an empty name is dropped together with its aliases, so "e" stays unknown.
  t.AddCodePage(4, "", {"e"});
  t.AddCodePage(5, "A", {"f"});  // a known alias as name
  EXPECT_EQ(t.GetCodePageId("eins"), 1);
  EXPECT_EQ(t.GetCodePageId("b"), 1);
  EXPECT_EQ(t.GetCodePageId("c"), -1);
  EXPECT_EQ(t.GetCodePageId("d"), 3);
  EXPECT_FALSE(t.IsKnown("e"));
  EXPECT_FALSE(t.IsKnown("f"));
  EXPECT_EQ(t.NameCount(), 2u);
}

// Digits after ANSI_ are read up to the first other character, so "ANSI_12x" gives 12, and a
// number too long gives 0. ISO parts are added to 28590: part 15 gives 28605. The part needs its
// own separator, which is why "ISO-88591" fails.
TEST(CodePageFromName, HeaderStyleNames) {
  const NameFall faelle[] = {
      {"ANSI_1252", 1252}, {"ansi_1251", 1251}, {"DOS850", 850},     {"DOS-437", 437},  {"ANSI", 0},
      {"ANSI_", 0},        {"ANSI_12x", 12},    {"ISO-8859-2", 28592}, {"ISO8859-15", 28605},
      {"iso_8859_1", 28591}, {"ISO-8859", 0},   {"ISO-88591", 0},    {"ISO-8859-", 0},  {"ISO-8859-x", 0},
      {"UTF-16", 1200},    {"johab", 1361},     {"BIG5", 950},       {"GB2312", 936},   {"KSC5601", 949},
      {"ASCII", 20127},    {"MAC-ROMAN", 10000}, {"cp1252", 0},      {"", 0},
      {"ANSI_99999999999999999999", 0},
  };
  for (const NameFall& f : faelle) EXPECT_EQ(CodePageFromName(f.name), f.id) << f.name;
}

struct UmsetzFall {
  int codePage;
  std::string bytes;
  std::string utf8;
};

TEST(AnsiToWideByCodePage, ByteTablesWithUnassignedAsZero) {
  using namespace std::string_literals;
  // The s suffix keeps zero characters inside the expected text. For 1252 the unassigned byte 0x81
  // in "a\x81z" becomes a zero character, so the result still has three characters.
  const UmsetzFall faelle[] = {
      {1252, "\x80", "\u20AC"},
      {1251, "\x80", "\u0402"},
      {1252, "a\x81z", "a\0z"s},
      {1252, "\xE4\xF6\xFC\xDF", "äöüß"},
      {1250, "\x8A\xB9", "\u0160\u0105"},
      {1253, "\xC1\xAA", "\u0391\0"s},
      {1255, "\xE0\xD9", "\u05D0\0"s},
      {1257, "\xA1\xC0", "\0\u0104"s},
      {1256, "\x81", "\u067E"},
      {1254, "\xD0", "\u011E"},
      {874, "\xA1\xDF\x80\xFC", "\u0E01\u0E3F\u20AC\0"s},
      {874, "\xDB", "\0"s},
  };
  for (const UmsetzFall& f : faelle) {
    std::string wide;
    EXPECT_TRUE(AnsiToWideByCodePage(f.codePage, f.bytes, wide)) << f.codePage;
    EXPECT_EQ(wide, f.utf8) << f.codePage << " " << f.bytes;
  }
}

TEST(AnsiToWideByCodePage, OtherCodePagesGiveNothing) {
  for (int cp : {437, 1258, 932, 65001, 0, -1}) {
    // Old content shows that a refused code page also clears the output.
    std::string wide = "alt";
    EXPECT_FALSE(AnsiToWideByCodePage(cp, "abc", wide)) << cp;
    EXPECT_TRUE(wide.empty()) << cp;
  }
}

}  // namespace c3_codepages_test
