#pragma once
// Group brackets: adding them and marking the group around an entry.
#include <cstdint>

#include "core/gruppieren.h"

namespace kv::edit {

// Sets the mark v on every live entry of the group that encloses entry i at
// nesting level d (1 the innermost), except entry i; s takes its start.
void umgebendegruppemarkieren(int32_t i, int32_t d, int32_t& s, uint8_t v);

}  // namespace kv::edit
