#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <string>

using namespace kv::platform;

namespace {

// The bytes 0x80..0x9F of Windows-1252 as UTF-8; the five unassigned bytes
// stand for the control characters of the same number.
const char* const kOberhalb80[32] = {
    "€", "\u0081", "‚", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "Œ", "\u008D", "Ž", "\u008F",
    "\u0090", "‘", "’", "“", "”", "•", "–", "—", "˜", "™", "š", "›", "œ", "\u009D", "ž", "Ÿ",
};

}  // namespace

TEST(Codepage, Bereich80bis9FInBeideRichtungen) {
  for (int b = 0x80; b <= 0x9F; ++b) {
    SCOPED_TRACE(b);
    const std::string byte(1, char(b));
    EXPECT_EQ(toUtf8(byte), kOberhalb80[b - 0x80]);
    EXPECT_EQ(fromUtf8(kOberhalb80[b - 0x80]), byte);
  }
}

TEST(Codepage, AlleBytesUeberlebenDenHinUndRueckweg) {
  std::string alle;
  for (int b = 0; b < 256; ++b) alle.push_back(char(b));
  const std::string utf8 = toUtf8(alle);
  EXPECT_EQ(fromUtf8(utf8), alle);
  // Latin-1 half and ASCII as they are
  EXPECT_EQ(toUtf8("\xC4\xD6\xDC\xE4\xF6\xFC\xDF\xB0\xBA\xA0"), "ÄÖÜäöüß°º\u00A0");
  EXPECT_EQ(fromUtf8("Maßstab 1:100 (Büro)"), "Ma\xDFstab 1:100 (B\xFCro)");
}

// ... and fitsCodePage tells beforehand whether a text (a file name) comes
// back unchanged.
TEST(Codepage, NichtDarstellbareZeichenWerdenFragezeichen) {
  const struct {
    const char* utf8;
    const char* erwartet;
    bool passt;
  } faelle[] = {
      {"Ω", "?", false},            // Greek
      {"a中b", "a?b", false},        // three-byte character
      {"😀", "?", false},           // four-byte character
      {"Ł", "?", false},            // in 1250, not in 1252
      {"€5", "\x80" "5", true},
      {"/home/jürgen/Pläne?", "/home/j\xFCrgen/Pl\xE4ne?", true},  // a question mark of its own
      {"/home/a\xC3", "/home/a?", false},                            // malformed
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(fromUtf8(f.utf8), f.erwartet) << f.utf8;
    EXPECT_EQ(fitsCodePage(f.utf8), f.passt) << f.utf8;
  }
  EXPECT_TRUE(fitsCodePage("Łódź", CodePage::Windows1250));
}

TEST(Codepage, FehlerhaftesUtf8StuerztNichtAb) {
  const struct {
    std::string eingabe;
    std::string erwartet;
  } faelle[] = {
      {"\xC3", "?"},                          // cut off at the end
      {"a\xC3(b", "a?(b"},                    // continuation byte missing
      {"\x80\xBF", "??"},                     // lone continuation bytes
      {"\xC0\xAF", "??"},                     // overlong "/"
      {"\xE0\x80\xAF", "???"},                // overlong, three bytes
      {"\xED\xA0\x80", "???"},                // surrogate
      {"\xF4\x90\x80\x80", "????"},           // above U+10FFFF
      {"\xFF\xFE", "??"},
      {"\xE2\x82", "??"},                     // cut-off euro sign
      {"x\xE2\x82\xAC", "x\x80"},             // the whole euro sign
      {std::string("\0a", 2), std::string("\0a", 2)},
  };
  for (const auto& f : faelle) EXPECT_EQ(fromUtf8(f.eingabe), f.erwartet);
}

TEST(Codepage, EinzelzeichenAbfrage) {
  EXPECT_EQ(codePoint(0x80), U'\u20AC');
  EXPECT_EQ(codePoint(0x8D), U'\u008D');
  EXPECT_EQ(codePoint('A'), U'A');
  unsigned char b = 0;
  EXPECT_TRUE(byteOf(U'\u0178', b));
  EXPECT_EQ(b, 0x9F);
  EXPECT_TRUE(byteOf(U'\u00FF', b));
  EXPECT_EQ(b, 0xFF);
  EXPECT_FALSE(byteOf(U'\u0100', b));
  EXPECT_FALSE(byteOf(U'\u0080', b));  // 0x80 is the euro sign, U+0080 has no byte
}

TEST(CodePages, FurtherSingleBytePagesMapKnownCharacters) {
  using kv::platform::CodePage;
  struct Fall {
    CodePage cp;
    unsigned char byte;
    char32_t zeichen;
  } faelle[] = {
      {CodePage::Dos437, 0x81, U'ü'},      {CodePage::Dos437, 0xE1, U'ß'},      {CodePage::Dos437, 0xC4, 0x2500},
      {CodePage::Dos850, 0x9D, U'Ø'},      {CodePage::Dos850, 0xD5, 0x0131},    {CodePage::Dos852, 0x9B, 0x0164},
      {CodePage::Dos866, 0x80, 0x0410},    {CodePage::Windows1250, 0x8A, 0x0160}, {CodePage::Windows1250, 0xB9, 0x0105},
      {CodePage::Windows1251, 0xC0, 0x0410}, {CodePage::Windows1253, 0xC1, 0x0391}, {CodePage::Windows1254, 0xF0, 0x011F},
      {CodePage::Windows1255, 0xE0, 0x05D0}, {CodePage::Windows1256, 0xC7, 0x0627}, {CodePage::Windows1257, 0xC0, 0x0104},
      {CodePage::Windows1258, 0xCC, 0x0300}, {CodePage::Latin1, 0x80, 0x0080},    {CodePage::Windows1253, 0xAA, 0x00AA},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(int(f.byte));
    EXPECT_EQ(kv::platform::codePoint(f.byte, f.cp), f.zeichen);
    unsigned char zurueck = 0;
    ASSERT_TRUE(kv::platform::byteOf(f.zeichen, zurueck, f.cp));
    EXPECT_EQ(zurueck, f.byte);
  }
}

TEST(CodePages, TheThaiPageMapsItsBlockAndLeavesItsGapsOpen) {
  struct Fall {
    unsigned char byte;
    char32_t zeichen;
  } const faelle[] = {{0x41, U'A'},    {0x80, 0x20AC}, {0x81, 0},      {0xA0, 0x00A0}, {0xA1, 0x0E01},
                      {0xDA, 0x0E3A},  {0xDB, 0},      {0xDE, 0},      {0xDF, 0x0E3F}, {0xFB, 0x0E5B},
                      {0xFC, 0},       {0xFF, 0}};
  for (const Fall& f : faelle)
    EXPECT_EQ(kv::platform::thaiCodePoint(f.byte), f.zeichen) << std::hex << int(f.byte);
}

TEST(CodePages, EveryByteSurvivesTheRoundTripInEveryPage) {
  using kv::platform::CodePage;
  std::string alle;
  for (int b = 0; b < 256; ++b) alle.push_back(char(b));
  for (int nummer : {1252, 28591, 437, 850, 852, 866, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 1258}) {
    SCOPED_TRACE(nummer);
    CodePage cp;
    ASSERT_TRUE(kv::platform::codePageFromNumber(nummer, cp));
    EXPECT_EQ(kv::platform::fromUtf8(kv::platform::toUtf8(alle, cp), cp), alle);
  }
  CodePage cp;
  EXPECT_FALSE(kv::platform::codePageFromNumber(932, cp));
  EXPECT_EQ(kv::platform::fromUtf8("Ж", CodePage::Windows1252), "?");
}
