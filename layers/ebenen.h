#pragma once
// Layers and sub-layers: the title-block flags and the clearing of the names,
// shared by the drawing files and the main window.
#include <array>
#include <cstdint>

namespace kv::global {

// Per layer: the layer is a title-block layer.
inline std::array<uint8_t, 251> Schriftfeldebene{};

}  // namespace kv::global

namespace kv::layers {

// Empties the 250 layer names and the 250 by 250 sub-layer names.
void ebenennamenloeschen();

// The layers of a new drawing: every name, protection and title-block flag
// of the old one cleared, then layer 1 with sub-layer 1, both active, the
// sub-layer shown when the layer is, the layer at the drawing's scale.
void neueebenen();

}  // namespace kv::layers
