#pragma once
// A 1280 × 800 drawing area for the previews and rubber bands the tools draw
// while the mouse moves: the main window's drawing area while it lives.
#include <memory>

#include "core/hauptfenster.h"
#include "platform/image.h"
#include "platform/rastercanvas.h"

namespace kv::bench {

struct Zeichenflaeche {
  kv::platform::Image bild{1280, 800};
  std::unique_ptr<kv::platform::RasterCanvas> leinwand =
      std::make_unique<kv::platform::RasterCanvas>(bild, kv::platform::CanvasRole::DrawingArea);
  Zeichenflaeche() {
    kv::core::hauptfenster().zeichenflaeche = [this]() -> kv::platform::Canvas* { return leinwand.get(); };
  }
  ~Zeichenflaeche() { kv::core::hauptfenster().zeichenflaeche = nullptr; }
};

}  // namespace kv::bench
