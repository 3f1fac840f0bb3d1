#pragma once
// Marking everything and marking one layer as a block (showing everything
// uses both to find the bounds of the drawing or of the active layer).
#include "core/global.h"
#include <cstdint>
#include <functional>

namespace kv::edit {

// The main window's check box "Hilfslinien auf Ebenen": checked, guide lines
// belong to their layer; unchecked, they belong to every layer.
inline uint8_t Hilfslinienaufebenen = 0;

// Erases the selection frame of the main window (installed by the main window).
inline std::function<void()> rahmenloeschen;

// Marks every live entry (no selection filter); the caller evaluates the
// marks afterwards. Nothing happens on an empty drawing.
void allesmarkieren();

// Marks layer `ebene` as a block, adding to the marks: every live entry of the
// layer, a group whose start lies there as a whole (its members on the layer
// and all its brackets). With `sichtbar` 1 only the layer's shown sub-layers.
// Guide lines and guide arcs stay unmarked unless Hilfslinienaufebenen or
// Massstabwechsel is set. The caller evaluates the marks afterwards.
void ebenemarkieren(uint8_t ebene, uint8_t sichtbar);

// Marks sub-layer `folie` of the active layer as a block, starting from an
// empty selection (unless a structural module exports its system): every
// live entry on it, a group whose start lies on it with its brackets and its
// members on that sub-layer. While Hilfslinienausnehmen is set, guide lines
// and guide arcs (styles 50..69) stay unmarked. Markierungaktiv is 0 on an
// empty drawing.
void unterebenemarkieren(uint8_t folie);

}  // namespace kv::edit
