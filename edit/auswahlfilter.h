#pragma once
// The selection filter: whether entry i may be selected at group depth t.
#include <cstdint>

namespace kv::edit {

// True when entry i may be selected by a pick, fence, finder or criterion;
// t is the group depth of the walk that asks (0 = outside every group).
bool objektwaehlbar(int32_t i, int32_t t);

}  // namespace kv::edit
