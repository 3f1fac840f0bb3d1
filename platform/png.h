#pragma once
// PNG streams of images (Qt's image codec inside).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace kv::platform {

// Encodes the image as a PNG stream with zlib compression level 0..9.
std::vector<uint8_t> pngEncode(const Image& image, int compressionLevel);

// Decodes a PNG stream into a 24-bit image (alpha is dropped onto white).
// False, with a German message in `error` when given, for damaged data.
bool pngDecode(const uint8_t* data, size_t size, Image& image, std::string* error = nullptr);

}  // namespace kv::platform
