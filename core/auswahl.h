#pragma once
#include <cstdint>

namespace kv::core {

// Edge number (from 1) of the polygon edge that the line pick found last;
// holelinie reads that edge from a polygon entry.
inline uint16_t Polygonsegment = 0;

}  // namespace kv::core
