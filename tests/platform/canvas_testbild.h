#pragma once
// Images and comparisons for the canvas tests.
#include <cstdint>
#include <random>
#include <set>
#include <utility>

#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"

namespace kvtest {

using kv::platform::Color;
using kv::platform::Image;
using Pixels = std::set<std::pair<int, int>>;  // (x, y)

inline Image filled(int w, int h, Color c) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, c);
  return img;
}

// A picture of random colours, the same for the same seed.
inline Image zufallsbild(int w, int h, unsigned seed) {
  Image img(w, h);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.setPixel(x, y, rng() & 0xFFFFFF);
  return img;
}

// A picture where every pixel differs from its neighbours.
inline Image noise(int w, int h, uint32_t seed = 12345) {
  Image img(w, h);
  uint32_t s = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      s = s * 1664525u + 1013904223u;
      img.setPixel(x, y, s >> 8);
    }
  return img;
}

inline Pixels differing(const Image& a, const Image& b) {
  Pixels out;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) out.insert({x, y});
  return out;
}

inline Pixels ofColor(const Image& a, Color c) {
  Pixels out;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) == c) out.insert({x, y});
  return out;
}

struct Box {
  int left, top, right, bottom;  // inclusive
  bool operator==(const Box&) const = default;
};

inline Box bounds(const Pixels& p) {
  Box b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (auto [x, y] : p) {
    b.left = std::min(b.left, x);
    b.right = std::max(b.right, x);
    b.top = std::min(b.top, y);
    b.bottom = std::max(b.bottom, y);
  }
  return b;
}

}  // namespace kvtest
