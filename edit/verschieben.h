#pragma once
// Moving the marked entries.
namespace kv::edit {

// Moves every marked entry by (dx, dy) world units in place, without an undo
// step; the marked-area frame is not changed.
void objekteverschieben(double dx, double dy);

}  // namespace kv::edit
