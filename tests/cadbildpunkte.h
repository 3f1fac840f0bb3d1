#pragma once
// The pixels of a CAD picture as "DXF/DWG als Bild" makes it: drawn into a
// metafile of Breite x Hoehe units of 0.01 mm, played onto white Breite /
// 1000 by Hoehe / 1000 pixels, row by row (0x00BBGGRR). Empty when the
// picture could not be drawn or played.
#include <cstdint>
#include <vector>

#include "cad/image/kxmetafile.h"
#include "platform/metafile.h"
#include "platform/metafileplayer.h"
#include "platform/rastercanvas.h"

namespace cadbildpunkte {

inline std::vector<uint32_t> bildpunkte(kv::cad::TkxMetafilePicture& Bild, int32_t Breite, int32_t Hoehe) {
  kv::platform::Metafile mf;
  if (!Bild.RenderToMetafile(Breite, Hoehe, mf)) return {};
  const int32_t b = Breite / 1000, h = Hoehe / 1000;
  kv::platform::Image ziel(b, h);
  kv::platform::RasterCanvas c(ziel);
  c.fillRect({0, 0, b, h}, kv::platform::Brush{kv::platform::Color(0xFFFFFF)});
  if (!kv::platform::playMetafile(c, mf, {0, 0, b, h})) return {};
  std::vector<uint32_t> p;
  p.reserve(size_t(b) * size_t(h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < b; ++x) p.push_back(ziel.pixel(x, y) & 0xFFFFFF);
  return p;
}

}  // namespace cadbildpunkte
