#pragma once
#include <cstdint>

namespace kv::core {

// Set by the group command from appending the group start until the group end
// is appended; bring-to-front then leaves the last entry in place.
inline uint8_t Gruppierungaktiv = 0;

// Appends a group start (kind 8): bounds from Rahmenlinks..Rahmenoben, the
// active layer and sub-layer, the name neuerGruppenname. The caller stamps it.
void gruppenanfanganfuegen();
// Appends a group end (kind 9, no record). The caller stamps it.
void gruppenendeanfuegen();

}  // namespace kv::core
