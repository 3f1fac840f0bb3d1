#pragma once
// What the polygon, Bézier, picture and gradient dialogs need beyond the
// shared operations of infodialoge.h: splitting a polygon into lines,
// removing the marked entries. The main window installs them at start-up; until then a
// call does nothing.
#include <cstdint>
#include <functional>

namespace kv::properties {

struct Infobearbeitung2 {
  // One line per edge of point-list entry i, in the drawing settings.
  std::function<void(int32_t i)> polygoninlinienzerlegen;
  // Removes the marked entries (no undo step of its own).
  std::function<void()> markierteloeschen;
};
Infobearbeitung2& infobearbeitung2();

}  // namespace kv::properties
