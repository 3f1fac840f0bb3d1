#pragma once
// Plays enhanced metafiles onto any canvas. The metafile's frame is mapped
// onto a destination rectangle of the canvas; inside, the records' own
// mapping (map mode, window and viewport, world transform) applies. The
// canvas's state is saved before and restored afterwards, and the drawing
// starts from the window system's defaults (black pen, white brush, opaque
// white background, black text, copy mode).
//
// Unknown records are skipped. Damaged bytes never lead outside the data: a
// record whose size runs past the data (or is not a multiple of 4, or below 8)
// ends the walk, with the records before it drawn; a record too small for its
// type, counts beyond the record and offsets outside it make that record be
// skipped.
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "platform/metafile.h"

namespace kv::platform {

// Plays `mf` with its frame mapped onto `dest` (canvas pixels). False, with a
// German message in `error`, for an empty metafile.
bool playMetafile(Canvas& canvas, const Metafile& mf, const Rect& dest, std::string* error = nullptr);

// The same for EMF bytes that have not been checked. False with a German
// message for bytes that are no EMF or for a damaged record (the records
// before it are drawn).
bool playEmf(Canvas& canvas, const uint8_t* data, size_t size, const Rect& dest, std::string* error = nullptr);

// Device-independent bitmap (BITMAPINFOHEADER with colour table, then the
// bits) to an image: 1, 4, 8, 16, 24 and 32 bits per pixel, uncompressed.
// `topDown` tells whether the rows were stored top row first. False for
// anything else and for sizes beyond the given bytes.
bool dibZuBild(const uint8_t* info, size_t infoSize, const uint8_t* bits, size_t bitsSize, Image& image,
               bool* topDown = nullptr);

}  // namespace kv::platform
