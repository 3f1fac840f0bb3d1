#include "cad/readers/dxf/dxfreader.h"
#include "platform/codepage.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "cad/entities/base/codepages.h"
#include "cad/entities/base/kxstrings.h"
#include "cad/entities/kinds/kxdimstyles.h"
#include "cad/entities/kinds/kxinserts.h"
#include "cad/entities/kinds/kxtextstyles.h"
#include "cad/readers/dxf/dxfentities.h"
#include "cad/readers/dxf/dxftables.h"
#include "cad/readers/dxf/dxfobjectreaders.h"
#include "cad/readers/dxf/dxfshared.h"

namespace kv::cad {

namespace dxfreader {

// Deeper nesting than this is no DXF; the children of deeper objects are
// read as their siblings, so that a hostile file cannot exhaust the stack.
constexpr int32_t MaxDepth = 64;

[[gnu::always_inline]] inline bool isDigit(char c) { return unsigned(c - '0') < 10u; }
[[gnu::always_inline]] inline bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

[[gnu::always_inline]] inline int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

[[gnu::always_inline]] inline std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

using dxfshared::upper;

void appendUtf8(std::string& out, uint32_t cp) { platform::appendUtf8(out, char32_t(cp)); }

// Length of the UTF-8 sequence at s[i], 0 when it is not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
  const auto b = uint8_t(s[i]);
  std::size_t n;
  uint32_t min;
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) n = 2, min = 0x80;
  else if ((b & 0xF0) == 0xE0) n = 3, min = 0x800;
  else if ((b & 0xF8) == 0xF0) n = 4, min = 0x10000;
  else return 0;
  if (i + n > s.size()) return 0;
  uint32_t cp = b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = uint8_t(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool isUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = utf8Length(s, i);
    if (!n) return false;
    i += n;
  }
  return true;
}

// Valid sequences kept, every other byte read as Latin-1.
std::string repairUtf8(std::string_view s) {
  std::string r;
  r.reserve(s.size() + 8);
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = utf8Length(s, i);
    if (n) {
      r.append(s.substr(i, n));
      i += n;
    } else {
      appendUtf8(r, uint8_t(s[i]));
      ++i;
    }
  }
  return r;
}

// "\U+XXXX" becomes the character; a sequence that is no character stays.
std::string decodeUnicodeEscapes(std::string_view s) {
  std::string r;
  r.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] == '\\' && i + 6 < s.size() + 0 && (s[i + 1] == 'U' || s[i + 1] == 'u') && s[i + 2] == '+') {
      uint32_t cp = 0;
      bool ok = true;
      for (std::size_t k = 3; k < 7; ++k) {
        int h = hexValue(s[i + k]);
        if (h < 0) {
          ok = false;
          break;
        }
        cp = cp * 16 + uint32_t(h);
      }
      if (ok && cp != 0 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
        appendUtf8(r, cp);
        i += 7;
        continue;
      }
    }
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\\') {
      // An escaped backslash is kept as it is, so that "\\U+0041" stays text.
      r.append("\\\\");
      i += 2;
      continue;
    }
    r += s[i++];
  }
  return r;
}

struct ObjectTable {
  std::map<std::string, TdxfObjectRow, std::less<>> Rows;
  ObjectTable();
};

TdxfObject* makeSeqend() { return new TdxfSeqend; }

ObjectTable& objectTable() {
  static ObjectTable table;
  return table;
}

ObjectTable::ObjectTable() {
  for (const char* n : {"SEQEND", "ENDSEC", "ENDTAB", "ENDBLK", "EOF"}) Rows[n] = {nullptr, &makeSeqend};
  Rows[""] = {nullptr, []() -> TdxfObject* { return new TdxfEntity; }};
}

// Value kinds of text files, for the codes -5..1071.
struct ValueKinds {
  uint8_t Kind[1077];
  ValueKinds() {
    std::memset(Kind, gvOther, sizeof Kind);
    auto set = [this](int a, int b, uint8_t k) {
      for (int c = a; c <= b; ++c) Kind[c + 5] = k;
    };
    set(0, 4, gvText);
    set(6, 9, gvText);
    set(100, 100, gvText);
    set(102, 102, gvText);
    set(300, 309, gvText);
    set(410, 419, gvText);
    set(430, 439, gvText);
    set(470, 479, gvText);
    set(999, 1004, gvText);
    set(1006, 1009, gvText);
    set(5, 5, gvHandle);
    set(105, 105, gvHandle);
    set(320, 369, gvHandle);
    set(390, 399, gvHandle);
    set(1005, 1005, gvHandle);
    set(10, 59, gvDouble);
    set(110, 149, gvDouble);
    set(210, 239, gvDouble);
    set(460, 469, gvDouble);
    set(1010, 1059, gvDouble);
    set(60, 79, gvInteger);
    set(90, 99, gvInteger);
    set(170, 179, gvInteger);
    set(270, 290, gvInteger);
    set(370, 389, gvInteger);
    set(400, 409, gvInteger);
    set(420, 429, gvInteger);
    set(440, 459, gvInteger);
    set(1060, 1071, gvInteger);
  }
};
const ValueKinds valueKinds;

// Value widths of binary files. Codes 160-169 (R2013 and later) hold
// 64-bit integers; 400-409 16-bit ones; the text and handle ranges 390-399,
// 410-419, 430-439 and 470-481 are texts like in text files. (Binary files
// carry no comments: 999 stays unknown.)
enum : uint8_t { bwNone, bwText, bwDouble, bwInt16, bwInt32, bwByte, bwChunk, bwInt64 };
constexpr uint8_t binaryWidthOf(int32_t c) {
  if ((c >= 0 && c <= 9) || (c >= 100 && c <= 109) || (c >= 300 && c <= 309) || (c >= 320 && c <= 369) ||
      (c >= 390 && c <= 399) || (c >= 410 && c <= 419) || (c >= 430 && c <= 439) || (c >= 470 && c <= 481) ||
      (c >= 1000 && c <= 1003) || (c >= 1005 && c <= 1009))
    return bwText;
  if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 249) || (c >= 460 && c <= 469) ||
      (c >= 1010 && c <= 1059))
    return bwDouble;
  if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 289) || (c >= 370 && c <= 389) ||
      (c >= 400 && c <= 409) || (c >= 1060 && c <= 1070))
    return bwInt16;
  if ((c >= 90 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071) return bwInt32;
  if (c >= 160 && c <= 169) return bwInt64;
  if ((c >= 255 && c <= 257) || (c >= 290 && c <= 299) || c == 512) return bwByte;
  if ((c >= 310 && c <= 319) || c == 1004) return bwChunk;
  return bwNone;
}

// The widths of the codes 0 to 1071 looked up, the rest worked out.
constexpr auto binaryWidths = [] {
  std::array<uint8_t, 1072> t{};
  for (int32_t c = 0; c < int32_t(t.size()); ++c) t[std::size_t(c)] = binaryWidthOf(c);
  return t;
}();
inline uint8_t binaryWidth(int32_t c) {
  return c >= 0 && c < int32_t(binaryWidths.size()) ? binaryWidths[std::size_t(c)] : binaryWidthOf(c);
}

inline double finiteOrZero(double v) { return std::isfinite(v) ? v : 0.0; }

// Powers of ten a double holds exactly.
constexpr double exactPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A double from its text (trimmed); the part before an error when there is
// one; 0 for none.
double textToFloat(std::string_view s) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc()) return 0;
  return finiteOrZero(v);
}

int32_t textToInt(std::string_view s) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || v < INT32_MIN || v > INT32_MAX) return 0;
  return int32_t(v);
}

uint64_t textToHandle(std::string_view s) {
  s = trimmed(s);
  if (s.empty() || s.size() > 16) return 0;
  uint64_t v = 0;
  for (char c : s) {
    int h = hexValue(c);
    if (h < 0) return 0;
    v = (v << 4) | uint64_t(h);
  }
  return v;
}

// Frees an entity the reader made and nobody took: a block record goes with
// its block.
void freeEntity(TkxDXFEntity* E) {
  if (auto* r = kx_cast<TkxDXFBlockRecord>(E); r && r->GetBlock()) {
    delete r->GetBlock();
    return;
  }
  delete E;
}

}  // namespace dxfreader

using namespace dxfreader;

std::string DxfUpper(std::string_view S) {
  std::string r(S);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return r;
}

std::string DxfTrim(std::string_view S) {
  while (!S.empty() && (S.front() == ' ' || S.front() == '\t')) S.remove_prefix(1);
  while (!S.empty() && (S.back() == ' ' || S.back() == '\t')) S.remove_suffix(1);
  return std::string(S);
}

uint8_t DXFGroupValueType(int32_t Code) {
  if (Code < -5 || Code > 1071) return gvText;
  return valueKinds.Kind[Code + 5];
}

namespace dxfreader {
[[gnu::always_inline]] inline uint8_t valueKind(int32_t Code) {
  return unsigned(Code + 5) <= 1076u ? valueKinds.Kind[Code + 5] : uint8_t(gvText);
}
}  // namespace dxfreader

void RegisterDXFObject(std::string_view Name, const TkxClass* EntityClass, TdxfReaderMaker Maker, bool BlockRecord) {
  objectTable().Rows[upper(Name)] = {EntityClass, Maker, BlockRecord};
}

const TdxfObjectRow* FindDXFObject(std::string_view Name) {
  auto& rows = objectTable().Rows;
  std::string key = upper(Name);
  auto it = rows.find(key);
  return it == rows.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- reader

TdxfReader::TdxfReader(TkxDXFConverter& AConverter) : Converter(AConverter) {
  RegisterDXFTableReaders();
  RegisterDXFEntityReaders();
  RegisterDXFObjectReaders();
  // An entity the database frees while the file is read (a layout's block it
  // replaces, a table it drops) leaves the reader's lists at once.
  Converter.OnForgetEntity = [this](TkxDXFEntity* E) {
    ForgetWaiting(E);
    for (TdxfObject* o : OpenObjects)
      if (o->Entity == E) {
        o->Entity = nullptr;
        o->OwnsEntity = false;
      }
  };
}

TdxfReader::~TdxfReader() {
  // Entities that go away after the reader are none of its business.
  Converter.OnForgetEntity = nullptr;
}

std::string_view TdxfReader::RawValue() const {
  if (ValueLength < 0 || !ValueStart) return Text;
  return std::string_view(ValueStart, std::size_t(ValueLength));
}

std::string TdxfReader::decodeText(std::string_view Raw) const {
  bool high = false, escape = false;
  for (char c : Raw) {
    if (uint8_t(c) >= 0x80) high = true;
    else if (c == '\\') escape = true;
  }
  std::string s;
  if (!high) {
    s.assign(Raw);
  } else if (Utf8Texts || CodePage == 65001) {
    s = repairUtf8(Raw);
  } else if (CodePage > 0 && AnsiToWideByCodePage(CodePage, Raw, s)) {
    // Bytes the code page leaves unassigned are dropped.
    s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
  } else if (isUtf8(Raw)) {
    s.assign(Raw);
  } else if (!AnsiToWideByCodePage(1252, Raw, s)) {
    s = repairUtf8(Raw);
  } else {
    s.erase(std::remove(s.begin(), s.end(), '\0'), s.end());
  }
  return escape ? decodeUnicodeEscapes(s) : s;
}

std::string TdxfReader::GetString() {
  if (!TextBuilt) {
    if (ValueLength >= 0) Text = decodeText(RawValue());
    TextBuilt = true;
  }
  return Text;
}

double TdxfReader::GetFloat() {
  if (valueKind(Code) == gvDouble) return FloatValue;
  return textToFloat(RawValue());
}

int32_t TdxfReader::GetInteger() {
  if (valueKind(Code) == gvInteger) return IntValue;
  return textToInt(RawValue());
}

uint64_t TdxfReader::GetHandle() {
  if (valueKind(Code) == gvHandle) return HandleValue;
  return textToHandle(RawValue());
}

bool TdxfReader::AtEnd() const { return RawValue() == "EOF" || Pos >= End; }

void TdxfReader::parseAsciiValue(uint8_t Kind) {
  const char* p = Pos;
  const char* e = End;
  auto skipLine = [&]() {
    while (p < e && !isLineEnd(*p)) ++p;
  };
  // After a number: spaces, then the line end; anything else spoils it.
  auto numberEnds = [&]() {
    while (p < e && *p == ' ') ++p;
    if (p < e && !isLineEnd(*p)) {
      skipLine();
      return false;
    }
    return true;
  };
  IntValue = 0;
  FloatValue = 0;
  HandleValue = 0;
  while (p < e && *p == ' ') ++p;
  switch (Kind) {
    case gvInteger: {
      bool neg = false;
      if (p < e && (*p == '+' || *p == '-')) neg = *p++ == '-';
      int64_t v = 0;
      bool any = false;
      while (p < e && isDigit(*p)) {
        v = std::min<int64_t>(v * 10 + (*p++ - '0'), int64_t(1) << 40);
        any = true;
      }
      if (neg) v = -v;
      if (any && numberEnds()) {
        IntValue = int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
      } else {
        skipLine();
        ValueMalformed = true;
      }
      break;
    }
    case gvDouble: {
      // Digits are gathered into a plain number text, so that the value is
      // rounded once; "," counts as the decimal separator too.
      char buf[64];
      int n = 0, digits = 0, fraction = 0;
      int64_t exponent = 0;
      // The same digits as an integer, while it stays exact.
      uint64_t mantissa = 0;
      bool neg = false;
      if (p < e && (*p == '+' || *p == '-')) neg = *p++ == '-';
      auto take = [&](char c, bool isFraction) {
        if (n == 0 && c == '0') {
          if (isFraction) ++fraction;
          return;
        }
        if (n < 40) {
          buf[n++] = c;
          mantissa = mantissa * 10 + uint64_t(c - '0');
          if (isFraction) ++fraction;
        } else if (!isFraction) {
          ++exponent;
        }
        ++digits;
      };
      bool any = false;
      while (p < e && isDigit(*p)) take(*p++, false), any = true;
      if (p < e && (*p == '.' || *p == ',')) {
        ++p;
        while (p < e && !isDigit(*p) && *p != 'E' && *p != 'e' && !isLineEnd(*p)) ++p;
        while (p < e && isDigit(*p)) take(*p++, true), any = true;
      }
      if (any && p < e && (*p == 'E' || *p == 'e')) {
        ++p;
        bool eneg = false;
        if (p < e && (*p == '+' || *p == '-')) eneg = *p++ == '-';
        int64_t x = 0;
        while (p < e && isDigit(*p)) x = std::min<int64_t>(x * 10 + (*p++ - '0'), 100000);
        exponent += eneg ? -x : x;
      }
      if (!any || !numberEnds()) {
        // A value that is no number ("nan", text) is skipped with its line,
        // so that the next pair starts where it should.
        skipLine();
        ValueMalformed = true;
        break;
      }
      exponent -= fraction;
      if (n == 0) {
        FloatValue = 0;
        break;
      }
      // Up to 15 digits times an exact power of ten: one rounding, the same
      // result as from the text.
      if (n <= 15 && exponent >= -22 && exponent <= 22) {
        const double m = double(mantissa);
        const double v = exponent < 0 ? m / exactPowers[-exponent] : m * exactPowers[exponent];
        FloatValue = neg ? -v : v;
        break;
      }
      int len = n;
      buf[len++] = 'e';
      auto r = std::to_chars(buf + len, buf + sizeof buf, std::clamp<int64_t>(exponent, -100000, 100000));
      double v = 0;
      std::from_chars(buf, r.ptr, v);
      FloatValue = finiteOrZero(neg ? -v : v);
      break;
    }
    case gvHandle: {
      uint64_t v = 0;
      while (p < e && hexValue(*p) >= 0) v = (v << 4) | uint64_t(hexValue(*p++));
      if (numberEnds()) HandleValue = v;
      else ValueMalformed = true;
      break;
    }
    default: skipLine(); break;
  }
  Pos = p;
}

void TdxfReader::refill(std::size_t Grow) {
  if (!Input || Exhausted) return;
  const std::size_t keep = std::size_t(End - Pos);
  const std::size_t from = std::size_t(Pos - Start);
  Base += std::ptrdiff_t(from);
  if (Block.size() < keep + Grow) {
    // Only the rest ahead of the read pointer moves into the larger block.
    std::vector<char> larger(keep + Grow);
    if (keep) std::memcpy(larger.data(), Block.data() + from, keep);
    Block.swap(larger);
  } else if (keep) {
    std::memmove(Block.data(), Block.data() + from, keep);
  }
  const std::size_t room = Block.size() - keep;
  Input->read(Block.data() + keep, std::streamsize(room));
  const std::size_t got = std::size_t(Input->gcount());
  if (Input->bad()) throw EDxfReadError("Die DXF-Datei kann nicht gelesen werden.");
  if (got < room) Exhausted = true;
  Start = Pos = LineStart = Block.data();
  End = Start + keep + got;
  ValueStart = nullptr;
  ValueLength = -1;
}

void TdxfReader::Next() {
  if (!Exhausted && std::size_t(End - Pos) < Margin) refill(Chunk);
  for (;;) {
    const std::ptrdiff_t at = Pos - Start;
    const int32_t lines = LineCounter;
    const int32_t read = nextAscii();
    // A pair that reaches the end of the block may go on behind it: it is
    // read again from a larger block.
    if (!Exhausted && Pos >= End) {
      Pos = Start + at;
      LineCounter = lines;
      refill(std::max(Chunk, std::size_t(End - Pos)));
      continue;
    }
    if (read > 0) {
      if (ValueMalformed) ++Converter.LoadReport.BadNumbers;
      return;
    }
    if (read < 0) continue;
    // A line that is no group code (a text broken over two lines, a line
    // lost or added): it is passed over, so that the pairs behind it are
    // read as pairs again instead of codes as values and values as codes.
    ++Converter.LoadReport.BadGroupCodeLines;
    Converter.LoadReport.NoteDamage(lines + 1, Base + at);
    if (!Exhausted && std::size_t(End - Pos) < Margin) refill(Chunk);
  }
}

int32_t TdxfReader::nextAscii() {
  TextBuilt = false;
  ValueMalformed = false;
  const char* p = Pos;
  const char* e = End;
  // A byte-order mark before the first pair.
  if (Base == 0 && p == Start && e - p >= 3 && std::memcmp(p, "\xEF\xBB\xBF", 3) == 0) p += 3;
  LineStart = p;
  while (p < e && *p == ' ') ++p;
  bool neg = false;
  if (p < e && (*p == '+' || *p == '-')) neg = *p++ == '-';
  int64_t code = 0;
  bool digits = false;
  while (p < e && isDigit(*p)) {
    code = std::min<int64_t>(code * 10 + (*p++ - '0'), 100000000);
    digits = true;
  }
  while (p < e && *p == ' ') ++p;
  if (p < e && (!digits || !isLineEnd(*p))) {
    // No group code: the line is passed over with the line ends after it;
    // an empty line (before the first pair) is no damage.
    const bool blank = !digits && !neg && p == std::find_if(LineStart, p, [](char c) { return c != ' '; }) &&
                       isLineEnd(*p);
    while (p < e && !isLineEnd(*p)) ++p;
    while (p < e && isLineEnd(*p)) ++p;
    ++LineCounter;
    Pos = p;
    return blank ? -1 : 0;
  }
  Code = int32_t(neg ? -code : code);
  if (p < e && *p == '\r') ++p;
  if (p < e && *p == '\n') ++p;
  ++LineCounter;
  ValueStart = p;
  ValueLength = 0;
  Pos = p;
  if (p >= e) {
    // The file ends before this pair's value: the open objects end here.
    Code = 0;
    Text = "SEQEND";
    TextBuilt = true;
    ValueLength = -1;
    return 1;
  }
  parseAsciiValue(valueKind(Code));
  p = Pos;
  ValueLength = p - ValueStart;
  while (p < e && isLineEnd(*p)) {
    if (*p == '\r') ++p;
    if (p < e && *p == '\n') ++p;
  }
  ++LineCounter;
  Pos = p;
  // A stop request makes this pair the last one. The last pair of a file is
  // kept: the next call gives the end mark.
  if (Converter.GetState() == csLoading && Converter.GetSourcePosition() == 0) {
    Pos = End;
    Exhausted = true;
  }
  return 1;
}

void TdxfReader::NoteEntityRead(std::string_view Name) {
  if (auto it = EntitiesRead.find(Name); it != EntitiesRead.end()) {
    ++it->second;
    return;
  }
  // A hostile file may spell names in ever new ways: beyond a limit they are
  // not told apart any more.
  if (EntitiesRead.size() >= 1024) Name = "?";
  auto [it, made] = EntitiesRead.emplace(std::string(Name), 0);
  ++it->second;
  if (made) EntitiesReadOrder.push_back(it->first);
}

void TdxfReader::NoteEntityPassedOver(std::string_view Name) {
  auto& list = Converter.LoadReport.EntitiesPassedOver;
  // A hostile file may name ever new kinds: beyond a limit they count
  // together.
  std::string name = list.size() >= 64 ? std::string() : DxfUpper(trimmed(Name));
  if (name.empty()) name.push_back('?');
  auto same = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
  if (same == list.end()) list.emplace_back(std::move(name), 1);
  else if (same->second < INT32_MAX) ++same->second;
}

void TdxfReader::reportEntitiesRead() {
  auto& list = Converter.LoadReport.EntitiesRead;
  list.clear();
  // Spellings that differ in case or blanks count together.
  for (const std::string& spelling : EntitiesReadOrder) {
    const std::string name = DxfUpper(trimmed(spelling));
    const int32_t n = EntitiesRead[spelling];
    auto same = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == name; });
    if (same != list.end()) same->second += n;
    else list.emplace_back(name, n);
  }
}

std::string TdxfReader::LastComment() const { return Comments.empty() ? std::string() : Comments.back(); }

const TdxfObjectRow* TdxfReader::ObjectRow(std::string_view Name) {
  // A file names few kinds of objects, each many times. The rows stay where
  // they are when a reader registers itself again.
  if (auto it = KnownRows.find(Name); it != KnownRows.end()) return it->second;
  const TdxfObjectRow* row = FindDXFObject(Name);
  if (KnownRows.size() < 512) KnownRows.emplace(std::string(Name), row);
  return row;
}

namespace {

// Free reader-object memory by size, 16-byte steps up to 4 KiB; a few
// blocks a size are enough, since objects are read one inside the other.
class ReaderObjectPool {
 public:
  static constexpr std::size_t Step = 16;
  static constexpr std::size_t Sizes = 4096 / Step;
  static constexpr std::size_t Keep = 64;
  ~ReaderObjectPool() {
    for (auto& l : Free)
      for (void* p : l) ::operator delete(p);
  }
  void* take(std::size_t n) {
    const std::size_t k = (n + Step - 1) / Step;
    if (k < Sizes && !Free[k].empty()) {
      void* p = Free[k].back();
      Free[k].pop_back();
      return p;
    }
    return ::operator new(k < Sizes ? k * Step : n);
  }
  void give(void* p, std::size_t n) noexcept {
    const std::size_t k = (n + Step - 1) / Step;
    if (k < Sizes && Free[k].size() < Keep) {
      try {
        Free[k].push_back(p);
        return;
      } catch (...) {
      }
    }
    ::operator delete(p);
  }

 private:
  std::vector<void*> Free[Sizes];
};

ReaderObjectPool& readerObjectPool() {
  thread_local ReaderObjectPool pool;
  return pool;
}

}  // namespace

void* TdxfObject::operator new(std::size_t Size) { return readerObjectPool().take(Size); }

void TdxfObject::operator delete(void* P, std::size_t Size) noexcept {
  if (P) readerObjectPool().give(P, Size);
}

TdxfObject* TdxfReader::CreateReaderObject(std::string_view Name, TdxfObject* Parent) {
  const TdxfObjectRow* row = ObjectRow(Name);
  std::unique_ptr<TdxfObject> o(row && row->MakeReader ? row->MakeReader() : new TdxfEntity);
  if (row && row->EntityClass) {
    TkxDXFEntity* e = nullptr;
    if (row->BlockRecord) {
      e = (new TkxDXFBlock)->GetBlockRecord();
    } else {
      std::unique_ptr<TkxObject> obj = CreateObject(*row->EntityClass);
      if (obj && obj->IsA(TkxDXFEntity::ClassInfo)) e = static_cast<TkxDXFEntity*>(obj.release());
    }
    if (e) {
      o->Entity = e;
      NotifyCreated(e);
    }
  }
  o->Parent = Parent;
  o->Reader = this;
  return o.release();
}

void TdxfReader::NotifyCreated(TkxDXFEntity* Entity) { Converter.DoCreateEntity(Entity); }

TkxReactors& TdxfReader::WaitingList(uint64_t Handle) { return Waiting[Handle]; }

void TdxfReader::AddWaiting(TkxDXFEntity* Entity, uint64_t Handle) {
  if (!Entity) return;
  TkxReactors& l = WaitingList(Handle);
  if (!WaitingPlaces.emplace(TWaitKey{Entity, Handle}, l.size()).second) return;
  l.push_back(Entity);
  WaitingEntities[Entity].push_back(Handle);
}

void TdxfReader::ForgetWaiting(TkxDXFEntity* Entity) {
  if (!Entity) return;
  ForgetBlockEntries(Entity);
  for (TkxDXFLineType*& t : StandardLineTypes)
    if (t == Entity) t = nullptr;
  if (Entity == StandardLineTypesOf) StandardLineTypesOf = nullptr;
  if (Entity == KnownLayersOf) {
    KnownLayers.clear();
    KnownLayersOf = nullptr;
  } else if (!KnownLayers.empty() && kx_cast<TkxDXFLayer>(Entity)) {
    std::erase_if(KnownLayers, [Entity](const auto& k) { return k.second == Entity; });
  }
  if (auto w = WaitingEntities.find(Entity); w != WaitingEntities.end()) {
    for (uint64_t h : w->second) {
      auto place = WaitingPlaces.find(TWaitKey{Entity, h});
      auto l = Waiting.find(h);
      if (place != WaitingPlaces.end() && l != Waiting.end() && place->second < l->second.size())
        l->second[place->second] = nullptr;
      if (place != WaitingPlaces.end()) WaitingPlaces.erase(place);
    }
    WaitingEntities.erase(w);
  }
  if (auto a = PendingArrowsOf.find(Entity); a != PendingArrowsOf.end()) {
    PendingArrows[a->second].reset();
    PendingArrowsOf.erase(a);
  }
  if (auto f = ShapeStyleFonts.find(Entity); f != ShapeStyleFonts.end()) {
    ShapeStyles.erase(f->second);
    ShapeStyleFonts.erase(f);
  }
  if (auto n = NotedEntries.find(Entity); n != NotedEntries.end()) {
    for (uint64_t h : n->second)
      if (auto it = EntriesByHandle.find(h); it != EntriesByHandle.end() && it->second == Entity)
        EntriesByHandle.erase(it);
    NotedEntries.erase(n);
  }
}

void TdxfReader::FreeEntity(TkxDXFEntity* Entity) {
  if (!Entity) return;
  TkxDXFEntity* root = Entity;
  if (auto* r = kx_cast<TkxDXFBlockRecord>(Entity); r && r->GetBlock()) root = r->GetBlock();
  // Every entity of the subtree leaves the reader's lists; a table or
  // section of the database among them leaves its slot.
  std::vector<TkxDXFEntity*> stack{root};
  if (root != Entity) stack.push_back(Entity);
  while (!stack.empty()) {
    TkxDXFEntity* e = stack.back();
    stack.pop_back();
    ForgetWaiting(e);
    if (auto* b = kx_cast<TkxDXFBlock>(e)) ForgetWaiting(b->GetBlockRecord());
    for (int32_t k = skTables; k <= skTableStyle; ++k)
      if (k != skEntities && Converter.GetSection(k) == e) Converter.SetSection(k, nullptr);
    if (e == Converter.Sections) Converter.Sections = nullptr;
    if (e == ActiveViewport) {
      Converter.SetActiveVPort(nullptr);
      ActiveViewport = nullptr;
      ActiveViewportPending = true;
    }
    if (kx_cast<TkxDXFBlockRecords>(e)) continue;  // a view of the blocks, owning none
    for (int32_t i = 0, n = e->GetEntityCount(); i < n; ++i)
      if (TkxDXFEntity* c = e->GetEntity(i)) stack.push_back(c);
  }
  delete root;
}

TkxDXFBlock* TdxfReader::BlockOfRecordHandle(uint64_t Handle) {
  auto it = EntriesByHandle.find(Handle);
  if (it == EntriesByHandle.end()) return nullptr;
  auto* r = kx_cast<TkxDXFBlockRecord>(it->second);
  TkxDXFBlock* b = r ? r->GetBlock() : nullptr;
  // Only a block the drawing holds.
  return b && Converter.BlockByName(b->GetName()) == b ? b : nullptr;
}

TkxDXFStyle* TdxfReader::StyleByHandle(uint64_t Handle) {
  if (Handle == 0) return nullptr;
  auto it = EntriesByHandle.find(Handle);
  TkxDXFStyle* s = it == EntriesByHandle.end() ? nullptr : AsTextStyle(it->second);
  // Only a style the drawing's STYLE table holds.
  return s && Converter.Styles && Converter.Styles->FindEntityByName(s->GetName()) == s ? s : nullptr;
}

TkxDXFEntity* TdxfReader::EntryByHandle(uint64_t Handle) {
  if (Handle == 0) return nullptr;
  return Converter.EntityByHandle(Handle);
}

TdxfPendingArrows* TdxfReader::AddPendingArrows(TkxDXFEntity* DimStyle) {
  if (auto a = PendingArrowsOf.find(DimStyle); a != PendingArrowsOf.end() && PendingArrows[a->second])
    return PendingArrows[a->second].get();
  PendingArrows.push_back(std::make_unique<TdxfPendingArrows>());
  PendingArrows.back()->Style = DimStyle;
  PendingArrowsOf[DimStyle] = PendingArrows.size() - 1;
  return PendingArrows.back().get();
}

TkxDXFStyle* TdxfReader::ShapeFileStyle(const std::string& UpperFont) {
  auto it = ShapeStyles.find(UpperFont);
  return it == ShapeStyles.end() ? nullptr : it->second;
}

void TdxfReader::NoteShapeFileStyle(const std::string& UpperFont, TkxDXFStyle* Style) {
  if (!Style || ShapeStyleFonts.count(Style)) return;
  if (ShapeStyles.emplace(UpperFont, Style).second) ShapeStyleFonts.emplace(Style, UpperFont);
}

namespace dxfreader {
void resolveArrows(TdxfReader& R, const TdxfPendingArrows& A) {
  auto* style = kx_cast<TkxDXFDimensionStyle>(A.Style);
  if (!style) return;
  // Slots 1..4 are DIMBLK, DIMBLK1, DIMBLK2, DIMLDRBLK.
  const uint64_t handles[4] = {A.Handles[0], A.Handles[2], A.Handles[3], A.Handles[1]};
  for (int32_t slot = 1; slot <= 4; ++slot) {
    uint64_t h = handles[slot - 1];
    if (h & 0xFFFFFFFFu) style->SetArrowBlock(slot, R.BlockOfRecordHandle(h));
    else style->SetArrowType(slot, 1);
  }
}
}  // namespace dxfreader

void TdxfReader::ResolveArrowsOf(TkxDXFEntity* DimStyle) {
  auto a = PendingArrowsOf.find(DimStyle);
  if (a == PendingArrowsOf.end()) return;
  std::unique_ptr<TdxfPendingArrows> r = std::move(PendingArrows[a->second]);
  PendingArrowsOf.erase(a);
  if (r) resolveArrows(*this, *r);
}

void TdxfReader::ResolvePendingArrows() {
  while (!PendingArrows.empty()) {
    std::unique_ptr<TdxfPendingArrows> a = std::move(PendingArrows.back());
    PendingArrows.pop_back();
    if (!a) continue;
    PendingArrowsOf.erase(a->Style);
    resolveArrows(*this, *a);
  }
}

void TdxfReader::ResolveLineTypes() {
  TkxDXFTable* types = Converter.LineTypes;
  for (int32_t i = types ? types->GetEntityCount() : 0; i-- > 0;) {
    TkxDXFEntity* t = types->GetEntity(i);
    if (!t) continue;
    if (TkxLines* lines = t->GetLines())
      for (int32_t k = 0; k < lines->GetCount(); ++k)
        if (TkxLTypeElement* el = lines->GetElement(k); el && el->StyleHandle) el->Style = StyleByHandle(el->StyleHandle);
    Converter.Loads(t);
  }
  LineTypesResolved = true;
}

void TdxfReader::Read() {
  const char* start = Converter.GetSourceStart();
  const char* end = start ? Converter.SourceEnd : nullptr;
  Read(std::string_view(start, start && end > start ? std::size_t(end - start) : 0));
}

void TdxfReader::Read(std::istream& In, std::size_t Size) {
  TkxDXFConverter& C = Converter;
  C.ClearDrawing();
  Input = &In;
  Exhausted = false;
  Base = 0;
  StreamLength = Size;
  // A stream that holds more than it said makes the block grow as it reads.
  Block.assign((Size > 0 ? std::min(Chunk, Size + 1) : Chunk) + Margin, '\0');
  Start = End = Pos = LineStart = Block.data();
  struct Leave {
    TdxfReader& R;
    ~Leave() {
      R.Input = nullptr;
      R.Exhausted = true;
    }
  } leave{*this};
  refill(0);
  readAll();
}

void TdxfReader::Read(std::string_view Data) {
  TkxDXFConverter& C = Converter;
  C.ClearDrawing();
  Input = nullptr;
  Exhausted = true;
  Base = 0;
  StreamLength = 0;
  Start = Pos = LineStart = Data.data();
  End = Start + Data.size();
  readAll();
}

void TdxfReader::readAll() {
  TkxDXFConverter& C = Converter;
  std::fill(std::begin(StandardLineTypes), std::end(StandardLineTypes), nullptr);
  StandardLineTypesOf = nullptr;
  KnownLayers.clear();
  KnownLayersOf = nullptr;
  C.SetLoading(true, 0);
  struct Finish {
    TdxfReader& R;
    ~Finish() {
      try {
        R.reportEntitiesRead();
        R.Converter.SetLoading(false, R.Base + (R.End - R.Start));
        R.Converter.LinkBlockRecords();
        // The draw order: the sort tables read reorder their blocks.
        R.Converter.ApplySortEntsTables();
      } catch (...) {
        // The drawing keeps what was read; the read error goes on.
      }
    }
  } finish{*this};
  if (C.OnLoadStart) C.OnLoadStart(&C);
  Root = std::make_unique<TdxfEntity>();
  Root->Entity = C.Sections;
  Root->OwnsEntity = false;
  Root->Reader = this;
  Root->ForceChildren = true;
  try {
    Root->ReadObject(*this, nullptr);
  } catch (const std::exception& ex) {
    // The binary reader leaves its texts where they lie.
    const std::string value = dynamic_cast<TdxfBinReader*>(this) ? std::string(RawValue()) : Text;
    std::string msg = "DXF read error on line " + std::to_string(LineCounter) + ": " + value + "\r\n" + ex.what();
    throw EDxfReadError(msg);
  }
  if (!LineTypesResolved) ResolveLineTypes();
  for (std::size_t i = 0; i < EndOfWalkSteps.size(); ++i) EndOfWalkSteps[i](*this);
  if (!WaitingInserts.empty()) C.ResolveInsertBlocks(&WaitingInserts);
  FinishPendingBlocks();
  for (TkxDXFBlock* b : FindSelfInsertingBlocks(C)) C.LoadReport.SelfInsertingBlocks.push_back(b->GetName());
  if (C.Sections && C.Sections->GetEntityCount() == 0) C.LinkSections();
  if (C.OnLoadEnd) C.OnLoadEnd(&C);
}

// ---------------------------------------------------------------- binary

TdxfBinReader::TdxfBinReader(TkxDXFConverter& AConverter, int32_t CodeWidth)
    : TdxfReader(AConverter), Width(CodeWidth == 2 ? 2 : 1) {}

std::string TdxfBinReader::GetString() {
  // Plain ASCII without escapes is its own decoded text.
  // The same bytes again (a layer name on entity after entity) under the
  // same code page decode as before.
  const std::string_view raw = rawValue();
  if (!DecodedValid) {
    DecodedPlain = std::none_of(raw.begin(), raw.end(), [](char c) { return uint8_t(c) >= 0x80 || c == '\\'; });
    if (!DecodedPlain &&
        (raw != DecodedFrom || DecodedCodePage != CodePage || DecodedUtf8 != Utf8Texts || !DecodedFromValid)) {
      DecodedText = decodeText(raw);
      DecodedFrom.assign(raw);
      DecodedCodePage = CodePage;
      DecodedUtf8 = Utf8Texts;
      DecodedFromValid = true;
    }
    DecodedValid = true;
  }
  return DecodedPlain ? std::string(raw) : DecodedText;
}

uint64_t TdxfBinReader::GetHandle() {
  // Hex digits without blanks, the usual form, are taken at once.
  const std::string_view raw = rawValue();
  if (raw.empty() || raw.size() > 16) return textToHandle(raw);
  uint64_t v = 0;
  for (char c : raw) {
    const int h = hexValue(c);
    if (h < 0) return textToHandle(raw);
    v = (v << 4) | uint64_t(h);
  }
  return v;
}

void TdxfBinReader::keepText() {
  // The last text lies in the block that is about to move: it is kept as
  // a copy.
  if (ValueStart) {
    Text.assign(ValueStart, std::size_t(ValueLength));
    ValueStart = nullptr;
    ValueLength = -1;
  }
}

void TdxfBinReader::Next() {
  if (!Exhausted && std::size_t(End - Pos) < Margin) {
    keepText();
    refill(Chunk);
  }
  // The common pairs, whose code and value lie wholly before the end of the
  // data, are read here; the rest (the end, values cut short, made texts,
  // unknown codes) the long way.
  if (Pos && End - Pos >= 2 + 8 && !(Converter.GetState() == csLoading && Converter.GetSourcePosition() == 0)) {
    const auto* u = reinterpret_cast<const uint8_t*>(Pos);
    const int32_t code = Width == 2 ? int32_t(int16_t(uint16_t(u[0] | (u[1] << 8)))) : int32_t(u[0]);
    const char* p = Pos + Width;
    u = reinterpret_cast<const uint8_t*>(p);
    // a number pair of `laenge` bytes is taken
    const auto zahl = [&](int32_t ganz, double gleit, std::ptrdiff_t laenge) {
      IntValue = ganz;
      FloatValue = gleit;
      HandleValue = 0;
      Pos = p + laenge;
      Code = code;
      TextBuilt = true;
    };
    switch (binaryWidth(code)) {
      case bwText:
        if (const void* z = std::memchr(p, 0, std::size_t(End - p))) {
          const char* stop = static_cast<const char*>(z);
          IntValue = 0;
          FloatValue = 0;
          HandleValue = 0;
          ValueStart = p;
          ValueLength = stop - p;
          DecodedValid = false;
          Pos = stop + 1;
          Code = code;
          TextBuilt = true;
          return;
        }
        break;
      case bwDouble: {
        double v;
        std::memcpy(&v, p, 8);
        zahl(0, finiteOrZero(v), 8);
        return;
      }
      case bwInt16:
        zahl(int16_t(uint16_t(u[0] | (u[1] << 8))), 0, 2);
        return;
      case bwInt32:
        zahl(int32_t(uint32_t(u[0]) | (uint32_t(u[1]) << 8) | (uint32_t(u[2]) << 16) | (uint32_t(u[3]) << 24)), 0, 4);
        return;
      case bwByte:
        zahl(u[0], 0, 1);
        return;
      default: break;
    }
  }
  nextSlow();
}

void TdxfBinReader::nextSlow() {
  for (;;) {
    const std::ptrdiff_t at = Pos - Start;
    nextBinary();
    // A text that reaches the end of the block may go on behind it.
    if (Exhausted || Pos < End) return;
    Pos = Start + at;
    keepText();
    refill(std::max(Chunk, std::size_t(End - Pos)));
  }
}

void TdxfBinReader::nextBinary() {
  Code = 0;
  IntValue = 0;
  FloatValue = 0;
  HandleValue = 0;
  const char* e = End;
  // Texts are read where they lie; a value made here (the decimal text of a
  // 64-bit integer, the hex text of a chunk, the end mark) is held in Text.
  // Other values leave the last text as it was.
  auto ownText = [&]() {
    ValueStart = nullptr;
    ValueLength = -1;
    DecodedValid = false;
  };
  auto toEnd = [&]() {
    Code = 0;
    Text = "SEQEND";
    ownText();
    Pos = End;
  };
  if (Converter.GetState() == csLoading && Converter.GetSourcePosition() == 0) {
    Pos = End;
    Exhausted = true;
  }
  // A value cut short by the end of the file (only at the real end: a
  // block that ends early is read again, larger).
  auto cutOff = [&]() {
    if (Exhausted) {
      Converter.LoadReport.CutOff = true;
      Converter.LoadReport.NoteDamage(0, Position());
    }
    toEnd();
  };
  if (Pos >= e) return toEnd();
  if (e - Pos < Width) return cutOff();
  const auto* u = reinterpret_cast<const uint8_t*>(Pos);
  int32_t code = Width == 2 ? int32_t(int16_t(uint16_t(u[0] | (u[1] << 8)))) : int32_t(u[0]);
  Pos += Width;
  const std::ptrdiff_t left = e - Pos;
  u = reinterpret_cast<const uint8_t*>(Pos);
  switch (binaryWidth(code)) {
    case bwText: {
      const void* z = std::memchr(Pos, 0, std::size_t(left));
      if (!z && Exhausted) {
        Converter.LoadReport.CutOff = true;
        Converter.LoadReport.NoteDamage(0, Position());
      }
      const char* stop = z ? static_cast<const char*>(z) : e;
      ValueStart = Pos;
      ValueLength = stop - Pos;
      Pos = z ? stop + 1 : e;
      DecodedValid = false;
      break;
    }
    case bwDouble: {
      if (left < 8) return cutOff();
      double v;
      std::memcpy(&v, Pos, 8);
      FloatValue = finiteOrZero(v);
      Pos += 8;
      break;
    }
    case bwInt16:
      if (left < 2) return cutOff();
      IntValue = int16_t(uint16_t(u[0] | (u[1] << 8)));
      Pos += 2;
      break;
    case bwInt32:
      if (left < 4) return cutOff();
      IntValue = int32_t(uint32_t(u[0]) | (uint32_t(u[1]) << 8) | (uint32_t(u[2]) << 16) | (uint32_t(u[3]) << 24));
      Pos += 4;
      break;
    case bwInt64: {
      // Kept as its decimal text, like the same group of a text file.
      if (left < 8) return cutOff();
      uint64_t v = 0;
      for (int k = 7; k >= 0; --k) v = (v << 8) | u[k];
      char buf[24];
      std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(int64_t(v)));
      Text = buf;
      IntValue = textToInt(Text);
      ownText();
      Pos += 8;
      break;
    }
    case bwByte:
      if (left < 1) return cutOff();
      IntValue = u[0];
      Pos += 1;
      break;
    case bwChunk: {
      if (left < 1) return cutOff();
      std::size_t n = std::min<std::size_t>(u[0], std::size_t(left - 1));
      if (n < u[0] && Exhausted) {
        Converter.LoadReport.CutOff = true;
        Converter.LoadReport.NoteDamage(0, Position());
      }
      static const char digits[] = "0123456789ABCDEF";
      Text.resize(2 * n);
      for (std::size_t i = 0; i < n; ++i) {
        Text[2 * i] = digits[u[1 + i] >> 4];
        Text[2 * i + 1] = digits[u[1 + i] & 15];
      }
      Pos += 1 + n;
      ownText();
      break;
    }
    default: {
      char buf[96];
      std::snprintf(buf, sizeof buf, "Illegal group code %d at %.8x", code, unsigned(Position() + 20));
      Code = code;
      throw EDxfReadError(buf);
    }
  }
  Code = code;
  TextBuilt = true;
}

// ---------------------------------------------------------------- objects

TdxfObject::~TdxfObject() {
  if (OwnsEntity && Entity) {
    if (Reader) Reader->FreeEntity(Entity);
    else freeEntity(Entity);
  }
}

const std::string& TdxfObject::TextOf(int32_t Group) const {
  static const std::string none;
  if (Group < 1 || Group > 9 || Group == 5) return none;
  return Texts[Group - 1];
}

std::string TdxfObject::TrimmedName() const { return std::string(trimmed(Texts[1])); }

bool TdxfReader::IsDatabaseContainer(const TkxDXFEntity* E) {
  if (!E) return false;
  TkxDXFConverter& C = Converter;
  if (E == C.Sections || E == C.Tables || E == C.Blocks) return true;
  for (int32_t k = skLType; k <= skTableStyle; ++k)
    if (C.GetSection(k) == E) return true;
  return false;
}

bool TdxfObject::AddChild(TdxfReader& R, TdxfObject& Child) {
  if (!Entity || !Child.Entity) return false;
  if (Child.FoundExisting) return true;
  // The database's own containers stay where the database keeps them.
  if (Child.Entity == Entity || R.IsDatabaseContainer(Child.Entity)) return false;
  // A block record comes with its block, whose home is the BLOCKS section:
  // only the record table puts it there.
  if (kx_cast<TkxDXFBlockRecord>(Child.Entity) && !kx_cast<TkxDXFBlockRecords>(Entity)) return false;
  return Entity->AddEntity(Child.Entity) >= 0;
}

void TdxfObject::ApplyHandle(TdxfReader&) {
  if (Entity && Handle) Entity->SetHandle(Handle);
}

void TdxfObject::Apply(TdxfReader& R) { ApplyHandle(R); }

TkxDXFEntity* TdxfObject::FindExisting(TdxfReader&) {
  std::string n = GetName();
  if (n.empty() || !Parent || !Parent->Entity) return nullptr;
  // Only tables that index their names are searched: a search through a
  // container without index, once per entry, would take quadratic time.
  auto* t = kx_cast<TkxDXFTable>(Parent->Entity);
  if (!t || !t->HasNameIndex()) return nullptr;
  return t->FindEntityByName(n);
}

void TdxfObject::Loaded(TdxfReader& R, TkxDXFEntity* E) { R.GetConverter().Loads(E); }

TkxDXFEntity* TdxfObject::DetachEntity() {
  TkxDXFEntity* e = Entity;
  Entity = nullptr;
  OwnsEntity = false;
  return e;
}

void TdxfObject::ReadProperty(TdxfReader& R) {
  const int32_t c = R.Code;
  if ((c >= 1 && c <= 4) || (c >= 6 && c <= 9)) {
    Texts[c - 1] = R.GetString();
    return;
  }
  switch (c) {
    case 5: Handle = R.GetHandle(); break;
    case 102: InBracket = !InBracket; break;
    case 330:
    case 331: {
      uint64_t h = R.GetHandle();
      if (InBracket) {
        Bracket330.push_back(h);
        R.AddWaiting(Entity, h);
      } else {
        (c == 330 ? Owners : SoftPointers).push_back(h);
      }
      break;
    }
    case 350: SoftOwners.push_back(R.GetHandle()); break;
    case 360: {
      uint64_t h = R.GetHandle();
      if (InBracket) {
        Bracket360.push_back(h);
        R.AddWaiting(Entity, h);
      } else {
        HardOwners.push_back(h);
      }
      break;
    }
    default: break;
  }
}

void TdxfObject::ReadProperties(TdxfReader& R) {
  for (;;) {
    R.Next();
    if (R.Code == 0) break;
    if (R.Code == 66 && !FlagGroupsAreData) ReadsChildren = R.GetInteger() != 0;
    else if (R.Code == 67 && !FlagGroupsAreData) PaperSpace = R.GetInteger() != 0;
    else ReadProperty(R);
  }
}

void TdxfObject::ReplaceByExisting(TdxfReader& R) {
  if (!Entity || !Parent || FoundExisting) return;
  TkxDXFEntity* found = FindExisting(R);
  // Only an object of the same kind takes over what was read: a table named
  // like an entry beside it must not become that entry.
  if (!found || !found->IsA(Entity->GetClass())) return;
  FoundExisting = true;
  if (found == Entity) return;
  if (auto* b = kx_cast<TkxDXFBlock>(found)) {
    // The children it frees leave the reader's lists first.
    R.ForgetDescendants(b);
    b->Clear(true);
  }
  // The entry read is named only after this; handed the name of the entry it
  // joins, it leaves that name in place while its properties are taken over,
  // so the table's name index stays valid instead of being built anew for
  // every entry a file repeats.
  Entity->SetName(found->GetName());
  found->AssignEntity(Entity);
  if (OwnsEntity) R.FreeEntity(Entity);
  Entity = found;
  OwnsEntity = false;
}

void TdxfObject::ReadObject(TdxfReader& R, TdxfObject* AParent) {
  Parent = AParent;
  Reader = &R;
  R.OpenObjects.push_back(this);
  struct Close {
    std::vector<TdxfObject*>& Open;
    ~Close() { Open.pop_back(); }
  } close{R.OpenObjects};
  ReadProperties(R);
  ReplaceByExisting(R);
  Apply(R);
  TkxDXFConverter& C = R.GetConverter();
  if (C.GetSourcePosition() != 0) C.SetLoading(true, R.Position());
  if (C.OnLoadProgress) C.OnLoadProgress(&C);
  if (ForceChildren) ReadsChildren = true;
  if (ReadsChildren && R.Depth >= MaxDepth) {
    ++C.LoadReport.TooDeep;
    C.LoadReport.NoteDamage(R.LineCounter, R.Position());
  }
  if (ReadsChildren && R.Depth < MaxDepth) {
    ++R.Depth;
    struct Leave {
      int32_t& D;
      ~Leave() { --D; }
    } leave{R.Depth};
    ReadChildren(R);
  }
}

void TdxfObject::ReadChildren(TdxfReader& R) {
  TkxLoadReport& report = R.GetConverter().LoadReport;
  const bool drawingEntities = HoldsDrawingEntities();
  while (!R.AtEnd()) {
    std::string name(R.RawValue());
    // A section begins only at the top: one met inside an object (whose end
    // mark is missing) ends the open objects and is read by the root.
    if (Parent && name == "SECTION") return;
    std::unique_ptr<TdxfObject> child(R.CreateReaderObject(name, this));
    child->ReadObject(R, this);
    if (TkxDXFEntity* e = child->Entity) {
      if (AddChild(R, *child)) {
        child->OwnsEntity = false;
        child->Loaded(R, e);
        if (drawingEntities) R.NoteEntityRead(name);
      } else if (Parent && !child->IsSeqend()) {
        // Said where nothing else comes of the file (the import names it).
        auto& l = report.EntitiesLeftOut;
        const std::string n = DxfUpper(name);
        auto it = std::find_if(l.begin(), l.end(), [&](const auto& p) { return p.first == n; });
        if (it != l.end()) ++it->second;
        else if (l.size() < 64) l.emplace_back(n, 1);
      }
    } else if (drawingEntities && !child->IsSeqend()) {
      R.NoteEntityPassedOver(name);
    }
    if (child->IsSeqend()) {
      if (Parent) return;
      // At the top only EOF ends the file: an end mark outside every
      // section (some programs write an ENDSEC too many into the header)
      // is passed over, and the sections behind it are read.
      if (DxfUpper(name) == "EOF") return;
      ++report.StrayEndMarks;
    }
  }
  // The data ended inside this object (the file is cut off); an EOF before
  // its end mark is only a missing end mark.
  if (Parent && R.RawValue() != "EOF") {
    report.CutOff = true;
    report.NoteDamage(R.LineCounter, R.Position());
  }
}

TkxDXFLineType* TdxfObject::LineTypeOf(TdxfReader& R) const {
  std::string_view n = trimmed(Texts[5]);
  if (n.empty()) n = "BYLAYER";
  static constexpr std::string_view standard[3] = {"BYLAYER", "CONTINUOUS", "BYBLOCK"};
  for (int32_t k = 0; k < 3; ++k)
    if (n.size() == standard[k].size() && DxfUpper(n) == standard[k]) return R.StandardLineType(k);
  return R.GetConverter().LineTypeByName(n);
}

TkxDXFLayer* TdxfReader::LayerNamed(const std::string& Name) {
  // Entities name few layers, each many times: a layer is looked up in the
  // table once per spelling of its name.
  if (KnownLayersOf != Converter.Layers) {
    KnownLayers.clear();
    KnownLayersOf = Converter.Layers;
  }
  if (auto it = KnownLayers.find(Name); it != KnownLayers.end()) return it->second;
  TkxDXFLayer* l = Converter.LayerByName(Name);
  if (KnownLayersOf != Converter.Layers) {
    KnownLayers.clear();
    KnownLayersOf = Converter.Layers;
  }
  if (l) KnownLayers.emplace(Name, l);
  return l;
}

TkxDXFLineType* TdxfReader::StandardLineType(int32_t Kind) {
  static constexpr std::string_view names[3] = {"BYLAYER", "CONTINUOUS", "BYBLOCK"};
  // Almost every entity names one of the three: each is looked up once, and
  // again when the table or the entry went away.
  TkxDXFLineType*& known = StandardLineTypes[Kind];
  if (!known || StandardLineTypesOf != Converter.LineTypes) {
    if (StandardLineTypesOf != Converter.LineTypes) std::fill(std::begin(StandardLineTypes), std::end(StandardLineTypes), nullptr);
    known = kx_cast<TkxDXFLineType>(Converter.FindOrCreateTableEntry(names[Kind], skLType));
    StandardLineTypesOf = Converter.LineTypes;
  }
  return known;
}

TdxfEntity::TdxfEntity() {
  std::fill(std::begin(Floats), std::end(Floats), 0.0);
  std::fill(std::begin(Ints), std::end(Ints), 0);
  Floats[48 - 40] = 1.0;
  Ints[62 - 60] = 256;
  for (TFPoint& p : Points) p = TFPoint{0, 0, 0};
}

bool TdxfEntity::EmbeddedObjectGroup(const TdxfReader& R) {
  if (R.Code == 101) InEmbeddedObject = true;
  return InEmbeddedObject && R.Code < 1000;
}

void TdxfEntity::ReadProperty(TdxfReader& R) {
  const int32_t c = R.Code;
  if (c >= 10 && c <= 37) {
    TFPoint& p = Points[c % 10];
    if (c < 20) p.X = R.GetFloat();
    else if (c < 30) p.Y = R.GetFloat();
    else p.Z = R.GetFloat();
    return;
  }
  if (c >= 40 && c <= 59) {
    Floats[c - 40] = R.GetFloat();
    return;
  }
  if (c >= 60 && c <= 79) {
    Ints[c - 60] = R.GetInteger();
    return;
  }
  switch (c) {
    case 38: Elevation = R.GetFloat(); return;
    case 39: Thickness = R.GetFloat(); return;
    case 210: Extrusion.X = R.GetFloat(); return;
    case 220: Extrusion.Y = R.GetFloat(); return;
    case 230: Extrusion.Z = R.GetFloat(); return;
    case 370: LineWeight = double(R.GetInteger()); return;
    case 420:
      TrueColor = SwapRedBlue(R.GetInteger());
      HasTrueColor = true;
      return;
    case 430: ColorName = R.GetString(); return;
    case 999: R.Comments.push_back(upper(R.GetString())); return;
    default: TdxfObject::ReadProperty(R);
  }
}

void TdxfEntity::Apply(TdxfReader& R) {
  TdxfObject::Apply(R);
  if (!Entity) {
    ReadsChildren = false;
    return;
  }
  if (!Texts[7].empty())
    if (TkxDXFLayer* l = R.LayerNamed(Texts[7])) Entity->SetLayer(l);
  Entity->SetLineType(LineTypeOf(R));
  Entity->SetLineTypeScale(Float(48));
  Entity->SetVisible(Int(60) == 0);
  TkxColorCAD colour = HasTrueColor ? TkxColorCAD(1, TrueColor) : TkxColorCAD(0, Int(62));
  colour.SetBookName(ColorName);
  Entity->SetColorCAD(colour);
  if (!ReadsChildren) ReadsChildren = Entity->IsTableOrBlock();
  Entity->SetLineWeight(LineWeight > 0 ? LineWeight / 100.0 : LineWeight);
}

// ---------------------------------------------------------------- loading

namespace {

// 0 for a text file; for a binary one, which starts with its sentinel, the
// width of its group codes (the first code of a file of two-byte codes is
// 0): from the first 24 bytes of the file or all of a shorter one.
int32_t codeWidthOf(std::string_view Head) {
  static const char sentinel[22] = {'A', 'u', 't', 'o', 'C', 'A', 'D', ' ', 'B', 'i', 'n',
                                    'a', 'r', 'y', ' ', 'D', 'X', 'F', '\r', '\n', 0x1A, 0};
  if (Head.size() < 22 || std::memcmp(Head.data(), sentinel, 22) != 0) return 0;
  return Head.size() >= 24 && Head[22] == 0 && Head[23] == 0 ? 2 : 1;
}
constexpr std::size_t SentinelLength = 22;

// Runs the reader for data of the given code width (0: text) and size
// (0: not known), which `lesen` hands to it.
template <class L>
std::string readWith(TkxDXFConverter& Converter, int32_t Width, std::size_t Size, L&& lesen, std::string* Comment) {
  std::unique_ptr<TdxfReader> reader =
      Width ? std::make_unique<TdxfBinReader>(Converter, Width) : std::make_unique<TdxfReader>(Converter);
  struct Release {
    TkxDXFConverter& C;
    ~Release() {
      C.SetStreamedSource(false);
      C.SetOwnsSource(false);
    }
  } release{Converter};
  // The converter keeps no copy: positions count in the data, whose size
  // serves the progress.
  Converter.SetStreamedSource(true, Size);
  try {
    lesen(*reader);
  } catch (...) {
    reader->ResolvePendingArrows();
    if (Comment) *Comment = reader->LastComment();
    throw;
  }
  reader->ResolvePendingArrows();
  if (Comment) *Comment = reader->LastComment();
  return reader->LastComment();
}

}  // namespace

int32_t IsBinaryDXF(std::istream& Stream) {
  const std::streampos start = Stream.tellg();
  char head[24];
  Stream.read(head, sizeof head);
  const int32_t width = codeWidthOf(std::string_view(head, std::size_t(Stream.gcount())));
  Stream.clear();
  Stream.seekg(width ? start + std::streamoff(SentinelLength) : start);
  return width;
}

std::string LoadDXFFromStream(TkxDXFConverter& Converter, std::istream& Stream, std::string* Comment) {
  const int32_t width = IsBinaryDXF(Stream);
  // The file is read block by block; its size, when the stream tells it,
  // serves the progress.
  std::size_t size = 0;
  const std::istream::pos_type here = Stream.tellg();
  if (here != std::istream::pos_type(-1) && Stream.seekg(0, std::ios::end)) {
    const std::istream::pos_type end = Stream.tellg();
    if (end != std::istream::pos_type(-1) && end >= here) size = std::size_t(end - here);
  }
  Stream.clear();
  if (here != std::istream::pos_type(-1)) Stream.seekg(here);
  if (Stream.bad()) throw EDxfReadError("Die DXF-Datei kann nicht gelesen werden.");
  return readWith(Converter, width, size, [&](TdxfReader& R) { R.Read(Stream, size); }, Comment);
}

std::string LoadDXFFromText(TkxDXFConverter& Converter, std::string_view Text) {
  const int32_t width = codeWidthOf(Text.substr(0, 24));
  const std::string_view data = Text.substr(width ? SentinelLength : 0);
  return readWith(Converter, width, data.size(), [&](TdxfReader& R) { R.Read(data); }, nullptr);
}

}  // namespace kv::cad
