/*
 * Builds PDF content text in memory: numbers, colour operators and escaped strings are appended to
 * one growing block, which WriteTo later hands over in a single call. The Write methods of the
 * buffer all end in Write, which calls Ensure before it copies, so length_ marks the end of the
 * used bytes. Coordinates go through the divisor and FormatFixed on their way. WriteColor first
 * applies the owner's colour settings and may change the caller's record. The free functions keep
 * no state between calls and return new values.
 */
#include "pdf/device/inhaltspuffer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kv::pdf {

namespace {

void stripZeros(std::string& s) {
  // Without this test an integer such as "100" would lose its own zeros and become "1".
  if (s.find('.') == std::string::npos) return;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The loop stops at the point, so "3.000" arrives here as "3." and leaves as "3".
  if (!s.empty() && s.back() == '.') s.pop_back();
}

}  // namespace

std::string FormatFixed(double Value, int32_t Decimals) {
  // Non-finite values have no PDF form; exponent forms are not PDF syntax
  // either, so large values are written with all their integer digits.
  if (!std::isfinite(Value)) return "0";
  if (Decimals < 0) Decimals = 0;
  double a = std::fabs(Value);
  // Digits before the point: 1234.5 has log10 of about 3.09, which gives 4. Values below 1 count
  // as 0, which also keeps log10 away from zero.
  int intDigits = a >= 1.0 ? int(std::floor(std::log10(a))) + 1 : 0;
  // A value with 12 integer digits keeps at most 3 decimals even if 5 are asked for.
  int d = std::min<int>(Decimals, std::max(0, 15 - intDigits));
  // The largest double has 309 integer digits, so sign, point and decimals still fit.
  char buf[400];
  auto r = std::to_chars(buf, buf + sizeof buf, Value, std::chars_format::fixed, d);
  std::string s(buf, r.ptr);
  stripZeros(s);
  // A tiny negative value rounds to "-0.00000" and is stripped to "-0"; the sign is dropped here.
  if (s == "-0") s = "0";
  return s;
}

// ---------------------------------------------------------------- buffer

TKPPDFDeviceWorkBuffer::TKPPDFDeviceWorkBuffer(int32_t Size, const TKPBufferOwner* AOwner)
    : Owner(AOwner) {
  // Sizes below 4096 are raised to it, so the default of 2000 has no effect of its own. The block
  // is kept at least 10 bytes larger than capacity_.
  capacity_ = std::max(Size, 4096);
  block_.resize(size_t(capacity_) + 10);
  growthStep_ = 1024;
}

// Makes room for N more bytes after length_. Small requests grow by growthStep_, which doubles
// each time up to a limit; a request of at least one step gets exactly its own size. Growing may
// move the block, so pointers from Data() do not outlast it.
void TKPPDFDeviceWorkBuffer::Ensure(int32_t N) {
  if (N < 0) N = 0;
  if (int64_t(length_) + N < capacity_) return;
  if (N < growthStep_) {
    N = growthStep_;
    if (growthStep_ < (1 << 28)) growthStep_ *= 2;
  }
  capacity_ = length_ + N;
  block_.resize(size_t(capacity_) + 10);
  position_ = length_;
}

void TKPPDFDeviceWorkBuffer::Write(std::string_view Text) {
  if (Text.empty()) return;
  Ensure(int32_t(Text.size()));
  std::memcpy(block_.data() + length_, Text.data(), Text.size());
  length_ += int32_t(Text.size());
  position_ = length_;
}

void TKPPDFDeviceWorkBuffer::WriteInt(int64_t Value, bool TrailingSpace) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, Value);
  if (TrailingSpace) *r.ptr++ = ' ';
  Write(std::string_view(buf, size_t(r.ptr - buf)));
}

// Fewer than 5 decimals are raised to 5, so the 3 passed by the coordinate methods gives up to 5:
// 7 with a Divisor of 3 becomes "2.33333 ".
void TKPPDFDeviceWorkBuffer::WriteFloat(int32_t Decimals, bool NoSpace, double Value) {
  std::string s = FormatFixed(Value, std::max(Decimals, 5));
  if (!NoSpace) s += ' ';
  Write(s);
}

void TKPPDFDeviceWorkBuffer::WriteCoord(float Value) {
  double v = Value;
  if (Divisor != 0 && Divisor != 1) v /= Divisor;
  WriteFloat(3, false, v);
}

void TKPPDFDeviceWorkBuffer::WriteIntCoord(int32_t Value) {
  if (Divisor != 0 && Divisor != 1)
    WriteFloat(3, false, double(Value) / Divisor);
  else
    WriteInt(Value, true);
}

// LastIndex is inclusive: 2 writes three numbers. No space follows the last one, so the operator
// written next has to bring its own.
void TKPPDFDeviceWorkBuffer::WriteNumbers(const long double* Values, int32_t LastIndex,
                                          int32_t Decimals) {
  if (LastIndex < 0) return;
  Ensure(100 * (LastIndex + 1) + 100);
  for (int32_t i = 0; i <= LastIndex; ++i) {
    if (i > 0) Write(" ");
    long double v = Values[i];
    if (v == 0)
      Write("0");
    else if (v == 1)
      Write("1");
    else
      Write(FormatFixed(double(v), Decimals));
  }
}

// Adds neither the enclosing parentheses nor octal codes; bytes outside these cases pass
// unchanged, unlike in EscapeText.
void TKPPDFDeviceWorkBuffer::WriteEscaped(std::string_view Text) {
  std::string out;
  out.reserve(Text.size() + 8);
  for (char c : Text) {
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '(': out += "\\("; break;
      case ')': out += "\\)"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  Write(out);
}

// Override comes before tint, so an override colour is tinted too. A record of kind 1, 2 or 3
// supplies its stored components instead of Color, unless an Operator is given: then the RGB
// values of Color are written.
void TKPPDFDeviceWorkBuffer::WriteColor(TColor Color, TKPColorRecord& Record,
                                        std::string_view Operator, int32_t Kind) {
  if (Owner && Owner->OverrideColorOn) Color = Owner->OverrideColor;
  if (Owner && Owner->TintPercentage != 0) Color = TintColor(Color, Owner->TintPercentage);
  // The new kind stays in the caller's record after the call; only a record that already holds
  // CMYK values keeps its own.
  if (Owner && Owner->ConvertColorsToCMYK && Record.Kind != 2) Record.Kind = -2;
  Color = platform::colorToRGB(Color);
  const double r = platform::redOf(Color) / 255.0, g = platform::greenOf(Color) / 255.0,
               b = platform::blueOf(Color) / 255.0;
  if (Record.Kind == -2) {
    double c = 1 - r, m = 1 - g, y = 1 - b;
    double k = std::min({1.0, c, m, y});
    // The part common to the three inks moves to k. For 51, 102, 153 the inks are 0.8, 0.6, 0.4,
    // so k is 0.4 and the rest becomes 0.667, 0.333, 0. Black has k = 1 and would divide by zero.
    if (k != 1) {
      c = (c - k) / (1 - k);
      m = (m - k) / (1 - k);
      y = (y - k) / (1 - k);
    } else {
      c = m = y = 0;
    }
    Record.C[0] = float(c), Record.C[1] = float(m), Record.C[2] = float(y), Record.C[3] = float(k);
  } else if (Record.Kind == -3) {
    Record.C[0] = float(r), Record.C[1] = float(g), Record.C[2] = float(b);
    Record.C[3] = float(std::min({r, g, b}));
  }
  long double n[4];
  if (!Operator.empty()) {
    n[0] = r, n[1] = g, n[2] = b;
    WriteNumbers(n, 2, 3);
    Write(Operator);
    return;
  }
  const bool stroke = Kind == 0;
  auto op = [&](const char* s, const char* f) {
    if (Kind == 0 || Kind == 1) Write(stroke ? s : f);
  };
  for (int i = 0; i < 4; ++i) n[i] = Record.C[i];
  // The sign only tells whether the components were derived from the colour; the operator is the
  // same. Kind 0 matches no case and goes on to the plain colour below.
  switch (std::abs(Record.Kind)) {
    case 1:
      WriteNumbers(n, 2, 3);
      op(" RG ", " rg ");
      return;
    case 2:
      WriteNumbers(n, 3, 3);
      op(" K ", " k ");
      return;
    case 3:
      WriteNumbers(n, 0, 3);
      op(" G ", " g ");
      return;
    default:
      break;
  }
  if (Owner && (IsGray(Color) || Owner->ConvertColorsToGray)) {
    // The weights add up to 1, so a grey keeps its level: 51 in each channel gives 0.2.
    n[0] = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    WriteNumbers(n, 0, 3);
    op(" G ", " g ");
  } else if (Color != 0) {
    n[0] = r, n[1] = g, n[2] = b;
    WriteNumbers(n, 2, 3);
    op(" RG ", " rg ");
  } else {
    op(" 0 G ", " 0 g ");
  }
}

void TKPPDFDeviceWorkBuffer::Truncate(int32_t Position) {
  // Zero, negative positions and positions at or past the end change nothing, so the buffer cannot
  // be emptied this way; Clear does that.
  if (Position > 0 && Position < length_) {
    length_ = Position;
    position_ = length_;
  }
}

std::string TKPPDFDeviceWorkBuffer::GetText() const {
  return std::string(block_.data(), size_t(length_));
}

void TKPPDFDeviceWorkBuffer::WriteTo(const std::function<void(const char*, size_t)>& Stream) const {
  if (length_ > 0 && Stream) Stream(block_.data(), size_t(length_));
}

void TKPPDFDeviceWorkBuffer::Clear() {
  position_ = 0;
  length_ = 0;
  // The block itself is not released. The lower capacity_ only makes Ensure resize it sooner;
  // Divisor and Owner stay as set.
  capacity_ = 256;
  growthStep_ = 256;
  HoldMode = 0;
  HeldText.clear();
}

// ---------------------------------------------------------------- colours

TColor TintColor(TColor Color, int32_t Percent) {
  Color = platform::colorToRGB(Color);
  // Negative percentages scale towards 0 and round down, positive ones move towards 255 and round
  // up: 201 at -50 gives 100, 100 at 50 gives 178. The clamp holds percentages beyond 100 in
  // range.
  auto ch = [&](int c) {
    double v;
    if (Percent < 0)
      v = std::trunc(c + double(Percent) * c / 100.0);
    else
      v = std::ceil(c + (255.0 - c) * Percent / 100.0);
    return uint8_t(std::clamp(v, 0.0, 255.0));
  };
  return platform::rgb(ch(platform::redOf(Color)), ch(platform::greenOf(Color)),
                       ch(platform::blueOf(Color)));
}

// Compares the channels as they are, so the caller resolves the colour with colorToRGB first, as
// WriteColor does.
bool IsGray(TColor Color) {
  return platform::redOf(Color) == platform::greenOf(Color) &&
         platform::greenOf(Color) == platform::blueOf(Color);
}

std::string FormatRGB(TColor Color) {
  Color = platform::colorToRGB(Color);
  std::string s;
  for (int i = 0; i < 3; ++i) {
    uint8_t c = i == 0 ? platform::redOf(Color) : i == 1 ? platform::greenOf(Color)
                                                         : platform::blueOf(Color);
    char buf[32];
    // Two decimals are kept without stripping: 51 gives "0.20" and 255 gives "1.00".
    auto r = std::to_chars(buf, buf + sizeof buf, c / 255.0, std::chars_format::fixed, 2);
    if (i) s += ' ';
    s.append(buf, r.ptr);
  }
  return s;
}

// ---------------------------------------------------------------- strings

std::string EscapeText(const char* Chars, size_t Count) {
  std::string out;
  if (!Chars) return out;
  out.reserve(Count + 16);
  for (size_t i = 0; i < Count; ++i) {
    unsigned char c = static_cast<unsigned char>(Chars[i]);
    switch (c) {
      case '\b': out += "\\b"; continue;
      case '\t': out += "\\t"; continue;
      case '\n': out += "\\n"; continue;
      case '\r': out += "\\r"; continue;
      case '(': out += "\\("; continue;
      case ')': out += "\\)"; continue;
      case '\\': out += "\\\\"; continue;
      default: break;
    }
    // Three octal digits are always written, so a digit that follows in the text cannot be read as
    // part of the code. Byte 228 becomes \344.
    if (c < 32 || c >= 128) {
      out += '\\';
      out += char('0' + ((c >> 6) & 7));
      out += char('0' + ((c >> 3) & 7));
      out += char('0' + (c & 7));
    } else {
      out += char(c);
    }
  }
  return out;
}

std::string EscapeCString(const char* Characters) {
  return Characters ? EscapeText(Characters, std::strlen(Characters)) : std::string();
}

// An odd last byte, and anything past ByteCount, is copied unswapped.
std::string SwapBytes16(std::string_view Text, size_t ByteCount) {
  std::string s(Text);
  size_t n = std::min(ByteCount, s.size()) & ~size_t(1);
  for (size_t i = 0; i < n; i += 2) std::swap(s[i], s[i + 1]);
  return s;
}

std::string EscapeBytes(const char* Bytes, size_t Count) {
  std::string out;
  if (!Bytes) return out;
  out.reserve(Count + 8);
  for (size_t i = 0; i < Count; ++i) {
    char c = Bytes[i];
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Splits each unit low byte first and escapes afterwards, because either half may equal a
// delimiter: U+2829 yields ")" and "(", and both need a backslash.
std::string EscapeWideBytes(std::u16string_view Text) {
  std::string bytes;
  bytes.reserve(Text.size() * 2);
  for (char16_t ch : Text) {
    bytes += char(ch & 0xFF);
    bytes += char(ch >> 8);
  }
  return EscapeBytes(bytes.data(), bytes.size());
}

// ---------------------------------------------------------------- code pages

namespace {
std::array<int32_t, 257> makeCharsetTable() {
  std::array<int32_t, 257> t{};
  // Charsets not listed below keep 1252, the same answer CharsetToCodePage gives outside 0 to 256.
  t.fill(1252);
  t[128] = 932, t[129] = 949, t[134] = 936, t[136] = 950, t[161] = 1253, t[162] = 1254;
  t[163] = 1258, t[177] = 1255, t[178] = 1256, t[186] = 1257, t[204] = 1251, t[222] = 874;
  t[238] = 1250;
  return t;
}
const std::array<int32_t, 257> charsetTable = makeCharsetTable();
}  // namespace

int32_t CharsetToCodePage(int32_t Charset) {
  if (Charset < 0 || Charset > 256) return 1252;
  return charsetTable[size_t(Charset)];
}

}  // namespace kv::pdf
