#include "cad/entities/base/codepages.h"

#include <array>
#include <cctype>
#include <iterator>
#include <cstdint>
#include <initializer_list>

#include "platform/codepage.h"

namespace kv::cad {

namespace {

char kleinAscii(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

struct Registrierung {
  int id;
  const char* name;
  std::initializer_list<std::string_view> aliase;
};

// Later rows whose name is already known are skipped whole; so "ascii",
// "us-ascii", "iso-8859-1" and "latin1" keep 1252 from the row of Windows-1252.
const Registrierung kRegistrierungen[] = {
    {437, "IBM437", {"DOS-437", "437", "cp437", "csPC8", "CodePage437"}},
    {720, "dos-720", {}},
    {850, "ibm850", {"DOS-850"}},
    {852, "ibm852", {"cp852", "DOS-852"}},
    {861, "ibm861", {"DOS-861"}},
    {862, "dos-862", {}},
    {866, "cp866", {"ibm866", "DOS-866"}},
    {869, "ibm869", {"DOS-869"}},
    {874, "Windows-874", {"DOS-874", "iso-8859-11", "TIS-620"}},
    {932, "shift_jis", {"x-sjis", "ms_Kanji", "csShiftJIS", "x-ms-cp932"}},
    {936, "gb2312", {"GB_2312-80", "iso-ir-58", "chinese", "csISO58GB231280", "csGB2312"}},
    {949, "ks_c_5601", {"ks_c_5601-1987", "korean", "csKSC56011987"}},
    {950, "big5", {"csbig5", "x-x-big5"}},
    {1250, "Windows-1250", {"x-cp1250"}},
    {1251, "Windows-1251", {"x-cp1251"}},
    {1252, "Windows-1252",
     {"ANSI_X3.4-1968", "ANSI_X3.4-1986", "ascii", "cp367", "cp819", "csASCII", "IBM367", "ibm819",
      "ISO_646.irv:1991", "iso_8859-1", "iso_8859-1:1987", "ISO646-US", "iso8859-1", "iso-8859-1",
      "iso-ir-100", "iso-ir-6", "latin1", "us", "us-ascii", "x-ansi"}},
    {1253, "Windows-1253", {}},
    {1254, "Windows-1254", {"ISO_8859-9", "ISO_8859-9:1989", "iso-8859-9", "iso-ir-148", "latin5"}},
    {1255, "Windows-1255",
     {"iso-8859-8", "iso-8859-8i", "ISO-8859-8 Visual", "ISO_8859-8-I", "ISO_8859-8", "visual"}},
    {1256, "Windows-1256", {"cp1256"}},
    {1257, "Windows-1257", {}},
    {1258, "Windows-1258", {}},
    {1361, "Johab", {}},
    {20105, "us-ascii", {"ascii"}},
    {20127, "ascii",
     {"us-ascii", "ANSI_X3.4-1968", "ANSI_X3.4-1986", "cp367", "csASCII", "IBM367", "ISO_646.irv:1991",
      "ISO646-US", "iso-ir-6us"}},
    {20866, "koi8-r", {"csKOI8R"}},
    {28591, "iso-8859-1",
     {"cp819", "csISOLatin1", "ibm819", "iso_8859-1", "iso_8859-1:1987", "iso8859-1", "iso-ir-100", "l1",
      "latin1"}},
    {28592, "iso-8859-2",
     {"iso8859-2", "iso_8859-2", "latin2", "iso_8859-2:1987", "iso-ir-101", "l2", "csISOLatin2"}},
    {28593, "iso-8859-3", {"csISOLatin3", "ISO_8859-3", "ISO_8859-3:1988", "iso-ir-109", "l3", "latin3"}},
    // The primary name is spelt "8869" in the registrations that drawings
    // were written against; the aliases reach the code page.
    {28594, "iso-8869-4", {"ISO_8859-4:1988", "iso-ir-110", "ISO_8859-4", "latin4", "l4", "csISOLatin4"}},
    {28595, "iso-8859-5",
     {"ISO_8859-5:1988", "iso-ir-144", "ISO_8859-5", "cyrillic", "csISOLatinCyrillic", "csISOLatin5"}},
    {28597, "iso-8859-7",
     {"ISO_8859-7:1987", "iso-ir-126", "ISO_8859-7", "ELOT_928", "ECMA-118", "greek", "greek8",
      "csISOLatinGreek"}},
    {28598, "iso-8859-8",
     {"ISO_8859-8:1988", "iso-ir-138", "ISO_8859-8", "ISO-8859-8", "csISOLatinHebrew", "hebrew", "visual"}},
    {28599, "iso-8859-9", {"ISO_8859-9:1989", "iso-ir-148", "ISO_8859-9", "latin5", "l5"}},
    {50220, "iso-2022-jp", {"csISO2022JP"}},
    {50225, "ISO-2022-KR", {"csISO2022KR"}},
    {51932, "x-euc-jp", {"Extended_UNIX_Code_Packed_Format_for_Japanese", "csEUCPkdFmtJapanese", "x-euc"}},
    {52936, "HZ-GB-2312", {}},
    {65000, "UNICODE-1-1-UTF-7", {"csUnicode11UTF7", "utf-7"}},
    {65001, "UTF-8", {"unicode-1-1-utf-8", "unicode-2-0-utf-8"}},
};

// Bytes that the Greek, Hebrew and Baltic pages leave open above 0x9F (the
// tables of the platform carry them as the Latin-1 character of the number).
bool offenOberhalb9F(int codePage, unsigned char b) {
  switch (codePage) {
    case 1253: return b == 0xAA || b == 0xD2 || b == 0xFF;
    case 1255: return b == 0xCA || (b >= 0xD9 && b <= 0xDF) || b == 0xFB || b == 0xFC || b == 0xFF;
    case 1257: return b == 0xA1 || b == 0xA5;
    default: return false;
  }
}

bool codeEinheit(int codePage, unsigned char b, char16_t& einheit) {
  if (codePage == 874) {
    einheit = char16_t(platform::thaiCodePoint(b));
    return true;
  }
  if (codePage < 1250 || codePage > 1257) return false;
  platform::CodePage cp;
  if (!platform::codePageFromNumber(codePage, cp)) return false;
  char32_t c = platform::codePoint(b, cp);
  // The platform keeps unassigned bytes as the control character of the same
  // number; here they become U+0000.
  bool offen = b >= 0x80 && c == b && ((b <= 0x9F) || offenOberhalb9F(codePage, b));
  einheit = offen ? char16_t(0) : char16_t(c);
  return true;
}

// The UTF-8 form of every byte of a code page with a table, made on first use.
const std::array<std::string, 256>* utf8Tabelle(int codePage) {
  static const int kSeiten[] = {874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257};
  static const auto tabellen = [] {
    std::array<std::array<std::string, 256>, std::size(kSeiten)> t;
    for (std::size_t s = 0; s < std::size(kSeiten); ++s)
      for (int b = 0; b < 256; ++b) {
        char16_t einheit = 0;
        codeEinheit(kSeiten[s], static_cast<unsigned char>(b), einheit);
        platform::appendUtf8(t[s][std::size_t(b)], einheit);
      }
    return t;
  }();
  for (std::size_t s = 0; s < std::size(kSeiten); ++s)
    if (kSeiten[s] == codePage) return &tabellen[s];
  return nullptr;
}

}  // namespace

bool TCodePageIdTable::KeinGrossKlein::operator()(std::string_view a, std::string_view b) const {
  std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    char x = kleinAscii(a[i]), y = kleinAscii(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  return a.size() < b.size();
}

void TCodePageIdTable::AddCodePage(int Id, std::string_view Name, const std::vector<std::string_view>& Aliases) {
  if (Name.empty() || IsKnown(Name)) return;
  Names.emplace(std::string(Name), Id);
  for (std::string_view alias : Aliases)
    if (!alias.empty() && !IsKnown(alias)) this->Aliases.emplace(std::string(alias), Id);
}

bool TCodePageIdTable::IsKnown(std::string_view Name) const {
  return Names.find(Name) != Names.end() || Aliases.find(Name) != Aliases.end();
}

int TCodePageIdTable::GetCodePageId(std::string_view Name) const {
  if (auto it = Names.find(Name); it != Names.end()) return it->second;
  if (auto it = Aliases.find(Name); it != Aliases.end()) return it->second;
  return -1;
}

void TCodePageIdTable::FillTable() {
  for (const Registrierung& r : kRegistrierungen)
    AddCodePage(r.id, r.name, std::vector<std::string_view>(r.aliase));
}

const TCodePageIdTable& CodePageTable() {
  static const TCodePageIdTable tabelle = [] {
    TCodePageIdTable t;
    t.FillTable();
    return t;
  }();
  return tabelle;
}

bool GetCodePageByName(std::string_view Name, int& Id) {
  std::string klein(Name);
  for (char& c : klein) c = kleinAscii(c);
  Id = CodePageTable().GetCodePageId(klein);
  return Id != -1;
}

int CodePageFromName(std::string_view Name) {
  std::string s(Name);
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  std::string_view rest(s);
  auto ohnePraefix = [&rest](std::string_view praefix) {
    if (rest.substr(0, praefix.size()) != praefix) return false;
    rest.remove_prefix(praefix.size());
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '_')) rest.remove_prefix(1);
    return true;
  };
  // Leading digits as a number; large runs of digits are cut off at a
  // value no code page reaches instead of overflowing.
  auto zahl = [](std::string_view t) {
    long long wert = 0;
    for (char c : t) {
      if (c < '0' || c > '9') break;
      wert = wert * 10 + (c - '0');
      if (wert > 1000000) return 0;
    }
    return int(wert);
  };
  if (ohnePraefix("ANSI") || ohnePraefix("DOS")) return zahl(rest);
  if (ohnePraefix("ISO")) {
    if (rest.size() < 6 || rest.substr(0, 4) != "8859") return 0;
    char trenner = rest[4];
    if (trenner >= '0' && trenner <= '9') return 0;
    std::string_view nummer = rest.substr(5);
    if (nummer.empty() || nummer.front() < '0' || nummer.front() > '9') return 0;
    int n = zahl(nummer);
    return n == 0 && nummer.front() != '0' ? 0 : 28590 + n;
  }
  static const struct {
    const char* name;
    int cp;
  } kGanzeNamen[] = {{"JOHAB", 1361}, {"GB2312", 936},  {"KSC5601", 949},     {"BIG5", 950},
                     {"ASCII", 20127}, {"UTF-16", 1200}, {"MAC-ROMAN", 10000}};
  for (const auto& e : kGanzeNamen)
    if (s == e.name) return e.cp;
  return 0;
}

bool AnsiToWideByCodePage(int CodePage, std::string_view Text, std::string& Wide) {
  Wide.clear();
  const std::array<std::string, 256>* tabelle = utf8Tabelle(CodePage);
  if (!tabelle) return false;
  Wide.reserve(Text.size() + Text.size() / 2);
  for (char c : Text) Wide += (*tabelle)[static_cast<unsigned char>(c)];
  return true;
}

}  // namespace kv::cad
