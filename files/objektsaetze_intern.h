#pragma once
// Shared pieces of the object-record readers and writers (objektsaetze*.cpp).
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "files/datenstrom.h"
#include "files/objektsaetze.h"
#include "platform/image.h"

namespace kv::files::intern {

// Restores a variable when the scope ends.
template <class T>
class Merker {
 public:
  explicit Merker(T& ref) : ref_(ref), alt_(ref) {}
  ~Merker() { ref_ = alt_; }
  Merker(const Merker&) = delete;
  Merker& operator=(const Merker&) = delete;

 private:
  T& ref_;
  T alt_;
};

// Restores several variables when the scope ends.
template <class... T>
class Merkerliste {
 public:
  explicit Merkerliste(T&... refs) : refs_(refs...), alt_(refs...) {}
  ~Merkerliste() { refs_ = alt_; }
  Merkerliste(const Merkerliste&) = delete;
  Merkerliste& operator=(const Merkerliste&) = delete;

 private:
  std::tuple<T&...> refs_;
  std::tuple<T...> alt_;
};

// For the lifetime of the object the store's pixel adders take world values
// unchanged (zoom 1, origin 0), so stored coordinates come back bit for bit.
class Weltkoordinaten {
 public:
  Weltkoordinaten();
  ~Weltkoordinaten();
  Weltkoordinaten(const Weltkoordinaten&) = delete;
  Weltkoordinaten& operator=(const Weltkoordinaten&) = delete;

 private:
  double zoom_;
  int32_t x_, y_, z_;
};

// One record being read: remembers the body's start and closes it.
class Satz {
 public:
  Satz(Dateileser& l, Lesekontext& k) : leser(l), kontext(k), start(l.position()) {}
  // The sentinel in sentinel magics; a wrong one makes the record damaged
  // (stream back at the start of the body). False then.
  bool schliessen() {
    if (!kontext.satzenden) return true;
    if (leser.satzende()) return true;
    return beschaedigt();
  }
  // The sentinel in every magic.
  bool immerschliessen() {
    if (leser.satzende()) return true;
    return beschaedigt();
  }
  bool beschaedigt() {
    kontext.beschaedigt = true;
    leser.setzen(start);
    return false;
  }
  // Stamps the entry an adder appended (Objektanzahl grew from `vorher`).
  int32_t angelegt(int32_t vorher);
  // The byte count of a following block: throws Dateiende unless it fits the bytes left.
  size_t anzahl(int64_t n, size_t je = 1) const {
    if (n < 0 || uint64_t(n) > leser.rest() / je) throw Dateiende();
    return size_t(n);
  }

  Dateileser& leser;
  Lesekontext& kontext;
  size_t start;
};

bool istzei(const Lesekontext& k);
bool mittransparenz(const Lesekontext& k);

// Records of Part "dimensions, texts, groups, bitmaps, metafiles".
bool weiterensatzlesen(uint8_t kennung, Satz& satz);
bool weiterenschreiben(int32_t i, uint8_t art, Dateischreiber& s, Schreibkontext& k);

// Windows BMP files of transparency masks (24-bit written; 1, 4, 8, 24 and
// 32 bits without compression read). `bmplesen` reads one BMP file from the
// stream (its header gives the length); false for anything else.
std::string bmpbilden(const platform::Image& bild);
bool bmplesen(Dateileser& leser, platform::Image& bild);

}  // namespace kv::files::intern
