#pragma once
// The vectoriser: the marked bitmap is analysed, turned into direction
// vectors, the vectors are merged and transferred as line objects.

namespace kv::raster {

// "In &Vektoren umwandeln" on the marked bitmap.
void bitmapanalysieren();

}  // namespace kv::raster
