#pragma once
// The target's pixels a drawing may change, row by row: its clip region
// within the target. What is written straight into a raster target's rows
// (the blends of transparent fills, gradients and pictures) keeps to it as
// every drawing call does: a repaint of a frame clears and draws only inside
// the frame, and a blend beyond it would lay the object over itself again.
#include <algorithm>
#include <cstdint>

#include "platform/canvas.h"
#include "platform/region.h"

namespace kv::render {

class Zielclip {
 public:
  explicit Zielclip(const platform::Canvas& leinwand) : region_(leinwand.effectiveClip()) {}

  // Calls f(x0, x1) for each piece x0 <= x < x1 of row y within [von, bis).
  template <class F>
  void zeile(int32_t y, int32_t von, int32_t bis, F&& f) const {
    const auto& baender = region_.bands();
    // the first band that ends below row y
    const auto b = std::upper_bound(baender.begin(), baender.end(), y,
                                    [](int32_t r, const platform::Region::Band& band) { return r < band.bottom; });
    if (b == baender.end() || b->top > y) return;
    for (size_t k = 0; k + 1 < b->xs.size(); k += 2) {
      const int32_t x0 = std::max(von, b->xs[k]), x1 = std::min(bis, b->xs[k + 1]);
      if (x0 < x1) f(x0, x1);
    }
  }

 private:
  platform::Region region_;
};

}  // namespace kv::render
