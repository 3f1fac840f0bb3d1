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

// An image's pixels row by row (0x00BBGGRR). The test programs are built
// without optimisation: read by scan lines, not a call a pixel.
inline std::vector<uint32_t> rgbpunkte(const kv::platform::Image& Bild) {
  const int32_t b = Bild.width(), h = Bild.height();
  std::vector<uint32_t> p(size_t(b > 0 ? b : 0) * size_t(h > 0 ? h : 0));
  uint32_t* z = p.data();
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* s = Bild.scanLine(y);
    for (const uint8_t* ende = s + size_t(b) * 3; s != ende; s += 3)
      *z++ = uint32_t(s[2]) | (uint32_t(s[1]) << 8) | (uint32_t(s[0]) << 16);
  }
  return p;
}

inline std::vector<uint32_t> bildpunkte(kv::cad::TkxMetafilePicture& Bild, int32_t Breite, int32_t Hoehe) {
  kv::platform::Metafile mf;
  if (!Bild.RenderToMetafile(Breite, Hoehe, mf)) return {};
  const int32_t b = Breite / 1000, h = Hoehe / 1000;
  kv::platform::Image ziel(b, h);
  kv::platform::RasterCanvas c(ziel);
  c.fillRect({0, 0, b, h}, kv::platform::Brush{kv::platform::Color(0xFFFFFF)});
  if (!kv::platform::playMetafile(c, mf, {0, 0, b, h})) return {};
  return rgbpunkte(ziel);
}

}  // namespace cadbildpunkte
