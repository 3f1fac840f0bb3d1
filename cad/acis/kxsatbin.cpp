/*
 * Rewrites binary ACIS data as lines of text, one line per record, for the text parser. Convert
 * looks for the first body record, then calls readRecord until the data ends; that walks the
 * tagged values and appends each as text with the separator. All reads go through the shared
 * position Pos, which the read helpers keep within the data, so truncated input gives zeros or
 * shortened strings instead of a failure. GetText joins the lines and has content only after a
 * successful Convert.
 */
#include "cad/acis/kxsatbin.h"

#include <charconv>
#include <cstring>

#include "cad/entities/base/kxstrings.h"

namespace kv::cad {

namespace kxsatbin {

// The first byte is the lowest: 2C 01 gives 44 + 256 = 300. N may be at most 8, as a longer shift
// would be undefined.
uint64_t littleEndian(const unsigned char* B, std::size_t N) {
  uint64_t v = 0;
  for (std::size_t i = 0; i < N; ++i) v |= uint64_t(B[i]) << (8 * i);
  return v;
}

void appendDouble(std::string& Out, double V) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, V);
  Out.append(buf, r.ptr);
}

// Kept apart from appendDouble because a float widened first would show its rounding: 0.1f would
// come out as 0.10000000149011612.
void appendFloat(std::string& Out, float V) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, V);
  Out.append(buf, r.ptr);
}

}  // namespace kxsatbin

TkxSATBinToTxtConv::TkxSATBinToTxtConv(const void* Buffer, std::size_t Length) {
  // Data that is not recognised leaves Data empty, and Convert then returns false.
  if (IsACISBinaryData(Buffer, Length)) Data.assign(static_cast<const char*>(Buffer), Length);
}

bool TkxSATBinToTxtConv::readBytes(void* Out, std::size_t N) {
  // A value that cannot be read in full is read as zeros.
  std::memset(Out, 0, N);
  const std::size_t avail = Pos < Data.size() ? Data.size() - Pos : 0;
  const std::size_t n = N < avail ? N : avail;
  if (n) std::memcpy(Out, Data.data() + Pos, n);
  Pos += n;
  return n == N;
}

std::string TkxSATBinToTxtConv::readString(std::size_t LengthBytes) {
  // Room for four length bytes, the most that readRecord asks for.
  unsigned char len[4];
  readBytes(len, LengthBytes);
  uint64_t n = kxsatbin::littleEndian(len, LengthBytes);
  // Never beyond the data: a damaged length takes what is left.
  const std::size_t avail = Pos < Data.size() ? Data.size() - Pos : 0;
  if (n > avail) n = avail;
  std::string s = Data.substr(Pos, std::size_t(n));
  Pos += std::size_t(n);
  return s;
}

bool TkxSATBinToTxtConv::readRecord(std::string& Line) {
  using namespace kxsatbin;
  while (Pos < Data.size()) {
    const unsigned char tag = static_cast<unsigned char>(Data[Pos++]);
    if (Pos > Data.size()) break;
    unsigned char b[24];
    switch (tag) {
      case 2:
        readBytes(b, 1);
        Line += std::to_string(unsigned(b[0]));
        break;
      case 3:
        readBytes(b, 2);
        Line += std::to_string(unsigned(littleEndian(b, 2)));
        break;
      case 4:
        readBytes(b, 4);
        // The cast restores the sign: FF FF FF FF becomes -1, not 4294967295.
        Line += std::to_string(int32_t(uint32_t(littleEndian(b, 4))));
        break;
      case 5: {
        readBytes(b, 4);
        const uint32_t u = uint32_t(littleEndian(b, 4));
        float f;
        std::memcpy(&f, &u, 4);
        appendFloat(Line, f);
        break;
      }
      case 6: {
        readBytes(b, 8);
        const uint64_t u = littleEndian(b, 8);
        double d;
        std::memcpy(&d, &u, 8);
        appendDouble(Line, d);
        break;
      }
      case 7:
      case 13:
        Line += readString(1);
        break;
      case 8:
        Line += readString(2);
        break;
      case 9:
        Line += readString(4);
        break;
      case 10:
        Line += "reversed";
        break;
      case 11:
        Line += "forward";
        break;
      case 12:
        readBytes(b, 4);
        Line += '$';
        Line += std::to_string(int32_t(uint32_t(littleEndian(b, 4))));
        break;
      case 14:
        // The first part of a compound type name: no separator follows.
        LastSubtype = readString(1);
        Line += LastSubtype;
        Line += '-';
        continue;
      case 15:
        Line += '{';
        break;
      case 16:
        Line += '}';
        break;
      case 17:
        // Ends the record, so it returns before the common separator below, having written its own
        // after the terminator.
        Line += Term;
        Line += Sep;
        return true;
      case 19:
      case 20:
        for (int i = 0; i < 3; ++i) {
          readBytes(b, 8);
          const uint64_t u = littleEndian(b, 8);
          double d;
          std::memcpy(&d, &u, 8);
          // Separators go between the three numbers only; the one after the last comes from the
          // end of the loop.
          if (i) Line += Sep;
          appendDouble(Line, d);
        }
        break;
      case 21: {
        readBytes(b, 4);
        const int32_t v = int32_t(uint32_t(littleEndian(b, 4)));
        // Zero has two spellings, chosen by the latest tag 14 string: full after intcurve, open
        // after anything else.
        if (v == 0) Line += LastSubtype == "intcurve" ? "full" : "open";
        else if (v == 1) Line += "closed";
        else if (v == 2) Line += "periodic";
        else Line += std::to_string(v);
        break;
      }
      default:
        // An unknown tag: its byte is skipped.
        readBytes(b, 1);
        continue;
    }
    Line += Sep;
  }
  // Reached when the data ends without a record end; what was gathered still counts as a line.
  return !Line.empty();
}

bool TkxSATBinToTxtConv::Convert(char Separator, char Terminator) {
  Lines.clear();
  if (Data.empty()) return false;
  const std::size_t at = Data.find("body");
  if (at == std::string::npos) return false;
  // The string's tag and its one length byte stand before the text, and reading must start on a
  // tag: with "body" found at 50 it starts at 48. What lies before is left out.
  Pos = at >= 2 ? at - 2 : 0;
  Sep = Separator;
  Term = Terminator;
  LastSubtype.clear();
  // Each call consumes at least the tag byte, so the loop ends even on damaged data.
  while (Pos < Data.size()) {
    std::string line;
    if (readRecord(line)) Lines.push_back(std::move(line));
  }
  if (Lines.empty()) return false;
  // Added after the test for emptiness, so that a header alone never passes as a successful
  // conversion.
  Lines.insert(Lines.begin(), "ACIS File Header");
  return true;
}

std::string TkxSATBinToTxtConv::GetText() const {
  std::string out;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    if (i) out += '\n';
    out += Lines[i];
  }
  return out;
}

}  // namespace kv::cad
