#pragma once
// The CAD import form: what the object store uses of it so far.
#include <array>
#include <cstdint>

namespace kv::global {
// Import option "Cliprahmen ignorieren": points outside the import rectangle are kept.
inline uint8_t Cliprahmenignorieren{};
}  // namespace kv::global

namespace kv::files {

class TDWG2007Dialog {
 public:
  // Clip rectangle of the layout being imported, screen units: left, top, right, bottom.
  std::array<double, 4> Importrahmen{};

  // True when left <= x <= right and top <= y <= bottom of Importrahmen; for a
  // point outside, whether Cliprahmenignorieren is set.
  bool inviewport(double x, double y) const;
};

inline TDWG2007Dialog DWG2007Dialog;

}  // namespace kv::files
