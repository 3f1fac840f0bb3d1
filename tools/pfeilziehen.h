#pragma once
// The pointer tool's dragging of the marked objects and their scaling by the
// eight frame handles (tool codes 110..112, 114..118 and 119), entered from
// the pointer tool's stage-2 entries.
#include <cstdint>

namespace kv::tools {

// Mouse move while dragging (pfeil_bewegung2 for codes 110..119).
void ziehenbewegung(int32_t X, int32_t Y);
// Button released: the move, copy or scaling is applied (pfeil_klick2 for
// codes 110..119).
void ziehenklick(int32_t X, int32_t Y);
// Draws the drag preview at the anchor once more, which erases it
// (pfeil_gummiband2 for codes 110..119).
void ziehengummiband();

}  // namespace kv::tools
