#pragma once
// A 24-bit device-independent bitmap: rows of blue, green, red bytes, each row
// padded to a multiple of four bytes, top row first.
#include <cstdint>
#include <vector>

#include "platform/grossspeicher.h"

namespace kv::platform {

// Making, copying and dropping an image go through platform's translation
// unit: a page-sized image holds megabytes, and code built without
// optimisation (the tests) would fill and free them byte by byte.
class Image {
 public:
  Image() = default;
  Image(int32_t width, int32_t height) { resize(width, height); }
  Image(const Image&);
  Image(Image&&) noexcept;
  Image& operator=(const Image&);
  Image& operator=(Image&&) noexcept;
  ~Image();

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  int32_t stride() const { return ((width_ * 3) + 3) & ~3; }

  // New size; every pixel becomes black.
  void resize(int32_t width, int32_t height);

  uint8_t* scanLine(int32_t y) { return bits_.data() + size_t(y) * size_t(stride()); }
  const uint8_t* scanLine(int32_t y) const { return bits_.data() + size_t(y) * size_t(stride()); }

  // Colour as a Windows RGB value 0x00BBGGRR.
  uint32_t pixel(int32_t x, int32_t y) const {
    const uint8_t* p = scanLine(y) + x * 3;
    return uint32_t(p[2]) | (uint32_t(p[1]) << 8) | (uint32_t(p[0]) << 16);
  }
  void setPixel(int32_t x, int32_t y, uint32_t rgb) {
    uint8_t* p = scanLine(y) + x * 3;
    p[0] = uint8_t(rgb >> 16);
    p[1] = uint8_t(rgb >> 8);
    p[2] = uint8_t(rgb);
  }

  const Grossfeld<uint8_t>& bits() const { return bits_; }
  bool operator==(const Image& o) const {
    return width_ == o.width_ && height_ == o.height_ && bits_ == o.bits_;
  }

 private:
  int32_t width_ = 0, height_ = 0;
  Grossfeld<uint8_t> bits_;  // a page-sized band holds tens of megabytes
};

}  // namespace kv::platform
