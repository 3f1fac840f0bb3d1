#pragma once
// Marking everything and marking one layer as a block (showing everything
// uses both to find the bounds of the drawing or of the active layer).
#include <cstdint>
#include <functional>

namespace kv::global {

// A file is being read: marking everything then unmarks nothing first.
inline uint8_t Ladevorgang = 0;
// Entry count at the start of the CAD import then running (while Zeichnensperre is 1).
inline int32_t Importanfang = 0;
// 1 while a layer's scale is being changed (guide lines are then marked with their layer).
inline uint8_t Massstabwechsel = 0;

}  // namespace kv::global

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

}  // namespace kv::edit
