#pragma once
// Binary DXF group pairs with two-byte group codes, as the DWG readers hand
// their drawings to the DXF reader: one path for a DWG file and its DXF twin.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "cad/entities/base/kxdefs.h"
#include "platform/grossspeicher.h"

namespace kv::cad {

// The pairs of a drawing run to the size of its file and more: their store
// lies in the memory of large arrays (on huge pages, where fresh memory of
// small pages costs a fault per 4 KB).
using TdwgPaarSpeicher = std::basic_string<char, std::char_traits<char>, platform::Grossallokator<char>>;

// The writer of pairs into a store of chars (Speicher: append of bytes and
// of a string_view, += of a char).
template <class Speicher>
class TdwgPaare {
 public:
  Speicher s;
  void code(int c) {
    const int16_t v = int16_t(c);
    s.append(reinterpret_cast<const char*>(&v), 2);
  }
  // A group code and its value of N bytes, appended at once.
  template <std::size_t N>
  void paar(int c, const void* Wert) {
    char b[2 + N];
    const int16_t v = int16_t(c);
    std::memcpy(b, &v, 2);
    std::memcpy(b + 2, Wert, N);
    s.append(b, 2 + N);
  }
  // A text value ends at its first zero byte. A short one is appended with
  // its code and its end at once.
  void text(int c, std::string_view t) {
    t = t.substr(0, t.find('\0'));
    if (t.size() <= 125) {
      char b[128];
      const int16_t v = int16_t(c);
      std::memcpy(b, &v, 2);
      std::memcpy(b + 2, t.data(), t.size());
      b[2 + t.size()] = '\0';
      s.append(b, t.size() + 3);
      return;
    }
    code(c);
    s.append(t);
    s += '\0';
  }
  // One text pair on its own, to be appended again and again.
  static std::string textPaar(int c, std::string_view t) {
    TdwgPaare p;
    p.text(c, t);
    return std::string(std::string_view(p.s.data(), p.s.size()));
  }
  // Not finite numbers are written as 0.
  void real(int c, double d) {
    if (!std::isfinite(d)) d = 0.0;
    paar<8>(c, &d);
  }
  void i16(int c, int v) {
    const int16_t x = int16_t(v);
    paar<2>(c, &x);
  }
  void byte(int c, int v) {
    code(c);
    s += char(uint8_t(v));
  }
  void i32(int c, int32_t v) {
    paar<4>(c, &v);
  }
  // The pairs c, c + 10, ... of N coordinates appended at once (a value
  // that is not finite as 0).
  template <int N>
  void koordinaten(int c, const double (&w)[N]) {
    char b[10 * N];
    for (int i = 0; i < N; ++i) {
      const int16_t v = int16_t(c + 10 * i);
      const double d = std::isfinite(w[i]) ? w[i] : 0.0;
      std::memcpy(b + 10 * i, &v, 2);
      std::memcpy(b + 10 * i + 2, &d, 8);
    }
    s.append(b, 10 * N);
  }
  // The three pairs of a point.
  void punkt(int c, double x, double y, double z) {
    const double w[3] = {x, y, z};
    koordinaten(c, w);
  }
  void punkt(int c, const TFPoint& p) { punkt(c, p.X, p.Y, p.Z); }
  // A point of a kind whose reader takes 0 for a Z not given: its Z pair
  // only where Z is not +0 (a value written as 0 is left out too).
  void punktEben(int c, const TFPoint& p) {
    if (std::isfinite(p.Z) && (p.Z != 0.0 || std::signbit(p.Z))) return punkt(c, p);
    punkt2(c, p.X, p.Y);
  }
  void punkt2(int c, double x, double y) {
    const double w[2] = {x, y};
    koordinaten(c, w);
  }
  // A handle in upper-case hexadecimal digits without leading zeros.
  void handle(int c, uint64_t h) {
    // Code, digits and end, built from the back and appended at once.
    char b[2 + 16 + 1];
    b[18] = '\0';
    std::size_t n = 0;
    do {
      b[17 - n++] = "0123456789ABCDEF"[h & 15];
      h >>= 4;
    } while (h);
    const int16_t v = int16_t(c);
    std::memcpy(b + 16 - n, &v, 2);
    s.append(b + 16 - n, n + 3);
  }
  // An extrusion only when it is not the default one.
  void extrusion(const TFPoint& e) {
    if (e.X != 0.0 || e.Y != 0.0 || e.Z != 1.0) punkt(210, e);
  }
  // A long text as leading chunks of 250 bytes (3) and the rest (1).
  void langerText(std::string_view t) {
    t = t.substr(0, t.find('\0'));
    while (t.size() > 250) {
      text(3, t.substr(0, 250));
      t.remove_prefix(250);
    }
    text(1, t);
  }
  // Binary data (310) in chunks of at most 127 bytes, each with its length.
  void binaer(int c, std::string_view d) {
    while (!d.empty()) {
      const std::size_t n = std::min<std::size_t>(d.size(), 127);
      code(c);
      s += char(uint8_t(n));
      s.append(d.substr(0, n));
      d.remove_prefix(n);
    }
  }
};

using TdwgPairs = TdwgPaare<TdwgPaarSpeicher>;

}  // namespace kv::cad
