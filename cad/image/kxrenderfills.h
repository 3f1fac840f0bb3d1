#pragma once
// The filled areas of the CAD image (kxrenderfills.cpp): fills, hatches,
// gradients, style fills, flat filled sets, multi-polygons and wipeouts.
// The renderer's DrawArea draws them; this header gives what the rest of
// the library needs besides.

#include <cstddef>
#include <cstdint>

#include "platform/image.h"

namespace kv::cad {

class TkxCADStylePattern;

// Lets the entity model render fill patterns through a CAD image (the
// pattern hook of kxfills.h); an installed hook is kept. Every CAD image
// calls it when it is made.
void InstallFillHooks();

// The pattern's items through ContentToPixels (content coordinates to
// Target's pixels) onto Target (white and sized already), drawn by a plain
// CAD image; nothing through a singular matrix.
void RenderFillPattern(const TkxCADStylePattern& Pattern, platform::Image& Target, const TFMatrix& ContentToPixels);

// The bytes the pattern tiles kept for reuse hold now (at most 64 MiB).
std::size_t PatternTileCacheBytes();

}  // namespace kv::cad
