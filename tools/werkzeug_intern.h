#pragma once
// Shared by the files of the modify-tool unit.
#include <cstdint>

namespace kv::tools::werkzeug {

// The polygon edges the two picks found (0 for a plain line); a polygon
// picked as a line is read with its own edge.
extern uint16_t Segment1, Segment2;

// objektneu draws entry i normally; objektweg draws it in the blink phase,
// which takes it off the screen.
void objektneu(int32_t i);
void objektweg(int32_t i);

}  // namespace kv::tools::werkzeug
