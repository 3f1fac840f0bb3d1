#pragma once
// Helpers the vectoriser's two source files share.
#include <cstdint>
#include <vector>

#include "core/dienste.h"
#include "raster/bitmaprahmen.h"
#include "platform/image.h"

namespace kv::raster::vektorintern {

// Sets the progress window's bar (which also processes pending messages).
void fortschrittmelden(int32_t prozent);
// The drawing area's cursor (a platform::CursorId).
void cursorsetzen(int32_t cursor);
// The pixels as RGB values (red in the low byte), row after row.
std::vector<uint32_t> pixelfeld(const platform::Image& bild);

}  // namespace kv::raster::vektorintern
