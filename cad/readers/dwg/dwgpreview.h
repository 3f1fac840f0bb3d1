#pragma once
// The picture a DWG file of R13 and later keeps of itself: at the address
// the file's first bytes give (offset 13) stands a start mark, the overall
// size and a list of entries (code, start, size); the entry of code 2 is a
// device-independent bitmap. The picture comes back as the bytes of a BMP
// file (the DIB with a 14-byte file header before it).
//
// Damaged files: the address, every entry's start and size and the
// bitmap's own sizes are checked against the file; a picture that does not
// fit gives nothing.

#include <cstdint>
#include <span>
#include <vector>

namespace kv::cad {

// The BMP file of the preview, or nothing when the file has none.
std::vector<uint8_t> DwgPreviewBitmap(std::span<const uint8_t> File);

// Preview-only mode: a DWG image of R13 and later loads only the preview
// picture when the file holds one (the drawing's data is not read). Off by
// default.
inline bool DwgPreviewOnlyMode = false;

}  // namespace kv::cad
