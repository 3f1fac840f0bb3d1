#pragma once
// A white 64×64 picture for the element renderer tests, with the drawing
// settings reset to a plain state: zoom 1 (the pictures are compared pixel
// by pixel), pen width 1, no fill or texture, no rubber band, the default
// line patterns; all of them put back when the test ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "core/global.h"
#include "globalsicherung.h"
#include "platform/image.h"
#include "render/linienrenderer.h"
#include "render/renderer.h"
#include "core/sichtbarkeit.h"

namespace kv::test {

using Pixelmenge = std::set<std::pair<int, int>>;

template <class Leinwand>
class Zeichenbild : public ::testing::Test {
 protected:
  platform::Image bild{64, 64};
  Leinwand leinwand{bild};

  Globalsicherung sicherung;  // the settings below, put back when the test ends

  void SetUp() override {
    using namespace kv::global;
    using namespace kv::render;
    sicherung.sichern(Gummibandaktiv, Stiftanzeige, Makrozeichenblock, fuellschalter, Objektfuellfarbe, Texturnummer,
                      Ausgabezoom, Zoomfaktor, core::Bildaufbauzoom, core::Bildaufbaubreite, core::Bildaufbauhoehe,
                      Stiftpixelbreite, Linienstildaten, Linienstilperiode, Festeabschnittslaenge);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) bild.setPixel(x, y, 0xFFFFFF);
    Gummibandaktiv = 0;
    Stiftanzeige = 0;
    Makrozeichenblock = 0;
    fuellschalter = 0;
    Objektfuellfarbe = 0;
    Texturnummer = 0;
    Ausgabezoom = 0;
    Zoomfaktor = 1;
    core::Bildaufbauzoom = 1;
    core::Bildaufbaubreite = 64;
    core::Bildaufbauhoehe = 64;
    Stiftpixelbreite.fill(1);
    Linienstildaten = {};
    Linienstilperiode = {};
    Festeabschnittslaenge = {};
    linienmustercodesvorbelegen();
  }

  // The pixels of colour c.
  Pixelmenge farbig(platform::Color c) const {
    Pixelmenge m;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (bild.pixel(x, y) == c) m.insert({x, y});
    return m;
  }
};

// Shortest distance of (x, y) to a pixel of m.
inline double abstand(const Pixelmenge& m, double x, double y) {
  double d = 1e9;
  for (auto [px, py] : m) d = std::min(d, std::hypot(px - x, py - y));
  return d;
}

}  // namespace kv::test
