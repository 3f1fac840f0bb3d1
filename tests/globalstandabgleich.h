#pragma once
// Comparing and copying the shared variables for the guard of
// globalstand.h. Plain values (numbers, plain structs, tables of them) are
// compared byte by byte: a NaN left in place counts as unchanged and a −0
// for a 0 as changed, as the next test would see them. Tables of strings
// are compared and copied element by element, so that only the changed
// strings are copied.
#include <array>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/logfont.h"

namespace kv::test::abgleich {

template <class T>
struct istabelle : std::false_type {};
template <class T, std::size_t N>
struct istabelle<std::array<T, N>> : std::true_type {};
template <class T>
struct istvektor : std::false_type {};
template <class T>
struct istvektor<std::vector<T>> : std::true_type {};

inline bool gleich(const platform::LogFont& a, const platform::LogFont& b);

template <class T>
bool gleich(const T& a, const T& b) {
  if constexpr (std::is_trivially_copyable_v<T>) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return a == b;
  } else if constexpr (istabelle<T>::value || istvektor<T>::value) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!gleich(a[i], b[i])) return false;
    return true;
  } else {
    static_assert(sizeof(T) == 0, "eine neue Art geteilter Variable: hier sagen, wie sie verglichen wird");
    return false;
  }
}

// A new field of the font description must be compared here too.
static_assert(sizeof(platform::LogFont) == 28 + 4 + sizeof(std::string));
inline bool gleich(const platform::LogFont& a, const platform::LogFont& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily && a.lfFaceName == b.lfFaceName;
}

// Makes `ziel` equal to `quelle`; true when it differed.
template <class T>
bool angleichen(T& ziel, const T& quelle) {
  if constexpr (istabelle<T>::value && !std::is_trivially_copyable_v<T>) {
    bool anders = false;
    for (std::size_t i = 0; i < ziel.size(); ++i) anders |= angleichen(ziel[i], quelle[i]);
    return anders;
  } else {
    if (gleich(ziel, quelle)) return false;
    ziel = quelle;
    return true;
  }
}

}  // namespace kv::test::abgleich
