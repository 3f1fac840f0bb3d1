#pragma once
// Pieces shared by the symbol reader and writer: the pictures inside symbol
// files (textures as JPEG or PNG, the
// raw pixel block of bitmap records).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/image.h"

namespace kv::files::symbol {

// JPEG through libjpeg; false for damaged data.
bool jpegdekodieren(std::string_view daten, platform::Image& bild);
std::string jpegkodieren(const platform::Image& bild, int qualitaet = 90);

// Pixel block of the bitmap records: the first w*3*h bytes of the image's
// bottom-up memory (rows padded to four bytes), and back (the rest zero).
std::string pixelblock(const platform::Image& bild);
void pixelblocklesen(std::string_view block, int32_t breite, int32_t hoehe, platform::Image& bild);

}  // namespace kv::files::symbol
