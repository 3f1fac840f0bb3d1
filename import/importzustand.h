#pragma once
// Shared state of the CAD import: the import options and the flags through
// which the import command, the batch converter and the driver talk.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dwgimport.h"  // Cliprahmenignorieren

namespace kv::global {
// Import options, 0 at program start, not stored.
inline uint8_t Punkteimportieren{};      // CAD points become marker points
inline uint8_t Zfilteraus{};             // lines at different heights are kept (as 3D lines)
inline uint8_t YZtauschen{};             // the file's z becomes the drawing's y
inline uint8_t Blockweiseimportieren{};  // every block becomes one group; the layout is not walked

inline uint8_t Importabgelehnt{};          // the user refused a file of an unknown or too new format variant
inline uint8_t Importaktuellesplanteil{};  // 1: the import goes to the current layer, no layer is created
inline uint8_t Importplanteil{};           // number of the layer the last import created
}  // namespace kv::global

namespace kv::import {

// What the import needs of the main window; filled when the window is made.
// Until then a hook does nothing.
struct Importdienste {
  // The status bar's progress label: a text shows it, an empty text hides it.
  std::function<void(const std::string& text)> fortschritt;
  // Waits 1 ms while the window processes pending messages.
  std::function<void()> pause;
  // The layout choice as a modal form: the layout names, the index chosen.
  std::function<int(const std::vector<std::string>& namen)> blattwahl;
};

Importdienste& importdienste();

}  // namespace kv::import
