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

// A group end carries no layer of its own: before entries are deleted, every
// group end takes the mark of its group start, so that a deletion by layer,
// sub-layer or kind takes a group's brackets as a pair or leaves both. The
// brackets pair among the live entries only (what the drawing shows): undo
// copies and retired entries lie between them and may cross them. A group
// end without a start keeps its mark.
void klammermarkenangleichen();

}  // namespace kv::core
