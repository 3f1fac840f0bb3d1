#pragma once
// What the object store uses of the CAD import: its clip test, which the
// import installs while it runs, and the option that switches it off.
#include <cstdint>
#include <functional>

namespace kv::global {
// Import option "Cliprahmen ignorieren": points outside the import rectangle are kept.
inline uint8_t Cliprahmenignorieren{};
}  // namespace kv::global

namespace kv::core {

// Whether a point in screen units lies in the clip rectangle of the CAD
// import (TDWG2007Dialog.inviewport); the import installs it. Without it
// every point passes.
inline std::function<bool(double x, double y)> importfensterpruefen;

inline bool imimportfenster(double x, double y) { return !importfensterpruefen || importfensterpruefen(x, y); }

}  // namespace kv::core
