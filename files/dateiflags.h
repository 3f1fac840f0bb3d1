#pragma once
// Shared flags of the file commands that have no place in core/global yet.
#include <cstdint>

namespace kv::global {

inline uint8_t Zwischenablagekopie{};  // a clipboard copy is being written (no caption, no recent file)

}  // namespace kv::global
