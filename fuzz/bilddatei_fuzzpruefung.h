// What every picture-file fuzz target checks of a decode: a refusal carries a
// message and no picture; a picture read is not empty, within the limits,
// its rows fill its bits, and an alpha channel has one byte per pixel.
#pragma once

#include <cstdint>
#include <string>

#include "fuzz/fuzzpruefung.h"
#include "platform/bilddateien.h"

namespace kv::fuzz {

inline void bilddateipruefen(platform::Bildart art, const uint8_t* data, size_t size) {
  platform::Bilddatei d;
  std::string fehler;
  if (!platform::bilddekodieren(art, data, size, d, fehler)) {
    pruefe(!fehler.empty() && d.bild.empty() && d.alpha.empty());
    return;
  }
  const platform::Image& b = d.bild;
  pruefe(!b.empty() && b.width() <= platform::Bildseitengrenze && b.height() <= platform::Bildseitengrenze);
  pruefe(int64_t(b.width()) * b.height() <= platform::Bildpixelgrenze);
  pruefe(b.bits().size() == size_t(b.stride()) * size_t(b.height()));
  pruefe(d.alpha.empty() || d.alpha.size() == size_t(b.width()) * size_t(b.height()));
  pruefe(d.pixelprometer >= 0);
  const platform::Image maske = platform::maskenbild(d);
  pruefe(maske.width() == b.width() && maske.height() == b.height());
}

}  // namespace kv::fuzz
