#pragma once
// Block moves of the store's per-entry values, for the passes that shift
// many entries at once (the undo copy).
#include <cstdint>

namespace kv::core {

// Moves all per-entry values of the `anzahl` entries from `von` on to `nach`
// on (the two ranges may overlap), one block move per array.
void eintraegeumziehen(int32_t von, int32_t anzahl, int32_t nach);
// Empties `anzahl` entries from `von` on: every per-entry value 0.
void eintraegeleeren(int32_t von, int32_t anzahl);

}  // namespace kv::core
