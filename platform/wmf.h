#pragma once
// Old-style Windows metafiles (WMF), with or without the 22-byte placeable
// header, read and converted into enhanced metafiles. The picture's logical
// window (the placeable header's bounding box, else the file's first window
// origin and extent, else the bounds of its coordinates) becomes the frame;
// a placeable file's units per inch give its size, otherwise one logical unit
// is one reference pixel.
//
// Converted records: MoveTo, LineTo, Polyline, Polygon, PolyPolygon,
// Rectangle, RoundRect, Ellipse, Arc, Pie, Chord, SetPixel, TextOut,
// ExtTextOut, CreatePenIndirect, CreateBrushIndirect, CreateFontIndirect,
// DIBCreatePatternBrush, SelectObject, DeleteObject, SetWindowOrg,
// SetWindowExt, ScaleWindowExt, SetBkMode, SetBkColor, SetTextColor,
// SetTextAlign, SetROP2, SetPolyFillMode, SetStretchBltMode, SaveDC,
// RestoreDC, IntersectClipRect, ExcludeClipRect, PatBlt, StretchDIB,
// DIBStretchBlt, DIBBitBlt. Other records are left out (objects they create
// still take their place in the object table).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/metafile.h"

namespace kv::platform {

// Whether the bytes begin with a placeable header or a WMF header.
bool istWmf(const uint8_t* data, size_t size);

// Converts WMF bytes into `out`; false with a German message for damaged
// or truncated bytes (`out` is then unchanged). With an extent (hundredths
// of a millimetre, both above 0) the picture is stretched onto it instead of
// keeping its own size.
bool wmfToMetafile(const uint8_t* data, size_t size, Metafile& out, std::string* error = nullptr,
                   int32_t extentX = 0, int32_t extentY = 0);

}  // namespace kv::platform
