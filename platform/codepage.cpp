/*
 * Converts text between single-byte code pages and UTF-8 by table lookup. On the way to UTF-8,
 * seitenindex finds the page's place in seiten, zeichen turns a byte into a code point and
 * appendUtf8 writes it out. On the way back, decodeUtf8 reads a code point and byteOf searches a
 * sorted table, which reverse builds on first demand and keeps. fromUtf8, isValidUtf8 and
 * utf8Repaired share decodeUtf8, so they agree on what is malformed.
 */
#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/codepage_tabellen.h"

namespace kv::platform {

namespace {

using Table = std::array<char32_t, 256>;

// Windows-1252: 0x00..0x7F and 0xA0..0xFF are Latin-1, 0x80..0x9F differ.
// The five unassigned bytes keep the control character of their number.
constexpr Table makeWindows1252() {
  Table t{};
  for (unsigned i = 0; i < 256; ++i) t[i] = char32_t(i);
  constexpr char32_t oberhalb80[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
  };
  for (unsigned i = 0; i < 32; ++i) t[0x80 + i] = oberhalb80[i];
  return t;
}

constexpr Table windows1252 = makeWindows1252();

struct Eintrag {
  CodePage cp;
  int nummer;
  const char32_t* oben;  // nullptr: built in above
};

// Windows-1252 has to stay in first place, because seitenindex falls back to place 0.
constexpr Eintrag seiten[] = {
    {CodePage::Windows1252, 1252, nullptr},           {CodePage::Latin1, 28591, nullptr},
    {CodePage::Dos437, 437, detail::oben437},         {CodePage::Dos850, 850, detail::oben850},
    {CodePage::Dos852, 852, detail::oben852},         {CodePage::Dos866, 866, detail::oben866},
    {CodePage::Windows1250, 1250, detail::oben1250},  {CodePage::Windows1251, 1251, detail::oben1251},
    {CodePage::Windows1253, 1253, detail::oben1253},  {CodePage::Windows1254, 1254, detail::oben1254},
    {CodePage::Windows1255, 1255, detail::oben1255},  {CodePage::Windows1256, 1256, detail::oben1256},
    {CodePage::Windows1257, 1257, detail::oben1257},  {CodePage::Windows1258, 1258, detail::oben1258},
};
constexpr size_t seitenanzahl = sizeof(seiten) / sizeof(seiten[0]);

size_t seitenindex(CodePage cp) {
  for (size_t k = 0; k < seitenanzahl; ++k)
    if (seiten[k].cp == cp) return k;
  return 0;
}

// The code point of a byte in the page of place k: ASCII below 0x80 in
// every page, the page's own upper half above.
char32_t zeichen(size_t k, unsigned char byte) {
  if (byte < 0x80) return byte;
  if (const char32_t* o = seiten[k].oben) return o[byte - 0x80];
  // Of the two built-in pages only Windows-1252 needs a table; in Latin-1 the byte is already the
  // code point.
  return seiten[k].cp == CodePage::Windows1252 ? windows1252[byte] : char32_t(byte);
}

// Code point -> byte of the upper half, sorted by code point, for the way
// back; made for a page when it is first asked for (no two bytes of a page
// share a code point).
struct Reverse {
  std::array<std::pair<char32_t, uint8_t>, 128> eintraege;
};

// Each page has its own once_flag, so threads asking for the same page wait until it is sorted,
// and other pages are not held up. The arrays are static, so the returned reference stays valid.
const Reverse& reverse(size_t k) {
  static std::array<Reverse, seitenanzahl> rueckwege;
  static std::array<std::once_flag, seitenanzahl> gemacht;
  std::call_once(gemacht[k], [k] {
    auto& e = rueckwege[k].eintraege;
    for (unsigned i = 0; i < 128; ++i) e[i] = {zeichen(k, uint8_t(0x80 + i)), uint8_t(0x80 + i)};
    std::sort(e.begin(), e.end());
  });
  return rueckwege[k];
}

// Decodes one character at s[i]; returns its length, or 0 for malformed input
// (then one byte is to be skipped).
size_t decodeUtf8(std::string_view s, size_t i, char32_t& c) {
  const auto b = [&](size_t k) { return uint8_t(s[k]); };
  const uint8_t b0 = b(i);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  size_t n;
  char32_t minimum;
  // C0 and C1 could only begin overlong forms, and lead bytes above F4 only values beyond
  // U+10FFFF, so neither is accepted as a start.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2; c = b0 & 0x1F; minimum = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3; c = b0 & 0x0F; minimum = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4; c = b0 & 0x07; minimum = 0x10000;
  } else {
    return 0;
  }
  if (s.size() - i < n) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC, the euro sign.
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  // Catches what the lead byte alone cannot show: E0 80 80 gives 0, below the minimum 0x800; ED A0
  // 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return n;
}

}  // namespace

char32_t codePoint(unsigned char byte, CodePage cp) { return zeichen(seitenindex(cp), byte); }

char32_t thaiCodePoint(unsigned char b) {
  if (b < 0x80) return b;
  switch (b) {
    case 0x80: return 0x20AC;
    case 0x85: return 0x2026;
    case 0x91: return 0x2018;
    case 0x92: return 0x2019;
    case 0x93: return 0x201C;
    case 0x94: return 0x201D;
    case 0x95: return 0x2022;
    case 0x96: return 0x2013;
    case 0x97: return 0x2014;
    case 0xA0: return 0x00A0;
    default: break;
  }
  // Two runs map by a fixed offset: A1..DA to U+0E01..U+0E3A, and DF..FB to U+0E3F..U+0E5B. The
  // gap DB..DE and the bytes from FC up fall through to 0.
  if (b >= 0xA1 && b <= 0xDA) return 0x0E01 + (b - 0xA1);
  if (b >= 0xDF && b <= 0xFB) return 0x0E3F + (b - 0xDF);
  return 0;
}

bool byteOf(char32_t c, unsigned char& byte, CodePage cp) {
  // ASCII has to be answered here, since the reverse table holds only the bytes from 0x80 up.
  if (c < 0x80) {
    byte = uint8_t(c);
    return true;
  }
  const auto& e = reverse(seitenindex(cp)).eintraege;
  auto it = std::lower_bound(e.begin(), e.end(), c, [](const auto& p, char32_t v) { return p.first < v; });
  // lower_bound gives the first entry not below c, which may be a different character, hence the
  // comparison. On false, byte is left as it was.
  if (it == e.end() || it->first != c) return false;
  byte = it->second;
  return true;
}

std::string toUtf8(std::string_view bytes, CodePage cp) {
  const size_t k = seitenindex(cp);
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char ch : bytes) appendUtf8(out, zeichen(k, uint8_t(ch)));
  return out;
}

std::string fromUtf8(std::string_view utf8, CodePage cp) {
  std::string out;
  // Enough for any input: each step takes at least one byte and writes exactly one.
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t c;
    size_t n = decodeUtf8(utf8, i, c);
    if (n == 0) {
      out.push_back('?');
      ++i;
      continue;
    }
    i += n;
    unsigned char b;
    out.push_back(byteOf(c, b, cp) ? char(b) : '?');
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    if (uint8_t(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t c;
    const size_t n = decodeUtf8(bytes, i, c);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::string utf8Repaired(std::string_view bytes, CodePage cp) {
  const size_t k = seitenindex(cp);
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t c;
    const size_t n = decodeUtf8(bytes, i, c);
    if (n == 0) {
      // With Windows-1252 a lone byte FC becomes U+00FC and is written as C3 BC. Bytes that happen
      // to form a valid sequence are kept, even if they were meant as code page characters.
      appendUtf8(out, zeichen(k, uint8_t(bytes[i])));
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

// Every loss shows up as a "?" that differs from the original text, while a "?" already in the
// text survives the round trip and does not count as a loss.
bool fitsCodePage(std::string_view utf8, CodePage cp) { return toUtf8(fromUtf8(utf8, cp), cp) == utf8; }

bool codePageFromNumber(int number, CodePage& cp) {
  for (const Eintrag& e : seiten)
    if (e.nummer == number) {
      cp = e.cp;
      return true;
    }
  return false;
}

// The range of c picks the length, and c itself is not checked, so the caller must pass a valid
// code point. U+00FC gives C3 BC: 0xC0 | 3, then 0x80 | 0x3C.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(char(c));
  } else if (c < 0x800) {
    out.push_back(char(0xC0 | (c >> 6)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(char(0xE0 | (c >> 12)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  } else {
    out.push_back(char(0xF0 | (c >> 18)));
    out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(char(0x80 | (c & 0x3F)));
  }
}

}  // namespace kv::platform
