/*
 * Helpers for UTF-8 text, numbers, code pages, raw memory and folders. Case folding carries much
 * of the rest: comparisons, replacements that ignore case and several name look-ups go through
 * kleinZeichen or grossZeichen, which keep the byte length, so positions in folded text fit the
 * original. Number reading meets in zahlLesen, whose error position the callers turn into 0, a
 * default or a result of their own. Conversion from code pages runs through one cache of iconv
 * converters per thread. The text position searches count from 1 and return 0 for not found.
 */
#include "cad/entities/base/kxstrings.h"

#include <iconv.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/codepage.h"

namespace kv::cad {

namespace {

// --- case folding of two-byte UTF-8 characters --------------------------------

char32_t kleinZeichen(char32_t c) {
  // Each range has its own distance between capital and small letter. 0xD7 is the multiplication
  // sign and stays.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  // Here capitals are even and the small letter follows, so setting the lowest bit maps both to
  // the small one: 0x14A and 0x14B give 0x14B.
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
    return c | 1;
  // In these ranges the capitals are odd: 0x139 becomes 0x13A, and 0x13A stays.
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

char32_t grossZeichen(char32_t c) {
  // The reverse of kleinZeichen, with the same ranges. 0xF7, the division sign, and 0x3C2, the
  // final sigma, stay as they are, and so does 0xDF, which has no single capital in the two-byte
  // range.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if ((c >= 0x100 && c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
    return c & ~char32_t(1);
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

// The result has exactly as many bytes as s. The replacement functions depend on this when they
// use a position found in folded text on the original.
template <typename Abbildung>
std::string falten(std::string_view s, Abbildung abbildung, bool klein) {
  std::string out(s);
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned char b = static_cast<unsigned char>(out[i]);
    if (b < 0x80) {
      if (klein && b >= 'A' && b <= 'Z') out[i] = char(b + 32);
      if (!klein && b >= 'a' && b <= 'z') out[i] = char(b - 32);
      continue;
    }
    // Characters of three or four bytes and stray bytes pass unchanged. For the two-byte C3 84 the
    // code is 0xC4, small 0xE4, written back as C3 A4.
    if (b < 0xC2 || b > 0xDF || i + 1 >= out.size()) continue;
    unsigned char f = static_cast<unsigned char>(out[i + 1]);
    if ((f & 0xC0) != 0x80) continue;
    char32_t c = abbildung(char32_t(((b & 0x1F) << 6) | (f & 0x3F)));
    // Every mapped character stays in the two-byte range.
    out[i] = char(0xC0 | (c >> 6));
    out[i + 1] = char(0x80 | (c & 0x3F));
    ++i;
  }
  return out;
}

int vorzeichen(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

int bytesVergleichen(std::string_view a, std::string_view b) { return vorzeichen(a.compare(b)); }

// --- numbers ------------------------------------------------------------------

// Reads a number the way the run-time library's plain conversion does: blanks
// before it, a sign, "$" and hexadecimal digits or decimal digits with an
// optional "." fraction and exponent. Fehler is the 1-based position of the
// first character that does not belong, 0 when all of s is the number; an
// empty s is an error at position 1.
double zahlLesen(std::string_view s, int& fehler) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negativ = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
  if (i < s.size() && s[i] == '$') {
    ++i;
    uint64_t wert = 0;
    std::size_t ziffern = 0;
    while (i < s.size()) {
      char c = s[i];
      int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
              : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
      if (d < 0) break;
      // Tests the top digit before the shift would push it out; leading zeros do not count towards
      // the limit.
      if (wert >> 60) {  // a seventeenth significant digit does not fit
        fehler = int(i + 1);
        return 0;
      }
      wert = (wert << 4) | uint64_t(d);
      ++ziffern;
      ++i;
    }
    if (ziffern == 0 || i < s.size()) {
      fehler = int(i + 1);
      return 0;
    }
    fehler = 0;
    // The bits are read as signed: sixteen F digits give -1.
    double v = double(int64_t(wert));
    return negativ ? -v : v;
  }
  // The sign stays outside the part handed to from_chars, which accepts no "+"; it is applied to
  // the result.
  std::size_t ziffernStart = i;
  std::size_t ziffern = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++ziffern;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++ziffern;
  }
  // Digits on either side of the point are enough: "5." and ".5" are numbers, "." is not.
  if (ziffern == 0) {
    fehler = int(i + 1);
    return 0;
  }
  std::size_t ende = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t k = j;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
    // "e" without digits ends the number before it.
    if (k > j) ende = i = k;
  }
  double wert = 0;
  auto [p, ec] = std::from_chars(s.data() + ziffernStart, s.data() + ende, wert);
  if (ec == std::errc::result_out_of_range) {
    // Too small gives 0 (or the nearest tiny value); too large is no number:
    // an infinity must not reach the geometry.
    wert = std::strtod(std::string(s.substr(ziffernStart, ende - ziffernStart)).c_str(), nullptr);
    if (std::isinf(wert)) {
      fehler = int(ziffernStart + 1);
      return 0;
    }
  } else if (ec != std::errc() || p != s.data() + ende) {
    fehler = int((p - s.data()) + 1);
    return 0;
  }
  // Characters left over are an error, but the number before them is still returned: "12abc" gives
  // 12 with position 3.
  if (i < s.size()) {
    fehler = int(i + 1);
    return negativ ? -wert : wert;
  }
  fehler = 0;
  return negativ ? -wert : wert;
}

std::string mitTrenner(std::string text, char sep) {
  for (char& c : text)
    if (c == '.') c = sep;
  return text;
}

// Exponent "e+20" as "E20", "e-05" as "E-5".
std::string exponentFormen(std::string text) {
  auto e = text.find('e');
  if (e == std::string::npos) return text;
  std::string mantisse = text.substr(0, e);
  std::string exp = text.substr(e + 1);
  bool minus = !exp.empty() && exp[0] == '-';
  if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) exp.erase(0, 1);
  // Drops leading zeros but keeps the last digit: "05" becomes "5" and "00" becomes "0".
  exp.erase(0, std::min(exp.find_first_not_of('0'), exp.size() - 1));
  return mantisse + "E" + (minus ? "-" : "") + exp;
}

std::string allgemein(double v) {
  if (std::isnan(v)) return "NAN";
  if (std::isinf(v)) return v < 0 ? "-INF" : "INF";
  char buf[64];
  // Fifteen significant digits hide the rounding noise of a double: 0.1 + 0.2 gives "0.3". Large
  // values take the exponent form, so 1e15 becomes "1E15".
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  return exponentFormen(std::string(buf, r.ptr));
}

std::size_t finden(std::string_view sub, std::string_view s, std::size_t ab0) {
  // An empty sub would be found at every position; here it counts as not found, which CountSubStr
  // and NthPos build on.
  if (sub.empty() || ab0 > s.size()) return std::string_view::npos;
  return s.find(sub, ab0);
}

// Replacement loop shared by DeleteSubStrings and ReplaceAlternating: each
// round finds the first occurrence from the start. A replacement no shorter
// than the searched text could build the text again and again; after such a
// replacement the search goes on behind it, which always ends.
template <typename Ersatz>
int ersetzenVonVorn(std::string& s, std::string_view sub, std::size_t grenze, Ersatz ersatzFuer) {
  if (sub.empty() || s.empty()) return 0;
  std::string subKlein = LowerCase(sub);
  int anzahl = 0;
  std::size_t ab = 0;
  for (;;) {
    // Folded anew each round because s has changed.
    std::string klein = LowerCase(s);
    std::size_t pos = klein.find(subKlein, ab);
    // grenze is the highest 1-based position at which a hit may start, not a number of
    // replacements.
    if (pos == std::string::npos || pos + 1 > grenze) return anzahl;
    ++anzahl;
    std::optional<std::string_view> ersatz = ersatzFuer(anzahl);
    std::size_t laenge = ersatz ? ersatz->size() : 0;
    s.replace(pos, sub.size(), ersatz ? *ersatz : std::string_view());
    // After a shorter replacement the search restarts at the front, since the join can form a new
    // hit: deleting "ab" from "aabb" leaves "ab" and then nothing, a count of 2. The text shrinks
    // each time, so this ends too.
    ab = laenge < sub.size() ? 0 : pos + laenge;
  }
}

std::string iconvName(int codePage) {
  // 0 stands for an unknown code page and is read as 1252; DWGCodePageToCodePage returns it for an
  // index it does not list.
  if (codePage == 0) codePage = 1252;
  if (codePage == 65001) return "UTF-8";
  if (codePage == 1200) return "UTF-16LE";
  if (codePage == 20127) return "ASCII";
  // The part number is the distance from 28590: 28605 gives "ISO-8859-15".
  if (codePage >= 28591 && codePage <= 28606) return "ISO-8859-" + std::to_string(codePage - 28590);
  if (codePage == 20866) return "KOI8-R";
  if (codePage == 10000) return "MACINTOSH";
  if (codePage == 1361) return "JOHAB";
  if (codePage == 51932) return "EUC-JP";
  if (codePage == 50220) return "ISO-2022-JP";
  if (codePage == 50225) return "ISO-2022-KR";
  if (codePage == 52936) return "HZ";  // not every iconv has it
  if (codePage == 65000) return "UTF-7";
  return "CP" + std::to_string(codePage);
}

// Opening a converter loads its module; each thread keeps the ones it opened
// (the failed ones too, as -1).
iconv_t umsetzerFuer(int codePage) {
  struct Umsetzer {
    std::map<int, iconv_t> offen;
    ~Umsetzer() {
      for (auto& [cp, cd] : offen)
        if (cd != iconv_t(-1)) iconv_close(cd);
    }
  };
  // One per thread because a converter holds shift state during a conversion. Later calls get the
  // same converter back, so a user must reset it before starting.
  thread_local Umsetzer umsetzer;
  auto it = umsetzer.offen.find(codePage);
  if (it != umsetzer.offen.end()) return it->second;
  // Failed look-ups are kept only while the cache is small, so that a file
  // naming ever new code pages cannot grow it without bound.
  iconv_t cd = iconv_open("UTF-8", iconvName(codePage).c_str());
  // With 64 entries cached a failure is no longer stored and is tried again at the next call;
  // converters that open are still added.
  if (cd == iconv_t(-1) && umsetzer.offen.size() >= 64) return cd;
  umsetzer.offen.emplace(codePage, cd);
  return cd;
}

}  // namespace

// --- Case ------------------------------------------------------------------

std::string LowerCase(std::string_view S) { return falten(S, kleinZeichen, true); }
std::string UpperCase(std::string_view S) { return falten(S, grossZeichen, false); }

namespace {

// The bytes of the lower-cased form of a text, one at a time, without
// building it: the same order as comparing LowerCase of both texts.
class KleinBytes {
 public:
  explicit KleinBytes(std::string_view s) : s_(s) {}
  // A held-back second byte still counts, even when s_ has been read to its end.
  bool ende() const { return !haengt_ && i_ >= s_.size(); }
  // Call it while ende() is false. A folded character of two bytes is returned in two calls, the
  // second byte waiting in zweites_. The tests must match those in falten, or CompareText and
  // LowerCase would disagree on the order.
  unsigned char naechstes() {
    if (haengt_) {
      haengt_ = false;
      return zweites_;
    }
    unsigned char b = static_cast<unsigned char>(s_[i_++]);
    if (b < 0x80) return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + 32) : b;
    if (b < 0xC2 || b > 0xDF || i_ >= s_.size()) return b;
    unsigned char f = static_cast<unsigned char>(s_[i_]);
    if ((f & 0xC0) != 0x80) return b;
    ++i_;
    char32_t c = kleinZeichen(char32_t(((b & 0x1F) << 6) | (f & 0x3F)));
    zweites_ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    haengt_ = true;
    return static_cast<unsigned char>(0xC0 | (c >> 6));
  }

 private:
  std::string_view s_;
  std::size_t i_ = 0;
  bool haengt_ = false;
  unsigned char zweites_ = 0;
};

}  // namespace

int CompareText(std::string_view A, std::string_view B) {
  KleinBytes a(A), b(B);
  while (!a.ende() && !b.ende()) {
    unsigned char x = a.naechstes(), y = b.naechstes();
    if (x != y) return x < y ? -1 : 1;
  }
  // One text is used up: if both are, they are equal, otherwise the shorter one comes first.
  return a.ende() ? (b.ende() ? 0 : -1) : 1;
}

int CompareStr(std::string_view A, std::string_view B) {
  int c = CompareText(A, B);
  // Case decides only between texts that are otherwise equal, so "a" comes after "A" but before
  // "B". The result is 0 for identical bytes alone.
  return c != 0 ? c : bytesVergleichen(A, B);
}

// --- Numbers -----------------------------------------------------------------

std::string FloatToStrWithSeparator(double Value, char Sep) { return mitTrenner(allgemein(Value), Sep); }

std::string FloatToStrFixedWithSeparator(double Value, int Digits, char Sep) {
  // From 1e7 on, seven significant digits would cut into the whole part, so the general form is
  // used.
  if (!std::isfinite(Value) || std::fabs(Value) >= 1e7) return FloatToStrWithSeparator(Value, Sep);
  Digits = std::clamp(Digits, 0, 18);
  // Seven significant digits first, then the decimals asked for.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::scientific, 6);
  double gerundet = 0;
  std::from_chars(buf, r.ptr, gerundet);
  // For 1234.56789 and 4 digits the first step leaves 1234.568 and this one writes "1234.5680".
  r = std::to_chars(buf, buf + sizeof buf, gerundet, std::chars_format::fixed, Digits);
  std::string text(buf, r.ptr);
  // A small negative value can round to "-0.00"; the sign is dropped when nothing but zeros is
  // left.
  if (text.find_first_not_of("-0.") == std::string::npos && !text.empty() && text[0] == '-') text.erase(0, 1);
  return mitTrenner(text, Sep);
}

double StrToFloatWithSeparator(std::string_view S, char Sep) {
  std::string t(S);
  if (Sep != '.') {
    // With another separator a "." is an error: for "," the text "1,5" gives 1.5 and "1.5" gives
    // 0.
    if (t.find('.') != std::string::npos) return 0;
    std::replace(t.begin(), t.end(), Sep, '.');
  }
  while (!t.empty() && t.back() == ' ') t.pop_back();
  // zahlLesen would take "$" as the start of a hexadecimal number, which is not wanted here.
  if (!t.empty() && t.find('$') != std::string::npos) return 0;
  int fehler = 0;
  double v = zahlLesen(t, fehler);
  // Bad text and a real zero both give 0; a caller that must tell them apart needs ValDot.
  return fehler == 0 ? v : 0;
}

double ValDot(std::string_view S, int& ErrorPos) {
  ErrorPos = 0;
  // Empty text is 0 without an error here, while zahlLesen itself reports position 1.
  if (S.empty()) return 0;
  return zahlLesen(S, ErrorPos);
}

double StrToFloatDef(std::string_view S, double Default) {
  int fehler = 0;
  double v = zahlLesen(S, fehler);
  if (fehler == 0) return v;
  // Reads the part before the error once more, since a hexadecimal number with a bad character
  // comes back as 0 the first time. "12abc" gives 12 and "$1G" gives 1; "abc" leaves an empty part
  // and so Default, whereas "0x" gives a real 0.
  v = zahlLesen(S.substr(0, std::size_t(fehler - 1)), fehler);
  if (fehler != 0 && v == 0) return Default;
  return v;
}

int64_t HexToInt64Def(std::string_view S, int32_t Default) {
  if (!S.empty() && (S[0] == '$' || S[0] == ' ' || S[0] == '+' || S[0] == '-')) return Default;
  uint64_t wert = 0;
  // Sixteen digits fill the 64 bits, so the shift below cannot lose one. Sixteen F digits give -1.
  if (S.empty() || S.size() > 16) return Default;
  for (char c : S) {
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
            : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
    if (d < 0) return Default;
    wert = (wert << 4) | uint64_t(d);
  }
  return int64_t(wert);
}

bool IsDigitChar(char C) { return C >= '0' && C <= '9'; }

bool IsACISBinaryData(const void* Buffer, std::size_t Length) {
  // Newer modelers write "ASM" in place of "ACIS"; the layout is the same.
  static constexpr std::string_view kSignatur = "ACIS BinaryFile";
  static constexpr std::string_view kSignaturASM = "ASM BinaryFile";
  if (!Buffer) return false;
  // The length is tested first so that memcmp stays inside the buffer. At least one byte must
  // follow the signature.
  return (Length > kSignatur.size() && std::memcmp(Buffer, kSignatur.data(), kSignatur.size()) == 0) ||
         (Length > kSignaturASM.size() && std::memcmp(Buffer, kSignaturASM.data(), kSignaturASM.size()) == 0);
}

bool TestBit(std::size_t N, std::span<const uint32_t> Bits) {
  // Bit 37 is bit 5 of word 1. Bits behind the last word read as not set.
  if (N / 32 >= Bits.size()) return false;
  return (Bits[N / 32] >> (N % 32)) & 1u;
}

std::bitset<15> IntToPlotLayoutFlags(uint32_t W) { return std::bitset<15>(W & 0x7FFFu); }

// Swaps the lower two bytes and keeps the upper half: 0x12345678 becomes 0x12347856.
uint32_t SwapBytes16(uint32_t X) { return (X & 0xFFFF0000u) | ((X & 0xFFu) << 8) | ((X >> 8) & 0xFFu); }

uint32_t SwapBytes32(uint32_t X) {
  return (X >> 24) | ((X >> 8) & 0xFF00u) | ((X << 8) & 0xFF0000u) | (X << 24);
}

// --- Substrings and characters --------------------------------------------

std::size_t PosFrom(std::string_view Sub, std::string_view S, std::size_t Offset) {
  if (Offset == 0 || Offset > S.size()) return 0;
  // The text ends at its first zero byte for this search, while PosFromEx looks past it. Offset
  // was already checked against the full length; a start behind the cut finds nothing.
  S = S.substr(0, std::min(S.find('\0'), S.size()));
  std::size_t p = finden(Sub, S, Offset - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t PosFromEx(std::string_view Sub, std::string_view S, std::size_t Offset) {
  if (S.empty() || Sub.empty() || Offset == 0 || Offset > S.size()) return 0;
  // The rest from Offset on is too short to hold Sub; Offset is at least 1 and at most the size
  // here, so the subtraction cannot wrap.
  if (Sub.size() > S.size() - (Offset - 1)) return 0;
  std::size_t p = S.find(Sub, Offset - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t CharPosFrom(char C, std::string_view S, std::size_t Offset) {
  if (Offset == 0 || Offset > S.size() + 1) return 0;
  std::size_t p = S.find(C, Offset - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

std::size_t CountSubStr(std::string_view Sub, std::string_view S) {
  std::size_t n = 0;
  // Moves on by one character, so overlapping hits count: "aa" is found 3 times in "aaaa".
  for (std::size_t p = finden(Sub, S, 0); p != std::string_view::npos; p = finden(Sub, S, p + 1)) ++n;
  return n;
}

std::size_t NthPos(std::string_view Sub, std::string_view S, std::size_t N, std::size_t Start) {
  // Counts over the whole of S and so rejects early; with a later Start the loop can still run out
  // of hits and return 0.
  if (S.empty() || Sub.empty() || N == 0 || CountSubStr(Sub, S) < N) return 0;
  std::size_t ab = Start == 0 ? 0 : Start - 1;
  std::size_t p = std::string_view::npos;
  for (std::size_t i = 0; i < N; ++i) {
    // For "a" in "banana" with N = 2 and Start = 3 the hits are at 3 and 5 counted from 0, and the
    // result is 6.
    p = finden(Sub, S, ab);
    if (p == std::string_view::npos) return 0;
    ab = p + 1;
  }
  return p + 1;
}

std::string ExtractBetween(std::string_view S, char Open, char Close, bool Inside) {
  std::size_t auf = S.find(Open);
  if (auf == std::string_view::npos) return {};
  // Pairs the first Open with the last Close: "a(b(c)d)e" gives "b(c)d" inside and "ae" outside.
  // With the same character for both, a single one gives an empty result.
  std::size_t zu = S.rfind(Close);
  if (zu == std::string_view::npos || zu <= auf) return {};
  if (Inside) return std::string(S.substr(auf + 1, zu - auf - 1));
  return std::string(S.substr(0, auf)) + std::string(S.substr(zu + 1));
}

std::string TrimSpaces(std::string_view S) {
  std::size_t a = S.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  std::size_t b = S.find_last_not_of(' ');
  return std::string(S.substr(a, b - a + 1));
}

std::string RemoveBrackets(std::string_view S) {
  // Looks at the two ends alone and trims just what was inside them; text without brackets comes
  // back with its blanks.
  if (S.size() > 1 && S.front() == '(' && S.back() == ')') return TrimSpaces(S.substr(1, S.size() - 2));
  return std::string(S);
}

std::string AddSuffixIfMissing(std::string_view S, std::string_view Suffix) {
  std::string r(S);
  // Empty text stays empty instead of becoming the bare suffix.
  if (S.empty() || Suffix.empty()) return r;
  if (S.size() >= Suffix.size() && S.substr(S.size() - Suffix.size()) == Suffix) return r;
  return r.append(Suffix);
}

bool IsSubStrAbsent(std::string_view S, std::string_view Sub) {
  return Sub.empty() || S.find(Sub) == std::string_view::npos;
}

int IndexOfStringCmp(std::string_view S, std::span<const std::string> Strings, const TStringCompare& Compare) {
  for (std::size_t i = 0; i < Strings.size(); ++i) {
    // Without Compare, a hit needs the same bytes, since CompareStr returns 0 for nothing else.
    int c = Compare ? Compare(Strings[i], S) : CompareStr(Strings[i], S);
    if (c == 0) return int(i);
  }
  return -1;
}

std::string GetEntityClassName(std::string_view ClassName, std::size_t N) {
  std::string name = UpperCase(ClassName);
  // Upper-casing comes first so that the prefix is found in any case. N decides how much goes, not
  // the prefix: "TsgDXFLine" with N = 6 gives "LINE".
  if (name.compare(0, 3, "TSG") == 0) name.erase(0, std::min(N, name.size()));
  return name;
}

// --- Replacement -----------------------------------------------------------

bool ReplaceAllStr(std::string& S, std::string_view Sub, std::string_view Repl) {
  if (S.empty() || Sub.empty()) return false;
  bool ersetzt = false;
  std::size_t ab = 0;
  for (std::size_t p; (p = S.find(Sub, ab)) != std::string::npos;) {
    S.replace(p, Sub.size(), Repl);
    // Goes on behind the inserted text, so a Repl that contains Sub cannot loop: "a" replaced by
    // "aa" turns "aba" into "aabaa".
    ab = p + Repl.size();
    ersetzt = true;
  }
  return ersetzt;
}

void StringReplaceAllText(std::string& S, std::string_view Sub, std::optional<std::string_view> Repl) {
  if (S.empty() || Sub.empty()) return;
  std::string klein = LowerCase(S);
  std::string subKlein = LowerCase(Sub);
  std::string ergebnis;
  std::size_t ab = 0;
  for (std::size_t p; (p = klein.find(subKlein, ab)) != std::string::npos; ab = p + Sub.size()) {
    // The hit comes from the folded copy, the text from S, so what lies between hits keeps its
    // case. This works because folding keeps every byte position. Inserted text is not searched
    // again, unlike in DeleteSubStrings.
    ergebnis.append(S, ab, p - ab);
    if (Repl) ergebnis.append(*Repl);
  }
  ergebnis.append(S, ab, std::string::npos);
  S = std::move(ergebnis);
}

int DeleteSubStrings(std::string& S, std::string_view Sub, std::optional<std::string_view> Repl, std::size_t Limit) {
  return ersetzenVonVorn(S, Sub, Limit, [&](int) { return Repl; });
}

void ReplaceAlternating(std::string& S, std::string_view Sub, std::optional<std::string_view> ReplOdd,
                        std::optional<std::string_view> ReplEven) {
  // n counts from 1, so the first hit takes ReplOdd: "a|b|c" with "<" and ">" becomes "a<b>c".
  ersetzenVonVorn(S, Sub, std::string::npos, [&](int n) { return (n % 2 == 1) ? ReplOdd : ReplEven; });
}

// --- Code pages --------------------------------------------------------------

int DWGCodePageToCodePage(int Index) {
  switch (Index) {
    case 28: return 1250;
    case 29: return 1251;
    case 30: return 1252;
    case 32: return 1253;
    case 33: return 1254;
    case 34: return 1255;
    case 35: return 1256;
    case 36: return 1257;
    case 37: return 874;
    case 38: return 932;
    case 39: return 936;
    case 40: return 949;
    case 41: return 950;
    case 44: return 1258;
    default: return 0;
  }
}

namespace {

// Whether the bytes from P to E convert on their own (fresh state): then a
// converter that stopped at E stopped in front of the bad bytes, as it
// should; otherwise it took bad bytes before it stopped.
bool wandeltFuerSich(iconv_t cd, char* p, char* e) {
  if (p == e) return true;
  std::string probe(4 * std::size_t(e - p) + 16, '\0');
  // Starts without shift state left by the caller's conversion; the second reset leaves the
  // converter fresh again.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* ein = p;
  std::size_t einRest = std::size_t(e - p);
  char* aus = probe.data();
  std::size_t ausRest = probe.size();
  const bool gut = iconv(cd, &ein, &einRest, &aus, &ausRest) != std::size_t(-1);
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return gut;
}

}  // namespace

// Returns UTF-8. A byte that cannot be converted becomes U+FFFD and the rest is still read; an
// empty result for non-empty input can mean that no converter exists for the code page.
std::string StrToWideCodePage(std::string_view S, int CodePage) {
  if (S.empty()) return {};
  iconv_t cd = umsetzerFuer(CodePage);
  if (cd == iconv_t(-1)) return {};
  // The converter comes from the cache and may still hold state from its last use.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  std::string puffer(4 * S.size() + 16, '\0');
  char* ein = const_cast<char*>(S.data());
  std::size_t einRest = S.size();
  while (einRest > 0) {
    char* aus = puffer.data();
    std::size_t ausRest = puffer.size();
    char* vorher = ein;
    std::size_t r = iconv(cd, &ein, &einRest, &aus, &ausRest);
    // Keeps what was converted before a stop. For "A", a bad byte and "B", the first pass adds
    // "A", then comes the replacement character, one byte is skipped and the next pass adds "B".
    out.append(puffer.data(), std::size_t(aus - puffer.data()));
    if (r != std::size_t(-1)) break;
    // The buffer was full but the input moved on, so the next pass continues with an empty buffer.
    // Without progress it is handled like a bad byte, which keeps the loop from standing still.
    if (errno == E2BIG && ein != vorher) continue;
    // A byte that starts no character, or a sequence cut off at the end.
    out.append("\xEF\xBF\xBD");
    // Some converters (the Korean one) take an invalid pair before they
    // report it: then nothing more is skipped, and never past the end.
    if (einRest == 0) break;
    // Must be asked before the reset and the skip: if the converter already took the bad bytes,
    // skipping one more would lose a good character.
    const bool genommen = ein != vorher && !wandeltFuerSich(cd, vorher, ein);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (genommen) continue;
    ++ein;
    --einRest;
  }
  // Flush what a stateful encoding still holds.
  char* aus = puffer.data();
  std::size_t ausRest = puffer.size();
  iconv(cd, nullptr, nullptr, &aus, &ausRest);
  out.append(puffer.data(), std::size_t(aus - puffer.data()));
  return out;
}

char32_t DoubleByteToWideChar(unsigned char Lead, unsigned char Trail, int Kind) {
  // Any other Kind gives 0, which iconvName reads as 1252.
  int cp = Kind == 1 ? 932 : Kind == 2 ? 950 : Kind == 3 ? 949 : Kind == 5 ? 936 : 0;
  const char paar[2] = {char(Lead), char(Trail)};
  std::string utf8 = StrToWideCodePage(std::string_view(paar, 2), cp);
  // Empty when there is no converter. A pair that cannot be converted gives 0xFFFD instead, from
  // the replacement character.
  if (utf8.empty()) return 0;
  // The first character of the UTF-8 text.
  unsigned char b = static_cast<unsigned char>(utf8[0]);
  std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  if (n > utf8.size()) return 0;
  // Takes the payload bits of the first byte; each following byte adds six. E2 82 AC gives 2, then
  // 0x82, then 0x20AC.
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (std::size_t i = 1; i < n; ++i) c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  return c;
}

const std::array<std::array<char, 2>, 256>& GetHexTable() {
  static const auto tabelle = [] {
    std::array<std::array<char, 2>, 256> t{};
    const char* ziffern = "0123456789ABCDEF";
    // High digit first: entry 0xAB is "A", "B". There is no zero byte behind the two characters.
    for (int b = 0; b < 256; ++b) t[b] = {ziffern[b >> 4], ziffern[b & 15]};
    return t;
  }();
  return tabelle;
}

// --- Compare procedures ------------------------------------------------------

int CompareInt64(int64_t A, int64_t B) { return A < B ? -1 : (A > B ? 1 : 0); }
// Compares instead of subtracting, because an unsigned difference wraps: 0 - 1 would look like a
// large positive number.
int CompareCardinals(uint32_t A, uint32_t B) { return A < B ? -1 : (A > B ? 1 : 0); }

int CompareStringsCase(std::string_view S1, std::string_view S2, bool CaseSensitive) {
  return CaseSensitive ? CompareStr(S1, S2) : CompareText(S1, S2);
}

int CompareDoublePointers(const void* P1, const void* P2) {
  double a, b;
  // Copied out so that the pointers need no alignment for double. A NaN is neither less nor
  // greater and so compares as equal to everything.
  std::memcpy(&a, P1, sizeof a);
  std::memcpy(&b, P2, sizeof b);
  return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareF2DPointPointersYX(const void* P1, const void* P2) {
  double a[2], b[2];
  std::memcpy(a, P1, sizeof a);
  std::memcpy(b, P2, sizeof b);
  // Y decides first, X between points of the same Y. Both pointers must lead to two doubles, X
  // before Y.
  if (a[1] != b[1]) return a[1] < b[1] ? -1 : 1;
  return a[0] < b[0] ? -1 : (a[0] > b[0] ? 1 : 0);
}

void QuickSortList(std::vector<void*>& List, const TPointerCompare& Compare) {
  if (List.empty()) return;
  // Recursion into the left part, the loop over the right one.
  std::function<void(std::ptrdiff_t, std::ptrdiff_t)> sortieren = [&](std::ptrdiff_t l, std::ptrdiff_t r) {
    do {
      std::ptrdiff_t i = l, j = r;
      // The pivot is held by value because the swaps may move its element. The scans below have no
      // bounds test and stop at the pivot or at elements already swapped, so Compare must give a
      // consistent order.
      void* pivot = List[std::size_t((l + r) / 2)];
      do {
        while (Compare(List[std::size_t(i)], pivot) < 0) ++i;
        while (Compare(List[std::size_t(j)], pivot) > 0) --j;
        // Steps on even when both meet at one element, or the loop would not end. Elements that
        // compare equal may change places, so the sort is not stable.
        if (i <= j) {
          std::swap(List[std::size_t(i)], List[std::size_t(j)]);
          ++i;
          --j;
        }
      } while (i <= j);
      if (l < j) sortieren(l, j);
      l = i;
    } while (l < r);
  };
  sortieren(0, std::ptrdiff_t(List.size()) - 1);
}

// --- Lists, files and folders ---------------------------------------------

void ClearListPointers(std::vector<void*>& List) { std::fill(List.begin(), List.end(), nullptr); }

std::size_t GetNestedListCount(const std::vector<void*>& List, int Depth) {
  if (Depth <= 0) return List.size();
  std::size_t n = 0;
  // Depth must match the real nesting, since the cast cannot check it. With Depth 1, lists of 2
  // and 3 items and a null give 5.
  for (void* p : List)
    if (p) n += GetNestedListCount(*static_cast<const std::vector<void*>*>(p), Depth - 1);
  return n;
}

const void* FindMemory(const void* Buffer, std::size_t BufLen, const void* Pattern, std::size_t PatLen,
                       std::size_t& Offset) {
  // Returns before Offset is written. A hit at the start also has Offset 0, so the returned
  // pointer tells whether there was one.
  if (BufLen < PatLen) return nullptr;
  Offset = 0;
  if (!Buffer || !Pattern || PatLen == 0) return nullptr;
  const auto* b = static_cast<const unsigned char*>(Buffer);
  const auto* p = static_cast<const unsigned char*>(Pattern);
  const auto* treffer = std::search(b, b + BufLen, p, p + PatLen);
  if (treffer == b + BufLen) return nullptr;
  Offset = std::size_t(treffer - b);
  return treffer;
}

std::string GetTempDir() {
  std::error_code ec;
  std::string ordner = std::filesystem::temp_directory_path(ec).string();
  // Without a usable answer from the system "/tmp" is taken. It is not empty, so back() below is
  // valid, and the result always ends in "/".
  if (ec || ordner.empty()) ordner = "/tmp";
  if (ordner.back() != '/') ordner += '/';
  return ordner;
}

bool IsDirectoryWritable(const std::string& Dir) {
  if (Dir.empty()) return false;
  std::string muster = Dir;
  if (muster.back() != '/') muster += '/';
  muster += "testfile.tmpXXXXXX";
  // Tries it out by creating a file. mkstemp writes the name it chose into muster, which unlink
  // then needs; if the file cannot be removed, the result is false.
  int fd = mkstemp(muster.data());
  if (fd < 0) return false;
  close(fd);
  return unlink(muster.c_str()) == 0;
}

namespace {

bool haeltShxSchriften(const std::string& ordner) {
  std::error_code ec;
  std::filesystem::directory_iterator it(ordner, ec);
  if (ec) return false;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // An error while reading on ends the search with false. Subfolders are not entered, and the
    // extension matches in any case.
    if (ec) return false;
    std::string endung = it->path().extension().string();
    if (LowerCase(endung) == ".shx" && it->is_regular_file(ec)) return true;
  }
  return false;
}

}  // namespace

bool GetAutoCADSupportPaths(std::vector<std::string>* Folders, const TkxRegistryReader& Reader) {
  if (!Folders) return false;
  auto unterschluessel = [&Reader](const std::string& key) {
    // Either function of Reader may be unset; the loops then find nothing.
    return Reader.SubKeyNames ? Reader.SubKeyNames(key) : std::vector<std::string>();
  };
  const std::string wurzel = "Software\\Autodesk\\AutoCAD";
  for (const std::string& release : unterschluessel(wurzel)) {
    const std::string releaseKey = wurzel + "\\" + release;
    for (const std::string& produkt : unterschluessel(releaseKey)) {
      const std::string profileKey = releaseKey + "\\" + produkt + "\\Profiles";
      for (const std::string& profil : unterschluessel(profileKey)) {
        if (!Reader.ReadString) continue;
        std::optional<std::string> pfad = Reader.ReadString(profileKey + "\\" + profil + "\\General", "ACAD");
        if (!pfad) continue;
        // Every folder counts, the last one also when no ";" follows it.
        std::size_t ab = 0;
        while (ab < pfad->size()) {
          // Without a further ";" find returns npos, and min turns that into the end of the text.
          std::size_t ende = std::min(pfad->find(';', ab), pfad->size());
          std::string ordner = pfad->substr(ab, ende - ab);
          ab = ende + 1;
          if (ordner.empty()) continue;
          std::string suche = ordner;
          if (suche.back() != '/' && suche.back() != '\\') suche += '/';
          // The folder is stored as it was read, without the slash added for the search. One named
          // in several profiles is added each time.
          if (haeltShxSchriften(suche)) Folders->push_back(ordner);
        }
      }
    }
  }
  // Folders is not cleared at the start, so entries the caller had in it make this true as well.
  return !Folders->empty();
}

int GetDimArrowType(std::string_view Name, int Default) {
  // The index is the result, so the order of the names must not change.
  static constexpr std::string_view kPfeile[22] = {
      "",           "_CLOSEDFILLED", "_CLOSEDBLANK", "_CLOSED",    "_DOT",       "_ARCHTICK",
      "_OBLIQUE",   "_OPEN",         "_ORIGIN",      "_ORIGIN2",   "_OPEN90",    "_OPEN30",
      "_DOTSMALL",  "_DOTBLANK",     "_SMALL",       "_BOXBLANK",  "_BOXFILLED", "_DATUMBLANK",
      "_DATUMFILLED", "_INTEGRAL",   "_USERARROW",   "_NONE"};
  if (Name.empty()) return Default;
  std::string gross = UpperCase(Name);
  // "dot" becomes "_DOT" and gives 4. After this the name is never empty, so entry 0 cannot match.
  if (gross.front() != '_') gross.insert(gross.begin(), '_');
  for (int i = 0; i < 22; ++i)
    if (gross == kPfeile[i]) return i;
  // An unknown name is taken as a user's own arrow, the index of "_USERARROW".
  return 20;
}

}  // namespace kv::cad
