// Whether a picture a target drew shows anything: a pixel of another colour
// than the ground it was drawn on.
#pragma once

#include <cstdint>

#include "platform/image.h"

namespace kv::fuzz {

inline bool tinte(const platform::Image& bild, uint32_t grund) {
  for (int32_t y = 0; y < bild.height(); ++y)
    for (int32_t x = 0; x < bild.width(); ++x)
      if (bild.pixel(x, y) != grund) return true;
  return false;
}

}  // namespace kv::fuzz
