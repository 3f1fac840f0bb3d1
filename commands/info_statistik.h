#pragma once
// "Zeichnungsstatistik": the drawing's entries counted by kind, split into
// those in the drawing and those kept only for undo and redo.
#include <array>
#include <cstdint>
#include <string>

namespace kv::commands {

class TZeichnungsstatistik {
 public:
  // The grid `anzeige`: 4 columns (label, "Zeichnung", "Undo-/Redospeicher",
  // "Gesamt"), 15 rows (headers, 13 kinds, "Gesamt").
  std::array<std::array<std::string, 4>, 15> anzeige{};
  // Fills the grid from the object store.
  void FormShow();
};

}  // namespace kv::commands
