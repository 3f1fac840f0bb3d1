/*
 * Holds the image's out-of-line copies, moves and destruction, and the sizing of its pixel buffer.
 */
#include "platform/image.h"

namespace kv::platform {

Image::Image(const Image&) = default;
Image::Image(Image&&) noexcept = default;
Image& Image::operator=(const Image&) = default;
Image& Image::operator=(Image&&) noexcept = default;
Image::~Image() = default;

void Image::resize(int32_t width, int32_t height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  // stride() reads the width just set: width 5 gives rows of 16 bytes.
  bits_.assign(size_t(stride()) * size_t(height_), 0);
}

}  // namespace kv::platform
