#pragma once
// The selection filter: whether an entry may be picked, fenced, found or
// selected by a criterion now. Every such routine asks it before it marks or
// returns an entry.
#include <cstdint>

namespace kv::edit {

// True when entry i may be selected now. `t` is the caller's count of open
// group brackets around the entry (0 = outside groups). Reads the fixed
// flag, the creation stamp, the protection, scope and visibility of the
// entry's layer and sub-layer, symbol groups and the display switches of the
// kinds; may replace Filtergruppenname (at group starts of depth 0 or 1) and
// leaves the line style in Objektlinienstil.
bool objektwaehlbar(int32_t i, int32_t t);

// Whether layer L is shown by the layer view mode (or everything is shown).
bool ebenesichtbar(uint8_t ebene);

// The filled closed shapes (arcs, polygons, curves with a negative line
// style) whose fill is hidden and whose border is not kept shown.
bool verdecktefuellung(int32_t i, int16_t linienart);

}  // namespace kv::edit
