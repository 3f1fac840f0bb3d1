#pragma once
// JPEG pictures through libjpeg, in memory: 24-bit images in and out.
#include <string>
#include <string_view>

#include "platform/image.h"

namespace kv::platform {

// False for damaged data, a colour model other than RGB/grey, or a size the
// bytes cannot hold.
bool jpegDecode(std::string_view daten, Image& bild);

// Quality 1..100; `graustufen` writes a grey JPEG. Empty on failure.
std::string jpegEncode(const Image& bild, int qualitaet, bool graustufen = false);

}  // namespace kv::platform
