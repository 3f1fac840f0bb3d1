#pragma once
#include <cstdint>

namespace kv::edit {

// Set by the group command from appending the group start until the group end
// is appended; bring-to-front then leaves the last entry in place.
inline uint8_t Gruppierungaktiv = 0;

}  // namespace kv::edit
