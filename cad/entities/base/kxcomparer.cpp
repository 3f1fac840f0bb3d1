/*
 * Orders numbers, points, pointers and texts for sorting and searching typed lists. The value
 * comparers hold the rules; the pointer comparers load the items from their addresses and delegate
 * to them. Two kinds of equality exist side by side: SignEps treats differences up to 1e-9 as
 * equal, while the Exact and YX functions and the integer ones allow no tolerance. A list should
 * be searched with the same comparer it was sorted with.
 */
#include "cad/entities/base/kxcomparer.h"

#include <cstring>

namespace kv::cad {

namespace {
// Copying the bytes puts no demand on the alignment or declared type of the item; index counts
// doubles, so 1 is the Y of a point record.
double leseDouble(const void* p, int index) {
  double d;
  std::memcpy(&d, static_cast<const char*>(p) + index * sizeof(double), sizeof d);
  return d;
}
template <class T>
T lese(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
int32_t exakt(double a, double b) { return a > b ? 1 : a == b ? 0 : -1; }

// Folds a UTF-8 text to upper case for ASCII and Latin-1 letters, code point
// by code point.
std::u32string faltung(const std::string& s, bool gross) {
  std::u32string r;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    char32_t cp;
    int len;
    // The high bits of the lead byte tell the sequence length. The bytes C3 A9 give 3, then 3 << 6
    // | 0x29 = 0xE9.
    if (c < 0x80) { cp = c; len = 1; }
    else if ((c >> 5) == 6) { cp = c & 0x1F; len = 2; }
    else if ((c >> 4) == 14) { cp = c & 0x0F; len = 3; }
    else if ((c >> 3) == 30) { cp = c & 0x07; len = 4; }
    else { cp = c; len = 1; }
    // A sequence cut off by the end of the text is taken as a single byte, which keeps the loop
    // below inside the string.
    if (i + len > s.size()) { cp = c; len = 1; }
    for (int k = 1; k < len; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    if (gross) {
      // 0xF7 is the division sign and has no capital. 0xFF stays as it is, since its capital lies
      // outside Latin-1. The letter 0xE9 becomes 0xC9.
      if ((cp >= 'a' && cp <= 'z') || (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) cp -= 0x20;
    }
    r.push_back(cp);
  }
  return r;
}
}  // namespace

int32_t SignEps(double X) { return X > 1e-9 ? 1 : X < -1e-9 ? -1 : 0; }

// 0 against 8e-10 compares as equal, 0 against 2e-9 as smaller.
int32_t TkxTypeComparer::CmpDouble(double A, double B) { return SignEps(A - B); }
// two floats differ in a double without loss of the sign or the tolerance
int32_t TkxTypeComparer::CmpSingle(float A, float B) { return SignEps(double(A) - double(B)); }

// Y decides only when the X values agree within the tolerance. Just the first two doubles are
// read, so a TFPoint is also accepted and its Z ignored.
int32_t TkxTypeComparer::CmpF2DPoint(const void* P1, const void* P2) {
  int32_t r = SignEps(leseDouble(P1, 0) - leseDouble(P2, 0));
  return r ? r : SignEps(leseDouble(P1, 1) - leseDouble(P2, 1));
}
int32_t TkxTypeComparer::CmpFPointXY(const void* P1, const void* P2) { return CmpF2DPoint(P1, P2); }
int32_t TkxTypeComparer::CmpFPoint(const void* P1, const void* P2) {
  for (int i = 0; i < 3; ++i) {
    int32_t r = SignEps(leseDouble(P1, i) - leseDouble(P2, i));
    if (r) return r;
  }
  return 0;
}
int32_t TkxTypeComparer::CmpDoubleExact(const void* P1, const void* P2) {
  return exakt(leseDouble(P1, 0), leseDouble(P2, 0));
}
int32_t TkxTypeComparer::CmpSecondDouble(const void* P1, const void* P2) {
  return exakt(leseDouble(P1, 1), leseDouble(P2, 1));
}
// Sorts by rows: Y first, then X, both without tolerance.
int32_t TkxTypeComparer::CmpF2DPointYX(const void* P1, const void* P2) {
  int32_t r = CmpSecondDouble(P1, P2);
  return r ? r : CmpDoubleExact(P1, P2);
}
int32_t TkxTypeComparer::CmpInt64(int64_t A, int64_t B) { return A > B ? 1 : A == B ? 0 : -1; }
int32_t TkxTypeComparer::CmpInt64Values(int64_t A, int64_t B) { return CmpInt64(A, B); }
// The result is not limited to -1, 0 and 1: 7 against 3 gives 4, so callers should look at the
// sign alone.
int32_t TkxTypeComparer::CmpInteger(int32_t A, int32_t B) {
  // the difference in 32-bit arithmetic, wrapping as the hardware does
  return int32_t(uint32_t(A) - uint32_t(B));
}
int32_t TkxTypeComparer::CmpCardinal(uint32_t A, uint32_t B) { return A > B ? 1 : A == B ? 0 : -1; }
// The integer form gives unrelated addresses a defined order, which the built-in < on pointers
// does not promise.
int32_t TkxTypeComparer::CmpPointer(const void* A, const void* B) {
  auto a = reinterpret_cast<uintptr_t>(A), b = reinterpret_cast<uintptr_t>(B);
  return a > b ? 1 : a == b ? 0 : -1;
}
// With CaseSensitive set, faltung merely decodes. A text that is the beginning of another sorts
// before it, and an empty one sorts first.
int32_t TkxTypeComparer::CmpString(const std::string& S1, const std::string& S2, bool CaseSensitive) {
  std::u32string a = faltung(S1, !CaseSensitive), b = faltung(S2, !CaseSensitive);
  return a < b ? -1 : a == b ? 0 : 1;
}

int32_t TkxPointerTypeComparer::CmpDouble(const void* P1, const void* P2) {
  return TkxTypeComparer::CmpDouble(lese<double>(P1), lese<double>(P2));
}
int32_t TkxPointerTypeComparer::CmpSingle(const void* P1, const void* P2) {
  return TkxTypeComparer::CmpSingle(lese<float>(P1), lese<float>(P2));
}
int32_t TkxPointerTypeComparer::CmpInt64(const void* P1, const void* P2) {
  return TkxTypeComparer::CmpInt64(lese<int64_t>(P1), lese<int64_t>(P2));
}
int32_t TkxPointerTypeComparer::CmpInteger(const void* P1, const void* P2) {
  return TkxTypeComparer::CmpInteger(lese<int32_t>(P1), lese<int32_t>(P2));
}
// The item is itself a pointer: the stored addresses are compared, not what they point to.
int32_t TkxPointerTypeComparer::CmpPointer(const void* P1, const void* P2) {
  return TkxTypeComparer::CmpPointer(lese<const void*>(P1), lese<const void*>(P2));
}
// Points are already passed by address, so nothing needs loading here.
int32_t TkxPointerTypeComparer::CmpF2DPoint(const void* P1, const void* P2) { return TkxTypeComparer::CmpF2DPoint(P1, P2); }
int32_t TkxPointerTypeComparer::CmpFPoint(const void* P1, const void* P2) { return TkxTypeComparer::CmpFPoint(P1, P2); }
int32_t TkxPointerTypeComparer::CmpDoubleExact(const void* P1, const void* P2) {
  return TkxTypeComparer::CmpDoubleExact(P1, P2);
}
int32_t TkxPointerTypeComparer::CmpF2DPointYX(const void* P1, const void* P2) {
  return TkxTypeComparer::CmpF2DPointYX(P1, P2);
}

}  // namespace kv::cad
