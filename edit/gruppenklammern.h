#pragma once
// Group brackets: a group is a run of the display list from a group start
// (kind 8, with its record) to its group end (kind 9); groups nest. The
// brackets are appended by gruppenanfanganfuegen and gruppenendeanfuegen
// (core/gruppieren.h, also used by the readers below this folder).
#include <cstdint>

#include "core/gruppieren.h"

namespace kv::edit {

// Sets Markiert to `v` for every live entry of the group that encloses entry
// i at nesting level d (1 = the innermost enclosing group, the number of
// enclosing groups = the outermost), except entry i itself, and writes the
// group's start entry to `s` (left alone when no start is found).
void umgebendegruppemarkieren(int32_t i, int32_t d, int32_t& s, uint8_t v);

}  // namespace kv::edit
